// "Kontostände aktualisieren" (the data repairs and the recomputation of all
// houses) on a firm of 500 houses with 1,000,000 bookings, beside a bare select
// of the rows it reads (bookings, accounts, tenants, owners, houses) in the same
// run. Every repetition starts from a fresh copy of the database.
#include "accounting/KontostaendeAktualisieren.h"
#include "bench/support/BenchMain.h"
#include "bench/support/ProgrammKopie.h"
#include "core/db/Database.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace domv;

namespace {

const QString& firma()
{
    static const QString datei = bench::firmDatabase(bench::wholeDatabaseRunSize());
    return datei;
}

// A fresh copy, its pages read once so that both benchmarks meet a warm cache.
std::unique_ptr<bench::ProgrammKopie> kopie()
{
    auto k = std::make_unique<bench::ProgrammKopie>(firma());
    k->db().scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG"));
    return k;
}

void BM_BareSelectDerGelesenenZeilen(benchmark::State& state)
{
    qint64 zeilen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto k = kopie();
        state.ResumeTiming();
        zeilen = 0;
        for (const char* t : {"BUCHUNG", "KONTEN", "BEWOHNER", "EIGENTUEMER", "OBJEKTE", "BUCHZAHL", "OBJBANKEN"}) {
            Query q(k->db(), QStringLiteral("select * from %1").arg(QLatin1String(t)));
            q.exec();
            while (q.next())
                ++zeilen;
        }
        state.PauseTiming();
        k.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(zeilen);
}

void BM_KontostaendeAktualisieren(benchmark::State& state)
{
    bool ok = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto k = kopie();
        state.ResumeTiming();
        const auto e = KontostaendeAktualisieren(k->db(), nullptr, 1).ausfuehren(-1);
        ok = e.ok;
        if (!ok)
            state.SkipWithError(e.meldung.toStdString().c_str());
        state.PauseTiming();
        k.reset();
        state.ResumeTiming();
    }
    state.counters["ok"] = ok ? 1 : 0;
}

}

BENCHMARK(BM_BareSelectDerGelesenenZeilen)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_KontostaendeAktualisieren)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
