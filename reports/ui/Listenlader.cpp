/*
 * Creates the shared registry on first use; lookups return a pointer into its hash, valid until
 * that hash changes, or null when nothing is registered.
 */
#include "reports/ui/Listenlader.h"

namespace domv {

Listenlader& Listenlader::instance()
{
    static Listenlader r;
    return r;
}

const Listenlader::Routine* Listenlader::lader(const QString& name) const
{
    auto it = m_lader.constFind(name);
    return it == m_lader.constEnd() ? nullptr : &it.value();
}

const Listenlader::Routine* Listenlader::druck(int gruppe, int typ) const
{
    auto it = m_druck.constFind(schluessel(gruppe, typ));
    return it == m_druck.constEnd() ? nullptr : &it.value();
}

}
