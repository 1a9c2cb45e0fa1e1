#include "heatingcosts/ui/HeatingCostsRegistration.h"

#include "accounting/Buchungsroutinen.h"
#include "accounting/ui/Begleitdialoge.h"
#include "core/CommandRegistry.h"
#include "core/Hooks.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "heatingcosts/ui/TBrennMDlg.h"
#include "heatingcosts/ui/THeizkostDlg.h"
#include "heatingcosts/ui/TVerbrauchsanalyseForm.h"
#include "settlements/Heizkostenschnittstelle.h"
#include "shell/CurrentHouse.h"

#include <QApplication>
#include <QPointer>

#include <stdexcept>

namespace domv {

namespace {

QPointer<QWidget> g_hauptfenster;
const QString kVerbrauchsanalyse = QStringLiteral("Verbrauchsanalyse");
// Asked for outside a print of the heating-cost window (the send dialog opened elsewhere).
const QString kNurAusDerAnalyse = QStringLiteral("Die Verbrauchsanalyse wird aus dem Fenster \"Verbrauchsanalyse\" gesendet.");
const QString kNurAusDemFenster = QStringLiteral("Die Heizkostenabrechnung wird aus dem Fenster \"Heizkostenabrechnung\" gedruckt.");

// The hook's question is the dialog of the window that asks, made with its first
// question and living as long as that window: a new posting shows the quantity
// typed last in it, a changed one its stored quantity. Asked without a window, a
// dialog of its own that remembers nothing.
std::optional<double> brennstoffmengeFragen(const QString& einheit, const QString& betragText, std::optional<double> vorgabe)
{
    QWidget* fenster = QApplication::activeWindow();
    // Right after a question its closed dialog may still count as the active window: its caller asks.
    while (fenster && (qobject_cast<TBrennMDlg*>(fenster) || !fenster->isVisible()))
        fenster = fenster->parentWidget() ? fenster->parentWidget()->window() : nullptr;
    if (!fenster) {
        TBrennMDlg dlg;
        return dlg.brennstoffmengeErfassen(einheit, betragText, vorgabe);
    }
    auto* dlg = fenster->findChild<TBrennMDlg*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dlg)
        dlg = new TBrennMDlg(fenster);
    return dlg->brennstoffmengeErfassen(einheit, betragText, vorgabe);
}

void heizkostenabrechnung(CommandCall& call)
{
    if (!Main_DM || !DM_2 || !Vars)
        return;
    if (call.onr > 0)
        Vars->AktONR = call.onr;
    if (Vars->AktONR <= 0) {
        MsgDlg(kKeinHaus, MsgKind::Information);
        return;
    }
    THeizkostDlg dlg(Main_DM->mainDatabase, *DM_2, Main_DM->ObjekteIBDataset, g_hauptfenster);
    dlg.exec();
}

}

void registerHeatingCosts(QWidget* mainWindow)
{
    g_hauptfenster = mainWindow;
    CommandRegistry::instance().add(QStringLiteral("Heizkostenabrechnung1Click"), CommandRegistry::CallHandler(heizkostenabrechnung));
    // The fuel quantity of a posting on the fuel-cost account: the booking dialog's
    // companion, and for every other posting routine the hook.
    Begleitdialoge::instance().add(QStringLiteral("TBrennMDlg"), [](QWidget* parent) -> QDialog* { return new TBrennMDlg(parent); });
    Buchungsroutinen::brennstoffmengeStandard() = brennstoffmengeFragen;
    // The settlements' distribution window: the heating-cost settlement (kind 10)
    // comes from the heating-cost window that is printing it. The consumption
    // analysis (kind 11) from the analysis window that is sending it.
    Heizkostenschnittstelle::ergebnis() = [](int, int knr) {
        THeizkostDlg* d = THeizkostDlg::druckendesFenster();
        return d ? d->HeizkostenErgebnis(knr) : QVariantMap();
    };
    Heizkostenschnittstelle::dokument() = [](int layoutNr, int, int knr) {
        THeizkostDlg* d = THeizkostDlg::druckendesFenster();
        if (!d)
            throw std::runtime_error(kNurAusDemFenster.toStdString());
        return d->HeizkostenDokument(layoutNr, knr);
    };
    Heizkostenschnittstelle::berichtWaehlen() = [](int art, int& layoutNr, QString& name) {
        THeizkostDlg* d = THeizkostDlg::druckendesFenster();
        if (art == 11) {
            TVerbrauchsanalyseForm* f = TVerbrauchsanalyseForm::ausgebendesFenster();
            if (!f) {
                MsgDlg(kNurAusDerAnalyse, MsgKind::Information);
                return false;
            }
            return f->BerichtWaehlen(layoutNr, name);
        }
        if (art != 10) {
            MsgDlg(funktionNichtVerfuegbarText(kVerbrauchsanalyse), MsgKind::Information);
            return false;
        }
        if (!d) {
            MsgDlg(kNurAusDemFenster, MsgKind::Information);
            return false;
        }
        return d->BerichtWaehlen(layoutNr, name);
    };
    Heizkostenschnittstelle::vorschau() = [](int art, int layoutNr) {
        THeizkostDlg* d = THeizkostDlg::druckendesFenster();
        if (art == 11) {
            if (TVerbrauchsanalyseForm* f = TVerbrauchsanalyseForm::ausgebendesFenster())
                f->ReportVorschau(layoutNr);
            else
                MsgDlg(kNurAusDerAnalyse, MsgKind::Information);
            return;
        }
        if (art != 10) {
            MsgDlg(funktionNichtVerfuegbarText(kVerbrauchsanalyse), MsgKind::Information);
            return;
        }
        if (!d) {
            MsgDlg(kNurAusDemFenster, MsgKind::Information);
            return;
        }
        d->ReportVorschau(layoutNr);
    };
    Heizkostenschnittstelle::verbrauchsanalyseAusgabe() = [](int kanal, int layoutNr, bool portal, int archiv) {
        TVerbrauchsanalyseForm* f = TVerbrauchsanalyseForm::ausgebendesFenster();
        if (!f) {
            MsgDlg(kNurAusDerAnalyse, MsgKind::Information);
            return 0;
        }
        return f->Ausgabe(kanal, layoutNr, portal, archiv);
    };
}

}
