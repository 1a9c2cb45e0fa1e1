// Cost of the start-up schema upgrade on an up-to-date database, beside a bare
// connect: every connect runs the upgrade, so its catalogue checks must stay cheap.
#include "core/AppPaths.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/schema/SchemaScripts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {
QString databaseFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.path() + QStringLiteral("/bench.fdb");
        Database::create(path);
        TMain_DM dm;
        dm.mainDatabase.open(path);
        schema::createBaseline(dm.mainDatabase);
        dm.UpgradeSchema();
        dm.mainDatabase.commit();
        dm.mainDatabase.close();
        return path;
    }();
    return file;
}
}

static void BM_ConnectBare(benchmark::State& state)
{
    const QString path = databaseFile();
    for (auto _ : state) {
        TMain_DM dm;
        dm.mainDatabase.open(path);
        dm.mainDatabase.close();
    }
}
BENCHMARK(BM_ConnectBare)->Unit(benchmark::kMillisecond);

static void BM_ConnectAndUpgrade(benchmark::State& state)
{
    const QString path = databaseFile();
    for (auto _ : state) {
        TMain_DM dm;
        dm.mainDatabase.open(path);
        dm.UpgradeSchema();
        dm.mainDatabase.close();
    }
}
BENCHMARK(BM_ConnectAndUpgrade)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("DOMVIRA_HOME"))
        qputenv("DOMVIRA_HOME", (home.path() + QStringLiteral("/program")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("DOMVIRA_USERDATA"))
        qputenv("DOMVIRA_USERDATA", (home.path() + QStringLiteral("/user")).toLocal8Bit());
    AppPaths::prepareFirebirdEnvironment();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
