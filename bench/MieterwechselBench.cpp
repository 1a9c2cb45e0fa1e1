// A change of tenant in a house whose outgoing tenant has 100,000 bookings,
// beside a bare renumbering of the same rows the same way (the account row, then
// both sides of the bookings with the balance rule held off, as the program
// holds it off). Each run is rolled back, so every iteration starts from the
// same rows.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "masterdata/Beteiligtenwechsel.h"
#include "masterdata/Einheiten.h"

#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kBookings = 100000;

void fuellen(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (1, 'Bench', 0, 1%2)").arg(gaCols, gaVals));
    for (int e = 1; e <= 20; ++e)
        Einheiten::anlegen(db, 1, e);
    db.execute(QStringLiteral("update BEWOHNER set VBEGINN='2010-01-01', VENDE='2011-12-31' where ONR=1 and KNR=100100"));
    Query b(db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, DATUM) "
                               "values (:B, 1, 1, :S, :H, 10, :D)"));
    for (int i = 1; i <= kBookings; ++i) {
        // Rent claims and payments of the tenant among the other units' bookings.
        const bool mieter = i % 2 == 0;
        const int knr = mieter ? 100100 : 100000 + (i % 20 + 1) * 100;
        b.bind({{"B", i}, {"S", i % 4 == 0 ? 1200 : knr}, {"H", i % 4 == 0 ? knr : 60000}, {"D", QDate(2010, 1, 1).addDays(i % 700)}});
        b.exec();
    }
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("wechsel.fdb"), fuellen);
}

}

static void BM_Mieterwechsel(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    Beteiligtenwechsel::Bewohner b;
    b.onr = 1;
    b.enr = 1;
    b.beginn = QDate(2010, 1, 1);
    b.ende = QDate(2011, 12, 31);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Beteiligtenwechsel::bewohnerWechseln(db, b));
        state.PauseTiming();
        db.rollbackRetaining();
        state.ResumeTiming();
    }
    db.close();
}
BENCHMARK(BM_Mieterwechsel)->Unit(benchmark::kMillisecond)->Iterations(5);

// The account and its booking rows given the former number by plain statements,
// the bookings' balance rule held off while only their account numbers change.
static void BM_BareUpdateOfTheSameBookings(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    for (auto _ : state) {
        db.execute(QStringLiteral("update KONTEN set KNR = 100101, KNRSTR = 'B.001.01' where ONR = 1 and KNR = 100100"));
        db.scalar(QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'DOMV_OHNE_KONTOSTAND', '1') from rdb$database"));
        benchmark::DoNotOptimize(db.execute(QStringLiteral("update BUCHUNG set KSOLL = 100101 where ONRSOLL = 1 and KSOLL = 100100")));
        benchmark::DoNotOptimize(db.execute(QStringLiteral("update BUCHUNG set KHABEN = 100101 where ONRHABEN = 1 and KHABEN = 100100")));
        state.PauseTiming();
        db.rollbackRetaining();
        state.ResumeTiming();
    }
    db.close();
}
BENCHMARK(BM_BareUpdateOfTheSameBookings)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
