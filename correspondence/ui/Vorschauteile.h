#pragma once
#include <QString>
#include <functional>

class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;
class QWidget;

namespace domv {

class TX;

// The parts the document preview and the evidence list's preview pane share.
namespace Vorschauteile {

// The zoom steps 50 to 200 % as the menu of the zoom button: it shows the zoom in use
// (zoom), a step sets it (setzen), and the button sets the checked step again.
QMenu* zoomMenue(QToolButton* knopf, QWidget* fenster, const std::function<int()>& zoom, const std::function<void(int)>& setzen);
// A picture in a scroll area; bild is its label "BildAnsicht".
QScrollArea* bildRahmen(QWidget* parent, QLabel*& bild);
// "Keine Vorschau für diesen Dateityp."
QLabel* keineVorschau(QWidget* parent);
// A word-processor file in the read-only control at the zoom; a file it cannot read shows why.
void textdateiZeigen(TX& tx, const QString& pfad, int zoom);

}
}
