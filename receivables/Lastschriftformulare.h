#pragma once
#include "core/report/Report.h"
#include "receivables/Lastschriften.h"

#include <memory>
#include <vector>

namespace domv {

namespace report {
class ReportRows;
}

// The print forms of the direct-debit window: the pre-printed DIN A4 direct-debit
// form ("TLastForm") and the Swiss payment slip ("TBESRForm"), one per debit of
// the window's lower list, on the data source "LastSchr".
namespace Lastschriftformulare {

inline const QString kLastForm = QStringLiteral("TLastForm");
inline const QString kBESRForm = QStringLiteral("TBESRForm");
inline const QString kQuelle = QStringLiteral("LastSchr");

// The rows of the debits with the columns of GET_LASTSCHRIFTEN; VZWECK1 with the
// house and unit prefix.
std::shared_ptr<report::ReportRows> zeilen(const std::vector<Lastschriften::Lastschrift>& lastschriften);

// TLastForm: the first form moved down by the top offset (mm), the page's left
// margin 10 mm + the left offset, the text key label ("04", "05" or empty).
report::ReportBinder lastFormBinder(std::shared_ptr<const report::ReportRows> zeilen, double oben, double links,
                                    const QString& schluessel);

// The slip's options ([Voreinstellungen] ZahlscheinOrange, ZahlscheinBetrag, ZahlscheinLOC).
struct Zahlschein {
    bool orange = true;
    bool mitBetrag = true;
    bool loc = false;
};
// The rows of the slips: per debit the reference, amount labels and coding line
// (orange) or the participant lines (red). Throws std::invalid_argument for a
// reference base with other characters than digits.
std::shared_ptr<report::ReportRows> slipZeilen(const std::vector<Lastschriften::Lastschrift>& lastschriften,
                                               const Zahlschein& z);
report::ReportBinder slipBinder(std::shared_ptr<const report::ReportRows> zeilen);

}
}
