#include "core/ui/Buchungsraster.h"
#include "core/db/Dataset.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QVarLengthArray>
#include <QTableView>

namespace domv::Buchungsraster {

QTableView* anlegen(QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("AktBuchDBGrid"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    return grid;
}

void spaltenZeigen(QTableView* grid, const Dataset& ds, const std::vector<std::pair<QString, int>>& spalten)
{
    QHeaderView* h = grid->horizontalHeader();
    std::vector<int> cols(spalten.size(), -1);
    QVarLengthArray<bool, 32> gezeigt(ds.columnCount(), false);
    for (size_t i = 0; i < spalten.size(); ++i) {
        cols[i] = ds.fieldIndex(spalten[i].first);
        if (cols[i] >= 0 && cols[i] < gezeigt.size())
            gezeigt[cols[i]] = true;
    }
    {
        // Each move would lay out the grid's geometry at once and each width would
        // queue a repaint of its column: the grid learns of the new header once,
        // below. Nobody else listens to this header.
        const QSignalBlocker still(h);
        for (int i = 0; i < int(cols.size()); ++i) {
            if (cols[size_t(i)] >= 0 && h->visualIndex(cols[size_t(i)]) != i)
                h->moveSection(h->visualIndex(cols[size_t(i)]), i);
        }
        for (int col = 0; col < gezeigt.size(); ++col)
            h->setSectionHidden(col, !gezeigt[col]);
        for (size_t i = 0; i < cols.size(); ++i) {
            if (cols[i] >= 0)
                h->resizeSection(cols[i], spalten[i].second);
        }
        h->setStretchLastSection(true);
    }
    QMetaObject::invokeMethod(grid, "updateGeometries");
    grid->viewport()->update();
}

}
