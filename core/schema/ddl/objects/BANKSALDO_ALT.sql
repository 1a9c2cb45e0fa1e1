SET TERM ^ ;
-- Balance of a bank or cash account (BANKEN.NR) before DTBIS: the bookings with
-- the bank on the debit side (BANKNRSOLL) minus those with it on the credit
-- side (BANKNRHABEN), by booking date, so that a booking on the day before
-- counts (the year-end closing passes 1 January). The bookings are found by the
-- bank alone and the date is tested on them: a date condition in the WHERE
-- clause let the engine add the date index, read up to DTBIS for every call.
CREATE OR ALTER PROCEDURE BANKSALDO_ALT (BANKNR INTEGER, DTBIS DATE)
RETURNS (SALDO NUMERIC(18,2))
AS
DECLARE VARIABLE S NUMERIC(18,2);
DECLARE VARIABLE H NUMERIC(18,2);
BEGIN
  SELECT COALESCE(SUM(IIF(DATUM < :DTBIS, BETRAG, 0)), 0) FROM BUCHUNG WHERE BANKNRSOLL = :BANKNR INTO :S;
  SELECT COALESCE(SUM(IIF(DATUM < :DTBIS, BETRAG, 0)), 0) FROM BUCHUNG WHERE BANKNRHABEN = :BANKNR INTO :H;
  SALDO = S - H;
  SUSPEND;
END^
SET TERM ; ^
