#pragma once
#include "accounting/Buchungsroutinen.h"

#include <QString>
#include <array>

namespace domv {

// The values the booking dialog shares with the posting routines and with the
// booking windows of other subsystems (online banking, cash book, special
// property, reserves): one each in the program.
struct Buchungswerte {
    // SplitStatus and VZBetraege (per payment kind; [0] a split total).
    SplitZustand Split;

    // The open item loaded last, per part 1 to 8 (index 0 unused): its open
    // amount, BNR, counter account, that account's house, class, VAT rate, text.
    std::array<double, 9> OPTeilBetrag{};
    std::array<int, 9> OPTeilBNR{};
    std::array<int, 9> OPTeilKonto{};
    std::array<int, 9> OPTeilHaus{};
    std::array<int, 9> OPTeilArt{};
    std::array<double, 9> OPTeilMwst{};
    std::array<QString, 9> OPTeilText;

    // Running voucher number of the house the booking dialog works on, and the
    // running statement number and sheet of its bank.
    int LfdBelegNr = 0;
    int LfdKAuszugNr = 0;
    int LfdKAuszugBlatt = 0;

    // Set by the online-banking window while it is open and drives the dialog.
    bool OnlineModus = false;
    // Statement number and sheet are shown and stored ("KauszugNr").
    bool KAuszugNrAktiv = false;

    // The booking date last used ("DOMV.INI" [Voreinstellungen] "Letzt Datum").
    QString LetztDatum;
};

Buchungswerte& buchungswerte();

}
