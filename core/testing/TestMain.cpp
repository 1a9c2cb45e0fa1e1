#include "core/AppPaths.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test binary runs in a data root and per-user folder of its own, with the
// embedded engine configured as the program configures it.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("DOMVIRA_HOME"))
        qputenv("DOMVIRA_HOME", (home.path() + QStringLiteral("/program")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("DOMVIRA_USERDATA"))
        qputenv("DOMVIRA_USERDATA", (home.path() + QStringLiteral("/user")).toLocal8Bit());
    domv::AppPaths::prepareFirebirdEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
