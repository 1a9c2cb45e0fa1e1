SET TERM ^ ;
-- Balance of a bank or cash account (BANKEN.NR) before DTBIS: the bookings with
-- the bank on the debit side (BANKNRSOLL) minus those with it on the credit
-- side (BANKNRHABEN), by booking date, so that a booking on the day before
-- counts (the year-end closing passes 1 January).
CREATE OR ALTER PROCEDURE BANKSALDO_ALT (BANKNR INTEGER, DTBIS DATE)
RETURNS (SALDO NUMERIC(18,2))
AS
DECLARE VARIABLE S NUMERIC(18,2);
DECLARE VARIABLE H NUMERIC(18,2);
BEGIN
  SELECT COALESCE(SUM(BETRAG), 0) FROM BUCHUNG WHERE BANKNRSOLL = :BANKNR AND DATUM < :DTBIS INTO :S;
  SELECT COALESCE(SUM(BETRAG), 0) FROM BUCHUNG WHERE BANKNRHABEN = :BANKNR AND DATUM < :DTBIS INTO :H;
  SALDO = S - H;
  SUSPEND;
END^
SET TERM ; ^
