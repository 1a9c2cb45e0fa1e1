#include "crm/Ton.h"
#include "core/Modul.h"

namespace domv {

bool tonSpielen(QObject* besitzer, const QString& datei, const std::function<void()>& fehlgeschlagen)
{
    using Eintritt = bool (*)(QObject*, const QString&, const std::function<void()>&);
    static const auto eintritt =
        reinterpret_cast<Eintritt>(modulEintritt(QStringLiteral("libdomv_ton.so"), "domvTonSpielen", nullptr));
    return eintritt && eintritt(besitzer, datei, fehlgeschlagen);
}

}
