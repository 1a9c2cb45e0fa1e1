// The booking view of the main window on a firm of 100 houses with 1,000,000
// bookings over ten years: one house and all houses for the last 90 days, beside
// a plain select of the same rows and columns whose rows are kept: one select
// that reads the bookings of the period with their accounts and builds the same
// texts, marks and amounts as the view "Alle Buchungen (Split)" shows them, in
// interleaved rounds. Once, outside the timing, the values of both are compared.
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/BookingView.h"

#include <QCoreApplication>
#include <QCryptographicHash>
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

// The same rows and columns by a plain select: every booking of the period that
// the view "Alle Buchungen (Split)" lists, its accounts joined and its texts
// built as the view shows them, in the view's column types.
#define DOMV_PLAIN_COLUMNS                                                                                            \
    "select B.BNR, B.DATUM, B.WDATUM, cast(nullif(iif(B.ONRSOLL = 0, B.ONRHABEN, B.ONRSOLL), 0) as smallint), "      \
    "B.BELEGNR, "                                                                                                    \
    "cast(substring(trim(coalesce(KS.KNRSTR, B.KSTRSOLL, B.KSOLL)) || ' ' || coalesce(KS.KBEZ, '') "                 \
    "  || iif(B.BANKNRSOLL is null, '', ' ' || coalesce(B.BSTRSOLL, '')) from 1 for 120) as varchar(120)), "         \
    "B.TEXT, B.BETRAG, cast(B.MWST as float), "                                                                      \
    "cast(substring(trim(coalesce(KH.KNRSTR, B.KSTRHABEN, B.KHABEN)) || ' ' || coalesce(KH.KBEZ, '') "               \
    "  || iif(B.BANKNRHABEN is null, '', ' ' || coalesce(B.BSTRHABEN, '')) from 1 for 120) as varchar(120)), "       \
    "cast(case when B.SPLITNR is not null then iif(coalesce(B.OPBETRAG, 0) <> 0, 'OP..', '..') "                     \
    "  when B.ARTOP > 0 and B.ARTSOLL = 1 and B.ARTHABEN = 20 "                                                      \
    "    and (B.ARTOP = B.BNR or exists (select 1 from BUCHUNG F where F.BNR = B.ARTOP and F.ARTOP = B.ARTOP)) "      \
    "  then '..' when B.OPBETRAG is not null then 'OP' else '' end as char(5)), "                                    \
    "B.OPBETRAG, B.LBNR from BUCHUNG B "                                                                             \
    "left join KONTEN KS on KS.ONR = B.ONRSOLL and KS.KNR = B.KSOLL "                                                \
    "left join KONTEN KH on KH.ONR = B.ONRHABEN and KH.KNR = B.KHABEN "
const char* const kPlain = DOMV_PLAIN_COLUMNS "where B.DATUM >= :ABDATUM and B.BETRAG <> 0 order by B.BNR desc";
const char* const kPlainHouse = DOMV_PLAIN_COLUMNS
    "where B.DATUM >= :ABDATUM and B.BETRAG <> 0 and (B.ONRSOLL = :H or B.ONRHABEN = :H) order by B.BNR desc";
#undef DOMV_PLAIN_COLUMNS

struct Totals {
    int rows = 0;
    double sum = 0;
    QByteArray sha1; // over every value of every row, in order
};

// A value as both sides give it (a CHAR column's padding aside).
void hashValue(QCryptographicHash& h, const QVariant& v)
{
    h.addData((v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed()).toUtf8());
    h.addData("|");
}

// The rows of the plain select, each kept as a list of values as a plain
// reader keeps them (the view holds its rows too); with a hash, its totals.
QString plainSql(bool oneHouse)
{
    return QLatin1String(oneHouse ? kPlainHouse : kPlain);
}

void plainExec(Query& q, bool oneHouse)
{
    const BookingViewParams p = params(oneHouse, 2);
    q.bind(QStringLiteral("ABDATUM"), p.abDatum);
    if (oneHouse)
        q.bind(QStringLiteral("H"), p.aktHaus);
    q.exec();
}

Totals plainTotals(bool oneHouse)
{
    Query q(firm().db, plainSql(oneHouse));
    plainExec(q, oneHouse);
    Totals t;
    QCryptographicHash h(QCryptographicHash::Sha1);
    while (q.next()) {
        ++t.rows;
        t.sum += q.value(7).toDouble();
        for (int c = 0; c < q.columnCount(); ++c)
            hashValue(h, q.value(c));
        h.addData("\n");
    }
    t.sha1 = h.result();
    return t;
}

Totals viewTotals(Dataset& ds)
{
    Totals t;
    QCryptographicHash h(QCryptographicHash::Sha1);
    const int betrag = ds.fieldIndex(QStringLiteral("BETRAG"));
    for (int r = 0; r < ds.recordCount(); ++r) {
        t.sum += ds.data(ds.index(r, betrag), Qt::EditRole).toDouble();
        for (int c = 0; c < ds.columnCount(); ++c)
            hashValue(h, ds.data(ds.index(r, c), Qt::EditRole));
        h.addData("\n");
        ++t.rows;
    }
    t.sha1 = h.result();
    return t;
}

// The view as the window loads it (open() returns with the first screenful, the
// rest arrive in slices while the event loop runs) beside the plain select whose
// rows are kept, in interleaved rounds. The longest time the loop was held is
// the longest the window could not react. The values of both are compared once,
// before the rounds.
void runView(benchmark::State& state, bool oneHouse, const char* name)
{
    Dataset ds(firm().db, QStringLiteral("AktBuchIBQuery"));
    applyBookingViewParams(ds, params(oneHouse, 2));
    ds.open();
    ds.fetchAll();
    const Totals view = viewTotals(ds);
    ds.close();
    const Totals plain = plainTotals(oneHouse);
    if (view.rows != plain.rows || view.sha1 != plain.sha1)
        bench::verschiedeneErgebnisse(QStringLiteral("%1: the view gives %2 rows, the plain select %3%4")
                                          .arg(QLatin1String(name))
                                          .arg(view.rows)
                                          .arg(plain.rows)
                                          .arg(view.rows == plain.rows ? QStringLiteral(" with other values") : QString()));
    double firstMs = 0, longestMs = 0;
    int viewRows = 0;
    std::size_t plainRows = 0;
    bench::imWechsel(
        state, name,
        [&] {
            QElapsedTimer t;
            t.start();
            ds.open();
            firstMs = t.nsecsElapsed() / 1e6;
            double longest = firstMs;
            QEventLoop loop;
            QElapsedTimer gap;
            QTimer beat;
            beat.setInterval(1);
            QObject::connect(&beat, &QTimer::timeout, [&] {
                longest = std::max(longest, gap.nsecsElapsed() / 1e6);
                gap.restart();
            });
            QObject::connect(&ds, &Dataset::fetchFinished, &loop, &QEventLoop::quit);
            if (ds.isFetching()) {
                beat.start();
                gap.start();
                loop.exec();
            }
            longestMs = longest;
            viewRows = ds.recordCount();
        },
        [&] {
            Query q(firm().db, plainSql(oneHouse));
            plainExec(q, oneHouse);
            plainRows = bench::zeilenBehalten(q).size();
        },
        1.2, {}, [&] { ds.close(); });
    if (viewRows != view.rows || int(plainRows) != view.rows)
        bench::verschiedeneErgebnisse(QStringLiteral("%1: a round read another number of rows").arg(QLatin1String(name)));
    state.counters["rows"] = view.rows;
    state.counters["first_screen_ms"] = firstMs;
    state.counters["longest_block_ms"] = longestMs;
    state.counters["sum"] = view.sum;
}

void BM_ViewOneHouse90DaysImWechsel(benchmark::State& state) { runView(state, true, "booking view, house 17, last 90 days"); }
void BM_ViewAllHouses90DaysImWechsel(benchmark::State& state) { runView(state, false, "booking view, all houses, last 90 days"); }

}

BENCHMARK(BM_ViewOneHouse90DaysImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_ViewAllHouses90DaysImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, theFirm);
}
