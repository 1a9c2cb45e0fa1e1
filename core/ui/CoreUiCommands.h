#pragma once

namespace domv {

// Registers the pages and commands of core's windows: the page "TSonstigesForm"
// of the "Sonstiges" tab and the commands that open it stand-alone,
// "Datensicherung1Click" (mode 0), "Berichtesichern1Click" (1),
// "Wiederherstellung1Click" (2) and "Berichtewiederherstellen1Click" (3).
void registerCoreUiCommands();

}
