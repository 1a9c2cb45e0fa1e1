#include "core/CoreCommands.h"
#include "core/CommandRegistry.h"
#include "core/Datensicherung.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"

namespace domv {

void registerCoreCommands()
{
    CommandRegistry& r = CommandRegistry::instance();
    r.add(QStringLiteral("ESortAktualisierenClick"), [] {
        Database* db = CommandRegistry::instance().database();
        if (db && db->isConnected())
            TVarsRoutines::RepairEigNr(*db);
    });
    r.add(QStringLiteral("DatenbankReorganisation1Click"), [] {
        Database* db = CommandRegistry::instance().database();
        if (db && db->isConnected())
            Datensicherung(SicherungsUmgebung::programm(db, nullptr)).reorganisieren();
    });
}

}
