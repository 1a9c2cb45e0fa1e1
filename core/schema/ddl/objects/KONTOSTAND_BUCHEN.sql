SET TERM ^ ;
-- Adds the amount of one booking (negative: takes it back) to the stored balances
-- of its two accounts and banks, by the rules of KONTOSTAENDE_AKTUALISIERENOBJ:
-- the debit side gains, the credit side loses; KBRUTTO counts a booking whose
-- value date (else booking date) lies in the house's period BKVON..BKBIS;
-- KBRUTTOWJ of an income or expense account (classes 1 to 19, 110 to 170) counts
-- it from BKVON on, of every other account always; BANKEN.KSTAND counts it when
-- the bank is the booking's BANKNRSOLL or BANKNRHABEN. A missing bound counts
-- as open, a booking without any date as inside.
CREATE OR ALTER PROCEDURE KONTOSTAND_BUCHEN (ONRSOLL INTEGER, KSOLL INTEGER, ONRHABEN INTEGER, KHABEN INTEGER,
    BANKSOLL INTEGER, BANKHABEN INTEGER, WDATUM DATE, BETRAG NUMERIC(18,2))
AS
DECLARE VARIABLE VON DATE;
DECLARE VARIABLE BIS DATE;
DECLARE VARIABLE SEITE SMALLINT;
DECLARE VARIABLE O INTEGER;
DECLARE VARIABLE K INTEGER;
DECLARE VARIABLE B NUMERIC(18,2);
BEGIN
  IF (BETRAG IS NULL OR BETRAG = 0) THEN
    EXIT;
  SEITE = 1;
  WHILE (SEITE <= 2) DO
  BEGIN
    IF (SEITE = 1) THEN
    BEGIN
      O = ONRSOLL; K = KSOLL; B = BETRAG;
    END
    ELSE
    BEGIN
      O = ONRHABEN; K = KHABEN; B = -BETRAG;
    END
    VON = NULL; BIS = NULL;
    SELECT BKVON, BKBIS FROM OBJEKTE WHERE ONR = :O INTO :VON, :BIS;
    UPDATE KONTEN SET
        KBRUTTO = COALESCE(KBRUTTO, 0)
          + IIF((:VON IS NULL OR :WDATUM IS NULL OR :WDATUM >= :VON)
                AND (:BIS IS NULL OR :WDATUM IS NULL OR :WDATUM <= :BIS), :B, 0),
        KBRUTTOWJ = KBRUTTOWJ
          + IIF((KKLASSE BETWEEN 1 AND 19 OR KKLASSE BETWEEN 110 AND 170)
                AND NOT (:VON IS NULL OR :WDATUM IS NULL OR :WDATUM >= :VON), 0, :B)
      WHERE ONR = :O AND KNR = :K;
    SEITE = SEITE + 1;
  END
  IF (BANKSOLL IS NOT NULL) THEN
    UPDATE BANKEN SET KSTAND = COALESCE(KSTAND, 0) + :BETRAG WHERE NR = :BANKSOLL;
  IF (BANKHABEN IS NOT NULL) THEN
    UPDATE BANKEN SET KSTAND = COALESCE(KSTAND, 0) - :BETRAG WHERE NR = :BANKHABEN;
END^
SET TERM ; ^
