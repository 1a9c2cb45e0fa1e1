SET TERM ^ ;
-- The movements of the accounts of house IONR that the house statement, the VAT
-- list and the journal count, one row per booking or paid part: KNR the account
-- (income and expense accounts are picked by the callers), BETRAG signed as
-- credit minus debit (income positive, expense negative), MWST the rate in
-- percent (NULL: none). One pass over the house's bookings, so that a statement
-- reads each booking of the house once, not once per account.
-- Period: the booking date, or with IS_WDATUM 'J' the value date (the booking
-- date where none), from DTVON to DTBIS.
-- Accrual basis (IST_BUCHHALTUNG 'N'): every posting of the account, whatever the
-- counter account: debit positions of tenants and owners and supplier invoices
-- count when they are posted.
-- Cash basis ('J'): only money that moved in the period:
--   - postings of the account against a bank or cash account (class 20);
--   - payments of tenants, owners and other debtors (classes 60, 62, 64) into a
--     bank for an open item of the account (KNROP), or the parts paid on the
--     account (BUCHZAHL) when the payment has parts; refunds from a bank count
--     against it;
--   - payments of a supplier item (class 71 against a bank) count on the
--     expense account of the item they settle (OPNR), with the item's rate.
-- IS_GN 'N' leaves out the debit positions of settlement credits and arrears
-- (GN 1) and, on cash basis, the payments of such items.
CREATE OR ALTER PROCEDURE BUCHUNGEN_EA (IONR INTEGER, DTVON DATE, DTBIS DATE, IS_WDATUM CHAR(1),
    IST_BUCHHALTUNG CHAR(1), IS_GN CHAR(1))
RETURNS (KNR INTEGER, BNR INTEGER, DATUM DATE, BELEGNR INTEGER, BTEXT VARCHAR(70), BETRAG NUMERIC(18,2),
    MWST NUMERIC(18,2))
AS
BEGIN
  -- One statement per date basis (by booking date the date index joins the
  -- house's) and per basis: the accrual basis does not run the cash basis's
  -- payment branches, which would each read the house's bookings of the period
  -- again only to drop them.
  IF (IS_WDATUM = 'J') THEN
  BEGIN
    IF (IST_BUCHHALTUNG = 'J') THEN
      FOR SELECT B.KHABEN, B.BNR, B.DATUM, B.BELEGNR, B.TEXT, B.BETRAG, B.MWST FROM BUCHUNG B
          WHERE B.ONRHABEN = :IONR
            AND COALESCE(B.WDATUM, B.DATUM) BETWEEN :DTVON AND :DTBIS
            AND B.ARTSOLL = 20
            AND (:IS_GN = 'J' OR B.GN = 0)
          UNION ALL
          SELECT B.KSOLL, B.BNR, B.DATUM, B.BELEGNR, B.TEXT, -B.BETRAG, B.MWST FROM BUCHUNG B
          WHERE B.ONRSOLL = :IONR
            AND COALESCE(B.WDATUM, B.DATUM) BETWEEN :DTVON AND :DTBIS
            AND B.ARTHABEN = 20
            AND (:IS_GN = 'J' OR B.GN = 0)
          UNION ALL
          SELECT U.KNROP, U.BNR, U.DATUM, U.BELEGNR, U.TEXT, U.BETRAG, U.MWSTOP FROM BUCHUNG U
          WHERE U.ONRHABEN = :IONR AND U.ARTHABEN IN (60, 62, 64) AND U.ARTSOLL = 20
            AND U.KNROP IS NOT NULL
            AND COALESCE(U.WDATUM, U.DATUM) BETWEEN :DTVON AND :DTBIS
            AND NOT EXISTS (SELECT 1 FROM BUCHZAHL Z WHERE Z.BNR = U.BNR)
            AND (:IS_GN = 'J' OR NOT EXISTS (SELECT 1 FROM BUCHUNG O WHERE O.BNR = U.OPNR AND O.GN <> 0))
          UNION ALL
          SELECT U.KNROP, U.BNR, U.DATUM, U.BELEGNR, U.TEXT, -U.BETRAG, U.MWSTOP FROM BUCHUNG U
          WHERE U.ONRSOLL = :IONR AND U.ARTSOLL IN (60, 62, 64) AND U.ARTHABEN = 20
            AND U.KNROP IS NOT NULL
            AND COALESCE(U.WDATUM, U.DATUM) BETWEEN :DTVON AND :DTBIS
            AND NOT EXISTS (SELECT 1 FROM BUCHZAHL Z WHERE Z.BNR = U.BNR)
            AND (:IS_GN = 'J' OR NOT EXISTS (SELECT 1 FROM BUCHUNG O WHERE O.BNR = U.OPNR AND O.GN <> 0))
          UNION ALL
          SELECT Z.KNR, U.BNR, U.DATUM, U.BELEGNR, U.TEXT, Z.BETRAG, Z.MWSTOP
          FROM BUCHUNG U JOIN BUCHZAHL Z ON Z.BNR = U.BNR
          WHERE U.ONRHABEN = :IONR AND U.ARTHABEN IN (60, 62, 64) AND U.ARTSOLL = 20
            AND COALESCE(U.WDATUM, U.DATUM) BETWEEN :DTVON AND :DTBIS
            AND (:IS_GN = 'J' OR NOT EXISTS (SELECT 1 FROM BUCHUNG O WHERE O.BNR = U.OPNR AND O.GN <> 0))
          UNION ALL
          SELECT Z.KNR, U.BNR, U.DATUM, U.BELEGNR, U.TEXT, -Z.BETRAG, Z.MWSTOP
          FROM BUCHUNG U JOIN BUCHZAHL Z ON Z.BNR = U.BNR
          WHERE U.ONRSOLL = :IONR AND U.ARTSOLL IN (60, 62, 64) AND U.ARTHABEN = 20
            AND COALESCE(U.WDATUM, U.DATUM) BETWEEN :DTVON AND :DTBIS
            AND (:IS_GN = 'J' OR NOT EXISTS (SELECT 1 FROM BUCHUNG O WHERE O.BNR = U.OPNR AND O.GN <> 0))
          UNION ALL
          SELECT I.KSOLL, P.BNR, P.DATUM, P.BELEGNR, P.TEXT, -P.BETRAG, I.MWST
          FROM BUCHUNG P JOIN BUCHUNG I ON I.BNR = P.OPNR
          WHERE P.ONRHABEN = :IONR AND P.ARTSOLL = 71 AND P.ARTHABEN = 20
            AND I.ONRSOLL = :IONR
            AND COALESCE(P.WDATUM, P.DATUM) BETWEEN :DTVON AND :DTBIS
          INTO :KNR, :BNR, :DATUM, :BELEGNR, :BTEXT, :BETRAG, :MWST DO
        SUSPEND;
    ELSE
      FOR SELECT B.KHABEN, B.BNR, B.DATUM, B.BELEGNR, B.TEXT, B.BETRAG, B.MWST FROM BUCHUNG B
          WHERE B.ONRHABEN = :IONR
            AND COALESCE(B.WDATUM, B.DATUM) BETWEEN :DTVON AND :DTBIS
            AND (:IS_GN = 'J' OR B.GN = 0)
          UNION ALL
          SELECT B.KSOLL, B.BNR, B.DATUM, B.BELEGNR, B.TEXT, -B.BETRAG, B.MWST FROM BUCHUNG B
          WHERE B.ONRSOLL = :IONR
            AND COALESCE(B.WDATUM, B.DATUM) BETWEEN :DTVON AND :DTBIS
            AND (:IS_GN = 'J' OR B.GN = 0)
          INTO :KNR, :BNR, :DATUM, :BELEGNR, :BTEXT, :BETRAG, :MWST DO
        SUSPEND;
  END
  ELSE
  BEGIN
    IF (IST_BUCHHALTUNG = 'J') THEN
      FOR SELECT B.KHABEN, B.BNR, B.DATUM, B.BELEGNR, B.TEXT, B.BETRAG, B.MWST FROM BUCHUNG B
          WHERE B.ONRHABEN = :IONR
            AND B.DATUM BETWEEN :DTVON AND :DTBIS
            AND B.ARTSOLL = 20
            AND (:IS_GN = 'J' OR B.GN = 0)
          UNION ALL
          SELECT B.KSOLL, B.BNR, B.DATUM, B.BELEGNR, B.TEXT, -B.BETRAG, B.MWST FROM BUCHUNG B
          WHERE B.ONRSOLL = :IONR
            AND B.DATUM BETWEEN :DTVON AND :DTBIS
            AND B.ARTHABEN = 20
            AND (:IS_GN = 'J' OR B.GN = 0)
          UNION ALL
          SELECT U.KNROP, U.BNR, U.DATUM, U.BELEGNR, U.TEXT, U.BETRAG, U.MWSTOP FROM BUCHUNG U
          WHERE U.ONRHABEN = :IONR AND U.ARTHABEN IN (60, 62, 64) AND U.ARTSOLL = 20
            AND U.KNROP IS NOT NULL
            AND U.DATUM BETWEEN :DTVON AND :DTBIS
            AND NOT EXISTS (SELECT 1 FROM BUCHZAHL Z WHERE Z.BNR = U.BNR)
            AND (:IS_GN = 'J' OR NOT EXISTS (SELECT 1 FROM BUCHUNG O WHERE O.BNR = U.OPNR AND O.GN <> 0))
          UNION ALL
          SELECT U.KNROP, U.BNR, U.DATUM, U.BELEGNR, U.TEXT, -U.BETRAG, U.MWSTOP FROM BUCHUNG U
          WHERE U.ONRSOLL = :IONR AND U.ARTSOLL IN (60, 62, 64) AND U.ARTHABEN = 20
            AND U.KNROP IS NOT NULL
            AND U.DATUM BETWEEN :DTVON AND :DTBIS
            AND NOT EXISTS (SELECT 1 FROM BUCHZAHL Z WHERE Z.BNR = U.BNR)
            AND (:IS_GN = 'J' OR NOT EXISTS (SELECT 1 FROM BUCHUNG O WHERE O.BNR = U.OPNR AND O.GN <> 0))
          UNION ALL
          SELECT Z.KNR, U.BNR, U.DATUM, U.BELEGNR, U.TEXT, Z.BETRAG, Z.MWSTOP
          FROM BUCHUNG U JOIN BUCHZAHL Z ON Z.BNR = U.BNR
          WHERE U.ONRHABEN = :IONR AND U.ARTHABEN IN (60, 62, 64) AND U.ARTSOLL = 20
            AND U.DATUM BETWEEN :DTVON AND :DTBIS
            AND (:IS_GN = 'J' OR NOT EXISTS (SELECT 1 FROM BUCHUNG O WHERE O.BNR = U.OPNR AND O.GN <> 0))
          UNION ALL
          SELECT Z.KNR, U.BNR, U.DATUM, U.BELEGNR, U.TEXT, -Z.BETRAG, Z.MWSTOP
          FROM BUCHUNG U JOIN BUCHZAHL Z ON Z.BNR = U.BNR
          WHERE U.ONRSOLL = :IONR AND U.ARTSOLL IN (60, 62, 64) AND U.ARTHABEN = 20
            AND U.DATUM BETWEEN :DTVON AND :DTBIS
            AND (:IS_GN = 'J' OR NOT EXISTS (SELECT 1 FROM BUCHUNG O WHERE O.BNR = U.OPNR AND O.GN <> 0))
          UNION ALL
          SELECT I.KSOLL, P.BNR, P.DATUM, P.BELEGNR, P.TEXT, -P.BETRAG, I.MWST
          FROM BUCHUNG P JOIN BUCHUNG I ON I.BNR = P.OPNR
          WHERE P.ONRHABEN = :IONR AND P.ARTSOLL = 71 AND P.ARTHABEN = 20
            AND I.ONRSOLL = :IONR
            AND P.DATUM BETWEEN :DTVON AND :DTBIS
          INTO :KNR, :BNR, :DATUM, :BELEGNR, :BTEXT, :BETRAG, :MWST DO
        SUSPEND;
    ELSE
      FOR SELECT B.KHABEN, B.BNR, B.DATUM, B.BELEGNR, B.TEXT, B.BETRAG, B.MWST FROM BUCHUNG B
          WHERE B.ONRHABEN = :IONR
            AND B.DATUM BETWEEN :DTVON AND :DTBIS
            AND (:IS_GN = 'J' OR B.GN = 0)
          UNION ALL
          SELECT B.KSOLL, B.BNR, B.DATUM, B.BELEGNR, B.TEXT, -B.BETRAG, B.MWST FROM BUCHUNG B
          WHERE B.ONRSOLL = :IONR
            AND B.DATUM BETWEEN :DTVON AND :DTBIS
            AND (:IS_GN = 'J' OR B.GN = 0)
          INTO :KNR, :BNR, :DATUM, :BELEGNR, :BTEXT, :BETRAG, :MWST DO
        SUSPEND;
  END
END^
SET TERM ; ^
