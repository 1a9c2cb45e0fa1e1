#pragma once
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"
#include "receivables/Ueberweisungsformulare.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace domv {

class Database;
class Dataset;

// The prints of the special-property payment runs: the lists of the items
// paid ("TSEVUebListe", "TSEVLastListe"), the pre-printed transfer and direct-
// debit forms ("TSEVUebPrForm2", "TSEVLastForm") and the collector
// ("TSEVSammlerDlg"). Every layout goes through the special-property print
// hooks (sevBerichtBinder), which fill the counterparty band of the lists.
namespace SEVZahlungsdruck {

inline const QString kUebListe = QStringLiteral("TSEVUebListe");
inline const QString kLastListe = QStringLiteral("TSEVLastListe");
inline const QString kUebFormular = QStringLiteral("TSEVUebPrForm2");
inline const QString kLastFormular = QStringLiteral("TSEVLastForm");
inline const QString kSammler = QStringLiteral("TSEVSammlerDlg");
// The detail rows' source of every layout here: SEVMIETEN rows.
inline const QString kQuelle = QStringLiteral("SEVMIETEN");

// The rows of a list as the prints show them: every column, BETRAG without
// its sign, VERTRAG the contract's display text.
std::shared_ptr<report::ReportRows> zeilen(const Dataset& liste);

// SEVDruckStand::Gegenpartei: holder, bank name, bank code and account of the
// counterparty of the row being printed.
std::function<std::array<QString, 4>(report::Report&)> gegenpartei(Database& db);

// The list of a run or the collector: the rows bound, then the print hooks.
report::ReportBinder listenBinder(std::shared_ptr<const report::ReportRows> zeilen);

// The forms: one item per band, its labels filled from the row's own bank
// account and counterparty. The header band moves the form down by round(top
// margin × 3.8) pixels (direct debits: of top margin + 105 mm), the page's left
// margin is the left margin + 10 mm. lastschKey: the preferences' key (0 "04",
// 1 "05", else none) printed on the direct-debit form.
report::ReportBinder formularBinder(Database& db, std::shared_ptr<const report::ReportRows> zeilen, bool ueberweisung,
                                   const QString& datumText, const Ueberweisungsformulare::Druckraender& raender,
                                   int lastschKey, const QString& geldsymbol);
// The header band's height in mm for a top margin in mm.
double kopfhoehe(double druckrand, bool ueberweisung);

}
}
