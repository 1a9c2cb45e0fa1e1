// The master-data overview page of the tab "Verwaltung" opened on 996 houses of
// 20 units each (the houses grid filled, the current house opened to its units)
// and painted, beside a reference that does the same work the bare way: the same
// two selects the page runs (the staff names of the status row, the units of the
// current house), the same widgets (the page's strip, the two-level grid, the
// "Heute" and closing pages behind it), the grid's texts made from the same
// values (the house rows as the data module holds them open, the units as their
// select gives them), every column sized to its texts by QFontMetrics, and the
// same paint. Opening the page selects no house: the data module's house list is
// open in both. A second pair sets the widths the page found instead of measuring
// them, so that the rest of the page's work shows apart from the measuring.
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
#include <QWindow>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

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
        // repaint() paints only an exposed window; the platform exposes it from the event loop.
        for (int i = 0; i < 100 && !(host->windowHandle() && host->windowHandle()->isExposed()); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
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

// The house rows as the data module holds them open (read once by a plain select
// of the same statement, values as the engine gives them) and the house the page
// opens; texts, widths and the opened house's units are made in each round. The
// column widths of one opening of the page, for the pair that does not measure.
struct Abbild {
    struct Haus {
        int onr = 0;
        QString texte[6]; // OBEZ, OSTRASSE, OPLZORT, ART, HMNAME, HMTEL
        int bsonst = 0;
    };
    std::vector<Haus> haeuser;
    int offen = -1;
    QList<int> breiten;
};

QList<int> spaltenbreiten(QWidget* seite)
{
    auto* grid = seite->findChild<QTreeView*>(QStringLiteral("cxGridObjekte"));
    QList<int> b;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        b << grid->columnWidth(c);
    return b;
}

// The page as the main window shows it: embedded, filling its panel.
QWidget* seiteOeffnen()
{
    auto* form = new TStammdatenForm(theUmgebung->dm->mainDatabase, nullptr, theUmgebung->host.get());
    form->resize(theUmgebung->host->size());
    form->show();
    return form;
}

Abbild abbilden()
{
    Abbild a;
    Query q(theUmgebung->dm->mainDatabase, theUmgebung->u2->ObjekteIBQuery.selectSql());
    q.bind(QStringLiteral("verwnr"), 0);
    q.bind(QStringLiteral("verwnr1"), 999999);
    q.exec();
    while (q.next()) {
        Abbild::Haus h;
        h.onr = q.value(0).toInt();
        for (int i = 0; i < 6; ++i)
            h.texte[i] = q.value(1 + i).toString();
        h.bsonst = q.value(7).toInt();
        if (h.onr == Vars->AktONR)
            a.offen = int(a.haeuser.size());
        a.haeuser.push_back(std::move(h));
    }
    QWidget* form = seiteOeffnen();
    a.breiten = spaltenbreiten(form);
    delete form;
    return a;
}

// The page's item roles: number, kind of row (1 unit, 2 caption), house mark,
// a unit's stored names, a house's units read.
constexpr int kNr = Qt::UserRole + 1, kArt = Qt::UserRole + 2, kBsonst = Qt::UserRole + 3, kNamen = Qt::UserRole + 4,
              kGeladen = Qt::UserRole + 5;

// "Name, Vorname; Name2, Vorname2" and numbers joined by "; ", as the page shows them.
QString namen(const QString& n, const QString& v, const QString& n2, const QString& v2)
{
    const auto eins = [](const QString& a, const QString& b) { return a.isEmpty() ? b : b.isEmpty() ? a : a + QStringLiteral(", ") + b; };
    QString s = eins(n, v);
    if (const QString z = eins(n2, v2); !z.isEmpty())
        s += (s.isEmpty() ? QString() : QStringLiteral("; ")) + z;
    return s;
}
QString nummern(std::initializer_list<QString> l)
{
    QString s;
    for (const QString& n : l)
        if (!n.isEmpty())
            s += (s.isEmpty() ? QString() : QStringLiteral("; ")) + n;
    return s;
}

// The same widgets as the page after the same two selects: the house rows' texts
// made from the held values, the opened house's units from its select, every
// column sized to its texts by QFontMetrics (messen) or given the page's widths.
QWidget* nachbauen(const Abbild& a, QWidget* host, bool messen)
{
    Database& db = theUmgebung->dm->mainDatabase;
    QStringList bearbeiter;
    {
        Query status(db, QStringLiteral("select TERMBEAR from status where nr=1"));
        status.exec();
        if (status.next())
            bearbeiter = status.value(0).toString().split(u'\n');
    }
    benchmark::DoNotOptimize(bearbeiter);

    auto* seite = new QWidget(host);
    auto* v = new QVBoxLayout(seite);
    v->setContentsMargins(0, 0, 0, 0);
    auto* seiten = new QStackedWidget(seite);
    v->addWidget(seiten);

    auto* objekte = new QWidget(seiten);
    auto* ov = new QVBoxLayout(objekte);
    auto* kopf = new QHBoxLayout;
    auto* ueberschrift = new QLabel(QStringLiteral("Objekte und Wohnungen"), objekte);
    QFont gross = ueberschrift->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.2);
    ueberschrift->setFont(gross);
    kopf->addWidget(ueberschrift);
    for (const char* t : {"Alle aufklappen", "Alle zusammenklappen"}) {
        auto* b = new QToolButton(objekte);
        b->setText(QString::fromLatin1(t));
        b->setAutoRaise(true);
        kopf->addWidget(b);
    }
    kopf->addWidget(new QLabel(QStringLiteral("<a href=\"#\">[Termine]</a>"), objekte));
    kopf->addStretch();
    for (const char* t : {"Drucken", "Anzeigeoptionen"}) {
        auto* b = new QToolButton(objekte);
        b->setText(QString::fromLatin1(t));
        b->setAutoRaise(true);
        kopf->addWidget(b);
    }
    ov->addLayout(kopf);
    const QStringList titel{QStringLiteral("Obj."),    QStringLiteral("Bezeichnung"), QStringLiteral("Strasse"),
                            QStringLiteral("PLZ Ort"), QStringLiteral("Art"),         QStringLiteral("Hausmeister"),
                            QStringLiteral("Tel. Hausmeister")};
    auto* modell = new QStandardItemModel(objekte);
    modell->setHorizontalHeaderLabels(titel);
    auto* grid = new QTreeView(objekte);
    grid->setObjectName(QStringLiteral("cxGridObjekte"));
    grid->setModel(modell);
    grid->setAlternatingRowColors(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setUniformRowHeights(true);
    ov->addWidget(grid, 1);

    const QFontMetrics fm(grid->font());
    QList<int> breiten;
    for (const QString& t : titel)
        breiten << fm.horizontalAdvance(t) + 24;
    const auto item = [&breiten, &fm, messen](int c, const QString& text, int einzug = 0, const QFontMetrics* f = nullptr) {
        if (messen)
            breiten[c] = std::max(breiten[c], (f ? *f : fm).horizontalAdvance(text) + 16 + einzug);
        return new QStandardItem(text);
    };
    for (int r = 0; r < int(a.haeuser.size()); ++r) {
        const Abbild::Haus& h = a.haeuser[size_t(r)];
        QList<QStandardItem*> zeile;
        zeile << item(0, QStringLiteral("%1 ").arg(h.onr, 3, 10, QLatin1Char('0')));
        for (int i = 0; i < 6; ++i)
            zeile << item(1 + i, h.texte[i].trimmed());
        zeile[0]->setData(h.onr, kNr);
        if (h.bsonst)
            zeile[0]->setData(h.bsonst, kBsonst);
        if (r == a.offen) {
            zeile[0]->setData(true, kGeladen);
            const int einzug = 2 * grid->indentation();
            QFont fett = grid->font();
            fett.setBold(true);
            const QFontMetrics fmFett(fett);
            QList<QStandardItem*> ueber;
            for (const QString& c : {QStringLiteral("Whg.Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Name Bewohner"),
                                     QStringLiteral("Name Eigentümer"), QStringLiteral("Art"), QStringLiteral("Tel. Bewohner"),
                                     QStringLiteral("Tel. Eigentümer")}) {
                QStandardItem* i = item(int(ueber.size()), c, ueber.isEmpty() ? einzug : 0, &fmFett);
                i->setFont(fett);
                i->setSelectable(false);
                i->setData(2, kArt);
                ueber << i;
            }
            zeile[0]->appendRow(ueber);
            Query e(db, theUmgebung->u2->EinhIBQuery.selectSql());
            e.bind(QStringLiteral("ONR"), h.onr);
            e.exec();
            // The names of the side the house does not keep stay empty (0 tenants only, 1 owners only).
            const bool bewohner = h.bsonst != 1, eigentuemer = h.bsonst != 0;
            while (e.next()) {
                QString w[18];
                for (int c = 2; c < 18; ++c)
                    w[c] = e.value(c).toString().trimmed();
                const int enr = e.value(1).toInt();
                QList<QStandardItem*> einheit;
                einheit << item(0, QString::number(enr), einzug) << item(1, w[2])
                        << item(2, bewohner ? namen(w[4], w[6], w[5], w[7]) : QString())
                        << item(3, eigentuemer ? namen(w[11], w[13], w[12], w[14]) : QString()) << item(4, w[3])
                        << item(5, bewohner ? nummern({w[8], w[9], w[10]}) : QString())
                        << item(6, eigentuemer ? nummern({w[15], w[16], w[17]}) : QString());
                einheit[0]->setData(enr, kNr);
                einheit[0]->setData(1, kArt);
                einheit[0]->setData(QStringList{w[4], w[11]}, kNamen);
                zeile[0]->appendRow(einheit);
            }
        } else {
            zeile[0]->appendRow(new QStandardItem());
        }
        modell->appendRow(zeile);
    }
    if (!messen)
        breiten = a.breiten;
    for (int c = 0; c < breiten.size(); ++c)
        grid->setColumnWidth(c, breiten[c]);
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
        auto* namenAuswahl = new QComboBox(haelfte);
        if (i == 1)
            namenAuswahl->addItem(QStringLiteral("<alle>"));
        if (i == 1)
            for (const QString& n : bearbeiter)
                if (!n.trimmed().isEmpty())
                    namenAuswahl->addItem(n.trimmed());
        l->addWidget(namenAuswahl);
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
        QWidget* seite = nachbauen(a, theUmgebung->host.get(), true);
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
        QWidget* form = seiteOeffnen();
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
// timing. The grids of both are compared once before the rounds: the same texts,
// and every text fits the program's column (the last one stretches to the view).
void ueberblickImWechsel(benchmark::State& state, const char* name, bool messen)
{
    const Abbild& a = abbild();
    QWidget* seite = nullptr;
    const auto programm = [&seite] {
        QWidget* form = seiteOeffnen();
        theUmgebung->host->repaint();
        seite = form;
    };
    const auto referenz = [&seite, &a, messen] {
        seite = nachbauen(a, theUmgebung->host.get(), messen);
        theUmgebung->host->repaint();
    };
    programm();
    const QStringList p = gridTexte(seite);
    const QList<int> breitenP = spaltenbreiten(seite);
    delete seite;
    seite = nachbauen(a, theUmgebung->host.get(), true);
    const QStringList r = gridTexte(seite);
    const QList<int> gemessen = spaltenbreiten(seite);
    delete seite;
    seite = nullptr;
    if (const QString u = bench::ersterUnterschied(p, r); !u.isEmpty() || p.isEmpty())
        bench::verschiedeneErgebnisse(u.isEmpty() ? QStringLiteral("the page's grid is empty") : u);
    for (int c = 0; c + 1 < gemessen.size(); ++c)
        if (breitenP.value(c) < gemessen[c])
            bench::verschiedeneErgebnisse(
                QStringLiteral("column %1 is %2 px wide, its texts need %3 px").arg(c).arg(breitenP.value(c)).arg(gemessen[c]));
    bench::imWechsel(state, name, programm, referenz, 1.2, {}, [&seite] {
        delete seite;
        seite = nullptr;
    });
}

void BM_UeberblickImWechsel(benchmark::State& state)
{
    ueberblickImWechsel(state, "master-data overview page", true);
}

// The same with the reference given the widths the page found: the page's work
// apart from measuring its texts.
void BM_UeberblickOhneMessenImWechsel(benchmark::State& state)
{
    ueberblickImWechsel(state, "master-data overview page, widths given to the reference", false);
}

}

BENCHMARK(BM_ReferenceSameWidgetsFromMemory)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_OverviewPageOpened)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_UeberblickImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(31);
BENCHMARK(BM_UeberblickOhneMessenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(31);

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theUmgebung);
}
