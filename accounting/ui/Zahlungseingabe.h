#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace domv {

// What the booking dialog hands to the payment dialog "Zahlungseingang buchen"
// (TBASollEinzDlg of the receivables) for one open item, and reads back after OK.
struct Zahlungswerte {
    // ---- In ----
    int Haus = 0;
    double OPBetrag = 0.0;       // open amount (the parts' total for a split item)
    double Zahlung = 0.0;        // proposed payment
    int Modus = 1;               // 1 debtor item, 2 supplier item (or debit side of class 1)
    int Funktion = 1;            // OPEinzelModus: 1 payment, 2 offset a credit, 3 convert a credit
    bool Abrechnung = false;     // a settlement item (ISGN 1)
    QString Titel;               // ", Konto " + KNRSTR + " " + TEXT
    QString Text;
    QStringList Banken;          // items of the page's bank box
    int BankItem = -1;
    int BankKontoNr = 0;
    int KNR = 0;
    std::array<double, 9> VZBetraege{}; // open amount per part
    std::array<double, 9> OPTeilBetrag{};
    QList<int> BankNummern;      // the bank of each item of Banken
    int BNR = 0;                 // the open item (its split number for a split item)
    int SplitNr = -1;            // -1: not split over payment kinds
    int LastBank = -1;           // the bank that collects the item
    bool Aendern = false;        // an existing payment is being changed
    bool Online = false;         // a statement line is booked: the payment must equal OnlineBetrag
    double OnlineBetrag = 0.0;
    int OnlineAnzahl = 0;        // open items the statement line settles

    // ---- Out ----
    double ZahlungGesamt = 0.0;
    int BankItemGewaehlt = -1;   // "Eingang auf:"
    int BankKontoGewaehlt = 0;
    int Seite = 0;               // 0 single item, 1 several items, 2 offset a credit, 3 convert a credit
    double Verbleiben = 0.0;     // page 1
    QList<int> Markiert;         // BNR of the marked rows of pages 1 and 2, grid order
    QList<double> MarkiertBetraege; // the amount of each marked row
    double OPBetragMarkiert = 0.0;  // page 1: open total of the marked rows
    int GuthabenBNR = 0;         // page 2: the credit item being offset
    // The voucher number, statement number and sheet go to buchungswerte().
};

// The interface the payment dialog offers the booking dialog; the dialog that
// registers as "TBASollEinzDlg" in Begleitdialoge implements it.
class Zahlungseingabe {
public:
    virtual ~Zahlungseingabe() = default;
    // Shows the dialog modally; true after OK with the out-values filled.
    virtual bool zahlungErfassen(Zahlungswerte& w) = 0;
};

}
