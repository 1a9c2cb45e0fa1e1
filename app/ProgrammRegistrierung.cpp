#include "app/ProgrammRegistrierung.h"

#include "accounting/ui/AccountingRegistration.h"
#include "core/CoreCommands.h"
#include "core/Hooks.h"
#include "core/ui/CoreUiCommands.h"
#include "correspondence/ui/CorrespondenceRegistration.h"
#include "crm/ui/CrmRegistration.h"
#include "heatingcosts/ui/HeatingCostsRegistration.h"
#include "masterdata/ui/Stammdaten.h"
#include "receivables/ui/ReceivablesRegistration.h"
#include "reports/ui/ReportsRegistration.h"
#include "reserves/ui/ReservesRegistration.h"
#include "settlements/ui/SettlementsRegistration.h"
#include "shell/ui/ShellRegistration.h"
#include "shell/ui/TListenEdDlg.h"
#include "specialproperty/ui/SpecialPropertyRegistration.h"

namespace domv {

void ProgrammRegistrierung(QWidget* hauptfenster)
{
    HookRegistry& hooks = HookRegistry::instance();
    registerCoreCommands();
    registerCoreUiCommands();
    hooks.subsystemRegistriert(QStringLiteral("core"));
    registerShell(hauptfenster);
    hooks.subsystemRegistriert(QStringLiteral("shell"));
    StammdatenRegistrieren();
    hooks.subsystemRegistriert(QStringLiteral("masterdata"));
    registerAccounting(hauptfenster);
    hooks.subsystemRegistriert(QStringLiteral("accounting"));
    registerReceivables(hauptfenster);
    hooks.subsystemRegistriert(QStringLiteral("receivables"));
    registerReserves(hauptfenster);
    hooks.subsystemRegistriert(QStringLiteral("reserves"));
    registerSettlements(hauptfenster);
    hooks.subsystemRegistriert(QStringLiteral("settlements"));
    registerHeatingCosts(hauptfenster);
    hooks.subsystemRegistriert(QStringLiteral("heatingcosts"));
    registerSpecialProperty(hauptfenster);
    hooks.subsystemRegistriert(QStringLiteral("specialproperty"));
    registerReports(hauptfenster);
    hooks.subsystemRegistriert(QStringLiteral("reports"));
    registerCorrespondence(hauptfenster);
    hooks.subsystemRegistriert(QStringLiteral("correspondence"));
    registerCrm(hauptfenster);
    hooks.subsystemRegistriert(QStringLiteral("crm"));
    // The settings dialog reads the user's options now; other windows read them from here on.
    TListenEdDlg::Registrieren(hauptfenster);
}

}
