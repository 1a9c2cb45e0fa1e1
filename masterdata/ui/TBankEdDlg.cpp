#include "masterdata/ui/TBankEdDlg.h"
#include "core/BankIdent.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "masterdata/BankOrte.h"
#include "masterdata/Bankverbindung.h"
#include "masterdata/Bestandskonten.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TBankOrtDlg.h"
#include "masterdata/ui/TBankOrtEDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace domv {

TBankEdDlg::TBankEdDlg(Dataset& banken, QWidget* parent)
    : QDialog(parent)
    , m_ds(banken)
    , m_db(banken.database())
{
    setObjectName(QStringLiteral("BankEdDlg"));
    setWindowTitle(QStringLiteral("Bestandskonto"));
    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 117);
    QBoxLayout* bar = leiste.layout;
    m_ok = leiste.ok;
    m_abbruch = leiste.abbruch;
    m_hilfe = leiste.hilfe;

    m_gruppe = new QGroupBox(this);
    m_gruppe->setObjectName(QStringLiteral("GroupBoxKonto"));
    auto* g = new QGridLayout(m_gruppe);
    m_bezeichnung = Fensterteile::edit(m_gruppe, QStringLiteral("BezeichnungDBEdit"), 27);
    Fensterteile::nurLesen(m_bezeichnung);
    m_liste = new QPushButton(QStringLiteral("&Liste"), m_gruppe);
    m_liste->setObjectName(QStringLiteral("ListeBtn"));
    m_liste->setAutoDefault(false);
    m_kurzBez = Fensterteile::edit(m_gruppe, QStringLiteral("KurzBezDBEdit"), 15);
    m_konto = Fensterteile::edit(m_gruppe, QStringLiteral("KontoDBEdit"), 16);
    m_blz = Fensterteile::edit(m_gruppe, QStringLiteral("BLZDBEdit"), 10);
    Fensterteile::nurLesen(m_blz);
    m_bic = Fensterteile::edit(m_gruppe, QStringLiteral("BICDBEdit"), 11);
    Fensterteile::nurLesen(m_bic);
    m_iban = Fensterteile::edit(m_gruppe, QStringLiteral("IBANDBEdit"), 34);
    m_qrIban = Fensterteile::edit(m_gruppe, QStringLiteral("QRIBANDBEdit"), 26);
    m_auszugNr = Fensterteile::edit(m_gruppe, QStringLiteral("KAuszugNrDBEdit"), 9);
    m_blattNr = Fensterteile::edit(m_gruppe, QStringLiteral("KAuszugBlattDBEdit"), 9);
    for (QLineEdit* e : {m_auszugNr, m_blattNr})
        e->setValidator(new QIntValidator(0, 999999999, e));
    g->addWidget(Fensterteile::label(m_gruppe, QStringLiteral("Bezeichnung:"), m_bezeichnung), 0, 0);
    g->addWidget(m_bezeichnung, 0, 1);
    g->addWidget(m_liste, 0, 2);
    g->addWidget(Fensterteile::label(m_gruppe, QStringLiteral("Kurzbezeichnung:"), m_kurzBez), 1, 0);
    g->addWidget(m_kurzBez, 1, 1);
    int r = 2;
    for (const auto& [text, e] : {qMakePair(QStringLiteral("Konto-Nr.:"), m_konto), qMakePair(QStringLiteral("BLZ:"), m_blz),
                                  qMakePair(QStringLiteral("BIC:"), m_bic), qMakePair(QStringLiteral("IBAN:"), m_iban)}) {
        QLabel* l = Fensterteile::label(m_gruppe, text, e);
        g->addWidget(l, r, 0);
        g->addWidget(e, r++, 1);
        m_nurBank << l << e;
    }
    QLabel* ql = Fensterteile::label(m_gruppe, QStringLiteral("QR-IBAN:"), m_qrIban);
    g->addWidget(ql, r, 0);
    g->addWidget(m_qrIban, r++, 1);
    m_nurSchweiz << ql << m_qrIban;
    QLabel* al = Fensterteile::label(m_gruppe, QStringLiteral("Letzte Kto-Auszugs-Nr.: "), m_auszugNr);
    QLabel* bl = Fensterteile::label(m_gruppe, QStringLiteral("Blatt-Nr.:"), m_blattNr);
    auto* auszug = new QHBoxLayout;
    auszug->addWidget(m_auszugNr);
    auszug->addWidget(bl);
    auszug->addWidget(m_blattNr);
    g->addWidget(al, r, 0);
    g->addLayout(auszug, r, 1);
    m_auszug << al << m_auszugNr << bl << m_blattNr;
    g->setColumnMinimumWidth(1, 260);

    auto* inhaberBox = new QGroupBox(this);
    auto* ig = new QGridLayout(inhaberBox);
    m_inhaber = Fensterteile::edit(inhaberBox, QStringLiteral("InhaberDBEdit"), 40);
    m_str = Fensterteile::edit(inhaberBox, QStringLiteral("StrDBEdit"), 27);
    m_plzOrt = Fensterteile::edit(inhaberBox, QStringLiteral("PLZOrtDBEdit"), 27);
    r = 0;
    for (const auto& [text, e] : {qMakePair(QStringLiteral("Inhaber:"), m_inhaber), qMakePair(QStringLiteral("Straße:"), m_str),
                                  qMakePair(QStringLiteral("PLZ Ort:"), m_plzOrt)}) {
        ig->addWidget(Fensterteile::label(inhaberBox, text, e), r, 0);
        ig->addWidget(e, r++, 1);
    }
    ig->setColumnMinimumWidth(1, 260);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_gruppe);
    lay->addWidget(inhaberBox);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AbbruchBtnClick(); }));
    connect(m_liste, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ListeClick(); }));
    for (QLineEdit* e : {m_konto, m_iban})
        connect(e, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this, e] { bankFeldVerlassen(e); }));
    TVars::ApplyVistaLook(this);
}

bool TBankEdDlg::Neu(int art)
{
    Kontoart = art;
    const int nr = int(m_db.genId(QStringLiteral("BANKEN_NR_GEN")));
    if (!m_ds.isOpen())
        m_ds.open();
    m_ds.append();
    Bestandskonten::Inhaber inhaber;
    if (Vars)
        inhaber = {Vars->VerwName, Vars->VerwFirma, Vars->VerwStr, Vars->VerwOrt};
    Bestandskonten::neueWerte(m_ds, art, nr, inhaber);
    const bool ok = exec() == QDialog::Accepted;
    if (m_ds.isEditing())
        m_ds.cancel();
    return ok;
}

bool TBankEdDlg::Bearbeiten()
{
    if (!m_ds.isOpen() || m_ds.isEmpty())
        return false;
    m_ds.edit();
    const bool ok = exec() == QDialog::Accepted;
    if (m_ds.isEditing())
        m_ds.cancel();
    return ok;
}

void TBankEdDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_laden = true;
    const bool bank = Kontoart == Bestandskonten::Bankkonto;
    const bool auszug = bank && !UserDatenPfad.isEmpty()
        && IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")).readBool(QStringLiteral("Voreinstellungen"), QStringLiteral("KauszugNr"), false);
    m_gruppe->setTitle(Bestandskonten::gruppenTitel(Kontoart));
    for (QWidget* w : m_nurBank)
        w->setVisible(bank);
    for (QWidget* w : m_auszug)
        w->setVisible(auszug);
    for (QWidget* w : m_nurSchweiz)
        w->setVisible(bank && Land == 3);
    m_bezeichnung->setText(Fensterteile::feld(m_ds, QStringLiteral("BEZEICHNUNG")));
    m_kurzBez->setText(Fensterteile::feld(m_ds, QStringLiteral("KURZBEZ")));
    m_konto->setText(Fensterteile::feld(m_ds, QStringLiteral("KONTO")));
    m_blz->setText(Fensterteile::feld(m_ds, QStringLiteral("BLZ")));
    m_bic->setText(Fensterteile::feld(m_ds, QStringLiteral("BIC")));
    m_iban->setText(Fensterteile::feld(m_ds, QStringLiteral("IBAN")));
    m_qrIban->setText(BankIdent::IBANFormatieren(Fensterteile::feld(m_ds, QStringLiteral("QRIBAN"))));
    m_auszugNr->setText(Fensterteile::feld(m_ds, QStringLiteral("KAUSZUGNR")));
    m_blattNr->setText(Fensterteile::feld(m_ds, QStringLiteral("KAUSZUGBLATT")));
    m_inhaber->setText(Fensterteile::feld(m_ds, QStringLiteral("INHABER")));
    m_str->setText(Fensterteile::feld(m_ds, QStringLiteral("STR")));
    m_plzOrt->setText(Fensterteile::feld(m_ds, QStringLiteral("PLZORT")));
    m_laden = false;
    if (m_ds.state() == Dataset::State::Insert)
        m_kurzBez->setFocus();
    else
        (Kontoart == Bestandskonten::Kasse ? m_inhaber : m_konto)->setFocus();
}

void TBankEdDlg::bankFeldVerlassen(QLineEdit* feld)
{
    if (m_laden || !feld->isVisible())
        return;
    Bankverbindung b{m_blz->text().trimmed(), m_bezeichnung->text().trimmed(), m_konto->text().trimmed(), m_bic->text().trimmed(),
                     m_iban->text()};
    Bankverbindung::Fokus fokus = Bankverbindung::Fokus::Weiter;
    if (feld == m_konto)
        b.kontoVerlassen(m_db);
    else
        fokus = b.ibanVerlassen(m_db);
    QSignalBlocker block(m_iban);
    m_iban->setText(b.iban);
    if (fokus == Bankverbindung::Fokus::Zurueck)
        QTimer::singleShot(0, feld, [feld] { feld->setFocus(); });
}

void TBankEdDlg::ListeClick()
{
    TBankOrtDlg liste(DM_2->BankOrteIBDataSet, this);
    liste.Editor->Art = Kontoart;
    if (Kontoart == Bestandskonten::Bankkonto)
        liste.VorgabeBLZ = m_blz->text();
    if (liste.exec() == QDialog::Accepted) {
        m_bezeichnung->setText(liste.Bank);
        if (Kontoart == Bestandskonten::Bankkonto) {
            m_blz->setText(liste.BLZ);
            m_bic->setText(liste.BIC);
        }
    }
    (Kontoart == Bestandskonten::Kasse ? m_inhaber : m_konto)->setFocus();
}

void TBankEdDlg::OKBtnClick()
{
    const Bestandskonten::Eingaben e{Kontoart,
                                     m_ds.state() == Dataset::State::Insert ? -1 : m_ds.value(QStringLiteral("NR")).toInt(),
                                     m_kurzBez->text().trimmed(),
                                     m_bezeichnung->text().trimmed(),
                                     m_konto->text().trimmed(),
                                     m_iban->text().trimmed(),
                                     m_qrIban->isVisible() ? m_qrIban->text().trimmed() : QString()};
    if (const auto f = Bestandskonten::speichernPruefen(e, SEPAFormat, m_db)) {
        TaskMsgDlg(f->anweisung, f->inhalt, TaskOK, MsgKind::Information);
        switch (f->feld) {
        case Bestandskonten::Fehler::KurzBez:
            m_kurzBez->setFocus();
            break;
        case Bestandskonten::Fehler::Konto:
            m_konto->setFocus();
            break;
        case Bestandskonten::Fehler::IBAN:
            m_iban->setFocus();
            break;
        case Bestandskonten::Fehler::QRIBAN:
            m_qrIban->setFocus();
            break;
        case Bestandskonten::Fehler::Liste:
            ListeClick();
            break;
        }
        return;
    }
    for (const auto& [feld, edit] : {qMakePair(QStringLiteral("KURZBEZ"), m_kurzBez), qMakePair(QStringLiteral("BEZEICHNUNG"), m_bezeichnung),
                                     qMakePair(QStringLiteral("INHABER"), m_inhaber), qMakePair(QStringLiteral("STR"), m_str),
                                     qMakePair(QStringLiteral("PLZORT"), m_plzOrt)})
        Fensterteile::uebernehmen(m_ds, feld, edit->text());
    if (Kontoart == Bestandskonten::Bankkonto) {
        for (const auto& [feld, edit] : {qMakePair(QStringLiteral("KONTO"), m_konto), qMakePair(QStringLiteral("BLZ"), m_blz),
                                         qMakePair(QStringLiteral("BIC"), m_bic), qMakePair(QStringLiteral("IBAN"), m_iban)})
            Fensterteile::uebernehmen(m_ds, feld, edit->text());
        if (m_qrIban->isVisible()) {
            // Kept without blanks, as the QR code carries it.
            const QString qr = m_qrIban->text().remove(u' ').toUpper();
            m_ds.setValue(QStringLiteral("QRIBAN"), qr.isEmpty() ? QVariant() : QVariant(qr));
        }
        if (m_auszugNr->isVisible()) {
            m_ds.setValue(QStringLiteral("KAUSZUGNR"), m_auszugNr->text().isEmpty() ? QVariant() : QVariant(m_auszugNr->text().toInt()));
            m_ds.setValue(QStringLiteral("KAUSZUGBLATT"), m_blattNr->text().isEmpty() ? QVariant() : QVariant(m_blattNr->text().toInt()));
        }
    }
    m_ds.post();
    m_db.commitRetaining();
    accept();
}

void TBankEdDlg::AbbruchBtnClick()
{
    if (m_ds.isEditing())
        m_ds.cancel();
    reject();
}

}
