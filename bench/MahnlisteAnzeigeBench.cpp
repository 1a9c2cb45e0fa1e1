// The dunning list as the window opens it (TU1_DM.MahnlistIBQuery over
// GET_MAHNLISTE, key date today, every level, in the list's order, every row read
// as the item commands read it) on the firm of 100 houses with a million bookings, for
// one house and for all houses, beside a plain join of the same rows: the open
// items of both sides of a booking with their part's amount, the house's
// administrator, the account's name or else the tenant's or owner's, and the
// tenant's or owner's dunning block, in the list's order. Once, outside the
// timing, both give the same rows and values. Each round runs program and
// reference one after the other, in turn which goes first; the minimum and the
// median of the rounds and their ratio are printed beside the goal.
// The first screen: from the open of the list to its first 60 rows read, as the
// window waits for it (the list read in pages, the rest left to come), beside its
// goal in milliseconds.
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "receivables/Mahnliste.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

using namespace domv;

namespace {

// The whole list may take this many times the plain join.
constexpr double kZiel = 1.2;

struct Firma {
    Database db;
    std::unique_ptr<TU1_DM> u1;
    QDate heute;
    Firma()
    {
        bench::FirmSize size;
        size.bookings = 1000000;
        bench::FirmFacts facts;
        db.open(bench::firmDatabase(size, &facts));
        heute = facts.lastDay;
        u1 = std::make_unique<TU1_DM>(db);
        db.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG")); // the pages in the cache for both
    }
};

Firma* geteilt = nullptr;

Mahnliste::Auswahl auswahl(int onr)
{
    Mahnliste::Auswahl a;
    a.onr = onr;
    a.abDatum = geteilt->heute;
    a.mahnenAb = 5.0;
    return a;
}

std::vector<Mahnliste::Posten> programm(const Mahnliste::Auswahl& a)
{
    Dataset& ds = geteilt->u1->MahnlistIBQuery;
    ds.close();
    Mahnliste::parameterSetzen(ds, a);
    ds.open();
    std::vector<Mahnliste::Posten> out = Mahnliste::posten(ds);
    ds.close();
    geteilt->db.commitRetaining();
    return out;
}

// One side of a booking as an open item of a tenant or owner, with the amount
// still open (a split item's from its SPLITBUCH row).
QString seite(const char* onr, const char* knr, const char* andererKnr)
{
    return QStringLiteral(
               "select B.%1 as ONR, B.%2 as KNR, B.DATUM, B.ZZDATUM, B.MAHNSTUFE, B.TEXT, B.OPNR, "
               "iif(B.SPLITNR is null, B.OPBETRAG, S.OPBETRAG) as OFFEN "
               "from BUCHUNG B left join SPLITBUCH S on S.BNR = B.SPLITNR "
               "where B.%1 between :VON and :BIS and B.%2 between 100000 and 299999 %3 "
               "and B.OPNR = B.BNR and B.OPBETRAG is not null and B.DATUM + 0 <= :AB")
        .arg(QLatin1String(onr), QLatin1String(knr),
             andererKnr ? QStringLiteral("and B.%1 not between 100000 and 299999").arg(QLatin1String(andererKnr)) : QString());
}

QString bareSelect()
{
    return QStringLiteral(
               "select X.ONR, X.KNR, "
               "iif(X.KNR < 200000, 'B', 'E') || '.' || substring(cast(X.KNR as varchar(6)) from 2 for 3) || '.' "
               "  || substring(cast(X.KNR as varchar(6)) from 5 for 2) || ' ' "
               "  || coalesce(nullif(trim(K.KBEZ), ''), iif(X.KNR < 200000, trim(W.BNAME), trim(A.ENAME)), ''), "
               "X.DATUM, X.ZZDATUM, X.MAHNSTUFE, X.TEXT, iif(X.KNR < 200000, W.BMAHNSPERRE, E.EMAHNSPERRE), X.OPNR, X.OFFEN "
               "from (%1 union all %2) X "
               "left join OBJEKTE O on O.ONR = X.ONR "
               "left join KONTEN K on K.ONR = X.ONR and K.KNR = X.KNR "
               "left join BEWOHNER W on W.ONR = X.ONR and W.KNR = X.KNR "
               "left join EIGENTUEMER E on E.ONR = X.ONR and E.KNR = X.KNR "
               "left join EIGADR A on A.EIGNR = E.EIGNR "
               "where X.OFFEN > 0 and (X.OFFEN > :AB_BETRAG or X.OFFEN < :AB_BETRAG2) "
               "and (:VERW = -1 or O.VERWNR = :VERW) "
               "order by 1, 2, 4 desc, 6")
        .arg(seite("ONRSOLL", "KSOLL", nullptr), seite("ONRHABEN", "KHABEN", "KSOLL"));
}

std::vector<Mahnliste::Posten> referenz(const Mahnliste::Auswahl& a)
{
    Query q(geteilt->db, bareSelect());
    q.bind(QStringLiteral("VON"), a.onr < 0 ? 1 : a.onr);
    q.bind(QStringLiteral("BIS"), a.onr < 0 ? 999 : a.onr);
    q.bind(QStringLiteral("AB"), a.abDatum);
    q.bind(QStringLiteral("AB_BETRAG"), a.mahnenAb);
    q.bind(QStringLiteral("AB_BETRAG2"), -a.mahnenAb);
    q.bind(QStringLiteral("VERW"), a.verwNr);
    q.exec();
    std::vector<Mahnliste::Posten> out;
    while (q.next()) {
        Mahnliste::Posten p;
        p.onr = q.value(0).toInt();
        p.knr = q.value(1).toInt();
        p.knrstr = q.value(2).toString().trimmed();
        p.datum = q.value(3).toDate();
        p.zzdatum = q.value(4).toDate();
        const QVariant s = q.value(5);
        p.stufe = s.isNull() ? QVariant() : QVariant(s.toInt());
        p.text = q.value(6).toString().trimmed();
        p.sperre = q.value(7).toString().trimmed();
        p.opnr = q.value(8).toInt();
        p.betrag = q.value(9).toDouble();
        out.push_back(std::move(p));
    }
    q.close();
    geteilt->db.commitRetaining();
    return out;
}

QString text(const Mahnliste::Posten& p)
{
    return QStringList{QString::number(p.onr), QString::number(p.knr), p.knrstr, p.datum.toString(Qt::ISODate),
                       p.zzdatum.toString(Qt::ISODate), p.stufe.isNull() ? QStringLiteral("<null>") : p.stufe.toString(),
                       p.text, p.sperre, QString::number(p.opnr), QString::number(p.betrag, 'f', 2)}
        .join(u'|');
}

// The same rows and values in the same order of the sort key (house, account,
// date descending, level); rows equal in the key may come in either order.
void vergleichen(const Mahnliste::Auswahl& a)
{
    QStringList schluesselP, schluesselR, zeilenP, zeilenR;
    for (const Mahnliste::Posten& p : programm(a)) {
        zeilenP << text(p);
        schluesselP << zeilenP.last().section(u'|', 0, 1) + u'|' + zeilenP.last().section(u'|', 3, 3) + u'|'
                           + zeilenP.last().section(u'|', 5, 5);
    }
    for (const Mahnliste::Posten& p : referenz(a)) {
        zeilenR << text(p);
        schluesselR << zeilenR.last().section(u'|', 0, 1) + u'|' + zeilenR.last().section(u'|', 3, 3) + u'|'
                           + zeilenR.last().section(u'|', 5, 5);
    }
    QString u = bench::ersterUnterschied(schluesselP, schluesselR);
    if (u.isEmpty()) {
        zeilenP.sort();
        zeilenR.sort();
        u = bench::ersterUnterschied(zeilenP, zeilenR);
    }
    if (!u.isEmpty())
        bench::verschiedeneErgebnisse(u);
}

void gegenReferenz(benchmark::State& state, int onr, const char* name)
{
    const Mahnliste::Auswahl a = auswahl(onr);
    vergleichen(a);
    std::vector<double> p, r;
    size_t zeilen = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        double tp = 0, tr = 0;
        const bool programmZuerst = p.size() % 2 == 0;
        for (int schritt = 0; schritt < 2; ++schritt) {
            const bool istProgramm = (schritt == 0) == programmZuerst;
            t.start();
            const std::vector<Mahnliste::Posten> liste = istProgramm ? programm(a) : referenz(a);
            const double s = double(t.nsecsElapsed()) / 1e9;
            benchmark::DoNotOptimize(liste.data());
            (istProgramm ? tp : tr) = s;
            zeilen = liste.size();
        }
        p.push_back(tp);
        r.push_back(tr);
        state.SetIterationTime(tp);
    }
    const double pMin = *std::min_element(p.begin(), p.end()), rMin = *std::min_element(r.begin(), r.end());
    const double pMed = bench::median(p), rMed = bench::median(r);
    state.counters["posten"] = double(zeilen);
    state.counters["programm_min_ms"] = pMin * 1e3;
    state.counters["programm_median_ms"] = pMed * 1e3;
    state.counters["referenz_min_ms"] = rMin * 1e3;
    state.counters["referenz_median_ms"] = rMed * 1e3;
    state.counters["verhaeltnis_min"] = pMin / rMin;
    state.counters["verhaeltnis_median"] = pMed / rMed;
    state.counters["ziel"] = kZiel;
    std::printf("%s: %zu rows, %zu rounds; program min %.1f ms, median %.1f ms; plain join min %.1f ms, median %.1f ms; "
                "ratio min %.2fx, median %.2fx (goal <= %.1fx: %s)\n",
                name, zeilen, p.size(), pMin * 1e3, pMed * 1e3, rMin * 1e3, rMed * 1e3, pMin / rMin, pMed / rMed, kZiel,
                pMed / rMed <= kZiel ? "met" : "missed");
    std::fflush(stdout);
}

}

// The list of house 1.
static void BM_MahnlisteEinHausGegenJoin(benchmark::State& state)
{
    gegenReferenz(state, 1, "Mahnliste house 1");
}
BENCHMARK(BM_MahnlisteEinHausGegenJoin)->Unit(benchmark::kMillisecond)->Iterations(21)->UseManualTime();

// "Alle Häuser" of every administrator.
static void BM_MahnlisteAlleHaeuserGegenJoin(benchmark::State& state)
{
    gegenReferenz(state, -1, "Mahnliste all houses");
}
BENCHMARK(BM_MahnlisteAlleHaeuserGegenJoin)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

namespace {

// The rows of the window's first screen.
constexpr int kErsteSeite = 60;

// From the open of the list to its first screen's rows read, as the window waits
// for it; the goal is a time (the list's first screen shows at once), not a ratio.
void ersterBildschirm(benchmark::State& state, int onr, const char* name, double zielMs)
{
    const Mahnliste::Auswahl a = auswahl(onr);
    Dataset& ds = geteilt->u1->MahnlistIBQuery;
    std::vector<double> t;
    int zeilen = 0;
    for (auto _ : state) {
        ds.close();
        Mahnliste::parameterSetzen(ds, a);
        ds.setFetchInPages(kErsteSeite);
        QElapsedTimer uhr;
        uhr.start();
        ds.open();
        ds.setFetchInPages(0);
        zeilen = std::min(kErsteSeite, ds.recordCount());
        for (int r = 0; r < zeilen; ++r)
            for (int c = 0; c < int(ds.fieldNames().size()); ++c)
                benchmark::DoNotOptimize(ds.value(r, c));
        const double s = double(uhr.nsecsElapsed()) / 1e9;
        t.push_back(s);
        state.SetIterationTime(s);
        ds.close();
        geteilt->db.commitRetaining();
    }
    const double mn = *std::min_element(t.begin(), t.end()) * 1e3, med = bench::median(t) * 1e3;
    state.counters["zeilen"] = zeilen;
    state.counters["min_ms"] = mn;
    state.counters["median_ms"] = med;
    state.counters["ziel_ms"] = zielMs;
    std::printf("%s, first screen (%d rows): %zu rounds; min %.1f ms, median %.1f ms (goal < %.0f ms: %s)\n", name, zeilen,
                t.size(), mn, med, zielMs, med < zielMs ? "met" : "missed");
    std::fflush(stdout);
}

}

static void BM_MahnlisteEinHausErsterBildschirm(benchmark::State& state)
{
    ersterBildschirm(state, 1, "Mahnliste house 1", 100);
}
BENCHMARK(BM_MahnlisteEinHausErsterBildschirm)->Unit(benchmark::kMillisecond)->Iterations(11)->UseManualTime();

static void BM_MahnlisteAlleHaeuserErsterBildschirm(benchmark::State& state)
{
    ersterBildschirm(state, -1, "Mahnliste all houses", 1000);
}
BENCHMARK(BM_MahnlisteAlleHaeuserErsterBildschirm)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, geteilt);
}
