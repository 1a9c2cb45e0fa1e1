SET TERM ^ ;
-- Single account statement of a tenant or owner account KONTO of house IONR in the
-- period DTVON to DTBIS, one row per booking, its amount split by payment position
-- the way EINZKAUS_VORTRAG_POS splits the carry-forward, so that carry-forward plus
-- the rows' sums is the balance at the period's end:
--   ISOP 1: a debit position (debit side, OPNR and OPBETRAG set), dated and selected
--           by DATUM always, its amount in the position of its class ARTHABEN;
--   ISOP 0: any other booking of the account (payments, and with the debit side
--           their reversals), dated by WDATUM when WDATUM is 'J' (DATUM when it has
--           none), else by DATUM; the whole amount in the position ARTOP, or for
--           ARTOP 0 each BUCHZAHL part in the position of its ARTOP; a booking
--           without ARTOP counts in SALDO only.
-- Signs: the effect on the account holder's balance, payments positive, debits
-- negative. Positions (columns) by class: tenants (KONTO below 200000) MIETE 10,
-- BK 11, HK 12, GN 13; owners MIETE house money 15, BK reserves 110 to 170, HK
-- special levy 17, GN 18; HAUSGELD repeats MIETE for owners. UST is the VAT rate
-- of the row as a fraction (of the rent part for a split payment), USTBETRAG the
-- VAT in SALDO, ISGN the booking's GN mark (1: a settlement balance).
CREATE OR ALTER PROCEDURE EINZKAUS (IONR INTEGER, KONTO INTEGER, DTVON DATE, DTBIS DATE, WDATUM CHAR(1))
RETURNS (BNR INTEGER, DATUM DATE, BEMERKUNG VARCHAR(4), TEXT VARCHAR(70), MIETE NUMERIC(18,2), BK NUMERIC(18,2),
    HK NUMERIC(18,2), HAUSGELD NUMERIC(18,2), GN NUMERIC(18,2), UST NUMERIC(18,4), USTBETRAG NUMERIC(18,2),
    SALDO NUMERIC(18,2), ISOP SMALLINT, BELEGNR INTEGER, ISGN SMALLINT)
AS
DECLARE VARIABLE SEITE SMALLINT;
DECLARE VARIABLE B_DATUM DATE;
DECLARE VARIABLE B_WDATUM DATE;
DECLARE VARIABLE D DATE;
DECLARE VARIABLE B_BETRAG NUMERIC(18,2);
DECLARE VARIABLE B_OPNR INTEGER;
DECLARE VARIABLE B_OPBETRAG NUMERIC(18,2);
DECLARE VARIABLE B_ART INTEGER;
DECLARE VARIABLE B_ARTOP INTEGER;
DECLARE VARIABLE B_MWST NUMERIC(18,2);
DECLARE VARIABLE B_MWSTOP NUMERIC(18,2);
DECLARE VARIABLE B_LBNR INTEGER;
DECLARE VARIABLE Z_ARTOP INTEGER;
DECLARE VARIABLE Z_BETRAG NUMERIC(18,2);
DECLARE VARIABLE Z_MWSTOP NUMERIC(18,2);
DECLARE VARIABLE K INTEGER;
DECLARE VARIABLE P SMALLINT;
DECLARE VARIABLE X NUMERIC(18,2);
DECLARE VARIABLE VZ SMALLINT;
DECLARE VARIABLE MITTEN SMALLINT;
BEGIN
  FOR SELECT 1, B.BNR, B.DATUM, B.WDATUM, B.BETRAG, B.OPNR, B.OPBETRAG, B.ARTHABEN, B.ARTOP, B.MWST, B.MWSTOP,
             B.LBNR, B.GN, B.TEXT, B.BELEGNR
        FROM BUCHUNG B WHERE B.ONRSOLL = :IONR AND B.KSOLL = :KONTO
      UNION ALL
      SELECT 2, B.BNR, B.DATUM, B.WDATUM, B.BETRAG, B.OPNR, B.OPBETRAG, B.ARTSOLL, B.ARTOP, B.MWST, B.MWSTOP,
             B.LBNR, B.GN, B.TEXT, B.BELEGNR
        FROM BUCHUNG B WHERE B.ONRHABEN = :IONR AND B.KHABEN = :KONTO
      INTO :SEITE, :BNR, :B_DATUM, :B_WDATUM, :B_BETRAG, :B_OPNR, :B_OPBETRAG, :B_ART, :B_ARTOP, :B_MWST, :B_MWSTOP,
           :B_LBNR, :ISGN, :TEXT, :BELEGNR DO
  BEGIN
    MIETE = 0; BK = 0; HK = 0; GN = 0; HAUSGELD = 0;
    MITTEN = 0;
    IF (SEITE = 1 AND B_OPNR IS NOT NULL AND B_OPBETRAG IS NOT NULL) THEN
    BEGIN
      ISOP = 1;
      D = B_DATUM;
    END
    ELSE
    BEGIN
      ISOP = 0;
      D = IIF(:WDATUM = 'J', COALESCE(B_WDATUM, B_DATUM), B_DATUM);
    END
    IF (D BETWEEN :DTVON AND :DTBIS) THEN
      MITTEN = 1;
    IF (MITTEN = 1) THEN
    BEGIN
      DATUM = D;
      VZ = IIF(SEITE = 2, 1, -1);
      SALDO = VZ * B_BETRAG;
      UST = COALESCE(IIF(ISOP = 1, B_MWST, COALESCE(B_MWSTOP, B_MWST)), 0) / 100.0;
      IF (ISOP = 1 OR B_ARTOP > 0) THEN
      BEGIN
        K = IIF(ISOP = 1, B_ART, B_ARTOP);
        X = SALDO;
        P = IIF(KONTO < 200000,
                DECODE(K, 10, 1, 11, 2, 12, 3, 13, 4, 0),
                IIF(K = 15, 1, IIF(K BETWEEN 110 AND 170, 2, IIF(K = 17, 3, IIF(K = 18, 4, 0)))));
        IF (P = 1) THEN MIETE = MIETE + X;
        ELSE IF (P = 2) THEN BK = BK + X;
        ELSE IF (P = 3) THEN HK = HK + X;
        ELSE IF (P = 4) THEN GN = GN + X;
      END
      ELSE IF (B_ARTOP = 0) THEN
        FOR SELECT Z.ARTOP, Z.BETRAG, Z.MWSTOP FROM BUCHZAHL Z WHERE Z.BNR = :BNR
            INTO :Z_ARTOP, :Z_BETRAG, :Z_MWSTOP DO
        BEGIN
          X = VZ * COALESCE(Z_BETRAG, 0);
          K = Z_ARTOP;
          P = IIF(KONTO < 200000,
                  DECODE(K, 10, 1, 11, 2, 12, 3, 13, 4, 0),
                  IIF(K = 15, 1, IIF(K BETWEEN 110 AND 170, 2, IIF(K = 17, 3, IIF(K = 18, 4, 0)))));
          IF (P = 1) THEN
          BEGIN
            MIETE = MIETE + X;
            IF (Z_MWSTOP IS NOT NULL) THEN UST = Z_MWSTOP / 100.0;
          END
          ELSE IF (P = 2) THEN BK = BK + X;
          ELSE IF (P = 3) THEN HK = HK + X;
          ELSE IF (P = 4) THEN GN = GN + X;
        END
      IF (KONTO >= 200000) THEN HAUSGELD = MIETE;
      USTBETRAG = IIF(UST > 0, SALDO - SALDO / (1 + UST), 0);
      BEMERKUNG = CASE WHEN B_LBNR IS NOT NULL THEN 'LEV' WHEN B_OPBETRAG IS NOT NULL THEN 'OP' ELSE '' END;
      SUSPEND;
    END
  END
END^
SET TERM ; ^
