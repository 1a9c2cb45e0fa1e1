#pragma once
#include <QVariantMap>

namespace domv {

// Registers the master data's commands in the command registry and its windows
// in the window registry (call once at start, after the data modules exist).
void StammdatenRegistrieren();

// The window "TAdresseAuswahlForm" of the window registry (the CRM window's
// "A&dressen"): fields as its registration describes them.
bool adresseAuswahlOeffnen(QVariantMap& f);

}
