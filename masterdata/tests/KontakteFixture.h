#pragma once
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "masterdata/Kontakte.h"
#include "masterdata/tests/AdressenFixture.h"

#include <algorithm>

namespace domv::test {

// Contacts and suppliers: the shared dataset, creditor accounts and the list.
class KontakteDaten : public Adressen {
protected:
    Dataset& kontakte() { return DM_2->KontakteIBDataSet; }
    int kreditorKonten(int knr) { return count(QStringLiteral("select count(*) from KONTEN where ONR = 0 and KNR = :K and KKLASSE = 71"), {{QStringLiteral("K"), knr}}); }
    QList<int> liste(int ansicht, const QString& kategorie = {}, int onr = -1, const QString& suche = {})
    {
        const Kontakte::Filter f{ansicht, kategorie, onr, suche};
        Dataset ds(db(), QStringLiteral("liste"), Kontakte::select(f));
        const SqlParams p = Kontakte::parameter(f);
        for (auto it = p.begin(); it != p.end(); ++it)
            ds.setParam(it.key(), it.value());
        ds.open();
        QList<int> nr;
        for (int r = 0; r < ds.recordCount(); ++r)
            nr << ds.value(r, QStringLiteral("KNR")).toInt();
        std::sort(nr.begin(), nr.end());
        return nr;
    }
};

}
