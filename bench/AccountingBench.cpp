// The posting routine and the balance procedure beside bare references in the
// same run: InsertBuchung beside one prepared INSERT of the same rows with the
// heating read the routine needs before an expense (the triggers run for both),
// 25,000 on each fresh copy in interleaved rounds of 2,500, against 1.2x; both
// must leave the same rows and bank balance. KONTOSALDO over an account with
// 1,000,000 bookings beside plain selects of the same sums, gross and net,
// debits and credits, in interleaved rounds against 1.2x (both must give the
// same balance). The checks run once, outside the timing; a difference fails
// the benchmark.
#include "accounting/Buchungsroutinen.h"
#include "accounting/KontostaendeAusgesetzt.h"
#include "bench/support/BenchMain.h"
#include "bench/support/Runde.h"
#include "bench/support/SchemaDatabase.h"
#include "core/TVars.h"
#include "core/db/Database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace domv;

namespace {

// Each copy takes 25,000 postings, in rounds of 2,500 with the reference's round
// right before or after: the shared machine runs stretches fast or slow, and a
// round's two sides that short mostly meet the same stretch.
constexpr int kPostings = 25000;
constexpr int kJeRunde = 2500;
constexpr int kSaldoBookings = 1000000;

void fillHouse(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR, BKVON, BKBIS, HEIZEXTERN%1) "
                              "values (1, 'Bench', 2, 1, '2024-01-01', '2024-12-31', 'N'%2)")
                   .arg(gaCols, gaVals));
    db.execute(QStringLiteral("insert into BANKEN (NR, KURZBEZ, KSTAND) values (5, 'Bank', 0)"));
    Query konto(db, QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, BANKNR, KBRUTTOWJ, OPBETRAG, RFREI1, "
                                   "BHEIZ, IHEIZK, IHEIZEXT) values (1, :KNR, :KNR, 'Konto', :KL, :BANK, 0, 0, 0, 'N', -1, -1)"));
    for (const auto& [knr, kl] : {std::pair{1800, 20}, std::pair{4000, 1}, std::pair{4100, 19}, std::pair{4200, 1}}) {
        konto.bind({{"KNR", knr}, {"KL", kl}, {"BANK", knr == 1800 ? QVariant(5) : QVariant()}});
        konto.exec();
    }
    db.execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 5, 1800)"));
    db.commitRetaining();
}

// Schema, procedures and the house, without bookings: copied for every round of
// postings, so that no round meets the garbage of the one before.
QString postingTemplate()
{
    return bench::schemaDatabase(QStringLiteral("template.fdb"), fillHouse);
}

// One account with a million bookings, a thousand on each of a thousand days.
// They are written day after day, so that the date index grows at its end: in
// a mixed order every insert changes another leaf page of the date index, and
// with the engine's page cache far smaller than that index the fill wrote the
// file over a hundred times.
QString saldoFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        QElapsedTimer uhr;
        uhr.start();
        const QString path = dir.path() + QStringLiteral("/saldo.fdb");
        QFile::copy(postingTemplate(), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Database db;
        db.open(path);
        {
            KontostaendeAusgesetzt aus(db);
            db.execute(QStringLiteral(
                "execute block as declare i integer = 0; begin while (i < %1) do begin "
                "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, MWST, TEXT) "
                "values (next value for BUCHUNG_BNR_GEN, 1, 1, 4200, 1800, dateadd(:i / 1000 day to date '2022-01-01'), "
                "dateadd(:i / 1000 day to date '2022-01-01'), mod(:i, 997) + 0.5, iif(mod(:i, 3) = 0, 19, 7), 'Kosten'); "
                "i = i + 1; end end")
                           .arg(kSaldoBookings));
        }
        db.execute(QStringLiteral("execute procedure KONTOSTAENDE_AKTUALISIEREN"));
        db.commit();
        // read once, so that both balance benchmarks find the pages in the cache
        db.scalar(QStringLiteral("select sum(BETRAG) from BUCHUNG where ONRSOLL=1 and KSOLL=4200"));
        db.close();
        fprintf(stderr, "one account with a million bookings built in %lld ms\n", (long long)uhr.elapsed());
        return path;
    }();
    return file;
}

// A fresh copy of the posting template, opened; the round's database.
struct Runde : bench::Kopie {
    Database db;
    Runde()
        : Kopie(postingTemplate())
    {
        db.open(pfad);
    }
};

// The i-th posting: an expense paid from the bank or an income received on it.
Buchungszeile zeile(int i)
{
    const bool kosten = i % 2 == 0;
    const QDate datum = QDate(2024, 1, 1).addDays(i % 365);
    return {.ONR = 1, .KSoll = kosten ? 4000 : 1800, .KHaben = kosten ? 1800 : 4100, .KlasseSoll = kosten ? 1 : 20,
            .KlasseHaben = kosten ? 20 : 19, .BankNrSoll = kosten ? -1 : 5, .BankNrHaben = kosten ? 5 : -1,
            .Datum = datum, .WDatum = datum, .Mwst = 19.0, .Betrag = 10.0 + i % 1000, .BelegNr = i + 1,
            .Text = QStringLiteral("Buchung %1").arg(i)};
}

// Every column of every booking a round leaves, and the bank's balance.
const QString kAlleBuchungen = QStringLiteral("select * from BUCHUNG order by BNR");
const QString kBankstand = QStringLiteral("select KSTAND from BANKEN where NR=5");

// The postings from `von` of a round through the routine, its statements
// prepared as any caller's are.
void routineRunde(Runde& runde, TVars& vars, int von, int anzahl)
{
    Buchungsroutinen r(runde.db, vars);
    for (int i = von; i < von + anzahl; ++i) {
        Buchungszeile z = zeile(i);
        benchmark::DoNotOptimize(r.InsertBuchung(z));
    }
    runde.db.commitRetaining();
}

// The same rows the plain way: one prepared INSERT with the values the routine
// writes, and, as the routine must before an expense is written, the heating
// marks of the expense account read by one prepared select (the routine asks
// for a fuel quantity or a unit by them; here none is a heating account).
void insertRunde(Runde& runde, bool balances, int von = 0, int anzahl = kPostings)
{
    Database& db = runde.db;
    std::optional<KontostaendeAusgesetzt> aus;
    if (!balances)
        aus.emplace(db);
    Query heizung(db, QStringLiteral("select O.HEIZEXTERN, O.HEIZEINH, K.BHEIZ, K.IHEIZEXT, K.IHEIZK from OBJEKTE O "
                                     "join KONTEN K on K.ONR = O.ONR where O.ONR = :ONR and K.KNR = :KNR"));
    Query q(db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, MWST, "
                               "TEXT, BELEGNR, BANKNRSOLL, BANKNRHABEN, BRENNSTMENGE, NICHTUMLEGEN, GN) values (next value "
                               "for BUCHUNG_BNR_GEN, :ONR, :ONR, :KSOLL, :KHABEN, :DATUM, :WDATUM, :BETRAG, :MWST, :TEXT, "
                               ":BELEGNR, :BANKNRSOLL, :BANKNRHABEN, 0, 'N', 0)"));
    for (int i = von; i < von + anzahl; ++i) {
        const Buchungszeile z = zeile(i);
        if (z.KlasseSoll == 1 || z.KlasseHaben == 1) {
            heizung.bind(QStringLiteral("ONR"), z.ONR);
            heizung.bind(QStringLiteral("KNR"), z.KlasseSoll == 1 ? z.KSoll : z.KHaben);
            heizung.exec();
            if (heizung.next() && heizung.value(2).toString() == QLatin1String("J"))
                throw std::logic_error("a heating account among the bench's postings");
            heizung.close();
        }
        q.bind(QStringLiteral("ONR"), z.ONR);
        q.bind(QStringLiteral("KSOLL"), z.KSoll);
        q.bind(QStringLiteral("KHABEN"), z.KHaben);
        q.bind(QStringLiteral("DATUM"), z.Datum);
        q.bind(QStringLiteral("WDATUM"), z.WDatum);
        q.bind(QStringLiteral("BETRAG"), z.Betrag);
        q.bind(QStringLiteral("MWST"), z.Mwst);
        q.bind(QStringLiteral("TEXT"), z.Text);
        q.bind(QStringLiteral("BELEGNR"), z.BelegNr);
        q.bind(QStringLiteral("BANKNRSOLL"), z.BankNrSoll == -1 ? QVariant() : QVariant(z.BankNrSoll));
        q.bind(QStringLiteral("BANKNRHABEN"), z.BankNrHaben == -1 ? QVariant() : QVariant(z.BankNrHaben));
        q.exec();
    }
    db.commitRetaining();
}

}

// InsertBuchung beside the plain INSERT of the same rows, 25,000 on each fresh
// copy in interleaved rounds of 2,500; the goal holds for the median of the
// rounds' own ratios. What both left on their last copies is compared once
// after the rounds.
static void BM_InsertBuchungImWechsel(benchmark::State& state)
{
    TVars vars;
    std::unique_ptr<Runde> programm, referenz;
    int nProgramm = 0, nReferenz = 0; // rounds run on each side
    bench::imWechsel(
        state, "InsertBuchung, 25,000 postings a copy in rounds of 2,500",
        [&] { routineRunde(*programm, vars, nProgramm++ % (kPostings / kJeRunde) * kJeRunde, kJeRunde); },
        [&] { insertRunde(*referenz, true, nReferenz++ % (kPostings / kJeRunde) * kJeRunde, kJeRunde); }, 1.2,
        [&](bool istProgramm) {
            auto& r = istProgramm ? programm : referenz;
            if ((istProgramm ? nProgramm : nReferenz) % (kPostings / kJeRunde) != 0)
                return;
            r.reset();
            r = std::make_unique<Runde>();
        },
        {}, bench::Median::DerRunden);
    if (nProgramm % (kPostings / kJeRunde) != 0)
        throw std::logic_error("the rounds end within a copy");
    if (programm && referenz) {
        const QString unterschied = bench::ersterUnterschied(bench::zeilenAlsText(programm->db, kAlleBuchungen),
                                                             bench::zeilenAlsText(referenz->db, kAlleBuchungen));
        if (!unterschied.isEmpty())
            bench::verschiedeneErgebnisse(QStringLiteral("InsertBuchung and the plain INSERT: ") + unterschied);
        if (programm->db.scalar(kBankstand) != referenz->db.scalar(kBankstand))
            bench::verschiedeneErgebnisse(QStringLiteral("InsertBuchung and the plain INSERT leave different bank balances"));
    }
    state.SetItemsProcessed(state.iterations() * kJeRunde);
}
BENCHMARK(BM_InsertBuchungImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(210);

// For scale: what the balance trigger costs the plain INSERT.
static void BM_PreparedInsertWithoutBalanceTrigger(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto runde = std::make_unique<Runde>();
        state.ResumeTiming();
        insertRunde(*runde, false);
        state.PauseTiming();
        runde.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPostings);
}
BENCHMARK(BM_PreparedInsertWithoutBalanceTrigger)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ComputeStatistics("min", bench::minimum)->UseRealTime();

// KONTOSALDO beside the same sums by plain selects (gross and net of the
// account's debits and credits in the time by value date, the booking date
// where there is none), in interleaved rounds; both balances compared once.
static void BM_KontoSaldoImWechsel(benchmark::State& state)
{
    Database db;
    db.open(saldoFile());
    const SqlParams p{{"IONR", 1}, {"IKNR", 4200}, {"DTVON", QDate(2022, 1, 1)}, {"DTBIS", QDate(2024, 12, 31)}, {"BWDATUM", "J"}};
    Query prozedur(db, QStringLiteral("select * from KONTOSALDO(:IONR, :IKNR, :DTVON, :DTBIS, :BWDATUM)"));
    Query summen(db, QStringLiteral("select coalesce(sum(BETRAG), 0), coalesce(sum(BETRAG / (1 + coalesce(MWST, 0) / 100.0)), 0) "
                                    "from BUCHUNG where ONRSOLL = :IONR and KSOLL = :IKNR and coalesce(WDATUM, DATUM) between :DTVON and :DTBIS "
                                    "union all "
                                    "select coalesce(sum(BETRAG), 0), coalesce(sum(BETRAG / (1 + coalesce(MWST, 0) / 100.0)), 0) "
                                    "from BUCHUNG where ONRHABEN = :IONR2 and KHABEN = :IKNR2 and coalesce(WDATUM, DATUM) between :DTVON2 "
                                    "and :DTBIS2"));
    std::pair<double, double> vonProzedur, vonSummen;
    const auto programm = [&] {
        prozedur.bind(p);
        prozedur.exec();
        prozedur.next();
        vonProzedur = {prozedur.value(0).toDouble(), prozedur.value(1).toDouble()};
        prozedur.close();
    };
    const auto referenz = [&] {
        summen.bind({{"IONR", 1}, {"IKNR", 4200}, {"DTVON", QDate(2022, 1, 1)}, {"DTBIS", QDate(2024, 12, 31)},
                     {"IONR2", 1}, {"IKNR2", 4200}, {"DTVON2", QDate(2022, 1, 1)}, {"DTBIS2", QDate(2024, 12, 31)}});
        summen.exec();
        summen.next();
        const double soll = summen.value(0).toDouble(), sollNetto = summen.value(1).toDouble();
        summen.next();
        vonSummen = {soll - summen.value(0).toDouble(), sollNetto - summen.value(1).toDouble()};
        summen.close();
    };
    programm();
    referenz();
    // the procedure gives the net balance rounded to cents
    if (vonProzedur.first != vonSummen.first || std::abs(vonProzedur.second - vonSummen.second) > 0.006)
        bench::verschiedeneErgebnisse(QStringLiteral("KONTOSALDO gives %1 / %2 net, the plain sums %3 / %4 net")
                                          .arg(vonProzedur.first, 0, 'f', 2)
                                          .arg(vonProzedur.second, 0, 'f', 2)
                                          .arg(vonSummen.first, 0, 'f', 2)
                                          .arg(vonSummen.second, 0, 'f', 4));
    bench::imWechsel(state, "KONTOSALDO, an account of 1,000,000 bookings", programm, referenz, 1.2);
    state.counters["saldo"] = vonProzedur.first;
    db.close();
}
BENCHMARK(BM_KontoSaldoImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
