#pragma once
#include "settlements/AbrKontext.h"
#include "reserves/IstVorauszahlungen.h"
#include "settlements/AbrUstTabelle.h"

#include <QString>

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
    double SummeSonderumlage = 0.0, SummeSonderumlageNetto = 0.0; // special levies of the settled accounts

    // Heating of the house: settled by the house itself (OBJEKTE.HEIZEXTERN "N"),
    // the total of the internal heating-cost settlement (budget plans: the planned
    // one), its net and the account text the heating line shows.
    bool HeizIntern = false;
    double HeizGesamt = 0.0, HeizNetto = 0.0;
    QString HeizKontoText;

    // Austria: the VAT rates of the advance classes 11 and 12 (fractions, 0.2),
    // commercial and private, for service charges and heating.
    double ATUstBKGewerblich = 0.0, ATUstHKGewerblich = 0.0, ATUstBKPrivat = 0.0, ATUstHKPrivat = 0.0;

    // Before the advances of a run are loaded.
    void vorauszahlungenZuruecksetzen()
    {
        VZGesamt = SummeRLSoll = SummeRLEntnahmen = 0.0;
    }
    // The totals of the loaded advances (IstVorauszahlungen::summen()).
    void vorauszahlungenUebernehmen(const IstVorauszahlungen::Summen& s)
    {
        VZGesamt = s.VZGesamt;
        SummeRLSoll = s.SummeRLSoll;
        SummeRLEntnahmen = s.SummeRLEntnahmen;
        SummeSonderumlage = s.SummeSonderumlage;
        SummeSonderumlageNetto = s.SummeSonderumlageNetto;
    }
    // HeizIntern from the house's HEIZEXTERN.
    void heizungLaden(Database& db, int onr);

    // Hands the six VAT columns to the balances, before GetKontoSaldoUst.
    void ustSaetzeUebergeben(Kontensalden& salden) const;

    // The row USTSAETZE NR 1: read, and written by the owners' pass (one unit of work).
    void ustSaetzeLaden(Database& db);
    void ustSaetzeSpeichern(Database& db) const;
};

}
