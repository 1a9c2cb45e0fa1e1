#include "receivables/ui/TDatBetrDlg.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Zahlungsterminserie.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TDatBetrDlg::TDatBetrDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DatBetrDlg"));
    setWindowTitle(QStringLiteral("Fälligkeit & Betrag eingeben"));
    m_datum = new QDateEdit(this);
    m_datum->setObjectName(QStringLiteral("cxDateEdit"));
    m_datum->setCalendarPopup(true);
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_betrag = new TNumberEdit(this);
    m_betrag->setObjectName(QStringLiteral("NumberEdit1"));
    m_betrag->setDisplayFormat(QStringLiteral(",0.00"));
    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 0);
    leiste.hilfe->hide();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Datum der Fälligkeit:"), m_datum);
    form->addRow(QStringLiteral("Zu zahlender Betrag:"), m_betrag);
    auto* l = new QVBoxLayout(this);
    l->addLayout(leiste.layout);
    l->addLayout(form);
    l->setSizeConstraint(QLayout::SetFixedSize);
    connect(leiste.ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(leiste.abbruch, &QPushButton::clicked, this, &QDialog::reject);
    TVars::ApplyVistaLook(this);
}

int TDatBetrDlg::exec()
{
    m_datum->setDate(Datum.isValid() ? Datum : QDate::currentDate());
    m_betrag->setValue(Betrag);
    m_betrag->ShowValue();
    return QDialog::exec();
}

void TDatBetrDlg::OKBtnClick()
{
    m_betrag->ParseText();
    m_betrag->ShowValue();
    if (!m_datum->date().isValid()) {
        MsgDlg(QStringLiteral("Das Datum ist ungültig. Bitte berichtigen."), MsgKind::Information);
        m_datum->setFocus();
        return;
    }
    if (m_betrag->Value() == 0.0) {
        MsgDlg(Zahlungsterminserie::kMsgBetragNull, MsgKind::Information);
        m_betrag->setFocus();
        return;
    }
    Datum = m_datum->date();
    Betrag = m_betrag->Value();
    accept();
}

}
