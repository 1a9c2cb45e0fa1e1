#include "accounting/tests/BerichtPdf.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "core/report/ReportData.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "receivables/tests/ManuelleSollstellungFixture.h"
#include "receivables/ui/TNKGUTNzDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include "core/CommandRegistry.h"

namespace domv::test {
namespace {

using G = GuthabenNachzahlungen;

// The settlement results of house 1: an arrear of tenant 100100, a credit of owner 200100.
class TNKGUTNzDlgTest : public ManuelleSollstellungTest {
protected:
    void SetUp() override
    {
        ManuelleSollstellungTest::SetUp();
        SEPAFormat = true;
        db().execute(QStringLiteral("update BANKEN set INHABER = 'WEG Parkhaus', IBAN = 'DE12500105170648489890', BIC = 'INGDDEFFXXX'"));
        ergebnis(100100, QStringLiteral("Maier"), -150.0);
        ergebnis(200100, QStringLiteral("Ernst"), 40.0);
    }
    void TearDown() override
    {
        SEPAFormat = false;
        ManuelleSollstellungTest::TearDown();
    }
    void ergebnis(int knr, const QString& name, double geserg)
    {
        db().execute(QStringLiteral("insert into NKGUTNA (ONR, KNR, KNRSTR, KBEZ, ABRVON, ABRBIS, GESERG, STATUS, SOLLG) "
                                    "values (1, :KNR, :KS, :KB, '2023-01-01', '2023-12-31', :G, 0, 'N')"),
                     {{QStringLiteral("KNR"), knr}, {QStringLiteral("KS"), TVars::KNRToStr(knr)}, {QStringLiteral("KB"), name},
                      {QStringLiteral("G"), geserg}});
        db().commitRetaining();
    }
    static QString text(QWidget& w, const char* name) { return control<QLabel>(w, QString::fromLatin1(name))->text(); }
};

TEST_F(TNKGUTNzDlgTest, BothPagesShowTheirRowsTotalsAndPeriod)
{
    TNKGUTNzDlg dlg(db(), *dm2);
    dlg.HausNr = 1;
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dm2->NKNachzIBDataSet.recordCount(), 1);
    EXPECT_EQ(dm2->NKGuthIBDataSet.recordCount(), 1);
    EXPECT_EQ(text(dlg, "NachzLabel1"), QStringLiteral("150,00 €"));
    EXPECT_EQ(text(dlg, "GuthLabel1"), QStringLiteral("40,00 €"));
    EXPECT_EQ(text(dlg, "GesamtLabel1"), QStringLiteral("-110,00 €"));
    EXPECT_EQ(text(dlg, "GesamtLabel2"), QStringLiteral("-110,00 €"));
    EXPECT_EQ(text(dlg, "LabelAbrNachz"), QStringLiteral("Abrechnung vom 01.01.2023 bis 31.12.2023"));
    EXPECT_EQ(text(dlg, "dxStatusBar1"), QStringLiteral(" Nachzahlungen: 1     Guthaben: 1"));
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("NZTextEnterEdit"))->text(), QStringLiteral("Nachz. aus Abr."));
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("GuthTextEnterEdit"))->text(), QStringLiteral("Guth. aus Abr."));
    EXPECT_EQ(dm2->NKNachzIBDataSet.text(0, QStringLiteral("STATUS")), QStringLiteral("Nicht sollgestellt"));
    bild(dlg, QStringLiteral("TNKGUTNzDlg_Nachzahlungen"));
    control<QTabWidget>(dlg, QStringLiteral("cxPageControl1"))->setCurrentIndex(1);
    bild(dlg, QStringLiteral("TNKGUTNzDlg_Guthaben"));

    // Leaving one date sets the other.
    auto* d1 = control<QDateEdit>(dlg, QStringLiteral("cxDateEdit1"));
    d1->setDate(QDate(2024, 3, 1));
    emit d1->editingFinished();
    EXPECT_EQ(control<QDateEdit>(dlg, QStringLiteral("cxDateEdit2"))->date(), QDate(2024, 3, 1));
    dlg.accept();
}

TEST_F(TNKGUTNzDlgTest, PostingCreditsMakesTheOrderAndAsksBeforeASecondTime)
{
    TNKGUTNzDlg dlg(db(), *dm2);
    dlg.HausNr = 1;
    dlg.show();
    QApplication::processEvents();
    messages.answers = {mrYes, mrOk};
    dlg.GuthabenSollstellen(-1, 0);
    EXPECT_TRUE(messages.contains(G::kErledigtGuth));
    EXPECT_EQ(value(QStringLiteral("select count(*) from AUFTRAG where KNR = 200100 and OP is not null")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select STATUS from NKGUTNA where KNR = 200100")).toInt(), 1);
    EXPECT_EQ(dm2->NKGuthIBDataSet.text(0, QStringLiteral("STATUS")), QStringLiteral("Sollgestellt/Überw. erstellt"));

    messages.messages.clear();
    messages.answers = {mrNo};
    dlg.GuthabenSollstellen(-1, 5);
    EXPECT_TRUE(messages.contains(G::kFrageErneutGuth));
    EXPECT_EQ(value(QStringLiteral("select count(*) from AUFTRAG")).toInt(), 1) << "No: no second order";
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL = 200100")).toInt(), 1);
}

TEST_F(TNKGUTNzDlgTest, PostingArrearsAsksAndReportsTheCount)
{
    TNKGUTNzDlg dlg(db(), *dm2);
    dlg.HausNr = 1;
    dlg.show();
    QApplication::processEvents();
    messages.answers = {mrNo};
    dlg.NachzahlungenSollstellen(-1, 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 0) << "No to the warning posts nothing";
    messages.answers = {mrYes, mrOk};
    dlg.NachzahlungenSollstellen(-1, 0);
    EXPECT_TRUE(messages.contains(G::erledigtNachz(1)));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL = 100100 and KHABEN = 60090")).toInt(), 1);
    // Again with the posted row under the cursor: the re-posting question first.
    messages.messages.clear();
    messages.answers = {mrNo};
    dlg.NachzahlungenSollstellen(-1, 2);
    EXPECT_TRUE(messages.contains(G::kFrageErneutNachz));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 1);
}

TEST_F(TNKGUTNzDlgTest, DeletingTheMarkedRowAsksWithItsName)
{
    TNKGUTNzDlg dlg(db(), *dm2);
    dlg.HausNr = 1;
    dlg.show();
    QApplication::processEvents();
    messages.answers = {mrNo};
    dlg.Loeschen(false, G::Loeschen::Markierte);
    EXPECT_TRUE(messages.contains(QStringLiteral("Nachzahlung für \"Maier\" aus dieser Liste wirklich löschen?")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from NKGUTNA")).toInt(), 2);
    messages.answers = {mrYes};
    dlg.Loeschen(false, G::Loeschen::Markierte);
    EXPECT_EQ(value(QStringLiteral("select count(*) from NKGUTNA")).toInt(), 1);
    EXPECT_EQ(text(dlg, "NachzLabel1"), QStringLiteral("0,00 €"));
    messages.messages.clear();
    dlg.Loeschen(false, G::Loeschen::Alle);
    EXPECT_TRUE(messages.contains(G::kMsgNachzLeer));
    // Owners only: the credit of the owner goes.
    messages.answers = {mrYes};
    dlg.Loeschen(true, G::Loeschen::Eigentuemer);
    EXPECT_EQ(value(QStringLiteral("select count(*) from NKGUTNA")).toInt(), 0);
}

TEST_F(TNKGUTNzDlgTest, ThePrintListsCreditsAndArrearsWithTheirTotalsAndKeepsTheList)
{
    TNKGUTNzDlg dlg(db(), *dm2);
    dlg.HausNr = 1;
    dlg.KostenInklRuecklagen = true;
    QString typ;
    report::ReportBinder binder;
    dlg.berichtDrucken = [&](const QString& t, const report::ReportBinder& b) {
        typ = t;
        binder = b;
        EXPECT_EQ(dm2->NKNachzIBDataSet.recordCount(), 2) << "all rows of the house while printing";
    };
    dlg.show();
    QApplication::processEvents();
    dlg.PrintBtnClick();
    ASSERT_EQ(typ, QStringLiteral("TNKGutNzDlg"));
    EXPECT_EQ(dm2->NKNachzIBDataSet.recordCount(), 1) << "the arrears again afterwards";
    const QByteArray layout = test::mitgelieferteVorlage(typ);
    ASSERT_FALSE(layout.isEmpty());
    const report::ReportDocument doc = report::prepareReport(layout, binder, report::Berichtstexte, report::ReportEnvironment());
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.writePdf(outputDir() + QStringLiteral("/receivables_guthaben_nachzahlungen.pdf")));
    dlg.accept();
}

TEST_F(TNKGUTNzDlgTest, AHouseWithoutResultsSaysSo)
{
    db().execute(QStringLiteral("delete from NKGUTNA"));
    db().commitRetaining();
    TNKGUTNzDlg dlg(db(), *dm2);
    dlg.HausNr = 1;
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(messages.contains(QStringLiteral("Für das ausgewählte Haus wurde keine Abrechnung durchgeführt.")));
    EXPECT_EQ(dm2->NKNachzIBDataSet.recordCount(), 0);
    EXPECT_EQ(dm2->NKGuthIBDataSet.recordCount(), 0);
}

TEST_F(TNKGUTNzDlgTest, TheCommandOpensTheWindowOnTheCurrentHouseAndClosesTheLists)
{
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TNKGUTNzDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        gezeigt = true;
        EXPECT_EQ(d->HausNr, 1);
        EXPECT_TRUE(d->KostenInklRuecklagen);
        EXPECT_EQ(dm2->NKGuthIBDataSet.recordCount(), 1);
        d->accept();
    });
    CommandCall call;
    call.onr = 1;
    TNKGUTNzDlg::Befehl(nullptr, call, true);
    ASSERT_TRUE(gezeigt);
    EXPECT_FALSE(dm2->NKNachzIBDataSet.isOpen());
    EXPECT_FALSE(dm2->NKGuthIBDataSet.isOpen());
}

TEST_F(TNKGUTNzDlgTest, AFailedPostingIsReportedAndLeavesTheListAsItWas)
{
    fehlerBeiText(QStringLiteral("Nachz. aus Abr. Maier"));
    TNKGUTNzDlg dlg(db(), *dm2);
    dlg.HausNr = 1;
    dlg.show();
    QApplication::processEvents();
    messages.answers = {mrYes, mrOk};
    dlg.NachzahlungenSollstellen(-1, 0);
    ASSERT_FALSE(messages.messages.empty());
    const Message& m = messages.messages.back();
    EXPECT_EQ(m.instruction, QStringLiteral("Ein Fehler ist aufgetreten."));
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Die Nachzahlungen wurden nicht sollgestellt; es wurde nichts gespeichert.")));
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(dm2->NKNachzIBDataSet.text(0, QStringLiteral("STATUS")), QStringLiteral("Nicht sollgestellt"));
}

}
}
