#pragma once
#include <QFlags>
#include <QList>
#include <QString>
#include <functional>

namespace domv {

// Message kinds and buttons of the program's message box.
enum class MsgKind { Warning, Error, Information, Confirmation, Custom };

enum class MsgButton : unsigned {
    Yes = 0x1,
    No = 0x2,
    OK = 0x4,
    Cancel = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
    All = 0x80,
    NoToAll = 0x100,
    YesToAll = 0x200,
    Help = 0x400,
};
Q_DECLARE_FLAGS(MsgButtons, MsgButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgButtons)

// Modal results, numbered as the callers compare them.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

struct Message {
    QString text;           // line breaks are carriage returns; for a task dialog its content
    MsgKind kind = MsgKind::Information;
    MsgButtons buttons = MsgButton::OK;
    int helpContext = 0;
    QString title;          // empty: chosen from the kind
    QString instruction;    // task dialog: the main instruction above the content
    bool taskDialog = false;
};

// Title of a message box of the given kind when the caller gave none: "Warnung",
// "Fehler", "Informationen", "Bestätigung", or the program title for Custom.
QString messageTitle(MsgKind kind);

// German caption of a message button ("Ja", "Nein", "OK", "Abbrechen", ...).
QString buttonCaption(MsgButton button);
// Modal result of a message button.
int buttonResult(MsgButton button);
// Buttons in the order the dialog shows them.
QList<MsgButton> orderedButtons(MsgButtons buttons);

// Button flags of the task dialog; several combine. TaskCancelAsAbort shows
// "Abbrechen" and answers it as mrAbort.
enum TaskButtonFlag : int {
    TaskYes = 1,
    TaskNo = 2,
    TaskOK = 4,
    TaskCancel = 8,
    TaskCancelAsAbort = 16,
    TaskRetry = 32,
};

// The task-dialog message: a main instruction, a content text, buttons by flags,
// titled by kind unless an own title is given.
int TaskMsgDlg(const QString& instruction, const QString& content, int buttonFlags, MsgKind kind,
               const QString& title = {});

// Every message of the program passes here. The window layer installs the dialog;
// without one (tests, no display) the message is logged and answered with the
// first of OK, Yes, Cancel, No that it offers.
using MessageHandler = std::function<int(const Message&)>;
void setMessageHandler(MessageHandler handler);
int showMessage(const Message& msg);
int MsgDlg(const QString& text, MsgKind kind, MsgButtons buttons = MsgButton::OK, int helpContext = 0);
int defaultAnswer(MsgButtons buttons);

// Text of a lock conflict: another user edits the record.
extern const QString kMsgDatensatzGesperrt;

}

namespace domv {
// Opens a help topic; the help window installs the handler.
using HelpHandler = std::function<void(int context)>;
void setHelpHandler(HelpHandler handler);
void showHelp(int context);
}
