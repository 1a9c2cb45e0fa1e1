// The master-data overview page of the tab "Verwaltung" opened on 996 houses of
// 20 units each (the houses grid filled, the current house opened to its units)
// and painted, beside a reference that does the same work the bare way: the same
// two selects the page runs (the units of the current house, the staff names of
// the status row), the same widgets (the page's strip, the two-level grid with
// the same cells and column widths, the "Heute" and closing pages behind it)
// filled from memory, and the same paint. The house rows come from the data
// module's open house list in both: opening the page selects no house.
#include "bench/support/FirmDatabase.h"
#include "bench/support/WidgetBenchMain.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "masterdata/ui/TStammdatenForm.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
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

// What the page shows, kept in memory: the cells of every house row, the units
// of the opened house (its caption row first) and the grid's column widths.
struct Abbild {
    QList<QStringList> haeuser;
    int offen = -1;
    QList<QStringList> einheiten;
    QList<int> breiten;
};

Abbild abbilden()
{
    Abbild a;
    auto* form = new TStammdatenForm(theUmgebung->dm->mainDatabase, nullptr, theUmgebung->host.get());
    form->show();
    auto* grid = form->findChild<QTreeView*>(QStringLiteral("cxGridObjekte"));
    QAbstractItemModel* m = grid->model();
    auto zeile = [m](const QModelIndex& parent, int r) {
        QStringList z;
        for (int c = 0; c < m->columnCount(); ++c)
            z << m->index(r, c, parent).data().toString();
        return z;
    };
    for (int r = 0; r < m->rowCount(); ++r) {
        a.haeuser << zeile({}, r);
        const QModelIndex h = m->index(r, 0);
        if (grid->isExpanded(h)) {
            a.offen = r;
            for (int e = 0; e < m->rowCount(h); ++e)
                a.einheiten << zeile(h, e);
        }
    }
    for (int c = 0; c < m->columnCount(); ++c)
        a.breiten << grid->columnWidth(c);
    delete form;
    return a;
}

// The same widgets as the page, filled from memory, after the same two selects.
QWidget* nachbauen(const Abbild& a, QWidget* host)
{
    Database& db = theUmgebung->dm->mainDatabase;
    int gelesen = 0;
    {
        Query status(db, QStringLiteral("select TERMBEAR from status where nr=1"));
        status.exec();
        while (status.next())
            for (int c = 0; c < status.columnCount(); ++c)
                gelesen += status.value(c).isNull() ? 0 : 1;
        Query e(db, theUmgebung->u2->EinhIBQuery.selectSql());
        e.bind(QStringLiteral("ONR"), 500);
        e.exec();
        while (e.next())
            for (int c = 0; c < e.columnCount(); ++c)
                gelesen += e.value(c).isNull() ? 0 : 1;
    }
    benchmark::DoNotOptimize(gelesen);

    auto* seite = new QWidget(host);
    auto* v = new QVBoxLayout(seite);
    v->setContentsMargins(0, 0, 0, 0);
    auto* seiten = new QStackedWidget(seite);
    v->addWidget(seiten);

    auto* objekte = new QWidget(seiten);
    auto* ov = new QVBoxLayout(objekte);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Objekte und Wohnungen"), objekte));
    for (int i = 0; i < 2; ++i)
        kopf->addWidget(new QToolButton(objekte));
    kopf->addWidget(new QLabel(QStringLiteral("<a href=\"#\">[Termine]</a>"), objekte));
    kopf->addStretch();
    for (const char* t : {"Drucken", "Anzeigeoptionen"}) {
        auto* b = new QToolButton(objekte);
        b->setText(QString::fromLatin1(t));
        kopf->addWidget(b);
    }
    ov->addLayout(kopf);
    auto* modell = new QStandardItemModel(objekte);
    modell->setHorizontalHeaderLabels({QStringLiteral("Obj."), QStringLiteral("Bezeichnung"), QStringLiteral("Strasse"),
                                       QStringLiteral("PLZ Ort"), QStringLiteral("Art"), QStringLiteral("Hausmeister"),
                                       QStringLiteral("Tel. Hausmeister")});
    auto* grid = new QTreeView(objekte);
    grid->setObjectName(QStringLiteral("cxGridObjekte"));
    grid->setModel(modell);
    grid->setAlternatingRowColors(true);
    grid->setUniformRowHeights(true);
    ov->addWidget(grid, 1);
    auto zeile = [](const QStringList& z) {
        QList<QStandardItem*> items;
        for (const QString& s : z)
            items << new QStandardItem(s);
        return items;
    };
    for (int r = 0; r < a.haeuser.size(); ++r) {
        const QList<QStandardItem*> haus = zeile(a.haeuser[r]);
        if (r == a.offen)
            for (const QStringList& e : a.einheiten)
                haus[0]->appendRow(zeile(e));
        else
            haus[0]->appendRow(new QStandardItem());
        modell->appendRow(haus);
    }
    for (int c = 0; c < a.breiten.size(); ++c)
        grid->setColumnWidth(c, a.breiten[c]);
    seiten->addWidget(objekte);

    auto* heute = new QWidget(seiten);
    auto* hv = new QVBoxLayout(heute);
    auto* haelften = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* haelfte = new QWidget(heute);
        auto* l = new QVBoxLayout(haelfte);
        l->addWidget(new QLabel(QStringLiteral("Zahlungstermine"), haelfte));
        l->addWidget(new QTreeWidget(haelfte), 1);
        l->addWidget(new QPushButton(QStringLiteral("Zahlungstermine bearbeiten/sollstellen"), haelfte));
        l->addWidget(new QComboBox(haelfte));
        haelften->addWidget(haelfte);
    }
    hv->addLayout(haelften, 1);
    auto* unten = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        unten->addWidget(new QLabel(QStringLiteral("Fällig:"), heute));
        unten->addWidget(new QLabel(heute));
        unten->addWidget(new QToolButton(heute));
        auto* tage = new QComboBox(heute);
        tage->addItems({QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("14"), QStringLiteral("30")});
        unten->addWidget(tage);
    }
    hv->addLayout(unten);
    seiten->addWidget(heute);
    auto* beenden = new QWidget(seiten);
    (new QVBoxLayout(beenden))->addWidget(new QGroupBox(QStringLiteral("Domvira wird beendet..."), beenden));
    seiten->addWidget(beenden);

    seite->resize(host->size());
    seite->show();
    if (a.offen >= 0) {
        const QModelIndex i = modell->index(a.offen, 0);
        grid->setCurrentIndex(i);
        grid->expand(i);
        grid->scrollTo(i);
    }
    return seite;
}

Abbild& abbild()
{
    static Abbild a = abbilden();
    return a;
}

int zeilen(QTreeView* grid)
{
    QAbstractItemModel* m = grid->model();
    int n = m->rowCount();
    for (int r = 0; r < m->rowCount(); ++r)
        n += m->rowCount(m->index(r, 0)) > 1 ? m->rowCount(m->index(r, 0)) - 1 : 0;
    return n;
}

void BM_ReferenceSameWidgetsFromMemory(benchmark::State& state)
{
    const Abbild& a = abbild();
    int n = 0;
    for (auto _ : state) {
        QWidget* seite = nachbauen(a, theUmgebung->host.get());
        theUmgebung->host->repaint();
        state.PauseTiming();
        n = zeilen(seite->findChild<QTreeView*>(QStringLiteral("cxGridObjekte")));
        delete seite;
        state.ResumeTiming();
    }
    state.counters["rows"] = n;
}

void BM_OverviewPageOpened(benchmark::State& state)
{
    abbild();
    int n = 0;
    for (auto _ : state) {
        auto* form = new TStammdatenForm(theUmgebung->dm->mainDatabase, nullptr, theUmgebung->host.get());
        form->show();
        theUmgebung->host->repaint();
        state.PauseTiming();
        n = zeilen(form->findChild<QTreeView*>(QStringLiteral("cxGridObjekte")));
        delete form;
        state.ResumeTiming();
    }
    state.counters["rows"] = n;
}

// Every cell text of the grid, the expanded house's units included.
QStringList gridTexte(QWidget* seite)
{
    auto* grid = seite->findChild<QTreeView*>(QStringLiteral("cxGridObjekte"));
    QStringList out;
    if (!grid)
        return out;
    QAbstractItemModel* m = grid->model();
    auto zeile = [m, &out](const QModelIndex& parent, int r) {
        QString z;
        for (int c = 0; c < m->columnCount(parent); ++c)
            z += m->index(r, c, parent).data().toString() + u'|';
        out << z;
    };
    for (int r = 0; r < m->rowCount(); ++r) {
        zeile({}, r);
        const QModelIndex h = m->index(r, 0);
        if (grid->isExpanded(h))
            for (int e = 0; e < m->rowCount(h); ++e)
                zeile(h, e);
    }
    return out;
}

// Program and reference in interleaved rounds; each page is deleted outside the
// timing, and the grids of both are compared once before the rounds.
void BM_UeberblickImWechsel(benchmark::State& state)
{
    const Abbild& a = abbild();
    QWidget* seite = nullptr;
    const auto programm = [&seite] {
        auto* form = new TStammdatenForm(theUmgebung->dm->mainDatabase, nullptr, theUmgebung->host.get());
        form->show();
        theUmgebung->host->repaint();
        seite = form;
    };
    const auto referenz = [&seite, &a] {
        seite = nachbauen(a, theUmgebung->host.get());
        theUmgebung->host->repaint();
    };
    programm();
    const QStringList p = gridTexte(seite);
    delete seite;
    referenz();
    const QStringList r = gridTexte(seite);
    delete seite;
    seite = nullptr;
    if (const QString u = bench::ersterUnterschied(p, r); !u.isEmpty() || p.isEmpty())
        bench::verschiedeneErgebnisse(u.isEmpty() ? QStringLiteral("the page's grid is empty") : u);
    bench::imWechsel(state, "master-data overview page", programm, referenz, 1.2, {}, [&seite] {
        delete seite;
        seite = nullptr;
    });
}

}

BENCHMARK(BM_ReferenceSameWidgetsFromMemory)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_OverviewPageOpened)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_UeberblickImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(31);

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theUmgebung);
}
