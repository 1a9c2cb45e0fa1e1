#include "bench/support/ProgrammKopie.h"

#include <QFile>

namespace domv::bench {

ProgrammKopie::ProgrammKopie(const QString& original)
{
    const QString kopie = dir.path() + QStringLiteral("/kopie.fdb");
    QFile::copy(original, kopie);
    QFile(kopie).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    vars = std::make_unique<TVars>();
    Vars = vars.get();
    Vars->Geldsymbol = QStringLiteral("€");
    Vars->AktVerwNr = 1;
    Vars->AktONR = 1;
    dm = std::make_unique<TMain_DM>();
    Main_DM = dm.get();
    dm->mainDatabase.open(kopie);
    dm2 = std::make_unique<TDM_2>(dm->mainDatabase);
    DM_2 = dm2.get();
}

ProgrammKopie::~ProgrammKopie()
{
    DM_2 = nullptr;
    dm2.reset();
    dm->mainDatabase.close();
    Main_DM = nullptr;
    dm.reset();
    Vars = nullptr;
}

}
