SET TERM ^ ;
-- Recomputes the stored balances of every house's accounts (the shared accounts
-- of house 0 included) and of every bank, by the rules of
-- KONTOSTAENDE_AKTUALISIERENOBJ. One pass per house reads each of its bookings
-- once per side through the house indexes and sums all three amounts of an
-- account together (instead of four sums per account); the banks are summed in
-- one pass over the bookings that carry a bank. Only rows whose value changes
-- are written.
CREATE OR ALTER PROCEDURE KONTOSTAENDE_AKTUALISIEREN
AS
DECLARE VARIABLE O INTEGER;
DECLARE VARIABLE VON DATE;
DECLARE VARIABLE BIS DATE;
BEGIN
  FOR SELECT K.ONR, MAX(H.BKVON), MAX(H.BKBIS) FROM KONTEN K LEFT JOIN OBJEKTE H ON H.ONR = K.ONR
      GROUP BY K.ONR INTO :O, :VON, :BIS DO
  BEGIN
    -- PERIODE: in BKVON..BKBIS ("Aktuelles WJ"); ABVON: from BKVON on; ALLE: every booking.
    MERGE INTO KONTEN K
    USING (SELECT X.KNR, COALESCE(SUM(X.PERIODE), 0) AS PERIODE, COALESCE(SUM(X.ABVON), 0) AS ABVON,
                  COALESCE(SUM(X.ALLE), 0) AS ALLE
             FROM (SELECT B.KSOLL AS KNR,
                          IIF(COALESCE(B.WDATUM, B.DATUM) IS NULL OR ((:VON IS NULL OR COALESCE(B.WDATUM, B.DATUM) >= :VON)
                              AND (:BIS IS NULL OR COALESCE(B.WDATUM, B.DATUM) <= :BIS)), B.BETRAG, 0) AS PERIODE,
                          IIF(COALESCE(B.WDATUM, B.DATUM) IS NULL OR :VON IS NULL OR COALESCE(B.WDATUM, B.DATUM) >= :VON,
                              B.BETRAG, 0) AS ABVON,
                          B.BETRAG AS ALLE
                     FROM BUCHUNG B WHERE B.ONRSOLL = :O
                   UNION ALL
                   SELECT B.KHABEN,
                          -IIF(COALESCE(B.WDATUM, B.DATUM) IS NULL OR ((:VON IS NULL OR COALESCE(B.WDATUM, B.DATUM) >= :VON)
                              AND (:BIS IS NULL OR COALESCE(B.WDATUM, B.DATUM) <= :BIS)), B.BETRAG, 0),
                          -IIF(COALESCE(B.WDATUM, B.DATUM) IS NULL OR :VON IS NULL OR COALESCE(B.WDATUM, B.DATUM) >= :VON,
                              B.BETRAG, 0),
                          -B.BETRAG
                     FROM BUCHUNG B WHERE B.ONRHABEN = :O) X
            GROUP BY X.KNR) S
    ON K.ONR = :O AND K.KNR = S.KNR
    WHEN MATCHED AND (K.KBRUTTO IS DISTINCT FROM S.PERIODE
                      OR K.KBRUTTOWJ IS DISTINCT FROM IIF(K.KKLASSE BETWEEN 1 AND 19 OR K.KKLASSE BETWEEN 110 AND 170,
                                                          S.ABVON, S.ALLE)) THEN
      UPDATE SET KBRUTTO = S.PERIODE,
                 KBRUTTOWJ = IIF(K.KKLASSE BETWEEN 1 AND 19 OR K.KKLASSE BETWEEN 110 AND 170, S.ABVON, S.ALLE);
    -- accounts without any booking
    UPDATE KONTEN K SET KBRUTTO = 0, KBRUTTOWJ = 0
      WHERE K.ONR = :O AND (K.KBRUTTO IS DISTINCT FROM 0 OR K.KBRUTTOWJ IS DISTINCT FROM 0)
        AND NOT EXISTS (SELECT 1 FROM BUCHUNG B WHERE B.ONRSOLL = K.ONR AND B.KSOLL = K.KNR)
        AND NOT EXISTS (SELECT 1 FROM BUCHUNG B WHERE B.ONRHABEN = K.ONR AND B.KHABEN = K.KNR);
  END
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
