// The repair of the open amounts (Mahnliste aktualisieren) over 20,000 debit
// positions of tenants beside a bare repair in the same run: the same items and
// payments read by two grouped selects, each item whose open amount is wrong
// corrected by one prepared update and committed, as the repair commits per item. Of the positions every tenth is split over two payment kinds, four in five
// are paid in full or in part, and every tenth holds a wrong open amount, so that
// the repair reads everything and writes a tenth of it.
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "receivables/MahnlisteAktualisierung.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

using namespace domv;

namespace {

constexpr int kPosten = 20000;

void fillPositions(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
    for (int onr = 1; onr <= 20; ++onr)
        db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (:ONR, 'Haus', 0, 1%2)").arg(gaCols, gaVals),
                   {{QStringLiteral("ONR"), onr}});
    db.execute(QStringLiteral("execute block as declare o integer = 1; declare w integer; begin "
                              "while (o <= 20) do begin w = 1; while (w <= 50) do begin "
                              "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                              "values (:o, 100000 + :w * 100, 'B', 'Mieter', 60, 0, 0, 0); w = w + 1; end "
                              "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                              "values (:o, 1800, '01800', 'Bank', 20, 0, 0, 0); o = o + 1; end end"));
    // Positions and payments: i decides split (every tenth), payment (four in five)
    // and a wrong open amount (every tenth, shifted).
    db.execute(QStringLiteral(
        "execute block as declare i integer = 0; declare b integer; declare o integer; declare k integer; "
        "declare d date; declare betrag numeric(18,2); declare bezahlt numeric(18,2); declare offen numeric(18,2); "
        "begin while (i < %1) do begin "
        "o = 1 + mod(i, 20); k = 100000 + (1 + mod(i / 20, 50)) * 100; d = dateadd(mod(i, 700) day to date '2022-01-01'); "
        "betrag = 300 + mod(i, 500); b = next value for BUCHUNG_BNR_GEN; "
        "bezahlt = iif(mod(i, 5) = 0, 0, iif(mod(i, 5) = 1, betrag / 2, betrag)); "
        "offen = iif(mod(i, 10) = 3, betrag, betrag - bezahlt); "
        "if (mod(i, 10) = 7) then begin "
        "  insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:b, :betrag + 50, :offen + 50); "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, "
        "    OPNR, SPLITNR, TEXT, MAHNSTUFE, ZZDATUM) values (:b, :o, :o, :k, 60000, 60, 10, :d, :d, :betrag, :offen, :b, :b, "
        "    'Miete', 1, :d); "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, "
        "    OPNR, SPLITNR, TEXT, MAHNSTUFE, ZZDATUM) values (next value for BUCHUNG_BNR_GEN, :o, :o, :k, 60020, 60, 11, :d, :d, "
        "    50, 50, :b, :b, 'Nebenkosten', 1, :d); "
        "end else "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, "
        "    OPNR, TEXT, MAHNSTUFE, ZZDATUM) values (:b, :o, :o, :k, 60000, 60, 10, :d, :d, :betrag, :offen, :b, 'Miete', 1, :d); "
        "if (bezahlt > 0) then "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, OPNR, ARTOP, "
        "    KNROP, TEXT) values (next value for BUCHUNG_BNR_GEN, :o, :o, 1800, :k, 20, 60, :d, :d, :bezahlt, :b, 10, 60000, "
        "    'Zahlung'); "
        "i = i + 1; end end")
                   .arg(kPosten));
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("mahnliste.fdb"), fillPositions);
}

// A fresh copy of the database for each round: the repair leaves nothing to do for the next.
struct Runde {
    QTemporaryDir dir;
    Database db;
    Runde()
    {
        const QString path = dir.path() + QStringLiteral("/runde.fdb");
        QFile::copy(databaseFile(), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db.open(path);
        // the pages in the cache for both
        db.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG"));
    }
};

}

static void BM_MahnlisteAktualisieren(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto runde = std::make_unique<Runde>();
        state.ResumeTiming();
        MahnlisteAktualisierung lauf(runde->db);
        const MahnlisteAktualisierung::Ergebnis e = lauf.ausfuehren(QDate(2006, 1, 1));
        state.PauseTiming();
        state.counters["posten"] = e.posten;
        state.counters["korrigiert"] = e.korrigiert;
        runde.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPosten);
}
BENCHMARK(BM_MahnlisteAktualisieren)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same corrections bare: the items and their payments by two grouped selects,
// every item whose open amount differs from what was paid written by one
// prepared update of its rows and committed on its own.
static void BM_BareSameCorrections(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto runde = std::make_unique<Runde>();
        state.ResumeTiming();
        Database& db = runde->db;
        struct Posten {
            int opnr;
            double betrag, opbetrag;
            int vorzeichen;
        };
        std::vector<Posten> posten;
        Query q(db, QStringLiteral("select opnr, sum(betrag), sum(opbetrag), max(iif(artsoll = 71 or arthaben between 60 and 64, 1, 0)) "
                                   "from buchung where (opnr is not null) and (opbetrag is not null) and artsoll<>1 "
                                   "and datum>=:DT group by opnr"));
        q.bind(QStringLiteral("DT"), QDate(2006, 1, 1));
        q.exec();
        while (q.next())
            posten.push_back({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toInt() ? -1 : 1});
        q.close();
        QHash<int, double> bezahlt;
        Query z(db, QStringLiteral("select opnr, sum(betrag) from buchung where opnr is not null and opbetrag is null group by opnr"));
        z.exec();
        while (z.next())
            bezahlt.insert(z.value(0).toInt(), z.value(1).toDouble());
        z.close();
        Query& u = db.prepared(QStringLiteral("update buchung set OPBETRAG = :OP where BNR = :OPNR"));
        int korrigiert = 0;
        for (const Posten& p : posten) {
            const double offen = std::round((p.vorzeichen * p.betrag - bezahlt.value(p.opnr)) * 100) / 100;
            if (std::fabs(offen - p.opbetrag) <= 0.001)
                continue;
            u.bind(QStringLiteral("OP"), offen);
            u.bind(QStringLiteral("OPNR"), p.opnr);
            u.exec();
            db.commitRetaining();
            ++korrigiert;
        }
        state.PauseTiming();
        state.counters["posten"] = double(posten.size());
        state.counters["korrigiert"] = korrigiert;
        runde.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPosten);
}
BENCHMARK(BM_BareSameCorrections)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The engine in its default mode, as these figures were first taken: under the
// program's own settings (prepareBenchEnvironment) the repair waits several
// times longer for the disk.
BENCHMARK_MAIN();
