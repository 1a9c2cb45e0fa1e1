SET TERM ^ ;
-- The direct debits of the direct-debit list: one row per debit position of a
-- tenant (100000 to 199999) or owner (200000 to 299999) that was posted for
-- collection by direct debit (BUCHUNG.LASTERZEUGT not null: 0 not yet created,
-- 1 created) and still has an amount open. A position is its head row
-- (BNR = OPNR); a split position comes once, with the open amount of its
-- SPLITBUCH row. Created positions are listed as well (the window shows them
-- apart and collects them only when the user asks).
-- Due as of L_DATUM: every such position dated before the first day of the
-- second month after L_DATUM, so that the next month's debits posted in advance
-- are seen coming; the window keeps those dated after today apart.
-- The collecting account (BANKNR) is the one the position was posted for
-- (LASTBANK), else the house's direct-debit account (owners: LEVBANKNR2 first).
-- A_BLZ given: every collecting account with that bank code (blanks ignored);
-- otherwise A_KONTO: that account (BANKEN.NR); both empty: every account.
-- IS_DTA 'J' (payment files and QIF) leaves out positions that a collector
-- already holds (LBNR set): writing them into a second collector would take
-- them away from the collective debit the bank has already been sent.
-- The debtor's bank data and mandate are the tenant's (BEWOHNER) or the owner
-- person's (EIGADR of EIGENTUEMER.EIGNR); the creditor identifier is the
-- house's SEPA_CI, else its administrator's. MWSTSATZ is the debtor's VAT slot,
-- -1 when the debtor is not liable to VAT.
-- The rows come in the list's order (bank code, collecting account, date,
-- house, debtor's account) one collecting account after the other, so that a
-- caller reading without ORDER BY has the first account's rows at once instead
-- of after the whole set is joined and sorted. An account's positions are found
-- through the index of the positions that may be listed (IDX_BUCHUNG_LASTSCHRIFT,
-- receivables.sql): by their LASTBANK and, for those without one, by the houses
-- whose direct-debit account it is. An older database gets this body after the
-- upgrade step that adds the house's SEPA_CI.
CREATE OR ALTER PROCEDURE GET_LASTSCHRIFTEN (L_DATUM DATE, A_BLZ VARCHAR(11), A_KONTO INTEGER, IS_DTA CHAR(1))
RETURNS (ONR INTEGER, KHABEN INTEGER, KSTRHABEN VARCHAR(8), DATUM DATE, VZWECK1 VARCHAR(70), VZWECK2 VARCHAR(70),
    BNR INTEGER, BANKNR INTEGER, LBNR INTEGER, BETRAG NUMERIC(18,2),
    AGEBER VARCHAR(50), AGEBERBANK VARCHAR(50), AGEBERKONTO VARCHAR(16), AGEBERBLZ VARCHAR(10),
    AGEBERSTR VARCHAR(30), AGEBERPLZORT VARCHAR(30), AGEBERBIC VARCHAR(11), AGEBERIBAN VARCHAR(34),
    EMPF VARCHAR(50), EMPFBANK VARCHAR(50), EMPFKONTO VARCHAR(16), EMPFBLZ VARCHAR(10),
    EMPFSTR VARCHAR(30), EMPFPLZORT VARCHAR(30), EMPFBIC VARCHAR(11), EMPFIBAN VARCHAR(34),
    MWSTSATZ INTEGER, SPLITNR INTEGER, LASTERZEUGT SMALLINT, SEPA_MAN_DAT DATE, SEPA_MAN_NR VARCHAR(35),
    SEPA_CI VARCHAR(18))
AS
DECLARE VARIABLE BIS DATE;
DECLARE VARIABLE BLZ VARCHAR(11);
BEGIN
  BIS = DATEADD(2 MONTH TO DATEADD(1 - EXTRACT(DAY FROM :L_DATUM) DAY TO :L_DATUM));
  BLZ = NULLIF(REPLACE(TRIM(COALESCE(:A_BLZ, '')), ' ', ''), '');
  FOR SELECT K.NR, K.INHABER, K.BEZEICHNUNG, K.KONTO, K.BLZ, K.STR, K.PLZORT, K.BIC, K.IBAN
      FROM BANKEN K
      WHERE (:BLZ IS NOT NULL AND REPLACE(TRIM(COALESCE(K.BLZ, '')), ' ', '') = :BLZ)
         OR (:BLZ IS NULL AND (:A_KONTO IS NULL OR K.NR = :A_KONTO))
      ORDER BY K.BLZ, K.NR
      INTO :BANKNR, :AGEBER, :AGEBERBANK, :AGEBERKONTO, :AGEBERBLZ, :AGEBERSTR, :AGEBERPLZORT, :AGEBERBIC, :AGEBERIBAN DO
    FOR SELECT P.ONRSOLL, P.KSOLL,
               IIF(P.KSOLL < 200000, 'B.', 'E.') || SUBSTRING(CAST(P.KSOLL AS VARCHAR(6)) FROM 2 FOR 3) || '.'
                 || SUBSTRING(CAST(P.KSOLL AS VARCHAR(6)) FROM 5 FOR 2),
               P.DATUM, P.TEXT, O.OSTRASSE, P.BNR, P.LBNR,
               IIF(P.SPLITNR IS NULL, P.OPBETRAG, S.OPBETRAG), P.SPLITNR, P.LASTERZEUGT,
               COALESCE(NULLIF(TRIM(O.SEPA_CI), ''), V.SEPA_CI),
               SUBSTRING(IIF(P.KSOLL < 200000,
                   COALESCE(NULLIF(TRIM(W.BKONTOINH), ''), TRIM(COALESCE(TRIM(W.BVNAME) || ' ', '') || COALESCE(W.BNAME, ''))),
                   COALESCE(NULLIF(TRIM(A.EKONTOINH), ''), TRIM(COALESCE(TRIM(A.EVNAME) || ' ', '') || COALESCE(A.ENAME, ''))))
                 FROM 1 FOR 50),
               IIF(P.KSOLL < 200000, W.BBANK, A.EBANK), IIF(P.KSOLL < 200000, W.BKONTO, A.EKONTO),
               IIF(P.KSOLL < 200000, W.BBLZ, A.EBLZ), IIF(P.KSOLL < 200000, W.BSTR, A.ESTR),
               IIF(P.KSOLL < 200000, W.BPLZORT, A.EPLZORT), IIF(P.KSOLL < 200000, W.BBIC, A.EBIC),
               IIF(P.KSOLL < 200000, W.BIBAN, A.EIBAN),
               IIF(P.KSOLL < 200000, IIF(W.BMWSTAUSW = 'J', W.BMWSTSATZ, -1), IIF(E.EMWSTAUSW = 'J', E.EMWSTSATZ, -1)),
               IIF(P.KSOLL < 200000, W.SEPA_MAN_DAT, A.SEPA_MAN_DAT), IIF(P.KSOLL < 200000, W.SEPA_MAN_NR, A.SEPA_MAN_NR)
        -- IDX_BUCHUNG_LASTSCHRIFT holds the positions that may be listed under their
        -- account (LASTBANK) or, without one, under their house as minus its number.
        -- The date and the collector select nearly every row: "+ 0" and the OR keep
        -- their indexes out.
        FROM (SELECT B.ONRSOLL, B.KSOLL, B.DATUM, B.TEXT, B.BNR, B.LBNR, B.OPBETRAG, B.SPLITNR, B.LASTERZEUGT
              FROM BUCHUNG B
              WHERE IIF(B.LASTERZEUGT IS NOT NULL AND B.OPNR = B.BNR AND (B.SPLITNR IS NOT NULL OR B.OPBETRAG <> 0),
                        IIF(COALESCE(B.LASTBANK, -1) = -1, -B.ONRSOLL, B.LASTBANK), NULL) = :BANKNR
                AND B.LASTBANK = :BANKNR AND :BANKNR <> -1
                AND B.LASTERZEUGT IS NOT NULL AND B.KSOLL BETWEEN 100000 AND 299999
                AND B.OPNR = B.BNR AND B.OPBETRAG IS NOT NULL AND B.DATUM + 0 < :BIS
                AND (:IS_DTA IS DISTINCT FROM 'J' OR B.LBNR IS NULL)
              UNION ALL
              -- the houses whose account it is, then their positions without an account
              -- (without LASTBANK the index key names the house)
              SELECT B.ONRSOLL, B.KSOLL, B.DATUM, B.TEXT, B.BNR, B.LBNR, B.OPBETRAG, B.SPLITNR, B.LASTERZEUGT
              FROM OBJEKTE H
              JOIN BUCHUNG B
                ON IIF(B.LASTERZEUGT IS NOT NULL AND B.OPNR = B.BNR AND (B.SPLITNR IS NOT NULL OR B.OPBETRAG <> 0),
                       IIF(COALESCE(B.LASTBANK, -1) = -1, -B.ONRSOLL, B.LASTBANK), NULL) = -H.ONR
              WHERE (H.LEVBANKNR = :BANKNR OR H.LEVBANKNR2 = :BANKNR)
                AND COALESCE(B.LASTBANK, -1) = -1
                AND IIF(B.KSOLL < 200000, H.LEVBANKNR, COALESCE(H.LEVBANKNR2, H.LEVBANKNR)) = :BANKNR
                AND B.LASTERZEUGT IS NOT NULL AND B.KSOLL BETWEEN 100000 AND 299999
                AND B.OPNR = B.BNR AND B.OPBETRAG IS NOT NULL AND B.DATUM + 0 < :BIS
                AND (:IS_DTA IS DISTINCT FROM 'J' OR B.LBNR IS NULL)) P
        JOIN OBJEKTE O ON O.ONR = P.ONRSOLL
        LEFT JOIN SPLITBUCH S ON S.BNR = P.SPLITNR
        LEFT JOIN VERWALTER V ON V.NR = O.VERWNR
        LEFT JOIN BEWOHNER W ON P.KSOLL < 200000 AND W.ONR = P.ONRSOLL AND W.KNR = P.KSOLL
        LEFT JOIN EIGENTUEMER E ON P.KSOLL >= 200000 AND E.ONR = P.ONRSOLL AND E.KNR = P.KSOLL
        LEFT JOIN EIGADR A ON A.EIGNR = E.EIGNR
        WHERE IIF(P.SPLITNR IS NULL, P.OPBETRAG, S.OPBETRAG) > 0
        ORDER BY P.DATUM, P.ONRSOLL, P.KSOLL
        INTO :ONR, :KHABEN, :KSTRHABEN, :DATUM, :VZWECK1, :VZWECK2, :BNR, :LBNR, :BETRAG, :SPLITNR, :LASTERZEUGT, :SEPA_CI,
             :EMPF, :EMPFBANK, :EMPFKONTO, :EMPFBLZ, :EMPFSTR, :EMPFPLZORT, :EMPFBIC, :EMPFIBAN, :MWSTSATZ,
             :SEPA_MAN_DAT, :SEPA_MAN_NR DO
      SUSPEND;
END^
SET TERM ; ^
