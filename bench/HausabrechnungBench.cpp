// The house statements of 100 houses (HAUSABR_EA, one house after the other, on
// cash and on accrual basis) for the last year of a firm with 1,000,000
// bookings, beside a bare select of the same year's bookings of those houses.
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/db/Database.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

Database* database = nullptr;
QDate von, bis;

bench::FirmSize firma()
{
    bench::FirmSize s;
    s.houses = 100;
    s.unitsPerHouse = 20;
    s.bookings = 1000000;
    return s;
}

void BM_BareSelectDesJahres(benchmark::State& state)
{
    for (auto _ : state) {
        qint64 zeilen = 0;
        Query q(*database, QStringLiteral("select ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, MWST, DATUM from BUCHUNG "
                                          "where DATUM between :V and :B"));
        q.bind(QStringLiteral("V"), von);
        q.bind(QStringLiteral("B"), bis);
        q.exec();
        while (q.next())
            ++zeilen;
        state.counters["rows"] = double(zeilen);
    }
}

void BM_HausabrechnungAllerHaeuser(benchmark::State& state)
{
    const QString ist = state.range(0) ? QStringLiteral("J") : QStringLiteral("N");
    for (auto _ : state) {
        qint64 zeilen = 0;
        Query q(*database, QStringLiteral("select * from HAUSABR_EA (:DTVON, :DTBIS, :VON_ONR, :BIS_ONR, 'N', 'J', 'J', 'N', 2, "
                                          ":DTBISPLUS, :IST) order by EA, AUS, KVERTEILUNG, KLASSE, KNRSTR, KNR"));
        for (int onr = 1; onr <= firma().houses; ++onr) {
            q.bind({{QStringLiteral("DTVON"), von}, {QStringLiteral("DTBIS"), bis}, {QStringLiteral("VON_ONR"), onr},
                    {QStringLiteral("BIS_ONR"), onr}, {QStringLiteral("DTBISPLUS"), bis.addDays(1)}, {QStringLiteral("IST"), ist}});
            q.exec();
            while (q.next())
                ++zeilen;
            q.close();
        }
        state.counters["rows"] = double(zeilen);
    }
}

}

BENCHMARK(BM_BareSelectDesJahres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HausabrechnungAllerHaeuser)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::prepareBenchEnvironment();
    {
        bis = QDate(firma().lastDay.year() - 1, 12, 31);
        von = QDate(bis.year(), 1, 1);
        Database db;
        db.open(bench::firmDatabase(firma()));
        database = &db;
        bench::runBenchmarks(argc, argv);
        database = nullptr;
    }
    return 0;
}
