#pragma once
#include <QByteArray>

namespace domv {

// PBKDF2 with HMAC-SHA256 (RFC 8018): the one derivation of the log-in
// verifiers and the mail-password keys. libgcrypt computes it (the same bytes
// as any other implementation, in well under half the time of OpenSSL's, which
// copies its contexts every round: a log-in waits for it).
// Throws std::runtime_error when the library refuses.
QByteArray pbkdf2Sha256(const QByteArray& kennwort, const QByteArray& salt, int iterationen, int laenge);

}
