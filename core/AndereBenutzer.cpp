#include "core/AndereBenutzer.h"
#include "core/HauptfensterDienste.h"
#include "core/db/Database.h"

namespace domv::AndereBenutzer {

int zaehlen(Database& db)
{
    if (!db.isConnected())
        return 0;
    // A worker halfway through its attach is not yet known as ours.
    hauptfensterDienste().crmAbfrageEnde();
    return db.andereVerbindungen();
}

}
