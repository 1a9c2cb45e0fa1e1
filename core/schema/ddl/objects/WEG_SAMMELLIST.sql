SET TERM ^ ;
-- The owners' collective list of the last settlement run of house IONR, one row
-- per owner account (200000-299999) in account order, from the stored results
-- (NKMASTER) and the credits-and-arrears rows (NKGUTNA). IART 1: owners'
-- association only; 2: owners and tenants settled separately; 3: owners and
-- tenants on one settlement. With 2 and 3 UMLAGEFAEHIG carries the part of the
-- owner's costs that falls on tenants (service and heating costs); with 1 it is 0.
-- KOSTEN are the costs without the withdrawals from the reserves (ENTNAHME),
-- RUECKLAGEN the reserve parts of the result (RL1..RL7 of NKGUTNA), ERGEBNIS the
-- result (positive: credit). A house without a run gives no row.
CREATE OR ALTER PROCEDURE WEG_SAMMELLIST (IONR INTEGER, IART INTEGER)
RETURNS (ONR INTEGER, KNR INTEGER, KNRSTR VARCHAR(15), NAME VARCHAR(100), NAME_2 VARCHAR(100), ABRVON DATE, ABRBIS DATE,
    HAUSGANT NUMERIC(18,2), ENTNAHME NUMERIC(18,2), KOSTEN NUMERIC(18,2), UMLAGEFAEHIG NUMERIC(18,2),
    VORAUSZAHLUNGEN NUMERIC(18,2), RUECKLAGEN NUMERIC(18,2), ERGEBNIS NUMERIC(18,2), NEUVZ NUMERIC(18,2), ART INTEGER)
AS
BEGIN
  FOR SELECT M.ONR, M.KNR, M.KNRSTR, M.NAME, M.NAME_2, COALESCE(M.IHRABRVON, M.ABRVON), COALESCE(M.IHRABRBIS, M.ABRBIS),
             COALESCE(M.HAUSGANT, 0), COALESCE(M.ENTRL_ANTEIL, 0),
             IIF(:IART = 1, 0, COALESCE(M.BKANT, 0) + COALESCE(M.HKANT, 0)),
             COALESCE(M.HAUSGVZ, 0),
             COALESCE(G.RL1, 0) + COALESCE(G.RL2, 0) + COALESCE(G.RL3, 0) + COALESCE(G.RL4, 0) + COALESCE(G.RL5, 0)
               + COALESCE(G.RL6, 0) + COALESCE(G.RL7, 0),
             COALESCE(M.GESERG, 0), COALESCE(M.HGNEUVZ, 0)
      FROM NKMASTER M
      LEFT JOIN NKGUTNA G ON G.ONR = M.ONR AND G.KNR = M.KNR
      WHERE M.ONR = :IONR AND M.KNR BETWEEN 200000 AND 299999
      ORDER BY M.KNR
      INTO :ONR, :KNR, :KNRSTR, :NAME, :NAME_2, :ABRVON, :ABRBIS, :HAUSGANT, :ENTNAHME, :UMLAGEFAEHIG, :VORAUSZAHLUNGEN,
           :RUECKLAGEN, :ERGEBNIS, :NEUVZ DO
  BEGIN
    KOSTEN = HAUSGANT - ENTNAHME;
    ART = IART;
    SUSPEND;
  END
END^
SET TERM ; ^
