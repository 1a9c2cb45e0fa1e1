#pragma once
#include "core/db/Dataset.h"
#include "reserves/IstVorauszahlungen.h"

#include <functional>

namespace domv {

class Database;
class Ruecklagenabrechnung;
class TVars;

// The reserve check of the reserve settlement (Germany): the reserve advances due
// and paid by every taking-part owner for the loaded position, stored with the
// owner and in dxMemDataRL for the printed layouts, the position's due figures,
// and the paid total against the allocation booked so far. A difference of more
// than 0.009 is offered as a rest supply. The paid total counts every owner with
// at most what was due, as the house-money settlement's check does, so neither
// check reverses the other's rest supply.
class Ruecklagenpruefung {
public:
    Ruecklagenpruefung(Database& db, TVars& vars);

    // One row per owner of the list: KNR, RLIST, RLSOLL, IHRABRTAGE, EZBEGINN,
    // EZENDE, TAGE, SUMDIFF, SUMSOLL, SUMIST (the last three of the owner's unit)
    // and HAUSGVZ, SOLLEIGRL, SOLLEIGHG, RLZUFGES, which stay empty.
    Dataset dxMemDataRL;
    static QStringList felder();

    // Shows the check (THinweisRLDlg::Check); true to book the difference and print.
    std::function<bool(const IstVorauszahlungen::Pruefung&)> pruefDialog;

    // Runs the check for the loaded position over the owner list (participating
    // variant). True: go on printing; false: the user cancelled.
    bool pruefen(Ruecklagenabrechnung& abrechnung, Dataset& liste);

    // Books or increases the position's rest supply on the period end and moves
    // its allocation and closing stock along, in one unit of work.
    void RestzufuehrungBuchen(Ruecklagenabrechnung& abrechnung, double betrag);

    // The figures of the last check.
    struct Ergebnis {
        double soll = 0.0;      // D: due advances
        double fehlbetrag = 0.0; // S: the owners' shortfalls
        double bezahlt = 0.0;   // P = D - S
        double gebucht = 0.0;   // Z: the allocation booked
    };
    const Ergebnis& ergebnis() const { return m_ergebnis; }

    void schliessen() { dxMemDataRL.close(); }

private:
    double vorauszahlung(int onr, int knr, const QDate& von, const QDate& bis, bool bezahlt, int slot);
    Database& m_db;
    TVars& m_vars;
    Ergebnis m_ergebnis;
};

}
