#pragma once
#include "correspondence/Nachweisliste.h"

namespace domv {

class Database;

// What the recipients dialog gets when an evidence record's document is sent
// once more by e-mail or fax from the evidence list.
struct NachweisVersand {
    int hausNr = -1;
    int whgNr = -1;
    int bewKnr = -1;
    int eigKnr = -1;
    int eigNr = -1;
    int kontaktNr = -1;
    int empfaengerArt = 1; // 1 tenants, 2 owners, 4 contacts, 5 owner persons
    bool vorausgewaehlt = false; // the record's own recipient is preselected
};

struct NachweisVersandSatz {
    int knr = 0;
    int objekt = 0;
    int lief = 0;
    int eig = 0;
};

// The global state's current choice, used by the owner and contact assignments.
struct NachweisVersandAktuell {
    int hausFilter = -1;
    int whgNr = -1;
    int bewKnr = -1;
    int eigKnr = -1;
};

NachweisVersand nachweisVersandVorgaben(Database& db, Nachweisliste::Zuordnung zuordnung, const NachweisVersandSatz& satz,
                                        const NachweisVersandAktuell& aktuell);

}
