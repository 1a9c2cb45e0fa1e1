#pragma once

namespace domv {

// Registers the pages and windows of core: the page "TSonstigesForm" of the
// "Sonstiges" tab and the stand-alone backup window "DatensicherungOeffnen",
// which the backup and restore commands open in their mode (CommandCall.modus:
// 0 backup of data, 1 of reports, 2 restore of data, 3 of reports).
void registerCoreUiCommands();

}
