SET TERM ^ ;
-- Journal of receipts and expenses of house IONR on cash basis from DTVON to
-- DTBIS (by booking date, by value date with BWDATUM 'J'): one row per movement
-- that BUCHUNGEN_EA counts on cash basis (credits and arrears included) of the
-- income accounts (class 19 or EA 6) EKNRVON to EKNRBIS and the expense accounts
-- (class 1) AKNRVON to AKNRBIS. ART: 0 receipts only, 1 expenses only, 2 both.
-- AUSGABE 0 for receipts, 1 for expenses; BETRAG the gross amount as seen from
-- its side (a receipt or an expense positive, a refund negative); MWST the rate
-- (NULL: none); GROUPKNR the account that groups the rows of the overview by
-- account (BNACHKONTEN 'J'), in the journal the same.
CREATE OR ALTER PROCEDURE JOURNAL_EINAUS (IONR INTEGER, EKNRVON INTEGER, EKNRBIS INTEGER, AKNRVON INTEGER,
    AKNRBIS INTEGER, DTVON DATE, DTBIS DATE, BWDATUM CHAR(1), BNACHKONTEN CHAR(1), ART INTEGER)
RETURNS (AUSGABE SMALLINT, BETRAG NUMERIC(18,2), MWST NUMERIC(18,2), GROUPKNR INTEGER, KNR INTEGER,
    KNRSTR VARCHAR(15), KBEZ VARCHAR(88), DATUM DATE, BNR INTEGER, BELEGNR INTEGER, TEXT VARCHAR(70))
AS
DECLARE VARIABLE B NUMERIC(18,2);
BEGIN
  FOR SELECT M.KNR, M.BNR, M.DATUM, M.BELEGNR, M.BTEXT, M.BETRAG, M.MWST
      FROM BUCHUNGEN_EA(:IONR, :DTVON, :DTBIS, :BWDATUM, 'J', 'J') M
      INTO :KNR, :BNR, :DATUM, :BELEGNR, :TEXT, :B, :MWST DO
  BEGIN
    AUSGABE = NULL;
    SELECT COALESCE(KNRSTR, CAST(KNR AS VARCHAR(15))), KBEZ, IIF(KKLASSE = 1, 1, 0) FROM KONTEN
      WHERE ONR = :IONR AND KNR = :KNR
        AND (((KKLASSE = 19 OR EA = 6) AND KNR BETWEEN :EKNRVON AND :EKNRBIS AND :ART <> 1)
          OR (KKLASSE = 1 AND KNR BETWEEN :AKNRVON AND :AKNRBIS AND :ART <> 0))
      INTO :KNRSTR, :KBEZ, :AUSGABE;
    IF (AUSGABE IS NOT NULL) THEN
    BEGIN
      GROUPKNR = KNR;
      BETRAG = IIF(AUSGABE = 1, -B, B);
      SUSPEND;
    END
  END
END^
SET TERM ; ^
