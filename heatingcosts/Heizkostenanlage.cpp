#include "heatingcosts/Heizkostenanlage.h"

#include "core/report/Report.h"

namespace domv::Heizkostenanlage {

void MwstBandDrucken(report::BandPrint& b, bool mwstAusweisen)
{
    b.print = mwstAusweisen;
}

void BrennstoffBandDrucken(report::BandPrint& b)
{
    const QVariant art = b.report.value(QStringLiteral("IHEIZK"));
    b.print = !art.isNull() && art.toInt() == 0;
}

report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen, const Werte& w)
{
    Werte k = w;
    k.anlage = true;
    k.anlageMitTank = zeilen && zeilen->rowCount() > 0 && zeilen->value(0, QStringLiteral("MITTANK")).toString() == u"J";
    return [zeilen, k](report::Report& r) {
        r.setDataSource(kDatenquelle, zeilen.get());
        Heizkostendruck::fuellen(r, k);
    };
}

}
