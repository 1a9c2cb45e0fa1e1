// The account statement of one account for a year (KONTOAUSZUG) and the open
// items of one house (OFFENE_POSTEN_LISTE) at 1,000,000 postings, each beside a
// bare indexed select of the same rows in the same run. "Erste Seite" opens the
// list's dataset as the lists window does, reading its first screen only.
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kBuchungen = 1000000;
constexpr int kHaeuser = 100;
constexpr int kErsteSeite = 200;

// 100 houses with 50 tenants and a bank each; ten years of rent debits (every
// third still open), payments to the bank and expenses from it.
void fuellen(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
    for (int onr = 1; onr <= kHaeuser; ++onr) {
        db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (:ONR, 'Haus', 0, 1%2)").arg(gaCols, gaVals),
                   {{QStringLiteral("ONR"), onr}});
        db.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, KSTAND) values (:ONR, 0, 'Bank ' || :ONR, 0)"),
                   {{QStringLiteral("ONR"), onr}});
    }
    db.execute(QStringLiteral(
        "execute block as declare o integer = 1; declare w integer; begin "
        "while (o <= %1) do begin w = 1; while (w <= 50) do begin "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
        "values (:o, 100000 + :w * 100, 'B.0' || :w || '.00', 'Mieter ' || :w, 60, 0, 0, 0); w = w + 1; end "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1, BANKNR) "
        "values (:o, 1800, '01800', 'Bank', 20, 0, 0, 0, :o); "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values (:o, 5000, '05000', 'Miete', 19, 0, 0, 0); "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values (:o, 4000, '04000', 'Kosten', 1, 0, 0, 0); "
        "insert into OBJBANKEN (ONR, BANKNR, KNR) values (:o, :o, 1800); o = o + 1; end end")
                   .arg(kHaeuser));
    db.execute(QStringLiteral(
        "execute block as declare i integer = 0; declare o integer; declare k integer; declare d date; declare art integer; "
        "begin while (i < %1) do begin "
        "o = 1 + mod(i, %2); k = 100000 + (1 + mod(i / %2, 50)) * 100; d = dateadd(mod(i / 7, 3650) day to date '2016-01-01'); "
        "art = mod(i, 3); "
        "if (art = 0) then "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, KSTRHABEN, DATUM, WDATUM, "
        "    BETRAG, OPBETRAG, TEXT) values (next value for BUCHUNG_BNR_GEN, :o, :o, :k, 5000, 60, 19, 'B', '05000', :d, :d, 500, "
        "    iif(mod(:i, 9) = 0, 500, 0), 'Miete'); "
        "else if (art = 1) then "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, KSTRHABEN, BANKNRSOLL, "
        "    DATUM, WDATUM, BETRAG, TEXT) values (next value for BUCHUNG_BNR_GEN, :o, :o, 1800, :k, 20, 60, '01800', 'B', :o, :d, "
        "    :d, 500, 'Zahlung'); "
        "else "
        "  insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, KSTRHABEN, BANKNRHABEN, "
        "    DATUM, WDATUM, BETRAG, TEXT) values (next value for BUCHUNG_BNR_GEN, :o, :o, 4000, 1800, 1, 20, '04000', '01800', :o, "
        "    :d, :d, 120, 'Rechnung'); "
        "i = i + 1; end end")
                   .arg(kBuchungen)
                   .arg(kHaeuser));
}

Database& datenbank()
{
    static Database db;
    if (db.path().isEmpty()) {
        db.open(bench::schemaDatabase(QStringLiteral("geldlisten.fdb"), fuellen));
        // the pages in the cache for all
        db.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG"));
    }
    return db;
}

const SqlParams kAuszug{{QStringLiteral("IONR"), 1},
                        {QStringLiteral("IKNR"), 1800},
                        {QStringLiteral("DTVON"), QDate(2024, 1, 1)},
                        {QStringLiteral("DTBIS"), QDate(2024, 12, 31)},
                        {QStringLiteral("BSOLL"), QStringLiteral("N")},
                        {QStringLiteral("BWDATUM"), QStringLiteral("N")}};
const SqlParams kOP{{QStringLiteral("IONR"), 1},
                    {QStringLiteral("KNRVON"), 100000},
                    {QStringLiteral("KNRBIS"), 199999},
                    {QStringLiteral("DTVON"), QDate(2016, 1, 1)},
                    {QStringLiteral("DTBIS"), QDate(2025, 12, 31)}};

void oeffnen(benchmark::State& state, const QString& sql, const SqlParams& p, int ersteSeite)
{
    Database& db = datenbank();
    int n = 0;
    for (auto _ : state) {
        Dataset ds(db, QStringLiteral("Liste"), sql);
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ds.setParam(it.key(), it.value());
        ds.setFetchInPages(ersteSeite);
        ds.open();
        n = ds.recordCount();
        benchmark::DoNotOptimize(n);
    }
    state.counters["zeilen"] = n;
}

}

static void BM_KontoauszugErsteSeite(benchmark::State& state)
{
    oeffnen(state, QStringLiteral("select * from KONTOAUSZUG(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUM) order by DATUM, BELEGNR, BNR"),
            kAuszug, kErsteSeite);
}
BENCHMARK(BM_KontoauszugErsteSeite)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_KontoauszugGanz(benchmark::State& state)
{
    oeffnen(state, QStringLiteral("select * from KONTOAUSZUG(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUM) order by DATUM, BELEGNR, BNR"),
            kAuszug, 0);
}
BENCHMARK(BM_KontoauszugGanz)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_KontoauszugBareSelect(benchmark::State& state)
{
    oeffnen(state,
            QStringLiteral("select B.* from BUCHUNG B where B.ONRSOLL = :IONR and B.KSOLL = :IKNR and B.DATUM between :DTVON and :DTBIS "
                           "union all select B.* from BUCHUNG B where B.ONRHABEN = :IONR and B.KHABEN = :IKNR "
                           "and B.DATUM between :DTVON and :DTBIS"),
            {{QStringLiteral("IONR"), 1}, {QStringLiteral("IKNR"), 1800}, {QStringLiteral("DTVON"), QDate(2024, 1, 1)},
             {QStringLiteral("DTBIS"), QDate(2024, 12, 31)}},
            0);
}
BENCHMARK(BM_KontoauszugBareSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_OffenePostenListeErsteSeite(benchmark::State& state)
{
    oeffnen(state,
            QStringLiteral("select * from OFFENE_POSTEN_LISTE(:IONR, :KNRVON, :KNRBIS, :DTVON, :DTBIS) where ISDEBITOR = 1 "
                           "order by ONR, KNR, DATUM, BELEGNR"),
            kOP, kErsteSeite);
}
BENCHMARK(BM_OffenePostenListeErsteSeite)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_OffenePostenListeGanz(benchmark::State& state)
{
    oeffnen(state,
            QStringLiteral("select * from OFFENE_POSTEN_LISTE(:IONR, :KNRVON, :KNRBIS, :DTVON, :DTBIS) where ISDEBITOR = 1 "
                           "order by ONR, KNR, DATUM, BELEGNR"),
            kOP, 0);
}
BENCHMARK(BM_OffenePostenListeGanz)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_OffenePostenBareSelect(benchmark::State& state)
{
    oeffnen(state,
            QStringLiteral("select B.* from BUCHUNG B where B.ONRSOLL = :IONR and B.KSOLL between :KNRVON and :KNRBIS "
                           "and B.DATUM between :DTVON and :DTBIS and B.OPBETRAG <> 0"),
            kOP, 0);
}
BENCHMARK(BM_OffenePostenBareSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
