SET TERM ^ ;
-- Balance of an account before DTBIS (a booking on the day before counts; the
-- year-end closing passes 1 January). BSOLL 'J': credits minus debits, so that a
-- person account shows 0 or more when nothing is owed; otherwise debits minus
-- credits. BWDATUM 'J' compares the value date, else the booking date.
CREATE OR ALTER PROCEDURE KONTOSALDO_ALT (ONR INTEGER, KNR INTEGER, DTBIS DATE, BSOLL CHAR(1), BWDATUM CHAR(1))
RETURNS (SALDO NUMERIC(18,2))
AS
DECLARE VARIABLE S NUMERIC(18,2);
DECLARE VARIABLE H NUMERIC(18,2);
BEGIN
  SELECT COALESCE(SUM(BETRAG), 0) FROM BUCHUNG
    WHERE ONRSOLL = :ONR AND KSOLL = :KNR
      AND IIF(:BWDATUM = 'J', COALESCE(WDATUM, DATUM), DATUM) < :DTBIS
    INTO :S;
  SELECT COALESCE(SUM(BETRAG), 0) FROM BUCHUNG
    WHERE ONRHABEN = :ONR AND KHABEN = :KNR
      AND IIF(:BWDATUM = 'J', COALESCE(WDATUM, DATUM), DATUM) < :DTBIS
    INTO :H;
  IF (BSOLL = 'J') THEN SALDO = H - S; ELSE SALDO = S - H;
  SUSPEND;
END^
SET TERM ; ^
