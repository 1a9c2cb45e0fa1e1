#include "bench/support/SchemaDatabase.h"

#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/schema/SchemaScripts.h"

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
    Database::create(path);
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
