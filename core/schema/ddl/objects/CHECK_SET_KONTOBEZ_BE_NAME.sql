SET TERM ^ ;
-- Names a tenant's account after the tenant, as the unit dialog does: name,
-- ", " and first name (no comma when one of them is empty, "Unbelegt" when both
-- are), a blank and the unit's designation (WOHNUNG.EBEZ of ONR, ENR); cut to
-- the width of KONTEN.KBEZ. An account that already carries the name is not
-- written.
CREATE OR ALTER PROCEDURE CHECK_SET_KONTOBEZ_BE_NAME (ONR INTEGER, KNR INTEGER, ENR INTEGER, BNAME VARCHAR(60), BVNAME VARCHAR(60))
AS
DECLARE VARIABLE N VARCHAR(60);
DECLARE VARIABLE V VARCHAR(60);
DECLARE VARIABLE EBEZ VARCHAR(25);
DECLARE VARIABLE S VARCHAR(200);
BEGIN
  N = TRIM(COALESCE(BNAME, ''));
  V = TRIM(COALESCE(BVNAME, ''));
  EBEZ = NULL;
  SELECT EBEZ FROM WOHNUNG WHERE ONR = :ONR AND ENR = :ENR INTO :EBEZ;
  IF (N = '' AND V = '') THEN S = 'Unbelegt';
  ELSE IF (V = '') THEN S = N;
  ELSE IF (N = '') THEN S = V;
  ELSE S = N || ', ' || V;
  S = SUBSTRING(S || ' ' || TRIM(COALESCE(EBEZ, '')) FROM 1 FOR 88);
  UPDATE KONTEN SET KBEZ = :S WHERE ONR = :ONR AND KNR = :KNR AND KBEZ IS DISTINCT FROM :S;
END^
SET TERM ; ^
