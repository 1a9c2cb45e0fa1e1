#pragma once

namespace domv {

// Registers the loaders of the tenants' and owners' account lists of the group
// "Buchhaltung" with the lists window: "LoadKontenblatt" (0/8), "LoadEinnahmen"
// (0/9), "LoadSaldenliste" (0/10) and "LoadEinzelkontoauszug" (0/11).
void personenkontenlistenEinrichten();

class TListenForm;
// The income query of the tab shown takes the order of its grid's sorted column
// (its last line); it is reopened only when the order changes.
void einnahmenSortieren(TListenForm& f);

}
