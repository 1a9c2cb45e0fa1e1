// The year-end closing of one year on a firm of 500 houses with 1,000,000
// bookings, most debit positions up to the year settled and two stock accounts
// per house (deletions, carry-forwards of banks and stock accounts, recomputation)
// beside a bare select of the rows it reads (the bookings up to the year's end
// and the accounts and banks carried forward) in the same run. Every repetition
// starts from a fresh copy of the database.
#include "accounting/Buchungsschnittstelle.h"
#include "accounting/Jahresabschluss.h"
#include "bench/support/BenchMain.h"
#include "bench/support/ProgrammKopie.h"
#include "core/db/Database.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace domv;

namespace {

const QString& firma()
{
    static const QString datei = bench::firmDatabase(bench::wholeDatabaseRunSize());
    return datei;
}

// The year closed: the fifth of the ten years of bookings.
int jahr()
{
    return bench::wholeDatabaseRunSize().lastDay.year() - 5;
}

// A fresh copy whose settlement periods lie after the year, with the carry-forward
// account; its pages read once so that both benchmarks meet a warm cache.
std::unique_ptr<bench::ProgrammKopie> kopie()
{
    auto k = std::make_unique<bench::ProgrammKopie>(firma());
    Database& db = k->db();
    db.execute(QStringLiteral("update OBJEKTE set BKVON = :V, BKBIS = :B, HKVON = null, HKBIS = null where ONR > 0"),
               {{QStringLiteral("V"), QDate(jahr() + 20, 1, 1)}, {QStringLiteral("B"), QDate(jahr() + 20, 12, 31)}});
    db.execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                              "values (0, 98000, '98000', 'Saldovortrag', 30, 0, 0, 0) matching (ONR, KNR)"));
    // Nine of ten debit positions up to the year are settled, so that the closing
    // deletes them item by item; every house has a class 22 and a class 27 account
    // with a booking of the year.
    db.execute(QStringLiteral("update BUCHUNG set OPNR = BNR, OPBETRAG = 0 where KHABEN in (60000, 60100) and DATUM <= :E "
                              "and mod(BNR, 10) <> 0"),
               {{QStringLiteral("E"), QDate(jahr(), 12, 31)}});
    for (const auto& [knr, klasse] : {std::pair{2200, 22}, std::pair{2700, 27}}) {
        db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                  "select ONR, :K, :K2, 'Bestand', :KL, 0, 0, 0 from OBJEKTE where ONR > 0"),
                   {{QStringLiteral("K"), knr}, {QStringLiteral("K2"), QString::number(knr)}, {QStringLiteral("KL"), klasse}});
        db.execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, TEXT) "
                                  "select next value for BUCHUNG_BNR_GEN, ONR, ONR, :K, 1000, :D, :D2, 100 + ONR, 'Bestand' "
                                  "from OBJEKTE where ONR > 0"),
                   {{QStringLiteral("K"), knr}, {QStringLiteral("D"), QDate(jahr(), 6, 1)}, {QStringLiteral("D2"), QDate(jahr(), 6, 1)}});
    }
    db.commitRetaining();
    db.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG"));
    return k;
}

void BM_BareSelectDerGelesenenZeilen(benchmark::State& state)
{
    qint64 zeilen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto k = kopie();
        state.ResumeTiming();
        zeilen = 0;
        Query b(k->db(), QStringLiteral("select * from BUCHUNG where DATUM <= :E"));
        b.bind(QStringLiteral("E"), QDate(jahr(), 12, 31));
        b.exec();
        while (b.next())
            ++zeilen;
        for (const char* sql : {"select * from KONTEN where KKLASSE between 22 and 27", "select * from OBJBANKEN",
                                "select * from SLEVBUCH", "select * from OBJEKTE"}) {
            Query q(k->db(), QString::fromLatin1(sql));
            q.exec();
            while (q.next())
                ++zeilen;
        }
        state.PauseTiming();
        k.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(zeilen);
}

void BM_Jahresabschluss(benchmark::State& state)
{
    qint64 danach = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto k = kopie();
        Jahresabschluss abschluss(k->db(), Buchungsschnittstelle::fuer(k->db()));
        if (abschluss.pruefen(jahr()).verweigert()) {
            state.SkipWithError(abschluss.pruefen(jahr()).meldung.toStdString().c_str());
            break;
        }
        state.ResumeTiming();
        const auto e = abschluss.durchfuehren(jahr());
        if (!e.ok)
            state.SkipWithError(e.meldungen.join(u'|').toStdString().c_str());
        state.PauseTiming();
        danach = k->db().scalar(QStringLiteral("select count(*) from BUCHUNG")).toLongLong();
        k.reset();
        state.ResumeTiming();
    }
    state.counters["bookings_after"] = double(danach);
}

}

BENCHMARK(BM_BareSelectDerGelesenenZeilen)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Jahresabschluss)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
