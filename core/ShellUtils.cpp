#include "core/ShellUtils.h"
#include "core/FileWrite.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcShellUtils, "domv.shellutils", QtInfoMsg)

namespace domv {

namespace {
DateiFehler nichtGeoeffnet(const QString& file)
{
    return DateiFehler(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(file));
}
DateiFehler nichtErstellt(const QString& file)
{
    return DateiFehler(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(file));
}
}

DateiFehler::DateiFehler(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

void CopyFileTo(const QString& source, const QString& target)
{
    QString ziel = target;
    if (QFileInfo(target).isDir()) {
        if (!ziel.endsWith(u'/'))
            ziel += u'/';
        ziel += QFileInfo(source).fileName();
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw nichtGeoeffnet(source);
    // Written beside the target and renamed at the end; leaving this scope
    // without commit() removes the partial copy.
    QSaveFile out(ziel);
    if (!out.open(QIODevice::WriteOnly))
        throw nichtErstellt(ziel);
    // Copies are of firm data: the owner's alone.
    out.setPermissions(FileWrite::kOwnerOnly);
    char buffer[8192];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            throw nichtGeoeffnet(source);
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            throw nichtErstellt(ziel);
    }
    // Without the flush a failed write still renames the partial copy into place.
    if (!out.flush() || !out.commit())
        throw nichtErstellt(ziel);
}

bool HasAttr(const QString& fileName, int attributes)
{
    const QFileInfo fi(QDir::cleanPath(fileName));
    if (!fi.exists())
        return false;
    int a = 0;
    if (!(fi.permissions() & QFileDevice::WriteOwner))
        a |= faReadOnly;
    const QString name = fi.fileName();
    if (name.startsWith(u'.') && name != QLatin1String(".") && name != QLatin1String(".."))
        a |= faHidden;
    if (fi.isDir())
        a |= faDirectory;
    else if (fi.isFile())
        a |= faArchive;
    else
        a |= faSysFile;
    return (a & attributes) == attributes;
}

bool ExecuteAndWait(const QString& program, const QStringList& arguments, int& exitCode,
                    const QProcessEnvironment& environment, const std::function<void(qint64)>& gestartet)
{
    exitCode = -1;
    QProcess proc;
    proc.setProcessEnvironment(environment);
    proc.setProcessChannelMode(QProcess::MergedChannels);
    // The output is read as it comes (a full pipe would stop the program) and
    // logged; its end is kept for the log of a failure.
    QByteArray ende;
    const auto lesen = [&] {
        const QByteArray b = proc.readAllStandardOutput();
        if (b.isEmpty())
            return;
        qCDebug(lcShellUtils).noquote() << QString::fromLocal8Bit(b).trimmed();
        ende = (ende + b).right(2000);
    };
    QObject::connect(&proc, &QProcess::readyReadStandardOutput, lesen);
    QEventLoop loop;
    QObject::connect(&proc, &QProcess::finished, &loop, &QEventLoop::quit);

    proc.start(program, arguments);
    if (!proc.waitForStarted(-1)) {
        qCWarning(lcShellUtils).noquote() << "cannot start" << program << ":" << proc.errorString();
        return false;
    }
    proc.closeWriteChannel();
    if (gestartet)
        gestartet(proc.processId());
    if (proc.state() != QProcess::NotRunning)
        loop.exec();
    if (proc.state() != QProcess::NotRunning) {
        // The application is ending: the tool may be writing a database, so it is
        // allowed to finish rather than killed.
        qCWarning(lcShellUtils).noquote() << "application ends while" << program << "runs; waiting for it";
        proc.waitForFinished(-1);
    }
    lesen();
    exitCode = proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
    if (exitCode != 0)
        qCWarning(lcShellUtils).noquote() << program << "ended with" << exitCode << ":" << QString::fromLocal8Bit(ende).trimmed();
    return true;
}

QStringList suchPfade()
{
    QStringList r;
    // An empty entry would mean the current folder: not searched.
    for (const QString& p : qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        r << p;
    return r;
}

QString GetFirebirdInstanceDir()
{
    return GetFirebirdInstanceDir(AppPaths::installationIni(), suchPfade());
}

QString GetFirebirdInstanceDir(const QString& iniFileName, const QStringList& searchPaths)
{
    const QString gesetzt = IniFile(iniFileName).readString(QStringLiteral("Datenbank"), QStringLiteral("Gbak")).trimmed();
    if (!gesetzt.isEmpty())
        return gesetzt;
    // findExecutable searches the PATH when given no folders.
    if (searchPaths.isEmpty())
        return {};
    return QStandardPaths::findExecutable(QStringLiteral("gbak"), searchPaths);
}

}
