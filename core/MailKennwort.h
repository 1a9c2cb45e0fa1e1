#pragma once
#include <QString>

namespace domv {

class Database;

// Passwords that are sent to a mail server (VERWALTER.MAILPASSWORT,
// EMAIL_KONTEN.PASS) are kept retrievable but encrypted:
// "aes256gcm$<salt>$<nonce>$<ciphertext and tag>" (base64 parts). The key is
// derived with PBKDF2-SHA256 from the database account's password, the secret
// every workstation holds to reach the database and that neither the database
// nor its backups contain, and a random salt per value.
// A value without the prefix is a plain password of an earlier version.
namespace MailKennwort {

// Longest password (UTF-8 bytes) whose protected form fits the 255 characters of the columns.
constexpr int kMaxBytes = 128;

// The protected form; empty for an empty password. Throws std::invalid_argument
// for a password longer than kMaxBytes.
QString schuetzen(const QString& klartext, const QString& schluessel);
QString schuetzen(const QString& klartext, const Database& db);
// The plain password; a plain value of an earlier version comes back as it is.
// A value that cannot be opened (another key) gives an empty text and ok false.
QString lesen(const QString& gespeichert, const QString& schluessel, bool* ok = nullptr);
QString lesen(const QString& gespeichert, const Database& db, bool* ok = nullptr);
bool istGeschuetzt(const QString& gespeichert);

}
}
