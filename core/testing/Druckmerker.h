#pragma once

#include "core/report/ReportPrinter.h"

#include <QString>

namespace domv::test {

// A print routine for a window under test: it keeps the print type and the data instead of printing.
inline auto druckMerken(QString& typ, report::ReportBinder& binder)
{
    return [&typ, &binder](const QString& t, const report::ReportBinder& b) {
        typ = t;
        binder = b;
    };
}

}
