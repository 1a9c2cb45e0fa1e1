#include "core/ui/TNewPasswordDlg.h"
#include "core/Login.h"
#include "core/Messages.h"
#include "core/ui/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TNewPasswordDlg::TNewPasswordDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NewPasswordDlg"));
    setWindowTitle(QStringLiteral("Kennwort-Dialog"));
    DialogParts::helpKey(this, 245);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("LabelInfo"));
    m_info->setWordWrap(true);
    m_newLabel = new QLabel(this);
    m_newLabel->setObjectName(QStringLiteral("LabelNeu"));
    m_first = DialogParts::passwordEdit(this, QStringLiteral("Edit1"));
    m_repeat = DialogParts::passwordEdit(this, QStringLiteral("Edit2"));
    m_save = DialogParts::button(this, QStringLiteral("&Speichern"), QStringLiteral("BtnSpeichern"));
    m_save->setDefault(true);
    m_cancel = DialogParts::button(this, QStringLiteral("&Abbruch"), QStringLiteral("BtnAbbruch"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_info);
    lay->addWidget(m_newLabel);
    lay->addWidget(m_first);
    lay->addWidget(new QLabel(QStringLiteral("Eingabe wiederholen:"), this));
    lay->addWidget(m_repeat);
    lay->addLayout(DialogParts::buttonRow(m_save, m_cancel));
    connect(m_save, &QPushButton::clicked, this, &TNewPasswordDlg::BtnSpeichernClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TNewPasswordDlg::showEvent(QShowEvent* e)
{
    m_info->setText(Administrator
                        ? QStringLiteral("Einige Funktionen von DOMVIRA dürfen nur durch den Administrator ausgeführt werden.")
                        : QStringLiteral("Der Start von DOMVIRA wird durch das nachfolgende Verwalter-Kennwort geschützt:"));
    m_newLabel->setText(Administrator ? QStringLiteral("Neues Administrator-Kennwort eingeben:")
                                      : QStringLiteral("Neues Kennwort eingeben:"));
    m_first->clear();
    m_repeat->clear();
    m_first->setFocus();
    QDialog::showEvent(e);
}

void TNewPasswordDlg::BtnSpeichernClick()
{
    switch (Login::neuesKennwortPruefen(m_first->text(), m_repeat->text())) {
    case Login::NeuesKennwort::Laenge:
        MsgDlg(Login::kMsgKennwortLaenge, MsgKind::Information);
        return;
    case Login::NeuesKennwort::Ungleich:
        MsgDlg(Login::kMsgKennwortUngleich, MsgKind::Information);
        m_first->clear();
        m_repeat->clear();
        m_first->setFocus();
        return;
    case Login::NeuesKennwort::Ok:
        NeuesKennwort = m_first->text();
        accept();
        return;
    }
}

}
