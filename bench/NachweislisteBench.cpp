// The evidence list of a house with 100,000 records, filtered by folder and search
// text: the list's statement for the filter read into the shared evidence
// dataset, every value read once, beside a plain select with the same conditions
// and the same order (newest first) whose rows are kept as lists of values and
// read once the same way. Once, outside the timing, both give the same rows and
// values; then interleaved rounds, min and median beside the goal.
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
constexpr double kZiel = 1.2;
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

std::vector<QVariantList> plain(Database& db)
{
    Query q(db, QStringLiteral("select * from NACHWEIS where DATUM is not null and OBJEKT = :O and ARCHIV_TREE_NR = :A and "
                               "(BETREFF containing :S or BEMERKUNG containing :S) order by DATUM desc, ZEIT desc, NR desc"));
    q.bind(QStringLiteral("O"), 1);
    q.bind(QStringLiteral("A"), 10001);
    q.bind(QStringLiteral("S"), QStringLiteral("heizung"));
    q.exec();
    return bench::zeilenBehalten(q);
}
}

static void BM_NachweislisteImWechsel(benchmark::State& state)
{
    Verbindung v;
    Dataset& ds = v.dm2->NWIBDataSet;
    {
        Nachweisliste::oeffnen(*v.dm2, filter());
        ds.fetchAll();
        const QStringList p = bench::mitTypen(ds), r = bench::mitTypen(plain(v.dm.mainDatabase));
        if (p.size() != kTreffer)
            bench::verschiedeneErgebnisse(QStringLiteral("the list holds %1 records, not %2").arg(p.size()).arg(kTreffer));
        if (const QString u = bench::ersterUnterschied(p, r); !u.isEmpty())
            bench::verschiedeneErgebnisse(u);
    }
    bench::imWechsel(
        state, "BM_NachweislisteImWechsel",
        [&] {
            Nachweisliste::oeffnen(*v.dm2, filter());
            ds.fetchAll();
            const int spalten = int(ds.fieldNames().size());
            for (int z = 0; z < ds.recordCount(); ++z)
                for (int c = 0; c < spalten; ++c)
                    benchmark::DoNotOptimize(ds.value(z, c));
        },
        [&] {
            const std::vector<QVariantList> rows = plain(v.dm.mainDatabase);
            for (const QVariantList& row : rows)
                for (const QVariant& w : row) {
                    QVariant kopie = w;
                    benchmark::DoNotOptimize(kopie);
                }
        },
        kZiel);
    ds.close();
}
BENCHMARK(BM_NachweislisteImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
