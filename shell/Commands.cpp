/*
 * Keeps one process-wide table of handlers by name and runs them on request, with a message to the
 * user when a name has nothing to run.
 */
#include "shell/Commands.h"
#include "core/Messages.h"

namespace domv {

CommandRegistry& CommandRegistry::instance()
{
    static CommandRegistry r;
    return r;
}

void CommandRegistry::add(const QString& name, Handler handler)
{
    m_handlers.insert(name, std::move(handler));
}

void CommandRegistry::remove(const QString& name)
{
    m_handlers.remove(name);
}

QString funktionNichtVerfuegbarText(const QString& caption)
{
    QString c = caption;
    c.remove(u'&');
    return QStringLiteral("Die Funktion \"%1\" steht in dieser Version noch nicht zur Verfügung.").arg(c.trimmed());
}

bool CommandRegistry::run(const QString& name, const QString& caption) const
{
    const auto it = m_handlers.constFind(name);
    // An entry holding an empty std::function counts as missing too, because calling it would
    // throw std::bad_function_call.
    if (it == m_handlers.constEnd() || !*it) {
        MsgDlg(funktionNichtVerfuegbarText(caption), MsgKind::Information);
        return false;
    }
    (*it)();
    return true;
}

}
