#include "heatingcosts/ui/Listenauswahl.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv::Listenauswahl {

QListWidget* liste(QWidget* eltern, const QString& name)
{
    auto* l = new QListWidget(eltern);
    l->setObjectName(name);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setSortingEnabled(true);
    return l;
}

void hakenNurDurchProgramm(QListWidget* l, bool& setzen)
{
    QObject::connect(l, &QListWidget::itemChanged, l, [&setzen](QListWidgetItem* it) {
        if (setzen)
            return;
        setzen = true;
        it->setCheckState(it->data(Qt::UserRole).toBool() ? Qt::Checked : Qt::Unchecked);
        setzen = false;
    });
}

Knoepfe knoepfe(QWidget* eltern, QGridLayout* g, const QString& suffix)
{
    auto knopf = [eltern, &suffix](const char* name, const QString& text, const QString& hinweis) {
        auto* b = new QPushButton(text, eltern);
        b->setObjectName(QString::fromLatin1(name) + suffix);
        b->setToolTip(hinweis);
        b->setFixedWidth(40);
        return b;
    };
    Knoepfe k;
    k.hinzu = knopf("Btn_Include", QStringLiteral(">"), QStringLiteral("Auswahl hinzufügen"));
    k.alleHinzu = knopf("Btn_Include_All", QStringLiteral(">>"), QStringLiteral("Alle hinzufügen"));
    k.entfernen = knopf("Btn_Exclude", QStringLiteral("<"), QStringLiteral("Auswahl entfernen"));
    k.alleEntfernen = knopf("Btn_Exclude_All", QStringLiteral("<<"), QStringLiteral("Alle entfernen"));
    auto* mitte = new QVBoxLayout;
    mitte->addStretch();
    for (QPushButton* b : {k.hinzu, k.alleHinzu, k.entfernen, k.alleEntfernen})
        mitte->addWidget(b);
    mitte->addStretch();
    g->addLayout(mitte, 1, 1);
    return k;
}

void freigeben(const Knoepfe& k, const QListWidget* quelle, const QListWidget* ziel)
{
    k.hinzu->setEnabled(quelle->count() > 0);
    k.alleHinzu->setEnabled(quelle->count() > 0);
    k.entfernen->setEnabled(ziel->count() > 0);
    k.alleEntfernen->setEnabled(ziel->count() > 0);
}

}
