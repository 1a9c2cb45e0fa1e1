#include "crm/ui/MitarbeiterCheckliste.h"
#include "crm/CrmVars.h"

#include <QListWidget>

namespace domv::MitarbeiterCheckliste {

void fuellen(QListWidget& liste)
{
    liste.clear();
    for (const QString& name : crmVars().MitarbeiterNamen) {
        auto* item = new QListWidgetItem(name, &liste);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void LoadMitarbeiterChecks(QListWidget& liste, const Dataset& ds)
{
    const QList<bool> ticks = crmVars().LoadMitarbeiterChecks(ds);
    for (int i = 0; i < liste.count(); ++i)
        liste.item(i)->setCheckState(i < ticks.size() && ticks[i] ? Qt::Checked : Qt::Unchecked);
}

void StoreMitarbeiterChecks(const QListWidget& liste, Dataset& ds)
{
    QList<bool> ticks;
    for (int i = 0; i < liste.count(); ++i)
        ticks << (liste.item(i)->checkState() == Qt::Checked);
    crmVars().StoreMitarbeiterChecks(ticks, ds);
}

}
