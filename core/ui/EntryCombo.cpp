#include "core/ui/EntryCombo.h"

#include <QComboBox>

namespace domv {

void FillEntryCombo(QComboBox& combo, const EntryList& entries, int index)
{
    combo.clear();
    for (const ListEntry& e : entries)
        combo.addItem(e.Text, e.Key);
    combo.setCurrentIndex(index < combo.count() ? index : -1);
}

}
