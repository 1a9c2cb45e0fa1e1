// Posting 2,000 special-property items into the house ledgers: the batch of the
// posting page (every row its own unit of work, the list read per bank code)
// beside 2,000 direct calls of the posting routine in one unit of work. Both
// leave one booking per item, which the benchmarks check.
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "specialproperty/SEVRegeln.h"
#include "specialproperty/SEVSollBuchung.h"
#include "specialproperty/SEVVerbuchung.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace domv;

namespace {

constexpr int kHaeuser = 10;
constexpr int kVertraege = 20;
constexpr int kPostenJeVertrag = 10;
constexpr int kPosten = kHaeuser * kVertraege * kPostenJeVertrag;
const QString kBlz = QStringLiteral("12030000");

// The firm database with a contract per unit, the ten sub-accounts per house,
// every house bank under one bank code, and ten open items (kind 54) per contract.
QString databaseFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        bench::FirmSize size;
        size.houses = kHaeuser;
        size.unitsPerHouse = kVertraege;
        size.bookings = 2000;
        const QString path = dir.path() + QStringLiteral("/sevbuchen.fdb");
        QFile::copy(bench::firmDatabase(size), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Database db;
        db.open(path);
        db.execute(QStringLiteral("update or insert into EIGADR (EIGNR, ENAME, EVNAME) values (1, 'Eigentümer', 'Erna') matching (EIGNR)"));
        db.execute(QStringLiteral("update BANKEN set BLZ=:BLZ"), {{QStringLiteral("BLZ"), kBlz}});
        db.execute(QStringLiteral("update KONTEN set BANKNR=ONR where KNR=1000")); // each house's bank on its ledger account
        for (int onr = 1; onr <= kHaeuser; ++onr)
            for (const SqlParams& k : SEVRegeln::unterkonten(onr)) {
                QStringList cols, vals;
                for (auto it = k.cbegin(); it != k.cend(); ++it) {
                    cols << it.key();
                    vals << u':' + it.key();
                }
                db.execute(QStringLiteral("update or insert into KONTEN (%1) values (%2) matching (ONR, KNR)").arg(cols.join(u','), vals.join(u',')), k);
            }
        db.execute(QStringLiteral("insert into SEVERTRAG (ONR, SEVKNR, EIGKNR, EIGNR, DATUMVON, DATUMBIS, BELEGNR, SEVBANKNR, HGWEG) "
                                  "select ONR, KNR + 200000, KNR + 100000, 1, '1753-01-01', '5000-12-31', 0, ONR, 1 from BEWOHNER "
                                  "where KNR between 100000 and 199999 and mod(KNR, 100) = 0"));
        for (int i = 1; i <= kPostenJeVertrag; ++i)
            db.execute(QStringLiteral("insert into SEVMIETEN (BNR, ONR, KNR, SEVKNR, DATUM, BELEGNR, BETRAG, TEXT, JAHRMONAT, STATUS, "
                                      "SEVBANKNR, MWST) select gen_id(SEVMIETEN_BNR_GEN, 1), ONR, 54, SEVKNR, :D, :I, 10 + :I, "
                                      "'Reparatur ' || :I, 202405, 2, SEVBANKNR, 0 from SEVERTRAG"),
                       {{QStringLiteral("D"), QDate(2024, 5, i)}, {QStringLiteral("I"), i}});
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
    std::unique_ptr<TDM_2> dm2;
    std::unique_ptr<TVars> vars;
    Runde()
    {
        const QString path = dir.path() + QStringLiteral("/runde.fdb");
        QFile::copy(databaseFile(), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        dm->mainDatabase.open(path);
        vars = std::make_unique<TVars>();
        Vars = vars.get();
        Vars->AktVerwNr = 1;
        Vars->AlleObjekte = 1;
        Vars->Geldsymbol = QStringLiteral("€");
        Vars->SEVAusgabeArten = {QStringLiteral("Verwaltervergütung"), QStringLiteral("Hausgeld an WEG"),
                                 QStringLiteral("Zuführung Sonderrücklage"), QStringLiteral("Entnahmen (Miete an Eigentümer)"),
                                 QStringLiteral("Sonstige Ausgaben")};
        dm2 = std::make_unique<TDM_2>(dm->mainDatabase);
        DM_2 = dm2.get();
        dm->mainDatabase.scalar(QStringLiteral("select count(*), sum(BETRAG) from SEVMIETEN"));
    }
    ~Runde()
    {
        DM_2 = nullptr;
        dm2.reset();
        dm->mainDatabase.close();
        Vars = nullptr;
        Main_DM = nullptr;
    }
};

int gebucht(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from BUCHUNG where SEVKNR is not null and (KSOLL = 54 or KHABEN = 54)")).toInt();
}

}

static void BM_StapelBuchen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto runde = std::make_unique<Runde>();
        state.ResumeTiming();
        SEVSollBuchung r(runde->dm->mainDatabase, *runde->vars, *runde->dm2);
        const QList<SEVSollBuZeile> zeilen = r.SollBuListeLaden(kBlz, -1);
        const SEVStapelErgebnis e = r.StapelBuchen(zeilen, QDate(2024, 6, 3));
        state.PauseTiming();
        const int n = gebucht(runde->dm->mainDatabase);
        state.counters["zeilen"] = zeilen.size();
        state.counters["buchungen"] = n;
        runde.reset();
        if (zeilen.size() != kPosten || n != kPosten || e.gebucht != kPosten) {
            fprintf(stderr, "rows %d, posted %d, bookings %d, %s %s\n", int(zeilen.size()), e.gebucht, n,
                    qPrintable(e.fehler), qPrintable(e.abgelehnt.value(0)));
            state.SkipWithError("the batch did not post every item");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPosten);
}
BENCHMARK(BM_StapelBuchen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same items by their numbers, posted in one unit of work.
static void BM_DirectSollstellungVerbuchen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto runde = std::make_unique<Runde>();
        Database& db = runde->dm->mainDatabase;
        QList<int> bnrs;
        {
            Query q(db, QStringLiteral("select BNR from SEVMIETEN order by SEVBANKNR, DATUM, ONR, SEVKNR"));
            q.exec();
            while (q.next())
                bnrs << q.value(0).toInt();
        }
        state.ResumeTiming();
        SEVSollBuchung r(db, *runde->vars, *runde->dm2);
        {
            UnitOfWork uow(db);
            for (int bnr : bnrs)
                r.verbuchung().SollstellungVerbuchen(bnr, QDate(2024, 6, 3));
            uow.commit();
        }
        state.PauseTiming();
        const int n = gebucht(db);
        state.counters["buchungen"] = n;
        runde.reset();
        if (n != kPosten) {
            fprintf(stderr, "bookings %d\n", n);
            state.SkipWithError("not every item was posted");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPosten);
}
BENCHMARK(BM_DirectSollstellungVerbuchen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
