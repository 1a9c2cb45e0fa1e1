// Dataset::open of 20,000 bookings, every value then read once as a list shows
// it, beside the raw Query fetch of the same rows kept as lists of values and
// read once the same way, on the database of a firm of 100 houses. Once, outside
// the timing, both give the same rows and values; then program and reference in
// interleaved rounds, min and median beside the goal.
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr double kZiel = 1.2;

const char* const kSelect = "select first 20000 BNR, DATUM, WDATUM, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BELEGNR, TEXT, "
                            "BETRAG, MWST, OPBETRAG, SPLITNR, LBNR from BUCHUNG order by BNR";

Database* database = nullptr;

std::vector<QVariantList> rawRows()
{
    Query q(*database, QLatin1String(kSelect));
    q.exec();
    return bench::zeilenBehalten(q);
}

void BM_DatasetOpenImWechsel(benchmark::State& state)
{
    Dataset ds(*database, QStringLiteral("BuchIBDataSet"), QLatin1String(kSelect));
    {
        ds.open();
        const std::vector<QVariantList> raw = rawRows();
        const QStringList p = bench::mitTypen(ds), r = bench::mitTypen(raw);
        ds.close();
        if (const QString u = bench::ersterUnterschied(p, r); !u.isEmpty())
            bench::verschiedeneErgebnisse(u);
        state.counters["rows"] = double(raw.size());
    }
    bench::imWechsel(
        state, "Dataset open of 20,000 bookings",
        [&] {
            ds.open();
            const int spalten = int(ds.fieldNames().size());
            for (int z = 0; z < ds.recordCount(); ++z)
                for (int c = 0; c < spalten; ++c)
                    benchmark::DoNotOptimize(ds.value(z, c));
            ds.close();
        },
        [&] {
            const std::vector<QVariantList> rows = rawRows();
            for (const QVariantList& row : rows)
                for (const QVariant& v : row) {
                    QVariant kopie = v;
                    benchmark::DoNotOptimize(kopie);
                }
        },
        kZiel);
}

}

BENCHMARK(BM_DatasetOpenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::prepareBenchEnvironment();
    int rc = 0;
    {
        Database db;
        db.open(bench::firmDatabase(bench::FirmSize{}));
        database = &db;
        rc = bench::runBenchmarks(argc, argv);
        database = nullptr;
    }
    return rc;
}
