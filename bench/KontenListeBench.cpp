// Loading the account picker's list of a house with 2,000 accounts (the select
// from its constant pieces into the shared account dataset, with the texts of one
// screen of rows) beside a bare select of the same rows.
#include "accounting/KontenListe.h"
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <benchmark/benchmark.h>

using namespace domv;

namespace {
constexpr int kKonten = 2000;

void fillAccounts(Database& db)
{
    Query q(db, QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBEW, KKSTNR, KUSCHLNR1, "
                               "KUSCHLPROZ1, KUSCHLPROZ2, KBRUTTOWJ, OPBETRAG, RFREI1) values (:ONR, :KNR, :KNRSTR, "
                               ":KBEZ, :KK, 'J', 1, 1, 10000, 0, :SALDO, 0, 0)"));
    for (int i = 0; i < kKonten; ++i) {
        // three quarters ledger accounts, the rest tenants and owners
        const bool person = i % 4 == 3;
        const int knr = person ? (i % 8 == 3 ? 100000 : 200000) + i * 100 : 1000 + i * 10;
        q.bind(QStringLiteral("ONR"), 1);
        q.bind(QStringLiteral("KNR"), knr);
        q.bind(QStringLiteral("KNRSTR"), QString::number(knr));
        q.bind(QStringLiteral("KBEZ"), QStringLiteral("Konto Nummer %1 mit einer längeren Bezeichnung").arg(knr));
        q.bind(QStringLiteral("KK"), person ? (knr < 200000 ? 60 : 62) : (i % 2 ? 1 : 19));
        q.bind(QStringLiteral("SALDO"), i * 1.25);
        q.exec();
    }
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("bench.fdb"), fillAccounts);
}

struct Verbindung {
    TVars vars; // the Info column names the allocation keys of the global state
    TMain_DM dm;
    std::unique_ptr<TDM_2> dm2;
    Verbindung()
    {
        Vars = &vars;
        vars.Geldsymbol = QStringLiteral("€");
        dm.mainDatabase.open(databaseFile());
        dm2 = std::make_unique<TDM_2>(dm.mainDatabase);
    }
    ~Verbindung() { Vars = nullptr; }
};

// What one screen of the grid asks for: the shown texts of its columns.
void bildschirm(Dataset& ds)
{
    for (int r = 0; r < std::min(30, ds.recordCount()); ++r)
        for (const char* f : {"KNRSTR", "KBEZ", "KKLASSE", "KUSCHLNR1", "KBRUTTOWJ"})
            benchmark::DoNotOptimize(ds.text(r, QLatin1String(f)));
}
}

static void BM_BareSelect(benchmark::State& state)
{
    Verbindung v;
    for (auto _ : state) {
        Query q(v.dm.mainDatabase, QStringLiteral("select * from KONTEN where (ONR=:IONR or ONR=0) and (SEV<>1 or SEV IS NULL) "
                                                  "and (INAKTIV<>'J' or INAKTIV IS NULL) order by KNR,ONR"));
        q.bind(QStringLiteral("IONR"), 1);
        q.exec();
        std::vector<QVariantList> rows;
        while (q.next())
            rows.push_back(q.row());
        if (rows.size() != size_t(kKonten))
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond);

static void BM_PickerList(benchmark::State& state)
{
    Verbindung v;
    KontenListe liste(*v.dm2);
    liste.hausLaden(1);
    KontenFilter f;
    f.onr = 1;
    for (auto _ : state) {
        liste.laden(f);
        bildschirm(liste.konten());
        if (liste.konten().recordCount() != kKonten)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_PickerList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
