#include "accounting/BuchenDaten.h"
#include "accounting/Buchungsvorlagen.h"
#include "accounting/KontoUmbuchung.h"
#include "accounting/Buchungswerte.h"
#include "accounting/tests/AccountingFixture.h"
#include "accounting/tests/Kontenauswahl.h"
#include "accounting/tests/Hauptfenster.h"
#include "accounting/tests/Zahlungsartenattrappe.h"
#include "accounting/ui/AccountingRegistration.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/Ruecklagenbuchungseingabe.h"
#include "accounting/ui/TAusUmbuDlg.h"
#include "accounting/ui/TBuVorlagDlg.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/THDBetragEditDlg.h"
#include "accounting/ui/TUmbuchDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TWDatumDlg.h"
#include "accounting/ui/Splitzeileneingabe.h"
#include "accounting/ui/Zahlungsarteneingabe.h"
#include "core/IniFile.h"
#include "core/TVarsRoutines.h"
#include "core/Voreinstellungen.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TU2_DM.h"
#include "core/ui/TNumberEdit.h"
#include "shell/ui/TMain.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace domv;
using test::bild;
using test::control;
using test::ZahlungsartenAttrappe;

namespace {

QString heute()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// House 1 with its bank 1 (Sparkasse, 1.234,50) and cash 2, house 2 with bank 3.
class BuchenDlgTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        // The last bookings of an earlier test's database are no postings of this one.
        QFile::remove(TVarsRoutines::BuchLetzt20IniFileName());
        m_vorher = voreinstellungen();
        buchungswerte() = Buchungswerte{};
        musterhaus();
        haus(2, QStringLiteral("Rosenhof"));
        bank(3, 2, 1810, 0, QStringLiteral("Volksbank"), 500);
        bank(4, 1, 1820, 2, QStringLiteral("Festgeld"), 8000);
        for (const auto& [onr, nr, knr] : {std::tuple{1, 1, 1800}, std::tuple{1, 2, 1000}, std::tuple{1, 4, 1820},
                                           std::tuple{2, 3, 1810}})
            db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:O, :B, :K)"),
                         {{QStringLiteral("O"), onr}, {QStringLiteral("B"), nr}, {QStringLiteral("K"), knr}});
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=1 where ONR=1"));
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=3, BELNR=40 where ONR=2"));
        db().execute(QStringLiteral("update KONTEN set USTVOR=7 where ONR=1 and KNR=5000"));
        db().execute(QStringLiteral("update KONTEN set KBEW='N' where ONR=1 and KNR=200100"));
        db().commitRetaining();
        test::zweiHaeuserMitKontenauswahl(*dm2);
    }
    void TearDown() override
    {
        dlg.reset();
        test::kontenauswahlEntfernen();
        buchungswerte() = Buchungswerte{};
        voreinstellungen() = m_vorher;
        AccountingTest::TearDown();
    }
    // A dialog whose picker only counts its calls (and chooses nothing).
    void machen()
    {
        dlg = std::make_unique<TBuchenDlg>(*dm, *dm2);
        dlg->kontoPicker = [this](TKtoAuswDlg& p, int) {
            ++pickerAufrufe;
            pickerArt = p.Auswahlart;
            return false;
        };
    }
    void oeffnen()
    {
        if (!dlg)
            machen();
        dlg->prepare();
        dlg->show();
        QApplication::processEvents();
    }
    template <class T>
    T* c(const char* name) { return control<T>(*dlg, QString::fromLatin1(name)); }
    QString text(const char* label) { return c<QLabel>(label)->text(); }
    bool rot(const char* label) { return c<QLabel>(label)->styleSheet().contains(QStringLiteral("red")); }
    // Types an account into a field and leaves it.
    void konto(const char* feld, const QString& nr)
    {
        auto* e = c<QLineEdit>(feld);
        e->setText(nr);
        if (e == c<QLineEdit>("KtoSMaskEdit"))
            dlg->KtoSMaskEditOnExit();
        else
            dlg->KtoHMaskEditExit();
    }
    int belnr(int onr) { return value(QStringLiteral("select BELNR from OBJEKTE where ONR=:O"), {{QStringLiteral("O"), onr}}).toInt(); }
    QString kopf(int spalte)
    {
        return c<QTableView>("Akt20Grid")->model()->headerData(spalte, Qt::Horizontal).toString();
    }

    std::unique_ptr<TBuchenDlg> dlg;
    int pickerAufrufe = 0;
    int pickerArt = -1;

private:
    Voreinstellungen m_vorher;
};

TEST_F(BuchenDlgTest, PreparedForTheCurrentHouse)
{
    // A companion its subsystem registered is made once with the dialog.
    Begleitdialoge::instance().add(QStringLiteral("TManSollBDlg"), [](QWidget* p) { return new QDialog(p); });
    machen();
    Begleitdialoge::instance().remove(QStringLiteral("TManSollBDlg"));
    EXPECT_TRUE(dlg->begleiter(QStringLiteral("TManSollBDlg")));
    EXPECT_FALSE(dlg->begleiter(QStringLiteral("TBASollEinzDlg")));
    oeffnen();

    auto* zeit = c<QComboBox>("ZeitCBox");
    ASSERT_EQ(zeit->count(), 8);
    EXPECT_EQ(zeit->currentIndex(), 7);
    EXPECT_EQ(zeit->currentText(), QStringLiteral("Gesamter Zeitraum"));
    EXPECT_EQ(dlg->Z.OPVon, QDate(1753, 1, 1));
    EXPECT_EQ(dlg->Z.OPBis, QDate(9999, 12, 31));
    auto* mwst = c<QComboBox>("BMwstCBox");
    ASSERT_EQ(mwst->count(), 8);
    EXPECT_EQ(mwst->itemText(0), QStringLiteral("19,00"));
    EXPECT_EQ(mwst->itemText(1), QStringLiteral("7,00"));
    auto* tabs = c<QTabBar>("TabSet1");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral(" Sollstellungen buchen "));

    EXPECT_EQ(dlg->Z.AktHausNr, 1);
    EXPECT_EQ(dlg->Z.ListenHausNr, 1);
    EXPECT_EQ(dlg->Z.AktBankNr, 1);
    EXPECT_EQ(dlg->Z.BankKontoNr, 1800);
    EXPECT_EQ(c<QComboBox>("BankCBox")->count(), 3);
    EXPECT_EQ(c<TNumberEdit>("BelegNrNumberEdit")->text(), QStringLiteral("17"));
    EXPECT_EQ(c<QLineEdit>("DatumBuchEdit")->text(), heute());
    EXPECT_EQ(text("BankSaldoLabel"), QStringLiteral("1.234,50 €"));
    EXPECT_FALSE(c<QWidget>("PanelKAuszugBlatt")->isVisible()) << "statement numbers are off";
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral(" Buchen (Anzeige der zuletzt eingegebenen Buchungen in der Liste oben)"));
    EXPECT_EQ(dlg->seite(), 0);
    EXPECT_EQ(c<QStackedWidget>("NotebookRO")->currentWidget()->objectName(), QStringLiteral("AssistBtn"));
}

TEST_F(BuchenDlgTest, OpenItemsModeOpensThePageWithTheHistoryOfAllHouses)
{
    db().execute(QStringLiteral("update BANKEN set KSTAND=-10 where NR=1"));
    machen();
    dlg->Z.SollstModus = true;
    oeffnen();
    EXPECT_EQ(dlg->seite(), 1);
    EXPECT_EQ(c<QTabBar>("TabSet1")->currentIndex(), 1);
    EXPECT_EQ(dlg->Z.ListenHausNr, -1);
    EXPECT_EQ(dlg->windowTitle(),
              QStringLiteral(" Sollstellungen (OP) buchen (Anzeige der zuletzt eingegebenen Buchungen in der Liste oben)"));
    EXPECT_EQ(dlg->Z.AktBankNr, 1) << "the house's direct-debit bank";
    EXPECT_EQ(text("SBankSaldoLabel"), QStringLiteral("-10,00 €"));
    EXPECT_TRUE(rot("SBankSaldoLabel"));
    EXPECT_DOUBLE_EQ(dlg->Z.OPBankSaldo, -10.0);
    EXPECT_EQ(c<QTableView>("SollBuGrid")->model()->index(0, 3).data().toString(), QStringLiteral("<Keine Sollstellungen>"));
    EXPECT_EQ(text("SuchCaptionLabel"), QStringLiteral("Alle Sollstellungen"));
    bild(*dlg, QStringLiteral("buchen_sollstellungen_leer"));

    // Back on the entry page its bank is red as well.
    c<QTabBar>("TabSet1")->setCurrentIndex(0);
    EXPECT_EQ(dlg->seite(), 0);
    EXPECT_TRUE(rot("BankSaldoLabel"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Buchen"));
}

TEST_F(BuchenDlgTest, StatementPanelOnlyForBankAccountsAndCountersWrittenBack)
{
    voreinstellungen().KauszugNr = true;
    oeffnen();
    auto* bankBox = c<QComboBox>("BankCBox");
    EXPECT_TRUE(c<QWidget>("PanelKAuszugBlatt")->isVisible());
    EXPECT_EQ(c<TNumberEdit>("KAuszugNrNumberEdit")->text(), QStringLiteral("41"));
    EXPECT_EQ(c<TNumberEdit>("KAuszugBlattNumberEdit")->text(), QStringLiteral("3"));

    // The next statement starts on sheet 1; leaving the bank writes both back.
    c<QToolButton>("KAuszugNrUpDownAuf")->click();
    EXPECT_EQ(c<TNumberEdit>("KAuszugBlattNumberEdit")->text(), QStringLiteral("1"));
    for (int art : {1, 2}) {
        const int item = bankBox->findText(art == 1 ? QStringLiteral("Kasse") : QStringLiteral("Festgeld"), Qt::MatchStartsWith);
        ASSERT_GE(item, 0);
        bankBox->setCurrentIndex(item);
        EXPECT_FALSE(c<QWidget>("PanelKAuszugBlatt")->isVisible()) << "ART " << art;
    }
    EXPECT_EQ(value(QStringLiteral("select KAUSZUGNR||'/'||KAUSZUGBLATT from BANKEN where NR=1")).toString(), QStringLiteral("42/1"));
    bankBox->setCurrentIndex(0);
    EXPECT_EQ(dlg->Z.AktBankNr, 1);
    EXPECT_EQ(buchungswerte().LfdKAuszugNr, 42);
}

TEST_F(BuchenDlgTest, VoucherCounterFollowsTheHouseOfThePage)
{
    oeffnen();
    auto* feld = c<TNumberEdit>("BelegNrNumberEdit");
    feld->setText(QStringLiteral("20"));
    emit feld->editingFinished();
    EXPECT_EQ(buchungswerte().LfdBelegNr, 20);

    // Leaving the entry page writes the counter of its house.
    c<QTabBar>("TabSet1")->setCurrentIndex(1);
    EXPECT_EQ(belnr(1), 20);
    EXPECT_EQ(dlg->Z.BelegNrHausNr, -1);
    // The open-items page worked for an item of house 2; returning writes that
    // counter and loads the counter of the entry page's house.
    dlg->Z.BelegNrHausNr = 2;
    buchungswerte().LfdBelegNr = 55;
    c<QTabBar>("TabSet1")->setCurrentIndex(0);
    EXPECT_EQ(belnr(2), 55);
    EXPECT_EQ(buchungswerte().LfdBelegNr, 20);
    EXPECT_EQ(feld->text(), QStringLiteral("20"));
    EXPECT_EQ(dlg->Z.BelegNrHausNr, 1);

    // The house combo: the counter of the house left is written, the new one loaded.
    feld->setText(QStringLiteral("21"));
    emit feld->editingFinished();
    auto* haus = c<QComboBox>("HausListCBox");
    haus->setCurrentIndex(haus->findData(2));
    EXPECT_EQ(belnr(1), 21);
    EXPECT_EQ(dlg->Z.AktHausNr, 2);
    EXPECT_EQ(feld->text(), QStringLiteral("55"));
    EXPECT_EQ(dlg->Z.AktBankNr, 3);
    EXPECT_EQ(text("BankSaldoLabel"), QStringLiteral("500,00 €"));

    // Counting down stops at 1; from 0 it goes below.
    feld->setText(QStringLiteral("1"));
    c<QToolButton>("BelegNrUpDownAb")->click();
    EXPECT_EQ(feld->text(), QStringLiteral("1"));
    feld->clear();
    c<QToolButton>("BelegNrUpDownAb")->click();
    EXPECT_EQ(feld->text(), QStringLiteral("-1"));
    EXPECT_EQ(buchungswerte().LfdBelegNr, -1);

    // A house number of 0 or below never writes a counter.
    const quint64 schreibvorgaenge = db().writeCount();
    dlg->SaveBelegNr(0);
    dlg->SaveBelegNr(-1);
    EXPECT_EQ(db().writeCount(), schreibvorgaenge);
}

TEST_F(BuchenDlgTest, SplitKeepsToTheHousesOfItsBank)
{
    oeffnen();
    c<QCheckBox>("SplitCheckBox")->setChecked(true);
    auto* teile = c<QTableWidget>("SplitGrid");
    teile->insertRow(0);
    auto* haus = c<QComboBox>("HausListCBox");
    haus->setCurrentIndex(haus->findData(2));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Haus 2 kann nicht ausgewählt werden, da dieses Haus nicht der ausgewählten Bank "
                                         "zugeordnet ist.\rFolgende Häuser können ausgewählt werden: 1")});
    EXPECT_EQ(haus->currentData().toInt(), 1);
    EXPECT_EQ(dlg->Z.AktHausNr, 1);
}

TEST_F(BuchenDlgTest, TypedAccountsShowNamesBalancesAndVat)
{
    oeffnen();
    // An expense from the bank.
    konto("KtoSMaskEdit", QStringLiteral("4000"));
    EXPECT_EQ(text("KtoSBezLabel"), QStringLiteral("Hausmeister"));
    EXPECT_EQ(text("KtoSSaldoLabel"), QStringLiteral("0,00 €"));
    EXPECT_EQ(text("MwstTextLabel"), QStringLiteral("Vorsteuer"));
    EXPECT_TRUE(c<QWidget>("PanelUst")->isVisible());
    EXPECT_EQ(dlg->Z.KontoSoll, 4000);
    EXPECT_EQ(dlg->Z.KontoHaben, 1800);
    EXPECT_EQ(dlg->Z.BankNrHaben, 1);
    EXPECT_TRUE(c<QCheckBox>("NichtUmlegenCheckBox")->isVisible());
    EXPECT_TRUE(c<QCheckBox>("SplitCheckBox")->isVisible());

    // An income account with USTVOR 7 turns the direction and chooses 7 %.
    c<TNumberEdit>("BetragNumberEdit")->setText(QStringLiteral("107,00"));
    konto("KtoSMaskEdit", QStringLiteral("5000"));
    EXPECT_TRUE(c<QRadioButton>("EinRButton")->isChecked());
    EXPECT_EQ(c<QComboBox>("BMwstCBox")->currentText(), QStringLiteral("7,00"));
    EXPECT_EQ(text("MwstBetragLabel"), QStringLiteral(" 7,00 €"));
    EXPECT_EQ(dlg->Z.KontoSoll, 1800);
    EXPECT_EQ(dlg->Z.KontoHaben, 5000);

    // A rate that no slot has leaves the first item and the label as they were.
    c<QRadioButton>("AusgRButton")->setChecked(true);
    db().execute(QStringLiteral("update KONTEN set USTVOR=5.5 where ONR=1 and KNR=4100"));
    konto("KtoSMaskEdit", QStringLiteral("4100"));
    EXPECT_EQ(c<QComboBox>("BMwstCBox")->currentIndex(), 0);
    EXPECT_EQ(text("MwstBetragLabel"), QStringLiteral(" 7,00 €"));

    // The owner account of a rental house opens the picker without a message.
    konto("KtoSMaskEdit", QStringLiteral("E.001.00"));
    EXPECT_EQ(pickerAufrufe, 1);
    EXPECT_EQ(pickerArt, 24);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(c<QLineEdit>("KtoSMaskEdit")->text(), QString()) << "a cancelled picker clears the side";
    EXPECT_EQ(dlg->Z.KontoSoll, -1);

    // A stock account as an expense: the message, then the picker.
    konto("KtoSMaskEdit", QStringLiteral("30200"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bitte wählen Sie ein Ausgabekonto oder Lieferant (Kreditor) aus.")});
    EXPECT_EQ(pickerAufrufe, 2);

    // The transit account shows its balance of all years.
    buchung(0, 99990, 1, 1800, 25.0, QDate(2010, 3, 1));
    db().commitRetaining();
    konto("KtoSMaskEdit", QStringLiteral("99990"));
    EXPECT_EQ(text("KtoSSaldoLabel"), QStringLiteral("25,00 €"));
    bild(*dlg, QStringLiteral("buchen_bank"));
}

TEST_F(BuchenDlgTest, SwitchingTheViewClearsBothSidesAndRecaptionsTheHistory)
{
    oeffnen();
    EXPECT_EQ(kopf(3), QStringLiteral("Konto"));
    EXPECT_EQ(kopf(4), QStringLiteral("B-Konto"));
    konto("KtoSMaskEdit", QStringLiteral("4000"));
    ASSERT_EQ(dlg->Z.KontoSoll, 4000);
    dlg->FormShortCut(Qt::Key_F6);
    EXPECT_EQ(dlg->ansicht(), 1);
    EXPECT_EQ(dlg->Z.KontoSoll, -1);
    EXPECT_EQ(dlg->Z.KontoHaben, -1);
    EXPECT_TRUE(c<QLineEdit>("KtoSMaskEdit")->text().isEmpty());
    EXPECT_EQ(kopf(3), QStringLiteral("Konto (S)"));
    EXPECT_EQ(kopf(4), QStringLiteral("Konto (H)"));
    EXPECT_EQ(text("KontoSLabel"), QStringLiteral("Konto (S):"));
    EXPECT_EQ(text("StatusLabel"), QStringLiteral("(F5 - Bank buchen)"));
    EXPECT_FALSE(c<QWidget>("PanelEinAus")->isVisible());

    // Double entry: an invoice of a creditor, then swapped.
    konto("KtoSMaskEdit", QStringLiteral("4000"));
    konto("KtoHMaskEdit", QStringLiteral("70001"));
    EXPECT_EQ(text("KtoHBezLabel"), QStringLiteral("Elektro Blitz"));
    EXPECT_TRUE(c<QCheckBox>("SplitCheckBox")->isVisible());
    dlg->KontenTauschen();
    EXPECT_EQ(dlg->Z.KontoSoll, 70001);
    EXPECT_EQ(c<QLineEdit>("KtoSMaskEdit")->text(), QStringLiteral("70001"));
    EXPECT_EQ(text("KtoHBezLabel"), QStringLiteral("Hausmeister"));

    dlg->FormShortCut(Qt::Key_F5);
    EXPECT_EQ(dlg->ansicht(), 0);
    EXPECT_EQ(kopf(3), QStringLiteral("Konto"));
    EXPECT_EQ(dlg->Z.KontoSoll, -1);
}

TEST_F(BuchenDlgTest, OnlineBankingModeKeepsKeysAndFieldsToTheStatementLine)
{
    buchungswerte().OnlineModus = true;
    oeffnen();
    EXPECT_TRUE(c<QLineEdit>("DatumBuchEdit")->isReadOnly());
    EXPECT_TRUE(c<TNumberEdit>("BetragNumberEdit")->isReadOnly());
    EXPECT_FALSE(c<QTabBar>("TabSet1")->isVisible());
    EXPECT_FALSE(c<QWidget>("StatusLabel")->isVisible());
    EXPECT_EQ(c<QStackedWidget>("NotebookHistory")->currentWidget()->objectName(), QStringLiteral("Banking"));
    dlg->FormShortCut(Qt::Key_F6);
    EXPECT_EQ(dlg->ansicht(), 0) << "F6 does nothing";
    bild(*dlg, QStringLiteral("buchen_onlinebanking"));

    // Money received in double entry: the bank is the debit side.
    dlg->Z.OnlineBankKonto = 1800;
    dlg->NeueBuchungModus(1);
    dlg->MT940UmsatzUebernehmen(Umsatzzeile{120.0, QStringLiteral("H"), 5000, 19});
    EXPECT_EQ(dlg->Z.KontoSoll, 1800);
    EXPECT_EQ(dlg->Z.KlasseSoll, 20);
    EXPECT_EQ(dlg->Z.BankNrSoll, 1);
    EXPECT_EQ(dlg->Z.KontoHaben, 5000);
    EXPECT_EQ(dlg->Z.KlasseHaben, 19);
    EXPECT_TRUE(c<QLineEdit>("KtoSMaskEdit")->isReadOnly());
    EXPECT_FALSE(c<QPushButton>("KtoSAuswBitBtn")->isEnabled());
    EXPECT_EQ(text("KtoHBezLabel"), QStringLiteral("Mieteinnahmen sonstige"));
    EXPECT_DOUBLE_EQ(c<TNumberEdit>("BetragNumberEdit")->Value(), 120.0);
    // Money paid: the bank is the credit side.
    dlg->MT940UmsatzUebernehmen(Umsatzzeile{80.0, QStringLiteral("S"), 2400, 24});
    EXPECT_EQ(dlg->Z.KontoHaben, 1800);
    EXPECT_EQ(dlg->Z.KlasseHaben, 20);
    EXPECT_EQ(dlg->Z.KontoSoll, 2400);
    EXPECT_TRUE(c<QLineEdit>("KtoHMaskEdit")->isReadOnly());
    EXPECT_FALSE(c<QLineEdit>("KtoSMaskEdit")->isReadOnly());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(BuchenDlgTest, PaymentAndSearchDatesOfTheOpenItemsPage)
{
    oeffnen();
    auto* zahlung = c<QLineEdit>("DatumMaskEdit");
    zahlung->setText(QStringLiteral("01.01.1882"));
    EXPECT_FALSE(dlg->DatumMaskEditExit());
    EXPECT_EQ(zahlung->text(), heute());
    zahlung->setText(QStringLiteral("02.01.1882"));
    EXPECT_TRUE(dlg->DatumMaskEditExit());
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Das Datum 01.01.1882 ist kein gültiges Datum. Bitte ein gültiges Datum eingeben.")});
    auto* suche = c<QLineEdit>("DatumMEdit");
    suche->setText(QStringLiteral("32.01.10"));
    EXPECT_FALSE(dlg->DatumMEditExit());
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Bitte geben Sie ein gültiges Datum in der Form \"TT.MM.JJ\" ein."));
}

TEST_F(BuchenDlgTest, ClosingWritesSettingsAndCountersButNotWhileChanging)
{
    oeffnen();
    dlg->FormShortCut(Qt::Key_F6);
    auto* feld = c<TNumberEdit>("BelegNrNumberEdit");
    feld->setText(QStringLiteral("30"));
    emit feld->editingFinished();
    dlg->Z.Aenderungsmodus = true;
    dlg->done(QDialog::Rejected);
    IniFile ini(TVars::DomvIniFileName());
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Buchen"), QStringLiteral("BuchenEinfach")));
    EXPECT_EQ(belnr(1), 17);

    dlg->Z.Aenderungsmodus = false;
    dlg->show();
    QApplication::processEvents();
    dlg->CancelBtnClick();
    EXPECT_EQ(dlg->result(), QDialog::Accepted) << "\"&Abbruch\" closes with OK";
    EXPECT_EQ(ini.readInteger(QStringLiteral("Buchen"), QStringLiteral("BuchenEinfach"), -1), 1);
    EXPECT_EQ(ini.readInteger(QStringLiteral("SOLLZ"), QStringLiteral("ZINDEX"), -1), 7);
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("Letzt Datum")), heute());
    EXPECT_EQ(belnr(1), 30);
}

TEST_F(BuchenDlgTest, TransferOrderGoesToTheTransferEditor)
{
    QVariantMap uebergeben;
    int aktBankImEditor = -1;
    bool speichern = true;
    WindowRegistry::instance().add(QStringLiteral("TUebDlg"), [&](QVariantMap& f) {
        uebergeben = f;
        aktBankImEditor = Vars->AktBankNr;
        return speichern;
    });
    oeffnen();
    dlg->FormShortCut(Qt::Key_F6);
    konto("KtoSMaskEdit", QStringLiteral("4000"));
    konto("KtoHMaskEdit", QStringLiteral("70001"));
    c<QComboBox>("BTextCBox")->setEditText(QStringLiteral("Rechnung 2010-4711 Dachrinne Hinterhaus."));
    c<TNumberEdit>("BetragNumberEdit")->setText(QStringLiteral("-238,00"));
    Vars->AktBankNr = 9;
    EXPECT_TRUE(dlg->UeberweisungErstellen(815, 1));
    EXPECT_EQ(Vars->AktBankNr, 9);
    EXPECT_EQ(aktBankImEditor, 9) << "the editor sets the payer bank itself from BankNr";
    EXPECT_EQ(uebergeben.value(QStringLiteral("Modus")).toInt(), 4);
    EXPECT_EQ(uebergeben.value(QStringLiteral("BankNr")).toInt(), 1);
    const QVariantMap werte = uebergeben.value(QStringLiteral("Werte")).toMap();
    EXPECT_EQ(werte.value(QStringLiteral("VZWECK1")).toString().size(), 27);
    EXPECT_EQ(werte.value(QStringLiteral("VZWECK2")).toString(), QStringLiteral("e Hinterhaus."));
    EXPECT_DOUBLE_EQ(werte.value(QStringLiteral("BETRAG")).toDouble(), 238.0);
    EXPECT_EQ(werte.value(QStringLiteral("KNR")).toInt(), 4000);
    EXPECT_EQ(uebergeben.value(QStringLiteral("Empfaenger")).toMap().value(QStringLiteral("Nummer")).toInt(), 70001);
    EXPECT_TRUE(messages.texts().isEmpty());

    speichern = false;
    EXPECT_FALSE(dlg->UeberweisungErstellen(815, 1));
    EXPECT_EQ(messages.texts(), QStringList{BuchenRegeln::kOhneUeberweisung});
    WindowRegistry::instance().remove(QStringLiteral("TUebDlg"));
}

// As a new user would: "Buchen" on the main window, F6, an expense against the
// bank account, names and balances, close.
TEST_F(BuchenDlgTest, BookingFromTheMainWindowInDoubleEntry)
{
    TU2_DM u2(db());
    U2_DM = &u2;
    registerAccounting(nullptr);
    auto haupt = test::gestartetesHauptfenster();
    QString sollName, habenName, habenSaldo;
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(BuchenDlg);
        TBuchenDlg& d = *BuchenDlg;
        gezeigt = d.isVisible() && QTest::qWaitForWindowActive(&d);
        QTest::keyClick(&d, Qt::Key_F6);
        auto* soll = control<QLineEdit>(d, QStringLiteral("KtoSMaskEdit"));
        soll->setFocus();
        QTest::keyClicks(soll, QStringLiteral("4000"));
        QTest::keyClick(soll, Qt::Key_Tab);
        QApplication::processEvents();
        auto* haben = control<QLineEdit>(d, QStringLiteral("KtoHMaskEdit"));
        haben->setFocus();
        QTest::keyClicks(haben, QStringLiteral("1800"));
        QTest::keyClick(haben, Qt::Key_Tab);
        QApplication::processEvents();
        sollName = control<QLabel>(d, QStringLiteral("KtoSBezLabel"))->text();
        habenName = control<QLabel>(d, QStringLiteral("KtoHBezLabel"))->text();
        habenSaldo = control<QLabel>(d, QStringLiteral("KtoHSaldoLabel"))->text();
        bild(d, QStringLiteral("buchen_doppelt"));
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    haupt->BefehlAusfuehren(QStringLiteral("BEinAusClick"), QStringLiteral("Buchen"));
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(sollName, QStringLiteral("Hausmeister"));
    EXPECT_EQ(habenName, QStringLiteral("Sparkasse"));
    EXPECT_EQ(habenSaldo, QStringLiteral("1.234,50 €"));
    EXPECT_FALSE(BuchenDlg) << "the command releases the dialog";
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("Buchen"), QStringLiteral("BuchenEinfach"), -1), 1);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    haupt.reset();
    delete KtoAuswDlg;
    KtoAuswDlg = nullptr;
    delete WDatumDlg;
    for (const char* id : {"KontenClick", "AnfangsbestandSaldovortrag1Click", "LetzteBelNr1Click", "BEinAusClick",
                           "ASollstBuchenClick"})
        CommandRegistry::instance().remove(QLatin1String(id));
    WindowRegistry::instance().remove(QStringLiteral("TKtoAuswDlg"));
    Begleitdialoge::instance().remove(QStringLiteral("TUmbuchDlg"));
    U2_DM = nullptr;
}

}

namespace {

// Types into a field as a user does and leaves it with Tab.
void tippen(QWidget* feld, const QString& text)
{
    feld->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(feld))
        e->selectAll();
    else if (auto* cb = qobject_cast<QComboBox*>(feld))
        cb->lineEdit()->selectAll();
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Tab);
    QApplication::processEvents();
}

}

TEST_F(BuchenDlgTest, ANewUserPostsAnExpenseWithBuchen)
{
    oeffnen();
    tippen(c<QLineEdit>("DatumBuchEdit"), QStringLiteral("15.03.2010"));
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("4000"));
    tippen(c<QComboBox>("BTextCBox"), QStringLiteral("Hausmeister Mai"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("250,00"));
    c<QPushButton>("OKBtn")->click();
    QApplication::processEvents();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    const int bnr = dlg->Z.LetzteBNR;
    ASSERT_GT(bnr, 0);
    EXPECT_EQ(value(QStringLiteral("select KSOLL || '/' || KHABEN || '/' || BETRAG || '/' || TEXT || '/' || BELEGNR || '/' || "
                                   "DATUM from BUCHUNG where BNR = :B"),
                    {{QStringLiteral("B"), bnr}})
                  .toString(),
              QStringLiteral("4000/1800/250.00/Hausmeister Mai/17/2010-03-15"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KSTAND from BANKEN where NR = 1")).toDouble(), 984.5);
    // Ready for the next entry: amount and account empty, the text kept, the voucher counted on.
    EXPECT_EQ(c<QLineEdit>("KtoSMaskEdit")->text(), QString());
    EXPECT_EQ(c<TNumberEdit>("BetragNumberEdit")->Value(), 0.0);
    EXPECT_EQ(c<QComboBox>("BTextCBox")->currentText(), QStringLiteral("Hausmeister Mai"));
    EXPECT_EQ(c<TNumberEdit>("BelegNrNumberEdit")->text(), QStringLiteral("18"));
    EXPECT_EQ(belnr(1), 18) << "the counter moved on with the posting, before the dialog closes";
    EXPECT_EQ(dlg->Z.Buchungsart, 1);
    auto* historie = c<QTableView>("Akt20Grid")->model();
    ASSERT_GT(historie->rowCount(), 0);
    EXPECT_EQ(historie->index(0, 10).data().toInt(), bnr) << "the new posting heads the history";
    EXPECT_EQ(historie->rowCount(), 1);

    // Without a text nothing is posted.
    c<QComboBox>("BTextCBox")->setEditText({});
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("4000"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("10,00"));
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bitte geben Sie einen Buchungstext ein.")});
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 1);
    bild(*dlg, QStringLiteral("buchen_gebucht"));

    dlg->CancelBtnClick();
    EXPECT_EQ(TVarsRoutines::LoadBuchLetzt20(TVarsRoutines::BuchLetzt20IniFileName(), 1)[0], bnr);
    EXPECT_EQ(TVarsRoutines::LoadBuchLetzt20(TVarsRoutines::BuchLetzt20IniFileName(), 0)[0], bnr);
}

TEST_F(BuchenDlgTest, SupplierInvoiceBecomesAnOpenItemAndIsPaidFromTheBank)
{
    oeffnen();
    dlg->FormShortCut(Qt::Key_F6);
    tippen(c<QLineEdit>("DatumBuchEdit"), QStringLiteral("01.04.2010"));
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("70001"));
    tippen(c<QLineEdit>("KtoHMaskEdit"), QStringLiteral("4000"));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("Sachkonto Kosten -> Kreditor")));
    EXPECT_EQ(dlg->Z.KontoSoll, 4000) << "the sides were exchanged";
    EXPECT_EQ(dlg->Z.KontoHaben, 70001);
    EXPECT_EQ(dlg->Z.Buchungsart, 7);
    tippen(c<QComboBox>("BTextCBox"), QStringLiteral("Rechnung 4711"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("80,00"));
    EXPECT_EQ(text("LabelStatusTextRO"), QStringLiteral("Verbindlichkeit"));
    EXPECT_EQ(text("UebBetragLabel"), QStringLiteral("80,00 € "));
    EXPECT_TRUE(c<QCheckBox>("UeberweisungCheckBox")->isVisible());
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
    const int op = dlg->Z.LetzteBNR;
    EXPECT_EQ(value(QStringLiteral("select KSOLL || '/' || KHABEN || '/' || OPBETRAG || '/' || LASTBANK from BUCHUNG where BNR = :B"),
                    {{QStringLiteral("B"), op}})
                  .toString(),
              QStringLiteral("4000/70001/80.00/1"));
    EXPECT_EQ(c<QLineEdit>("KtoSMaskEdit")->text(), QString()) << "double entry clears both sides";
    EXPECT_EQ(dlg->Z.BuchListeHaus, QList<int>{op});
    EXPECT_EQ(c<QTableView>("Akt20Grid")->model()->rowCount(), 1);

    // The payment in "Bank buchen": the supplier's item is listed and marked.
    c<QComboBox>("BuchEinfDoppCBox")->setCurrentIndex(0);
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("70001"));
    EXPECT_EQ(dlg->Z.Buchungsart, 5);
    auto* grid = c<QTableView>("KontoOPGrid");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("80,00"));
    grid->selectRow(0);
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("90,00"));
    EXPECT_EQ(text("RestOPLabel"), QStringLiteral("-10,00"));
    EXPECT_EQ(text("UeberzahlungLabel"), QStringLiteral("Überzahlung"));
    EXPECT_EQ(text("RestOPLabelCaption"), QStringLiteral("Neuer OP:"));
    tippen(c<QComboBox>("BTextCBox"), QStringLiteral("Zahlung 4711"));
    messages.messages.clear();
    c<QPushButton>("OKBtn")->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Buchung nicht möglich. Der Zahlungsbetrag ist ungleich dem OP-Betrag (OP Split).")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 1);

    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("50,00"));
    grid->selectRow(0);
    EXPECT_EQ(text("RestOPLabel"), QStringLiteral("30,00"));
    bild(*dlg, QStringLiteral("buchen_zahlung"));
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), op}}).toDouble(), 30.0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where OPNR = :B and BETRAG = 50"), {{QStringLiteral("B"), op}}).toInt(), 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KSTAND from BANKEN where NR = 1")).toDouble(), 1184.5);
}

TEST_F(BuchenDlgTest, RefusedPairsAndTheManualOpenItemHintInTheDialog)
{
    oeffnen();
    dlg->FormShortCut(Qt::Key_F6);
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("100100"));
    tippen(c<QLineEdit>("KtoHMaskEdit"), QStringLiteral("100101"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Diese Buchung ist nicht zulässig. Bitte Konto (S) oder Konto (H) ändern.")});
    EXPECT_EQ(dlg->Z.KontoHaben, -1) << "the changed side is cleared";
    EXPECT_EQ(c<QLineEdit>("KtoHMaskEdit")->text(), QString());

    // Tenant against income: the hint, No keeps the entry from being posted.
    messages.messages.clear();
    messages.answers = {mrNo};
    tippen(c<QLineEdit>("KtoHMaskEdit"), QStringLiteral("5000"));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Wichtiger Hinweis:")));
    EXPECT_TRUE(dlg->Z.OPHinweisGezeigt);
    // Asked once per posting: at posting time the complete check does not ask again.
    tippen(c<QComboBox>("BTextCBox"), QStringLiteral("Nachforderung"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("40,00"));
    dlg->Z.AbrVon = QDate();
    dlg->Z.AbrBis = QDate();
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where KSOLL = 100100 and KHABEN = 5000")).toDouble(), 40.0);
    EXPECT_FALSE(dlg->Z.OPHinweisGezeigt);
}

TEST_F(BuchenDlgTest, TenantPaymentWithoutOpenItemIsChargedAndPaidInOneUnit)
{
    db().execute(QStringLiteral("delete from VORAUSZ where ONR = 1"));
    db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) values (901, 1, 'Miete', 10, 1, 1, 1, 60000)"));
    db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) values (902, 1, 'Betriebskosten', 11, 1, 1, 2, 60010)"));
    for (const auto& [knr, bez, klasse] : {std::tuple{60000, "Miete", 10}, std::tuple{60010, "Betriebskosten", 11}})
        if (value(QStringLiteral("select count(*) from KONTEN where ONR = 1 and KNR = :K"), {{QStringLiteral("K"), knr}}).toInt() == 0)
            AccountingTest::konto(1, knr, QString::fromUtf8(bez), klasse);
    db().commitRetaining();
    Begleitdialoge::instance().add(QStringLiteral("TManSollBDlg"), [](QWidget* p) { return new ZahlungsartenAttrappe(p); });
    ZahlungsartenAttrappe::skript = [](Zahlungsartenwerte& w) {
        w.VZBetraege[1] = 40.0;
        w.VZBetraege[2] = 10.0;
        w.Summe = 50.0;
        return true;
    };
    oeffnen();
    tippen(c<QLineEdit>("DatumBuchEdit"), QStringLiteral("05.05.2010"));
    c<QRadioButton>("EinRButton")->setChecked(true);
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("100100"));
    EXPECT_EQ(dlg->Z.KontoHaben, 100100);
    EXPECT_EQ(dlg->Z.Buchungsart, 5);
    EXPECT_EQ(c<QTableView>("KontoOPGrid")->model()->rowCount(), 0);
    tippen(c<QComboBox>("BTextCBox"), QStringLiteral("Zahlung Mai"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("50,00"));
    c<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ZahlungsartenAttrappe::gesehen.KNR, 100100);
    EXPECT_DOUBLE_EQ(ZahlungsartenAttrappe::gesehen.VZBetraege[1], 50.0);
    EXPECT_TRUE(ZahlungsartenAttrappe::gesehen.GuthabenSichtbar);

    // One debit position of two rows with its split row of 50.00, paid in full.
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL = 100100")).toInt(), 2);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select sum(BETRAG) from SPLITBUCH")).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select coalesce(sum(OPBETRAG), 0) from BUCHUNG where KSOLL = 100100")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select sum(BETRAG) from BUCHUNG where KHABEN = 100100")).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KSTAND from BANKEN where NR = 1")).toDouble(), 1284.5);
    EXPECT_EQ(dlg->Z.BuchListeHaus.value(0), dlg->Z.LetzteBNR);

    // Cancelling the kinds writes nothing.
    const int vorher = value(QStringLiteral("select count(*) from BUCHUNG")).toInt();
    ZahlungsartenAttrappe::skript = {};
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("100100"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("20,00"));
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), vorher);

    // An amount of 0 from a tenant in "Bank buchen" goes on to the payment kinds.
    messages.messages.clear();
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("100100"));
    c<TNumberEdit>("BetragNumberEdit")->clear();
    ZahlungsartenAttrappe::gesehen = {};
    c<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ZahlungsartenAttrappe::gesehen.KNR, 100100);
    Begleitdialoge::instance().remove(QStringLiteral("TManSollBDlg"));
}

// The payment panel pays one item of its own: a member of a collective direct debit is
// refused with the hint to book the collective, a second marking is refused, and a
// marked item gives the entry its amount and text.
TEST_F(BuchenDlgTest, MarkingOnThePaymentPanelFollowsItsRules)
{
    const int eigenes = buchung(1, 100100, 1, 5000, 50.0, QDate(2010, 5, 1), QStringLiteral("Miete Mai"));
    const int sammel = buchung(1, 100100, 1, 5000, 70.0, QDate(2010, 5, 2), QStringLiteral("Nebenkosten Mai"));
    const int fremd = buchung(1, 100101, 1, 5000, 80.0, QDate(2010, 5, 2), QStringLiteral("Nebenkosten Mai"));
    db().execute(QStringLiteral("update BUCHUNG set OPBETRAG = BETRAG where BNR in (%1, %2, %3)").arg(eigenes).arg(sammel).arg(fremd));
    db().execute(QStringLiteral("update BUCHUNG set LBNR = 91 where BNR in (%1, %2)").arg(sammel).arg(fremd));
    db().execute(QStringLiteral("insert into SLEVBUCH (LBNR, BETRAG, OPBETRAG, DATUM, TEXT, BANKNR, ONR) "
                                "values (91, 150, 150, '2010-05-02', 'Soll Sammel-LEV Mai', 1, 1)"));
    db().commitRetaining();
    oeffnen();
    tippen(c<QLineEdit>("DatumBuchEdit"), QStringLiteral("10.05.2010"));
    c<QRadioButton>("EinRButton")->setChecked(true);
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("100100"));
    ASSERT_EQ(dlg->Z.Buchungsart, 5);
    auto* grid = c<QTableView>("KontoOPGrid");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_TRUE(grid->model()->index(1, 1).data().toString().startsWith(QStringLiteral("[S] ")));
    messages.messages.clear();

    grid->selectRow(1);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Dieser OP ist Teil eines DTA-Sammlers und kann hier nicht gebucht werden.\r"
                                         "Wechseln Sie zu \"Sollstellungen (OP) buchen\" und buchen Sie den Sammler.")});
    EXPECT_FALSE(grid->selectionModel()->hasSelection());
    EXPECT_EQ(c<TNumberEdit>("BetragNumberEdit")->Value(), 0.0) << "a refused row fills nothing";

    messages.messages.clear();
    grid->selectRow(0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(0, {}));
    EXPECT_DOUBLE_EQ(c<TNumberEdit>("BetragNumberEdit")->Value(), 50.0);
    EXPECT_EQ(c<QComboBox>("BTextCBox")->currentText(), QStringLiteral("Miete Mai"));

    // Only one item per payment from this panel.
    grid->selectRow(1);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Wenn Sie mehrere OP im Stapel buchen möchten")));
    EXPECT_FALSE(grid->selectionModel()->hasSelection());

    // The own item is paid alone; the collective and its members stay as they were.
    messages.messages.clear();
    grid->selectRow(0);
    c<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = %1").arg(eigenes)).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = %1").arg(sammel)).toDouble(), 70.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = %1").arg(fremd)).toDouble(), 80.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from SLEVBUCH where LBNR = 91")).toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KSTAND from BANKEN where NR = 1")).toDouble(), 1284.5);
}

TEST_F(BuchenDlgTest, AnExpenseSplitOverThreeHousesIsOnePayment)
{
    haus(3, QStringLiteral("Lindenhof"));
    for (int onr : {2, 3}) {
        AccountingTest::konto(onr, 1800, QStringLiteral("Sparkasse"), 20, {{QStringLiteral("BANKNR"), 1}});
        AccountingTest::konto(onr, 4000, QStringLiteral("Hausmeister"), 1);
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:O, 1, 1800)"), {{QStringLiteral("O"), onr}});
    }
    db().commitRetaining();
    oeffnen();
    tippen(c<QLineEdit>("DatumBuchEdit"), QStringLiteral("15.03.2010"));
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("4000"));
    tippen(c<QComboBox>("BTextCBox"), QStringLiteral("Hausmeister"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("100,01"));
    auto* split = c<QCheckBox>("SplitCheckBox");
    split->setChecked(true);
    auto* grid = c<QTableWidget>("SplitGrid");
    auto teil = [grid](const QStringList& zellen) {
        const int z = grid->rowCount();
        grid->insertRow(z);
        for (int s = 0; s < zellen.size(); ++s)
            grid->setItem(z, s, new QTableWidgetItem(zellen[s]));
    };
    teil({QStringLiteral("001"), QStringLiteral("4000"), QStringLiteral("Hausmeister"), QStringLiteral("17"), QStringLiteral("Teil 1"),
          QStringLiteral("19,00%"), QStringLiteral("30,00"), QStringLiteral("15.03.2010")});
    teil({QStringLiteral("002"), QStringLiteral("4000"), QStringLiteral("Hausmeister"), QStringLiteral("40"), QStringLiteral("Teil 2"),
          QString(), QStringLiteral("30,00"), QStringLiteral("16.03.2010")});
    teil({QStringLiteral("003"), QStringLiteral("4000"), QStringLiteral("Hausmeister"), QStringLiteral("51"), QStringLiteral("Teil 3"),
          QString(), QStringLiteral("40,00"), QString()});
    c<QPushButton>("OKBtn")->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Splitbuchung nicht möglich. Die Summe der Splitbeträge")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 0);
    EXPECT_TRUE(split->isChecked()) << "the parts stay for a correction";

    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("100,00"));
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
    Query q(db(), QStringLiteral("select BNR, ONRSOLL, BELEGNR, BETRAG, TEXT, ARTOP, WDATUM, MWST from BUCHUNG order by BNR"));
    q.exec();
    QStringList zeilen;
    int erste = -1;
    while (q.next()) {
        if (erste == -1)
            erste = q.value(0).toInt();
        zeilen << QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                      .arg(q.value(1).toInt())
                      .arg(q.value(2).toInt())
                      .arg(q.value(3).toDouble())
                      .arg(q.value(4).toString())
                      .arg(q.value(5).toInt() == erste ? QStringLiteral("erste") : q.value(5).toString())
                      .arg(q.value(6).toDate().toString(QStringLiteral("dd.MM.")))
                      .arg(q.value(7).toDouble());
    }
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("1/17/30/Teil 1/erste/15.03./19"), QStringLiteral("2/40/30/Teil 2/erste/16.03./0"),
                                   QStringLiteral("3/51/40/Teil 3/erste/15.03./0")}));
    EXPECT_EQ(dlg->Z.LetzteBNR, erste);
    // Each house left keeps the previous part's voucher + 1.
    EXPECT_EQ(belnr(1), 18);
    EXPECT_EQ(belnr(2), 41);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KSTAND from BANKEN where NR = 1")).toDouble(), 1134.5);
    EXPECT_FALSE(split->isChecked());
    EXPECT_EQ(grid->rowCount(), 0);

    // A single part gets no payment mark.
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("4000"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("5,00"));
    split->setChecked(true);
    teil({QStringLiteral("001"), QStringLiteral("4000"), QStringLiteral("Hausmeister"), QString(), QStringLiteral("Teil"), QString(),
          QStringLiteral("5,00"), QString()});
    c<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(value(QStringLiteral("select ARTOP from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), dlg->Z.LetzteBNR}}).isNull());
}

namespace {

class SplitzeilenAttrappe : public QDialog, public Splitzeileneingabe {
public:
    using QDialog::QDialog;
    static inline QList<Splitzeile> gesehen;
    static inline double betrag = 10.0;
    bool splitzeileBearbeiten(Splitzeile& z) override
    {
        gesehen << z;
        if (z.KontoText.isEmpty())
            z.KontoText = QStringLiteral("4100");
        z.HausItem = QStringLiteral("001 Parkhaus");
        z.Betrag = betrag;
        return true;
    }
};

}

TEST_F(BuchenDlgTest, TheSplitPanelTakesUpToEightPartsAndAsksTheSideOfStockAccounts)
{
    Begleitdialoge::instance().add(QStringLiteral("TOnlSplitEdDlg"), [](QWidget* p) { return new SplitzeilenAttrappe(p); });
    SplitzeilenAttrappe::gesehen.clear();
    oeffnen();
    auto* split = c<QCheckBox>("SplitCheckBox");
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("4000"));
    EXPECT_TRUE(c<QCheckBox>("NichtUmlegenCheckBox")->isVisible());
    tippen(c<QComboBox>("BTextCBox"), QStringLiteral("Hausmeister"));
    split->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bitte zuerst den Betrag eingeben, den Sie splitten möchten.")});
    EXPECT_FALSE(split->isChecked());

    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("80,00"));
    split->click();
    EXPECT_TRUE(c<QWidget>("PanelSplit")->isVisible());
    EXPECT_FALSE(c<TNumberEdit>("BetragNumberEdit")->isEnabled());
    EXPECT_FALSE(c<QCheckBox>("NichtUmlegenCheckBox")->isVisible());
    EXPECT_FALSE(c<QComboBox>("BankCBox")->isEnabled());
    auto* hinzu = c<QPushButton>("SplitAddBitBtn");
    for (int i = 0; i < 8; ++i)
        hinzu->click();
    ASSERT_EQ(SplitzeilenAttrappe::gesehen.size(), 8);
    EXPECT_EQ(SplitzeilenAttrappe::gesehen[0].KontoText, QStringLiteral("4000")) << "the first part starts with the entry's account";
    EXPECT_EQ(SplitzeilenAttrappe::gesehen[1].KontoText, QString());
    EXPECT_EQ(SplitzeilenAttrappe::gesehen[1].Name, QStringLiteral("Bitte Konto auswählen..."));
    EXPECT_DOUBLE_EQ(SplitzeilenAttrappe::gesehen[1].Verbleiben, 70.0);
    EXPECT_EQ(SplitzeilenAttrappe::gesehen[0].Auswahlart, 1);
    EXPECT_EQ(text("SplitSummeLabel"), QStringLiteral("Summe: 80,00 € Noch hinzufügen: 0,00 €"));
    messages.messages.clear();
    hinzu->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Es dürfen nicht mehr als 8 Splitbuchungen angegeben werden.")});
    auto* grid = c<QTableWidget>("SplitGrid");
    EXPECT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("001"));
    EXPECT_EQ(grid->item(1, 6)->text(), QStringLiteral("10,00"));
    bild(*dlg, QStringLiteral("buchen_split"));
    grid->setCurrentCell(7, 0);
    c<QPushButton>("SplitDelSpeedButton")->click();
    EXPECT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(text("SplitSummeLabel"), QStringLiteral("Summe: 70,00 € Noch hinzufügen: 10,00 €"));
    grid->setCurrentCell(0, 0);
    SplitzeilenAttrappe::betrag = 20.0;
    c<QPushButton>("SplitEditBitBtn")->click();
    EXPECT_FALSE(SplitzeilenAttrappe::gesehen.last().Neu);
    EXPECT_EQ(grid->item(0, 6)->text(), QStringLiteral("20,00"));
    c<QComboBox>("BTextCBox")->setEditText({});
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 7) << "a split needs no text of its own";
    SplitzeilenAttrappe::betrag = 10.0;

    // Two stock accounts in double entry: the side is asked; "Abbruch" clears "Split".
    dlg->FormShortCut(Qt::Key_F6);
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("2400"));
    tippen(c<QLineEdit>("KtoHMaskEdit"), QStringLiteral("1800"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("50,00"));
    ASSERT_EQ(dlg->Z.KlasseSoll, 24);
    ASSERT_EQ(dlg->Z.KlasseHaben, 20);
    ASSERT_EQ(dlg->Z.Ansicht, 1);
    ASSERT_TRUE(split->isVisible());
    ASSERT_FALSE(split->isChecked());
    int gefragt = 0;
    dlg->bestandSplitFrage = [&]() -> std::optional<int> {
        ++gefragt;
        return std::nullopt;
    };
    split->click();
    EXPECT_EQ(gefragt, 1);
    EXPECT_FALSE(split->isChecked());
    EXPECT_EQ(dlg->Z.SplitSeite, -1);
    dlg->bestandSplitFrage = [&]() -> std::optional<int> {
        ++gefragt;
        return 1;
    };
    split->click();
    EXPECT_EQ(dlg->Z.SplitSeite, 1);
    EXPECT_TRUE(c<QLineEdit>("KtoSMaskEdit")->isReadOnly());
    EXPECT_FALSE(c<QLineEdit>("KtoHMaskEdit")->isReadOnly());
    c<QComboBox>("BTextCBox")->setEditText(QStringLiteral("Kaution"));
    hinzu->click();
    EXPECT_EQ(SplitzeilenAttrappe::gesehen.last().KontoText, c<QLineEdit>("KtoHMaskEdit")->text());
    EXPECT_EQ(SplitzeilenAttrappe::gesehen.last().Auswahlart, 28);
    split->click();
    EXPECT_FALSE(c<QLineEdit>("KtoSMaskEdit")->isReadOnly());

    // In online banking the side follows the enabled picker button.
    dlg->Z.OnlineModus = true;
    split->click();
    EXPECT_EQ(gefragt, 2);
    EXPECT_EQ(dlg->Z.SplitSeite, 0);
    dlg->Z.OnlineModus = false;
    Begleitdialoge::instance().remove(QStringLiteral("TOnlSplitEdDlg"));
}

TEST_F(BuchenDlgTest, ACancelledFuelQuestionWritesNothing)
{
    db().execute(QStringLiteral("update KONTEN set BHEIZ='J' where ONR=1 and KNR=4100"));
    db().commitRetaining();
    oeffnen();
    int gefragt = 0;
    dlg->brennstoffFrage = [&](const QString&, const QString&, std::optional<double>) -> std::optional<double> {
        ++gefragt;
        return std::nullopt;
    };
    tippen(c<QLineEdit>("DatumBuchEdit"), QStringLiteral("15.03.2010"));
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("4100"));
    tippen(c<QComboBox>("BTextCBox"), QStringLiteral("Heizung"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("900,00"));
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 0);
    EXPECT_TRUE(dlg->Z.BuchListeHaus.isEmpty());
    EXPECT_EQ(c<TNumberEdit>("BelegNrNumberEdit")->text(), QStringLiteral("17")) << "no voucher used";
    EXPECT_EQ(c<TNumberEdit>("BetragNumberEdit")->Value(), 900.0) << "the entry stays";
    dlg->brennstoffFrage = {};
}

TEST_F(BuchenDlgTest, AnAccountTypedJustBeforeBuchenIsTheOnePosted)
{
    oeffnen();
    tippen(c<QLineEdit>("DatumBuchEdit"), QStringLiteral("15.03.2010"));
    tippen(c<QComboBox>("BTextCBox"), QStringLiteral("Abfuhr"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("30,00"));
    auto* konto = c<QLineEdit>("KtoSMaskEdit");
    konto->setFocus();
    QTest::keyClicks(konto, QStringLiteral("4100"));
    QTest::mouseClick(c<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("select KSOLL from BUCHUNG")).toInt(), 4100);
}

namespace {
// Stands in for the reserve booking assistant of the reserves.
class RuecklagenAttrappe : public QDialog, public Ruecklagenbuchungseingabe {
public:
    using QDialog::QDialog;
    static inline std::function<bool(Ruecklagenbuchungswerte&)> skript;
    static inline Ruecklagenbuchungswerte gesehen;
    bool ruecklagenBuchen(Ruecklagenbuchungswerte& w) override
    {
        gesehen = w;
        return skript && skript(w);
    }
};
}

TEST_F(BuchenDlgTest, RuecklagenHandsTheEntryToTheReserveAssistantAndListsItsTransfer)
{
    oeffnen();
    // Without the reserves the button says so.
    c<QPushButton>("RuecklBitBtn")->setEnabled(true);
    c<QPushButton>("RuecklBitBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Rücklagen"))) << messages.texts().join(u'|').toStdString();
    dlg->close();
    dlg.reset();

    Begleitdialoge::instance().add(QStringLiteral("TRLBuchenDlg"), [](QWidget* p) { return new RuecklagenAttrappe(p); });
    const int transfer = buchung(1, 30200, 1, 1800, 300.0, QDate(2010, 5, 5), QStringLiteral("Zuführung Rücklagen"));
    db().commitRetaining();
    RuecklagenAttrappe::skript = [transfer](Ruecklagenbuchungswerte& w) {
        w.BNR = transfer;
        w.BelegNrAus = w.BelegNr;
        return true;
    };
    oeffnen();
    tippen(c<QLineEdit>("DatumBuchEdit"), QStringLiteral("05.05.2010"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("300,00"));
    c<QPushButton>("RuecklBitBtn")->setEnabled(true);
    c<QPushButton>("RuecklBitBtn")->click();
    const Ruecklagenbuchungswerte& w = RuecklagenAttrappe::gesehen;
    EXPECT_EQ(w.Haus, 1);
    // No reserve account in the entry and no position of the house: the standard allocation account.
    EXPECT_EQ(w.Konto, 30000);
    EXPECT_EQ(w.Klasse, -1);
    EXPECT_DOUBLE_EQ(w.Betrag, 300.0);
    EXPECT_EQ(w.Datum, QDate(2010, 5, 5));
    EXPECT_FALSE(w.Online);
    EXPECT_FALSE(w.Banken.isEmpty());
    EXPECT_EQ(w.Banken.size(), w.BankNrn.size());
    EXPECT_EQ(dlg->Z.BuchListeHaus.value(0), transfer);
    Begleitdialoge::instance().remove(QStringLiteral("TRLBuchenDlg"));
    RuecklagenAttrappe::skript = {};
}

TEST_F(BuchenDlgTest, AnEntryOnAReserveAccountOffersTheAssistantInstead)
{
    Begleitdialoge::instance().add(QStringLiteral("TRLBuchenDlg"), [](QWidget* p) { return new RuecklagenAttrappe(p); });
    RuecklagenAttrappe::gesehen = {};
    RuecklagenAttrappe::skript = [](Ruecklagenbuchungswerte&) { return true; };
    AccountingTest::konto(1, 30000, QStringLiteral("Zuführung Rücklagen"), 1, {{QStringLiteral("RLPOS"), 1}});
    db().commitRetaining();
    oeffnen();
    const int vorher = value(QStringLiteral("select count(*) from BUCHUNG")).toInt();
    tippen(c<QLineEdit>("DatumBuchEdit"), QStringLiteral("05.05.2010"));
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("30000"));
    ASSERT_TRUE(dlg->Z.RLPosSoll);
    tippen(c<QComboBox>("BTextCBox"), QStringLiteral("Ruecklage"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("100,00"));
    // "Ja": the assistant gets the entry, the dialog posts nothing itself and clears the account.
    messages.answers = {mrYes};
    c<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Möchten Sie in den Assistenten zum Buchen/Umbuchen von Rücklagen wechseln?")));
    EXPECT_EQ(RuecklagenAttrappe::gesehen.Konto, 30000);
    EXPECT_EQ(RuecklagenAttrappe::gesehen.Klasse, 1);
    EXPECT_TRUE(RuecklagenAttrappe::gesehen.Zufuehrung);
    EXPECT_TRUE(RuecklagenAttrappe::gesehen.Buchung1);
    EXPECT_DOUBLE_EQ(RuecklagenAttrappe::gesehen.Betrag, 100.0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), vorher);
    EXPECT_EQ(dlg->Z.KontoSoll, -1);

    // "Nein": the hint to book reserve accounts with "Rücklagen".
    messages.messages.clear();
    RuecklagenAttrappe::gesehen = {};
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("30000"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("100,00"));
    messages.answers = {mrNo};
    c<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("werden Rücklagekonten im Assistenten für Rücklagen gebucht/umgebucht.")));
    EXPECT_EQ(RuecklagenAttrappe::gesehen.Haus, 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), vorher);
    Begleitdialoge::instance().remove(QStringLiteral("TRLBuchenDlg"));
    RuecklagenAttrappe::skript = {};
}

namespace {
// Runs schritt on the modal dialog of type T as soon as it is shown.
template <class T>
void sobaldModal(const std::function<void(T&)>& schritt)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, schritt] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        schritt(*d);
    });
    timer->start();
}

// The companions the accounting registration adds, for the tests that need them.
struct Vorlagenbegleiter {
    Vorlagenbegleiter()
    {
        Begleitdialoge::instance().add(QStringLiteral("TBuVorlagDlg"),
                                       [](QWidget* p) -> QDialog* { return new TBuVorlagDlg(Main_DM->BuchVorlIBDataSet, *DM_2, p); });
        Begleitdialoge::instance().add(QStringLiteral("THDBetragEditDlg"),
                                       [](QWidget* p) -> QDialog* { return new THDBetragEditDlg(Main_DM->mainDatabase, p); });
        Begleitdialoge::instance().add(QStringLiteral("TUmbuchDlg"),
                                       [](QWidget* p) -> QDialog* { return new TUmbuchDlg(DM_2->BuchIBDataSet, p); });
    }
    ~Vorlagenbegleiter()
    {
        for (const char* n : {"TBuVorlagDlg", "THDBetragEditDlg", "TUmbuchDlg"})
            Begleitdialoge::instance().remove(QString::fromLatin1(n));
    }
};
}

TEST_F(BuchenDlgTest, ATemplateNeedsTextAndTheAccountsOfItsView)
{
    oeffnen();
    struct Fall {
        const char* name;
        int ansicht;
        const char* soll;
        const char* text;
    };
    for (const Fall& f : {Fall{"no text", 0, "4000", ""}, Fall{"no account", 0, "", "Hausmeister"},
                          Fall{"double entry without credit account", 1, "4000", "Hausmeister"}}) {
        c<QComboBox>("BuchEinfDoppCBox")->setCurrentIndex(f.ansicht);
        QApplication::processEvents();
        if (*f.soll)
            tippen(c<QLineEdit>("KtoSMaskEdit"), QString::fromLatin1(f.soll));
        c<QComboBox>("BTextCBox")->setEditText(QString::fromLatin1(f.text));
        messages.messages.clear();
        c<QPushButton>("HinzBitBtn")->click();
        EXPECT_EQ(messages.texts(), QStringList{Buchungsvorlagen::kMsgNichtSpeicherbar}) << f.name;
        EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHVORL")).toInt(), 0) << f.name;
        dlg->KontoLeeren(3);
    }
}

TEST_F(BuchenDlgTest, ATemplateKeepsAnEmptyAmountAndItsSharesOnlyOnYes)
{
    Vorlagenbegleiter begleiter;
    oeffnen();
    auto* hd = qobject_cast<THDBetragEditDlg*>(dlg->begleiter(QStringLiteral("THDBetragEditDlg")));
    ASSERT_TRUE(hd);
    HDAnteile a;
    a.betrag[1] = 40.0;
    a.text[1] = QStringLiteral("Minijob");
    a.betrag[3] = 25.0;
    a.gesamt[3] = 60.0;
    a.material[3] = 10.0;
    struct Fall {
        int antwort;
        int zeilen;
    };
    for (const Fall& f : {Fall{mrNo, 0}, Fall{mrYes, 2}}) {
        tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("4000"));
        c<QComboBox>("BTextCBox")->setEditText(QStringLiteral("Hausmeister"));
        c<TNumberEdit>("BetragNumberEdit")->clear();
        hd->setAnteile(a);
        dlg->Z.HDAnteilOffen = true;
        messages.messages.clear();
        messages.answers = {f.antwort};
        c<QPushButton>("HinzBitBtn")->click();
        ASSERT_EQ(messages.messages.size(), 2u);
        EXPECT_EQ(messages.messages[0].text, Buchungsvorlagen::kFrageHD);
        EXPECT_TRUE(messages.messages[1].text.startsWith(QStringLiteral("Buchung wurde in die Liste der Vorlagen gespeichert.")));
        const int nr = value(QStringLiteral("select max(NR) from BUCHVORL")).toInt();
        EXPECT_TRUE(value(QStringLiteral("select BETRAG from BUCHVORL where NR = :N"), {{QStringLiteral("N"), nr}}).isNull())
            << "an amount of 0 is stored empty";
        EXPECT_EQ(value(QStringLiteral("select count(*) from HDBUCH_VORL where NR_VORL = :N"), {{QStringLiteral("N"), nr}}).toInt(), f.zeilen);
    }
    EXPECT_EQ(value(QStringLiteral("select list(ART, ',') from (select ART from HDBUCH_VORL order by ART)")).toString(),
              QStringLiteral("1,3"));
    // Shares that belong to the posting before are not offered again.
    dlg->Z.HDAnteilOffen = false;
    messages.messages.clear();
    c<QPushButton>("HinzBitBtn")->click();
    EXPECT_EQ(messages.messages.size(), 1u);
}

// As a new user would: a booking is entered, kept as a template, and later taken
// from the template list into an empty entry.
TEST_F(BuchenDlgTest, ANewUserKeepsABookingAsTemplateAndTakesItBack)
{
    Vorlagenbegleiter begleiter;
    oeffnen();
    tippen(c<QLineEdit>("DatumBuchEdit"), QStringLiteral("15.03.2010"));
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("4000"));
    tippen(c<QComboBox>("BTextCBox"), QStringLiteral("Hausmeister Mai"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("250,00"));
    c<QComboBox>("BMwstCBox")->setCurrentIndex(1);
    c<QPushButton>("HinzBitBtn")->click();
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("select TEXT || '/' || KONTOSTR || '/' || BETRAG || '/' || MWST || '/' || EIN || '/' || ONR "
                                   "from BUCHVORL"))
                  .toString(),
              QStringLiteral("Hausmeister Mai/4000/250.00/7.00/N/1"));

    // A new entry: empty fields.
    dlg->KontoLeeren(3);
    c<QComboBox>("BTextCBox")->setEditText({});
    c<TNumberEdit>("BetragNumberEdit")->clear();
    c<QComboBox>("BMwstCBox")->setCurrentIndex(0);
    bool gezeigt = false;
    sobaldModal<TBuVorlagDlg>([&](TBuVorlagDlg& l) {
        TBuVorlagDlg* liste = &l;
        gezeigt = true;
        QApplication::processEvents();
        EXPECT_EQ(liste->vorlagen().recordCount(), 1);
        EXPECT_EQ(control<QLabel>(*liste, QStringLiteral("StatusBar1"))->text(), QStringLiteral("1 Einträge"));
        bild(*liste, QStringLiteral("buchungsvorlagen_liste"));
        control<QPushButton>(*liste, QStringLiteral("OKBtn"))->click();
    });
    c<QPushButton>("VorlagenBitBtn")->click();
    ASSERT_TRUE(gezeigt);
    QApplication::processEvents();
    EXPECT_EQ(dlg->Z.KontoSoll, 4000);
    EXPECT_EQ(c<TNumberEdit>("BetragNumberEdit")->Value(), 250.0);
    EXPECT_EQ(c<QComboBox>("BMwstCBox")->currentText(), QStringLiteral("7,00"));
    EXPECT_EQ(c<QComboBox>("BTextCBox")->currentText(), QStringLiteral("Hausmeister Mai"));
    bild(*dlg, QStringLiteral("buchen_aus_vorlage"));
}

TEST_F(BuchenDlgTest, ATransferBetweenBanksKeepsTheEntrysAmountAndDate)
{
    Vorlagenbegleiter begleiter;
    oeffnen();
    tippen(c<QLineEdit>("DatumBuchEdit"), QStringLiteral("05.05.2010"));
    tippen(c<TNumberEdit>("BetragNumberEdit"), QStringLiteral("300,00"));
    const QDate datum = dlg->Z.BuchDatum;
    bool gezeigt = false;
    sobaldModal<TUmbuchDlg>([&](TUmbuchDlg& dialog) {
        TUmbuchDlg* u = &dialog;
        gezeigt = true;
        auto* von = control<QComboBox>(*u, QStringLiteral("VonBankCBox"));
        auto* auf = control<QComboBox>(*u, QStringLiteral("AufBankCBox"));
        EXPECT_EQ(von->currentIndex(), c<QComboBox>("BankCBox")->currentIndex()) << "from the entry's bank";
        EXPECT_EQ(auf->currentIndex(), -1);
        const auto& nummern = dlg->Z.BankNrListe;
        auf->setCurrentIndex(int(std::find(nummern.begin(), nummern.end(), 2) - nummern.begin())); // the cash box
        auto* betrag = control<TNumberEdit>(*u, QStringLiteral("BetragEdit"));
        betrag->setText(QStringLiteral("120,00"));
        control<QComboBox>(*u, QStringLiteral("BTextCBox"))->setEditText({});
        bild(*u, QStringLiteral("bank_umbuchen"));
        control<QPushButton>(*u, QStringLiteral("UmbuchenBtn"))->click();
        if (u->isVisible()) {
            ADD_FAILURE() << "refused: " << messages.texts().join(u'|').toStdString();
            u->reject();
        }
    });
    c<QPushButton>("UmbuchBitBtn")->click();
    ASSERT_TRUE(gezeigt);
    const int bnr = dlg->Z.LetzteBNR;
    ASSERT_GT(bnr, 0);
    EXPECT_EQ(value(QStringLiteral("select KSOLL || '/' || BANKNRSOLL || '/' || KHABEN || '/' || BANKNRHABEN || '/' || BETRAG || '/' || "
                                   "TEXT || '/' || DATUM || '/' || WDATUM || '/' || BELEGNR || '/' || MWST from BUCHUNG where BNR = :B"),
                    {{QStringLiteral("B"), bnr}})
                  .toString(),
              QStringLiteral("1000/2/1800/1/120.00/Umbuchung/2010-05-05/2010-05-05/17/0.00"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KSTAND from BANKEN where NR = 1")).toDouble(), 1234.5 - 120.0);
    // The entry is as it was, the voucher counted on.
    EXPECT_EQ(c<TNumberEdit>("BetragNumberEdit")->text(), QStringLiteral("300,00"));
    EXPECT_EQ(dlg->Z.BuchDatum, datum);
    EXPECT_EQ(c<TNumberEdit>("BelegNrNumberEdit")->text(), QStringLiteral("18"));
    EXPECT_EQ(belnr(1), 18);
    EXPECT_EQ(dlg->Z.BuchListeHaus.value(0), bnr);
    EXPECT_EQ(text("BankSaldoLabel"), QStringLiteral("1.114,50 €"));

    // Cancelled: nothing is written.
    const int vorher = value(QStringLiteral("select count(*) from BUCHUNG")).toInt();
    sobaldModal<TUmbuchDlg>([](TUmbuchDlg& u) { u.reject(); });
    c<QPushButton>("UmbuchBitBtn")->click();
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), vorher);
    EXPECT_FALSE(dm2->BuchIBDataSet.isOpen());
}

TEST_F(BuchenDlgTest, AnExpenseAccountIsReBookedToAnotherOne)
{
    oeffnen();
    tippen(c<QLineEdit>("DatumBuchEdit"), QStringLiteral("15.03.2010"));
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("4000"));
    int gezeigt = 0;
    dlg->umbuchungVorbereitet = [&](TAusUmbuDlg& u) {
        ++gezeigt;
        EXPECT_EQ(control<QLabel>(u, QStringLiteral("HauptKontoLabel"))->text(), QStringLiteral("4000 Hausmeister"));
        EXPECT_EQ(control<QLineEdit>(u, QStringLiteral("MaskEdit2"))->text(), QStringLiteral("15.03.2010"));
        EXPECT_TRUE(control<QWidget>(u, QStringLiteral("Panel1"))->isVisible());
        EXPECT_FALSE(control<QWidget>(u, QStringLiteral("Panel2"))->isVisible());
        auto* konten = control<QComboBox>(u, QStringLiteral("Konten1CBox"));
        EXPECT_EQ(konten->currentIndex(), -1);
        // Expense accounts only.
        QList<int> angeboten;
        for (int i = 0; i < konten->count(); ++i)
            angeboten << konten->itemData(i).toInt();
        EXPECT_EQ(angeboten, (QList<int>{4000, 4100}));
        konten->setCurrentIndex(1);
        control<TNumberEdit>(u, QStringLiteral("NumberEdit1"))->setText(QStringLiteral("100,00"));
        control<QComboBox>(u, QStringLiteral("Mwst1CBox"))->setCurrentIndex(0);
        control<QLineEdit>(u, QStringLiteral("EnterEdit1"))->setText(QStringLiteral("Müll statt Hausmeister"));
        bild(u, QStringLiteral("konto_umbuchen"));
        control<QPushButton>(u, QStringLiteral("OKBtn"))->click();
        if (u.isVisible()) {
            ADD_FAILURE() << "refused: " << messages.texts().join(u'|').toStdString();
            u.reject();
        }
    };
    c<QPushButton>("KtoUmbBtn")->click();
    ASSERT_EQ(gezeigt, 1);
    EXPECT_EQ(pickerAufrufe, 0) << "the typed expense account is taken";
    const int bnr = value(QStringLiteral("select max(BNR) from BUCHUNG")).toInt();
    EXPECT_EQ(value(QStringLiteral("select KSOLL || '/' || ONRSOLL || '/' || KHABEN || '/' || ONRHABEN || '/' || BETRAG || '/' || MWST "
                                   "|| '/' || BELEGNR || '/' || TEXT from BUCHUNG where BNR = :B"),
                    {{QStringLiteral("B"), bnr}})
                  .toString(),
              QStringLiteral("4100/1/4000/1/100.00/19.00/17/Müll statt Hausmeister"));
    EXPECT_EQ(c<TNumberEdit>("BelegNrNumberEdit")->text(), QStringLiteral("18"));
    EXPECT_EQ(belnr(1), 18) << "the counter moved on with the posting";
    EXPECT_EQ(dlg->Z.KontoSoll, -1) << "the debit side is cleared";
    EXPECT_EQ(dlg->Z.BuchListeHaus.value(0), bnr);

    // Without an income or expense account the picker offers expense and stock accounts.
    dlg->umbuchungVorbereitet = {};
    c<QPushButton>("KtoUmbBtn")->click();
    EXPECT_EQ(pickerAufrufe, 1);
    EXPECT_EQ(pickerArt, 25);
}

TEST_F(BuchenDlgTest, AReserveAccountIsNotReBooked)
{
    db().execute(QStringLiteral("insert into RUECKPOS (NR, ONR, NAME, KZUF, KENTN, KONTO_VZ) values (99, 1, 'Dach', 4000, 5000, 60120)"));
    db().commitRetaining();
    oeffnen();
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("4000"));
    bool gezeigt = false;
    dlg->umbuchungVorbereitet = [&](TAusUmbuDlg& u) {
        gezeigt = true;
        u.reject();
    };
    messages.messages.clear();
    c<QPushButton>("KtoUmbBtn")->click();
    EXPECT_FALSE(gezeigt);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].instruction, QStringLiteral("Umbuchung nicht möglich."));
    EXPECT_EQ(messages.messages[0].text, KontoUmbuchung::ruecklagenMeldung(4000));
    EXPECT_EQ(dlg->Z.KontoSoll, 4000) << "nothing done, the entry stays";
}

TEST_F(BuchenDlgTest, TheHouseSearchChoosesTheHouseOfTheEntry)
{
    oeffnen();
    int vorgabe = -1;
    TVars::setHausPicker([&](int& onr) {
        vorgabe = onr;
        onr = 2;
        return true;
    });
    c<QToolButton>("HausSpeedButton")->click();
    TVars::setHausPicker({});
    EXPECT_EQ(vorgabe, 1);
    EXPECT_EQ(dlg->Z.AktHausNr, 2);
    EXPECT_EQ(dlg->Z.AktBankNr, 3) << "the house's bank came with it";
}

TEST_F(BuchenDlgTest, GeneralBookingTextsOpenTheirSettingsPageAndRefillTheTextList)
{
    int seite = -1, tab = -1;
    CommandRegistry::instance().add(QStringLiteral("Voreinstellungen2Click"), [&](CommandCall& call) {
        seite = call.modus;
        tab = call.typ;
        Vars->ABuTexteListe = QStringList{QStringLiteral("Treppenhausreinigung")};
        call.ergebnis = 1;
    });
    oeffnen();
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("4000"));
    auto* aktion = dlg->findChild<QAction*>(QStringLiteral("Buchungstexte1"));
    ASSERT_TRUE(aktion);
    aktion->trigger();
    CommandRegistry::instance().remove(QStringLiteral("Voreinstellungen2Click"));
    EXPECT_EQ(seite, int(VoreinstellungenSeite::Buchhaltung));
    EXPECT_EQ(tab, int(VoreinstellungenSeite::TabBuchungstexte));
    auto* texte = c<QComboBox>("BTextCBox");
    EXPECT_GE(texte->findText(QStringLiteral("Treppenhausreinigung")), 0) << "the expense texts as they are now";
    EXPECT_EQ(dlg->Z.KontoSoll, 4000);
}

TEST_F(BuchenDlgTest, AReBookingOntoAFuelAccountAsksTheQuantityAndPostsAlsoWithoutIt)
{
    db().execute(QStringLiteral("update KONTEN set BHEIZ = 'J' where ONR = 1 and KNR = 4100"));
    db().commitRetaining();
    oeffnen();
    tippen(c<QLineEdit>("DatumBuchEdit"), QStringLiteral("15.03.2010"));
    tippen(c<QLineEdit>("KtoSMaskEdit"), QStringLiteral("4000"));
    QStringList gefragt;
    std::optional<double> antwort;
    dlg->brennstoffFrage = [&](const QString& einheit, const QString& betrag, std::optional<double>) {
        gefragt << einheit + u'|' + betrag;
        return antwort;
    };
    dlg->umbuchungVorbereitet = [&](TAusUmbuDlg& u) {
        auto* konten = control<QComboBox>(u, QStringLiteral("Konten1CBox"));
        konten->setCurrentIndex(konten->findData(4100));
        control<TNumberEdit>(u, QStringLiteral("NumberEdit1"))->setText(QStringLiteral("800,00"));
        control<QComboBox>(u, QStringLiteral("Mwst1CBox"))->setCurrentIndex(0);
        control<QPushButton>(u, QStringLiteral("OKBtn"))->click();
        if (u.isVisible()) {
            ADD_FAILURE() << "refused: " << messages.texts().join(u'|').toStdString();
            u.reject();
        }
    };
    // Cancelled: the row is posted with no quantity; confirmed: with it.
    for (const std::optional<double>& a : {std::optional<double>(), std::optional<double>(1500.0)}) {
        antwort = a;
        c<QPushButton>("KtoUmbBtn")->click();
        const int bnr = value(QStringLiteral("select max(BNR) from BUCHUNG")).toInt();
        EXPECT_DOUBLE_EQ(value(QStringLiteral("select BRENNSTMENGE from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), bnr}}).toDouble(),
                         a.value_or(0.0));
        EXPECT_EQ(value(QStringLiteral("select KSOLL from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), bnr}}).toInt(), 4100);
        konto("KtoSMaskEdit", QStringLiteral("4000"));
        ASSERT_EQ(dlg->Z.KlasseSoll, 1);
    }
    ASSERT_EQ(gefragt.size(), 2);
    EXPECT_TRUE(gefragt[0].contains(QStringLiteral("800,00"))) << gefragt[0].toStdString();
}
