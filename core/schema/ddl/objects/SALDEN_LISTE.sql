SET TERM ^ ;
-- Balance list of house IONR from DTVON to DTBIS: BBEW 'J' every tenant account
-- (KONTEN 100000 to 199999), 'N' every owner account (200000 to 299999), former
-- persons included, in the order of KNRSTR. Per account one row with ISMASTER 1 and
-- ISART 0, then one detail row (ISMASTER 0) per position, ISART 1 to 4:
--   1 MIETE, 2 BK, 3 HK and 4 G/N of EINZKAUS (tenants rent, service charges,
--   heating, settlement balance; owners house money, reserves, special levy,
--   settlement balance); SKBEZ names the account, in a detail row the position.
-- The period's amounts are EINZKAUS's rows (WDATUM as there), a settlement-balance
-- row (ISGN 1) counting wholly as G/N: RSOLLn the debits of position n (positive),
-- RBEZn the payments, RSALDOn = RBEZn - RSOLLn; RSOLL, RBEZ, RSALDO the totals,
-- amounts without a position included. RVORTRAG is the carry-forward of
-- EINZKAUS_VORTRAG (with settlement balances; detail rows: the position's, G/N of
-- owners 0), RSALDOGES = RVORTRAG + RSALDO: credit of the person positive, arrears
-- negative. RBEZ1NETTO: with MITMWST 'J' the rent paid without VAT (each row by its
-- UST), else RBEZ1. BISNULL 'J' when every amount of the row is 0. IMZEIT 1.
CREATE OR ALTER PROCEDURE SALDEN_LISTE (IONR INTEGER, DTVON DATE, DTBIS DATE, BBEW CHAR(1), WDATUM CHAR(1),
    MITMWST CHAR(1))
RETURNS (KNR INTEGER, KNRSTR VARCHAR(8), SKBEZ VARCHAR(88), RVORTRAG NUMERIC(18,2), RSOLL1 NUMERIC(18,2),
    RSOLL2 NUMERIC(18,2), RSOLL3 NUMERIC(18,2), RSOLLGN NUMERIC(18,2), RSOLL NUMERIC(18,2), RBEZ1 NUMERIC(18,2),
    RBEZ1NETTO NUMERIC(18,2), RBEZ2 NUMERIC(18,2), RBEZ3 NUMERIC(18,2), RBEZGN NUMERIC(18,2), RBEZ NUMERIC(18,2),
    RSALDO1 NUMERIC(18,2), RSALDO2 NUMERIC(18,2), RSALDO3 NUMERIC(18,2), RSALDOGN NUMERIC(18,2),
    RSALDO NUMERIC(18,2), RSALDOGES NUMERIC(18,2), BISNULL CHAR(1), IMZEIT SMALLINT, ISMASTER SMALLINT,
    ISART SMALLINT)
AS
DECLARE VARIABLE KV INTEGER;
DECLARE VARIABLE KB INTEGER;
DECLARE VARIABLE NAME VARCHAR(88);
DECLARE VARIABLE M NUMERIC(18,2);
DECLARE VARIABLE B NUMERIC(18,2);
DECLARE VARIABLE H NUMERIC(18,2);
DECLARE VARIABLE G NUMERIC(18,2);
DECLARE VARIABLE S NUMERIC(18,2);
DECLARE VARIABLE U NUMERIC(18,4);
DECLARE VARIABLE OP SMALLINT;
DECLARE VARIABLE ISGN SMALLINT;
DECLARE VARIABLE NETTO DOUBLE PRECISION;
DECLARE VARIABLE V1 NUMERIC(18,2);
DECLARE VARIABLE V2 NUMERIC(18,2);
DECLARE VARIABLE V3 NUMERIC(18,2);
DECLARE VARIABLE V4 NUMERIC(18,2);
DECLARE VARIABLE S1 NUMERIC(18,2); DECLARE VARIABLE S2 NUMERIC(18,2); DECLARE VARIABLE S3 NUMERIC(18,2);
DECLARE VARIABLE S4 NUMERIC(18,2); DECLARE VARIABLE SS NUMERIC(18,2);
DECLARE VARIABLE Z1 NUMERIC(18,2); DECLARE VARIABLE Z2 NUMERIC(18,2); DECLARE VARIABLE Z3 NUMERIC(18,2);
DECLARE VARIABLE Z4 NUMERIC(18,2); DECLARE VARIABLE ZS NUMERIC(18,2);
DECLARE VARIABLE I SMALLINT;
BEGIN
  KV = IIF(BBEW = 'J', 100000, 200000);
  KB = KV + 99999;
  IMZEIT = 1;
  FOR SELECT K.KNR, SUBSTRING(COALESCE(K.KNRSTR, '') FROM 1 FOR 8), SUBSTRING(COALESCE(K.KBEZ, '') FROM 1 FOR 88)
        FROM KONTEN K WHERE K.ONR = :IONR AND K.KNR BETWEEN :KV AND :KB
        ORDER BY K.KNRSTR, K.KNR
        INTO :KNR, :KNRSTR, :NAME DO
  BEGIN
    S1 = 0; S2 = 0; S3 = 0; S4 = 0; SS = 0;
    Z1 = 0; Z2 = 0; Z3 = 0; Z4 = 0; ZS = 0;
    NETTO = 0;
    FOR SELECT MIETE, BK, HK, GN, SALDO, UST, ISOP, ISGN FROM EINZKAUS(:IONR, :KNR, :DTVON, :DTBIS, :WDATUM)
        INTO :M, :B, :H, :G, :S, :U, :OP, :ISGN DO
    BEGIN
      IF (COALESCE(ISGN, 0) <> 0) THEN
      BEGIN
        G = M + B + H + G;
        M = 0; B = 0; H = 0;
      END
      IF (OP = 0) THEN
      BEGIN
        Z1 = Z1 + M; Z2 = Z2 + B; Z3 = Z3 + H; Z4 = Z4 + G; ZS = ZS + S;
        NETTO = NETTO + IIF(COALESCE(U, 0) > 0, M / (1 + U), M);
      END
      ELSE
      BEGIN
        -- debits are negative in EINZKAUS
        S1 = S1 - M; S2 = S2 - B; S3 = S3 - H; S4 = S4 - G; SS = SS - S;
      END
    END
    V1 = 0; V2 = 0; V3 = 0; V4 = 0; RVORTRAG = 0;
    IF (KNR < 200000) THEN
      SELECT COALESCE(MIETE, 0), COALESCE(BK, 0), COALESCE(HK, 0), COALESCE(GN, 0), COALESCE(SALDO, 0)
        FROM EINZKAUS_VORTRAG(:IONR, :KNR, :DTVON, :WDATUM, 'J', 0) INTO :V1, :V2, :V3, :V4, :RVORTRAG;
    ELSE
      SELECT COALESCE(BK, 0), COALESCE(HK, 0), COALESCE(GN, 0), COALESCE(SALDO, 0)
        FROM EINZKAUS_VORTRAG(:IONR, :KNR, :DTVON, :WDATUM, 'J', 0) INTO :V1, :V2, :V3, :RVORTRAG;

    -- the account's row
    SKBEZ = NAME;
    ISMASTER = 1; ISART = 0;
    RSOLL1 = S1; RSOLL2 = S2; RSOLL3 = S3; RSOLLGN = S4; RSOLL = SS;
    RBEZ1 = Z1; RBEZ2 = Z2; RBEZ3 = Z3; RBEZGN = Z4; RBEZ = ZS;
    RBEZ1NETTO = IIF(MITMWST = 'J', NETTO, Z1);
    RSALDO1 = Z1 - S1; RSALDO2 = Z2 - S2; RSALDO3 = Z3 - S3; RSALDOGN = Z4 - S4; RSALDO = ZS - SS;
    RSALDOGES = RVORTRAG + RSALDO;
    BISNULL = IIF(RVORTRAG = 0 AND SS = 0 AND ZS = 0 AND S1 = 0 AND S2 = 0 AND S3 = 0 AND S4 = 0
                  AND Z1 = 0 AND Z2 = 0 AND Z3 = 0 AND Z4 = 0, 'J', 'N');
    SUSPEND;

    -- its positions
    ISMASTER = 0;
    RSOLL1 = 0; RSOLL2 = 0; RSOLL3 = 0; RSOLLGN = 0;
    RBEZ1 = 0; RBEZ1NETTO = 0; RBEZ2 = 0; RBEZ3 = 0; RBEZGN = 0;
    RSALDO1 = 0; RSALDO2 = 0; RSALDO3 = 0; RSALDOGN = 0;
    I = 1;
    WHILE (I <= 4) DO
    BEGIN
      ISART = I;
      SKBEZ = IIF(KNR < 200000, DECODE(I, 1, 'Miete', 2, 'Betriebskosten', 3, 'Heizkosten', 'Guthaben/Nachzahlungen'),
                               DECODE(I, 1, 'Hausgeld', 2, 'Rücklagen', 3, 'Sonderumlage', 'Guthaben/Nachzahlungen'));
      RSOLL = DECODE(I, 1, S1, 2, S2, 3, S3, S4);
      RBEZ = DECODE(I, 1, Z1, 2, Z2, 3, Z3, Z4);
      RVORTRAG = DECODE(I, 1, V1, 2, V2, 3, V3, V4);
      RSALDO = RBEZ - RSOLL;
      RSALDOGES = RVORTRAG + RSALDO;
      BISNULL = IIF(RSOLL = 0 AND RBEZ = 0 AND RVORTRAG = 0, 'J', 'N');
      SUSPEND;
      I = I + 1;
    END
  END
END^
SET TERM ; ^
