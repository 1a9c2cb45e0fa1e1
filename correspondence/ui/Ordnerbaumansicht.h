#pragma once

class QHBoxLayout;
class QPushButton;
class QTreeView;
class QVBoxLayout;
class QWidget;

namespace domv {

class Ordnerbaum;
class OrdnerbaumModell;

// The tree view of the folder dialogs: groups and folders with their symbols,
// expanded, no header.
namespace Ordnerbaumansicht {
QTreeView* erstellen(QWidget* parent, OrdnerbaumModell* modell);
// The bar of a folder dialog with its "&Zurück" (Ctrl+Z), which the dialog connects.
QPushButton* zurueckLeiste(QWidget* fenster, QVBoxLayout* lay);
// The row below the bar: the archive's folders in a tree on the left; the dialog
// adds its own fields on the right.
struct Baumzeile {
    QHBoxLayout* zeile = nullptr;
    OrdnerbaumModell* modell = nullptr;
    QTreeView* tree = nullptr;
};
Baumzeile baumzeile(QWidget* fenster, const Ordnerbaum& baum);
}

}
