// Switching the ribbon between "Verwaltung" and "Listen" destroys one page and
// builds the other; on the database of a firm of 100 houses this is measured
// beside creating and destroying a plain widget of the host panel's size. Pages
// are deleted later, as in the running program: each repetition lets the
// deletions happen, so every repetition starts from the same state.
#include "bench/support/WidgetBenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "shell/ui/TMain.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"

#include <QApplication>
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

}

static void BM_TabVerwaltungListen100(benchmark::State& state)
{
    Umgebung& u = umgebung();
    deleteLaterNow();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            u.ribbon->setCurrentIndex(RibbonPages::SeiteListen);
            u.ribbon->setCurrentIndex(RibbonPages::SeiteVerwaltung);
        }
        deleteLaterNow();
    }
    state.counters["widgets"] = double(u.main->findChildren<QWidget*>().size());
}
BENCHMARK(BM_TabVerwaltungListen100)->Unit(benchmark::kMillisecond)->Repetitions(5);

static void BM_PlainWidget200(benchmark::State& state)
{
    Umgebung& u = umgebung();
    const QSize size = u.host->size();
    for (auto _ : state) {
        // The same number of pages as the tab switches above: 200.
        for (int i = 0; i < 200; ++i) {
            auto* w = new QWidget(u.host);
            w->resize(size);
            w->show();
            delete w;
        }
        deleteLaterNow();
    }
}
BENCHMARK(BM_PlainWidget200)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theUmgebung, deleteLaterNow);
}
