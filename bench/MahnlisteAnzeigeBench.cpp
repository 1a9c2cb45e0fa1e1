// The dunning list as the window opens it (TU1_DM.MahnlistIBQuery over
// GET_MAHNLISTE, key date today, every level, in the list's order, every row read
// as the item commands read it) on the firm of 100 houses with a million bookings, for
// one house and for all houses, beside plain selects of the same rows house by
// house: the open items of both sides of a booking with their part's amount, the
// account's name or else the tenant's or owner's, and the tenant's or owner's
// dunning block (read once per house), in the list's order. Once, outside the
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
#include <QHash>
#include <algorithm>
#include <malloc.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

using namespace domv;

namespace {

// The whole list may take this many times the plain selects.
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
               "where B.%1 = :H and B.%2 between 100000 and 299999 %3 "
               "and B.OPNR = B.BNR and B.OPBETRAG is not null and B.DATUM + 0 <= :AB")
        .arg(QLatin1String(onr), QLatin1String(knr),
             andererKnr ? QStringLiteral("and B.%1 not between 100000 and 299999").arg(QLatin1String(andererKnr)) : QString());
}

// A house's items of both sides in the list's order, nothing joined but the
// split part that holds a split item's open amount.
QString postenSelect()
{
    return QStringLiteral("select X.KNR, X.DATUM, X.ZZDATUM, X.MAHNSTUFE, X.TEXT, X.OPNR, X.OFFEN from (%1 union all %2) X "
                          "where X.OFFEN > 0 and (X.OFFEN > :AB_BETRAG or X.OFFEN < :AB_BETRAG2) "
                          "order by 1, 2 desc, 4")
        .arg(seite("ONRSOLL", "KSOLL", nullptr), seite("ONRHABEN", "KHABEN", "KSOLL"));
}

// The houses of the list, then per house its items and, once for the house,
// the accounts' names and the tenants' and owners' names and dunning blocks,
// put together in plain code: the list comes house by house in its order, as
// it must to show its first houses before the rest is read (one sort over
// every house's items would hold them back), and a name is read once per
// account, not once per item.
std::vector<Mahnliste::Posten> referenz(const Mahnliste::Auswahl& a)
{
    Database& db = geteilt->db;
    Query haeuser(db, QStringLiteral("select ONR from OBJEKTE where ONR between :VON and :BIS "
                                     "and (:VERW = -1 or VERWNR = :VERW) order by ONR"));
    haeuser.bind(QStringLiteral("VON"), a.onr < 0 ? 1 : a.onr);
    haeuser.bind(QStringLiteral("BIS"), a.onr < 0 ? 999 : a.onr);
    haeuser.bind(QStringLiteral("VERW"), a.verwNr);
    haeuser.exec();
    std::vector<int> onrs;
    while (haeuser.next())
        onrs.push_back(haeuser.value(0).toInt());
    Query posten(db, postenSelect());
    posten.bind(QStringLiteral("AB"), a.abDatum);
    posten.bind(QStringLiteral("AB_BETRAG"), a.mahnenAb);
    posten.bind(QStringLiteral("AB_BETRAG2"), -a.mahnenAb);
    Query konten(db, QStringLiteral("select KNR, KBEZ from KONTEN where ONR = :H and KNR between 100000 and 299999"));
    Query mieter(db, QStringLiteral("select KNR, BNAME, BMAHNSPERRE from BEWOHNER where ONR = :H"));
    Query eigentuemer(db, QStringLiteral("select E.KNR, A.ENAME, E.EMAHNSPERRE from EIGENTUEMER E "
                                         "left join EIGADR A on A.EIGNR = E.EIGNR where E.ONR = :H"));
    struct Person {
        QString name, sperre;
    };
    std::vector<Mahnliste::Posten> out;
    QHash<int, QString> kontoName;
    QHash<int, Person> personen;
    for (const int onr : onrs) {
        kontoName.clear();
        personen.clear();
        konten.bind(QStringLiteral("H"), onr);
        konten.exec();
        while (konten.next())
            if (const QString n = konten.value(1).toString().trimmed(); !n.isEmpty())
                kontoName.insert(konten.value(0).toInt(), n);
        for (Query* q : {&mieter, &eigentuemer}) {
            q->bind(QStringLiteral("H"), onr);
            q->exec();
            while (q->next())
                personen.insert(q->value(0).toInt(), {q->value(1).toString().trimmed(), q->value(2).toString().trimmed()});
        }
        posten.bind(QStringLiteral("H"), onr);
        posten.exec();
        int knr = -1;
        QString knrstr, sperre;
        while (posten.next()) {
            Mahnliste::Posten p;
            p.onr = onr;
            p.knr = posten.value(0).toInt();
            if (p.knr != knr) {
                knr = p.knr;
                const Person person = personen.value(knr);
                const QString ziffern = QString::number(knr);
                knrstr = (knr < 200000 ? QStringLiteral("B.") : QStringLiteral("E.")) + ziffern.mid(1, 3) + u'.' + ziffern.mid(4, 2)
                    + u' ' + kontoName.value(knr, person.name);
                sperre = person.sperre;
            }
            p.knrstr = knrstr.trimmed();
            p.datum = posten.value(1).toDate();
            p.zzdatum = posten.value(2).toDate();
            const QVariant stufe = posten.value(3);
            p.stufe = stufe.isNull() ? QVariant() : QVariant(stufe.toInt());
            p.text = posten.value(4).toString().trimmed();
            p.sperre = sperre;
            p.opnr = posten.value(5).toInt();
            p.betrag = posten.value(6).toDouble();
            out.push_back(std::move(p));
        }
    }
    db.commitRetaining();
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
    QString ergebnis;
    bench::zielPruefen(name, pMed / rMed, pMin / rMin, kZiel, &ergebnis);
    std::printf("%s: %zu rows, %zu rounds; program min %.1f ms, median %.1f ms; plain selects min %.1f ms, median %.1f ms; "
                "ratio min %.2fx, median %.2fx (%s)\n",
                name, zeilen, p.size(), pMin * 1e3, pMed * 1e3, rMin * 1e3, rMed * 1e3, pMin / rMin, pMed / rMed,
                qPrintable(ergebnis));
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
BENCHMARK(BM_MahnlisteAlleHaeuserGegenJoin)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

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
    if (med >= zielMs)
        bench::zielVerfehlt(name);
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

namespace {

// The list may hold this many times the memory of its rows held plainly.
constexpr double kZielSpeicher = 1.3;

// The bytes the program's heap has handed out.
double heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

}

// The memory the all-houses list holds once every row is read, beside the same
// rows held plainly (the reference's items, as a program reading them bare keeps
// them); in rounds, program and reference in turn, the minimum of each side.
static void BM_MahnlisteAlleHaeuserSpeicher(benchmark::State& state)
{
    const Mahnliste::Auswahl a = auswahl(-1);
    Dataset& ds = geteilt->u1->MahnlistIBQuery;
    std::vector<double> p, r;
    int zeilen = 0;
    for (auto _ : state) {
        const bool programmZuerst = p.size() % 2 == 0;
        for (int schritt = 0; schritt < 2; ++schritt) {
            if ((schritt == 0) == programmZuerst) {
                ds.close();
                malloc_trim(0);
                const double vorher = heapInUse();
                Mahnliste::parameterSetzen(ds, a);
                ds.open();
                ds.fetchAll();
                geteilt->db.commitRetaining();
                p.push_back(heapInUse() - vorher);
                zeilen = ds.recordCount();
                ds.close();
            } else {
                malloc_trim(0);
                const double vorher = heapInUse();
                const std::vector<Mahnliste::Posten> liste = referenz(a);
                r.push_back(heapInUse() - vorher);
                benchmark::DoNotOptimize(liste.data());
            }
        }
        state.SetIterationTime(1);
    }
    const double pMin = bench::minimum(p) / 1e6, rMin = bench::minimum(r) / 1e6;
    state.counters["zeilen"] = zeilen;
    state.counters["programm_mb"] = pMin;
    state.counters["referenz_mb"] = rMin;
    state.counters["verhaeltnis"] = pMin / rMin;
    state.counters["ziel"] = kZielSpeicher;
    std::printf("Mahnliste all houses, memory held (%d rows): %zu rounds; list min %.1f MB, rows held plainly min %.1f MB; "
                "ratio %.2fx (goal <= %.1fx: %s)\n",
                zeilen, p.size(), pMin, rMin, pMin / rMin, kZielSpeicher, pMin / rMin <= kZielSpeicher ? "met" : "missed");
    std::fflush(stdout);
    if (pMin / rMin > kZielSpeicher)
        bench::zielVerfehlt("Mahnliste all houses, memory held");
}
BENCHMARK(BM_MahnlisteAlleHaeuserSpeicher)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, geteilt);
}
