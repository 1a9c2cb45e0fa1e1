// Key totals of a settlement run for a house of 500 units with five years of
// tenants, owners, person counts and meters (TMain_DM::SumShares), beside the
// same totals worked out plainly: the share rows, the meters and the person
// counts read once each with their accounts, the totals summed in C++. The
// totals are compared once outside the timing; interleaved rounds.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/Money.h"
#include "core/db/Database.h"

#include <QDate>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>

using namespace domv;

namespace {

constexpr int kHouse = 1;
constexpr int kUnits = 500;
constexpr double kZiel = 1.2;

void fillHouse(Database& db)
{
    QString gaCols, gaVals, sCols, sVals;
    for (int n = 1; n <= 99; ++n) {
        gaCols += QStringLiteral(",GA%1").arg(n);
        gaVals += QStringLiteral(",0");
        sCols += QStringLiteral(",S%1").arg(n);
        sVals += QStringLiteral(",%1").arg(n % 7 + 1);
    }
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (:ONR, 'Bench', 2, 1%2)").arg(gaCols, gaVals), {{"ONR", kHouse}});
    Query konto(db, QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEW, KABRECHNEN, IHRABRVON, IHRABRBIS, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                   "values (:ONR, :KNR, :KNR, :KBEW, :M, :VON, :BIS, 0, 0, 0)"));
    Query anteil(db, QStringLiteral("insert into ANTEILE (ONR, KNR, HEIZKWHG, WIPLHEIZK%1) values (:ONR, :KNR, 0, 0%2)").arg(sCols, sVals));
    Query zaehler(db, QStringLiteral("insert into WZAEHLER (ONR, KNR, ZANF1, ZENDE1, ZUMRECH1, ZANF2, ZENDE2, ZUMRECH2, ZANF3, ZENDE3, ZUMRECH3, ZANF4, ZENDE4, ZUMRECH4) "
                                     "values (:ONR, :KNR, 100, 180, 1, 20, 35, 1.5, 5, 9, 10, 0, 12, 1)"));
    Query person(db, QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, PTNR, AB, ANZ) values (next value for PERSONEN_LFNR_GEN, :ONR, :KNR, 1, :AB, :ANZ)"));
    const QDate runFrom(2025, 1, 1), runTo(2025, 12, 31);
    auto account = [&](int knr, const QDate& von, const QDate& bis) {
        // Marked for the 2025 run when the occupancy reaches into it.
        const bool inRun = bis >= runFrom;
        konto.bind({{"ONR", kHouse}, {"KNR", knr}, {"KBEW", knr < 200000 ? "J" : "N"}, {"M", inRun ? 1 : 0},
                    {"VON", inRun ? std::max(von, runFrom) : QVariant()}, {"BIS", inRun ? std::min(bis, runTo) : QVariant()}});
        konto.exec();
        anteil.bind({{"ONR", kHouse}, {"KNR", knr}});
        anteil.exec();
        zaehler.bind({{"ONR", kHouse}, {"KNR", knr}});
        zaehler.exec();
        // A new person count every half year of the occupancy.
        for (QDate ab = von; ab <= bis; ab = ab.addMonths(6)) {
            person.bind({{"ONR", kHouse}, {"KNR", knr}, {"AB", ab}, {"ANZ", 1 + (knr + ab.month()) % 4}});
            person.exec();
        }
    };
    for (int e = 1; e <= kUnits; ++e) {
        const int base = 100000 + e * 100;
        account(base + 1, QDate(2021, 1, 1), QDate(2022, 12, 31));
        account(base + 2, QDate(2023, 1, 1), QDate(2025, 3, 31));
        account(base, QDate(2025, 4, 1), runTo);
        account(200000 + e * 100, QDate(2021, 1, 1), runTo);
    }
    db.commitRetaining();
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("bench.fdb"), fillHouse);
}

void useKeys(TVars& vars)
{
    auto use = [&](int n, int art, int zsumme = 0) {
        vars.Schluessel[size_t(n)].Nr = n;
        vars.Schluessel[size_t(n)].Art = art;
        vars.Schluessel[size_t(n)].ZSumme = zsumme;
        vars.Schluessel[size_t(n)].Verwendet = true;
    };
    use(1, 1);
    use(2, 2);
    use(3, 3);
    use(4, 4, 3);
    use(7, 2);
    use(50, 1);
    use(51, 2);
    use(54, 4, 12);
    vars.AbrNachkommastellen = 2;
    vars.AbrAuswArt = 1;
}

}

struct Summen {
    std::array<double, 100> gesamt{};
};

// The same totals the plain way, for the keys useKeys sets.
Summen gleicheArbeit(Database& db)
{
    Summen out;
    auto& g = out.gesamt;
    const QDate periodEnd(2025, 12, 31);
    {
        Query q(db, QStringLiteral("select A.KNR, A.S1, A.S3, A.S7, A.S50, K.KABRECHNEN, K.IHRABRVON, K.IHRABRBIS from ANTEILE A "
                                   "left join KONTEN K on K.ONR = A.ONR and K.KNR = A.KNR where A.ONR=:ONR"));
        q.bind(QStringLiteral("ONR"), kHouse);
        q.exec();
        while (q.next()) {
            const int knr = q.value(0).toInt();
            const int abr = q.value(5).toInt();
            const bool aktuell = knr % 100 == 0;
            if (aktuell && knr >= 100000 && knr <= 199999)
                g[1] += q.value(1).toDouble();
            if (aktuell && knr >= 200000 && knr <= 299999)
                g[50] += q.value(4).toDouble();
            if (abr >= 1 && abr <= 3 && knr < 200000)
                g[3] += q.value(2).toDouble();
            if (abr == 1 && !q.value(6).isNull() && !q.value(7).isNull())
                g[7] += q.value(3).toDouble() * double(q.value(6).toDate().daysTo(q.value(7).toDate()) + 1);
        }
    }
    {
        double ende[2] = {0, 0}, anf[2] = {0, 0}; // keys 4 (meters 1, 2) and 54 (meters 3, 4)
        Query q(db, QStringLiteral("select W.KNR, K.KABRECHNEN, W.ZANF1, W.ZENDE1, W.ZUMRECH1, W.ZANF2, W.ZENDE2, W.ZUMRECH2, W.ZANF3, W.ZENDE3, "
                                   "W.ZUMRECH3, W.ZANF4, W.ZENDE4, W.ZUMRECH4 from WZAEHLER W join KONTEN K on K.ONR = W.ONR and K.KNR = W.KNR "
                                   "where W.ONR=:ONR and (K.KABRECHNEN=1 or K.KABRECHNEN=3)"));
        q.bind(QStringLiteral("ONR"), kHouse);
        q.exec();
        auto wert = [&](int i, double leer) { return q.value(i).isNull() ? leer : q.value(i).toDouble(); };
        while (q.next()) {
            const int seite = q.value(0).toInt() < 200000 ? 0 : 1;
            for (int m = seite * 2; m < seite * 2 + 2; ++m) {
                const double faktor = wert(4 + 3 * m, 1);
                anf[seite] += wert(2 + 3 * m, 0) * faktor;
                ende[seite] += wert(3 + 3 * m, 0) * faktor;
            }
        }
        g[4] = Money::Round2(ende[0] - anf[0]);
        g[54] = Money::Round2(ende[1] - anf[1]);
    }
    {
        struct Zahl {
            double anz;
            QDate ab, von, bis;
            int knr;
        };
        std::vector<Zahl> zeilen[2];
        Query q(db, QStringLiteral("select P.ANZ, P.AB, K.IHRABRVON, K.IHRABRBIS, P.KNR, K.KBEW from PERSONEN P join KONTEN K on K.ONR = P.ONR and K.KNR = P.KNR "
                                   "where K.ONR=:ONR and K.KABRECHNEN in (1, 2, 3) and P.PTNR = 1 order by P.KNR, P.AB"));
        q.bind(QStringLiteral("ONR"), kHouse);
        q.exec();
        while (q.next())
            zeilen[q.value(5).toString() == QLatin1String("J") ? 0 : 1].push_back(
                {q.value(0).toDouble(), q.value(1).toDate(), q.value(2).toDate(), q.value(3).toDate(), q.value(4).toInt()});
        for (int seite = 0; seite < 2; ++seite) {
            const std::vector<Zahl>& z = zeilen[seite];
            double summe = 0;
            for (size_t i = 0; i < z.size(); ++i) {
                QDate start = z[i].ab;
                QDate end = i + 1 < z.size() && z[i + 1].knr == z[i].knr ? z[i + 1].ab.addDays(-1) : periodEnd;
                int tage = 0;
                if (TMain_DM::OverlapDays(start, end, z[i].von, z[i].bis, tage))
                    summe += tage * z[i].anz;
            }
            g[seite == 0 ? 2 : 51] = summe;
        }
    }
    g[1] = Money::RoundTo(2, g[1]);
    g[50] = Money::RoundTo(2, g[50]);
    g[3] = Money::Round2(g[3]);
    return out;
}

static void BM_SumSharesImWechsel(benchmark::State& state)
{
    TMain_DM dm;
    Main_DM = &dm;
    TVars vars;
    Vars = &vars;
    dm.mainDatabase.open(databaseFile());
    useKeys(vars);
    dm.SumShares(kHouse, QDate(2025, 12, 31));
    const Summen summen = gleicheArbeit(dm.mainDatabase);
    for (int n : {1, 2, 3, 4, 7, 50, 51, 54})
        if (std::abs(vars.Schluessel[size_t(n)].Gesamt - summen.gesamt[size_t(n)]) > 1e-6 || summen.gesamt[size_t(n)] == 0)
            bench::verschiedeneErgebnisse(QStringLiteral("key %1: program %2, reference %3")
                                              .arg(n)
                                              .arg(vars.Schluessel[size_t(n)].Gesamt, 0, 'f', 6)
                                              .arg(summen.gesamt[size_t(n)], 0, 'f', 6));
    bench::imWechsel(
        state, "Key totals of 500 units against the same work",
        [&] {
            dm.SumShares(kHouse, QDate(2025, 12, 31));
            // By address: this library's DoNotOptimize on a double lvalue may hand it
            // through an integer register and leave garbage behind.
            benchmark::DoNotOptimize(&vars.Schluessel[2].Gesamt);
            benchmark::ClobberMemory();
        },
        [&] {
            const Summen s = gleicheArbeit(dm.mainDatabase);
            benchmark::DoNotOptimize(s.gesamt.data());
            benchmark::ClobberMemory();
        },
        kZiel);
    state.counters["person_days_key2"] = vars.Schluessel[2].Gesamt;
    state.counters["meter_total_key4"] = vars.Schluessel[4].Gesamt;
    dm.mainDatabase.close();
    Vars = nullptr;
    Main_DM = nullptr;
}
BENCHMARK(BM_SumSharesImWechsel)->Unit(benchmark::kMillisecond)->Iterations(31)->UseManualTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
