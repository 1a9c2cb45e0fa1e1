#pragma once
#include <QString>
#include <vector>

namespace domv {

// One entry of a list that a combo box shows: the key (house, account or bank
// number) and its display text.
struct ListEntry {
    int Key = 0;
    QString Text;
};
using EntryList = std::vector<ListEntry>;

}
