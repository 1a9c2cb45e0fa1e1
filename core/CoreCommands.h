#pragma once

namespace domv {

// Registers the commands that core itself handles in the CommandRegistry (they
// work on the registry's database): "ESortAktualisierenClick" repairs the owner
// numbers (TVars::RepairEigNr).
void registerCoreCommands();

}
