// "Überweisungsliste": the transfer orders still to be printed, through the shared
// report chooser (print type "TAuftragsListe").
#pragma once
#include <QString>

namespace domv {

class Database;

// Shows the chooser on the list of the open transfer orders of a house (all
// houses for onr <= 0); it prints and previews from there. False, after telling
// the user, when there is no order to print or no chooser.
bool AuftragsListeDrucken(Database& db, int onr);

// The DIN A4 form of the transfer list ("TUListeDlg" in mode 0) prints this list
// until the payments subsystem registers its own transfer window over it; its
// file modes report that they are not available yet.
void registerAuftragsListe();

}
