// Dataset::open of 20,000 bookings beside the raw Query fetch of the same rows
// into memory, on the database of a firm of 100 houses.
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

const char* const kSelect = "select first 20000 BNR, DATUM, WDATUM, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BELEGNR, TEXT, "
                            "BETRAG, MWST, OPBETRAG, SPLITNR, LBNR from BUCHUNG order by BNR";

Database* database = nullptr;

void BM_RawQueryFetch(benchmark::State& state)
{
    for (auto _ : state) {
        Query q(*database, QLatin1String(kSelect));
        q.exec();
        std::vector<QVariantList> rows;
        const int n = q.columnCount();
        while (q.next()) {
            QVariantList r;
            r.reserve(n);
            for (int i = 0; i < n; ++i)
                r.append(q.value(i));
            rows.push_back(std::move(r));
        }
        benchmark::DoNotOptimize(rows.data());
        state.counters["rows"] = double(rows.size());
    }
}

void BM_DatasetOpen(benchmark::State& state)
{
    Dataset ds(*database, QStringLiteral("BuchIBDataSet"), QLatin1String(kSelect));
    for (auto _ : state) {
        ds.open();
        benchmark::DoNotOptimize(ds.recordCount());
        state.counters["rows"] = ds.recordCount();
        ds.close();
    }
}

}

BENCHMARK(BM_RawQueryFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatasetOpen)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::prepareBenchEnvironment();
    {
        Database db;
        db.open(bench::firmDatabase(bench::FirmSize{}));
        database = &db;
        bench::runBenchmarks(argc, argv);
        database = nullptr;
    }
    return 0;
}
