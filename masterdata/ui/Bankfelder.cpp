#include "masterdata/ui/Bankfelder.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "masterdata/BankOrte.h"
#include "masterdata/Bankverbindung.h"
#include "masterdata/Eigentuemer.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TBankOrtDlg.h"
#include "masterdata/ui/TBankOrtEDlg.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace domv {

Bankfelder::Bankfelder(QWidget* parent, Database& db, Spalten spalten, int bankLaenge, int inhaberLaenge, bool blzPruefen)
    : QObject(parent)
    , m_db(db)
    , m_spalten(std::move(spalten))
    , m_blzPruefen(blzPruefen)
{
    blz = Fensterteile::edit(parent, QStringLiteral("BLZDBEdit"), 0);
    blzLoeschen = new QPushButton(QStringLiteral("X"), parent);
    blzLoeschen->setObjectName(QStringLiteral("BLZLoeschenBtn"));
    blzLoeschen->setToolTip(QStringLiteral("BLZ löschen"));
    blzLoeschen->setAutoDefault(false);
    blzLoeschen->setFixedWidth(28);
    liste = new QPushButton(QStringLiteral("&Liste"), parent);
    liste->setObjectName(QStringLiteral("ListeBtn"));
    liste->setAutoDefault(false);
    bank = Fensterteile::edit(parent, QStringLiteral("BankDBEdit"), bankLaenge);
    konto = Fensterteile::edit(parent, QStringLiteral("KontoDBEdit"), 16);
    inhaber = Fensterteile::edit(parent, QStringLiteral("KontoInhDBEdit"), inhaberLaenge);
    bic = Fensterteile::edit(parent, QStringLiteral("BICDBEdit"), 11);
    iban = Fensterteile::edit(parent, QStringLiteral("IBANDBEdit"), 34);
    for (QLineEdit* e : {blz, konto, bic, iban})
        connect(e, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(parent, [this, e] { verlassen(e); }));
    connect(liste, &QPushButton::clicked, this, Fensterteile::geschuetzt(parent, [this] { listeClick(); }));
    connect(blzLoeschen, &QPushButton::clicked, this, [this] { blzLoeschenClick(); });
}

void Bankfelder::laden(const Dataset& ds)
{
    m_laden = true;
    blz->setInputMask(BankOrte::blzMaske(Land));
    blz->setText(Fensterteile::feld(ds, m_spalten.blz));
    bank->setText(Fensterteile::feld(ds, m_spalten.bank));
    konto->setText(Fensterteile::feld(ds, m_spalten.konto));
    inhaber->setText(Fensterteile::feld(ds, m_spalten.inhaber));
    bic->setText(Fensterteile::feld(ds, m_spalten.bic));
    iban->setText(Fensterteile::feld(ds, m_spalten.iban));
    m_laden = false;
}

QString Bankfelder::blzText() const
{
    return BankOrte::blzText(blz->text());
}

QHBoxLayout* Bankfelder::blzZeile() const
{
    auto* l = new QHBoxLayout;
    l->addWidget(blz);
    l->addWidget(blzLoeschen);
    l->addWidget(liste);
    l->addStretch();
    return l;
}

void Bankfelder::uebernehmen(Dataset& ds) const
{
    Fensterteile::uebernehmen(ds, m_spalten.blz, blzText());
    Fensterteile::uebernehmen(ds, m_spalten.bank, bank->text());
    Fensterteile::uebernehmen(ds, m_spalten.konto, QString(konto->text()).remove(u' '));
    Fensterteile::uebernehmen(ds, m_spalten.inhaber, inhaber->text());
    Fensterteile::uebernehmen(ds, m_spalten.bic, bic->text().trimmed().toUpper());
    Fensterteile::uebernehmen(ds, m_spalten.iban, iban->text());
}

void Bankfelder::verlassen(QLineEdit* feld)
{
    if (m_laden)
        return;
    if (feld == konto && konto->text().contains(u' ')) {
        QSignalBlocker block(konto);
        konto->setText(QString(konto->text()).remove(u' '));
    }
    Bankverbindung b{blzText(), bank->text().trimmed(), konto->text().trimmed(), bic->text(), iban->text()};
    Bankverbindung::Fokus fokus = Bankverbindung::Fokus::Weiter;
    if (feld == blz) {
        if (m_blzPruefen && Eigentuemer::blzUnvollstaendig(b.blz, Land)) {
            MsgDlg(Eigentuemer::kMsgBLZUnvollstaendig, MsgKind::Information);
            QTimer::singleShot(0, blz, [this] { blz->setFocus(); });
            return;
        }
        b.blzVerlassen(m_db);
        if (m_blzPruefen)
            b.kontoVerlassen(m_db);
    } else if (feld == konto) {
        b.kontoVerlassen(m_db);
    } else if (feld == bic) {
        fokus = b.bicVerlassen(m_db);
    } else if (feld == iban) {
        fokus = b.ibanVerlassen(m_db);
    }
    const QList<QPair<QLineEdit*, QString>> werte = {{blz, b.blz}, {bank, b.bank}, {bic, b.bic}, {iban, b.iban}};
    werteZeigen(blz, werte, feld, fokus == Bankverbindung::Fokus::Zurueck);
}

void Bankfelder::werteZeigen(QLineEdit* blzFeld, const QList<QPair<QLineEdit*, QString>>& werte, QLineEdit* feld, bool fokusZurueck)
{
    for (const auto& [edit, wert] : werte) {
        if (edit == blzFeld && BankOrte::blzText(blzFeld->text()) == wert)
            continue;
        if (edit->text() != wert) {
            QSignalBlocker block(edit);
            edit->setText(wert);
        }
    }
    if (fokusZurueck)
        QTimer::singleShot(0, feld, [feld] { feld->setFocus(); });
}

void Bankfelder::listeClick()
{
    TBankOrtDlg auswahl(DM_2->BankOrteIBDataSet, qobject_cast<QWidget*>(parent()));
    auswahl.Editor->Art = BankOrte::Bank;
    auswahl.Bank = bank->text().trimmed();
    auswahl.BLZ = blzText();
    if (auswahl.exec() == QDialog::Accepted) {
        Bankverbindung b{auswahl.BLZ, auswahl.Bank, konto->text().trimmed(), auswahl.BIC, iban->text()};
        b.blzVerlassen(m_db);
        QSignalBlocker b1(bank), b2(blz), b3(bic);
        bank->setText(b.bank);
        blz->setText(b.blz);
        bic->setText(b.bic);
    }
    konto->setFocus();
}

void Bankfelder::blzLoeschenClick()
{
    {
        QSignalBlocker b1(blz), b2(bic);
        blz->clear();
        bic->clear();
    }
    liste->setFocus();
}

}
