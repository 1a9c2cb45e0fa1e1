#include "heatingcosts/ui/Heizkostenberichte.h"

#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"
#include "core/ui/Berichtsumgebung.h"
#include "core/ui/TPreviewForm.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "settlements/ui/TAbrAuswDlg.h"

#include <memory>
#include <optional>

namespace domv::Heizkostenberichte {

Abrechnungsdialog::Abrechnungsdialog(Database& db, QWidget* fenster, const QDate& von, const QDate& bis)
{
    if (!AbrAuswDlg)
        AbrAuswDlg = new TAbrAuswDlg(db, fenster);
    m_dlg = AbrAuswDlg;
    m_dlg->AbrVon = von;
    m_dlg->AbrBis = bis;
}

Abrechnungsdialog::~Abrechnungsdialog()
{
    delete AbrAuswDlg.data();
    AbrAuswDlg = nullptr;
}

bool berichtWaehlen(QWidget* fenster, const QString& typ, const report::ReportBinder& binder, int& layoutNr, QString& name)
{
    IniFile ini(TVars::DomvIniFileName());
    std::unique_ptr<TQRDPrWasDlg> eigener;
    TQRDPrWasDlg* chooser = QRDPrWasDlg.get();
    if (!chooser) {
        if (!Main_DM || !Main_DM->berichte().isConnected()) {
            MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
            return false;
        }
        eigener = std::make_unique<TQRDPrWasDlg>(Main_DM->berichte(), ini, fenster);
        chooser = eigener.get();
    }
    if (chooser->ExecuteAuswahl(typ, &binder, false) == mrCancel || chooser->BerichtNr() <= 0)
        return false;
    layoutNr = chooser->BerichtNr();
    name = chooser->BerichtName();
    return true;
}

void vorschauZeigen(int layoutNr, const report::ReportBinder& binder, const report::ReportTexts& texte, const QString& objektName)
{
    std::optional<report::ReportEntry> e;
    if (Main_DM && Main_DM->berichte().isConnected() && layoutNr > 0)
        e = report::ReportStore(Main_DM->berichte()).entry(layoutNr);
    if (!e) {
        MsgDlg(QStringLiteral("Bitte zuerst \"Bericht auswählen\" klicken."), MsgKind::Information);
        return;
    }
    std::unique_ptr<report::Report> bericht;
    try {
        bericht = report::loadReport(report::ReportStore(Main_DM->berichte()).layoutText(layoutNr), binder, texte,
                                     aktuelleBerichtsumgebung());
    } catch (const std::exception& ex) {
        MsgDlg(QString::fromUtf8(ex.what()), MsgKind::Error);
        return;
    }
    auto* vorschau = new TPreviewForm(nullptr);
    vorschau->setObjectName(objektName);
    vorschau->layoutName = e->name;
    vorschau->show();
    if (vorschau->prepare(*bericht))
        vorschau->zoomToWidth();
}

}
