// The merge rows and the data source of a letter to the 500 tenants of one house
// (FillRows, then WriteDatenquelle) beside a bare select of the same tenants with
// their balances in the same run. Each tenant has twelve rent postings and
// eleven payments, so that the balance procedure reads what a year leaves.
#include "bench/support/SchemaDatabase.h"
#include "correspondence/TSerienBrForm.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace domv;

namespace {

constexpr int kMieter = 500;

void fillHouse(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME, VERWSTR, VERWORT) values (1, 'Hausverwaltung', "
                              "'Markt 1', '80331 München') matching (NR)"));
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, OPLZORT, BSONST, VERWNR%1) values (1, 'Lindenhof', "
                              "'Lindenweg 4', '80331 München', 0, 1%2)")
                   .arg(gaCols, gaVals));
    // The units bring their tenant rows, accounts and shares.
    db.execute(QStringLiteral("execute block as declare e integer = 1; begin while (e <= %1) do begin "
                              "insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, :e, 'Wohnung ' || :e, 'Wohnung'); e = e + 1; end end")
                   .arg(kMieter));
    db.execute(QStringLiteral("update BEWOHNER set BNAME = 'Mieter ' || ENR, BVNAME = 'Vorname', BSTR = 'Lindenweg 4', "
                              "BPLZORT = '80331 München', BANREDE = 'Herr', BBRIEFAN = 'Sehr geehrter Herr,', VBEGINN = '2012-04-01' "
                              "where ONR = 1"));
    db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                              "values (1, 1800, '01800', 'Bank', 20, 0, 0, 0)"));
    db.execute(QStringLiteral(
        "execute block as declare e integer = 1; declare m integer; declare k integer; declare d date; begin "
        "while (e <= %1) do begin k = 100000 + e * 100; m = 0; "
        "while (m < 12) do begin d = dateadd(m month to date '2013-01-01'); "
        "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, TEXT) "
        "values (next value for BUCHUNG_BNR_GEN, 1, 1, :k, 60000, 60, 10, :d, :d, 600, 'Miete'); "
        "if (m < 11) then insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, TEXT) "
        "values (next value for BUCHUNG_BNR_GEN, 1, 1, 1800, :k, 20, 60, :d, :d, 600, 'Zahlung'); "
        "m = m + 1; end e = e + 1; end end")
                   .arg(kMieter));
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("serienbrief.fdb"), fillHouse);
}

QStringList eintraege()
{
    QStringList l;
    for (int e = 1; e <= kMieter; ++e)
        l << QStringLiteral("H001 B.%1.00 Mieter %2").arg(e, 3, 10, QLatin1Char('0')).arg(e);
    return l;
}

struct Umgebung {
    QTemporaryDir dir;
    TVars vars;
    TMain_DM dm;
    Umgebung()
    {
        Vars = &vars;
        vars.Geldsymbol = QStringLiteral("EUR");
        UserDatenPfad = dir.path() + u'/';
        dm.mainDatabase.open(databaseFile());
        // the pages in the cache for both
        dm.mainDatabase.scalar(QStringLiteral("select count(*), sum(BETRAG) from BUCHUNG"));
    }
    ~Umgebung()
    {
        Vars = nullptr;
        UserDatenPfad.clear();
    }
};

}

static void BM_FillRowsAndWriteDatenquelle(benchmark::State& state)
{
    Umgebung u;
    const QStringList liste = eintraege();
    for (auto _ : state) {
        TSerienBrForm form(u.dm);
        form.kontext.empfaengerArt = 1;
        form.FillRows(liste);
        const bool geschrieben = form.WriteDatenquelle();
        state.PauseTiming();
        state.counters["zeilen"] = form.rowCount();
        state.counters["hausLesungen"] = form.hausAufbauten();
        state.counters["geschrieben"] = geschrieben ? 1 : 0;
        state.counters["bytes"] = double(QFile(UserDatenPfad + QStringLiteral("serienbr.doc")).size());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMieter);
}
BENCHMARK(BM_FillRowsAndWriteDatenquelle)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same tenants with their balances in one bare select.
static void BM_BareSelectOfTheTenantsWithBalances(benchmark::State& state)
{
    Umgebung u;
    for (auto _ : state) {
        Query q(u.dm.mainDatabase,
                QStringLiteral("select b.*, w.EBEZ, (select SALDO from KONTOSALDO_ALT(b.ONR, b.KNR, date '2500-01-01', 'J', 'N')) as SALDO "
                               "from BEWOHNER b join WOHNUNG w on w.ONR = b.ONR and w.ENR = b.ENR where b.ONR = 1 order by b.KNR"));
        q.exec();
        int n = 0;
        while (q.next())
            ++n;
        q.close();
        state.counters["zeilen"] = n;
    }
    state.SetItemsProcessed(state.iterations() * kMieter);
}
BENCHMARK(BM_BareSelectOfTheTenantsWithBalances)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
