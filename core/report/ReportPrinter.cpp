#include "core/report/ReportPrinter.h"

#include "core/report/Report.h"
#include "core/report/ReportTexts.h"

namespace domv::report {

ReportDocument prepareReport(const QByteArray& layoutText, const ReportBinder& binder)
{
    Report report(ReportLayout::fromJson(layoutText));
    applyReportTexts(report, Berichtstexte, Berichtsumgebung.Geldsymbol, Berichtsumgebung.AbrNachkommastellen);
    if (binder)
        binder(report);
    return report.prepare();
}

CorrespondenceHooks& correspondenceHooks()
{
    static CorrespondenceHooks hooks;
    return hooks;
}

}
