SET TERM ^ ;
-- VAT list of the houses VON_ONR to BIS_ONR (house 0 never) for DTVON to DTBIS
-- by booking date, one row per income or expense account (as in HAUSABR_EA) and
-- VAT rate, on cash (IST_BUCHHALTUNG 'J') or accrual basis as BUCHUNGEN_EA
-- counts the movements, credits and arrears included.
-- BRUTTO the gross amount of the account at that rate (income: credits less
-- debits; expenses: debits less credits), UST_PROZ the rate (0: none), NETTO
-- = BRUTTO / (1 + UST_PROZ / 100) rounded to cents, UST = BRUTTO - NETTO.
-- Expenses (AUS 1): ANRECH_PROZ the deductible share by the account's VAT share
-- IFREI1 (0: 0 %, 1: 100 %, 2: the house's commercial share HUWERT), UST_ANRECH
-- that share of UST. Income (AUS 0): both 0. ISAMMEL 1 when more than one
-- house is asked for; POS the account's place in the house's list.
CREATE OR ALTER PROCEDURE USTLISTE (DTVON DATE, DTBIS DATE, VON_ONR INTEGER, BIS_ONR INTEGER, IST_BUCHHALTUNG CHAR(1))
RETURNS (AUS SMALLINT, UST_PROZ NUMERIC(18,2), UST NUMERIC(18,2), NETTO NUMERIC(18,2), BRUTTO NUMERIC(18,2),
    ANRECH_PROZ NUMERIC(18,2), UST_ANRECH NUMERIC(18,2), ONR INTEGER, POS INTEGER, KNRSTR VARCHAR(15),
    KBEZ VARCHAR(88), ISAMMEL SMALLINT, KNR INTEGER)
AS
DECLARE VARIABLE ANTEIL DOUBLE PRECISION;
DECLARE VARIABLE IFREI INTEGER;
DECLARE VARIABLE KLASSE INTEGER;
DECLARE VARIABLE B NUMERIC(18,2);
BEGIN
  ISAMMEL = IIF(VON_ONR < BIS_ONR, 1, 0);
  FOR SELECT ONR, COALESCE(HUWERT, 0) FROM OBJEKTE
      WHERE ONR BETWEEN :VON_ONR AND :BIS_ONR AND ONR <> 0
      ORDER BY ONR
      INTO :ONR, :ANTEIL DO
  BEGIN
    FOR SELECT M.KNR, COALESCE(M.MWST, 0), SUM(M.BETRAG)
        FROM BUCHUNGEN_EA(:ONR, :DTVON, :DTBIS, 'N', :IST_BUCHHALTUNG, 'J') M
        GROUP BY 1, 2
        INTO :KNR, :UST_PROZ, :B DO
    BEGIN
      KLASSE = NULL;
      SELECT COALESCE(KNRSTR, CAST(KNR AS VARCHAR(15))), KBEZ, KKLASSE, COALESCE(IFREI1, 0) FROM KONTEN
        WHERE ONR = :ONR AND KNR = :KNR AND (KKLASSE = 1 OR KKLASSE BETWEEN 10 AND 19 OR KKLASSE BETWEEN 110 AND 170)
        INTO :KNRSTR, :KBEZ, :KLASSE, :IFREI;
      IF (KLASSE IS NOT NULL) THEN
      BEGIN
        SELECT COUNT(*) FROM KONTEN
          WHERE ONR = :ONR AND KNR <= :KNR AND (KKLASSE = 1 OR KKLASSE BETWEEN 10 AND 19 OR KKLASSE BETWEEN 110 AND 170)
          INTO :POS;
        AUS = IIF(KLASSE = 1, 1, 0);
        ANRECH_PROZ = IIF(AUS = 0, 0, IIF(IFREI = 1, 100, IIF(IFREI = 2, ANTEIL, 0)));
        BRUTTO = IIF(AUS = 1, -B, B);
        NETTO = BRUTTO / (1 + UST_PROZ / 100.0);
        UST = BRUTTO - NETTO;
        UST_ANRECH = UST * ANRECH_PROZ / 100.0;
        IF (BRUTTO <> 0) THEN
          SUSPEND;
      END
    END
  END
END^
SET TERM ; ^
