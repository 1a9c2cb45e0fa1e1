// "Warnung", "Fehler", "Informationen", "Bestätigung" (the caption by kind): the
// program's message box and task dialog. Icon by kind, the text (and for a task
// dialog the main instruction above it), German buttons. exec() returns the modal
// result of the pressed button.
#pragma once
#include "core/Messages.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace domv {

class TMessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMessageDialog(const Message& msg, QWidget* parent = nullptr);

    QPushButton* button(MsgButton b) const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Message m_msg;
    QList<QPair<MsgButton, QPushButton*>> m_buttons;
    MsgButton m_cancelButton{};
    bool m_hasCancel = false;
};

// Installs the dialogs as the program's message handler and folder dialog (call
// once at start, after the QApplication exists).
void installMessageDialogs();

// Loads Qt's German texts for its own dialogs and buttons; false when the
// translation file is missing.
bool installGermanQtTranslations();

}
