#pragma once
#include "core/report/ReportData.h"

namespace domv {
class Database;
}

namespace domv::report {

// The list of transfer orders (print type "TAuftragsListe", data source "AUFTRAG"):
// the orders still to be printed (DRUCKEN = "J") of one house, or of all houses
// for onr <= 0, by paying account and order number.
inline const QString kAuftragsListe = QStringLiteral("TAuftragsListe");
ReportRows offeneAuftraege(Database& db, int onr);

}
