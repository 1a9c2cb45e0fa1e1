// The DATEV format: the sample files of another program and the export's own
// files read by one reader, a house's year exported field by field, and the
// refusals of values the format cannot hold.
#include "accounting/DatevExport.h"
#include "accounting/DatevFormat.h"
#include "accounting/DatevJournal.h"
#include "accounting/tests/DatevFixture.h"
#include "accounting/tests/ExtfLeser.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <functional>

using namespace domv;
using namespace domv::test;

namespace {

using Art = DatevFormat::Art;

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ExtfDatei probe(const QString& name)
{
    return extfLesen(inhalt(testdataDir() + QStringLiteral("/datev/") + name));
}

QString spalte(Art art, int nr) { return DatevFormat::spalten(art).at(nr - 1); }

}

TEST(DatevFormatLeser, ReadsTheSampleFilesOfBothHeaderVersions)
{
    struct Fall {
        const char* datei;
        const char* version;
        const char* kategorie;
        const char* format;
        const char* formatversion;
        int spalten, saetze;
    };
    const Fall faelle[] = {
        {"ledermann_v700_EXTF_Buchungsstapel.csv", "700", "21", "Buchungsstapel", "9", 120, 2},
        {"ledermann_v720_EXTF_Buchungsstapel.csv", "720", "21", "Buchungsstapel", "7", 120, 2},
        {"ledermann_v700_EXTF_Kontenbeschriftungen.csv", "700", "20", "Kontenbeschriftungen", "2", 3, 3},
        {"ledermann_v720_EXTF_Kontenbeschriftungen.csv", "720", "20", "Kontenbeschriftungen", "2", 3, 3},
        {"ledermann_v700_EXTF_Stammdaten.csv", "700", "16", "Debitoren/Kreditoren", "5", 254, 4},
        {"ledermann_v720_EXTF_Stammdaten.csv", "720", "16", "Debitoren/Kreditoren", "4", 254, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const ExtfDatei d = probe(QString::fromLatin1(f.datei));
        EXPECT_EQ(d.fehler, QString());
        EXPECT_EQ(d.kopfwert(2), QString::fromLatin1(f.version));
        EXPECT_EQ(d.kopfwert(3), QString::fromLatin1(f.kategorie));
        EXPECT_EQ(d.kopfwert(4), QString::fromLatin1(f.format));
        EXPECT_EQ(d.kopfwert(5), QString::fromLatin1(f.formatversion));
        // Berater, Mandant, business year, account length.
        EXPECT_EQ(QStringList({d.kopfwert(11), d.kopfwert(12), d.kopfwert(13), d.kopfwert(14)}),
                  QStringList({QStringLiteral("1001"), QStringLiteral("456"), QStringLiteral("20180101"), QStringLiteral("4")}));
        EXPECT_EQ(d.spalten.size(), f.spalten);
        EXPECT_EQ(d.saetze.size(), f.saetze);
        if (d.kopfwert(3) == QLatin1String("21")) {
            EXPECT_EQ(d.kopfwert(15) + u'-' + d.kopfwert(16), QStringLiteral("20180201-20180228"));
            const int felder[] = {1, 2, 7, 8, 9, 10, 11, 14};
            const QStringList erwartet[] = {
                {"24,95", "H", "1200", "4940", "8", "2102", "", "Fachbuch: Controlling für Dummies"},
                {"5950,00", "S", "10000", "8400", "", "2202", "RE201802-135", "Honorar FiBu-Seminar"},
            };
            for (int s = 0; s < 2; ++s) {
                QStringList werte;
                for (const int nr : felder)
                    werte << d.wert(s, spalte(Art::Buchungsstapel, nr));
                EXPECT_EQ(werte, erwartet[s]) << "booking " << s;
            }
        }
        if (d.kopfwert(3) == QLatin1String("16")) {
            EXPECT_EQ(d.wert(0, QStringLiteral("Name (Adressatentyp natürl. Person)")), QStringLiteral("Mustermann"));
            EXPECT_EQ(d.wert(0, QStringLiteral("Ort")), QStringLiteral("Köln"));
            EXPECT_EQ(d.wert(0, QStringLiteral("IBAN 1")), QStringLiteral("DE12500105170648489890"));
            EXPECT_EQ(d.wert(1, QStringLiteral("Name (Adressatentyp Unternehmen)")), QStringLiteral("Meyer GmbH"));
        }
    }
}

TEST(DatevFormatLeser, TheWritersColumnsKeepTheSamplesNamesAndQuotesWhereTheVersionsAgree)
{
    // Debtors and creditors: the same format version 5, so the same names and text fields.
    const ExtfDatei personen = probe(QStringLiteral("ledermann_v700_EXTF_Stammdaten.csv"));
    EXPECT_EQ(DatevFormat::spalten(Art::DebitorenKreditoren), personen.spalten);
    // Bookings: version 13 renames a few columns and adds five at the end; the
    // first 120 hold text where version 9 does.
    const ExtfDatei buchungen = probe(QStringLiteral("ledermann_v700_EXTF_Buchungsstapel.csv"));
    EXPECT_EQ(DatevFormat::spalten(Art::Buchungsstapel).size(), 125);
    const ExtfDatei labels = probe(QStringLiteral("ledermann_v700_EXTF_Kontenbeschriftungen.csv"));
    EXPECT_EQ(DatevFormat::spalten(Art::Kontenbeschriftungen).mid(0, 3), labels.spalten);
    for (const auto& [art, d] : {std::pair{Art::DebitorenKreditoren, &personen}, std::pair{Art::Buchungsstapel, &buchungen},
                                 std::pair{Art::Kontenbeschriftungen, &labels}})
        for (int nr = 1; nr <= d->spalten.size(); ++nr)
            EXPECT_EQ(DatevFormat::textfeld(art, nr), d->saetze[0][nr - 1].text) << d->spalten[nr - 1].toStdString();
}

TEST_F(DatevTest, AHousesYearGoesToTheAdviserAsBookingsAccountsAndDebtorsInTheDatevFormat)
{
    // House 1: a split rent debit and its payment, an invoice with VAT from a
    // supplier, its payment and a credit note, a transfer between two expense
    // accounts, two tenants on one collective account and a long text.
    db().execute(QStringLiteral("update DATEVS04 set KONTO='Fachliteratur, Zeitschriften und Fortbildung' where KNR=4940"));
    chart(10005, QStringLiteral("Mieter Sammelkonto"), QStringLiteral("Debitoren"), QStringLiteral("N"), QStringLiteral("N"));
    chart(70001, QStringLiteral("Elektro Blitz"), QStringLiteral("Kreditoren"), QStringLiteral("N"), QStringLiteral("N"));
    konto(1, 5010, QStringLiteral("Nebenkosten"), 10, {{QStringLiteral("DATEVKNR"), 8100}});
    konto(1, 100102, QStringLiteral("Mieter Neu"), 60, {{QStringLiteral("DATEVKNR"), 10005}});
    db().execute(QStringLiteral("update KONTEN set DATEVKNR=10005 where ONR=1 and KNR=100101"));
    db().execute(QStringLiteral("update KONTEN set DATEVKNR=10000 where ONR=1 and KNR=100100"));
    db().execute(QStringLiteral(
        "insert into BEWOHNER (ONR, KNR, ENR, ID, BANREDE, BTITEL, BVNAME, BNAME, BBRIEFAN, BSTR, BPLZORT, BTEL, BEMAIL, "
        "BKONTOINH, BIBAN, BBIC) values (1, 100100, 1, 1, 'Herr', 'Dr.', 'Jürgen', 'Müller-Lüdenscheidt', "
        "'Sehr geehrter Herr Müller-Lüdenscheidt', 'Lindenstraße 1', '12345 Großstadt', '0301234567', 'mueller@example.org', "
        "'Jürgen Müller-Lüdenscheidt', 'DE02 1203 0000 0000 2020 51', 'BYLADEM1001')"));
    db().execute(QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR, NAME, STRASSE, PLZ, ORT, LAND, KONTOINH, IBAN, BIC) values "
                                "(1, 70001, 'Elektro Blitz GmbH', 'Hauptstr. 5', '10115', 'Berlin', 'D', 'Blitz Holding AG', "
                                "'DE89370400440532013000', 'COBADEFFXXX')"));
    db().execute(QStringLiteral("update KONTEN set DATEVKNR=70001 where ONR=0 and KNR=70001"));
    auto setzen = [this](int bnr, const QString& sql, const SqlParams& p = {}) {
        SqlParams q = p;
        q.insert(QStringLiteral("B"), bnr);
        db().execute(QStringLiteral("update BUCHUNG set ") + sql + QStringLiteral(" where BNR=:B"), q);
    };
    const int miete = buchung(1, 100100, 1, 5000, 500.0, QDate(2024, 3, 1), QStringLiteral("Miete März"));
    setzen(miete, QStringLiteral("OPNR=BNR, OPBETRAG=500, BELEGNR=4711"));
    const int nebenkosten = buchung(1, 100100, 1, 5010, 150.0, QDate(2024, 3, 1), QStringLiteral("Nebenkosten März"));
    setzen(nebenkosten, QStringLiteral("OPNR=:OP, OPBETRAG=150"), {{QStringLiteral("OP"), miete}});
    const int zahlung = buchung(1, 1800, 1, 100100, 650.0, QDate(2024, 3, 4), QStringLiteral("Zahlung Miete März"));
    setzen(zahlung, QStringLiteral("OPNR=:OP, BELEGNR=12"), {{QStringLiteral("OP"), miete}});
    const int rechnung = buchung(1, 4000, 0, 70001, 119.0, QDate(2024, 4, 10), QStringLiteral("Rechnung Treppenhauslicht"));
    setzen(rechnung, QStringLiteral("MWST=19, BELEGNR=31"));
    setzen(buchung(0, 70001, 1, 1800, 119.0, QDate(2024, 4, 20), QStringLiteral("Zahlung Rechnung 31")), QStringLiteral("BELEGNR=32"));
    setzen(buchung(1, 4000, 0, 70001, -19.0, QDate(2024, 5, 2), QStringLiteral("Gutschrift Blitz")), QStringLiteral("MWST=19"));
    buchung(1, 4000, 1, 4100, 40.0, QDate(2024, 6, 2), QStringLiteral("Umbuchung Reinigung"));
    buchung(1, 100101, 1, 5000, 480.0, QDate(2024, 7, 1), QStringLiteral("Miete Juli Alt"));
    buchung(1, 100102, 1, 5000, 520.0, QDate(2024, 7, 1), QStringLiteral("Miete Juli Neu"));
    buchung(1, 4000, 1, 1800, 89.9, QDate(2024, 8, 15), QStringLiteral("Wartung Aufzug und Türanlage, Größe Ü-3, Hausmeister Müller & Söhne"));
    db().commitRetaining();

    const DatevMandant m = mandant(QStringLiteral(";1;"));
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(m, QDate(2024, 1, 1), QDate(2024, 12, 31), false));
    const QDateTime jetzt(QDate(2025, 1, 15), QTime(9, 30, 0, 123));
    const auto e = DatevExport::ausfuehren(db(), j, m, [](const QString&) { return true; }, {}, jetzt);
    ASSERT_TRUE(e.geschrieben) << e.meldung.toStdString();
    EXPECT_EQ(e.satzanzahl, 11); // ten rows, the transfer written twice
    EXPECT_NEAR(e.mandantensumme, 2688.9, 1e-9);
    const QString zeitraum = QStringLiteral("_20240101_20241231.csv");
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("EXTF_Buchungsstapel") + zeitraum, QStringLiteral("EXTF_Debitoren_Kreditoren") + zeitraum,
                           QStringLiteral("EXTF_Kontenbeschriftungen") + zeitraum}));
    const QByteArray stapelBytes = inhalt(ziel.filePath(QStringLiteral("EXTF_Buchungsstapel") + zeitraum));
    const ExtfDatei stapel = extfLesen(stapelBytes);
    const ExtfDatei labels = extfLesen(inhalt(ziel.filePath(QStringLiteral("EXTF_Kontenbeschriftungen") + zeitraum)));
    const QByteArray personenBytes = inhalt(ziel.filePath(QStringLiteral("EXTF_Debitoren_Kreditoren") + zeitraum));
    const ExtfDatei personen = extfLesen(personenBytes);
    for (const ExtfDatei* d : {&stapel, &labels, &personen})
        EXPECT_EQ(d->fehler, QString());

    // The header: fields by number.
    const std::pair<int, const char*> kopf[] = {
        {1, "EXTF"}, {2, "700"}, {3, "21"}, {4, "Buchungsstapel"}, {5, "13"}, {6, "20250115093000123"},
        {11, "12345"}, {12, "678"}, {13, "20240101"}, {14, "4"}, {15, "20240101"}, {16, "20241231"},
        {17, "WEG Park"}, {18, "AB"}, {19, "1"}, {20, "0"}, {21, "0"}, {22, "EUR"}, {27, "04"},
    };
    for (const auto& [nr, wert] : kopf)
        EXPECT_EQ(stapel.kopfwert(nr), QString::fromUtf8(wert)) << "header field " << nr;
    EXPECT_EQ(QStringList({labels.kopfwert(3), labels.kopfwert(4), labels.kopfwert(5), labels.kopfwert(15)}),
              QStringList({QStringLiteral("20"), QStringLiteral("Kontenbeschriftungen"), QStringLiteral("3"), QString()}));
    EXPECT_EQ(QStringList({personen.kopfwert(3), personen.kopfwert(4), personen.kopfwert(5), personen.kopfwert(12)}),
              QStringList({QStringLiteral("16"), QStringLiteral("Debitoren/Kreditoren"), QStringLiteral("5"), QStringLiteral("678")}));
    EXPECT_EQ(stapel.spalten, DatevFormat::spalten(Art::Buchungsstapel));

    // Every booking line: Umsatz, S/H, Konto, Gegenkonto, BU-Schlüssel, Belegdatum, Belegfeld 1, Buchungstext.
    const int felder[] = {1, 2, 7, 8, 9, 10, 11, 14};
    const QStringList erwartet[] = {
        {"500,00", "S", "10000", "8400", "", "0103", "4711", "001-B.001.00 Miete März"},
        {"150,00", "S", "10000", "8100", "", "0103", "12", "001-B.001.00 Nebenkosten März"},
        {"650,00", "S", "1200", "10000", "", "0403", "4711", "001-1800 Zahlung Miete März"},
        {"119,00", "S", "4940", "70001", "9", "1004", "31", "001-4000 Rechnung Treppenhauslicht"},
        {"119,00", "S", "70001", "1200", "", "2004", "32", "70001 Zahlung Rechnung 31"},
        {"19,00", "H", "4940", "70001", "9", "0205", "", "001-4000 Gutschrift Blitz"},
        {"40,00", "S", "1590", "4930", "", "0206", "", "001-4000 Umbuchung Reinigung"},
        {"40,00", "S", "4940", "1590", "", "0206", "", "001-4000 Umbuchung Reinigung"},
        {"480,00", "S", "10005", "8400", "", "0107", "", "001-B.001.01 Miete Juli Alt"},
        {"520,00", "S", "10005", "8400", "", "0107", "", "001-B.001.02 Miete Juli Neu"},
        // 76 characters of export text: the field holds 60.
        {"89,90", "S", "4940", "1200", "", "1508", "", "001-4000 Wartung Aufzug und Türanlage, Größe Ü-3, Hausmeiste"},
    };
    ASSERT_EQ(stapel.saetze.size(), std::size(erwartet));
    for (int s = 0; s < int(std::size(erwartet)); ++s) {
        QStringList werte;
        for (const int nr : felder)
            werte << stapel.saetze[s][nr - 1].wert;
        EXPECT_EQ(werte, erwartet[s]) << "booking line " << s + 1;
        for (int nr = 1; nr <= 125; ++nr) {
            if (std::find(std::begin(felder), std::end(felder), nr) == std::end(felder)) {
                EXPECT_EQ(stapel.saetze[s][nr - 1].wert, QString()) << "line " << s + 1 << " field " << nr;
            }
        }
    }
    // Windows-1252, one byte a character.
    EXPECT_TRUE(stapelBytes.contains("T\xFCranlage, Gr\xF6\xDF" "e \xDC-3"));
    EXPECT_FALSE(stapelBytes.contains("\xC3"));

    // The ledger accounts used, by number: label of 40 characters, the whole name beside it.
    QStringList beschriftet;
    for (const auto& z : labels.saetze)
        beschriftet << z[0].wert + u' ' + z[1].wert + u'|' + z[3].wert;
    EXPECT_EQ(beschriftet, QStringList({QStringLiteral("1200 Bank|Bank"), QStringLiteral("1590 Durchlaufende Posten|Durchlaufende Posten"),
                                        QStringLiteral("4930 Bürobedarf|Bürobedarf"),
                                        QStringLiteral("4940 Fachliteratur, Zeitschriften und Fortbil|"
                                                       "Fachliteratur, Zeitschriften und Fortbildung"),
                                        QStringLiteral("8100 Erlöse steuerfrei|Erlöse steuerfrei"),
                                        QStringLiteral("8400 Erlöse 19 %|Erlöse 19 %")}));

    // The personal accounts: the one tenant of 10000, the collective 10005, the supplier 70001.
    ASSERT_EQ(personen.saetze.size(), 3);
    struct Person {
        int satz;
        const char* spalte;
        const char* wert;
    };
    const Person werte[] = {
        {0, "Konto", "10000"},
        {0, "Name (Adressatentyp natürl. Person)", "Müller-Lüdenscheidt"},
        {0, "Vorname (Adressatentyp natürl. Person)", "Jürgen"},
        {0, "Adressatentyp", "1"},
        {0, "Anrede", "Herr"},
        {0, "Titel/Akad. Grad", "Dr."},
        {0, "Adressart", "STR"},
        {0, "Straße", "Lindenstraße 1"},
        {0, "Postleitzahl", "12345"},
        {0, "Ort", "Großstadt"},
        {0, "Telefon", "0301234567"},
        {0, "E-Mail", "mueller@example.org"},
        {0, "IBAN 1", "DE02120300000000202051"},
        {0, "SWIFT-Code 1", "BYLADEM1001"},
        {0, "Abw. Kontoinhaber 1", ""},
        {0, "Kennz. Haupt-Bankverb. 1", "1"},
        {0, "Briefanrede", "Sehr geehrter Herr Müller-Lüdenscheidt"},
        {1, "Konto", "10005"},
        {1, "Name (Adressatentyp keine Angabe)", "Mieter Sammelkonto"},
        {1, "Adressatentyp", "0"},
        {1, "IBAN 1", ""},
        {2, "Konto", "70001"},
        {2, "Name (Adressatentyp Unternehmen)", "Elektro Blitz GmbH"},
        {2, "Name (Adressatentyp natürl. Person)", ""},
        {2, "Adressatentyp", "2"},
        {2, "Postleitzahl", "10115"},
        {2, "Ort", "Berlin"},
        {2, "Land", "DE"},
        {2, "IBAN 1", "DE89370400440532013000"},
        {2, "SWIFT-Code 1", "COBADEFFXXX"},
        {2, "Abw. Kontoinhaber 1", "Blitz Holding AG"},
    };
    for (const Person& p : werte)
        EXPECT_EQ(personen.wert(p.satz, QString::fromUtf8(p.spalte)), QString::fromUtf8(p.wert)) << p.satz << " " << p.spalte;
    EXPECT_TRUE(personenBytes.contains("\"M\xFCller-L\xFC" "denscheidt\";\"J\xFCrgen\""));

    // A second export asks first; No keeps the files as they are.
    QString frage;
    const auto nein = DatevExport::ausfuehren(db(), j, m, [&frage](const QString& t) { frage = t; return false; }, {}, jetzt.addDays(1));
    EXPECT_FALSE(nein.geschrieben);
    EXPECT_EQ(frage, QStringLiteral("In \"") + m.pfad + QStringLiteral("\" ist bereits eine DATEV-Exportdatei vorhanden. "
                                                                        "Wollen Sie diese überschreiben?"));
    EXPECT_EQ(inhalt(ziel.filePath(QStringLiteral("EXTF_Buchungsstapel") + zeitraum)), stapelBytes);
}

TEST_F(DatevTest, AValueTheFormatCannotHoldWritesNoFileAndNamesTheBookingAndTheField)
{
    // A DATEV account of six digits: no account length the header can give takes it.
    chart(123456, QStringLiteral("Zu lang"), QStringLiteral("Kostenkonto"), QStringLiteral("N"), QStringLiteral("N"));
    db().execute(QStringLiteral("update KONTEN set DATEVKNR=123456 where ONR=1 and KNR=4100"));
    buchung(1, 1800, 1, 5000, 100.0, QDate(2024, 6, 1));
    const int bnr = buchung(1, 4100, 1, 1800, 30.0, QDate(2024, 6, 5));
    const DatevMandant m = mandant(QStringLiteral(";1;"));
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(m, QDate(2024, 1, 1), QDate(2024, 12, 31), false));
    const auto e = DatevExport::ausfuehren(db(), j, m, [](const QString&) { return true; });
    EXPECT_FALSE(e.geschrieben);
    EXPECT_EQ(e.meldung, DatevFormat::kMsgNichtErstellt + QStringLiteral("\n\nBuchung Nr. ") + QString::number(bnr)
                             + QStringLiteral(" vom 05.06.2024, Feld \"Konto\": DATEV-Konto 123456 hat mehr als 5 Stellen."));
    EXPECT_TRUE(QDir(ziel.path()).entryList(QDir::Files).isEmpty());
}

namespace {

// A debtor of account 10000 whose bank details the export checks.
DatevFormat::Person debitorinMaier(const QString& iban)
{
    DatevFormat::Person p;
    p.typ = DatevFormat::Person::Typ::NatuerlichePerson;
    p.name = QStringLiteral("Maier");
    p.vorname = QStringLiteral("Eva");
    p.iban = iban;
    return p;
}

}

TEST(DatevFormatRegeln, RefusalsNameWhatBreaksTheFormat)
{
    struct Fall {
        const char* name;
        std::function<void(DatevFormat::Kopf&, DatevJournalZeile&, DatevExport::Satz&, DatevFormat::Stammdaten&)> aendern;
        const char* meldung; // what follows the common first line
    };
    const Fall faelle[] = {
        {"adviser number of a new client", [](auto& k, auto&, auto&, auto&) { k.beraterNr = 1; },
         "Mandant \"WEG Park\", Feld \"Beraternummer\": 1 liegt nicht zwischen 1001 und 9999999."},
        {"client number", [](auto& k, auto&, auto&, auto&) { k.mandantenNr = 100000; },
         "Mandant \"WEG Park\", Feld \"Mandantennummer\": 100000 liegt nicht zwischen 1 und 99999."},
        {"contra account too long", [](auto&, auto&, auto& s, auto&) { s.haben.konto = 840000; },
         "Buchung Nr. 7 vom 05.03.2024, Feld \"Gegenkonto (ohne BU-Schlüssel)\": DATEV-Konto 840000 hat mehr als 5 Stellen."},
        {"account equals contra account", [](auto&, auto&, auto& s, auto&) { s.haben.konto = 1200; },
         "Buchung Nr. 7 vom 05.03.2024, Feld \"Gegenkonto (ohne BU-Schlüssel)\": Konto und Gegenkonto sind beide DATEV-Konto "
         "1200; sie dürfen nicht gleich sein."},
        {"amount rounds to nothing", [](auto&, auto&, auto& s, auto&) { s.umsatz = 0.004; },
         "Buchung Nr. 7 vom 05.03.2024, Feld \"Umsatz (ohne Soll/Haben-Kz)\": 0,00 ist kein zulässiger Umsatz."},
        {"voucher with a blank", [](auto&, auto& z, auto&, auto&) { z.belegfeld1 = QStringLiteral("RE 17"); },
         "Buchung Nr. 7 vom 05.03.2024, Feld \"Belegfeld 1\": \"RE 17\" enthält andere Zeichen als Buchstaben, Ziffern und "
         "$ & % * + - /."},
        {"voucher too long", [](auto&, auto& z, auto&, auto&) { z.belegfeld1 = QString(37, u'1'); },
         "Buchung Nr. 7 vom 05.03.2024, Feld \"Belegfeld 1\": \"1111111111111111111111111111111111111\" hat mehr als 36 "
         "Zeichen."},
        {"tax key of letters", [](auto&, auto& z, auto&, auto&) { z.stSatz = QStringLiteral("9a"); },
         "Buchung Nr. 7 vom 05.03.2024, Feld \"BU-Schlüssel\": \"9a\" ist kein Schlüssel aus höchstens 4 Ziffern."},
        {"date outside the period", [](auto& k, auto&, auto&, auto&) { k.bis = QDate(2024, 3, 4); },
         "Buchung Nr. 7 vom 05.03.2024, Feld \"Belegdatum\": liegt nicht im Zeitraum 01.01.2024 bis 04.03.2024."},
        {"a debtor's IBAN",
         [](auto&, auto&, auto& s, auto& st) {
             s.soll.konto = 10000;
             st.personen.insert(10000, debitorinMaier(QStringLiteral("DE12 3456")));
         },
         "Personenkonto 10000 (Maier, Eva), Feld \"IBAN 1\": \"DE12 3456\" ist keine IBAN."},
        // the form of an IBAN with check digits that do not add up: an account DATEV would take wrongly
        {"a debtor's IBAN with wrong check digits",
         [](auto&, auto&, auto& s, auto& st) {
             s.soll.konto = 10000;
             st.personen.insert(10000, debitorinMaier(QStringLiteral("DE88 3704 0044 0532 0130 00")));
         },
         "Personenkonto 10000 (Maier, Eva), Feld \"IBAN 1\": \"DE88 3704 0044 0532 0130 00\" ist keine IBAN."},
        {"a creditor's BIC",
         [](auto&, auto&, auto& s, auto& st) {
             s.haben.konto = 70001;
             DatevFormat::Person p;
             p.typ = DatevFormat::Person::Typ::Unternehmen;
             p.name = QStringLiteral("Blitz GmbH");
             p.bic = QStringLiteral("COBA");
             st.personen.insert(70001, p);
         },
         "Personenkonto 70001 (Blitz GmbH), Feld \"SWIFT-Code 1\": \"COBA\" ist kein BIC."},
        {"nothing wrong", [](auto&, auto&, auto&, auto&) {}, ""},
    };
    for (const Fall& f : faelle) {
        DatevFormat::Kopf k;
        k.beraterNr = 12345;
        k.mandantenNr = 678;
        k.mandant = QStringLiteral("WEG Park");
        k.von = QDate(2024, 1, 1);
        k.bis = QDate(2024, 12, 31);
        k.erzeugt = QDateTime(QDate(2025, 1, 2), QTime(8, 0));
        DatevJournalZeile z;
        z.bnr = 7;
        z.datum = QDate(2024, 3, 5);
        z.belegfeld1 = QStringLiteral("17");
        z.text = QStringLiteral("Miete");
        DatevExport::Satz s{QStringLiteral("+"), 100.0, {1200, 1, 1800, 20}, {8400, 1, 5000, 10}, &z};
        DatevFormat::Stammdaten st;
        DatevMandant m;
        m.onrText = false;
        f.aendern(k, z, s, st);
        const auto d = DatevFormat::erzeugen({s}, st, k, m);
        if (*f.meldung) {
            EXPECT_EQ(d.fehler, DatevFormat::kMsgNichtErstellt + QStringLiteral("\n\n") + QString::fromUtf8(f.meldung)) << f.name;
        } else {
            EXPECT_EQ(d.fehler, QString());
            EXPECT_EQ(extfLesen(d.buchungsstapel).wert(0, QStringLiteral("Buchungstext")), QStringLiteral("Miete"));
        }
    }
}
