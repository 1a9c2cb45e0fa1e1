SET TERM ^ ;
-- Every payment kind of a house books on a ledger account of its own: a new
-- VORAUSZ row adds that account to the house when it is missing. Values of the
-- account: KNR = VORAUSZ.KNR, KBEZ = VORAUSZ.BEZ, KKLASSE = VORAUSZ.KKLASSE,
-- KBEW 'J' for the tenants' kinds (class below 15) and 'N' for the owners',
-- KVERTEILUNG 'N', KKSTNR 3 (not allocable), EA 2 (income), NEUTRAL 0 and the
-- balances KBRUTTOWJ, OPBETRAG, RFREI1 0, as the house's other income
-- positions 60090, 60190 and 60180 have them.
CREATE OR ALTER TRIGGER VORAUSZ_AI FOR VORAUSZ ACTIVE AFTER INSERT POSITION 0
AS
BEGIN
  IF (NEW.ONR IS NOT NULL AND NEW.KNR IS NOT NULL
      AND NOT EXISTS (SELECT 1 FROM KONTEN WHERE ONR = NEW.ONR AND KNR = NEW.KNR)) THEN
    INSERT INTO KONTEN (ONR, KNR, KBEZ, KKLASSE, KBEW, KVERTEILUNG, KKSTNR, EA, NEUTRAL, KBRUTTOWJ, OPBETRAG, RFREI1)
      VALUES (NEW.ONR, NEW.KNR, COALESCE(NEW.BEZ, ''), NEW.KKLASSE,
              IIF(NEW.KKLASSE < 15, 'J', 'N'), 'N', 3, 2, 0, 0, 0, 0);
END^
SET TERM ; ^
