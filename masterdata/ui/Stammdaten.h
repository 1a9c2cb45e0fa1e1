#pragma once

namespace domv {

// Registers the master data's commands in the command registry and its windows
// in the window registry (call once at start, after the data modules exist).
void StammdatenRegistrieren();

}
