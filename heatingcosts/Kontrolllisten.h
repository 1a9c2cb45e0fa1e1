#pragma once
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"

#include <QList>
#include <QString>
#include <memory>

namespace domv {

class Database;

// The two check lists of an export ("Kontrollliste"), for the administrator only:
// the cost data of the houses (fuel, stock lines, cost items by group) and their
// occupant periods with the user numbers. One row per cost item or occupant period,
// each carrying its house's lines; a house without items gives one row of its own.
namespace Kontrolllisten {

inline const QString kTypKosten = QStringLiteral("TQRMD_Kosten");
inline const QString kTypWohn = QStringLiteral("TQRMD_Wohn");
inline const QString kDatenquelle = QStringLiteral("KL");

// Fuel name as the check list prints it (blank for codes it does not name).
QString brennstoffName(int code);
// " Liter", " kg", " m³" … by fuel code; empty for other codes.
QString einheitText(int code);
// "E" → "EUR", "D" → "DM", any other letter stands for itself.
QString waehrungText(const QString& buchstabe);

report::ReportRows kosten(Database& db, const QList<int>& haeuser);
report::ReportRows wohn(Database& db, const QList<int>& haeuser);

// The fixed layout of a check list, as the program ships it.
QByteArray layout(const QString& typ);
// Hands the rows to the layout; a row without item prints no detail line.
report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen);

}
}
