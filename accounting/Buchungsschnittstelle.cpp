/*
 * Binds the posting and deletion functions to one Buchungsroutinen object on the given database
 * and the global Vars, and throws if Vars is not set.
 */
#include "accounting/Buchungsschnittstelle.h"
#include "core/TVars.h"

#include <memory>
#include <stdexcept>

namespace domv {

Buchungsschnittstelle Buchungsschnittstelle::fuer(Database& db)
{
    if (!Vars)
        throw std::logic_error("posting routines without global state");
    // Both lambdas share ownership, so the object lives as long as either function does.
    auto r = std::make_shared<Buchungsroutinen>(db, *Vars);
    Buchungsschnittstelle b;
    b.InsertBuchung = [r](const Buchungszeile& z) {
        Buchungszeile zeile = z;
        return r->InsertBuchung(zeile);
    };
    b.BuchungLoeschen = [r](int bnr, double betrag) { return r->BuchungLoeschen(bnr, false, betrag, true, false); };
    return b;
}

}
