#include "core/ui/Buchungsraster.h"
#include "core/db/Dataset.h"

#include <QHeaderView>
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
    for (int col = 0; col < ds.columnCount(); ++col)
        grid->setColumnHidden(col, true);
    for (int i = 0; i < int(spalten.size()); ++i) {
        const int col = ds.fieldIndex(spalten[size_t(i)].first);
        if (col < 0)
            continue;
        grid->setColumnHidden(col, false);
        h->moveSection(h->visualIndex(col), i);
        grid->setColumnWidth(col, spalten[size_t(i)].second);
    }
    h->setStretchLastSection(true);
}

}
