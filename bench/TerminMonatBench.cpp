// The calendar's month sheet over 5,000 appointments, 200 of them weekly series:
// the appointments of the shown weeks loaded with their series expanded and laid
// out in the month grid as the page draws it, beside a bare select of the same
// rows in the same run. Each round runs both one after the other, in turn which
// goes first; the minimum and the median of the rounds and their ratio are
// printed beside the goal.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "bench/support/WidgetBenchMain.h"
#include "core/db/Database.h"
#include "crm/TerminAnsichtDaten.h"
#include "crm/TerminKalenderRegeln.h"
#include "crm/ui/TerminPlaner.h"

#include <benchmark/benchmark.h>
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
    int kaesten = 0, zeilen = 0;
    bench::imWechsel(
        state, "Monatsansicht", [&] { kaesten = programm(u); }, [&] { zeilen = referenz(u); }, kZiel);
    if (kaesten == 0 || zeilen == 0) {
        state.SkipWithError("nothing shown");
        return;
    }
    state.counters["kaesten"] = kaesten;
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_MonatsansichtGegenSelect)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theUmgebung);
}
