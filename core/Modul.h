#pragma once
#include <QString>

namespace domv {

// The entry point `eintritt` of a module library of the program (libdomv_*.so):
// beside the program, else where the build put it (tests, benchmarks). The
// library stays loaded to the end of the process. Null with the loader's reason
// in `grund` (and in the log) when it cannot be loaded.
void* modulEintritt(const QString& datei, const char* eintritt, QString* grund);

// What the entry point `eintritt` (`B* eintritt()`) of the module `datei`
// returns; when the module cannot be loaded, `ersatz(grund)` with the reason.
template <class B, class Ersatz>
B* modulObjekt(const QString& datei, const char* eintritt, Ersatz ersatz)
{
    QString grund;
    if (auto f = reinterpret_cast<B* (*)()>(modulEintritt(datei, eintritt, &grund)))
        if (B* b = f())
            return b;
    return ersatz(grund);
}

}
