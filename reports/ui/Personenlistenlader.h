#pragma once

namespace domv {

// Registers the loaders of the tenants' and owners' loaded lists with the lists
// window: "LoadStaffMietListe" (1/8), "LoadEinAuszugListe" (1/9, 2/7, 1/11),
// "LoadGeburtstagslisteBew" (1/12) and "LoadGeburtstagslisteEig" (2/9).
void personenlistenEinrichten();

}
