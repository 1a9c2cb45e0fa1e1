/*
 * Lets the user enter a transfer on a booking row that the caller owns and has prepared. The
 * caller fills the bank boxes first; showing the dialog then loads date, voucher number and amount
 * from the row. Confirming checks the input and writes those three values back, without posting
 * the row. Banks, text and statement numbers are not written; the caller fetches them through the
 * getters after acceptance. The statement fields follow the chosen target account.
 */
#include "accounting/ui/TUmbuchDlg.h"
#include "accounting/Umbuchung.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/ui/TNumberEdit.h"
#include "core/ui/DialogBar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace domv {

TUmbuchDlg::TUmbuchDlg(Dataset& buchung, QWidget* parent)
    : QDialog(parent)
    , m_buchung(buchung)
{
    setObjectName(QStringLiteral("UmbuchDlg"));
    setWindowTitle(QStringLiteral("Umbuchung von Bestandskonto auf Bestandskonto"));
    // Without an entry in the ini file the statement numbers stay off. KAuszugFelder reads the
    // member on every call, so a value set before showing still takes effect.
    MitKAuszug = IniFile(TVars::DomvIniFileName()).readBool(QStringLiteral("Voreinstellungen"), QStringLiteral("KauszugNr"), false);
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* umbuchen = addBarButton(bar, this, QStringLiteral("UmbuchenBtn"), QStringLiteral("&Umbuchen"));
    auto* abbruch = addBarButton(bar, this, QStringLiteral("AbbruchBtn"), QStringLiteral("&Abbruch"));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HilfeBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    main->addLayout(bar);

    auto* g = new QGridLayout;
    m_datum = new QDateEdit(this);
    m_datum->setObjectName(QStringLiteral("DatumEdit"));
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_datum->setCalendarPopup(true);
    m_belegNr = new QLineEdit(this);
    m_belegNr->setObjectName(QStringLiteral("BelegNrEdit"));
    // The upper limit has nine digits and fits an int, so the toInt() in umbuchenClick can't
    // overflow.
    m_belegNr->setValidator(new QIntValidator(0, 999999999, m_belegNr));
    m_belegNr->setMaximumWidth(100);
    m_betrag = new TNumberEdit(this);
    m_betrag->setObjectName(QStringLiteral("BetragEdit"));
    m_betrag->setMaximumWidth(130);
    m_von = new QComboBox(this);
    m_von->setObjectName(QStringLiteral("VonBankCBox"));
    m_auf = new QComboBox(this);
    m_auf->setObjectName(QStringLiteral("AufBankCBox"));
    m_text = new QComboBox(this);
    m_text->setObjectName(QStringLiteral("BTextCBox"));
    m_text->setEditable(true);
    m_text->lineEdit()->setMaxLength(70);
    m_text->setMinimumWidth(320);
    m_nrLabel = new QLabel(QStringLiteral("K-Auszugs-Nr.:"), this);
    m_nr = new QSpinBox(this);
    m_nr->setObjectName(QStringLiteral("KAuszugNrEdit"));
    m_nr->setRange(0, 999999);
    m_blattLabel = new QLabel(QStringLiteral("Blatt:"), this);
    m_blatt = new QSpinBox(this);
    m_blatt->setObjectName(QStringLiteral("KAuszugBlattEdit"));
    m_blatt->setRange(0, 32767);
    g->addWidget(new QLabel(QStringLiteral("Datum:"), this), 0, 0);
    g->addWidget(m_datum, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Beleg-Nr.:"), this), 0, 2);
    g->addWidget(m_belegNr, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Betrag:"), this), 1, 0);
    g->addWidget(m_betrag, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Von Konto:"), this), 2, 0);
    g->addWidget(m_von, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Auf Konto:"), this), 3, 0);
    g->addWidget(m_auf, 3, 1, 1, 3);
    g->addWidget(m_nrLabel, 4, 0);
    g->addWidget(m_nr, 4, 1);
    g->addWidget(m_blattLabel, 4, 2);
    g->addWidget(m_blatt, 4, 3);
    g->addWidget(new QLabel(QStringLiteral("Text:"), this), 5, 0);
    g->addWidget(m_text, 5, 1, 1, 3);
    main->addLayout(g);

    connect(umbuchen, &QPushButton::clicked, this, &TUmbuchDlg::umbuchenClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(173); });
    connect(m_von, &QComboBox::currentIndexChanged, this, &TUmbuchDlg::KAuszugFelder);
    connect(m_auf, &QComboBox::currentIndexChanged, this, &TUmbuchDlg::KAuszugFelder);
    // The two bank boxes are left out, so Enter keeps its normal handling there.
    for (QWidget* w : {static_cast<QWidget*>(m_datum), static_cast<QWidget*>(m_belegNr), static_cast<QWidget*>(m_betrag),
                       static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_nr), static_cast<QWidget*>(m_blatt)})
        w->installEventFilter(this);
    // Ties the window to its layout's size hint, so it shrinks and grows when KAuszugFelder hides
    // or shows the statement row.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Both lists must run in parallel, because a box index is used directly as the position in
// nummern.
void TUmbuchDlg::setBanken(const QStringList& texte, const QList<int>& nummern)
{
    m_nummern = nummern;
    for (QComboBox* c : {m_von, m_auf}) {
        // Clearing and filling change the current index, and each change would run KAuszugFelder
        // with a half-filled box.
        QSignalBlocker b(c);
        c->clear();
        c->addItems(texte);
        // Adding items to an empty box selects the first one. Resetting to -1 leaves both accounts
        // open until they are chosen.
        c->setCurrentIndex(-1);
    }
}

// Call this after setBanken, which clears the selection. The signal is blocked because showEvent
// updates the statement fields anyway.
void TUmbuchDlg::setVonIndex(int index)
{
    const QSignalBlocker b(m_von);
    m_von->setCurrentIndex(index);
}

// Translates the selection into a bank number: with the numbers 3, 7, 9, index 1 gives 7. No
// selection, or an index beyond the list, gives -1.
int TUmbuchDlg::bankAus(const QComboBox* box) const
{
    const int i = box->currentIndex();
    return i >= 0 && i < m_nummern.size() ? m_nummern[i] : -1;
}

int TUmbuchDlg::vonBank() const { return bankAus(m_von); }
int TUmbuchDlg::aufBank() const { return bankAus(m_auf); }
QString TUmbuchDlg::text() const { return m_text->currentText().trimmed(); }
int TUmbuchDlg::kauszugNr() const { return m_nr->value(); }
int TUmbuchDlg::kauszugBlatt() const { return m_blatt->value(); }

// Loads the fields on showing rather than in the constructor, so the row's values at that moment
// count. A closed dataset leaves date, voucher number and amount as they are.
void TUmbuchDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_text->clear();
    m_text->addItems(Umbuchung::texte(Vars ? Vars->UBuTexteListe : QStringList()));
    // Preselects the last text; an empty list gives -1, which means no selection.
    m_text->setCurrentIndex(m_text->count() - 1);
    setWindowTitle(QStringLiteral("Umbuchung oder Auszahlung (z.B. Bank an Kasse)"));
    if (m_buchung.isOpen()) {
        m_datum->setDate(m_buchung.value(QStringLiteral("DATUM")).toDate());
        const QVariant beleg = m_buchung.value(QStringLiteral("BELEGNR"));
        // A null voucher number becomes an empty field, and umbuchenClick turns an empty field
        // back into null, so "none" stays distinct from 0.
        m_belegNr->setText(beleg.isNull() ? QString() : beleg.toString());
        m_betrag->setText(formatFloat(QStringLiteral(",0.00"), m_buchung.value(QStringLiteral("BETRAG")).toDouble()));
        m_betrag->ParseText();
    }
    KAuszugFelder();
    TVars::ApplyVistaLook(this); // the current skin's background
    m_datum->setFocus();
}

// Runs on showing and on a change of either bank box, but only the target account decides which
// fields appear and what they contain.
void TUmbuchDlg::KAuszugFelder()
{
    const Umbuchung::KAuszug k = Umbuchung::kauszugFelder(m_buchung.database(), aufBank(), MitKAuszug);
    for (QWidget* w : {static_cast<QWidget*>(m_nrLabel), static_cast<QWidget*>(m_nr), static_cast<QWidget*>(m_blattLabel),
                       static_cast<QWidget*>(m_blatt)})
        w->setVisible(k.sichtbar);
    // Proposes number and sheet only with a target chosen and the setting on; otherwise the hidden
    // or visible boxes keep their values. A proposal replaces what was typed before.
    if (MitKAuszug && aufBank() >= 0) {
        m_nr->setValue(k.nr);
        m_blatt->setValue(k.blatt);
    }
}

// Nothing is written until the check passes; on an error message the dialog stays open with the
// input intact. An account that is not chosen reaches the check as -1.
void TUmbuchDlg::umbuchenClick()
{
    m_betrag->ParseText();
    const QString fehler = Umbuchung::pruefen(m_betrag->Value(), vonBank(), aufBank());
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        // An amount of zero puts the cursor into the amount field; after other errors the focus is
        // not moved.
        if (m_betrag->Value() == 0.0)
            m_betrag->setFocus();
        return;
    }
    // Values can only be set while the row is in edit or insert state. In any other state the
    // dialog still accepts, but leaves the row unchanged.
    if (m_buchung.isEditing()) {
        m_buchung.setValue(QStringLiteral("DATUM"), m_datum->date());
        m_buchung.setValue(QStringLiteral("BELEGNR"), m_belegNr->text().isEmpty() ? QVariant() : QVariant(m_belegNr->text().toInt()));
        m_buchung.setValue(QStringLiteral("BETRAG"), m_betrag->Value());
    }
    accept();
}

// Returning true ends the handling of the key, so an Enter used for moving on doesn't also reach
// the field or trigger the dialog's default button. All other events take the normal path.
bool TUmbuchDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        if (TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
            return true;
    return QDialog::eventFilter(o, e);
}

}
