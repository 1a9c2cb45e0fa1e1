/*
 * Shows the missing-procedure message or hands the list's title and rows to the report chooser.
 * Both checks come first, so the shared Berichtstexte change only when the dialog will open.
 */
#include "shell/ui/Sammellistendruck.h"

#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "core/ui/TQRDPrWasDlg.h"

namespace domv::Sammellistendruck {

void drucken(const Abrechnungsschritte::Sammelliste& liste)
{
    if (!liste.fehlt.isEmpty()) {
        MsgDlg(liste.fehlt, MsgKind::Information);
        return;
    }
    if (!QRDPrWasDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        return;
    }
    // The list's own title stays; the period goes under it.
    report::Berichtstexte.BerichtTitel.clear();
    report::Berichtstexte.BerichtZeitraum = liste.ueberschrift;
    if (!liste.haus.isEmpty())
        report::Berichtstexte.BerichtHaus = liste.haus;
    // The lambda holds its own shared_ptr because the report receives only the raw pointer; the
    // rows live as long as the callback.
    const std::shared_ptr<report::ReportRows> zeilen = liste.zeilen;
    QRDPrWasDlg->SetBerichtTyp(liste.typ, [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("ListenIBQuery"), zeilen.get()); });
    QRDPrWasDlg->exec();
}

}
