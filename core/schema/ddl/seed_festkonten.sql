-- The fixed accounts of house 0 that postings of every house use: the
-- carry-forward (opening-balance counter-) account 98000, against which the
-- opening balances "EB-Wert" and the year-end closing post, and the transit
-- account 99990 of transfers (DATEV takes it as its transit account). Class 30:
-- made by the program, never deleted. A row that is there stays as it is.
INSERT INTO KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KKSTNR, KUSCHLNR1, IHEIZK, IHEIZEXT, BHEIZ, BFREI1, INAKTIV, MAWAGNIS,
    KBRUTTOWJ, KBRUTTO, OPBETRAG, KWBRUTTO, KWBRUTTOALT, RFREI1)
SELECT 0, 98000, '98000', 'Saldovortragskonto', 30, 3, -1, -1, -1, 'N', 'N', 'N', 'N', 0, 0, 0, 0, 0, 0 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM KONTEN WHERE ONR = 0 AND KNR = 98000);
INSERT INTO KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KKSTNR, KUSCHLNR1, IHEIZK, IHEIZEXT, BHEIZ, BFREI1, INAKTIV, MAWAGNIS,
    KBRUTTOWJ, KBRUTTO, OPBETRAG, KWBRUTTO, KWBRUTTOALT, RFREI1)
SELECT 0, 99990, '99990', 'Durchlaufkonto', 30, 3, -1, -1, -1, 'N', 'N', 'N', 'N', 0, 0, 0, 0, 0, 0 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM KONTEN WHERE ONR = 0 AND KNR = 99990);
