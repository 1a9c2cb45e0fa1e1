#pragma once
#include <QList>
#include <QString>

namespace domv {

class Database;

// Steps of a settlement run between the dialog and the computation that need
// no window: the bank lines of the letters, the instalment rhythm of budget
// plans, the marks of the chosen persons and the layout types to print.
class Abrechnungsdurchlauf {
public:
    // The bank line of a letter for bank nr (BANKEN.NR): name, ", IBAN ", IBAN,
    // ", BIC ", BIC, a blank and the holder in Switzerland or with the SEPA switch
    // on; otherwise name, ", Konto ", account, ", BLZ ", bank code, a blank and the
    // holder. No such bank: empty.
    static QString BankText(Database& db, int bankNr);

    // Months per instalment of the owners' house money (VORAUSZ class 15, SOLL):
    // 1 monthly, 3 quarterly, 6 half-yearly, 12 yearly, 2 every two months; 0 when
    // the house has no such advance kind.
    static int ZahlweiseMonate(Database& db, int onr);
    // "Der Wirtschaftsplan ist nicht möglich: …" for a house without the owners'
    // house-money kind, else empty.
    static QString WirtschaftsplanHindernis(Database& db, int onr);

    // Marks the chosen accounts 2 (those marked 1); with personenArt 9 also the
    // tenants marked 1 of the chosen owners' units; budget plans (kinds 4 and 5)
    // turn former owners (3) of units not chosen into 1. In the caller's unit of work.
    static void MarkSelected(Database& db, int onr, const QList<int>& konten, int personenArt, int art);

    // The cost kind handed to the computation: 3 both, 1 service charges only, 2
    // heating only, from the dialog's choice (1 both, 2 service charges, 3
    // heating); a budget plan of owners and tenants (kind 5) always settles both.
    static int Kostenart(int art, int auswahl);

    // The layout types a run of the kind prints, in order ("TBewAbrPr", ...);
    // objektArt is the house kind (OBJEKTE.BSONST, 2 mixed).
    static QStringList Berichtstypen(int art, int objektArt);
};

}
