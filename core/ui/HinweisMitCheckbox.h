// A hint kept on top with "Ja" and "Nein" and the unticked check box "Diesen
// Hinweis nicht mehr anzeigen." below the buttons.
#pragma once
#include <QString>

class QWidget;

namespace domv {

// True for "Ja"; nichtMehrAnzeigen receives the state of the check box.
bool HinweisMitCheckbox(const QString& text, const QString& caption, bool& nichtMehrAnzeigen, QWidget* parent = nullptr);

}
