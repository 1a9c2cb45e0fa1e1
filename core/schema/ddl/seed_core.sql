-- The settings row of a new database. FIRST stays empty: the first start then
-- asks for the interface and the administrator data. Rates are fractions. Every
-- dunning level starts with a fee, so that a first letter does not name 0,00.
INSERT INTO STATUS (NR, SOLLTAG, MAHNTAGE1, MAHNTAGE2, MAHNTAGE3, MAHNGEB1, MAHNGEB2, MAHNGEB3, MAHNENAB,
    MAHNZIEL_TAGE, CHATPORT, SEPA_FORMAT, ABRNACHKOMMASTELLEN, BANFENDE, GELDSYMBOL, WARGELDSYMBOL,
    DMKONV, EUROKONV, BDMVOREIN, LAND, MWSTSATZ1, MWSTSATZ2, MWSTSATZ3, MWSTSATZ4, MWSTSATZ5, MWSTSATZ6,
    MWSTSATZ7, MWSTSATZ8, MWSTSATZ9, MWSTSATZ10, VERWWWW, VERWTEL2, ALLEOBJEKTEZEIGEN,
    ANREDE, BANREDE, TITEL, OART, EART,
    BMAHNEINL_1, BMAHNEINL_2, BMAHNEINL_3, EMAHNEINL_1, EMAHNEINL_2, EMAHNEINL_3,
    BMAHNABSCHL_1, BMAHNABSCHL_2, BMAHNABSCHL_3, EMAHNABSCHL_1, EMAHNABSCHL_2, EMAHNABSCHL_3,
    SONUML_EINL, SONUML_ABSCHL, SONUML_ABSCHL_LEV, VERSICHERUNGEN, HD_EINLTEXT, HD_ABSCHLTEXT)
VALUES (1, 1, 14, 28, 42, 5, 7.5, 10, 10,
    10, 4524, 'J', 2, 'N', 'EUR', 'DM',
    1.95583, 1.0, 'J', 1, 0.19, 0.07, 0, 0, 0, 0,
    0, 0, 0, 0, 'N', '4', 0,
    'Herr' || ASCII_CHAR(13) || 'Frau' || ASCII_CHAR(13) || 'Firma' || ASCII_CHAR(13) || 'Eheleute',
    'Sehr geehrter Herr' || ASCII_CHAR(13) || 'Sehr geehrte Frau' || ASCII_CHAR(13) || 'Sehr geehrte Damen und Herren',
    'Dr.' || ASCII_CHAR(13) || 'Prof.' || ASCII_CHAR(13) || 'Dipl.-Ing.',
    'Mehrfamilienhaus' || ASCII_CHAR(13) || 'Wohn- und Geschäftshaus' || ASCII_CHAR(13) || 'Einfamilienhaus',
    'Wohnung' || ASCII_CHAR(13) || 'Gewerbe' || ASCII_CHAR(13) || 'Garage' || ASCII_CHAR(13) || 'Stellplatz',
    'Ihr Mietkonto zeigt per heute einen Rückstand auf.',
    'trotz unserer ersten Mahnung zeigt Ihr Mietkonto per heute einen Rückstand auf.',
    'trotz unserer ersten beiden Mahnungen zeigt Ihr Mietkonto per heute einen Rückstand auf.',
    'Ihr Konto zeigt per heute einen Rückstand auf.',
    'trotz unserer ersten Mahnung zeigt Ihr Konto per heute einen Rückstand auf.',
    'trotz unserer ersten beiden Mahnungen zeigt Ihr Konto per heute einen Rückstand auf.',
    'Sollten Sie die Zahlung bereits vorgenommen haben, dann setzen Sie sich bitte mit uns in Verbindung, um den Sachverhalt zu klären.',
    'Sollten Sie die Zahlung bereits vorgenommen haben, dann setzen Sie sich bitte mit uns in Verbindung, um den Sachverhalt zu klären.',
    'Sollten Sie die Zahlung bereits vorgenommen haben, dann setzen Sie sich bitte mit uns in Verbindung, um den Sachverhalt zu klären.'
        || ASCII_CHAR(13) || ASCII_CHAR(13)
        || 'Sollten Sie den Betrag nicht innerhalb der nächsten drei Tagen entrichten, sehen wir uns gezwungen, Ihnen gemäß den Bedingungen unseres Mietvertrags zu kündigen.',
    'Sollten Sie die Zahlung bereits vorgenommen haben, dann setzen Sie sich bitte mit uns in Verbindung, um den Sachverhalt zu klären.',
    'Sollten Sie die Zahlung bereits vorgenommen haben, dann setzen Sie sich bitte mit uns in Verbindung, um den Sachverhalt zu klären.',
    'Sollten Sie die Zahlung bereits vorgenommen haben, dann setzen Sie sich bitte mit uns in Verbindung, um den Sachverhalt zu klären.'
        || ASCII_CHAR(13)
        || 'Sollten Sie den Betrag nicht innerhalb der nächsten drei Tagen entrichten, sehen wir uns gezwungen, das gerichtliche Mahnverfahren einzuleiten.',
    'zur Durchführung folgender Maßnahmen:' || ASCII_CHAR(13) || ASCII_CHAR(13) || '- xxxxxxxx' || ASCII_CHAR(13) || ASCII_CHAR(13)
        || 'wurde eine Sonderumlage wirksam beschlossen. Jeder Wohnungseigentümer ist zur Zahlung seines Anteils gemäß dem Verteilungsschlüssel verpflichtet.',
    'Bitte überweisen Sie in den nächsten Tagen den Betrag auf das untenstehende Konto der Wohnungeigentümergemeinschaft.',
    'Der Betrag wird in den nächsten Tagen per Lastschrift eingezogen.',
    'Wohngebäudeversicherung' || ASCII_CHAR(13) || 'Hausratversicherung' || ASCII_CHAR(13) || 'Gebäudehaftpflichtversicherung'
        || ASCII_CHAR(13) || 'Gewässerschutzversicherung' || ASCII_CHAR(13) || 'Glasbruchversicherung',
    'Hiermit wird bescheinigt, dass in der Jahresabrechnung/Nebenkostenabrechnung für das oben bezeichnete Objekt anteilig folgende steuerbegünstigte Aufwendungen enthalten sind:',
    'Hinweis der Finanzverwaltung: Zur Überprüfung der Bescheinigung kann das Finanzamt die Vorlage von Unterlagen und Zahlungsnachweisen vom Verwalter oder Vermieter verlangen.');

-- The placeholder owner person that houses and holdings without an owner point to.
INSERT INTO EIGADR (EIGNR) VALUES (-1);

-- The first start edits the first administrator row; with the CRM its staff
-- member (access to both parts) logs in for it, as the CRM set-up of an older
-- database makes one staff member per administrator.
INSERT INTO VERWALTER (NR, VERWNAME, MAILOUTLOOK, ALLEOBJEKTEZEIGEN) VALUES (1, 'Verwaltung', 'J', 1);
INSERT INTO MITARBEITER (ID, NAME, VORNAME, ZUGRIFF, MAILOUTLOOK) VALUES (1, 'Verwaltung', ' ', 2, 'J');
INSERT INTO VERW_MITARBEITER (VERW_ID, MITARBEITER_ID) VALUES (1, 1);
ALTER SEQUENCE VERWALTER_NR_GEN RESTART WITH 1;
ALTER SEQUENCE MITARBEITER_ID_GEN RESTART WITH 1;

-- Default folders of the archive and the document trees: groups of a thousand
-- numbers, each headed by the row whose number ends in 000.
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (10000, 'Schriftverkehr', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (10001, 'Briefpost', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (10002, 'EMail', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (10003, 'Faxe', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (20000, 'Verträge', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (20001, 'Wartungsverträge', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (20002, 'Versorger', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (30000, 'Pläne', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (30001, 'Lageplan', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (30002, 'Grundriss', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (40000, 'Buchhaltung', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (40001, 'Journal', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (40002, 'Bankkontoauszug', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (50000, 'Abrechnungen', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (50001, 'Nebenkosten', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (50002, 'WEG', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (50003, 'Wirtschaftsplan', NULL);
INSERT INTO ARCHIV_TREE (NR, BEZ, ICON) VALUES (50004, 'Hausabrechnung', NULL);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (10000, 'Schriftverkehr', 0);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (10001, 'Briefe', 1);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (10002, 'Mahnungen', 1);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (20000, 'Verträge', 1);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (20001, 'Mietvertrag', 1);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (20002, 'Arbeitsvertrag', 1);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (20003, 'Verwaltervertrag', 1);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (30000, 'Sonstiges', 1);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (30001, 'Abmahnung', 1);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (30002, 'Kündigung', 1);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (30003, 'Hausordnung', 1);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (30004, 'Einladung', 1);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (30005, 'Mieterhöhung', 1);
INSERT INTO DOKUMENT_TREE (NR, BEZ, ICON) VALUES (30006, 'Wohnungsübergabe', 1);

-- The six VAT columns of an owners' settlement, none in use until a run fills them.
UPDATE OR INSERT INTO USTSAETZE (NR, SATZ1, SATZ2, SATZ3, SATZ4, SATZ5, SATZ6) VALUES (1, -1, -1, -1, -1, -1, -1) MATCHING (NR);
