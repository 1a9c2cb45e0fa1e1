// The bank directory (BANKORT), its list and editor.
#include "core/BankIdent.h"
#include "core/datamod/TDM_2.h"
#include "masterdata/BankOrte.h"
#include "masterdata/Bankverbindung.h"
#include "masterdata/tests/BankOrtFixture.h"
#include "masterdata/ui/TBankOrtDlg.h"
#include "masterdata/ui/TBankOrtEDlg.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace domv {
namespace {

using test::BankOrt;
using test::control;

TEST_F(BankOrt, SaveChecksRunInTheirOrderAndASecondCashBoxPasses)
{
    eintrag(QStringLiteral("Sparkasse"), QStringLiteral("100 500 00"), BankOrte::Bank);
    eintrag(QStringLiteral("Hauptkasse"), QVariant(), BankOrte::Kasse);
    struct Fall {
        BankOrte::Eintrag e;
        int art;
        bool neu;
        bool sepa;
        QString erwartet; // empty: passes
    } faelle[] = {
        {{"", "", ""}, BankOrte::Bank, true, true, BankOrte::kMsgKreditinstitut},
        {{"", "", ""}, BankOrte::Kasse, true, true, BankOrte::kMsgKreditinstitut},
        {{"Volksbank", "", ""}, BankOrte::Bank, true, true, BankOrte::kMsgBLZ},
        {{"Volksbank", "200 300 00", ""}, BankOrte::Bank, true, true, BankOrte::kMsgBIC},
        {{"Volksbank", "200 300 00", ""}, BankOrte::Bank, true, false, {}},
        {{"Volksbank", "100 500 00", "GENODEM1GLS"}, BankOrte::Bank, true, true, BankOrte::kMsgBLZVorhanden},
        {{"Sparkasse Neu", "100 500 00", ""}, BankOrte::Bank, false, false, {}}, // an edited entry keeps its code
        {{"Nebenkasse", "", ""}, BankOrte::Kasse, true, true, {}},               // beside a stored empty code
        {{"Festgeld", "", ""}, BankOrte::Anlagekonto, true, true, {}},
    };
    for (const Fall& f : faelle) {
        const auto fehler = BankOrte::speichernPruefen(f.e, f.art, f.neu, f.sepa, db());
        EXPECT_EQ(fehler ? fehler->text : QString(), f.erwartet) << f.e.bank.toStdString() << " " << f.art;
    }
}

TEST_F(BankOrt, ListAddsACashBoxThroughItsEditorAndHandsBackTheChoice)
{
    eintrag(QStringLiteral("Hauptkasse"), QVariant(), BankOrte::Kasse);
    db().commitRetaining();
    Dataset& ds = DM_2->BankOrteIBDataSet;
    TBankOrtDlg liste(ds);
    liste.Editor->Art = BankOrte::Kasse;
    liste.show();
    EXPECT_EQ(liste.windowTitle(), QStringLiteral("Liste der Kassen"));
    auto* grid = control<QTableView>(liste, QStringLiteral("cxGridBankOrt"));
    EXPECT_TRUE(grid->isColumnHidden(ds.fieldIndex(QStringLiteral("BLZ"))));

    test::beiDialog<TBankOrtEDlg>([this](TBankOrtEDlg& ed) {
        EXPECT_EQ(ed.windowTitle(), QStringLiteral("Kasse"));
        EXPECT_FALSE(control<QWidget>(ed, QStringLiteral("BankPanel"))->isVisible());
        control<QLineEdit>(ed, QStringLiteral("BankDBEdit"))->setText(QStringLiteral("Nebenkasse"));
        screenshot(ed, QStringLiteral("bankort_editor_kasse"));
        control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
    });
    control<QPushButton>(liste, QStringLiteral("NeuBtn"))->click();
    EXPECT_EQ(control<QLabel>(liste, QStringLiteral("StatusBar"))->text(), QStringLiteral("Anzahl: 2"));
    screenshot(liste, QStringLiteral("bankort_liste"));
    ASSERT_TRUE(ds.locate(QStringLiteral("BANK"), QStringLiteral("Nebenkasse")));
    control<QPushButton>(liste, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(liste.result(), QDialog::Accepted);
    EXPECT_EQ(liste.Bank, QStringLiteral("Nebenkasse"));
    // Closing the list committed the new entry.
    db().rollbackRetaining();
    EXPECT_EQ(count(QStringLiteral("select count(*) from BANKORT where ART=1")), 2);
}

TEST_F(BankOrt, EditorMasksTheGermanBankCodeAndRefusesADuplicateOfANewBank)
{
    eintrag(QStringLiteral("Sparkasse"), QStringLiteral("100 500 00"), BankOrte::Bank, QStringLiteral("BELADEBEXXX"));
    onlbblz(1, 37040044, QStringLiteral("COBADEFFXXX"), QStringLiteral("Commerzbank"));
    Dataset& ds = DM_2->BankOrteIBDataSet;
    ds.setParam(QStringLiteral("iART"), 0);
    ds.open();
    ds.append();
    TBankOrtEDlg ed(ds);
    ed.Art = BankOrte::Bank;
    ed.show();
    EXPECT_EQ(ed.windowTitle(), QStringLiteral("Bank"));
    auto* blz = control<QLineEdit>(ed, QStringLiteral("BLZDBEdit"));
    blz->setText(QStringLiteral("37040044"));
    EXPECT_EQ(blz->text(), QStringLiteral("370 400 44"));
    emit blz->editingFinished(); // the directory completes BIC and name
    EXPECT_EQ(control<QLineEdit>(ed, QStringLiteral("BICDBEdit"))->text(), QStringLiteral("COBADEFFXXX"));
    EXPECT_EQ(control<QLineEdit>(ed, QStringLiteral("BankDBEdit"))->text(), QStringLiteral("Commerzbank"));
    screenshot(ed, QStringLiteral("bankort_editor_bank"));
    control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(value(QStringLiteral("select BLZ from BANKORT where BANK='Commerzbank'")).toString(), QStringLiteral("370 400 44"));

    ds.append();
    ed.show();
    blz->setText(QStringLiteral("10050000"));
    control<QLineEdit>(ed, QStringLiteral("BankDBEdit"))->setText(QStringLiteral("Zweite Sparkasse"));
    control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
    EXPECT_TRUE(said(QStringLiteral("Die BLZ ist im System schon vorhanden")));
    EXPECT_TRUE(ed.isVisible());
    ed.reject();
    EXPECT_FALSE(ds.isEditing());

    // Austria and Switzerland type their bank codes without the mask.
    Land = 2;
    ds.append();
    ed.show();
    EXPECT_TRUE(blz->inputMask().isEmpty());
    ed.reject();
}

}
}
