#pragma once

namespace domv {

// The main window's unit commands: "Wohnung neu anlegen" (WNeuanlegenClick),
// "Daten" of the current unit or of a chosen person account (WStammdatenClick)
// and "Wohnung löschen" (WLschenClick), registered in the command registry.
void WohnungsbefehleRegistrieren();

}
