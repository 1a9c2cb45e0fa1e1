#pragma once
#include <QString>
#include <array>

namespace domv {

// What the booking dialog hands to the payment-kinds dialog "Betrag enthält
// folgende Zahlungsarten" (TManSollBDlg of the receivables) for a tenant's or
// owner's payment without an open item, and reads back after "&Buchen".
struct Zahlungsartenwerte {
    // ---- In ----
    QString Kontotext;           // HausKtoLabel: the account field's text, a blank and the name
    int Haus = 0;
    int KNR = 0;                 // the debtor; its payment kinds are in TVars.VZAktiv
    bool Mieter = true;          // the account is below 200000
    double Betrag = 0.0;         // shown in online banking
    bool Online = false;
    bool GuthabenSichtbar = false; // "Guthaben/Nachzahlung" (accounts above 100000)
    std::array<double, 9> VZBetraege{}; // [1] the amount, the rest 0

    // ---- In, while a posted debit position is changed ----
    bool Aenderung = false;
    QString Titel;               // the caption ("Sollstellung enthält noch folgende nicht bezahlte Beträge (OP):")
    QString BetragLabel;         // Label1: "Betrag:" or "OP:"
    std::array<bool, 9> Frei{true, true, true, true, true, true, true, true, true}; // Z1Edit..Z8Edit enabled
    bool NullErlaubt = false;    // a total of 0 may be confirmed
    bool AktZahlungenSichtbar = true; // "Aktuelle &Zahlungen aus den Wohnungs-Stammdaten übernehmen"

    // ---- Out ----
    double Summe = 0.0;          // the total of VZBetraege 1 to 8
    bool Ueberzahlung = false;   // "Betrag ist eine Überzahlung. Kann mit " ticked
    bool GuthabenNachzahlung = false;
};

// The interface the payment-kinds dialog offers the booking dialog; the dialog
// that registers as "TManSollBDlg" in Begleitdialoge implements it.
class Zahlungsarteneingabe {
public:
    virtual ~Zahlungsarteneingabe() = default;
    // Shows the dialog modally ("&Buchen", Ctrl+B); true after it with the out-values filled.
    virtual bool zahlungsartenErfassen(Zahlungsartenwerte& w) = 0;
};

}
