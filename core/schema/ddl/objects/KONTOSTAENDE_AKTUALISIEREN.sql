SET TERM ^ ;
-- Recomputes the stored balances of every house's accounts (the shared accounts
-- of house 0 included) and of every bank, by the rules of
-- KONTOSTAENDE_AKTUALISIERENOBJ, in one grouped pass over the bookings (each read
-- once per side, all three amounts of an account summed together); the banks
-- likewise. A house's period comes from a hash join with the houses that have
-- accounts: a walk through the house indexes per house, or a look-up of the house
-- per booking, read the pages in random order and cost several times as much.
-- Only rows whose value changes are written.
CREATE OR ALTER PROCEDURE KONTOSTAENDE_AKTUALISIEREN
AS
BEGIN
  -- PERIODE: in BKVON..BKBIS ("Aktuelles WJ"); ABVON: from BKVON on; ALLE: every booking.
  MERGE INTO KONTEN K
  USING (SELECT X.ONR, X.KNR,
                SUM(IIF(X.D IS NULL OR ((P.VON IS NULL OR X.D >= P.VON) AND (P.BIS IS NULL OR X.D <= P.BIS)), X.BETRAG, 0))
                  AS PERIODE,
                SUM(IIF(X.D IS NULL OR P.VON IS NULL OR X.D >= P.VON, X.BETRAG, 0)) AS ABVON,
                SUM(X.BETRAG) AS ALLE
           FROM (SELECT ONRSOLL AS ONR, KSOLL AS KNR, BETRAG, COALESCE(WDATUM, DATUM) AS D FROM BUCHUNG
                 UNION ALL
                 SELECT ONRHABEN, KHABEN, -BETRAG, COALESCE(WDATUM, DATUM) FROM BUCHUNG) X
           JOIN (SELECT A.ONR, MAX(H.BKVON) AS VON, MAX(H.BKBIS) AS BIS FROM KONTEN A LEFT JOIN OBJEKTE H ON H.ONR = A.ONR
                  GROUP BY A.ONR) P ON P.ONR = X.ONR
          GROUP BY X.ONR, X.KNR) S
  ON K.ONR = S.ONR AND K.KNR = S.KNR
  WHEN MATCHED AND (K.KBRUTTO IS DISTINCT FROM S.PERIODE
                    OR K.KBRUTTOWJ IS DISTINCT FROM IIF(K.KKLASSE BETWEEN 1 AND 19 OR K.KKLASSE BETWEEN 110 AND 170,
                                                        S.ABVON, S.ALLE)) THEN
    UPDATE SET KBRUTTO = S.PERIODE,
               KBRUTTOWJ = IIF(K.KKLASSE BETWEEN 1 AND 19 OR K.KKLASSE BETWEEN 110 AND 170, S.ABVON, S.ALLE);
  -- accounts without any booking
  UPDATE KONTEN K SET KBRUTTO = 0, KBRUTTOWJ = 0
    WHERE (K.KBRUTTO IS DISTINCT FROM 0 OR K.KBRUTTOWJ IS DISTINCT FROM 0)
      AND NOT EXISTS (SELECT 1 FROM BUCHUNG B WHERE B.ONRSOLL = K.ONR AND B.KSOLL = K.KNR)
      AND NOT EXISTS (SELECT 1 FROM BUCHUNG B WHERE B.ONRHABEN = K.ONR AND B.KHABEN = K.KNR);
  MERGE INTO BANKEN N
  USING (SELECT X.NR, SUM(X.BETRAG) AS KSTAND
           FROM (SELECT BANKNRSOLL AS NR, BETRAG FROM BUCHUNG WHERE BANKNRSOLL IS NOT NULL
                 UNION ALL
                 SELECT BANKNRHABEN, -BETRAG FROM BUCHUNG WHERE BANKNRHABEN IS NOT NULL) X
          GROUP BY X.NR) S
  ON N.NR = S.NR
  WHEN MATCHED AND N.KSTAND IS DISTINCT FROM S.KSTAND THEN UPDATE SET KSTAND = S.KSTAND;
  UPDATE BANKEN N SET KSTAND = 0
    WHERE N.KSTAND IS DISTINCT FROM 0
      AND NOT EXISTS (SELECT 1 FROM BUCHUNG B WHERE B.BANKNRSOLL = N.NR)
      AND NOT EXISTS (SELECT 1 FROM BUCHUNG B WHERE B.BANKNRHABEN = N.NR);
END^
SET TERM ; ^
