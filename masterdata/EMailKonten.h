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

// Defaults of a new account row: POP3, port 110, STARTTLS when the server offers
// it (USETLS 1; the password never goes out in clear then), SMTP port 25, mail not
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

inline const QString kTestBetreff = QStringLiteral("Test E-Mail aus Domvira");
inline const QString kTestText = QStringLiteral("Diese E-Mail wurde erfolgreich aus Domvira versendet.");
inline const QString kTestErfolg =
    QStringLiteral("Die E-Mail wurde erfolgreich an Ihren Postausgangsserver (SMTP) übermittelt.");
inline const QString kTestFehler =
    QStringLiteral("Die E-Mail konnte aufgrund des folgenden Fehlers nicht übermittelt werden:");

// Sends the test message through the current row of konten (its outgoing
// server, port, TLS mode, log-in and the password as stored) to the account's
// own address, or to ersatzAdresse when the account has none. The logged-in
// user's mail settings are restored afterwards. On failure the message for the
// user (kTestFehler, two line breaks and the error texts) is in *fehler.
bool testMailSenden(const Dataset& konten, const QString& ersatzAdresse, QString* fehler,
                    const QString& betreff = kTestBetreff);
// The test message through the logged-in user's own mail settings to the
// user's own address; the failure text as above.
bool testMailEigenesKonto(QString* fehler);

}
}
