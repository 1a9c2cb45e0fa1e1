SET TERM ^ ;
-- Recomputes the stored balances of one house's accounts and of the banks
-- assigned to it (OBJBANKEN) from the bookings; BUCHUNG_AD keeps them by the
-- same rules afterwards (see KONTOSTAND_BUCHEN). Balances are debits minus
-- credits of the bookings that carry the account with this house on that side.
--   KONTEN.KBRUTTO    "Aktuelles WJ": value date (else booking date) in the
--                     house's settlement period BKVON..BKBIS;
--   KONTEN.KBRUTTOWJ  "Aktuelles WJ/OP": income and expense accounts (classes
--                     1 to 19, 110 to 170) from BKVON on, every other account
--                     (stock, bank, person, creditor) over all its bookings;
--   BANKEN.KSTAND     "Kontostand": every booking with the bank as BANKNRSOLL
--                     minus those with it as BANKNRHABEN.
-- KONTEN.OPBETRAG ("Offen"), MAW and KWBRUTTO belong to the settlements and are
-- not written here. A new BKVON needs this procedure run for the house.
CREATE OR ALTER PROCEDURE KONTOSTAENDE_AKTUALISIERENOBJ (SOLLONR INTEGER)
AS
DECLARE VARIABLE VON DATE;
DECLARE VARIABLE BIS DATE;
BEGIN
  SELECT BKVON, BKBIS FROM OBJEKTE WHERE ONR = :SOLLONR INTO :VON, :BIS;
  UPDATE KONTEN K SET
      KBRUTTO =
          COALESCE((SELECT SUM(B.BETRAG) FROM BUCHUNG B WHERE B.ONRSOLL = K.ONR AND B.KSOLL = K.KNR
              AND (:VON IS NULL OR COALESCE(B.WDATUM, B.DATUM) IS NULL OR COALESCE(B.WDATUM, B.DATUM) >= :VON)
              AND (:BIS IS NULL OR COALESCE(B.WDATUM, B.DATUM) IS NULL OR COALESCE(B.WDATUM, B.DATUM) <= :BIS)), 0)
        - COALESCE((SELECT SUM(B.BETRAG) FROM BUCHUNG B WHERE B.ONRHABEN = K.ONR AND B.KHABEN = K.KNR
              AND (:VON IS NULL OR COALESCE(B.WDATUM, B.DATUM) IS NULL OR COALESCE(B.WDATUM, B.DATUM) >= :VON)
              AND (:BIS IS NULL OR COALESCE(B.WDATUM, B.DATUM) IS NULL OR COALESCE(B.WDATUM, B.DATUM) <= :BIS)), 0),
      KBRUTTOWJ =
          COALESCE((SELECT SUM(B.BETRAG) FROM BUCHUNG B WHERE B.ONRSOLL = K.ONR AND B.KSOLL = K.KNR
              AND (NOT (K.KKLASSE BETWEEN 1 AND 19 OR K.KKLASSE BETWEEN 110 AND 170)
                OR K.KKLASSE IS NULL
                OR :VON IS NULL OR COALESCE(B.WDATUM, B.DATUM) IS NULL OR COALESCE(B.WDATUM, B.DATUM) >= :VON)), 0)
        - COALESCE((SELECT SUM(B.BETRAG) FROM BUCHUNG B WHERE B.ONRHABEN = K.ONR AND B.KHABEN = K.KNR
              AND (NOT (K.KKLASSE BETWEEN 1 AND 19 OR K.KKLASSE BETWEEN 110 AND 170)
                OR K.KKLASSE IS NULL
                OR :VON IS NULL OR COALESCE(B.WDATUM, B.DATUM) IS NULL OR COALESCE(B.WDATUM, B.DATUM) >= :VON)), 0)
    WHERE K.ONR = :SOLLONR;
  UPDATE BANKEN N SET KSTAND =
          COALESCE((SELECT SUM(B.BETRAG) FROM BUCHUNG B WHERE B.BANKNRSOLL = N.NR), 0)
        - COALESCE((SELECT SUM(B.BETRAG) FROM BUCHUNG B WHERE B.BANKNRHABEN = N.NR), 0)
    WHERE N.NR IN (SELECT O.BANKNR FROM OBJBANKEN O WHERE O.ONR = :SOLLONR);
END^
SET TERM ; ^
