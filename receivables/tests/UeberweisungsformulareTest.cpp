#include "core/testing/PdfWoerter.h"
#include "receivables/tests/ReceivablesFixture.h"
#include "core/IniFile.h"
#include "core/report/ReportStore.h"
#include "receivables/Ueberweisungsformulare.h"

#include <QProcess>

namespace domv::test {

namespace {

class FormulareTest : public ReceivablesTest {
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        haus(12, QStringLiteral("Parkhaus"));
        const SqlParams zahler{{QStringLiteral("AGEBER"), QStringLiteral("WEG Parkhaus")},
                               {QStringLiteral("AGEBERBANK"), QStringLiteral("Commerzbank")},
                               {QStringLiteral("AGEBERBLZ"), QStringLiteral("370 400 44")},
                               {QStringLiteral("AGEBERKONTO"), QStringLiteral("532013000")}};
        const SqlParams erster = mit(zahler, {{QStringLiteral("ONR"), 12},
                                              {QStringLiteral("KNR"), 100100},
                                              {QStringLiteral("EMPFKONTO"), QStringLiteral("12345")},
                                              {QStringLiteral("EMPFBLZ"), QStringLiteral("100 000 00")},
                                              {QStringLiteral("EMPFBANK"), QStringLiteral("Bundesbank")},
                                              {QStringLiteral("VZWECK1"), QStringLiteral("Guthaben")},
                                              {QStringLiteral("VZWECK2"), QStringLiteral("Abrechnung 2009")}});
        auftrag(QStringLiteral("Maier"), 1234.5, erster);
        auftrag(QStringLiteral("Blitz"), 80, zahler);
        db().commitRetaining();
        ds().open();
    }
    void TearDown() override
    {
        ds().close();
        ReceivablesTest::TearDown();
    }
    Dataset& ds() { return dm2->AuftrIBDataSet; }

    std::vector<PdfWort> drucken(const QString& typ, const QString& datei, double oben, double links = 0)
    {
        const auto rows = Ueberweisungsformulare::zeilen(ds());
        const auto binder = Ueberweisungsformulare::binder(rows, QStringLiteral("03.05.2010"), {oben, links});
        const report::ReportDocument doc = report::prepareReport(layout(typ), binder, {}, {});
        EXPECT_EQ(doc.pageCount(), 2) << "one order per page";
        QDir().mkpath(outputDir());
        const QString pdf = outputDir() + u'/' + datei;
        EXPECT_TRUE(doc.writePdf(pdf));
        return pdfWoerter(pdf);
    }
};

TEST_F(FormulareTest, NewFormPrintsThePayeeWhereThePreprintedFormWantsIt)
{
    const auto w = drucken(Ueberweisungsformulare::kNeuesFormular, QStringLiteral("ueberweisung_neues_formular.pdf"), 0);
    const PdfWort* maier = pdfWortFinden(w, QStringLiteral("Maier"));
    ASSERT_TRUE(maier);
    EXPECT_NEAR(maier->x, 10 + 8.7, 0.5);
    EXPECT_NEAR(maier->y, 98.2, 0.5);
    // Printed twice, the lower copy 107.4 mm further down.
    std::vector<const PdfWort*> beide;
    for (const PdfWort& x : w)
        if (x.text == u"Maier" && x.seite == 1)
            beide.push_back(&x);
    ASSERT_EQ(beide.size(), 2u);
    EXPECT_NEAR(beide[1]->y, 205.6, 0.5);
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("O12W1")));
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("1.234,50")));
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("03.05.2010")));
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("Blitz"), 2));

    const auto tiefer = drucken(Ueberweisungsformulare::kNeuesFormular, QStringLiteral("ueberweisung_druckrand.pdf"), 5, 2);
    const PdfWort* verschoben = pdfWortFinden(tiefer, QStringLiteral("Maier"));
    ASSERT_TRUE(verschoben);
    EXPECT_NEAR(verschoben->y, 98.2 + 5, 0.5);
    EXPECT_NEAR(verschoben->x, 10 + 2 + 8.7, 0.5);
}

TEST_F(FormulareTest, OldFormAndTheOffsetsFromTheUsersSettings)
{
    IniFile ini(TVars::DomvIniFileName());
    ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("Druckrand"), QStringLiteral("-2,5"));
    ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("DruckrandLinks"), QStringLiteral("3"));
    const Ueberweisungsformulare::Druckraender r = Ueberweisungsformulare::druckraender(ini);
    EXPECT_DOUBLE_EQ(r.oben, -2.5);
    EXPECT_DOUBLE_EQ(r.links, 3.0);
    const auto w = drucken(Ueberweisungsformulare::kAltesFormular, QStringLiteral("ueberweisung_altes_formular.pdf"), r.oben, r.links);
    const PdfWort* maier = pdfWortFinden(w, QStringLiteral("Maier"));
    ASSERT_TRUE(maier);
    EXPECT_NEAR(maier->x, 10 + 3 + 61.9, 0.5);
    EXPECT_NEAR(maier->y, 12.7 - 2.5, 0.5);
}

TEST_F(FormulareTest, AccompanyingSlipOfAPaymentFile)
{
    Ueberweisungsformulare::Begleitzettel b;
    b.bank = QStringLiteral("Commerzbank Köln");
    b.datum = QStringLiteral("03.05.2010");
    b.anzahl = 2;
    b.summe = 1314.5;
    b.summeKonten = 12345 + 67890;
    b.summeBLZ = 10000000.0 + 37040044.0;
    b.absender = QStringLiteral("WEG Parkhaus");
    b.absenderAdresse = Ueberweisungsformulare::adresse(QStringLiteral("Hauptstraße 1"), QStringLiteral("50667 Köln"));
    b.blz = QStringLiteral("370 400 44");
    b.konto = QStringLiteral("532013000");
    const report::ReportDocument doc =
        report::prepareReport(layout(Ueberweisungsformulare::kBegleitzettel), Ueberweisungsformulare::begleitzettelBinder(b, QStringLiteral("€")), {}, {});
    ASSERT_EQ(doc.pageCount(), 1);
    const QString pdf = outputDir() + QStringLiteral("/dta_begleitzettel.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* erwartet : {"Datenträger Begleitzettel", "Sammel-Überweisung an:", "Commerzbank Köln", "DTAUS1",
                                 "Anzahl der Überweisungen:", "1.314,50 €", "80235", "47040044",
                                 "Hauptstraße 1, 50667 Köln", "Unterschrift:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    EXPECT_EQ(Ueberweisungsformulare::adresse({}, {}), QString());
}

}
}
