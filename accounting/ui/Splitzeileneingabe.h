#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace domv {

// What the booking dialog hands to the split-line editor "Splitbuchung
// bearbeiten" (TOnlSplitEdDlg of the payment orders) for one part of a split,
// and reads back after "&Speichern".
struct Splitzeile {
    // ---- In and out ----
    QString KontoText;          // the account in its display form
    QString Name;               // the account's name label
    QString BelegNr;            // empty: none
    QString Text;
    QString MwstText;           // the rate ("19,00"), empty: none
    double Betrag = 0.0;
    QDate WertDatum;
    int Haus = 0;               // the house of the part

    // ---- In ----
    QStringList Texte;          // the entry's text list
    QStringList MwstListe;      // the entry's VAT items
    int Auswahlart = 1;         // selection type of its account picker (its house combo is locked for 10)
    bool Neu = true;            // caption "Neue Splitbuchung", else "Splitbuchung bearbeiten"
    double Gesamt = 0.0;        // "Gesamtbetrag:"
    double Bisher = 0.0;        // "Bisher eingegeben:"
    double Verbleiben = 0.0;    // "Verbleiben:"
    int BankNr = -1;            // its house combo offers the houses of this bank
    int HausEintrag = 0;        // the house of the entry
    int Gegenkonto = -1;        // the counter account of the split (refused in the entry's house)

    // ---- Out ----
    QString HausItem;           // the chosen house item; its first three characters are the house number
};

// The interface the split-line editor offers the booking dialog; the dialog
// that registers as "TOnlSplitEdDlg" in Begleitdialoge implements it.
class Splitzeileneingabe {
public:
    virtual ~Splitzeileneingabe() = default;
    // Shows the editor modally; true after "&Speichern" with the fields filled.
    virtual bool splitzeileBearbeiten(Splitzeile& z) = 0;
};

}
