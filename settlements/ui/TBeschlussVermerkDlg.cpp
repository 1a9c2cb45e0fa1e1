#include "settlements/ui/TBeschlussVermerkDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TBeschlussVermerkDlg::TBeschlussVermerkDlg(const QStringList& bearbeiter, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BeschlussVermerkDlg"));
    setWindowTitle(QStringLiteral("Vermerk"));
    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 489);
    m_lfdnr = new QLabel(this);
    m_lfdnr->setObjectName(QStringLiteral("LfdNrLabel"));
    m_thema = new QLabel(this);
    m_thema->setObjectName(QStringLiteral("ThemaLabel"));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("VERMERK"));
    m_bearbeiter = Fensterteile::auswahlliste(this, QStringLiteral("BearbDBComboBox"), 60);
    m_bearbeiter->addItems(bearbeiter);
    m_datum = new Datumsfeld(this);
    m_datum->setObjectName(QStringLiteral("DATUM"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Zu Lfd. Nr.:"), m_lfdnr);
    form->addRow(QString(), m_thema);
    form->addRow(QStringLiteral("Vermerk:"), m_text);
    form->addRow(QStringLiteral("Verwalter/Bearbeiter:"), m_bearbeiter);
    form->addRow(QStringLiteral("Eingetragen am:"), m_datum);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste.layout);
    lay->addLayout(form, 1);
    resize(520, 340);
    TVars::ApplyVistaLook(this);
    connect(leiste.ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(leiste.abbruch, &QPushButton::clicked, this, [this] { reject(); });
}

void TBeschlussVermerkDlg::setzen(int lfdnr, const QString& thema, const Beschluesse::Vermerk& v)
{
    m_v = v;
    m_lfdnr->setText(QString::number(lfdnr));
    m_thema->setText(thema);
    m_text->setPlainText(v.text);
    m_bearbeiter->setEditText(v.bearbeiter);
    m_datum->setDatum(v.datum.isValid() ? v.datum : QDate::currentDate());
    m_text->setFocus();
}

Beschluesse::Vermerk TBeschlussVermerkDlg::vermerk() const
{
    Beschluesse::Vermerk v = m_v;
    v.text = m_text->toPlainText();
    v.bearbeiter = m_bearbeiter->currentText().trimmed();
    v.datum = m_datum->datum();
    return v;
}

bool TBeschlussVermerkDlg::bearbeiten(int lfdnr, const QString& thema, Beschluesse::Vermerk& v)
{
    setzen(lfdnr, thema, v);
    if (exec() != QDialog::Accepted)
        return false;
    v = vermerk();
    return true;
}

void TBeschlussVermerkDlg::OKBtnClick()
{
    if (m_text->toPlainText().trimmed().isEmpty()) {
        MsgDlg(QStringLiteral("Bitte einen Text eingeben."), MsgKind::Information);
        m_text->setFocus();
        return;
    }
    if (!m_datum->gueltig()) {
        MsgDlg(QStringLiteral("Bitte ein gültiges Datum eingeben."), MsgKind::Information);
        m_datum->setFocus();
        return;
    }
    accept();
}

}
