/*
 * Keeps one row per account number by searching the vector from its start; a lookup hands out a
 * copy, so changing it leaves the table untouched.
 */
#include "settlements/AbrUstTabelle.h"

#include <algorithm>

namespace domv {

void AbrUstTabelle::setzen(const Zeile& z)
{
    auto it = std::find_if(m_zeilen.begin(), m_zeilen.end(), [&](const Zeile& r) { return r.knr == z.knr; });
    if (it != m_zeilen.end())
        *it = z;
    else
        m_zeilen.push_back(z);
}

std::optional<AbrUstTabelle::Zeile> AbrUstTabelle::zeile(int knr) const
{
    auto it = std::find_if(m_zeilen.begin(), m_zeilen.end(), [&](const Zeile& r) { return r.knr == knr; });
    if (it == m_zeilen.end())
        return std::nullopt;
    return *it;
}

}
