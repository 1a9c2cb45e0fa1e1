#pragma once

class QWidget;

namespace domv {

// Called once at start after the data modules exist: creates the shared dialogs
// of accounting (the account picker KtoAuswDlg and the value-date dialog WDatumDlg)
// as children of the main window, so that they go before the data modules, and
// registers the commands and windows of accounting.
void registerAccounting(QWidget* mainWindow);

}
