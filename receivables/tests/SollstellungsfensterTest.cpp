#include "core/testing/Druckmerker.h"
#include "core/CommandRegistry.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "masterdata/tests/StammdatenFixture.h"
#include "receivables/tests/SollstellungslaufFixture.h"
#include "receivables/ui/ReceivablesRegistration.h"
#include "receivables/ui/TASollstDlg.h"
#include "receivables/ui/TSSollStateDlg.h"
#include "accounting/tests/BerichtPdf.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

namespace domv::test {
namespace {

class Sollstellungsfenster : public SollstellungslaufTest {
protected:
    void SetUp() override
    {
        SollstellungslaufTest::SetUp();
        sollhaus(1);
        einheit(1, 1);
        db().execute(QStringLiteral("update BEWOHNER set BNAME='Maier', BVNAME='Max', SOLLTAG=15, BLASTJA='J', BEWSTATUS=0 "
                                    "where ONR=1 and KNR=100100"));
        staffel(1, 100100, 1, {{QDate(2010, 1, 1), 500.0}});
        sollhaus(2);
        db().commitRetaining();
        Vars->AktONR = 1;
    }
};

TEST_F(Sollstellungsfenster, TheCommandPostsMayAndShowsTheResult)
{
    registerReceivables(nullptr);
    bool gesehen = false;
    beiDialog<TASollstDlg>([&](TASollstDlg& d) {
        gesehen = true;
        control<QComboBox>(d, QStringLiteral("JahrCBox"))->setCurrentText(QStringLiteral("2010"));
        control<QComboBox>(d, QStringLiteral("MonatCBox"))->setCurrentText(QStringLiteral("Mai"));
        auto* knopf = control<QPushButton>(d, QStringLiteral("BitBtnSollstellen"));
        EXPECT_EQ(knopf->text(), QStringLiteral("&Sollstellen (Mai 2010)"));
        EXPECT_EQ(control<QComboBox>(d, QStringLiteral("HausCBox"))->currentData().toInt(), 1);
        for (int m = 1; m <= 12; ++m)
            EXPECT_TRUE(control<QToolButton>(d, QStringLiteral("SpeedButton%1").arg(m))->isHidden());
        bild(d, QStringLiteral("TASollstDlg_eingabe"));

        knopf->click();
        auto* grid = control<QTableView>(d, QStringLiteral("cxGridASollst"));
        EXPECT_TRUE(grid->isVisible());
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("StatusLabel"))->text(), QStringLiteral("Folgende Sollstellungen wurden erstellt:"));
        EXPECT_TRUE(control<QPushButton>(d, QStringLiteral("btnDrucken"))->isVisible());
        EXPECT_TRUE(control<QPushButton>(d, QStringLiteral("dxBarLargeButtonWeitere"))->isVisible());
        bild(d, QStringLiteral("TASollstDlg_ergebnis"));

        // Back to the input page: May of house 1 is posted, house 2 not.
        control<QPushButton>(d, QStringLiteral("dxBarLargeButtonWeitere"))->click();
        EXPECT_FALSE(grid->isVisible());
        control<QRadioButton>(d, QStringLiteral("AlleORButton"))->click();
        EXPECT_FALSE(control<QToolButton>(d, QStringLiteral("SpeedButton5"))->isHidden());
        EXPECT_TRUE(control<QToolButton>(d, QStringLiteral("SpeedButton6"))->isHidden());
        bild(d, QStringLiteral("TASollstDlg_alle"));
        QStringList liste;
        beiDialog<TSSollStateDlg>([&](TSSollStateDlg& s) {
            auto* l = control<QTreeWidget>(s, QStringLiteral("TabListBox1"));
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                liste << l->topLevelItem(i)->text(1);
            control<QPushButton>(s, QStringLiteral("OKBtn"))->click();
        });
        control<QToolButton>(d, QStringLiteral("SpeedButton5"))->click();
        EXPECT_EQ(liste, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    CommandCall call;
    call.modus = 0;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("TASollstDlg"), QStringLiteral("Automatische Sollstellung"), call));
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(call.ergebnis, 1);
    EXPECT_EQ(smonat(1), QStringLiteral("000010000000"));
    EXPECT_EQ(buchungen(1), 1);
}

TEST_F(Sollstellungsfenster, NothingDueReturnsToTheInputPage)
{
    TASollstDlg d(db());
    d.vorbereiten();
    control<QComboBox>(d, QStringLiteral("JahrCBox"))->setCurrentText(QStringLiteral("2010"));
    control<QComboBox>(d, QStringLiteral("MonatCBox"))->setCurrentText(QStringLiteral("Februar"));
    for (int knr : {60000, 60010, 60020, 60030, 60100, 60110})
        vzArt(1, knr, 2, 1);
    db().commitRetaining();
    d.show();
    control<QPushButton>(d, QStringLiteral("BitBtnSollstellen"))->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Es müssen keine Zahlungen in diesem Monat geleistet werden.")));
    EXPECT_TRUE(control<QWidget>(d, QStringLiteral("cxTabSheet1"))->isVisible());
    EXPECT_TRUE(control<QWidget>(d, QStringLiteral("PanelHaus"))->isVisible());
    EXPECT_EQ(smonat(1), QStringLiteral("010000000000"));
    EXPECT_EQ(buchungen(), 0);
}

TEST_F(Sollstellungsfenster, ThePrintOfTheResultUsesTheShippedLayout)
{
    TASollstDlg d(db());
    QString typ;
    report::ReportBinder binder;
    d.berichtDrucken = test::druckMerken(typ, binder);
    d.vorbereiten();
    control<QComboBox>(d, QStringLiteral("JahrCBox"))->setCurrentText(QStringLiteral("2010"));
    control<QComboBox>(d, QStringLiteral("MonatCBox"))->setCurrentText(QStringLiteral("Mai"));
    d.show();
    control<QPushButton>(d, QStringLiteral("BitBtnSollstellen"))->click();
    control<QPushButton>(d, QStringLiteral("btnDrucken"))->click();
    ASSERT_EQ(typ, QStringLiteral("TASollstDlg"));
    EXPECT_EQ(report::Berichtstexte.BerichtTitel, QStringLiteral("Liste der erstellten Sollstellungen"));
    EXPECT_TRUE(report::Berichtstexte.BerichtHaus.startsWith(QStringLiteral("Haus: 001")));

    const QByteArray layout = test::mitgelieferteVorlage(typ);
    ASSERT_FALSE(layout.isEmpty());
    const report::ReportDocument doc = report::prepareReport(layout, binder, report::Berichtstexte, report::ReportEnvironment());
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.writePdf(outputDir() + QStringLiteral("/receivables_sollstellungen.pdf")));
}

TEST_F(Sollstellungsfenster, TheStatusListSaysYesOrNoPerHouse)
{
    db().execute(QStringLiteral("insert into SOLLGEST (ONR, JAHR, SMONAT) values (1, 2010, '000010000000')"));
    TSSollStateDlg dlg(db());
    dlg.fuellen(2010, 5, false, 1);
    auto* liste = control<QTreeWidget>(dlg, QStringLiteral("TabListBox1"));
    ASSERT_EQ(liste->topLevelItemCount(), 2);
    EXPECT_EQ(liste->topLevelItem(0)->text(1), QStringLiteral("Ja"));
    EXPECT_EQ(liste->topLevelItem(1)->text(1), QStringLiteral("Nein")); // no row for 2010
    EXPECT_EQ(control<QGroupBox>(dlg, QStringLiteral("cxGroupBox1"))->title(), QStringLiteral("Monat Mai 2010"));
    dlg.show();
    bild(dlg, QStringLiteral("TSSollStateDlg"));
}

}
}
