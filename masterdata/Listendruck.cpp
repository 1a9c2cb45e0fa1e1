#include "masterdata/Listendruck.h"
#include "core/db/Dataset.h"

namespace domv {

report::ReportRows listenZeilen(const Dataset& ds)
{
    const QStringList felder = ds.fieldNames();
    report::ReportRows rows(felder);
    for (int r = 0; r < ds.recordCount(); ++r) {
        QVariantList zeile;
        zeile.reserve(felder.size());
        for (const QString& f : felder)
            zeile << ds.value(r, f);
        rows.append(std::move(zeile));
    }
    return rows;
}

}
