#include "core/Messages.h"
#include "core/TVars.h"

#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMsg, "domv.message")

namespace domv {

const QString kMsgDatensatzGesperrt = QStringLiteral(
    "Dieser Datensatz wird gerade von einem anderen Benutzer bearbeitet. Die Funktion kann erst dann ausgeführt werden, "
    "sobald der andere Benutzer die Bearbeitung abgeschlossen hat.");

namespace {
MessageHandler& handler()
{
    static MessageHandler h;
    return h;
}
}

void setMessageHandler(MessageHandler h)
{
    handler() = std::move(h);
}

int defaultAnswer(MsgButtons buttons)
{
    if (buttons & MsgButton::OK)
        return mrOk;
    if (buttons & MsgButton::Yes)
        return mrYes;
    if (buttons & MsgButton::Cancel)
        return mrCancel;
    if (buttons & MsgButton::No)
        return mrNo;
    return mrNone;
}

int showMessage(const Message& msg)
{
    if (handler())
        return handler()(msg);
    qCInfo(lcMsg).noquote() << msg.text;
    return defaultAnswer(msg.buttons);
}

int MsgDlg(const QString& text, MsgKind kind, MsgButtons buttons, int helpContext)
{
    Message m;
    m.text = text;
    m.kind = kind;
    m.buttons = buttons;
    m.helpContext = helpContext;
    return showMessage(m);
}

QString messageTitle(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning:
        return QStringLiteral("Warnung");
    case MsgKind::Error:
        return QStringLiteral("Fehler");
    case MsgKind::Information:
        return QStringLiteral("Informationen");
    case MsgKind::Confirmation:
        return QStringLiteral("Bestätigung");
    case MsgKind::Custom:
        break;
    }
    if (!ProgrammTitel.isEmpty())
        return ProgrammTitel;
    const QString t = QGuiApplication::applicationDisplayName();
    return t.isEmpty() ? QStringLiteral("Domvira") : t;
}

namespace {
struct ButtonInfo {
    MsgButton button;
    const char* caption;
    int result;
};
// Shown in this order.
constexpr ButtonInfo kButtons[] = {
    {MsgButton::Yes, "&Ja", mrYes},
    {MsgButton::No, "&Nein", mrNo},
    {MsgButton::OK, "OK", mrOk},
    {MsgButton::Cancel, "Abbrechen", mrCancel},
    {MsgButton::Abort, "&Abbrechen", mrAbort},
    {MsgButton::Retry, "&Wiederholen", mrRetry},
    {MsgButton::Ignore, "&Ignorieren", mrIgnore},
    {MsgButton::All, "&Alle", mrAll},
    {MsgButton::NoToAll, "Alle N&ein", mrNoToAll},
    {MsgButton::YesToAll, "Alle J&a", mrYesToAll},
    {MsgButton::Help, "&Hilfe", mrNone},
};
}

QString buttonCaption(MsgButton button)
{
    for (const ButtonInfo& b : kButtons)
        if (b.button == button)
            return QString::fromUtf8(b.caption);
    return {};
}

int buttonResult(MsgButton button)
{
    for (const ButtonInfo& b : kButtons)
        if (b.button == button)
            return b.result;
    return mrNone;
}

QList<MsgButton> orderedButtons(MsgButtons buttons)
{
    QList<MsgButton> out;
    for (const ButtonInfo& b : kButtons)
        if (buttons & b.button)
            out << b.button;
    return out;
}

int TaskMsgDlg(const QString& instruction, const QString& content, int buttonFlags, MsgKind kind, const QString& title)
{
    Message m;
    m.taskDialog = true;
    m.kind = kind;
    m.instruction = instruction;
    m.text = content;
    m.title = title.isEmpty() ? messageTitle(kind) : title;
    MsgButtons b;
    if (buttonFlags & TaskYes)
        b |= MsgButton::Yes;
    if (buttonFlags & TaskNo)
        b |= MsgButton::No;
    if (buttonFlags & TaskOK)
        b |= MsgButton::OK;
    if (buttonFlags & (TaskCancel | TaskCancelAsAbort))
        b |= MsgButton::Cancel;
    if (buttonFlags & TaskRetry)
        b |= MsgButton::Retry;
    if (!b)
        b = MsgButton::OK; // a task dialog always offers a way out
    m.buttons = b;
    const int r = showMessage(m);
    if (r == mrCancel && (buttonFlags & TaskCancelAsAbort))
        return mrAbort;
    return r;
}

}

namespace domv {
namespace {
HelpHandler& helpHandler()
{
    static HelpHandler h;
    return h;
}
}

void setHelpHandler(HelpHandler h)
{
    helpHandler() = std::move(h);
}

void showHelp(int context)
{
    if (helpHandler())
        helpHandler()(context);
    else
        MsgDlg(QStringLiteral("Zu diesem Thema ist keine Hilfe verfügbar (Thema %1).").arg(context), MsgKind::Information);
}
}
