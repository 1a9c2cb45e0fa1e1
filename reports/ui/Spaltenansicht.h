#pragma once
#include <QList>
#include <QPair>
#include <QString>

class QTableView;

namespace domv {

class Dataset;

// Shows the dataset in the grid with the given fields in this order and the
// others hidden; a field's caption is set unless it is null. A shown column is
// at least as wide as its caption.
void spaltenZeigen(QTableView* grid, Dataset& ds, const QList<QPair<QString, QString>>& spalten);

}
