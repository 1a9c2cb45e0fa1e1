// Copying a house with 200 units and two snapshots of its shares and meter
// readings, beside a bare INSERT … SELECT of the same rows in the same run.
// Each copy is removed again (outside the timing), so every iteration starts
// from the same rows.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "masterdata/Einheiten.h"
#include "masterdata/HausKopie.h"
#include "masterdata/HausLoeschen.h"

#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kEinheiten = 200;

void fuellen(Database& db)
{
    QString gaCols, gaVals;
    for (int n = 1; n <= 99; ++n) {
        gaCols += QStringLiteral(",GA%1").arg(n);
        gaVals += QStringLiteral(",0");
    }
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (1, 'Bench', 2, 1%2)").arg(gaCols, gaVals));
    for (int e = 1; e <= kEinheiten; ++e)
        Einheiten::anlegen(db, 1, e);
    for (const char* stand : {"Stand 1", "Stand 2"}) {
        const SqlParams p{{QStringLiteral("B"), QString::fromLatin1(stand)}};
        db.execute(QStringLiteral("insert into ANTBACK (BEZ, ONR, ID) select :B, ONR, ID from ANTEILE where ONR = 1"), p);
        db.execute(QStringLiteral("insert into WZAEHLBA (BEZ, ONR, KNR, ID) select :B, ONR, KNR, ID from WZAEHLER where ONR = 1"), p);
    }
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("hauskopie.fdb"), fuellen);
}

}

static void BM_HausKopieren(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    for (auto _ : state) {
        HausKopie::kopieren(db, 1, 2);
        state.PauseTiming();
        HausLoeschen::loeschen(db, 2, false);
        state.ResumeTiming();
    }
    db.close();
}
BENCHMARK(BM_HausKopieren)->Unit(benchmark::kMillisecond)->Iterations(5);

// The unit, person, account, share, meter and snapshot rows copied by plain
// statements (new person IDs from the generator; the shares not re-pointed),
// with the insert rules skipping their work as during the copy.
static void BM_BareInsertSelectOfTheSameRows(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    for (auto _ : state) {
        db.scalar(QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'DOMV_HAUSKOPIE', 1) from rdb$database"));
        db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) select 2, KNR, KBEZ, KKLASSE, 0, 0, 0 from KONTEN where ONR = 1"));
        db.execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, BKNR, EKNR) select 2, ENR, EBEZ, BKNR, EKNR from WOHNUNG where ONR = 1"));
        db.execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, ID) select 2, KNR, ENR, gen_id(BEW_EIG_ID_GEN, 1) from BEWOHNER where ONR = 1"));
        db.execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR) select 2, KNR, ENR, gen_id(BEW_EIG_ID_GEN, 1), EIGNR from EIGENTUEMER where ONR = 1"));
        db.execute(QStringLiteral("insert into ANTEILE (ONR, KNR, ID) select 2, KNR, ID from ANTEILE where ONR = 1"));
        db.execute(QStringLiteral("insert into WZAEHLER (ONR, KNR, ID) select 2, KNR, ID from WZAEHLER where ONR = 1"));
        db.execute(QStringLiteral("insert into ANTBACK (BEZ, ONR, ID) select BEZ, 2, ID from ANTBACK where ONR = 1"));
        db.execute(QStringLiteral("insert into WZAEHLBA (BEZ, ONR, KNR, ID) select BEZ, 2, KNR, ID from WZAEHLBA where ONR = 1"));
        state.PauseTiming();
        db.scalar(QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'DOMV_HAUSKOPIE', null) from rdb$database"));
        db.rollbackRetaining();
        state.ResumeTiming();
    }
    db.close();
}
BENCHMARK(BM_BareInsertSelectOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
