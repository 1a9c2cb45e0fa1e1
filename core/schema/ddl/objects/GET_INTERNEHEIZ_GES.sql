SET TERM ^ ;
-- Lines of the annexes of the internal heating-cost settlement of a house for
-- DTVON to DTBIS (the heating period), by value date:
--   IHEIZK 0: one line for the fuel costs of the period, from the house row as the
--     heating-cost window computed it: KNR/KNRSTR/KBEZ the fuel-cost account
--     (OBJEKTE.BRENNKOSTKTO), BETRAG the fuel costs HEIZBRENNK, NETTO empty (the VAT
--     of the fuel is a setting of the workstation), the stock columns ANFMENGE,
--     ANFBETRAG, ANFPREISEINH, RESTMENGE, VERBRMENGE and the unit EINHEIT.
--   IHEIZK 1 to 4: one line per account of the house with that heating cost kind
--     that is not the fuel-cost account (BHEIZ not 'J'), ordered by kind and
--     account: BETRAG its balance of the period and NETTO the same without VAT
--     (KONTOSALDO: debits minus credits, so costs are positive and refunds lower
--     them); the stock columns stay empty.
-- MITTANK is BMITTANK on every line ('J' fuel with tank: the annex shows the stock
-- lines, 'N' not).
CREATE OR ALTER PROCEDURE GET_INTERNEHEIZ_GES (IONR INTEGER, DTVON DATE, DTBIS DATE, BMITTANK CHAR(1))
RETURNS (IHEIZK SMALLINT, KNR INTEGER, KNRSTR VARCHAR(15), KBEZ VARCHAR(88), BETRAG NUMERIC(18,2),
    NETTO NUMERIC(18,2), MITTANK CHAR(1), EINHEIT VARCHAR(10), ANFMENGE DOUBLE PRECISION,
    ANFBETRAG NUMERIC(18,2), ANFPREISEINH DOUBLE PRECISION, RESTMENGE DOUBLE PRECISION,
    VERBRMENGE DOUBLE PRECISION)
AS
BEGIN
  MITTANK = BMITTANK;
  IHEIZK = 0;
  SELECT O.BRENNKOSTKTO, K.KNRSTR, K.KBEZ, O.HEIZBRENNK, O.HEIZEINH, O.HEIZANFMENGE, O.HEIZANFBETRAG,
         O.HEIZANFPREISEINH, O.HEIZRESTMENGE, O.HEIZVERBRMENGE
    FROM OBJEKTE O LEFT JOIN KONTEN K ON K.ONR = O.ONR AND K.KNR = O.BRENNKOSTKTO
    WHERE O.ONR = :IONR
    INTO :KNR, :KNRSTR, :KBEZ, :BETRAG, :EINHEIT, :ANFMENGE, :ANFBETRAG, :ANFPREISEINH, :RESTMENGE, :VERBRMENGE;
  NETTO = NULL;
  BETRAG = COALESCE(BETRAG, 0);
  SUSPEND;

  EINHEIT = NULL;
  ANFMENGE = NULL;
  ANFBETRAG = NULL;
  ANFPREISEINH = NULL;
  RESTMENGE = NULL;
  VERBRMENGE = NULL;
  FOR SELECT K.IHEIZK, K.KNR, K.KNRSTR, K.KBEZ FROM KONTEN K
      WHERE K.ONR = :IONR AND K.IHEIZK BETWEEN 1 AND 4 AND (K.BHEIZ <> 'J' OR K.BHEIZ IS NULL)
      ORDER BY K.IHEIZK, K.KNR
      INTO :IHEIZK, :KNR, :KNRSTR, :KBEZ DO
  BEGIN
    SELECT SALDO, SALDONETTO FROM KONTOSALDO(:IONR, :KNR, :DTVON, :DTBIS, 'J') INTO :BETRAG, :NETTO;
    SUSPEND;
  END
END^
SET TERM ; ^
