// The monthly debit run over 100 houses with 50 tenants each (rent and service
// charges from graduated steps) beside posting the same debit positions by direct
// calls of the posting routine, committing per house as the run does.
#include "accounting/Buchungsroutinen.h"
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "receivables/Sollstellungslauf.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace domv;

namespace {

constexpr int kHaeuser = 100;
constexpr int kMieter = 50;

// The firm database of 100 houses with 50 units each, with the tenants' names,
// due day and graduated rent and service charges added.
QString databaseFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        bench::FirmSize size;
        size.houses = kHaeuser;
        size.unitsPerHouse = kMieter;
        size.bookings = 20000;
        const QString path = dir.path() + QStringLiteral("/sollstellung.fdb");
        QFile::copy(bench::firmDatabase(size), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Database db;
        db.open(path);
        db.execute(QStringLiteral("update BEWOHNER set BNAME='Mieter', BVNAME='Max', SOLLTAG=3, BLASTJA='J', BMWSTAUSW='N', "
                                  "BMWSTSATZ=0, BEWSTATUS=0, VBEGINN=null, VENDE=null"));
        db.execute(QStringLiteral("delete from STAFFELVZ"));
        db.execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2) "
                                  "select ONR, KNR, 1, '2009-01-01', 480, '2010-01-01', 500 from BEWOHNER"));
        db.execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) "
                                  "select ONR, KNR, 3, '2009-01-01', 80 from BEWOHNER"));
        db.commit();
        db.close();
        return path;
    }();
    return file;
}

// A fresh copy of the database for each round, with the data modules on it.
struct Runde {
    QTemporaryDir dir;
    std::unique_ptr<TMain_DM> dm;
    std::unique_ptr<TU1_DM> u1;
    std::unique_ptr<TVars> vars;
    Runde()
    {
        const QString path = dir.path() + QStringLiteral("/runde.fdb");
        QFile::copy(databaseFile(), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        dm->mainDatabase.open(path);
        u1 = std::make_unique<TU1_DM>(dm->mainDatabase);
        vars = std::make_unique<TVars>();
        Vars = vars.get();
        Vars->AktVerwNr = 1;
        Vars->AlleObjekte = 1;
        Vars->MahnTage1 = 10;
        // the pages in the cache for both
        dm->mainDatabase.scalar(QStringLiteral("select count(*) from BEWOHNER"));
        dm->mainDatabase.scalar(QStringLiteral("select count(*), sum(BETRAG1) from STAFFELVZ"));
    }
    ~Runde()
    {
        u1.reset();
        dm->mainDatabase.close();
        Vars = nullptr;
        Main_DM = nullptr;
    }
};

int zaehlen(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from BUCHUNG where KSOLL>=100000 and DATUM>='2010-05-01' and DATUM<'2010-06-01'")).toInt();
}

}

static void BM_Sollstellungslauf(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto runde = std::make_unique<Runde>();
        state.ResumeTiming();
        Sollstellungslauf lauf(runde->dm->mainDatabase, *runde->vars, *runde->dm, *runde->u1, runde->u1->ASollMemData);
        lauf.Monat = 5;
        lauf.Jahr = 2010;
        lauf.AlleHaeuser = true;
        for (int onr = 1; onr <= kHaeuser; ++onr)
            lauf.HausListe.append(onr);
        if (lauf.Sollstellen(QString()) != Sollstellungslauf::Ausgang::Erstellt)
            state.SkipWithError("no debit positions");
        state.PauseTiming();
        state.counters["posten"] = lauf.Anzahl();
        state.counters["zeilen"] = zaehlen(runde->dm->mainDatabase);
        runde.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kHaeuser * kMieter);
}
BENCHMARK(BM_Sollstellungslauf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same debit positions with the amounts known beforehand.
static void BM_DirectSollstellungBuchen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto runde = std::make_unique<Runde>();
        state.ResumeTiming();
        Database& db = runde->dm->mainDatabase;
        Buchungsroutinen routinen(db, *runde->vars);
        int n = 0;
        for (int onr = 1; onr <= kHaeuser; ++onr) {
            UnitOfWork uow(db);
            runde->vars->LoadVZArten(onr, db);
            for (int w = 1; w <= kMieter; ++w) {
                Sollstellung s;
                s.ONR = onr;
                s.KNR = 100000 + w * 100;
                s.Datum = QDate(2010, 5, 3);
                s.Gewerblich = QStringLiteral("N");
                s.Total = 580.0;
                s.IsLastschr = QStringLiteral("J");
                s.Text = QStringLiteral("Miete 05.10 Mieter Max, Wohnung");
                s.LastBank = -1;
                s.VZArten = runde->vars->VZMieter;
                s.Betraege[1] = 500.0;
                s.Betraege[3] = 80.0;
                routinen.SollstellungBuchen(s);
                ++n;
            }
            uow.commit();
        }
        state.PauseTiming();
        state.counters["posten"] = n;
        state.counters["zeilen"] = zaehlen(db);
        runde.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kHaeuser * kMieter);
}
BENCHMARK(BM_DirectSollstellungBuchen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
