// The switch the user sees, per registered page: the page built and the window
// painted, in ms, beside a reference page of the same widgets (labels, buttons,
// fields, lists with the rows the page shows) filled from memory and painted in
// the empty page host. Pages are deleted later, as in the running program: each
// switch lets the deletions happen, so every one starts from the same state.
// The firm has 100 houses.
#include "bench/support/WidgetBenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "shell/ui/TMain.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace domv;

namespace {

struct Umgebung {
    QTemporaryDir dir;
    std::unique_ptr<TVars> vars;
    std::unique_ptr<TMain_DM> dm;
    std::unique_ptr<TDM_2> dm2;
    std::unique_ptr<TU2_DM> u2;
    std::unique_ptr<TMain> main;
    Ribbon* ribbon = nullptr;
    QWidget* host = nullptr;
    QStackedWidget* notebook = nullptr;

    Umgebung()
    {
        // A copy of the firm: the window may write to its database.
        const QString path = dir.path() + QStringLiteral("/bench.fdb");
        bench::FirmSize size;
        size.bookings = 200000;
        QFile::copy(bench::firmDatabase(size), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        vars = std::make_unique<TVars>();
        Vars = vars.get();
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        Database& db = dm->mainDatabase;
        db.open(path);
        dm2 = std::make_unique<TDM_2>(db);
        DM_2 = dm2.get();
        u2 = std::make_unique<TU2_DM>(db);
        U2_DM = u2.get();
        Vars->AktVerwNr = 1;
        Vars->AktONR = 1;
        main = std::make_unique<TMain>();
        main->resize(1280, 800);
        main->AnsichtStarten();
        main->show();
        QApplication::processEvents();
        ribbon = main->findChild<Ribbon*>();
        host = main->findChild<QWidget*>(QStringLiteral("PanelMDIClient"));
        notebook = main->findChild<QStackedWidget*>(QStringLiteral("NotebookMain"));
    }
    ~Umgebung()
    {
        main.reset();
        U2_DM = nullptr;
        DM_2 = nullptr;
        u2.reset();
        dm2.reset();
        Main_DM = nullptr;
        dm.reset();
        Vars = nullptr;
    }
};

// Made after the application object and gone before it.
Umgebung* theUmgebung = nullptr;
Umgebung& umgebung()
{
    return *theUmgebung;
}

// The pages' deferred deletions, which the running program's event loop performs.
void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// What a page shows, kept in memory: its widgets by kind and place, their texts,
// and the cells its lists show.
struct Abbild {
    struct Teil {
        enum Art { Text, Knopf, Feld, Auswahl, Haken, Liste, Flaeche } art;
        QRect ort;
        QString text;
        QList<QStringList> zeilen; // lists: the shown cells
        QWidget* eltern = nullptr;
    };
    std::vector<Teil> teile;
};

Abbild abbilden(QWidget* seite)
{
    Abbild a;
    for (QWidget* w : seite->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        Abbild::Teil t{Abbild::Teil::Flaeche, QRect(w->mapTo(seite, QPoint(0, 0)), w->size()), {}, {}, nullptr};
        if (auto* l = qobject_cast<QLabel*>(w)) {
            t.art = Abbild::Teil::Text;
            t.text = l->text();
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            t.art = Abbild::Teil::Haken;
            t.text = c->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            t.art = Abbild::Teil::Knopf;
            t.text = b->text();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            t.art = Abbild::Teil::Feld;
            t.text = e->text();
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            t.art = Abbild::Teil::Auswahl;
            t.text = cb->currentText();
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            t.art = Abbild::Teil::Liste;
            if (QAbstractItemModel* m = v->model()) {
                // the rows a screen shows
                for (int r = 0; r < std::min(m->rowCount(), 60); ++r) {
                    QStringList z;
                    for (int col = 0; col < m->columnCount(); ++col)
                        z << m->index(r, col).data().toString();
                    t.zeilen << z;
                }
            }
        } else if (!w->children().isEmpty()) {
            continue; // a container: its parts come on their own
        }
        a.teile.push_back(t);
    }
    return a;
}

// The reference page: the same kinds of widgets at the same places, filled from memory.
QWidget* nachbauen(const Abbild& a, QWidget* host)
{
    auto* seite = new QWidget(host);
    seite->resize(host->size());
    for (const Abbild::Teil& t : a.teile) {
        QWidget* w = nullptr;
        switch (t.art) {
        case Abbild::Teil::Text:
            w = new QLabel(t.text, seite);
            break;
        case Abbild::Teil::Knopf:
            w = new QPushButton(t.text, seite);
            break;
        case Abbild::Teil::Haken:
            w = new QCheckBox(t.text, seite);
            break;
        case Abbild::Teil::Feld:
            w = new QLineEdit(t.text, seite);
            break;
        case Abbild::Teil::Auswahl: {
            auto* cb = new QComboBox(seite);
            cb->addItem(t.text);
            w = cb;
            break;
        }
        case Abbild::Teil::Liste: {
            auto* v = new QTableView(seite);
            auto* m = new QStandardItemModel(v);
            for (const QStringList& z : t.zeilen) {
                QList<QStandardItem*> zeile;
                for (const QString& s : z)
                    zeile << new QStandardItem(s);
                m->appendRow(zeile);
            }
            v->setModel(m);
            w = v;
            break;
        }
        case Abbild::Teil::Flaeche:
            w = new QWidget(seite);
            break;
        }
        w->setGeometry(t.ort);
    }
    seite->show();
    return seite;
}

double ms(const QElapsedTimer& uhr)
{
    return uhr.nsecsElapsed() / 1e6;
}

}

// Every registered page in turn: the switch with the window painted, in ms per
// page, beside the reference page of the same widgets filled from memory.
static void BM_SeitenwechselMitZeichnen(benchmark::State& state)
{
    Umgebung& u = umgebung();
    deleteLaterNow();
    const int seiten = u.ribbon->count();
    std::vector<Abbild> abbilder;
    abbilder.resize(size_t(seiten));
    for (int i = 0; i < seiten; ++i) {
        u.ribbon->setCurrentIndex(i);
        u.main->repaint();
        // Most pages are built into the page host; the settlements page is a page
        // of the window's own that takes the host's place.
        abbilder[size_t(i)] = abbilden(u.host->isVisible() ? u.host : u.notebook->currentWidget());
    }
    // The ribbon stays on the last page: every switch of a round, the first one
    // too, leaves another page.
    deleteLaterNow();
    double programm = 0, referenz = 0;
    for (auto _ : state) {
        for (int i = 0; i < seiten; ++i) {
            QElapsedTimer uhr;
            uhr.start();
            u.ribbon->setCurrentIndex(i);
            u.main->repaint();
            programm += ms(uhr);
            deleteLaterNow();
        }
        // The reference pages on an empty host: the program's last page is not painted beneath them.
        const QList<QWidget*> seite = u.host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* w : seite)
            w->hide();
        for (int i = 0; i < seiten; ++i) {
            QElapsedTimer uhr;
            uhr.start();
            QWidget* nachbau = nachbauen(abbilder[size_t(i)], u.host);
            nachbau->raise();
            u.main->repaint();
            referenz += ms(uhr);
            delete nachbau;
        }
        deleteLaterNow();
    }
    const double wechsel = double(state.iterations()) * seiten;
    state.counters["seiten"] = seiten;
    state.counters["wechsel_ms"] = programm / wechsel;
    state.counters["referenz_ms"] = referenz / wechsel;
    state.counters["verhaeltnis"] = referenz > 0 ? programm / referenz : 0;
}
BENCHMARK(BM_SeitenwechselMitZeichnen)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theUmgebung, deleteLaterNow);
}
