#pragma once
#include <QString>

namespace domv {

// The tenants or owners of a house for the picker of the unit dialog: which of
// the four lists (tenants or owners, current or former) follows from the account
// number the picker is given.
namespace BewEigAuswahl {

// The select (parameters ONR, and SUCHE with a search text) with the columns
// ENR, NAME, NAME2, EBEZ, ART, KNR; ordered by unit and account.
QString select(int knr, bool suche);

// The unit and the tenant and owner accounts the unit dialog loads for a chosen
// account: an owner account with the tenant account of the same number, a tenant
// account with the owner account of the same number.
struct Ziel {
    int einheit = 0;
    int bewKonto = 0;
    int eigKonto = 0;
    bool frueher = false;
};
Ziel ziel(int gewaehlt);

}
}
