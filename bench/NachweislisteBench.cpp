// The evidence list of a house with 100,000 records, filtered by folder and search
// text: the list's own statement read into the shared evidence dataset beside a
// bare select of the same rows, in the same run.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "correspondence/Nachweisliste.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <benchmark/benchmark.h>

using namespace domv;

namespace {
constexpr int kNachweise = 100000;
// Every tenth record in folder 10001, every fifth of those with "Heizung" in its subject.
constexpr int kTreffer = kNachweise / 10 / 5;

void fuellen(Database& db)
{
    const bench::GaSpalten ga = bench::objekteGaSpalten();
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR") + ga.namen + QStringLiteral(") values (1, 'Lindenhof', 2, 1")
               + ga.nullen + QStringLiteral(")"));
    Query q(db, QStringLiteral("insert into NACHWEIS (NR, DATUM, ZEIT, WOTAG, BETREFF, ERLEDIGT, OBJEKT, ARCHIV_TREE_NR, BEMERKUNG, "
                               "DOKUMENT) values (:NR, :D, '10:00', 'Mo', :B, 'N', 1, :A, :M, :DOK)"));
    for (int i = 1; i <= kNachweise; ++i) {
        const bool ordner = i % 10 == 0;
        q.bind(QStringLiteral("NR"), i);
        q.bind(QStringLiteral("D"), QDate(2000, 1, 1).addDays(i % 7000));
        q.bind(QStringLiteral("B"), ordner && i % 50 == 0 ? QStringLiteral("Wartung Heizung %1").arg(i)
                                                          : QStringLiteral("Schreiben an Mieter %1").arg(i));
        q.bind(QStringLiteral("A"), ordner ? 10001 : 10002 + i % 5);
        q.bind(QStringLiteral("M"), QStringLiteral("Bemerkung zum Vorgang %1").arg(i));
        q.bind(QStringLiteral("DOK"), QStringLiteral("/daten/nachweise/dokument%1.pdf").arg(i));
        q.exec();
    }
}

QString datenbank()
{
    return bench::schemaDatabase(QStringLiteral("nachweise.fdb"), fuellen);
}

Nachweisliste::Filter filter()
{
    Nachweisliste::Filter f;
    f.onr = 1;
    f.ordnerNr = 10001;
    f.suche = QStringLiteral("heizung");
    return f;
}

struct Verbindung {
    TMain_DM dm;
    std::unique_ptr<TDM_2> dm2;
    Verbindung()
    {
        dm.mainDatabase.open(datenbank());
        dm2 = std::make_unique<TDM_2>(dm.mainDatabase);
    }
};
}

// The bare reference: the same rows by a plain select with the same conditions.
static void BM_BareSelect(benchmark::State& state)
{
    Verbindung v;
    for (auto _ : state) {
        Query q(v.dm.mainDatabase, QStringLiteral("select * from NACHWEIS where OBJEKT = :O and ARCHIV_TREE_NR = :A and "
                                                  "(BETREFF containing :S or BEMERKUNG containing :S)"));
        q.bind(QStringLiteral("O"), 1);
        q.bind(QStringLiteral("A"), 10001);
        q.bind(QStringLiteral("S"), QStringLiteral("heizung"));
        q.exec();
        int n = 0;
        while (q.next())
            ++n;
        if (n != kTreffer)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond);

// The list's own statement through a plain query (what the dataset adds is the rest).
static void BM_ListenabfrageBar(benchmark::State& state)
{
    Verbindung v;
    const Nachweisliste::Abfrage a = Nachweisliste::abfrage(filter());
    for (auto _ : state) {
        Query q(v.dm.mainDatabase, QStringLiteral("select * from NACHWEIS") + a.bedingung);
        q.bind(a.params);
        q.exec();
        int n = 0;
        while (q.next())
            ++n;
        if (n != kTreffer)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_ListenabfrageBar)->Unit(benchmark::kMillisecond);

// The list's query as the window runs it, every row read.
static void BM_Nachweisliste(benchmark::State& state)
{
    Verbindung v;
    Dataset& ds = v.dm2->NWIBDataSet;
    for (auto _ : state) {
        Nachweisliste::oeffnen(*v.dm2, filter());
        ds.fetchAll();
        if (ds.recordCount() != kTreffer)
            state.SkipWithError("wrong row count");
    }
    ds.close();
}
BENCHMARK(BM_Nachweisliste)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
