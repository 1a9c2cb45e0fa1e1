#pragma once
#include "accounting/Buchungsroutinen.h"

#include <functional>

namespace domv {

class Database;

// The posting and deletion routines the chart of accounts books through, as
// functions a test may replace. Neither commits: the caller's unit of work does.
struct Buchungsschnittstelle {
    // Appends a plain posting; returns its BNR (-1: nothing written).
    std::function<int(const Buchungszeile&)> InsertBuchung;
    // Deletes a posting without asking (the caller asked); true when it went.
    std::function<bool(int bnr, double betrag)> BuchungLoeschen;

    // Buchungsroutinen on db with the program's global state.
    static Buchungsschnittstelle fuer(Database& db);
};

}
