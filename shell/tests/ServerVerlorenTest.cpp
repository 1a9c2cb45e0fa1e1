// A workstation whose server PC goes away under its running main window.
#include "core/AppPaths.h"
#include "core/DatabaseLocation.h"
#include "core/IniFile.h"
#include "core/db/Database.h"
#include "core/testing/TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace domv {
namespace {

QStringList zeilen(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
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
    const QString daten = server.folder() + QStringLiteral("/domv/daten/");
    QDir().mkpath(daten);
    test::copyTemplate(daten, kHauptDatenbank);
    DatabaseSettings settings;
    settings.user = QStringLiteral("SYSDBA");
    settings.password = server.password();
    settings.localServer = true; // builds the report database through the server
    settings.serverPort = server.port();
    berichteDatenbankAnlegen(daten + kBerichteDatenbank, settings);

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
    NetzDaten netz;
    netz.ip[0] = QStringLiteral("127");
    netz.ip[1] = netz.ip[2] = QStringLiteral("0");
    netz.ip[3] = QStringLiteral("1");
    netz.datenbankName = server.url(QStringLiteral("domv/daten/") + kHauptDatenbank);
    netz.gbakName = user + QStringLiteral("/") + kGbakDatei;
    netz.datenPfad = server.folder() + QStringLiteral("/domv");
    netz.write(user + u'/' + kServerVerbindungsDatei);

    QFile skript(user + QStringLiteral("/skript"));
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    skript.write("OberflaecheNeuAltForm: check cxRadioButtonAlte; click OKBtn\n"
                 "PasswFirstDlg: click BtnWeiter\n"
                 "crmVerwDatenDlg: set cxDBTextEditVERWNAME=Muster; click OKBtn\n");
    skript.close();
    const QString log = user + QStringLiteral("/log");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DOMVIRA_HOME"), home);
    env.insert(QStringLiteral("DOMVIRA_USERDATA"), user);
    env.insert(QStringLiteral("DOMVIRA_TEST_SCRIPT"), skript.fileName());
    env.insert(QStringLiteral("DOMVIRA_TEST_LOG"), log);
    env.insert(QStringLiteral("DOMVIRA_TEST_DRUCKER"), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral(DOMVIRA_EXE), {});
    ASSERT_TRUE(p.waitForStarted());
    QDeadlineTimer frist(90000);
    while (!zeilen(log).contains(QStringLiteral("BEREIT")) && !frist.hasExpired() && p.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_TRUE(zeilen(log).contains(QStringLiteral("BEREIT"))) << zeilen(log).join(u'\n').toStdString();

    server.stop();
    ::kill(pid_t(p.processId()), SIGTERM);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        FAIL() << "the program did not end:\n" << zeilen(log).join(u'\n').toStdString();
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const QStringList z = zeilen(log);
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

}
}
