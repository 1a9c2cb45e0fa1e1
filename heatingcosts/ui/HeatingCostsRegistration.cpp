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
#include "shell/CurrentHouse.h"

#include <QApplication>
#include <QPointer>

namespace domv {

namespace {

QPointer<QWidget> g_hauptfenster;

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
    // companion, and for every other posting routine the hook, whose dialog shows
    // the quantity typed last again.
    Begleitdialoge::instance().add(QStringLiteral("TBrennMDlg"), [](QWidget* parent) -> QDialog* { return new TBrennMDlg(parent); });
    Buchungsroutinen::brennstoffmengeStandard() = [](const QString& einheit, const QString& betragText, double vorgabe) {
        static double letzte = 0;
        TBrennMDlg dlg(QApplication::activeWindow());
        dlg.setMenge(vorgabe != 0 ? vorgabe : letzte);
        const std::optional<double> menge = dlg.brennstoffmengeErfassen(einheit, betragText, std::nullopt);
        letzte = dlg.menge();
        return menge;
    };
    // The settlements' distribution window of the heating-cost settlement (kind 10)
    // and of the consumption analysis (kind 11) needs their single settlements, their
    // layouts and preview: the print of the heating-cost settlement per account and the
    // consumption analysis are not built yet (their buttons say so), so the window says
    // so too.
    HookRegistry::instance().nochNichtGebaut({QStringLiteral("heizkostenErgebnis"), QStringLiteral("heizkostenDokument"),
                                              QStringLiteral("heizkostenBerichtWaehlen"), QStringLiteral("heizkostenVorschau"),
                                              QStringLiteral("verbrauchsanalyseAusgabe")});
}

}
