#include "specialproperty/ui/SEVListen.h"
#include "core/db/Dataset.h"
#include "masterdata/ui/Fensterteile.h"

#include <QStyledItemDelegate>
#include <QTableView>

namespace domv {

namespace {

// Account numbers and owner names are texts on number columns.
class Linksbuendig : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
};

}

void vertragsSpalten(QTableView* grid, Dataset& ds, bool mitZuletztVerarbeitet)
{
    Fensterteile::Spalten spalten{{QStringLiteral("ONR"), mitZuletztVerarbeitet ? QStringLiteral("Objekt") : QStringLiteral("Obj.")},
                                  {QStringLiteral("SEVKNR"), QStringLiteral("Vertrags-Nr.")},
                                  {QStringLiteral("EIGKNR"), QStringLiteral("Eigentümer")},
                                  {QStringLiteral("DATUMVON"), QStringLiteral("Vertragsbeginn")},
                                  {QStringLiteral("DATUMBIS"), QStringLiteral("Vertragsende")}};
    if (mitZuletztVerarbeitet)
        spalten.append({QStringLiteral("LETZTJAHRMON"), QStringLiteral("Zuletzt verarbeitet")});
    Fensterteile::spaltenSetzen(grid, ds, spalten);
    const struct {
        const char* feld;
        int breite;
    } breiten[] = {{"ONR", 60}, {"SEVKNR", 90}, {"EIGKNR", 240}, {"DATUMVON", 112}, {"DATUMBIS", 112}};
    for (const auto& b : breiten) {
        const int spalte = ds.fieldIndex(QLatin1String(b.feld));
        if (spalte < 0)
            continue;
        grid->setColumnWidth(spalte, b.breite);
        if (QLatin1String(b.feld) != QLatin1String("ONR") && !grid->itemDelegateForColumn(spalte))
            grid->setItemDelegateForColumn(spalte, new Linksbuendig(grid));
    }
    if (const int spalte = ds.fieldIndex(QStringLiteral("LETZTJAHRMON")); spalte >= 0 && !grid->itemDelegateForColumn(spalte))
        grid->setItemDelegateForColumn(spalte, new Linksbuendig(grid));
}

void linksbuendig(QTableView* grid, const Dataset& ds, const QStringList& felder)
{
    for (const QString& feld : felder)
        if (const int spalte = ds.fieldIndex(feld); spalte >= 0 && !grid->itemDelegateForColumn(spalte))
            grid->setItemDelegateForColumn(spalte, new Linksbuendig(grid));
}

}
