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
-- -1 when the debtor is not liable to VAT. One select; an older database gets
-- this body after the upgrade step that adds the house's SEPA_CI.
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
  FOR SELECT B.ONRSOLL, B.KSOLL,
             IIF(B.KSOLL < 200000, 'B.', 'E.') || SUBSTRING(CAST(B.KSOLL AS VARCHAR(6)) FROM 2 FOR 3) || '.'
               || SUBSTRING(CAST(B.KSOLL AS VARCHAR(6)) FROM 5 FOR 2),
             B.DATUM, B.TEXT, O.OSTRASSE, B.BNR, K.NR, B.LBNR,
             IIF(B.SPLITNR IS NULL, B.OPBETRAG, S.OPBETRAG), B.SPLITNR, B.LASTERZEUGT,
             K.INHABER, K.BEZEICHNUNG, K.KONTO, K.BLZ, K.STR, K.PLZORT, K.BIC, K.IBAN,
             COALESCE(NULLIF(TRIM(O.SEPA_CI), ''), V.SEPA_CI),
             SUBSTRING(IIF(B.KSOLL < 200000,
                 COALESCE(NULLIF(TRIM(W.BKONTOINH), ''), TRIM(COALESCE(TRIM(W.BVNAME) || ' ', '') || COALESCE(W.BNAME, ''))),
                 COALESCE(NULLIF(TRIM(A.EKONTOINH), ''), TRIM(COALESCE(TRIM(A.EVNAME) || ' ', '') || COALESCE(A.ENAME, ''))))
               FROM 1 FOR 50),
             IIF(B.KSOLL < 200000, W.BBANK, A.EBANK), IIF(B.KSOLL < 200000, W.BKONTO, A.EKONTO),
             IIF(B.KSOLL < 200000, W.BBLZ, A.EBLZ), IIF(B.KSOLL < 200000, W.BSTR, A.ESTR),
             IIF(B.KSOLL < 200000, W.BPLZORT, A.EPLZORT), IIF(B.KSOLL < 200000, W.BBIC, A.EBIC),
             IIF(B.KSOLL < 200000, W.BIBAN, A.EIBAN),
             IIF(B.KSOLL < 200000, IIF(W.BMWSTAUSW = 'J', W.BMWSTSATZ, -1), IIF(E.EMWSTAUSW = 'J', E.EMWSTSATZ, -1)),
             IIF(B.KSOLL < 200000, W.SEPA_MAN_DAT, A.SEPA_MAN_DAT), IIF(B.KSOLL < 200000, W.SEPA_MAN_NR, A.SEPA_MAN_NR)
      FROM BUCHUNG B
      JOIN OBJEKTE O ON O.ONR = B.ONRSOLL
      LEFT JOIN SPLITBUCH S ON S.BNR = B.SPLITNR
      JOIN BANKEN K ON K.NR = COALESCE(NULLIF(B.LASTBANK, -1),
                                     IIF(B.KSOLL < 200000, O.LEVBANKNR, COALESCE(O.LEVBANKNR2, O.LEVBANKNR)))
        AND ((:BLZ IS NOT NULL AND REPLACE(TRIM(COALESCE(K.BLZ, '')), ' ', '') = :BLZ)
          OR (:BLZ IS NULL AND (:A_KONTO IS NULL OR K.NR = :A_KONTO)))
      LEFT JOIN VERWALTER V ON V.NR = O.VERWNR
      LEFT JOIN BEWOHNER W ON B.KSOLL < 200000 AND W.ONR = B.ONRSOLL AND W.KNR = B.KSOLL
      LEFT JOIN EIGENTUEMER E ON B.KSOLL >= 200000 AND E.ONR = B.ONRSOLL AND E.KNR = B.KSOLL
      LEFT JOIN EIGADR A ON A.EIGNR = E.EIGNR
      WHERE B.LASTERZEUGT IS NOT NULL AND B.KSOLL BETWEEN 100000 AND 299999
        AND B.OPNR = B.BNR AND B.OPBETRAG IS NOT NULL AND B.DATUM < :BIS
        AND (:IS_DTA IS DISTINCT FROM 'J' OR B.LBNR IS NULL)
        AND IIF(B.SPLITNR IS NULL, B.OPBETRAG, S.OPBETRAG) > 0
      INTO :ONR, :KHABEN, :KSTRHABEN, :DATUM, :VZWECK1, :VZWECK2, :BNR, :BANKNR, :LBNR, :BETRAG, :SPLITNR, :LASTERZEUGT,
           :AGEBER, :AGEBERBANK, :AGEBERKONTO, :AGEBERBLZ, :AGEBERSTR, :AGEBERPLZORT, :AGEBERBIC, :AGEBERIBAN, :SEPA_CI,
           :EMPF, :EMPFBANK, :EMPFKONTO, :EMPFBLZ, :EMPFSTR, :EMPFPLZORT, :EMPFBIC, :EMPFIBAN, :MWSTSATZ,
           :SEPA_MAN_DAT, :SEPA_MAN_NR DO
    SUSPEND;
END^
SET TERM ; ^
