#include "crm/ui/CrmListe.h"
#include "core/db/Dataset.h"
#include "core/ui/GruppierteListe.h"
#include "crm/CrmVars.h"

#include <QAbstractItemView>
#include <QTreeView>

namespace domv {

QVariant ampelFarbeDesTages(const QVariant& faellig)
{
    const CrmVars& v = crmVars();
    const int ampel = v.AmpelDesTages(faellig);
    if (ampel < 1 || ampel > 3)
        return {};
    return CrmVars::FarbeAusBgr(v.AmpelFarben[size_t(ampel)]);
}

int CrmListe::zeile() const
{
    if (!ds || !ds->isOpen() || ds->isEmpty())
        return -1;
    if (!ansicht)
        return ds->currentRow();
    const QModelIndex i = ansicht->currentIndex();
    if (!i.isValid())
        return -1;
    return gruppen ? gruppen->zeile(i) : i.row();
}

int CrmListe::nachbarZeile() const
{
    const int z = zeile();
    if (z < 0)
        return -1;
    auto* baum = qobject_cast<QTreeView*>(ansicht);
    if (gruppen && baum) {
        const auto nachbar = [&](QModelIndex i, bool vor) {
            do
                i = vor ? baum->indexBelow(i) : baum->indexAbove(i);
            while (i.isValid() && gruppen->zeile(i) < 0);
            return i;
        };
        QModelIndex n = nachbar(baum->currentIndex(), true);
        if (!n.isValid())
            n = nachbar(baum->currentIndex(), false);
        return n.isValid() ? gruppen->zeile(n) : -1;
    }
    if (z + 1 < ds->recordCount())
        return z + 1;
    return z - 1;
}

void CrmListe::fokusAufZeile(int z) const
{
    if (!ds || z < 0 || z >= ds->recordCount())
        return;
    ds->setCurrentRow(z);
    if (!ansicht)
        return;
    const QModelIndex i = gruppen ? gruppen->indexVonZeile(z) : ansicht->model()->index(z, 0);
    ansicht->setCurrentIndex(i);
    ansicht->scrollTo(i);
}

void CrmListe::oeffnen(int typ, int id, int z) const
{
    if (neuLaden) {
        neuLaden(typ, id, z);
        return;
    }
    ds->close();
    ds->open();
    if (gruppen) {
        gruppen->neuAufbauen();
        if (auto* baum = qobject_cast<QTreeView*>(ansicht))
            gruppen->zeigenIn(baum);
    }
    // The row again by its kind and key, else the one at the same place.
    if (id > 0 && ds->locate(QStringLiteral("ID;TYP"), QVariantList{id, typ}))
        z = ds->currentRow();
    fokusAufZeile(z);
}

}
