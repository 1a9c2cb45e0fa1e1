#include "core/WindowRegistry.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"

namespace domv {

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry r;
    return r;
}

void WindowRegistry::add(const QString& name, Opener opener)
{
    m_openers.insert(name, std::move(opener));
}

void WindowRegistry::remove(const QString& name)
{
    m_openers.remove(name);
}

bool WindowRegistry::open(const QString& name, QVariantMap& fields, const QString& caption) const
{
    const auto it = m_openers.constFind(name);
    if (it == m_openers.constEnd() || !*it) {
        MsgDlg(funktionNichtVerfuegbarText(caption), MsgKind::Information);
        return false;
    }
    // A copy: the window may replace its own registration while it is open.
    const Opener opener = *it;
    return opener(fields);
}

}
