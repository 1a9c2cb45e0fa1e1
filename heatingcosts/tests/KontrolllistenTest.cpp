#include "heatingcosts/Anschreiben.h"
#include "heatingcosts/Kontrolllisten.h"

#include "core/report/ReportDocument.h"
#include "core/testing/TestSupport.h"
#include "masterdata/tests/Stammdatendruck.h"
#include "settlements/tests/SettlementsFixture.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// Two houses of an export list: oil in stock and gas without stock.
class KontrolllistenTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, 0, s("Lindenhof"));
        haus(2, 0, s("Gaswerk"));
        auto x = [&](const char* sql) { db().execute(s(sql)); };
        x("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, OBEZ, OSTRASSE, OPLZORT) values ('1111111110001', 1, 1, 1, 'Lindenhof', 'Hausweg 1', '12345 Hausort')");
        x("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, OBEZ, OSTRASSE, OPLZORT) values ('2222222220001', 1, 2, 1, 'Gaswerk', 'Gasweg 2', '12345 Hausort')");
        x("insert into SET_B (ORDNUNGSBEGRIFF, ONR, ABRVON, ABRBIS, RUECKGABEWAEHRUNG, BRENNSTOFFART, ANFANGSDATUM, ANFANGSBESTAND, "
          "ANFANGSBETRAG, ENDDATUM, ENDBESTAND, ENDBETRAG) values ('111111111', 1, '2011-01-01', '2011-12-31', 's', 11, '2011-01-01', "
          "0, 500, '2011-12-31', 1800, 1080)");
        x("insert into SET_B (ORDNUNGSBEGRIFF, ONR, ABRVON, ABRBIS, RUECKGABEWAEHRUNG, BRENNSTOFFART, ANFANGSDATUM, ENDDATUM) "
          "values ('222222222', 2, '2011-01-01', '2011-12-31', 'E', 33, '2011-01-01', '2011-12-31')");
        x("insert into HK_KOSTEN (ID, ONR, KOSTENSCHLUESSEL, KOSTENART, RECHNUNGSDATUM, BETRAG, WAEHRUNG, MENGE, MWST, IHEIZEXT, KONTOSTR, HDART, HDBETRAG) "
          "values (1, 1, 19, 'Heizöl', '2011-03-15', 600, 'sFr', 1000, 95.8, 10, '40000', 0, 0)");
        x("insert into HK_KOSTEN (ID, ONR, KOSTENSCHLUESSEL, KOSTENART, RECHNUNGSDATUM, BETRAG, WAEHRUNG, MWST, IHEIZEXT, KONTOSTR, HDART, HDBETRAG) "
          "values (2, 1, 39, 'Warmwasserzähler', '2011-04-01', 119, 'sFr', 19, 30, '42000', 0, 0)");
        x("insert into HK_KOSTEN (ID, ONR, KOSTENSCHLUESSEL, KOSTENART, RECHNUNGSDATUM, BETRAG, WAEHRUNG, MENGE, MWST, IHEIZEXT, KONTOSTR, HDART, HDBETRAG) "
          "values (3, 2, 19, 'Erdgas', '2011-12-31', 900, '€', 12000, 143.7, 10, '40000', 0, 0)");
        x("insert into HK_WOHN (ONR, ENR, WOHNVON, WOHNBIS, ABRFIRMA_ID, NAME, VNAME, QM, QMWARMW, EBEZ, MWSTAUSW) "
          "values (1, 1, '2011-01-01', '2011-12-31', '001001.00', 'Keller', 'Anna', 72.5, 70, 'EG links', 'J')");
        x("insert into HK_WOHN (ONR, ENR, WOHNVON, WOHNBIS, ABRFIRMA_ID, NAME, VNAME, QM, QMWARMW, EBEZ, MWSTAUSW) "
          "values (1, 2, '2011-01-01', '2011-12-31', '001002.00', 'Berger', 'Paul', 50, 50, 'EG rechts', 'N')");
        db().commitRetaining();
    }
    QString pdfText(const QString& typ, const std::shared_ptr<report::ReportRows>& zeilen)
    {
        const QByteArray layout = Kontrolllisten::layout(typ);
        EXPECT_FALSE(layout.isEmpty()) << typ.toStdString();
        const report::ReportDocument doc = report::prepareReport(layout, Kontrolllisten::binder(zeilen), {}, {});
        // The PDF's "ff" ligature reads back as one character.
        return dokumentText(doc, typ + QStringLiteral(".pdf")).replace(QChar(0xFB00), s("ff"));
    }
};

TEST_F(KontrolllistenTest, TheCostListShowsFuelStockLinesAndTheCostGroups)
{
    const QString t = pdfText(Kontrolllisten::kTypKosten, std::make_shared<report::ReportRows>(Kontrolllisten::kosten(db(), {2, 1})));
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(s("Kontrollliste vom:")));
    EXPECT_TRUE(t.contains(s("( B/K-Satz ZAVORO )")));
    EXPECT_TRUE(t.contains(s("001 -> Lindenhof, Hausweg 1, 12345 Hausort")));
    EXPECT_TRUE(t.contains(s("111111111")));
    EXPECT_TRUE(t.contains(s("01.01.2011 - 31.12.2011")));
    EXPECT_TRUE(t.contains(s("Öl in Liter")));
    // A start stock of 0 prints no start line though a value is stored; the end line with "s".
    EXPECT_FALSE(t.contains(s("Anfangsbestand:")));
    EXPECT_TRUE(t.simplified().contains(s("Endbestand: 1.800,000 Liter am 31.12.2011 1.080,00 s"))) << t.toStdString();
    EXPECT_TRUE(t.contains(s("Brennstoffkosten:")));
    EXPECT_TRUE(t.contains(s("Zusatzkosten Warmwasser:")));
    EXPECT_TRUE(t.contains(s("600,00 sFr")));
    EXPECT_TRUE(t.contains(s("1.000,000")));
    // Gas: its name, no start or end line; houses by number.
    EXPECT_TRUE(t.contains(s("Leichtes Erdgas in m³")));
    EXPECT_EQ(t.count(s("Endbestand:")), 1);
    EXPECT_LT(t.indexOf(s("001 -> Lindenhof")), t.indexOf(s("002 -> Gaswerk")));
    EXPECT_TRUE(t.contains(s("Seite 1")));
}

TEST_F(KontrolllistenTest, TheUnitListShowsUserNumbersAndVatOnlyForJ)
{
    const QString t = pdfText(Kontrolllisten::kTypWohn, std::make_shared<report::ReportRows>(Kontrolllisten::wohn(db(), {1})));
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(s("( L/M-Satz DTTECE )")));
    EXPECT_TRUE(t.contains(s("001001.00")));
    EXPECT_TRUE(t.contains(s("Keller")) && t.contains(s("Anna")));
    EXPECT_TRUE(t.contains(s("MwSt-Ausweisen:")));
    EXPECT_TRUE(t.contains(s("01.01.2011-31.12.2011")));
    EXPECT_TRUE(t.contains(s("72,50/70,00")));
    EXPECT_EQ(t.count(s(" Ja")), 1);
}

TEST(KontrolllistenTexte, FuelNamesUnitsAndCurrencyLetters)
{
    EXPECT_EQ(Kontrolllisten::brennstoffName(123), s("Pellets in kg"));
    EXPECT_EQ(Kontrolllisten::brennstoffName(84), s("Stadtgas in kWh"));
    EXPECT_EQ(Kontrolllisten::brennstoffName(142), s(" "));
    EXPECT_EQ(Kontrolllisten::brennstoffName(999), s(" "));
    EXPECT_EQ(Kontrolllisten::einheitText(201), s(" Liter"));
    EXPECT_EQ(Kontrolllisten::einheitText(83), s(" m³"));
    EXPECT_EQ(Kontrolllisten::einheitText(200), QString());
    EXPECT_EQ(Kontrolllisten::waehrungText(s("E")), s("EUR"));
    EXPECT_EQ(Kontrolllisten::waehrungText(s("D")), s("DM"));
    EXPECT_EQ(Kontrolllisten::waehrungText(s("s")), s("s"));
}


TEST_F(KontrolllistenTest, TheCoverLettersNameSenderAddresseeAndSubject)
{
    db().execute(s("update VERWALTER set VERWFIRMA='Hausverwaltung Sommer', VERWSTR='Amtsweg 1', VERWORT='80331 München', "
                   "VERWNAME='Eva Sommer', VERWTEL='089 123', VERWFAX=null, VERWMAIL='' where NR=1"));
    db().commitRetaining();
    Abrechnungsfirma f;
    f.firma = s("Wärmemess GmbH");
    f.str = s("Messweg 2");
    f.ort = s("10115 Berlin");
    f.kundenNr = s("4711");
    struct Fall {
        QString typ, betreff;
        const char* text;
    };
    const Fall faelle[] = {
        {Anschreiben::kTypKosten, Anschreiben::kBetreffKosten, "Anzahl der Disketten :"},
        {Anschreiben::kTypA, s("Objektdaten für den A-Satz zum elektronischen Datenaustausch (ARGE-Standard 3.0)"),
         "Achtung: Technische Information"},
    };
    // The second round with the module's administrator block: it fills what the
    // administrator's row leaves empty and overrides nothing.
    for (const bool mitBlock : {false, true}) {
        if (mitBlock)
            db().execute(s("insert into VERW (VERWNAME, VERWFIRMA, VERWSTR, VERWORT, VERWTEL, VERWFAX, VERWMAIL) values "
                           "('Otto Block', 'Block GmbH', 'Blockweg 9', '99999 Blockstadt', '0000', '089 999', 'post@sommer.de')"));
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.typ.toStdString() + (mitBlock ? " with the block" : ""));
            auto zeilen = std::make_shared<report::ReportRows>(Anschreiben::daten(db(), 1, f, fall.betreff));
            const QByteArray layout = Kontrolllisten::layout(fall.typ);
            ASSERT_FALSE(layout.isEmpty());
            const report::ReportDocument doc = report::prepareReport(layout, Anschreiben::binder(zeilen), {}, {});
            QDir().mkpath(outputDir());
            const QString pdf = outputDir() + u'/' + fall.typ + (mitBlock ? s("_Verwalterdaten") : QString()) + QStringLiteral(".pdf");
            ASSERT_TRUE(doc.writePdf(pdf));
            // The letter's page as a picture.
            const double dpi = 100;
            QImage seite(int(doc.pageSizeMm.width() / 25.4 * dpi), int(doc.pageSizeMm.height() / 25.4 * dpi), QImage::Format_RGB32);
            seite.setDotsPerMeterX(int(dpi / 0.0254));
            seite.setDotsPerMeterY(int(dpi / 0.0254));
            seite.fill(Qt::white);
            {
                QPainter maler(&seite);
                doc.paintPage(maler, 0);
            }
            EXPECT_TRUE(seite.save(outputDir() + u'/' + fall.typ + (mitBlock ? s("_Verwalterdaten") : QString()) + QStringLiteral(".png")));
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            p.waitForFinished();
            const QString t = QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0xFB00), s("ff")).simplified();
            EXPECT_TRUE(t.contains(s("Hausverwaltung Sommer Amtsweg 1 80331 München Eva Sommer"))) << t.toStdString();
            // Only the lines with a value.
            EXPECT_TRUE(t.contains(s("Tel.: 089 123")));
            EXPECT_EQ(t.contains(s("Fax: 089 999")), mitBlock);
            EXPECT_EQ(t.contains(s("Mail: post@sommer.de")), mitBlock);
            EXPECT_FALSE(t.contains(s("Block"))) << "the administrator's own fields stay";
            EXPECT_TRUE(t.contains(s("Wärmemess GmbH Messweg 2 10115 Berlin")));
            EXPECT_TRUE(t.contains(s("Kundennr.: 4711")));
            EXPECT_TRUE(t.contains(fall.betreff));
            EXPECT_TRUE(t.contains(s(fall.text)));
            EXPECT_TRUE(t.contains(s("Mit freundlichen Grüßen,")));
        }
    }
}

}
}
