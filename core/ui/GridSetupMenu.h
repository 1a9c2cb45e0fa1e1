#pragma once
#include "core/ui/GruppierteListe.h"

#include <QPointer>

class QMenu;
class QTableView;

namespace domv {

// The grid a window with a grid made current when it opened (unit variable AktGrid).
extern QTableView* AktGrid;
// The grouped list a window made current: "Gruppieren" of the popup switches its groups.
extern QPointer<GruppierteListe> AktGruppierteListe;

// The shared grid-setup popup: its check buttons follow the current grid when it
// opens and apply to it when changed; the sort and filter entries explain.
QMenu* gridSetupMenu();

// The check states of the popup applied to a grid (auto width, indicator, grid lines).
void ApplyGridSetupButtons(QTableView* grid);

}
