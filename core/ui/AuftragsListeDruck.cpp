#include "core/ui/AuftragsListeDruck.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/report/AuftragsListe.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "core/ui/TQRDPrWasDlg.h"

#include <memory>

namespace domv {

bool AuftragsListeDrucken(Database& db, int onr)
{
    if (!QRDPrWasDlg)
        return false;
    auto rows = std::make_shared<report::ReportRows>(report::offeneAuftraege(db, onr));
    if (rows->rowCount() == 0) {
        MsgDlg(QStringLiteral("Es sind keine Überweisungen zum Drucken vorhanden."), MsgKind::Information);
        return false;
    }
    report::Berichtstexte.BerichtTitel = QStringLiteral("Überweisungsliste");
    report::Berichtstexte.BerichtHaus = onr > 0 ? QStringLiteral("Haus: ") + TVars::ObjektText(onr, false, db) : QString();
    report::Berichtstexte.BerichtZeitraum.clear();
    QRDPrWasDlg->SetBerichtTyp(report::kAuftragsListe, [rows](report::Report& r) {
        r.setDataSource(QStringLiteral("AUFTRAG"), rows.get());
    });
    QRDPrWasDlg->exec();
    return true;
}

void registerAuftragsListe()
{
    CommandRegistry::instance().add(QStringLiteral("TUListeDlg"), [](CommandCall& call) {
        Database* db = CommandRegistry::instance().database();
        if (call.modus != 0 || !db) {
            MsgDlg(funktionNichtVerfuegbarText(call.caption), MsgKind::Information);
            return;
        }
        AuftragsListeDrucken(*db, call.onr);
    });
}

}
