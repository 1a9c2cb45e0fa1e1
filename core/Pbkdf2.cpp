#include "core/Pbkdf2.h"

#include <nettle/pbkdf2.h>
#include <stdexcept>

namespace domv {

QByteArray pbkdf2Sha256(const QByteArray& kennwort, const QByteArray& salt, int iterationen, int laenge)
{
    if (iterationen < 1 || laenge < 1 || salt.isEmpty())
        throw std::runtime_error("PBKDF2: invalid parameters");
    QByteArray out(laenge, '\0');
    nettle_pbkdf2_hmac_sha256(size_t(kennwort.size()), reinterpret_cast<const uint8_t*>(kennwort.constData()),
                              unsigned(iterationen), size_t(salt.size()), reinterpret_cast<const uint8_t*>(salt.constData()),
                              size_t(laenge), reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

}
