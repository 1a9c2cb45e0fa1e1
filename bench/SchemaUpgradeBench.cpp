// Cost of the start-up schema upgrade on an up-to-date database, beside a bare
// connect: every connect runs the upgrade, so its catalogue checks must stay cheap.
// BM_ConnectAndUpgrade: the catalogue was found complete before (the schema steps
// are skipped, the data steps run); BM_ConnectAndFullUpgrade: the remembered
// check is removed first, so every schema step asks the catalogue.
// BM_ConnectAndCheckBare is the reference of BM_ConnectAndUpgrade: a connect that
// reads what anyone must read to vouch for schema and rows, by plain queries
// (the catalogue select compared with a value kept in memory, and one select of
// the rows the data steps look at), and writes nothing. BM_ConnectBare checks
// nothing at all.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/schema/Schemastand.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>

#include <benchmark/benchmark.h>

using namespace domv;

namespace {
QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("bench.fdb"));
}

// The rows the data steps look at, each as "nothing to do": seed rows, template
// charts, the VAT row, the run-number generator above its rows, the default
// special-property terms, the mail-password column's width and no stored password.
const char* const kDatenSql =
    "select case when exists (select 1 from STATUS where NR = 1) or exists (select 1 from VERWALTER) then 1 else 0 end, "
    "case when not exists (select 1 from STATUS where NR = 1) or exists (select 1 from MUSTERKR where MKRNR between 1 "
    "and 11) then 1 else 0 end, "
    "case when exists (select 1 from USTSAETZE where NR = 1) then 1 else 0 end, "
    "case when gen_id(UEBDTA_LBNR_GEN, 0) >= (select coalesce(max(LBNR), 0) from UEBDTA) then 1 else 0 end, "
    "case when exists (select 1 from SEVERTRAG_STD where ONR = 0) then 1 else 0 end, "
    "case when (select f.RDB$FIELD_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = "
    "rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = 'VERWALTER' and rf.RDB$FIELD_NAME = 'MAILPASSWORT') >= 255 "
    "and not exists (select 1 from VERWALTER where MAILPASSWORT <> '') "
    "and not exists (select 1 from EMAIL_KONTEN where PASS <> '') then 1 else 0 end "
    "from RDB$DATABASE";

// The reference's check: the catalogue's values as one text, and whether every
// data condition holds.
struct BarePruefung {
    QString katalog;
    bool datenInOrdnung = false;
};

BarePruefung barePruefung(Database& db)
{
    BarePruefung p;
    {
        Query q(db, schema::catalogueFingerprintSql());
        q.exec();
        QStringList teile;
        if (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                teile << q.value(i).toString();
        q.close();
        p.katalog = teile.join(u'/');
    }
    Query q(db, QString::fromLatin1(kDatenSql));
    q.exec();
    p.datenInOrdnung = q.next();
    for (int i = 0; p.datenInOrdnung && i < q.columnCount(); ++i)
        p.datenInOrdnung = q.value(i).toInt() == 1;
    q.close();
    return p;
}

// Once, outside the timing: the program finds the catalogue known and nothing
// to repair, and the reference reads the same catalogue values and finds every
// data condition met. Returns the catalogue text the reference compares with.
QString gleicherBefund(const QString& path)
{
    TMain_DM dm;
    dm.mainDatabase.open(path);
    dm.UpgradeSchema();
    dm.UpgradeSchema();
    if (dm.SchemaSchritteGeprueft || !dm.SchemaUpgradeFehler.isEmpty())
        throw std::runtime_error("the program does not find the catalogue known and complete");
    const QString katalog = schema::catalogueFingerprint(dm.mainDatabase);
    const BarePruefung p = barePruefung(dm.mainDatabase);
    dm.mainDatabase.close();
    if (p.katalog != katalog || !p.datenInOrdnung)
        throw std::runtime_error("the reference does not read the same catalogue or finds rows to repair");
    return katalog;
}
}

static void BM_ConnectBare(benchmark::State& state)
{
    const QString path = databaseFile();
    for (auto _ : state) {
        TMain_DM dm;
        dm.mainDatabase.open(path);
        dm.mainDatabase.close();
    }
}
BENCHMARK(BM_ConnectBare)->Unit(benchmark::kMillisecond);

static void BM_ConnectAndUpgrade(benchmark::State& state)
{
    const QString path = databaseFile();
    for (auto _ : state) {
        TMain_DM dm;
        dm.mainDatabase.open(path);
        dm.UpgradeSchema();
        dm.mainDatabase.close();
    }
}
BENCHMARK(BM_ConnectAndUpgrade)->Unit(benchmark::kMillisecond);

static void BM_ConnectAndCheckBare(benchmark::State& state)
{
    const QString path = databaseFile();
    QString bekannt;
    try {
        bekannt = gleicherBefund(path);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) {
        TMain_DM dm;
        dm.mainDatabase.open(path);
        const BarePruefung p = barePruefung(dm.mainDatabase);
        if (p.katalog != bekannt || !p.datenInOrdnung)
            state.SkipWithError("catalogue or rows changed");
        dm.mainDatabase.close();
    }
}
BENCHMARK(BM_ConnectAndCheckBare)->Unit(benchmark::kMillisecond);

static void BM_ConnectAndFullUpgrade(benchmark::State& state)
{
    const QString path = databaseFile();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(schema::fullCheckFile());
        state.ResumeTiming();
        TMain_DM dm;
        dm.mainDatabase.open(path);
        dm.UpgradeSchema();
        dm.mainDatabase.close();
    }
}
BENCHMARK(BM_ConnectAndFullUpgrade)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
