// Cost of the start-up schema upgrade on an up-to-date database, beside a bare
// connect: every connect runs the upgrade, so its catalogue checks must stay cheap.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"

#include <benchmark/benchmark.h>

using namespace domv;

namespace {
QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("bench.fdb"));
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
    return bench::benchmarkMain(argc, argv);
}
