#pragma once
#include <QDate>
#include <QString>
#include <array>

namespace domv {

// The values that all steps of one settlement computation share: options and
// period of the run, the current person's shares and the totals of the pass.
// Made when a run starts and handed to every step (Abrechnungslauf).
struct AbrKontext {
    QDate AbrVon, AbrBis;                  // first and last day of the settlement period
    int KostenArt = 3;                     // 1 service charges only, 2 heating only, 3 both (always 3 for kind 5)
    bool OPGNVerrechnen = false;           // "Offene Guthaben/Nachzahlungen verrechnen"
    bool UstAusweisen = false;             // "Ust. ausweisen"
    bool HGBVZAddieren = false;            // "Hausgeld und Bewohner-VZ addieren"
    bool IstVZ = false;                    // "Ist VZ": the advances actually paid
    bool NullPositionenUnterdruecken = false; // "Positionen unterdrücken deren Gesamtkosten und Anteil 0 sind"
    bool NullwerteUnterdruecken = false;   // "Nullwerte unterdrücken"
    int Runden = 0;                        // rounding step of new advances: 10, 5, 1, or 0 for none
    double MAWagnis = 2.0;                 // rent-loss risk percent (DOMV.INI "MAWagnis", "MAW")
    double HeizUstProzent = 19.0;          // VAT percent of internal heating costs (DOMV.INI "INTHK")
    bool VerwWWW = false;                  // settings row VERWWWW = "J"
    bool IstWirtschaftsplan = false;       // kind 4 or 5
    int PeriodenTage = 0;                  // AbrBis - AbrVon + 1
    int AbrNrLauf = 1;                     // running number of the person within the run (NKDETAIL.ABRNR)

    std::array<long double, 100> Anteile{}; // the current person's shares per key 1..99 (ABRANTEILE.S<n>)
    double HeizkAnteil = 0.0;              // ABRANTEILE.HEIZK, for budget plans WIPLHEIZK

    // Budget plans: owner advance slots 2 to 8 (index = slot).
    std::array<int, 9> RLKonto{};
    std::array<int, 9> RLKlasse{};
    std::array<QString, 9> RLName{};
    std::array<double, 9> RLPlan{};
    std::array<int, 9> RLSchluessel{};

    bool Seite = true;                     // the pass: true tenant side, false owner side
    bool SchluesselAnteilig = false;       // the cost account's keys are all of kind 1 or 2
    double HausgGes = 0.0;                 // owner side: total to be distributed
    double BKGes = 0.0, HKGes = 0.0;       // tenant side: gross totals of service charges and heating
    double GesNetto = 0.0;                 // net total of the pass (Austria: the person's net accumulator)
    double GesMitNUml = 0.0, GesMitNUmlNetto = 0.0; // tenant side: totals including postings not to be allocated

    bool PersonUst = false;                // the current person shows VAT
    double PersonUstSatz = 0.0;            // the VAT rate applied to the person (0.19)
    int PersonTage = 0;                    // the person's days in the period
    QDate PersonVon, PersonBis;            // combined pass: the tenant's period clipped to the owner's
    double SumBrutto = 0.0, SumUst = 0.0;  // per person: gross shares and their VAT
    double BKAnteil = 0.0, HKAnteil = 0.0; // per person: shares of service charges and heating
    double BKNetto = 0.0, HKNetto = 0.0;   // per person, Austria: net shares
    double UstSatz1Summe = 0.0, UstSatz2Summe = 0.0; // per person, Austria: VAT at the heating rate and at the other
    double BewVZ = 0.0, BewVZUst = 0.0, BewVZIst = 0.0; // combined pass: the tenants' advances summed per owner
    double RLEntnahmeBrutto = 0.0, RLEntnahmeNetto = 0.0; // the person's shares of reserve withdrawals, sign reversed

    // Sets the period and the days it spans.
    void periodeSetzen(const QDate& von, const QDate& bis)
    {
        AbrVon = von;
        AbrBis = bis;
        PeriodenTage = von.isValid() && bis.isValid() ? int(von.daysTo(bis)) + 1 : 0;
    }
    // The per-person fields back to their start values.
    void personZuruecksetzen()
    {
        Anteile.fill(0.0L);
        HeizkAnteil = 0.0;
        PersonUst = false;
        PersonUstSatz = 0.0;
        PersonTage = 0;
        PersonVon = PersonBis = QDate();
        SumBrutto = SumUst = 0.0;
        BKAnteil = HKAnteil = BKNetto = HKNetto = 0.0;
        UstSatz1Summe = UstSatz2Summe = 0.0;
        BewVZ = BewVZUst = BewVZIst = 0.0;
    }
    // The totals of a pass back to 0.
    void passZuruecksetzen(bool seite)
    {
        Seite = seite;
        HausgGes = BKGes = HKGes = GesNetto = GesMitNUml = GesMitNUmlNetto = 0.0;
    }
};

}
