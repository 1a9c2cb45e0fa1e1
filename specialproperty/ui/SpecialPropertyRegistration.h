#pragma once

class QWidget;

namespace domv {

// Called once at start after the data modules exist: registers the windows of
// special-property management —
//   "dxBarButtonSEVClick"  the window "SE-Verwaltung" (TSEVDlg) on the current
//                          house; the main window has made sure the tables exist.
//                          call.ergebnis: 1 when it was closed with "&Zurück".
void registerSpecialProperty(QWidget* mainWindow);

}
