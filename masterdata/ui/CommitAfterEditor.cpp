#include "masterdata/ui/CommitAfterEditor.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"

#include <QLoggingCategory>

namespace domv {

void commitAfterEditor(Database& db, const QLoggingCategory& (*category)(), const char* editor)
{
    try {
        db.commitRetaining();
    } catch (const DbError& ex) {
        db.rollbackRetaining();
        qCWarning(category).noquote() << "commit after the" << editor << "editor failed:" << ex.message();
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Speichern"), ex.message()), MsgKind::Error);
    }
}

}
