// The open-items list of a bank (OFFENE_SOLLSTELLUNGEN through the page's
// routine) over 50,000 open debit positions of 20 houses that keep the bank,
// beside a bare select of the same rows with the same names and addresses in the
// same run. Every tenth position is split over two payment kinds.
// On the firm of 100 houses with a million bookings, the list of one bank: its
// first screen as the booking dialog opens it, the whole list, and a plain join
// of the same rows (debtor items on either side of a booking).
#include "accounting/BuchenZustand.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "bench/support/SchemaDatabase.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <QFile>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kPosten = 50000;

void fillPositions(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
    db.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, KSTAND) values (1, 0, 'Sparkasse', 0)"));
    for (int onr = 1; onr <= 20; ++onr) {
        db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR, LEVBANKNR%1) values (:ONR, 'Haus', 0, 1, 1%2)")
                       .arg(gaCols, gaVals),
                   {{QStringLiteral("ONR"), onr}});
    }
    db.execute(QStringLiteral("execute block as declare o integer = 1; declare w integer; begin "
                              "while (o <= 20) do begin w = 1; while (w <= 50) do begin "
                              "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                              "values (:o, 100000 + :w * 100, 'B.0' || :w || '.00', 'Mieter ' || :w, 60, 0, 0, 0); "
                              "insert into BEWOHNER (ONR, KNR, BNAME, BVNAME, BSTR, BPLZORT) values (:o, 100000 + :w * 100, "
                              "'Mieter ' || :w, 'Vorname', 'Gartenweg ' || :w, '12345 Bad Anders'); w = w + 1; end "
                              "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1, BANKNR) "
                              "values (:o, 1800, '01800', 'Bank', 20, 0, 0, 0, 1); "
                              "insert into OBJBANKEN (ONR, BANKNR, KNR) values (:o, 1, 1800); o = o + 1; end end"));
    db.execute(QStringLiteral(
        "execute block as declare i integer = 0; declare b integer; declare o integer; declare k integer; "
        "declare d date; declare betrag numeric(18,2); "
        "begin while (i < %1) do begin "
        "o = 1 + mod(i, 20); k = 100000 + (1 + mod(i / 20, 50)) * 100; d = dateadd(mod(i, 700) day to date '2022-01-01'); "
        "betrag = 300 + mod(i, 500); b = next value for BUCHUNG_BNR_GEN; "
        "if (mod(i, 10) = 7) then begin "
        "  insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:b, :betrag + 50, :betrag + 50); "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, DATUM, WDATUM, BETRAG, "
        "    OPBETRAG, OPNR, SPLITNR, TEXT, LASTERZEUGT) values (:b, :o, :o, :k, 60000, 60, 10, 'B', :d, :d, :betrag, :betrag, "
        "    :b, :b, 'Miete', 0); "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, DATUM, WDATUM, BETRAG, "
        "    OPBETRAG, OPNR, SPLITNR, TEXT) values (next value for BUCHUNG_BNR_GEN, :o, :o, :k, 60020, 60, 11, 'B', :d, :d, "
        "    50, 50, :b, :b, 'Nebenkosten'); "
        "end else "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, DATUM, WDATUM, BETRAG, "
        "    OPBETRAG, OPNR, TEXT, LASTERZEUGT) values (:b, :o, :o, :k, 60000, 60, 10, 'B', :d, :d, :betrag, :betrag, :b, "
        "    'Miete', 0); "
        "i = i + 1; end end")
                   .arg(kPosten));
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("offeneposten.fdb"), fillPositions);
}

struct Umgebung {
    Database db;
    TVars vars;
    BuchenZustand z;
    std::unique_ptr<Buchungsroutinen> r;
    std::unique_ptr<OffenePosten> op;
    Umgebung()
    {
        db.open(databaseFile());
        r = std::make_unique<Buchungsroutinen>(db, vars);
        op = std::make_unique<OffenePosten>(db, vars, *r, z, buchungswerte());
        // the pages in the cache for both
        db.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG"));
    }
};

// The firm's database, read only.
struct Firma {
    Database db;
    Firma()
    {
        bench::FirmSize size;
        size.bookings = 1000000;
        db.open(bench::firmDatabase(size));
        db.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG")); // the pages in the cache for all
    }
};

struct Beide {
    Umgebung u;
    Firma firma;
};

// Built once the environment is prepared, closed before the program ends.
Beide* geteilt = nullptr;

Umgebung& umgebung()
{
    return geteilt->u;
}

Firma& firma()
{
    return geteilt->firma;
}

OPFilter firmaFilter()
{
    OPFilter f;
    f.BankNr = 1;
    return f;
}

}

static void BM_OffeneSollstellungenDerBank(benchmark::State& state)
{
    Umgebung& u = umgebung();
    OPFilter f;
    f.BankNr = 1;
    qsizetype n = 0;
    for (auto _ : state) {
        const QList<OffenerPosten> liste = u.op->laden(f);
        n = liste.size();
        benchmark::DoNotOptimize(liste.data());
    }
    state.counters["posten"] = double(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OffeneSollstellungenDerBank)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows, names and addresses in one plain select, each row kept.
static void BM_BareSelectOfTheSameRows(benchmark::State& state)
{
    Umgebung& u = umgebung();
    qsizetype n = 0;
    for (auto _ : state) {
        Query q(u.db, QStringLiteral(
                          "select B.BNR, B.LBNR, B.SPLITNR, B.ONRSOLL, B.KSOLL, B.ARTSOLL, B.KSTRSOLL || ' ' || K.KBEZ, B.DATUM, "
                          "B.TEXT, B.MWST, coalesce(S.BETRAG, B.BETRAG), coalesce(S.OPBETRAG, B.OPBETRAG), "
                          "W.BNAME || ' ' || W.BVNAME || ', ' || W.BSTR || ', ' || W.BPLZORT, B.LASTERZEUGT, B.KSOLL, B.KHABEN, "
                          "B.ARTSOLL, B.ARTHABEN, B.BANKNRSOLL, B.BANKNRHABEN, B.LASTBANK, B.ARTHABEN, B.KHABEN, B.GN "
                          "from OBJBANKEN O join BUCHUNG B on B.ONRSOLL = O.ONR "
                          "left join SPLITBUCH S on S.BNR = B.BNR "
                          "left join KONTEN K on K.ONR = B.ONRSOLL and K.KNR = B.KSOLL "
                          "left join BEWOHNER W on W.ONR = B.ONRSOLL and W.KNR = B.KSOLL "
                          "where O.BANKNR = 1 and B.OPBETRAG is not null and B.LBNR is null "
                          "and (B.SPLITNR is null or B.SPLITNR = B.BNR) and coalesce(S.OPBETRAG, B.OPBETRAG) <> 0 "
                          "order by B.DATUM, B.ONRSOLL, B.KSOLL"));
        q.exec();
        QList<QVariantList> zeilen;
        while (q.next())
            zeilen << q.takeRow();
        n = zeilen.size();
        benchmark::DoNotOptimize(zeilen.data());
    }
    state.counters["posten"] = double(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareSelectOfTheSameRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first screen of the firm's bank as the booking dialog opens it.
static void BM_FirmaErsterBildschirm(benchmark::State& state)
{
    Firma& f = firma();
    SqlParams p;
    const QString sql = OffenePosten::abfrage(firmaFilter(), p);
    int n = 0;
    for (auto _ : state) {
        Dataset ds(f.db, QStringLiteral("OffenePostenQuery"), sql);
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ds.setParam(it.key(), it.value());
        ds.setFetchInPages(60);
        ds.open();
        n = ds.recordCount();
        const QList<OffenerPosten> erste = OffenePosten::zeilenLesen(ds, 0, n - 1);
        benchmark::DoNotOptimize(erste.data());
        ds.close();
        f.db.commitRetaining();
    }
    state.counters["zeilen"] = n;
}
BENCHMARK(BM_FirmaErsterBildschirm)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_FirmaGanzeListe(benchmark::State& state)
{
    Firma& f = firma();
    TVars vars;
    BuchenZustand z;
    Buchungsroutinen r(f.db, vars);
    OffenePosten op(f.db, vars, r, z, buchungswerte());
    qsizetype n = 0;
    for (auto _ : state) {
        const QList<OffenerPosten> liste = op.laden(firmaFilter());
        n = liste.size();
        benchmark::DoNotOptimize(liste.data());
        f.db.commitRetaining();
    }
    state.counters["posten"] = double(n);
}
BENCHMARK(BM_FirmaGanzeListe)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows by a plain join: the debtor items of the bank's house on the debit
// side and on the credit side, with account text, open amounts and the tenant's
// address, in the list's order.
static void BM_FirmaBareJoinOfTheSameRows(benchmark::State& state)
{
    Firma& f = firma();
    auto seite = [](const char* o, const char* k, const char* art, const char* andereArt) {
        return QStringLiteral("select B.BNR, B.LBNR, B.SPLITNR, B.%1, B.%2, B.%3, B.KSTRSOLL || ' ' || K.KBEZ, B.DATUM, B.TEXT, "
                              "B.MWST, coalesce(S.BETRAG, B.BETRAG), coalesce(S.OPBETRAG, B.OPBETRAG), "
                              "W.BNAME || ' ' || W.BVNAME || ', ' || W.BSTR || ', ' || W.BPLZORT, B.LASTERZEUGT, B.KSOLL, B.KHABEN, "
                              "B.ARTSOLL, B.ARTHABEN, B.BANKNRSOLL, B.BANKNRHABEN, B.LASTBANK, B.%4, B.GN "
                              "from OBJBANKEN O join BUCHUNG B on B.%1 = O.ONR "
                              "left join SPLITBUCH S on S.BNR = B.SPLITNR "
                              "left join KONTEN K on K.ONR = B.%1 and K.KNR = B.%2 "
                              "left join BEWOHNER W on W.ONR = B.%1 and W.KNR = B.%2 "
                              "where O.BANKNR = 1 and B.%3 between 60 and 64 and B.OPBETRAG is not null and B.LBNR is null "
                              "and (B.SPLITNR is null or B.SPLITNR = B.BNR) and coalesce(S.OPBETRAG, B.OPBETRAG) <> 0 ")
            .arg(QLatin1String(o), QLatin1String(k), QLatin1String(art), QLatin1String(andereArt));
    };
    const QString sql = seite("ONRSOLL", "KSOLL", "ARTSOLL", "ARTHABEN") + QStringLiteral(" union all ")
                        + seite("ONRHABEN", "KHABEN", "ARTHABEN", "ARTSOLL")
                        + QStringLiteral("and B.ARTSOLL not between 60 and 64 order by 8, 4, 5");
    qsizetype n = 0;
    for (auto _ : state) {
        Query q(f.db, sql);
        q.exec();
        QList<QVariantList> zeilen;
        while (q.next())
            zeilen << q.takeRow();
        n = zeilen.size();
        benchmark::DoNotOptimize(zeilen.data());
        q.close();
        f.db.commitRetaining();
    }
    state.counters["posten"] = double(n);
}
BENCHMARK(BM_FirmaBareJoinOfTheSameRows)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, geteilt);
}
