#pragma once
#include <QDate>
#include <QString>

namespace domv {

// What the caller hands to the dialog "Rücklastschrift verbuchen und erneut
// sollstellen" (TRueckLastDlg of the receivables) and reads back after "&Buchen".
// The booking dialog fills it from its own fields; online banking also presets
// the debtor, the statement amount and the fee of a returned debit line.
struct Ruecklastschriftwerte {
    // ---- In ----
    int Haus = 0;
    QString HausText;            // HausNameLabel
    int BankNr = -1;             // BANKEN.NR the returned amount leaves
    int BankKontoNr = 0;         // its ledger account in the house
    QString BankText;            // BankNameLabel
    QDate Datum;                 // "Datum der Sollstellung:" and "Datum Rücklastschriftgebührbuchung:"
    int BelegNr = 0;             // voucher, statement and sheet number of the fee posting
    int KAuszugNr = -1;
    int KAuszugBlatt = -1;

    // ---- In, online banking ----
    bool Online = false;         // the total must equal OnlineBetrag; the fee account is looked up at once
    int KNR = -1;                // the debtor, preset: "&K" is hidden
    QString KontoText;           // KontoLabel: KNRSTR, a blank, KBEZ
    double OnlineBetrag = 0.0;
    QString Text;                // booking text preset (the purpose text)
    double Gebuehr = 0.0;        // fee preset (3.00 for a statement line)

    // ---- Out ----
    QString Buchungstext;        // the booking text as confirmed
    int BNR = -1;                // the payment that took the returned amount out of the bank
    QString Bericht;             // the report shown at the end
};

// The interface the returned-debit dialog offers the booking dialog; the dialog
// that registers as "TRueckLastDlg" in Begleitdialoge implements it. It is made
// for each use (Begleitdialoge::erzeugen) and released afterwards.
class Ruecklastschrifteingabe {
public:
    virtual ~Ruecklastschrifteingabe() = default;
    // Shows the dialog modally; true after the booking with the out-values filled.
    virtual bool ruecklastschriftErfassen(Ruecklastschriftwerte& w) = 0;
};

}
