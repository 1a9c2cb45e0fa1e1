SET TERM ^ ;
-- The dunning level of the accounts for one level's run (1 to 3), over the tenant
-- (100000 to 199999) and owner (200000 to 299999) accounts of the houses ONRVON
-- to ONRBIS; the callers then choose the accounts by KONTEN.KMAHNSTUFE.
-- Which items count, as GET_MAHNLISTE lists them: open debit positions (the head
-- row, BNR = OPNR, on the account's debit side; a split item with the open amount
-- of its SPLITBUCH row) with an amount still owed, posted on or before ABDATUM,
-- whatever their due date. An item without a level counts as the first; items with
-- the lawyer (level 4) do not count.
-- An account whose highest such item has the level MAHNSTUFE gets KMAHNSTUFE =
-- MAHNSTUFE; an account that had that level and no longer has such an item gets 0;
-- the other levels stay as they are. A blocked account (BMAHNSPERRE or EMAHNSPERRE
-- 'J') is left alone.
CREATE OR ALTER PROCEDURE BERECHNE_MAHNLISTE (ABDATUM DATE, ONRVON INTEGER, ONRBIS INTEGER, MAHNSTUFE SMALLINT)
AS
DECLARE VARIABLE ONR INTEGER;
DECLARE VARIABLE KNR INTEGER;
DECLARE VARIABLE HOECHSTE INTEGER;
DECLARE VARIABLE SPERRE CHAR(1);
BEGIN
  FOR SELECT K.ONR, K.KNR FROM KONTEN K
      WHERE K.ONR BETWEEN :ONRVON AND :ONRBIS AND K.KNR BETWEEN 100000 AND 299999
      INTO :ONR, :KNR DO
  BEGIN
    SPERRE = NULL;
    IF (KNR < 200000) THEN
      SELECT BMAHNSPERRE FROM BEWOHNER WHERE ONR = :ONR AND KNR = :KNR INTO :SPERRE;
    ELSE
      SELECT EMAHNSPERRE FROM EIGENTUEMER WHERE ONR = :ONR AND KNR = :KNR INTO :SPERRE;
    IF (COALESCE(SPERRE, 'N') <> 'J') THEN
    BEGIN
      HOECHSTE = NULL;
      SELECT MAX(COALESCE(B.MAHNSTUFE, 1)) FROM BUCHUNG B LEFT JOIN SPLITBUCH S ON S.BNR = B.SPLITNR
        WHERE B.ONRSOLL = :ONR AND B.KSOLL = :KNR AND B.OPNR = B.BNR AND B.OPBETRAG IS NOT NULL
          AND B.DATUM <= :ABDATUM AND IIF(B.SPLITNR IS NULL, B.OPBETRAG, S.OPBETRAG) > 0
          AND COALESCE(B.MAHNSTUFE, 1) BETWEEN 1 AND 3
        INTO :HOECHSTE;
      IF (HOECHSTE = MAHNSTUFE) THEN
        UPDATE KONTEN SET KMAHNSTUFE = :MAHNSTUFE
          WHERE ONR = :ONR AND KNR = :KNR AND KMAHNSTUFE IS DISTINCT FROM :MAHNSTUFE;
      ELSE
        UPDATE KONTEN SET KMAHNSTUFE = 0 WHERE ONR = :ONR AND KNR = :KNR AND KMAHNSTUFE = :MAHNSTUFE;
    END
  END
END^
SET TERM ; ^
