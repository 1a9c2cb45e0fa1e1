#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/testing/TestSupport.h"
#include "crm/CrmErinnerungen.h"
#include "crm/tests/CrmFixture.h"
#include "crm/ui/TcrmMyEditTerminForm.h"
#include "crm/ui/CrmListenAktionen.h"
#include "crm/ui/CrmListenMenu.h"
#include "crm/ui/TcrmAufgabeEditForm.h"
#include "crm/ui/TcrmErinnerungForm.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmFrameUeberblick.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace domv {
namespace {

// The CRM window on a small firm with tasks, an appointment and a call of the
// logged-in member in house 1.
class CrmListenMenuTest : public test::CrmNachweisFixture {
protected:

    void SetUp() override
    {
        CrmNachweisFixture::SetUp();
        haus(1);
        Vars->AnzEMailKonten = 0;
        Vars->IstServerPC = false;
    }
    // Waits for a running reminder worker's completion.
    void erinnerungAbwarten(TcrmFormMain& f)
    {
        QElapsedTimer uhr;
        uhr.start();
        while (f.ErinnerungLaeuft && uhr.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(f.ErinnerungLaeuft);
    }
    int aufgabe(const QString& betreff, const QDateTime& beginn, int status = 0, int anzDoc = 0, const QVariant& erinnerung = {})
    {
        const int id = int(db().genId(QStringLiteral("AUFGABE_ID_GEN")));
        db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, VORGANG_ID, "
                                    "ISVORLAGE, ANZ_DOC, KATEGORIE_ID, ERINNERUNG) values (:ID, 1, :S, 0, :B, :T, :T, :M, -1, 0, :D, 2, :E)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("S"), status}, {QStringLiteral("B"), betreff}, {QStringLiteral("T"), beginn},
                      {QStringLiteral("M"), ich}, {QStringLiteral("D"), anzDoc}, {QStringLiteral("E"), erinnerung}});
        return id;
    }
    int termin(const QString& betreff, const QDateTime& beginn)
    {
        const int nr = int(db().genId(QStringLiteral("TERMINE_CRM_ID_GEN")));
        db().execute(QStringLiteral("insert into TERMINE_CRM (NR, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, VORGANG_ID, ISVORLAGE) "
                                    "values (:N, 1, 0, 0, :B, :T, :T, :M, -1, 0)"),
                     {{QStringLiteral("N"), nr}, {QStringLiteral("B"), betreff}, {QStringLiteral("T"), beginn}, {QStringLiteral("M"), ich}});
        return nr;
    }
    int anruf(const QString& betreff, const QDateTime& datum)
    {
        const int id = int(db().genId(QStringLiteral("ANRUF_ID_GEN")));
        db().execute(QStringLiteral("insert into ANRUF (ID, ONR, STATUS, PRIORITAET, BETREFF, DATUM, IDM1, VORGANG_ID, ISVORLAGE) "
                                    "values (:ID, 1, 0, 0, :B, :T, :M, -1, 0)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("B"), betreff}, {QStringLiteral("T"), datum}, {QStringLiteral("M"), ich}});
        return id;
    }
    QVariant spalte(const char* tabelle, const char* schluessel, int id, const char* feld)
    {
        return db().scalar(QStringLiteral("select %1 from %2 where %3 = :ID").arg(QLatin1String(feld), QLatin1String(tabelle), QLatin1String(schluessel)),
                           {{QStringLiteral("ID"), id}});
    }
    void grab(QWidget& w, const char* datei)
    {
        EXPECT_TRUE(w.grab().save(QDir(test::outputDir()).filePath(QString::fromLatin1(datei))));
    }
};

TEST_F(CrmListenMenuTest, OverviewRowCommandsThroughTheSharedMenu)
{
    const QDateTime heute(QDate::currentDate(), QTime(8, 0));
    const int schaden = aufgabe(QStringLiteral("Wasserschaden"), heute.addDays(-2), 0, 3);
    const int erledigt = aufgabe(QStringLiteral("Zähler ablesen"), heute.addDays(-1), 4);
    const int t = termin(QStringLiteral("Begehung"), heute.addDays(-1).addSecs(3600));
    const int a = anruf(QStringLiteral("Rückruf Hausmeister"), heute.addSecs(-3600));
    db().commitRetaining();
    QDir().mkpath(NachweisPfad + QStringLiteral("Dokumente_Aufgaben/%1").arg(schaden, 8, 10, QLatin1Char('0')));
    QFile datei(NachweisPfad + QStringLiteral("Dokumente_Aufgaben/%1/Foto.txt").arg(schaden, 8, 10, QLatin1Char('0')));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();

    TcrmFormMain f(nullptr, false);
    zeigen(f, {1200, 800});
    TcrmFrameUeberblick* u = f.ueberblick();
    ASSERT_NE(u, nullptr);
    u->erledigte()->setChecked(true); // running and done items
    abarbeiten();
    ASSERT_EQ(u->liste().recordCount(), 4);
    CrmListenMenu& menu = CrmListenMenu::instanz();
    const auto sichtbar = [&](const char* name) { return menu.aktion(QString::fromLatin1(name))->isVisible(); };

    // an appointment row: copy, no category; a call row: no copy
    ASSERT_TRUE(u->fokusSetzen(t, CrmVars::Termin));
    menu.vorbereiten();
    EXPECT_TRUE(sichtbar("dxBarButtonKopieren"));
    EXPECT_FALSE(sichtbar("dxBarImageComboKategorieAktion"));
    EXPECT_FALSE(sichtbar("dxBarButtonUmwandelnInTermin"));
    ASSERT_TRUE(u->fokusSetzen(a, CrmVars::Anruf));
    menu.vorbereiten();
    EXPECT_FALSE(sichtbar("dxBarButtonKopieren"));
    EXPECT_TRUE(sichtbar("dxBarImageComboKategorieAktion"));
    EXPECT_EQ(menu.neuReihenfolge(),
              (QStringList{"dxBarButtonPopupVorgangNeu", "-", "dxBarButtonPopupAufgabeNeu", "dxBarButtonPopupTerminNeu",
                           "dxBarButtonPopupAnrufNeu", "dxBarButtonPopupEmailNeu"}));

    // done on a done item opens it with state 0
    ASSERT_TRUE(u->fokusSetzen(erledigt, CrmVars::Aufgabe));
    menu.vorbereiten();
    EXPECT_EQ(menu.aktion(QStringLiteral("dxBarButtonListeErledigtKennzeichnen"))->text(), QStringLiteral("Als unerledigt kennzeichnen"));
    EXPECT_FALSE(menu.aktion(QStringLiteral("dxBarButtonPopupPrioritaet"))->isEnabled());
    menu.aktion(QStringLiteral("dxBarButtonListeErledigtKennzeichnen"))->trigger();
    EXPECT_EQ(spalte("AUFGABE", "ID", erledigt, "STATUS").toInt(), 0);
    EXPECT_EQ(u->fokus(), std::make_pair(erledigt, int(CrmVars::Aufgabe)));

    // priority: the value its caption names, both ways
    ASSERT_TRUE(u->fokusSetzen(schaden, CrmVars::Aufgabe));
    menu.vorbereiten();
    EXPECT_EQ(menu.aktion(QStringLiteral("dxBarButtonPopupPrioritaet"))->text(), QStringLiteral("Hohe Priorität setzen"));
    EXPECT_EQ(menu.kategorien()->currentData().toInt(), 2);
    menu.aktion(QStringLiteral("dxBarButtonPopupPrioritaet"))->trigger();
    EXPECT_EQ(spalte("AUFGABE", "ID", schaden, "PRIORITAET").toInt(), 1);
    menu.vorbereiten();
    EXPECT_EQ(menu.aktion(QStringLiteral("dxBarButtonPopupPrioritaet"))->text(), QStringLiteral("Normale Priorität setzen"));
    menu.aktion(QStringLiteral("dxBarButtonPopupPrioritaet"))->trigger();
    EXPECT_EQ(spalte("AUFGABE", "ID", schaden, "PRIORITAET").toInt(), 0);

    // category: the chosen entry's ID
    menu.vorbereiten();
    const int fuenf = menu.kategorien()->findData(5);
    if (fuenf >= 0) {
        menu.kategorieGewaehlt(fuenf);
        EXPECT_EQ(spalte("AUFGABE", "ID", schaden, "KATEGORIE_ID").toInt(), 5);
    }

    // the menu as it opens over the list
    menu.vorbereiten();
    menu.popup(u->listenAnsicht()->mapToGlobal(QPoint(40, 40)));
    abarbeiten();
    grab(menu, "crm_listenmenu.png");
    menu.close();

    // delete: the question names the documents, the folder goes to the trash, the following row takes the focus
    QTreeView* baum = u->listenAnsicht();
    ASSERT_TRUE(u->fokusSetzen(schaden, CrmVars::Aufgabe));
    const auto nachbar = [&](bool vor) {
        QModelIndex i = baum->currentIndex();
        do
            i = vor ? baum->indexBelow(i) : baum->indexAbove(i);
        while (i.isValid() && baum->model()->hasChildren(i.siblingAtColumn(0)));
        return i;
    };
    QModelIndex folgende = nachbar(true);
    if (!folgende.isValid())
        folgende = nachbar(false); // the last row: the one before it
    ASSERT_TRUE(folgende.isValid());
    const QString folgenderBetreff = folgende.siblingAtColumn(0).data().toString();
    {
        test::MessageRecorder mr;
        mr.answers = {mrYes};
        menu.aktion(QStringLiteral("dxBarButtonDel_aus_Liste"))->trigger();
        ASSERT_EQ(mr.messages.size(), 1u);
        EXPECT_EQ(mr.texts().value(0), QStringLiteral("Aufgabe (inkl. 3 zugeordnete Dokumente) \"Wasserschaden\" wirklich löschen?"));
    }
    EXPECT_TRUE(spalte("AUFGABE", "ID", schaden, "ID").isNull());
    EXPECT_FALSE(QFileInfo::exists(NachweisPfad + QStringLiteral("Dokumente_Aufgaben/%1").arg(schaden, 8, 10, QLatin1Char('0'))));
    EXPECT_EQ(baum->currentIndex().siblingAtColumn(0).data().toString(), folgenderBetreff);
    EXPECT_EQ(u->liste().recordCount(), 3);

    // an empty list refuses
    CrmListe leer;
    Dataset leereListe(db(), QStringLiteral("leer"), QStringLiteral("select ID, 1 as TYP from AUFGABE where 1 = 0"));
    leereListe.open();
    leer.ds = &leereListe;
    test::MessageRecorder mr;
    CrmListenAktionen::ListeEintragLoeschen(leer);
    EXPECT_EQ(mr.texts(), QStringList{QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")});
}

TEST_F(CrmListenMenuTest, CopyOfATaskIsRemovedWhenItsEditorIsCancelledAnAppointmentCopyStays)
{
    const QDateTime heute(QDate::currentDate(), QTime(8, 0));
    const int a = aufgabe(QStringLiteral("Heizung warten"), heute);
    const int t = termin(QStringLiteral("Begehung"), heute);
    db().commitRetaining();
    TcrmFormMain f(nullptr, false);
    f.show();
    abarbeiten();
    TcrmFrameUeberblick* u = f.ueberblick();
    ASSERT_NE(u, nullptr);
    const auto anzahl = [&](const char* tabelle) { return db().scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabelle))).toInt(); };
    const int aufgaben = anzahl("AUFGABE");
    ASSERT_TRUE(u->fokusSetzen(a, CrmVars::Aufgabe));
    test::beiDialog<TcrmAufgabeEditForm>([&](TcrmAufgabeEditForm& d) { d.reject(); });
    EXPECT_FALSE(CrmListenAktionen::OpenCRMEntry(u->crmListe(), true, &f));
    EXPECT_EQ(anzahl("AUFGABE"), aufgaben);

    const int termine = anzahl("TERMINE_CRM");
    ASSERT_TRUE(u->fokusSetzen(t, CrmVars::Termin));
    // The copy opens in the appointment editor; cancelled, the copy stays.
    bool editor = false;
    test::beiDialog<TcrmMyEditTerminForm>([&](TcrmMyEditTerminForm& d) {
        editor = true;
        d.reject();
    });
    EXPECT_TRUE(CrmListenAktionen::OpenCRMEntry(u->crmListe(), true, &f));
    EXPECT_TRUE(editor);
    EXPECT_EQ(anzahl("TERMINE_CRM"), termine + 1);
}

TEST_F(CrmListenMenuTest, TheTenantEditorIsRefusedWhileTheUnitDialogIsOpen)
{
    QDialog einheit;
    einheit.setObjectName(QStringLiteral("EStammDlg"));
    einheit.show();
    test::MessageRecorder mr;
    CrmListenAktionen::OpenTenantEditor(nullptr, 1, 100100);
    EXPECT_EQ(mr.texts(), QStringList{QStringLiteral("Bewohner-Daten werden gerade in Domvira bearbeitet. Bitte schließen Sie zuerst das "
                                                     "Fenster Wohnung-Daten in Domvira.")});
}

TEST_F(CrmListenMenuTest, NoReminderHidesTheButtonWithoutSoundAndDueOnesBlink)
{
    TcrmFormMain f(nullptr, false);
    int toene = 0;
    f.erinnerungsTon = [&] { ++toene; };
    f.ErinnerungenGeladen({});
    EXPECT_EQ(f.erinnerungenKnopf()->text(), QStringLiteral("Erinnerungen (0)"));
    EXPECT_FALSE(f.erinnerungenKnopfSichtbar());
    EXPECT_EQ(toene, 0);
    EXPECT_FALSE(f.TimerButtonErinnerungenBlinken()->isActive());

    CrmErinnerungZeile z;
    z.ID = 1;
    z.TYP = CrmVars::Aufgabe;
    f.ErinnerungenGeladen({z, z});
    EXPECT_EQ(f.erinnerungenKnopf()->text(), QStringLiteral("Erinnerungen (2)"));
    EXPECT_TRUE(f.erinnerungenKnopfSichtbar());
    EXPECT_EQ(toene, 1);
    EXPECT_TRUE(f.TimerButtonErinnerungenBlinken()->isActive());
    // 21 ticks between images 4 and 5, then image 4 and the blinking stops
    QList<int> bilder;
    for (int i = 0; i < 22; ++i) {
        f.ErinnerungenBlinken();
        bilder << f.erinnerungsBild();
    }
    EXPECT_EQ(bilder.mid(0, 4), (QList<int>{5, 4, 5, 4}));
    EXPECT_EQ(bilder.last(), 4);
    EXPECT_FALSE(f.TimerButtonErinnerungenBlinken()->isActive());
}

TEST_F(CrmListenMenuTest, WaitingForTheWorkerGetsItsRowsAndClosingStopsItAndNoneStartsAfterwards)
{
    aufgabe(QStringLiteral("fällig"), QDateTime::currentDateTime(), 0, 0, QDateTime::currentDateTime().addSecs(-60));
    db().commitRetaining();
    const int verbindungen = db().attachmentCount();
    TcrmFormMain f(nullptr, true);

    // A backup's wait: the worker's rows arrive and its own connection is gone.
    f.TimerErinnerungTimer();
    ASSERT_TRUE(f.ErinnerungLaeuft);
    f.ErinnerungAbwarten();
    EXPECT_FALSE(f.ErinnerungLaeuft);
    EXPECT_EQ(crmVars().Erinnerungen.size(), 1);
    EXPECT_EQ(db().attachmentCount(), verbindungen);

    // Closing right after a start: the worker is stopped and has ended when the
    // close returns; rows it may have read never arrive afterwards.
    crmVars().Erinnerungen.clear();
    f.TimerErinnerungTimer();
    ASSERT_TRUE(f.ErinnerungLaeuft);
    f.close();
    EXPECT_FALSE(f.ErinnerungLaeuft);
    EXPECT_FALSE(f.erinnerungsThreadLaeuft());
    EXPECT_EQ(db().attachmentCount(), verbindungen);
    abarbeiten();
    EXPECT_TRUE(crmVars().Erinnerungen.isEmpty());
    f.TimerErinnerungTimer();
    EXPECT_FALSE(f.ErinnerungLaeuft);
}

// As a new user would: the reminder button shows after the first run; the
// window lists the due item, and "Erneut erinnern" with "15 Minuten" moves it on.
TEST_F(CrmListenMenuTest, ReminderWindowRemindsAgainDismissesAndCountsWhatIsLeft)
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    const int wasser = aufgabe(QStringLiteral("Wasserschaden"), jetzt.addSecs(-90 * 60), 0, 0, jetzt.addSecs(-60));
    db().commitRetaining();
    TcrmFormMain f(nullptr, false);
    f.erinnerungsTon = [] {};
    f.show();
    abarbeiten();
    erinnerungAbwarten(f);
    ASSERT_TRUE(f.erinnerungenKnopfSichtbar());
    EXPECT_EQ(f.erinnerungenKnopf()->text(), QStringLiteral("Erinnerungen (1)"));
    abarbeiten();
    EXPECT_TRUE(f.erinnerungenKnopf()->isVisible()); // on the bar, not in its overflow
    grab(f, "crm_erinnerungsknopf.png");

    QString titel, status;
    test::beiDialog<TcrmErinnerungForm>([&](TcrmErinnerungForm& d) {
        titel = d.windowTitle();
        status = d.liste()->model()->index(0, 3).data().toString();
        grab(d, "crm_erinnerungen.png");
        d.intervall()->setCurrentIndex(d.intervall()->findText(QStringLiteral("15 Minuten")));
        d.findChild<QPushButton*>(QStringLiteral("btnErneutErinnern"))->click();
    });
    f.erinnerungenKnopf()->click();
    EXPECT_EQ(titel, QStringLiteral("1 Erinnerung"));
    EXPECT_EQ(status, QStringLiteral("seit 1 Stunden, 30 Minuten fällig"));
    const QDateTime neu = spalte("AUFGABE", "ID", wasser, "ERINNERUNG").toDateTime();
    EXPECT_LE(qAbs(neu.secsTo(QDateTime::currentDateTime().addSecs(15 * 60))), 60);
    EXPECT_EQ(spalte("AUFGABE", "ID", wasser, "ERINNERUNG_IN").toInt(), 2);
    EXPECT_FALSE(f.erinnerungenKnopfSichtbar());

    // three due: one dismissed, two left at the close
    const int b = aufgabe(QStringLiteral("B"), jetzt, 0, 0, jetzt.addSecs(-120));
    aufgabe(QStringLiteral("C"), jetzt, 0, 0, jetzt.addSecs(-180));
    aufgabe(QStringLiteral("D"), jetzt, 0, 0, jetzt.addSecs(-240));
    db().commitRetaining();
    f.TimerErinnerungTimer();
    erinnerungAbwarten(f);
    test::beiDialog<TcrmErinnerungForm>([&](TcrmErinnerungForm& d) {
        ASSERT_TRUE(d.dxMemDataErinnerung().locate(QStringLiteral("ID;TYP"), QVariantList{b, 1}));
        d.liste()->setCurrentIndex(d.liste()->model()->index(d.dxMemDataErinnerung().currentRow(), 1));
        d.schliessen();
        d.reject();
    });
    f.erinnerungenKnopf()->click();
    EXPECT_TRUE(spalte("AUFGABE", "ID", b, "ERINNERUNG").isNull());
    EXPECT_EQ(f.erinnerungenKnopf()->text(), QStringLiteral("Erinnerung (2)"));
    EXPECT_TRUE(f.erinnerungenKnopfSichtbar());

    // "Alle schließen": nothing left, the button goes
    test::beiDialog<TcrmErinnerungForm>([&](TcrmErinnerungForm& d) {
        d.findChild<QPushButton*>(QStringLiteral("btnAlleSchliessen"))->click();
    });
    f.erinnerungenKnopf()->click();
    EXPECT_FALSE(f.erinnerungenKnopfSichtbar());
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from AUFGABE where ERINNERUNG <= current_timestamp")).toInt(), 0);
}

}
}
