#pragma once
#include <QString>
#include <QStringList>

namespace domv {

// Passwords that are sent to a mail server (VERWALTER.MAILPASSWORT,
// EMAIL_KONTEN.PASS) are kept retrievable but encrypted:
// "aes256gcm$<salt>$<nonce>$<ciphertext and tag>" (base64 parts). The key is
// derived with PBKDF2-SHA256 from the installation's secret and a random salt per
// value. The secret is made at random at the first start and kept in the
// installation's settings file (owner only, never in the database), so that a
// copy of the database or of a backup alone does not reveal the passwords; a
// workstation receives the server PC's secret through its network settings.
// Earlier versions derived the key from the database account's password; such
// values are encrypted anew at the next start (umschluesseln).
// A value without the prefix is a plain password of an earlier version.
namespace MailKennwort {

// Longest password (UTF-8 bytes) whose protected form fits the 255 characters of the columns.
constexpr int kMaxBytes = 128;

// The protected form; empty for an empty password. Throws std::invalid_argument
// for a password longer than kMaxBytes.
QString schuetzen(const QString& klartext, const QString& schluessel);
QString schuetzen(const QString& klartext);
// The plain password; a plain value of an earlier version comes back as it is.
// A value that cannot be opened (another key) gives an empty text and ok false.
QString lesen(const QString& gespeichert, const QString& schluessel, bool* ok = nullptr);
QString lesen(const QString& gespeichert, bool* ok = nullptr);
bool istGeschuetzt(const QString& gespeichert);

// The installation's secret from its settings file; made (32 random bytes) and
// stored owner-only at the first call when the file holds none.
QString installationsSchluessel();
// Stores the secret that a workstation received from its server PC. An empty
// text leaves the stored one.
void installationsSchluesselSetzen(const QString& schluessel);
// A plain value, or one stored under an earlier key (alteSchluessel: the database
// account's passwords an earlier version used), in the form of this
// installation's key; empty when the value needs no change or opens with none.
// offen (when given) tells whether the value opened under this installation's key as it is.
QString umschluesseln(const QString& gespeichert, const QStringList& alteSchluessel, bool* offen = nullptr);

// A mark of a stored value by which a workstation recognises a value it found to
// open under the installation's key, so that it need not open it again:
// HMAC-SHA256 of the stored text, keyed by a value derived from the secret (hex).
// Without the secret a mark reveals nothing, neither the password nor the stored
// value; under another secret every value has another mark.
QString pruefMarke(const QString& gespeichert, const QString& schluessel);
// The marks of several values, in their order.
QStringList pruefMarken(const QStringList& gespeichert, const QString& schluessel);

// Keys derived from a secret (PBKDF2, the costly part of opening and protecting)
// by this process so far.
quint64 schluesselAbleitungen();

}
}
