#include "core/Messages.h"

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
    return showMessage({text, kind, buttons, helpContext, {}});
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
