#include "core/ui/TPasswordDlg.h"
#include "core/Messages.h"
#include "core/ui/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TPasswordDlg::TPasswordDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("LabelPrompt"));
    m_adminNote = new QLabel(QStringLiteral("Die Eingabe des Administratorkennworts ist für diese Funktion erforderlich!"), this);
    m_adminNote->setObjectName(QStringLiteral("LabelAdmin"));
    m_adminNote->setWordWrap(true);
    m_password = DialogParts::passwordEdit(this, QStringLiteral("EditKennwort"));
    m_next = DialogParts::button(this, QStringLiteral("&Weiter"), QStringLiteral("BtnWeiter"));
    m_next->setDefault(true);
    m_cancel = DialogParts::button(this, QStringLiteral("&Abbruch"), QStringLiteral("BtnAbbruch"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_adminNote);
    lay->addWidget(m_prompt);
    lay->addWidget(m_password);
    lay->addLayout(DialogParts::buttonRow(m_next, m_cancel));
    connect(m_next, &QPushButton::clicked, this, &TPasswordDlg::BtnWeiterClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TPasswordDlg::Abfrage(bool altesZuerst, bool administrator, const QString& gespeichert)
{
    m_prompt->setText(altesZuerst ? QStringLiteral("Bitte zuerst altes Kennwort eingeben:")
                                  : QStringLiteral("Bitte Kennwort eingeben:"));
    m_adminNote->setVisible(administrator);
    setWindowTitle(administrator ? QStringLiteral("Kennwort-Dialog Administrator")
                                 : QStringLiteral("Kennwort-Dialog Verwalter"));
    if (gespeichert.isEmpty())
        return true;
    m_gespeichert = gespeichert;
    Eingabe.clear();
    m_versuche.zuruecksetzen();
    m_password->clear();
    m_password->setFocus();
    return exec() == QDialog::Accepted;
}

void TPasswordDlg::BtnWeiterClick()
{
    switch (m_versuche.pruefen(m_password->text(), m_gespeichert)) {
    case Login::Versuche::Angenommen:
        Eingabe = m_password->text();
        accept();
        return;
    case Login::Versuche::Abbruch:
        MsgDlg(Login::kMsgDreiMalFalsch, MsgKind::Error);
        reject();
        return;
    case Login::Versuche::Falsch:
        MsgDlg(Login::kMsgFalschesKennwort, MsgKind::Error);
        m_password->clear();
        m_password->setFocus();
        return;
    }
}

}
