#pragma once
#include <QString>

namespace domv {

// The rules of a rent or house-money increase for selected accounts: the new
// amount by one of five rules with its rounding, the months of the
// retroactive period and the back-payment.
class Mieterhoehung {
public:
    // The increase rules, as offered in their box.
    enum Regel { ProSchluesselDazu = 0, ProSchluessel = 1, Prozent = 2, Festbetrag = 3, NeuerBetrag = 4 };
    // The rounding choices: "Nicht Runden", "0,10", "Ganze", "Volle 5", "Volle 10".
    enum Rundung { NichtRunden = 0, Zehntel = 1, Ganze = 2, Volle5 = 3, Volle10 = 4 };

    // x rounded by the choice: to cents, or to a whole number (tenths for
    // "0,10"; a half rounds up), raised to the next multiple of 5 or 10.
    static double runden(double x, int rundung);
    // The new amount from the old amount O, the account's share S of the key,
    // the rule's amount or percent. Rules 3 and 4 are not rounded.
    static double neuerBetrag(int regel, double alt, double anteil, double betrag, double prozent, int rundung);
    // The months from the first to the last month of the period, both counted;
    // -1 when the end lies before the start.
    static int monate(int vonMonat, int vonJahr, int bisMonat, int bisJahr);
    static const QString kMsgZeitraum;
    // The back-payment (N − O) × M, rounded to cents before it is posted.
    static double nachzahlung(double neu, double alt, int monate);
};

}
