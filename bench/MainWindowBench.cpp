// Switching the ribbon between "Verwaltung" and "Listen" destroys one page and
// builds the other; on a database of 100 houses this is measured beside creating
// and destroying a plain widget of the host panel's size.
#include "core/AppPaths.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/schema/Catalogue.h"
#include "core/schema/InstalledObjects.h"
#include "core/schema/SchemaScripts.h"
#include "shell/ui/TMain.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"

#include <QApplication>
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
        const QString path = dir.path() + QStringLiteral("/bench.fdb");
        Database::create(path);
        vars = std::make_unique<TVars>();
        Vars = vars.get();
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        Database& db = dm->mainDatabase;
        db.open(path);
        schema::createBaseline(db);
        {
            schema::Catalogue catalogue(db);
            schema::installMissingObjects(db, catalogue);
        }
        db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwaltung') matching (NR)"));
        QStringList ga, zero;
        for (int i = 1; i <= 99; ++i) {
            ga << QStringLiteral("GA%1").arg(i);
            zero << QStringLiteral("0");
        }
        const QString insert = QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, VERWNR, BSONST, %1) values (:ONR, :OBEZ, :STR, 1, 0, %2)")
                                   .arg(ga.join(u','), zero.join(u','));
        for (int onr = 1; onr <= 100; ++onr) {
            db.execute(insert, {{QStringLiteral("ONR"), onr}, {QStringLiteral("OBEZ"), QStringLiteral("Haus %1").arg(onr)},
                                {QStringLiteral("STR"), QStringLiteral("Hauptstraße %1").arg(onr)}});
            for (int enr = 1; enr <= 4; ++enr)
                db.execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (:O, :E, 'Wohnung')"),
                           {{QStringLiteral("O"), onr}, {QStringLiteral("E"), enr}});
        }
        db.commitRetaining();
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

Umgebung& umgebung()
{
    static Umgebung u;
    return u;
}

}

static void BM_TabVerwaltungListen100(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            u.ribbon->setCurrentIndex(RibbonPages::SeiteListen);
            u.ribbon->setCurrentIndex(RibbonPages::SeiteVerwaltung);
        }
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TabVerwaltungListen100)->Unit(benchmark::kMillisecond);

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
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PlainWidget200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DOMVIRA_HOME", (home.path() + QStringLiteral("/program")).toLocal8Bit());
    qputenv("DOMVIRA_USERDATA", (home.path() + QStringLiteral("/user")).toLocal8Bit());
    AppPaths::prepareFirebirdEnvironment();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
