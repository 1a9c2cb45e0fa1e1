#pragma once
#include <QByteArray>

namespace domv {

// PBKDF2 with HMAC-SHA256 (RFC 8018): the one derivation of the log-in
// verifiers and the mail-password keys. Nettle computes it (the same bytes as
// any other implementation; its rounds use the processor's SHA instructions
// where there are any, in well under half the time of OpenSSL's, which copies
// its contexts every round: a log-in waits for it).
// Throws std::runtime_error on invalid parameters.
QByteArray pbkdf2Sha256(const QByteArray& kennwort, const QByteArray& salt, int iterationen, int laenge);

}
