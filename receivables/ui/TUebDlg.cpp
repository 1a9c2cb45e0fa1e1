/*
 * Edits one transfer order, new or existing, directly in the current row of a dataset shared with
 * the caller. ExecuteNew and ExecuteEdit put the row into its starting state and run the dialog
 * modally; showEvent then fills the controls from the row. After that the row is the meeting
 * point: handlers first write the controls into it with felderUebernehmen, change it, and show it
 * again with felderZeigen. OK checks the row, stores it and commits, while the other ways out
 * cancel the edit. Vars->AktBankNr carries the payer account between the bank box and the payer
 * lookup.
 */
#include "receivables/ui/TUebDlg.h"
#include "core/BankIdent.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/BankOrte.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TBankListDlg.h"
#include "receivables/Ueberweisung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {

// Null and blank-only values both read as an empty string, so the callers need not tell them
// apart.
QString text(const Dataset& ds, const QString& feld)
{
    const QVariant v = ds.value(feld);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Writes a control's text into the row only when it differs from the stored
// value, so that an unchanged value stays exactly as stored.
void schreiben(Dataset& ds, const QString& feld, const QString& wert)
{
    // Both sides are compared trimmed: a stored "Miete " shown as "Miete" counts as unchanged and
    // keeps its blank. A control that was emptied stores null, not an empty string.
    const QString t = wert.trimmed();
    if (t != text(ds, feld))
        ds.setValue(feld, t.isEmpty() ? QVariant() : QVariant(t));
}

QComboBox* zweckBox(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    // Typed text stays in the edit line; with Qt's default policy, Return would add it to the
    // suggestions.
    c->setInsertPolicy(QComboBox::NoInsert);
    // The 28th character cannot be typed; backspace always passes.
    c->lineEdit()->setMaxLength(Ueberweisung::kZweckBreite);
    c->setMinimumWidth(260);
    return c;
}

}

// The dialog holds the dataset by reference, so the dataset has to outlive it. The database is
// taken from that same dataset, so the commit in OKBtnClick applies to the connection the row
// belongs to.
TUebDlg::TUebDlg(Dataset& auftraege, QWidget* parent)
    : QDialog(parent)
    , m_ds(auftraege)
    , m_db(auftraege.database())
{
    setObjectName(QStringLiteral("UebDlg"));
    setWindowTitle(QStringLiteral("Überweisung"));
    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 188);
    m_ok = leiste.ok;
    m_abbruch = leiste.abbruch;
    leiste.hilfe->setObjectName(QStringLiteral("btnHelp"));

    // Payer: a bank account of the chosen bank code (Modus 3) or the order's payer.
    m_gruppeBankwahl = new QGroupBox(QStringLiteral("Auftraggeber"), this);
    m_gruppeBankwahl->setObjectName(QStringLiteral("GroupBox3"));
    auto* bw = new QHBoxLayout(m_gruppeBankwahl);
    m_bankwahl = new QComboBox(m_gruppeBankwahl);
    m_bankwahl->setObjectName(QStringLiteral("ComboBox1"));
    m_bankwahl->setMinimumWidth(380);
    m_bankSuchen = new QToolButton(m_gruppeBankwahl);
    m_bankSuchen->setObjectName(QStringLiteral("SpeedButton9"));
    m_bankSuchen->setToolTip(QStringLiteral("Bankkonto auswählen "));
    m_bankSuchen->setIcon(QIcon::fromTheme(QStringLiteral("system-search"), style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    bw->addWidget(m_bankwahl, 1);
    bw->addWidget(m_bankSuchen);

    m_gruppeZahler = new QGroupBox(this);
    m_gruppeZahler->setObjectName(QStringLiteral("GroupBox1"));
    auto* zl = new QHBoxLayout(m_gruppeZahler);
    m_zahlerTitel = new QLabel(QStringLiteral("Auftraggeber"), m_gruppeZahler);
    m_zahlerTitel->setObjectName(QStringLiteral("Label11"));
    m_mitZahler = new QCheckBox(QStringLiteral("Auftraggeber"), m_gruppeZahler);
    m_mitZahler->setObjectName(QStringLiteral("CheckBox1"));
    m_mitZahler->setChecked(true);
    m_zahler = new QLabel(m_gruppeZahler);
    m_zahler->setObjectName(QStringLiteral("Label1"));
    m_zahler->setMinimumWidth(380);
    zl->addWidget(m_zahlerTitel);
    zl->addWidget(m_mitZahler);
    zl->addWidget(m_zahler, 1);

    // Payee.
    auto* empfBox = new QGroupBox(QStringLiteral("Empfänger"), this);
    auto* eg = new QGridLayout(empfBox);
    m_empf = Fensterteile::edit(empfBox, QStringLiteral("DBEdit1"), 50);
    m_personWahl = new QPushButton(QStringLiteral("B/E"), empfBox);
    m_personWahl->setObjectName(QStringLiteral("BESpeedButton"));
    m_personWahl->setToolTip(QStringLiteral("Bewohner/Eigentümer auswählen"));
    m_personWahl->setAutoDefault(false);
    m_kontaktWahl = new QPushButton(QStringLiteral("&Lieferant"), empfBox);
    m_kontaktWahl->setObjectName(QStringLiteral("LiefSpeedButton"));
    m_kontaktWahl->setToolTip(QStringLiteral("Lieferantenliste"));
    m_kontaktWahl->setAutoDefault(false);
    auto* empfZeile = new QHBoxLayout;
    empfZeile->addWidget(m_empf, 1);
    empfZeile->addWidget(m_personWahl);
    empfZeile->addWidget(m_kontaktWahl);
    eg->addWidget(Fensterteile::label(empfBox, QStringLiteral("Empfänger:"), m_empf), 0, 0);
    eg->addLayout(empfZeile, 0, 1);

    // The two pages show alternative bank details of the payee. felderZeigen and felderUebernehmen
    // handle the fields of both, so the values on the hidden page are carried along unchanged.
    m_seiten = new QStackedWidget(empfBox);
    m_seiten->setObjectName(QStringLiteral("NotebookBLZBIC"));
    m_seiteBLZ = new QWidget(m_seiten);
    m_seiteBLZ->setObjectName(QStringLiteral("BLZ"));
    auto* bg = new QGridLayout(m_seiteBLZ);
    bg->setContentsMargins(0, 0, 0, 0);
    m_konto = Fensterteile::edit(m_seiteBLZ, QStringLiteral("DBEdit2"), 16);
    m_blz = Fensterteile::edit(m_seiteBLZ, QStringLiteral("DBEdit3"), 10);
    m_bank = Fensterteile::edit(m_seiteBLZ, QStringLiteral("DBEdit4"), 50);
    bg->addWidget(Fensterteile::label(m_seiteBLZ, QStringLiteral("Konto-Nr. Empfängers"), m_konto), 0, 0);
    bg->addWidget(m_konto, 0, 1);
    bg->addWidget(Fensterteile::label(m_seiteBLZ, QStringLiteral("Bankleitzahl"), m_blz), 1, 0);
    bg->addWidget(m_blz, 1, 1);
    bg->addWidget(Fensterteile::label(m_seiteBLZ, QStringLiteral("Bei Kreditinstitut"), m_bank), 2, 0);
    bg->addWidget(m_bank, 2, 1);
    m_seiteBIC = new QWidget(m_seiten);
    m_seiteBIC->setObjectName(QStringLiteral("BIC"));
    auto* ig = new QGridLayout(m_seiteBIC);
    ig->setContentsMargins(0, 0, 0, 0);
    m_iban = Fensterteile::edit(m_seiteBIC, QStringLiteral("DBEditIBAN"), 34);
    m_bic = Fensterteile::edit(m_seiteBIC, QStringLiteral("DBEdit7"), 11);
    ig->addWidget(Fensterteile::label(m_seiteBIC, QStringLiteral("IBAN "), m_iban), 0, 0);
    ig->addWidget(m_iban, 0, 1);
    ig->addWidget(Fensterteile::label(m_seiteBIC, QStringLiteral("BIC"), m_bic), 1, 0);
    ig->addWidget(m_bic, 1, 1);
    ig->setRowStretch(2, 1);
    m_seiten->addWidget(m_seiteBLZ);
    m_seiten->addWidget(m_seiteBIC);
    eg->addWidget(m_seiten, 1, 0, 1, 2);

    m_betrag = new TNumberEdit(empfBox);
    m_betrag->setObjectName(QStringLiteral("DBEdit5"));
    m_betrag->setDisplayFormat(QStringLiteral(",0.00"));
    m_betrag->setMaximumWidth(140);
    m_waehrung = new QLabel(empfBox);
    m_waehrung->setObjectName(QStringLiteral("Label2"));
    m_datum = new QDateEdit(empfBox);
    m_datum->setObjectName(QStringLiteral("cxDBDateEdit1"));
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_datum->setCalendarPopup(true);
    auto* betragZeile = new QHBoxLayout;
    betragZeile->addWidget(m_betrag);
    betragZeile->addWidget(m_waehrung);
    betragZeile->addStretch(1);
    betragZeile->addWidget(Fensterteile::label(empfBox, QStringLiteral("Datum"), m_datum));
    betragZeile->addWidget(m_datum);
    eg->addWidget(Fensterteile::label(empfBox, QStringLiteral("Betrag:"), m_betrag), 2, 0);
    eg->addLayout(betragZeile, 2, 1);

    m_zweck1 = zweckBox(empfBox, QStringLiteral("DBVZweck1CBox"));
    m_zweck2 = zweckBox(empfBox, QStringLiteral("DBVZweck2CBox"));
    // Without Vars the two boxes simply offer no suggestions; free text can still be entered.
    if (Vars) {
        m_zweck1->addItems(Vars->ABuTexteListe);
        m_zweck2->addItems(Vars->EBuTexteListe);
    }
    eg->addWidget(Fensterteile::label(empfBox, QStringLiteral("Verwendungszweck (max. 27 Zeichen)"), m_zweck1), 3, 0, 1, 2);
    eg->addWidget(m_zweck1, 4, 0, 1, 2);
    eg->addWidget(m_zweck2, 5, 0, 1, 2);
    eg->setColumnMinimumWidth(1, 380);

    m_gruppeZuordnung = new QGroupBox(QStringLiteral("Umsatz zuordnen zu:"), this);
    m_gruppeZuordnung->setObjectName(QStringLiteral("GroupBox4"));
    auto* zu = new QHBoxLayout(m_gruppeZuordnung);
    m_zuordnung = new QLabel(m_gruppeZuordnung);
    m_zuordnung->setObjectName(QStringLiteral("LiefLabel"));
    zu->addWidget(m_zuordnung, 1);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste.layout);
    lay->addWidget(m_gruppeBankwahl);
    lay->addWidget(m_gruppeZahler);
    lay->addWidget(empfBox);
    lay->addWidget(m_gruppeZuordnung);
    // Fixed size: every resize is refused.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, &TUebDlg::reject);
    connect(m_personWahl, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BESpeedButtonClick(); }));
    connect(m_kontaktWahl, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { LiefSpeedButtonClick(); }));
    // Uses clicked, which setChecked does not emit, so ExecuteNew and ExecuteEdit can preset the
    // box without triggering a payer lookup before the dialog is shown.
    connect(m_mitZahler, &QCheckBox::clicked, this, Fensterteile::geschuetzt(this, [this] { AuftraggeberLaden(); }));
    // currentIndexChanged also fires when code changes the index. The signal blockers in this
    // class and the m_gezeigt test in ComboBox1Change keep such changes from being taken for a
    // choice by the user.
    connect(m_bankwahl, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { ComboBox1Change(); }));
    connect(m_bankSuchen, &QToolButton::clicked, this, Fensterteile::geschuetzt(this, [this] { SpeedButton9Click(); }));
    // Bank code and BIC share one handler, because either entry can help to complete the bank
    // details.
    for (QLineEdit* e : {m_blz, m_bic})
        connect(e, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] { DBEdit3Exit(); }));
    connect(m_iban, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] { DBEditIBANExit(); }));
    m_datum->installEventFilter(this);
    TVars::ApplyVistaLook(this);
}

// The texts and numbers must be parallel: entry i of the box stands for nummern[i]. Signals are
// blocked because refilling the box changes its index while the old numbers are still in place.
void TUebDlg::setBankListe(const QStringList& texte, const QList<int>& nummern, const QString& bankleitzahl)
{
    const QSignalBlocker b(m_bankwahl);
    m_bankwahl->clear();
    m_bankwahl->addItems(texte);
    m_bankNummern = nummern;
    m_bankleitzahl = bankleitzahl;
}

// Takes effect at the next showing, where showEvent reads the flag.
void TUebDlg::setAuswahlVerborgen(bool verborgen)
{
    m_auswahlVerborgen = verborgen;
}

// Returns -1 when nothing is selected or the index has no number. With the numbers 4 and 9, index
// 1 gives 9 and index -1 gives -1; callers test for >= 0 before using the result as a bank
// account.
int TUebDlg::gewaehlteBank() const
{
    const int i = m_bankwahl->currentIndex();
    return i >= 0 && i < m_bankNummern.size() ? m_bankNummern[i] : -1;
}

// Modus 0 shows the bank code page even when SEPAFormat is set; in the other modes SEPAFormat
// decides.
bool TUebDlg::sepaSeite() const
{
    return SEPAFormat && Modus != 0;
}

// Returns true when the dialog was accepted. In Modus 4 no row is appended, and the defaults go
// into the row the dataset already stands on, so the caller has to have prepared it.
bool TUebDlg::ExecuteNew()
{
    if (Modus != 4) {
        if (!m_ds.isOpen())
            m_ds.open();
        m_ds.append();
    }
    m_ds.setValue(QStringLiteral("DATUM"), QDate::currentDate());
    // In Modus 3 the payer account is not settled yet: showEvent selects the first entry of the
    // bank box and passes its number on through Vars->AktBankNr.
    if (Modus != 3 && Vars)
        m_ds.setValue(QStringLiteral("BANKNR"), Vars->AktBankNr);
    m_ds.setValue(QStringLiteral("DRUCKEN"), QStringLiteral("J"));
    m_ds.setValue(QStringLiteral("AART"), 1);
    m_neu = true;
    m_mitZahler->setChecked(true);
    // ExecuteEdit disables these controls, and the same dialog object can serve both, so they have
    // to be enabled again here. The casts give the list one common element type.
    for (QWidget* w : {static_cast<QWidget*>(m_personWahl), static_cast<QWidget*>(m_kontaktWahl), static_cast<QWidget*>(m_betrag)})
        w->setEnabled(true);
    const bool ok = exec() == QDialog::Accepted;
    // The dataset is shared, so an edit still open after the dialog has closed is discarded here
    // and does not pass to the next user of the row.
    if (m_ds.isEditing())
        m_ds.cancel();
    return ok;
}

// A closed or empty dataset gives false without showing the dialog, since there is no row to edit.
bool TUebDlg::ExecuteEdit()
{
    if (!m_ds.isOpen() || m_ds.isEmpty())
        return false;
    m_ds.edit();
    m_neu = false;
    // The payee pickers and the amount are locked for an existing order. felderUebernehmen tests
    // whether the amount control is enabled, so the stored BETRAG stays untouched as well.
    for (QWidget* w : {static_cast<QWidget*>(m_personWahl), static_cast<QWidget*>(m_kontaktWahl), static_cast<QWidget*>(m_betrag)})
        w->setEnabled(false);
    // Must be set before exec, because showEvent looks up the payer and reads this box in Modus 0.
    // An order without a payer account opens with the box cleared.
    if (Modus != 3)
        m_mitZahler->setChecked(!text(m_ds, QStringLiteral("AGEBERKONTO")).isEmpty());
    const bool ok = exec() == QDialog::Accepted;
    if (m_ds.isEditing())
        m_ds.cancel();
    return ok;
}

void TUebDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // While this is false, ComboBox1Change does nothing, so preparing the bank box is not taken
    // for a choice by the user.
    m_gezeigt = false;
    GespeicherteANR = -1;
    m_blz->setInputMask(BankOrte::blzMaske(Land));
    // Has to come before AuftraggeberLaden, which first writes the controls into the row. In the
    // reverse order, the texts of the previously shown order would end up in this one.
    felderZeigen();
    m_seiten->setCurrentWidget(sepaSeite() ? m_seiteBIC : m_seiteBLZ);
    m_gruppeBankwahl->setVisible(Modus == 3);
    m_gruppeZahler->setVisible(Modus != 3);
    if (Modus == 3) {
        // A new order starts at the first bank account, an existing one at its stored BANKNR. With
        // the numbers 4 and 9, BANKNR 9 selects entry 1; a number not in the list makes indexOf
        // return -1, which max turns into entry 0.
        int i = 0;
        if (!m_neu) {
            const int gesucht = m_ds.value(QStringLiteral("BANKNR")).toInt();
            i = std::max(0, int(m_bankNummern.indexOf(gesucht)));
        }
        {
            const QSignalBlocker b(m_bankwahl);
            // An empty box gets index -1. gewaehlteBank then returns -1 and Vars->AktBankNr keeps
            // its value.
            m_bankwahl->setCurrentIndex(m_bankwahl->count() > 0 ? i : -1);
        }
        // Set before the payer is loaded below, because AuftraggeberLaden takes the bank account
        // from Vars.
        if (Vars && gewaehlteBank() >= 0)
            Vars->AktBankNr = gewaehlteBank();
    }
    // The plain title and the check box take turns: leaving out the payer is offered in Modus 0
    // alone.
    m_zahlerTitel->setVisible(Modus != 0);
    m_mitZahler->setVisible(Modus == 0);
    m_waehrung->setText(Vars ? Vars->Geldsymbol : QString());
    m_personWahl->setVisible(!m_auswahlVerborgen);
    m_kontaktWahl->setVisible(!m_auswahlVerborgen);
    Fensterteile::ausfuehren(this, [this] { AuftraggeberLaden(); });
    // The assignment is left out just for Modus 4 with hidden pickers; Modus 4 with visible
    // pickers still shows it.
    if (Modus != 4 || !m_auswahlVerborgen) {
        m_gruppeZuordnung->setVisible(true);
        Fensterteile::ausfuehren(this, [this] { ZuordnungAnzeigen(); });
    } else {
        m_gruppeZuordnung->setVisible(false);
    }
    m_empf->setFocus();
    m_gezeigt = true;
}

// Between two runs the bank box may be refilled; with the flag down, that cannot change the row or
// Vars->AktBankNr.
void TUebDlg::hideEvent(QHideEvent* e)
{
    m_gezeigt = false;
    QDialog::hideEvent(e);
}

// Copies the row into the controls and overwrites whatever they hold, so entries that are not in
// the row yet must be saved with felderUebernehmen beforehand. m_laden keeps the bank and IBAN
// handlers idle meanwhile.
void TUebDlg::felderZeigen()
{
    m_laden = true;
    const QList<QPair<QLineEdit*, const char*>> felder = {
        {m_empf, "EMPF"}, {m_konto, "EMPFKONTO"}, {m_bank, "EMPFBANK"}, {m_iban, "EMPFIBAN"}, {m_bic, "EMPFBIC"}};
    for (const auto& [edit, feld] : felder)
        edit->setText(text(m_ds, QLatin1String(feld)));
    m_blz->setText(text(m_ds, QStringLiteral("EMPFBLZ")));
    m_betrag->setValue(m_ds.value(QStringLiteral("BETRAG")).toDouble());
    const QDate datum = m_ds.value(QStringLiteral("DATUM")).toDate();
    // A missing or invalid date is shown as today. It then differs from the stored value, so the
    // next felderUebernehmen writes today's date into the row.
    m_datum->setDate(datum.isValid() ? datum : QDate::currentDate());
    m_zweck1->setEditText(m_ds.value(QStringLiteral("VZWECK1")).toString());
    m_zweck2->setEditText(m_ds.value(QStringLiteral("VZWECK2")).toString());
    m_laden = false;
}

// Writes the controls into the row and does nothing when the row is not being edited. Values that
// match the stored ones are skipped, so repeated calls are harmless, and several handlers rely on
// that.
void TUebDlg::felderUebernehmen()
{
    if (!m_ds.isEditing())
        return;
    schreiben(m_ds, QStringLiteral("EMPF"), m_empf->text());
    schreiben(m_ds, QStringLiteral("EMPFKONTO"), m_konto->text());
    // The bank code field has an input mask, so its text goes through BankOrte::blzText before it
    // is compared and stored.
    schreiben(m_ds, QStringLiteral("EMPFBLZ"), BankOrte::blzText(m_blz->text()));
    schreiben(m_ds, QStringLiteral("EMPFBANK"), m_bank->text());
    schreiben(m_ds, QStringLiteral("EMPFIBAN"), m_iban->text());
    schreiben(m_ds, QStringLiteral("EMPFBIC"), m_bic->text());
    if (m_betrag->isEnabled()) {
        // The typed text is parsed first, so that Value() is current even if the field still has
        // the focus.
        m_betrag->ParseText();
        // A null BETRAG reads as 0.0 and would equal an entered 0.00; the extra null test makes
        // sure that the zero is stored.
        if (m_betrag->Value() != m_ds.value(QStringLiteral("BETRAG")).toDouble() || m_ds.isNull(QStringLiteral("BETRAG")))
            m_ds.setValue(QStringLiteral("BETRAG"), m_betrag->Value());
    }
    if (m_datum->date() != m_ds.value(QStringLiteral("DATUM")).toDate())
        m_ds.setValue(QStringLiteral("DATUM"), m_datum->date());
    schreiben(m_ds, QStringLiteral("VZWECK1"), m_zweck1->currentText());
    schreiben(m_ds, QStringLiteral("VZWECK2"), m_zweck2->currentText());
}

// Saves the controls first, because the lookup works on the row. Leaving out the payer counts in
// Modus 0 alone; elsewhere the check box is hidden and its state is ignored. Without Vars the bank
// number passed is -1.
void TUebDlg::AuftraggeberLaden()
{
    felderUebernehmen();
    const bool ohne = Modus == 0 && !m_mitZahler->isChecked();
    const QString t = Ueberweisung::AuftraggeberLaden(m_ds, Vars ? Vars->AktBankNr : -1, ohne);
    m_zahler->setText(t);
    m_zahler->setVisible(true);
}

// Reads ONR and KNR from the row, so callers set both values before calling it.
void TUebDlg::ZuordnungAnzeigen()
{
    m_zuordnung->setText(Ueberweisung::ZuordnungText(m_db, m_ds.value(QStringLiteral("ONR")), m_ds.value(QStringLiteral("KNR"))));
}

void TUebDlg::OKBtnClick()
{
    // The edit in progress reaches the row first.
    focusNextChild();
    felderUebernehmen();
    // Modus 0 skips the checks, so an order for a printed form may be stored incomplete. The other
    // modes check the row as just written, which is why felderUebernehmen comes first.
    if (Modus != 0) {
        const Ueberweisung::Ergebnis r = Ueberweisung::pruefen(Ueberweisung::daten(m_ds), SEPAFormat);
        if (r.art == Ueberweisung::Pruefung::Unvollstaendig) {
            MsgDlg(r.meldung, MsgKind::Information);
            return;
        }
        // The IBAN handler shows the message and puts the cursor back into the field, so no
        // message is needed here.
        if (r.art == Ueberweisung::Pruefung::IBANUngueltig) {
            DBEditIBANExit();
            return;
        }
    }
    // Storing and committing come before accept: if either throws, the dialog is not accepted. The
    // caller can read the number of the stored order from GespeicherteANR afterwards.
    GespeicherteANR = Ueberweisung::speichern(m_ds, m_neu, Vars ? Vars->Geldsymbol : QString());
    m_db.commitRetaining();
    accept();
}

// Qt also calls this for Escape and for closing the window, so the edit is cancelled there just as
// with the cancel button. The -1 tells the caller that no order was stored.
void TUebDlg::reject()
{
    if (m_ds.isEditing())
        m_ds.cancel();
    GespeicherteANR = -1;
    QDialog::reject();
}

// Picks the payee in two steps, first the house and then the account within it. Cancelling either
// step returns before the row is changed.
void TUebDlg::BESpeedButtonClick()
{
    if (!TVars::hasHausPicker()) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Haus auswählen")), MsgKind::Information);
        return;
    }
    int onr = Vars ? Vars->AktONR : 0;
    if (!TVars::pickHaus(onr))
        return;
    if (Modus == 3 && Vars && gewaehlteBank() >= 0)
        Vars->AktBankNr = gewaehlteBank();
    // The map works in both directions: it carries the settings into the picker, and the chosen
    // account is read back from AktKNR.
    QVariantMap f{{QStringLiteral("Auswahlart"), 9},
                  {QStringLiteral("AktONR"), onr},
                  {QStringLiteral("AktKNR"), -1},
                  {QStringLiteral("ObjektFest"), true},
                  {QStringLiteral("Seite"), TVars::GetObjektArt(onr, m_db)}};
    if (!WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, QStringLiteral("Bewohner/Eigentümer auswählen")))
        return;
    const int knr = f.value(QStringLiteral("AktKNR")).toInt();
    // Saves the entries made so far, such as amount and purpose. Without this, felderZeigen below
    // would replace them with the older values of the row.
    felderUebernehmen();
    Ueberweisung::empfaengerSetzen(m_ds, Ueberweisung::personEmpfaenger(m_db, onr, knr));
    m_ds.setValue(QStringLiteral("ONR"), onr);
    m_ds.setValue(QStringLiteral("KNR"), knr);
    felderZeigen();
    ZuordnungAnzeigen();
}

// Sets the payee from a contact and then settles the assignment: a single one is taken directly,
// while with none or several the user chooses in the contact's editor.
void TUebDlg::LiefSpeedButtonClick()
{
    QVariantMap f{{QStringLiteral("Auswahl"), true},
                  {QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")},
                  {QStringLiteral("OKImage"), 97},
                  {QStringLiteral("NurLieferanten"), false},
                  {QStringLiteral("VorgabeONR"), -1}};
    if (!WindowRegistry::instance().open(QStringLiteral("TLiefListDlg"), f, QStringLiteral("Lieferantenliste")))
        return;
    const int kontakt = f.value(QStringLiteral("KNR")).toInt();
    // As with the person picker, the entries are saved before the row is shown again.
    felderUebernehmen();
    Ueberweisung::empfaengerSetzen(m_ds, Ueberweisung::kontaktEmpfaenger(m_db, kontakt));
    felderZeigen();
    const auto zuordnungen = Ueberweisung::kontaktZuordnungen(m_db, kontakt);
    // With exactly one pair of ONR and KNR there is nothing to ask. An empty list and a list of
    // two or more differ in the message but both lead to the editor.
    if (zuordnungen.size() == 1) {
        m_ds.setValue(QStringLiteral("ONR"), zuordnungen[0].first);
        m_ds.setValue(QStringLiteral("KNR"), zuordnungen[0].second);
        ZuordnungAnzeigen();
        return;
    }
    MsgDlg(zuordnungen.isEmpty() ? Ueberweisung::kMsgLieferantOhneKonto : Ueberweisung::kMsgLieferantMehrereKonten,
           MsgKind::Information);
    QVariantMap e{{QStringLiteral("KNR"), kontakt},
                  {QStringLiteral("Lieferant"), true},
                  {QStringLiteral("Auswahl"), true},
                  {QStringLiteral("OKCaption"), QStringLiteral("A&uswahl")}};
    if (!WindowRegistry::instance().open(QStringLiteral("TLiefEdDlg"), e, QStringLiteral("Lieferant bearbeiten")))
        return;
    // The two keys are not in the map at the start, so their presence shows that an assignment was
    // chosen. Without them ONR and KNR stay as they were, while the new payee remains in the row.
    if (!e.contains(QStringLiteral("ZuordnungONR")) || !e.contains(QStringLiteral("ZuordnungKNR")))
        return;
    m_ds.setValue(QStringLiteral("ONR"), e.value(QStringLiteral("ZuordnungONR")).toInt());
    m_ds.setValue(QStringLiteral("KNR"), e.value(QStringLiteral("ZuordnungKNR")).toInt());
    ZuordnungAnzeigen();
}

// Reacts to a new payer account in Modus 3, and just while the dialog is on screen.
void TUebDlg::ComboBox1Change()
{
    if (!m_gezeigt || Modus != 3)
        return;
    if (Vars && gewaehlteBank() >= 0)
        Vars->AktBankNr = gewaehlteBank();
    felderUebernehmen();
    // The account of the previously chosen bank is cleared before the lookup, so that it is not
    // carried over to the new choice. The controls were saved a line earlier, so the second save
    // inside AuftraggeberLaden finds nothing to write.
    m_ds.setValue(QStringLiteral("AGEBERKONTO"), QVariant());
    AuftraggeberLaden();
}

// Offers the bank accounts of the current bank code in a list and transfers the pick to the bank
// box. Without DM_2 there is no dataset to show, and the click has no effect.
void TUebDlg::SpeedButton9Click()
{
    if (!DM_2)
        return;
    TBankListDlg liste(DM_2->BankIBDataSet, this);
    liste.setBestaetigen(QStringLiteral("&Auswahl"), true);
    liste.BankNr = gewaehlteBank();
    liste.NurBLZ = true;
    liste.FilterBLZ = m_bankleitzahl;
    if (liste.exec() != QDialog::Accepted)
        return;
    const int i = int(m_bankNummern.indexOf(liste.BankNr));
    // The list can contain accounts that the box does not offer; such a pick is answered with a
    // message and the box keeps its selection.
    if (i < 0) {
        MsgDlg(Ueberweisung::kMsgBankOhneHaus, MsgKind::Information);
        return;
    }
    {
        // setCurrentIndex signals a real change but stays silent when the same entry is picked
        // again. Blocking the signal and calling the handler directly runs it exactly once in both
        // cases.
        const QSignalBlocker b(m_bankwahl);
        m_bankwahl->setCurrentIndex(i);
    }
    ComboBox1Change();
}

// Completes the bank name and BIC after the bank code or BIC was left. It skips fields that are
// just being filled and rows that are not being edited.
void TUebDlg::DBEdit3Exit()
{
    if (m_laden || !m_ds.isEditing())
        return;
    QString blz = BankOrte::blzText(m_blz->text());
    QString bank = m_bank->text().trimmed();
    QString bic = m_bic->text().trimmed();
    // The local copies are handed over to be completed; afterwards bank and bic go both to the
    // controls and to the row, so the two stay in step.
    BankIdent::BankdatenErgaenzen(blz, bank, true, bic, m_db);
    m_laden = true;
    m_bank->setText(bank);
    m_bic->setText(bic);
    m_laden = false;
    schreiben(m_ds, QStringLiteral("EMPFBANK"), bank);
    schreiben(m_ds, QStringLiteral("EMPFBIC"), bic);
}

// Returns false just for a filled-in IBAN that fails the check. An empty field passes, because
// whether an IBAN is required is decided when OK is pressed.
bool TUebDlg::DBEditIBANExit()
{
    if (m_laden)
        return true;
    const QString iban = m_iban->text().trimmed();
    if (iban.isEmpty())
        return true;
    // The result 1 alone counts as valid. The formatted text replaces the entry, and the row
    // receives the same text, so a later felderUebernehmen sees no difference.
    if (BankIdent::IBANPruefen(iban) == 1) {
        m_iban->setText(BankIdent::IBANFormatieren(iban));
        if (m_ds.isEditing())
            schreiben(m_ds, QStringLiteral("EMPFIBAN"), m_iban->text());
        return true;
    }
    MsgDlg(Ueberweisung::kMsgIBANUngueltig, MsgKind::Information);
    m_iban->setFocus();
    return false;
}

bool TUebDlg::eventFilter(QObject* o, QEvent* e)
{
    // When EnterToTab has handled the key, returning true keeps it from the date field and from
    // the dialog's own key handling; other events pass through.
    if (o == m_datum && e->type() == QEvent::KeyPress)
        if (TVars::EnterToTab(m_datum, static_cast<QKeyEvent*>(e), this))
            return true;
    return QDialog::eventFilter(o, e);
}

}
