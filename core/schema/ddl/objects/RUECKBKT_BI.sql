SET TERM ^ ;
-- A reserve stock account (fixed deposit, savings book) is booked under an
-- account of the house's chart: a new RUECKBKT row takes its number from the
-- generator when none is given and brings that account when the chart lacks it.
-- Values of the account: KNR = RUECKBKT.KNR, KNRSTR the number as text, KBEZ =
-- RUECKBKT.BEZ, KKLASSE 22 (reserve, asset side; the reconciliation counts class
-- 24 apart, so a stock account is never counted twice), RLPOS = RUECKBKT.RUECKPOS
-- (the reserve position it belongs to), KBEW 'N', KVERTEILUNG 'N', KKSTNR 3 (not
-- allocable), EA 3 (stock), NEUTRAL 0 and the balances KBRUTTOWJ, OPBETRAG,
-- RFREI1 0. An account that is already there keeps its values and gets the mark
-- (a row without position leaves its mark alone).
CREATE OR ALTER TRIGGER RUECKBKT_BI FOR RUECKBKT ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  -- A house copy writes these rows itself (masterdata/HausKopie).
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DOMV_HAUSKOPIE') IS NOT NULL) THEN
    EXIT;
  IF (NEW.NR IS NULL) THEN
    NEW.NR = NEXT VALUE FOR RUECKBKT_NR_GEN;
  IF (NEW.ONR IS NULL OR NEW.KNR IS NULL) THEN
    EXIT;
  IF (EXISTS (SELECT 1 FROM KONTEN WHERE ONR = NEW.ONR AND KNR = NEW.KNR)) THEN
  BEGIN
    IF (NEW.RUECKPOS IS NOT NULL) THEN
      UPDATE KONTEN SET RLPOS = NEW.RUECKPOS WHERE ONR = NEW.ONR AND KNR = NEW.KNR;
  END
  ELSE
    INSERT INTO KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, RLPOS, KBEW, KVERTEILUNG, KKSTNR, EA, NEUTRAL,
        KBRUTTOWJ, OPBETRAG, RFREI1)
      VALUES (NEW.ONR, NEW.KNR, CAST(NEW.KNR AS VARCHAR(15)), COALESCE(NEW.BEZ, ''), 22, NEW.RUECKPOS, 'N', 'N',
        3, 3, 0, 0, 0, 0);
END^
SET TERM ; ^
