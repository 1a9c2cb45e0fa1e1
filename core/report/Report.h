#pragma once
#include "core/report/ReportDocument.h"
#include "core/report/ReportLayout.h"

#include <QHash>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

namespace domv::report {

class ReportDataSource;
class Report;

// What a before-print rule of a band sees and may change: it may switch
// printing off, and change the band's elements (texts, visibility, masks).
struct BandPrint {
    Report& report;
    ReportBand& band;
    bool print = true;
};

// A layout bound to its data sources, report texts and the band rules of the
// printing code. prepare() runs the bands over the rows into pages.
class Report {
public:
    explicit Report(ReportLayout layout);
    ~Report();

    ReportLayout& layout() { return m_layout; }
    const ReportLayout& layout() const { return m_layout; }

    // Not owned; must live until prepare() returns. The layout's dataSource names
    // the detail rows; other names serve sub-detail bands and "SOURCE.FIELD".
    void setDataSource(const QString& name, const ReportDataSource* source);
    // Names expressions may use besides fields (report texts such as "BerichtErg1").
    void setVariable(const QString& name, const QVariant& value);

    // Band names compare case-insensitively, as component names do.
    void onBeforePrint(const QString& bandName, std::function<void(BandPrint&)> rule);
    void onAfterPrint(const QString& bandName, std::function<void(ReportBand&, bool printed)> rule);
    void onStartPage(std::function<void(int pageNumber)> rule);

    // During prepare (inside rules): the value of a field as the band being printed
    // sees it; the current detail row; the source's row of a sub-detail band.
    QVariant value(const QString& name) const;
    int currentRow() const { return m_row; }
    int pageNumber() const;

    // Throws std::runtime_error (German text) when an expression of the layout is wrong.
    ReportDocument prepare();

    // The same in steps, for a window that shows the progress and may stop:
    // start() begins the first page; step() prints rows until the time is up
    // (0: to the end) and returns true when the pages are complete; progress()
    // is 0 to 100; takeDocument() hands the pages over and ends the run. The
    // data sources must live until then; each call may throw as prepare() does,
    // which ends the run.
    void start();
    bool step(qint64 maxNsecs);
    int progress() const;
    bool isRunning() const { return m_run != nullptr; }
    ReportDocument takeDocument();

private:
    struct Run;
    friend struct Run;
    ReportLayout m_layout;
    std::map<QString, const ReportDataSource*> m_sources; // upper-case names
    QHash<QString, QVariant> m_vars;                      // upper-case names
    std::multimap<QString, std::function<void(BandPrint&)>> m_before;
    std::multimap<QString, std::function<void(ReportBand&, bool)>> m_after;
    std::vector<std::function<void(int)>> m_startPage;
    int m_row = -1;
    std::unique_ptr<Run> m_state;
    Run* m_run = nullptr;
};

}
