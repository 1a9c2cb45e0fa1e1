SET TERM ^ ;
-- House statement and income-surplus statement of the houses VON_ONR to BIS_ONR
-- (house 0 never) for DTVON to DTBIS, one row per account line.
-- Income and expense lines (EA 1): every income account (classes 10 to 19 and
-- the reserve positions 110 to 170; AUS 0) and expense account (class 1; AUS 1)
-- with movements in the period as BUCHUNGEN_EA counts them (one pass over the house's bookings) (which states the
-- cash basis, IST_BUCHHALTUNG 'J', and the accrual basis, 'N', the date basis
-- IS_WDATUM and the credits and arrears IS_GN). SEIN the credits, SAUS the
-- debits, SALDO = SEIN - SAUS: income positive, expenses negative, so that the
-- lines of a statement add up to its result. UST_E the VAT contained in the
-- income, UST_A in the expenses, UST_AANRECH its deductible part by the account's
-- VAT share IFREI1 (0 none, 1 all, 2 the house's commercial share HUWERT %).
-- EA 1 rows exist whenever an income or expense account of the house has movements
-- in the period.
-- IS_HAUSTYP: 0 the tenant side (tenant positions 10 to 14, income and expense
-- accounts with KBEW 'J' or none), 1 the owner side (positions 15 to 18 and 110
-- to 170, accounts with KBEW 'N' or none), 2 both. IS_MIETE_NO 'J' leaves out
-- the rent positions (class 10).
-- Stock lines (EA 2, only with IS_BANKEN 'J'): banks and cash (20), reserve stock
-- (22), other assets (24; AUS 0) and liabilities (27; AUS 1) with a balance or a
-- movement: SALDOGES_AP the balance (debit minus credit) before DTVON, SAUS and
-- SEIN the debits and credits of the period, SALDO = SALDOGES_EK the balance at
-- the end of DTBIS (before DTBISPLUS).
CREATE OR ALTER PROCEDURE HAUSABR_EA (DTVON DATE, DTBIS DATE, VON_ONR INTEGER, BIS_ONR INTEGER, IS_WDATUM CHAR(1),
    IS_GN CHAR(1), IS_BANKEN CHAR(1), IS_MIETE_NO CHAR(1), IS_HAUSTYP INTEGER, DTBISPLUS DATE,
    IST_BUCHHALTUNG CHAR(1))
RETURNS (AUS SMALLINT, KLASSE SMALLINT, EA SMALLINT, ONR INTEGER, KNRSTR VARCHAR(15), SAUS NUMERIC(18,2),
    SEIN NUMERIC(18,2), SALDO NUMERIC(18,2), KBEZ VARCHAR(88), POS INTEGER, UST_E NUMERIC(18,2), UST_A NUMERIC(18,2),
    UST_AANRECH NUMERIC(18,2), ABRVON DATE, ABRBIS DATE, ISAMMEL SMALLINT, KVERTEILUNG CHAR(1), KNR INTEGER,
    SALDOGES_EK NUMERIC(18,2), SALDOGES_AP NUMERIC(18,2))
AS
DECLARE VARIABLE ANTEIL DOUBLE PRECISION;
DECLARE VARIABLE IFREI INTEGER;
DECLARE VARIABLE UST DOUBLE PRECISION;
BEGIN
  ABRVON = DTVON;
  ABRBIS = DTBIS;
  ISAMMEL = IIF(VON_ONR < BIS_ONR, 1, 0);
  POS = 0;
  FOR SELECT ONR, COALESCE(HUWERT, 0) FROM OBJEKTE
      WHERE ONR BETWEEN :VON_ONR AND :BIS_ONR AND ONR <> 0
      ORDER BY ONR
      INTO :ONR, :ANTEIL DO
  BEGIN
    EA = 1;
    SALDOGES_AP = NULL;
    SALDOGES_EK = NULL;
    FOR SELECT M.KNR, COALESCE(SUM(IIF(M.BETRAG > 0, M.BETRAG, 0)), 0), COALESCE(SUM(IIF(M.BETRAG < 0, -M.BETRAG, 0)), 0),
               COALESCE(SUM(M.BETRAG - M.BETRAG / (1 + COALESCE(M.MWST, 0) / 100.0)), 0)
        FROM BUCHUNGEN_EA(:ONR, :DTVON, :DTBIS, :IS_WDATUM, :IST_BUCHHALTUNG, :IS_GN) M
        GROUP BY M.KNR
        INTO :KNR, :SEIN, :SAUS, :UST DO
    BEGIN
      KLASSE = NULL;
      SELECT COALESCE(KNRSTR, CAST(KNR AS VARCHAR(15))), KBEZ, KKLASSE, KVERTEILUNG, COALESCE(IFREI1, 0) FROM KONTEN
        WHERE ONR = :ONR AND KNR = :KNR
          AND (KKLASSE = 1 OR KKLASSE BETWEEN 10 AND 19 OR KKLASSE BETWEEN 110 AND 170)
          AND (:IS_MIETE_NO <> 'J' OR KKLASSE <> 10)
          AND (:IS_HAUSTYP = 2
            OR (:IS_HAUSTYP = 0 AND (KKLASSE BETWEEN 10 AND 14
                 OR ((KKLASSE = 1 OR KKLASSE = 19) AND (KBEW IS NULL OR KBEW = 'J'))))
            OR (:IS_HAUSTYP = 1 AND (KKLASSE BETWEEN 15 AND 18 OR KKLASSE BETWEEN 110 AND 170
                 OR ((KKLASSE = 1 OR KKLASSE = 19) AND (KBEW IS NULL OR KBEW = 'N')))))
        INTO :KNRSTR, :KBEZ, :KLASSE, :KVERTEILUNG, :IFREI;
      IF (KLASSE IS NOT NULL) THEN
      BEGIN
        AUS = IIF(KLASSE = 1, 1, 0);
        SALDO = SEIN - SAUS;
        IF (AUS = 1) THEN
        BEGIN
          UST_E = 0;
          UST_A = -UST;
          UST_AANRECH = IIF(IFREI = 1, UST_A, IIF(IFREI = 2, UST_A * ANTEIL / 100.0, 0));
        END
        ELSE
        BEGIN
          UST_E = UST;
          UST_A = 0;
          UST_AANRECH = 0;
        END
        SUSPEND;
      END
    END
    IF (IS_BANKEN = 'J') THEN
    BEGIN
      EA = 2;
      UST_E = 0;
      UST_A = 0;
      UST_AANRECH = 0;
      FOR SELECT KNR, COALESCE(KNRSTR, CAST(KNR AS VARCHAR(15))), KBEZ, KKLASSE, KVERTEILUNG FROM KONTEN
          WHERE ONR = :ONR AND KKLASSE IN (20, 22, 24, 27)
          INTO :KNR, :KNRSTR, :KBEZ, :KLASSE, :KVERTEILUNG DO
      BEGIN
        -- The account's whole history before the end of the period, found by the
        -- account's own index (the house-and-date ones would read every booking of
        -- the house): the debit side and the credit side one statement each.
        SELECT COALESCE(SUM(IIF(D < :DTVON, BETRAG, 0)), 0), COALESCE(SUM(IIF(D >= :DTVON AND BETRAG > 0, BETRAG, 0)), 0),
               COALESCE(SUM(IIF(D >= :DTVON AND BETRAG < 0, -BETRAG, 0)), 0)
          FROM (SELECT IIF(:IS_WDATUM = 'J', COALESCE(WDATUM, DATUM), DATUM) AS D, BETRAG FROM BUCHUNG
                  WHERE ONRSOLL = :ONR AND KSOLL = :KNR
                  PLAN (BUCHUNG INDEX (IDX_BUCHUNG_SOLL))) M
          WHERE M.D < :DTBISPLUS
          INTO :SALDOGES_AP, :SAUS, :SEIN;
        SELECT :SALDOGES_AP - COALESCE(SUM(IIF(D < :DTVON, BETRAG, 0)), 0),
               :SAUS + COALESCE(SUM(IIF(D >= :DTVON AND BETRAG < 0, -BETRAG, 0)), 0),
               :SEIN + COALESCE(SUM(IIF(D >= :DTVON AND BETRAG > 0, BETRAG, 0)), 0)
          FROM (SELECT IIF(:IS_WDATUM = 'J', COALESCE(WDATUM, DATUM), DATUM) AS D, BETRAG FROM BUCHUNG
                  WHERE ONRHABEN = :ONR AND KHABEN = :KNR
                  PLAN (BUCHUNG INDEX (IDX_BUCHUNG_HABEN))) M
          WHERE M.D < :DTBISPLUS
          INTO :SALDOGES_AP, :SAUS, :SEIN;
        SALDO = SALDOGES_AP + SAUS - SEIN;
        SALDOGES_EK = SALDO;
        AUS = IIF(KLASSE = 27, 1, 0);
        IF (SALDOGES_AP <> 0 OR SAUS <> 0 OR SEIN <> 0) THEN
          SUSPEND;
      END
    END
  END
END^
SET TERM ; ^
