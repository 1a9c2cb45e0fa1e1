#include "masterdata/ui/TBankOrtEDlg.h"
#include "core/BankIdent.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "masterdata/BankOrte.h"
#include "masterdata/Bankverbindung.h"
#include "masterdata/ui/Fensterteile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace domv {

TBankOrtEDlg::TBankOrtEDlg(Dataset& bankOrte, QWidget* parent)
    : QDialog(parent)
    , m_ds(bankOrte)
    , m_db(bankOrte.database())
{
    setObjectName(QStringLiteral("BankOrtEDlg"));
    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 299);
    QBoxLayout* bar = leiste.layout;
    m_ok = leiste.ok;
    m_abbruch = leiste.abbruch;
    m_hilfe = leiste.hilfe;

    m_name = Fensterteile::edit(this, QStringLiteral("BankDBEdit"), 27);
    m_nameLabel = Fensterteile::label(this, BankOrte::namensLabel(0), m_name);
    m_bankPanel = new QWidget(this);
    m_bankPanel->setObjectName(QStringLiteral("BankPanel"));
    m_blz = Fensterteile::edit(m_bankPanel, QStringLiteral("BLZDBEdit"));
    m_bic = Fensterteile::edit(m_bankPanel, QStringLiteral("BICDBEdit"), 11);
    auto* bp = new QGridLayout(m_bankPanel);
    bp->setContentsMargins(0, 0, 0, 0);
    bp->addWidget(Fensterteile::label(m_bankPanel, QStringLiteral("BLZ:"), m_blz), 0, 0);
    bp->addWidget(m_blz, 0, 1);
    bp->addWidget(Fensterteile::label(m_bankPanel, QStringLiteral("BIC:"), m_bic), 1, 0);
    bp->addWidget(m_bic, 1, 1);
    bp->setColumnMinimumWidth(0, 100);

    auto* felder = new QGridLayout;
    felder->addWidget(m_nameLabel, 0, 0);
    felder->addWidget(m_name, 0, 1);
    felder->setColumnMinimumWidth(0, 100);
    felder->setColumnMinimumWidth(1, 260);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(felder);
    lay->addWidget(m_bankPanel);
    lay->addStretch();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AbbruchBtnClick(); }));
    connect(m_blz, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] { blzVerlassen(); }));
    connect(m_bic, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] { bicVerlassen(); }));
    TVars::ApplyVistaLook(this);
}

void TBankOrtEDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    laden();
}

void TBankOrtEDlg::laden()
{
    m_laden = true;
    const bool bank = Art == BankOrte::Bank;
    setWindowTitle(BankOrte::editorTitel(Art));
    m_nameLabel->setText(BankOrte::namensLabel(Art));
    m_bankPanel->setVisible(bank);
    m_blz->setInputMask(BankOrte::blzMaske(Land));
    m_name->setText(Fensterteile::feld(m_ds, QStringLiteral("BANK")));
    m_blz->setText(Fensterteile::feld(m_ds, QStringLiteral("BLZ")));
    m_bic->setText(Fensterteile::feld(m_ds, QStringLiteral("BIC")));
    if (bank && !BankOrte::blzText(m_blz->text()).isEmpty() && m_bic->text().isEmpty())
        blzVerlassen();
    m_laden = false;
    QWidget* start = bank ? static_cast<QWidget*>(m_blz) : m_name;
    start->setFocus();
}

void TBankOrtEDlg::blzVerlassen()
{
    QString blz = BankOrte::blzText(m_blz->text());
    QString bank = m_name->text().trimmed();
    QString bic = m_bic->text().trimmed();
    BankIdent::BankdatenErgaenzen(blz, bank, true, bic, m_db);
    m_name->setText(bank);
    m_bic->setText(bic);
}

void TBankOrtEDlg::bicVerlassen()
{
    if (m_laden || !m_bic->isVisible())
        return;
    Bankverbindung b;
    b.blz = BankOrte::blzText(m_blz->text());
    b.bank = m_name->text().trimmed();
    b.bic = m_bic->text();
    const auto fokus = b.bicVerlassen(m_db);
    QSignalBlocker block(m_bic);
    m_bic->setText(b.bic);
    m_blz->setText(b.blz);
    m_name->setText(b.bank);
    if (fokus == Bankverbindung::Fokus::Zurueck)
        QTimer::singleShot(0, m_bic, [this] { m_bic->setFocus(); });
}

void TBankOrtEDlg::OKBtnClick()
{
    BankOrte::Eintrag e{m_name->text().trimmed(), BankOrte::blzText(m_blz->text()), m_bic->text().trimmed().toUpper()};
    if (Art != BankOrte::Bank) {
        e.blz.clear();
        e.bic.clear();
    }
    const bool neu = m_ds.state() == Dataset::State::Insert;
    if (const auto f = BankOrte::speichernPruefen(e, Art, neu, SEPAFormat, m_db)) {
        MsgDlg(f->text, MsgKind::Information);
        (f->feld == BankOrte::Fehler::Name ? m_name : f->feld == BankOrte::Fehler::BLZ ? m_blz : m_bic)->setFocus();
        return;
    }
    Fensterteile::setzen(m_ds, QStringLiteral("BANK"), e.bank);
    if (Art == BankOrte::Bank) {
        Fensterteile::setzen(m_ds, QStringLiteral("BLZ"), e.blz);
        Fensterteile::setzen(m_ds, QStringLiteral("BIC"), e.bic);
    }
    m_ds.setValue(QStringLiteral("ART"), Art);
    try {
        m_ds.post();
    } catch (const DbError& err) {
        // The entry stays in edit; a name that exists already is the usual cause.
        MsgDlg(QStringLiteral("Der Eintrag kann nicht gespeichert werden. Die Bezeichnung ist möglicherweise bereits "
                              "vorhanden.\r\r")
                   + err.message(),
               MsgKind::Error);
        m_name->setFocus();
        return;
    }
    accept();
}

void TBankOrtEDlg::AbbruchBtnClick()
{
    reject();
}

void TBankOrtEDlg::done(int r)
{
    // Closing in any way drops a change that was not saved.
    if (m_ds.isEditing())
        m_ds.cancel();
    QDialog::done(r);
}

}
