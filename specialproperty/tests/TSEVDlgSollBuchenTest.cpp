// The sub-page "Sollstellungen buchen" of the special-property window, as a user works it.
#include "accounting/tests/BerichtPdf.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "specialproperty/ui/TSEVManSollDlg.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "receivables/ui/OnlineBuchungsmodus.h"
#include "specialproperty/ui/SpecialPropertyRegistration.h"
#include "specialproperty/SEVRegeln.h"
#include "specialproperty/tests/SEVFixture.h"
#include "specialproperty/ui/TSEVDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace domv::test {

class TSEVDlgSollBuchenTest : public SEVTest {
protected:
    // The window on the posting page of the automatic runs, the second bank kind chosen.
    static void buchungsseiteZeigen(TSEVDlg& dlg)
    {
        dlg.show();
        control<QListWidget>(dlg, QStringLiteral("ListView"))->setCurrentRow(TSEVDlg::Automatik);
        control<QTabWidget>(dlg, QStringLiteral("AutomatikPageControl"))->setCurrentIndex(2);
        control<QComboBox>(dlg, QStringLiteral("SollBuBankArtCBox"))->setCurrentIndex(1);
    }
    int sevknr = 0;
    void SetUp() override
    {
        SEVTest::SetUp();
        sevknr = hausMitVertrag();
    }
    int item(const QString& text, const QString& datum)
    {
        const int bnr = int(db().genId(QStringLiteral("SEVMIETEN_BNR_GEN")));
        db().execute(QStringLiteral("insert into SEVMIETEN (BNR, ONR, KNR, SEVKNR, DATUM, BELEGNR, BETRAG, TEXT, JAHRMONAT, STATUS, "
                                    "SEVBANKNR, MWST) values (:BNR, 1, 54, :SEVKNR, :D, 12, 119, :T, 202403, 0, 7, 19)"),
                     {{QStringLiteral("BNR"), bnr}, {QStringLiteral("SEVKNR"), sevknr}, {QStringLiteral("T"), text},
                      {QStringLiteral("D"), QDate::fromString(datum, QStringLiteral("dd.MM.yyyy"))}});
        db().commitRetaining();
        return bnr;
    }
};

TEST_F(TSEVDlgSollBuchenTest, ANewUserPostsOneItemAndItLeavesTheList)
{
    const int dach = item(QStringLiteral("Dachrinne"), QStringLiteral("15.03.2024"));
    item(QStringLiteral("Treppenhaus"), QStringLiteral("20.03.2024"));
    auto dlg = std::make_unique<TSEVDlg>(db());
    ASSERT_TRUE(dlg->vorbereiten());
    // The confirmation is answered with its own button, as the user would.
    QString titel;
    dlg->dialogZeigen = [&titel](QDialog& d) {
        d.show();
        titel = d.windowTitle();
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        return d.result();
    };
    dlg->show();
    control<QListWidget>(*dlg, QStringLiteral("ListView"))->setCurrentRow(TSEVDlg::Automatik);
    control<QTabWidget>(*dlg, QStringLiteral("AutomatikPageControl"))->setCurrentIndex(2);
    EXPECT_EQ(control<QLabel>(*dlg, QStringLiteral("LabelAuswahl"))->text(), QStringLiteral("Monatliche Verarbeitung - Sollstellungen buchen"));
    control<QComboBox>(*dlg, QStringLiteral("SollBuBankArtCBox"))->setCurrentIndex(1);
    auto* bank = control<QComboBox>(*dlg, QStringLiteral("SollBuBankCBox"));
    EXPECT_TRUE(bank->currentText().startsWith(QStringLiteral("SEV-Konto - "))) << bank->currentText().toStdString();
    auto* grid = control<QTableWidget>(*dlg, QStringLiteral("cxGridSEVSollBuch"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("Dachrinne"));
    EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("119,00 ") + Vars->Geldsymbol);
    control<QLineEdit>(*dlg, QStringLiteral("SollBuDatumMaskEdit"))->setText(QStringLiteral("05.04.2024"));
    grid->selectRow(0);
    bild(*dlg, QStringLiteral("TSEVDlgSollBuchen"));

    control<QPushButton>(*dlg, QStringLiteral("SollBuEinzelnBitBtn"))->click();
    EXPECT_EQ(titel, QStringLiteral("Sollstellung buchen"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("Treppenhaus"));
    EXPECT_EQ(value(QStringLiteral("select STATUS from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), dach}}).toInt(), 10);
    EXPECT_EQ(value(QStringLiteral("select DATUM from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), dach}}).toDate(), QDate(2024, 4, 5));

    // A date the window does not accept is refused when the field is left.
    control<QLineEdit>(*dlg, QStringLiteral("SollBuDatumMaskEdit"))->setText(QStringLiteral("31.02.2024"));
    EXPECT_FALSE(dlg->DatumPruefen(control<QLineEdit>(*dlg, QStringLiteral("SollBuDatumMaskEdit"))));
    EXPECT_EQ(messages.texts(), QStringList{SEVSollBuchung::kMsgDatumForm});
}

TEST_F(TSEVDlgSollBuchenTest, TheBatchPostsEveryRowWithTheChosenDate)
{
    item(QStringLiteral("Dachrinne"), QStringLiteral("15.03.2024"));
    item(QStringLiteral("Treppenhaus"), QStringLiteral("20.03.2024"));
    auto dlg = std::make_unique<TSEVDlg>(db());
    ASSERT_TRUE(dlg->vorbereiten());
    dlg->show();
    control<QListWidget>(*dlg, QStringLiteral("ListView"))->setCurrentRow(TSEVDlg::Automatik);
    control<QTabWidget>(*dlg, QStringLiteral("AutomatikPageControl"))->setCurrentIndex(2);
    control<QComboBox>(*dlg, QStringLiteral("SollBuBankArtCBox"))->setCurrentIndex(1);
    auto* grid = control<QTableWidget>(*dlg, QStringLiteral("cxGridSEVSollBuch"));
    ASSERT_EQ(grid->rowCount(), 2);
    control<QLineEdit>(*dlg, QStringLiteral("SollBuDatumMaskEdit"))->setText(QStringLiteral("05.04.2024"));

    messages.answers = {mrNo};
    control<QPushButton>(*dlg, QStringLiteral("SollBuStapelBitBtn"))->click();
    EXPECT_EQ(grid->rowCount(), 2) << "No leaves the list alone";
    messages.answers = {mrYes, mrOk};
    control<QPushButton>(*dlg, QStringLiteral("SollBuStapelBitBtn"))->click();
    EXPECT_EQ(messages.texts().last(), SEVSollBuchung::stapelErgebnisText(2));
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where STATUS=10")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where DATUM='2024-04-05'")),
              anzahl(QStringLiteral("select count(*) from BUCHUNG"))) << "every posting carries the page's date";
    EXPECT_GE(anzahl(QStringLiteral("select count(*) from BUCHUNG")), 2);
    EXPECT_TRUE(control<QPushButton>(*dlg, QStringLiteral("SollBuStapelBitBtn"))->isEnabled());
}

TEST_F(TSEVDlgSollBuchenTest, TheListPrintsAndANewItemIsShownAtOnce)
{
    item(QStringLiteral("Dachrinne"), QStringLiteral("15.03.2024"));
    item(QStringLiteral("Treppenhaus"), QStringLiteral("20.03.2024"));
    TSEVDlg dlg(db());
    ASSERT_TRUE(dlg.vorbereiten());
    buchungsseiteZeigen(dlg);
    auto* grid = control<QTableWidget>(dlg, QStringLiteral("cxGridSEVSollBuch"));
    ASSERT_EQ(grid->rowCount(), 2);

    QString typ, text;
    dlg.berichtDrucken = [&](const QString& t, const report::ReportBinder& binder) {
        typ = t;
        text = pdfText(t, binder, QStringLiteral("SEVSollBuPrint"));
    };
    control<QPushButton>(dlg, QStringLiteral("SollBuPrintBitBtn"))->click();
    EXPECT_EQ(typ, QStringLiteral("SEVSollBuPrint"));
    EXPECT_TRUE(text.contains(QStringLiteral("Anzeigen pro Konto: SEV-Konto - "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Dachrinne")));
    EXPECT_TRUE(text.contains(QStringLiteral("Treppenhaus")));
    EXPECT_TRUE(text.contains(QStringLiteral("S.001.00"))) << "the contract of each row";
    EXPECT_TRUE(text.contains(QStringLiteral("2 Sollstellung(en)")));

    // "&Neu": the dialog made an item dated before the others; the list stands on it.
    int neu = -1;
    dlg.dialogZeigen = [&](QDialog& d) {
        auto* man = qobject_cast<TSEVManSollDlg*>(&d);
        EXPECT_NE(man, nullptr);
        neu = item(QStringLiteral("Neue Sollstellung"), QStringLiteral("01.03.2024"));
        if (man)
            man->NeueBNR = neu;
        return int(QDialog::Accepted);
    };
    grid->selectRow(1);
    control<QPushButton>(dlg, QStringLiteral("NeueSollstellungBitBtn"))->click();
    ASSERT_EQ(grid->rowCount(), 3);
    const int zeile = grid->currentRow();
    ASSERT_GE(zeile, 0);
    EXPECT_EQ(dlg.sollBuZeilen().value(zeile).BNR, neu);
    EXPECT_EQ(grid->item(zeile, 3)->text(), QStringLiteral("Neue Sollstellung"));

    messages.messages.clear();
    db().execute(QStringLiteral("delete from SEVMIETEN"));
    db().commitRetaining();
    dlg.SollBuListeLaden();
    control<QPushButton>(dlg, QStringLiteral("SollBuPrintBitBtn"))->click();
    EXPECT_EQ(messages.texts(), QStringList{Vars->MsgListeLeer});
}

TEST_F(TSEVDlgSollBuchenTest, TheStatementAndContractButtonsActOnTheCurrentRow)
{
    item(QStringLiteral("Dachrinne"), QStringLiteral("15.03.2024"));
    const int s1 = item(QStringLiteral("Sammler 1"), QStringLiteral("16.03.2024"));
    const int s2 = item(QStringLiteral("Sammler 2"), QStringLiteral("17.03.2024"));
    db().execute(QStringLiteral("update SEVMIETEN set LBNR=700 where BNR in (:A, :B)"), {{QStringLiteral("A"), s1}, {QStringLiteral("B"), s2}});
    db().commitRetaining();
    Vertragsfenster fenster;
    QList<QVariantList>& editor = fenster.editor;
    QList<QVariantList>& auszug = fenster.auszug;
    TSEVDlg dlg(db());
    ASSERT_TRUE(dlg.vorbereiten());
    QList<int> gefragt; // the house each contract chooser stood on
    dlg.auswahlZeigen = [&](QDialog&) {
        gefragt << dlg.auswahl().AuswONR;
        dlg.auswahl().AuswSEVKNR = sevknr;
        return int(QDialog::Accepted);
    };
    buchungsseiteZeigen(dlg);
    auto* grid = control<QTableWidget>(dlg, QStringLiteral("cxGridSEVSollBuch"));
    ASSERT_EQ(grid->rowCount(), 2) << "the item and the collector";
    auto* kontoauszug = control<QPushButton>(dlg, QStringLiteral("BitBtnKontoAuszugSo"));
    auto* vertrag = control<QPushButton>(dlg, QStringLiteral("BitBtnVertragSB"));
    EXPECT_EQ(kontoauszug->text(), QStringLiteral("&Kontoauszug"));
    EXPECT_EQ(vertrag->text(), QStringLiteral("&Vertragsdaten"));
    const int einzeln = dlg.sollBuZeilen()[0].istSammler() ? 1 : 0;
    grid->selectRow(einzeln);
    bild(dlg, QStringLiteral("TSEVDlgSollBuchenKnoepfe"));

    // An item: its own contract, no question.
    kontoauszug->click();
    vertrag->click();
    EXPECT_EQ(auszug, (QList<QVariantList>{{1, sevknr}}));
    EXPECT_EQ(editor, (QList<QVariantList>{{1, sevknr}}));
    EXPECT_TRUE(gefragt.isEmpty());

    // A collector: the statement asks for the contract first, the editor has none to open.
    grid->selectRow(1 - einzeln);
    kontoauszug->click();
    EXPECT_EQ(gefragt, QList<int>{1}) << "the chooser stands on the collector's house";
    EXPECT_EQ(auszug.last(), (QVariantList{1, sevknr}));
    vertrag->click();
    EXPECT_EQ(messages.texts(), QStringList{Vars->MsgListeLeer});
    EXPECT_EQ(editor.size(), 1);

    // An empty list: the same, on the window's house.
    db().execute(QStringLiteral("delete from SEVMIETEN"));
    db().commitRetaining();
    dlg.SollBuListeLaden();
    ASSERT_EQ(grid->rowCount(), 0);
    dlg.auswahlZeigen = [&](QDialog&) {
        gefragt << dlg.auswahl().AuswONR;
        return int(QDialog::Rejected);
    };
    kontoauszug->click();
    EXPECT_EQ(gefragt, (QList<int>{1, dlg.HausONR}));
    EXPECT_EQ(auszug.size(), 2) << "Abbruch in the chooser shows no statement";
    vertrag->click();
    EXPECT_EQ(messages.texts(), (QStringList{Vars->MsgListeLeer, Vars->MsgListeLeer}));
}

TEST_F(TSEVDlgSollBuchenTest, OnlineBankingPostsOnlyTheCollectorItsLinePays)
{
    bank(8, 1, 1200, 0, QStringLiteral("Zweitkonto"));
    db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 8, 1200)"));
    const int a = item(QStringLiteral("Sammler A1"), QStringLiteral("15.03.2024"));
    const int b = item(QStringLiteral("Sammler A2"), QStringLiteral("16.03.2024"));
    const int c = item(QStringLiteral("Sammler B"), QStringLiteral("17.03.2024"));
    const int d = item(QStringLiteral("Einzeln"), QStringLiteral("18.03.2024"));
    db().execute(QStringLiteral("update SEVMIETEN set LBNR=600 where BNR in (:A, :B)"), {{QStringLiteral("A"), a}, {QStringLiteral("B"), b}});
    db().execute(QStringLiteral("update SEVMIETEN set LBNR=601, SEVBANKNR=8 where BNR=:C"), {{QStringLiteral("C"), c}});
    db().commitRetaining();
    registerSpecialProperty(nullptr);
    // The posting page shows the other account meanwhile.
    TSEVDlg dlg(db());
    ASSERT_TRUE(dlg.vorbereiten());
    buchungsseiteZeigen(dlg);
    auto* bankWahl = control<QComboBox>(dlg, QStringLiteral("SollBuBankCBox"));
    for (int i = 0; i < bankWahl->count(); ++i)
        if (bankWahl->itemText(i).startsWith(QStringLiteral("Zweitkonto")))
            bankWahl->setCurrentIndex(i);
    ASSERT_TRUE(bankWahl->currentText().startsWith(QStringLiteral("Zweitkonto")));

    const auto hook = OnlineBuchungsmodus::sevSollstellungBuchenStandard().funktion();
    ASSERT_TRUE(hook) << "installed by the registration";
    EXPECT_TRUE(hook(600, 7, QDate(2024, 4, 12))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where LBNR=600 and DATUM='2024-04-12'")), 2) << "dated with the line";
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SLEVBUCH where LBNR=600")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where STATUS=10")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where STATUS<>10 and BNR in (:C, :D)"),
                     {{QStringLiteral("C"), c}, {QStringLiteral("D"), d}}),
              2)
        << "the other collector and the single item stay open";

    CommandRegistry::instance().remove(QStringLiteral("dxBarButtonSEVClick"));
    WindowRegistry::instance().remove(QStringLiteral("TSEVDatenDlg"));
}

}
