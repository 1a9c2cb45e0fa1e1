#include "bench/support/Runde.h"

#include <QFile>

namespace domv::bench {

Kopie::Kopie(const QString& original)
    : pfad(dir.path() + QStringLiteral("/kopie.fdb"))
{
    QFile::copy(original, pfad);
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

Runde::Runde(const QString& original)
    : Kopie(original)
{
    dm = std::make_unique<TMain_DM>();
    Main_DM = dm.get();
    dm->mainDatabase.open(pfad);
    vars = std::make_unique<TVars>();
    Vars = vars.get();
    Vars->AktVerwNr = 1;
    Vars->AlleObjekte = 1;
}

Runde::~Runde()
{
    dm->mainDatabase.close();
    Vars = nullptr;
    Main_DM = nullptr;
}

}
