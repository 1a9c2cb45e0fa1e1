// Input aids of the unit dialog: the tenant's bank fields and the address copy.
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "masterdata/Adresskopie.h"
#include "masterdata/BankOrte.h"
#include "masterdata/Bankverbindung.h"
#include "masterdata/Eigentuemer.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TEStammDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace domv {

void TEStammDlg::BewAdrClipBoarsSpeedButtonClick()
{
    uebernehmen(m_bewohner);
    auto f = [this](const char* spalte) { return Fensterteile::feld(m_bewohner, QString::fromLatin1(spalte)); };
    const Adresskopie::Person p1{f("BANREDE"), f("BTITEL"), f("BVNAME"), f("BNAME"), f("BZUSATZ"), f("BSTR"), f("BPLZORT")};
    const QString text = f("BNAME2").isEmpty()
        ? Adresskopie::einzeln(p1)
        : Adresskopie::zwei(p1, {f("BANREDE2"), f("BTITEL2"), f("BVNAME2"), f("BNAME2"), f("BZUSATZ2"), f("BSTR2"), f("BPLZORT2")});
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void TEStammDlg::CopyEigClipBoardSpeedButtonClick()
{
    if (!m_eigadr.isOpen() || m_eigadr.isEmpty())
        return;
    auto f = [this](const char* spalte) { return Fensterteile::feld(m_eigadr, QString::fromLatin1(spalte)); };
    const Adresskopie::Person p1{f("EANREDE"), f("ETITEL"), f("EVNAME"), f("ENAME"), f("EZUSATZ"), f("ESTR"), f("EPLZORT")};
    const QString text = f("ENAME2").isEmpty()
        ? Adresskopie::einzeln(p1)
        : Adresskopie::zwei(p1, {f("EANREDE2"), f("ETITEL2"), f("EVNAME2"), f("ENAME2"), {}, {}, {}});
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void TEStammDlg::eingabehilfenVerbinden()
{
    // The owner person's address to the clipboard, below the owner's data.
    if (auto* g = qobject_cast<QGridLayout*>(m_eigAdrBox->layout())) {
        auto* kopie = new QPushButton(QStringLiteral("Adresse kopieren"), m_eigAdrBox);
        kopie->setObjectName(QStringLiteral("CopyEigClipBoardSpeedButton"));
        kopie->setAutoDefault(false);
        kopie->setToolTip(QStringLiteral("Adresse in die Zwischenablage kopieren. Kann in andere Programme wie z.B. MS-Word mit Strg-V "
                                         "eingefügt werden."));
        connect(kopie, &QPushButton::clicked, this, [this] { CopyEigClipBoardSpeedButtonClick(); });
        g->addWidget(kopie, g->rowCount(), 0, 1, 2, Qt::AlignLeft);
    }
    for (QLineEdit* feld : {m_blz, m_konto, m_bic, m_iban})
        connect(feld, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this, feld] { bankFeldVerlassen(feld); }));
    struct Paar {
        QComboBox* box;
        QComboBox* zwilling;
        QStringList* liste;
    };
    for (const Paar& p : {Paar{m_anrede, m_anrede2, &Vars->AnredeListe}, Paar{m_anrede2, m_anrede, &Vars->AnredeListe},
                          Paar{m_titel, m_titel2, &Vars->TitelListe}, Paar{m_titel2, m_titel, &Vars->TitelListe},
                          Paar{m_brief, m_brief2, &Vars->BAnredeListe}, Paar{m_brief2, m_brief, &Vars->BAnredeListe},
                          Paar{m_art, nullptr, &Vars->EArtListe}, Paar{m_eigArt, nullptr, &Vars->EArtListe}}) {
        if (!p.box || !p.box->isEditable())
            continue;
        connect(p.box->lineEdit(), &QLineEdit::editingFinished, this, [this, p] { lernen(p.box, p.zwilling, *p.liste); });
    }
}

void TEStammDlg::lernen(QComboBox* box, QComboBox* zwilling, QStringList& liste)
{
    const QString wert = box->currentText().trimmed();
    if (m_laden || wert.isEmpty() || box->findText(wert, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
        return;
    for (QComboBox* b : {box, zwilling})
        if (b && b->findText(wert, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
            QSignalBlocker block(b);
            const QString text = b->currentText();
            b->addItem(wert);
            b->setEditText(text);
        }
    if (!liste.contains(wert))
        liste << wert;
}

void TEStammDlg::bankFeldVerlassen(QLineEdit* feld)
{
    if (m_laden)
        return;
    if (feld == m_konto && m_konto->text().contains(u' ')) {
        QSignalBlocker block(m_konto);
        m_konto->setText(QString(m_konto->text()).remove(u' '));
    }
    const QString blz = BankOrte::blzText(m_blz->text());
    Bankverbindung b{blz, m_bank->text().trimmed(), m_konto->text().trimmed(), m_bic->text(), m_iban->text()};
    Bankverbindung::Fokus fokus = Bankverbindung::Fokus::Weiter;
    if (feld == m_blz) {
        if (Eigentuemer::blzUnvollstaendig(b.blz, Land)) {
            MsgDlg(Eigentuemer::kMsgBLZUnvollstaendig, MsgKind::Information);
            QTimer::singleShot(0, m_blz, [this] { m_blz->setFocus(); });
            return;
        }
        if (!b.blz.isEmpty())
            b.blzVerlassen(m_db);
    } else if (feld == m_bic) {
        fokus = b.bicVerlassen(m_db);
    } else if (feld == m_iban) {
        fokus = b.ibanVerlassen(m_db);
    }
    // The IBAN is derived from bank code and account number only when it is missing.
    if ((feld == m_blz || feld == m_konto) && b.iban.trimmed().isEmpty())
        b.kontoVerlassen(m_db);
    const QList<QPair<QLineEdit*, QString>> werte = {{m_bank, b.bank}, {m_bic, b.bic}, {m_iban, b.iban}};
    for (const auto& [edit, wert] : werte)
        if (edit->text() != wert) {
            QSignalBlocker block(edit);
            edit->setText(wert);
        }
    if (fokus == Bankverbindung::Fokus::Zurueck)
        QTimer::singleShot(0, feld, [feld] { feld->setFocus(); });
}

}
