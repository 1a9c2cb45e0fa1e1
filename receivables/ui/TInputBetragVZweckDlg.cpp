/*
 * Lets the user overwrite an amount, a booking text or a transfer purpose, each of them only if
 * its check box is ticked. Execute fills the amount, runs the dialog modally and hands the amount
 * back; the ticks and texts stay in the public widgets for the caller. "Speichern" leads to
 * OKBtnClick, which gathers the widgets into an Eingabe and closes the dialog only if fehler
 * returns an empty string. Because fehler is static and sees nothing but the Eingabe, the rules
 * can be checked without a window.
 */
#include "receivables/ui/TInputBetragVZweckDlg.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TInputBetragVZweckDlg::TInputBetragVZweckDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("InputBetragVZweckDlg"));
    setWindowTitle(QStringLiteral("Neuen Betrag eingeben"));
    BetragCheckBox = new QCheckBox(QStringLiteral("Betrag ändern in"), this);
    BetragCheckBox->setObjectName(QStringLiteral("BetragCheckBox"));
    m_betrag = new TNumberEdit(this);
    m_betrag->setObjectName(QStringLiteral("NumberEdit1"));
    m_betrag->setDisplayFormat(QStringLiteral(",0.00"));
    m_betrag->setFixedWidth(140);
    BuTextCheckBox = new QCheckBox(QStringLiteral("Buchungstext ändern in"), this);
    BuTextCheckBox->setObjectName(QStringLiteral("BuTextCheckBox"));
    Edit1 = Fensterteile::edit(this, QStringLiteral("Edit1"), 50);
    cbVZweckEdit = new QCheckBox(QStringLiteral("Verwendungszweck ändern in"), this);
    cbVZweckEdit->setObjectName(QStringLiteral("cbVZweckEdit"));
    // A purpose line of a transfer holds 27 characters; further keys are dropped.
    edVZweck1 = Fensterteile::edit(this, QStringLiteral("edVZweck1"), 27);
    edVZweck2 = Fensterteile::edit(this, QStringLiteral("edVZweck2"), 27);

    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 0);
    leiste.hilfe->hide();
    m_speichern = leiste.ok;
    auto* g = new QGridLayout;
    g->addWidget(BetragCheckBox, 0, 0);
    g->addWidget(m_betrag, 0, 1, Qt::AlignLeft);
    g->addWidget(BuTextCheckBox, 1, 0);
    g->addWidget(Edit1, 1, 1);
    g->addWidget(cbVZweckEdit, 2, 0);
    g->addWidget(edVZweck1, 2, 1);
    g->addWidget(edVZweck2, 3, 1);
    g->setColumnMinimumWidth(1, 260);
    auto* l = new QVBoxLayout(this);
    l->addLayout(leiste.layout);
    l->addLayout(g);
    // The window follows its size hint, so it shrinks when the caller hides the rows it does not
    // offer.
    l->setSizeConstraint(QLayout::SetFixedSize);
    connect(leiste.ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(leiste.abbruch, &QPushButton::clicked, this, &QDialog::reject);
    TVars::ApplyVistaLook(this);
}

// The first rule that fails supplies the message. With nurPositiv set, an amount of -5 is refused;
// without it, -5 passes.
QString TInputBetragVZweckDlg::fehler(const Eingabe& e)
{
    if (!e.betrag && !e.text && !e.zweck)
        return QStringLiteral("Bitte mindestens eine zu ändernde Position anklicken.");
    if (e.betrag) {
        if (e.nurPositiv && e.wert < 0)
            return QStringLiteral("Geben Sie bitte einen Betrag grösser gleich Null ein.");
        if (e.wert == 0.0)
            return QStringLiteral("Geben Sie bitte einen Betrag ein.");
        return {};
    }
    if (e.text && e.buText.trimmed().isEmpty())
        return QStringLiteral("Geben Sie bitte einen neuen Text ein.");
    // One filled purpose line is enough; blanks alone count as empty.
    if (e.zweck && e.zweck1.trimmed().isEmpty() && e.zweck2.trimmed().isEmpty())
        return QStringLiteral("Geben Sie bitte einen neuen Verwendungszweck ein.");
    return {};
}

void TInputBetragVZweckDlg::OKBtnClick()
{
    // Taking the focus away ends the editing in the current field. ParseText then turns the typed
    // text into the value and ShowValue displays it, both before Value() is read below.
    m_speichern->setFocus();
    m_betrag->ParseText();
    m_betrag->ShowValue();
    Eingabe e;
    // A box the caller has hidden counts as not ticked, even if it is checked. isVisibleTo asks
    // about the box relative to the dialog, so the answer is also right while the dialog itself is
    // not on screen.
    e.betrag = BetragCheckBox->isVisibleTo(this) && BetragCheckBox->isChecked();
    e.text = BuTextCheckBox->isVisibleTo(this) && BuTextCheckBox->isChecked();
    e.zweck = cbVZweckEdit->isVisibleTo(this) && cbVZweckEdit->isChecked();
    e.wert = m_betrag->Value();
    e.nurPositiv = m_nurPositiv;
    e.buText = Edit1->text();
    e.zweck1 = edVZweck1->text();
    e.zweck2 = edVZweck2->text();
    const QString f = fehler(e);
    if (!f.isEmpty()) {
        MsgDlg(f, MsgKind::Information);
        // Tests the cases in the same order as fehler, so that the focus lands on the field the
        // message speaks of. A new rule there needs its counterpart here.
        QWidget* feld = !e.betrag && !e.text && !e.zweck ? static_cast<QWidget*>(BetragCheckBox)
            : e.betrag                                    ? static_cast<QWidget*>(m_betrag)
            : e.text && e.buText.trimmed().isEmpty()      ? static_cast<QWidget*>(Edit1)
                                                          : static_cast<QWidget*>(edVZweck1);
        feld->setFocus();
        return;
    }
    accept();
}

// Amount is written back after a cancel as well, so a caller must look at the return value before
// using it.
bool TInputBetragVZweckDlg::Execute(double& Amount, bool NonNegativeOnly)
{
    m_nurPositiv = NonNegativeOnly;
    m_betrag->setValue(Amount);
    m_betrag->ShowValue();
    m_betrag->setFocus();
    const bool ok = exec() == QDialog::Accepted;
    m_betrag->ParseText();
    Amount = m_betrag->Value();
    return ok;
}

}
