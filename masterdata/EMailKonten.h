#pragma once
#include <QString>

namespace domv {

class Database;
class Dataset;

// The e-mail accounts of a staff member (EMAIL_KONTEN) as the staff editor keeps them.
namespace EMailKonten {

inline const QString kMsgEntfernen = QStringLiteral(
    "Wenn Sie das E-Mail Konto entfernen, werden alle bisher abgeholten und lokal abgespeicherten E-Mails für dieses "
    "Konto gelöscht.\r\rMöchten Sie das E-Mails Konto wirklich entfernen?");

// Defaults of a new account row: POP3, port 110, no TLS, SMTP port 25, mail not
// left on the server (7 days when it is).
void neueWerte(Dataset& konten, int mitarbeiterId, int id);

// Deletes from the mail store below mailPfad every stored message whose sender
// or recipient, reduced to its first address in angle brackets, is the
// account's address (case ignored): its file, its index entry and its id in the
// fetched-id list. The whole folder tree below the root, depth first. A file
// that cannot be deleted stays; its entry goes. The number of entries removed.
int kontoMailsLoeschen(const QString& mailPfad, const QString& kontoEmail);

// Removes the account: first its stored messages, then its row (committed).
void entfernen(Database& db, int kontoId, const QString& mailPfad, const QString& kontoEmail);

}
}
