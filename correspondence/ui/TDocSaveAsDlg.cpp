#include "correspondence/ui/TDocSaveAsDlg.h"

#include "correspondence/Ordnerbaum.h"
#include "correspondence/Vorlagenbibliothek.h"
#include "core/Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TDocSaveAsDlg::TDocSaveAsDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("DocSaveAsDlg"));
    setWindowTitle(QStringLiteral("Dokumentvorlage speichern als..."));
    m_bezeichnung = new QLineEdit(this);
    m_bezeichnung->setObjectName(QStringLiteral("EnterEditbezeichnung"));
    m_bezeichnung->setMaxLength(255);
    m_zusatz = new QLineEdit(this);
    m_zusatz->setObjectName(QStringLiteral("EnterEditZusatz"));
    m_zusatz->setMaxLength(255);
    m_ordner = new QComboBox(this);
    m_ordner->setObjectName(QStringLiteral("cxComboBoxOrdner"));
    m_speichern = new QPushButton(QStringLiteral("&Speichern"), this);
    m_speichern->setObjectName(QStringLiteral("SpeichernBtn"));
    m_speichern->setDefault(true);
    m_abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("AbbruchBtn"));
    m_hilfe = new QPushButton(QStringLiteral(" &Hilfe"), this);
    m_hilfe->setObjectName(QStringLiteral("HilfeBtn"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bezeichnung:"), m_bezeichnung);
    form->addRow(QStringLiteral("Zusatz:"), m_zusatz);
    form->addRow(QStringLiteral("Ordner:"), m_ordner);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_speichern);
    knoepfe->addWidget(m_abbruch);
    knoepfe->addWidget(m_hilfe);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(knoepfe);
    resize(460, 170);

    connect(m_speichern, &QPushButton::clicked, this, [this] { speichernClick(); });
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(481); });
}

QString TDocSaveAsDlg::OhneEndung(const QString& name)
{
    return Vorlagenbibliothek::ohneEndung(name);
}

QString TDocSaveAsDlg::bezeichnung() const
{
    return m_bezeichnung->text();
}

QString TDocSaveAsDlg::zusatz() const
{
    return m_zusatz->text();
}

void TDocSaveAsDlg::setZusatz(const QString& text)
{
    m_zusatz->setText(text);
}

void TDocSaveAsDlg::vorbereiten()
{
    m_ordner->clear();
    m_ordnerNummern.clear();
    for (const OrdnerZeile& z : Ordnerbaum(m_db, Ordnerbaum::Art::Vorlagen).ordnerNachName()) {
        m_ordner->addItem(z.bez);
        m_ordnerNummern << z.nr;
    }
    const int i = int(m_ordnerNummern.indexOf(OrdnerNr));
    m_ordner->setCurrentIndex(i >= 0 ? i : (m_ordnerNummern.isEmpty() ? -1 : 0));
    m_bezeichnung->setText(OhneEndung(dokumentName));
    m_bezeichnung->setFocus();
}

void TDocSaveAsDlg::showEvent(QShowEvent* e)
{
    vorbereiten();
    QDialog::showEvent(e);
}

void TDocSaveAsDlg::speichernClick()
{
    const QString fehler = Vorlagenbibliothek::nameFehler(m_bezeichnung->text());
    if (!fehler.isEmpty() && m_bezeichnung->text().trimmed().isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        m_bezeichnung->setFocus();
        return;
    }
    if (m_ordner->currentIndex() < 0) {
        MsgDlg(QStringLiteral("Bitte einen Ordner auswählen."), MsgKind::Information);
        m_ordner->setFocus();
        return;
    }
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        m_bezeichnung->setFocus();
        return;
    }
    OrdnerNr = m_ordnerNummern.value(m_ordner->currentIndex());
    m_bezeichnung->setText(m_bezeichnung->text() + QStringLiteral(".txm"));
    accept();
}

}
