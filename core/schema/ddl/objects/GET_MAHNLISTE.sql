SET TERM ^ ;
-- The dunning list: one row per open item of a tenant (100000 to 199999) or owner
-- (200000 to 299999) account of the houses ONRVON to ONRBIS, in the order of
-- house, account, date (newest first) and level.
-- Which items count as overdue: every item posted on or before ABDATUM that still
-- has an amount open, whatever its due date. The due date (ZZDATUM) and the level
-- (MAHNSTUFE) are shown beside it, so that items about to fall due are seen
-- coming ("morgen", "in 3 Tagen") and the user decides with the levels.
-- An item is its head row (BNR = OPNR, on the debtor's debit side for a debit,
-- on its credit side for a credit); a split item counts with the open amount of
-- its SPLITBUCH row. BETRAG is signed as the debtor owes it: positive while money
-- is owed. Open credits and overpayments (negative) are listed only with
-- BMAHNALT 'J'; an item with nothing open is never listed.
-- MAHNSTUFE 0: every level; 1 to 3: that level (1 also takes items without a
-- level, which are dunned as the first); 4: the items with the lawyer (RA).
-- BLEV 'N': items held by a direct-debit collector (LBNR set) are left out.
-- IAKTVERW: the administrator whose houses are listed, -1 for every administrator.
-- KNRSTR: the account as "B.001.00", a blank and the account's name (the tenant's
-- or owner's name where the account has none). SPERRE: the dunning block of the
-- tenant (BMAHNSPERRE) or the owner (EMAHNSPERRE).
CREATE OR ALTER PROCEDURE GET_MAHNLISTE (ONRVON INTEGER, ONRBIS INTEGER, MAHNSTUFE SMALLINT, ABDATUM DATE,
    BLEV CHAR(1), BMAHNALT CHAR(1), IAKTVERW INTEGER)
RETURNS (ONR INTEGER, KNR INTEGER, KNRSTR VARCHAR(100), DATUM DATE, ZZDATUM DATE, STUFE INTEGER, TEXT VARCHAR(70),
    SPERRE VARCHAR(1), OPNR INTEGER, BETRAG NUMERIC(18,2))
AS
DECLARE VARIABLE VERWNR INTEGER;
DECLARE VARIABLE NAME VARCHAR(88);
DECLARE VARIABLE KNRTEXT VARCHAR(6);
DECLARE VARIABLE H INTEGER;
DECLARE VARIABLE GELESEN INTEGER;
BEGIN
  -- The rows come in the list's order (house, account, date descending, level),
  -- one house after the other with a sort of that house's items only, so that
  -- the first screen of a list of every house is there before the other houses
  -- are read; the list's select needs no sort over the whole list.
  -- The key date selects nearly every booking: "+ 0" keeps the date index out, so
  -- that the bookings are found by house and account alone. Account and tenant or
  -- owner are read by key once per account of the list: a house's items come
  -- ordered by account, so the items that follow share the name and block read
  -- for the first (on a firm's database fewer reads than outer joins of every item).
  H = ONRVON;
  WHILE (H <= ONRBIS) DO
  BEGIN
    -- The house's administrator only when the list is of one administrator's houses.
    VERWNR = NULL;
    GELESEN = NULL;
    IF (IAKTVERW <> -1) THEN
      SELECT VERWNR FROM OBJEKTE WHERE ONR = :H INTO :VERWNR;
    ONR = H;
    IF (IAKTVERW = -1 OR VERWNR = IAKTVERW) THEN
    FOR SELECT X.KNR, X.DATUM, X.ZZDATUM, X.MAHNSTUFE, X.TEXT, X.OPNR, X.OFFEN
        FROM (
          SELECT B.KSOLL AS KNR, B.DATUM, B.ZZDATUM, B.MAHNSTUFE, B.TEXT, B.OPNR, B.LBNR,
                 IIF(B.SPLITNR IS NULL, B.OPBETRAG, S.OPBETRAG) AS OFFEN
          FROM BUCHUNG B LEFT JOIN SPLITBUCH S ON S.BNR = B.SPLITNR
          WHERE B.ONRSOLL = :H AND B.KSOLL BETWEEN 100000 AND 299999
            AND B.OPNR = B.BNR AND B.OPBETRAG IS NOT NULL AND B.DATUM + 0 <= :ABDATUM
          UNION ALL
          SELECT B.KHABEN, B.DATUM, B.ZZDATUM, B.MAHNSTUFE, B.TEXT, B.OPNR, B.LBNR,
                 IIF(B.SPLITNR IS NULL, B.OPBETRAG, S.OPBETRAG)
          FROM BUCHUNG B LEFT JOIN SPLITBUCH S ON S.BNR = B.SPLITNR
          WHERE B.ONRHABEN = :H AND B.KHABEN BETWEEN 100000 AND 299999
            AND B.KSOLL NOT BETWEEN 100000 AND 299999
            AND B.OPNR = B.BNR AND B.OPBETRAG IS NOT NULL AND B.DATUM + 0 <= :ABDATUM
        ) X
        -- Only the listed items are sorted: paid ones, credits unless asked for, other
        -- levels and the collectors' items unless asked for are left out first.
        WHERE X.OFFEN <> 0 AND (X.OFFEN > 0 OR :BMAHNALT = 'J')
          AND (:MAHNSTUFE = 0 OR COALESCE(X.MAHNSTUFE, 1) = :MAHNSTUFE)
          AND (:BLEV = 'J' OR X.LBNR IS NULL)
        ORDER BY X.KNR, X.DATUM DESC, X.MAHNSTUFE
        INTO :KNR, :DATUM, :ZZDATUM, :STUFE, :TEXT, :OPNR, :BETRAG DO
    BEGIN
      -- KNRSTR and SPERRE keep their values for the next items of the same account.
      IF (GELESEN IS DISTINCT FROM KNR) THEN
      BEGIN
        GELESEN = KNR;
        NAME = NULL;
        SPERRE = NULL;
        SELECT NULLIF(TRIM(KBEZ), '') FROM KONTEN WHERE ONR = :ONR AND KNR = :KNR INTO :NAME;
        IF (KNR < 200000) THEN
          SELECT BMAHNSPERRE, COALESCE(:NAME, TRIM(BNAME)) FROM BEWOHNER WHERE ONR = :ONR AND KNR = :KNR
            INTO :SPERRE, :NAME;
        ELSE
          SELECT E.EMAHNSPERRE, COALESCE(:NAME, TRIM(A.ENAME)) FROM EIGENTUEMER E LEFT JOIN EIGADR A ON A.EIGNR = E.EIGNR
            WHERE E.ONR = :ONR AND E.KNR = :KNR INTO :SPERRE, :NAME;
        KNRTEXT = CAST(KNR AS VARCHAR(6));
        KNRSTR = IIF(KNR < 200000, 'B', 'E') || '.' || SUBSTRING(KNRTEXT FROM 2 FOR 3) || '.'
                 || SUBSTRING(KNRTEXT FROM 5 FOR 2) || ' ' || COALESCE(NAME, '');
      END
      SUSPEND;
    END
    H = H + 1;
  END
END^
SET TERM ; ^
