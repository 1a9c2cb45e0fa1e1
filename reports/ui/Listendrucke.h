#pragma once
#include "core/report/ReportPrinter.h"

#include <functional>

namespace domv {

class TListenForm;

// Registers the prints of the accounting lists with the lists window.
void listendruckeEinrichten();

// The window's datasets as the report's data sources, copied when the layout
// is loaded; then nachLaden fills the layout's values and band rules.
report::ReportBinder listenBinder(TListenForm& f, std::function<void(report::Report&)> nachLaden = {});

}
