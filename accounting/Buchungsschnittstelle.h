#pragma once
#include <QDate>
#include <QString>
#include <functional>

namespace domv {

class Database;

// The arguments of a plain posting (one BUCHUNG row) as the posting routine
// takes them; -1 marks a bank number that is not given.
struct Buchungszeile {
    int onr = 0;
    int kSoll = 0;
    int kHaben = 0;
    int klasseSoll = 0;
    int klasseHaben = 0;
    int bankNrSoll = -1;
    int bankNrHaben = -1;
    QDate datum;
    QDate wdatum;
    double mwst = 0.0;
    double betrag = 0.0;
    QString text;
    bool nichtUmlegen = false;
};

// The posting and deletion routines the chart of accounts books through. Neither
// commits: the caller's unit of work does.
struct Buchungsschnittstelle {
    // Appends a plain posting; returns its BNR (-1: nothing written).
    std::function<int(const Buchungszeile&)> InsertBuchung;
    // Deletes a posting without asking (the caller asked); true when it went.
    std::function<bool(int bnr, double betrag)> BuchungLoeschen;

    // The routines on db.
    static Buchungsschnittstelle fuer(Database& db);
};

}
