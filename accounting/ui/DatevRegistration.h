#pragma once
class QWidget;

namespace domv {
// The DATEV command of the main window and the link dialog of the account picker.
void registerDatev(QWidget* mainWindow);
}
