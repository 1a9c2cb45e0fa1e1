#include "heatingcosts/Verbrauchsanalyse.h"
#include "heatingcosts/Verbrauchsanalysedruck.h"

#include "accounting/tests/BerichtPdf.h"
#include "core/report/Report.h"
#include "core/report/ReportOutput.h"
#include "settlements/tests/SettlementsFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

namespace VD = Verbrauchsanalysedruck;

TEST(Verbrauchsanalysedruck, PeriodTextsOfTheBars)
{
    const struct {
        QDate von, bis;
        const char* text;
    } cases[] = {
        {QDate(2011, 1, 1), QDate(2011, 12, 31), "2011"},
        {QDate(2011, 7, 1), QDate(2012, 6, 30), "07.11 - 06.12"},
        {QDate(2011, 1, 1), QDate(2012, 12, 31), "01.11 - 12.12"},
        {QDate(2011, 1, 2), QDate(2011, 12, 31), "01.11 - 12.11"},
        {QDate(), QDate(), " "},
        {QDate(1753, 1, 1), QDate(1753, 1, 1), " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VD::zeitraumText(c.von, c.bis), QString::fromUtf8(c.text)) << c.von.toString().toStdString();
}

TEST(Verbrauchsanalysedruck, AUnitChartLeavesOutZerosTheHouseChartKeepsThem)
{
    const std::vector<VD::Balken> balken{{QStringLiteral("2010"), 0, 0}, {QStringLiteral("2011"), 800, 200}};
    const QImage haus = VD::diagramm(VD::Diagramm::Kosten, balken, false, QStringLiteral("€"));
    const QImage einheit = VD::diagramm(VD::Diagramm::Kosten, balken, true, QStringLiteral("€"));
    ASSERT_EQ(haus.size(), QSize(600, 300));
    // Two bars over 500 pixels: above the first one's foot (x 165 to 245) the house
    // chart writes its "0 €", the unit chart leaves the place empty.
    const auto farbig = [](const QImage& b) {
        int n = 0;
        for (int x = 165; x < 245; ++x)
            for (int y = 225; y < 247; ++y)
                n += b.pixelColor(x, y) != QColor(Qt::white);
        return n;
    };
    EXPECT_GT(farbig(haus), 0) << "a zero still has its bar";
    EXPECT_EQ(farbig(einheit), 0) << "a zero of a unit gets no bar";
    // The second bar is stacked on a scale to 1.250: heating from the axis (row 249)
    // up to row 102, hot water above it.
    EXPECT_EQ(haus.pixelColor(425, 240), QColor(200, 40, 40));
    EXPECT_EQ(haus.pixelColor(425, 110), QColor(200, 40, 40));
    EXPECT_EQ(haus.pixelColor(425, 95), QColor(40, 90, 200));
    EXPECT_EQ(haus.pixelColor(425, 60), QColor(Qt::white));
    EXPECT_TRUE(haus.save(outputDir() + QStringLiteral("/heatingcosts_verbrauchsanalyse_kosten.png")));
    EXPECT_EQ(VD::achsenTitel(VD::Diagramm::Energie), QStringLiteral("[kWh]"));
    EXPECT_EQ(VD::wertFormat(VD::Diagramm::Kosten, QStringLiteral("€")), QStringLiteral("#,## €"));
    EXPECT_EQ(VD::wertFormat(VD::Diagramm::Wasser, QStringLiteral("€")), QStringLiteral("#,## m³"));
}

// ---------------------------------------------------------------------------

class VerbrauchsanalysedruckDb : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, 2);
        db().execute(QStringLiteral("update OBJEKTE set BUSCHL1=1, WUSCHL2=5 where ONR=1"));
        db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 1, 'EG rechts')"));
        db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 3, 'EG links')"));
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME, BVNAME) values (1, 100300, 3, 'Meier', 'Anna') matching (ONR, KNR)"));
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME, BVNAME) values (1, 100301, 3, 'Alt', 'Otto') matching (ONR, KNR)"));
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME, BVNAME) values (1, 100100, 1, 'Meier', 'Anna') matching (ONR, KNR)"));
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME) values (7, 'Huber', 'Karl')"));
        for (int knr : {200100, 200300})
            db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, EIGNR) values (1, :K, :E, 7) matching (ONR, KNR)"),
                         {{QStringLiteral("K"), knr}, {QStringLiteral("E"), (knr - 200000) / 100}});
        for (int knr : {100100, 100300, 100301, 200100, 200300})
            if (!wert(QStringLiteral("select 1 from KONTEN where ONR=1 and KNR=:K"), {{QStringLiteral("K"), knr}}).isValid())
                konto(1, knr);
        // Two periods; unit 3 has a row only for the second.
        periode(5, QDate(2010, 1, 1), QDate(2010, 12, 31), 210);
        periode(6, QDate(2011, 1, 1), QDate(2011, 12, 31), 190);
        einheit(5, 1, 400, 100);
        einheit(6, 1, 450, 120);
        einheit(6, 3, 300, 0);
        db().commitRetaining();
    }
    void periode(int nr, QDate von, QDate bis, double kennwert)
    {
        db().execute(QStringLiteral("insert into VERBRANALYSEGES (ONR, DTVON, DTBIS, WOHNFLAECHE, KWH_HEIZ, KWH_WW, NR, BRENNSTMENGE, "
                                    "WW_BERECHNUNGSART, EUR_HEIZ, EUR_WW, WW_CBM, ENERGIEVERBRAUCHSKENNWERT) "
                                    "values (1, :V, :B, 500, 90000, 10000, :NR, 10000, 0, 6000, 1000, 100, :K)"),
                     {{QStringLiteral("V"), von}, {QStringLiteral("B"), bis}, {QStringLiteral("NR"), nr}, {QStringLiteral("K"), kennwert}});
    }
    void einheit(int nr, int enr, double eurHeiz, double eurWW)
    {
        db().execute(QStringLiteral("insert into VERBRANALYSEWHG (ID, NRGES, ENR, KWH_HEIZ, KWH_WW, EUR_HEIZ, EUR_WW, CBM_WW, "
                                    "ENERGIEVERBRAUCHSKENNWERT) values (gen_id(VERBRANALYSEWHG_ID, 1), :NR, :E, 1000, 100, :EH, :EW, 5, 150)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("E"), enr}, {QStringLiteral("EH"), eurHeiz}, {QStringLiteral("EW"), eurWW}});
    }
    static report::ReportDocument dokument(int knr)
    {
        report::ReportLayout l;
        l.dataSource = QStringLiteral("X");
        report::ReportBand b;
        b.type = report::BandType::Title;
        report::ReportElement e;
        e.text = QStringLiteral("Verbrauchsanalyse ") + QString::number(knr);
        e.rect = QRectF(0, 0, 100, 6);
        b.elements.push_back(e);
        l.bands.push_back(b);
        report::ReportRows leer(QStringList{QStringLiteral("A")});
        return report::prepareReport(l, [&](report::Report& r) { r.setDataSource(QStringLiteral("X"), &leer); }, {}, {});
    }
};

TEST_F(VerbrauchsanalysedruckDb, TheUnitLabelAndTheUnitsPeriods)
{
    EXPECT_EQ(VD::einheitText(db(), 1, 100300), QStringLiteral("Einheit: 3 EG links, Meier Anna"));
    EXPECT_EQ(VD::einheitText(db(), 1, 200300), QStringLiteral("Einheit: 3 EG links, Huber Karl"));
    // A former tenant looks for the owner of the same suffix, who does not exist.
    EXPECT_EQ(VD::einheitText(db(), 1, 100301), QStringLiteral("Einheit: 3 EG links,  "));

    const auto haus = VD::hauszeilen(db(), {6, 5});
    ASSERT_EQ(haus->rowCount(), 2);
    EXPECT_EQ(haus->value(0, QStringLiteral("NR")).toInt(), 5) << "ordered by the start";
    const auto p3 = VD::positionen(db(), *haus, 3);
    EXPECT_FALSE(p3[0].da);
    EXPECT_TRUE(p3[1].da);
    const auto b3 = VD::einheitBalken(p3, VD::Diagramm::Kosten);
    ASSERT_EQ(b3.size(), 1u) << "no bar for the period without a unit row";
    EXPECT_EQ(b3[0].text, QStringLiteral("2011"));
    EXPECT_EQ(VD::hausBalken(*haus, VD::Diagramm::Energie).size(), 2u);
    EXPECT_EQ(VD::einheiten(db(), {5, 6})->rowCount(), 2);
}

TEST_F(VerbrauchsanalysedruckDb, TheShippedLayoutsPrintTitleHouseAndIndicator)
{
    const struct {
        int art;
        const char* titel;
        const char* erwartet;
    } faelle[] = {
        {1, "Verbrauchsanalyse Heizkosten", "200 kWh/(m²a)"},
        {2, "Verbrauchsanalyse Wohneinheiten", "Einheit: 3 EG links, Meier Anna"},
        {3, "Energiecheck", "= 190 kWh/(m²a)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        VD::Werte w;
        w.art = f.art;
        w.skala = QImage(500, 100, QImage::Format_RGB32);
        w.skala.fill(Qt::white);
        w.geldsymbol = QStringLiteral("€");
        w.mittelKennwert = 200;
        w.db = &db();
        w.onr = 1;
        w.knr = 100300;
        w.haus = VD::hauszeilen(db(), f.art == 3 ? std::vector<int>{6} : std::vector<int>{5, 6});
        // Analysis 2 prints the recipient's unit: one row.
        auto einheit = std::make_shared<report::ReportRows>(QStringList{QStringLiteral("ENR")});
        einheit->append({3});
        w.liste = f.art == 1 ? w.haus : f.art == 2 ? einheit : VD::einheitszeilen(db(), 6);
        const VA::Ergebnis r = VA::KennwertBerechnen(VA::zeileLesen(db(), 6).eingabe);
        for (size_t i = 0; i < 5; ++i)
            w.ergebnis[i] = r.zeilen[i];
        report::Berichtstexte.BerichtTitel = VD::berichtTitel(f.art);
        report::Berichtstexte.BerichtHaus = QStringLiteral("Objekt: 1 Lindenhof");
        const QString text = test::pdfText(VD::berichtTyp(f.art), VD::binder(w), QStringLiteral("heatingcosts_verbrauchsanalyse_%1").arg(f.art));
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.titel))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Objekt: 1 Lindenhof"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.erwartet))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von 1"))) << text.toStdString();
    }
}

TEST_F(VerbrauchsanalysedruckDb, TheEnergyCheckFillsTheExplanationLinesAndTheScale)
{
    report::ReportLayout l;
    l.dataSource = VD::kListe;
    report::ReportBand b;
    b.type = report::BandType::Title;
    for (const char* n : {"ERGEBNIS1", "ERGEBNIS5", "EVKIMAGE", "CHART_1"}) {
        report::ReportElement e;
        e.name = QString::fromLatin1(n);
        e.rect = QRectF(0, 0, 100, 6);
        b.elements.push_back(e);
    }
    l.bands.push_back(b);
    VD::Werte w;
    w.art = 3;
    w.skala = QImage(500, 100, QImage::Format_RGB32);
    w.skala.fill(Qt::red);
    w.liste = VD::einheitszeilen(db(), 6);
    w.ergebnis[0] = QStringLiteral("Zeile 1");
    w.ergebnis[4] = QStringLiteral("Zeile 5");
    report::Report r(l);
    VD::binder(w)(r);
    EXPECT_EQ(r.layout().element(QStringLiteral("ERGEBNIS1"))->text, QStringLiteral("Zeile 1"));
    EXPECT_EQ(r.layout().element(QStringLiteral("ERGEBNIS5"))->text, QStringLiteral("Zeile 5"));
    const QImage skala = QImage::fromData(r.layout().element(QStringLiteral("EVKIMAGE"))->image);
    EXPECT_EQ(skala.size(), QSize(500, 100));
    EXPECT_EQ(skala.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_TRUE(r.layout().element(QStringLiteral("CHART_1"))->image.isEmpty()) << "no chart in the energy check";
}

TEST_F(VerbrauchsanalysedruckDb, EachChannelTakesItsEntriesAndTheEvidenceRecordsNameTheRecipient)
{
    QTemporaryDir ordner;
    const QString eMeier = QStringLiteral("B.001.00 Meier, Anna");
    const QString eMail = QStringLiteral("B.003.00 Meier, Anna <anna@example.org>");
    const QString eFax = QStringLiteral("E.003.00 Huber, Karl <Fax: 089 123>");
    const QString eAt = QStringLiteral("E.001.00 Huber, Karl anna@example.org");
    VD::Auftrag a;
    a.eintraege = {eMeier, eMail, eFax, eAt};
    a.nachweisPfad = ordner.path();
    a.onr = 1;
    a.abrVon = QDate(2011, 1, 1);
    a.abrBis = QDate(2011, 12, 31);
    a.jetzt = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    a.archiv = 10001;

    const struct {
        int kanal;
        QStringList eintraege;
    } cases[] = {
        {3, {eMeier, eAt}},
        {18, {eMail}},
        {44, {eFax}},
        {99, {eMeier, eMail, eFax, eAt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kanal);
        a.kanal = c.kanal;
        a.portal = true;
        QList<int> gedruckt;
        const VD::Ergebnis e = VD::ausgeben(db(), a, [](int knr) { return dokument(knr); },
                                            [&](const report::ReportDocument&) {
                                                gedruckt << 1;
                                                return true;
                                            });
        EXPECT_EQ(e.anzahl, c.eintraege.size());
        EXPECT_TRUE(e.fehlgeschlagen.isEmpty());
        if (c.kanal == 3) {
            EXPECT_EQ(gedruckt.size(), 2);
            continue;
        }
        EXPECT_EQ(e.gesendet, c.eintraege);
        EXPECT_EQ(e.anhaenge.size(), c.kanal == 99 ? 0 : 1);
        EXPECT_EQ(e.nachweise.size(), c.kanal == 99 ? 4 : 0);
    }

    // The record of "B.001.00 Meier, Anna" and its file.
    const QString datei = QStringLiteral("Verbrauchsanalyse_B00100Meier,Anna__erstellt_am_24-03-05_1407.pdf");
    EXPECT_TRUE(QFile::exists(QDir(ordner.path()).filePath(datei)));
    const SqlParams k{{QStringLiteral("K"), 100100}};
    const auto feld = [&](const char* f) {
        return wert(QStringLiteral("select %1 from NACHWEIS where KNR=:K").arg(QString::fromLatin1(f)), k);
    };
    EXPECT_EQ(feld("BETREFF").toString(), QStringLiteral("Kosten- und Verbrauchsanalyse Heizung"));
    EXPECT_EQ(feld("BEMERKUNG").toString(),
              QStringLiteral("Für:\r\rB.001.00 Meier, Anna\r\rAbrechnungszeitraum: 01.01.11 bis 31.12.11"));
    EXPECT_EQ(feld("DOKUMENT").toString(), QDir(ordner.path()).filePath(datei));
    EXPECT_EQ(feld("WOTAG").toString(), report::weekdayShort(QDate(2024, 3, 5)));
    EXPECT_EQ(feld("OBJEKT").toInt(), 1);
    EXPECT_EQ(feld("ARCHIV_TREE_NR").toInt(), 10001);
    EXPECT_EQ(feld("PORTALKATEGORIE").toString().trimmed(), QStringLiteral("Heizkostenabrechnung"));
    EXPECT_EQ(feld("BEWEIG").toInt(), 1);
    EXPECT_EQ(feld("PORTALSTATUS").toInt(), 1);
    EXPECT_EQ(feld("SYNC").toInt(), 1);
    EXPECT_EQ(feld("PORTALDOKUMENT").toString(), datei);
    EXPECT_EQ(wert(QStringLiteral("select BEWEIG from NACHWEIS where KNR=200100")).toInt(), 2);

    // No entry for a channel: nothing put out, nothing stored.
    a.eintraege = {eMeier};
    a.kanal = 18;
    const int vorher = wert(QStringLiteral("select count(*) from NACHWEIS")).toInt();
    EXPECT_EQ(VD::ausgeben(db(), a, [](int knr) { return dokument(knr); }, {}).anzahl, 0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NACHWEIS")).toInt(), vorher);
}

TEST_F(VerbrauchsanalysedruckDb, AReportThatFailsForOneRecipientLeavesTheOthers)
{
    QTemporaryDir ordner;
    VD::Auftrag a;
    a.kanal = 99;
    a.eintraege = {QStringLiteral("B.001.00 Meier, Anna"), QStringLiteral("B.003.00 Meier, Anna"), QStringLiteral("E.003.00 Huber, Karl")};
    a.nachweisPfad = ordner.path();
    a.onr = 1;
    a.jetzt = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    const VD::Ergebnis e = VD::ausgeben(db(), a,
                                        [](int knr) {
                                            if (knr == 100300)
                                                throw std::runtime_error("kaputt");
                                            return dokument(knr);
                                        },
                                        {});
    EXPECT_EQ(e.anzahl, 2);
    EXPECT_EQ(e.fehlgeschlagen, QStringList{QStringLiteral("B.003.00 Meier, Anna")});
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NACHWEIS")).toInt(), 2);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NACHWEIS where KNR=100300")).toInt(), 0);
}

}
}
