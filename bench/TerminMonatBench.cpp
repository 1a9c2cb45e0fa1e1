// The calendar's month sheet over 5,000 appointments, 200 of them weekly series:
// the appointments of the shown weeks loaded with their series expanded and laid
// out in the month grid as the page draws it, beside a bare select of the same
// rows in the same run. Each round runs both one after the other, in turn which
// goes first; the minimum and the median of the rounds and their ratio are
// printed beside the goal.
#include "bench/support/SchemaDatabase.h"
#include "bench/support/WidgetBenchMain.h"
#include "core/db/Database.h"
#include "crm/TerminAnsichtDaten.h"
#include "crm/TerminKalenderRegeln.h"
#include "crm/ui/TerminPlaner.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

using namespace domv;

namespace {

constexpr int kTermine = 5000;
constexpr int kSerien = 200;
// Loading, expanding and laying out may take this many times the bare select.
constexpr double kZiel = 3.0;
const QDate kDatum(2026, 5, 18);

void fuellen(Database& db)
{
    Query q(db, QStringLiteral("insert into TERMINE_CRM (NR, STATUS, BETREFF, ORT, BEGINNT_AM, ENDET_AM, RECURRENCEINFO, ISVORLAGE, "
                               "STATE, LABELCOLOR, IDM1, EVENTTYPE, SERIE) values (:NR, 0, :B, :O, :VON, :BIS, :R, 0, :S, :L, 1, :T, :T)"));
    const QString tage[] = {QStringLiteral("MO"), QStringLiteral("TU"), QStringLiteral("WE"), QStringLiteral("TH"), QStringLiteral("FR")};
    for (int nr = 1; nr <= kTermine; ++nr) {
        const bool serie = nr <= kSerien;
        // Single appointments spread over the year's working days, series started the year before.
        const QDate tag = serie ? QDate(2025, 1, 6).addDays((nr * 7) % 350) : QDate(2026, 1, 1).addDays((nr * 37) % 365);
        const QDateTime beginn(tag, QTime(7 + nr % 11, (nr % 4) * 15));
        QVariant regel;
        if (serie) {
            regel = nr % 2 ? QStringLiteral("RRULE:FREQ=WEEKLY;BYDAY=%1").arg(tage[nr % 5])
                           : QStringLiteral("RRULE:FREQ=WEEKLY;INTERVAL=1;COUNT=120;BYDAY=%1,%2").arg(tage[nr % 5], tage[(nr + 2) % 5]);
        }
        q.bind({{QStringLiteral("NR"), nr},
                {QStringLiteral("B"), QStringLiteral("Termin %1 Hauptstraße").arg(nr)},
                {QStringLiteral("O"), QStringLiteral("Haus %1").arg(nr % 100)},
                {QStringLiteral("VON"), beginn},
                {QStringLiteral("BIS"), beginn.addSecs(60 * (30 + 30 * (nr % 4)))},
                {QStringLiteral("R"), regel},
                {QStringLiteral("S"), nr % 4},
                {QStringLiteral("L"), nr % 7 ? QVariant(0x90A0E7 + nr % 26) : QVariant()},
                {QStringLiteral("T"), serie ? QVariant(1) : QVariant(0)}});
        q.exec();
    }
}

struct Umgebung {
    Database db;
    TerminPlaner planer;
    QDate von, bis;
    Umgebung()
    {
        db.open(bench::schemaDatabase(QStringLiteral("termine_monat.fdb"), fuellen));
        planer.resize(1200, 700);
        planer.setAnsicht(TerminPlaner::Monat);
        TerminKalenderRegeln::zeitraum(TerminKalenderRegeln::Monat, kDatum, von, bis);
    }
};
Umgebung* theUmgebung = nullptr;

// As the page: the rows of the shown weeks, series expanded, laid out in the grid.
int programm(Umgebung& u)
{
    const QList<TerminVorkommen> termine = TerminAnsichtDaten::laden(u.db, u.von, u.bis);
    u.planer.setTermine(u.von, u.bis, kDatum, termine);
    return u.planer.anzahlKaesten();
}

// The same rows read by a bare select, nothing expanded or placed.
int referenz(Umgebung& u)
{
    Query q(u.db, QStringLiteral("select NR, BEGINNT_AM, ENDET_AM, BETREFF, ORT, STATE, LABELCOLOR, STATUS, RECURRENCEINFO, "
                                 "IDM1, IDM2, IDM3, IDM4, IDM5, IDM6, IDM7, IDM8, IDM9, IDM10, IDM11, IDM12 "
                                 "from TERMINE_CRM where ISVORLAGE = 0 and ((RECURRENCEINFO is not null and BEGINNT_AM < :BIS) or "
                                 "(BEGINNT_AM < :BIS and ENDET_AM >= :VON))"));
    q.bind(QStringLiteral("VON"), QDateTime(u.von, QTime(0, 0)));
    q.bind(QStringLiteral("BIS"), QDateTime(u.bis.addDays(1), QTime(0, 0)));
    q.exec();
    std::vector<QVariantList> zeilen;
    while (q.next())
        zeilen.push_back(q.row());
    return int(zeilen.size());
}

}

static void BM_MonatsansichtGegenSelect(benchmark::State& state)
{
    Umgebung& u = *theUmgebung;
    std::vector<double> p, r;
    int kaesten = 0, zeilen = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        double tp = 0, tr = 0;
        const bool programmZuerst = p.size() % 2 == 0;
        for (int schritt = 0; schritt < 2; ++schritt) {
            const bool istProgramm = (schritt == 0) == programmZuerst;
            t.start();
            if (istProgramm)
                kaesten = programm(u);
            else
                zeilen = referenz(u);
            (istProgramm ? tp : tr) = double(t.nsecsElapsed()) / 1e9;
        }
        p.push_back(tp);
        r.push_back(tr);
        state.SetIterationTime(tp);
    }
    if (kaesten == 0 || zeilen == 0) {
        state.SkipWithError("nothing shown");
        return;
    }
    const double pMin = *std::min_element(p.begin(), p.end()), rMin = *std::min_element(r.begin(), r.end());
    const double pMed = bench::median(p), rMed = bench::median(r);
    state.counters["kaesten"] = kaesten;
    state.counters["zeilen"] = zeilen;
    state.counters["programm_min_ms"] = pMin * 1e3;
    state.counters["programm_median_ms"] = pMed * 1e3;
    state.counters["referenz_min_ms"] = rMin * 1e3;
    state.counters["referenz_median_ms"] = rMed * 1e3;
    state.counters["verhaeltnis_median"] = pMed / rMed;
    state.counters["ziel"] = kZiel;
    std::printf("Monatsansicht: %d rows, %d boxes, %zu rounds; program min %.1f ms, median %.1f ms; bare select min %.1f ms, "
                "median %.1f ms; ratio min %.2fx, median %.2fx (goal <= %.1fx: %s)\n",
                zeilen, kaesten, p.size(), pMin * 1e3, pMed * 1e3, rMin * 1e3, rMed * 1e3, pMin / rMin, pMed / rMed, kZiel,
                pMed / rMed <= kZiel ? "met" : "missed");
    std::fflush(stdout);
}
BENCHMARK(BM_MonatsansichtGegenSelect)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theUmgebung);
}
