SET TERM ^ ;
-- Moves of tenants (IBBEW 'J': BEWOHNER, move-in VBEGINN, move-out VENDE) or of
-- owners ('N': EIGENTUEMER with their person in EIGADR, EZBEGINN and EZENDE) in
-- the range DTVON to DTBIS, both days included. IART 0: the records whose move-in
-- or move-out lies in the range, 1: those whose move-in does, 2: those whose
-- move-out does. One row per record; a record without a person (an empty unit, an
-- owner account without owner person) is no move. IONR -1: every house.
CREATE OR ALTER PROCEDURE BEAUSEINZUG (IONR INTEGER, DTVON DATE, DTBIS DATE, BBEW VARCHAR(1), IART SMALLINT)
RETURNS (ONR INTEGER, KNR INTEGER, BESTR VARCHAR(75), EINDATUM DATE, AUSDATUM DATE, GEKDATUM DATE)
AS
BEGIN
  IF (BBEW = 'J') THEN
  BEGIN
    IF (IONR = -1) THEN
      FOR SELECT B.ONR, B.KNR, TRIM(COALESCE(B.BVNAME, '') || ' ' || COALESCE(B.BNAME, '')), B.VBEGINN, B.VENDE, B.GEKDATUM
          FROM BEWOHNER B
          WHERE ((:IART IN (0, 1) AND B.VBEGINN BETWEEN :DTVON AND :DTBIS)
              OR (:IART IN (0, 2) AND B.VENDE BETWEEN :DTVON AND :DTBIS))
            AND TRIM(COALESCE(B.BNAME, '') || COALESCE(B.BVNAME, '')) <> ''
          ORDER BY B.ONR, B.KNR
          INTO :ONR, :KNR, :BESTR, :EINDATUM, :AUSDATUM, :GEKDATUM DO
        SUSPEND;
    ELSE
      FOR SELECT B.ONR, B.KNR, TRIM(COALESCE(B.BVNAME, '') || ' ' || COALESCE(B.BNAME, '')), B.VBEGINN, B.VENDE, B.GEKDATUM
          FROM BEWOHNER B
          WHERE B.ONR = :IONR
            AND ((:IART IN (0, 1) AND B.VBEGINN BETWEEN :DTVON AND :DTBIS)
              OR (:IART IN (0, 2) AND B.VENDE BETWEEN :DTVON AND :DTBIS))
            AND TRIM(COALESCE(B.BNAME, '') || COALESCE(B.BVNAME, '')) <> ''
          ORDER BY B.KNR
          INTO :ONR, :KNR, :BESTR, :EINDATUM, :AUSDATUM, :GEKDATUM DO
        SUSPEND;
  END
  ELSE
  BEGIN
    GEKDATUM = NULL;
    IF (IONR = -1) THEN
      FOR SELECT E.ONR, E.KNR, TRIM(COALESCE(A.EVNAME, '') || ' ' || COALESCE(A.ENAME, '')), E.EZBEGINN, E.EZENDE
          FROM EIGENTUEMER E JOIN EIGADR A ON A.EIGNR = E.EIGNR
          WHERE ((:IART IN (0, 1) AND E.EZBEGINN BETWEEN :DTVON AND :DTBIS)
              OR (:IART IN (0, 2) AND E.EZENDE BETWEEN :DTVON AND :DTBIS))
          ORDER BY E.ONR, E.KNR
          INTO :ONR, :KNR, :BESTR, :EINDATUM, :AUSDATUM DO
        SUSPEND;
    ELSE
      FOR SELECT E.ONR, E.KNR, TRIM(COALESCE(A.EVNAME, '') || ' ' || COALESCE(A.ENAME, '')), E.EZBEGINN, E.EZENDE
          FROM EIGENTUEMER E JOIN EIGADR A ON A.EIGNR = E.EIGNR
          WHERE E.ONR = :IONR
            AND ((:IART IN (0, 1) AND E.EZBEGINN BETWEEN :DTVON AND :DTBIS)
              OR (:IART IN (0, 2) AND E.EZENDE BETWEEN :DTVON AND :DTBIS))
          ORDER BY E.KNR
          INTO :ONR, :KNR, :BESTR, :EINDATUM, :AUSDATUM DO
        SUSPEND;
  END
END^
SET TERM ; ^
