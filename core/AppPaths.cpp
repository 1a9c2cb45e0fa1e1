#include "core/AppPaths.h"
#include "core/FileWrite.h"
#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace domv {
namespace {
QString withSlash(QString p)
{
    p = QDir::cleanPath(p);
    if (!p.endsWith(u'/'))
        p += u'/';
    return p;
}

// The folder of the installed engine (character sets, messages, plugins).
QString installedFirebirdFolder()
{
    QStringList candidates;
    for (const QString& lib : {QStringLiteral("/usr/lib"), QStringLiteral("/usr/lib64"), QStringLiteral("/opt")}) {
        candidates << lib + QStringLiteral("/firebird/3.0/");
        for (const QString& sub : QDir(lib).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            candidates << lib + u'/' + sub + QStringLiteral("/firebird/3.0/");
    }
    candidates << QStringLiteral("/opt/firebird/");
    for (const QString& c : candidates)
        if (QFileInfo::exists(c + QStringLiteral("intl")))
            return c;
    return {};
}

QString envPath(const char* name)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? QString() : QString::fromLocal8Bit(v);
}
}

QString AppPaths::programFolder()
{
    const QString env = envPath("DOMVIRA_HOME");
    if (!env.isEmpty())
        return withSlash(env);
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/domvira"));
}

QString AppPaths::datenPfad()
{
    return programFolder() + QStringLiteral("daten/");
}

QString AppPaths::skriptePfad()
{
    // The service files of a program update arrive beside the databases.
    return datenPfad() + QStringLiteral("skripte/");
}

QString AppPaths::userDatenPfad()
{
    const QString env = envPath("DOMVIRA_USERDATA");
    if (!env.isEmpty())
        return withSlash(env);
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    return withSlash(docs + QStringLiteral("/Domvira/Daten"));
}

QString AppPaths::installationIni()
{
    return programFolder() + QStringLiteral("domvira.ini");
}

void AppPaths::prepareFirebirdRoot(const QString& dir, const QByteArray& conf)
{
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/firebird.conf"));
    if (!f.exists() || (f.open(QIODevice::ReadOnly) && f.readAll() != conf)) {
        f.close();
        // a configuration cut short would be worse than the old one: the engine then reports itself
        QString error;
        if (!FileWrite::replaceFile(f.fileName(), conf, &error))
            qWarning("%s", qPrintable(error));
    }
    // The root also decides where the engine finds its character sets and message
    // texts. The engine refuses a character-set module reached through a symbolic
    // link, so the module is hard-linked (or copied) into the root.
    const QString installed = installedFirebirdFolder();
    if (installed.isEmpty())
        return;
    const QString msg = dir + QStringLiteral("/firebird.msg");
    if (!QFileInfo::exists(msg))
        QFile::link(installed + QStringLiteral("firebird.msg"), msg);
    const QString intl = dir + QStringLiteral("/intl/");
    QDir().mkpath(intl);
    for (const QFileInfo& fi : QDir(installed + QStringLiteral("intl")).entryInfoList(QDir::Files)) {
        const QString target = intl + fi.fileName();
        if (QFileInfo::exists(target))
            continue;
        const QString source = fi.canonicalFilePath();
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
            QFile::copy(source, target);
    }
}

void AppPaths::prepareFirebirdEnvironment()
{
    const QString dir = programFolder() + QStringLiteral("firebird");
    if (qgetenv("FIREBIRD").isEmpty()) {
        prepareFirebirdRoot(dir, "# Written by Domvira: several local processes share the embedded engine.\n"
                                 "ServerMode = SuperClassic\n");
        qputenv("FIREBIRD", QDir::toNativeSeparators(dir).toLocal8Bit());
    }
    // The engine's lock and sort files. Its default /tmp/firebird belongs to the
    // server package and is open to its group only, so any other user could not
    // start the program. Every process on one database must use the same lock
    // folder: one inherited from the starting process (gbak, a test) is kept.
    for (const auto& [name, sub] : {std::pair{"FIREBIRD_LOCK", "lock"}, std::pair{"FIREBIRD_TMP", "tmp"}}) {
        if (!qgetenv(name).isEmpty())
            continue;
        const QString folder = dir + u'/' + QLatin1String(sub);
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        qputenv(name, QDir::toNativeSeparators(folder).toLocal8Bit());
    }
}

QProcessEnvironment AppPaths::firebirdToolEnvironment()
{
    prepareFirebirdEnvironment();
    return QProcessEnvironment::systemEnvironment();
}

DatabaseSettings DatabaseSettings::load()
{
    const IniFile ini(AppPaths::installationIni());
    DatabaseSettings s;
    s.user = ini.readString(QStringLiteral("Datenbank"), QStringLiteral("Benutzer"), QStringLiteral("SYSDBA"));
    // No built-in password: the embedded engine needs none, and a server has the
    // one scripts/server.sh or the first start gave it.
    s.password = ini.readString(QStringLiteral("Datenbank"), QStringLiteral("Passwort"));
    const QByteArray envPw = qgetenv("DOMVIRA_DB_PASSWORD");
    if (!envPw.isEmpty())
        s.password = QString::fromLocal8Bit(envPw);
    s.localServer = ini.readBool(QStringLiteral("Datenbank"), QStringLiteral("LokalerServer"), false);
    s.serverPort = ini.readInteger(QStringLiteral("Datenbank"), QStringLiteral("ServerPort"), 0);
    s.serverAddress = ini.readString(QStringLiteral("Datenbank"), QStringLiteral("ServerAdresse")).trimmed();
    s.datenbankOrdner = ini.readString(QStringLiteral("Datenbank"), QStringLiteral("DatenbankOrdner")).trimmed();
    return s;
}

void DatabaseSettings::ensureFile()
{
    const QString file = AppPaths::installationIni();
    if (QFileInfo::exists(file))
        return;
    // No password: the embedded engine needs none; a server PC gets its own.
    IniFile ini(file);
    ini.setPrivate(true);
    const DatabaseSettings s = load();
    ini.writeString(QStringLiteral("Datenbank"), QStringLiteral("Benutzer"), s.user);
    ini.writeBool(QStringLiteral("Datenbank"), QStringLiteral("LokalerServer"), s.localServer);
    ini.writeInteger(QStringLiteral("Datenbank"), QStringLiteral("ServerPort"), s.serverPort);
}

void DatabaseSettings::save() const
{
    IniFile ini(AppPaths::installationIni());
    ini.setPrivate(true);
    ini.writeString(QStringLiteral("Datenbank"), QStringLiteral("Benutzer"), user);
    ini.writeString(QStringLiteral("Datenbank"), QStringLiteral("Passwort"), password);
    ini.writeBool(QStringLiteral("Datenbank"), QStringLiteral("LokalerServer"), localServer);
    ini.writeInteger(QStringLiteral("Datenbank"), QStringLiteral("ServerPort"), serverPort);
}

}
