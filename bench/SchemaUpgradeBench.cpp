// Cost of the start-up schema upgrade on an up-to-date database, beside a bare
// connect: every connect runs the upgrade, so its catalogue checks must stay cheap.
// BM_ConnectAndUpgrade: the catalogue was found complete before (the schema steps
// are skipped, the data steps run); BM_ConnectAndFullUpgrade: the remembered
// check is removed first, so every schema step asks the catalogue.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/schema/Schemastand.h"

#include <QFile>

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

static void BM_ConnectAndFullUpgrade(benchmark::State& state)
{
    const QString path = databaseFile();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(schema::fullCheckFile());
        state.ResumeTiming();
        TMain_DM dm;
        dm.mainDatabase.open(path);
        dm.UpgradeSchema();
        dm.mainDatabase.close();
    }
}
BENCHMARK(BM_ConnectAndFullUpgrade)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
