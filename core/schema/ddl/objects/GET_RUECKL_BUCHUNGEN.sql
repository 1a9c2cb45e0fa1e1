SET TERM ^ ;
-- The postings of a reserve position's liability account in a period, in date
-- order, for the printed reserve settlement. ISWDATUM 1 selects and orders by
-- value date, 0 by posting date. BETRAG is the change of the reserve (credit side
-- of the liability account +, debit side -); ZUGANG and ABGANG split it into two
-- columns (the other one null); GKONTOSTR is the counter-account's number and name,
-- SALDO the running balance of the postings listed.
CREATE OR ALTER PROCEDURE GET_RUECKL_BUCHUNGEN (IONR INTEGER, IKNR INTEGER, DVON DATE, DBIS DATE, ISWDATUM INTEGER)
RETURNS (BNR INTEGER, DATUM DATE, WDATUM DATE, BELEGNR INTEGER, TEXT VARCHAR(70), GKONTO INTEGER,
    GKONTOSTR VARCHAR(120), BETRAG NUMERIC(18,2), ZUGANG NUMERIC(18,2), ABGANG NUMERIC(18,2), SALDO NUMERIC(18,2))
AS
BEGIN
  SALDO = 0;
  FOR SELECT BNR, DATUM, WDATUM, BELEGNR, TEXT, GKONTO, GKONTOSTR, BETRAG
      FROM RUECKL_KONTOBUCHUNGEN(:IONR, :IKNR, :DVON, :DBIS, :ISWDATUM, 0)
      INTO :BNR, :DATUM, :WDATUM, :BELEGNR, :TEXT, :GKONTO, :GKONTOSTR, :BETRAG DO
  BEGIN
    ZUGANG = IIF(BETRAG >= 0, BETRAG, NULL);
    ABGANG = IIF(BETRAG < 0, -BETRAG, NULL);
    SALDO = SALDO + BETRAG;
    SUSPEND;
  END
END^
SET TERM ; ^
