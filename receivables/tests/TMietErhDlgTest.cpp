#include "core/testing/Druckmerker.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "core/CommandRegistry.h"
#include "core/report/ReportDocument.h"
#include "receivables/tests/ReceivablesFixture.h"
#include "receivables/tests/SollstellungslaufFixture.h"
#include "receivables/ui/TMietErhDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

namespace domv::test {
namespace {

// House 2 (tenants and owners) with two units; rents 500.00 and 487.30.
class TMietErhDlgTest : public SollstellungslaufTest {
protected:
    void SetUp() override
    {
        SollstellungslaufTest::SetUp();
        sollhaus(2);
        einheit(2, 1, QStringLiteral("EG links"));
        einheit(2, 2, QStringLiteral("EG rechts"));
        mieterDaten(2, 100100, {{QStringLiteral("BNAME"), QStringLiteral("Maier")}});
        mieterDaten(2, 100200, {{QStringLiteral("BNAME"), QStringLiteral("Huber")}});
        staffel(2, 100100, 1, {{QDate(2012, 1, 1), 500.0}});
        staffel(2, 100200, 1, {{QDate(2012, 1, 1), 487.3}});
        db().commitRetaining();
        Vars->AktONR = 2;
    }
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QLatin1String(name))->click(); }
};

TEST_F(TMietErhDlgTest, RentByThreePercentRoundedToWholeAmountsForAllUnits)
{
    TMietErhDlg dlg(*dm, *dm2);
    dlg.Heute = QDate(2013, 4, 10);
    bool durch = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(control<QRadioButton>(dlg, QStringLiteral("BewRButton"))->isChecked());
        EXPECT_EQ(control<QComboBox>(dlg, QStringLiteral("PosCBox"))->currentText(), QStringLiteral("Miete"));
        ASSERT_EQ(dlg.zeilen().size(), 2);
        control<QComboBox>(dlg, QStringLiteral("ComboBox1"))->setCurrentIndex(2);
        control<QLineEdit>(dlg, QStringLiteral("NumberEdit3"))->setText(QStringLiteral("3"));
        control<QComboBox>(dlg, QStringLiteral("ComboBox7"))->setCurrentIndex(2); // "Ganze"
        klick(dlg, "BitBtn1");
        EXPECT_EQ(messages.texts().value(0), QStringLiteral("Es sind keine Wohnungen ausgewählt. Markieren Sie einzelne Wohnungen in der "
                                                            "ersten Spalte der Liste oder klicken Sie die Schalter \"A\" und \"K\"."));
        klick(dlg, "BitBtn2");
        EXPECT_TRUE(messages.contains(QStringLiteral("Noch keine Erhöhung durchgeführt.")));
        klick(dlg, "AlleSButton");
        messages.answers = {mrYes};
        klick(dlg, "BitBtn1");
        EXPECT_TRUE(messages.contains(QStringLiteral("Erhöhung für 2 Wohnung(en) durchführen und neue Beträge ab Datum 01.05.2013")));
        EXPECT_TRUE(messages.contains(QStringLiteral("Die Position Miete wurde erhöht/angepaßt.")));
        auto* g = control<QTableWidget>(dlg, QStringLiteral("cxGridMietErh"));
        EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("515,00"));
        EXPECT_EQ(g->item(1, 6)->text(), QStringLiteral("502,00"));
        EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("01.05.2013"));
        bild(dlg, QStringLiteral("TMietErhDlg"));
        messages.messages.clear();
        // the circular letter goes to the correspondence's command with the house, the first line's account and tenants
        CommandCall brief;
        CommandRegistry::instance().add(QStringLiteral("ErhoehungRundschreiben"), [&](CommandCall& c) { brief = c; });
        klick(dlg, "BitBtn2");
        CommandRegistry::instance().remove(QStringLiteral("ErhoehungRundschreiben"));
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_EQ(brief.id, QStringLiteral("ErhoehungRundschreiben"));
        EXPECT_EQ(brief.onr, 2);
        EXPECT_EQ(brief.knr, 100100);
        EXPECT_EQ(brief.modus, 0);

        QString typ;
        report::ReportBinder binder;
        dlg.berichtDrucken = test::druckMerken(typ, binder);
        klick(dlg, "PrintBtn");
        EXPECT_EQ(typ, QStringLiteral("TMietErhDlg"));
        const report::ReportDocument doc = report::prepareReport(layout(typ), binder, {}, {});
        const QString pdf = outputDir() + QStringLiteral("/erhoehungen.pdf");
        EXPECT_TRUE(doc.writePdf(pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& erwartet : {QStringLiteral("Erhöhungen"), QStringLiteral("Position: Miete"), QStringLiteral("Erhöhung um: 3,00 %"),
                                        QStringLiteral("Huber"), QStringLiteral("502,00")})
            EXPECT_TRUE(text.contains(erwartet)) << erwartet.toStdString() << "\n" << text.toStdString();
        durch = true;
        dlg.accept();
    });
    dlg.exec();
    EXPECT_TRUE(durch);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select Z1 from BEWOHNER where ONR=2 and KNR=100100")).toDouble(), 515.0);
}

}
}
