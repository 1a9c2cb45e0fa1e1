SET TERM ^ ;
-- The booking lists of the main window and the accounting page: the twenty last
-- bookings by number (LETZT20 = 0) or every booking from ABDATUM of one house
-- (AKTHAUS -1: all) in the view ANZEIGE; collective orders close the cash view.
-- One select per case, so that each has its own plan: the house indexes for one
-- house, the date index for all houses. Only the numbers (with the record keys)
-- are sorted; each booking is read again by its record key, its accounts joined
-- and its texts built as the rows are fetched, so the first rows come right
-- after the sort, not after the whole list (the number is compared again: a
-- booking deleted meanwhile may have left its record key to a new one, which is
-- not listed in its place). The three cases share one select: each case's
-- numbers come from a part with its own plan, and the other cases' parts are
-- cut to no rows (FIRST 0), which reads nothing.
-- Rows of one booking by the rules of the three views: 2 one row per booking row,
-- 1 split bookings by their total, 0 cash view. A split booking is listed by its
-- first part, the one that carries the SPLITBUCH row; a later part asked for by
-- number is shown with its own amount. Parts of a split are marked in every view:
-- "OP.." a part of a split open item, ".." any other part, also the parts of a
-- split expense, which carry the first part's number in ARTOP. The cash view
-- reads no open amounts; there a bank side shows its bank text alone.
CREATE OR ALTER PROCEDURE GET_LAST_BUCHUNG (AKTHAUS INTEGER, ABDATUM DATE, ANZEIGE SMALLINT, LETZT20 SMALLINT,
    B1 INTEGER, B2 INTEGER, B3 INTEGER, B4 INTEGER, B5 INTEGER, B6 INTEGER, B7 INTEGER, B8 INTEGER, B9 INTEGER, B10 INTEGER, B11 INTEGER, B12 INTEGER, B13 INTEGER, B14 INTEGER, B15 INTEGER, B16 INTEGER, B17 INTEGER, B18 INTEGER, B19 INTEGER, B20 INTEGER)
RETURNS (BNR INTEGER, DATUM DATE, WDATUM DATE, ONR SMALLINT, BELEGNR INTEGER, KSOLLSTR VARCHAR(120),
    TEXT VARCHAR(70), BETRAG NUMERIC(18,2), MWST FLOAT, KHABENSTR VARCHAR(120), BEMERKUNG CHAR(5),
    OPBETRAG NUMERIC(18,2), LBNR INTEGER)
AS
DECLARE VARIABLE XBNR INTEGER;
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE BANK INTEGER;
DECLARE VARIABLE SONR INTEGER;
DECLARE VARIABLE ANSICHT SMALLINT;
DECLARE VARIABLE FALL SMALLINT;
BEGIN
  -- the rule of the rows: a view other than 0 and 2 builds them as view 1
  ANSICHT = IIF(ANZEIGE IN (0, 2), ANZEIGE, 1);
  -- 0 the places of the list in their order (-1 or empty names no booking),
  -- 1 every house, 2 one house
  FALL = IIF(LETZT20 = 0 OR LETZT20 IS NULL, 0, IIF(AKTHAUS = -1, 1, 2));
  NR = 0;
  WHILE (NR < IIF(FALL = 0, 20, 1)) DO
  BEGIN
    NR = NR + 1;
    XBNR = CASE NR WHEN 1 THEN B1 WHEN 2 THEN B2 WHEN 3 THEN B3 WHEN 4 THEN B4 WHEN 5 THEN B5
        WHEN 6 THEN B6 WHEN 7 THEN B7 WHEN 8 THEN B8 WHEN 9 THEN B9 WHEN 10 THEN B10 WHEN 11 THEN B11
        WHEN 12 THEN B12 WHEN 13 THEN B13 WHEN 14 THEN B14 WHEN 15 THEN B15 WHEN 16 THEN B16
        WHEN 17 THEN B17 WHEN 18 THEN B18 WHEN 19 THEN B19 ELSE B20 END;
    IF (FALL > 0 OR (XBNR IS NOT NULL AND XBNR <> -1)) THEN
      FOR SELECT
              B.BNR, B.DATUM, B.WDATUM,
              CASE WHEN :ANSICHT = 0 AND B.BANKNRSOLL IS NOT NULL AND B.BANKNRHABEN IS NULL THEN NULLIF(B.ONRHABEN, 0)
                   WHEN :ANSICHT = 0 AND B.BANKNRHABEN IS NOT NULL AND B.BANKNRSOLL IS NULL THEN NULLIF(B.ONRSOLL, 0)
                   ELSE NULLIF(IIF(B.ONRSOLL = 0, B.ONRHABEN, B.ONRSOLL), 0) END,
              B.BELEGNR,
              CASE WHEN :ANSICHT <> 0 THEN SUBSTRING(TRIM(COALESCE(KS.KNRSTR, B.KSTRSOLL, B.KSOLL)) || ' ' || COALESCE(KS.KBEZ, '')
                                                     || IIF(B.BANKNRSOLL IS NULL, '', ' ' || COALESCE(B.BSTRSOLL, '')) FROM 1 FOR 120)
                   WHEN B.BANKNRSOLL IS NOT NULL AND B.BANKNRHABEN IS NOT NULL THEN B.BSTRSOLL
                   WHEN B.BANKNRSOLL IS NOT NULL
                     THEN SUBSTRING(TRIM(COALESCE(KH.KNRSTR, B.KSTRHABEN, B.KHABEN)) || ' ' || COALESCE(KH.KBEZ, '') FROM 1 FOR 120)
                   ELSE SUBSTRING(TRIM(COALESCE(KS.KNRSTR, B.KSTRSOLL, B.KSOLL)) || ' ' || COALESCE(KS.KBEZ, '') FROM 1 FOR 120) END,
              B.TEXT,
              IIF(:ANSICHT <> 2 AND B.SPLITNR IS NOT NULL AND EXISTS (SELECT 1 FROM SPLITBUCH S WHERE S.BNR = B.BNR),
                  (SELECT S.BETRAG FROM SPLITBUCH S WHERE S.BNR = B.BNR), B.BETRAG),
              B.MWST,
              CASE WHEN :ANSICHT <> 0 THEN SUBSTRING(TRIM(COALESCE(KH.KNRSTR, B.KSTRHABEN, B.KHABEN)) || ' ' || COALESCE(KH.KBEZ, '')
                                                     || IIF(B.BANKNRHABEN IS NULL, '', ' ' || COALESCE(B.BSTRHABEN, '')) FROM 1 FOR 120)
                   WHEN B.BANKNRHABEN IS NOT NULL THEN B.BSTRHABEN
                   WHEN B.BANKNRSOLL IS NOT NULL THEN B.BSTRSOLL
                   ELSE SUBSTRING(TRIM(COALESCE(KH.KNRSTR, B.KSTRHABEN, B.KHABEN)) || ' ' || COALESCE(KH.KBEZ, '') FROM 1 FOR 120) END,
              CASE WHEN B.SPLITNR IS NOT NULL THEN
                     IIF(COALESCE(IIF(:ANSICHT <> 2 AND EXISTS (SELECT 1 FROM SPLITBUCH S WHERE S.BNR = B.BNR),
                                      (SELECT S.OPBETRAG FROM SPLITBUCH S WHERE S.BNR = B.BNR), B.OPBETRAG), 0) <> 0,
                         IIF(:ANSICHT = 0, '', 'OP..'), '..')
                   WHEN B.ARTOP > 0 AND B.ARTSOLL = 1 AND B.ARTHABEN = 20
                        AND (B.ARTOP = B.BNR OR EXISTS (SELECT 1 FROM BUCHUNG F WHERE F.BNR = B.ARTOP AND F.ARTOP = B.ARTOP)) THEN '..'
                   WHEN :ANSICHT <> 0 AND B.OPBETRAG IS NOT NULL THEN 'OP'
                   ELSE '' END,
              CASE WHEN :ANSICHT = 0 THEN NULL
                   WHEN :ANSICHT = 1 AND B.SPLITNR IS NOT NULL AND EXISTS (SELECT 1 FROM SPLITBUCH S WHERE S.BNR = B.BNR)
                     THEN (SELECT S.OPBETRAG FROM SPLITBUCH S WHERE S.BNR = B.BNR)
                   ELSE B.OPBETRAG END,
              B.LBNR
          FROM (SELECT FIRST (IIF(:FALL = 0, 1, 0)) X.RDB$DB_KEY AS DBK, X.BNR FROM BUCHUNG X WHERE X.BNR = :XBNR
                UNION ALL
                SELECT FIRST (IIF(:FALL = 1, 2147483647, 0)) A.DBK, A.BNR FROM (SELECT X.RDB$DB_KEY AS DBK, X.BNR
                     FROM BUCHUNG X
                     WHERE X.DATUM >= :ABDATUM
                       AND ((:ANZEIGE = 2 AND X.BETRAG <> 0)
                         OR (:ANZEIGE <> 2
                             AND ((X.SPLITNR IS NULL AND (X.BETRAG <> 0 OR :ANZEIGE = 0))
                               OR EXISTS (SELECT 1 FROM SPLITBUCH S WHERE S.BNR = X.BNR AND (S.BETRAG <> 0 OR :ANZEIGE = 0)))
                             AND (:ANZEIGE = 1 OR ((X.ARTSOLL = 20 OR X.ARTHABEN = 20) AND X.LBNR IS NULL))))
                     ORDER BY X.BNR DESC) A
                UNION ALL
                SELECT FIRST (IIF(:FALL = 2, 2147483647, 0)) H.DBK, H.BNR FROM (SELECT X.RDB$DB_KEY AS DBK, X.BNR
                     FROM BUCHUNG X
                     WHERE (X.ONRSOLL = :AKTHAUS OR X.ONRHABEN = :AKTHAUS) AND X.DATUM >= :ABDATUM
                       AND ((:ANZEIGE = 2 AND X.BETRAG <> 0)
                         OR (:ANZEIGE <> 2
                             AND ((X.SPLITNR IS NULL AND X.BETRAG <> 0)
                               OR EXISTS (SELECT 1 FROM SPLITBUCH S WHERE S.BNR = X.BNR AND S.BETRAG <> 0))
                             AND (:ANZEIGE = 1 OR ((X.ARTSOLL = 20 OR X.ARTHABEN = 20) AND X.LBNR IS NULL))))
                     ORDER BY X.BNR DESC) H) N
          JOIN BUCHUNG B ON B.RDB$DB_KEY = N.DBK AND B.BNR = N.BNR
          LEFT JOIN KONTEN KS ON KS.ONR = B.ONRSOLL AND KS.KNR = B.KSOLL
          LEFT JOIN KONTEN KH ON KH.ONR = B.ONRHABEN AND KH.KNR = B.KHABEN
          INTO :BNR, :DATUM, :WDATUM, :ONR, :BELEGNR, :KSOLLSTR, :TEXT, :BETRAG, :MWST, :KHABENSTR, :BEMERKUNG, :OPBETRAG, :LBNR DO
          SUSPEND;
  END
  IF (FALL = 0) THEN
    EXIT;

  IF (ANZEIGE = 0) THEN
    FOR SELECT L.LBNR, L.DATUM, L.BELEGNR, L.TEXT, L.BETRAG, L.BANKNR, L.ONR, K.KURZBEZ
        FROM SLEVBUCH L LEFT JOIN BANKEN K ON K.NR = L.BANKNR
        WHERE L.DATUM >= :ABDATUM AND L.OPBETRAG IS NULL
        ORDER BY L.LBNR DESC
        INTO :LBNR, :DATUM, :BELEGNR, :TEXT, :BETRAG, :BANK, :SONR, :KHABENSTR DO
    BEGIN
      BNR = LBNR; WDATUM = DATUM; KSOLLSTR = ''; BEMERKUNG = 'SLE'; MWST = NULL; OPBETRAG = NULL;
      IF (AKTHAUS <> -1) THEN
      BEGIN
        IF (SONR = AKTHAUS OR EXISTS (SELECT 1 FROM OBJBANKEN O WHERE O.ONR = :AKTHAUS AND O.BANKNR = :BANK)) THEN
        BEGIN
          ONR = AKTHAUS;
          SUSPEND;
        END
      END
      ELSE
      BEGIN
        ONR = NULL;
        SELECT MAX(O.ONR) FROM OBJBANKEN O WHERE O.BANKNR = :BANK INTO :ONR;
        IF (ONR IS NULL) THEN ONR = SONR;
        SUSPEND;
      END
    END
END^
SET TERM ; ^
