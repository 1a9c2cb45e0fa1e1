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
}

}
