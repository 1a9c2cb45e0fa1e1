#pragma once
#include "core/Hooks.h"

namespace domv {

class Database;

// Work of a later subsystem that the schema upgrade runs, installed by that
// subsystem at start (catalogue: core/Hooks.cpp). An empty hook leaves the work
// marked for a later start.
namespace UpgradeHooks {

// Copies the appointments of the older table TERMINE into TERMINE_CRM (the CRM).
// Runs inside the upgrade step's unit of work, which it must not end; it runs
// once, after the upgrade made the CRM tables in a database that held
// appointments in TERMINE.
using TermineUebernehmen = Hook<void(Database& db)>;
TermineUebernehmen& termineUebernehmen();

// Writes the templates the program brings into DOKUMENTVORLAGEN, numbered from 1
// (the correspondence). Runs inside the upgrade step's unit of work, which it must
// not end; it runs once, in a database that never held a template.
using VorlagenAnlegen = Hook<void(Database& db)>;
VorlagenAnlegen& dokumentvorlagenAnlegen();

}
}
