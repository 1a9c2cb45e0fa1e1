#pragma once
#include "core/ListEntry.h"

class QComboBox;

namespace domv {

// Shows a list (as the second data module fills them) in a combo box: cleared
// first, the entry at index selected at the end (none for -1). The keys go to the
// items' data.
void FillEntryCombo(QComboBox& combo, const EntryList& entries, int index);

}
