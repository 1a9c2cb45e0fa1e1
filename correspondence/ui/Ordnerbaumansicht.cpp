#include "correspondence/ui/Ordnerbaumansicht.h"

#include "correspondence/Ordnerbaum.h"
#include "correspondence/OrdnerbaumModell.h"
#include "core/ui/DialogBar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

namespace domv::Ordnerbaumansicht {

QTreeView* erstellen(QWidget* parent, OrdnerbaumModell* modell)
{
    const QIcon gruppe = QApplication::style()->standardIcon(QStyle::SP_DirHomeIcon);
    QIcon ordner = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    ordner.addPixmap(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Selected);
    for (int i = 0; i < modell->rowCount(); ++i) {
        QStandardItem* g = modell->item(i);
        g->setIcon(gruppe);
        for (int j = 0; j < g->rowCount(); ++j)
            g->child(j)->setIcon(ordner);
    }
    auto* tree = new QTreeView(parent);
    tree->setObjectName(QStringLiteral("TreeView1"));
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setModel(modell);
    tree->expandAll();
    return tree;
}

QPushButton* zurueckLeiste(QWidget* fenster, QVBoxLayout* lay)
{
    auto* bar = new QHBoxLayout;
    auto* zurueck = addBarButton(bar, fenster, QStringLiteral("ZurueckBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    bar->addStretch(1);
    lay->addLayout(bar);
    return zurueck;
}

Baumzeile baumzeile(QWidget* fenster, const Ordnerbaum& baum)
{
    Baumzeile z;
    z.zeile = new QHBoxLayout;
    z.modell = new OrdnerbaumModell(fenster);
    z.modell->laden(baum.zeilen());
    z.tree = erstellen(fenster, z.modell);
    z.zeile->addWidget(z.tree, 1);
    return z;
}

}
