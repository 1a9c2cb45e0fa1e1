#include "specialproperty/ui/SpecialPropertyRegistration.h"
#include "core/CommandRegistry.h"
#include "core/Hooks.h"
#include "core/datamod/TMain_DM.h"
#include "specialproperty/ui/TSEVDlg.h"

#include <QPointer>

namespace domv {

void registerSpecialProperty(QWidget* mainWindow)
{
    QPointer<QWidget> main(mainWindow);
    // The banking window's collector posting comes with the monthly items of the contracts.
    HookRegistry::instance().nochNichtGebaut({QStringLiteral("sevSollstellungBuchen")});
    CommandRegistry::instance().add(QStringLiteral("dxBarButtonSEVClick"), [main](CommandCall& call) {
        TSEVDlg dlg(Main_DM->mainDatabase, main);
        call.ergebnis = dlg.Execute() ? 1 : 0;
    });
}

}
