#pragma once
#include <QString>

namespace domv {

// Stored passwords (CPPW columns) are salted PBKDF2-SHA256 verifiers:
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>", at most 100 characters.
// A value without that prefix is a plain password left by an earlier version.
namespace Kennwort {

// The protected form of a password (a fresh salt every call).
QString schuetzen(const QString& kennwort);
// True when the stored value is a verifier rather than a plain password.
bool istGeschuetzt(const QString& gespeichert);
// Exact check of an input against a stored value: a verifier by recomputation,
// a plain value of an earlier version by direct comparison.
bool stimmt(const QString& eingabe, const QString& gespeichert);

// The service master password: a setting of the installation, unset by default,
// kept as a verifier of its upper-case form in the installation's settings file.
bool masterGesetzt();
bool istMaster(const QString& eingabe);
void masterSetzen(const QString& kennwort); // empty removes it

// Input check of the log-in and the password prompt: the stored password or the
// master password (in any letter case). An empty stored value needs no input.
bool pruefen(const QString& eingabe, const QString& gespeichert);

}
}
