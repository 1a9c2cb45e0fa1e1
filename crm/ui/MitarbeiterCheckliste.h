#pragma once

class QListWidget;

namespace domv {

class Dataset;

// The staff check list of the CRM editors: one checkable entry per staff member
// in the order of the CRM lists (the logged-in member as "Ich" first), the
// item's staff IDM1..IDM12 ticked.
namespace MitarbeiterCheckliste {

// Fills the list with the staff names, none ticked.
void fuellen(QListWidget& liste);
// Ticks the staff of the dataset's current row (TVars.LoadMitarbeiterChecks).
void LoadMitarbeiterChecks(QListWidget& liste, const Dataset& ds);
// Writes the ticked staff into IDM1.. of the row in edit (TVars.StoreMitarbeiterChecks).
void StoreMitarbeiterChecks(const QListWidget& liste, Dataset& ds);

}
}
