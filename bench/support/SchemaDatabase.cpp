#include "bench/support/SchemaDatabase.h"

#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "bench/support/FirmDatabase.h"
#include "core/schema/SchemaScripts.h"
#include "core/schema/Schemastand.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <mutex>

namespace domv::bench {

QString schemaDatabase(const QString& name, const std::function<void(Database&)>& fill)
{
    static QTemporaryDir dir;
    static QHash<QString, QString> built;
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (const auto it = built.constFind(name); it != built.cend())
        return *it;
    const QString path = dir.path() + u'/' + name;
    // Without forced writes: a pair's commits would time the disk, not the work.
    ConnectOptions o;
    o.forcedWrites = 0;
    Database::create(path, o);
    TMain_DM dm;
    dm.mainDatabase.open(path);
    schema::createBaseline(dm.mainDatabase);
    dm.UpgradeSchema();
    if (fill)
        fill(dm.mainDatabase);
    dm.mainDatabase.commit();
    dm.mainDatabase.close();
    built.insert(name, path);
    return path;
}

QString cachedSchemaDatabase(const QString& name, int stand, const std::function<void(Database&)>& fill)
{
    const QString stem = QFileInfo(name).completeBaseName();
    const QByteArray key = (schema::ddlFilesHash() + u'/' + QString::number(stand)).toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(10));
    const QString folder = benchCacheFolder();
    const QString path = folder + u'/' + stem + u'-' + hash + QStringLiteral(".fdb");
    if (QFileInfo::exists(path))
        return path;
    for (const QString& old : QDir(folder).entryList({stem + QStringLiteral("-*.fdb")}, QDir::Files))
        QFile::remove(folder + u'/' + old);
    // Built under a temporary name: an interrupted build leaves no file that looks complete.
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    ConnectOptions o;
    o.forcedWrites = 0;
    Database::create(building, o);
    {
        TMain_DM dm;
        dm.mainDatabase.open(building);
        schema::createBaseline(dm.mainDatabase);
        dm.UpgradeSchema();
        if (fill)
            fill(dm.mainDatabase);
        dm.mainDatabase.commit();
        dm.mainDatabase.close();
    }
    if (!QFile::rename(building, path))
        throw DbError(QStringLiteral("%1 kann nicht angelegt werden.").arg(path));
    return path;
}

GaSpalten objekteGaSpalten()
{
    GaSpalten g;
    for (int n = 1; n <= 99; ++n) {
        g.namen += QStringLiteral(",GA%1").arg(n);
        g.nullen += QStringLiteral(",0");
    }
    return g;
}

}
