#pragma once
#include "core/MailStore.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

// The mails of a case in the staff member's mail store, without widgets. Each
// change reads the folder's index file again just before it writes it, so that
// rows a mail fetch appended meanwhile stay.
class CrmVorgangMails {
public:
    // The rows of the index that belong to the case.
    static QList<int> zeilenDesVorgangs(const MailStore::Index& index, int vorgangId);
    // Deletes the messages (by MSG_ID) of the folder ordner (relative to the mail
    // root): in the top-level trash for good, elsewhere into the trash with their
    // index lines. False when the index cannot be written.
    static bool loeschen(const QString& wurzel, const QString& ordner, const QStringList& msgIds);
    // Clears the case link of the messages in the folder's index and in their files.
    static bool verknuepfungEntfernen(const QString& wurzel, const QString& ordner, const QStringList& msgIds);
};

}
