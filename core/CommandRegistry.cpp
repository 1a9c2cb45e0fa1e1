#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"

Q_LOGGING_CATEGORY(lcCommand, "domv.command")

namespace domv {

namespace {
// A caption as text: the "&" of a shortcut goes, a doubled "&&" is one "&".
QString ohneKuerzel(const QString& caption)
{
    QString c;
    c.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            c += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
            c += u'&';
            ++i;
        }
    }
    c.replace(u'\n', u' ');
    return c.simplified();
}
}

CommandRegistry& CommandRegistry::instance()
{
    static CommandRegistry r;
    return r;
}

void CommandRegistry::add(const QString& id, Handler handler)
{
    if (!handler) {
        m_handlers.insert(id, {});
        return;
    }
    m_handlers.insert(id, [h = std::move(handler)](CommandCall&) { h(); });
}

void CommandRegistry::add(const QString& id, CallHandler handler)
{
    m_handlers.insert(id, std::move(handler));
}

void CommandRegistry::remove(const QString& id)
{
    m_handlers.remove(id);
}

QString funktionNichtVerfuegbarText(const QString& caption)
{
    return QStringLiteral("Die Funktion \"%1\" steht in dieser Version noch nicht zur Verfügung.").arg(ohneKuerzel(caption));
}

QString befehlFehlgeschlagenText(const QString& caption, const QString& text)
{
    const QString c = ohneKuerzel(caption);
    const QString kopf = c.isEmpty()
        ? QStringLiteral("Die Funktion wurde wegen eines Fehlers abgebrochen.")
        : QStringLiteral("Die Funktion \"%1\" wurde wegen eines Fehlers abgebrochen.").arg(c);
    return kopf + QStringLiteral(" Nicht gespeicherte Änderungen wurden verworfen.\r\r") + text;
}

bool CommandRegistry::run(const QString& id, const QString& caption) const
{
    CommandCall call;
    return run(id, caption, call);
}

bool CommandRegistry::run(const QString& id, const QString& caption, CommandCall& call) const
{
    const auto it = m_handlers.constFind(id);
    if (it == m_handlers.constEnd() || !*it) {
        MsgDlg(funktionNichtVerfuegbarText(caption), MsgKind::Information);
        return false;
    }
    call.id = id;
    call.caption = caption;
    // A copy: the handler may unregister itself while it runs.
    const CallHandler handler = *it;
    return runGuarded(id, caption, [&handler, &call] { handler(call); });
}

bool CommandRegistry::runGuarded(const QString& id, const QString& caption, const Handler& handler) const
{
    try {
        handler();
        return true;
    } catch (const DbError& e) {
        // Another workstation's row or a deadlock: the record-in-use text, never the engine's.
        failed(id, caption, e.isLockConflict() ? kMsgDatensatzGesperrt : e.message());
    } catch (const std::exception& e) {
        failed(id, caption, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void CommandRegistry::failed(const QString& id, const QString& caption, const QString& text) const
{
    qCWarning(lcCommand).noquote() << "command" << id << "failed:" << text;
    if (m_db && m_db->isConnected()) {
        try {
            m_db->rollbackRetaining();
        } catch (const DbError& e) {
            qCWarning(lcCommand).noquote() << "rollback after command" << id << "failed:" << e.message();
        }
    }
    MsgDlg(befehlFehlgeschlagenText(caption, text), MsgKind::Error);
}

}
