// The heating-cost distribution over a house of 999 tenant accounts, beside one
// bare UPDATE of the same ANTEILE columns of the same rows.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "heatingcosts/Heizkostenverteilung.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kHouse = 1;
constexpr int kAccounts = 999;
constexpr int kRun = 1;

void fillHouse(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (:ONR, 'Bench', 0, 1%2)").arg(gaCols, gaVals), {{"ONR", kHouse}});
    Query konto(db, QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEW, KBRUTTOWJ, OPBETRAG, RFREI1) values (:ONR, :KNR, :KNR, 'J', 0, 0, 0)"));
    Query bewohner(db, QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, ID, BNAME, VBEGINN, VENDE, BNWG) values (:ONR, :KNR, :ENR, :KNR, 'Mieter', :VON, :BIS, :NWG)"));
    Query anteil(db, QStringLiteral("update or insert into ANTEILE (ONR, KNR, S1, S5, S6, S7) values (:ONR, :KNR, :A, :B, :C, :D) matching (ONR, KNR)"));
    Query abr(db, QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR, S1, S5, S6, S7) values (:ID, :ONR, :KNR, :A, :B, :C, :D)"));
    // Two tenants per unit, every one of them in the period: a change on 1 April
    // in the first units, on 1 July in the others.
    int n = 0;
    for (int e = 1; n < kAccounts; ++e) {
        const int base = 100000 + e * 100;
        const bool wechsel = e >= 500;
        struct Teil {
            int knr;
            QDate von, bis;
        };
        const Teil teile[2] = {{base, wechsel ? QDate(2025, 7, 1) : QDate(2025, 4, 1), QDate()},
                               {base + 1, QDate(2015, 1, 1), wechsel ? QDate(2025, 6, 30) : QDate(2025, 3, 31)}};
        for (const Teil& t : teile) {
            if (n++ >= kAccounts)
                break;
            konto.bind({{"ONR", kHouse}, {"KNR", t.knr}});
            konto.exec();
            bewohner.bind({{"ONR", kHouse}, {"KNR", t.knr}, {"ENR", e}, {"VON", t.von}, {"BIS", t.bis.isValid() ? QVariant(t.bis) : QVariant(QMetaType(QMetaType::QDate))},
                           {"NWG", e % 7 == 0 ? "J" : "N"}});
            bewohner.exec();
            const SqlParams s{{"ONR", kHouse}, {"KNR", t.knr}, {"A", 40 + e % 50}, {"B", e % 30}, {"C", e % 40}, {"D", 100 + e % 500}};
            anteil.bind(s);
            anteil.exec();
            SqlParams r = s;
            r.insert("ID", kRun);
            abr.bind(r);
            abr.exec();
        }
    }
    db.commitRetaining();
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("heizkosten.fdb"), fillHouse);
}

Heizkostenverteilung::Abrechnung abrechnung()
{
    namespace HV = Heizkostenverteilung;
    HV::Abrechnung a;
    a.onr = kHouse;
    a.von = QDate(2025, 1, 1);
    a.bis = QDate(2025, 12, 31);
    a.lauf = kRun;
    a.schluessel = {HV::Schluessel{1, 1, 40000}, HV::Schluessel{7, 4, 300000}, HV::Schluessel{1, 1, 40000}, HV::Schluessel{5, 4, 15000},
                    HV::Schluessel{6, 4, 20000}};
    a.kosten = HV::kostenanteile(48000, 30, 70, 30, 70, 9000, 1200, 7000);
    return a;
}

}

static void BM_HeizkostenVerteilen(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    const Heizkostenverteilung::Abrechnung a = abrechnung();
    size_t konten = 0;
    for (auto _ : state) {
        const auto r = Heizkostenverteilung::HeizkostenVerteilen(db, a);
        konten = r.size();
        benchmark::DoNotOptimize(r.data());
        db.rollbackRetaining();
    }
    state.counters["accounts"] = double(konten);
    db.close();
}
BENCHMARK(BM_HeizkostenVerteilen)->Unit(benchmark::kMillisecond);

// The same columns of the same rows written by one statement without any computation.
static void BM_BareUpdateOfTheSameColumns(benchmark::State& state)
{
    Database db;
    db.open(databaseFile());
    for (auto _ : state) {
        const int n = db.execute(QStringLiteral("update ANTEILE set H1=S1*0.3, H2=S7*0.1, H3=S1*0.2, H4=S5*0.4, H5=S6*0.5, "
                                                "ZF1=1, ZF2=1, ZF3=1, ZF4=1, ZF5=1, NWG=0, HEIZK=S1 where ONR=:ONR"),
                                 {{"ONR", kHouse}});
        benchmark::DoNotOptimize(n);
        db.rollbackRetaining();
    }
    db.close();
}
BENCHMARK(BM_BareUpdateOfTheSameColumns)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
