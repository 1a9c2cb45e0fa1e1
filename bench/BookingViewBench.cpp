// The booking view of the main window on a firm of 100 houses with 1,000,000
// bookings over ten years: one house and all houses for the last 90 days, beside
// a plain select of the same rows.
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/BookingView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace domv;

namespace {

bench::FirmSize firmSize()
{
    bench::FirmSize s;
    s.houses = 100;
    s.unitsPerHouse = 50;
    s.bookings = 1000000;
    return s;
}

struct Firm {
    bench::FirmFacts facts;
    QString path;
    Database db;
    Firm()
    {
        QElapsedTimer t;
        t.start();
        // DOMV_BENCH_DATABASE: a database of the same size made earlier (for a
        // comparison with the procedures it holds)
        path = qEnvironmentVariable("DOMV_BENCH_DATABASE");
        if (path.isEmpty()) {
            path = bench::firmDatabase(firmSize(), &facts);
        } else {
            facts.lastDay = firmSize().lastDay;
            facts.houses = firmSize().houses;
        }
        std::fprintf(stderr, "firm database: %d houses, %d bookings (%lld ms to build or find)\n", facts.houses,
                     facts.bookings, t.elapsed());
        db.open(path);
        facts.bookings = db.scalar(QStringLiteral("select count(*) from BUCHUNG")).toInt();
    }
};

Firm* theFirm = nullptr;
Firm& firm()
{
    return *theFirm;
}

BookingViewParams params(bool oneHouse, int anzeige)
{
    BookingViewChoice c;
    c.einHaus = oneHouse;
    c.aktONR = 17;
    c.anzeige = anzeige;
    c.zeitraum = 4; // last 90 days
    return bookingViewParams(c, QString(), firm().facts.lastDay);
}

// The same rows by a plain select: every booking of the period that the view
// "Alle Buchungen (Split)" lists.
const char* const kPlain =
    "select B.BNR, B.DATUM, B.WDATUM, B.ONRSOLL, B.BELEGNR, KS.KNRSTR, KS.KBEZ, B.TEXT, B.BETRAG, B.MWST, KH.KNRSTR, "
    "KH.KBEZ, B.OPBETRAG, B.LBNR from BUCHUNG B "
    "left join KONTEN KS on KS.ONR = B.ONRSOLL and KS.KNR = B.KSOLL "
    "left join KONTEN KH on KH.ONR = B.ONRHABEN and KH.KNR = B.KHABEN "
    "where B.DATUM >= :ABDATUM and B.BETRAG <> 0 order by B.BNR desc";
const char* const kPlainHouse =
    "select B.BNR, B.DATUM, B.WDATUM, B.ONRSOLL, B.BELEGNR, KS.KNRSTR, KS.KBEZ, B.TEXT, B.BETRAG, B.MWST, KH.KNRSTR, "
    "KH.KBEZ, B.OPBETRAG, B.LBNR from BUCHUNG B "
    "left join KONTEN KS on KS.ONR = B.ONRSOLL and KS.KNR = B.KSOLL "
    "left join KONTEN KH on KH.ONR = B.ONRHABEN and KH.KNR = B.KHABEN "
    "where B.DATUM >= :ABDATUM and B.BETRAG <> 0 and (B.ONRSOLL = :H or B.ONRHABEN = :H) order by B.BNR desc";

struct Totals {
    int rows = 0;
    double sum = 0;
    qint64 bnrs = 0;
};

Totals plainSelect(bool oneHouse)
{
    const BookingViewParams p = params(oneHouse, 2);
    Query q(firm().db, QLatin1String(oneHouse ? kPlainHouse : kPlain));
    q.bind(QStringLiteral("ABDATUM"), p.abDatum);
    if (oneHouse)
        q.bind(QStringLiteral("H"), p.aktHaus);
    q.exec();
    Totals t;
    while (q.next()) {
        ++t.rows;
        t.sum += q.value(8).toDouble();
        t.bnrs += q.value(0).toLongLong();
    }
    return t;
}

Totals viewTotals(Dataset& ds)
{
    Totals t;
    const int betrag = ds.fieldIndex(QStringLiteral("BETRAG")), bnr = ds.fieldIndex(QStringLiteral("BNR"));
    for (int r = 0; r < ds.recordCount(); ++r) {
        t.sum += ds.data(ds.index(r, betrag), Qt::EditRole).toDouble();
        t.bnrs += ds.data(ds.index(r, bnr), Qt::EditRole).toLongLong();
        ++t.rows;
    }
    return t;
}

// The view as the window loads it: open() returns with the first rows (the first
// screenful); the rest arrive in slices while the event loop runs. The longest
// time the loop was held is the longest the window could not react.
void runView(benchmark::State& state, bool oneHouse)
{
    Dataset ds(firm().db, QStringLiteral("AktBuchIBQuery"));
    applyBookingViewParams(ds, params(oneHouse, 2));
    double firstMs = 0, longestMs = 0, allMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ds.open();
        firstMs = t.nsecsElapsed() / 1e6;
        double longest = firstMs;
        QEventLoop loop;
        QElapsedTimer gap;
        gap.start();
        QTimer beat;
        beat.setInterval(1);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            longest = std::max(longest, gap.nsecsElapsed() / 1e6);
            gap.restart();
        });
        QObject::connect(&ds, &Dataset::fetchFinished, &loop, &QEventLoop::quit);
        if (ds.isFetching()) {
            beat.start();
            gap.restart();
            loop.exec();
        }
        allMs = t.nsecsElapsed() / 1e6;
        longestMs = longest;
        benchmark::DoNotOptimize(ds.recordCount());
        ds.close();
    }
    ds.open();
    ds.fetchAll();
    const Totals view = viewTotals(ds);
    const Totals plain = plainSelect(oneHouse);
    state.counters["rows"] = view.rows;
    state.counters["first_screen_ms"] = firstMs;
    state.counters["longest_block_ms"] = longestMs;
    state.counters["all_rows_ms"] = allMs;
    state.counters["equal_to_plain"] = view.rows == plain.rows && view.bnrs == plain.bnrs
            && std::abs(view.sum - plain.sum) < 0.005;
    state.counters["sum"] = view.sum;
}

void BM_ViewOneHouse90Days(benchmark::State& state) { runView(state, true); }
void BM_ViewAllHouses90Days(benchmark::State& state) { runView(state, false); }

void runPlain(benchmark::State& state, bool oneHouse)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(plainSelect(oneHouse).rows);
}
void BM_PlainSelectOneHouse90Days(benchmark::State& state) { runPlain(state, true); }
void BM_PlainSelectAllHouses90Days(benchmark::State& state) { runPlain(state, false); }

}

BENCHMARK(BM_PlainSelectOneHouse90Days)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_ViewOneHouse90Days)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlainSelectAllHouses90Days)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ViewAllHouses90Days)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, theFirm);
}
