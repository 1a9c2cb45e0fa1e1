#include "masterdata/ui/Berichtsdruck.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/DbError.h"
#include "core/ui/TQRDPrWasDlg.h"

namespace domv {

void berichtWaehlen(const QString& typ, const report::ReportBinder& binder, QWidget* parent)
{
    if (QRDPrWasDlg) {
        QRDPrWasDlg->SetBerichtTyp(typ, binder);
        QRDPrWasDlg->exec();
        return;
    }
    if (!Main_DM || !Main_DM->reportDatabase.isConnected()) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        return;
    }
    try {
        IniFile ini(TVars::DomvIniFileName());
        TQRDPrWasDlg chooser(Main_DM->reportDatabase, ini, parent);
        chooser.SetBerichtTyp(typ, binder);
        chooser.exec();
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Drucken"), ex.message()), MsgKind::Error);
    }
}

}
