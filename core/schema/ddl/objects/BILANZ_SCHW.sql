SET TERM ^ ;
-- Balance sheet of house IONR (0: every house) at the end of the day before
-- DTSTICHTAG, by booking date: one row per stock account of the house, assets
-- (banks and cash 20, reserve stock 22, other assets 24: KLASSE 'Aktiven', EA 4,
-- STAND debit minus credit) and liabilities (27: KLASSE 'Passiven', EA 3, STAND
-- credit minus debit, so that both sides show positive amounts). ART and
-- BEMERKUNG are the account's BKART and BKBEMERKUNG.
CREATE OR ALTER PROCEDURE BILANZ_SCHW (IONR INTEGER, DTSTICHTAG DATE)
RETURNS (KNR INTEGER, BEZEICHNUNG VARCHAR(88), KLASSE VARCHAR(8), ART VARCHAR(40), BEMERKUNG VARCHAR(120),
    STAND NUMERIC(18,2), EA SMALLINT, ONR INTEGER)
AS
DECLARE VARIABLE KK INTEGER;
DECLARE VARIABLE S NUMERIC(18,2);
DECLARE VARIABLE H NUMERIC(18,2);
BEGIN
  FOR SELECT ONR, KNR, KBEZ, KKLASSE, BKART, BKBEMERKUNG FROM KONTEN
      WHERE (ONR = :IONR OR (:IONR = 0 AND ONR > 0)) AND KKLASSE IN (20, 22, 24, 27)
      ORDER BY ONR, KNR
      INTO :ONR, :KNR, :BEZEICHNUNG, :KK, :ART, :BEMERKUNG DO
  BEGIN
    SELECT COALESCE(SUM(BETRAG), 0) FROM BUCHUNG
      WHERE ONRSOLL = :ONR AND KSOLL = :KNR AND DATUM < :DTSTICHTAG INTO :S;
    SELECT COALESCE(SUM(BETRAG), 0) FROM BUCHUNG
      WHERE ONRHABEN = :ONR AND KHABEN = :KNR AND DATUM < :DTSTICHTAG INTO :H;
    IF (KK = 27) THEN
    BEGIN
      KLASSE = 'Passiven';
      EA = 3;
      STAND = H - S;
    END
    ELSE
    BEGIN
      KLASSE = 'Aktiven';
      EA = 4;
      STAND = S - H;
    END
    SUSPEND;
  END
END^
SET TERM ; ^
