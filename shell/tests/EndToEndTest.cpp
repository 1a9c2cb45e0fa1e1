// The real program, started offscreen on a fresh data folder and driven by the
// test hook's script.
#include "core/DatabaseLocation.h"
#include "core/IniFile.h"
#include "core/Passwords.h"
#include "core/ShellUtils.h"
#include "core/db/Database.h"
#include "core/testing/TestSupport.h"
#include "shell/CommandCatalogue.h"
#include "shell/Startup.h"
#include "shell/tests/Programmlauf.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace domv {
namespace {

const QByteArray kErsterStart = test::ersterStartSkript(true);

class Programm : public ::testing::Test {
protected:
    QTemporaryDir dir;
    int laeufe = 0;

    QString home() const { return dir.path() + QStringLiteral("/home"); }
    QString user() const { return dir.path() + QStringLiteral("/user"); }
    QString datenbank() const { return home() + QStringLiteral("/daten/") + kHauptDatenbank; }

    // Starts the program with a script; the log file of the run goes to *log.
    std::unique_ptr<QProcess> starten(const QByteArray& script, QString* log, const QString& drucker = QStringLiteral("1"))
    {
        const int n = ++laeufe;
        const QString s = dir.path() + QStringLiteral("/script%1").arg(n);
        *log = dir.path() + QStringLiteral("/log%1").arg(n);
        EXPECT_TRUE(test::dateiSchreiben(s, script));
        auto p = test::programmStarten(QStringLiteral(DOMVIRA_EXE), test::testumgebung(home(), user(), s, *log, drucker));
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }

    // Runs the program to its end; the exit code and the lines of its log.
    int laufen(const QByteArray& script, QStringList* log, const QString& drucker = QStringLiteral("1"), int wartenMs = 60000)
    {
        QString logFile;
        auto p = starten(script, &logFile, drucker);
        if (!p->waitForFinished(wartenMs)) {
            p->kill();
            p->waitForFinished();
            ADD_FAILURE() << "program did not end";
        }
        *log = test::dateiZeilen(logFile);
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }


    void ersterStart()
    {
        QStringList log;
        ASSERT_EQ(laufen(kErsterStart, &log), 0) << log.join(u'\n').toStdString();
        // The user has ticked "Diesen Bildschirm nicht mehr automatisch anzeigen" of
        // "Was ist neu?", which every later start would show otherwise.
        IniFile(user() + QStringLiteral("/DOMV.INI")).writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("WasIstNeu"), true);
    }

    // A house of administrator 1 with its share totals (required columns).
    static void hausAnlegen(Database& db, int onr, const QString& obez)
    {
        QString cols, vals;
        for (int i = 1; i <= 99; ++i) {
            cols += QStringLiteral(", GA%1").arg(i);
            vals += QStringLiteral(", 0");
        }
        db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, OPLZORT, BSONST, VERWNR, BKVON, BKBIS%1) "
                                  "values (:ONR, :OBEZ, 'Lindenstraße 4', '80331 München', 2, 1, :VON, :BIS%2)")
                       .arg(cols, vals),
                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("OBEZ"), obez}, {QStringLiteral("VON"), QDate(2026, 1, 1)},
                    {QStringLiteral("BIS"), QDate(2026, 12, 31)}});
    }

    QString domvIni(const QString& section, const QString& key)
    {
        return IniFile(user() + QStringLiteral("/DOMV.INI")).readString(section, key, QStringLiteral("<fehlt>"));
    }
};


TEST_F(Programm, FirstStartAsksForLayoutAndAdministratorThenTheNextStartAsksForTheLogIn)
{
    QStringList log;
    ASSERT_EQ(laufen(kErsterStart, &log), 0) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW OberflaecheNeuAltForm")));
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW PasswFirstDlg")));
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW crmVerwDatenDlg")));
    EXPECT_FALSE(test::logEnthaelt(log, QStringLiteral("SHOW LogInDlg")));
    // The accounting mode was never chosen: the hint, then the settings dialog.
    EXPECT_TRUE(test::logEnthaelt(log, QStringLiteral("MSG Wichtiger Hinweis: OP für Lieferanten aus dem Zahlungsplaner")));
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW ListenEdDlg")));
    EXPECT_TRUE(log.contains(QStringLiteral("BEENDET")));
    // The layout choice and the user's keys reached DOMV.INI at closing.
    EXPECT_EQ(domvIni(QStringLiteral("Voreinstellungen"), QStringLiteral("CLASSICSTYLE")), QStringLiteral("1"));
    EXPECT_EQ(domvIni(QStringLiteral("Voreinstellungen"), QStringLiteral("MainActiveTAB")), QStringLiteral("0"));
    EXPECT_EQ(domvIni(QStringLiteral("Voreinstellungen"), QStringLiteral("Hauptfenstermax")), QStringLiteral("1"));

    {
        Database db;
        db.open(datenbank());
        EXPECT_EQ(db.scalar(QStringLiteral("select \"FIRST\" from status where NR=1")).toString(), QStringLiteral("Z"));
        EXPECT_EQ(db.scalar(QStringLiteral("select TOUR from status where NR=1")).toString(), QStringLiteral("J"));
        EXPECT_EQ(db.scalar(QStringLiteral("select ISTBUCHHALTUNG from status where NR=1")).toInt(), 0);
        // The settings row was written at closing.
        EXPECT_FALSE(db.scalar(QStringLiteral("select LASTBACKUP from status where NR=1")).isNull());
        EXPECT_EQ(db.scalar(QStringLiteral("select VERWNAME from verwalter where NR=1")).toString(), QStringLiteral("Muster"));
        // The log-in password is not readable in the database.
        const QString cppw = db.scalar(QStringLiteral("select CPPW from mitarbeiter where ID=1")).toString();
        EXPECT_FALSE(cppw.contains(QStringLiteral("geheim1")));
        EXPECT_TRUE(Kennwort::istGeschuetzt(cppw));
        EXPECT_TRUE(Kennwort::stimmt(QStringLiteral("geheim1"), cppw));
        // A stale application lock of a crashed workstation.
        db.execute(QStringLiteral("insert into domvlock (satz) values (4711)"));
        db.commit();
    }

    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nMain: close\n", &log), 0)
        << log.join(u'\n').toStdString();
    EXPECT_FALSE(test::logEnthaelt(log, QStringLiteral("SHOW OberflaecheNeuAltForm")));
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW LogInDlg")));
    EXPECT_TRUE(log.contains(QStringLiteral("ANGEMELDET 1 1")));
    Database db;
    db.open(datenbank());
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from domvlock")).toInt(), 0); // alone: cleared
}

// The very first start in the ribbon layout offers the quick help beside the window.
TEST_F(Programm, FirstStartInTheRibbonLayoutShowsTheQuickHelp)
{
    QByteArray script = kErsterStart;
    script.replace("check cxRadioButtonAlte", "check cxRadioButtonNeue");
    script.replace("Main: close\n", "QuickHelpForm: grab " + (test::outputDir() + QStringLiteral("/e2e_schnellhilfe.png")).toUtf8()
                                          + "\nMain: log tab; close\n");
    QStringList log;
    ASSERT_EQ(laufen(script, &log), 0) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW QuickHelpForm"))) << log.join(u'\n').toStdString();
    EXPECT_FALSE(test::logEnthaelt(log, QStringLiteral("UNERWARTET")));
    EXPECT_TRUE(log.contains(QStringLiteral("BEENDET")));
    EXPECT_EQ(domvIni(QStringLiteral("Voreinstellungen"), QStringLiteral("CLASSICSTYLE")), QStringLiteral("0"));
    // The next start asks for the log-in and shows no quick help.
    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nMain: close\n", &log), 0)
        << log.join(u'\n').toStdString();
    EXPECT_FALSE(test::logEnthaelt(log, QStringLiteral("QuickHelpForm")));
}

TEST_F(Programm, FiveWrongPasswordsEndTheProgram)
{
    ersterStart();
    QByteArray script = "LogInDlg:";
    for (int i = 0; i < 5; ++i)
        script += " set cxEditPassWort=falsch; click BtnAnmelden;";
    script += "\nMain: close\n";
    QStringList log;
    EXPECT_EQ(laufen(script, &log), 1);
    EXPECT_EQ(log.count(QStringLiteral("MSG Falsches Kennwort eingegeben. Bitte wiederholen.")), 4);
    EXPECT_TRUE(test::logEnthaelt(log, QStringLiteral("Sie haben das Kennwort 5x falsch eingegeben. Der Programmstart wird abgebrochen.")));
    EXPECT_FALSE(log.contains(QStringLiteral("BEREIT")));
}

TEST_F(Programm, SecondInstanceIsRefusedAndSigtermClosesTheFirstTheNormalWay)
{
    ersterStart();
    QFile::remove(user() + QStringLiteral("/DOMV.INI"));
    QString log1;
    auto erste = starten("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n", &log1);
    ASSERT_TRUE(test::warteAufZeile(log1, QStringLiteral("BEREIT"), *erste, 60000, 50))
        << test::dateiZeilen(log1).join(u'\n').toStdString();

    QStringList log2;
    EXPECT_EQ(laufen("", &log2), 1);
    EXPECT_TRUE(log2.contains(QStringLiteral("MSG ") + kMsgLaeuftBereits)) << log2.join(u'\n').toStdString();

    ::kill(pid_t(erste->processId()), SIGTERM);
    ASSERT_TRUE(erste->waitForFinished(30000));
    EXPECT_EQ(erste->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(erste->exitCode(), 0);
    EXPECT_TRUE(test::dateiZeilen(log1).contains(QStringLiteral("BEENDET")));
    EXPECT_EQ(domvIni(QStringLiteral("Voreinstellungen"), QStringLiteral("iAktEinh")), QStringLiteral("1"));

    // The lock went with the process.
    QStringList log3;
    EXPECT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nMain: close\n", &log3), 0)
        << log3.join(u'\n').toStdString();
}

TEST_F(Programm, SigtermDuringTheLogInEndsTheStart)
{
    ersterStart();
    QString log;
    auto p = starten("LogInDlg:\n", &log);
    ASSERT_TRUE(test::warteAufZeile(log, QStringLiteral("SHOW LogInDlg"), *p, 60000, 50));
    ::kill(pid_t(p->processId()), SIGTERM);
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 1); // the start was cancelled
    EXPECT_FALSE(test::dateiZeilen(log).contains(QStringLiteral("BEREIT")));
}

TEST_F(Programm, SigtermDuringTheFirstStartLeavesItToBeDoneAgain)
{
    QString log;
    auto p = starten("OberflaecheNeuAltForm:\n", &log);
    QDeadlineTimer frist(60000);
    while (!test::dateiZeilen(log).contains(QStringLiteral("SHOW OberflaecheNeuAltForm")) && !frist.hasExpired()
           && p->state() == QProcess::Running)
        QThread::msleep(50);
    ASSERT_TRUE(test::dateiZeilen(log).contains(QStringLiteral("SHOW OberflaecheNeuAltForm")));
    ::kill(pid_t(p->processId()), SIGTERM);
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitCode(), 1);
    EXPECT_FALSE(test::dateiZeilen(log).contains(QStringLiteral("SHOW PasswFirstDlg")));
    Database db;
    db.open(datenbank());
    EXPECT_TRUE(db.scalar(QStringLiteral("select \"FIRST\" from status where NR=1")).toString().trimmed().isEmpty());
}

// On the PC holding the database a due backup is offered at closing: "Zurück"
// keeps the program open, "Beenden" ends it and restarts the interval.
TEST_F(Programm, BackupReminderAtClosing)
{
    ersterStart();
    {
        Database db;
        db.open(datenbank());
        db.execute(QStringLiteral("update status set LASTBACKUP=:D where NR=1"), {{QStringLiteral("D"), QDate::currentDate().addDays(-3)}});
        db.commit();
    }
    QStringList log;
    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n"
                     "Main: close; close\n"
                     "WillSaveDlg: click ButtonZurueck\n"
                     "WillSaveDlg: click ButtonBeenden\n",
                     &log),
              0)
        << log.join(u'\n').toStdString();
    EXPECT_EQ(log.count(QStringLiteral("SHOW WillSaveDlg")), 2);
    EXPECT_EQ(log.count(QStringLiteral("BEENDET")), 1);
    Database db;
    db.open(datenbank());
    EXPECT_EQ(db.scalar(QStringLiteral("select LASTBACKUP from status where NR=1")).toDate(), QDate::currentDate());
}

// At closing the program reads the maker's download page (a local web server
// here) when the check is due: a newer service file brings the notice, and the
// day of the check is noted so that the next closing asks nobody.
TEST_F(Programm, ServiceFileCheckAtClosing)
{
    ersterStart();
    const QString web = dir.path() + QStringLiteral("/web");
    QDir().mkpath(web + QStringLiteral("/download/domvira"));
    {
        QFile f(web + QStringLiteral("/download/domvira/domvira-2011-service.html"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body>\n<p>Domvira 2011 Version vom 31.12.2099</p>\n</body></html>\n");
    }
    // A free port, then the server on it; it is ready once it takes a connection.
    quint16 port = 0;
    {
        QTcpServer frei;
        ASSERT_TRUE(frei.listen(QHostAddress::LocalHost));
        port = frei.serverPort();
    }
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedChannels);
    server.start(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(port),
                                             QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                             QStringLiteral("--directory"), web});
    ASSERT_TRUE(server.waitForStarted());
    bool bereit = false;
    for (QDeadlineTimer frist(30000); !bereit && !frist.hasExpired() && server.state() == QProcess::Running;) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        bereit = probe.waitForConnected(1000);
        if (!bereit)
            QThread::msleep(100);
    }
    ASSERT_TRUE(bereit) << "the test's web server did not start";
    IniFile(home() + QStringLiteral("/domvira.ini"))
        .writeString(QStringLiteral("Service"), QStringLiteral("WebAdresse"), QStringLiteral("http://127.0.0.1:%1").arg(port));

    QStringList log;
    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n"
                     "Main: close\n"
                     "ServiceWebInfoDlg: click BtnNein\n",
                     &log),
              0)
        << log.join(u'\n').toStdString();
    EXPECT_EQ(log.count(QStringLiteral("SHOW ServiceWebInfoDlg")), 1) << log.join(u'\n').toStdString();
    EXPECT_EQ(domvIni(QStringLiteral("VOREINSTELLUNGEN"), QStringLiteral("WEBSUCHE_Zuletzt")),
              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

    // Checked today: the next closing asks nobody.
    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n"
                     "Main: close\n",
                     &log),
              0)
        << log.join(u'\n').toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("SHOW ServiceWebInfoDlg")));
    server.kill();
    server.waitForFinished();
}

// The reminder's "Datensicherung" backs the data up with the real gbak; a
// restore of that backup brings back what was deleted since and ends the
// program without saving the settings row over the restored one.
TEST_F(Programm, BackupFromTheReminderAndARestoreThatEndsTheProgram)
{
    ersterStart();
    const QDate vorDreiTagen = QDate::currentDate().addDays(-3);
    {
        Database db;
        db.open(datenbank());
        db.execute(QStringLiteral("update status set LASTBACKUP=:D where NR=1"), {{QStringLiteral("D"), vorDreiTagen}});
        QString cols, vals;
        for (int i = 1; i <= 99; ++i) {
            cols += QStringLiteral(", GA%1").arg(i);
            vals += QStringLiteral(", 0");
        }
        db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, VERWNR%1) values (7, 'Parkblick', 1%2)").arg(cols, vals));
        db.commit();
    }
    const QString ziel = dir.path() + QStringLiteral("/sicherungen/");
    QDir().mkpath(ziel);
    IniFile(user() + QStringLiteral("/DOMV.INI")).writeString(QStringLiteral("BACKUP"), QStringLiteral("NACH"), ziel);

    QStringList log;
    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n"
                     "Main: close\n"
                     "WillSaveDlg: click ButtonSichern\n"
                     "SonstigesForm: click SichernBitBtn\n",
                     &log),
              0)
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW SonstigesForm")));
    const QStringList archive = QDir(ziel).entryList({QStringLiteral("DOMVIRA2011vom*.001")}, QDir::Files);
    ASSERT_EQ(archive.size(), 1) << log.join(u'\n').toStdString();
    {
        Database db;
        db.open(datenbank());
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from ZOZE_HISTORY where DATEN=0")).toInt(), 1);
        EXPECT_EQ(db.scalar(QStringLiteral("select LASTBACKUP from status where NR=1")).toDate(), QDate::currentDate());
        db.execute(QStringLiteral("delete from OBJEKTE where ONR=7"));
        db.commit();
    }

    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n"
                     "Main: trigger Wiederherstellung1Click\n"
                     "SonstigesForm: click ButtonAuswahl; click RestoreBitBtn\n",
                     &log),
              0)
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(test::logEnthaelt(log, QStringLiteral("MSG Warnung! Sie führen jetzt eine Wiederherstellung von Domvira 2011 Daten durch.")));
    EXPECT_TRUE(test::logEnthaelt(log, QStringLiteral("MSG Ein Neustart von Domvira 2011 ist erforderlich.")));
    EXPECT_FALSE(log.contains(QStringLiteral("SHOW WillSaveDlg")));
    EXPECT_TRUE(log.contains(QStringLiteral("BEENDET")));
    EXPECT_TRUE(QFileInfo::exists(user() + QStringLiteral("/domvira2011.fdbvor_restore")));
    EXPECT_EQ(domvIni(QStringLiteral("Voreinstellungen"), QStringLiteral("ExeIniDate")), QStringLiteral("11.01.2000"));
    Database db;
    db.open(datenbank());
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from OBJEKTE where ONR=7")).toInt(), 1);
    // The restored settings row, not the one of the run that restored it.
    EXPECT_EQ(db.scalar(QStringLiteral("select LASTBACKUP from status where NR=1")).toDate(), vorDreiTagen);
}

TEST_F(Programm, ServiceScriptsOfANewProgramFileRunAtTheNextStart)
{
    ersterStart();
    const QString skripte = home() + QStringLiteral("/daten/skripte/");
    ASSERT_TRUE(QDir().mkpath(skripte));
    auto schreiben = [&](const QString& name, const QByteArray& text) {
        QFile f(skripte + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    schreiben(QStringLiteral("serviceneu.lst"), "neu\n");
    schreiben(QStringLiteral("neu.sql"), "CREATE TABLE SVC_NEU (X INTEGER);\n");
    // The bank-code directory of the per-user data folder comes with the update too.
    {
        QFile f(user() + QStringLiteral("/d_a_ch_blz_bic.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("10000000;1;MARKDEF1100;Bundesbank\r\n37040044;1;COBADEFFXXX;Commerzbank\r\n");
    }
    const QByteArray anmelden = "LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nMain: close\n";

    // The same program file as at the last start: nothing to apply.
    QStringList log;
    ASSERT_EQ(laufen(anmelden, &log), 0) << log.join(u'\n').toStdString();
    EXPECT_FALSE(test::logEnthaelt(log, QStringLiteral("Folgende Listen wurden aktualisiert")));
    {
        Database db;
        db.open(datenbank());
        // the directory that ships with the program, loaded at the first start
        EXPECT_GT(db.scalar(QStringLiteral("select count(*) from ONLBBLZ")).toInt(), 3000);
    }

    // A newer program file (the stored date of the last one lies before it).
    // "Was ist neu?" shows, with the update run while it says so.
    IniFile(user() + QStringLiteral("/DOMV.INI")).writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("ExeIniDate"),
                                                              QStringLiteral("11.01.2000"));
    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nWasIstNeuDlg: click BtnWeiter\nLaufBForm:\nMain: close\n", &log), 0)
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(test::logEnthaelt(log, QStringLiteral("MSG Folgende Listen wurden aktualisiert"))) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW WasIstNeuDlg")));
    EXPECT_FALSE(test::logEnthaelt(log, QStringLiteral("UNERWARTET")));
    Database db;
    db.open(datenbank());
    EXPECT_TRUE(db.tableExists(QStringLiteral("SVC_NEU")));
    EXPECT_EQ(db.scalar(QStringLiteral("select SERVICENEU from status where NR=1")).toString(), QStringLiteral("neu"));
    EXPECT_EQ(db.scalar(QStringLiteral("select BIC from ONLBBLZ where BLZ='37040044'")).toString(), QStringLiteral("COBADEFFXXX"));
    // the service file of the per-user data folder takes the place of the shipped one
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from ONLBBLZ")).toInt(), 2);
}

// The choices of the main window outlive the run: closed on "Listen" with the
// budget-plan options changed (on "Abrechnungen", where they are), the next
// start opens "Listen" with them as left.
TEST_F(Programm, TabAndBudgetPlanOptionsAreKeptForTheNextStart)
{
    ersterStart();
    const QString ini = user() + QStringLiteral("/DOMV.INI");
    IniFile(ini).writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("CLASSICSTYLE"), false);
    QStringList log;
    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n"
                     "Main: tab 3; log WiplBewRadioButton; log NullWCheckBox; log cbNullWGKosten; check WiplEigRadioButton; "
                     "check cbNullWGKosten; check NichtUmlZuerstCheckBox; tab 2; close\n",
                     &log),
              0)
        << log.join(u'\n').toStdString();
    // The defaults of a fresh profile: owners and tenants together, zero values suppressed.
    EXPECT_TRUE(log.contains(QStringLiteral("WERT WiplBewRadioButton=1"))) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("WERT NullWCheckBox=1")));
    EXPECT_TRUE(log.contains(QStringLiteral("WERT cbNullWGKosten=0")));
    EXPECT_EQ(domvIni(QStringLiteral("Voreinstellungen"), QStringLiteral("MainActiveTAB")), QStringLiteral("2"));
    EXPECT_EQ(domvIni(QStringLiteral("Voreinstellungen"), QStringLiteral("WIPLGemeinsam")), QStringLiteral("0"));
    EXPECT_EQ(domvIni(QStringLiteral("Voreinstellungen"), QStringLiteral("WIPLNullWGKosten")), QStringLiteral("1"));
    // Quick-access entries as the ribbon layout shows them.
    EXPECT_EQ(domvIni(QStringLiteral("Voreinstellungen"), QStringLiteral("QUICKSTARTBUTTONS2")), QStringLiteral("1"));
    EXPECT_EQ(domvIni(QStringLiteral("Voreinstellungen"), QStringLiteral("QUICKSTARTBUTTONS3")), QStringLiteral("0"));

    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n"
                     "Main: log tab; log ZeitCBox; log cxBardtVon; log cxBardtBis; tab 3; log WiplEigRadioButton; log NullWCheckBox; "
                     "log cbNullWGKosten; log NichtUmlZuerstCheckBox; close\n",
                     &log),
              0)
        << log.join(u'\n').toStdString();
    const int jahr = QDate::currentDate().year();
    for (const QString& z : {QStringLiteral("WERT tab=2"), QStringLiteral("WERT WiplEigRadioButton=1"), QStringLiteral("WERT NullWCheckBox=0"),
                             QStringLiteral("WERT cbNullWGKosten=1"), QStringLiteral("WERT NichtUmlZuerstCheckBox=1"),
                             QStringLiteral("WERT ZeitCBox=1"), QStringLiteral("WERT cxBardtVon=01.01.%1").arg(jahr),
                             QStringLiteral("WERT cxBardtBis=31.12.%1").arg(jahr)})
        EXPECT_TRUE(log.contains(z)) << z.toStdString() << "\n" << log.join(u'\n').toStdString();
}

// The transfer list from the running program: the DIN A4 form of the transfers
// opens the list of the house's paying account, whose list print opens the
// shared chooser; its preview shows the listed orders.
TEST_F(Programm, TransferOrderListOpensChooserAndPreview)
{
    ersterStart();
    {
        Database db;
        db.open(datenbank());
        hausAnlegen(db, 1, QStringLiteral("Rosenhof"));
        db.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BEZEICHNUNG, INHABER, IBAN, BIC, KSTAND) "
                                  "values (1, 0, 'Giro', 'Sparkasse Nord', 'WEG Rosenhof', 'DE02120300000000202051', "
                                  "'BYLADEM1001', 0)"));
        db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, BANKNR, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, 20000, '20000', 'Giro', 20, 1, 0, 0, 0)"));
        db.execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 20000)"));
        for (int i = 1; i <= 3; ++i)
            db.execute(QStringLiteral("insert into AUFTRAG (ANR, AART, DATUM, DRUCKEN, BETRAG, EMPF, EMPFIBAN, AGEBERBANK, AGEBERIBAN, "
                                      "BANKNR, VZWECK1, ONR, KNR) values (:A, 1, :D, :DR, :B, :E, 'DE89370400440532013000', "
                                      "'Sparkasse Nord', 'DE02120300000000202051', 1, :V, 1, 100100)"),
                       {{QStringLiteral("A"), i}, {QStringLiteral("D"), QDate(2026, 11, 2)}, {QStringLiteral("DR"), i == 3 ? "N" : "J"},
                        {QStringLiteral("B"), 100.5 * i}, {QStringLiteral("E"), QStringLiteral("Müller, Jörg %1").arg(i)},
                        {QStringLiteral("V"), QStringLiteral("Guthaben NK %1").arg(i)}});
        db.commit();
    }
    const QString out = test::outputDir();
    QDir().mkpath(out);
    const QString liste = out + QStringLiteral("/e2e_ueberweisungsliste.png");
    const QString auswahl = out + QStringLiteral("/e2e_berichtauswahl.png");
    const QString vorschau = out + QStringLiteral("/e2e_vorschau.png");
    QFile::remove(liste);
    QFile::remove(auswahl);
    QFile::remove(vorschau);
    QStringList log;
    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n"
                     "Main: run UebDINA4FormularClick; close\n"
                     "UListeDlg: grab " + liste.toUtf8() + "; click PrintListBtn; click OKBtn\n"
                     "QRDPrWasDlg: grab " + auswahl.toUtf8() + "; trigger BtnVorschau; grab PreviewForm " + vorschau.toUtf8()
                         + "; closewin PreviewForm; trigger BtnAbbruch\n",
                     &log),
              0)
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW UListeDlg"))) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW QRDPrWasDlg"))) << log.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(liste));
    EXPECT_TRUE(log.contains(QStringLiteral("BILD ") + vorschau)) << log.join(u'\n').toStdString();
    EXPECT_FALSE(test::logEnthaelt(log, QStringLiteral("steht in dieser Version noch nicht zur Verfügung")));
    EXPECT_TRUE(QFileInfo::exists(auswahl));
    // The layout chosen last is the type's default at the next print.
    EXPECT_EQ(domvIni(QStringLiteral("Berichtvorein"), QStringLiteral("TUebListe")), QStringLiteral("150"));
}

TEST_F(Programm, WithoutPrinterTheStartIsRefused)
{
    QStringList log;
    EXPECT_EQ(laufen("", &log, QStringLiteral("0")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("MSG ") + QString(kMsgKeinDrucker).replace(u'\r', u'|')));
    EXPECT_FALSE(test::logEnthaelt(log, QStringLiteral("Datenbank")));
}


// Staff with the main program have the CRM window hidden beside it; "Termine"
// shows it, "&Zurück" hides it again while its timers run on. CRM-only staff
// work in it alone and end the program by closing it.
TEST_F(Programm, TheCrmWindowBesideTheMainProgramAndAlone)
{
    ersterStart();
    {
        Database db;
        db.open(datenbank());
        db.execute(QStringLiteral("update MITARBEITER set ZUGRIFF = 2 where ID = 1"));
        db.commit();
    }
    const QString bild = test::outputDir() + QStringLiteral("/e2e_crm_fenster.png");
    QStringList log;
    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n"
                     "Main: log TimerErinnerung; log TimerRefresh; log TimerEMailHolen; run dxBarButtonTermineHeuteClick\n"
                     "crmFormMain: log dxBarLargeButtonUeberblick; grab "
                         + bild.toUtf8()
                         + "; click dxBarLargeButtonZurueck; log TimerErinnerung; closewin Main\n",
                     &log),
              0)
        << log.join(u'\n').toStdString();
    const QString text = log.join(u'\n');
    // hidden after the start with its timers started: reminders and mail, no refresh yet
    const qsizetype bereit = log.indexOf(QStringLiteral("BEREIT"));
    const qsizetype gezeigt = log.indexOf(QStringLiteral("SHOW crmFormMain"));
    ASSERT_GE(gezeigt, 0) << text.toStdString();
    EXPECT_LT(bereit, gezeigt);
    EXPECT_TRUE(log.contains(QStringLiteral("WERT TimerErinnerung=1"))) << text.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("WERT TimerRefresh=0")));
    EXPECT_TRUE(log.contains(QStringLiteral("WERT TimerEMailHolen=1")));
    EXPECT_TRUE(log.contains(QStringLiteral("WERT dxBarLargeButtonUeberblick=1")));
    EXPECT_EQ(log.count(QStringLiteral("WERT TimerErinnerung=1")), 2) << "runs on after \"Zurück\"";
    // no message besides the offscreen screen's resolution notice
    for (const QString& z : log)
        EXPECT_FALSE(z.startsWith(QStringLiteral("MSG ")) && !z.contains(QStringLiteral("Mindestauflösung"))) << z.toStdString();
    EXPECT_FALSE(test::logEnthaelt(log, QStringLiteral("UNERWARTET")));
    EXPECT_TRUE(log.contains(QStringLiteral("BEENDET")));

    {
        Database db;
        db.open(datenbank());
        db.execute(QStringLiteral("update MITARBEITER set ZUGRIFF = 1 where ID = 1"));
        // the CRM's start writes them again
        db.execute(QStringLiteral("delete from KATEGORIE_CRM"));
        db.commit();
    }
    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n"
                     "crmFormMain: log TimerErinnerung; close\n",
                     &log),
              0)
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW crmFormMain"))) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("WERT TimerErinnerung=1")));
    EXPECT_FALSE(test::logEnthaelt(log, QStringLiteral("UNERWARTET")));
    EXPECT_TRUE(log.contains(QStringLiteral("BEENDET")));
    // what the CRM's start wrote is committed
    Database db;
    db.open(datenbank());
    EXPECT_GE(db.scalar(QStringLiteral("select count(*) from KATEGORIE_CRM")).toInt(), 26);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VORGANG where ID = -1")).toInt(), 1);
}


// Right after the start the checks that need the user alone on the database find
// him alone: the CRM's reminder worker, whose connection comes and goes at once
// and every minute, is no other user.
TEST_F(Programm, RightAfterTheLogInTheSingleUserChecksRun)
{
    ersterStart();
    for (int lauf = 1; lauf <= 3; ++lauf) {
        SCOPED_TRACE(lauf);
        QStringList log;
        ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n"
                         "Main: run BuchhaltungprfennachImportausDomvira61Click; run USTAssistentfr20071Click; close\n"
                         "UstneuStepDlg: close\n",
                         &log),
                  0)
            << log.join(u'\n').toStdString();
        EXPECT_FALSE(test::logEnthaelt(log, QStringLiteral("Benutzer an die Domvira Datenbank angeschlossen"))) << log.join(u'\n').toStdString();
        EXPECT_TRUE(test::logEnthaelt(log, QStringLiteral("MSG Buchhaltung überprüft"))) << log.join(u'\n').toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("SHOW UstneuStepDlg"))) << log.join(u'\n').toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("BEENDET")));
    }
}

// The reorganisation in the ribbon layout, twenty times, each ending the program
// for its restart: nothing reads the database while it is held closed. The first
// run's backup takes longer than the CRM's mail fetch soon after the start waits.
TEST_F(Programm, TheReorganisationTwentyTimesMeetsNoClosedDatabase)
{
    ersterStart();
    IniFile(user() + QStringLiteral("/DOMV.INI")).writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("CLASSICSTYLE"), false);
    const QString gbak = GetFirebirdInstanceDir();
    ASSERT_FALSE(gbak.isEmpty());
    const QString langsam = dir.path() + QStringLiteral("/gbak-langsam");
    {
        QFile f(langsam);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\nif [ ! -e \"$0.einmal\" ]; then : > \"$0.einmal\"; sleep 22; fi\nexec '" + gbak + "' \"$@\"\n").toUtf8());
    }
    QFile::setPermissions(langsam, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    IniFile(home() + QStringLiteral("/domvira.ini")).writeString(QStringLiteral("Datenbank"), QStringLiteral("Gbak"), langsam);
    for (int lauf = 1; lauf <= 20; ++lauf) {
        SCOPED_TRACE(lauf);
        QStringList log;
        ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nMain: run DatenbankReorganisation1Click\n", &log), 0)
            << log.join(u'\n').toStdString();
        EXPECT_FALSE(test::logEnthaelt(log, QStringLiteral("Keine Verbindung zur Datenbank"))) << log.join(u'\n').toStdString();
        EXPECT_TRUE(test::logEnthaelt(log, QStringLiteral("MSG Ein Neustart von Domvira 2011 ist erforderlich."))) << log.join(u'\n').toStdString();
        EXPECT_FALSE(test::logEnthaelt(log, QStringLiteral("UNERWARTET")));
    }
    EXPECT_TRUE(QFileInfo::exists(langsam + QStringLiteral(".einmal")));
}

// Every command of the catalogue, one after the other in one program as the test
// hook drives it: each window a command opens is closed at once and each message
// gets its default answer; the run comes to its end and the program ends. Left
// out are the commands that end the program themselves, the deletions of the
// house and unit (the default answer would take the house from the rest of the
// run) and those that reach outside it (web pages, downloads, handbooks in the
// desktop's viewer).
TEST_F(Programm, EveryCommandOfTheCatalogueRunsInOneProgramAndItEnds)
{
    ersterStart();
    {
        Database db;
        db.open(datenbank());
        hausAnlegen(db, 1, QStringLiteral("Rosenhof"));
        // the house of the administrator of the first start, so that the house's commands open their windows
        db.execute(QStringLiteral("update OBJEKTE set VERWNR = (select min(NR) from VERWALTER) where ONR = 1"));
        db.commit();
    }
    const QSet<QByteArray> ausgelassen = {
        "Beenden1Click", "DatenbankReorganisation1Click", "HLoeschenClick", "WLschenClick", "dxBarButtonVerwalterLoginClick", "dxBarButtonOberflaecheAltNeuClick",
        "AktuellsteServiceDateiausdemInternetladen1Click", "dxBarButtonPortalRegClick", "dxBarButtonChatClick",
        "SchnellstartHandbuch48Seiten1Click", "Vollhandbuch235Seiten1Click", "dxBarLargeButtonNewsletterClick",
        "dxBarLargeButtonHilfeSchulungsangebotClick", "dxBarLargeButtonHilfeShopClick", "dxBarButtonHilfeTippsClick",
        "dxBarButtonHilfeLinkFAQClick", "dxBarButtonHilfeLinkStartseiteClick", "dxBarButtonHilfeLinkNeuigkeitenClick",
        "dxBarLargeButtonKundenmeinungenClick", "dxBarButtonHilfeLinkNewsletterClick", "dxBarButtonHilfeBlogClick"};
    QByteArray main = "Main: ";
    int anzahl = 0;
    for (const Befehl& b : CommandCatalogue::befehle()) {
        if (ausgelassen.contains(QByteArray(b.id)))
            continue;
        main += "run " + QByteArray(b.id) + "; ";
        ++anzahl;
    }
    // the last action shows the run got through all of them
    main += "log tab; close\n";
    ASSERT_GT(anzahl, 150);
    QStringList log;
    EXPECT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n" + main, &log, QStringLiteral("1"), 240000), 0)
        << log.mid(std::max<qsizetype>(0, log.size() - 40)).join(u'\n').toStdString();
    EXPECT_TRUE(test::logEnthaelt(log, QStringLiteral("WERT tab="))) << log.mid(std::max<qsizetype>(0, log.size() - 40)).join(u'\n').toStdString();
    // the direct-debit commands among them, whose SEPA hint once kept the program waiting
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW LastSchrDlg")));
}


// A task dialog whose question stands in its main instruction alone is logged
// with it: saving the snapshot of shares and readings twice under one name asks
// "Sicherung überschreiben?" before the second save, answered here with Yes.
TEST_F(Programm, ATaskDialogsMainInstructionIsLogged)
{
    ersterStart();
    {
        Database db;
        db.open(datenbank());
        hausAnlegen(db, 1, QStringLiteral("Rosenhof"));
        db.execute(QStringLiteral("update OBJEKTE set VERWNR = (select min(NR) from VERWALTER) where ONR = 1"));
        // a unit, whose tenant and owner bring the share rows a snapshot copies
        db.execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, 1, 'EG', 'Wohnung')"));
        db.commit();
    }
    QStringList log;
    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\n"
                     "Main: run AnteileZhlerstndespeichern1Click; run AnteileZhlerstndespeichern1Click; close\n"
                     "AntSaveDlg: click OKBtn\n"
                     "AntSaveDlg: click OKBtn\n",
                     &log),
              0)
        << log.join(u'\n').toStdString();
    EXPECT_EQ(log.count(QStringLiteral("MSG Sicherung überschreiben?")), 1) << log.join(u'\n').toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("wurden unter der Bezeichnung \"Jahr 2026\" gespeichert.")).size(), 2) << log.join(u'\n').toStdString();
}

// Mail passwords an earlier version kept in plain text: the start protects them
// and writes the database anew, so that a copy of the file shows none of them
// (neither in the old record versions nor in freed pages); the file stays the
// owner's alone, and the next start does not write it again.
TEST_F(Programm, PlainMailPasswordsOfAnEarlierVersionLeaveNoTraceInTheDatabaseFile)
{
    ersterStart();
    const QByteArray klar = "AltesKlartextKennwort4711";
    {
        Database db;
        db.open(datenbank());
        db.execute(QStringLiteral("update VERWALTER set MAILPASSWORT = :P"), {{QStringLiteral("P"), QString::fromLatin1(klar)}});
        db.commit();
    }
    const auto imDatei = [this](const QByteArray& text) {
        QFile f(datenbank());
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
    };
    ASSERT_TRUE(imDatei(klar)) << "as an earlier version left it";
    QStringList log;
    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nMain: close\n", &log), 0)
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("BEREIT"))) << log.join(u'\n').toStdString();
    EXPECT_FALSE(imDatei(klar));
    EXPECT_EQ(QFileInfo(datenbank()).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions{});
    QString gespeichert;
    {
        Database db;
        db.open(datenbank());
        gespeichert = db.scalar(QStringLiteral("select MAILPASSWORT from VERWALTER")).toString();
    }
    EXPECT_FALSE(gespeichert.isEmpty());
    EXPECT_NE(gespeichert.toLatin1(), klar);
    // written once: the next start leaves the file in its place (a rewrite puts a new file there)
    const auto knoten = [this] {
        struct stat st {};
        return ::stat(QFile::encodeName(datenbank()).constData(), &st) == 0 ? qulonglong(st.st_ino) : 0ULL;
    };
    const qulonglong vorher = knoten();
    ASSERT_EQ(laufen("LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nMain: close\n", &log), 0)
        << log.join(u'\n').toStdString();
    EXPECT_EQ(knoten(), vorher);
}

}
}
