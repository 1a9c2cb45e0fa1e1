#pragma once
#include "core/report/ReportPrinter.h"

#include <QString>
#include <functional>

class QWidget;

namespace domv {

// A printout of a master-data window through the shared report chooser
// (QRDPrWasDlg) for the print type, with the window's data bound by binder.
// Without the shared chooser a chooser of its own is made on the report database.
void berichtWaehlen(const QString& typ, const report::ReportBinder& binder, QWidget* parent);

// What the windows call; tests replace it to catch the print type and the data.
using BerichtDrucken = std::function<void(const QString& typ, const report::ReportBinder& binder)>;

}
