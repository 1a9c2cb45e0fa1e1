#pragma once
#include "bench/support/BenchMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

namespace domv::bench {

// The main of a benchmark that shows windows: offscreen unless a platform is
// set, a program home of the run's own (windows write their settings there), a
// QApplication, and one shared fixture built before and closed after the runs.
// afterwards runs once the fixture is gone (e.g. to delete late deletions).
template <class Fixture>
int widgetBenchmarkMain(int argc, char** argv, Fixture*& shared, void (*afterwards)() = nullptr)
{
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DOMVIRA_HOME", (home.path() + QStringLiteral("/program")).toLocal8Bit());
    qputenv("DOMVIRA_USERDATA", (home.path() + QStringLiteral("/user")).toLocal8Bit());
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    auto fixture = std::make_unique<Fixture>();
    shared = fixture.get();
    const int rc = runBenchmarks(argc, argv);
    shared = nullptr;
    fixture.reset();
    if (afterwards)
        afterwards();
    return rc;
}

}
