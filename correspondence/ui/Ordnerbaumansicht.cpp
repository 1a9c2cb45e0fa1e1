#include "correspondence/ui/Ordnerbaumansicht.h"

#include "correspondence/OrdnerbaumModell.h"

#include <QApplication>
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

}
