#pragma once

class QWidget;

namespace domv {

class TcrmFormMain;

// Called once at start after the data modules exist: makes the CRM's data module
// crm_DM on the main connection (freed with the main window, before the data
// modules), reads the traffic-light options of DOMV.INI section CRM and installs
// UpgradeHooks::termineUebernehmen, the one-time takeover of the older
// appointment list TERMINE into TERMINE_CRM.
// It also installs the CRM window: its factory for the main window's start, the
// command "TcrmFormMain" of "Termine" and "E-Mail", crmAktiv and the CRM timers
// of the long operations.
void registerCrm(QWidget* mainWindow);
// The CRM window's pages "Termine", "Vorgang", "Aufgaben" and "Anrufe" with
// their lists for the shared list menu, and its page "E-Mail" (parts of registerCrm).
void crmListenSeitenRegistrieren();
void crmMailSeiteRegistrieren();
// The CRM window of the run; null before it is made.
TcrmFormMain* crmFormMain();

}
