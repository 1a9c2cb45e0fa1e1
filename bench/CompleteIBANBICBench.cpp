// Completing BIC and IBAN of 20,000 tenants from a bank directory of 6,000 banks
// (the whole run over the eight tables, with its work estimate and a commit per
// table) beside a bare select of the same tenants and an update of each of them.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "receivables/Bankverzeichnis.h"

#include <benchmark/benchmark.h>

using namespace domv;

namespace {
constexpr int kBanken = 6000;
constexpr int kMieter = 20000;

QString blz(int i) { return QString::number(10000000 + i * 7); }

void fillBanksAndTenants(Database& db)
{
    Query bank(db, QStringLiteral("insert into ONLBBLZ (LAND, BLZ, BIC, BANK) values (1, :BLZ, :BIC, :BANK)"));
    for (int i = 0; i < kBanken; ++i) {
        bank.bind(QStringLiteral("BLZ"), blz(i));
        bank.bind(QStringLiteral("BIC"), QStringLiteral("TEST%1DE%2").arg(QChar(u'A' + i % 26)).arg(i % 1000, 3, 10, QLatin1Char('0')));
        bank.bind(QStringLiteral("BANK"), QStringLiteral("Bank Nummer %1").arg(i));
        bank.exec();
    }
    Query mieter(db, QStringLiteral("insert into BEWOHNER (ONR, KNR, BNAME, BBLZ, BKONTO) values (:ONR, :KNR, :N, :BLZ, :KTO)"));
    for (int i = 0; i < kMieter; ++i) {
        mieter.bind(QStringLiteral("ONR"), 1 + i / 200);
        mieter.bind(QStringLiteral("KNR"), 100000 + (i % 200 + 1) * 100);
        mieter.bind(QStringLiteral("N"), QStringLiteral("Mieter %1").arg(i));
        // every tenth bank code is not in the directory
        mieter.bind(QStringLiteral("BLZ"), i % 10 == 9 ? QStringLiteral("99999999") : blz(i % kBanken));
        mieter.bind(QStringLiteral("KTO"), QString::number(1000000 + i * 13));
        mieter.exec();
    }
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("bench.fdb"), fillBanksAndTenants);
}

struct Verbindung {
    TMain_DM dm;
    Verbindung() { dm.mainDatabase.open(databaseFile()); }
    Database& db() { return dm.mainDatabase; }
    // Every run starts from tenants without BIC and IBAN.
    void leeren()
    {
        db().execute(QStringLiteral("update BEWOHNER set BBIC=null, BIBAN=null"));
        db().commitRetaining();
    }
};
}

static void BM_BareSelectAndUpdate(benchmark::State& state)
{
    Verbindung v;
    for (auto _ : state) {
        state.PauseTiming();
        v.leeren();
        state.ResumeTiming();
        UnitOfWork uow(v.db());
        std::vector<std::pair<QVariant, QVariant>> keys;
        {
            Query q(v.db(), QStringLiteral("select ONR, KNR, BBLZ, BKONTO, BBIC, BIBAN from BEWOHNER where BBLZ is not null"));
            q.exec();
            while (q.next())
                keys.emplace_back(q.value(0), q.value(1));
        }
        Query u(v.db(), QStringLiteral("update BEWOHNER set BBIC =:BIC, BIBAN =:IBAN where ONR =:SKEY1 and KNR = :SKEY2"));
        for (const auto& [onr, knr] : keys) {
            u.bind(QStringLiteral("BIC"), QStringLiteral("TESTADE001"));
            u.bind(QStringLiteral("IBAN"), QStringLiteral("DE89 3704 0044 0532 0130 00"));
            u.bind(QStringLiteral("SKEY1"), onr);
            u.bind(QStringLiteral("SKEY2"), knr);
            u.exec();
        }
        uow.commit();
        if (keys.size() != size_t(kMieter))
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_BareSelectAndUpdate)->Unit(benchmark::kMillisecond);

static void BM_CompleteIBANBIC(benchmark::State& state)
{
    Verbindung v;
    Fortschritt f;
    int schritte = 0;
    f.beginnen = [](const QString&, int) {};
    f.schritt = [&schritte] { ++schritte; };
    for (auto _ : state) {
        state.PauseTiming();
        v.leeren();
        state.ResumeTiming();
        Bankverzeichnis::CompleteIBANBIC(v.db(), f);
    }
    const int ohneIban = v.db().scalar(QStringLiteral("select count(*) from BEWOHNER where BIBAN is null")).toInt();
    if (ohneIban != kMieter / 10)
        state.SkipWithError("tenants without IBAN: only those of unknown bank codes");
}
BENCHMARK(BM_CompleteIBANBIC)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
