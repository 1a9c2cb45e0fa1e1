/*
 * Settles a pending edit when an editor closes; a record not in edit passes through with r
 * untouched.
 */
#include "masterdata/ui/AenderungenSpeichern.h"
#include "core/Messages.h"
#include "core/db/Dataset.h"
#include "masterdata/ui/Fensterteile.h"

#include <QDialog>

namespace domv {

bool aenderungenSpeichern(QWidget* fenster, Dataset& ds, const std::function<bool()>& geaendert,
                          const std::function<bool()>& speichern, int& r)
{
    if (!ds.isEditing())
        return true;
    if (geaendert() && MsgDlg(QStringLiteral("Änderungen speichern?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes) {
        // Stays false if speichern() is cut short by an error that ausfuehren() handles, so the
        // window remains open.
        bool gespeichert = false;
        Fensterteile::ausfuehren(fenster, [&] { gespeichert = speichern(); });
        if (!gespeichert)
            return false;
        r = QDialog::Accepted;
    } else {
        ds.cancel();
    }
    return true;
}

}
