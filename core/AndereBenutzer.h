#pragma once

namespace domv {

class Database;

// The one count of other users of the main database, for every check that the
// program must be alone on it (backup, restore, reorganisation, the import of an
// earlier version, the checks after an import, the VAT assistant, the portal
// start, stale bank locks). The CRM's reminder worker, which opens a connection
// of its own now and then, is waited for, and no connection this program keeps
// beside its main one counts as a user.
namespace AndereBenutzer {
int zaehlen(Database& db);
}

}
