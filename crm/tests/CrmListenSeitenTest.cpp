#include "core/Messages.h"
#include "core/TVars.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/testing/TestSupport.h"
#include "core/ui/GruppierteListe.h"
#include "crm/tests/CrmFixture.h"
#include "crm/ui/CrmRegistration.h"
#include "crm/ui/TcrmFrameUeberblick.h"
#include "crm/ui/CrmListe.h"
#include "crm/ui/CrmListenSpalten.h"
#include "crm/ui/TerminPlaner.h"
#include "crm/ui/TcrmVorlageAuswahlForm.h"
#include "crm/ui/TcrmVorgangEditForm.h"
#include "crm/ui/TcrmMyEditTerminForm.h"
#include "crm/ui/TcrmAnrufEditForm.h"
#include "crm/ui/TFrameTermine.h"
#include "crm/ui/TFrameScheduler.h"
#include "crm/ui/TFrameMail.h"
#include "crm/tests/ImFenster.h"
#include "crm/TerminAnsichtDaten.h"
#include "crm/CrmEintragRegeln.h"
#include "core/MailStore.h"
#include "crm/ui/TcrmAufgabeEditForm.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmFrameAnrufe.h"
#include "crm/ui/TcrmFrameAufgaben.h"
#include "crm/ui/TcrmFrameVorgaenge.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QIcon>
#include <QTreeView>
#include <QToolBar>
#include <gtest/gtest.h>

namespace domv {
namespace {

// The CRM window with its cases, tasks and calls pages on a small firm: two
// houses, a unit with a tenant, an owner and the logged-in member "Ichmann".
class CrmListenSeitenTest : public test::CrmNachweisFixture {
protected:
    const QDate heute = QDate::currentDate();
    int kollege = 0;

    void SetUp() override
    {
        CrmNachweisFixture::SetUp();
        haus(1, 0, 1, QStringLiteral("Lindenhof"), QStringLiteral("Lindenstraße 1"));
        haus(2, 0, 1, QStringLiteral("Birkenweg"), QStringLiteral("Birkenweg 5"));
        einheit(1, 3, QStringLiteral("EG links"), QStringLiteral("Mieter"));
        kollege = staff(QStringLiteral("Kollege"), {1});
        db().execute(QStringLiteral("update KATEGORIE_CRM set BEZEICHNUNG = 'Schaden' where ID = 2"));
        db().commitRetaining();
        listen();
        Vars->AnzEMailKonten = 0;
        Vars->IstServerPC = false;
        crmListenSeitenRegistrieren();
    }
    void TearDown() override
    {
        for (int s : {TcrmFormMain::Termine, TcrmFormMain::Vorgang, TcrmFormMain::Aufgaben, TcrmFormMain::Anrufe}) {
            TcrmFormMain::seiteEntfernen(s);
            TcrmFormMain::seitenListeRegistrieren(s, {});
        }
        CrmNachweisFixture::TearDown();
    }
    static void bild(QWidget& w, const char* name)
    {
        EXPECT_TRUE(w.grab().save(QDir(test::outputDir()).filePath(QString::fromLatin1(name))));
    }
    int aufgabe(const QString& betreff, const QDateTime& beginn, const QDateTime& ende, int status = 0, int vorgangId = -1, int anzDoc = 0)
    {
        const int id = int(db().genId(QStringLiteral("AUFGABE_ID_GEN")));
        db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, ENDET, IDM1, VORGANG_ID, "
                                    "ISVORLAGE, ANZ_DOC, KATEGORIE_ID) values (:ID, 1, :S, 0, :B, :A, :E, 'J', :M, :V, 0, :D, 0)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("S"), status}, {QStringLiteral("B"), betreff}, {QStringLiteral("A"), beginn},
                      {QStringLiteral("E"), ende}, {QStringLiteral("M"), ich}, {QStringLiteral("V"), vorgangId}, {QStringLiteral("D"), anzDoc}});
        return id;
    }
    void fall(int id, const QString& betreff, const QDateTime& start, int kategorie = 0, int anzDoc = 0)
    {
        db().execute(QStringLiteral("insert into VORGANG (ID, ONR, STATUS, STARTDATUM, ENDDATUM, ENDET, PRIORITAET, BETREFF, ISVORLAGE, IDM1, "
                                    "KATEGORIE_ID, ANZ_DOC) values (:ID, 1, 0, :S, :S, 'J', 0, :B, 0, :M, :K, :D)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("S"), start}, {QStringLiteral("B"), betreff}, {QStringLiteral("M"), ich},
                      {QStringLiteral("K"), kategorie}, {QStringLiteral("D"), anzDoc}});
    }
    int anruf(const QString& betreff, const QDateTime& datum, int mitarbeiter, const QString& name = {}, int vorgangId = -1)
    {
        const int id = int(db().genId(QStringLiteral("ANRUF_ID_GEN")));
        db().execute(QStringLiteral("insert into ANRUF (ID, ONR, STATUS, PRIORITAET, BETREFF, DATUM, IDM1, VORGANG_ID, ISVORLAGE, NAME, TYP) "
                                    "values (:ID, 1, 0, 0, :B, :T, :M, :V, 0, :N, 0)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("B"), betreff}, {QStringLiteral("T"), datum}, {QStringLiteral("M"), mitarbeiter},
                      {QStringLiteral("V"), vorgangId}, {QStringLiteral("N"), name.isEmpty() ? QVariant() : QVariant(name)}});
        return id;
    }
    static QStringList betreffe(const Dataset& ds)
    {
        QStringList l;
        for (int z = 0; z < ds.recordCount(); ++z)
            l << ds.value(z, QStringLiteral("BETREFF")).toString();
        l.sort();
        return l;
    }
    QVariant wert(const QString& sql, const SqlParams& p = {}) { return db().scalar(sql, p); }
    template <class F>
    F* seite(TcrmFormMain& f, int s)
    {
        EXPECT_TRUE(f.SeiteWechseln(s));
        abarbeiten();
        auto* frame = qobject_cast<F*>(f.seitenFrame(s));
        EXPECT_NE(frame, nullptr);
        return frame;
    }
};

TEST_F(CrmListenSeitenTest, TasksPageFiltersGroupsAndDeletes)
{
    const QDateTime jetzt(heute, QTime(9, 0));
    const QDate monat = QDate(heute.year(), heute.month(), 1).addMonths(2);
    aufgabe(QStringLiteral("Laufend"), jetzt.addDays(-1), jetzt.addDays(1));
    aufgabe(QStringLiteral("Erledigt"), jetzt.addDays(-2), jetzt.addDays(-1), 4);
    // starts after today + the green days, due in the month two ahead
    aufgabe(QStringLiteral("Später"), QDateTime(monat.addDays(9), QTime(8, 0)), QDateTime(monat.addDays(14), QTime(8, 0)));
    const int einheitAufgabe = aufgabe(QStringLiteral("Zähler EG"), jetzt.addDays(-1), jetzt);
    db().execute(QStringLiteral("update AUFGABE set ENR = 3, BKNR = 100300 where ID = :ID"), {{QStringLiteral("ID"), einheitAufgabe}});
    aufgabe(QStringLiteral("O'Brien zurückrufen"), jetzt.addDays(-1), jetzt);
    for (int n = 0; n < 22; ++n)
        aufgabe(QStringLiteral("Alt %1").arg(n), jetzt.addDays(-40 - n), jetzt.addDays(-40 - n), 4);
    fall(17, QStringLiteral("Dach undicht"), jetzt.addDays(-3));
    aufgabe(QStringLiteral("Dachdecker bestellen"), jetzt.addDays(-1), jetzt.addDays(2), 0, 17);
    const int heizung = aufgabe(QStringLiteral("Heizung"), jetzt.addDays(-1), jetzt.addDays(3), 0, -1, 3);
    db().commitRetaining();
    const QString ordner = NachweisPfad + QStringLiteral("Dokumente_Aufgaben/%1").arg(heizung, 8, 10, QLatin1Char('0'));
    ASSERT_TRUE(QDir().mkpath(ordner));
    QFile datei(ordner + QStringLiteral("/Angebot.txt"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();

    TcrmFormMain f(nullptr, false);
    zeigen(f, {1300, 800});
    auto* a = seite<TcrmFrameAufgaben>(f, TcrmFormMain::Aufgaben);
    ASSERT_NE(a, nullptr);
    Dataset& ds = a->liste();
    const QStringList laufende{QStringLiteral("Dachdecker bestellen"), QStringLiteral("Heizung"), QStringLiteral("Laufend"),
                               QStringLiteral("O'Brien zurückrufen"), QStringLiteral("Zähler EG")};
    EXPECT_EQ(betreffe(ds), laufende);

    // grouped by case: the case's caption, and the tasks without case under the empty subject
    EXPECT_TRUE(a->gruppieren()->isChecked());
    EXPECT_TRUE(a->gruppen().contains(QStringLiteral("Vorgang: Dach undicht [00017] "))) << a->gruppen().join(u'|').toStdString();
    EXPECT_TRUE(a->gruppen().contains(QStringLiteral(" "))) << a->gruppen().join(u'|').toStdString();
    bild(f, "crm_seite_aufgaben.png");

    // both state boxes cleared: running and done alike
    a->laufende()->setChecked(false);
    a->erledigte()->setChecked(false);
    EXPECT_TRUE(betreffe(ds).contains(QStringLiteral("Erledigt")));
    EXPECT_TRUE(betreffe(ds).contains(QStringLiteral("Laufend")));
    EXPECT_FALSE(betreffe(ds).contains(QStringLiteral("Später")));

    // "Monat": the tasks due in that month whatever their start
    a->zeitraumWahl()->setCurrentIndex(CrmListenAbfragen::Monat);
    emit a->zeitraumWahl()->activated(CrmListenAbfragen::Monat);
    a->jahr()->setCurrentText(QString::number(monat.year()));
    a->monat()->setCurrentIndex(monat.month() - 1);
    EXPECT_TRUE(a->zeitraum()->isChecked());
    EXPECT_EQ(betreffe(ds), QStringList{QStringLiteral("Später")});

    // "Letzten 20" with "Zeitraum" cleared: still at most 20
    a->zeitraumWahl()->setCurrentIndex(CrmListenAbfragen::Letzte20);
    emit a->zeitraumWahl()->activated(CrmListenAbfragen::Letzte20);
    a->zeitraum()->setChecked(false);
    EXPECT_EQ(ds.recordCount(), 20);
    a->zeitraumWahl()->setCurrentIndex(CrmListenAbfragen::Monat);
    a->laufende()->setChecked(true);

    // a unit and person set on the overview hold until a house is clicked
    crmVars().CRMFilterEinheitNr = 3;
    crmVars().CRMFilterPersonKNR = 100300;
    a->RefreshListe(-1, -1);
    EXPECT_EQ(betreffe(ds), QStringList{QStringLiteral("Zähler EG")});
    QListWidget* haeuser = a->filterListe(0);
    ASSERT_EQ(haeuser->count(), 3);
    haeuser->setCurrentRow(1);
    emit haeuser->itemClicked(haeuser->item(1));
    EXPECT_EQ(crmVars().CRMFilterONR, 1);
    EXPECT_EQ(crmVars().CRMFilterEinheitNr, -1);
    EXPECT_EQ(crmVars().CRMFilterPersonKNR, -1);
    EXPECT_EQ(betreffe(ds), laufende);
    EXPECT_EQ(a->filterTitel(0)->text(), QStringLiteral("Objekt: 001"));
    EXPECT_TRUE(crmVars().VorgaengeNeuLaden);

    // a search with a single quote
    f.setSuchText(QStringLiteral("O'Brien"));
    a->RefreshListe(-1, -1);
    EXPECT_EQ(betreffe(ds), QStringList{QStringLiteral("O'Brien zurückrufen")});
    f.setSuchText(QString());
    a->RefreshListe(-1, -1);

    // delete: three documents named in the question, the folder in the trash
    ASSERT_TRUE(a->fokusSetzen(heizung));
    {
        test::MessageRecorder m;
        m.answers = {mrNo};
        a->loeschen();
        ASSERT_EQ(m.texts().size(), 1);
        EXPECT_EQ(m.texts().value(0), QStringLiteral("Aufgabe \"Heizung\" inkl. 3 zugeordnete Dokumente wirklich löschen?"));
        EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFGABE where ID = :ID"), {{QStringLiteral("ID"), heizung}}).toInt(), 1);
        m.answers = {mrYes};
        a->loeschen();
    }
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFGABE where ID = :ID"), {{QStringLiteral("ID"), heizung}}).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(ordner));
    EXPECT_FALSE(betreffe(ds).contains(QStringLiteral("Heizung")));
    // without documents: two blanks before "wirklich"
    ASSERT_GT(ds.recordCount(), 0);
    test::MessageRecorder m;
    m.answers = {mrNo};
    a->loeschen();
    EXPECT_TRUE(m.texts().value(0).endsWith(QStringLiteral("\"  wirklich löschen?"))) << m.texts().value(0).toStdString();
}

TEST_F(CrmListenSeitenTest, TasksPageEditAsANewUserWould)
{
    const QDate monat = QDate(heute.year(), heute.month(), 1).addMonths(-1);
    aufgabe(QStringLiteral("Treppenhaus reinigen"), QDateTime(monat.addDays(2), QTime(8, 0)), QDateTime(monat.addDays(3), QTime(8, 0)));
    const int id = aufgabe(QStringLiteral("Heizung entlüften"), QDateTime(monat.addDays(4), QTime(8, 0)), QDateTime(monat.addDays(5), QTime(8, 0)));
    aufgabe(QStringLiteral("Rasen mähen"), QDateTime(monat.addDays(6), QTime(8, 0)), QDateTime(monat.addDays(7), QTime(8, 0)));
    db().commitRetaining();

    TcrmFormMain f(nullptr, false);
    zeigen(f, {1300, 800});
    auto* a = seite<TcrmFrameAufgaben>(f, TcrmFormMain::Aufgaben);
    ASSERT_NE(a, nullptr);
    a->zeitraum()->click();
    a->jahr()->setCurrentText(QString::number(monat.year()));
    a->monat()->setCurrentIndex(monat.month() - 1);
    ASSERT_EQ(a->liste().recordCount(), 3);
    ASSERT_TRUE(a->fokusSetzen(id));
    QTreeView* baum = a->ansicht();
    const QModelIndex vorher = baum->currentIndex();
    const QRect zelle = baum->visualRect(vorher);
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* e = qobject_cast<TcrmAufgabeEditForm*>(QApplication::activeModalWidget());
        if (!e) {
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            return;
        }
        gesehen = true;
        auto* betreff = test::control<QLineEdit>(*e, QStringLiteral("cxDBTextEditBetreff"));
        betreff->selectAll();
        QTest::keyClicks(betreff, QStringLiteral("Heizung entlueften und Druck pruefen"));
        test::control<QPushButton>(*e, QStringLiteral("dxBarButtonSpeichern"))->click();
    });
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, zelle.center());
    QTest::mouseDClick(baum->viewport(), Qt::LeftButton, {}, zelle.center());
    ASSERT_TRUE(gesehen);
    EXPECT_EQ(baum->currentIndex().row(), vorher.row());
    EXPECT_EQ(baum->currentIndex().parent(), vorher.parent());
    EXPECT_EQ(baum->currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("Heizung entlueften und Druck pruefen"));
    EXPECT_EQ(wert(QStringLiteral("select BETREFF from AUFGABE where ID = :ID"), {{QStringLiteral("ID"), id}}).toString(),
              QStringLiteral("Heizung entlueften und Druck pruefen"));
}

TEST_F(CrmListenSeitenTest, CasesPageViewsFiltersAndDeleteWithActivities)
{
    const QDateTime jetzt(heute, QTime(9, 0));
    fall(17, QStringLiteral("Dach undicht"), jetzt.addDays(-3), 2);
    fall(18, QStringLiteral("Mieterwechsel"), jetzt.addDays(-1), 0);
    fall(19, QStringLiteral("Zukunft"), jetzt.addDays(10), 0);
    for (int n = 0; n < 22; ++n)
        fall(100 + n, QStringLiteral("Alt %1").arg(n), jetzt.addDays(-400 - n));
    aufgabe(QStringLiteral("Dachdecker bestellen"), jetzt, jetzt, 0, 17);
    anruf(QStringLiteral("Mieter meldet Wasser"), jetzt, ich, QStringLiteral("Huber"), 17);
    db().execute(QStringLiteral("insert into TERMINE_CRM (NR, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, VORGANG_ID, ISVORLAGE) "
                                "values (1, 1, 0, 0, 'Begehung', :T, :T, :M, 17, 0)"),
                 {{QStringLiteral("T"), jetzt}, {QStringLiteral("M"), ich}});
    db().commitRetaining();

    TcrmFormMain f(nullptr, false);
    zeigen(f, {1300, 800});
    auto* v = seite<TcrmFrameVorgaenge>(f, TcrmFormMain::Vorgang);
    ASSERT_NE(v, nullptr);
    Dataset& ds = v->liste();
    EXPECT_EQ(ds.recordCount(), 24); // the look-ahead keeps "Zukunft" out
    EXPECT_FALSE(betreffe(ds).contains(QStringLiteral("Zukunft")));
    EXPECT_EQ(v->karten()->count(), ds.recordCount());
    v->ansichten()->setCurrentIndex(0);
    ASSERT_TRUE(v->fokusSetzen(17));
    EXPECT_TRUE(v->karten()->currentItem()->text().startsWith(QStringLiteral("Nr.: 00017\nVorgang: Dach undicht\n")));
    // an open case's card: its number bold, "Endet:" in the traffic light of its end day
    const QListWidgetItem* karte = v->karten()->currentItem();
    const QVariantList farben = karte->data(TcrmFrameVorgaenge::kRolleZeilenFarben).toList();
    const QVariantList fett = karte->data(TcrmFrameVorgaenge::kRolleZeilenFett).toList();
    ASSERT_EQ(farben.size(), v->kartenZeilen(v->karten()->currentRow()).size());
    EXPECT_EQ(farben[3], ampelFarbeDesTages(jetzt.addDays(-3)));
    EXPECT_TRUE(farben[3].isValid());
    EXPECT_FALSE(farben[2].isValid());
    EXPECT_TRUE(fett[0].toBool());
    EXPECT_FALSE(fett[1].toBool());
    bild(f, "crm_seite_vorgaenge_karten.png");
    v->ansichten()->setCurrentIndex(1);
    bild(f, "crm_seite_vorgaenge_liste.png");

    // "Letzten 20" with "Zeitraum" ticked: no date condition, at most 20
    v->zeitraumWahl()->setCurrentIndex(CrmListenAbfragen::Letzte20);
    emit v->zeitraumWahl()->activated(CrmListenAbfragen::Letzte20);
    EXPECT_TRUE(v->zeitraum()->isChecked());
    EXPECT_EQ(ds.recordCount(), 20);
    EXPECT_TRUE(betreffe(ds).contains(QStringLiteral("Zukunft")));
    // without "Zeitraum" the choice still limits to 20; back to "Monat"
    v->zeitraum()->setChecked(false);
    EXPECT_EQ(ds.recordCount(), 20);
    EXPECT_FALSE(betreffe(ds).contains(QStringLiteral("Zukunft")));
    v->zeitraumWahl()->setCurrentIndex(CrmListenAbfragen::Monat);

    // the first category shows every category, another only its own
    const int schaden = v->kategorien()->findText(QStringLiteral("Schaden"));
    ASSERT_GT(schaden, 0);
    v->kategorien()->setCurrentIndex(schaden);
    emit v->kategorien()->activated(schaden);
    EXPECT_TRUE(v->kategorie()->isChecked());
    EXPECT_EQ(betreffe(ds), QStringList{QStringLiteral("Dach undicht")});
    v->kategorien()->setCurrentIndex(0);
    emit v->kategorien()->activated(0);
    EXPECT_EQ(ds.recordCount(), 24);

    // a search with a single quote
    fall(20, QStringLiteral("Anruf O'Brien"), jetzt.addDays(-2));
    db().commitRetaining();
    f.setSuchText(QStringLiteral("O'Brien"));
    v->RefreshListe(-1, -1);
    EXPECT_EQ(betreffe(ds), QStringList{QStringLiteral("Anruf O'Brien")});
    f.setSuchText(QString());
    v->RefreshListe(-1, -1);

    // delete: the case and, through the foreign keys, its activities
    ASSERT_TRUE(v->fokusSetzen(17));
    test::MessageRecorder m;
    m.answers = {mrYes};
    v->loeschen();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Vorgang \"00017 Dach undicht\"  wirklich löschen?")});
    const QString rest = QStringLiteral("select (select count(*) from VORGANG where ID = 17) + (select count(*) from AUFGABE where VORGANG_ID = 17) + "
                                        "(select count(*) from ANRUF where VORGANG_ID = 17) + (select count(*) from TERMINE_CRM where VORGANG_ID = 17) "
                                        "from RDB$DATABASE");
    EXPECT_EQ(wert(rest).toInt(), 0);
    EXPECT_FALSE(betreffe(ds).contains(QStringLiteral("Dach undicht")));
    EXPECT_EQ(ds.recordCount(), 24);
}

TEST_F(CrmListenSeitenTest, CallsPagePeriodsOwnCallsAndCommands)
{
    const QDate tag(2011, 5, 9);
    const int spaet = anruf(QStringLiteral("Spät"), QDateTime(tag, QTime(23, 59, 30)), ich);
    anruf(QStringLiteral("Nächster Tag"), QDateTime(tag.addDays(1), QTime(0, 0)), ich);
    anruf(QStringLiteral("Fremd"), QDateTime(tag, QTime(10, 0)), kollege);
    const int rueckruf = anruf(QStringLiteral("Rückruf"), QDateTime(tag, QTime(10, 30)), ich, QStringLiteral("Meier"));
    const int ohneName = anruf(QStringLiteral("Zählerstand"), QDateTime(tag, QTime(11, 0)), ich);
    anruf(QStringLiteral("Heute"), QDateTime(heute, QTime(8, 0)), ich);
    db().commitRetaining();
    crmVars().CRMFilterMitarbeiterID = -1;

    TcrmFormMain f(nullptr, false);
    zeigen(f, {1400, 800});
    auto* a = seite<TcrmFrameAnrufe>(f, TcrmFormMain::Anrufe);
    ASSERT_NE(a, nullptr);
    Dataset& ds = a->liste();
    // "nur eigene" with no staff member chosen: the user's calls, for the other pages too
    EXPECT_TRUE(a->nurEigene()->isChecked());
    EXPECT_EQ(crmVars().CRMFilterMitarbeiterID, ich);
    a->status()->setCurrentIndex(2);

    struct Fall {
        QDate von, bis;
        QString caption;
        QStringList betreffe;
    };
    const Fall faelle[] = {
        {tag, tag, QStringLiteral("Anrufe am: 09.05.2011"), {QStringLiteral("Rückruf"), QStringLiteral("Spät"), QStringLiteral("Zählerstand")}},
        {heute, heute, QStringLiteral("Anrufe: Heute"), {QStringLiteral("Heute")}},
        {QDate(2011, 5, 2), QDate(2011, 5, 8), QStringLiteral("Anrufe im Zeitraum: 02.05.2011 bis 08.05.2011"), {}},
        {tag.addDays(1), tag.addDays(1), QStringLiteral("Anrufe am: 10.05.2011"), {QStringLiteral("Nächster Tag")}},
    };
    for (const Fall& c : faelle) {
        a->kalenderSetzen(c.von, c.bis);
        EXPECT_EQ(a->caption(), c.caption);
        EXPECT_EQ(betreffe(ds), c.betreffe) << c.caption.toStdString();
    }
    a->nurEigene()->setChecked(false);
    a->kalenderSetzen(tag, tag);
    EXPECT_TRUE(betreffe(ds).contains(QStringLiteral("Fremd")));
    // a search with a single quote
    anruf(QStringLiteral("O'Brien ruft an"), QDateTime(tag, QTime(12, 0)), kollege);
    db().commitRetaining();
    f.setSuchText(QStringLiteral("O'Brien"));
    a->RefreshListe(-1);
    EXPECT_EQ(betreffe(ds), QStringList{QStringLiteral("O'Brien ruft an")});
    f.setSuchText(QString());
    a->RefreshListe(-1);
    a->auswahl()->setCurrentIndex(CrmAnrufeRegeln::Alle);
    EXPECT_EQ(a->caption(), QStringLiteral("Anrufe:"));
    EXPECT_EQ(a->zeitraumTitel(), QStringLiteral("Anrufe im Zeitraum: Alle"));
    EXPECT_EQ(ds.recordCount(), 7);
    a->kalenderSetzen(tag, tag);
    EXPECT_EQ(a->zeitraumTitel(), QStringLiteral("Zeitraum"));
    EXPECT_TRUE(a->detail()->isVisibleTo(a));
    bild(f, "crm_seite_anrufe.png");

    // an owner from the address book: EKNR, BKNR left empty
    ASSERT_TRUE(a->fokusSetzen(spaet));
    a->adresseAuswaehlen = [](TcrmFrameAnrufe::Adresse& x) {
        x = {QStringLiteral("Eigner Otto"), QStringLiteral("0711 2"), 1, -1, 200300, -1};
        return true;
    };
    a->adresseWaehlen();
    const SqlParams spaetId{{QStringLiteral("ID"), spaet}};
    EXPECT_EQ(wert(QStringLiteral("select EKNR from ANRUF where ID = :ID"), spaetId).toInt(), 200300);
    EXPECT_TRUE(wert(QStringLiteral("select BKNR from ANRUF where ID = :ID"), spaetId).isNull());
    EXPECT_EQ(wert(QStringLiteral("select NAME from ANRUF where ID = :ID"), spaetId).toString(), QStringLiteral("Eigner Otto"));
    EXPECT_EQ(wert(QStringLiteral("select TEL from ANRUF where ID = :ID"), spaetId).toString(), QStringLiteral("0711 2"));

    // into a task: kept when the editor saves, gone when it is cancelled; the call unchanged
    const QString aufgaben = QStringLiteral("select count(*) from AUFGABE");
    ASSERT_TRUE(a->fokusSetzen(rueckruf));
    a->aufgabeBearbeiten = [](int) { return true; };
    a->inAufgabe();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFGABE where BETREFF = 'Rückruf (Anruf Meier)' and BEGINNT_AM = :T and ENDET_AM = :T "
                                  "and ERINNERUNG is null"),
                   {{QStringLiteral("T"), QDateTime(tag, QTime(10, 30))}})
                  .toInt(),
              1);
    EXPECT_EQ(wert(QStringLiteral("select BETREFF from ANRUF where ID = :ID"), {{QStringLiteral("ID"), rueckruf}}).toString(), QStringLiteral("Rückruf"));
    ASSERT_TRUE(a->fokusSetzen(ohneName));
    const int vorher = wert(aufgaben).toInt();
    a->aufgabeBearbeiten = [](int) { return false; };
    a->inAufgabe();
    EXPECT_EQ(wert(aufgaben).toInt(), vorher);
    a->aufgabeBearbeiten = [](int) { return true; };
    a->inAufgabe();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFGABE where BETREFF = 'Zählerstand'")).toInt(), 1);

    // print: the chooser again until "Abbruch"; only the calls the column filter keeps
    a->spaltenFilterSetzen(QStringLiteral("NAME"), QStringLiteral("Meier"));
    ASSERT_EQ(a->sichtbareZeilen().size(), 1);
    int aufrufe = 0;
    QString gedruckt;
    a->berichtWaehlen = [&](const QString& typ, const report::ReportBinder& b) {
        ++aufrufe;
        EXPECT_EQ(typ, QStringLiteral("TcrmFrameAnrufe"));
        if (aufrufe > 1)
            return int(mrCancel);
        QByteArray layout;
        for (const auto& s : report::ReportStore::shippedLayouts())
            if (s.entry.typ == typ)
                layout = s.text;
        EXPECT_FALSE(layout.isEmpty());
        const report::ReportDocument doc = report::prepareReport(layout, b, report::Berichtstexte, {});
        const QString pdf = QDir(test::outputDir()).filePath(QStringLiteral("crm_anrufliste.pdf"));
        EXPECT_TRUE(doc.writePdf(pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        gedruckt = QString::fromUtf8(p.readAllStandardOutput());
        return int(mrOk);
    };
    a->drucken();
    EXPECT_EQ(aufrufe, 2);
    for (const char* text : {"Anrufe am: 09.05.2011", "Rückruf", "Meier", "Anzahl Anrufe: 1"})
        EXPECT_TRUE(gedruckt.contains(QString::fromUtf8(text))) << text << "\n" << gedruckt.toStdString();
    for (const char* text : {"Fremd", "Zählerstand"})
        EXPECT_FALSE(gedruckt.contains(QString::fromUtf8(text))) << text;
    a->spaltenFilterSetzen(QStringLiteral("NAME"), QString());

    // delete without a question
    ASSERT_TRUE(a->fokusSetzen(ohneName));
    test::MessageRecorder m;
    a->loeschen();
    EXPECT_TRUE(m.messages.empty());
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ANRUF where ID = :ID"), {{QStringLiteral("ID"), ohneName}}).toInt(), 0);
    EXPECT_FALSE(betreffe(ds).contains(QStringLiteral("Zählerstand")));
}

// Each "Neu" of the CRM window from each page: the saved item stands focused in
// the list the user looks at (the side list of the mail and the appointments
// page, the page's own list), a call on the calls page with its details and
// commands; an appointment on the appointments page in the calendar.
TEST_F(CrmListenSeitenTest, ANewItemFromEachPageStandsWhereTheUserLooks)
{
    QTemporaryDir mails;
    MailStore::standardOrdnerAnlegen(mails.path());
    const QString gemerkterMailPfad = EMailPfad;
    EMailPfad = mails.path() + u'/';
    Vars->AnzEMailKonten = 1;
    crmMailSeiteRegistrieren();
    CrmEintragRegeln::setUhr([this] { return QDateTime(heute, QTime(9, 0)); });
    struct Zurueck {
        QString pfad;
        ~Zurueck()
        {
            EMailPfad = pfad;
            Vars->AnzEMailKonten = 0;
            CrmEintragRegeln::setUhr({});
            TcrmFormMain::seiteEntfernen(TcrmFormMain::EMail);
        }
    } zurueck{gemerkterMailPfad};

    TcrmFormMain f(nullptr, false);
    zeigen(f, {1300, 800});
    const auto speichern = [](QDialog& e, const QString& betreff, const char* knopf) {
        QTest::keyClicks(test::control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff")), betreff);
        test::control<QPushButton>(e, QString::fromLatin1(knopf))->click();
    };
    // Runs the CRM window's "Neu" of a kind with a subject; the new item's ID.
    const auto neu = [&](int art, const QString& betreff) {
        if (art == CrmVars::Aufgabe)
            test::imFenster<TcrmAufgabeEditForm>([&](TcrmAufgabeEditForm& e) { speichern(e, betreff, "dxBarButtonSpeichern"); });
        else if (art == CrmVars::Anruf)
            test::imFenster<TcrmAnrufEditForm>([&](TcrmAnrufEditForm& e) { speichern(e, betreff, "dxBarButtonSpeichern"); });
        else if (art == CrmVars::Termin)
            test::imFenster<TcrmMyEditTerminForm>([&](TcrmMyEditTerminForm& e) { speichern(e, betreff, "dxBarLargeButtonOK"); });
        else
            test::imFenster<TcrmVorlageAuswahlForm>([&](TcrmVorlageAuswahlForm& w) {
                test::imFenster<TcrmVorgangEditForm>([&](TcrmVorgangEditForm& e) { speichern(e, betreff, "dxBarButtonSpeichern"); });
                test::control<QPushButton>(w, QStringLiteral("dxBarLargeButtonAuswahl"))->click();
            });
        const char* aktion = art == CrmVars::Aufgabe ? "dxBarButtonNeueAufgabe"
            : art == CrmVars::Anruf                  ? "dxBarButtonAnrufNeu"
            : art == CrmVars::Termin                 ? "dxBarButtonAddTermin"
                                                     : "dxBarButtonVorgangNeu";
        f.findChild<QAction*>(QString::fromLatin1(aktion))->trigger();
        abarbeiten();
        const char* tabelle = art == CrmVars::Aufgabe ? "AUFGABE" : art == CrmVars::Anruf ? "ANRUF" : art == CrmVars::Termin ? "TERMINE_CRM" : "VORGANG";
        return wert(QStringLiteral("select max(%1) from %2 where BETREFF = :B").arg(art == CrmVars::Termin ? "NR" : "ID", tabelle),
                    {{QStringLiteral("B"), betreff}})
            .toInt();
    };
    // The focused row of a side list: (ID, TYP).
    const auto fokus = [](const CrmListe& l) {
        const int z = l.zeile();
        return z < 0 ? std::make_pair(0, 0)
                     : std::make_pair(l.ds->value(z, QStringLiteral("ID")).toInt(), l.ds->value(z, QStringLiteral("TYP")).toInt());
    };

    ASSERT_TRUE(f.SeiteWechseln(TcrmFormMain::EMail));
    auto* mail = qobject_cast<TFrameMail*>(f.seitenFrame(TcrmFormMain::EMail));
    ASSERT_NE(mail, nullptr);
    for (const int art : {int(CrmVars::Aufgabe), int(CrmVars::Anruf), int(CrmVars::Vorgang)}) {
        const int id = neu(art, QStringLiteral("Aus der Post %1").arg(art));
        ASSERT_GT(id, 0);
        EXPECT_EQ(fokus(mail->crmListe()), std::make_pair(id, art)) << "E-Mail, Art " << art;
    }

    ASSERT_TRUE(f.SeiteWechseln(TcrmFormMain::Termine));
    auto* termine = qobject_cast<TFrameTermine*>(f.seitenFrame(TcrmFormMain::Termine));
    ASSERT_NE(termine, nullptr);
    // what the mail page made meanwhile stands in the calendar's side list too
    EXPECT_GE(termine->scheduler()->seitenliste().IBQuerySchedulerListe.recordCount(), 3);
    for (const int art : {int(CrmVars::Aufgabe), int(CrmVars::Anruf), int(CrmVars::Vorgang)}) {
        const int id = neu(art, QStringLiteral("Im Kalender %1").arg(art));
        EXPECT_EQ(fokus(termine->scheduler()->crmListe()), std::make_pair(id, art)) << "Termine, Art " << art;
    }
    const int termin = neu(CrmVars::Termin, QStringLiteral("Begehung"));
    ASSERT_GT(termin, 0);
    termine->zeigeDatum(heute);
    const QList<TerminVorkommen>& gezeigt = termine->scheduler()->planer()->termine();
    EXPECT_TRUE(std::any_of(gezeigt.begin(), gezeigt.end(), [termin](const TerminVorkommen& t) { return t.nr == termin; }));

    auto* v = seite<TcrmFrameVorgaenge>(f, TcrmFormMain::Vorgang);
    ASSERT_NE(v, nullptr);
    const int fall = neu(CrmVars::Vorgang, QStringLiteral("Neuer Fall"));
    EXPECT_EQ(v->fokusId(), fall);
    EXPECT_TRUE(v->kartenZeilen(v->karten()->currentRow()).contains(QStringLiteral("Vorgang: Neuer Fall")));

    auto* a = seite<TcrmFrameAufgaben>(f, TcrmFormMain::Aufgaben);
    ASSERT_NE(a, nullptr);
    const int aufgabe = neu(CrmVars::Aufgabe, QStringLiteral("Neue Aufgabe"));
    EXPECT_EQ(a->fokusId(), aufgabe);

    auto* anrufe = seite<TcrmFrameAnrufe>(f, TcrmFormMain::Anrufe);
    ASSERT_NE(anrufe, nullptr);
    anrufe->auswahl()->setCurrentIndex(CrmAnrufeRegeln::Alle);
    const int anruf = neu(CrmVars::Anruf, QStringLiteral("Neuer Anruf"));
    ASSERT_GE(anrufe->aktuelleZeile(), 0);
    EXPECT_EQ(anrufe->liste().value(anrufe->aktuelleZeile(), QStringLiteral("ID")).toInt(), anruf);
    EXPECT_TRUE(anrufe->detail()->isVisibleTo(anrufe));
    for (const char* befehl : {"dxBarButtonBearbeiten", "dxBarButtonLoeschen", "dxBarButtonTermin", "dxBarButtonAufgabe"})
        EXPECT_TRUE(anrufe->findChild<QAction*>(QString::fromLatin1(befehl))->isEnabled()) << befehl;
    EXPECT_EQ(test::control<QLineEdit>(*anrufe, QStringLiteral("cxDBTextEditBetreff"))->text(), QStringLiteral("Neuer Anruf"));
}

TEST_F(CrmListenSeitenTest, AtTheSmallestWindowThePagesShowTheirBarsLevelAndWhole)
{
    TcrmFormMain f(nullptr, false);
    zeigen(f, {1009, 710});
    // The command bar's caption stands on the line of the filter column's first
    // caption from the first show on, in the tasks and the cases page alike.
    for (const int s : {int(TcrmFormMain::Aufgaben), int(TcrmFormMain::Vorgang)}) {
        ASSERT_TRUE(f.SeiteWechseln(s));
        abarbeiten();
        auto* seite = qobject_cast<CrmFilterSeite*>(f.seitenFrame(s));
        ASSERT_NE(seite, nullptr);
        const QToolBar* bar = seite->findChild<QToolBar*>();
        const QRect leiste(bar->mapTo(seite, QPoint(0, 0)), bar->size());
        const QRect titel(seite->filterTitel(0)->mapTo(seite, QPoint(0, 0)), seite->filterTitel(0)->size());
        EXPECT_EQ(leiste.center().y(), titel.center().y()) << s;
    }
    bild(f, "crm_seite_vorgaenge_minimal.png");
    // The calls page keeps every command of its bars in view, none in an overflow menu.
    auto* a = seite<TcrmFrameAnrufe>(f, TcrmFormMain::Anrufe);
    ASSERT_NE(a, nullptr);
    for (const char* name : {"dxBarAnruf", "dxBarAnrufUmwandeln"}) {
        auto* bar = a->findChild<QToolBar*>(QString::fromLatin1(name));
        ASSERT_NE(bar, nullptr) << name;
        for (QAction* b : bar->actions())
            if (QWidget* w = bar->widgetForAction(b))
                EXPECT_TRUE(w->isVisible()) << name << " " << b->text().toStdString();
    }
    bild(f, "crm_seite_anrufe_minimal.png");
}

TEST_F(CrmListenSeitenTest, ACategoryRenamedInTheSettingsReachesTheOpenPagesChoice)
{
    TcrmFormMain f(nullptr, false);
    zeigen(f, {1300, 800});
    auto* v = seite<TcrmFrameVorgaenge>(f, TcrmFormMain::Vorgang);
    ASSERT_NE(v, nullptr);
    v->kategorien()->setCurrentIndex(v->kategorien()->findText(QStringLiteral("Schaden")));
    // what the settings do on saving the categories
    db().execute(QStringLiteral("update KATEGORIE_CRM set BEZEICHNUNG = 'Wasserschaden' where ID = 2"));
    db().commitRetaining();
    crmVars().LoadCRMListen(db(), ich);
    v->RefreshListe(-1, -1);
    EXPECT_EQ(v->kategorien()->findText(QStringLiteral("Schaden")), -1);
    EXPECT_EQ(v->kategorien()->currentText(), QStringLiteral("Wasserschaden"));
}

// The icon columns with their pictures and hints, and the column filters by the
// texts the columns show: on the tasks page (grouped), the cases table and the overview.
TEST_F(CrmListenSeitenTest, IconColumnsAndColumnFiltersByTheirTexts)
{
    const QDateTime jetzt(heute, QTime(9, 0));
    const int offen = aufgabe(QStringLiteral("Offen mit Erinnerung"), jetzt, jetzt);
    const int neu = aufgabe(QStringLiteral("Neu vom Kollegen"), jetzt, jetzt);
    const int erledigt = aufgabe(QStringLiteral("Erledigt mit Serie"), jetzt, jetzt, 4);
    const auto setzen = [this](int id, const QString& sql) { db().execute(QStringLiteral("update AUFGABE set %1 where ID = :ID").arg(sql), {{QStringLiteral("ID"), id}}); };
    setzen(offen, QStringLiteral("ZULETZT_ID = %1, ERINNERUNG = current_timestamp").arg(ich));
    setzen(neu, QStringLiteral("ZULETZT_ID = %1").arg(kollege));
    setzen(erledigt, QStringLiteral("ZULETZT_ID = %1, ERINNERUNG = current_timestamp, SERIE = 1").arg(ich));
    fall(17, QStringLiteral("Dach undicht"), jetzt);
    db().commitRetaining();

    TcrmFormMain f(nullptr, false);
    zeigen(f, {1300, 800});
    auto* a = seite<TcrmFrameAufgaben>(f, TcrmFormMain::Aufgaben);
    ASSERT_NE(a, nullptr);
    a->erledigte()->setChecked(true);
    CrmSpaltenKopf* kopf = a->spaltenKopf();
    const int ampel = a->spalte(QStringLiteral("AMPEL_ICON")), erinnerung = a->spalte(QStringLiteral("ERINNERUNG_ICON"));
    ASSERT_GE(ampel, 0);
    ASSERT_GE(erinnerung, 0);
    EXPECT_EQ(kopf->werte(ampel), (QStringList{QStringLiteral("Erledigt"), QStringLiteral("Neu"), QStringLiteral("Offen")}));
    EXPECT_EQ(kopf->werte(erinnerung),
              (QStringList{QStringLiteral("erl. Erinnerung und Serie"), QStringLiteral("keine"), QStringLiteral("offene Erinnerung")}));
    // pictures and hints of the kind and the reminder
    a->fokusSetzen(erledigt);
    const QModelIndex zeile = a->ansicht()->currentIndex();
    EXPECT_EQ(zeile.siblingAtColumn(a->spalte(QStringLiteral("TYP_ICON"))).data(Qt::ToolTipRole).toString(), QStringLiteral("Aufgabe (erledigt)"));
    EXPECT_EQ(zeile.siblingAtColumn(erinnerung).data(Qt::ToolTipRole).toString(), QStringLiteral("erl. Erinnerung und Serie"));
    EXPECT_FALSE(zeile.siblingAtColumn(erinnerung).data(Qt::DecorationRole).value<QIcon>().isNull());
    // a filter keeps its rows in their groups, the focus on the one left
    kopf->setzen(erinnerung, QStringLiteral("keine"));
    EXPECT_EQ(betreffe(a->liste()).size(), 3); // the dataset keeps every row
    ASSERT_EQ(a->gruppierteListe()->rowCount(), 1);
    EXPECT_EQ(a->gruppierteListe()->rowCount(a->gruppierteListe()->index(0, 0)), 1);
    EXPECT_EQ(a->fokusId(), neu);
    kopf->setzen(ampel, QStringLiteral("Offen")); // with the other: nothing left
    EXPECT_EQ(a->gruppierteListe()->rowCount(), 0);
    kopf->leeren();
    EXPECT_EQ(a->gruppierteListe()->rowCount(a->gruppierteListe()->index(0, 0)), 3);
    bild(f, "crm_seite_aufgaben_symbole.png");

    auto* v = seite<TcrmFrameVorgaenge>(f, TcrmFormMain::Vorgang);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->spaltenKopf()->werte(v->spalte(QStringLiteral("TYP_ICON"))), QStringList{QStringLiteral("Vorgang")});

    ASSERT_TRUE(f.SeiteWechseln(TcrmFormMain::Ueberblick));
    TcrmFrameUeberblick* u = f.ueberblick();
    ASSERT_NE(u, nullptr);
    u->erledigte()->setChecked(true);
    auto* uKopf = qobject_cast<CrmSpaltenKopf*>(u->listenAnsicht()->header());
    ASSERT_NE(uKopf, nullptr);
    const int art = u->spalte(QStringLiteral("TYP_ICON"));
    EXPECT_EQ(uKopf->werte(art), (QStringList{QStringLiteral("Aufgabe"), QStringLiteral("Aufgabe (erledigt)"), QStringLiteral("Vorgang")}));
    uKopf->setzen(art, QStringLiteral("Vorgang"));
    EXPECT_EQ(u->fokus(), std::make_pair(17, int(CrmVars::Vorgang)));
    bild(f, "crm_ueberblick_symbole.png");
}

}
}
