#include "shell/ui/TWaehrEditForm.h"
#include "core/TVars.h"
#include "core/ui/TEnterEdit.h"
#include "core/ui/DialogBar.h"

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
    m_speichern = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"),
                             QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch();
    lay->addLayout(bar);
    auto* form = new QFormLayout;
    form->setContentsMargins(10, 12, 10, 10);
    m_neu = new TEnterEdit(this);
    m_neu->setObjectName(QStringLiteral("EnterEdit1"));
    m_aktuell = new TEnterEdit(this);
    m_aktuell->setObjectName(QStringLiteral("EnterEdit2"));
    m_aktuell->setReadOnly(true);
    QPalette grey = m_aktuell->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    m_aktuell->setPalette(grey);
    for (TEnterEdit* e : {m_neu, m_aktuell})
        e->setFixedWidth(120);
    form->addRow(QStringLiteral("Neue Währung:"), m_neu);
    form->addRow(QStringLiteral("Aktuelle Währung:"), m_aktuell);
    lay->addLayout(form);
    connect(m_speichern, &QPushButton::clicked, this, &TWaehrEditForm::save);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

void TWaehrEditForm::setWaehrungen(const QString& neu, const QString& aktuell)
{
    m_neu->setText(neu);
    m_aktuell->setText(aktuell);
}

QString TWaehrEditForm::neueWaehrung() const
{
    return m_neu->text();
}

QString TWaehrEditForm::aktuelleWaehrung() const
{
    return m_aktuell->text();
}

void TWaehrEditForm::save()
{
    if (m_neu->text().isEmpty()) {
        MsgDlg(QStringLiteral("Geben Sie bitte eine Währung ein."), MsgKind::Information);
        m_neu->setFocus();
        return;
    }
    if (m_aktuell->text().isEmpty()) {
        MsgDlg(QStringLiteral("Geben Sie bitte eine frühere Währung ein."), MsgKind::Information);
        m_aktuell->setFocus();
        return;
    }
    accept();
}

}
