#pragma once
#include "core/report/Report.h"

#include <QString>

namespace domv {

// Prints the default layout of a print type at once, without the chooser (forms
// and slips of the payment windows); says so when there is no report chooser.
void sofortDrucken(const QString& typ, const report::ReportBinder& binder);

}
