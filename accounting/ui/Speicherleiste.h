#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

namespace domv {

// The bar at the top of the DATEV editors: "&Speichern" (Ctrl+S, OKBtn), "&Abbruch"
// (Ctrl+A, CancelBtn, closes the dialog) and " &Hilfe" (F1, HelpBtn, the help topic).
// Gives "&Speichern", which the editor connects to its save.
QPushButton* speicherleiste(QDialog* dlg, QBoxLayout* fenster, int hilfeThema);

}
