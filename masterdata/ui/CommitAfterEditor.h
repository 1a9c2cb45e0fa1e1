#pragma once

class QLoggingCategory;

namespace domv {

class Database;

// Commits what an editor wrote, when it closes. A failed commit is rolled back,
// logged in the editor's category ("commit after the <editor> editor failed")
// and shown: undoing it silently would hide that the record was not kept.
void commitAfterEditor(Database& db, const QLoggingCategory& (*category)(), const char* editor);

}
