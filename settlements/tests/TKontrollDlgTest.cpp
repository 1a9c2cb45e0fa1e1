// The window "Kontroll-Listen" with its two small dialogs, and the shares
// overview "Übersicht der Abrechnungsanteile", as a property manager uses them.
#include "settlements/tests/Abrechnungshaus.h"
#include "settlements/Kontrolllisten.h"
#include "settlements/ui/TAbrAnteileKontDlg.h"
#include "settlements/ui/TEigUstAuswDlg.h"
#include "settlements/ui/TKontrollDlg.h"
#include "settlements/ui/TUmKonWasForm.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "core/report/ReportTexts.h"
#include "core/testing/TestSupport.h"
#include "masterdata/Zaehlerstaende.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace domv::test {
namespace {

namespace K = Kontrolllisten;

class TKontrollDlgTest : public AbrechnungshausTest {
protected:
    struct Druck {
        QString typ;
        int zeilen = -1;
    };
    std::vector<Druck> drucke;
    BerichtDrucken fangen()
    {
        return [this](const QString& typ, const report::ReportBinder&) { drucke.push_back({typ, -1}); };
    }
    void waehlen(TKontrollDlg& dlg, int nr)
    {
        auto* l = control<QListWidget>(dlg, QStringLiteral("ListBox1"));
        for (int i = 0; i < l->count(); ++i)
            if (K::eintragNummer(l->item(i)->text()) == nr) {
                l->setCurrentRow(i);
                return;
            }
        ADD_FAILURE() << "no entry " << nr;
    }
    // Answers the next modal TUmKonWasForm: checks, screenshots and clicks "&Weiter".
    void umKonWasBeantworten(std::function<void(TUmKonWasForm&)> pruefen)
    {
        QTimer::singleShot(0, [pruefen] {
            auto* f = qobject_cast<TUmKonWasForm*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            pruefen(*f);
            control<QPushButton>(*f, QStringLiteral("OKBtn"))->click();
        });
    }
};

TEST_F(TKontrollDlgTest, RentalHouseSevenEntriesNoPanelBalancesForTenants)
{
    abrechnungshausAnlegen();
    laufVorbereiten();
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    Land = 1;
    TKontrollDlg dlg(db());
    dlg.berichtDrucken = [this](const QString& typ, const report::ReportBinder&) { drucke.push_back({typ, 0}); };
    dlg.vorbereiten();
    auto* l = control<QListWidget>(dlg, QStringLiteral("ListBox1"));
    EXPECT_EQ(l->count(), 7);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kontroll-Listen"));
    dlg.show();
    EXPECT_FALSE(control<QGroupBox>(dlg, QStringLiteral("Panel1"))->isVisible());
    bild(dlg, QStringLiteral("TKontrollDlg"));
    waehlen(dlg, 1);
    dlg.OKBtnClick();
    ASSERT_EQ(drucke.size(), 1u);
    EXPECT_EQ(drucke[0].typ, QStringLiteral("TAbrSaldenListe"));

    // The lists go to the lists window with group and list.
    std::vector<std::array<int, 3>> listen;
    dlg.listeAnzeigen = [&](int g, int t, int onr) { listen.push_back({g, t, onr}); };
    waehlen(dlg, 7);
    dlg.OKBtnClick();
    ASSERT_EQ(listen.size(), 1u);
    EXPECT_EQ(listen[0], (std::array<int, 3>{1, 7, kHaus}));

    // The allocation control list from the window, all positions.
    IniFile(TVars::DomvIniFileName()).writeBool(QStringLiteral("UMKONWAS"), QStringLiteral("ALLE"), true);
    umKonWasBeantworten([](TUmKonWasForm& f) {
        EXPECT_TRUE(control<QRadioButton>(f, QStringLiteral("RadioButton1"))->isChecked());
        bild(f, QStringLiteral("TUmKonWasForm"));
    });
    waehlen(dlg, 5);
    dlg.OKBtnClick();
    ASSERT_EQ(drucke.size(), 2u);
    EXPECT_EQ(drucke[1].typ, QStringLiteral("TUmlKontroll"));
    EXPECT_EQ(report::Berichtstexte.BerichtErg2, K::summenText(K::Umlagekontrolle(db(), kHaus, true).differenz(), QStringLiteral("€")));
    EXPECT_EQ(report::Berichtstexte.BerichtErg1, QStringLiteral("13.805,29 €"));

    // A stored position beyond the list leaves the first one selected; the
    // single position prints with its own layout.
    IniFile ini(TVars::DomvIniFileName());
    ini.writeBool(QStringLiteral("UMKONWAS"), QStringLiteral("ALLE"), false);
    ini.writeInteger(QStringLiteral("UMKONWAS"), QStringLiteral("NR"), 99);
    umKonWasBeantworten([](TUmKonWasForm& f) {
        EXPECT_TRUE(control<QRadioButton>(f, QStringLiteral("RadioButton2"))->isChecked());
        EXPECT_EQ(control<QListWidget>(f, QStringLiteral("ListBox1"))->currentRow(), 0);
    });
    dlg.OKBtnClick();
    ASSERT_EQ(drucke.size(), 3u);
    EXPECT_EQ(drucke[2].typ, QStringLiteral("TUmlKontroll1"));
}

TEST_F(TKontrollDlgTest, MixedHousePanelAndMessagesWithoutARun)
{
    haus(2, 2);
    aktuellesHaus(2);
    Land = 1;
    TKontrollDlg dlg(db());
    dlg.berichtDrucken = fangen();
    int ustGerufen = 0;
    dlg.ustAusweis = [&](int) { ++ustGerufen; };
    dlg.EintragIndex = 0;
    dlg.vorbereiten();
    dlg.show();
    EXPECT_EQ(control<QListWidget>(dlg, QStringLiteral("ListBox1"))->count(), 8);
    auto* panel = control<QGroupBox>(dlg, QStringLiteral("Panel1"));
    EXPECT_TRUE(panel->isVisible());
    auto* beide = control<QRadioButton>(dlg, QStringLiteral("RadioButton3"));
    EXPECT_TRUE(beide->isVisible());
    beide->setChecked(true);

    MessageRecorder meldungen;
    dlg.OKBtnClick();
    EXPECT_TRUE(meldungen.contains(K::kMsgKeineSalden));
    EXPECT_TRUE(drucke.empty());

    waehlen(dlg, 2);
    EXPECT_FALSE(panel->isVisible()) << "the journal hides the panel";
    EXPECT_TRUE(control<QRadioButton>(dlg, QStringLiteral("RadioButton1"))->isChecked()) << "both hidden while chosen: tenants";

    waehlen(dlg, 5);
    dlg.OKBtnClick();
    EXPECT_TRUE(meldungen.contains(K::kMsgUmlKontrolleLeer));
    EXPECT_TRUE(drucke.empty());
    waehlen(dlg, 8);
    dlg.OKBtnClick();
    EXPECT_EQ(ustGerufen, 1);

    // The main window's button says it in a task dialog.
    EXPECT_FALSE(TUmKonWasForm::Drucken(db(), 2, QString(), false, nullptr, fangen()));
    EXPECT_TRUE(meldungen.contains(K::kUmlKontrolleLeer));
    EXPECT_TRUE(drucke.empty());

    // The kept entry survives the next show.
    dlg.vorbereiten();
    EXPECT_EQ(control<QListWidget>(dlg, QStringLiteral("ListBox1"))->currentRow(), 7);
}

TEST_F(TKontrollDlgTest, VatStatementDialog)
{
    haus(4, 1);
    TEigUstAuswDlg leer(db(), 4);
    leer.berichtDrucken = fangen();
    leer.laden();
    MessageRecorder meldungen;
    leer.OKBtnClick();
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Es wurde noch keine Abrechnung für gewerbliche Eigentümer durchgeführt.")));
    EXPECT_TRUE(drucke.empty());

    for (int knr : {200100, 200200})
        db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, KNRSTR, KBEZ, MWSTAUS) values (4, :K, :KS, 'Kanzlei', 19)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("KS"), TVars::KNRToStr(knr)}});
    TEigUstAuswDlg dlg(db(), 4);
    dlg.berichtDrucken = fangen();
    dlg.show();
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("Label1"))->text(), QStringLiteral("2 Eigentümer"));
    bild(dlg, QStringLiteral("TEigUstAuswDlg"));
    dlg.OKBtnClick();
    ASSERT_EQ(drucke.size(), 1u);
    EXPECT_EQ(drucke[0].typ, QStringLiteral("TEigUstAusw"));
}

class TAbrAnteileKontDlgTest : public AbrechnungshausTest {};

TEST_F(TAbrAnteileKontDlgTest, ANewUserCorrectsAShareInTheOverview)
{
    abrechnungshausAnlegen();
    db().execute(QStringLiteral("update BUSCHLU set EINHEIT='m²' where ONR=1 and NR=1"));
    db().execute(QStringLiteral("update ANTEILE set S1=10 where ONR=1 and KNR=100100"));
    db().execute(QStringLiteral("update OBJEKTE set BKVON='2013-01-01', BKBIS='2013-12-31' where ONR=1"));
    db().commitRetaining();
    Vars->LoadUmlageschluessel(kHaus, false, db());
    dm->RepairKeys();

    TAbrAnteileKontDlg dlg(db(), kHaus, false, 1, kVon, kBis);
    dlg.show();
    auto* tabs = control<QTabWidget>(dlg, QStringLiteral("cxPageControl1"));
    EXPECT_FALSE(tabs->isTabVisible(0)) << "a rental house has no owners' tab";
    EXPECT_TRUE(tabs->isTabVisible(1));
    auto* combo = control<QComboBox>(dlg, QStringLiteral("cxComboBoxBew"));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("01 - Wohnfläche (m²)"));
    auto* grid = control<QTableWidget>(dlg, QStringLiteral("cxGridBew"));
    ASSERT_EQ(grid->rowCount(), 5) << "proportional key: the current tenants";
    EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), QStringLiteral("Anteil"));
    EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("10,0000"));
    auto* fuss = control<QLabel>(dlg, QStringLiteral("FussBew"));
    const double vorher = dlg.summe();
    EXPECT_EQ(fuss->text(), QStringLiteral("%1").arg(QLocale(QLocale::German).toString(vorher, 'f', 4)));
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("dxStatusBar1"))->text(), QStringLiteral("5 Datensätze"));
    bild(dlg, QStringLiteral("TAbrAnteileKontDlg_Anteile"));

    grid->item(0, 4)->setText(QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(dlg.summe(), vorher + 2.5);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select S1 from ANTEILE where ONR=1 and KNR=100100")).toDouble(), 12.5);
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select S1 from ANTEILE where ONR=1 and KNR=100100")).toDouble(), 12.5) << "committed at once";

    // Text that is no number is refused and the share stays.
    MessageRecorder meldungen;
    grid->item(1, 4)->setText(QStringLiteral("zwölf"));
    EXPECT_EQ(meldungen.messages.size(), 1u);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select S1 from ANTEILE where ONR=1 and KNR=100200")).toDouble(), 60);

    // Enter takes a typed share and moves to the next row; on a row not being edited it moves as well.
    grid->setCurrentCell(2, 4);
    grid->editItem(grid->item(2, 4));
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("7"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select S1 from ANTEILE where ONR=1 and KNR=100300")).toDouble(), 7);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 4);

    // Closing runs the repair: the house total is the sum of the current shares.
    db().execute(QStringLiteral("update OBJEKTE set GA1=0 where ONR=1"));
    dlg.resize(1111, 777);
    dlg.accept();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select GA1 from OBJEKTE where ONR=1")).toDouble(),
                     wert(QStringLiteral("select sum(S1) from ANTEILE where ONR=1")).toDouble());
    // The next opening takes the size the window was left with.
    TAbrAnteileKontDlg wieder(db(), kHaus, false, 1, kVon, kBis);
    EXPECT_EQ(wieder.size(), QSize(1111, 777));
}

TEST_F(TAbrAnteileKontDlgTest, MeterModeConsumptionOnlyAndNoKeys)
{
    abrechnungshausAnlegen();
    db().execute(QStringLiteral("update OBJEKTE set ZAEHLNAM1='Kaltwasser', ZAEHLEINH1='m³' where ONR=1"));
    Zaehlerstaende::anfangUndEndeMerken(kHaus, false, db());
    {
        TAbrAnteileKontDlg dlg(db(), kHaus, true, 1, kVon, kBis);
        dlg.show();
        auto* combo = control<QComboBox>(dlg, QStringLiteral("cxComboBoxBew"));
        EXPECT_EQ(combo->itemText(0), QStringLiteral("01 - Zähler \"Kaltwasser\" (m³)"));
        auto* grid = control<QTableWidget>(dlg, QStringLiteral("cxGridBew"));
        EXPECT_TRUE(grid->isColumnHidden(3));
        EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), QStringLiteral("Verbrauch"));
        EXPECT_EQ(grid->rowCount(), 6) << "every tenant of the period, the one who moved out too";
        bild(dlg, QStringLiteral("TAbrAnteileKontDlg_Zaehler"));
    }
    // A house without keys in use.
    haus(6, 1);
    TAbrAnteileKontDlg leer(db(), 6, false, 2, kVon, kBis);
    EXPECT_EQ(control<QComboBox>(leer, QStringLiteral("cxComboBoxEig"))->itemText(0), QStringLiteral("Keine Anteile angegeben."));
    EXPECT_EQ(control<QTableWidget>(leer, QStringLiteral("cxGridEig"))->rowCount(), 0);
    auto* tabs = control<QTabWidget>(leer, QStringLiteral("cxPageControl1"));
    EXPECT_TRUE(tabs->isTabVisible(0));
    EXPECT_FALSE(tabs->isTabVisible(1)) << "an owners' association has no tenants' tab";
}

}
}
