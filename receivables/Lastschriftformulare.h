#pragma once
#include "core/report/Report.h"
#include "receivables/Lastschriften.h"
#include "receivables/QRRechnung.h"

#include <memory>
#include <vector>

namespace domv {

class Database;

namespace report {
class ReportRows;
}

// The print forms of the direct-debit window: the pre-printed DIN A4 direct-debit
// form ("TLastForm") and the Swiss payment slips, one per debit of the window's
// lower list, on the data source "LastSchr": the QR-bill ("TBESRFormQR", payment
// part and receipt at the foot of an A4 page) or the older orange or red slip
// ("TBESRForm").
namespace Lastschriftformulare {

inline const QString kLastForm = QStringLiteral("TLastForm");
inline const QString kBESRForm = QStringLiteral("TBESRForm");
inline const QString kQRForm = QStringLiteral("TBESRFormQR");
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

// The QR-bill of a debit. The account is the collecting bank account's QR-IBAN
// (`qrIban`, or its IBAN when that is one) with the QR reference the orange slip
// carried; without one its IBAN with a creditor reference of the reference
// base, or without reference when there is none. The creditor is the account's
// holder, the debtor the tenant or owner, the message the purpose. Throws
// std::invalid_argument (German) when the bill cannot be made.
QRRechnung::Daten qrDaten(const Lastschriften::Lastschrift& l, const QString& qrIban, bool mitBetrag);
// The rows of the QR-bills: per debit the code's text and image and the lines of
// receipt and payment part; the QR-IBANs are read from BANKEN. Every debit is
// checked before the first row is made: a refusal (std::invalid_argument,
// German, naming the debtor) prints nothing.
std::shared_ptr<report::ReportRows> qrZeilen(Database& db, const std::vector<Lastschriften::Lastschrift>& lastschriften,
                                             bool mitBetrag);
// Fills and places the lines of each bill as its row says.
report::ReportBinder qrBinder(std::shared_ptr<const report::ReportRows> zeilen);

}
}
