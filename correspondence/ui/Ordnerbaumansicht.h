#pragma once

class QTreeView;
class QWidget;

namespace domv {

class OrdnerbaumModell;

// The tree view of the folder dialogs: groups and folders with their symbols,
// expanded, no header.
namespace Ordnerbaumansicht {
QTreeView* erstellen(QWidget* parent, OrdnerbaumModell* modell);
}

}
