#include "receivables/ui/SofortDrucken.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/ui/TQRDPrWasDlg.h"

namespace domv {

void sofortDrucken(const QString& typ, const report::ReportBinder& binder)
{
    if (!QRDPrWasDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        return;
    }
    QRDPrWasDlg->SetBerichtTyp(typ, binder);
    QRDPrWasDlg->printClick();
}

}
