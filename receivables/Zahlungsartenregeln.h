#pragma once
#include <QString>
#include <optional>

namespace domv {

// The rules of "Betrag enthält folgende Zahlungsarten" (TManSollBDlg): reading
// and showing the amount of a kind and the checks of "&OK".
class Zahlungsartenregeln {
public:
    // Blanks and grouping dots are ignored, a decimal comma and a leading minus
    // are read; anything else is no amount. Empty reads as 0.
    static std::optional<double> BetragLesen(const QString& text);
    // "#,##0.00": 1234.5 -> "1.234,50".
    static QString BetragText(double wert);
    // The refusal of "&OK", empty when the total may be taken. The online check
    // compares with the statement amount within 0.001.
    static QString OKPruefen(double summe, bool nullErlaubt, bool onlinePruefen, double onlineBetrag,
                             const QString& geldsymbol);
};

}
