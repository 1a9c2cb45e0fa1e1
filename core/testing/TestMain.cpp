#include "core/AppPaths.h"
#include "core/Gebietsschema.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef DOMV_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

namespace {

// Test databases and folders live in memory where the machine has room for
// them: nothing there waits for the disk.
void preferMemoryForTemporaryFiles()
{
    const QString shm = QStringLiteral("/dev/shm");
    const QStorageInfo info(shm);
    if (!info.isValid() || info.isReadOnly() || info.bytesAvailable() < (qint64(1) << 30)
        || !QFileInfo(shm).isWritable())
        return;
    qputenv("TMPDIR", shm.toLocal8Bit());
}

// Settings of the caller's shell that would make test processes share folders,
// an engine or an account, or act on a script meant for the program.
void forgetCallersSettings()
{
    for (const char* name : {"DOMVIRA_HOME", "DOMVIRA_USERDATA", "DOMVIRA_DB_PASSWORD", "DOMVIRA_TEST_SCRIPT",
                             "DOMVIRA_TEST_LOG", "DOMVIRA_TEST_DRUCKER", "FIREBIRD", "FIREBIRD_LOCK",
                             "FIREBIRD_TMP", "ISC_USER", "ISC_PASSWORD", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                             "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(name);
}

}

// Every test process runs in a program folder, per-user folder and home of its
// own, whatever the calling shell has set, with the embedded engine configured
// as the program configures it.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    forgetCallersSettings();
    preferMemoryForTemporaryFiles();
    QTemporaryDir home;
    qputenv("DOMVIRA_HOME", (home.path() + QStringLiteral("/program")).toLocal8Bit());
    qputenv("DOMVIRA_USERDATA", (home.path() + QStringLiteral("/user")).toLocal8Bit());
    // A home of its own, on the file system of the test's files (where the
    // desktop's trash of a file is looked for).
    QDir().mkpath(home.path() + QStringLiteral("/home"));
    qputenv("HOME", (home.path() + QStringLiteral("/home")).toLocal8Bit());
    domv::AppPaths::prepareFirebirdEnvironment();
    int result = 0;
    {
        // As the program does: the map pages' web view, loaded later, shares its
        // drawing context with the windows.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        TestApplication app(argc, argv);
        // As the program does: German dates in every widget.
        domv::deutschesGebietsschemaSetzen();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
        domv::test::stopSharedServer();
    }
    return result;
}
