#pragma once

namespace domv {

// Registers the commands that core itself handles in the CommandRegistry (they
// work on the registry's database): "ESortAktualisierenClick" repairs the owner
// numbers (TVars::RepairEigNr); "DatenbankReorganisation1Click" reorganises the
// main database (Datensicherung::reorganisieren), after which the program ends.
void registerCoreCommands();

}
