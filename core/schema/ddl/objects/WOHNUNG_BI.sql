SET TERM ^ ;
-- A new unit comes with its current tenant and its current owner: the unit row
-- gets the account numbers 100000 + unit x 100 (BKNR) and 200000 + unit x 100
-- (EKNR) when it has none, and each missing piece is added:
--   the tenant account   KONTEN: KKLASSE 60, KBEZ 'Unbelegt', KBEW 'J', EA 6, KKSTNR 1,
--                        KUST 0, MAWAGNIS 'N', ENR the unit, KNRSTR 'B.nnn.00'
--   the owner account    the same with KKLASSE 62, KBEW 'N' and KNRSTR 'E.nnn.00'
--   the tenant row       BEWOHNER (ONR, KNR, ENR, ID from BEW_EIG_ID_GEN)
--   the owner row        EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR -1: no owner chosen yet)
-- The person rows bring their share and meter rows (BEWOHNER_AI, EIGENTUEMER_AI).
-- Only columns of the first schema are named, so that an upgrade step may still
-- drop and add the later ones (CPSTATUS); the unit dialog fills the rest.
CREATE OR ALTER TRIGGER WOHNUNG_BI FOR WOHNUNG ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE VARIABLE B VARCHAR(11);
  DECLARE VARIABLE E VARCHAR(11);
BEGIN
  -- A house copy writes these rows itself (masterdata/HausKopie).
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DOMV_HAUSKOPIE') IS NOT NULL) THEN
    EXIT;
  IF (NEW.BKNR IS NULL) THEN NEW.BKNR = 100000 + NEW.ENR * 100;
  IF (NEW.EKNR IS NULL) THEN NEW.EKNR = 200000 + NEW.ENR * 100;
  B = CAST(NEW.BKNR AS VARCHAR(11));
  E = CAST(NEW.EKNR AS VARCHAR(11));

  IF (NOT EXISTS (SELECT 1 FROM KONTEN WHERE ONR = NEW.ONR AND KNR = NEW.BKNR)) THEN
    INSERT INTO KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, EA, KBEW, KKSTNR, KUST, MAWAGNIS, ENR, KBRUTTOWJ, OPBETRAG, RFREI1)
      VALUES (NEW.ONR, NEW.BKNR, 'B.' || SUBSTRING(:B FROM 2 FOR 3) || '.' || SUBSTRING(:B FROM 5 FOR 2), 'Unbelegt',
              60, 6, 'J', 1, 0, 'N', NEW.ENR, 0, 0, 0);
  IF (NOT EXISTS (SELECT 1 FROM KONTEN WHERE ONR = NEW.ONR AND KNR = NEW.EKNR)) THEN
    INSERT INTO KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, EA, KBEW, KKSTNR, KUST, MAWAGNIS, ENR, KBRUTTOWJ, OPBETRAG, RFREI1)
      VALUES (NEW.ONR, NEW.EKNR, 'E.' || SUBSTRING(:E FROM 2 FOR 3) || '.' || SUBSTRING(:E FROM 5 FOR 2), 'Unbelegt',
              62, 6, 'N', 1, 0, 'N', NEW.ENR, 0, 0, 0);

  IF (NOT EXISTS (SELECT 1 FROM BEWOHNER WHERE ONR = NEW.ONR AND KNR = NEW.BKNR)) THEN
    INSERT INTO BEWOHNER (ONR, KNR, ENR, ID)
      VALUES (NEW.ONR, NEW.BKNR, NEW.ENR, GEN_ID(BEW_EIG_ID_GEN, 1));
  IF (NOT EXISTS (SELECT 1 FROM EIGENTUEMER WHERE ONR = NEW.ONR AND KNR = NEW.EKNR)) THEN
    INSERT INTO EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR)
      VALUES (NEW.ONR, NEW.EKNR, NEW.ENR, GEN_ID(BEW_EIG_ID_GEN, 1), -1);
END^
SET TERM ; ^
