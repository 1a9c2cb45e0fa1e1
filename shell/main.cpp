#include "core/AppPaths.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "shell/ui/TMain.h"

#include <QApplication>
#include <QDir>
#include <memory>

int main(int argc, char** argv)
{
    using namespace domv;
    AppPaths::prepareFirebirdEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Domvira"));
    QDir().mkpath(AppPaths::datenPfad());
    QDir().mkpath(AppPaths::userDatenPfad());

    auto vars = std::make_unique<TVars>();
    Vars = vars.get();
    auto mainDm = std::make_unique<TMain_DM>();
    Main_DM = mainDm.get();

    TMain w;
    w.show();
    const int rc = app.exec();

    // Hard commit and detach before the globals go.
    Main_DM = nullptr;
    mainDm.reset();
    Vars = nullptr;
    return rc;
}
