#include "reserves/ui/TRueckKtoEdDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/BankOrte.h"
#include "masterdata/Bankverbindung.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TBankOrtDlg.h"
#include "masterdata/ui/TBankOrtEDlg.h"
#include "reserves/Ruecklagenbestandskonten.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace domv {

TRueckKtoEdDlg::TRueckKtoEdDlg(Ruecklagenbestandskonten& konten, QWidget* parent)
    : QDialog(parent)
    , zeigen([](QDialog& d) { return d.exec(); })
    , m_konten(konten)
{
    setObjectName(QStringLiteral("RueckKtoEdDlg"));
    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 135);
    m_ok = leiste.ok;
    m_abbruch = leiste.abbruch;
    m_ok->setDefault(true);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    auto* daten = new QWidget;
    daten->setObjectName(QStringLiteral("DatenTabSheet"));

    auto* bankGruppe = new QGroupBox(QStringLiteral("Bankverbindung"), daten);
    bankGruppe->setObjectName(QStringLiteral("BankGroupBox"));
    m_bank = Fensterteile::edit(bankGruppe, QStringLiteral("BankEdit"), 27);
    m_blz = Fensterteile::edit(bankGruppe, QStringLiteral("BLZEdit"), 10);
    m_kontoNr = Fensterteile::edit(bankGruppe, QStringLiteral("KontoEdit"), 30);
    // Typed with blanks the longest IBANs exceed the 34 characters they are stored in.
    m_iban = Fensterteile::edit(bankGruppe, QStringLiteral("IBANEdit"), 42);
    m_bic = Fensterteile::edit(bankGruppe, QStringLiteral("BICEdit"), 11);
    for (QLineEdit* e : {m_bank, m_blz, m_bic})
        Fensterteile::nurLesen(e);
    m_bankAendern = new QPushButton(QStringLiteral("Ändern"), bankGruppe);
    m_bankAendern->setObjectName(QStringLiteral("BankBtn"));
    m_bankAendern->setToolTip(QStringLiteral("Bank aus dem Bankenverzeichnis wählen"));
    m_zuruecksetzen = new QPushButton(QStringLiteral("Zurücksetzen"), bankGruppe);
    m_zuruecksetzen->setObjectName(QStringLiteral("ResetBtn"));
    auto* bankZeile = new QHBoxLayout;
    bankZeile->addWidget(m_bank, 1);
    bankZeile->addWidget(m_bankAendern);
    bankZeile->addWidget(m_zuruecksetzen);
    auto* bankForm = new QFormLayout(bankGruppe);
    bankForm->addRow(Fensterteile::label(bankGruppe, QStringLiteral("Kreditinstitut:"), m_bank), bankZeile);
    bankForm->addRow(Fensterteile::label(bankGruppe, QStringLiteral("BLZ:"), m_blz), m_blz);
    bankForm->addRow(Fensterteile::label(bankGruppe, QStringLiteral("Konto-Nr.:"), m_kontoNr), m_kontoNr);
    bankForm->addRow(Fensterteile::label(bankGruppe, QStringLiteral("IBAN:"), m_iban), m_iban);
    bankForm->addRow(Fensterteile::label(bankGruppe, QStringLiteral("BIC:"), m_bic), m_bic);

    m_bez = Fensterteile::edit(daten, QStringLiteral("BezEdit"), 30);
    m_bez2 = Fensterteile::edit(daten, QStringLiteral("Bez2Edit"), 30);
    m_knr = Fensterteile::edit(daten, QStringLiteral("KNREdit"), 5);
    auto* knrZeile = new QHBoxLayout;
    knrZeile->addWidget(m_knr);
    knrZeile->addWidget(new QLabel(QStringLiteral("(Für Buchhaltung: Bestandskonto Aktiv; z.B. 500)"), daten), 1);
    auto* form = new QFormLayout;
    form->addRow(Fensterteile::label(daten, QStringLiteral("Bezeichnung:"), m_bez), m_bez);
    form->addRow(Fensterteile::label(daten, QStringLiteral("Zusatz:"), m_bez2), m_bez2);
    form->addRow(Fensterteile::label(daten, QStringLiteral("Konto:"), m_knr), knrZeile);
    auto* datenLay = new QVBoxLayout(daten);
    datenLay->addWidget(bankGruppe);
    datenLay->addLayout(form);
    datenLay->addStretch();
    m_tabs->addTab(daten, QStringLiteral("Daten"));

    // The interest and tax postings of the account come with the reserve settlement.
    auto* abrechnen = new QWidget;
    abrechnen->setObjectName(QStringLiteral("AbrechnenTabSheet"));
    auto* abrLay = new QVBoxLayout(abrechnen);
    auto* hinweis = new QLabel(funktionNichtVerfuegbarText(QStringLiteral("Abrechnen")), abrechnen);
    hinweis->setWordWrap(true);
    abrLay->addWidget(hinweis);
    abrLay->addStretch();
    m_tabs->addTab(abrechnen, QStringLiteral("Abrechnen"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste.layout);
    lay->addWidget(m_tabs, 1);
    setFixedSize(560, 420);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(m_bankAendern, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BankAendernClick(); }));
    connect(m_zuruecksetzen, &QPushButton::clicked, this, [this] { ZuruecksetzenClick(); });
    connect(m_kontoNr, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] { kontoVerlassen(); }));
    connect(m_iban, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] { ibanVerlassen(); }));
    TVars::ApplyVistaLook(this);
}

Dataset& TRueckKtoEdDlg::ds() { return m_konten.RueckKontIBDataSet; }

void TRueckKtoEdDlg::setAbrechnenAktiv(bool aktiv, bool zeigen)
{
    m_tabs->setTabEnabled(1, aktiv);
    m_tabs->setTabEnabled(0, true);
    m_tabs->setCurrentIndex(aktiv && zeigen ? 1 : 0);
}

void TRueckKtoEdDlg::laden()
{
    m_laden = true;
    const std::pair<QLineEdit*, const char*> felder[] = {{m_bank, "BANK"}, {m_blz, "BLZ"}, {m_kontoNr, "KONTO"},
                                                         {m_iban, "IBAN"}, {m_bic, "BIC"},  {m_bez, "BEZ"},
                                                         {m_bez2, "BEZ2"}};
    for (const auto& [e, feld] : felder)
        e->setText(Fensterteile::feld(ds(), QString::fromLatin1(feld)));
    const QVariant knr = ds().value(QStringLiteral("KNR"));
    m_knr->setText(knr.isNull() ? QString() : QString::number(knr.toInt()));
    // The number is set once with the row; afterwards the chart account hangs on it.
    m_knr->setReadOnly(!m_neu);
    if (m_neu) {
        m_knr->setPalette(QPalette());
    } else {
        Fensterteile::nurLesen(m_knr);
    }
    m_laden = false;
}

bool TRueckKtoEdDlg::ExecuteNew()
{
    m_neu = true;
    m_konten.anhaengen(ONR, RueckPos);
    laden();
    m_tabs->setCurrentIndex(0);
    m_bez->setFocus();
    return zeigen(*this) == QDialog::Accepted;
}

bool TRueckKtoEdDlg::ExecuteEdit()
{
    m_neu = false;
    ds().edit();
    laden();
    return zeigen(*this) == QDialog::Accepted;
}

void TRueckKtoEdDlg::OKBtnClick()
{
    const Ruecklagenbestandskonten::Pruefung p = m_konten.speichernPruefen(ONR, m_neu, m_bez->text(), m_knr->text());
    if (p.feld != Ruecklagenbestandskonten::Feld::Keins) {
        MsgDlg(p.meldung, MsgKind::Information);
        m_tabs->setCurrentIndex(0);
        (p.feld == Ruecklagenbestandskonten::Feld::Bezeichnung ? m_bez : m_knr)->setFocus();
        return;
    }
    UnitOfWork uow(ds().database());
    Fensterteile::setzen(ds(), QStringLiteral("BANK"), m_bank->text().trimmed());
    Fensterteile::setzen(ds(), QStringLiteral("BLZ"), m_blz->text().trimmed());
    Fensterteile::setzen(ds(), QStringLiteral("KONTO"), Ruecklagenbestandskonten::kontoNrBereinigen(m_kontoNr->text()));
    Fensterteile::setzen(ds(), QStringLiteral("IBAN"), m_iban->text().trimmed());
    Fensterteile::setzen(ds(), QStringLiteral("BIC"), m_bic->text().trimmed());
    Fensterteile::setzen(ds(), QStringLiteral("BEZ"), m_bez->text().trimmed());
    Fensterteile::setzen(ds(), QStringLiteral("BEZ2"), m_bez2->text().trimmed());
    if (m_neu)
        ds().setValue(QStringLiteral("KNR"), m_knr->text().trimmed().toInt());
    // ENDSTAND stays as the reserve settlement computed it.
    ds().post();
    uow.commit();
    accept();
}

void TRueckKtoEdDlg::CancelBtnClick() { reject(); }

void TRueckKtoEdDlg::done(int r)
{
    if (ds().isEditing())
        ds().cancel();
    ds().database().commitRetaining();
    QDialog::done(r);
}

void TRueckKtoEdDlg::BankAendernClick()
{
    TBankOrtDlg liste(DM_2->BankOrteIBDataSet, this);
    liste.Editor->Art = BankOrte::Bank;
    liste.Bank = m_bank->text().trimmed();
    liste.BLZ = m_blz->text().trimmed();
    if (zeigen(liste) == QDialog::Accepted) {
        m_bank->setText(liste.Bank);
        m_blz->setText(liste.BLZ);
        m_bic->setText(liste.BIC);
    }
    m_kontoNr->setFocus();
}

void TRueckKtoEdDlg::ZuruecksetzenClick()
{
    m_blz->clear();
    m_bank->clear();
}

void TRueckKtoEdDlg::kontoVerlassen()
{
    if (m_laden)
        return;
    const QString konto = Ruecklagenbestandskonten::kontoNrBereinigen(m_kontoNr->text());
    if (konto != m_kontoNr->text())
        m_kontoNr->setText(konto);
    Bankverbindung b{m_blz->text().trimmed(), m_bank->text(), konto, m_bic->text().trimmed(), m_iban->text()};
    b.kontoVerlassen(ds().database());
    if (b.iban != m_iban->text())
        m_iban->setText(b.iban);
}

void TRueckKtoEdDlg::ibanVerlassen()
{
    if (m_laden)
        return;
    Bankverbindung b{m_blz->text().trimmed(), m_bank->text(), Ruecklagenbestandskonten::kontoNrBereinigen(m_kontoNr->text()),
                     m_bic->text().trimmed(), m_iban->text()};
    const Bankverbindung::Fokus f = b.ibanVerlassen(ds().database());
    if (b.iban != m_iban->text())
        m_iban->setText(b.iban);
    if (f == Bankverbindung::Fokus::Zurueck)
        QTimer::singleShot(0, m_iban, [e = m_iban] { e->setFocus(); });
}

}
