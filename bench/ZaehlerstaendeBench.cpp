// The carry-forward of the readings and the switch to consumption entry on a
// house of 999 accounts, each beside one bare update of the same rows. Each run
// is rolled back, so every iteration starts from the same readings.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "masterdata/Zaehlerstaende.h"

#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kKonten = 999;

void fuellen(Database& db)
{
    QString cols, vals;
    for (int n = 1; n <= 16; ++n) {
        cols += QStringLiteral(", ZANF%1, ZENDE%1, ZUMRECH%1").arg(n);
        vals += QStringLiteral(", :A, :E, 1");
    }
    Query q(db, QStringLiteral("insert into WZAEHLER (ID, ONR, KNR%1) values (:K, 1, :K%2)").arg(cols, vals));
    for (int i = 1; i <= kKonten; ++i) {
        q.bind({{"K", 100000 + i * 100}, {"A", 100.0 + i}, {"E", i % 3 == 0 ? 0.0 : 150.0 + i}});
        q.exec();
    }
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("zaehler.fdb"), fuellen);
}

QString alle(const QString& muster)
{
    QStringList t;
    for (int n = 1; n <= 16; ++n)
        t << QString(muster).replace(QStringLiteral("%n"), QString::number(n));
    return t.join(QStringLiteral(", "));
}

template <class F>
void lauf(benchmark::State& state, F arbeit)
{
    Database db;
    db.open(databaseFile());
    for (auto _ : state) {
        arbeit(db);
        state.PauseTiming();
        db.rollbackRetaining();
        state.ResumeTiming();
    }
    db.close();
}

}

static void BM_ZaehlerstaendeVortragen(benchmark::State& state)
{
    lauf(state, [](Database& db) { Zaehlerstaende::ZaehlerstaendeVortragen(db, 1, true); });
}
BENCHMARK(BM_ZaehlerstaendeVortragen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same rows given start := end, end := 0 by one plain statement.
static void BM_BareUpdateCarryForward(benchmark::State& state)
{
    const QString sql = QStringLiteral("update WZAEHLER set ") + alle(QStringLiteral("ZANF%n=ZENDE%n, ZENDE%n=0")) + QStringLiteral(" where ONR=1");
    lauf(state, [&sql](Database& db) { benchmark::DoNotOptimize(db.execute(sql)); });
}
BENCHMARK(BM_BareUpdateCarryForward)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_AufVerbrauchUmstellen(benchmark::State& state)
{
    lauf(state, [](Database& db) { Zaehlerstaende::aufVerbrauchUmstellen(db, 1); });
}
BENCHMARK(BM_AufVerbrauchUmstellen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same rows given end := end − start, start := 0 by one plain statement.
static void BM_BareUpdateConsumption(benchmark::State& state)
{
    const QString sql = QStringLiteral("update WZAEHLER set ") + alle(QStringLiteral("ZENDE%n=ZENDE%n-ZANF%n, ZANF%n=0")) + QStringLiteral(" where ONR=1");
    lauf(state, [&sql](Database& db) { benchmark::DoNotOptimize(db.execute(sql)); });
}
BENCHMARK(BM_BareUpdateConsumption)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
