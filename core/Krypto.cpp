/*
 * Wraps Nettle's HMAC and AES-256-GCM and the kernel's random source in functions that take and
 * return QByteArray. Encryption and decryption share gcmBeginnen for key and nonce, and decryption
 * compares the tag through gleich before it hands out text. No state is kept between calls.
 */
#include "core/Krypto.h"

#include <cerrno>
#include <nettle/gcm.h>
#include <nettle/hmac.h>
#include <nettle/memops.h>
#include <stdexcept>
#include <sys/random.h>

namespace domv::Krypto {
namespace {
constexpr int kSchluesselBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = GCM_DIGEST_SIZE;

const uint8_t* u(const QByteArray& b)
{
    return reinterpret_cast<const uint8_t*>(b.constData());
}
// Calling data() on a non-const array detaches it, so writing through this pointer does not alter
// another copy that shares the bytes.
uint8_t* u(QByteArray& b)
{
    return reinterpret_cast<uint8_t*>(b.data());
}

// Must run before data is processed. Under one key a nonce may be used only once, which the caller
// has to ensure; GCM loses its protection otherwise.
void gcmBeginnen(gcm_aes256_ctx& ctx, const QByteArray& schluessel, const QByteArray& nonce)
{
    if (schluessel.size() != kSchluesselBytes || nonce.size() != kNonceBytes)
        throw std::invalid_argument("AES-256-GCM: key or nonce of the wrong size");
    gcm_aes256_set_key(&ctx, u(schluessel));
    gcm_aes256_set_iv(&ctx, size_t(nonce.size()), u(nonce));
}
}

QByteArray zufall(int n)
{
    QByteArray b(n, '\0');
    for (qsizetype fertig = 0; fertig < n;) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // continues behind what is already filled.
        const ssize_t r = getrandom(b.data() + fertig, size_t(n - fertig), 0);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("no random bytes from the system");
        }
        fertig += r;
    }
    return b;
}

bool gleich(const QByteArray& a, const QByteArray& b)
{
    // The sizes are compared first because memeql_sec reads the same number of bytes from both.
    return a.size() == b.size() && memeql_sec(a.constData(), b.constData(), size_t(a.size())) != 0;
}

QByteArray hmacSha256(const QByteArray& schluessel, const QByteArray& daten)
{
    hmac_sha256_ctx ctx;
    hmac_sha256_set_key(&ctx, size_t(schluessel.size()), u(schluessel));
    hmac_sha256_update(&ctx, size_t(daten.size()), u(daten));
    QByteArray out(SHA256_DIGEST_SIZE, '\0');
    hmac_sha256_digest(&ctx, SHA256_DIGEST_SIZE, u(out));
    return out;
}

QByteArray aes256GcmVerschluesseln(const QByteArray& schluessel, const QByteArray& nonce, const QByteArray& klartext)
{
    gcm_aes256_ctx ctx;
    gcmBeginnen(ctx, schluessel, nonce);
    QByteArray out(klartext.size() + kTagBytes, '\0');
    gcm_aes256_encrypt(&ctx, size_t(klartext.size()), u(out), u(klartext));
    // The tag covers the ciphertext, so it is taken after encrypting and placed behind it: 5 bytes
    // of text give 21 bytes.
    gcm_aes256_digest(&ctx, kTagBytes, u(out) + klartext.size());
    return out;
}

std::optional<QByteArray> aes256GcmEntschluesseln(const QByteArray& schluessel, const QByteArray& nonce,
                                                  const QByteArray& daten)
{
    // Wrong sizes come back as nullopt here, before gcmBeginnen would throw. Exactly 16 bytes are
    // valid and stand for an empty text.
    if (daten.size() < kTagBytes || schluessel.size() != kSchluesselBytes || nonce.size() != kNonceBytes)
        return std::nullopt;
    const qsizetype n = daten.size() - kTagBytes;
    gcm_aes256_ctx ctx;
    gcmBeginnen(ctx, schluessel, nonce);
    QByteArray klartext(n, '\0');
    gcm_aes256_decrypt(&ctx, size_t(n), u(klartext), u(daten));
    QByteArray tag(kTagBytes, '\0');
    gcm_aes256_digest(&ctx, kTagBytes, u(tag));
    // Nothing of a text whose tag does not fit leaves this function.
    if (!gleich(tag, daten.mid(n)))
        return std::nullopt;
    return klartext;
}

}
