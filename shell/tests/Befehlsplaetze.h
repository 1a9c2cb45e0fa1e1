#pragma once
#include "shell/CommandCatalogue.h"

#include <QLatin1String>
#include <QString>

namespace domv::test {

// A text of the catalogue's tables.
inline QString L(const char* s) { return QString::fromUtf8(s); }

// The place of the catalogue with the name (or, without one, the command).
inline const Platz* platzNamens(const char* name)
{
    for (const Platz& p : CommandCatalogue::plaetze())
        if (QLatin1String(*p.name ? p.name : p.befehl) == QLatin1String(name))
            return &p;
    return nullptr;
}

}
