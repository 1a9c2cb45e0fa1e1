// A workstation whose server PC goes away under its running main window.
#include "core/AppPaths.h"
#include "core/DatabaseLocation.h"
#include "core/IniFile.h"
#include "core/db/Database.h"
#include "core/testing/TestSupport.h"
#include "shell/tests/Programmlauf.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace domv {
namespace {

// The server's main and report databases; the settings to reach them.
DatabaseSettings serverdatenbankenAnlegen(test::FirebirdServer& server)
{
    const QString daten = server.folder() + QStringLiteral("/domv/daten/");
    QDir().mkpath(daten);
    test::copyTemplate(daten, kHauptDatenbank);
    DatabaseSettings settings;
    settings.user = QStringLiteral("SYSDBA");
    settings.password = server.password();
    settings.localServer = true; // builds the report database through the server
    settings.serverPort = server.port();
    berichteDatenbankAnlegen(daten + kBerichteDatenbank, settings);
    return settings;
}

// The workstation's connection file in user, as the network dialog writes it.
void serververbindungSchreiben(test::FirebirdServer& server, const QString& user)
{
    NetzDaten netz;
    netz.ip[0] = QStringLiteral("127");
    netz.ip[1] = netz.ip[2] = QStringLiteral("0");
    netz.ip[3] = QStringLiteral("1");
    netz.datenbankName = server.url(QStringLiteral("domv/daten/") + kHauptDatenbank);
    netz.gbakName = user + QStringLiteral("/") + kGbakDatei;
    netz.datenPfad = server.folder() + QStringLiteral("/domv");
    netz.write(user + u'/' + kServerVerbindungsDatei);
}

// The log of a run that lost its server: the German message was shown, no driver
// text reached the user, and the program ended.
void verlustGemeldetUndBeendet(const QStringList& z)
{
    bool deutsch = false;
    for (const QString& l : z) {
        if (l.startsWith(QStringLiteral("MSG")) && l.contains(QStringLiteral("Die Verbindung zum Domvira Server-PC ist unterbrochen")))
            deutsch = true;
        EXPECT_FALSE(l.contains(QStringLiteral("Error reading data")) || l.contains(QStringLiteral("Error writing data"))
                     || l.contains(QStringLiteral("connection")))
            << l.toStdString();
    }
    EXPECT_TRUE(deutsch) << z.join(u'\n').toStdString();
    EXPECT_TRUE(z.contains(QStringLiteral("BEENDET"))) << z.join(u'\n').toStdString();
}


// The program runs as a workstation on a server of the test's own (set up as the
// network dialog leaves it); the server is stopped while the main window is
// open. The program says so in German, never in the engine's words, closing
// ends it without the settings row, and the process exits.
TEST(ServerVerloren, TheWorkstationSaysSoInGermanAndEndsWhenClosed)
{
    test::FirebirdServer server;
    QString error;
    ASSERT_TRUE(server.start(&error)) << error.toStdString();
    const DatabaseSettings settings = serverdatenbankenAnlegen(server);

    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString user = dir.filePath(QStringLiteral("user"));
    QDir().mkpath(home);
    QDir().mkpath(user);
    {
        IniFile ini(home + QStringLiteral("/domvira.ini"));
        ini.setPrivate(true);
        ini.writeString(QStringLiteral("Datenbank"), QStringLiteral("Benutzer"), settings.user);
        ini.writeString(QStringLiteral("Datenbank"), QStringLiteral("Passwort"), settings.password);
        ini.writeInteger(QStringLiteral("Datenbank"), QStringLiteral("ServerPort"), server.port());
    }
    serververbindungSchreiben(server, user);

    QFile skript(user + QStringLiteral("/skript"));
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    skript.write("OberflaecheNeuAltForm: check cxRadioButtonAlte; click OKBtn\n"
                 "PasswFirstDlg: click BtnWeiter\n"
                 "crmVerwDatenDlg: set cxDBTextEditVERWNAME=Muster; click OKBtn\n");
    skript.close();
    const QString log = user + QStringLiteral("/log");
    auto p = test::programmStarten(QStringLiteral(DOMVIRA_EXE), test::testumgebung(home, user, skript.fileName(), log));
    ASSERT_TRUE(p->waitForStarted());
    ASSERT_TRUE(test::warteAufZeile(log, QStringLiteral("BEREIT"), *p, 90000)) << test::dateiZeilen(log).join(u'\n').toStdString();

    server.stop();
    ::kill(pid_t(p->processId()), SIGTERM);
    if (!p->waitForFinished(60000)) {
        p->kill();
        p->waitForFinished();
        FAIL() << "the program did not end:\n" << test::dateiZeilen(log).join(u'\n').toStdString();
    }
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    const QStringList z = test::dateiZeilen(log);
    verlustGemeldetUndBeendet(z);
}


// A workstation of a server of the test's own (set up as the network dialog
// leaves it), whose first start has made the administrator: the staff member
// without a password logs in by itself from then on.
struct Arbeitsplatz {
    test::FirebirdServer server;
    QTemporaryDir dir;
    QString home, user;
    int lauf = 0;

    void einrichten(const QString& kennwortInIni)
    {
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        const DatabaseSettings settings = serverdatenbankenAnlegen(server);
        home = dir.filePath(QStringLiteral("home"));
        user = dir.filePath(QStringLiteral("user"));
        QDir().mkpath(home);
        QDir().mkpath(user);
        kennwortSetzen(settings.password);
        serververbindungSchreiben(server, user);
        QString log;
        auto p = starten("OberflaecheNeuAltForm: check cxRadioButtonAlte; click OKBtn\n"
                         "PasswFirstDlg: click BtnWeiter\n"
                         "crmVerwDatenDlg: set cxDBTextEditVERWNAME=Muster; click OKBtn\n"
                         "Main: close\n",
                         &log);
        ASSERT_TRUE(p->waitForFinished(90000)) << test::dateiZeilen(log).join(u'\n').toStdString();
        ASSERT_EQ(p->exitCode(), 0) << test::dateiZeilen(log).join(u'\n').toStdString();
        kennwortSetzen(kennwortInIni.isEmpty() ? server.password() : kennwortInIni);
    }
    void kennwortSetzen(const QString& kennwort)
    {
        IniFile ini(home + QStringLiteral("/domvira.ini"));
        ini.setPrivate(true);
        ini.writeString(QStringLiteral("Datenbank"), QStringLiteral("Benutzer"), QStringLiteral("SYSDBA"));
        ini.writeString(QStringLiteral("Datenbank"), QStringLiteral("Passwort"), kennwort);
        ini.writeInteger(QStringLiteral("Datenbank"), QStringLiteral("ServerPort"), server.port());
    }
    std::unique_ptr<QProcess> starten(const QByteArray& skript, QString* log)
    {
        const QString s = user + QStringLiteral("/skript%1").arg(++lauf);
        *log = user + QStringLiteral("/log%1").arg(lauf);
        EXPECT_TRUE(test::dateiSchreiben(s, skript));
        QProcessEnvironment env = test::testumgebung(home, user, s, *log);
        auto p = test::programmStarten(QStringLiteral(DOMVIRA_EXE), env);
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
};

// The server goes away 5, 15 and 25 seconds after the log-in, while the main
// window's timers work (the mail fetch's one-shot start): no database error
// escapes to the event loop. The workstation shows the lost-server message,
// "Nein" (or closing it) ends it cleanly, and the process exits with code 0 each time.
TEST(ServerVerloren, TheServerGoneAtAnyMomentAfterTheLogInEndsTheWorkstationCleanly)
{
    Arbeitsplatz a;
    a.einrichten({});
    if (::testing::Test::HasFatalFailure())
        return;
    QString error;
    for (const int sekunden : {5, 15, 25}) {
        SCOPED_TRACE(sekunden);
        if (sekunden != 5)
            ASSERT_TRUE(a.server.restart(&error)) << error.toStdString();
        QString log;
        // the screen-size note of the offscreen test screen comes first
        auto p = a.starten("msg: ok\nmsg: no\nmsg: no\nmsg: no\n", &log);
        ASSERT_TRUE(test::warteAufZeile(log, QStringLiteral("BEREIT"), *p, 90000)) << test::dateiZeilen(log).join(u'\n').toStdString();
        QThread::msleep(sekunden * 1000);
        a.server.stop();
        // The timers that read the database meet the gone server (the mail fetch's
        // start 20 s after the log-in); a workstation that reads nothing meanwhile
        // meets it when the user closes it.
        // (A process that ended already is never signalled: its id is 0, the test's own group.)
        const auto beendet = [&p](int ms) { return p->state() == QProcess::NotRunning || p->waitForFinished(ms); };
        if (!beendet(75000) && p->state() == QProcess::Running)
            ::kill(pid_t(p->processId()), SIGTERM);
        if (!beendet(60000)) {
            p->kill();
            p->waitForFinished();
            FAIL() << "the program did not end:\n" << test::dateiZeilen(log).join(u'\n').toStdString();
        }
        const QStringList z = test::dateiZeilen(log);
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << z.join(u'\n').toStdString();
        EXPECT_EQ(p->exitCode(), 0) << z.join(u'\n').toStdString();
        verlustGemeldetUndBeendet(z);
    }
}


// A workstation left alone after its start (the one-shot mail fetch 20 s after
// the log-in is over, no timer reads the database): the server is killed, and
// within a minute the workstation says so by itself, in German; "Nein" ends it.
TEST(ServerVerloren, AnIdleWorkstationReportsAKilledServerWithinAMinute)
{
    Arbeitsplatz a;
    a.einrichten({});
    if (::testing::Test::HasFatalFailure())
        return;
    QString log;
    auto p = a.starten("msg: ok\nmsg: no\nmsg: no\n", &log);
    ASSERT_TRUE(test::warteAufZeile(log, QStringLiteral("BEREIT"), *p, 90000)) << test::dateiZeilen(log).join(u'\n').toStdString();
    QThread::msleep(25000);
    a.server.kill();
    QElapsedTimer seit;
    seit.start();
    const auto gemeldet = [&] {
        for (const QString& l : test::dateiZeilen(log))
            if (l.startsWith(QStringLiteral("MSG")) && l.contains(kMsgVerbindungUnterbrochen))
                return true;
        return false;
    };
    while (!gemeldet() && seit.elapsed() < 60000 && p->state() == QProcess::Running)
        QThread::msleep(100);
    EXPECT_TRUE(gemeldet()) << "after " << seit.elapsed() << " ms:\n" << test::dateiZeilen(log).join(u'\n').toStdString();
    if (!p->waitForFinished(30000)) {
        p->kill();
        p->waitForFinished();
        FAIL() << "the program did not end:\n" << test::dateiZeilen(log).join(u'\n').toStdString();
    }
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0) << test::dateiZeilen(log).join(u'\n').toStdString();
}

// A workstation whose stored server password is wrong: the network dialog
// comes up, the right password typed once connects, and the start goes on at
// once with the account the dialog stored (not the wrong one read before).
TEST(ServerVerloren, AfterAWrongServerPasswordTheRightOneConnectsAtTheNextTry)
{
    Arbeitsplatz a;
    a.einrichten(QStringLiteral("falsch"));
    if (::testing::Test::HasFatalFailure())
        return;
    QString log;
    // The messages before and after the dialog take their default answers.
    auto p = a.starten(("NetzIniDlg: set KennwortEdit=" + a.server.password() + "; click OKBtn\nMain: close\n").toUtf8(), &log);
    const bool beendet = p->waitForFinished(90000);
    if (!beendet)
        p->kill();
    const QStringList z = test::dateiZeilen(log);
    ASSERT_TRUE(beendet) << z.join(u'\n').toStdString();
    EXPECT_EQ(p->exitCode(), 0) << z.join(u'\n').toStdString();
    EXPECT_EQ(z.count(QStringLiteral("SHOW NetzIniDlg")), 1) << z.join(u'\n').toStdString();
    EXPECT_TRUE(z.contains(QStringLiteral("BEREIT"))) << z.join(u'\n').toStdString();
    EXPECT_EQ(IniFile(a.home + QStringLiteral("/domvira.ini")).readString(QStringLiteral("Datenbank"), QStringLiteral("Passwort")),
              a.server.password());
}


// The checks that need the user alone on the database count the other
// workstations on the server: alone, "Buchhaltung prüfen" runs; with a second
// workstation attached it is refused with the number of the others.
TEST(Netzarbeitsplatz, ASecondWorkstationOnTheServerStillGetsTheRefusal)
{
    Arbeitsplatz a;
    a.einrichten({});
    if (::testing::Test::HasFatalFailure())
        return;
    const auto laufen = [&a] {
        QString log;
        auto p = a.starten("Main: run BuchhaltungprfennachImportausDomvira61Click; close\n", &log);
        if (!p->waitForFinished(90000))
            p->kill();
        return test::dateiZeilen(log);
    };
    const QString verweigert = QStringLiteral("MSG Die Prüfung kann im Moment nicht durchgeführt werden.||Es sind außer Ihnen "
                                              "zusätzlich noch 1 Benutzer an die Domvira Datenbank angeschlossen.");
    QStringList z = laufen();
    EXPECT_TRUE(z.contains(QStringLiteral("BEENDET"))) << z.join(u'\n').toStdString();
    EXPECT_FALSE(z.join(u'\n').contains(QStringLiteral("Benutzer an die Domvira Datenbank angeschlossen"))) << z.join(u'\n').toStdString();
    EXPECT_TRUE(z.join(u'\n').contains(QStringLiteral("MSG Buchhaltung überprüft"))) << z.join(u'\n').toStdString();

    Database zweiter; // another workstation: a process of its own on the server
    zweiter.open(a.server.url(QStringLiteral("domv/daten/") + kHauptDatenbank), a.server.options());
    z = laufen();
    EXPECT_TRUE(z.join(u'\n').contains(verweigert)) << z.join(u'\n').toStdString();
    EXPECT_FALSE(z.join(u'\n').contains(QStringLiteral("MSG Buchhaltung überprüft")));
    EXPECT_TRUE(z.contains(QStringLiteral("BEENDET"))) << z.join(u'\n').toStdString();
}

}
}
