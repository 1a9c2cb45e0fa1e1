// The DATEV journal of a client: which bookings it lists, with which sign, text,
// tax key and voucher, the 10-day rule, and the export's refusals around it.
#include "accounting/DatevExport.h"
#include "accounting/DatevJournal.h"
#include "accounting/tests/DatevFixture.h"

#include <QFile>

using namespace domv;
using namespace domv::test;

namespace {
const QDate kVon(2024, 1, 1);
const QDate kBis(2024, 12, 31);
bool ja(const QString&) { return true; }
constexpr auto kUebergabedateien = DatevMandant::Dateiformat::Uebergabedateien;
}

TEST_F(DatevTest, ABookingBetweenTwoHousesOfOneClientIsListedForEach)
{
    const int bnr = buchung(1, 4000, 2, 1800, 80.0, QDate(2024, 5, 2), QStringLiteral("Hausmeister Mai"));
    buchung(1, 4000, 1, 1800, 20.0, QDate(2024, 5, 3));
    buchung(1, 100100, 1, 5000, 500.0, QDate(2024, 5, 4)); // tenant not linked: left out
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(mandant(), kVon, kBis, false));
    ASSERT_EQ(j.zeilen().size(), 3u);
    EXPECT_EQ(j.zeilen()[0].bnr, bnr); // house 1
    EXPECT_EQ(j.zeilen()[2].bnr, bnr); // house 2
    for (const auto& z : j.zeilen()) {
        EXPECT_EQ(z.konto, 4940);
        EXPECT_EQ(z.gegenkonto, 1200);
        EXPECT_EQ(z.vorzeichen, QStringLiteral("+"));
    }
    EXPECT_DOUBLE_EQ(j.mandantensumme(), 180.0);
    EXPECT_TRUE(j.konflikte().isEmpty());
}

TEST_F(DatevTest, ANegativeAmountCountsAgainstTheClientSum)
{
    buchung(1, 4000, 1, 1800, 100.0, QDate(2024, 2, 1));
    buchung(1, 4000, 1, 1800, -30.0, QDate(2024, 2, 2));
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(mandant(QStringLiteral(";1;")), kVon, kBis, false));
    ASSERT_EQ(j.zeilen().size(), 2u);
    EXPECT_EQ(j.zeilen()[1].vorzeichen, QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(j.mandantensumme(), 70.0);
    EXPECT_EQ(DatevJournal::statusText(2, 70.0, QStringLiteral("€")),
              QStringLiteral("Anzahl der Datensätze: 2 - Mandantensumme:   70,00 €          "));
}

TEST_F(DatevTest, AnEmptyChartRefusesTheJournal)
{
    db().execute(QStringLiteral("update KONTEN set DATEVKNR=null"));
    db().execute(QStringLiteral("delete from DATEVS04"));
    DatevJournal j(db());
    EXPECT_FALSE(j.laden(mandant(), kVon, kBis, false));
}

TEST_F(DatevTest, SameDatevAccountOnBothSidesGivesAConflictLineButStays)
{
    db().execute(QStringLiteral("update KONTEN set DATEVKNR=4940 where ONR=1 and KNR=1800"));
    buchung(1, 4000, 1, 1800, 10.0, QDate(2024, 2, 1));
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(mandant(QStringLiteral(";1;")), kVon, kBis, false));
    EXPECT_EQ(j.zeilen().size(), 1u);
    ASSERT_EQ(j.konflikte().size(), 1);
    EXPECT_EQ(j.konflikte()[0], QStringLiteral("Konto Soll: DATEV 4940 (Domvira Haus 1 Konto 4000)  Konto Haben: DATEV 4940 "
                                                "(Domvira Haus 1 Konto 1800)"));
    EXPECT_TRUE(DatevJournal::konfliktMeldung(j.konflikte()).startsWith(QStringLiteral("Fehler bei der Zuordnung der DATEV-Konten.")));
}

TEST_F(DatevTest, TenDayRuleTakesPaymentsByTheirValueDateAroundTheYearEnd)
{
    struct Fall {
        const char* name;
        QDate datum, wert;
        bool dabei;
    };
    const Fall faelle[] = {
        {"December booking for December", QDate(2024, 12, 28), QDate(2024, 12, 28), true},
        {"paid early for January", QDate(2024, 12, 28), QDate(2025, 1, 1), false},
        {"paid mid-December for January (outside the ten days)", QDate(2024, 12, 15), QDate(2025, 1, 1), true},
        {"paid in January for December", QDate(2025, 1, 5), QDate(2024, 12, 1), true},
        {"January booking for January", QDate(2025, 1, 5), QDate(2025, 1, 5), false},
        {"paid after the eleven days for December", QDate(2025, 1, 20), QDate(2024, 12, 1), false},
    };
    for (const Fall& f : faelle)
        wertstellung(buchung(1, 1800, 1, 5000, 100.0, f.datum, QString::fromUtf8(f.name)), f.wert);
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(mandant(QStringLiteral(";1;")), kVon, kBis, true));
    QStringList dabei;
    for (const auto& z : j.zeilen())
        dabei << z.text;
    for (const Fall& f : faelle)
        EXPECT_EQ(dabei.contains(QString::fromUtf8(f.name)), f.dabei) << f.name;
    // The journal's end lies eleven days later; the chosen period stays as it was.
    EXPECT_EQ(j.bis(), QDate(2025, 1, 11));
    ASSERT_TRUE(Vars);
    EXPECT_NE(Vars->DatumBis, QDate(2025, 1, 11));
}

TEST_F(DatevTest, ExportRefusesTheTenDayRulesPeriodOverTwoYears)
{
    buchung(1, 1800, 1, 5000, 100.0, QDate(2024, 6, 1));
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(mandant(QStringLiteral(";1;")), kVon, kBis, true));
    const auto e = DatevExport::ausfuehren(db(), j, mandant(QStringLiteral(";1;")), ja);
    EXPECT_FALSE(e.geschrieben);
    EXPECT_EQ(e.meldung, DatevExport::kMsgMehrereJahre);
    EXPECT_FALSE(QFile::exists(ziel.filePath(QStringLiteral("DE001"))));
}

TEST_F(DatevTest, ExportNeedsTheTransitAccountAlsoWithoutTransfers)
{
    db().execute(QStringLiteral("update KONTEN set DATEVKNR=null where ONR=0 and KNR=99990"));
    buchung(1, 1800, 1, 5000, 100.0, QDate(2024, 6, 1));
    const DatevMandant m = mandant(QStringLiteral(";1;"));
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(m, kVon, kBis, false));
    const auto e = DatevExport::ausfuehren(db(), j, m, ja);
    EXPECT_EQ(e.meldung, DatevExport::kMsgDurchlaufkonto);
    EXPECT_FALSE(QFile::exists(ziel.filePath(QStringLiteral("DE001"))));
    EXPECT_FALSE(QFile::exists(ziel.filePath(QStringLiteral("DV01"))));
}

TEST_F(DatevTest, ExportWritesBothFilesAndAsksBeforeReplacingThem)
{
    buchung(1, 1800, 1, 5000, 100.0, QDate(2024, 6, 1));
    buchung(1, 4000, 1, 4100, 40.0, QDate(2024, 6, 2), QStringLiteral("Umbuchung")); // through 1590
    const DatevMandant m = mandant(QStringLiteral(";1;"), kUebergabedateien);
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(m, kVon, kBis, false));
    auto e = DatevExport::ausfuehren(db(), j, m, ja);
    ASSERT_TRUE(e.geschrieben) << e.meldung.toStdString();
    EXPECT_EQ(e.meldung, QStringLiteral("DATEV-Exportdateien wurden in \"") + m.pfad + QStringLiteral("\" erstellt."));
    EXPECT_EQ(e.satzanzahl, 3);
    EXPECT_DOUBLE_EQ(e.mandantensumme, 180.0);
    QFile de(ziel.filePath(QStringLiteral("DE001"))), dv(ziel.filePath(QStringLiteral("DV01")));
    ASSERT_TRUE(de.open(QIODevice::ReadOnly));
    ASSERT_TRUE(dv.open(QIODevice::ReadOnly));
    const QByteArray de001 = de.readAll();
    EXPECT_EQ(de001.size() % 256, 0);
    EXPECT_TRUE(de001.contains("e1590\x1E" "001-4000 Umbuchung"));
    EXPECT_EQ(dv.size(), 128);
    EXPECT_EQ(de.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    de.close();

    // No keeps the files of the first export.
    buchung(1, 1800, 1, 5000, 7.0, QDate(2024, 6, 3));
    ASSERT_TRUE(j.laden(m, kVon, kBis, false));
    QString frage;
    e = DatevExport::ausfuehren(db(), j, m, [&frage](const QString& t) { frage = t; return false; });
    EXPECT_FALSE(e.geschrieben);
    EXPECT_EQ(frage, QStringLiteral("In \"") + m.pfad + QStringLiteral("\" ist bereits eine DATEV-Exportdatei vorhanden. "
                                                                        "Wollen Sie diese überschreiben?"));
    ASSERT_TRUE(de.open(QIODevice::ReadOnly));
    EXPECT_EQ(de.readAll(), de001);
}

TEST_F(DatevTest, AFailedExportLeavesNoHalfPair)
{
    buchung(1, 1800, 1, 5000, 100.0, QDate(2024, 6, 1));
    DatevMandant m = mandant(QStringLiteral(";1;"), kUebergabedateien);
    m.pfad = ziel.filePath(QStringLiteral("fehlt/"));
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(m, kVon, kBis, false));
    const auto e = DatevExport::ausfuehren(db(), j, m, ja);
    EXPECT_FALSE(e.geschrieben);
    EXPECT_EQ(e.meldung, QStringLiteral("Fehler beim anlegen von Datei \"") + m.pfad
                             + QStringLiteral("DE001\". Überprüfen Sie den eingestellten Pfad in den Mandanten-Daten."));
    EXPECT_TRUE(QDir(ziel.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DatevTest, TheCsvOfAnEmptyJournalIsWritten)
{
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(mandant(), kVon, kBis, false));
    ASSERT_TRUE(j.zeilen().empty());
    EXPECT_EQ(DatevJournal::csvSchreiben(ziel.path(), j.zeilen(), QStringLiteral("€")), QString());
    QFile f(ziel.filePath(QStringLiteral("DATEV_EXPORT.CSV")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"DATUM\",\"Konto\",\"Belegfeld 1\",\"Gegenkonto\",\"Text\",\"VZ\",\"Umsatz\",\"StSatz\"\r\n"));
}

TEST_F(DatevTest, TheCsvShowsTheRowsAsTheGridDoes)
{
    buchung(1, 4000, 1, 1800, 1234.5, QDate(2024, 6, 1), QStringLiteral("Rechnung \"Blitz\""));
    const DatevMandant m = mandant(QStringLiteral(";1;"));
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(m, kVon, kBis, false));
    const QByteArray csv = DatevJournal::csv(j.zeilen(), QStringLiteral("€"));
    EXPECT_TRUE(csv.endsWith(QByteArray("\"01.06.2024\",\"4940\",\"\",\"1200\",\"001-4000 Rechnung \"\"Blitz\"\"\",\"+\",\"1.234,50 ")
                             + char(0x80) + "\",\"\"\r\n"))
        << csv.toStdString();
}

TEST_F(DatevTest, APaymentCarriesTheVoucherOfItsDebitPosition)
{
    const int op = buchung(1, 100101, 1, 5000, 500.0, QDate(2024, 3, 1), QStringLiteral("Miete März"));
    db().execute(QStringLiteral("update BUCHUNG set BELEGNR=4711, OPNR=BNR, OPBETRAG=500 where BNR=:B"), {{QStringLiteral("B"), op}});
    const int zahlung = buchung(1, 1800, 1, 100101, 500.0, QDate(2024, 3, 3), QStringLiteral("Zahlung"));
    db().execute(QStringLiteral("update BUCHUNG set BELEGNR=12, OPNR=:OP where BNR=:B"),
                 {{QStringLiteral("OP"), op}, {QStringLiteral("B"), zahlung}});
    const int ohneBeleg = buchung(1, 100101, 1, 5000, 20.0, QDate(2024, 3, 2), QStringLiteral("Gebühr"));
    db().execute(QStringLiteral("update BUCHUNG set OPNR=BNR, OPBETRAG=20 where BNR=:B"), {{QStringLiteral("B"), ohneBeleg}});
    const int zahlung2 = buchung(1, 1800, 1, 100101, 20.0, QDate(2024, 3, 4), QStringLiteral("Zahlung Gebühr"));
    db().execute(QStringLiteral("update BUCHUNG set BELEGNR=13, OPNR=:OP where BNR=:B"),
                 {{QStringLiteral("OP"), ohneBeleg}, {QStringLiteral("B"), zahlung2}});
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(mandant(QStringLiteral(";1;")), kVon, kBis, false));
    QMap<int, QString> beleg;
    for (const auto& z : j.zeilen())
        beleg.insert(z.bnr, z.belegfeld1);
    EXPECT_EQ(beleg.value(op), QStringLiteral("4711"));
    EXPECT_EQ(beleg.value(zahlung), QStringLiteral("4711"));   // the debit position's voucher
    EXPECT_EQ(beleg.value(ohneBeleg), QStringLiteral("13"));   // the payment's voucher
    EXPECT_EQ(beleg.value(zahlung2), QStringLiteral("13"));    // debit position has none: its own stays
}

TEST(DatevJournalRegeln, TaxKeys)
{
    struct Fall {
        const char* name;
        int artSoll, artHaben;
        QVariant mwst;
        QDate datum;
        bool steuerKonto, gemischt;
        const char* schluessel;
    };
    const QDate alt(2006, 12, 31), neu(2007, 1, 1);
    const Fall faelle[] = {
        {"income 16 % before 2007", 20, 10, 16.0, alt, true, false, "3"},
        {"income 16 % from 2007", 20, 10, 16.0, neu, true, false, "5"},
        {"income 19 %", 20, 10, 19.0, neu, true, false, "3"},
        {"income 7 %", 20, 10, 7.0, neu, true, false, "2"},
        {"income 0 %", 20, 10, 0.0, neu, true, false, "1"},
        {"income 5 % has no key", 20, 10, 5.0, neu, true, false, ""},
        {"income on an automatic account", 20, 10, 19.0, neu, false, false, ""},
        {"income on the debit side", 10, 60, 19.0, neu, true, false, "3"},
        {"expense 16 % before 2007", 1, 20, 16.0, alt, true, false, "9"},
        {"expense 16 % from 2007", 1, 20, 16.0, neu, true, false, "7"},
        {"expense 19 %", 1, 20, 19.0, neu, true, false, "9"},
        {"expense 15 %", 1, 20, 15.0, neu, true, false, "7"},
        {"expense 7 %", 1, 20, 7.0, neu, true, false, "8"},
        {"mixed use 16 % before 2007", 1, 20, 16.0, alt, true, true, "99"},
        {"mixed use 16 % from 2007", 1, 20, 16.0, neu, true, true, "97"},
        {"mixed use on an automatic account", 1, 20, 19.0, neu, false, true, "9"},
        {"mixed use without VAT", 1, 20, 0.0, neu, true, true, ""},
        {"no VAT given", 1, 20, QVariant(), neu, true, true, ""},
        {"bank to tenant", 20, 60, 19.0, neu, true, true, ""},
    };
    for (const Fall& f : faelle) {
        DatevJournalZeile z;
        z.artSoll = f.artSoll;
        z.artHaben = f.artHaben;
        z.mwst = f.mwst;
        z.datum = f.datum;
        z.konto = 1;      // the debit side's DATEV account
        z.gegenkonto = 2; // the credit side's
        z.kSoll = 11;
        z.kHaben = 22;
        // Only the side the rule tests carries the flag and the mixed use.
        const bool sollSeite = f.artSoll == 1 || (f.artSoll >= 10 && f.artSoll <= 19);
        auto steuer = [&](int knr) { return f.steuerKonto && knr == (sollSeite ? 1 : 2); };
        auto gemischt = [&](int knr) { return f.gemischt && knr == (sollSeite ? 11 : 22); };
        EXPECT_EQ(DatevJournal::steuerschluessel(z, steuer, gemischt), QString::fromLatin1(f.schluessel)) << f.name;
    }
}

TEST(DatevJournalRegeln, SevenPercentExpenseKeyMatchesTheBookingBatchSample)
{
    // The sample's 7 % expense booking (a book, 24,95 to account 4940) carries "8".
    QFile f(testdataDir() + QStringLiteral("/datev/ledermann_v700_EXTF_Buchungsstapel.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(zeilen.size(), 3);
    const QStringList spalten = zeilen[1].split(u';');
    const int schluesselSpalte = spalten.indexOf(QStringLiteral("BU-Schlüssel"));
    const int gegenSpalte = spalten.indexOf(QStringLiteral("Gegenkonto (ohne BU-Schlüssel)"));
    ASSERT_GE(schluesselSpalte, 0);
    const QStringList buch = zeilen[2].split(u';');
    ASSERT_EQ(buch[gegenSpalte], QStringLiteral("4940"));
    const QString beispiel = QString(buch[schluesselSpalte]).remove(u'"');

    DatevJournalZeile z;
    z.artSoll = 1;
    z.artHaben = 20;
    z.mwst = 7.0;
    z.datum = QDate(2018, 2, 21);
    z.konto = 4940;
    EXPECT_EQ(DatevJournal::steuerschluessel(z, [](int knr) { return knr == 4940; }, [](int) { return false; }), beispiel);
}

TEST(DatevJournalRegeln, ExportText)
{
    struct Fall {
        const char* name;
        int artSoll, onrSoll, onrHaben;
        bool onrText;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"booking text alone", 1, 7, 7, false, QStringLiteral("Rechnung Blitz")},
        {"debit side's house and account", 1, 7, 7, true, QStringLiteral("007-4000 Rechnung Blitz")},
        {"house 0: the account alone", 71, 0, 7, true, QStringLiteral("70001 Rechnung Blitz")},
        {"a fixed deposit on the debit side takes the credit side", 22, 7, 12, true, QStringLiteral("012-1800 Rechnung Blitz")},
    };
    for (const Fall& f : faelle) {
        DatevJournalZeile z;
        z.artSoll = f.artSoll;
        z.onrSoll = f.onrSoll;
        z.onrHaben = f.onrHaben;
        z.kStrSoll = f.onrSoll == 0 ? QStringLiteral("70001") : QStringLiteral("4000");
        z.kStrHaben = QStringLiteral("1800");
        z.text = QStringLiteral("Rechnung Blitz");
        EXPECT_EQ(DatevJournal::exportText(z, f.onrText), f.erwartet) << f.name;
    }
    DatevJournalZeile lang;
    lang.onrSoll = 1;
    lang.kStrSoll = QStringLiteral("4000");
    lang.text = QString(70, u'x');
    EXPECT_EQ(DatevJournal::exportText(lang, true).size(), 44);
}

TEST_F(DatevTest, AControlFileThatCannotBeWrittenKeepsThePreviousPair)
{
    buchung(1, 1800, 1, 5000, 100.0, QDate(2024, 6, 1));
    const DatevMandant m = mandant(QStringLiteral(";1;"), kUebergabedateien);
    DatevJournal j(db());
    ASSERT_TRUE(j.laden(m, kVon, kBis, false));
    ASSERT_TRUE(DatevExport::ausfuehren(db(), j, m, ja).geschrieben);
    QFile de(ziel.filePath(QStringLiteral("DE001")));
    ASSERT_TRUE(de.open(QIODevice::ReadOnly));
    const QByteArray vorher = de.readAll();
    de.close();
    // A folder where DV01 belongs: the control file cannot be written.
    ASSERT_TRUE(QFile::remove(ziel.filePath(QStringLiteral("DV01"))));
    ASSERT_TRUE(QDir(ziel.path()).mkdir(QStringLiteral("DV01")));

    buchung(1, 1800, 1, 5000, 7.0, QDate(2024, 6, 2));
    ASSERT_TRUE(j.laden(m, kVon, kBis, false));
    const auto e = DatevExport::ausfuehren(db(), j, m, ja);
    EXPECT_FALSE(e.geschrieben);
    EXPECT_EQ(e.meldung, QStringLiteral("Fehler: Datei \"") + m.pfad
                             + QStringLiteral("DV01\" konnte nicht angelegt werden. Überprüfen Sie den Pfad in den Mandanten-Stammdaten"));
    ASSERT_TRUE(de.open(QIODevice::ReadOnly));
    EXPECT_EQ(de.readAll(), vorher);
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList{QStringLiteral("DE001")});
}
