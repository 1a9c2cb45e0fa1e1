#include "heatingcosts/Heizkostenanlage.h"

#include "core/DisplayFormat.h"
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
    return [zeilen, w](report::Report& r) {
        r.setDataSource(kDatenquelle, zeilen.get());
        if (report::ReportElement* e = r.layout().element(QStringLiteral("NettoLabel")))
            e->text = formatFloat(QStringLiteral("#,##0.00"), w.netto);
        if (report::ReportElement* e = r.layout().element(QStringLiteral("USTProzLabel")))
            e->text = formatFloat(QStringLiteral("#,##0.00"), w.ustProzent) + QStringLiteral(" %");
        const bool mwst = w.mwstAusweisen;
        r.onBeforePrint(QStringLiteral("BAND8"), [mwst](report::BandPrint& b) { MwstBandDrucken(b, mwst); });
        r.onBeforePrint(QStringLiteral("BRENNSTOFF"), [](report::BandPrint& b) { BrennstoffBandDrucken(b); });
    };
}

}
