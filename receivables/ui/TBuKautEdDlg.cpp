/*
 * Edits one row of a deposit ledger dataset in a modal window. The fields are not bound to the
 * dataset: the row is copied into them before the window opens and written back only on OK, when
 * Kaution saves it. Both entry points put the row into an editable state first and return true
 * only after a successful save. Any other way out goes through reject(), which discards the
 * pending edit. The dataset is held by reference and must outlive the dialog.
 */
#include "receivables/ui/TBuKautEdDlg.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Kaution.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TBuKautEdDlg::TBuKautEdDlg(Dataset& buchungen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_buchungen(buchungen)
{
    setObjectName(QStringLiteral("BuKautEdDlg"));
    setWindowTitle(QStringLiteral("Kautionseintrag"));
    m_datum = new Datumsfeld(this);
    m_datum->setObjectName(QStringLiteral("cxDBDateEdit1"));
    m_text = Fensterteile::auswahlliste(this, QStringLiteral("cxDBComboBox1"), 50);
    m_text->addItems({QStringLiteral("Einzahlung"), QStringLiteral("Zinsen"), QStringLiteral("ZaSt."), QStringLiteral("Soli")});
    m_betrag = new TNumberEdit(this);
    m_betrag->setObjectName(QStringLiteral("cxDBCurrencyEdit1"));
    m_betrag->setDisplayFormat(QStringLiteral("#,##0.00"));
    m_einzahlung = new QCheckBox(QStringLiteral("Kautionszahlung des Mieters"), this);
    m_einzahlung->setObjectName(QStringLiteral("cxDBCheckBox1"));
    // The casts give the list one element type. Only widgets are registered here, which
    // eventFilter() relies on when it casts the object back.
    for (QWidget* w : {static_cast<QWidget*>(m_datum), static_cast<QWidget*>(m_text)})
        w->installEventFilter(this);

    auto* felder = new QGridLayout;
    felder->addWidget(new QLabel(QStringLiteral("Datum:"), this), 0, 0);
    felder->addWidget(m_datum, 0, 1);
    felder->addWidget(new QLabel(QStringLiteral("Text:"), this), 1, 0);
    felder->addWidget(m_text, 1, 1, 1, 2);
    felder->addWidget(new QLabel(QStringLiteral("Betrag:"), this), 2, 0);
    felder->addWidget(m_betrag, 2, 1);
    felder->addWidget(m_einzahlung, 3, 1, 1, 2);
    felder->setColumnStretch(2, 1);
    auto* hinweis = new QLabel(
        QStringLiteral("Hinweis: Abzügliche Positionen müssen mit einem Minus (-) im Feld Betrag eingegeben werden."), this);
    hinweis->setObjectName(QStringLiteral("HinweisLabel"));
    hinweis->setWordWrap(true);

    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 121);
    m_speichern = leiste.ok;
    auto* l = new QVBoxLayout(this);
    l->addLayout(leiste.layout);
    l->addLayout(felder);
    l->addWidget(hinweis);
    l->addStretch(1);
    setFixedSize(470, 250);
    connect(leiste.ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(leiste.abbruch, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

bool TBuKautEdDlg::Neu(int onr, int knr)
{
    Kaution::eintragAnfuegen(m_buchungen, onr, knr);
    return ausfuehren();
}

// Needs a current row; the ledger window checks for an empty list before calling.
bool TBuKautEdDlg::Bearbeiten()
{
    m_buchungen.edit();
    return ausfuehren();
}

bool TBuKautEdDlg::ausfuehren()
{
    laden();
    return exec() == QDialog::Accepted;
}

// Null columns are harmless: a null date becomes an invalid QDate and a null amount 0.0. Only "J"
// ticks the box; "N", an empty value or anything else leaves it clear.
void TBuKautEdDlg::laden()
{
    m_datum->setDatum(m_buchungen.value(QStringLiteral("DATUM")).toDate());
    m_text->setCurrentText(Fensterteile::feld(m_buchungen, QStringLiteral("TEXT")));
    m_betrag->setValue(m_buchungen.value(QStringLiteral("BETRAG")).toDouble());
    m_einzahlung->setChecked(Fensterteile::feld(m_buchungen, QStringLiteral("EINZAHLUNG")) == QLatin1String("J"));
}

void TBuKautEdDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_text->setFocus();
}

bool TBuKautEdDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

void TBuKautEdDlg::OKBtnClick()
{
    // The order counts: focus leaves the field being edited, the typed amount is parsed, and only
    // then are the values read.
    m_speichern->setFocus();
    m_betrag->ParseText();
    if (!m_datum->gueltig()) {
        MsgDlg(QStringLiteral("Bitte ein gültiges Datum eingeben."), MsgKind::Information);
        m_datum->setFocus();
        return;
    }
    // An empty date is stored as null, not as an invalid QDate.
    m_buchungen.setValue(QStringLiteral("DATUM"), m_datum->leer() ? QVariant() : QVariant(m_datum->datum()));
    Fensterteile::setzen(m_buchungen, QStringLiteral("TEXT"), m_text->currentText().trimmed());
    // The sign is taken as typed: a deduction entered as -150 is written as -150.
    m_buchungen.setValue(QStringLiteral("BETRAG"), m_betrag->Value());
    m_buchungen.setValue(QStringLiteral("EINZAHLUNG"), m_einzahlung->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    // accept() is reached only if saving did not throw, so a failed save leaves the window open
    // for another try.
    try {
        Kaution::eintragSpeichern(m_buchungen);
    } catch (const DbError& f) {
        // The unit of work is undone; the entry stays in the editor.
        MsgDlg(f.isLockConflict() ? kMsgDatensatzGesperrt : f.message(), MsgKind::Error);
        return;
    }
    accept();
}

void TBuKautEdDlg::CancelBtnClick()
{
    reject();
}

// Esc and the window's close box also end here, so the edit is cancelled on those ways out too.
void TBuKautEdDlg::reject()
{
    if (m_buchungen.isEditing())
        m_buchungen.cancel();
    QDialog::reject();
}

}
