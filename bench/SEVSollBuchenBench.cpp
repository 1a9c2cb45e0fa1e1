// Posting 2,000 special-property items into the house ledgers: the batch of the
// posting page (the list read per bank code, every row its own unit of work)
// beside a plain reference doing the same work: the bank code's open items read
// by one select in the list's order, each item's bank account looked up by a
// prepared select and the item posted by the posting routine, every row committed
// on its own. Interleaved rounds, each side on a fresh copy of the database;
// once, outside the timing, both leave the same bookings and item states.
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "bench/support/Runde.h"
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
constexpr double kZiel = 1.2;
const QDate kBuchDatum(2024, 6, 3);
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
struct Runde : bench::Runde {
    std::unique_ptr<TDM_2> dm2;
    Runde()
        : bench::Runde(databaseFile())
    {
        Vars->Geldsymbol = QStringLiteral("€");
        Vars->SEVAusgabeArten = {QStringLiteral("Verwaltervergütung"), QStringLiteral("Hausgeld an WEG"),
                                 QStringLiteral("Zuführung Sonderrücklage"), QStringLiteral("Entnahmen (Miete an Eigentümer)"),
                                 QStringLiteral("Sonstige Ausgaben")};
        dm2 = std::make_unique<TDM_2>(dm->mainDatabase);
        DM_2 = dm2.get();
        dm->mainDatabase.scalar(QStringLiteral("select count(*), sum(BETRAG) from SEVMIETEN"));
    }
    ~Runde() override
    {
        DM_2 = nullptr;
        dm2.reset();
    }
};

int gebucht(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from BUCHUNG where SEVKNR is not null and (KSOLL = 54 or KHABEN = 54)")).toInt();
}

// The page's batch: the list of the bank code, then row by row.
int programm(Runde& r)
{
    SEVSollBuchung b(r.dm->mainDatabase, *r.vars, *r.dm2);
    const QList<SEVSollBuZeile> zeilen = b.SollBuListeLaden(kBlz, -1);
    return b.StapelBuchen(zeilen, kBuchDatum).gebucht;
}

int referenz(Runde& r)
{
    Database& db = r.dm->mainDatabase;
    struct Posten {
        int bnr, onr, bank;
    };
    std::vector<Posten> posten;
    {
        Query q(db, QStringLiteral("select M.BNR, M.ONR, M.SEVBANKNR from SEVMIETEN M join BANKEN B on B.NR = M.SEVBANKNR "
                                   "where B.BLZ = :BLZ and M.LBNR is null and M.STATUS between 0 and 3 "
                                   "order by M.SEVBANKNR, M.DATUM, M.SEVKNR"));
        q.bind(QStringLiteral("BLZ"), kBlz);
        q.exec();
        while (q.next())
            posten.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
    }
    SEVVerbuchung verbuchung(db, *r.vars, *r.dm2);
    Query konto(db, QStringLiteral("select KNR from KONTEN where ONR = :ONR and BANKNR = :BANKNR"));
    int n = 0;
    for (const Posten& p : posten) {
        UnitOfWork uow(db);
        konto.bind(QStringLiteral("ONR"), p.onr);
        konto.bind(QStringLiteral("BANKNR"), p.bank);
        konto.exec();
        const bool hatKonto = konto.next() && konto.value(0).toInt() > 0;
        konto.close();
        if (!hatKonto)
            continue;
        verbuchung.SollstellungVerbuchen(p.bnr, kBuchDatum);
        uow.commit();
        ++n;
    }
    return n;
}

QStringList ergebnis(Database& db)
{
    return bench::zeilenAlsText(db, QStringLiteral("select BNR, DATUM, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BELEGNR, TEXT, BETRAG, SEVKNR "
                                                   "from BUCHUNG order by BNR"))
        + bench::zeilenAlsText(db, QStringLiteral("select BNR, STATUS from SEVMIETEN order by BNR"));
}

}

static void BM_StapelBuchenImWechsel(benchmark::State& state)
{
    {
        // One side at a time: a round sets the program's global modules.
        QStringList zp, zr;
        int np = 0, nr = 0;
        {
            Runde p;
            np = programm(p);
            zp = ergebnis(p.dm->mainDatabase);
            if (np != kPosten || gebucht(p.dm->mainDatabase) != kPosten)
                bench::verschiedeneErgebnisse(QStringLiteral("the batch posted %1 of %2 items").arg(np).arg(kPosten));
        }
        {
            Runde r;
            nr = referenz(r);
            zr = ergebnis(r.dm->mainDatabase);
        }
        if (nr != np)
            bench::verschiedeneErgebnisse(QStringLiteral("the reference posted %1 items, the batch %2").arg(nr).arg(np));
        if (const QString u = bench::ersterUnterschied(zp, zr); !u.isEmpty())
            bench::verschiedeneErgebnisse(u);
    }
    std::unique_ptr<Runde> runde;
    int n = 0;
    bench::imWechsel(
        state, "BM_StapelBuchenImWechsel", [&] { n = programm(*runde); }, [&] { n = referenz(*runde); }, kZiel,
        [&](bool) {
            runde.reset();
            runde = std::make_unique<Runde>();
        },
        [&] {
            if (n != kPosten)
                bench::verschiedeneErgebnisse(QStringLiteral("a round posted %1 of %2 items").arg(n).arg(kPosten));
        });
    runde.reset();
    state.SetItemsProcessed(state.iterations() * kPosten);
}
BENCHMARK(BM_StapelBuchenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}

