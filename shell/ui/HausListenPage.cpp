/*
 * Shows two tables one above the other, houses and units, and keeps the selected row of a table in
 * step with the current row of its dataset. listGrid uses the dataset itself as the table's model;
 * the constructor calls it twice with different fields and captions. Selecting a row moves the
 * dataset's cursor, a cursor moved elsewhere selects the row, and a model reset lays the columns
 * out again.
 */
#include "shell/ui/HausListenPage.h"
#include "core/db/Dataset.h"

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace {
QTableView* listGrid(Dataset& ds, const QStringList& shown, const QStringList& captions, QWidget* parent)
{
    for (int i = 0; i < shown.size() && i < captions.size(); ++i)
        ds.setCaption(shown[i], captions[i]);
    auto* g = new QTableView(parent);
    g->setModel(&ds);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(22);
    // shown decides both which columns are visible and their order; names are compared without
    // regard to case.
    auto apply = [g, &ds, shown] {
        for (int c = 0; c < ds.columnCount(); ++c)
            g->setColumnHidden(c, !shown.contains(ds.fieldNames().value(c), Qt::CaseInsensitive));
        for (int i = 0; i < shown.size(); ++i) {
            // moveSection counts in visual positions, so the column number is translated first. A
            // field at visual position 3 that is first in shown moves from 3 to 0 and pushes the
            // others right; a field the dataset lacks is skipped.
            const int c = ds.fieldIndex(shown[i]);
            if (c >= 0)
                g->horizontalHeader()->moveSection(g->horizontalHeader()->visualIndex(c), i);
        }
        g->resizeColumnsToContents();
        // Content width plus 16, but at least 50 for the first column and 150 for the others: 40
        // becomes 56, while 100 in a later column becomes 150.
        for (int i = 0; i < shown.size(); ++i)
            if (const int c = ds.fieldIndex(shown[i]); c >= 0)
                g->setColumnWidth(c, std::max(g->columnWidth(c) + 16, i == 0 ? 50 : 150));
        if (const int c = ds.fieldIndex(shown.value(1)); c >= 0)
            g->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
        if (ds.currentRow() >= 0)
            g->selectRow(ds.currentRow());
    };
    // A reset can bring other columns, so visibility, order and widths are worked out anew. With g
    // as context the connection ends with the table.
    QObject::connect(&ds, &QAbstractItemModel::modelReset, g, apply);
    apply();
    // Connected after setModel, which gives the table its selection model. The row comparisons
    // here and below stop the two connections from calling each other in a circle.
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g, [&ds](const QModelIndex& cur) {
        if (cur.isValid() && cur.row() != ds.currentRow())
            ds.setCurrentRow(cur.row());
    });
    QObject::connect(&ds, &Dataset::currentChanged, g, [g](int row) {
        if (row >= 0 && g->currentIndex().row() != row)
            g->selectRow(row);
    });
    return g;
}
}

HausListenPage::HausListenPage(Dataset& haeuser, Dataset& einheiten, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HausListenPage"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    auto* split = new QSplitter(Qt::Vertical, this);
    auto* top = new QWidget(split);
    auto* tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);
    auto* hl = new QLabel(QStringLiteral("Häuser"), top);
    QFont f = hl->font();
    f.setBold(true);
    hl->setFont(f);
    tv->addWidget(hl);
    m_haeuser = listGrid(haeuser, {QStringLiteral("ONR"), QStringLiteral("OBEZ"), QStringLiteral("OSTRASSE"), QStringLiteral("OPLZORT"),
                                  QStringLiteral("HMNAME"), QStringLiteral("HMTEL")},
                        {QStringLiteral("Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Straße"), QStringLiteral("PLZ Ort"),
                         QStringLiteral("Hausmeister"), QStringLiteral("Telefon")},
                        top);
    m_haeuser->setObjectName(QStringLiteral("HausGrid"));
    tv->addWidget(m_haeuser);
    auto* bottom = new QWidget(split);
    auto* bv = new QVBoxLayout(bottom);
    bv->setContentsMargins(0, 0, 0, 0);
    auto* wl = new QLabel(QStringLiteral("Wohnungen"), bottom);
    wl->setFont(f);
    bv->addWidget(wl);
    m_einheiten = listGrid(einheiten, {QStringLiteral("ENR"), QStringLiteral("EBEZ"), QStringLiteral("BNAME"), QStringLiteral("BTEL"),
                                    QStringLiteral("ENAME"), QStringLiteral("ETEL1")},
                         {QStringLiteral("Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Bewohner"), QStringLiteral("Telefon Bewohner"),
                          QStringLiteral("Eigentümer"), QStringLiteral("Telefon Eigentümer")},
                         bottom);
    m_einheiten->setObjectName(QStringLiteral("EinhGrid"));
    bv->addWidget(m_einheiten);
    split->addWidget(top);
    split->addWidget(bottom);
    v->addWidget(split);
}

}
