#include "reports/ui/Spaltenansicht.h"

#include "core/db/Dataset.h"

#include <QHeaderView>
#include <QTableView>

namespace domv {

void spaltenZeigen(QTableView* grid, Dataset& ds, const QList<QPair<QString, QString>>& spalten)
{
    if (!grid)
        return;
    if (grid->model() != &ds)
        grid->setModel(&ds);
    QHeaderView* h = grid->horizontalHeader();
    const int anzahl = int(ds.fieldNames().size());
    for (int c = 0; c < anzahl; ++c)
        grid->setColumnHidden(c, true);
    int ziel = 0;
    for (const auto& [feld, caption] : spalten) {
        const int c = ds.fieldIndex(feld);
        if (c < 0)
            continue;
        if (!caption.isNull())
            ds.setCaption(feld, caption);
        grid->setColumnHidden(c, false);
        h->moveSection(h->visualIndex(c), ziel++);
        // A column is never narrower than its caption.
        if (const int noetig = h->sectionSizeHint(c); h->sectionSize(c) < noetig)
            h->resizeSection(c, noetig);
    }
}

}
