#pragma once

class QWidget;

namespace domv {

// Called once at start after the data modules exist: registers the windows of
// the heating costs —
//   "Heizkostenabrechnung1Click"  the heating-cost settlement of the current house
//                                 ("Heizkostenabrechnung", THeizkostDlg), modal;
//   "TBrennMDlg"                  the booking dialog's companion for the fuel quantity
//                                 (Brennstoffmengeneingabe), and the hook brennstoffmenge.
// The hooks of the settlements' distribution window for kinds 10 and 11 are declared
// not built: the window says that those steps are not available.
void registerHeatingCosts(QWidget* mainWindow);

}
