#include "shell/ui/inputbetrag.h"
#include "core/TVars.h"
#include "core/ui/TNumberEdit.h"
#include "shell/ui/DialogBar.h"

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
    OKBtn = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    CancelBtn = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"),
                             QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch();
    lay->addLayout(bar);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 12, 8, 8);
    auto* label = new QLabel(QStringLiteral("Betrag:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    NumberEdit1 = new TNumberEdit(this);
    NumberEdit1->setObjectName(QStringLiteral("NumberEdit1"));
    NumberEdit1->setFixedWidth(140);
    label->setBuddy(NumberEdit1);
    row->addWidget(label);
    row->addWidget(NumberEdit1);
    row->addStretch();
    lay->addLayout(row);
    connect(OKBtn, &QPushButton::clicked, this, &TInputBetragDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

void TInputBetragDlg::OKBtnClick()
{
    // Leaving the field takes the typed value.
    if (NumberEdit1->hasFocus())
        OKBtn->setFocus();
    NumberEdit1->ParseText();
    NumberEdit1->ShowValue();
    if (NurPositiv && NumberEdit1->Value() < 0) {
        MsgDlg(QStringLiteral("Geben Sie bitte einen Betrag grösser gleich Null ein."), MsgKind::Information);
        NumberEdit1->setFocus();
        return;
    }
    accept();
}

bool TInputBetragDlg::Execute(double& Betrag, bool nurPositiv)
{
    NurPositiv = nurPositiv;
    NumberEdit1->setValue(Betrag);
    NumberEdit1->ShowValue();
    NumberEdit1->setFocus();
    const bool ok = exec() == QDialog::Accepted;
    NumberEdit1->ParseText();
    Betrag = NumberEdit1->Value();
    return ok;
}

}
