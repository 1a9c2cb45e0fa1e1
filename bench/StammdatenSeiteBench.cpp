// The master-data overview page of the tab "Verwaltung" opened on 996 houses of
// 20 units each (the houses grid filled, the current house opened to its units),
// beside a bare select of the same house rows and of the units of one house.
#include "bench/support/FirmDatabase.h"
#include "bench/support/WidgetBenchMain.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "masterdata/ui/TStammdatenForm.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace domv;

namespace {

struct Umgebung {
    std::unique_ptr<TVars> vars;
    std::unique_ptr<TMain_DM> dm;
    std::unique_ptr<TU2_DM> u2;
    std::unique_ptr<QWidget> host;

    Umgebung()
    {
        bench::FirmSize size;
        size.houses = 996;
        size.unitsPerHouse = 20;
        size.bookings = 20000;
        QElapsedTimer t;
        t.start();
        const QString path = bench::firmDatabase(size);
        std::fprintf(stderr, "firm database: %lld ms to build or find\n", t.elapsed());
        vars = std::make_unique<TVars>();
        Vars = vars.get();
        Vars->AktVerwNr = 1;
        Vars->AktONR = 500;
        Vars->AlleObjekte = 1;
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        dm->mainDatabase.open(path);
        u2 = std::make_unique<TU2_DM>(dm->mainDatabase);
        U2_DM = u2.get();
        Dataset& ds = u2->ObjekteIBQuery;
        ds.setParam(QStringLiteral("verwnr"), 0);
        ds.setParam(QStringLiteral("verwnr1"), 999999);
        ds.open();
        host = std::make_unique<QWidget>();
        host->resize(1200, 700);
        host->show();
    }
    ~Umgebung()
    {
        host.reset();
        U2_DM = nullptr;
        u2.reset();
        dm->mainDatabase.close();
        Main_DM = nullptr;
        dm.reset();
        Vars = nullptr;
    }
};
Umgebung* theUmgebung = nullptr;

void BM_BareSelectHousesAndOneHousesUnits(benchmark::State& state)
{
    Database& db = theUmgebung->dm->mainDatabase;
    int n = 0;
    for (auto _ : state) {
        n = 0;
        Query h(db, QStringLiteral("select onr, obez, ostrasse, oplzort, art, hmname, hmtel, bsonst from OBJEKTE where onr <> 0 order by onr"));
        h.exec();
        while (h.next())
            ++n;
        Query e(db, theUmgebung->u2->EinhIBQuery.selectSql());
        e.bind(QStringLiteral("ONR"), 500);
        e.exec();
        while (e.next())
            ++n;
    }
    state.counters["rows"] = n;
}

void BM_OverviewPageOpened(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        auto* form = new TStammdatenForm(theUmgebung->dm->mainDatabase, nullptr, theUmgebung->host.get());
        form->show();
        auto* grid = form->findChild<QTreeView*>(QStringLiteral("cxGridObjekte"));
        QAbstractItemModel* m = grid->model();
        n = m->rowCount();
        for (int r = 0; r < m->rowCount(); ++r)
            n += m->rowCount(m->index(r, 0)) > 1 ? m->rowCount(m->index(r, 0)) - 1 : 0;
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
    state.counters["rows"] = n;
}

}

BENCHMARK(BM_BareSelectHousesAndOneHousesUnits)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_OverviewPageOpened)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theUmgebung);
}
