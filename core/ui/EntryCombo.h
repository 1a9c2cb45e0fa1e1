#pragma once
#include "core/datamod/TDM_2.h"

class QComboBox;

namespace domv {

// Shows a list of the second data module in a combo box: cleared first, the
// entry at index selected at the end (none for -1). The keys go to the items' data.
void FillEntryCombo(QComboBox& combo, const TDM_2::EntryList& entries, int index);

}
