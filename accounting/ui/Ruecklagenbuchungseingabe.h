#pragma once
#include "core/Hooks.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

// What a caller hands to the reserve booking assistant "Buchungsassistent"
// (TRLBuchenDlg of the reserves) and reads back after "&Buchen": the booking
// dialog for an entry on a reserve account, online banking for a statement line
// with a reserve bank account.
struct Ruecklagenbuchungswerte {
    // ---- In ----
    int Haus = 0;
    QString HausText;            // the caption's house text
    bool Online = false;         // a statement line: the money has moved already
    // The account being booked: an allocation (KZUF) or withdrawal account (KENTN),
    // -1 or -2 (the last position, allocation or withdrawal), or any other account.
    int Konto = -1;
    // The class of the booking dialog's account: 22 stock account, 1 allocation,
    // 19 withdrawal, -1 none (no direction preset).
    int Klasse = -1;
    bool Zufuehrung = true;      // the direction preset ("&Zuführung", else "&Entnahme")
    // Online: a debit line on the withdrawal account pays an expense (a repair)
    // from the reserve: the withdrawal and the payment of the invoice on a cost
    // account, instead of a transfer to a stock account.
    bool Ausgabe = false;
    bool Buchung1 = true;        // "Dem Rücklagekonto zuführen" ticked
    bool Buchung2 = true;        // the transfer ticked
    int RueckPos = -1;           // RUECKPOS.NR, -1 none
    int Bestandskonto = -1;      // online: RUECKBKT.NR of the line, -1 none
    int BelegNr = 0;
    double Betrag = 0.0;         // both amount fields
    QDate Datum;                 // both dates
    QDate WDatum;
    QStringList Banken;          // the bank list's texts ...
    QList<int> BankNrn;          // ... and their banks (BANKEN.NR)
    int BankIndex = 0;           // the bank chosen
    bool KAuszugSichtbar = false;
    int KAuszugNr = -1;          // statement number and sheet (online: of the line)
    int KAuszugBlatt = -1;
    QString Text;
    QString Geldsymbol = QStringLiteral("EUR");
    QDate WJVon, WJBis;          // the business year of the info box

    // ---- Out ----
    int BNR = -1;                // posting 2 (the transfer), -1 when none was made
    int RlbKnr = -1;             // the chosen stock account's chart account (the cost account of an Ausgabe)
    int BelegNrAus = 0;          // the voucher number as booked
    QString TextAus;
};

// The interface the assistant offers; the dialog that registers as "TRLBuchenDlg"
// in Begleitdialoge implements it.
class Ruecklagenbuchungseingabe {
public:
    virtual ~Ruecklagenbuchungseingabe() = default;
    // Shows the assistant modally; true after "&Buchen" with the out-values filled.
    virtual bool ruecklagenBuchen(Ruecklagenbuchungswerte& w) = 0;
};

// The assistant for callers without a booking dialog of their own (the online
// banking's statement lines with a reserve bank account); reserves installs it.
Hook<bool(Ruecklagenbuchungswerte& w)>& ruecklagenAssistentHook();

}
