#include "specialproperty/ui/SpecialPropertyRegistration.h"
#include "core/CommandRegistry.h"
#include "core/Hooks.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "receivables/ui/OnlineBuchungsmodus.h"
#include "specialproperty/SEVManuelleSollstellung.h"
#include "specialproperty/SEVSollBuchung.h"
#include "specialproperty/SEVVerbuchung.h"
#include "core/WindowRegistry.h"
#include "specialproperty/ui/TSEVDatenDlg.h"
#include "specialproperty/ui/TSEVDlg.h"
#include "specialproperty/ui/TSEVKAuszugDlg.h"

#include <QApplication>
#include <QPointer>

namespace domv {

void registerSpecialProperty(QWidget* mainWindow)
{
    QPointer<QWidget> main(mainWindow);
    // Online banking posts the collector its statement line pays, dated with the line, in one unit of work.
    OnlineBuchungsmodus::sevSollstellungBuchenStandard() = [](int lbnr, int bankNr, const QDate& datum) {
        if (!Main_DM || !Vars || !DM_2)
            return false;
        SEVSollBuchung regeln(Main_DM->mainDatabase, *Vars, *DM_2);
        if (!regeln.verbuchung().sammlerLesen(lbnr, bankNr)) {
            MsgDlg(QStringLiteral("Der Sammler hat auf diesem Bankkonto keine offenen Sollstellungen."), MsgKind::Information);
            return false;
        }
        if (regeln.SammlerBuchen(lbnr, bankNr, datum))
            return true;
        MsgDlg(SEVManuelleSollstellung::kMsgBankNichtImObjekt, MsgKind::Error);
        return false;
    };
    // The contract editor: Modus "neu" (ONR 0: no house) or "bearbeiten" (ONR, SEVKNR, and Liste: the
    // list's contracts as [ONR, SEVKNR] for previous and next); OK when saved.
    WindowRegistry::instance().add(QStringLiteral("TSEVDatenDlg"), [main](QVariantMap& f) {
        TSEVDatenDlg dlg(Main_DM->mainDatabase, main ? main.data() : nullptr);
        for (const QVariant& v : f.value(QStringLiteral("Liste")).toList()) {
            const QVariantList k = v.toList();
            if (k.size() == 2)
                dlg.Vertragsliste << qMakePair(k[0].toInt(), k[1].toInt());
        }
        if (f.value(QStringLiteral("Modus")).toString() == QLatin1String("neu"))
            return dlg.ExecuteNew(f.value(QStringLiteral("ONR")).toInt());
        return dlg.ExecuteEdit(f.value(QStringLiteral("ONR")).toInt(), f.value(QStringLiteral("SEVKNR")).toInt());
    });
    // The statement of a contract: AuszugONR, AuszugSEVKNR (and from the contract editor Titel, its caller's caption).
    WindowRegistry::instance().add(QStringLiteral("TSEVKAuszugDlg"), [main](QVariantMap& f) {
        QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : main.data();
        TSEVKAuszugDlg dlg(Main_DM->mainDatabase, parent);
        dlg.AuszugONR = f.value(QStringLiteral("AuszugONR")).toInt();
        dlg.AuszugSEVKNR = f.value(QStringLiteral("AuszugSEVKNR")).toInt();
        if (const QString titel = f.value(QStringLiteral("Titel")).toString(); !titel.isEmpty())
            dlg.setWindowTitle(titel);
        dlg.exec();
        return true;
    });
    CommandRegistry::instance().add(QStringLiteral("dxBarButtonSEVClick"), [main](CommandCall& call) {
        TSEVDlg dlg(Main_DM->mainDatabase, main);
        call.ergebnis = dlg.Execute() ? 1 : 0;
    });
}

}
