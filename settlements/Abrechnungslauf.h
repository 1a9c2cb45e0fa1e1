#pragma once
#include "settlements/AbrKontext.h"
#include "settlements/AbrUstTabelle.h"

#include <array>

namespace domv {

class Database;
class Kontensalden;

// The state of one settlement run, handed to every step: the shared values of
// the computation (AbrKontext), the six VAT columns of the owners' pass, the
// VAT split of the cost accounts, and the run totals that the loading of paid
// advances fills before the computation starts.
class Abrechnungslauf {
public:
    AbrKontext kontext;
    // The VAT percent heading each of the six VAT columns (1..6; -1 not in use).
    std::array<double, 7> AbrUstSaetze{0, -1, -1, -1, -1, -1, -1};
    AbrUstTabelle ustAufteilung;

    double VZGesamt = 0.0;         // advances of the run (house money of the settled owners)
    double SummeRLSoll = 0.0;      // debited reserve advances of the settled accounts
    double SummeRLEntnahmen = 0.0; // balances of the reserve positions' withdrawal accounts

    // Before the advances of a run are loaded.
    void vorauszahlungenZuruecksetzen()
    {
        VZGesamt = SummeRLSoll = SummeRLEntnahmen = 0.0;
    }
    // Hands the six VAT columns to the balances, before GetKontoSaldoUst.
    void ustSaetzeUebergeben(Kontensalden& salden) const;

    // The row USTSAETZE NR 1: read, and written by the owners' pass (one unit of work).
    void ustSaetzeLaden(Database& db);
    void ustSaetzeSpeichern(Database& db) const;
};

}
