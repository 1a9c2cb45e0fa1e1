#pragma once
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"
#include "heatingcosts/Abrechnungsfirmen.h"

#include <memory>

namespace domv {

class Database;

// The two cover letters to a billing company: one with the exchange files, one asking
// for A records. One row: the administrator of the house as sender, a field it leaves
// empty taken from the module's administrator block (VERW; the contact lines only where
// a value is given), the chosen company as addressee, the subject.
namespace Anschreiben {

inline const QString kTypKosten = QStringLiteral("TQRListForm_Brief_Kosten");
inline const QString kTypA = QStringLiteral("TQRListForm_Brief_A");
inline const QString kDatenquelle = QStringLiteral("BRIEF");

inline const QString kBetreffKosten = QStringLiteral("Elektronischer Datenaustausch via Datenträger");

// onr: the house whose administrator signs (the logged-in administrator when the house
// is not found); betreff: the letter's subject.
report::ReportRows daten(Database& db, int onr, const Abrechnungsfirma& firma, const QString& betreff);
report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen);

}
}
