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
DECLARE VARIABLE B_BETRAG NUMERIC(18,2);
DECLARE VARIABLE B_MWST NUMERIC(18,2);
DECLARE VARIABLE ONRSOLL INTEGER;
DECLARE VARIABLE ONRHABEN INTEGER;
DECLARE VARIABLE KSOLL INTEGER;
DECLARE VARIABLE KHABEN INTEGER;
DECLARE VARIABLE ARTSOLL INTEGER;
DECLARE VARIABLE ARTHABEN INTEGER;
DECLARE VARIABLE GN INTEGER;
DECLARE VARIABLE KNROP INTEGER;
DECLARE VARIABLE MWSTOP NUMERIC(18,2);
DECLARE VARIABLE OPNR INTEGER;
DECLARE VARIABLE SEITE SMALLINT;
DECLARE VARIABLE VZ SMALLINT;
DECLARE VARIABLE ONR_ZAHLUNG INTEGER;
DECLARE VARIABLE ART_PERSON INTEGER;
DECLARE VARIABLE ART_GEGEN INTEGER;
DECLARE VARIABLE GN_OK CHAR(1);
DECLARE VARIABLE TEILE INTEGER;
-- The house's bookings of the period, read once: both sides of a booking are
-- taken from the same row. By booking date the date index joins the house's.
DECLARE C_DATUM CURSOR FOR (
  SELECT B.BNR, B.DATUM, B.BELEGNR, B.TEXT, B.BETRAG, B.MWST, B.ONRSOLL, B.ONRHABEN, B.KSOLL, B.KHABEN, B.ARTSOLL,
         B.ARTHABEN, B.GN, B.KNROP, B.MWSTOP, B.OPNR
  FROM BUCHUNG B
  WHERE (B.ONRHABEN = :IONR OR B.ONRSOLL = :IONR) AND B.DATUM BETWEEN :DTVON AND :DTBIS);
DECLARE C_WDATUM CURSOR FOR (
  SELECT B.BNR, B.DATUM, B.BELEGNR, B.TEXT, B.BETRAG, B.MWST, B.ONRSOLL, B.ONRHABEN, B.KSOLL, B.KHABEN, B.ARTSOLL,
         B.ARTHABEN, B.GN, B.KNROP, B.MWSTOP, B.OPNR
  FROM BUCHUNG B
  WHERE (B.ONRHABEN = :IONR OR B.ONRSOLL = :IONR) AND COALESCE(B.WDATUM, B.DATUM) BETWEEN :DTVON AND :DTBIS);
BEGIN
  IF (IS_WDATUM = 'J') THEN
    OPEN C_WDATUM;
  ELSE
    OPEN C_DATUM;
  WHILE (1 = 1) DO
  BEGIN
    IF (IS_WDATUM = 'J') THEN
      FETCH C_WDATUM INTO :BNR, :DATUM, :BELEGNR, :BTEXT, :B_BETRAG, :B_MWST, :ONRSOLL, :ONRHABEN, :KSOLL, :KHABEN,
        :ARTSOLL, :ARTHABEN, :GN, :KNROP, :MWSTOP, :OPNR;
    ELSE
      FETCH C_DATUM INTO :BNR, :DATUM, :BELEGNR, :BTEXT, :B_BETRAG, :B_MWST, :ONRSOLL, :ONRHABEN, :KSOLL, :KHABEN,
        :ARTSOLL, :ARTHABEN, :GN, :KNROP, :MWSTOP, :OPNR;
    IF (ROW_COUNT = 0) THEN
      LEAVE;
    -- The posting itself: the credit side (SEITE 1) as income, the debit side
    -- (SEITE 2) as expense; on cash basis only against a bank.
    SEITE = 1;
    WHILE (SEITE <= 2) DO
    BEGIN
      IF ((SEITE = 1 AND ONRHABEN = IONR AND (IST_BUCHHALTUNG <> 'J' OR ARTSOLL = 20))
          OR (SEITE = 2 AND ONRSOLL = IONR AND (IST_BUCHHALTUNG <> 'J' OR ARTHABEN = 20))) THEN
        IF (IS_GN = 'J' OR GN = 0) THEN
        BEGIN
          KNR = IIF(SEITE = 1, KHABEN, KSOLL);
          BETRAG = IIF(SEITE = 1, B_BETRAG, -B_BETRAG);
          MWST = B_MWST;
          SUSPEND;
        END
      SEITE = SEITE + 1;
    END
    IF (IST_BUCHHALTUNG = 'J') THEN
    BEGIN
      -- A payment of a person into the bank (or a refund from it) counts on the
      -- account of the item it pays, or on the accounts of its paid parts.
      VZ = 0;
      IF (ONRHABEN = IONR AND ARTHABEN IN (60, 62, 64) AND ARTSOLL = 20) THEN
        VZ = 1;
      ELSE IF (ONRSOLL = IONR AND ARTSOLL IN (60, 62, 64) AND ARTHABEN = 20) THEN
        VZ = -1;
      IF (VZ <> 0) THEN
      BEGIN
        GN_OK = 'J';
        IF (IS_GN <> 'J' AND EXISTS (SELECT 1 FROM BUCHUNG O WHERE O.BNR = :OPNR AND O.GN <> 0)) THEN
          GN_OK = 'N';
        IF (GN_OK = 'J') THEN
        BEGIN
          TEILE = 0;
          FOR SELECT Z.KNR, Z.BETRAG, Z.MWSTOP FROM BUCHZAHL Z WHERE Z.BNR = :BNR
              INTO :KNR, :BETRAG, :MWST DO
          BEGIN
            TEILE = TEILE + 1;
            BETRAG = VZ * BETRAG;
            SUSPEND;
          END
          IF (TEILE = 0 AND KNROP IS NOT NULL) THEN
          BEGIN
            KNR = KNROP;
            BETRAG = VZ * B_BETRAG;
            MWST = MWSTOP;
            SUSPEND;
          END
        END
      END
      -- A supplier's item paid from the bank counts on the expense account of
      -- the item, with the item's rate.
      IF (ONRHABEN = IONR AND ARTSOLL = 71 AND ARTHABEN = 20 AND OPNR IS NOT NULL) THEN
        FOR SELECT I.KSOLL, I.MWST FROM BUCHUNG I WHERE I.BNR = :OPNR AND I.ONRSOLL = :IONR
            INTO :KNR, :MWST DO
        BEGIN
          BETRAG = -B_BETRAG;
          SUSPEND;
        END
    END
  END
  IF (IS_WDATUM = 'J') THEN
    CLOSE C_WDATUM;
  ELSE
    CLOSE C_DATUM;
END^
SET TERM ; ^
