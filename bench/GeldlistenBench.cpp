// The account statement of one account for a year (KONTOAUSZUG), the open
// items of one house (OFFENE_POSTEN_LISTE) and the journal of one house for a
// year over every class (JOURNAL) at 1,000,000 postings, each beside
// one plain select of the same rows with the same computed columns in the same
// order, read into the same dataset, in interleaved rounds (the rows compared
// once, outside the timing). "Erste Seite" opens the list's dataset as the
// lists window does, reading its first screen only.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <QCryptographicHash>
#include <benchmark/benchmark.h>
#include <memory>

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

// The database, opened once the environment is prepared and closed before the
// engine's own clean-up at exit.
struct Geldlisten {
    Database db;
    Geldlisten()
    {
        // Built once per build folder (stand 1 of fuellen), read only.
        db.open(bench::cachedSchemaDatabase(QStringLiteral("geldlisten.fdb"), 1, fuellen));
        // the pages in the cache for all
        db.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG"));
    }
};
Geldlisten* geteilt = nullptr;

Database& datenbank()
{
    return geteilt->db;
}

// A SHA-1 over every value of every row in order, numbers to four places, texts
// without trailing blanks: the program's list and its reference must agree.
QByteArray pruefsumme(Dataset& ds)
{
    ds.fetchAll();
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int r = 0; r < ds.recordCount(); ++r) {
        for (int c = 0; c < int(ds.fieldNames().size()); ++c) {
            const QVariant v = ds.value(r, c);
            QString t;
            if (v.isNull())
                t = QStringLiteral("<null>");
            else if (v.typeId() == QMetaType::QDate)
                t = v.toDate().toString(Qt::ISODate);
            else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
                t = v.toString();
            else
                t = QString::number(v.toDouble(), 'f', 4);
            while (t.endsWith(u' '))
                t.chop(1);
            h.addData(t.toUtf8());
            h.addData(QByteArrayView("\x1f"));
        }
        h.addData(QByteArrayView("\x1e"));
    }
    return h.result();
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

std::unique_ptr<Dataset> liste(const QString& sql, const SqlParams& p)
{
    auto ds = std::make_unique<Dataset>(datenbank(), QStringLiteral("Liste"), sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        ds->setParam(it.key(), it.value());
    return ds;
}

// Opens the list as the lists window does: the first screen (ersteSeite rows)
// or, with 0, every row; the number of rows read.
int oeffnen(const QString& sql, const SqlParams& p, int ersteSeite)
{
    const auto ds = liste(sql, p);
    ds->setFetchInPages(ersteSeite);
    ds->open();
    return ds->recordCount();
}

// The first screen alone, as the window shows it.
void ersteSeite(benchmark::State& state, const QString& sql, const SqlParams& p)
{
    int n = 0;
    for (auto _ : state) {
        n = oeffnen(sql, p, kErsteSeite);
        benchmark::DoNotOptimize(n);
    }
    state.counters["zeilen"] = n;
}

// The whole list through the program's procedure beside the plain select of the
// same rows, both read into the same dataset, in interleaved rounds; their rows
// are compared once before the rounds.
void ganzImWechsel(benchmark::State& state, const char* name, const QString& programm, const SqlParams& programmParameter,
                   const QString& referenz, const SqlParams& referenzParameter)
{
    {
        const auto a = liste(programm, programmParameter);
        a->open();
        const auto b = liste(referenz, referenzParameter);
        b->open();
        if (a->fieldNames() != b->fieldNames() || pruefsumme(*a) != pruefsumme(*b) || a->recordCount() != b->recordCount())
            bench::verschiedeneErgebnisse(QStringLiteral("%1: the reference gives other rows than the program's list (%2 / %3 rows)")
                                              .arg(QLatin1String(name))
                                              .arg(a->recordCount())
                                              .arg(b->recordCount()));
    }
    int n = 0, m = 0;
    bench::imWechsel(
        state, name, [&] { n = oeffnen(programm, programmParameter, 0); }, [&] { m = oeffnen(referenz, referenzParameter, 0); }, 1.2);
    if (n != m)
        bench::verschiedeneErgebnisse(QStringLiteral("%1: a round read another number of rows").arg(QLatin1String(name)));
    state.counters["zeilen"] = n;
}

}

// The statement's rows as one plain select: both sides of the account in the
// period, the other side's account text joined, the sign, the remark and the
// order the window shows.
const QString kAuszugProgramm = QStringLiteral(
    "select * from KONTOAUSZUG(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUM) order by DATUM, BELEGNR, BNR");
const QString kAuszugBar = QStringLiteral(
    "select B.WDATUM, B.DATUM, B.KSTRSOLL as KONTOSTR, "
    "substring(trim(coalesce(K.KNRSTR, B.KSTRHABEN, B.KHABEN)) || ' ' || coalesce(K.KBEZ, '') from 1 for 120) as GKONTOSTR, "
    "B.BELEGNR, B.TEXT, B.MWST, B.BETRAG, B.BETRAG as BETRAG2, B.KSOLL as KONTO, B.BNR, B.ONRSOLL as ONR, B.ARTSOLL as ART, "
    "B.KHABEN as GKONTO, B.LBNR, B.SPLITNR as SZNR, B.LASTERZEUGT as LAST, cast(null as integer) as LFALTNR, "
    "cast(null as integer) as RUECKKTO, B.KAUSZUGNR, B.KAUSZUGBLATT, B.BRENNSTMENGE, "
    "case when B.LBNR is not null then 'LEV' when B.OPBETRAG is not null then 'OP' else '' end as BEMERKUNG, B.OPBETRAG, "
    "coalesce(B.NICHTUMLEGEN, 'N') as NICHTUMLEGEN "
    "from BUCHUNG B left join KONTEN K on K.ONR = B.ONRHABEN and K.KNR = B.KHABEN "
    "where B.ONRSOLL = :IONR and B.KSOLL = :IKNR and B.DATUM between :DTVON and :DTBIS and B.OPBETRAG is null "
    "union all "
    "select B.WDATUM, B.DATUM, B.KSTRHABEN, "
    "substring(trim(coalesce(K.KNRSTR, B.KSTRSOLL, B.KSOLL)) || ' ' || coalesce(K.KBEZ, '') from 1 for 120), "
    "B.BELEGNR, B.TEXT, B.MWST, -B.BETRAG, B.BETRAG, B.KHABEN, B.BNR, B.ONRHABEN, B.ARTHABEN, B.KSOLL, B.LBNR, B.SPLITNR, "
    "B.LASTERZEUGT, null, null, B.KAUSZUGNR, B.KAUSZUGBLATT, B.BRENNSTMENGE, "
    "case when B.LBNR is not null then 'LEV' when B.OPBETRAG is not null then 'OP' else '' end, B.OPBETRAG, "
    "coalesce(B.NICHTUMLEGEN, 'N') "
    "from BUCHUNG B left join KONTEN K on K.ONR = B.ONRSOLL and K.KNR = B.KSOLL "
    "where B.ONRHABEN = :IONR and B.KHABEN = :IKNR and B.DATUM between :DTVON and :DTBIS and B.OPBETRAG is null "
    "order by 2, 5, 11");

static void BM_KontoauszugErsteSeite(benchmark::State& state)
{
    ersteSeite(state, kAuszugProgramm, kAuszug);
}
BENCHMARK(BM_KontoauszugErsteSeite)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_KontoauszugGanzImWechsel(benchmark::State& state)
{
    ganzImWechsel(state, "KONTOAUSZUG, a bank account's year", kAuszugProgramm, kAuszug, kAuszugBar,
                  {{QStringLiteral("IONR"), 1}, {QStringLiteral("IKNR"), 1800}, {QStringLiteral("DTVON"), QDate(2024, 1, 1)},
                   {QStringLiteral("DTBIS"), QDate(2024, 12, 31)}});
}
BENCHMARK(BM_KontoauszugGanzImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The debtor items of the house as one plain select: the house's open bookings
// of either side (through the house-and-account indexes), in the person
// accounts' range, open by their own or (a split item)
// their SPLITBUCH row, the person's side chosen per row, the paid part and the
// remark computed, in the window's order. The period goes unindexed ("+ 0"): ten
// years span nearly every booking of the date index.
const QString kOPProgramm = QStringLiteral("select * from OFFENE_POSTEN_LISTE(:IONR, :KNRVON, :KNRBIS, :DTVON, :DTBIS) "
                                           "where ISDEBITOR = 1 order by ONR, KNR, DATUM, BELEGNR");
const QString kOPBar = QStringLiteral(
    "select B.BNR, B.LBNR, B.SPLITNR, iif(B.ARTSOLL between 60 and 64, B.ONRSOLL, B.ONRHABEN) as ONR, "
    "iif(B.ARTSOLL between 60 and 64, B.KSOLL, B.KHABEN) as KNR, iif(B.ARTSOLL between 60 and 64, B.ARTSOLL, B.ARTHABEN) as KKLASSE, "
    "iif(B.ARTSOLL between 60 and 64, B.KSTRSOLL, B.KSTRHABEN) as KNRSTR, B.DATUM, "
    "iif(B.LBNR is null, B.TEXT, '[S] ' || B.TEXT) as TEXT, B.MWST, "
    "iif(B.SPLITNR is null, B.BETRAG, S.BETRAG) as OPGESBETRAG, iif(B.SPLITNR is null, B.OPBETRAG, S.OPBETRAG) as OPBETRAG, "
    "iif(B.SPLITNR is null, B.BETRAG - B.OPBETRAG, S.BETRAG - S.OPBETRAG) as ZAHLUNG, coalesce(B.LASTERZEUGT, 0) as LASTERZEUGT, "
    "1 as ISDEBITOR, case when B.LBNR is not null then 'DTA' when B.SPLITNR is not null then 'OP..' else 'OP' end as BEMERKUNG, "
    "B.BELEGNR "
    "from BUCHUNG B left join SPLITBUCH S on S.BNR = B.BNR "
    "where (B.ONRSOLL = :IONR or B.ONRHABEN = :IONR) and B.DATUM + 0 between :DTVON and :DTBIS "
    "and ((B.SPLITNR is null and B.OPBETRAG <> 0) or (B.SPLITNR is not null and S.OPBETRAG <> 0)) "
    "and ((B.KSOLL between :KNRVON and :KNRBIS) or (B.KHABEN between :KNRVON and :KNRBIS)) "
    "and (B.ARTSOLL between 60 and 64 or B.ARTHABEN between 60 and 64) "
    "order by 4, 5, 8, 17");

static void BM_OffenePostenListeErsteSeite(benchmark::State& state)
{
    ersteSeite(state, kOPProgramm, kOP);
}
BENCHMARK(BM_OffenePostenListeErsteSeite)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_OffenePostenListeGanzImWechsel(benchmark::State& state)
{
    ganzImWechsel(state, "OFFENE_POSTEN_LISTE, a house's debtors", kOPProgramm, kOP, kOPBar, kOP);
}
BENCHMARK(BM_OffenePostenListeGanzImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The journal of house 1 for 2024 over every class and account, double entry,
// as the lists window opens it ("Alle Kontenklassen").
const SqlParams kJournal{{QStringLiteral("IONR"), 1},
                         {QStringLiteral("KNRVON"), 0},
                         {QStringLiteral("KNRBIS"), 999999},
                         {QStringLiteral("DTVON"), QDate(2024, 1, 1)},
                         {QStringLiteral("DTBIS"), QDate(2024, 12, 31)},
                         {QStringLiteral("BWDATUM"), QStringLiteral("N")},
                         {QStringLiteral("KLASSE"), -1},
                         {QStringLiteral("DOPPBU"), QStringLiteral("J")},
                         {QStringLiteral("BNACHKONTEN"), QStringLiteral("N")}};
const QString kJournalProgramm = QStringLiteral(
    "select * from journal (:IONR,:KNRVON, :KNRBIS, :DTVON, :DTBIS, :BWDATUM,:KLASSE,:DOPPBU, :BNACHKONTEN)\n"
    "order by DATUM,BNR, BELEGNR");

static void BM_JournalErsteSeite(benchmark::State& state)
{
    ersteSeite(state, kJournalProgramm, kJournal);
}
BENCHMARK(BM_JournalErsteSeite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The journal's rows as one plain select: the house's postings of either side
// (through the house-and-account indexes, the period unindexed), a side counted
// where its account lies in the range and belongs to the house or to house 0,
// the amounts, VAT and remark computed, in the window's order.
const QString kJournalBar = QStringLiteral(
    "select B.BNR, iif(B.KSOLL between :KNRVON and :KNRBIS and (B.ONRSOLL = :IONR or B.ONRSOLL = 0), B.KSOLL, B.KHABEN) as GROUPKNR, "
    "coalesce(B.WDATUM, B.DATUM) as WDATUM, B.DATUM, iif(B.ONRSOLL <> 0, B.ONRSOLL, B.ONRHABEN) as ONR, B.KSOLL, B.KHABEN, "
    "B.BELEGNR, B.KSTRSOLL, B.KSTRHABEN, "
    "case when B.OPBETRAG is not null then 'OP' when B.LBNR is not null then 'LEV' else '' end as BEMERKUNG, B.TEXT, B.MWST, "
    "iif(B.KSOLL between :KNRVON and :KNRBIS and (B.ONRSOLL = :IONR or B.ONRSOLL = 0), B.BETRAG, null) as BETRAGS, "
    "iif(B.KHABEN between :KNRVON and :KNRBIS and (B.ONRHABEN = :IONR or B.ONRHABEN = 0), B.BETRAG, null) as BETRAGH, "
    "iif(B.KSOLL between :KNRVON and :KNRBIS and (B.ONRSOLL = :IONR or B.ONRSOLL = 0), "
    "  iif(coalesce(B.MWST, 0) = 0, 0, cast(B.BETRAG * B.MWST / (100 + B.MWST) as numeric(18,2))), null) as USTSOLL, "
    "iif(B.KHABEN between :KNRVON and :KNRBIS and (B.ONRHABEN = :IONR or B.ONRHABEN = 0), "
    "  iif(coalesce(B.MWST, 0) = 0, 0, cast(B.BETRAG * B.MWST / (100 + B.MWST) as numeric(18,2))), null) as USTHABEN, "
    "B.OPBETRAG "
    "from BUCHUNG B "
    "where (B.ONRSOLL = :IONR or B.ONRHABEN = :IONR) and B.DATUM + 0 between :DTVON and :DTBIS "
    "and ((B.KSOLL between :KNRVON and :KNRBIS and (B.ONRSOLL = :IONR or B.ONRSOLL = 0)) "
    "  or (B.KHABEN between :KNRVON and :KNRBIS and (B.ONRHABEN = :IONR or B.ONRHABEN = 0))) "
    "order by 4, 1, 8");

static void BM_JournalGanzImWechsel(benchmark::State& state)
{
    ganzImWechsel(state, "JOURNAL, a house's year", kJournalProgramm, kJournal, kJournalBar,
                  {{QStringLiteral("IONR"), 1}, {QStringLiteral("KNRVON"), 0}, {QStringLiteral("KNRBIS"), 999999},
                   {QStringLiteral("DTVON"), QDate(2024, 1, 1)}, {QStringLiteral("DTBIS"), QDate(2024, 12, 31)}});
}
BENCHMARK(BM_JournalGanzImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, geteilt);
}
