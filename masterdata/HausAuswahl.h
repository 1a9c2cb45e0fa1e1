#pragma once
#include "core/db/Database.h"

#include <QString>

namespace domv {

class Dataset;

// The list of the house picker: the houses of the administrator (of all with
// AlleObjekte), searched by number, name, street or town, optionally only the
// owners' associations.
namespace HausAuswahl {

struct Filter {
    QString suche;      // empty or "0": no search
    bool nurWEG = false; // BSONST above 0
    bool alleObjekte = false;
    int verwNr = 0;
};
// The select from fixed pieces; the values are parameters (parameter()).
QString select(const Filter& f);
SqlParams parameter(const Filter& f);

}
}
