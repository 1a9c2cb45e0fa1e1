SET TERM ^ ;
-- Journal of house IONR over the accounts KNRVON to KNRBIS of one class, from
-- DTVON to DTBIS (by booking date; by value date, falling back to the booking
-- date, with BWDATUM 'J'). A side of a posting is in the list when its account
-- lies in the range, belongs to the house (or to house 0: creditors, carry-forward)
-- and its class (ARTSOLL, ARTHABEN) is of KLASSE:
--   1 expense (class 1); 2 and 10 income (2-19, 110-170); 4 and 20 stock assets
--   (20-24); 3 and 27 stock liabilities (27); 6 and 60 debtors (60-64); 7 and 71
--   creditors (71); -1 and 0 every class; any other code lists nothing.
-- BNACHKONTEN 'N': one row per posting (GROUPKNR the first side in the list);
-- 'J': one row per posting and side in the list, GROUPKNR that side's account.
-- BDOPPBU 'J' (double entry): BETRAGS the amount of a side in the list on the
-- debit side, BETRAGH of one on the credit side, USTSOLL and USTHABEN their VAT
-- (BETRAG * MWST / (100 + MWST), rounded to cents). The debtor and creditor codes
-- (6, 7, 60, 71) put debit positions (OPBETRAG set, BEMERKUNG 'OP') into BETRAGS
-- and payments into BETRAGH, each positive on its usual side (a debtor's debit
-- position on the debit side, its payment on the credit side; a creditor's the
-- other way round) and negative on the other.
-- BDOPPBU 'N' (simple): one signed amount in BETRAGS, USTSOLL its VAT, BETRAGH and
-- USTHABEN null: the credit side less the debit side for the codes whose balance
-- is credit minus debit (2, 3, 6, 7, 10, 27, 60, 71), else debit less credit.
-- BEMERKUNG: 'OP' for a debit position, 'LEV' for a collective direct debit, else ''.
CREATE OR ALTER PROCEDURE JOURNAL (IONR INTEGER, KNRVON INTEGER, KNRBIS INTEGER, DTVON DATE, DTBIS DATE,
    BWDATUM CHAR(1), KLASSE INTEGER, BDOPPBU CHAR(1), BNACHKONTEN CHAR(1))
RETURNS (BNR INTEGER, GROUPKNR INTEGER, WDATUM DATE, DATUM DATE, ONR INTEGER, KSOLL INTEGER, KHABEN INTEGER,
    BELEGNR INTEGER, KSTRSOLL VARCHAR(15), KSTRHABEN VARCHAR(15), BEMERKUNG VARCHAR(4), TEXT VARCHAR(70),
    MWST NUMERIC(18,2), BETRAGS NUMERIC(18,2), BETRAGH NUMERIC(18,2), USTSOLL NUMERIC(18,2), USTHABEN NUMERIC(18,2),
    OPBETRAG NUMERIC(18,2))
AS
DECLARE VARIABLE ONRSOLL INTEGER;
DECLARE VARIABLE ONRHABEN INTEGER;
DECLARE VARIABLE ARTSOLL INTEGER;
DECLARE VARIABLE ARTHABEN INTEGER;
DECLARE VARIABLE BETRAG NUMERIC(18,2);
DECLARE VARIABLE LBNR INTEGER;
DECLARE VARIABLE SF SMALLINT;
DECLARE VARIABLE HF SMALLINT;
DECLARE VARIABLE DEBKRED SMALLINT;
DECLARE VARIABLE HABENSALDO SMALLINT;
DECLARE VARIABLE OP SMALLINT;
DECLARE VARIABLE VS NUMERIC(18,2);
DECLARE VARIABLE VH NUMERIC(18,2);
DECLARE VARIABLE SEITE SMALLINT;
BEGIN
  DEBKRED = IIF(KLASSE IN (6, 7, 60, 71), 1, 0);
  HABENSALDO = IIF(KLASSE IN (2, 3, 6, 7, 10, 27, 60, 71), 1, 0);
  -- The postings of the house through the indexes on (house, account) of either
  -- side; the period is an expression, so the date index over the whole firm is
  -- not merged in.
  FOR SELECT B.BNR, B.ONRSOLL, B.ONRHABEN, B.KSOLL, B.KHABEN, B.ARTSOLL, B.ARTHABEN, B.KSTRSOLL, B.KSTRHABEN,
             COALESCE(B.WDATUM, B.DATUM), B.DATUM, B.BELEGNR, B.TEXT, B.MWST, B.BETRAG, B.OPBETRAG, B.LBNR
      FROM BUCHUNG B
      WHERE (B.ONRSOLL = :IONR OR B.ONRHABEN = :IONR)
        AND IIF(:BWDATUM = 'J', COALESCE(B.WDATUM, B.DATUM), B.DATUM + 0) BETWEEN :DTVON AND :DTBIS
      INTO :BNR, :ONRSOLL, :ONRHABEN, :KSOLL, :KHABEN, :ARTSOLL, :ARTHABEN, :KSTRSOLL, :KSTRHABEN,
           :WDATUM, :DATUM, :BELEGNR, :TEXT, :MWST, :BETRAG, :OPBETRAG, :LBNR DO
  BEGIN
    SF = 0;
    HF = 0;
    IF (KSOLL BETWEEN KNRVON AND KNRBIS AND (ONRSOLL = IONR OR ONRSOLL = 0)
        AND (KLASSE IN (-1, 0) OR (KLASSE = 1 AND ARTSOLL = 1)
          OR (KLASSE IN (2, 10) AND (ARTSOLL BETWEEN 2 AND 19 OR ARTSOLL BETWEEN 110 AND 170))
          OR (KLASSE IN (4, 20) AND ARTSOLL BETWEEN 20 AND 24) OR (KLASSE IN (3, 27) AND ARTSOLL = 27)
          OR (KLASSE IN (6, 60) AND ARTSOLL BETWEEN 60 AND 64) OR (KLASSE IN (7, 71) AND ARTSOLL = 71))) THEN
      SF = 1;
    IF (KHABEN BETWEEN KNRVON AND KNRBIS AND (ONRHABEN = IONR OR ONRHABEN = 0)
        AND (KLASSE IN (-1, 0) OR (KLASSE = 1 AND ARTHABEN = 1)
          OR (KLASSE IN (2, 10) AND (ARTHABEN BETWEEN 2 AND 19 OR ARTHABEN BETWEEN 110 AND 170))
          OR (KLASSE IN (4, 20) AND ARTHABEN BETWEEN 20 AND 24) OR (KLASSE IN (3, 27) AND ARTHABEN = 27)
          OR (KLASSE IN (6, 60) AND ARTHABEN BETWEEN 60 AND 64) OR (KLASSE IN (7, 71) AND ARTHABEN = 71))) THEN
      HF = 1;
    IF (SF = 1 OR HF = 1) THEN
    BEGIN
      ONR = IIF(ONRSOLL <> 0, ONRSOLL, ONRHABEN);
      OP = IIF(OPBETRAG IS NOT NULL, 1, 0);
      BEMERKUNG = IIF(OP = 1, 'OP', IIF(LBNR IS NOT NULL, 'LEV', ''));
      SEITE = 1;
      WHILE (SEITE <= 2) DO
      BEGIN
        -- The journal takes both sides of a posting into one row; the list by
        -- accounts makes a row of each side in the list.
        IF (BNACHKONTEN = 'J') THEN
        BEGIN
          VS = IIF(SEITE = 1 AND SF = 1, BETRAG, 0);
          VH = IIF(SEITE = 2 AND HF = 1, BETRAG, 0);
          GROUPKNR = IIF(SEITE = 1, KSOLL, KHABEN);
        END
        ELSE
        BEGIN
          VS = IIF(SF = 1, BETRAG, 0);
          VH = IIF(HF = 1, BETRAG, 0);
          GROUPKNR = IIF(SF = 1, KSOLL, KHABEN);
        END
        IF ((BNACHKONTEN = 'J' AND ((SEITE = 1 AND SF = 1) OR (SEITE = 2 AND HF = 1)))
            OR (BNACHKONTEN <> 'J' AND SEITE = 1)) THEN
        BEGIN
          IF (DEBKRED = 1) THEN
          BEGIN
            -- debtor: debit positions on the debit side, payments on the credit
            -- side count positive; creditor: the other way round.
            IF (KLASSE IN (6, 60)) THEN
              BETRAGS = IIF(OP = 1, VS - VH, NULL);
            ELSE
              BETRAGS = IIF(OP = 1, VH - VS, NULL);
            IF (KLASSE IN (6, 60)) THEN
              BETRAGH = IIF(OP = 0, VH - VS, NULL);
            ELSE
              BETRAGH = IIF(OP = 0, VS - VH, NULL);
          END
          ELSE
          BEGIN
            BETRAGS = IIF(VS <> 0 OR (BNACHKONTEN = 'J' AND SEITE = 1) OR (BNACHKONTEN <> 'J' AND SF = 1), VS, NULL);
            BETRAGH = IIF(VH <> 0 OR (BNACHKONTEN = 'J' AND SEITE = 2) OR (BNACHKONTEN <> 'J' AND HF = 1), VH, NULL);
          END
          IF (BDOPPBU <> 'J') THEN
          BEGIN
            IF (DEBKRED = 1 OR HABENSALDO = 1) THEN
              BETRAGS = IIF(DEBKRED = 1, COALESCE(BETRAGH, 0) - COALESCE(BETRAGS, 0), VH - VS);
            ELSE
              BETRAGS = VS - VH;
            BETRAGH = NULL;
          END
          USTSOLL = IIF(BETRAGS IS NULL, NULL,
              IIF(COALESCE(MWST, 0) = 0, 0, CAST(BETRAGS * MWST / (100 + MWST) AS NUMERIC(18,2))));
          USTHABEN = IIF(BETRAGH IS NULL, NULL,
              IIF(COALESCE(MWST, 0) = 0, 0, CAST(BETRAGH * MWST / (100 + MWST) AS NUMERIC(18,2))));
          SUSPEND;
        END
        SEITE = SEITE + 1;
      END
    END
  END
END^
SET TERM ; ^
