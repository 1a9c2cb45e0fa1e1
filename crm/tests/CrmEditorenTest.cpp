/*
 * Drives the CRM editors, the case chooser, the address picker and the settings window through
 * their real controls, then checks the rows they leave in the database. A test arms a handler with
 * imFenster before it makes the call that opens a window; that call returns only when the handler
 * has closed the window, so results are checked after it. Handlers nest where one window opens
 * another. The fixture supplies two houses, an owner, recorded messages and a clock that reads a
 * member, so expected times are fixed. Global hooks set for a test hold references to its locals
 * or to the fixture and have to be taken out again.
 */
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/testing/TestSupport.h"
#include "crm/CrmEintragRegeln.h"
#include "crm/tests/CrmFixture.h"
#include "crm/tests/ImFenster.h"
#include "crm/ui/TcrmAnrufEditForm.h"
#include "crm/ui/TcrmAufgabeEditForm.h"
#include "crm/ui/TcrmAuswertungenDlg.h"
#include "crm/ui/TcrmEinstellungenForm.h"
#include "crm/ui/TcrmEMailDatenDlg.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmVorgangAuswahlForm.h"
#include "crm/ui/TcrmVorgangEditForm.h"
#include "crm/ui/TcrmVorlageAuswahlForm.h"
#include <QRadioButton>
#include "masterdata/ui/TAdresseAuswahlForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QMenu>
#include <QProcess>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace domv {
namespace {

using test::control;
using test::imFenster;

// Every date in these tests lies in May 2026, so a day and a time are enough: am(8, 14, 31, 17) is
// 8 May 2026, 14:31:17.
QDateTime am(int tag, int stunde, int minute = 0, int sekunde = 0)
{
    return QDateTime(QDate(2026, 5, tag), QTime(stunde, minute, sekunde));
}

// The CRM with a house of both kinds (unit 3 with tenant and owner), a rental
// house, and the clock at 8 May 2026 14:00.
class CrmEditoren : public test::CrmFixture {
protected:
    // The clock lambda reads this member on every call, so a test moves the time just by assigning
    // to it.
    QDateTime jetzt = am(8, 14);
    // EIGNR of the owner's address record. EIGENTUEMER and EIGADR both refer to it, so tests use
    // it to change the owner's phone number.
    int eigner = 0;

    void SetUp() override
    {
        // The base fixture comes first: everything below works on its crm and db().
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        haus(1, 2, 1, QStringLiteral("Lindenhof"), QStringLiteral("Lindenstraße 1"));
        haus(2, 0, 1, QStringLiteral("Birkenweg"), QStringLiteral("Birkenweg 5"));
        einheit(1, 3, QStringLiteral("EG links"), QStringLiteral("Mieter"));
        eigner = eigentuemer(QStringLiteral("Eigner"), QStringLiteral("Otto"));
        // Ties the owner number 200300 of house 1 to the address record just created. An update
        // only reaches a row that is already there, so this has to follow the calls that set up
        // the house and unit 3.
        db().execute(QStringLiteral("update EIGENTUEMER set EIGNR = :N where ONR = 1 and KNR = 200300"), {{QStringLiteral("N"), eigner}});
        db().commitRetaining();
        listen();
        // Vars outlives a single test, and the quick text test appends to this list. Without
        // clearing it, its ten texts would no longer start at the first button.
        Vars->QuickTexteVorgang.clear();
        Vars->QuickTexteAnruf.clear();
        // The lambda captures the fixture object, so TearDown must remove it before the object
        // goes away.
        CrmEintragRegeln::setUhr([this] { return jetzt; });
    }
    void TearDown() override
    {
        // Hooks go before the base fixture: the clock points into this object, and a house picker
        // may hold references to locals of a test that has already ended.
        CrmEintragRegeln::setUhr({});
        TVarsMessages::setHausPicker({});
        // The chooser is one shared instance created with this test's crm. Releasing it here keeps
        // the next test from getting a window, with its filters, that belongs to an earlier crm.
        TcrmVorgangAuswahlForm::freigeben();
        CrmFixture::TearDown();
    }
    // Null and 0 both come back as 0. Where the difference matters the tests use wert() with
    // isNull() instead.
    int zahl(const QString& sql) { return db().scalar(sql).toInt(); }
    QVariant wert(const QString& sql) { return db().scalar(sql); }
    // Saves a picture for a human to look at; nothing compares it. A failed save marks the test as
    // failed but lets it run on.
    static void bild(QWidget& w, const char* name)
    {
        EXPECT_TRUE(w.grab().save(QDir(test::outputDir()).filePath(QString::fromLatin1(name))));
    }
    // Finds the button by its object name. QPushButton::click() does nothing on a disabled button,
    // so a click without effect may just mean that the button was off.
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QString::fromLatin1(name))->click(); }
    // Compares the complete text of each action in the button's menu and gives nullptr if none
    // matches. The button must already have a menu.
    static QAction* menuEintrag(QToolButton* b, const QString& text)
    {
        for (QAction* a : b->menu()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    // Writes a task straight into the table, past the editor and its checks. A vorgangId of -1
    // means that it belongs to no case. The row is not committed here; the caller does that once
    // all its rows are in place.
    int aufgabe(int vorgangId, int onr, const QString& betreff = QStringLiteral("Leiter holen"))
    {
        // Drawn from the generator beforehand because the caller needs the number to open or query
        // the row.
        const int id = int(db().genId(QStringLiteral("AUFGABE_ID_GEN")));
        // One parameter serves both times: start and end are 12 May 9:00, which matches ENDET 'N',
        // a task without an end of its own.
        db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, ENDET, VORGANG_ID, ISVORLAGE) "
                                    "values (:ID, :O, 0, 0, :B, :T, :T, 'N', :V, 0)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("O"), onr}, {QStringLiteral("B"), betreff},
                      {QStringLiteral("T"), am(12, 9)}, {QStringLiteral("V"), vorgangId}});
        return id;
    }
    // Counterpart of aufgabe() for a call note, dated 7 May 11:00 with TYP 0. Leaving out bknr
    // passes an invalid QVariant, that is, no tenant. The caller commits.
    int anruf(int vorgangId, int onr, const QVariant& bknr = {})
    {
        const int id = int(db().genId(QStringLiteral("ANRUF_ID_GEN")));
        db().execute(QStringLiteral("insert into ANRUF (ID, TYP, DATUM, BETREFF, ONR, BKNR, VORGANG_ID, STATUS, PRIORITAET, ISVORLAGE) "
                                    "values (:ID, 0, :T, 'Rückruf', :O, :BK, :V, 0, 0, 0)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("O"), onr}, {QStringLiteral("BK"), bknr},
                      {QStringLiteral("T"), am(7, 11)}, {QStringLiteral("V"), vorgangId}});
        return id;
    }
};

// A new task is saved with a one-day reminder and then moved. The reminder of a task is relative
// to its start: 10 May 9:00 gives 9 May 9:00, and after the move to 12 May it must be 11 May 9:00.
TEST_F(CrmEditoren, ANewUserAddsATaskWithAReminderFromTheCrmWindow)
{
    TcrmFormMain crmFenster(nullptr, false);
    crmFenster.InitCRM();
    // Set once more after InitCRM, so that the fixture's time is the one in force when the editor
    // works out its defaults.
    CrmEintragRegeln::setUhr([this] { return jetzt; });
    // Armed before the action is triggered further down, because the trigger does not return until
    // the editor is closed.
    imFenster<TcrmAufgabeEditForm>([this](TcrmAufgabeEditForm& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Aufgabe"));
        QTest::keyClicks(control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff")), QStringLiteral("Heizung entlueften"));
        control<QDateEdit>(e, QStringLiteral("cxDateEditBeginn"))->setDate(QDate(2026, 5, 10));
        control<QTimeEdit>(e, QStringLiteral("cxTimeEditBeginn"))->setTime(QTime(9, 0));
        // The tick alone is not enough: saving with a reminder but no lead time is refused with
        // kMsgErinnerung, so a lead time is chosen next.
        control<QCheckBox>(e, QStringLiteral("cxCheckBoxErinnerung"))->click();
        auto* vorlauf = control<QComboBox>(e, QStringLiteral("cxComboBoxErinnerung"));
        // Looked up by text, not by position. findText gives -1 for an unknown text, which would
        // clear the choice and make the save fail.
        vorlauf->setCurrentIndex(vorlauf->findText(QStringLiteral("1 Tag")));
        bild(e, "TcrmAufgabeEditForm.png");
        klick(e, "dxBarButtonSpeichern");
    });
    crmFenster.findChild<QAction*>(QStringLiteral("dxBarButtonNeueAufgabe"))->trigger();
    // The recorded texts are printed on failure, which tells at once which check of the editor
    // refused the save.
    EXPECT_TRUE(messages->messages.empty()) << messages->texts().join(u'|').toStdString();
    // An ASSERT, because the queries below have no where clause and only mean something with
    // exactly one task in the table.
    ASSERT_EQ(zahl(QStringLiteral("select count(*) from AUFGABE")), 1);
    const int id = zahl(QStringLiteral("select ID from AUFGABE"));
    EXPECT_EQ(wert(QStringLiteral("select ERINNERUNG from AUFGABE")).toDateTime(), am(9, 9));
    // The code stored for the lead time "1 Tag". The next but one test writes the same 16 beside a
    // reminder one day before the start.
    EXPECT_EQ(zahl(QStringLiteral("select ERINNERUNG_IN from AUFGABE")), 16);
    EXPECT_EQ(zahl(QStringLiteral("select IDM1 from AUFGABE")), ich);
    EXPECT_EQ(wert(QStringLiteral("select BETREFF from AUFGABE")).toString(), QStringLiteral("Heizung entlueften"));
    // -1 is how a task without a case is stored.
    EXPECT_EQ(zahl(QStringLiteral("select VORGANG_ID from AUFGABE")), -1);
    EXPECT_EQ(wert(QStringLiteral("select ENDET_AM from AUFGABE")).toDateTime(), am(10, 9)); // no own end: the start
    // Saving raises this flag, by which the CRM's task list is marked for reloading.
    EXPECT_TRUE(crmVars().AufgabenNeuLaden);

    // moving the start moves the reminder of a task
    imFenster<TcrmAufgabeEditForm>([](TcrmAufgabeEditForm& e) {
        // Only the date changes. The time 9:00 and the stored lead time of one day stay, and from
        // them the new reminder follows.
        control<QDateEdit>(e, QStringLiteral("cxDateEditBeginn"))->setDate(QDate(2026, 5, 12));
        klick(e, "dxBarButtonSpeichern");
    });
    EXPECT_TRUE(TcrmAufgabeEditForm::EditAufgabe(id));
    EXPECT_EQ(wert(QStringLiteral("select ERINNERUNG from AUFGABE")).toDateTime(), am(11, 9));
    // Saving an existing task also records the user who changed it last.
    EXPECT_EQ(zahl(QStringLiteral("select ZULETZT_ID from AUFGABE")), ich);
}

// Covers the two other commands of the CRM window. A new case goes through the template chooser
// first, a new call opens its editor directly.
TEST_F(CrmEditoren, TheCrmWindowsCaseAndCallCommandsOpenTheirEditors)
{
    TcrmFormMain crmFenster(nullptr, false);
    crmFenster.InitCRM();
    CrmEintragRegeln::setUhr([this] { return jetzt; });
    // Both flags are lowered first; otherwise the checks after the save could pass on a value left
    // from InitCRM.
    crmVars().VorgaengeNeuLaden = crmVars().UeberblickNeuLaden = false;
    // no templates: the chooser stands on " Keine Vorlage"
    imFenster<TcrmVorlageAuswahlForm>([this](TcrmVorlageAuswahlForm& w) {
        // With no templates stored, the entry for none must already be selected, so that a plain
        // click on the choose button leads on to an empty editor.
        EXPECT_TRUE(w.keineVorlage()->isChecked());
        // The case editor opens from within the chooser's button click, so its handler has to be
        // armed here, before that click.
        imFenster<TcrmVorgangEditForm>([](TcrmVorgangEditForm& e) {
            QTest::keyClicks(control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff")), QStringLiteral("Dach undicht"));
            klick(e, "dxBarButtonSpeichern");
        });
        klick(w, "dxBarLargeButtonAuswahl");
    });
    crmFenster.findChild<QAction*>(QStringLiteral("dxBarButtonVorgangNeu"))->trigger();
    // The subject is part of the condition because VORGANG also holds the placeholder case with ID
    // -1, which a plain count would include.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from VORGANG where BETREFF = 'Dach undicht' and IDM1 = %1").arg(ich)), 1);
    EXPECT_TRUE(crmVars().VorgaengeNeuLaden);
    EXPECT_TRUE(crmVars().UeberblickNeuLaden);
    // The flag for an open case editor must be down again once the editor has closed.
    EXPECT_FALSE(crmVars().VorgangEditOffen);

    imFenster<TcrmAnrufEditForm>([](TcrmAnrufEditForm& e) {
        QTest::keyClicks(control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff")), QStringLiteral("Rueckruf"));
        // The tick for done is stored as STATUS 4, which the query below looks for.
        control<QCheckBox>(e, QStringLiteral("dxBarEditItemErledigt"))->click();
        klick(e, "dxBarButtonSpeichern");
    });
    crmFenster.findChild<QAction*>(QStringLiteral("dxBarButtonAnrufNeu"))->trigger();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from ANRUF where BETREFF = 'Rueckruf' and STATUS = 4 and VORGANG_ID = -1")), 1);
    EXPECT_TRUE(messages->messages.empty()) << messages->texts().join(u'|').toStdString();
}

// Here cases and calls differ from tasks: their reminder is a fixed point in time and does not
// follow when the start is moved. Only unticking the box removes it.
TEST_F(CrmEditoren, ACaseOrCallKeepsItsStoredReminderAndUntickingClearsIt)
{
    const int v = vorgang(1, QStringLiteral("Dach undicht"), am(10, 9));
    // Reminder and lead time agree at first: the case starts on 10 May 9:00, and one day before is
    // 9 May 9:00.
    db().execute(QStringLiteral("update VORGANG set ERINNERUNG = :E, ERINNERUNG_IN = 16 where ID = :ID"),
                 {{QStringLiteral("E"), am(9, 9)}, {QStringLiteral("ID"), v}});
    const int a = anruf(-1, 0);
    // 10:55 is five minutes before the call at 11:00. The lead code here is 0, so a stored 0 is a
    // real value and not the same as no reminder.
    db().execute(QStringLiteral("update ANRUF set ERINNERUNG = :E, ERINNERUNG_IN = 0 where ID = :ID"),
                 {{QStringLiteral("E"), am(7, 10, 55)}, {QStringLiteral("ID"), a}});
    db().commitRetaining();

    imFenster<TcrmVorgangEditForm>([](TcrmVorgangEditForm& e) {
        control<QDateEdit>(e, QStringLiteral("cxDateEditVon"))->setDate(QDate(2026, 5, 20));
        // Changes the lead time as well as the start. Even so the stored 9 May 9:00 has to survive
        // the save.
        control<QComboBox>(e, QStringLiteral("cxComboBoxErinnerung"))->setCurrentIndex(0);
        klick(e, "dxBarButtonSpeichern");
    });
    EXPECT_TRUE(TcrmVorgangEditForm::EditVorgang(v));
    EXPECT_EQ(wert(QStringLiteral("select ERINNERUNG from VORGANG where ID = %1").arg(v)).toDateTime(), am(9, 9));
    // Shows that the save did take place: the date moved to 20 May and the time of day stayed
    // 9:00.
    EXPECT_EQ(wert(QStringLiteral("select STARTDATUM from VORGANG where ID = %1").arg(v)).toDateTime(), am(20, 9));

    imFenster<TcrmAnrufEditForm>([](TcrmAnrufEditForm& e) {
        control<QDateEdit>(e, QStringLiteral("cxDateEditDatum"))->setDate(QDate(2026, 5, 21));
        klick(e, "dxBarButtonSpeichern");
    });
    EXPECT_TRUE(TcrmAnrufEditForm::EditAnruf(a));
    // The call moved from 7 to 21 May, its reminder did not.
    EXPECT_EQ(wert(QStringLiteral("select ERINNERUNG from ANRUF")).toDateTime(), am(7, 10, 55));

    for (const char* fenster : {"Vorgang", "Anruf"}) {
        // Takes the common base QDialog, so that one lambda serves both editors. The stored
        // reminder has the box ticked on opening, so a single click unticks it.
        const auto abhaken = [](QDialog& e) {
            control<QCheckBox>(e, QStringLiteral("cxCheckBoxErinnerung"))->click();
            klick(e, "dxBarButtonSpeichern");
        };
        // Wrapped in QByteArray to compare the characters; comparing two const char* with == would
        // only compare addresses.
        if (QByteArray(fenster) == "Vorgang") {
            imFenster<TcrmVorgangEditForm>(abhaken);
            EXPECT_TRUE(TcrmVorgangEditForm::EditVorgang(v));
        } else {
            imFenster<TcrmAnrufEditForm>(abhaken);
            EXPECT_TRUE(TcrmAnrufEditForm::EditAnruf(a));
        }
    }
    // isNull() and not zahl(): the columns have to be emptied, and a 0 in ERINNERUNG_IN would
    // still be a valid lead time.
    EXPECT_TRUE(wert(QStringLiteral("select ERINNERUNG from VORGANG where ID = %1").arg(v)).isNull());
    EXPECT_TRUE(wert(QStringLiteral("select ERINNERUNG_IN from VORGANG where ID = %1").arg(v)).isNull());
    EXPECT_TRUE(wert(QStringLiteral("select ERINNERUNG from ANRUF")).isNull());
}

// New tasks and cases start at the next half hour, which is always later than now; a call note is
// dated now, to the second. The proposed end is one hour after the start for a task and one day
// after it for a case.
TEST_F(CrmEditoren, DefaultsOfNewItemsByTheTimeOfDay)
{
    struct Fall {
        QDateTime jetzt, start;
    };
    // The three cases are a time exactly on the half hour, which still moves on (14:00 to 14:30),
    // one with seconds just past it (14:31:17 to 15:00), and one that crosses midnight (23:40 to
    // 0:00 on 9 May).
    for (const Fall& f : {Fall{am(8, 14), am(8, 14, 30)}, Fall{am(8, 14, 31, 17), am(8, 15)}, Fall{am(8, 23, 40), am(9, 0)}}) {
        jetzt = f.jetzt;
        QDateTime aufgabeStart, aufgabeEnde, vorgangStart, vorgangEnde, anrufDatum;
        QVariant anrufTyp;
        imFenster<TcrmAufgabeEditForm>([&](TcrmAufgabeEditForm& e) {
            // Read from the open editor's dataset, because the cancel that follows removes the new
            // row and with it the defaults.
            aufgabeStart = e.dataset().value(QStringLiteral("BEGINNT_AM")).toDateTime();
            aufgabeEnde = e.dataset().value(QStringLiteral("ENDET_AM")).toDateTime();
            klick(e, "dxBarButtonAbbruch");
        });
        int neu = -1;
        // A cancelled new entry reports false. The empty arguments and -1 stand for a task without
        // any link to a house, person or case.
        EXPECT_FALSE(TcrmAufgabeEditForm::NewAufgabe(false, {}, {}, -1, neu));
        imFenster<TcrmVorgangEditForm>([&](TcrmVorgangEditForm& e) {
            vorgangStart = e.dataset().value(QStringLiteral("STARTDATUM")).toDateTime();
            vorgangEnde = e.dataset().value(QStringLiteral("ENDDATUM")).toDateTime();
            klick(e, "dxBarButtonAbbruch");
        });
        EXPECT_FALSE(TcrmVorgangEditForm::NewVorgang(false, neu));
        imFenster<TcrmAnrufEditForm>([&](TcrmAnrufEditForm& e) {
            anrufDatum = e.dataset().value(QStringLiteral("DATUM")).toDateTime();
            anrufTyp = e.dataset().value(QStringLiteral("TYP"));
            klick(e, "dxBarButtonAbbruch");
        });
        EXPECT_FALSE(TcrmAnrufEditForm::NewAnruf(false, neu));
        // Added to each message so that a failure shows which of the three times it belongs to.
        const std::string fall = f.jetzt.toString().toStdString();
        EXPECT_EQ(aufgabeStart, f.start) << fall;
        EXPECT_EQ(aufgabeEnde, f.start.addSecs(3600)) << fall;
        EXPECT_EQ(vorgangStart, f.start) << fall;
        EXPECT_EQ(vorgangEnde, f.start.addDays(1)) << fall;
        EXPECT_EQ(anrufDatum, f.jetzt) << fall; // to the second, not rounded
        // 1 is the direction proposed for a new call.
        EXPECT_EQ(anrufTyp.toInt(), 1) << fall;
    }
    // a saved call note keeps its seconds
    jetzt = am(8, 14, 31, 17);
    // The same odd time again, this time saved, to show that the seconds also survive the way into
    // the table.
    imFenster<TcrmAnrufEditForm>([](TcrmAnrufEditForm& e) {
        QTest::keyClicks(control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff")), QStringLiteral("Rueckfrage"));
        bild(e, "TcrmAnrufEditForm.png");
        klick(e, "dxBarButtonSpeichern");
    });
    int id = -1;
    // On success the number of the new row comes back in id, and the queries below use it.
    EXPECT_TRUE(TcrmAnrufEditForm::NewAnruf(false, id));
    EXPECT_EQ(wert(QStringLiteral("select DATUM from ANRUF where ID = %1").arg(id)).toDateTime(), am(8, 14, 31, 17));
    EXPECT_EQ(zahl(QStringLiteral("select TYP from ANRUF where ID = %1").arg(id)), 1);
    EXPECT_EQ(zahl(QStringLiteral("select STATUS from ANRUF where ID = %1").arg(id)), 0);
}

// The editor works on a row that is already inserted while the window is open, so cancelling has
// to take it away again. For a new case that includes the tasks and calls created from inside it.
TEST_F(CrmEditoren, TheNewRowExistsWhileShownAndCancelLeavesNothing)
{
    // Starts at a value that no count can have. If the handler never ran, the check fails instead
    // of passing by chance.
    int waehrend = -1;
    imFenster<TcrmAufgabeEditForm>([&](TcrmAufgabeEditForm& e) {
        // Counted while the editor is open: the row must be there before anything has been saved.
        waehrend = zahl(QStringLiteral("select count(*) from AUFGABE"));
        QTest::keyClicks(control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff")), QStringLiteral("weg damit"));
        klick(e, "dxBarButtonAbbruch");
    });
    int neu = -1;
    EXPECT_FALSE(TcrmAufgabeEditForm::NewAufgabe(false, {}, {}, -1, neu));
    EXPECT_EQ(waehrend, 1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from AUFGABE")), 0);

    // a task and a call made inside a cancelled new case go with it
    int vorgaengeWaehrend = -1, aktivitaetenWaehrend = -1;
    QString caption;
    imFenster<TcrmVorgangEditForm>([&](TcrmVorgangEditForm& e) {
        // Leaves out the placeholder case with ID -1, which is always in the table here and must
        // not be counted as a new case.
        vorgaengeWaehrend = zahl(QStringLiteral("select count(*) from VORGANG where ID <> -1"));
        // Saved with its own editor's button, yet it still hangs on the case around it, which has
        // not been saved.
        imFenster<TcrmAufgabeEditForm>([](TcrmAufgabeEditForm& a) {
            QTest::keyClicks(control<QLineEdit>(a, QStringLiteral("cxDBTextEditBetreff")), QStringLiteral("Gutachter bestellen"));
            klick(a, "dxBarButtonSpeichern");
        });
        auto* neuKnopf = control<QToolButton>(e, QStringLiteral("dxBarButtonAktivitaetenNeu"));
        // trigger() returns after the task editor has closed. Only then is the handler for the
        // call editor armed, so the two cannot get mixed up.
        menuEintrag(neuKnopf, QStringLiteral("Aufgabe"))->trigger();
        imFenster<TcrmAnrufEditForm>([](TcrmAnrufEditForm& a) {
            QTest::keyClicks(control<QLineEdit>(a, QStringLiteral("cxDBTextEditBetreff")), QStringLiteral("Gutachter angerufen"));
            klick(a, "dxBarButtonSpeichern");
        });
        menuEintrag(neuKnopf, QStringLiteral("Anruf"))->trigger();
        // OffeneVorgangID is the number of the case being edited. The new task and call must carry
        // it already, although the case is not saved yet: one task plus one call makes 2.
        aktivitaetenWaehrend = zahl(QStringLiteral("select count(*) from AUFGABE where VORGANG_ID = ") + QString::number(TcrmVorgangEditForm::OffeneVorgangID))
                               + zahl(QStringLiteral("select count(*) from ANRUF where VORGANG_ID = ") + QString::number(TcrmVorgangEditForm::OffeneVorgangID));
        // The caption of the first page counts tasks and calls together, and it has to keep up
        // while the editor stays open.
        caption = e.seiten()->tabText(0);
        bild(e, "TcrmVorgangEditForm.png");
        klick(e, "dxBarButtonAbbruch");
    });
    EXPECT_FALSE(TcrmVorgangEditForm::NewVorgang(false, neu));
    EXPECT_TRUE(messages->messages.empty()) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(vorgaengeWaehrend, 1);
    EXPECT_EQ(aktivitaetenWaehrend, 2);
    EXPECT_EQ(caption, QStringLiteral("Aktivitäten (2)"));
    EXPECT_FALSE(crmVars().VorgangEditOffen);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from VORGANG where ID <> -1")), 0);
    // Both activities were saved in their own editors, yet cancelling the case around them leaves
    // none of them behind.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from AUFGABE")), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from ANRUF")), 0);
}

// Pins the order of the checks: subject, status, reminder, end. Each step repairs just the fault
// reported before it, so every save gets one check further, and the list of messages shows the
// path.
TEST_F(CrmEditoren, SaveChecksInOrderAlsoFromTheCloseQuestion)
{
    bool offen = false;
    imFenster<TcrmAufgabeEditForm>([&](TcrmAufgabeEditForm& e) {
        auto* status = control<QComboBox>(e, QStringLiteral("cxComboBoxStatus"));
        auto* an = control<QCheckBox>(e, QStringLiteral("cxCheckBoxErinnerung"));
        auto* vorlauf = control<QComboBox>(e, QStringLiteral("cxComboBoxErinnerung"));
        auto* endet = control<QCheckBox>(e, QStringLiteral("cxDBCheckBoxEndet"));
        // a change, then closing: Yes to "Änderungen speichern?" runs the checks
        QTest::keyClicks(control<QPlainTextEdit>(e, QStringLiteral("cxDBMemoNotiz")), QStringLiteral("x"));
        // Closing asks about the changes; with Yes the save starts and stops at the missing
        // subject. That gives the first two messages, and the click after it gives the subject
        // message again.
        e.close();
        klick(e, "dxBarButtonSpeichern");
        QTest::keyClicks(control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff")), QStringLiteral("Zaehler ablesen"));
        // -1 leaves the status empty. The subject is valid by now, so this is the next check to
        // refuse.
        status->setCurrentIndex(-1);
        klick(e, "dxBarButtonSpeichern");
        status->setCurrentIndex(1);
        // Reminder ticked without a lead time, for the third check.
        an->click();
        klick(e, "dxBarButtonSpeichern");
        vorlauf->setCurrentIndex(3);
        endet->click();
        // 1 May is before the proposed start of 8 May 14:30, so the end is refused.
        control<QDateEdit>(e, QStringLiteral("cxDateEditEnde"))->setDate(QDate(2026, 5, 1));
        klick(e, "dxBarButtonSpeichern");
        // Noted before the last close: a refused save must leave the window open with its input.
        offen = e.isVisible();
        endet->click(); // without an end the end is not checked
        e.close();
    });
    int neu = -1;
    // True although the window was closed and not saved by button, because Yes to the question
    // saved the task.
    EXPECT_TRUE(TcrmAufgabeEditForm::NewAufgabe(false, {}, {}, -1, neu));
    EXPECT_TRUE(offen);
    // The closing question appears at both ends. The second time no check follows it, since
    // everything is valid by then.
    EXPECT_EQ(messages->texts(), (QStringList{CrmEintragRegeln::kMsgAenderungen, CrmEintragRegeln::kMsgBetreff,
                                              CrmEintragRegeln::kMsgBetreff, CrmEintragRegeln::kMsgStatus,
                                              CrmEintragRegeln::kMsgErinnerung, CrmEintragRegeln::kMsgEndzeit,
                                              CrmEintragRegeln::kMsgAenderungen}));
    // The refused 1 May is still in the date field, but with ENDET 'N' it is not stored; the end
    // takes the start time.
    EXPECT_EQ(wert(QStringLiteral("select ENDET_AM from AUFGABE")).toDateTime(), wert(QStringLiteral("select BEGINNT_AM from AUFGABE")).toDateTime());
    EXPECT_EQ(wert(QStringLiteral("select ENDET from AUFGABE")).toString(), QStringLiteral("N"));
    EXPECT_EQ(zahl(QStringLiteral("select STATUS from AUFGABE")), 1);

    // a call asks for its direction
    messages->messages.clear();
    // The cancel button, unlike closing the window, discards typed text without a question. That
    // is why the direction message is the only one recorded.
    imFenster<TcrmAnrufEditForm>([](TcrmAnrufEditForm& e) {
        QTest::keyClicks(control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff")), QStringLiteral("Frage"));
        control<QComboBox>(e, QStringLiteral("cxDBComboBoxTyp"))->setCurrentIndex(-1);
        klick(e, "dxBarButtonSpeichern");
        klick(e, "dxBarButtonAbbruch");
    });
    EXPECT_FALSE(TcrmAnrufEditForm::NewAnruf(false, neu));
    EXPECT_EQ(messages->texts(), QStringList{CrmEintragRegeln::kMsgTyp});
}

// Choosing a person in the address picker fills in the whole unit. Owner 200300 of house 1 belongs
// to unit 3, so tenant 100300 and ENR 3 are stored as well.
TEST_F(CrmEditoren, LinkingTheOwnerOfUnitThreeFillsTenantAndOwner)
{
    int gefragt = 0;
    // Takes the place of the house dialog: the number goes back through the reference, and true
    // means that a house was chosen. The counter shows that the user is asked just once.
    TVarsMessages::setHausPicker([&](int& onr) {
        ++gefragt;
        onr = 1;
        return true;
    });
    imFenster<TcrmAufgabeEditForm>([this](TcrmAufgabeEditForm& e) {
        QTest::keyClicks(control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff")), QStringLiteral("Schluessel"));
        imFenster<TAdresseAuswahlForm>([](TAdresseAuswahlForm& p) {
            // The task editor opens the picker in mode 7, the case editor in mode 5.
            EXPECT_EQ(p.Modus, 7);
            p.seiteZeigen(Adressauswahl::Seite::Eigentuemer);
            // Selects the row by owner number on the owners page, so the test does not depend on
            // how the list is sorted.
            ASSERT_TRUE(p.liste(Adressauswahl::Seite::Eigentuemer).locate(QStringLiteral("KNR"), 200300));
            p.AuswahlClick();
        });
        // House and person are both asked for inside this call, so the labels can be checked right
        // after it.
        menuEintrag(control<QToolButton>(e, QStringLiteral("cxButtonOAusw")), QStringLiteral("Zu einem Objekt zuordnen"))->trigger();
        EXPECT_EQ(control<QLabel>(e, QStringLiteral("cxLabelZuordnung"))->text(), QStringLiteral("Betrifft Objekt:"));
        // A house shows its number with three digits; a linked case shows five.
        EXPECT_EQ(control<QLabel>(e, QStringLiteral("cxLabelVorgangID"))->text(), QStringLiteral("001"));
        klick(e, "dxBarButtonSpeichern");
    });
    int neu = -1;
    ASSERT_TRUE(TcrmAufgabeEditForm::NewAufgabe(false, {}, {}, -1, neu));
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(zahl(QStringLiteral("select ONR from AUFGABE")), 1);
    EXPECT_EQ(zahl(QStringLiteral("select EKNR from AUFGABE")), 200300);
    EXPECT_EQ(zahl(QStringLiteral("select BKNR from AUFGABE")), 100300);
    EXPECT_EQ(zahl(QStringLiteral("select ENR from AUFGABE")), 3);
    EXPECT_FALSE(wert(QStringLiteral("select OBJ_INFO from AUFGABE")).toString().isEmpty());

    // a cancelled address picker leaves the house without person
    imFenster<TcrmAufgabeEditForm>([this](TcrmAufgabeEditForm& e) {
        // The house is picked again, but the person is not. The old owner, tenant and unit must
        // not stay behind on the task.
        imFenster<TAdresseAuswahlForm>([](TAdresseAuswahlForm& p) { p.reject(); });
        menuEintrag(control<QToolButton>(e, QStringLiteral("cxButtonOAusw")), QStringLiteral("Zu einem Objekt zuordnen"))->trigger();
        klick(e, "dxBarButtonSpeichern");
    });
    EXPECT_TRUE(TcrmAufgabeEditForm::EditAufgabe(neu));
    EXPECT_EQ(zahl(QStringLiteral("select ONR from AUFGABE")), 1);
    // zahl() reads null as 0 as well, so these checks only demand that no person or unit is left.
    EXPECT_EQ(zahl(QStringLiteral("select EKNR from AUFGABE")), 0);
    EXPECT_EQ(zahl(QStringLiteral("select BKNR from AUFGABE")), 0);
    EXPECT_EQ(zahl(QStringLiteral("select ENR from AUFGABE")), 0);
}

// Activities follow the house of their case. The second task has no case and stands for everything
// that has to stay where it is.
TEST_F(CrmEditoren, ChangingTheHouseOfACaseMovesItsActivities)
{
    const int v = vorgang(1, QStringLiteral("Dach undicht"));
    const int a = aufgabe(v, 1);
    anruf(v, 1);
    // Same house as the case but no link to it. If the move went by house instead of by case, this
    // row would wrongly end up in house 2 too.
    const int fremd = aufgabe(-1, 1);
    db().commitRetaining();
    TVarsMessages::setHausPicker([](int& onr) {
        onr = 2;
        return true;
    });
    imFenster<TcrmVorgangEditForm>([this](TcrmVorgangEditForm& e) {
        EXPECT_EQ(e.seiten()->tabText(0), QStringLiteral("Aktivitäten (2)"));
        imFenster<TAdresseAuswahlForm>([](TAdresseAuswahlForm& p) {
            EXPECT_EQ(p.Modus, 5);
            // Rejecting the person picker keeps the new house; only the person is left open.
            p.reject();
        });
        // In the case editor a click on the button itself starts the assignment, where the task
        // test goes through a menu entry.
        control<QToolButton>(e, QStringLiteral("cxButtonOAusw"))->click();
        klick(e, "dxBarButtonSpeichern");
    });
    EXPECT_TRUE(TcrmVorgangEditForm::EditVorgang(v));
    EXPECT_EQ(zahl(QStringLiteral("select ONR from VORGANG where ID = %1").arg(v)), 2);
    // The move has to reach the rows in AUFGABE and ANRUF, not just the case that was edited.
    EXPECT_EQ(zahl(QStringLiteral("select ONR from AUFGABE where ID = %1").arg(a)), 2);
    EXPECT_EQ(zahl(QStringLiteral("select ONR from ANRUF")), 2);
    EXPECT_EQ(zahl(QStringLiteral("select ONR from AUFGABE where ID = %1").arg(fremd)), 1);
}

// Follows one case from the done box through deletion to opening it again by its old number.
TEST_F(CrmEditoren, DoneStateDeleteAndACaseDeletedElsewhere)
{
    const int v = vorgang(1, QStringLiteral("Dach undicht"));
    // Starts at 2, a status that neither ticking nor unticking produces, so each change of the box
    // shows.
    db().execute(QStringLiteral("update VORGANG set STATUS = 2 where ID = :ID"), {{QStringLiteral("ID"), v}});
    aufgabe(v, 1);
    anruf(v, 1);
    db().commitRetaining();
    std::vector<int> stati;
    imFenster<TcrmVorgangEditForm>([&](TcrmVorgangEditForm& e) {
        auto* status = control<QComboBox>(e, QStringLiteral("cxComboBoxStatus"));
        auto* erledigt = control<QCheckBox>(e, QStringLiteral("dxBarEditItemErledigt"));
        stati.push_back(status->currentIndex());
        erledigt->click();
        stati.push_back(status->currentIndex());
        erledigt->click();
        stati.push_back(status->currentIndex());
        klick(e, "dxBarButtonSpeichern");
    });
    EXPECT_TRUE(TcrmVorgangEditForm::EditVorgang(v));
    // Ticking sets 4. Unticking goes to 0 and does not bring back the earlier 2.
    EXPECT_EQ(stati, (std::vector<int>{2, 4, 0}));
    EXPECT_EQ(zahl(QStringLiteral("select STATUS from VORGANG where ID = %1").arg(v)), 0);

    // No keeps it, Yes removes the case with its activities
    messages->answers = {mrNo, mrYes};
    // The answers are used up in order: the first click gets No and the window stays, the second
    // gets Yes and the case is deleted.
    imFenster<TcrmVorgangEditForm>([](TcrmVorgangEditForm& e) {
        klick(e, "dxBarButtonLoeschen");
        EXPECT_TRUE(e.isVisible());
        klick(e, "dxBarButtonLoeschen");
    });
    // A deletion counts as a change, so the call reports true just as after a save.
    EXPECT_TRUE(TcrmVorgangEditForm::EditVorgang(v));
    EXPECT_EQ(messages->texts().value(0),
              QStringLiteral("Vorgang \"Dach undicht\" inkl. Aktivitäten (Aufgaben, Anrufe) wirklich löschen?"));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from VORGANG where ID = %1").arg(v)), 0);
    // The task and the call hung on the case and are gone with it.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from AUFGABE")), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from ANRUF")), 0);

    // opened after another user deleted it
    messages->messages.clear();
    // No handler is armed, because no window may open. The message is all the user gets, and true
    // is returned as for other changes.
    EXPECT_TRUE(TcrmVorgangEditForm::EditVorgang(v));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Dieser Vorgang wurde bereits gelöscht.")});
    // The shared dataset must be back on its plain select afterwards, even when no row was found
    // for the editor.
    EXPECT_EQ(crm->VorgangIBDataSet.selectSql(), QStringLiteral("select * from VORGANG"));
}

// The number list follows the person linked to the call: first the tenant, then an owner taken
// from the contact choice, who replaces the tenant.
TEST_F(CrmEditoren, TheCallOffersTheTenantsNumbersAndTakesAnOwnerFromTheContactChoice)
{
    // The first number is null on purpose. It must be left out of the list, not shown as an empty
    // entry.
    db().execute(QStringLiteral("update BEWOHNER set BTEL = null, BTEL2 = '0711 22', BHANDY = '0170 33' where ONR = 1 and KNR = 100300"));
    // Owners' numbers are kept in EIGADR and are found through EIGNR, which is why SetUp ties
    // owner 200300 to this record.
    db().execute(QStringLiteral("update EIGADR set ETEL1 = '0711 44' where EIGNR = :N"), {{QStringLiteral("N"), eigner}});
    const int a = anruf(-1, 1, 100300);
    db().commitRetaining();
    QStringList nummern, eignerNummern;
    imFenster<TcrmAnrufEditForm>([&](TcrmAnrufEditForm& e) {
        auto* liste = control<QComboBox>(e, QStringLiteral("cxComboBoxTelListe"));
        for (int i = 0; i < liste->count(); ++i)
            nummern << liste->itemText(i);
        liste->setCurrentIndex(1);
        // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so
        // the signal is sent by hand.
        emit liste->activated(1);
        // Only the number is taken over, without the "m: " in front of it in the list.
        EXPECT_EQ(control<QLineEdit>(e, QStringLiteral("cxDBTextEditTel"))->text(), QStringLiteral("0170 33"));
        klick(e, "dxBarButtonSpeichern");
    });
    EXPECT_TRUE(TcrmAnrufEditForm::EditAnruf(a));
    EXPECT_EQ(nummern, (QStringList{QStringLiteral("d: 0711 22"), QStringLiteral("m: 0170 33")}));
    EXPECT_EQ(wert(QStringLiteral("select TEL from ANRUF")).toString(), QStringLiteral("0170 33"));

    imFenster<TcrmAnrufEditForm>([&](TcrmAnrufEditForm& e) {
        imFenster<TAdresseAuswahlForm>([](TAdresseAuswahlForm& p) {
            p.seiteZeigen(Adressauswahl::Seite::Eigentuemer);
            ASSERT_TRUE(p.liste(Adressauswahl::Seite::Eigentuemer).locate(QStringLiteral("KNR"), 200300));
            p.AuswahlClick();
        });
        // Opens the address picker, whose handler has just been armed. After the click the number
        // list must already be that of the owner.
        klick(e, "cxButtonKontakt");
        auto* liste = control<QComboBox>(e, QStringLiteral("cxComboBoxTelListe"));
        for (int i = 0; i < liste->count(); ++i)
            eignerNummern << liste->itemText(i);
        klick(e, "dxBarButtonSpeichern");
    });
    EXPECT_TRUE(TcrmAnrufEditForm::EditAnruf(a));
    EXPECT_EQ(zahl(QStringLiteral("select ONR from ANRUF")), 1);
    EXPECT_EQ(zahl(QStringLiteral("select EKNR from ANRUF")), 200300);
    // The call had tenant 100300 before. Unlike the house assignment of a task, the contact choice
    // keeps just the one person, and the other columns become null.
    EXPECT_TRUE(wert(QStringLiteral("select BKNR from ANRUF")).isNull());
    EXPECT_TRUE(wert(QStringLiteral("select KKNR from ANRUF")).isNull());
    EXPECT_EQ(eignerNummern, QStringList{QStringLiteral("p: 0711 44")});

    // deleting a call note asks nothing
    messages->messages.clear();
    // Ends the editor with one click. With a question in between, as for a case, the message list
    // checked below would not be empty.
    imFenster<TcrmAnrufEditForm>([](TcrmAnrufEditForm& e) { klick(e, "dxBarButtonLoeschen"); });
    EXPECT_TRUE(TcrmAnrufEditForm::EditAnruf(a));
    EXPECT_TRUE(messages->messages.empty());
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from ANRUF")), 0);
}

// A quick text is stored as one string: the first ten characters are the button's caption, the
// rest is what the button inserts into the note.
TEST_F(CrmEditoren, QuickTextButtonsOfTheTaskEditor)
{
    // Padding to ten places keeps the border fixed. "Knopf 3" has seven characters and gets three
    // blanks, "Knopf 10" gets two, and the inserted text starts right after them.
    for (int i = 1; i <= 10; ++i)
        Vars->QuickTexteVorgang << QStringLiteral("Knopf %1").arg(i).leftJustified(10, u' ') + QStringLiteral("am «Datum»");
    QStringList captions;
    QString notiz;
    imFenster<TcrmAufgabeEditForm>([&](TcrmAufgabeEditForm& e) {
        // The buttons are numbered from 1, the collected captions from 0, so captions[2] belongs
        // to QuickText3.
        for (int i = 1; i <= 10; ++i)
            captions << control<QPushButton>(e, QStringLiteral("QuickText%1").arg(i))->text();
        QTest::keyClicks(control<QPlainTextEdit>(e, QStringLiteral("cxDBMemoNotiz")), QStringLiteral("Notiz"));
        control<QPushButton>(e, QStringLiteral("QuickText3"))->click();
        notiz = control<QPlainTextEdit>(e, QStringLiteral("cxDBMemoNotiz"))->toPlainText();
        klick(e, "dxBarButtonAbbruch");
    });
    int neu = -1;
    TcrmAufgabeEditForm::NewAufgabe(false, {}, {}, -1, neu);
    ASSERT_EQ(captions.size(), 10);
    // The padding is gone from the caption. The first two buttons get a keyboard shortcut through
    // "&"; the loop below makes sure that the others have none.
    EXPECT_EQ(captions[0], QStringLiteral("&Knopf 1"));
    EXPECT_EQ(captions[1], QStringLiteral("&Knopf 2"));
    for (int i = 2; i < 10; ++i)
        EXPECT_FALSE(captions[i].contains(u'&')) << i;
    // The text starts on a new line after the existing note, and «Datum» is replaced by the date
    // of the test clock, 8 May.
    EXPECT_EQ(notiz, QStringLiteral("Notiz\nam 08.05.2026"));
}

// Prints a case through the shipped layout and reads the text back from the PDF, so layout, data
// binding and the extra lines for object, phone and mail are all covered.
TEST_F(CrmEditoren, PrintingACaseShowsItsObjectPhoneAndMailLines)
{
    const int v = vorgang(1, QStringLiteral("Dach undicht"));
    db().execute(QStringLiteral("update VORGANG set ENR = 3, BKNR = 100300, EKNR = 200300 where ID = :ID"), {{QStringLiteral("ID"), v}});
    aufgabe(v, 1, QStringLiteral("Dachdecker bestellen"));
    db().commitRetaining();
    QString typ, text, nachher;
    imFenster<TcrmVorgangEditForm>([&](TcrmVorgangEditForm& e) {
        // Replaces the print step of the editor. It receives the report type and the data binder,
        // and from them builds a PDF in place of a printout.
        e.berichtDrucken = [&](const QString& t, const report::ReportBinder& binder) {
            typ = t;
            QByteArray layout;
            for (const auto& s : report::ReportStore::shippedLayouts())
                if (s.entry.typ == t)
                    layout = s.text;
            // Stays empty if no shipped layout has this type. Without the check an empty report
            // would be rendered and the text search would fail with no hint of the cause.
            ASSERT_FALSE(layout.isEmpty());
            // Has to be built inside this hook: the extra lines are handed over in the global
            // Berichtstexte, which must be empty again once printing is done.
            const report::ReportDocument doc = report::prepareReport(layout, binder, report::Berichtstexte, {});
            const QString pdf = test::outputDir() + QStringLiteral("/TCRMVorgangDlg.pdf");
            ASSERT_TRUE(doc.writePdf(pdf));
            QProcess p;
            // Needs pdftotext on the search path; the last "-" sends the text to standard output.
            // If the tool is missing, waitForFinished returns false and the handler stops there.
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            ASSERT_TRUE(p.waitForFinished(30000));
            text = QString::fromUtf8(p.readAllStandardOutput());
        };
        // a house of both kinds shows the owner first; "Eig." switches to the tenant
        auto* person = control<QPushButton>(e, QStringLiteral("cxButtonBewEig"));
        // The caption names the person being shown, and a click changes over to the other one. The
        // report must then carry the tenant's phone number and mail address.
        EXPECT_EQ(person->text(), QStringLiteral("Eig."));
        person->click();
        EXPECT_EQ(person->text(), QStringLiteral("Bew."));
        klick(e, "btnDruck");
        // Joins the three extra lines right after printing; anything left in them could turn up in
        // the next report.
        nachher = report::Berichtstexte.BerichtErg1 + report::Berichtstexte.BerichtErg2 + report::Berichtstexte.BerichtErg3;
        klick(e, "dxBarButtonAbbruch");
    });
    EXPECT_FALSE(TcrmVorgangEditForm::EditVorgang(v));
    EXPECT_EQ(typ, QStringLiteral("TCRMVorgangDlg"));
    for (const char* erwartet : {"Dach undicht", "Lindenhof", "Mieter", "0711 1", "m@example.org", "Dachdecker bestellen"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    EXPECT_TRUE(nachher.isEmpty());
}

TEST_F(CrmEditoren, TasksAndCallsDeletedElsewhereSaySoAndTheChooserLinksACase)
{
    // The lambdas give the three calls one common signature, so a single loop can check them.
    const std::pair<std::function<bool(int)>, QString> faelle[] = {
        {[](int id) { return TcrmAufgabeEditForm::EditAufgabe(id); }, QStringLiteral("Diese Aufgabe wurde bereits gelöscht.")},
        {[](int id) { return TcrmAnrufEditForm::EditAnruf(id); }, QStringLiteral("Dieser Anruf wurde bereits gelöscht.")},
        {[](int id) { return TcrmVorgangEditForm::EditVorgang(id); }, QStringLiteral("Dieser Vorgang wurde bereits gelöscht.")},
    };
    for (const auto& [oeffnen, text] : faelle) {
        messages->messages.clear();
        // No row has this number. No handler is armed, so the message has to come before any
        // window is shown.
        EXPECT_TRUE(oeffnen(424242)) << text.toStdString();
        EXPECT_EQ(messages->texts(), QStringList{text});
    }

    // a task of the rental house linked to a case of the other house
    const int v = vorgang(1, QStringLiteral("Dach undicht"));
    // House, unit and person are set so as to clash with the case, which belongs to house 1.
    // Linking has to replace or clear all three.
    const int a = aufgabe(-1, 2);
    db().execute(QStringLiteral("update AUFGABE set ENR = 1, BKNR = 100100 where ID = :ID"), {{QStringLiteral("ID"), a}});
    db().commitRetaining();
    QString caption, badge;
    imFenster<TcrmAufgabeEditForm>([&](TcrmAufgabeEditForm& e) {
        imFenster<TcrmVorgangAuswahlForm>([](TcrmVorgangAuswahlForm& f) {
            // One entry only: the placeholder case does not appear in the list.
            ASSERT_EQ(f.liste().recordCount(), 1);
            klick(f, "cxButtonAuswahl");
        });
        menuEintrag(control<QToolButton>(e, QStringLiteral("cxButtonOAusw")), QStringLiteral("Zu einem Vorgang zuordnen"))->trigger();
        caption = control<QLabel>(e, QStringLiteral("cxLabelZuordnung"))->text();
        badge = control<QLabel>(e, QStringLiteral("cxLabelVorgangID"))->text();
        klick(e, "dxBarButtonSpeichern");
    });
    EXPECT_TRUE(TcrmAufgabeEditForm::EditAufgabe(a));
    EXPECT_EQ(caption, QStringLiteral("Gehört zu Vorgang:"));
    // The case number is padded with zeros to five digits, so case 7 would show as 00007.
    EXPECT_EQ(badge, QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(zahl(QStringLiteral("select VORGANG_ID from AUFGABE")), v);
    // The task takes over the house of the case. Unit 1 and tenant 100100 belonged to house 2 and
    // would be wrong there, so both become null.
    EXPECT_EQ(zahl(QStringLiteral("select ONR from AUFGABE")), 1);
    EXPECT_TRUE(wert(QStringLiteral("select BKNR from AUFGABE")).isNull());
    EXPECT_TRUE(wert(QStringLiteral("select ENR from AUFGABE")).isNull());
    EXPECT_EQ(crm->AufgabeIBDataSet.selectSql(), QStringLiteral("select * from AUFGABE"));
}

// Walks through the companies page of a case with one company that has all its contact data and
// one that has none, and finally with no company at all.
TEST_F(CrmEditoren, CompaniesPageOffersTheSelectedCompanysNumbersAndMail)
{
    const int dach = kontakt(QStringLiteral("Dachdecker Huber"));
    db().execute(QStringLiteral("update LIEFERAN set TEL1 = '0711 1', TEL2 = '0711 2', MOBIL = '0170 3', EMAIL = 'huber@example.org' "
                                "where KNR = :K"),
                 {{QStringLiteral("K"), dach}});
    const int maler = kontakt(QStringLiteral("Maler Schulz"));
    const int v = vorgang(1, QStringLiteral("Dach undicht"));
    // The companies of a case are held in numbered columns of its row; filling two of them gives
    // the "(2)" in the page caption.
    db().execute(QStringLiteral("update VORGANG set IDF1 = :A, IDF2 = :B where ID = :I"),
                 {{QStringLiteral("A"), dach}, {QStringLiteral("B"), maler}, {QStringLiteral("I"), v}});
    db().commitRetaining();
    int bearbeitet = 0;
    // The editor opens the company window and the word processor by name through the registry, so
    // the test can register its own handlers and look at the values passed. They write to locals
    // of this test and are removed at its end.
    WindowRegistry::instance().add(QStringLiteral("TLiefEdDlg"), [&](QVariantMap& f) {
        bearbeitet = f.value(QStringLiteral("KNR")).toInt();
        return true;
    });
    QVariantMap brief;
    WindowRegistry::instance().add(QStringLiteral("TextverarbeitungStarten"), [&](QVariantMap& f) {
        brief = f;
        return true;
    });
    imFenster<TcrmVorgangEditForm>([&](TcrmVorgangEditForm& e) {
        // The companies page is the last one, so it is addressed by the page count and not by a
        // fixed index.
        EXPECT_EQ(e.seiten()->tabText(e.seiten()->count() - 1), QStringLiteral("Firmen (2)"));
        auto* tel = control<QComboBox>(e, QStringLiteral("cxComboBoxTelF"));
        auto* mail = control<QComboBox>(e, QStringLiteral("cxComboBoxEMailF"));
        auto* grid = control<QTableView>(e, QStringLiteral("cxGridFirmen"));
        // ordered by name: the roofer first
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // Choosing a row refills the phone and mail lists. Here the numbers come without the
        // letters that the call editor puts in front.
        QStringList nummern;
        for (int i = 0; i < tel->count(); ++i)
            nummern << tel->itemText(i);
        EXPECT_EQ(nummern, (QStringList{QStringLiteral("0711 1"), QStringLiteral("0711 2"), QStringLiteral("0170 3")}));
        EXPECT_EQ(mail->currentText(), QStringLiteral("huber@example.org"));
        EXPECT_TRUE(control<QPushButton>(e, QStringLiteral("cxButtonEMailF"))->isEnabled());
        // a click into the e-mail choice left of its button writes with the case's subject
        TcrmEMailDatenDlg::erzeugen(*crm, &e);
        // Filled in the mail dialog and checked after the click, which returns once the dialog has
        // been rejected. No mail goes out.
        QString betreff, an;
        imFenster<TcrmEMailDatenDlg>([&](TcrmEMailDatenDlg& d) {
            betreff = control<QLineEdit>(d, QStringLiteral("edBetreff"))->text();
            an = control<QLineEdit>(d, QStringLiteral("EditAn"))->text();
            d.reject();
        });
        QTest::mouseClick(mail, Qt::LeftButton, {}, QPoint(5, mail->height() / 2));
        EXPECT_EQ(betreff, QStringLiteral("Dach undicht"));
        EXPECT_EQ(an, QStringLiteral("huber@example.org"));
        // a letter goes to the selected company as recipient kind 3
        klick(e, "cxButtonBriefF");
        EXPECT_EQ(brief.value(QStringLiteral("EmpfaengerArt")).toInt(), 3);
        // The contact number passed on must be that of the selected row, here the roofer.
        EXPECT_EQ(brief.value(QStringLiteral("KontaktNr")).toInt(), dach);
        // the painter has neither number nor address
        grid->setCurrentIndex(grid->model()->index(1, 0));
        // The fixed texts show that there is nothing to choose, and the buttons beside them are
        // off. Editing the company still works.
        EXPECT_EQ(tel->currentText(), QStringLiteral("Kein Tel."));
        EXPECT_EQ(mail->currentText(), QStringLiteral("Keine E-Mail"));
        EXPECT_FALSE(control<QPushButton>(e, QStringLiteral("cxButtonTelF"))->isEnabled());
        EXPECT_FALSE(control<QPushButton>(e, QStringLiteral("cxButtonEMailF"))->isEnabled());
        klick(e, "cxButtonFirmaEdit");
        // Shows that the edit button follows the selection: the painter in row 1, no longer the
        // roofer.
        EXPECT_EQ(bearbeitet, maler);
        e.seiten()->setCurrentIndex(e.seiten()->count() - 1);
        bild(e, "crm_vorgang_firmen.png");
        // without companies every company button is off
        klick(e, "cxButtonFirmaEntfernen");
        // The painter went with the first removal, so the remaining company in row 0 is selected
        // before the second one.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        klick(e, "cxButtonFirmaEntfernen");
        // With no company left the caption drops the number; it does not read "(0)".
        EXPECT_EQ(e.seiten()->tabText(e.seiten()->count() - 1), QStringLiteral("Firmen"));
        for (const char* k : {"cxButtonTelF", "cxButtonEMailF", "cxButtonBriefF", "cxButtonFirmaEdit", "cxButtonFirmaEntfernen"})
            EXPECT_FALSE(control<QPushButton>(e, QString::fromLatin1(k))->isEnabled()) << k;
        EXPECT_EQ(tel->count(), 0);
        klick(e, "dxBarButtonAbbruch");
    });
    TcrmVorgangEditForm::EditVorgang(v);
    // The registry lives on after the test, while the handlers refer to locals that end here.
    WindowRegistry::instance().remove(QStringLiteral("TLiefEdDlg"));
    WindowRegistry::instance().remove(QStringLiteral("TextverarbeitungStarten"));
}

// There are two ways to write a mail to the same person, and only one fills in the subject: the
// button leaves it empty, a click into the address choice takes it from the task.
TEST_F(CrmEditoren, ATasksMailButtonWritesWithoutSubjectItsMailChoiceWithTheTasksSubject)
{
    const int a = aufgabe(-1, 1);
    db().execute(QStringLiteral("update AUFGABE set ENR = 3, BKNR = 100300, EKNR = 200300 where ID = :I"), {{QStringLiteral("I"), a}});
    db().commitRetaining();
    // The second subject is the default that aufgabe() gives its row.
    const struct {
        bool knopf;
        const char* betreff;
    } faelle[] = {{true, ""}, {false, "Leiter holen"}};
    for (const auto& fall : faelle) {
        // Starts as "-", because the first case expects an empty subject: if the mail dialog never
        // opened, an empty start value would pass unnoticed.
        QString betreff = QStringLiteral("-"), an;
        imFenster<TcrmAufgabeEditForm>([&](TcrmAufgabeEditForm& e) {
            TcrmEMailDatenDlg::erzeugen(*crm, &e);
            auto* person = control<QPushButton>(e, QStringLiteral("cxButtonBewEig"));
            // "Eig." means that the owner is shown. The click is made only then, as it would
            // otherwise lead away from the tenant.
            if (person->text() == QStringLiteral("Eig."))
                person->click(); // the tenant, who has an address
            auto* mail = control<QComboBox>(e, QStringLiteral("cxComboBoxEMail"));
            // Checked first, so that a failure below points to the mail dialog and not to the
            // wrong person.
            ASSERT_EQ(mail->currentText(), QStringLiteral("m@example.org"));
            imFenster<TcrmEMailDatenDlg>([&](TcrmEMailDatenDlg& d) {
                betreff = control<QLineEdit>(d, QStringLiteral("edBetreff"))->text();
                an = control<QLineEdit>(d, QStringLiteral("EditAn"))->text();
                d.reject();
            });
            if (fall.knopf)
                klick(e, "cxButtonEMail");
            else
                QTest::mouseClick(mail, Qt::LeftButton, {}, QPoint(5, mail->height() / 2));
            klick(e, "dxBarButtonAbbruch");
        });
        TcrmAufgabeEditForm::EditAufgabe(a);
        EXPECT_EQ(betreff, QString::fromUtf8(fall.betreff)) << fall.knopf;
        EXPECT_EQ(an, QStringLiteral("m@example.org"));
    }
}

// Adds a stock of cases to the editor fixture for the tests of the chooser, which lists, filters
// and searches them.
class CaseChooser : public CrmEditoren {
protected:
    void faelle()
    {
        // Case i starts on 1 May 8:00 plus i days and ends a day later, so number 25 ends last, on
        // 27 May. The two-digit number keeps the subjects easy to compare.
        for (int i = 1; i <= 25; ++i) {
            const int id = vorgang(1, QStringLiteral("Erledigt %1").arg(i, 2, 10, QLatin1Char('0')), am(1, 8).addDays(i));
            db().execute(QStringLiteral("update VORGANG set STATUS = 4, ENDET = 'J', ENDDATUM = :E where ID = :ID"),
                         {{QStringLiteral("E"), am(1, 8).addDays(i + 1)}, {QStringLiteral("ID"), id}});
        }
        // a template ending latest of all, and the placeholder case, both done
        const int vorlage = vorgang(1, QStringLiteral("Vorlage"), am(28, 8));
        // Ends on 30 May, after all the numbered cases. If templates were not left out, this one
        // would head the list of the latest cases.
        db().execute(QStringLiteral("update VORGANG set STATUS = 4, ISVORLAGE = 1, ENDDATUM = :E where ID = :ID"),
                     {{QStringLiteral("E"), am(30, 8)}, {QStringLiteral("ID"), vorlage}});
        // The placeholder case gets 31 May, the latest date of all, for the same reason.
        db().execute(QStringLiteral("update VORGANG set STATUS = 4, ENDDATUM = :E where ID = -1"), {{QStringLiteral("E"), am(31, 8)}});
        const int offen = vorgang(2, QStringLiteral("Treppenhaus"));
        // The doubled quote is SQL's way of writing a single one, so the stored note reads
        // O'Brien.
        db().execute(QStringLiteral("update VORGANG set NOTIZ = 'Anruf von Herrn O''Brien' where ID = :ID"), {{QStringLiteral("ID"), offen}});
        db().commitRetaining();
    }
};

// Checks the limit to the latest twenty by end date, a search text that contains a quote, and that
// the chooser keeps its filters between two runs.
TEST_F(CaseChooser, TheLastTwentyDoneCasesAndASearchWithAQuote)
{
    faelle();
    // The same window serves both exec() calls below; that is what lets the filters be kept.
    TcrmVorgangAuswahlForm& w = TcrmVorgangAuswahlForm::instanz(*crm);
    QStringList betreffe;
    int anzahl = -1, gefunden = -1;
    QString gefundenerBetreff;
    imFenster<TcrmVorgangAuswahlForm>([&](TcrmVorgangAuswahlForm& f) {
        control<QComboBox>(f, QStringLiteral("cxComboBoxStatus"))->setCurrentText(QStringLiteral("Erledigt"));
        control<QComboBox>(f, QStringLiteral("cxComboBoxZeitraum"))->setCurrentText(QStringLiteral("Die letzten 20"));
        // Changing a filter is enough to reload the list. The search text, in contrast, takes
        // effect with the search button.
        anzahl = f.liste().recordCount();
        for (int r = 0; r < f.liste().recordCount(); ++r)
            betreffe << f.liste().value(r, QStringLiteral("BETREFF")).toString();
        bild(f, "TcrmVorgangAuswahlForm.png");
        control<QComboBox>(f, QStringLiteral("cxComboBoxStatus"))->setCurrentText(QStringLiteral("Alle"));
        control<QComboBox>(f, QStringLiteral("cxComboBoxZeitraum"))->setCurrentText(QStringLiteral("Gesamter Zeitraum"));
        // Written in lower case and found only in the note of the open case. The search must
        // ignore case and look beyond the subject, and the quote must not break the query.
        control<QLineEdit>(f, QStringLiteral("EnterEditSuche"))->setText(QStringLiteral("o'brien"));
        klick(f, "cxButtonSuchen");
        gefunden = f.liste().recordCount();
        gefundenerBetreff = f.liste().value(0, QStringLiteral("BETREFF")).toString();
        klick(f, "cxButtonAuswahl");
    });
    ASSERT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_EQ(anzahl, 20);
    EXPECT_EQ(betreffe.value(0), QStringLiteral("Erledigt 25"));
    // Of 25 to 01 in falling order the twentieth is 06; 05 and the earlier ones are cut off.
    EXPECT_EQ(betreffe.value(19), QStringLiteral("Erledigt 06"));
    EXPECT_FALSE(betreffe.contains(QStringLiteral("Vorlage")));
    EXPECT_EQ(gefunden, 1);
    EXPECT_EQ(gefundenerBetreff, QStringLiteral("Treppenhaus"));
    // The choice is handed over in public members, which still hold it after the window has
    // closed.
    EXPECT_EQ(w.Betreff, QStringLiteral("Treppenhaus"));
    EXPECT_EQ(w.ONR, 2);
    EXPECT_GT(w.VorgangID, 0);

    // an empty list refuses the choice and stays open; the filters are kept
    messages->messages.clear();
    bool offen = false;
    QString suche;
    imFenster<TcrmVorgangAuswahlForm>([&](TcrmVorgangAuswahlForm& f) {
        // Read before it is overwritten: the text of the first run must still be in the field.
        suche = control<QLineEdit>(f, QStringLiteral("EnterEditSuche"))->text();
        control<QLineEdit>(f, QStringLiteral("EnterEditSuche"))->setText(QStringLiteral("gibt es nicht"));
        klick(f, "cxButtonSuchen");
        klick(f, "cxButtonAuswahl");
        // Choosing from an empty list gives a message and leaves the window open, so the handler
        // has to cancel it itself.
        offen = f.isVisible();
        klick(f, "cxButtonAbbruch");
    });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_EQ(suche, QStringLiteral("o'brien"));
    EXPECT_TRUE(offen);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Die Liste ist leer. Keine Auswahl möglich.")});
}

// Cases pile up over the years: the chooser shows its first screen at once and
// reads the rest on the event loop; a case far down the list can be chosen.
TEST_F(CaseChooser, ALongListShowsItsFirstScreenAndReadsTheRestOnTheEventLoop)
{
    // More cases than fit on the first screen, with three-digit numbers in the subject.
    for (int i = 1; i <= 150; ++i)
        vorgang(1, QStringLiteral("Fall %1").arg(i, 3, 10, QLatin1Char('0')), am(1, 8).addDays(i));
    db().commitRetaining();
    TcrmVorgangAuswahlForm& w = TcrmVorgangAuswahlForm::instanz(*crm);
    int ersteSeite = -1, anzahl = -1;
    bool lasNoch = false;
    QString gewaehlt;
    imFenster<TcrmVorgangAuswahlForm>([&](TcrmVorgangAuswahlForm& f) {
        control<QComboBox>(f, QStringLiteral("cxComboBoxStatus"))->setCurrentText(QStringLiteral("Alle"));
        control<QComboBox>(f, QStringLiteral("cxComboBoxZeitraum"))->setCurrentText(QStringLiteral("Gesamter Zeitraum"));
        // Read straight after the filter change, before any event is processed, so it holds just
        // the first batch of 60 rows.
        ersteSeite = f.liste().recordCount();
        lasNoch = f.liste().isFetching();
        // Each pass lets the event loop read on. The upper limit makes a fetch that never ends
        // fail the count below instead of hanging the test.
        for (int i = 0; i < 1000 && f.liste().isFetching(); ++i)
            QApplication::processEvents();
        anzahl = f.liste().recordCount();
        auto* grid = control<QTableView>(f, QStringLiteral("cxGridVorgangAuswahl"));
        // The table must have grown along with the list; otherwise row 130 could not be selected.
        ASSERT_EQ(grid->model()->rowCount(), anzahl);
        // Row 130 lies far beyond the first 60, so it can only be chosen if the later rows were
        // really read.
        grid->setCurrentIndex(grid->model()->index(130, 0));
        gewaehlt = f.liste().value(130, QStringLiteral("BETREFF")).toString();
        klick(f, "cxButtonAuswahl");
    });
    ASSERT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_EQ(ersteSeite, 60);
    EXPECT_TRUE(lasNoch);
    EXPECT_GE(anzahl, 150); // and the placeholder case where the filter keeps it
    // Checks just the kind of subject, as the exact case in this row depends on the sorting and on
    // whether the placeholder is listed.
    EXPECT_TRUE(gewaehlt.startsWith(QStringLiteral("Fall "))) << gewaehlt.toStdString();
    EXPECT_EQ(w.Betreff, gewaehlt);
}

// As a new user would: the settings from the CRM window, a category renamed on
// "Kategorien", "&Zurück"; the task editor offers the new name. "Auswertungen"
// opens the lists and analyses.
TEST_F(CrmEditoren, ACategoryRenamedInTheSettingsReachesTheTaskEditor)
{
    TcrmFormMain crmFenster(nullptr, false);
    crmFenster.InitCRM();
    imFenster<TcrmEinstellungenForm>([](TcrmEinstellungenForm& d) {
        auto* baum = control<QTreeWidget>(d, QStringLiteral("cxTreeViewBereich"));
        baum->setCurrentItem(baum->topLevelItem(1));
        EXPECT_EQ(d.seite(), int(TcrmEinstellungenForm::Kategorien));
        QListWidgetItem* zwei = nullptr;
        // Searches by the category number kept in the item's data; the name is about to change and
        // the position depends on the sorting.
        for (int r = 0; r < d.kategorien()->count(); ++r)
            if (d.kategorien()->item(r)->data(Qt::UserRole).toInt() == 2)
                zwei = d.kategorien()->item(r);
        ASSERT_NE(zwei, nullptr);
        d.kategorien()->setCurrentItem(zwei);
        // Takes the place of the prompt for the new name. Returning true counts as confirming it.
        d.nameEingeben = [](const QString&, QString& name) {
            name = QStringLiteral("Heizungswartung");
            return true;
        };
        klick(d, "cxButtonUmbenennen");
        bild(d, "crm_einstellungen_umbenannt.png");
        klick(d, "dxBarLargeButtonZurueck");
    });
    crmFenster.findChild<QToolButton*>(QStringLiteral("dxBarLargeButtonEinstellungen"))->click();
    // The new name must be in the table, since an editor opened later has only that to go by.
    EXPECT_EQ(wert(QStringLiteral("select BEZEICHNUNG from KATEGORIE_CRM where ID = 2")).toString(), QStringLiteral("Heizungswartung"));
    QStringList angeboten;
    // Opened after the settings have closed, so the list of categories is built with the new name.
    // The task itself is discarded.
    imFenster<TcrmAufgabeEditForm>([&](TcrmAufgabeEditForm& e) {
        auto* k = control<QComboBox>(e, QStringLiteral("cxImageComboBoxKategorie"));
        for (int i = 0; i < k->count(); ++i)
            angeboten << k->itemText(i);
        e.reject();
    });
    crmFenster.findChild<QAction*>(QStringLiteral("dxBarButtonNeueAufgabe"))->trigger();
    EXPECT_TRUE(angeboten.contains(QStringLiteral("Heizungswartung"))) << angeboten.join(u'|').toStdString();

    bool gezeigt = false;
    imFenster<TcrmAuswertungenDlg>([&](TcrmAuswertungenDlg& d) {
        // Only the title is noted: the point is that the button of the CRM window opens this
        // dialog.
        gezeigt = d.windowTitle() == QStringLiteral("Listen und Auswertungen");
        d.accept();
    });
    crmFenster.findChild<QToolButton*>(QStringLiteral("dxBarLargeButtonAuswertungen"))->click();
    EXPECT_TRUE(gezeigt);
}

}
}
