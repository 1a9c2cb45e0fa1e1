#pragma once
#include <QString>

namespace domv {

// The entry point `eintritt` of a module library of the program (libdomv_*.so):
// beside the program, else where the build put it (tests, benchmarks). The
// library stays loaded to the end of the process. Null with the loader's reason
// in `grund` (and in the log) when it cannot be loaded.
void* modulEintritt(const QString& datei, const char* eintritt, QString* grund);

}
