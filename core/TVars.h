#pragma once
#include "core/TVarsMessages.h"
#include "core/TVarsRoutines.h"

#include <QString>

namespace domv {

// The one global-state object of the program (global instance `Vars`).
class TVars : public TVarsRoutines, public TVarsMessages {
public:
    TVars();

    // Folders and files.
    QString BasisPfad;     // program folder, trailing "/"
    QString DatenPfad;     // BasisPfad + "daten/"
    QString DatenbankPfad; // connection path of the main database
    QString GbakDateiName; // backup file of the main database
};

extern TVars* Vars;

}
