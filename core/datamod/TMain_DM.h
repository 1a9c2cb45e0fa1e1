#pragma once
#include "core/db/Database.h"

namespace domv {

// Holds the connections to the main and the report database with their one
// long-running transaction each.
class TMain_DM {
public:
    TMain_DM();
    ~TMain_DM();

    Database IBDatabase1;        // main database
    Database IBDatabaseBerichte; // report database

    // Brings the schema of the connected main database up to date.
    void UpgradeSchema();

    // Connections attached to the main database (this program alone: 1).
    int AttachmentCount() { return IBDatabase1.attachmentCount(); }
};

extern TMain_DM* Main_DM;

}
