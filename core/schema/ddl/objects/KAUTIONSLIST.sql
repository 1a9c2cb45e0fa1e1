SET TERM ^ ;
-- The rent deposits of the tenant accounts of the houses IONRVON to IONRBIS, one
-- row per BEWOHNER row, by house and account:
--   VEREINBART  the agreed deposit (KAUT_VEREINBART, 0 when empty);
--   ERHALTEN    the sum of the deposit entries (BUCHKAUT) marked as payments by
--               the tenant (EINZAHLUNG 'J');
--   STAND       the sum of all entries: the deposit still held, after interest,
--               taxes, amounts kept back and the repayment;
--   OFFEN       ERHALTEN - VEREINBART: below 0 while the agreed deposit is not
--               fully received.
-- IABGERECHNET 1: only settled deposits (KAUT_ABGERECHNET set), 2: only those not
-- settled (empty or the empty date 30.12.1899), 0: all. A tenancy is listed when
-- it overlaps DTVON to DTBIS (no move-in or move-out date: open on that side).
-- BEWSTATUS 1 leaves vacancy rows (BEWOHNER.BEWSTATUS 1) out, 0 keeps them.
CREATE OR ALTER PROCEDURE KAUTIONSLIST (IONRVON INTEGER, IONRBIS INTEGER, IABGERECHNET SMALLINT,
                                        DTVON DATE, DTBIS DATE, BEWSTATUS SMALLINT)
RETURNS (ONR INTEGER, KNR INTEGER, KNRSTR VARCHAR(15), WHGBEZ VARCHAR(25), NAME VARCHAR(61), AUSZUG DATE,
         VEREINBART NUMERIC(18,2), ERHALTEN NUMERIC(18,2), OFFEN NUMERIC(18,2), STAND NUMERIC(18,2),
         ABGERECHNET DATE, ANSCHRIFT VARCHAR(62), TEL VARCHAR(20), FAX VARCHAR(20), EMAIL VARCHAR(80),
         KONTOART VARCHAR(30))
AS
BEGIN
  FOR SELECT B.ONR, B.KNR, K.KNRSTR, W.EBEZ,
             TRIM(COALESCE(B.BNAME, '') || ' ' || COALESCE(B.BVNAME, '')), B.VENDE,
             COALESCE(B.KAUT_VEREINBART, 0), B.KAUT_ABGERECHNET,
             TRIM(TRIM(COALESCE(B.BSTR, '')) || IIF(COALESCE(B.BSTR, '') <> '' AND COALESCE(B.BPLZORT, '') <> '', ', ', '')
                  || TRIM(COALESCE(B.BPLZORT, ''))),
             B.BTEL, B.BFAX, B.BEMAIL, B.KAUT_BEZ_KONTO
      FROM BEWOHNER B
      LEFT JOIN KONTEN K ON K.ONR = B.ONR AND K.KNR = B.KNR
      LEFT JOIN WOHNUNG W ON W.ONR = B.ONR AND W.ENR = B.ENR
      WHERE B.ONR BETWEEN :IONRVON AND :IONRBIS
        AND (B.VBEGINN IS NULL OR B.VBEGINN <= :DTBIS)
        AND (B.VENDE IS NULL OR B.VENDE >= :DTVON)
        AND (:BEWSTATUS <> 1 OR COALESCE(B.BEWSTATUS, 0) <> 1)
        AND (:IABGERECHNET = 0
          OR (:IABGERECHNET = 1 AND B.KAUT_ABGERECHNET IS NOT NULL AND B.KAUT_ABGERECHNET <> DATE '1899-12-30')
          OR (:IABGERECHNET = 2 AND (B.KAUT_ABGERECHNET IS NULL OR B.KAUT_ABGERECHNET = DATE '1899-12-30')))
      ORDER BY B.ONR, B.KNR
      INTO :ONR, :KNR, :KNRSTR, :WHGBEZ, :NAME, :AUSZUG, :VEREINBART, :ABGERECHNET, :ANSCHRIFT, :TEL, :FAX, :EMAIL,
           :KONTOART DO
  BEGIN
    IF (ABGERECHNET = DATE '1899-12-30') THEN
      ABGERECHNET = NULL;
    ERHALTEN = 0;
    STAND = 0;
    SELECT COALESCE(SUM(IIF(E.EINZAHLUNG = 'J', E.BETRAG, 0)), 0), COALESCE(SUM(E.BETRAG), 0)
      FROM BUCHKAUT E WHERE E.ONR = :ONR AND E.KNR = :KNR
      INTO :ERHALTEN, :STAND;
    OFFEN = ERHALTEN - VEREINBART;
    SUSPEND;
  END
END^
SET TERM ; ^
