#pragma once
#include <QString>

class QGridLayout;
class QListWidget;
class QPushButton;
class QWidget;

namespace domv {

// Two lists side by side whose entries the user moves from the left to the right
// and back with ">", ">>", "<" and "<<".
namespace Listenauswahl {

// A list of either side: several entries at a time, sorted.
QListWidget* liste(QWidget* eltern, const QString& name);
// A right-hand list whose tick only the program sets: a click puts it back.
// setzen is raised while the program changes the list itself.
void hakenNurDurchProgramm(QListWidget* l, bool& setzen);

struct Knoepfe {
    QPushButton* hinzu = nullptr;         // Btn_Include
    QPushButton* alleHinzu = nullptr;     // Btn_Include_All
    QPushButton* entfernen = nullptr;     // Btn_Exclude
    QPushButton* alleEntfernen = nullptr; // Btn_Exclude_All
};
// The column of the four buttons between the lists, in the middle of row 1 of g;
// suffix ends their object names.
Knoepfe knoepfe(QWidget* eltern, QGridLayout* g, const QString& suffix = {});
// A button is usable while its side has entries.
void freigeben(const Knoepfe& k, const QListWidget* quelle, const QListWidget* ziel);

}
}
