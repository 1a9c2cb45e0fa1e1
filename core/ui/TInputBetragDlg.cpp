/*
 * Asks for one amount in a modal dialog. Execute puts the caller's value into the field and runs
 * the dialog, save checks the input and either accepts or keeps the dialog open, and Execute then
 * reads the field back.
 */
#include "core/ui/TInputBetragDlg.h"
#include "core/TVars.h"
#include "core/ui/TNumberEdit.h"
#include "core/ui/DialogBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TInputBetragDlg::TInputBetragDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InputBetragDlg"));
    setWindowTitle(QStringLiteral("Neuen Betrag eingeben"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_speichern = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"),
                             QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch();
    lay->addLayout(bar);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 12, 8, 8);
    auto* label = new QLabel(QStringLiteral("Betrag:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_betrag = new TNumberEdit(this);
    m_betrag->setObjectName(QStringLiteral("NumberEdit1"));
    m_betrag->setFixedWidth(140);
    label->setBuddy(m_betrag);
    row->addWidget(label);
    row->addWidget(m_betrag);
    row->addStretch();
    lay->addLayout(row);
    connect(m_speichern, &QPushButton::clicked, this, &TInputBetragDlg::save);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

void TInputBetragDlg::save()
{
    // Leaving the field takes the typed value.
    if (m_betrag->hasFocus())
        m_speichern->setFocus();
    // Parsed before Value() is tested; ShowValue then displays the value taken, also when the
    // dialog stays open.
    m_betrag->ParseText();
    m_betrag->ShowValue();
    // Zero passes, and without m_nurPositiv negative amounts do too.
    if (m_nurPositiv && m_betrag->Value() < 0) {
        MsgDlg(QStringLiteral("Geben Sie bitte einen Betrag grösser gleich Null ein."), MsgKind::Information);
        m_betrag->setFocus();
        return;
    }
    accept();
}

bool TInputBetragDlg::Execute(double& Betrag, bool nurPositiv)
{
    // Set before exec(), because save reads it while the dialog runs.
    m_nurPositiv = nurPositiv;
    m_betrag->setValue(Betrag);
    m_betrag->ShowValue();
    m_betrag->setFocus();
    const bool ok = exec() == QDialog::Accepted;
    // This runs after a cancel too, where save made no check: Betrag can then be negative despite
    // nurPositiv, so a caller looks at the result first.
    m_betrag->ParseText();
    Betrag = m_betrag->Value();
    return ok;
}

}
