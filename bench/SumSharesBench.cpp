// Key totals of a settlement run for a house of 500 units with five years of
// tenants, owners, person counts and meters, beside a bare read of the same rows.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kHouse = 1;
constexpr int kUnits = 500;

void fillHouse(Database& db)
{
    QString gaCols, gaVals, sCols, sVals;
    for (int n = 1; n <= 99; ++n) {
        gaCols += QStringLiteral(",GA%1").arg(n);
        gaVals += QStringLiteral(",0");
        sCols += QStringLiteral(",S%1").arg(n);
        sVals += QStringLiteral(",%1").arg(n % 7 + 1);
    }
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (:ONR, 'Bench', 2, 1%2)").arg(gaCols, gaVals), {{"ONR", kHouse}});
    Query konto(db, QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEW, KABRECHNEN, IHRABRVON, IHRABRBIS, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                   "values (:ONR, :KNR, :KNR, :KBEW, :M, :VON, :BIS, 0, 0, 0)"));
    Query anteil(db, QStringLiteral("insert into ANTEILE (ONR, KNR, HEIZKWHG, WIPLHEIZK%1) values (:ONR, :KNR, 0, 0%2)").arg(sCols, sVals));
    Query zaehler(db, QStringLiteral("insert into WZAEHLER (ONR, KNR, ZANF1, ZENDE1, ZUMRECH1, ZANF2, ZENDE2, ZUMRECH2, ZANF3, ZENDE3, ZUMRECH3, ZANF4, ZENDE4, ZUMRECH4) "
                                     "values (:ONR, :KNR, 100, 180, 1, 20, 35, 1.5, 5, 9, 10, 0, 12, 1)"));
    Query person(db, QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, PTNR, AB, ANZ) values (next value for PERSONEN_LFNR_GEN, :ONR, :KNR, 1, :AB, :ANZ)"));
    const QDate runFrom(2025, 1, 1), runTo(2025, 12, 31);
    auto account = [&](int knr, const QDate& von, const QDate& bis) {
        // Marked for the 2025 run when the occupancy reaches into it.
        const bool inRun = bis >= runFrom;
        konto.bind({{"ONR", kHouse}, {"KNR", knr}, {"KBEW", knr < 200000 ? "J" : "N"}, {"M", inRun ? 1 : 0},
                    {"VON", inRun ? std::max(von, runFrom) : QVariant()}, {"BIS", inRun ? std::min(bis, runTo) : QVariant()}});
        konto.exec();
        anteil.bind({{"ONR", kHouse}, {"KNR", knr}});
        anteil.exec();
        zaehler.bind({{"ONR", kHouse}, {"KNR", knr}});
        zaehler.exec();
        // A new person count every half year of the occupancy.
        for (QDate ab = von; ab <= bis; ab = ab.addMonths(6)) {
            person.bind({{"ONR", kHouse}, {"KNR", knr}, {"AB", ab}, {"ANZ", 1 + (knr + ab.month()) % 4}});
            person.exec();
        }
    };
    for (int e = 1; e <= kUnits; ++e) {
        const int base = 100000 + e * 100;
        account(base + 1, QDate(2021, 1, 1), QDate(2022, 12, 31));
        account(base + 2, QDate(2023, 1, 1), QDate(2025, 3, 31));
        account(base, QDate(2025, 4, 1), runTo);
        account(200000 + e * 100, QDate(2021, 1, 1), runTo);
    }
    db.commitRetaining();
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("bench.fdb"), fillHouse);
}

void useKeys(TVars& vars)
{
    auto use = [&](int n, int art, int zsumme = 0) {
        vars.Schluessel[size_t(n)].Nr = n;
        vars.Schluessel[size_t(n)].Art = art;
        vars.Schluessel[size_t(n)].ZSumme = zsumme;
        vars.Schluessel[size_t(n)].Verwendet = true;
    };
    use(1, 1);
    use(2, 2);
    use(3, 3);
    use(4, 4, 3);
    use(7, 2);
    use(50, 1);
    use(51, 2);
    use(54, 4, 12);
    vars.AbrNachkommastellen = 2;
    vars.AbrAuswArt = 1;
}

}

static void BM_SumShares(benchmark::State& state)
{
    TMain_DM dm;
    Main_DM = &dm;
    TVars vars;
    Vars = &vars;
    dm.mainDatabase.open(databaseFile());
    useKeys(vars);
    for (auto _ : state) {
        dm.SumShares(kHouse, QDate(2025, 12, 31));
        // By address: this library's DoNotOptimize on a double lvalue may hand it
        // through an integer register and leave garbage behind.
        benchmark::DoNotOptimize(&vars.Schluessel[2].Gesamt);
        benchmark::ClobberMemory();
    }
    state.counters["person_days_key2"] = vars.Schluessel[2].Gesamt;
    state.counters["meter_total_key4"] = vars.Schluessel[4].Gesamt;
    dm.mainDatabase.close();
    Vars = nullptr;
    Main_DM = nullptr;
}
BENCHMARK(BM_SumShares)->Unit(benchmark::kMillisecond);

// The rows the totals are built from, read once each without any computation.
static void BM_BareSelectOfTheSameRows(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    for (auto _ : state) {
        double sink = 0.0;
        for (const char* sql : {"select * from ANTEILE where ONR=1",
                                "select * from WZAEHLER where ONR=1",
                                "select anz, ab, ihrabrvon, ihrabrbis, personen.knr from personen, konten where konten.onr=1 "
                                "and personen.onr=konten.onr and personen.knr=konten.knr order by konten.knr, ab"}) {
            Query q(db, QLatin1String(sql));
            q.exec();
            while (q.next())
                sink += q.value(0).toDouble();
        }
        benchmark::DoNotOptimize(sink);
    }
    db.close();
}
BENCHMARK(BM_BareSelectOfTheSameRows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
