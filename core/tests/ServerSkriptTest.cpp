#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace domv;

namespace {

// The parts of scripts/server.sh that need no service and no root: the script is
// sourced and one of its functions run.
struct Lauf {
    int code = -1;
    QString out;
    QString err;
};

Lauf skript(const QString& befehl, const QStringList& args = {})
{
    QProcess p;
    QStringList a{QStringLiteral("-c"),
                  QStringLiteral("set -euo pipefail; source \"%1/scripts/server.sh\"; %2").arg(test::sourceDir(), befehl),
                  QStringLiteral("server.sh")};
    a << args;
    p.start(QStringLiteral("bash"), a);
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString lesen(const QString& datei)
{
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

TEST(ServerSkript, MakesARandomPasswordOfLettersAndDigits)
{
    const Lauf a = skript(QStringLiteral("passwort_erzeugen"));
    const Lauf b = skript(QStringLiteral("passwort_erzeugen"));
    ASSERT_EQ(a.code, 0) << a.err.toStdString();
    const QString pa = a.out.trimmed(), pb = b.out.trimmed();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{24}$")).match(pa).hasMatch()) << pa.toStdString();
    EXPECT_NE(pa, pb);
    EXPECT_NE(pa, QStringLiteral("masterkey"));
}

// The settings of the server PC go into the program's domvira.ini: the other
// lines stay, the file is its owner's only, and a second run changes nothing.
TEST(ServerSkript, WritesTheSettingsOwnerOnlyAndTheProgramReadsThem)
{
    QTemporaryDir dir;
    const QString ini = dir.path() + QStringLiteral("/domvira.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Datenbank]\nBenutzer=SYSDBA\nPasswort=masterkey\nGbak=/usr/bin/gbak\n[SERVICE]\nMASTERKENNWORT=x\n");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    }
    const QString befehl = QStringLiteral("ini_schreiben \"$1\" Passwort Geheim123; ini_schreiben \"$1\" LokalerServer 1; "
                                          "ini_schreiben \"$1\" ServerPort 3051; ini_schreiben \"$1\" DatenbankOrdner /srv/d; "
                                          "ini_lesen \"$1\" passwort");
    const Lauf erster = skript(befehl, {ini});
    ASSERT_EQ(erster.code, 0) << erster.err.toStdString();
    EXPECT_EQ(erster.out.trimmed(), QStringLiteral("Geheim123"));
    const QString text = lesen(ini);
    EXPECT_EQ(QFile::permissions(ini) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                          | QFileDevice::WriteUser),
              QFileDevice::Permissions());
    EXPECT_FALSE(text.contains(QStringLiteral("masterkey")));
    EXPECT_EQ(text.count(QStringLiteral("Passwort=")), 1);
    const IniFile f(ini);
    EXPECT_EQ(f.readString(QStringLiteral("Datenbank"), QStringLiteral("Passwort")), QStringLiteral("Geheim123"));
    EXPECT_TRUE(f.readBool(QStringLiteral("Datenbank"), QStringLiteral("LokalerServer")));
    EXPECT_EQ(f.readInteger(QStringLiteral("Datenbank"), QStringLiteral("ServerPort")), 3051);
    EXPECT_EQ(f.readString(QStringLiteral("Datenbank"), QStringLiteral("Gbak")), QStringLiteral("/usr/bin/gbak"));
    EXPECT_EQ(f.readString(QStringLiteral("SERVICE"), QStringLiteral("MASTERKENNWORT")), QStringLiteral("x"));
    EXPECT_EQ(f.readString(QStringLiteral("Datenbank"), QStringLiteral("DatenbankOrdner")), QStringLiteral("/srv/d"));

    EXPECT_EQ(skript(befehl, {ini}).code, 0);
    EXPECT_EQ(lesen(ini), text);

    // a file that is not there yet is made owner-only
    const QString neu = dir.path() + QStringLiteral("/neu/domvira.ini");
    ASSERT_EQ(skript(QStringLiteral("ini_schreiben \"$1\" Passwort abc"), {neu}).code, 0);
    EXPECT_EQ(lesen(neu), QStringLiteral("[Datenbank]\nPasswort=abc\n"));
    EXPECT_EQ(QFile::permissions(neu) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

// The server's configuration: the address and port the user named, the secure
// log-in only; an earlier block or the same keys elsewhere are replaced, so a
// second run gives the same file.
TEST(ServerSkript, ServerConfigurationNamesAddressAndPortOnce)
{
    QTemporaryDir dir;
    const QString conf = dir.path() + QStringLiteral("/firebird.conf");
    {
        QFile f(conf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# Firebird configuration\n#RemoteBindAddress =\nRemoteServicePort = 3050\nDefaultDbCachePages = 2048\n");
    }
    const Lauf a = skript(QStringLiteral("konfiguration_einsetzen \"$1\" 192.168.10.5 3051"), {conf});
    ASSERT_EQ(a.code, 0) << a.err.toStdString();
    EXPECT_TRUE(a.out.contains(QStringLiteral("\nRemoteBindAddress = 192.168.10.5\n")));
    EXPECT_TRUE(a.out.contains(QStringLiteral("\nRemoteServicePort = 3051\n")));
    EXPECT_TRUE(a.out.contains(QStringLiteral("\nAuthServer = Srp\n")));
    EXPECT_EQ(a.out.count(QStringLiteral("RemoteServicePort =")), 1);
    EXPECT_TRUE(a.out.contains(QStringLiteral("DefaultDbCachePages = 2048")));
    EXPECT_TRUE(a.out.contains(QStringLiteral("#RemoteBindAddress =")));
    {
        QFile f(conf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(a.out.toUtf8());
    }
    const Lauf b = skript(QStringLiteral("konfiguration_einsetzen \"$1\" 192.168.10.5 3051"), {conf});
    EXPECT_EQ(b.out, a.out);
    const Lauf lokal = skript(QStringLiteral("konfiguration_einsetzen \"$1\" 127.0.0.1 3050"), {conf});
    EXPECT_TRUE(lokal.out.contains(QStringLiteral("\nRemoteBindAddress = 127.0.0.1\n")));
    EXPECT_FALSE(lokal.out.contains(QStringLiteral("192.168.10.5")));
}

// Bad input is refused with a German message before anything is changed.
TEST(ServerSkript, RefusesABadAddressOrPortBeforeChangingAnything)
{
    struct Fall {
        QStringList args;
        const char* text;
    };
    const Fall faelle[] = {
        {{QStringLiteral("--adresse"), QStringLiteral("192.168.1.300")}, "Keine gültige IPv4-Adresse"},
        {{QStringLiteral("--adresse"), QStringLiteral("server; rm -rf /")}, "Keine gültige IPv4-Adresse"},
        {{QStringLiteral("--nur-lokal"), QStringLiteral("--port"), QStringLiteral("70000")}, "Kein gültiger Port"},
        {{QStringLiteral("--unbekannt")}, "Unbekannte Angabe"},
    };
    for (const Fall& f : faelle) {
        const Lauf l = skript(QStringLiteral("main \"$@\""), f.args);
        EXPECT_EQ(l.code, 2) << f.args.join(u' ').toStdString();
        EXPECT_TRUE(l.err.contains(QString::fromUtf8(f.text))) << l.err.toStdString();
    }
    const Lauf lan = skript(QStringLiteral("lan_adresse"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(lan.out.trimmed()).hasMatch());
}


// The database password and the mail secret never stand on a command line,
// which every user of the PC can read in the process list: every program the
// script starts while it keeps them is run through a stand-in that writes down
// its arguments. The files hold the secrets, owner-only.
TEST(ServerSkript, SecretsNeverStandOnACommandLine)
{
    QTemporaryDir dir;
    const QString shim = dir.path() + QStringLiteral("/bin");
    const QString protokoll = dir.path() + QStringLiteral("/aufrufe");
    const QString etc = dir.path() + QStringLiteral("/etc");
    QDir().mkpath(shim);
    QDir().mkpath(etc);
    const QStringList programme{QStringLiteral("awk"),   QStringLiteral("sed"),    QStringLiteral("tee"),
                                QStringLiteral("cat"),   QStringLiteral("mktemp"), QStringLiteral("chmod"),
                                QStringLiteral("mv"),    QStringLiteral("rm"),     QStringLiteral("mkdir"),
                                QStringLiteral("dirname"), QStringLiteral("env"),  QStringLiteral("test"),
                                QStringLiteral("head"),  QStringLiteral("tr"),     QStringLiteral("printf"),
                                QStringLiteral("echo")};
    for (const QString& name : programme) {
        const QString echt = QStandardPaths::findExecutable(name);
        ASSERT_FALSE(echt.isEmpty()) << name.toStdString();
        QFile f(shim + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"%1 $*\" >>'%2'\nexec '%3' \"$@\"\n").arg(name, protokoll, echt).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    {
        // the server's tool only notes its call here
        QFile f(shim + QStringLiteral("/isql-fb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"isql-fb $*\" >>'%1'\ncat \"$5\" >>'%1.sql'\n").arg(protokoll).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    {
        QFile f(etc + QStringLiteral("/SYSDBA.password"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# Password for firebird SYSDBA user\nISC_USER=\"SYSDBA\"\nISC_PASSWORD=\"masterkey\"\n");
    }
    const QString ini = dir.path() + QStringLiteral("/domvira.ini");
    const QString geheim = QStringLiteral("Xq7Geheim4Pw");
    const QString schluessel = QStringLiteral("Mk9Schluessel2Zz");
    const Lauf l = skript(QStringLiteral("als_root() { \"$@\"; }; FB_ETC=\"$2\"; FB_SECURITY=/nirgends/security3.fdb; "
                                         "export PATH=\"$3:$PATH\"; passwort_setzen \"$4\"; ini_schreiben \"$1\" Passwort \"$4\"; "
                                         "ini_schreiben \"$1\" MailSchluessel \"$5\"; ini_schreiben \"$1\" Passwort \"$4\""),
                          {ini, etc, shim, geheim, schluessel});
    ASSERT_EQ(l.code, 0) << l.err.toStdString();
    const QString aufrufe = lesen(protokoll);
    EXPECT_TRUE(aufrufe.contains(QStringLiteral("awk "))) << aufrufe.toStdString();
    EXPECT_TRUE(aufrufe.contains(QStringLiteral("isql-fb "))) << aufrufe.toStdString();
    EXPECT_FALSE(aufrufe.contains(geheim)) << aufrufe.toStdString();
    EXPECT_FALSE(aufrufe.contains(schluessel)) << aufrufe.toStdString();
    EXPECT_TRUE(lesen(protokoll + QStringLiteral(".sql")).contains(QStringLiteral("PASSWORD '") + geheim + u'\''));
    const IniFile f(ini);
    EXPECT_EQ(f.readString(QStringLiteral("Datenbank"), QStringLiteral("Passwort")), geheim);
    EXPECT_EQ(f.readString(QStringLiteral("Datenbank"), QStringLiteral("MailSchluessel")), schluessel);
    const QString notiz = lesen(etc + QStringLiteral("/SYSDBA.password"));
    EXPECT_TRUE(notiz.contains(QStringLiteral("ISC_PASSWORD=\"") + geheim + u'"')) << notiz.toStdString();
    EXPECT_TRUE(notiz.contains(QStringLiteral("ISC_USER=\"SYSDBA\"")));
    for (const QString& datei : {ini, etc + QStringLiteral("/SYSDBA.password")})
        EXPECT_EQ(QFile::permissions(datei) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup),
                  QFileDevice::Permissions())
            << datei.toStdString();
    // no file with a secret is left behind in the temporary folder
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("domvira.ini.*")}, QDir::Files).isEmpty());
}

}
