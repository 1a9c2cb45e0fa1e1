/*
 * Holds the folder tree as Qt items in two levels and finds every node by the row number stored
 * under kNummer. laden() rebuilds the tree from the table's rows; the other changes adjust single
 * nodes so that a view need not reload. The database is not touched here, so callers store a
 * change there themselves.
 */
#include "correspondence/OrdnerbaumModell.h"

#include <algorithm>

namespace domv {

OrdnerbaumModell::OrdnerbaumModell(QObject* parent)
    : QStandardItemModel(parent)
{
}

// The item has no owner until it is appended, so the caller must put it into the model.
QStandardItem* OrdnerbaumModell::neuerKnoten(int nr, const QString& bez)
{
    auto* item = new QStandardItem(bez);
    item->setData(nr, kNummer);
    item->setEditable(false);
    return item;
}

void OrdnerbaumModell::laden(const std::vector<OrdnerZeile>& zeilen, bool mitAlle)
{
    clear();
    if (mitAlle)
        appendRow(neuerKnoten(kAlle, QStringLiteral("<alle>")));
    // The rows must come in number order, since a folder goes under the last group seen, not under
    // the one its number implies. "<alle>" has number 0, is not a group and never receives
    // children.
    QStandardItem* gruppe = nullptr;
    for (const OrdnerZeile& z : zeilen) {
        QStandardItem* k = neuerKnoten(z.nr, z.bez);
        if (Ordnerbaum::istHauptgruppe(z.nr)) {
            appendRow(k);
            gruppe = k;
        } else if (gruppe) {
            gruppe->appendRow(k);
        } else {
            appendRow(k); // a folder before any group: shown on its own
        }
    }
}

int OrdnerbaumModell::nummer(const QModelIndex& index)
{
    // The -1 keeps "no selection" apart from 0, which is "<alle>".
    return index.isValid() ? index.data(kNummer).toInt() : -1;
}

QStandardItem* OrdnerbaumModell::knoten(int nr) const
{
    // Recursive, because folders sit one level below the top rows; one hit is enough as the
    // numbers identify the rows.
    const QModelIndexList treffer =
        match(index(0, 0), kNummer, nr, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return treffer.isEmpty() ? nullptr : itemFromIndex(treffer.first());
}

QModelIndex OrdnerbaumModell::indexVon(int nr) const
{
    QStandardItem* k = knoten(nr);
    return k ? k->index() : QModelIndex();
}

QString OrdnerbaumModell::name(int nr) const
{
    QStandardItem* k = knoten(nr);
    return k ? k->text() : QString();
}

int OrdnerbaumModell::ersterOrdner(int gruppe) const
{
    QStandardItem* g = knoten(gruppe);
    // First in the order shown, which need not be the lowest number once the group has been sorted
    // by name.
    return g && g->rowCount() > 0 ? g->child(0)->data(kNummer).toInt() : 0;
}

std::vector<OrdnerZeile> OrdnerbaumModell::ordner() const
{
    std::vector<OrdnerZeile> out;
    // Only children are collected, so "<alle>", the groups and a folder standing at the top level
    // are left out.
    for (int i = 0; i < rowCount(); ++i) {
        QStandardItem* g = item(i);
        for (int j = 0; j < g->rowCount(); ++j)
            out.push_back({g->child(j)->data(kNummer).toInt(), g->child(j)->text()});
    }
    return out;
}

void OrdnerbaumModell::umbenennen(int nr, const QString& bez)
{
    if (QStandardItem* k = knoten(nr))
        k->setText(bez);
}

// The nodes are moved, not made anew, so that what a view set on them (symbols)
// stays; the new node takes the symbol of its siblings.
void OrdnerbaumModell::ordnerHinzufuegen(int nr, const QString& bez)
{
    QStandardItem* g = knoten(Ordnerbaum::gruppeVon(nr));
    // Without its group the folder is dropped silently, so a new group has to be added before its
    // first folder.
    if (!g)
        return;
    QStandardItem* neu = neuerKnoten(nr, bez);
    // The icon must be read before the rows are taken out below, while a sibling is still in
    // place.
    if (g->rowCount() > 0)
        neu->setIcon(g->child(0)->icon());
    std::vector<QStandardItem*> folge{neu};
    // takeRow() hands the items over without deleting them, and appendRow() gives them back to the
    // group. Each row has a single column, so its first item is the whole row.
    while (g->rowCount() > 0)
        folge.push_back(g->takeRow(0).constFirst());
    // Stable sorting keeps folders of equal name in their previous order; the new one stands first
    // in the list and so comes before its namesakes.
    std::stable_sort(folge.begin(), folge.end(), [](const QStandardItem* a, const QStandardItem* b) {
        return QString::localeAwareCompare(a->text(), b->text()) < 0;
    });
    for (QStandardItem* k : folge)
        g->appendRow(k);
}

void OrdnerbaumModell::gruppeHinzufuegen(int nr, const QString& bez)
{
    appendRow(neuerKnoten(nr, bez));
}

void OrdnerbaumModell::entfernen(int nr)
{
    QStandardItem* k = knoten(nr);
    if (!k)
        return;
    const QModelIndex i = k->index();
    // Removing a group's row takes all its folders with it. For a top-level node the parent is
    // invalid, which Qt reads as the root.
    removeRow(i.row(), i.parent());
}

}
