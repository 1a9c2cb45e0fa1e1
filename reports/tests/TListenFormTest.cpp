/*
 * Runs the list window TListenForm, its pickers and its helpers against a rental house, an owners'
 * association and a mixed house. Tests of the window mostly open it through oeffnen() with group,
 * list type, house and perhaps an account, work the controls by object name and read back combo
 * boxes, labels, fields and messages. Vars, the ini file and the registries of loaders and windows
 * are shared beyond one window, so data and options are written before the window opens and test
 * loaders are removed again. The income test goes the longest way, from booked rents through two
 * database procedures and the house picker to the text of a PDF. The tests of ZweiListenAuswahl
 * and ListenSteuerung need no database.
 */
#include "accounting/BuchenZustand.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "accounting/tests/AccountingFixture.h"
#include "reports/tests/Listenfenster.h"
#include "core/IniFile.h"
#include "core/WindowRegistry.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/ui/TBankListDlg.h"
#include "reports/Kontenauswahl.h"
#include "core/report/ReportData.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "reports/Hausauswahl.h"
#include "reports/ui/ListenSteuerung.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/TEKontenAuswDlg.h"
#include "reports/ui/THausExtAuswDlg.h"
#include "reports/ui/TListenForm.h"
#include "reports/ui/ZweiListenAuswahl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QProcess>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace domv;
using namespace domv::test;

namespace {

// Returns the texts in the order shown, so a test can compare a whole combo box at once; an empty
// box gives an empty list.
QStringList eintraege(const QComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

void bild(QWidget* w, const QString& name)
{
    fensterbild(w, name, QSize(1000, 600));
}

}

// Houses of the three kinds: 1 rental (the fixture's chart), 2 an owners'
// association, 3 both.
class ListenFensterTest : public Listenhaus {
protected:
    // The keys are inserted and changed before LoadUmlageschluessel() reads them into Vars.
    // Loading earlier would leave Vars without keys 3, 48 and 49.
    void SetUp() override
    {
        Listenhaus::SetUp();
        haus(2, QStringLiteral("WEG Rosenhof"), 1);
        // A period across the turn of the year cannot be mistaken for a calendar year when tests
        // look for the dates of house 2.
        db().execute(QStringLiteral("update OBJEKTE set BKVON='2011-07-01', BKBIS='2012-06-30' where ONR=2"));
        haus(3, QStringLiteral("Mischhaus"), 2);
        konto(3, 100100, QStringLiteral("Mieter Drei"), 60);
        konto(3, 200100, QStringLiteral("Eigentümer Drei"), 62);
        konto(2, 200100, QStringLiteral("Eigentümer Zwei"), 62);
        for (int nr : {3, 48, 49})
            schluessel(1, nr, QStringLiteral("Schlüssel %1").arg(nr), QStringLiteral("qm"));
        db().execute(QStringLiteral("update BUSCHLU set ART=4 where ONR=1 and NR=3"));
        db().commitRetaining();
        Vars->AktONR = 1;
        Vars->LoadUmlageschluessel(1, false, db());
    }
    // The registry is one shared instance, so a handler left behind would answer in later tests.
    // Removal runs after each test here, also after those that registered nothing.
    void TearDown() override
    {
        WindowRegistry::instance().remove(QStringLiteral("TKtoAuswDlg"));
        Listenhaus::TearDown();
    }

    // A knr of -1 means that no account is handed over. The caller owns the window, and tests that
    // look at saved settings end its life on purpose before they read the file.
    std::unique_ptr<TListenForm> oeffnen(int gruppe, int typ, int onr, int knr = -1)
    {
        auto f = listenfenster(db(), gruppe, typ, onr, knr);
        f->show();
        return f;
    }
};

TEST_F(ListenFensterTest, OpenItemsViewAndAccountsFollowTheHandedOverAccount)
{
    // One case: the account handed over, the view expected for it and an entry the account box
    // must contain.
    struct Fall {
        int knr;
        const char* ansicht;
        const char* enthaelt;
    };
    // No account and the tenant 100100 both lead to "Forderungen", the creditor 70001 to
    // "Verbindlichkeiten". There the test looks for 70002, which shows that the box offers more
    // than the account handed over.
    for (const Fall& f : {Fall{-1, "Forderungen", "B.001.00 Mieter Maier"}, Fall{70001, "Verbindlichkeiten", "70002    Dachdecker Hoch"},
                          Fall{100100, "Forderungen", "B.001.00 Mieter Maier"}}) {
        auto w = oeffnen(0, 5, 1, f.knr);
        SCOPED_TRACE(f.knr);
        EXPECT_EQ(control<QComboBox>(*w, "dxCBoxListenAnsicht")->currentText(), QString::fromUtf8(f.ansicht));
        EXPECT_TRUE(eintraege(control<QComboBox>(*w, "dxCBoxListenKontoVon")).contains(QString::fromUtf8(f.enthaelt)));
        EXPECT_FALSE(control<QComboBox>(*w, "dxCBoxListenAnsicht")->isHidden());
        EXPECT_EQ(w->listenName()->text(), QStringLiteral("Offene Posten Übersicht"));
    }
    // The creditors are those of all houses, not of the house shown.
    auto w = oeffnen(0, 5, 3, 70001);
    // House 3 is open, yet both creditors, 70001 and 70002, are listed and the one handed over is
    // selected.
    EXPECT_EQ(eintraege(control<QComboBox>(*w, "dxCBoxListenKontoVon")).size(), 2);
    EXPECT_EQ(control<QComboBox>(*w, "dxCBoxListenKontoVon")->currentText(), QStringLiteral("70001    Elektro Blitz"));
}

TEST_F(ListenFensterTest, JournalRangeIsTheHandedOverAccountOrTheWholeRange)
{
    auto mit = oeffnen(0, 2, 1, 4100);
    // The account is shown with five digits, so 4100 is looked for as "04100". One account handed
    // over sets both ends of the range.
    EXPECT_TRUE(control<QComboBox>(*mit, "dxCBoxListenKontoVon")->currentText().startsWith(QStringLiteral("04100")));
    EXPECT_TRUE(control<QComboBox>(*mit, "dxCBoxListenKontoBis")->currentText().startsWith(QStringLiteral("04100")));
    bild(mit.get(), QStringLiteral("TListenForm_Journal"));
    mit.reset();
    auto ohne = oeffnen(0, 2, 1, -1);
    auto* von = control<QComboBox>(*ohne, "dxCBoxListenKontoVon");
    auto* bis = control<QComboBox>(*ohne, "dxCBoxListenKontoBis");
    // With a single entry, first and last index would both be 0 and the two checks below would
    // prove nothing.
    ASSERT_GT(von->count(), 1);
    EXPECT_EQ(von->currentIndex(), 0);
    EXPECT_EQ(bis->currentIndex(), bis->count() - 1);
    EXPECT_EQ(control<QComboBox>(*ohne, "dxCBoxListenAnsicht")->itemText(1), QStringLiteral("Doppelte Buchführung"));
}

TEST_F(ListenFensterTest, KeyListsLeaveOutPersonCountAndMeterKeys)
{
    auto w = oeffnen(1, 10, 1);
    const QStringList e = eintraege(w->schluessel());
    // Keys 3, 48 and 49 from SetUp must be missing here, which leaves key 1. Its number is padded
    // to two places, hence the leading blank.
    EXPECT_EQ(e, QStringList{QStringLiteral(" 1 - Wohnfläche (qm) Bew.")});
    EXPECT_EQ(w->notebook()->currentIndex(), Listenkatalog::SeiteEURQM);
    bild(w.get(), QStringLiteral("TListenForm_Festbetraege"));
    auto u = oeffnen(1, 1, 1);
    // List 1 of the same group and house offers six entries and starts with the choice of no
    // shares, so the short selection above belongs to list 10 and not to the house.
    EXPECT_EQ(eintraege(u->schluessel()).front(), QStringLiteral("Keine Anteile ausweisen"));
    EXPECT_EQ(eintraege(u->schluessel()).size(), 6);
}

TEST_F(ListenFensterTest, OwnersPersonDaysPageOffersTheHouseMoneyPeriod)
{
    // Two owners' keys that differ in ART: the one with ART 2 is expected on the page, the one
    // with ART 1 is there to be left out.
    db().execute(QStringLiteral("insert into EUSCHLU (LFDNR, NR, ONR, BEZ, EINHEIT, ART) values (250, 50, 2, 'Tage Eig', 'Tg', 2)"));
    db().execute(QStringLiteral("insert into EUSCHLU (LFDNR, NR, ONR, BEZ, EINHEIT, ART) values (251, 51, 2, 'Fläche', 'qm', 1)"));
    db().commitRetaining();
    // Vars still holds the keys of house 1 from SetUp, so those of house 2 are loaded before its
    // window opens.
    Vars->LoadUmlageschluessel(2, false, db());
    auto w = oeffnen(2, 5, 2);
    // The dates come from BKVON and BKBIS, which SetUp gave house 2.
    EXPECT_EQ(eintraege(w->pxtZeitraum()), QStringList{QStringLiteral("Hausgeldabrechnung 01.07.2011 bis 30.06.2012")});
    EXPECT_EQ(eintraege(w->pxtSchluessel()), QStringList{QStringLiteral("50 - Tage Eig")});
    EXPECT_EQ(w->notebook()->currentIndex(), Listenkatalog::SeitePxT);
    bild(w.get(), QStringLiteral("TListenForm_PxT"));
}

TEST_F(ListenFensterTest, TenantGroupIsRefusedForAnOwnersAssociation)
{
    auto w = oeffnen(0, 1, 2);
    EXPECT_TRUE(control<QPushButton>(*w, "dxnavbarListenGroup1")->isHidden());
    // click() works on a hidden button as long as it is enabled, so the test reaches the refusal
    // behind a button the user does not see. ListGroup must then still be 0.
    control<QPushButton>(*w, "dxnavbarListenGroup1")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Das aktuelle Haus ist ein WEG-Haus. Wechsel auf Bewohner nicht möglich.")));
    EXPECT_EQ(w->ListGroup, 0);
    // The opposite case: house 1 is a rental house and refuses the owners' group.
    auto m = oeffnen(0, 1, 1);
    control<QPushButton>(*m, "dxnavbarListenGroup2")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Das aktuelle Haus ist ein Mietshaus. Wechsel auf Eigentümer nicht möglich.")));
    // A mixed house changes groups.
    auto g = oeffnen(0, 1, 3);
    control<QPushButton>(*g, "dxnavbarListenGroup2")->click();
    EXPECT_EQ(g->ListGroup, 2);
    EXPECT_EQ(g->listenName()->text(), QStringLiteral("Unterschriftenliste"));
}

TEST_F(ListenFensterTest, BirthdayListsAndSettlementPeriodFollowTheHouse)
{
    auto w = oeffnen(1, 12, 1);
    // Entry 4 takes the settlement period of the current house: it starts on 01.01.2010 for house
    // 1 and, after HouseChanged(2), runs from 01.07.2011 to 30.06.2012.
    control<QComboBox>(*w, "ZeitCBox")->setCurrentIndex(4);
    EXPECT_EQ(control<QDateEdit>(*w, "cxBardtVon")->date(), QDate(2010, 1, 1));
    w->HouseChanged(2);
    // The birthday list is number 12 in the tenants' group and 9 in the owners' group. Changing to
    // house 2 and back has to translate group and number together, or another list would appear.
    EXPECT_EQ(w->ListGroup, 2);
    EXPECT_EQ(w->ListType, 9);
    EXPECT_EQ(control<QDateEdit>(*w, "cxBardtVon")->date(), QDate(2011, 7, 1));
    EXPECT_EQ(control<QDateEdit>(*w, "cxBardtBis")->date(), QDate(2012, 6, 30));
    // The period also goes into the global Vars, not just into the date fields.
    EXPECT_EQ(Vars->DatumVon, QDate(2011, 7, 1));
    w->HouseChanged(1);
    EXPECT_EQ(w->ListGroup, 1);
    EXPECT_EQ(w->ListType, 12);
    EXPECT_EQ(w->listenName()->text(), QStringLiteral("Geburtstagsliste"));
    // The house combo changes the house too.
    auto* haus = control<QComboBox>(*w, "dxBarCBoxListenHausAuswahl");
    ASSERT_EQ(haus->count(), 3);
    // Index 2 is the third house. Setting the index emits the same change signal as a choice by
    // the user, so HouseChanged() is not called by hand here.
    haus->setCurrentIndex(2);
    EXPECT_EQ(w->HouseNr, 3);
    EXPECT_EQ(w->HouseKind, 2);
}

TEST_F(ListenFensterTest, OpeningBalanceLabel)
{
    // The booking lies before 01.06.2010, the day asked for below, so there is an opening balance
    // to show.
    buchung(1, 100100, 1, 5000, 250.0, QDate(2010, 3, 1));
    db().commitRetaining();
    auto w = oeffnen(0, 7, 1, 100100);
    control<QComboBox>(*w, "ZeitCBox")->setCurrentIndex(7);
    // The expected amount comes from the program's own balance function. The test therefore checks
    // when and in which form the label shows the balance, not how it is added up.
    const double erwartet = DM_2->GetKontoSaldoAlt(1, 100100, QDate(2010, 6, 1), true, false);
    // A balance of zero could not tell a shown opening balance from the "0,00 €" expected further
    // down.
    ASSERT_NE(erwartet, 0.0);
    w->ShowSaldoAlt(1, 100100, false, true, QDate(2010, 6, 1));
    EXPECT_EQ(w->saldoAltLabel()->text(), Listenwahl::saldoAltText(erwartet, true, QStringLiteral("€")));
    // A negative balance ends in " S", any other in " H".
    EXPECT_TRUE(w->saldoAltLabel()->text().endsWith(erwartet < 0 ? QStringLiteral(" S") : QStringLiteral(" H")));

    // The account statement shows it signed.
    auto k = oeffnen(0, 1, 1, 100100);
    control<QComboBox>(*k, "ZeitCBox")->setCurrentIndex(7);
    k->ShowSaldoAlt(1, 100100, false, true, QDate(2010, 6, 1));
    // Same account and day as above, but list 1 formats the amount with betragText(), without the
    // S or H.
    EXPECT_EQ(k->saldoAltLabel()->text(), Listenwahl::betragText(erwartet, QStringLiteral("€")));

    // The whole period has no opening balance unless "Zeitraum seit Saldo negativ" is shown and ticked.
    control<QComboBox>(*w, "ZeitCBox")->setCurrentIndex(8);
    w->ShowSaldoAlt(1, 100100, false, true, QDate(2010, 6, 1));
    EXPECT_EQ(w->saldoAltLabel()->text(), QStringLiteral("0,00 €"));
    // Choosing this button is what brings the negZeitraum box into view. Setting the property by
    // name works on a plain QWidget pointer, so the button's class does not matter.
    control<QWidget>(*w, "cRButtonDatumZahlung")->setProperty("checked", true);
    ASSERT_FALSE(w->negZeitraum()->isHidden());
    w->negZeitraum()->setChecked(true);
    // Period and arguments are the same as in the call that gave "0,00 €"; the ticked box alone
    // brings the balance back.
    w->ShowSaldoAlt(1, 100100, false, true, QDate(2010, 6, 1));
    EXPECT_EQ(w->saldoAltLabel()->text(), Listenwahl::saldoAltText(erwartet, true, QStringLiteral("€")));
}

TEST_F(ListenFensterTest, StandAloneWritesTheEmbeddedStartButNeverReadsIt)
{
    // A start value of 5 that differs from the list opened below: the window must come up with
    // list 1 all the same.
    IniFile(TVars::DomvIniFileName()).writeInteger(QStringLiteral("LISTENFORM"), QStringLiteral("INDEX"), 5);
    {
        auto w = oeffnen(0, 1, 1);
        EXPECT_EQ(w->ListType, 1);
        EXPECT_EQ(w->jahre()->count(), 41);
        EXPECT_EQ(w->jahre()->currentText(), QString::number(QDate::currentDate().year()));
        control<QComboBox>(*w, "ZeitCBox")->setCurrentIndex(3);
    }
    // The window is gone by now, so its settings are in the file: INDEX has changed from 5 to 1.
    IniFile ini(TVars::DomvIniFileName());
    EXPECT_EQ(ini.readInteger(QStringLiteral("LISTENFORM"), QStringLiteral("INDEX"), -1), 1);
    // The option boxes keep their state: "Kein Vortrag" itself, not its negation.
    EXPECT_TRUE(ini.readBool(QStringLiteral("Vortrag"), QStringLiteral("Mit"), false));
    EXPECT_TRUE(ini.readBool(QStringLiteral("ZAHLUEBERSICHT"), QStringLiteral("SOLLSORT"), false));
    // Now the other direction: options written before the window opens must show in its controls.
    // SOLLSORT set to false is expected to check cRButtonDatumZahlung.
    IniFile(TVars::DomvIniFileName()).writeBool(QStringLiteral("KBlatt"), QStringLiteral("NurAktuelle"), true);
    IniFile(TVars::DomvIniFileName()).writeBool(QStringLiteral("ZAHLUEBERSICHT"), QStringLiteral("SOLLSORT"), false);
    {
        auto w = oeffnen(0, 8, 1);
        EXPECT_TRUE(control<QCheckBox>(*w, "CheckBoxKontenblattNurAktuelle")->isChecked());
        EXPECT_TRUE(control<QRadioButton>(*w, "cRButtonDatumZahlung")->isChecked());
    }
    // One section whatever the case.
    EXPECT_EQ(ini.readInteger(QStringLiteral("KAUSZUG"), QStringLiteral("KKlasseHausTyp"), -1), 0);
    // 3 is the index chosen in ZeitCBox in the first block.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Zeit_Auswahl"), QStringLiteral("1"), -1), 3);
}

TEST_F(ListenFensterTest, APageFirstShownAfterAChangeOfHouseShowsThatHouseAndTheSavedOptions)
{
    // Both options are saved before the window exists. "Split" must appear on its page later,
    // while "NurAktuelle" belongs to a page this test never opens.
    IniFile(TVars::DomvIniFileName()).writeBool(QStringLiteral("Vortrag"), QStringLiteral("Split"), true);
    IniFile(TVars::DomvIniFileName()).writeBool(QStringLiteral("KBlatt"), QStringLiteral("NurAktuelle"), true);
    {
        auto w = oeffnen(0, 1, 1);
        // The house changes while the pages checked below have not been shown yet, so they must
        // pick up house 2 when they first appear.
        w->HouseChanged(2);
        // The user picks the lists from the navigation, as after the change of house.
        auto* liste = control<QListWidget>(*w, "dxnavbarListenItems0");
        // setCurrentRow() does not emit itemClicked, so the signal is sent by hand to take the
        // path of a mouse click. The row number equals the list type.
        const auto zeigen = [liste](int typ) {
            liste->setCurrentRow(typ);
            emit liste->itemClicked(liste->item(typ));
        };
        zeigen(10);
        EXPECT_EQ(w->notebook()->currentIndex(), Listenkatalog::SeiteSaldenliste);
        // House 2 has owners only: the choice between tenants and owners stands on entry 1 and is
        // locked.
        EXPECT_EQ(control<QComboBox>(*w, "ComboBoxSaldenlisteBewEig")->currentIndex(), 1);
        EXPECT_FALSE(control<QComboBox>(*w, "ComboBoxSaldenlisteBewEig")->isEnabled());
        EXPECT_TRUE(control<QCheckBox>(*w, "SplitCheckBox")->isChecked());
        EXPECT_TRUE(control<QToolButton>(*w, "cxButtonSaldenlisteCollapseAll")->isChecked());
        zeigen(9);
        auto* einnahmen = control<QTabWidget>(*w, "cxPageControlEinnahmen");
        // The same rule on the income page: tab 1 is open and tab 0 cannot be chosen.
        EXPECT_EQ(einnahmen->currentIndex(), 1);
        EXPECT_FALSE(einnahmen->isTabEnabled(0));
        zeigen(4);
        EXPECT_EQ(control<QWidget>(*w, "cxGroupBoxJournalISTBUCHH")->property("title").toString(), w->HouseName);
    }
    // The account sheet was never shown: its option stays as it was saved.
    EXPECT_TRUE(IniFile(TVars::DomvIniFileName()).readBool(QStringLiteral("KBlatt"), QStringLiteral("NurAktuelle"), false));
}

TEST_F(ListenFensterTest, EmbeddedStartsOnTheSavedAccountingList)
{
    IniFile(TVars::DomvIniFileName()).writeInteger(QStringLiteral("LISTENFORM"), QStringLiteral("INDEX"), 6);
    // The main window's list controls, by their names.
    QWidget haupt;
    auto* host = new QWidget(&haupt);
    // The window finds these controls by object name, so names and widget classes must match what
    // it looks for.
    for (const char* name : {"dxCBoxListenKontenklassen", "dxCBoxListenAnsicht", "dxCBoxListenKontoVon", "dxCBoxListenKontoBis",
                             "dxCBoxListenBanken", "ZeitCBox", "dxBarCBoxListenHausAuswahl"}) {
        auto* c = new QComboBox(&haupt);
        c->setObjectName(QString::fromLatin1(name));
    }
    control<QComboBox>(haupt, "ZeitCBox")->addItems(ZeitraumListe);
    // Entry 8 is chosen before the window is created. WholePeriod being true below shows that the
    // window takes over the state of the main window's control.
    control<QComboBox>(haupt, "ZeitCBox")->setCurrentIndex(8);
    for (const char* name : {"cxBardtVon", "cxBardtBis"})
        (new QDateEdit(&haupt))->setObjectName(QString::fromLatin1(name));
    (new QCheckBox(&haupt))->setObjectName(QStringLiteral("cxBarCBoxListenAlleObjekte"));
    // The window is a child of host and is also owned by this pointer. It is declared after haupt
    // and so destroyed first, taking itself off its parent; in the opposite order haupt would
    // delete it and the pointer would delete it again.
    std::unique_ptr<TListenForm> w(TListenForm::CreateEmbedded(db(), &haupt, host));
    haupt.show();
    EXPECT_EQ(w->parentWidget(), host);
    EXPECT_EQ(w->ListGroup, 0);
    // List 6 comes from the ini file, unlike the stand-alone window, which ignores that entry.
    EXPECT_EQ(w->ListType, 6);
    EXPECT_TRUE(w->WholePeriod);
    EXPECT_EQ(w->listenName()->text(), QStringLiteral("Finanzstatus"));
    EXPECT_EQ(TListenForm::aktuell(), w.get());
    // The main window's items are the ones in use.
    EXPECT_EQ(w->steuerung().haus, control<QComboBox>(haupt, "dxBarCBoxListenHausAuswahl"));
    EXPECT_EQ(control<QComboBox>(haupt, "dxBarCBoxListenHausAuswahl")->count(), 3);
    bild(&haupt, QStringLiteral("TListenForm_Eingebettet"));
}

TEST_F(ListenFensterTest, ListsWithoutLoaderOpenEmptyAndPrintingSaysNotAvailable)
{
    int geladen = 0;
    // The loader writes to a local variable by reference, so it has to be removed before this test
    // ends.
    Listenlader::instance().addLader(QStringLiteral("LoadFinanzstatus"), [&geladen](TListenForm&) { ++geladen; });
    auto w = oeffnen(0, 6, 1);
    EXPECT_EQ(geladen, 1);
    Listenlader::instance().removeLader(QStringLiteral("LoadFinanzstatus"));
    auto k = oeffnen(0, 1, 1);
    // Opening list 1 without a loader is silent; the message comes when the user asks for
    // printing.
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(k->grid()->property("ansicht").toString(), QStringLiteral("cxGridListenDBTableViewKontoauszug"));
    control<QToolButton>(*k, "dxBarLargeButtonDrucken")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Funktion")));
    EXPECT_TRUE(messages.contains(QStringLiteral("steht in dieser Version noch nicht zur Verfügung.")));
}

TEST_F(ListenFensterTest, PickingAnAccountSelectsItsEntry)
{
    // This handler plays the account picker. It receives the dialog's fields in a map, writes the
    // chosen account back into the same map and returns true for OK. TearDown takes it out of the
    // registry again.
    WindowRegistry::instance().add(QStringLiteral("TKtoAuswDlg"), [](QVariantMap& f) {
        EXPECT_EQ(f.value(QStringLiteral("Auswahlart")).toInt(), 9);
        EXPECT_EQ(f.value(QStringLiteral("OKCaption")).toString(), QStringLiteral("&Auswahl"));
        f.insert(QStringLiteral("AktKNR"), 100101);
        f.insert(QStringLiteral("KontoNrStr"), QStringLiteral("B.001.01"));
        return true;
    });
    auto w = oeffnen(0, 7, 1, 100100);
    EXPECT_EQ(control<QComboBox>(*w, "dxCBoxListenKontoVon")->currentText(), QStringLiteral("B.001.00 Mieter Maier"));
    control<QToolButton>(*w, "dxBarButtonListenAuswahl")->click();
    EXPECT_EQ(w->AccountNr, 100101);
    // Both the account number and the entry in the combo box must move from 100100 to 100101.
    EXPECT_EQ(control<QComboBox>(*w, "dxCBoxListenKontoVon")->currentText(), QStringLiteral("B.001.01 Mieter Alt"));
}

TEST_F(ListenFensterTest, ABankOfNoHouseIsNotSet)
{
    // Bank 9 gets no row in OBJBANKEN, so no house uses it.
    db().execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, KONTO, KSTAND) values (9, 0, 'Fremdbank', '999', 0)"));
    db().commitRetaining();
    auto w = oeffnen(0, 0, 1);
    auto* banken = control<QComboBox>(*w, "dxCBoxListenBanken");
    const QString vorher = banken->currentText();
    // The timer is set before the click, because the click opens a modal dialog and does not
    // return until that is closed. The dialog's own event loop then runs this code.
    QTimer::singleShot(0, [] {
        // The list window is a dialog too, so it is passed over by its object name. The bank list
        // then gets its result and is closed as if the user had accepted it.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(t); d && d->objectName() != QLatin1String("TListenForm") && d->isVisible()) {
                if (auto* dlg = qobject_cast<TBankListDlg*>(d)) {
                    dlg->BankNr = 9;
                    static_cast<QDialog*>(dlg)->done(QDialog::Accepted);
                }
            }
    });
    control<QToolButton>(*w, "dxBarButtonListenAuswahl")->click();
    EXPECT_TRUE(messages.contains(
        QStringLiteral("Die ausgewählte Bank ist noch keinem Haus zugeordnet und kann nicht eingestellt werden.")));
    EXPECT_EQ(banken->currentText(), vorher);
}

TEST_F(ListenFensterTest, AccountPickerForTheBalanceList)
{
    // This dialog does not look up its accounts here: house, period, criteria and candidates are
    // handed to it before show().
    TEKontenAuswDlg dlg(db());
    dlg.Haus = 1;
    dlg.Von = QDate(2024, 1, 1);
    dlg.Bis = QDate(2024, 12, 31);
    dlg.auswahl()->addItems(Kontenauswahl::kriterien(true));
    dlg.kandidaten()->addItems({QStringLiteral("B.001.00 Mieter Maier"), QStringLiteral("B.001.01 Mieter Alt")});
    dlg.show();
    EXPECT_EQ(dlg.gewaehlt().size(), 2); // "Alle"
    dlg.auswahl()->setCurrentIndex(3);
    // Entry 3 narrows the choice to the former tenant 100101.
    EXPECT_EQ(dlg.gewaehlt(), QStringList{QStringLiteral("B.001.01 Mieter Alt")});
    control<QPushButton>(*dlg.listen(), "ExAllBtn")->click();
    // Once all rows are back on the left, there is nothing more to move that way and the button is
    // disabled.
    EXPECT_FALSE(control<QPushButton>(*dlg.listen(), "ExAllBtn")->isEnabled());
    bild(&dlg, QStringLiteral("TEKontenAuswDlg"));
    control<QPushButton>(dlg, "OKBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Bitte zuerst Konten auswählen.")));
    // OK with an empty choice gives the message and leaves the dialog open, so the user can go on
    // choosing.
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(ListenFensterTest, HousePickerOffersRentalHousesOnly)
{
    THausExtAuswDlg dlg(db());
    dlg.show();
    const QStringList links = dlg.listen()->links();
    // Houses 1 and 3 have rented units; house 2, the owners' association, is left out. angeboten()
    // counts the same two.
    EXPECT_EQ(links, QStringList({QStringLiteral("001  Parkhaus, Lindenstraße 1"), QStringLiteral("003  Mischhaus, Lindenstraße 1")}));
    EXPECT_EQ(dlg.angeboten(), 2);
    bild(&dlg, QStringLiteral("THausExtAuswDlg"));
    control<QPushButton>(dlg, "OKBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Bitte mindestens ein Objekt auswählen.")));
    control<QPushButton>(*dlg.listen(), "IncludeBtn")->click(); // nothing selected: the row at 0 stays selected
    EXPECT_EQ(dlg.gewaehlt().size(), 0);
}

TEST(ZweiListenAuswahl, MovesRowsAndKeepsASelection)
{
    ZweiListenAuswahl z(QStringLiteral("Links:"), QStringLiteral("Rechts:"));
    // The right list starts empty. Selecting "b" and "d", which are not neighbours, shows the
    // order in which several rows are moved.
    z.setListen({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, {});
    auto* links = control<QListWidget>(z, "SrcList");
    links->item(1)->setSelected(true);
    links->item(3)->setSelected(true);
    z.hin();
    EXPECT_EQ(z.rechts(), QStringList({QStringLiteral("d"), QStringLiteral("b")})); // the last selected first
    EXPECT_EQ(z.links(), QStringList({QStringLiteral("a"), QStringLiteral("c")}));
    // Row 1 now holds "c", which moved up to where "b" stood.
    EXPECT_EQ(links->currentRow(), 1); // the former first selection
    z.alleHin();
    // Moving all rows appends the rest, "a" and "c", in their own order behind those already
    // there.
    EXPECT_EQ(z.rechts(), QStringList({QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
    // The buttons follow the lists: an empty left list disables IncludeBtn, and an empty right
    // list disables ExAllBtn below.
    EXPECT_FALSE(control<QPushButton>(z, "IncludeBtn")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(z, "ExcludeBtn")->isEnabled());
    z.alleZurueck();
    EXPECT_EQ(z.links().size(), 4);
    EXPECT_FALSE(control<QPushButton>(z, "ExAllBtn")->isEnabled());
}

// The main window's list controls are found once and again only when one of them
// is gone or renamed.
TEST(ListenSteuerung, FindsAControlMadeAnewOrRenamed)
{
    QWidget haupt;
    // Picks the widget class from the name, and the order of the tests matters:
    // "dxBarButtonListenAuswahlClick" has to be caught before the general "dxBar" case, which
    // would make it a plain QWidget. Names with "CBox" fall through to the combo box. The casts
    // give the branches one common type.
    const auto machen = [&haupt](const char* name) -> QWidget* {
        const QString n = QString::fromLatin1(name);
        QWidget* w = n.startsWith(QLatin1String("cxBardt")) ? static_cast<QWidget*>(new QDateEdit(&haupt))
            : n == QLatin1String("cxBarCBoxListenAlleObjekte") ? static_cast<QWidget*>(new QCheckBox(&haupt))
            : n == QLatin1String("dxBarButtonListenAuswahlClick") ? static_cast<QWidget*>(new QToolButton(&haupt))
            : n.startsWith(QLatin1String("dxBar")) && !n.contains(QLatin1String("CBox")) ? new QWidget(&haupt)
                                                                                      : static_cast<QWidget*>(new QComboBox(&haupt));
        w->setObjectName(n);
        return w;
    };
    for (const char* name : {"dxBarListenHausAuswahl", "dxBarCBoxListenHausAuswahl", "cxBarCBoxListenAlleObjekte", "dxBarZeitraum",
                             "ZeitCBox", "cxBardtVon", "cxBardtBis", "dxBarManager1BarListen1", "dxCBoxListenKontenklassen",
                             "dxCBoxListenAnsicht", "dxCBoxListenKontoVon", "dxCBoxListenKontoBis", "dxCBoxListenBanken",
                             "dxBarButtonListenAuswahlClick"})
        machen(name);
    const ListenSteuerung erste = ListenSteuerung::suchen(&haupt);
    ASSERT_TRUE(erste.vollstaendig());
    ASSERT_TRUE(erste.auswaehlen);
    // A second search with nothing changed must return the same control.
    EXPECT_EQ(ListenSteuerung::suchen(&haupt).banken, erste.banken);
    // Deleting the combo box also takes it out of haupt, so it is not deleted twice. The pointer
    // erste.banken must not be used after this line.
    delete erste.banken;
    QWidget* neu = machen("dxCBoxListenBanken");
    EXPECT_EQ(ListenSteuerung::suchen(&haupt).banken, neu);
    erste.kontoBis->setObjectName(QStringLiteral("anders"));
    // A renamed control no longer counts under its old name and gives a null pointer, while the
    // others are still found.
    EXPECT_EQ(ListenSteuerung::suchen(&haupt).kontoBis, nullptr);
    EXPECT_EQ(ListenSteuerung::suchen(&haupt).banken, neu);
}

// F5 on the income list: the income of several rental houses through the house
// picker, printed under "TEinnahmenOBJDlg". The rents and their payments are
// booked as the booking dialog books them; the single-house income and the
// income of several houses read the same amounts from them.
TEST_F(ListenFensterTest, IncomeOfSeveralRentalHouses)
{
    haus(5, QStringLiteral("Lindenhof"));
    konto(5, 100100, QStringLiteral("Mieter Fünf"), 60);
    // House 1 already has account 1800 from the fixture, so only 3 and 5 get one. All three are
    // then linked to bank 1 through it.
    for (int onr : {1, 3, 5}) {
        if (onr != 1)
            konto(onr, 1800, QStringLiteral("Sparkasse"), 20, {{QStringLiteral("BANKNR"), 1}});
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:O, 1, 1800)"), {{QStringLiteral("O"), onr}});
    }
    db().commitRetaining();
    // The first booking spreads a rent over two kinds, so house 1 needs at least two of them.
    ASSERT_GT(value(QStringLiteral("select count(*) from VORAUSZ where ONR=1 and KKLASSE<15")).toInt(), 1);
    Buchungsroutinen routinen(db(), *Vars);
    BuchenZustand zustand;
    zustand.BelegNrHausNr = -1;
    Buchungswerte werte;
    OffenePosten op(db(), *Vars, routinen, zustand, werte);
    // A rent (kind 1) with a second kind when given, paid in full.
    auto mieteBezahlt = [&](int onr, double miete, double zweite, const QDate& datum) {
        // These two calls fill Vars->VZAktiv for this house and account. They must run before the
        // Sollstellung below copies it.
        Vars->LoadVZArten(onr, db());
        Vars->CopyVZArrays(100100);
        Sollstellung s{.ONR = onr, .KNR = 100100, .Datum = datum, .Gewerblich = QStringLiteral("N"), .Total = miete + zweite,
                       .IsLastschr = QStringLiteral("N"), .Text = QStringLiteral("Miete"), .VZArten = Vars->VZAktiv};
        // The amounts count from 1: index 1 is the first kind, index 2 the second. Total above has
        // to be their sum, for example 500.00 + 80.25 = 580.25.
        s.Betraege[1] = miete;
        s.Betraege[2] = zweite;
        UnitOfWork uow(db());
        const int posten = routinen.SollstellungBuchen(s);
        const std::optional<OffenerPosten> p = op.direkt(posten);
        // A failing ASSERT leaves just this lambda, before commit(), and the test itself carries
        // on.
        ASSERT_TRUE(p);
        // A rent of two kinds is stored as a split item. Its parts are loaded into werte, which op
        // shares, before the payment is booked, so that the payment can be spread over the kinds.
        if (p->split())
            op.LoadOPSplit(p->SPLITNR, werte.Split.VZBetraege);
        int bankKonto = 1800, zaehler = 0;
        // Pays the full open amount four days later: the rent of 01.03.2024 on 05.03.2024, the one
        // of 01.12.2023 on 05.12.2023, which is still before the period.
        op.OPZahlungBuchen(*p, 1, bankKonto, datum.addDays(4), p->OPBETRAG, p->TEXT, 1, zaehler, 2);
        uow.commit();
    };
    mieteBezahlt(1, 500.0, 80.25, QDate(2024, 3, 1));   // one payment split over two kinds
    mieteBezahlt(3, 700.0, 0.0, QDate(2024, 3, 1));     // a whole payment of one kind
    mieteBezahlt(5, 999.0, 0.0, QDate(2024, 3, 1));     // a house left unchosen
    mieteBezahlt(1, 111.0, 0.0, QDate(2023, 12, 1));    // valued before the period
    const QString einHaus = QStringLiteral("select coalesce(sum(BETRAG), 0) from EINNAHMEN (:O, '2024-01-01', '2024-12-31', 'J', 'N') "
                                           "where KHABEN = :K");
    // The same house number is passed as lower and upper bound, so this procedure for several
    // houses answers for one. It is read by position, the one above by account.
    const QString mehrere = QStringLiteral("select coalesce(sum(BETRAG), 0) from EINNAHMEN_OBJ (:O, :O, '2024-01-01', '2024-12-31') "
                                           "where ZPOS = :P");
    struct Fall {
        int onr, position;
        double betrag;
    };
    // Both procedures must give the same four amounts. House 1 has 500.00 at position 1 and not
    // 611.00, because the 111.00 from December lies outside the period; house 3 has nothing at
    // position 2.
    for (const Fall& f : {Fall{1, 1, 500.0}, Fall{1, 2, 80.25}, Fall{3, 1, 700.0}, Fall{3, 2, 0.0}}) {
        SCOPED_TRACE(QStringLiteral("house %1 position %2").arg(f.onr).arg(f.position).toStdString());
        // Turns a position into its account: position 1 skips no row, position 2 skips one and
        // takes the second kind in the order of NR.
        const int knr = int(value(QStringLiteral("select first 1 skip %1 KNR from VORAUSZ where ONR=:O and KKLASSE<15 order by NR")
                                      .arg(f.position - 1),
                                  {{QStringLiteral("O"), f.onr}})
                                .toInt());
        EXPECT_DOUBLE_EQ(value(einHaus, {{QStringLiteral("O"), f.onr}, {QStringLiteral("K"), knr}}).toDouble(), f.betrag);
        EXPECT_DOUBLE_EQ(value(mehrere, {{QStringLiteral("O"), f.onr}, {QStringLiteral("P"), f.position}}).toDouble(), f.betrag);
    }

    auto w = oeffnen(0, 9, 1);
    auto* zeit = control<QComboBox>(*w, "ZeitCBox");
    // Entry 7 is chosen first and the dates are set after it, so that they are the ones in force
    // when printing starts.
    zeit->setCurrentIndex(7);
    control<QDateEdit>(*w, "cxBardtVon")->setDate(QDate(2024, 1, 1));
    control<QDateEdit>(*w, "cxBardtBis")->setDate(QDate(2024, 12, 31));
    QString typ;
    report::ReportBinder binder;
    // Catches the report type and its data, so the test can build the PDF itself.
    w->berichtDrucken = [&](const QString& t, const report::ReportBinder& b) {
        typ = t;
        binder = b;
    };
    // Set up before the key press, since the picker opened by F5 blocks until it is closed.
    beiDialog<THausExtAuswDlg>([](THausExtAuswDlg& d) {
        // Houses 1 and 3 of the three rental houses.
        auto* links = control<QListWidget>(*d.listen(), QStringLiteral("SrcList"));
        // The owners' association is not offered, so rows 0, 1 and 2 are houses 1, 3 and 5.
        ASSERT_EQ(links->count(), 3);
        links->item(0)->setSelected(true);
        links->item(1)->setSelected(true);
        d.listen()->hin();
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    QTest::keyClick(w.get(), Qt::Key_F5);
    ASSERT_EQ(typ, QStringLiteral("TEinnahmenOBJDlg"));
    EXPECT_EQ(report::Berichtstexte.BerichtZeitraum, QStringLiteral("Datum von 01.01.2024 bis 31.12.2024"));

    QByteArray layout;
    for (const auto& l : report::ReportStore::shippedLayouts())
        if (l.entry.typ == u"TEinnahmenOBJDlg")
            layout = l.text;
    ASSERT_FALSE(layout.isEmpty());
    // A fresh set of texts that takes over the period alone, so nothing else left in the global
    // texts gets into this PDF.
    report::ReportTexts texte;
    texte.BerichtZeitraum = report::Berichtstexte.BerichtZeitraum;
    const report::ReportDocument doc = report::prepareReport(layout, binder, texte, {});
    const QString pdf = outputDir() + QStringLiteral("/einnahmen_mietobjekte.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The sums follow from the bookings: 500,00 + 80,25 = 580,25 for house 1, and with the 700,00
    // of house 3 the total is 1.280,25.
    for (const char* erwartet : {"Einnahmen der Mietobjekte", "Datum von 01.01.2024 bis 31.12.2024", "Objekt 1: Parkhaus", "Objekt 3: Mischhaus",
                                 "500,00", "80,25", "580,25", "700,00", "1.280,25"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    // House 5 was not chosen, so neither its name nor its 999,00 may appear. 611,00 would be
    // 500,00 + 111,00, the sum if the December rent were counted.
    for (const char* nicht : {"Lindenhof", "999,00", "611,00"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(nicht))) << nicht << "\n" << text.toStdString();
}

TEST_F(ListenFensterTest, IncomeProcedureBoundsAndList)
{
    haus(5, QStringLiteral("Lindenhof"));
    db().commitRetaining();
    // Builds the query from the chosen rows and the number of houses offered, runs it for 2024 and
    // returns the house numbers found. A set is enough, as a house may fill several rows.
    auto zeilen = [this](const QStringList& gewaehlt, int angeboten) {
        const auto a = Hausauswahl::einnahmenAbfrage(gewaehlt, angeboten);
        EXPECT_TRUE(a);
        auto rows = Hausauswahl::einnahmenLesen(db(), *a, QDate(2024, 1, 1), QDate(2024, 12, 31));
        QSet<int> haeuser;
        for (int i = 0; i < rows->rowCount(); ++i)
            haeuser << rows->value(i, QStringLiteral("ONR")).toInt();
        return haeuser;
    };
    EXPECT_EQ(zeilen({QStringLiteral("003  M")}, 3), QSet<int>({3}));
    // Three chosen of three offered is the case where the whole range is wanted.
    EXPECT_EQ(zeilen({QStringLiteral("001  P"), QStringLiteral("003  M"), QStringLiteral("005  L")}, 3), QSet<int>({1, 3, 5}));
    // House 3 lies between the two chosen numbers, so bounds of 1 and 5 alone would bring it in
    // wrongly.
    EXPECT_EQ(zeilen({QStringLiteral("001  P"), QStringLiteral("005  L")}, 3), QSet<int>({1, 5}));
    // The owners' association between the bounds is never listed.
    EXPECT_EQ(zeilen({QStringLiteral("001  P"), QStringLiteral("003  M")}, 2), QSet<int>({1, 3}));
}

TEST_F(ListenFensterTest, BalanceListAccountChoice)
{
    int geladen = 0;
    Listenlader::instance().addLader(QStringLiteral("LoadSaldenliste"), [&geladen](TListenForm&) { ++geladen; });
    auto w = oeffnen(0, 10, 1);
    // Opening the list loads it once; the counts below are measured from here.
    ASSERT_EQ(geladen, 1);
    // "Auswahl": the tenants of the house, all chosen; the numbers of the chosen accounts.
    QString titel, zeitraum;
    // Titles and period are copied out, because the dialog is gone once the click returns.
    beiDialog<TEKontenAuswDlg>([&](TEKontenAuswDlg& d) {
        titel = d.windowTitle();
        zeitraum = d.zeitraumLabel()->text();
        EXPECT_EQ(d.auswahl()->currentText(), QStringLiteral("Alle"));
        EXPECT_EQ(d.auswahl()->itemText(2), QStringLiteral("Akt. Bewohner"));
        EXPECT_EQ(d.gewaehlt(), QStringList({QStringLiteral("B.001.00 Mieter Maier"), QStringLiteral("B.001.01 Mieter Alt")}));
        d.accept();
    });
    control<QPushButton>(*w, "btnSaldenlisteAuswahl")->click();
    EXPECT_EQ(titel, QStringLiteral("Auswahl Saldenliste"));
    EXPECT_TRUE(zeitraum.startsWith(QStringLiteral("Zeitraum: "))) << zeitraum.toStdString();
    // The chosen rows arrive as texts such as "B.001.01 Mieter Alt" and are turned into a
    // comma-separated list of account numbers.
    EXPECT_EQ(w->SaldenlisteKonten, QStringLiteral("100100, 100101"));
    // Accepting loads the list a second time with the new choice.
    EXPECT_EQ(geladen, 2);
    // Cancelling clears the choice without reloading.
    beiDialog<TEKontenAuswDlg>([](TEKontenAuswDlg& d) { d.reject(); });
    control<QPushButton>(*w, "btnSaldenlisteAuswahl")->click();
    EXPECT_TRUE(w->SaldenlisteKonten.isEmpty());
    EXPECT_EQ(geladen, 2);
    // The loader refers to the local counter and must not outlive this test.
    Listenlader::instance().removeLader(QStringLiteral("LoadSaldenliste"));
}
