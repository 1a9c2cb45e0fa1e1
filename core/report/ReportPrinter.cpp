#include "core/report/ReportPrinter.h"

#include "core/report/Report.h"

namespace domv::report {

std::unique_ptr<Report> loadReport(const QByteArray& layoutText, const ReportBinder& binder, const ReportTexts& texts,
                                   const ReportEnvironment& env)
{
    return loadReport(ReportLayout::fromJson(layoutText), binder, texts, env);
}

std::unique_ptr<Report> loadReport(ReportLayout layout, const ReportBinder& binder, const ReportTexts& texts,
                                   const ReportEnvironment& env)
{
    auto report = std::make_unique<Report>(std::move(layout));
    applyReportTexts(*report, texts, env.Geldsymbol, env.AbrNachkommastellen);
    if (binder)
        binder(*report);
    return report;
}

ReportDocument prepareReport(const QByteArray& layoutText, const ReportBinder& binder, const ReportTexts& texts,
                             const ReportEnvironment& env)
{
    return loadReport(layoutText, binder, texts, env)->prepare();
}

ReportDocument prepareReport(const ReportLayout& layout, const ReportBinder& binder, const ReportTexts& texts,
                             const ReportEnvironment& env)
{
    return loadReport(layout, binder, texts, env)->prepare();
}

CorrespondenceHooks& correspondenceHooks()
{
    static CorrespondenceHooks hooks;
    return hooks;
}

}
