#include "shell/tests/MainFixture.h"

#include "core/report/ReportTexts.h"
#include "core/ui/PageRegistry.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "reports/ui/Ereignissperre.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/ReportsRegistration.h"
#include "reports/ui/TListenForm.h"
#include "shell/ui/PlaceholderPage.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"
#include "shell/ui/TMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace domv::test {

// The lists tab of the main window as a user meets it, with the lists window
// registered as the program registers it at start.
class ListenTabTest : public DreiHaeuserTest {
protected:
    void SetUp() override
    {
        DreiHaeuserTest::SetUp();
        if (HasFatalFailure())
            return;
        wohnung(2, 1, QStringLiteral("EG links"), QStringLiteral("Müller"), QStringLiteral("Berger"));
        wohnung(4, 1, QStringLiteral("1. OG"), {}, QStringLiteral("Hofmann"));
        wohnung(7, 3, QStringLiteral("Laden"), QStringLiteral("Bäckerei Korn"), QStringLiteral("Lehmann"));
        db().commitRetaining();
        Vars->AktONR = 4;
        Vars->AktENR = 1;
    }
    void TearDown() override
    {
        for (const char* id : {"TListenForm", "dxBarButtonListenAuswahlClick", "dxBarButtonHausAuswClick", "HauslisteDrucken"})
            CommandRegistry::instance().remove(QLatin1String(id));
        PageRegistry::instance().remove(QStringLiteral("TListenForm"));
        DreiHaeuserTest::TearDown();
    }
    std::unique_ptr<TMain> fenster()
    {
        auto w = std::make_unique<TMain>();
        w->resize(1400, 850);
        registerReports(w.get());
        w->AnsichtStarten();
        w->show();
        return w;
    }
    static void klicken(QListWidget* l, int zeile)
    {
        QListWidgetItem* item = l->item(zeile);
        l->scrollToItem(item);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
    }
    static void bild(QWidget* w, const QString& name) { w->grab().save(outputDir() + u'/' + name + QStringLiteral(".png")); }
};

TEST_F(ListenTabTest, ANewUserLooksAtAnAccountStatementOfAnotherHouse)
{
    auto w = fenster();
    w->findChild<Ribbon*>()->setCurrentIndex(RibbonPages::SeiteListen);
    QWidget* seite = w->Seitenformular(RibbonPages::SeiteListen);
    ASSERT_TRUE(seite);
    EXPECT_FALSE(qobject_cast<PlaceholderPage*>(seite));
    auto* liste = qobject_cast<TListenForm*>(seite);
    ASSERT_TRUE(liste);
    EXPECT_TRUE(liste->Embedded);
    EXPECT_EQ(liste->HouseNr, 4);
    EXPECT_EQ(liste->listenName()->text(), QStringLiteral("Übersicht Bankkonto"));
    bild(w.get(), QStringLiteral("ListenTab_Start"));

    // "Kontoauszug" in the navigation bar.
    klicken(control<QListWidget>(*liste, QStringLiteral("dxnavbarListenItems0")), 1);
    EXPECT_EQ(liste->ListType, 1);
    EXPECT_EQ(liste->listenName()->text(), QStringLiteral("Kontoauszug"));
    EXPECT_FALSE(control<QComboBox>(*w, QStringLiteral("dxCBoxListenKontenklassen"))->isHidden());
    EXPECT_TRUE(control<QComboBox>(*w, QStringLiteral("dxCBoxListenBanken"))->isHidden());

    // House 2 in the tab's house combo.
    auto* haus = control<QComboBox>(*w, QStringLiteral("dxBarCBoxListenHausAuswahl"));
    int zwei = -1;
    for (int i = 0; i < haus->count(); ++i)
        if (haus->itemText(i).startsWith(QStringLiteral("002")))
            zwei = i;
    ASSERT_GE(zwei, 0);
    haus->setCurrentIndex(zwei);
    EXPECT_EQ(liste->HouseNr, 2);
    EXPECT_EQ(liste->HouseKind, 0);
    EXPECT_TRUE(control<QPushButton>(*liste, QStringLiteral("dxnavbarListenGroup2"))->isHidden());
    EXPECT_EQ(liste->ListType, 1);

    // "Gesamter Zeitraum".
    auto* zeit = control<QComboBox>(*w, QStringLiteral("ZeitCBox"));
    zeit->setCurrentIndex(zeit->findText(QStringLiteral("Gesamter Zeitraum")));
    EXPECT_TRUE(liste->WholePeriod);
    EXPECT_FALSE(control<QDateEdit>(*w, QStringLiteral("cxBardtVon"))->isEnabled());
    bild(w.get(), QStringLiteral("ListenTab_Kontoauszug"));

    // Each page of the window, embedded.
    for (int g = 0; g < 3; ++g) {
        const int art = g == 2 ? 7 : 2;
        haus->setCurrentIndex(haus->findText(QString::number(art).rightJustified(3, u'0'), Qt::MatchStartsWith));
        control<QPushButton>(*liste, QStringLiteral("dxnavbarListenGroup%1").arg(g))->click();
        auto* items = control<QListWidget>(*liste, QStringLiteral("dxnavbarListenItems%1").arg(g));
        for (int t = 0; t < items->count(); ++t) {
            klicken(items, t);
            EXPECT_EQ(liste->ListGroup, g);
            EXPECT_EQ(liste->ListType, t);
            // The single statement names its account after the caption.
            if (g == 0 && t == 11)
                EXPECT_TRUE(liste->listenName()->text().startsWith(items->item(t)->text() + u' '));
            else
                EXPECT_EQ(liste->listenName()->text(), items->item(t)->text());
            bild(w.get(), QStringLiteral("ListenTab_%1_%2").arg(g).arg(t));
        }
    }
}

TEST_F(ListenTabTest, AnAccountStatementCommandOpensTheListAloneAndZurueckLeavesIt)
{
    auto w = fenster();
    bool gesehen = false;
    beiDialog<TListenForm>([&gesehen](TListenForm& f) {
        gesehen = true;
        EXPECT_FALSE(f.Embedded);
        EXPECT_EQ(f.ListGroup, 0);
        EXPECT_EQ(f.ListType, 1);
        EXPECT_EQ(f.HouseNr, 4);
        EXPECT_EQ(TListenForm::aktuell(), &f);
        EXPECT_EQ(f.listenName()->text(), QStringLiteral("Kontoauszug"));
        EXPECT_FALSE(control<QWidget>(f, QStringLiteral("dxRibbon1"))->isHidden());
        f.resize(1300, 750);
        f.grab().save(outputDir() + QStringLiteral("/ListenAllein_Kontoauszug.png"));
        control<QToolButton>(f, QStringLiteral("dxBarLargeButton1"))->click();
    });
    w->BefehlAusfuehren(QStringLiteral("Kontoauszug1Click"), QStringLiteral("Kontoauszug"));
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(TListenForm::aktuell(), nullptr);

    // The unit dialog's "&K" runs "ListeAnzeigen" with the tenant's account: 0/1 alone.
    int gruppe = -1, typ = -1, knr = 0;
    beiDialog<TListenForm>([&](TListenForm& f) {
        gruppe = f.ListGroup;
        typ = f.ListType;
        knr = f.AccountNr;
        control<QToolButton>(f, QStringLiteral("dxBarLargeButton1"))->click();
    });
    CommandCall call;
    call.gruppe = 0;
    call.typ = 1;
    call.onr = 2;
    call.knr = 100100;
    CommandRegistry::instance().run(QStringLiteral("ListeAnzeigen"), QStringLiteral("Kontoauszug"), call);
    EXPECT_EQ(gruppe, 0);
    EXPECT_EQ(typ, 1);
    EXPECT_EQ(knr, 100100);
}

TEST_F(ListenTabTest, EveryStandAlonePage)
{
    auto w = fenster();
    for (const Listentyp& t : Listenkatalog::typen()) {
        const int onr = t.gruppe == 2 ? 7 : 2;
        beiDialog<TListenForm>([&t](TListenForm& f) {
            EXPECT_EQ(f.ListGroup, t.gruppe);
            EXPECT_EQ(f.ListType, t.typ);
            f.resize(1300, 750);
            f.grab().save(outputDir() + QStringLiteral("/ListenAllein_%1_%2.png").arg(t.gruppe).arg(t.typ));
            f.accept();
        });
        CommandCall call;
        call.gruppe = t.gruppe;
        call.typ = t.typ;
        call.onr = onr;
        CommandRegistry::instance().run(QStringLiteral("TListenForm"), QStringLiteral("Listen"), call);
    }
}

}

namespace domv::test {

TEST_F(ListenTabTest, ExtendedHouseChoiceAndPickerOfTheTab)
{
    auto w = fenster();
    w->findChild<Ribbon*>()->setCurrentIndex(RibbonPages::SeiteListen);
    auto* liste = qobject_cast<TListenForm*>(w->Seitenformular(RibbonPages::SeiteListen));
    ASSERT_TRUE(liste);
    EXPECT_EQ(TListenForm::aktuell(), liste);
    klicken(control<QListWidget>(*liste, QStringLiteral("dxnavbarListenItems0")), 5);
    auto* alle = control<QCheckBox>(*w, QStringLiteral("cxBarCBoxListenAlleObjekte"));
    alle->setChecked(true);
    EXPECT_TRUE(liste->AllHouses);

    // "Ein Haus aus erweiterter Liste auswählen": the picker's house, "Alle Objekte" cleared.
    int vorgabe = -1;
    TVars::setHausPicker([&vorgabe](int& onr) {
        vorgabe = onr;
        onr = 7;
        return true;
    });
    w->BefehlAusfuehren(QStringLiteral("dxBarButtonHausAuswClick"), QStringLiteral("Ein Haus aus erweiterter Liste auswählen"));
    TVars::setHausPicker({});
    EXPECT_EQ(vorgabe, 4);
    EXPECT_EQ(liste->HouseNr, 7);
    EXPECT_EQ(liste->HouseKind, 2);
    EXPECT_FALSE(liste->AllHouses);
    EXPECT_FALSE(alle->isChecked());
    EXPECT_TRUE(control<QComboBox>(*w, QStringLiteral("dxBarCBoxListenHausAuswahl"))->currentText().startsWith(QStringLiteral("007")));
    // The open-items list shows the tab's "Ansicht:".
    EXPECT_FALSE(control<QComboBox>(*w, QStringLiteral("dxCBoxListenAnsicht"))->isHidden());
    EXPECT_EQ(control<QComboBox>(*w, QStringLiteral("dxCBoxListenAnsicht"))->currentText(), QStringLiteral("Forderungen"));

    // "Auswahl" of the tab acts on the lists page; the bank overview offers the bank list.
    klicken(control<QListWidget>(*liste, QStringLiteral("dxnavbarListenItems0")), 0);
    bool bankliste = false;
    beiDialog<QDialog>([&bankliste](QDialog& d) {
        bankliste = d.objectName() != QLatin1String("TListenForm");
        d.reject();
    });
    w->BefehlAusfuehren(QStringLiteral("dxBarButtonListenAuswahlClick"), QStringLiteral("Auswahl"));
    EXPECT_TRUE(bankliste);

    // A list opened alone over the tab gives the tab's handlers back to the page.
    beiDialog<TListenForm>([liste](TListenForm& f) {
        EXPECT_EQ(TListenForm::aktuell(), &f);
        EXPECT_NE(&f, liste);
        f.accept();
    });
    w->BefehlAusfuehren(QStringLiteral("Kontoauszug1Click"), QStringLiteral("Kontoauszug"));
    EXPECT_EQ(TListenForm::aktuell(), liste);
}

TEST_F(ListenTabTest, AFailedFillDoesNotLeaveTheWindowDeaf)
{
    auto w = fenster();
    w->findChild<Ribbon*>()->setCurrentIndex(RibbonPages::SeiteListen);
    auto* liste = qobject_cast<TListenForm*>(w->Seitenformular(RibbonPages::SeiteListen));
    ASSERT_TRUE(liste);
    QObject* seiten = w->findChild<QObject*>(QStringLiteral("RibbonPages"));
    ASSERT_TRUE(seiten);
    ASSERT_TRUE(liste->EventsOn);
    ASSERT_TRUE(seiten->property("ListenEventsOn").toBool());
    try {
        Ereignissperre sperre(*liste);
        EXPECT_FALSE(liste->EventsOn);
        EXPECT_FALSE(seiten->property("ListenEventsOn").toBool());
        throw std::runtime_error("Fehler beim Füllen");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(liste->EventsOn);
    EXPECT_TRUE(seiten->property("ListenEventsOn").toBool());
    // The tab's controls reach the page again.
    klicken(control<QListWidget>(*liste, QStringLiteral("dxnavbarListenItems0")), 1);
    auto* haus = control<QComboBox>(*w, QStringLiteral("dxBarCBoxListenHausAuswahl"));
    haus->setCurrentIndex(haus->findText(QStringLiteral("007"), Qt::MatchStartsWith));
    EXPECT_EQ(liste->HouseNr, 7);
}

}

#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/TEStammDlg.h"

#include <QMenu>

namespace domv::test {

// "&K" → "Kontoauszug" beside the tenant's balance in the unit dialog opens the
// tenant's account statement alone; "Zurück" leaves it and the dialog stays.
TEST_F(ListenTabTest, TheUnitDialogsAccountStatementOpensTheListAlone)
{
    Vars->AktONR = 2;
    Vars->AktENR = 1;
    Vars->AnzHaeuser = 3;
    Vars->AnzWohnungen = 1;
    StammdatenRegistrieren();
    auto w = fenster();
    int gruppe = -1, typ = -1, haus = -1, knr = 0;
    bool zurueck = false;
    beiDialog<TListenForm>([&](TListenForm& f) {
        gruppe = f.ListGroup;
        typ = f.ListType;
        haus = f.HouseNr;
        knr = f.AccountNr;
        f.resize(1300, 750);
        f.grab().save(outputDir() + QStringLiteral("/ListenAllein_aus_Wohnung.png"));
        control<QToolButton>(f, QStringLiteral("dxBarLargeButton1"))->click();
        zurueck = true;
    });
    bool dialogDa = false;
    beiDialog<TEStammDlg>([&dialogDa](TEStammDlg& d) {
        dialogDa = true;
        auto* k = control<QPushButton>(d, QStringLiteral("BKontoauszugBtn"));
        ASSERT_TRUE(k->menu());
        k->menu()->findChild<QAction*>(QStringLiteral("Kontoauszug2"))->trigger();
        EXPECT_TRUE(d.isVisible());
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    w->BefehlAusfuehren(QStringLiteral("WStammdatenClick"), QStringLiteral("Daten"));
    EXPECT_TRUE(dialogDa);
    EXPECT_TRUE(zurueck);
    EXPECT_EQ(gruppe, 0);
    EXPECT_EQ(typ, 1);
    EXPECT_EQ(haus, 2);
    EXPECT_EQ(knr, 100100);
}

}

#include "reports/ui/THausExtAuswDlg.h"

namespace domv::test {

// F5 on the tab's income list opens the house picker instead of changing tabs.
TEST_F(ListenTabTest, F5OnTheIncomeListPicksHouses)
{
    Vars->AktONR = 2;
    auto w = fenster();
    w->activateWindow();
    w->findChild<Ribbon*>()->setCurrentIndex(RibbonPages::SeiteListen);
    auto* liste = qobject_cast<TListenForm*>(w->Seitenformular(RibbonPages::SeiteListen));
    ASSERT_TRUE(liste);
    klicken(control<QListWidget>(*liste, QStringLiteral("dxnavbarListenItems0")), 9);
    ASSERT_EQ(liste->ListType, 9);
    int angeboten = -1;
    beiDialog<THausExtAuswDlg>([&angeboten](THausExtAuswDlg& d) {
        angeboten = d.angeboten();
        d.reject();
    });
    QApplication::setActiveWindow(w.get());
    control<QListWidget>(*liste, QStringLiteral("dxnavbarListenItems0"))->setFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_F5);
    EXPECT_EQ(angeboten, 2); // houses 2 and 7; 4 is an owners' association
    EXPECT_EQ(w->findChild<Ribbon*>()->currentIndex(), int(RibbonPages::SeiteListen));
}

}

namespace domv::test {

// "Offene Posten Übersicht nach Konten" and the open items of one account come
// as group codes 4 and 3: the open-items list, grouped by accounts for 4.
TEST_F(ListenTabTest, OpenItemsByAccountsAndOfOneAccount)
{
    auto w = fenster();
    struct Fall {
        int code;
        bool nachKonten;
    };
    for (const Fall& fall : {Fall{4, true}, Fall{3, false}}) {
        bool gesehen = false;
        beiDialog<TListenForm>([&](TListenForm& f) {
            gesehen = true;
            EXPECT_EQ(f.ListGroup, 0);
            EXPECT_EQ(f.ListType, 5);
            EXPECT_EQ(control<QCheckBox>(f, QStringLiteral("CheckBoxOPListeNachKonten"))->isChecked(), fall.nachKonten);
            EXPECT_EQ(control<QComboBox>(f, QStringLiteral("dxCBoxListenAnsicht"))->currentText(), QStringLiteral("Forderungen"));
            EXPECT_EQ(control<QComboBox>(f, QStringLiteral("dxCBoxListenKontoVon"))->currentText(),
                      control<QComboBox>(f, QStringLiteral("dxCBoxListenKontoBis"))->currentText());
            f.accept();
        });
        w->ListeAnzeigen(fall.code, 5, 2, 100100, -1);
        EXPECT_TRUE(gesehen) << fall.code;
    }
}

}

namespace domv::test {

// The settlement period follows the house on the tab too, without the tab's
// date items reporting a change of their own.
TEST_F(ListenTabTest, SettlementPeriodOfTheTabFollowsTheHouse)
{
    db().execute(QStringLiteral("update OBJEKTE set BKVON='2011-07-01', BKBIS='2012-06-30' where ONR=7"));
    db().commitRetaining();
    Vars->AktONR = 2;
    auto w = fenster();
    w->findChild<Ribbon*>()->setCurrentIndex(RibbonPages::SeiteListen);
    auto* liste = qobject_cast<TListenForm*>(w->Seitenformular(RibbonPages::SeiteListen));
    ASSERT_TRUE(liste);
    int geladen = 0;
    Listenlader::instance().addLader(QStringLiteral("LoadKontoauszug"), [&geladen](TListenForm&) { ++geladen; });
    klicken(control<QListWidget>(*liste, QStringLiteral("dxnavbarListenItems0")), 1);
    auto* zeit = control<QComboBox>(*w, QStringLiteral("ZeitCBox"));
    zeit->setCurrentIndex(4);
    EXPECT_EQ(control<QDateEdit>(*w, QStringLiteral("cxBardtVon"))->date(), QDate(2010, 1, 1));
    auto* haus = control<QComboBox>(*w, QStringLiteral("dxBarCBoxListenHausAuswahl"));
    const int vorher = geladen;
    haus->setCurrentIndex(haus->findText(QStringLiteral("007"), Qt::MatchStartsWith));
    EXPECT_EQ(liste->HouseNr, 7);
    EXPECT_EQ(control<QDateEdit>(*w, QStringLiteral("cxBardtVon"))->date(), QDate(2011, 7, 1));
    EXPECT_EQ(control<QDateEdit>(*w, QStringLiteral("cxBardtBis"))->date(), QDate(2012, 6, 30));
    EXPECT_EQ(zeit->currentIndex(), 4);
    EXPECT_EQ(Vars->DatumVon, QDate(2011, 7, 1));
    // One load for the new house, none for the dates the window set itself.
    EXPECT_EQ(geladen, vorher + 1);
    Listenlader::instance().removeLader(QStringLiteral("LoadKontoauszug"));
}

TEST_F(ListenTabTest, DruckenOfTheTabPrintsTheListShownWithTheTabsPeriod)
{
    auto w = fenster();
    w->findChild<Ribbon*>()->setCurrentIndex(RibbonPages::SeiteListen);
    auto* liste = qobject_cast<TListenForm*>(w->Seitenformular(RibbonPages::SeiteListen));
    ASSERT_TRUE(liste);
    klicken(control<QListWidget>(*liste, QStringLiteral("dxnavbarListenItems0")), 1);
    auto* zeit = control<QComboBox>(*w, QStringLiteral("ZeitCBox"));
    zeit->setCurrentIndex(zeit->findText(QStringLiteral("Gesamter Zeitraum")));
    QStringList typen;
    liste->berichtAusfuehren = [&typen](const QString& typ, const report::ReportBinder*) {
        typen << typ;
        return int(mrCancel);
    };
    report::Berichtstexte = report::ReportTexts();
    MessageRecorder messages;
    w->BefehlAusfuehren(QStringLiteral("dxBarLargeButtonListenDruckenClick"), QStringLiteral("&Drucken"));
    ASSERT_EQ(typen.size(), 1) << liste->ListType << " " << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(typen[0].endsWith(QStringLiteral("KAuszugDlg"))) << typen[0].toStdString();
    EXPECT_EQ(report::Berichtstexte.BerichtZeitraum, QStringLiteral("Zeitraum: Gesamter Zeitraum"));
    EXPECT_EQ(report::Berichtstexte.BerichtHaus, liste->HouseName);
    EXPECT_FALSE(messages.contains(QStringLiteral("nicht zur Verfügung")));
    report::Berichtstexte = report::ReportTexts();
}

}
