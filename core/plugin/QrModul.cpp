// QR code symbols with libqrencode, inside the format library.
#include "core/plugin/FormatModul.h"

#include <qrencode.h>

#include <memory>

namespace domv::formatmodul {

std::optional<QRSymbol> qrSymbol(const QByteArray& daten, int mindestVersion, QString& grund)
{
    // The version given is the least: the library takes a larger one the bytes
    // need. Byte mode keeps UTF-8 as it is.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(daten.size()), reinterpret_cast<const unsigned char*>(daten.constData()), mindestVersion,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code) {
        grund = QStringLiteral("Der QR-Code kann nicht erzeugt werden: die Daten sind zu lang.");
        return std::nullopt;
    }
    QRSymbol s;
    s.version = code->version;
    s.breite = code->width;
    s.dunkel.resize(size_t(s.breite) * size_t(s.breite));
    for (size_t i = 0; i < s.dunkel.size(); ++i)
        s.dunkel[i] = (code->data[i] & 1) != 0;
    return s;
}

}
