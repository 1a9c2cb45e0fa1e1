#include "core/report/ReportPrinter.h"

#include "core/report/Report.h"
#include "core/report/ReportTexts.h"

namespace domv::report {

ReportDocument prepareReport(const QByteArray& layoutText, const ReportBinder& binder)
{
    Report report(ReportLayout::fromJson(layoutText));
    const ReportEnvironment env = aktuelleBerichtsumgebung();
    applyReportTexts(report, Berichtstexte, env.Geldsymbol, env.AbrNachkommastellen);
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
