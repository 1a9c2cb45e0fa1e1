#pragma once

#include <QStringList>

class QTableView;

namespace domv {

class Dataset;

// The columns of a contract list (the contracts page and the contract
// chooser): house, contract, owner, start, end and, on the contracts page, the
// last processed month; texts stand left, the house number right.
void vertragsSpalten(QTableView* grid, Dataset& ds, bool mitZuletztVerarbeitet);
// Shows the fields' texts left-aligned (account numbers and names on number columns).
void linksbuendig(QTableView* grid, const Dataset& ds, const QStringList& felder);

}
