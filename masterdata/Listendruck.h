#pragma once
#include "core/report/ReportData.h"

namespace domv {

class Dataset;

// The rows of a list window's dataset, as loaded and sorted, as the data source of its printout.
report::ReportRows listenZeilen(const Dataset& ds);

}
