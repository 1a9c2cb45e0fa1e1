#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "crm/MailHolen.h"
#include "crm/tests/CrmFixture.h"
#include "crm/ui/TFrameTermine.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmMyEditTerminForm.h"
#include "crm/ui/TcrmFrameUeberblick.h"
#include "core/WindowRegistry.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/TAdresseAuswahlForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace domv {
namespace {

// The CRM window on a small firm: the logged-in member, a colleague, two houses.
class CrmFenster : public test::CrmFixture {
protected:
    int kollege = 0;

    void SetUp() override
    {
        CrmFixture::SetUp();
        kollege = staff(QStringLiteral("Kollege"), {1});
        haus(1);
        haus(2);
        Vars->AnzEMailKonten = 0;
        Vars->IstServerPC = false;
        MitarbeiterName = QStringLiteral("Ichmann");
        hauptfensterDienste().crmUebersichtNeuLaden = false;
    }
    void ini(const char* key, int wert)
    {
        IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")).writeInteger(QStringLiteral("CRM"), QString::fromLatin1(key), wert);
    }
    QToolButton* knopf(TcrmFormMain& f, const char* name) { return f.findChild<QToolButton*>(QString::fromLatin1(name)); }
    void aufgabe(const QString& betreff, const QDateTime& beginn, const QVariant& idm1, int vorgangId = -1)
    {
        db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, VORGANG_ID, ISVORLAGE) "
                                    "values (gen_id(AUFGABE_ID_GEN, 1), 1, 0, 0, :B, :T, :T, :M, :V, 0)"),
                     {{QStringLiteral("B"), betreff}, {QStringLiteral("T"), beginn}, {QStringLiteral("M"), idm1}, {QStringLiteral("V"), vorgangId}});
    }
    void grab(QWidget& w, const char* datei)
    {
        EXPECT_TRUE(w.grab().save(QDir(test::outputDir()).filePath(QString::fromLatin1(datei))));
    }
};

TEST_F(CrmFenster, TimersAfterTheStartAndAfterALongOperation)
{
    ini("EMAILAUTOMINUTEN", 0);
    TcrmFormMain f(nullptr, false);
    f.InitCRM();
    EXPECT_TRUE(f.Initialisiert);
    EXPECT_TRUE(f.TimerErinnerung()->isActive());
    EXPECT_EQ(f.TimerErinnerung()->interval(), 60000);
    // started hidden, so not active: no multi-user refresh yet
    EXPECT_FALSE(f.TimerRefresh()->isActive());
    EXPECT_TRUE(f.TimerEMailHolen()->isActive());
    EXPECT_EQ(f.TimerEMailHolen()->interval(), 10 * 60000);
    EXPECT_TRUE(f.TimerEMailHolenStart()->isActive());
    // the CRM lists were loaded for the logged-in member
    EXPECT_EQ(crmVars().MitarbeiterNamen.value(0), QStringLiteral("Ich"));

    // a backup switches them off and on; the overview is then out of date
    f.SetTimersEnabled(false);
    EXPECT_FALSE(f.TimerErinnerung()->isActive() || f.TimerRefresh()->isActive() || f.TimerEMailHolen()->isActive());
    hauptfensterDienste().crmUebersichtNeuLaden = true;
    f.SetTimersEnabled(true);
    EXPECT_TRUE(f.TimerErinnerung()->isActive());
    EXPECT_TRUE(f.TimerRefresh()->isActive());
    EXPECT_TRUE(f.TimerEMailHolen()->isActive());
    EXPECT_TRUE(crmVars().UeberblickNeuLaden);
    EXPECT_FALSE(hauptfensterDienste().crmUebersichtNeuLaden);
}

TEST_F(CrmFenster, TheMailTimersFetchSilently)
{
    TcrmFormMain f(nullptr, false);
    ASSERT_TRUE(f.mailHolen());
    // Without an account the timer's run says so in the status text only.
    QMetaObject::invokeMethod(f.TimerEMailHolenStart(), "timeout", Qt::DirectConnection);
    EXPECT_EQ(f.mailHolen()->statusText(), MailHolen::kKeinKonto);
    QMetaObject::invokeMethod(f.TimerEMailHolen(), "timeout", Qt::DirectConnection);
    EXPECT_FALSE(f.mailHolen()->HolenLaeuft());
    EXPECT_TRUE(messages->messages.empty());
}

TEST_F(CrmFenster, NewMailRingsOnlyWhenTheSettingsAskForIt)
{
    struct Fall {
        int sound, neu, toene;
    };
    for (const Fall& fall : {Fall{1, 2, 1}, Fall{0, 2, 0}, Fall{1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "EMAILSOUND " << fall.sound << ", new " << fall.neu);
        ini("EMAILSOUND", fall.sound);
        TcrmFormMain f(nullptr, false);
        int toene = 0;
        f.mailTon = [&] { ++toene; };
        emit f.mailHolen()->fertig(fall.neu, {});
        EXPECT_EQ(toene, fall.toene);
    }
}

TEST_F(CrmFenster, WithoutAutomaticFetchTheMailTimerStaysOff)
{
    ini("EMAILAUTOABFRAGEN", 0);
    ini("EMAILAUTOMINUTEN", 25);
    TcrmFormMain f(nullptr, false);
    f.InitCRM();
    EXPECT_FALSE(f.TimerEMailHolen()->isActive());
    EXPECT_EQ(f.TimerEMailHolen()->interval(), 25 * 60000);
    f.SetTimersEnabled(false);
    f.SetTimersEnabled(true);
    EXPECT_FALSE(f.TimerEMailHolen()->isActive());
    EXPECT_TRUE(f.TimerRefresh()->isActive());
    EXPECT_EQ(TcrmFormMain::mailIntervallMs(-3), 600000);
}

TEST_F(CrmFenster, BackHidesAndClosingBesideTheMainProgramOnlyHides)
{
    TcrmFormMain f(nullptr, false);
    f.InitCRM();
    f.show();
    abarbeiten();
    ASSERT_TRUE(f.isVisible());
    knopf(f, "dxBarLargeButtonZurueck")->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.TimerErinnerung()->isActive());
    f.show();
    EXPECT_FALSE(f.close());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Geschlossen);
    EXPECT_TRUE(f.TimerErinnerung()->isActive());
}

TEST_F(CrmFenster, CrmOnlyHasNoBackAndClosingEndsItsRun)
{
    TcrmFormMain f(nullptr, true);
    QTimer::singleShot(0, &f, [&f] { f.close(); });
    EXPECT_EQ(f.exec(), QDialog::Accepted);
    EXPECT_TRUE(f.Initialisiert);
    EXPECT_TRUE(f.Geschlossen);
    EXPECT_FALSE(f.TimerErinnerung()->isActive());
    EXPECT_FALSE(knopf(f, "dxBarLargeButtonZurueck")->isVisibleTo(&f));
}

TEST_F(CrmFenster, TheEMailPageIsRefusedWithoutAccountOrUsableFolder)
{
    TcrmFormMain f(nullptr, false);
    f.show();
    abarbeiten();
    {
        test::MessageRecorder m;
        knopf(f, "dxBarLargeButtonEMail")->click();
        ASSERT_EQ(m.messages.size(), 1u);
        const QString t = m.texts().value(0);
        EXPECT_TRUE(t.startsWith(QStringLiteral("Es wurde noch kein E-Mail Konto für"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Ichmann")));
        EXPECT_TRUE(t.contains(QStringLiteral("angelegt. Bitte zuerst ein E-Mail Konto")));
    }
    EXPECT_EQ(f.aktiveSeite(), TcrmFormMain::Ueberblick);
    EXPECT_TRUE(knopf(f, "dxBarLargeButtonUeberblick")->isChecked());
    EXPECT_FALSE(knopf(f, "dxBarLargeButtonEMail")->isChecked());

    Vars->AnzEMailKonten = 1;
    EMailPfad = QDir(test::outputDir()).filePath(QStringLiteral("gibt-es-nicht/"));
    test::MessageRecorder m;
    knopf(f, "dxBarLargeButtonEMail")->click();
    ASSERT_EQ(m.messages.size(), 2u);
    EXPECT_TRUE(m.texts().value(0).startsWith(QStringLiteral("Es ist kein Zugriff auf den eingestellten E-Mail Ordner:")));
    EXPECT_TRUE(m.texts().value(1).contains(QStringLiteral("Verwaltung-Schalter Verwalter-Bearbeiten-Mitarbeiter ein.")));
    EXPECT_EQ(f.aktiveSeite(), TcrmFormMain::Ueberblick);
    Vars->AnzEMailKonten = 0;
}

TEST_F(CrmFenster, OverviewCountsAClickAndTheGroupedDetailList)
{
    crm->EnsureDefaults();
    const QDateTime heute(QDate::currentDate(), QTime(8, 0));
    const int dach = vorgang(1, QStringLiteral("Dach undicht"), heute.addDays(-2));
    db().execute(QStringLiteral("update VORGANG set IDM1 = :M where ID = :I"), {{QStringLiteral("M"), kollege}, {QStringLiteral("I"), dach}});
    aufgabe(QStringLiteral("Dachdecker anrufen"), heute.addDays(-5), ich, dach);
    aufgabe(QStringLiteral("Angebot prüfen"), heute, kollege, dach);
    aufgabe(QStringLiteral("Schlüssel O'Brien"), heute.addDays(1), ich);
    db().commitRetaining();

    TcrmFormMain f(nullptr, false);
    zeigen(f, {1200, 800});
    TcrmFrameUeberblick* u = f.ueberblick();
    ASSERT_NE(u, nullptr);
    Dataset& m = u->zaehlung(1);
    ASSERT_GE(m.recordCount(), 2);
    EXPECT_EQ(m.value(0, QStringLiteral("BEZ")).toString(), QStringLiteral("gesamt"));
    EXPECT_EQ(m.value(1, QStringLiteral("BEZ")).toString(), QStringLiteral("Ich"));
    EXPECT_EQ(m.value(0, QStringLiteral("ANZ_ROT")).toInt() + m.value(0, QStringLiteral("ANZ_GELB")).toInt()
                  + m.value(0, QStringLiteral("ANZ_GRUEN")).toInt(),
              3);
    EXPECT_EQ(m.value(0, QStringLiteral("ANZ_VORGAENGE")).toInt(), 1);
    u->zeigeGesamt();
    abarbeiten();
    grab(f, "crm_ueberblick_gesamt.png");

    // a click on the staff total: all staff, running only, no category, period or search
    f.setSuchText(QStringLiteral("Dach"));
    u->kategorie()->setChecked(true);
    u->erledigte()->setChecked(true);
    u->zaehlungGeklickt(1, 0);
    EXPECT_EQ(crmVars().CRMFilterMitarbeiterID, -1);
    EXPECT_TRUE(u->laufende()->isChecked());
    EXPECT_FALSE(u->erledigte()->isChecked());
    EXPECT_FALSE(u->kategorie()->isChecked());
    EXPECT_FALSE(u->zeitraum()->isChecked());
    EXPECT_TRUE(f.SuchText().isEmpty());
    EXPECT_EQ(u->liste().recordCount(), 4); // three tasks and the case
    const QStringList gruppen = u->gruppen();
    EXPECT_TRUE(gruppen.contains(QStringLiteral("Vorgang: Dach undicht [%1] ").arg(dach, 5, 10, QLatin1Char('0'))))
        << gruppen.join(u'|').toStdString();
    // items without a case group under the subject of case -1
    EXPECT_EQ(gruppen.size(), 2);
    abarbeiten();
    grab(f, "crm_ueberblick_detail.png");

    // the search box reloads the list
    f.setSuchText(QStringLiteral("O'Brien"));
    EXPECT_EQ(u->liste().recordCount(), 1);
    f.setSuchText(QString());

    // delete: the next row takes the focus
    ASSERT_TRUE(u->fokusSetzen(u->liste().value(0, QStringLiteral("ID")).toInt(), u->liste().value(0, QStringLiteral("TYP")).toInt()));
    QTreeView* baum = u->listenAnsicht();
    QModelIndex folgende = baum->indexBelow(baum->currentIndex());
    while (folgende.isValid() && baum->model()->hasChildren(folgende.siblingAtColumn(0)))
        folgende = baum->indexBelow(folgende); // a group caption
    ASSERT_TRUE(folgende.isValid());
    const QString folgenderBetreff = folgende.siblingAtColumn(0).data().toString();
    {
        test::MessageRecorder mr;
        mr.answers = {mrYes};
        u->EintragLoeschen();
        ASSERT_EQ(mr.messages.size(), 1u);
        EXPECT_TRUE(mr.texts().value(0).endsWith(QStringLiteral("\" wirklich löschen?")));
    }
    EXPECT_EQ(u->liste().recordCount(), 3);
    EXPECT_EQ(baum->currentIndex().siblingAtColumn(0).data().toString(), folgenderBetreff);
}


// The totals of "Gesamt" are those of the moment the user looks: an item made
// while "Detail" was in front shows when "Gesamt" is opened, and one made while
// "Gesamt" is in front shows when the window refreshes its lists.
TEST_F(CrmFenster, TheTotalsAreCurrentWhenGesamtIsOpenedAndStayCurrentWithoutAktualisieren)
{
    crm->EnsureDefaults();
    const QDateTime heute(QDate::currentDate(), QTime(8, 0));
    aufgabe(QStringLiteral("Zähler ablesen"), heute, ich);
    db().commitRetaining();

    TcrmFormMain f(nullptr, false);
    zeigen(f, {1200, 800});
    TcrmFrameUeberblick* u = f.ueberblick();
    ASSERT_NE(u, nullptr);
    auto* seiten = u->findChild<QTabWidget*>(QStringLiteral("cxPageControlueberblick"));
    ASSERT_NE(seiten, nullptr);
    ASSERT_EQ(seiten->currentIndex(), 1); // "Detail" in front
    const auto offen = [&] {
        Dataset& m = u->zaehlung(1);
        if (m.recordCount() < 1)
            return -1;
        return m.value(0, QStringLiteral("ANZ_ROT")).toInt() + m.value(0, QStringLiteral("ANZ_GELB")).toInt()
            + m.value(0, QStringLiteral("ANZ_GRUEN")).toInt();
    };
    EXPECT_EQ(offen(), 1);

    // made elsewhere (a colleague, the main window) while "Detail" is in front
    aufgabe(QStringLiteral("Heizung warten"), heute.addDays(-5), ich);
    db().commitRetaining();
    QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(0).center());
    ASSERT_EQ(seiten->currentIndex(), 0);
    EXPECT_EQ(offen(), 2);
    EXPECT_EQ(u->zaehlung(0).value(0, QStringLiteral("ANZ_ROT")).toInt(), 1); // the properties too

    // with "Gesamt" in front: the refresh of the lists brings the counts along
    aufgabe(QStringLiteral("Rauchmelder prüfen"), heute.addDays(1), kollege);
    db().commitRetaining();
    f.IstAktiv = true;
    f.AktiveListeAktualisieren();
    EXPECT_EQ(offen(), 3);
    abarbeiten();
    grab(f, "crm_ueberblick_gesamt_aktuell.png");
}


// A firm's tasks pile up: the overview shows its first screen at once, and the
// rest joins the groups on the event loop while the user stands on a row. At the
// end the groups are those of the whole list; an entry further down is found.
TEST_F(CrmFenster, ALongOverviewShowsItsFirstScreenAndGroupsTheRestAsItComes)
{
    crm->EnsureDefaults();
    const QDateTime heute(QDate::currentDate(), QTime(8, 0));
    // the oldest tasks belong to a case: its group only comes with the later rows
    const int altbau = vorgang(1, QStringLiteral("Altbau Fenster"), heute.addDays(-400));
    for (int i = 1; i <= 150; ++i)
        aufgabe(QStringLiteral("Aufgabe %1").arg(i, 3, 10, QLatin1Char('0')), heute.addDays(-i), ich, i > 130 ? altbau : -1);
    db().commitRetaining();

    TcrmFormMain f(nullptr, false);
    zeigen(f, {1200, 800});
    TcrmFrameUeberblick* u = f.ueberblick();
    ASSERT_NE(u, nullptr);
    Dataset& l = u->liste();
    QTreeView* baum = u->listenAnsicht();
    const auto zuEnde = [&] {
        for (int i = 0; i < 1000 && l.isFetching(); ++i)
            QCoreApplication::processEvents();
    };
    zuEnde();
    u->zaehlungGeklickt(1, 0); // all staff, running entries
    EXPECT_EQ(l.recordCount(), 60);
    ASSERT_TRUE(l.isFetching());
    EXPECT_EQ(u->gruppen().size(), 1);
    ASSERT_TRUE(u->fokusSetzen(l.value(10, QStringLiteral("ID")).toInt(), l.value(10, QStringLiteral("TYP")).toInt()));
    const auto vorher = u->fokus();
    zuEnde();
    EXPECT_EQ(l.recordCount(), 151); // the tasks and the case
    EXPECT_EQ(u->fokus(), vorher);
    const QStringList gruppen = u->gruppen();
    ASSERT_EQ(gruppen.size(), 2);
    EXPECT_EQ(gruppen[1], QStringLiteral("Vorgang: Altbau Fenster [%1] ").arg(altbau, 5, 10, QLatin1Char('0')));
    QAbstractItemModel* m = baum->model();
    QList<int> zeilen;
    for (int g = 0; g < m->rowCount(); ++g) {
        EXPECT_TRUE(baum->isExpanded(m->index(g, 0))) << g;
        zeilen << m->rowCount(m->index(g, 0));
    }
    EXPECT_EQ(zeilen.value(1), 21);
    // grouped anew from the whole list: the same groups and rows
    auto* gruppieren = u->findChild<QCheckBox*>(QStringLiteral("dxBarCheckGruppieren"));
    ASSERT_NE(gruppieren, nullptr);
    gruppieren->click();
    gruppieren->click();
    EXPECT_EQ(u->gruppen(), gruppen);
    QList<int> neu;
    for (int g = 0; g < m->rowCount(); ++g)
        neu << m->rowCount(m->index(g, 0));
    EXPECT_EQ(neu, zeilen);
    abarbeiten();
    grab(f, "crm_ueberblick_seiten.png");

    // Read again: an entry among the rows still to come is found and focused.
    u->zaehlungGeklickt(1, 0);
    ASSERT_TRUE(l.isFetching());
    const int letzte = db().scalar(QStringLiteral("select ID from AUFGABE where BETREFF = 'Aufgabe 150'")).toInt();
    ASSERT_TRUE(u->fokusSetzen(letzte, CrmVars::Aufgabe));
    EXPECT_EQ(u->fokus(), std::make_pair(letzte, int(CrmVars::Aufgabe)));
    zuEnde();
    EXPECT_EQ(u->fokus(), std::make_pair(letzte, int(CrmVars::Aufgabe)));
}

TEST_F(CrmFenster, ClosingWritesTheCompanyListAndThePageKeys)
{
    db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME) values (70001, 'Dachdecker')"));
    {
        IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
        ini.writeString(QStringLiteral("BETEILIGTEFIRMEN"), QStringLiteral("70001"), QStringLiteral("Dachdecker"));
        ini.writeString(QStringLiteral("BETEILIGTEFIRMEN"), QStringLiteral("70002"), QStringLiteral("Maler"));
    }
    {
        TcrmFormMain f(nullptr, false);
        f.show();
        abarbeiten();
        ASSERT_NE(f.ueberblick(), nullptr);
        QListWidget* firmen = f.ueberblick()->filterListe(2);
        ASSERT_EQ(firmen->count(), 3); // "[alle]" and the two of DOMV.INI
        EXPECT_EQ(firmen->item(0)->text(), QStringLiteral("[alle]"));
        // "−" takes the painter out of the list
        firmen->setCurrentRow(2);
        f.findChild<QToolButton*>(QStringLiteral("cxButtonFirmaMinus"))->click();
        EXPECT_EQ(firmen->count(), 2);
        f.ueberblick()->gruppieren()->setChecked(false);
    }
    const IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    EXPECT_EQ(ini.keys(QStringLiteral("BETEILIGTEFIRMEN")), QStringList{QStringLiteral("70001")});
    EXPECT_FALSE(ini.readBool(QStringLiteral("CRM"), QStringLiteral("UEBERBLICK_GRUPPIEREN"), true));
    EXPECT_EQ(ini.readInteger(QStringLiteral("CRM"), QStringLiteral("UEBERBLICK_ERL_UNERL"), 0), 1);
}


TEST_F(CrmFenster, MultiUserRefreshOnlyOnTheServerWhileActiveWithOthersAttached)
{
    crm->EnsureDefaults();
    aufgabe(QStringLiteral("Erste"), QDateTime(QDate::currentDate(), QTime(8, 0)), ich);
    db().commitRetaining();
    TcrmFormMain f(nullptr, false);
    f.show();
    abarbeiten();
    ASSERT_NE(f.ueberblick(), nullptr);
    ASSERT_EQ(f.ueberblick()->liste().recordCount(), 1);
    aufgabe(QStringLiteral("Zweite"), QDateTime(QDate::currentDate(), QTime(9, 0)), ich);
    db().commitRetaining();
    f.IstAktiv = true;

    // a workstation, or the server alone: nothing
    Vars->IstServerPC = false;
    f.multiUserRefresh();
    EXPECT_EQ(f.ueberblick()->liste().recordCount(), 1);
    Vars->IstServerPC = true;
    if (db().attachmentCount() <= 1) {
        f.multiUserRefresh();
        EXPECT_EQ(f.ueberblick()->liste().recordCount(), 1);
    }
    Database andere;
    andere.open(db().path());
    ASSERT_GT(db().attachmentCount(), 1);
    // not active: nothing
    f.IstAktiv = false;
    f.multiUserRefresh();
    EXPECT_EQ(f.ueberblick()->liste().recordCount(), 1);
    f.IstAktiv = true;
    f.multiUserRefresh();
    EXPECT_EQ(f.ueberblick()->liste().recordCount(), 2);
    Vars->IstServerPC = false;
}

TEST_F(CrmFenster, SearchKeysAndTheNewMailCommandWithoutAccount)
{
    TcrmFormMain f(nullptr, false);
    f.show();
    abarbeiten();
    f.activateWindow();
    QApplication::setActiveWindow(&f); // focus moves only in the active window
    abarbeiten();
    QLineEdit* suche = f.findChild<QLineEdit*>(QStringLiteral("cxBarEditItemSuchen"));
    ASSERT_NE(suche, nullptr);
    for (const auto& [taste, mod] : {std::pair{Qt::Key_F, Qt::ControlModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
        f.setFocus();
        QKeyEvent e(QEvent::KeyPress, taste, mod);
        QCoreApplication::sendEvent(&f, &e);
        EXPECT_TRUE(suche->hasFocus() || QApplication::focusWidget() == suche) << taste;
    }
    test::MessageRecorder m;
    f.dxBarButtonEMailNeuClick();
    ASSERT_EQ(m.messages.size(), 1u);
    EXPECT_EQ(m.texts().value(0), QStringLiteral("Es wurde noch kein E-Mail Konto für \"Ichmann\" angelegt. Bitte zuerst ein E-Mail Konto "
                                                 "für den Mitarbeiter unter \"Verwaltung-Verwalter\" anlegen."));
    // "Termin" opens the appointment editor; cancelled, nothing is stored
    bool editor = false;
    test::beiDialog<TcrmMyEditTerminForm>([&](TcrmMyEditTerminForm& e) {
        editor = true;
        e.reject();
    });
    f.dxBarButtonAddTerminClick();
    EXPECT_TRUE(editor);
    EXPECT_EQ(m.messages.size(), 1u);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from TERMINE_CRM")).toInt(), 0);
    // "A&dressen": the master data's address book, browsing
    WindowRegistry::instance().add(QStringLiteral("TAdresseAuswahlForm"), adresseAuswahlOeffnen);
    int modus = -1;
    QString knopfText;
    test::beiDialog<TAdresseAuswahlForm>([&](TAdresseAuswahlForm& p) {
        modus = p.Modus;
        if (auto* b = p.findChild<QPushButton*>(QStringLiteral("dxBarButtonAuswahl")))
            knopfText = b->text();
        p.reject();
    });
    knopf(f, "dxBarLargeButtonAdressen")->click();
    WindowRegistry::instance().remove(QStringLiteral("TAdresseAuswahlForm"));
    EXPECT_EQ(modus, 0);
    EXPECT_EQ(knopfText, QStringLiteral("&Zurück"));
    EXPECT_EQ(m.messages.size(), 1u);
}


TEST_F(CrmFenster, PagesOfLaterPartsPlugInAndAreMadeAtTheirFirstShow)
{
    int erzeugt = 0, aktualisiert = 0;
    QList<bool> gezeigt;
    bool erlaubt = true;
    TcrmFormMain::seiteRegistrieren(TcrmFormMain::Aufgaben,
                                    {[&](TcrmFormMain&, QWidget* seite) {
                                         ++erzeugt;
                                         auto* w = new QWidget(seite);
                                         w->setObjectName(QStringLiteral("crmFrameAufgaben"));
                                         return w;
                                     },
                                     [&](QWidget*, bool erstesMal) {
                                         gezeigt << erstesMal;
                                         return erlaubt;
                                     },
                                     [&](QWidget*) { ++aktualisiert; }});
    {
        TcrmFormMain f(nullptr, false);
        f.show();
        abarbeiten();
        EXPECT_TRUE(f.SeiteWechseln(TcrmFormMain::Aufgaben));
        EXPECT_EQ(f.aktiveSeite(), TcrmFormMain::Aufgaben);
        EXPECT_TRUE(knopf(f, "dxBarLargeButtonAufgaben")->isChecked());
        EXPECT_FALSE(knopf(f, "dxBarLargeButtonUeberblick")->isChecked());
        f.setSuchText(QStringLiteral("Heizung"));
        EXPECT_EQ(aktualisiert, 1);
        EXPECT_TRUE(f.SeiteWechseln(TcrmFormMain::Ueberblick));
        EXPECT_TRUE(f.SeiteWechseln(TcrmFormMain::Aufgaben));
        EXPECT_EQ(erzeugt, 1);
        EXPECT_EQ(gezeigt, (QList<bool>{true, false}));
        // a page that refuses keeps the previous one with its button
        EXPECT_TRUE(f.SeiteWechseln(TcrmFormMain::Ueberblick));
        erlaubt = false;
        EXPECT_FALSE(f.SeiteWechseln(TcrmFormMain::Aufgaben));
        EXPECT_EQ(f.aktiveSeite(), TcrmFormMain::Ueberblick);
        EXPECT_TRUE(knopf(f, "dxBarLargeButtonUeberblick")->isChecked());
        EXPECT_NE(f.seitenFrame(TcrmFormMain::Aufgaben), nullptr);
    }
    TcrmFormMain::seiteEntfernen(TcrmFormMain::Aufgaben);
}

TEST_F(CrmFenster, TheNavigatorsDayOpensTheAppointmentsPageOnIt)
{
    TcrmFormMain::seiteRegistrieren(TcrmFormMain::Termine,
                                    {[this](TcrmFormMain&, QWidget* seite) { return new TFrameTermine(db(), seite); },
                                     {},
                                     {}});
    {
        TcrmFormMain f(nullptr, false);
        f.show();
        abarbeiten();
        f.ShowTermineAm(QDate(2011, 5, 18));
        EXPECT_EQ(f.aktiveSeite(), TcrmFormMain::Termine);
        auto* termine = qobject_cast<TFrameTermine*>(f.seitenFrame(TcrmFormMain::Termine));
        ASSERT_NE(termine, nullptr);
        EXPECT_EQ(termine->von(), QDate(2011, 5, 18));
        EXPECT_EQ(termine->bis(), QDate(2011, 5, 18));
    }
    TcrmFormMain::seiteEntfernen(TcrmFormMain::Termine);
}

TEST_F(CrmFenster, AtItsMinimumSizeTheBarKeepsTheSearchBoxAndTheReminderButtonInView)
{
    TcrmFormMain f(nullptr, false);
    f.InitCRM();
    f.ErinnerungAbwarten();
    f.show();
    // Two reminders due: the button shows with its count.
    CrmErinnerungListe zwei(2);
    f.ErinnerungenGeladen(zwei);
    f.resize(QSize(1009, 710));
    abarbeiten();
    const QRect fenster = f.rect();
    QList<QWidget*> leiste{f.erinnerungenKnopf(), f.findChild<QWidget*>(QStringLiteral("cxBarEditItemSuchen"))};
    for (QToolButton* b : f.findChild<QWidget*>(QStringLiteral("dxBarManagerBar1"))->findChildren<QToolButton*>())
        if (b->isVisible())
            leiste << b;
    for (QWidget* w : leiste) {
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        const QRect r(w->mapTo(&f, QPoint(0, 0)), w->size());
        EXPECT_TRUE(fenster.contains(r)) << w->objectName().toStdString() << " " << r.x() << "+" << r.width();
    }
    EXPECT_EQ(f.erinnerungenKnopf()->text(), QStringLiteral("Erinnerungen (2)"));
    grab(f, "crm_fenster_minimal.png");
}

}
}
