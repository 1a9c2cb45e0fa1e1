#include "crm/Ton.h"
#include "core/Modul.h"

#include <QLoggingCategory>

namespace domv {

namespace {
Q_LOGGING_CATEGORY(lcTon, "domv.ton")
}

bool tonSpielen(QObject* besitzer, const QString& datei, const std::function<void()>& fehlgeschlagen)
{
    using Eintritt = bool (*)(QObject*, const QString&, const std::function<void()>&);
    static const auto eintritt = [] {
        QString grund;
        auto e = reinterpret_cast<Eintritt>(modulEintritt(QStringLiteral("libdomv_ton.so"), "domvTonSpielen", &grund));
        if (!e)
            qCInfo(lcTon).noquote() << "sound library:" << grund;
        return e;
    }();
    return eintritt && eintritt(besitzer, datei, fehlgeschlagen);
}

}
