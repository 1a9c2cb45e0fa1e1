#pragma once
#include <QByteArray>
#include <optional>

namespace domv::Krypto {

// The primitives behind the stored passwords, all from Nettle and the kernel:
// the start loads no second crypto library for them.

// `n` bytes from the kernel's random source; throws std::runtime_error when it gives none.
QByteArray zufall(int n);

// Whether a and b hold the same bytes, in a time that does not depend on where they differ.
bool gleich(const QByteArray& a, const QByteArray& b);

QByteArray hmacSha256(const QByteArray& schluessel, const QByteArray& daten);

// AES-256 in GCM with a 12-byte nonce: the ciphertext followed by its 16-byte tag.
QByteArray aes256GcmVerschluesseln(const QByteArray& schluessel, const QByteArray& nonce, const QByteArray& klartext);
// The plain text, or nothing when the key, nonce or tag do not fit the data.
std::optional<QByteArray> aes256GcmEntschluesseln(const QByteArray& schluessel, const QByteArray& nonce,
                                                  const QByteArray& daten);

}
