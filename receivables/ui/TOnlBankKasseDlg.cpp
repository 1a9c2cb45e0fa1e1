/*
 * Books one online statement line as a cash transfer and carries the running voucher and statement
 * numbers on to the next line. vorbelegen and the setters fill in the presets, then Execute either
 * calls buchen directly or fills the controls and shows the dialog, where OKBtnClick calls buchen.
 * Both ways share the current row of the statement list, the bank in OnlineBanking and the global
 * buchungswerte(). A change of house runs through kassenLaden, which swaps the voucher counter and
 * reloads the cash accounts. The result members hold a new posting only after its unit of work has
 * been committed.
 */
#include "receivables/ui/TOnlBankKasseDlg.h"

#include "accounting/Belegzaehler.h"
#include "accounting/Buchungswerte.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TDM_2.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/EntryCombo.h"
#include "receivables/Kassenbuchung.h"
#include "receivables/OnlineBanking.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {

// The object name is what findChild looks up, so renaming a control breaks code that finds it by
// name.
QLabel* label(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Two arrows of 11 pixels stacked make 22, about the height of the edit they stand beside.
QToolButton* pfeil(QWidget* parent, const QString& name, Qt::ArrowType art)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(art);
    b->setFixedSize(16, 11);
    return b;
}

// An edit with its up/down pair, as the spinners of the dialog.
QWidget* mitPfeilen(QWidget* parent, QLineEdit* edit, QToolButton* auf, QToolButton* ab)
{
    // The layouts reparent the edit and both buttons to w, so they are hidden and deleted together
    // with it, whatever parent they were created with.
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    h->addWidget(edit);
    auto* v = new QVBoxLayout;
    v->setSpacing(0);
    v->addWidget(auf);
    v->addWidget(ab);
    h->addLayout(v);
    return w;
}

// -1 stands for "no number" and shows as an empty field, while 0 is a real value and shows as "0".
QString nummer(int n) { return n == -1 ? QString() : QString::number(n); }

}

// Vars is dereferenced for Kassenbuchung, so the global must be set before a dialog is
// constructed.
TOnlBankKasseDlg::TOnlBankKasseDlg(OnlineBanking& ob, TDM_2& dm2, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_ob(ob)
    , m_dm2(dm2)
    , m_k(std::make_unique<Kassenbuchung>(ob.database(), *Vars))
{
    // Read once per instance: a changed setting takes effect only in a newly made dialog. The flag
    // decides whether the statement panel is shown, whether its numbers go into the posting and
    // whether they are carried on afterwards.
    m_kauszugNr = IniFile(TVars::DomvIniFileName()).readBool(QStringLiteral("Voreinstellungen"), QStringLiteral("KauszugNr"), false);
    buildUi();
}

// Defaulted here and not in the header, because unique_ptr needs the complete Kassenbuchung to
// delete it and the header only declares the name.
TOnlBankKasseDlg::~TOnlBankKasseDlg() = default;

void TOnlBankKasseDlg::buildUi()
{
    setObjectName(QStringLiteral("OnlBankKasseDlg"));
    setWindowTitle(QStringLiteral("Online-Umsatz buchen: Auszahlung (Bank an Kasse)"));
    m_gvc = label(this, QStringLiteral("GVCLabel"));
    QFont f = m_gvc->font();
    f.setBold(true);
    m_gvc->setFont(f);

    m_hausListe = new QComboBox(this);
    m_hausListe->setObjectName(QStringLiteral("HausListCBox"));
    m_vonLabel = label(this, QStringLiteral("Label2"), QStringLiteral("Von Bank:"));
    m_bankName = label(this, QStringLiteral("BankNameLabel"));
    m_inLabel = label(this, QStringLiteral("Label3"), QStringLiteral("In Kasse:"));
    m_kasseBox = new QComboBox(this);
    m_kasseBox->setObjectName(QStringLiteral("AufBankCBox"));

    m_beleg = new QLineEdit(this);
    m_beleg->setObjectName(QStringLiteral("BBelDBEdit"));
    // Read-only, so the user changes the number only with the arrows and the text can't drift from
    // m_belegNr. The two statement fields work the same way.
    m_beleg->setReadOnly(true);
    m_beleg->setMaximumWidth(80);
    m_belegAuf = pfeil(this, QStringLiteral("UpDown2"), Qt::UpArrow);
    m_belegAb = pfeil(this, QStringLiteral("UpDown2Ab"), Qt::DownArrow);

    m_kauszugPanel = new QWidget(this);
    m_kauszugPanel->setObjectName(QStringLiteral("KAuszugPanel"));
    m_kauszugEdit = new QLineEdit(m_kauszugPanel);
    m_kauszugEdit->setObjectName(QStringLiteral("DBEdit1"));
    m_kauszugEdit->setReadOnly(true);
    m_kauszugEdit->setMaximumWidth(60);
    m_kauszugAuf = pfeil(m_kauszugPanel, QStringLiteral("UpDown1"), Qt::UpArrow);
    m_kauszugAb = pfeil(m_kauszugPanel, QStringLiteral("UpDown1Ab"), Qt::DownArrow);
    m_blattEdit = new QLineEdit(m_kauszugPanel);
    m_blattEdit->setObjectName(QStringLiteral("DBEdit2"));
    m_blattEdit->setReadOnly(true);
    m_blattEdit->setMaximumWidth(50);
    m_blattAuf = pfeil(m_kauszugPanel, QStringLiteral("UpDown3"), Qt::UpArrow);
    m_blattAb = pfeil(m_kauszugPanel, QStringLiteral("UpDown3Ab"), Qt::DownArrow);
    auto* kh = new QHBoxLayout(m_kauszugPanel);
    kh->setContentsMargins(0, 0, 0, 0);
    kh->addWidget(new QLabel(QStringLiteral("K-Auszugs-Nr.:"), m_kauszugPanel));
    kh->addWidget(mitPfeilen(m_kauszugPanel, m_kauszugEdit, m_kauszugAuf, m_kauszugAb));
    kh->addWidget(new QLabel(QStringLiteral("Blatt:"), m_kauszugPanel));
    kh->addWidget(mitPfeilen(m_kauszugPanel, m_blattEdit, m_blattAuf, m_blattAb));
    kh->addStretch(1);

    m_textBox = new QComboBox(this);
    m_textBox->setObjectName(QStringLiteral("BTextCBox"));
    // Must come before lineEdit() is used, which is null as long as a combo box isn't editable.
    m_textBox->setEditable(true);
    m_textBox->lineEdit()->setMaxLength(70);
    m_textBox->setMinimumWidth(380);
    m_betrag = label(this, QStringLiteral("BetragLabel"));
    m_sh = label(this, QStringLiteral("SHLabel"));
    m_datum = label(this, QStringLiteral("DatumLabel"));
    m_kstand = label(this, QStringLiteral("KStandLabel"));

    auto* g = new QGridLayout;
    // r is the current grid row; the last widget added to a row advances it with r++, so a new
    // field has to keep that order.
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Haus:"), this), r, 0);
    g->addWidget(m_hausListe, r++, 1, 1, 3);
    g->addWidget(m_vonLabel, r, 0);
    g->addWidget(m_bankName, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Kontostand:"), this), r, 0);
    g->addWidget(m_kstand, r++, 1, 1, 3);
    g->addWidget(m_inLabel, r, 0);
    g->addWidget(m_kasseBox, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Datum:"), this), r, 0);
    g->addWidget(m_datum, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Beleg-Nr.:"), this), r, 2);
    g->addWidget(mitPfeilen(this, m_beleg, m_belegAuf, m_belegAb), r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Betrag:"), this), r, 0);
    auto* bh = new QHBoxLayout;
    bh->addWidget(m_betrag);
    bh->addWidget(m_sh);
    bh->addStretch(1);
    g->addLayout(bh, r++, 1, 1, 3);
    g->addWidget(m_kauszugPanel, r++, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Buchungstext:"), this), r, 0);
    g->addWidget(m_textBox, r++, 1, 1, 3);
    g->setColumnStretch(1, 1);

    m_ok = new QPushButton(QStringLiteral("&Buchen"), this);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    m_ok->setDefault(true);
    m_abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("CancelBtn"));
    m_hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    m_hilfe->setObjectName(QStringLiteral("HelpBtn"));
    auto* k = new QHBoxLayout;
    k->addStretch(1);
    k->addWidget(m_ok);
    k->addWidget(m_abbruch);
    k->addWidget(m_hilfe);

    auto* l = new QVBoxLayout(this);
    l->addWidget(m_gvc);
    l->addLayout(g);
    l->addLayout(k);
    // Keeps the window at its size hint, so it shrinks and grows when Execute hides or shows the
    // statement panel.
    l->setSizeConstraint(QLayout::SetFixedSize);

    for (QWidget* w : {static_cast<QWidget*>(m_hausListe), static_cast<QWidget*>(m_kasseBox), static_cast<QWidget*>(m_textBox)})
        w->installEventFilter(this);
    // Filling the combo box also changes its index. m_gefuellt lets through only changes made
    // after Execute has finished filling, otherwise the voucher counter could be swapped for a
    // house nobody chose.
    connect(m_hausListe, &QComboBox::currentIndexChanged, this, [this] {
        if (m_gefuellt)
            HausListCBoxChange();
    });
    connect(m_belegAuf, &QToolButton::clicked, this, [this] { UpDown2Click(true); });
    connect(m_belegAb, &QToolButton::clicked, this, [this] { UpDown2Click(false); });
    connect(m_kauszugAuf, &QToolButton::clicked, this, [this] { UpDown1Click(true); });
    connect(m_kauszugAb, &QToolButton::clicked, this, [this] { UpDown1Click(false); });
    connect(m_blattAuf, &QToolButton::clicked, this, [this] { UpDown3Click(true); });
    connect(m_blattAb, &QToolButton::clicked, this, [this] { UpDown3Click(false); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(363); });
}

// The cast to QWidget holds because buildUi installs this filter only on the three combo boxes.
// Returning true swallows the key press, so the combo box and the default button don't act on it
// as well.
bool TOnlBankKasseDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

// Has to run before Execute, which copies m_vorgabeText into m_text on each run. The preset is
// kept apart because buchen overwrites m_text with the text actually booked. A umsInfo of four
// characters or fewer leaves the heading empty.
void TOnlBankKasseDlg::vorbelegen(const QString& umsInfo, const QString& vzweck1, const QString& bankName,
                                  const QString& kstand)
{
    m_gvc->setText(umsInfo.mid(4));
    m_vorgabeText = vzweck1.trimmed();
    m_text = m_vorgabeText;
    m_bankName->setText(bankName);
    m_kstand->setText(kstand);
}

bool TOnlBankKasseDlg::Execute(bool automatisch)
{
    // The starting point for kassenLaden: the running voucher number belongs to this house until
    // another one is picked.
    m_vorherHaus = m_haus;
    // Cleared first, so that a number left from the previous line can't pass for a posting of this
    // one.
    m_bnr = -1;
    const bool aus = m_richtung == Richtung::Auszahlung;
    setWindowTitle(aus ? QStringLiteral("Online-Umsatz buchen: Auszahlung (Bank an Kasse)")
                       : QStringLiteral("Online-Umsatz buchen: Einzahlung (Kasse an Bank)"));
    m_vonLabel->setText(aus ? QStringLiteral("Von Bank:") : QStringLiteral("Auf Bank:"));
    m_inLabel->setText(aus ? QStringLiteral("In Kasse:") : QStringLiteral("Aus Kasse:"));

    Buchungswerte& w = buchungswerte();
    m_belegNr = w.LfdBelegNr;
    m_kauszug = -1;
    m_blatt = -1;
    const int bank = m_ob.aktBank;
    // Without the setting, or when the bank isn't found, both numbers stay at -1 and show as
    // empty.
    if (m_kauszugNr) {
        if (const OnlineBank* b = m_ob.bank(bank)) {
            m_kauszug = b->kauszugNr;
            m_blatt = b->kauszugBlatt;
        }
    }
    m_text = m_vorgabeText;
    Dataset& zeile = m_ob.umsaetze();

    if (automatisch) {
        // The batch takes the house from the statement line, replacing the one given by setHaus.
        // If no cash account is remembered for the bank (0 or less), it returns false without a
        // message; errors inside buchen are still shown.
        const int kasse = m_k->onlKasse(bank);
        m_haus = zeile.value(QStringLiteral("ONR")).toInt();
        m_kassen.clear();
        m_haeuser.clear();
        return kasse > 0 && buchen(kasse);
    }

    // Holds back HausListCBoxChange while the combo box is filled; kassenLaden is then called
    // once, explicitly, further down.
    m_gefuellt = false;
    EntryList haeuser;
    QStringList nummern;
    // A copy goes into FillHausCombo, so m_haus keeps the preset house for the lookup below.
    int haus = m_haus;
    const int index = m_dm2.FillHausCombo(bank, haus, haeuser, &nummern);
    // m_haeuser runs parallel to the combo box items: position i in one is position i in the
    // other, which kassenLaden relies on.
    m_haeuser.clear();
    for (const ListEntry& e : haeuser)
        m_haeuser << e.Key;
    FillEntryCombo(*m_hausListe, haeuser, index);
    // The preset house wins over the index from FillHausCombo, which stays only if that house
    // isn't in the list.
    if (const int i = int(m_haeuser.indexOf(m_haus)); i >= 0)
        m_hausListe->setCurrentIndex(i);
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    m_betrag->setText(formatFloat(QStringLiteral("#,##0.00"), zeile.value(QStringLiteral("BETRAG")).toDouble()) + u' ' + geld);
    m_sh->setText(zeile.value(QStringLiteral("SH")).toString());
    m_datum->setText(zeile.value(QStringLiteral("DATUM")).toDate().toString(QStringLiteral("dd.MM.yyyy")));
    kassenLaden();
    m_gefuellt = true;
    m_kauszugPanel->setVisible(m_kauszugNr);
    belegZeigen();
    m_textBox->clear();
    if (Vars)
        m_textBox->addItems(Vars->UBuTexteListe);
    // The line's own text goes in last, after the standard texts, and is selected: with 12
    // standard texts it has index 12 of 13 items.
    m_textBox->addItem(m_vorgabeText);
    m_textBox->setCurrentIndex(m_textBox->count() - 1);

    if (anzeigen)
        anzeigen(*this);
    else
        exec();
    m_gefuellt = false;
    // Closing with accept isn't enough by itself, a posting number must exist too.
    const bool ok = result() == QDialog::Accepted && m_bnr != -1;
    // buchen has set m_kasse to the account used. If it differs from the one remembered for the
    // bank, the user may make it the new default, which is what the batch will book into.
    if (ok && m_kasse != m_k->onlKasse(bank)
        && MsgDlg(Kassenbuchung::merkFrage(m_k->kurzBez(bank), m_kasseBox->currentText()), MsgKind::Confirmation,
                  MsgButton::Yes | MsgButton::No) == mrYes) {
        try {
            // A unit of its own: the posting is already committed, so a failure here costs only
            // the remembered account and Execute still returns true.
            UnitOfWork uow(m_ob.database());
            m_k->kasseMerken(bank, m_kasse);
            uow.commit();
            if (m_ob.bankListe().isOpen())
                m_ob.bankListe().refresh();
        } catch (const DbError& e) {
            MsgDlg(QStringLiteral("Die Kasse konnte nicht gespeichert werden.\r\r") + e.message(), MsgKind::Error);
        }
    }
    // The numbers belong to this run only; with an empty list OKBtnClick finds no account to book.
    m_kassen.clear();
    return ok;
}

// Brings voucher number and cash accounts in line with the selected house. Execute calls it
// directly, so a DbError goes on to its caller, whereas HausListCBoxChange catches it.
void TOnlBankKasseDlg::kassenLaden()
{
    const int i = m_hausListe->currentIndex();
    // With nothing selected the house stays the preset one.
    const int haus = i >= 0 && i < m_haeuser.size() ? m_haeuser[i] : m_haus;
    AktObjektArt = TVars::GetObjektArt(haus, m_ob.database());
    Buchungswerte& w = buchungswerte();
    if (haus != m_vorherHaus) {
        Belegzaehler zaehler(m_ob.database());
        // The running number is stored under the old house before the new one is read, since both
        // use the same LfdBelegNr. Going from house 3 at number 17 to house 5 saves 17 for house 3
        // and then shows the number of house 5. A previous house of 0 has no counter to save.
        if (m_vorherHaus > 0)
            zaehler.speichern(m_vorherHaus, w.LfdBelegNr);
        m_vorherHaus = haus;
        w.LfdBelegNr = zaehler.lesen(haus).belnr;
        m_belegNr = w.LfdBelegNr;
    }
    m_haus = haus;
    const QList<Kasse> kassen = m_k->kassen(haus);
    m_kassen.clear();
    m_kasseBox->clear();
    for (const Kasse& k : kassen) {
        // Filled in step with the combo box, so the selected index gives the account number in
        // OKBtnClick.
        m_kassen << k.nr;
        m_kasseBox->addItem(k.text);
    }
    m_kasseBox->setCurrentIndex(Kassenbuchung::vorauswahl(kassen, m_k->onlKasse(m_ob.aktBank)));
    belegZeigen();
}

void TOnlBankKasseDlg::HausListCBoxChange()
{
    // Caught here because this runs from a signal, and Qt doesn't support exceptions passing
    // through its event loop.
    try {
        kassenLaden();
    } catch (const DbError& e) {
        MsgDlg(QStringLiteral("Ein Fehler ist aufgetreten.\r\r") + e.message(), MsgKind::Error);
    }
}

void TOnlBankKasseDlg::belegZeigen()
{
    m_beleg->setText(QString::number(m_belegNr));
    m_kauszugEdit->setText(nummer(m_kauszug));
    m_blattEdit->setText(nummer(m_blatt));
}

void TOnlBankKasseDlg::showEvent(QShowEvent* e)
{
    // Focus on the booking button lets Enter book a correctly preset line straight away.
    QDialog::showEvent(e);
    m_ok->setFocus();
}

void TOnlBankKasseDlg::setKasseIndex(int index) { m_kasseBox->setCurrentIndex(index); }

void TOnlBankKasseDlg::setBuchungstext(const QString& text) { m_textBox->setCurrentText(text); }

// Returns false and leaves the dialog open if no account is selected or buchen fails, so the user
// can correct the entry and try again. The message tells a missing choice from a house without
// cash accounts.
bool TOnlBankKasseDlg::OKBtnClick()
{
    m_text = m_textBox->currentText();
    const int i = m_kasseBox->currentIndex();
    if (i < 0 || i >= m_kassen.size()) {
        MsgDlg(m_kasseBox->count() > 0 ? Kassenbuchung::kMsgKasseWaehlen : Kassenbuchung::kMsgKeineKasse,
               MsgKind::Information, MsgButton::OK, 363);
        return false;
    }
    if (!buchen(m_kassen[i]))
        return false;
    accept();
    return true;
}

// Shared by batch and dialog. It takes its input from the members and the current statement row,
// so m_haus, m_text, m_belegNr and the row must be right before the call.
bool TOnlBankKasseDlg::buchen(int kasse)
{
    Dataset& zeile = m_ob.umsaetze();
    Kassenbuchung::Eingabe e;
    e.auszahlung = m_richtung == Richtung::Auszahlung;
    e.haus = m_haus;
    e.bank = m_ob.aktBank;
    e.kasse = kasse;
    e.datum = zeile.value(QStringLiteral("DATUM")).toDate();
    e.betrag = zeile.value(QStringLiteral("BETRAG")).toDouble();
    e.text = m_text;
    e.belegNr = m_belegNr;
    // -1 is passed when statement numbers are switched off, whatever the members hold.
    e.kauszugNr = m_kauszugNr ? m_kauszug : -1;
    e.kauszugBlatt = m_kauszugNr ? m_blatt : -1;
    try {
        // The posting and the update of the statement row share one unit of work, so a line isn't
        // marked as booked without its posting.
        UnitOfWork uow(m_ob.database());
        const Kassenbuchung::Ergebnis r = m_k->buchen(e);
        Kassenbuchung::zeileAktualisieren(zeile, e, r);
        uow.commit();
        // Results are taken over only after the commit; on failure m_bnr stays as Execute set it,
        // at -1.
        m_bnr = r.bnr;
        m_bankKonto = r.bankKonto;
        m_kasse = kasse;
        m_text = r.text;
    } catch (const Kassenbuchung::Fehler& f) {
        // The failure may have come halfway through the row update. Cancelling takes the row out
        // of edit mode before the message appears.
        if (zeile.isEditing())
            zeile.cancel();
        MsgDlg(f.meldung, MsgKind::Information);
        return false;
    } catch (const DbError& f) {
        if (zeile.isEditing())
            zeile.cancel();
        // Another workstation's lock is told as such, never in the engine's words.
        MsgDlg(f.isLockConflict() ? kMsgDatensatzGesperrt
                                  : QStringLiteral("Ein Fehler ist aufgetreten. Bitte wiederholen Sie den Vorgang.\r\r") + f.message(),
               MsgKind::Error);
        return false;
    }
    m_ob.letzteNr = zeile.value(QStringLiteral("NR")).toInt();
    Buchungswerte& w = buchungswerte();
    // With automatic numbering, voucher 17 leaves 18 for the next line; without it 17 stays. The
    // next Execute starts from this value.
    w.LfdBelegNr = m_belegNr + (voreinstellungen().BuchAutoBel ? 1 : 0);
    if (m_kauszugNr) {
        w.LfdKAuszugNr = m_kauszug;
        w.LfdKAuszugBlatt = m_blatt;
    }
    return true;
}

void TOnlBankKasseDlg::UpDown2Click(bool auf)
{
    // The new number goes into the shared value at once, since kassenLaden saves it from there
    // when the house changes.
    m_belegNr += auf ? 1 : -1;
    buchungswerte().LfdBelegNr = m_belegNr;
    belegZeigen();
}

void TOnlBankKasseDlg::UpDown1Click(bool auf)
{
    // The lower stop is -1, "no number": from 0 down gives -1, and from -1 down gives -2, which is
    // set back to -1.
    m_kauszug = m_kauszug + (auf ? 1 : -1);
    if (m_kauszug < 0)
        m_kauszug = -1;
    // Another statement starts again at its first sheet, in either direction.
    m_blatt = 1;
    buchungswerte().LfdKAuszugNr = m_kauszug;
    buchungswerte().LfdKAuszugBlatt = m_blatt;
    belegZeigen();
}

void TOnlBankKasseDlg::UpDown3Click(bool auf)
{
    // Stops at -1 like the statement number, so one step up from an empty field gives 0.
    m_blatt = m_blatt + (auf ? 1 : -1);
    if (m_blatt < 0)
        m_blatt = -1;
    belegZeigen();
}

}
