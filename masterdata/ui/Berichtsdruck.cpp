#include "masterdata/ui/Berichtsdruck.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/DbError.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/ui/Berichtsumgebung.h"
#include "core/ui/TQRDPrWasDlg.h"

#include <QPrinter>
#include <memory>

namespace domv {

void berichtWaehlen(const QString& typ, const report::ReportBinder& binder, QWidget* parent)
{
    if (QRDPrWasDlg) {
        QRDPrWasDlg->SetBerichtTyp(typ, binder);
        QRDPrWasDlg->exec();
        return;
    }
    if (!Main_DM || !Main_DM->berichte().isConnected()) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        return;
    }
    try {
        IniFile ini(TVars::DomvIniFileName());
        TQRDPrWasDlg chooser(Main_DM->berichte(), ini, parent);
        chooser.SetBerichtTyp(typ, binder);
        chooser.exec();
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Drucken"), ex.message()), MsgKind::Error);
    }
}

}

namespace domv {

std::optional<Blattwahl> blaetterWaehlen(const QString& praefix, int art)
{
    QVariantMap f{{QStringLiteral("Praefix"), praefix}, {QStringLiteral("Art"), art}};
    if (!WindowRegistry::instance().open(QStringLiteral("TPrWas3Dlg"), f, QStringLiteral("Drucken")))
        return std::nullopt;
    const int ergebnis = f.value(QStringLiteral("Ergebnis")).toInt();
    if (ergebnis != mrYes && ergebnis != mrOk)
        return std::nullopt;
    Blattwahl w;
    w.vorschau = ergebnis == mrOk;
    const QVariantList n = f.value(QStringLiteral("Nummern")).toList();
    for (int i = 0; i < 4 && i < n.size(); ++i)
        w.nummern[size_t(i)] = n[i].toInt();
    return w;
}

void berichtNummerAusgeben(int nr, const report::ReportBinder& binder, bool vorschau, QWidget*)
{
    if (!Main_DM || !Main_DM->berichte().isConnected()) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        return;
    }
    std::shared_ptr<report::ReportDocument> doc;
    QString name;
    try {
        report::ReportStore store(Main_DM->berichte());
        const std::optional<report::ReportEntry> e = store.entry(nr);
        name = e ? e->name : QString();
        doc = std::make_shared<report::ReportDocument>(
            report::prepareReport(store.layoutText(nr), binder, report::Berichtstexte, aktuelleBerichtsumgebung()));
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Drucken"), ex.message()), MsgKind::Error);
        return;
    } catch (const std::exception& ex) {
        MsgDlg(QString::fromStdString(ex.what()), MsgKind::Error);
        return;
    }
    if (vorschau) {
        TQRDPrWasDlg::ShowPreview(doc, name);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(doc->title);
    if (!doc->paint(printer))
        MsgDlg(QStringLiteral("Der Bericht konnte nicht gedruckt werden. Bitte prüfen Sie den Drucker."), MsgKind::Error);
}

}
