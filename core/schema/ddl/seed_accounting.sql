-- The template charts of accounts shipped with the program: MUSTERKR 1 to 4 for
-- the country setting Germany (LAND 1), 6 and 8 for Austria (LAND 2), 9 and 10
-- for Switzerland (LAND 3); 5, 7 and 11 stay free for later charts. Numbers 1 to 11 are reserved for shipped templates;
-- the generator hands out 12 and later to the templates of the firm.
--
-- Sources of the lists:
-- * Expense accounts 4010-4170: the 17 kinds of operating costs of
--   § 2 Nr. 1-17 Betriebskostenverordnung (BetrKV) in their order; heating and hot
--   water (Nr. 4-6) belong to the heating-cost settlement (cost circle 2).
-- * Not allocable costs 4500-4540: § 1 Abs. 2 BetrKV (administration, maintenance)
--   and the usual own costs of a landlord (bank charges, interest).
-- * Owners' association: § 19 Abs. 2 Nr. 4 WEG (maintenance reserve),
--   § 16 Abs. 2 WEG (costs by co-ownership shares, MEA) and § 26 WEG (administrator).
-- * Austria 6 and 8: the operating costs of §§ 21-24 Mietrechtsgesetz (MRG: water,
--   chimney sweeping, sewers, refuse, pest control, lighting, insurance,
--   administration fee § 22, caretaking § 23, public charges) and heating by the
--   Heizkostenabrechnungsgesetz; owners by Nutzwert (§ 32 WEG 2002), reserve § 31.
-- * Switzerland 9 and 10: the ancillary costs of Art. 257a/257b OR and Art. 5-6 VMWG
--   (heating and hot water, water and sewage, refuse, caretaker, common
--   electricity, lift, garden, cable TV, administration); owners by Wertquote
--   (Art. 712h ZGB), renewal fund (Erneuerungsfonds).
-- * Keys: living space (§ 556a Abs. 1 BGB), persons, units, fixed amounts, water
--   meters (§ 556a Abs. 1 Satz 2 BGB: by recorded consumption).
INSERT INTO MUSTERKR (MKRNR, NAME, LAND, ZAEHLNAM1, ZAEHLEINH1, ZAEHLNAM2, ZAEHLEINH2)
VALUES (1, 'Mietverwaltung', 1, 'Kaltwasser', 'cbm', 'Warmwasser', 'cbm');
INSERT INTO MUSTERKR (MKRNR, NAME, LAND, ZAEHLNAM1, ZAEHLEINH1, ZAEHLNAM2, ZAEHLEINH2)
VALUES (2, 'WEG-Verwaltung', 1, 'Kaltwasser', 'cbm', 'Warmwasser', 'cbm');
INSERT INTO MUSTERKR (MKRNR, NAME, LAND, ZAEHLNAM1, ZAEHLEINH1, ZAEHLNAM2, ZAEHLEINH2)
VALUES (3, 'Sondereigentumsverwaltung', 1, 'Kaltwasser', 'cbm', 'Warmwasser', 'cbm');
INSERT INTO MUSTERKR (MKRNR, NAME, LAND, ZAEHLNAM1, ZAEHLEINH1, ZAEHLNAM2, ZAEHLEINH2)
VALUES (4, 'Miet- und WEG-Verwaltung', 1, 'Kaltwasser', 'cbm', 'Warmwasser', 'cbm');
INSERT INTO MUSTERKR (MKRNR, NAME, LAND, ZAEHLNAM1, ZAEHLEINH1, ZAEHLNAM2, ZAEHLEINH2)
VALUES (6, 'Mietverwaltung', 2, 'Kaltwasser', 'm³', 'Warmwasser', 'm³');
INSERT INTO MUSTERKR (MKRNR, NAME, LAND, ZAEHLNAM1, ZAEHLEINH1, ZAEHLNAM2, ZAEHLEINH2)
VALUES (8, 'Wohnungseigentum', 2, 'Kaltwasser', 'm³', 'Warmwasser', 'm³');
INSERT INTO MUSTERKR (MKRNR, NAME, LAND, ZAEHLNAM1, ZAEHLEINH1, ZAEHLNAM2, ZAEHLEINH2)
VALUES (9, 'Mietverwaltung', 3, 'Kaltwasser', 'm³', 'Warmwasser', 'm³');
INSERT INTO MUSTERKR (MKRNR, NAME, LAND, ZAEHLNAM1, ZAEHLEINH1, ZAEHLNAM2, ZAEHLEINH2)
VALUES (10, 'Stockwerkeigentum', 3, 'Kaltwasser', 'm³', 'Warmwasser', 'm³');

SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE M INTEGER;
  DECLARE N INTEGER;
BEGIN
  -- Templates of the firm are numbered from 12 on; the shipped keys stand apart
  -- from the keys of the houses (numbers from 100001 on in a new database).
  IF (GEN_ID(MUSTERKR_MKRNR_GEN, 0) < 11) THEN
    N = GEN_ID(MUSTERKR_MKRNR_GEN, 11 - GEN_ID(MUSTERKR_MKRNR_GEN, 0));
  IF (GEN_ID(BUSCHLU_LFDNR_GEN, 0) < 100000) THEN
    N = GEN_ID(BUSCHLU_LFDNR_GEN, 100000 - GEN_ID(BUSCHLU_LFDNR_GEN, 0));
  IF (GEN_ID(EUSCHLU_LFDNR_GEN, 0) < 100000) THEN
    N = GEN_ID(EUSCHLU_LFDNR_GEN, 100000 - GEN_ID(EUSCHLU_LFDNR_GEN, 0));
  FOR SELECT MKRNR FROM MUSTERKR WHERE MKRNR BETWEEN 1 AND 11 INTO :M DO
  BEGIN
    -- Tenant keys 1-49 and owner keys 50-99: every template has the complete sets.
    N = 1;
    WHILE (N <= 49) DO
    BEGIN
      INSERT INTO BUSCHLU (LFDNR, NR, MKRNR, BEZ, EINHEIT, ART, WEG, ZAEHLER, ZSUMME)
      VALUES (GEN_ID(BUSCHLU_LFDNR_GEN, 1), :N, :M,
        TRIM(DECODE(:N, 1, 'Wohnfläche', 2, 'Personen', 3, 'Einheiten', 4, 'Nutzfläche', 5, 'Festbetrag',
                   6, 'Kaltwasser', 7, 'Warmwasser', 'Frei')),
        TRIM(DECODE(:N, 1, 'qm', 2, 'Pers', 3, 'Einh', 4, 'qm', 5, 'EUR', 6, 'cbm', 7, 'cbm', '')),
        DECODE(:N, 2, 2, 5, 3, 6, 4, 7, 4, 1), 'N',
        IIF(:N IN (6, 7), 'J', 'N'), DECODE(:N, 6, 1, 7, 2, 0));
      N = N + 1;
    END
    N = 50;
    WHILE (N <= 99) DO
    BEGIN
      INSERT INTO EUSCHLU (LFDNR, NR, MKRNR, BEZ, EINHEIT, ART, WEG, ZAEHLER, ZSUMME)
      VALUES (GEN_ID(EUSCHLU_LFDNR_GEN, 1), :N, :M,
        TRIM(DECODE(:N, 50, IIF(:M IN (6, 8), 'Nutzwert', IIF(:M IN (9, 10), 'Wertquote', 'MEA')), 51, 'Einheiten',
                   52, 'Wohnfläche', 53, 'Festbetrag', 54, 'Personen', 'Frei')),
        TRIM(DECODE(:N, 50, IIF(:M IN (6, 8), 'NW', IIF(:M IN (9, 10), 'WQ', 'MEA')), 51, 'Einh', 52, 'qm',
                   53, IIF(:M IN (9, 10), 'CHF', 'EUR'), 54, 'Pers', '')),
        DECODE(:N, 53, 3, 54, 2, 1), IIF(:N <= 54, 'J', 'N'), 'N', 0);
      N = N + 1;
    END
  END
END^
SET TERM ; ^

-- Rental management: the tenant side (KBEW 'J'), keys 1-49.
INSERT INTO STAMMKTO (ONR, KNR, KNRSTR, KBEZ, KKLASSE, EA, KBEW, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, INAKTIV,
    KBRUTTO, KBRUTTOWJ, OPBETRAG, KWBRUTTO, KWBRUTTOALT, RFREI1)
SELECT 1, K.KNR, K.KNR, TRIM(K.KBEZ), 1, 1, 'J', K.KKST, K.SCHL, IIF(K.KKST = 3, NULL, 10000), 'N', 0, 0, 0, 0, 0, 0
FROM (
  SELECT 4010 AS KNR, 'Grundsteuer' AS KBEZ, 1 AS KKST, 1 AS SCHL FROM RDB$DATABASE
  UNION ALL SELECT 4020, 'Wasserversorgung', 1, 6 FROM RDB$DATABASE
  UNION ALL SELECT 4030, 'Entwässerung', 1, 6 FROM RDB$DATABASE
  UNION ALL SELECT 4040, 'Heizung', 2, 1 FROM RDB$DATABASE
  UNION ALL SELECT 4050, 'Warmwasserversorgung', 2, 7 FROM RDB$DATABASE
  UNION ALL SELECT 4060, 'Verbundene Heizungs- und Warmwasseranlagen', 2, 1 FROM RDB$DATABASE
  UNION ALL SELECT 4070, 'Aufzug', 1, 3 FROM RDB$DATABASE
  UNION ALL SELECT 4080, 'Straßenreinigung und Müllbeseitigung', 1, 2 FROM RDB$DATABASE
  UNION ALL SELECT 4090, 'Gebäudereinigung und Ungezieferbekämpfung', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 4100, 'Gartenpflege', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 4110, 'Beleuchtung', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 4120, 'Schornsteinreinigung', 1, 3 FROM RDB$DATABASE
  UNION ALL SELECT 4130, 'Sach- und Haftpflichtversicherung', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 4140, 'Hauswart', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 4150, 'Gemeinschaftsantenne / Breitbandnetz', 1, 3 FROM RDB$DATABASE
  UNION ALL SELECT 4160, 'Einrichtungen für die Wäschepflege', 1, 3 FROM RDB$DATABASE
  UNION ALL SELECT 4170, 'Sonstige Betriebskosten', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 4500, 'Instandhaltung', 3, -1 FROM RDB$DATABASE
  UNION ALL SELECT 4510, 'Verwaltungskosten', 3, -1 FROM RDB$DATABASE
  UNION ALL SELECT 4520, 'Bankgebühren', 3, -1 FROM RDB$DATABASE
  UNION ALL SELECT 4530, 'Zinsen', 3, -1 FROM RDB$DATABASE
  UNION ALL SELECT 4540, 'Sonstige nicht umlagefähige Kosten', 3, -1 FROM RDB$DATABASE
) K;

-- Special-property management and the mixed chart start from the rental chart.
INSERT INTO STAMMKTO (ONR, KNR, KNRSTR, KBEZ, KKLASSE, EA, KBEW, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, INAKTIV,
    KBRUTTO, KBRUTTOWJ, OPBETRAG, KWBRUTTO, KWBRUTTOALT, RFREI1)
SELECT M.MKRNR, S.KNR, S.KNRSTR, S.KBEZ, S.KKLASSE, S.EA, S.KBEW, S.KKSTNR, S.KUSCHLNR1, S.KUSCHLPROZ1, 'N', 0, 0, 0, 0, 0, 0
FROM STAMMKTO S CROSS JOIN MUSTERKR M
WHERE S.ONR = 1 AND M.MKRNR IN (3, 4);

-- Owners' association (and the owner side of the mixed chart): KBEW 'N', keys 50-99.
INSERT INTO STAMMKTO (ONR, KNR, KNRSTR, KBEZ, KKLASSE, EA, KBEW, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, INAKTIV,
    KBRUTTO, KBRUTTOWJ, OPBETRAG, KWBRUTTO, KWBRUTTOALT, RFREI1)
SELECT M.MKRNR, K.KNR, K.KNR, TRIM(K.KBEZ), 1, 1, 'N', 1, K.SCHL, 10000, 'N', 0, 0, 0, 0, 0, 0
FROM (
  SELECT 4600 AS KNR, 'Verwaltervergütung' AS KBEZ, 51 AS SCHL FROM RDB$DATABASE
  UNION ALL SELECT 4610, 'Instandhaltung Gemeinschaftseigentum', 50 FROM RDB$DATABASE
  UNION ALL SELECT 4620, 'Zuführung Erhaltungsrücklage', 50 FROM RDB$DATABASE
  UNION ALL SELECT 4630, 'Versicherungen Gemeinschaftseigentum', 50 FROM RDB$DATABASE
  UNION ALL SELECT 4640, 'Hausgeld Sonstiges', 50 FROM RDB$DATABASE
  UNION ALL SELECT 4650, 'Kontoführung', 51 FROM RDB$DATABASE
) K CROSS JOIN MUSTERKR M
WHERE M.MKRNR IN (2, 4);

-- The operating costs of the rental chart also for the owners' association,
-- by co-ownership shares.
INSERT INTO STAMMKTO (ONR, KNR, KNRSTR, KBEZ, KKLASSE, EA, KBEW, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, INAKTIV,
    KBRUTTO, KBRUTTOWJ, OPBETRAG, KWBRUTTO, KWBRUTTOALT, RFREI1)
SELECT 2, S.KNR, S.KNRSTR, S.KBEZ, 1, 1, 'N', 1, 50, 10000, 'N', 0, 0, 0, 0, 0, 0
FROM STAMMKTO S WHERE S.ONR = 1 AND S.KNR < 4500;

-- Special-property management: the fee of the special-property administrator.
INSERT INTO STAMMKTO (ONR, KNR, KNRSTR, KBEZ, KKLASSE, EA, KBEW, KKSTNR, KUSCHLNR1, INAKTIV,
    KBRUTTO, KBRUTTOWJ, OPBETRAG, KWBRUTTO, KWBRUTTOALT, RFREI1)
VALUES (3, 4550, '4550', 'Verwaltervergütung Sondereigentum', 1, 1, 'J', 3, -1, 'N', 0, 0, 0, 0, 0, 0);

-- Income and stock accounts of every template.
INSERT INTO STAMMKTO (ONR, KNR, KNRSTR, KBEZ, KKLASSE, EA, KBEW, INAKTIV, KBRUTTO, KBRUTTOWJ, OPBETRAG, KWBRUTTO, KWBRUTTOALT, RFREI1)
SELECT M.MKRNR, K.KNR, K.KNR, TRIM(K.KBEZ), K.KL, K.EA, NULL, 'N', 0, 0, 0, 0, 0, 0
FROM (
  SELECT 5000 AS KNR, 'Sonstige Erträge' AS KBEZ, 19 AS KL, 2 AS EA FROM RDB$DATABASE
  UNION ALL SELECT 5010, 'Zinserträge', 19, 2 FROM RDB$DATABASE
  UNION ALL SELECT 2400, 'Kautionen', 24, 4 FROM RDB$DATABASE
  UNION ALL SELECT 2700, 'Darlehen', 27, 3 FROM RDB$DATABASE
) K CROSS JOIN MUSTERKR M
WHERE M.MKRNR BETWEEN 1 AND 11;

INSERT INTO STAMMKTO (ONR, KNR, KNRSTR, KBEZ, KKLASSE, EA, KBEW, INAKTIV, KBRUTTO, KBRUTTOWJ, OPBETRAG, KWBRUTTO, KWBRUTTOALT, RFREI1)
SELECT M.MKRNR, 2750, '2750', DECODE(M.MKRNR, 8, 'Rücklage', 10, 'Erneuerungsfonds', 'Erhaltungsrücklage'), 27, 3, 'N', 'N',
    0, 0, 0, 0, 0, 0
FROM MUSTERKR M WHERE M.MKRNR IN (2, 4, 8, 10);

-- Austria (6 tenants, 8 owners) and Switzerland (9 tenants, 10 owners): the
-- operating-cost kinds of the country; owners' charts carry them on the owner
-- side by Nutzwert or Wertquote (key 50).
INSERT INTO STAMMKTO (ONR, KNR, KNRSTR, KBEZ, KKLASSE, EA, KBEW, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, INAKTIV,
    KBRUTTO, KBRUTTOWJ, OPBETRAG, KWBRUTTO, KWBRUTTOALT, RFREI1)
SELECT M.MKRNR, K.KNR, K.KNR, TRIM(K.KBEZ), 1, 1, IIF(M.MKRNR IN (6, 9), 'J', 'N'),
    IIF(K.KKST = 2 AND M.MKRNR IN (8, 10), 1, K.KKST),
    IIF(K.KKST = 3, -1, IIF(M.MKRNR IN (6, 9), K.SCHL, 50)), IIF(K.KKST = 3, NULL, 10000), 'N', 0, 0, 0, 0, 0, 0
FROM (
  SELECT 2 AS LAND, 4010 AS KNR, 'Wasser- und Abwassergebühren' AS KBEZ, 1 AS KKST, 6 AS SCHL FROM RDB$DATABASE
  UNION ALL SELECT 2, 4020, 'Rauchfangkehrung', 1, 3 FROM RDB$DATABASE
  UNION ALL SELECT 2, 4030, 'Kanalräumung', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 2, 4040, 'Müllabfuhr', 1, 2 FROM RDB$DATABASE
  UNION ALL SELECT 2, 4050, 'Schädlingsbekämpfung', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 2, 4060, 'Beleuchtung allgemeiner Teile', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 2, 4070, 'Feuerversicherung', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 2, 4080, 'Haftpflicht- und Leitungswasserversicherung', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 2, 4090, 'Verwaltungshonorar', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 2, 4100, 'Hausbetreuung', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 2, 4110, 'Öffentliche Abgaben', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 2, 4120, 'Aufzug', 1, 3 FROM RDB$DATABASE
  UNION ALL SELECT 2, 4130, 'Heizung und Warmwasser', 2, 1 FROM RDB$DATABASE
  UNION ALL SELECT 2, 4500, 'Erhaltungsarbeiten', 3, -1 FROM RDB$DATABASE
  UNION ALL SELECT 2, 4520, 'Bankspesen', 3, -1 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4010, 'Heizung und Warmwasser', 2, 1 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4020, 'Wasser und Abwasser', 1, 6 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4030, 'Kehrichtentsorgung', 1, 2 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4040, 'Hauswartung', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4050, 'Allgemeinstrom', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4060, 'Lift', 1, 3 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4070, 'Gartenunterhalt', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4080, 'Kabel-TV', 1, 3 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4090, 'Verwaltungsaufwand Nebenkosten', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4100, 'Gebäudeversicherung', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4110, 'Reinigung', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4120, 'Schneeräumung', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4130, 'Serviceabonnemente', 1, 1 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4500, 'Unterhalt und Reparaturen', 3, -1 FROM RDB$DATABASE
  UNION ALL SELECT 3, 4520, 'Bankspesen', 3, -1 FROM RDB$DATABASE
) K JOIN MUSTERKR M ON M.LAND = K.LAND AND M.MKRNR IN (6, 8, 9, 10);
