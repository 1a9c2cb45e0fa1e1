#pragma once

class QWidget;

namespace domv {

// Called once at start after the data modules exist: makes the CRM's data module
// crm_DM on the main connection (freed with the main window, before the data
// modules), reads the traffic-light options of DOMV.INI section CRM and installs
// UpgradeHooks::termineUebernehmen, the one-time takeover of the older
// appointment list TERMINE into TERMINE_CRM.
void registerCrm(QWidget* mainWindow);

}
