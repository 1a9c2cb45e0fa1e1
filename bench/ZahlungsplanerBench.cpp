// The payment planner's list over 10,000 payment dates, 1,000 of them split
// groups of three rows (7,000 singles and 3,000 group rows), all in one year of
// one administrator's ten houses: the list of the whole year (singles and heads
// with the group totals) beside the bare way to the same rows and totals, in
// interleaved rounds.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "receivables/Zahlungstermine.h"

#include <benchmark/benchmark.h>
#include <vector>
#include <memory>

using namespace domv;

namespace {

constexpr int kTermine = 10000;
constexpr int kGruppen = 1000;
constexpr double kZiel = 1.2;

void fillDates(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
    for (int onr = 1; onr <= 10; ++onr)
        db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (:ONR, 'Haus', 0, 1%2)").arg(gaCols, gaVals),
                   {{QStringLiteral("ONR"), onr}});
    // Singles first, then the groups: the head's number is the group's SPLITNR.
    db.execute(QStringLiteral(
        "execute block as declare i integer = 0; declare z integer; declare k integer; declare j integer; declare d date; "
        "begin while (i < %1) do begin "
        "z = next value for ZTERMIN_ZTNR_GEN; d = dateadd(mod(i, 365) day to date '2024-01-01'); "
        "insert into ZTERMIN (ZTNR, HAUS, TEXT, BETRAG, KONTO, GKONTO, KONTOSTR, GKONTOSTR, FAELLIG, SOLLUEB, LIEFNR, MWST, UART) "
        "values (:z, 1 + mod(:i, 10), 'Wartung ' || :i, 100 + mod(:i, 900), 4000, 1, '4000 Hausmeister', '70001 Elektro Blitz', "
        ":d, 'N', 70001, 19, 2); i = i + 1; end "
        "i = 0; while (i < %2) do begin k = next value for ZTERMIN_ZTNR_GEN; d = dateadd(mod(i, 365) day to date '2024-01-01'); "
        "j = 0; while (j < 3) do begin z = iif(j = 0, k, next value for ZTERMIN_ZTNR_GEN); "
        "insert into ZTERMIN (ZTNR, HAUS, TEXT, BETRAG, KONTO, GKONTO, KONTOSTR, GKONTOSTR, FAELLIG, SOLLUEB, LIEFNR, MWST, UART, SPLITNR) "
        "values (:z, 1 + mod(:i, 10), 'Heizung ' || :i, 50 + :j * 25, 4000 + :j * 100, 1, '4000 Hausmeister', '70001 Elektro Blitz', "
        ":d, 'N', 70001, 19, 2, :k); j = j + 1; end i = i + 1; end end")
                   .arg(kTermine - 3 * kGruppen)
                   .arg(kGruppen));
}

struct Runde {
    Database db;
    Runde()
    {
        db.open(bench::schemaDatabase(QStringLiteral("zahlungsplaner.fdb"), fillDates));
        db.scalar(QStringLiteral("select count(*), sum(BETRAG) from ZTERMIN")); // the pages in the cache for both
    }
};

Zahlungstermine::Filter jahr()
{
    Zahlungstermine::Filter f;
    f.zeitraum = 1;
    f.von = QDate(2024, 1, 1);
    f.bis = QDate(2024, 12, 31);
    f.verwNr = 1;
    return f;
}

// The same singles and heads read bare: one select with each group's total and
// count, every value taken into a plain row, the heads' text marked as the list does.
std::vector<Zahlungstermine::Zeile> bareZeilen(Database& db)
{
    Query q(db, QStringLiteral("select z.ZTNR, z.HAUS, z.TEXT, z.KONTOSTR, z.GKONTOSTR, z.FAELLIG, z.ERZEUGT, "
                               "iif(z.SPLITNR is null, z.BETRAG, (select sum(s.BETRAG) from ZTERMIN s where s.SPLITNR=z.ZTNR)), "
                               "iif(z.SPLITNR is null, 0, (select count(*) from ZTERMIN s where s.SPLITNR=z.ZTNR)) from ZTERMIN z "
                               "where (z.SPLITNR is null or z.ZTNR=z.SPLITNR) and z.BETRAG is not null and z.FAELLIG>=:VON "
                               "and z.FAELLIG<=:BIS and z.HAUS in (select ONR from OBJEKTE where VERWNR=1) "
                               "order by z.FAELLIG, z.ZTNR"));
    q.bind(QStringLiteral("VON"), QDate(2024, 1, 1));
    q.bind(QStringLiteral("BIS"), QDate(2024, 12, 31));
    q.exec();
    std::vector<Zahlungstermine::Zeile> l;
    while (q.next()) {
        Zahlungstermine::Zeile z;
        z.ztnr = q.value(0).toInt();
        z.haus = q.value(1).toInt();
        z.text = q.value(2).toString().trimmed();
        z.kontoStr = q.value(3).toString().trimmed();
        z.gkontoStr = q.value(4).toString().trimmed();
        z.faellig = q.value(5).toDate();
        z.erzeugt = q.value(6).toDate();
        z.betrag = q.value(7).toDouble();
        z.splitAnzahl = q.value(8).toInt();
        if (z.splitAnzahl > 0)
            z.text += QStringLiteral(" [Split: ") + QString::number(z.splitAnzahl) + u']';
        l.push_back(std::move(z));
    }
    return l;
}

template <class Liste>
QStringList texte(const Liste& l)
{
    QStringList t;
    for (const Zahlungstermine::Zeile& z : l)
        t << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                 .arg(z.ztnr)
                 .arg(z.haus)
                 .arg(z.text, z.kontoStr, z.gkontoStr, z.faellig.toString(Qt::ISODate), z.erzeugt.toString(Qt::ISODate))
                 .arg(z.betrag, 0, 'f', 2)
                 .arg(z.splitAnzahl);
    return t;
}

}

// The list and the bare select in interleaved rounds; rows compared once.
static void BM_PlannerListImWechsel(benchmark::State& state)
{
    Runde r;
    const QStringList p = texte(Zahlungstermine::laden(r.db, jahr()));
    if (const QString u = bench::ersterUnterschied(p, texte(bareZeilen(r.db))); !u.isEmpty())
        bench::verschiedeneErgebnisse(u);
    if (p.size() != kTermine - 2 * kGruppen)
        bench::verschiedeneErgebnisse(QStringLiteral("%1 rows listed instead of %2").arg(p.size()).arg(kTermine - 2 * kGruppen));
    state.counters["zeilen"] = double(p.size());
    bench::imWechsel(
        state, "payment planner, 10,000 dates", [&] { benchmark::DoNotOptimize(Zahlungstermine::laden(r.db, jahr()).size()); },
        [&] { benchmark::DoNotOptimize(bareZeilen(r.db).size()); }, kZiel);
    state.SetItemsProcessed(state.iterations() * (kTermine - 2 * kGruppen));
}
BENCHMARK(BM_PlannerListImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

int main(int argc, char** argv)
{
    return domv::bench::benchmarkMain(argc, argv);
}
