#include "core/Pbkdf2.h"

#include <gcrypt.h>
#include <mutex>
#include <stdexcept>

namespace domv {

QByteArray pbkdf2Sha256(const QByteArray& kennwort, const QByteArray& salt, int iterationen, int laenge)
{
    static std::once_flag bereit;
    std::call_once(bereit, [] {
        // Its own use of the library: no secure memory pool, no warning about it.
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            gcry_check_version(nullptr);
            gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
    });
    if (iterationen < 1 || laenge < 1 || salt.isEmpty())
        throw std::runtime_error("PBKDF2: invalid parameters");
    QByteArray out(laenge, '\0');
    if (gcry_kdf_derive(kennwort.constData(), size_t(kennwort.size()), GCRY_KDF_PBKDF2, GCRY_MD_SHA256, salt.constData(),
                        size_t(salt.size()), static_cast<unsigned long>(iterationen), size_t(laenge), out.data())
        != 0)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

}
