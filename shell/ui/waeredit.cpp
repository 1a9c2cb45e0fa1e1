#include "shell/ui/waeredit.h"
#include "core/TVars.h"
#include "core/ui/TEnterEdit.h"
#include "shell/ui/DialogBar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TWaehrEditForm::TWaehrEditForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WaehrEditForm"));
    setWindowTitle(QStringLiteral("Währung eingeben"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    OKBtn = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    CancelBtn = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"),
                             QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch();
    lay->addLayout(bar);
    auto* form = new QFormLayout;
    form->setContentsMargins(10, 12, 10, 10);
    EnterEdit1 = new TEnterEdit(this);
    EnterEdit1->setObjectName(QStringLiteral("EnterEdit1"));
    EnterEdit2 = new TEnterEdit(this);
    EnterEdit2->setObjectName(QStringLiteral("EnterEdit2"));
    EnterEdit2->setReadOnly(true);
    QPalette grey = EnterEdit2->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    EnterEdit2->setPalette(grey);
    for (TEnterEdit* e : {EnterEdit1, EnterEdit2})
        e->setFixedWidth(120);
    form->addRow(QStringLiteral("Neue Währung:"), EnterEdit1);
    form->addRow(QStringLiteral("Aktuelle Währung:"), EnterEdit2);
    lay->addLayout(form);
    connect(OKBtn, &QPushButton::clicked, this, &TWaehrEditForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

void TWaehrEditForm::OKBtnClick()
{
    if (EnterEdit1->text().isEmpty()) {
        MsgDlg(QStringLiteral("Geben Sie bitte eine Währung ein."), MsgKind::Information);
        EnterEdit1->setFocus();
        return;
    }
    if (EnterEdit2->text().isEmpty()) {
        MsgDlg(QStringLiteral("Geben Sie bitte eine frühere Währung ein."), MsgKind::Information);
        EnterEdit2->setFocus();
        return;
    }
    accept();
}

}
