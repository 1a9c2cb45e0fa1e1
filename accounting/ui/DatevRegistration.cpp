#include "accounting/ui/DatevRegistration.h"
#include "accounting/ui/TDManListDlg.h"
#include "accounting/ui/TDatevBEDlg.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"

#include <QVariantMap>

namespace domv {

void registerDatev(QWidget* mainWindow)
{
    CommandRegistry::instance().add(QStringLiteral("DATEVSchnittstelle1Click"), [mainWindow] {
        if (!Main_DM)
            return;
        TDManListDlg dlg(Main_DM->mainDatabase, mainWindow);
        dlg.exec();
    });
    // From the account picker: KNRSTR, KBEZ, Bewohner, AlleSichtbar, KNR, ONR.
    WindowRegistry::instance().add(QStringLiteral("TDatevBEDlg"), [mainWindow](QVariantMap& f) {
        if (!Main_DM)
            return false;
        TDatevBEDlg dlg(Main_DM->mainDatabase, mainWindow);
        dlg.laden(f.value(QStringLiteral("ONR")).toInt(), f.value(QStringLiteral("KNR")).toInt(),
                  f.value(QStringLiteral("KNRSTR")).toString() + u' ' + f.value(QStringLiteral("KBEZ")).toString(),
                  f.value(QStringLiteral("Bewohner")).toBool(), f.value(QStringLiteral("AlleSichtbar")).toBool());
        return dlg.Execute();
    });
}

}
