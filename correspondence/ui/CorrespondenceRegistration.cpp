#include "core/Hooks.h"
#include "correspondence/ui/CorrespondenceRegistration.h"
#include "correspondence/ui/SerienbrFortschrittFenster.h"

#include <QPointer>
#include <QWidget>

namespace domv {

void registerCorrespondence(QWidget* mainWindow)
{
    QPointer<QWidget> haupt(mainWindow);
    SerienbrFortschritt::setFabrik([haupt]() -> std::unique_ptr<SerienbrFortschritt> {
        return std::make_unique<SerienbrFortschrittFenster>(haupt.data());
    });
    // The preview's sending, fax and evidence buttons wait for their windows.
    HookRegistry::instance().nochNichtGebaut(
        {QStringLiteral("berichtSenden"), QStringLiteral("faxVerfuegbar"), QStringLiteral("nachweisErfassen")});
}

}
