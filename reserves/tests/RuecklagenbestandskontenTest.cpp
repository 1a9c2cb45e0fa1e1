// Reserve stock accounts: the chart account the database adds with a row, the save
// and delete checks, and the postings of a position's stock accounts for the printouts.
#include "accounting/tests/BerichtPdf.h"
#include "core/report/Report.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "reserves/Ruecklagenbestandskonten.h"
#include "reserves/Zinsbuchungen.h"
#include "reserves/tests/ReservesFixture.h"

#include <QProcess>

namespace domv::test {
namespace {

class RuecklagenbestandskontenTest : public ReservesTest {
protected:
    std::unique_ptr<Ruecklagenbestandskonten> konten;
    void SetUp() override
    {
        ReservesTest::SetUp();
        konten = std::make_unique<Ruecklagenbestandskonten>(db());
    }
    QString kontoZeile(int knr)
    {
        return value(QStringLiteral("select KBEZ || '|' || KKLASSE || '|' || RLPOS || '|' || KNRSTR from KONTEN where ONR = 5 and KNR = :K"),
                     {{QStringLiteral("K"), knr}})
            .toString();
    }
};

TEST_F(RuecklagenbestandskontenTest, ANewStockAccountBringsItsMarkedChartAccountOfClass22)
{
    konten->oeffnen(kHaus, pos1);
    konten->anhaengen(kHaus, pos1);
    Dataset& ds = konten->RueckKontIBDataSet;
    ds.setValue(QStringLiteral("KNR"), 501);
    ds.setValue(QStringLiteral("BEZ"), QStringLiteral("Festgeld Sparkasse"));
    ds.post();
    EXPECT_EQ(kontoZeile(501), QStringLiteral("Festgeld Sparkasse|22|%1|501").arg(pos1));
    EXPECT_EQ(ds.value(QStringLiteral("ENDSTAND")).toDouble(), 0.0);
    // An account that is already there keeps its values and gets the mark.
    konto(kHaus, 505, QStringLiteral("Altes Sparbuch"), 22);
    bestandskonto(pos1, 505, QStringLiteral("Sparbuch"));
    EXPECT_EQ(kontoZeile(505), QStringLiteral("Altes Sparbuch|22|%1|505").arg(pos1));
    EXPECT_EQ(konten->anzahl(kHaus, pos1), 2);
    // A row without position leaves the mark of an existing account alone.
    konto(kHaus, 506, QStringLiteral("Tagesgeld"), 22, {{QStringLiteral("RLPOS"), pos1}});
    db().execute(QStringLiteral("insert into RUECKBKT (ONR, KNR, BEZ, ANFSTAND, ZUF, ENTN, ENDSTAND) values (5, 506, 'X', 0, 0, 0, 0)"));
    EXPECT_EQ(rlpos(506), pos1);
}

TEST_F(RuecklagenbestandskontenTest, SaveChecksNameThenNumberOfANewRow)
{
    bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
    using F = Ruecklagenbestandskonten::Feld;
    struct Fall {
        bool neu;
        const char* bez;
        const char* knr;
        F feld;
        const char* meldung;
    };
    const Fall faelle[] = {
        {true, " ", "502", F::Bezeichnung, "Geben Sie bitte eine Bezeichnung ein."},
        {true, "Sparbuch", "", F::Konto, "Geben Sie bitte die Konto-Nr. des Bestandskontos in der Buchhaltung ein."},
        {true, "Sparbuch", "501", F::Konto, "Konto 501 ist bereits vorhanden. Bitte geben Sie eine neue Konto-Nr. ein."},
        {true, "Sparbuch", "840", F::Konto, "Konto 840 ist bereits vorhanden. Bitte geben Sie eine neue Konto-Nr. ein."},
        {true, "Sparbuch", "5a", F::Konto, "Die Konto-Nr. des Bestandskontos muss eine Zahl von 1 bis 99999 sein."},
        {true, "Sparbuch", "200100", F::Konto, "Die Konto-Nr. des Bestandskontos muss eine Zahl von 1 bis 99999 sein."},
        {true, "Sparbuch", "502", F::Keins, ""},
        // Editing never checks the number.
        {false, "Festgeld", "501", F::Keins, ""},
        {false, "", "501", F::Bezeichnung, "Geben Sie bitte eine Bezeichnung ein."},
    };
    for (const Fall& f : faelle) {
        const Ruecklagenbestandskonten::Pruefung p =
            konten->speichernPruefen(kHaus, f.neu, QString::fromUtf8(f.bez), QString::fromUtf8(f.knr));
        EXPECT_EQ(p.feld, f.feld) << f.knr;
        EXPECT_EQ(p.meldung, QString::fromUtf8(f.meldung));
    }
    EXPECT_EQ(Ruecklagenbestandskonten::kontoNrBereinigen(QStringLiteral("12 34 56")), QStringLiteral("123456"));
    EXPECT_EQ(Ruecklagenbestandskonten::kontoNrBereinigen(QStringLiteral(" 0532\t013000 ")), QStringLiteral("0532013000"));
}

TEST_F(RuecklagenbestandskontenTest, DeletingIsRefusedWithPostingsFirstThenForTheLastOne)
{
    bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
    const QString letztes =
        QStringLiteral("Konto kann nicht gelöscht werden, da pro Rücklage mindestens ein Bestandskonto vorhanden sein muss.");
    EXPECT_EQ(konten->loeschenPruefen(kHaus, pos1, 501, QStringLiteral("Festgeld")), letztes);
    bestandskonto(pos1, 502, QStringLiteral("Sparbuch"));
    EXPECT_TRUE(konten->loeschenPruefen(kHaus, pos1, 502, QStringLiteral("Sparbuch")).isEmpty());
    // A posting on either side refuses it even when it is not the last one.
    for (bool soll : {true, false}) {
        const int bnr = soll ? buchung(kHaus, 502, kHaus, 1800, 10.0, QDate(2024, 1, 5))
                             : buchung(kHaus, 1800, kHaus, 502, 10.0, QDate(2024, 1, 5));
        EXPECT_EQ(konten->loeschenPruefen(kHaus, pos1, 502, QStringLiteral("Sparbuch")),
                  QStringLiteral("Das Rücklagen-Bestandskonto Sparbuch kann nicht gelöscht werden, da noch Buchungen auf diesem "
                                 "Konto vorhanden sind."));
        db().execute(QStringLiteral("delete from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), bnr}});
    }
    // The posting check comes before the last-one check.
    db().execute(QStringLiteral("delete from RUECKBKT where KNR = 502"));
    buchung(kHaus, 501, kHaus, 1800, 10.0, QDate(2024, 1, 5));
    EXPECT_TRUE(konten->loeschenPruefen(kHaus, pos1, 501, QStringLiteral("Festgeld")).startsWith(QStringLiteral("Das Rücklagen")));
    EXPECT_EQ(Ruecklagenbestandskonten::loeschenFrage(QStringLiteral("Sparbuch")), QStringLiteral("Rücklagen-Bestandskonto Sparbuch wirklich löschen?"));
}

// A stock account's closing stock is the plain sum of its figures: withdrawals
// are stored negative, interest positive and taxes negative.
TEST(RuecklagenbestandskontoEndstand, TheClosingStockAddsEveryFigureWithItsSign)
{
    struct Fall {
        const char* was;
        double anfstand, zuf, entn, zinsen;
        double endstand;
    };
    const Fall faelle[] = {
        {"allocation and interest", 1000, 500, 0, 12.34, 1512.34},
        {"a withdrawal of 200.00", 1000, 500, -200, 0, 1300},
        {"withdrawal and interest less taxes", 10000, 0, -2500.5, 37.63 - 9.41, 7527.72},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(Zinsbuchungen::endstand(f.anfstand, f.zuf, f.entn, f.zinsen), f.endstand) << f.was;
}

// Postings on the stock accounts 501 and 502 of the default position and on 503 of another one.
class BuchungslisteTest : public RuecklagenbestandskontenTest {
protected:
    void SetUp() override
    {
        RuecklagenbestandskontenTest::SetUp();
        bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
        bestandskonto(pos1, 502, QStringLiteral("Sparbuch"));
        db().execute(QStringLiteral("update RUECKBKT set BANK = 'Commerzbank', IBAN = 'DE89 3704 0044 0532 0130 00' where KNR = 501"));
        const int andere = int(db().genId(QStringLiteral("RUECKPOS_NR_GEN")));
        db().execute(QStringLiteral("insert into RUECKPOS (NR, ONR, NAME, KONTO_VZ) values (:N, 5, 'Dach', 60120)"),
                     {{QStringLiteral("N"), andere}});
        bestandskonto(andere, 503, QStringLiteral("Dachkonto"));
        buchung(kHaus, 501, kHaus, 1800, 1000.0, QDate(2023, 12, 20), QStringLiteral("Anlage Vorjahr"));
        buchung(kHaus, 501, kHaus, 1800, 2500.0, QDate(2024, 2, 1), QStringLiteral("Zuführung Februar"));
        buchung(kHaus, 30100, kHaus, 501, 400.0, QDate(2024, 5, 10), QStringLiteral("Entnahme Dach"));
        buchung(kHaus, 503, kHaus, 1800, 77.0, QDate(2024, 3, 1), QStringLiteral("Andere Position"));
        // Posted in 2024 with a value date in 2025.
        const int bnr = buchung(kHaus, 501, kHaus, 30000, 12.34, QDate(2024, 12, 30), QStringLiteral("Zinsen"));
        db().execute(QStringLiteral("update BUCHUNG set WDATUM = '2025-01-02' where BNR = :B"), {{QStringLiteral("B"), bnr}});
    }
};

TEST_F(BuchungslisteTest, ThePostingsOfThePositionsStockAccountsInThePeriod)
{
    const report::ReportRows z = konten->buchungsliste(kHaus, QDate(2024, 1, 1), QDate(2024, 12, 31), pos1, false);
    ASSERT_EQ(z.rowCount(), 4);
    auto v = [&](int r, const char* f) { return z.value(r, QString::fromLatin1(f)); };
    EXPECT_EQ(v(0, "KNR").toInt(), 501);
    EXPECT_EQ(v(0, "TEXT").toString(), QStringLiteral("Zuführung Februar"));
    EXPECT_DOUBLE_EQ(v(0, "SOLL").toDouble(), 2500.0);
    EXPECT_TRUE(v(0, "HABEN").isNull());
    EXPECT_DOUBLE_EQ(v(0, "ANFANG").toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(v(0, "ENDE").toDouble(), 1000.0 + 2500.0 - 400.0 + 12.34);
    EXPECT_EQ(v(1, "TEXT").toString(), QStringLiteral("Entnahme Dach"));
    EXPECT_DOUBLE_EQ(v(1, "HABEN").toDouble(), 400.0);
    EXPECT_DOUBLE_EQ(v(1, "BETRAG").toDouble(), -400.0);
    EXPECT_TRUE(v(1, "GKONTOSTR").toString().startsWith(QStringLiteral("30100 Entnahme Rücklagen")));
    EXPECT_DOUBLE_EQ(v(2, "SALDO").toDouble(), 3112.34);
    // A stock account without postings in the period is still listed.
    EXPECT_EQ(v(3, "KNR").toInt(), 502);
    EXPECT_TRUE(v(3, "BNR").isNull());
    EXPECT_EQ(v(3, "TEXT").toString(), QStringLiteral("Keine Buchungen im Zeitraum"));
    EXPECT_EQ(v(3, "POSNAME").toString(), QStringLiteral("Rücklagen"));

    // By value date the interest belongs to the next year.
    const report::ReportRows w = konten->buchungsliste(kHaus, QDate(2024, 1, 1), QDate(2024, 12, 31), pos1, true);
    ASSERT_EQ(w.rowCount(), 3);
    EXPECT_DOUBLE_EQ(w.value(0, QStringLiteral("ENDE")).toDouble(), 3100.0);
}

TEST_F(BuchungslisteTest, TheShippedLayoutPrintsTheStockAccountsPostings)
{
    for (const char* typ : {"TRueckBKto", "TRueckBktoBuch"}) {
        const QByteArray layout = test::mitgelieferteVorlage(QLatin1String(typ));
        ASSERT_FALSE(layout.isEmpty()) << typ;
        auto zeilen = std::make_shared<report::ReportRows>(
            konten->buchungsliste(kHaus, QDate(2024, 1, 1), QDate(2024, 12, 31), pos1, QLatin1String(typ) == u"TRueckBktoBuch"));
        report::ReportTexts texte;
        texte.BerichtTitel = QStringLiteral("Buchungen der Rücklagen-Bestandskonten");
        texte.BerichtHaus = QStringLiteral("Haus 005 -> Lindenhof, Rücklagenposition Rücklagen");
        texte.BerichtZeitraum = QStringLiteral("Zeitraum: 01.01.2024 - 31.12.2024");
        const report::ReportDocument doc = report::prepareReport(
            layout,
            [zeilen](report::Report& r) {
                r.setDataSource(QStringLiteral("RUECKLBUCH"), zeilen.get());
                if (report::ReportElement* e = r.layout().element(QStringLiteral("DatumZeile")))
                    e->text = QStringLiteral("Abgerechnet am 17.12.2026");
            },
            texte, {});
        const QString pdf = outputDir() + QStringLiteral("/") + QLatin1String(typ) + QStringLiteral(".pdf");
        ASSERT_TRUE(doc.writePdf(pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* erwartet : {"Buchungen der Rücklagen-Bestandskonten", "Lindenhof", "Abgerechnet am 17.12.2026",
                                     "Konto 501 Festgeld, Commerzbank, IBAN DE89 3704 0044 0532 0130 00", "Zuführung Februar",
                                     "2.500,00", "Entnahme Dach", "400,00", "Konto 502 Sparbuch", "Keine Buchungen im Zeitraum",
                                     "Anfangsbestand:", "1.000,00", "Endbestand:"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << typ << ": " << erwartet << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Andere Position"))) << typ;
        EXPECT_EQ(text.contains(QStringLiteral("3.112,34")), QLatin1String(typ) == u"TRueckBKto") << typ;
    }
}

}
}
