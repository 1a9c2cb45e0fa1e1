SET TERM ^ ;
-- The postings of the stock accounts of one reserve position in a period, per
-- stock account in date order, for the printouts of the stock-account list.
-- ISWDATUM 1 selects by value date, 0 by posting date. BETRAG is the change of
-- the stock account (debit side +, credit side -); SOLL and HABEN split it into
-- two columns (the other one null); ANFANG is the stock account's balance before
-- DVON (by the same date), ENDE its balance at the end of DBIS and SALDO the
-- running balance after the posting. A stock account without postings in the
-- period gives one row with its balances, no posting (BNR null) and the TEXT
-- 'Keine Buchungen im Zeitraum', so that every stock account appears on the list.
CREATE OR ALTER PROCEDURE GET_RUECKL_BUCHUNGEN_RLA (IONR INTEGER, DVON DATE, DBIS DATE, IRUECKPOS INTEGER,
    ISWDATUM INTEGER)
RETURNS (KNR INTEGER, BEZ VARCHAR(30), BEZ2 VARCHAR(30), BANK VARCHAR(27), KONTO VARCHAR(30), IBAN VARCHAR(34),
    POSNAME VARCHAR(30), BNR INTEGER, DATUM DATE, WDATUM DATE, BELEGNR INTEGER, TEXT VARCHAR(70),
    GKONTO INTEGER, GKONTOSTR VARCHAR(120), SOLL NUMERIC(18,2), HABEN NUMERIC(18,2), BETRAG NUMERIC(18,2),
    ANFANG NUMERIC(18,2), ENDE NUMERIC(18,2), SALDO NUMERIC(18,2))
AS
DECLARE VARIABLE GEFUNDEN SMALLINT;
BEGIN
  SELECT NAME FROM RUECKPOS WHERE NR = :IRUECKPOS INTO :POSNAME;
  FOR SELECT R.KNR, COALESCE(R.BEZ, ''), COALESCE(R.BEZ2, ''), COALESCE(R.BANK, ''), COALESCE(R.KONTO, ''),
             COALESCE(R.IBAN, '')
      FROM RUECKBKT R
      WHERE R.ONR = :IONR AND R.RUECKPOS = :IRUECKPOS
      ORDER BY R.KNR
      INTO :KNR, :BEZ, :BEZ2, :BANK, :KONTO, :IBAN DO
  BEGIN
    SELECT COALESCE(SUM(IIF(B.ONRSOLL = :IONR AND B.KSOLL = :KNR, B.BETRAG, 0)), 0)
         - COALESCE(SUM(IIF(B.ONRHABEN = :IONR AND B.KHABEN = :KNR, B.BETRAG, 0)), 0)
      FROM BUCHUNG B
      WHERE ((B.ONRSOLL = :IONR AND B.KSOLL = :KNR) OR (B.ONRHABEN = :IONR AND B.KHABEN = :KNR))
        AND IIF(:ISWDATUM = 1, COALESCE(B.WDATUM, B.DATUM), B.DATUM) < :DVON
      INTO :ANFANG;
    SELECT COALESCE(SUM(IIF(B.ONRSOLL = :IONR AND B.KSOLL = :KNR, B.BETRAG, 0)), 0)
         - COALESCE(SUM(IIF(B.ONRHABEN = :IONR AND B.KHABEN = :KNR, B.BETRAG, 0)), 0)
      FROM BUCHUNG B
      WHERE ((B.ONRSOLL = :IONR AND B.KSOLL = :KNR) OR (B.ONRHABEN = :IONR AND B.KHABEN = :KNR))
        AND IIF(:ISWDATUM = 1, COALESCE(B.WDATUM, B.DATUM), B.DATUM) BETWEEN :DVON AND :DBIS
      INTO :ENDE;
    ENDE = ANFANG + ENDE;
    SALDO = ANFANG;
    GEFUNDEN = 0;
    FOR SELECT BNR, DATUM, WDATUM, BELEGNR, TEXT, GKONTO, GKONTOSTR, BETRAG
        FROM RUECKL_KONTOBUCHUNGEN(:IONR, :KNR, :DVON, :DBIS, :ISWDATUM, 1)
        INTO :BNR, :DATUM, :WDATUM, :BELEGNR, :TEXT, :GKONTO, :GKONTOSTR, :BETRAG DO
    BEGIN
      SOLL = IIF(BETRAG >= 0, BETRAG, NULL);
      HABEN = IIF(BETRAG < 0, -BETRAG, NULL);
      SALDO = SALDO + BETRAG;
      GEFUNDEN = 1;
      SUSPEND;
    END
    IF (GEFUNDEN = 0) THEN
    BEGIN
      BNR = NULL;
      DATUM = NULL;
      WDATUM = NULL;
      BELEGNR = NULL;
      TEXT = 'Keine Buchungen im Zeitraum';
      GKONTO = NULL;
      GKONTOSTR = NULL;
      SOLL = NULL;
      HABEN = NULL;
      BETRAG = 0;
      SUSPEND;
    END
  END
END^
SET TERM ; ^
