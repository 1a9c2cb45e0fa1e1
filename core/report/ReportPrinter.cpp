#include "core/report/ReportPrinter.h"

#include "core/report/Report.h"

namespace domv::report {

ReportDocument prepareReport(const QByteArray& layoutText, const ReportBinder& binder, const ReportTexts& texts,
                             const ReportEnvironment& env)
{
    Report report(ReportLayout::fromJson(layoutText));
    applyReportTexts(report, texts, env.Geldsymbol, env.AbrNachkommastellen);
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
