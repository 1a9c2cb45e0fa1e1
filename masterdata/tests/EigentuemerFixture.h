#pragma once
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "masterdata/EigentuemerListe.h"
#include "masterdata/tests/AdressenFixture.h"

namespace domv::test {

// Owner persons: the shared dataset and the list.
class EigentuemerDaten : public Adressen {
protected:
    Dataset& eigAdr() { return Main_DM->EigAdrIBDataSet; }
    QList<int> liste(const EigentuemerListe::Filter& f)
    {
        Dataset ds(db(), QStringLiteral("liste"), EigentuemerListe::select(f));
        const SqlParams p = EigentuemerListe::parameter(f);
        for (auto it = p.begin(); it != p.end(); ++it)
            ds.setParam(it.key(), it.value());
        ds.open();
        QList<int> nr;
        for (int r = 0; r < ds.recordCount(); ++r)
            nr << ds.value(r, QStringLiteral("EIGNR")).toInt();
        return nr;
    }
};

}
