SET TERM ^ ;
-- Balance of an account before DTBIS (a booking on the day before counts; the
-- year-end closing passes 1 January). BSOLL 'J' gives the balance in the
-- account's own direction: credits minus debits for person accounts (classes
-- 60 to 64 and creditors 71), so that a tenant shows 0 or more when nothing is
-- owed, and for liabilities (27); debits minus credits for every other class.
-- An account without a row counts as a person account by its number (100000
-- and above). BSOLL 'N' is always debits minus credits. BWDATUM 'J' compares the value
-- date, else the booking date.
CREATE OR ALTER PROCEDURE KONTOSALDO_ALT (ONR INTEGER, KNR INTEGER, DTBIS DATE, BSOLL CHAR(1), BWDATUM CHAR(1))
RETURNS (SALDO NUMERIC(18,2))
AS
DECLARE VARIABLE S NUMERIC(18,2);
DECLARE VARIABLE H NUMERIC(18,2);
DECLARE VARIABLE KL INTEGER;
BEGIN
  SELECT COALESCE(SUM(BETRAG), 0) FROM BUCHUNG
    WHERE ONRSOLL = :ONR AND KSOLL = :KNR
      AND IIF(:BWDATUM = 'J', COALESCE(WDATUM, DATUM), DATUM) < :DTBIS
    INTO :S;
  SELECT COALESCE(SUM(BETRAG), 0) FROM BUCHUNG
    WHERE ONRHABEN = :ONR AND KHABEN = :KNR
      AND IIF(:BWDATUM = 'J', COALESCE(WDATUM, DATUM), DATUM) < :DTBIS
    INTO :H;
  SELECT KKLASSE FROM KONTEN WHERE ONR = :ONR AND KNR = :KNR INTO :KL;
  IF (KL IS NULL AND KNR >= 100000) THEN KL = 60;
  IF (BSOLL = 'J' AND (KL BETWEEN 60 AND 64 OR KL IN (27, 71))) THEN SALDO = H - S; ELSE SALDO = S - H;
  SUSPEND;
END^
SET TERM ; ^
