#pragma once
#include <QString>
#include <utility>
#include <vector>

class QTableView;
class QWidget;

namespace domv {

class Dataset;

// The grid of a booking list, the same on the main window's booking view and on the
// accounting page.
namespace Buchungsraster {

// Whole rows, one at a time, nothing edited in place, no row header.
QTableView* anlegen(QWidget* parent);
// Only these columns, in this order and width; the last one takes the rest.
void spaltenZeigen(QTableView* grid, const Dataset& ds, const std::vector<std::pair<QString, int>>& spalten);

}
}
