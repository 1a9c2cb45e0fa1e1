// The calendar's month sheet over 5,000 appointments, 200 of them weekly series:
// the appointments of the shown weeks loaded with their series expanded and laid
// out in the month grid as the page draws it,
// - beside the same work done the plain way: the same rows by a plain select,
//   each series expanded by libical's iterator directly (started where the shown
//   days begin unless it counts its occurrences), its exceptions left out, the
//   occurrences of the shown days sorted and put into their days; both give the
//   same occurrences, compared once (BM_MonatsansichtGegenGleicheArbeit, with the
//   goal);
// - and beside a bare select of the rows alone (BM_MonatsansichtGegenSelect).
// Each round runs both one after the other, in turn which goes first; the
// minimum and the median of the rounds and their ratio are printed.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "bench/support/WidgetBenchMain.h"
#include "core/db/Database.h"
#include "crm/TerminAnsichtDaten.h"
#include "crm/TerminKalenderRegeln.h"
#include "crm/ui/TerminPlaner.h"

#include <benchmark/benchmark.h>
#include <libical/ical.h>
#include <QStringList>
#include <algorithm>
#include <map>
#include <vector>

using namespace domv;

namespace {

constexpr int kTermine = 5000;
constexpr int kSerien = 200;
// Loading, expanding and laying out may take this many times the same work done plainly.
constexpr double kZiel = 1.2;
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

// The rows of the shown days as the page reads them: the series whatever their start.
QString zeilenSelect()
{
    return QStringLiteral("select NR, BEGINNT_AM, ENDET_AM, BETREFF, ORT, STATE, LABELCOLOR, STATUS, RECURRENCEINFO, "
                          "IDM1, IDM2, IDM3, IDM4, IDM5, IDM6, IDM7, IDM8, IDM9, IDM10, IDM11, IDM12 "
                          "from TERMINE_CRM where ISVORLAGE = 0 and ((RECURRENCEINFO is not null and BEGINNT_AM < :BIS) or "
                          "(BEGINNT_AM < :BIS and ENDET_AM >= :VON))");
}

// The same rows read by a bare select, nothing expanded or placed.
int referenz(Umgebung& u)
{
    Query q(u.db, zeilenSelect());
    q.bind(QStringLiteral("VON"), QDateTime(u.von, QTime(0, 0)));
    q.bind(QStringLiteral("BIS"), QDateTime(u.bis.addDays(1), QTime(0, 0)));
    q.exec();
    std::vector<QVariantList> zeilen;
    while (q.next())
        zeilen.push_back(q.row());
    return int(zeilen.size());
}

// One occurrence: its appointment and its start as wall-clock time.
using Vorkommen = std::pair<int, QDateTime>;

QDateTime wand(const icaltimetype& t)
{
    return QDateTime(QDate(t.year, t.month, t.day), t.is_date ? QTime(0, 0) : QTime(t.hour, t.minute, t.second), Qt::UTC);
}

icaltimetype ical(const QDateTime& d)
{
    icaltimetype t = icaltime_null_time();
    t.year = d.date().year();
    t.month = d.date().month();
    t.day = d.date().day();
    t.hour = d.time().hour();
    t.minute = d.time().minute();
    t.second = d.time().second();
    return t;
}

// The same rows, the series expanded by libical itself, the occurrences of the
// shown days sorted and put into their days.
std::vector<Vorkommen> gleicheArbeit(Umgebung& u, std::map<QDate, int>* proTag = nullptr)
{
    Query q(u.db, zeilenSelect());
    q.bind(QStringLiteral("VON"), QDateTime(u.von, QTime(0, 0)));
    q.bind(QStringLiteral("BIS"), QDateTime(u.bis.addDays(1), QTime(0, 0)));
    q.exec();
    const QDateTime von(u.von, QTime(0, 0), Qt::UTC), bis(u.bis.addDays(1), QTime(0, 0), Qt::UTC);
    std::vector<Vorkommen> r;
    while (q.next()) {
        const int nr = q.value(0).toInt();
        const QDateTime b = q.value(1).toDateTime(), e = q.value(2).toDateTime();
        const QDateTime beginn(b.date(), b.time(), Qt::UTC);
        const qint64 dauer = std::max<qint64>(0, beginn.secsTo(QDateTime(e.date(), e.time(), Qt::UTC)));
        const auto sichtbar = [&](const QDateTime& s) { return s < bis && (s.addSecs(dauer) > von || s >= von); };
        const QString text = q.value(8).toString();
        if (text.trimmed().isEmpty()) {
            if (sichtbar(beginn))
                r.emplace_back(nr, beginn);
            continue;
        }
        icalrecurrencetype regel {};
        std::vector<QDateTime> ausnahmen;
        for (const QString& zeile : text.split(u'\n', Qt::SkipEmptyParts)) {
            const QString z = zeile.trimmed();
            if (z.startsWith(QLatin1String("RRULE:")))
                regel = icalrecurrencetype_from_string(z.mid(6).toLatin1().constData());
            else if (z.startsWith(QLatin1String("EXDATE:")))
                for (const QString& w : z.mid(7).split(u','))
                    ausnahmen.push_back(wand(icaltime_from_string(w.trimmed().toLatin1().constData())));
        }
        icalrecur_iterator* it = icalrecur_iterator_new(regel, ical(beginn));
        if (!it)
            continue;
        if (regel.count == 0 && von.addSecs(-dauer) > beginn)
            icalrecur_iterator_set_start(it, ical(von.addSecs(-dauer)));
        for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t); t = icalrecur_iterator_next(it)) {
            const QDateTime v = wand(t);
            if (v >= bis)
                break;
            if (sichtbar(v) && std::find(ausnahmen.begin(), ausnahmen.end(), v) == ausnahmen.end())
                r.emplace_back(nr, v);
        }
        icalrecur_iterator_free(it);
    }
    std::stable_sort(r.begin(), r.end(), [](const Vorkommen& a, const Vorkommen& b) { return a.second < b.second; });
    std::map<QDate, int> tage;
    for (const Vorkommen& v : r)
        ++tage[v.second.date()];
    if (proTag)
        *proTag = std::move(tage);
    return r;
}

// The program's occurrences and the plain expansion's, as (appointment, start) pairs.
void vergleichen(Umgebung& u)
{
    QStringList p, r;
    for (const TerminVorkommen& t : TerminAnsichtDaten::laden(u.db, u.von, u.bis))
        p << QStringLiteral("%1 %2").arg(t.nr).arg(t.beginn.toString(Qt::ISODate));
    for (const Vorkommen& v : gleicheArbeit(u))
        r << QStringLiteral("%1 %2").arg(v.first).arg(v.second.toString(Qt::ISODate));
    p.sort();
    r.sort();
    if (p.isEmpty())
        bench::verschiedeneErgebnisse(QStringLiteral("the program shows no occurrence"));
    if (const QString d = bench::ersterUnterschied(p, r); !d.isEmpty())
        bench::verschiedeneErgebnisse(d);
}

}

static void BM_MonatsansichtGegenGleicheArbeit(benchmark::State& state)
{
    Umgebung& u = *theUmgebung;
    vergleichen(u);
    int kaesten = 0;
    bench::imWechsel(
        state, "Monatsansicht gegen gleiche Arbeit", [&] { kaesten = programm(u); }, [&] { benchmark::DoNotOptimize(gleicheArbeit(u)); },
        kZiel);
    state.counters["kaesten"] = kaesten;
}
BENCHMARK(BM_MonatsansichtGegenGleicheArbeit)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();

static void BM_MonatsansichtGegenSelect(benchmark::State& state)
{
    Umgebung& u = *theUmgebung;
    int kaesten = 0, zeilen = 0;
    bench::imWechsel(
        state, "Monatsansicht gegen Select", [&] { kaesten = programm(u); }, [&] { zeilen = referenz(u); }, 0);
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
