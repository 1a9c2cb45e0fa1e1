/*
 * Records a returned direct debit and has the amount charged again. The caller's values enter
 * through setzen and are kept in m_w, and the first show event runs FormShow, which resets the
 * amounts. Picking an account sets m_knr, on which the fee account, the fixed-charge option and
 * the amount page depend. SummeAnzeigen refreshes the total after each change of an amount.
 * OKBtnClick gathers the fields into one input record, lets Ruecklastschrift check and book it,
 * and puts the result into m_w, from where ruecklastschriftErfassen returns it.
 */
#include "receivables/ui/TRueckLastDlg.h"

#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/ui/TNumberEdit.h"
#include "receivables/Ruecklastschrift.h"
#include "receivables/ui/TManSollBDlg.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantMap>

namespace domv {

namespace {

QLabel* label(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QDateEdit* datum(QWidget* parent, const QString& name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

// Stands in the account label until setzen presets an account or BESButtonClick picks one.
const QString kKontoHinweis =
    QStringLiteral("Klicken Sie auf \"K\" um das Konto des Bewohners/Eigentümers zu wählen...");

// Without Vars the amounts appear without a currency symbol.
QString geld() { return Vars ? Vars->Geldsymbol : QString(); }

}

TRueckLastDlg::TRueckLastDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_db(db)
    , m_r(std::make_unique<Ruecklastschrift>(db, *Vars))
{
    // The widgets must exist before the saved state of m_keineLastschrift can be applied below.
    // The two apportionment flags are read once here and stay the same for the life of the dialog.
    buildUi();
    const IniFile ini(TVars::DomvIniFileName());
    const auto u = Ruecklastschrift::Umlage::laden(ini);
    m_umlageMieter = u.mieter;
    m_umlageEigentuemer = u.eigentuemer;
    m_keineLastschrift->setChecked(ini.readBool(QStringLiteral("STATUS"), QStringLiteral("NICHLASTSCHRIFT"), false));
}

// Saves the tick however the dialog was closed, so it survives a cancel too. The checkbox is still
// valid here, because Qt deletes child widgets after this body has run.
TRueckLastDlg::~TRueckLastDlg()
{
    IniFile ini(TVars::DomvIniFileName());
    ini.writeBool(QStringLiteral("STATUS"), QStringLiteral("NICHLASTSCHRIFT"), m_keineLastschrift->isChecked());
}

// Qt's default tab order follows the order in which the widgets are created, not their place in
// the grid, so moving a creation line changes how the user tabs through the form.
void TRueckLastDlg::buildUi()
{
    setObjectName(QStringLiteral("RueckLastDlg"));
    setWindowTitle(QStringLiteral("Rücklastschrift verbuchen und erneut sollstellen"));

    m_hausName = label(this, QStringLiteral("HausNameLabel"));
    m_bankName = label(this, QStringLiteral("BankNameLabel"));
    m_kontoWahl = new QPushButton(QStringLiteral("&K"), this);
    m_kontoWahl->setObjectName(QStringLiteral("BESButton"));
    m_kontoWahl->setToolTip(QStringLiteral("Konto Bewohner/Eigentümer"));
    m_kontoWahl->setFixedWidth(32);
    m_konto = label(this, QStringLiteral("KontoLabel"), kKontoHinweis);
    m_datumSoll = datum(this, QStringLiteral("cxDateEdit1"));
    m_datumGebuehr = datum(this, QStringLiteral("cxDateEdit2"));
    m_autoSoll = new QCheckBox(QStringLiteral("&Rücklastschriftgebühr automatisch sollstellen"), this);
    m_autoSoll->setObjectName(QStringLiteral("CheckBox1"));
    m_autoSoll->setChecked(true);
    m_festbetrag = new QCheckBox(QStringLiteral("Bewohner/&Eigentümer mit der Rücklastschriftgebühr als Festbetrag belasten"), this);
    m_festbetrag->setObjectName(QStringLiteral("CheckBox2"));
    m_festbetrag->setChecked(true);
    // Matches the ticked m_autoSoll: the fixed charge is then not a choice, and m_festbetragText
    // states it in place of the box. festbetragAnzeigen switches between the two later.
    m_festbetrag->hide();
    m_festbetragText = label(this, QStringLiteral("Label10"),
                             QStringLiteral("Bewohner/Eigentümer mit der Rücklastschriftgebühr als Festbetrag belasten"));

    auto* gruppe = new QGroupBox(QStringLiteral("Erneute Sollstellung"), this);
    m_betragSeiten = new QStackedWidget(gruppe);
    m_betragSeiten->setObjectName(QStringLiteral("Notebook1"));
    auto* vorgabe = new QWidget(m_betragSeiten);
    vorgabe->setObjectName(QStringLiteral("Vorgabe"));
    m_betrag = label(vorgabe, QStringLiteral("BetragLabel"), QStringLiteral("0,00 ") + geld());
    m_betragWahl = new QPushButton(QStringLiteral("&?"), vorgabe);
    m_betragWahl->setObjectName(QStringLiteral("BetragBitBtn"));
    m_betragWahl->setToolTip(QStringLiteral("Betrag eingeben"));
    m_betragWahl->setFixedWidth(32);
    auto* vh = new QHBoxLayout(vorgabe);
    vh->setContentsMargins(0, 0, 0, 0);
    vh->addWidget(new QLabel(QStringLiteral("Betrag Rücklastschrift:"), vorgabe));
    vh->addWidget(m_betrag, 1);
    vh->addWidget(m_betragWahl);
    auto* nachz = new QWidget(m_betragSeiten);
    nachz->setObjectName(QStringLiteral("NACHZ"));
    m_nachzahlung = new TNumberEdit(nachz);
    m_nachzahlung->setObjectName(QStringLiteral("NumberEditNachZahlung"));
    m_nachzahlung->setDisplayFormat(QStringLiteral(",0.00"));
    auto* nh = new QHBoxLayout(nachz);
    nh->setContentsMargins(0, 0, 0, 0);
    nh->addWidget(new QLabel(QStringLiteral("Betrag Nachzahlung:"), nachz));
    nh->addWidget(m_nachzahlung, 1);
    nh->addWidget(new QLabel(geld(), nachz));
    // The order fixes the page numbers used with setCurrentIndex: 0 is the split amount, 1 the
    // additional payment.
    m_betragSeiten->addWidget(vorgabe);
    m_betragSeiten->addWidget(nachz);
    m_nachz = new QCheckBox(QStringLiteral("Rücklastschrift war eine Nachzahlung"), gruppe);
    m_nachz->setObjectName(QStringLiteral("GNCheckBox"));
    m_keineLastschrift = new QCheckBox(QStringLiteral("Erneute Sollstellung nicht per Lastschrift einziehen"), gruppe);
    m_keineLastschrift->setObjectName(QStringLiteral("CheckBoxNoLastschr"));
    auto* gl = new QVBoxLayout(gruppe);
    gl->addWidget(m_betragSeiten);
    gl->addWidget(m_nachz);
    gl->addWidget(m_keineLastschrift);

    m_gebuehr = new TNumberEdit(this);
    m_gebuehr->setObjectName(QStringLiteral("NumberEditRLGebuehr"));
    m_gebuehr->setDisplayFormat(QStringLiteral(",0.00"));
    m_gebuehrKonto = label(this, QStringLiteral("Label6"));
    m_summe = label(this, QStringLiteral("SumLabel"));
    QFont fett = m_summe->font();
    fett.setBold(true);
    m_summe->setFont(fett);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Edit1"));
    // QLineEdit applies this limit to text set by code as well, so the text composed in
    // BESButtonClick is cut at 70 characters.
    m_text->setMaxLength(70);
    m_hinweis = label(this, QStringLiteral("LabelRLHinweis"),
                      QStringLiteral("(Hinweis: Rücklastschriftgebühr = 0. Es wird keine Rücklastschriftgebühr gebucht)"));
    m_hinweis->hide();
    m_onlineBetrag = label(this, QStringLiteral("OnlineBetragLabel"));
    m_onlineBetrag->setFont(fett);
    m_onlineBetrag->hide();

    auto* g = new QGridLayout;
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Haus:"), this), r, 0);
    g->addWidget(m_hausName, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Bank:"), this), r, 0);
    g->addWidget(m_bankName, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Konto:"), this), r, 0);
    auto* kh = new QHBoxLayout;
    kh->addWidget(m_kontoWahl);
    kh->addWidget(m_konto, 1);
    g->addLayout(kh, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Datum der Sollstellung:"), this), r, 0);
    g->addWidget(m_datumSoll, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Datum Rücklastschriftgebührbuchung:"), this), r, 2);
    g->addWidget(m_datumGebuehr, r++, 3);
    g->addWidget(gruppe, r++, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Rücklastschriftgebühr:"), this), r, 0);
    auto* fh = new QHBoxLayout;
    fh->addWidget(m_gebuehr);
    fh->addWidget(new QLabel(geld(), this));
    fh->addStretch(1);
    g->addLayout(fh, r++, 1);
    g->addWidget(m_hinweis, r++, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Rücklastschriftgebührkonto:"), this), r, 0);
    g->addWidget(m_gebuehrKonto, r++, 1, 1, 3);
    g->addWidget(m_autoSoll, r++, 0, 1, 4);
    g->addWidget(m_festbetrag, r++, 0, 1, 4);
    g->addWidget(m_festbetragText, r++, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Summe Rücklastschrift:"), this), r, 0);
    g->addWidget(m_summe, r, 1);
    g->addWidget(m_onlineBetrag, r++, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Buchungstext:"), this), r, 0);
    g->addWidget(m_text, r++, 1, 1, 3);
    g->setColumnStretch(1, 1);

    m_ok = new QPushButton(QStringLiteral("&Buchen"), this);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    m_ok->setDefault(true);
    m_abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("cxButtonAbbruchEd"));
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("HelpBtn"));
    auto* k = new QHBoxLayout;
    k->addStretch(1);
    k->addWidget(m_ok);
    k->addWidget(m_abbruch);
    k->addWidget(hilfe);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(k);
    // Ties the window to its size hint, so it grows and shrinks when the notice or the
    // fixed-charge rows are shown and hidden, and the user can't resize it.
    l->setSizeConstraint(QLayout::SetFixedSize);

    for (QWidget* w : {static_cast<QWidget*>(m_datumSoll), static_cast<QWidget*>(m_datumGebuehr)})
        w->installEventFilter(this);
    connect(m_kontoWahl, &QPushButton::clicked, this, [this] { BESButtonClick(); });
    connect(m_betragWahl, &QPushButton::clicked, this, [this] { BetragBitBtnClick(); });
    connect(m_autoSoll, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    // clicked, unlike toggled, isn't emitted by setChecked. GNCheckBoxClick can therefore take the
    // tick back without calling itself again.
    connect(m_nachz, &QCheckBox::clicked, this, [this] { GNCheckBoxClick(); });
    // The total follows when the field is left or Enter is pressed, not with each keystroke.
    connect(m_gebuehr, &QLineEdit::editingFinished, this, [this] { SummeAnzeigen(); });
    connect(m_nachzahlung, &QLineEdit::editingFinished, this, [this] { SummeAnzeigen(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(327); });
}

bool TRueckLastDlg::eventFilter(QObject* o, QEvent* e)
{
    // The object is cast without a check, so this filter may be installed on widgets only.
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

// Must run before the dialog is shown, because FormShow reads m_w and m_knr. Both dates start with
// the same value, and an account left from an earlier call is dropped first.
void TRueckLastDlg::setzen(const Ruecklastschriftwerte& w)
{
    m_w = w;
    m_hausName->setText(w.HausText);
    m_bankName->setText(w.BankText);
    m_datumSoll->setDate(w.Datum);
    m_datumGebuehr->setDate(w.Datum);
    m_gebuehr->setValue(w.Gebuehr);
    m_text->setText(w.Text);
    m_knr = -1;
    if (w.Online) {
        m_onlineBetrag->setText(QStringLiteral("Online-Betrag: ") + Ruecklastschrift::betragText(w.OnlineBetrag, geld()));
        m_summe->setText(Ruecklastschrift::betragText(w.OnlineBetrag, geld()));
    }
    // A preset account is final: the pick button disappears. KNR 0 counts as an account, negative
    // values mean none.
    if (w.KNR >= 0) {
        m_knr = w.KNR;
        m_konto->setText(w.KontoText);
        m_kontoWahl->hide();
        if (Vars) {
            Vars->LoadVZArten(w.Haus, m_db);
            Vars->CopyVZArrays(m_knr);
        }
        festbetragAnzeigen();
    }
}

bool TRueckLastDlg::Execute()
{
    return exec() == QDialog::Accepted;
}

// w is both input and output. After a cancel it comes back as it went in, because the booking
// results enter m_w only after a successful booking.
bool TRueckLastDlg::ruecklastschriftErfassen(Ruecklastschriftwerte& w)
{
    setzen(w);
    const bool ok = Execute();
    w = m_w;
    return ok;
}

void TRueckLastDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends a show event each time the window appears again; without the flag FormShow would
    // then wipe amounts already entered.
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    FormShow();
}

// Brings the amounts to zero and the page in line with the account. While m_zeigtNoch is set,
// GNCheckBoxClick returns at once.
void TRueckLastDlg::FormShow()
{
    m_zeigtNoch = true;
    m_onlineBetrag->setVisible(m_w.Online);
    m_betraege.fill(0.0);
    VZBetraege.fill(0.0);
    m_splitSumme = 0.0;
    m_betragSeiten->setCurrentIndex(m_nachz->isChecked() && mieterKonto() ? 1 : 0);
    // For an online line a missing fee account is reported on opening; otherwise the lookup waits
    // until an account is picked.
    if (m_w.Online)
        GebuehrenkontoLaden();
    SummeAnzeigen();
    m_zeigtNoch = false;
    // Visibility has just changed, so the layout is recalculated now instead of on the next pass
    // of the event loop.
    layout()->activate();
}

// Numbers from 0 to 199999 are tenants, 200000 and above are owners. So 199999 gives true, while
// 200000 and the unset -1 give false.
bool TRueckLastDlg::mieterKonto() const { return m_knr >= 0 && m_knr < 200000; }

// With no account chosen, -1 falls on the tenant side, so the box can be clicked before an account
// is picked.
bool TRueckLastDlg::umlagefaehig() const { return m_knr >= 200000 ? m_umlageEigentuemer : m_umlageMieter; }

// Clears m_gk first, so after either failure it is empty and not the fee account of an earlier
// choice. Both failures show their own message and return false.
bool TRueckLastDlg::GebuehrenkontoLaden()
{
    m_gk.reset();
    try {
        m_gk = m_r->gebuehrenkonto(m_w.Haus, m_knr);
    } catch (const DbError& e) {
        MsgDlg(QStringLiteral("Ein Fehler ist aufgetreten.\r\r") + e.message(), MsgKind::Error);
        return false;
    }
    if (!m_gk) {
        m_gebuehrKonto->clear();
        MsgDlg(Ruecklastschrift::kMsgGebuehrenkonto, MsgKind::Information);
        return false;
    }
    m_gebuehrKonto->setText(m_gk->text());
    return true;
}

// Three cases. If the fee can be passed on and is charged automatically, the fixed charge is
// forced on and shown as plain text. If it isn't automatic, the box appears and keeps its present
// tick for the user to change. If the fee can't be passed on, the tick is removed and both are
// hidden, so OKBtnClick hands over false.
void TRueckLastDlg::festbetragAnzeigen()
{
    if (umlagefaehig()) {
        if (m_autoSoll->isChecked()) {
            m_festbetrag->setChecked(true);
            m_festbetrag->hide();
            m_festbetragText->show();
        } else {
            m_festbetrag->show();
            m_festbetragText->hide();
        }
    } else {
        m_festbetrag->setChecked(false);
        m_festbetrag->hide();
        m_festbetragText->hide();
    }
}

void TRueckLastDlg::BESButtonClick()
{
    int knr = -1;
    QString text;
    bool ok = false;
    // A kontoPicker that has been set replaces the registered selection window and delivers number
    // and text directly.
    if (kontoPicker) {
        ok = kontoPicker(knr, text);
    } else {
        QVariantMap f{{QStringLiteral("Auswahlart"), 9},
                      {QStringLiteral("AktONR"), m_w.Haus},
                      {QStringLiteral("AktKNR"), -1},
                      {QStringLiteral("ObjektFest"), true},
                      {QStringLiteral("BearbeitenSichtbar"), false},
                      {QStringLiteral("Seite"), TVars::GetObjektArt(m_w.Haus, m_db)}};
        ok = WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, QStringLiteral("Bewohner/Eigentümer auswählen"));
        // The map goes in with -1, so a window that leaves the entry alone is treated like a
        // cancel.
        knr = f.value(QStringLiteral("AktKNR"), -1).toInt();
        text = f.value(QStringLiteral("KontoText")).toString();
    }
    // Nothing has been changed up to here, so a cancel keeps the former account with its amounts.
    if (!ok || knr < 0)
        return;
    // Has to come first: the fee account lookup, the fixed-charge display and mieterKonto all read
    // m_knr.
    m_knr = knr;
    m_konto->setText(text);
    GebuehrenkontoLaden();
    festbetragAnzeigen();
    // Replaces whatever stood in the booking text. A tenant with the date 01.03.2024 gives "Miete
    // 03.24 " and an owner "Hausgeld 03.24 ", each followed by the account text without its first
    // eight characters. Changing the date later leaves this text alone.
    m_text->setText((m_knr >= 200000 ? QStringLiteral("Hausgeld ") : QStringLiteral("Miete ")) +
                    m_datumSoll->date().toString(QStringLiteral("MM.yy")) + u' ' + text.mid(8));
    if (Vars) {
        Vars->LoadVZArten(m_w.Haus, m_db);
        Vars->CopyVZArrays(m_knr);
    }
    // The amounts of the other side's kinds no longer fit.
    m_betraege.fill(0.0);
    m_splitSumme = 0.0;
    m_betrag->setText(Ruecklastschrift::betragText(0.0, geld()));
    m_betragSeiten->setCurrentIndex(m_nachz->isChecked() && mieterKonto() ? 1 : 0);
    SummeAnzeigen();
}

void TRueckLastDlg::CheckBox1Click()
{
    festbetragAnzeigen();
}

void TRueckLastDlg::GNCheckBoxClick()
{
    if (m_zeigtNoch)
        return;
    if (m_knr < 0) {
        // The tick depends on the kind of account, so without one it is taken back before the
        // message appears.
        m_nachz->setChecked(false);
        MsgDlg(Ruecklastschrift::kMsgKontoZuerst, MsgKind::Information);
        return;
    }
    // For an owner page 0 stays in front even with the tick set, and SummeAnzeigen goes on
    // counting the split amount.
    m_betragSeiten->setCurrentIndex(m_nachz->isChecked() && mieterKonto() ? 1 : 0);
    SummeAnzeigen();
}

void TRueckLastDlg::BetragBitBtnClick()
{
    if (m_knr < 0) {
        MsgDlg(Ruecklastschrift::kMsgKontoZuerst, MsgKind::Information);
        return;
    }
    if (!m_split)
        m_split = new TManSollBDlg(m_db, this);
    TManSollBDlg& d = *m_split;
    d.Haus = m_w.Haus;
    d.Konto = m_knr;
    d.NeuLaden = true;
    d.NullErlaubt = false;
    // The statement amount is checked against the total with the fee, on "&Buchen".
    d.OnlinePruefen = false;
    d.setHausKtoLabel(QStringLiteral("Haus: ") + m_w.HausText + QStringLiteral("    Konto: ") + m_konto->text());
    d.setGuthabenSichtbar(false);
    d.setPanel1Sichtbar(false);
    // Passes in the amounts accepted last, so opening the split again continues from them.
    // vorbereiten comes after all these settings.
    d.setBetraege(m_betraege);
    d.vorbereiten();
    const bool ok = splitDialog ? splitDialog(d) : d.exec() == QDialog::Accepted;
    if (!ok)
        return;
    // Reached only on acceptance; after a cancel the old amounts and their sum stay together.
    m_betraege = d.Betraege();
    m_splitSumme = d.Summe();
    m_betrag->setText(Ruecklastschrift::betragText(m_splitSumme, geld()));
    SummeAnzeigen();
}

double TRueckLastDlg::gebuehr() const
{
    // Takes over what is in the field at this moment, so a number still being typed counts as
    // well.
    m_gebuehr->ParseText();
    return m_gebuehr->Value();
}

double TRueckLastDlg::nachzahlung() const
{
    m_nachzahlung->ParseText();
    return m_nachzahlung->Value();
}

// Adds the fee to one of two amounts, never both. A fee of 5.00 and a split of 650.00 give 655.00;
// for a tenant with the additional payment ticked and 100.00 entered, the result is 105.00 and the
// split is ignored. A fee of exactly zero brings up the notice that none is booked.
void TRueckLastDlg::SummeAnzeigen()
{
    const double g = gebuehr();
    const double s = g + (m_nachz->isChecked() && mieterKonto() ? nachzahlung() : m_splitSumme);
    m_summe->setText(Ruecklastschrift::betragText(s, geld()));
    m_hinweis->setVisible(g == 0.0);
}

// Returns false and leaves the dialog open with its entries when the lookup, the check or the
// booking fails. Otherwise it closes the dialog as accepted.
bool TRueckLastDlg::OKBtnClick()
{
    // Online lines look up the fee account again right before booking, so one that was missing on
    // opening can have been set up since.
    if (m_w.Online && !GebuehrenkontoLaden())
        return false;
    Ruecklastschrift::Eingabe e;
    e.haus = m_w.Haus;
    e.bankNr = m_w.BankNr;
    e.bankKontoNr = m_w.BankKontoNr;
    e.knr = m_knr;
    e.kontoText = m_konto->text();
    e.datumSoll = m_datumSoll->date();
    e.datumGebuehr = m_datumGebuehr->date();
    e.belegNr = m_w.BelegNr;
    e.kauszugNr = m_w.KAuszugNr;
    e.kauszugBlatt = m_w.KAuszugBlatt;
    e.gebuehr = gebuehr();
    e.autoSoll = m_autoSoll->isChecked();
    e.festbetrag = m_festbetrag->isChecked();
    e.nachzahlung = m_nachz->isChecked();
    e.nachzBetrag = nachzahlung();
    e.betraege = m_betraege;
    e.splitSumme = m_splitSumme;
    e.keineLastschrift = m_keineLastschrift->isChecked();
    e.text = m_text->text().trimmed();
    e.online = m_w.Online;
    // Taken from the caller's value and not from m_knr, so an account picked by hand doesn't count
    // as preset.
    e.kontoVorgegeben = m_w.KNR >= 0;
    e.onlineBetrag = m_w.OnlineBetrag;

    bool feldGebuehr = false;
    // An empty result means the input may be booked. Otherwise it is the message to show, and
    // feldGebuehr tells whether the fee field is the one to correct.
    const QString nein = m_r->pruefen(e, m_gk, &feldGebuehr);
    if (!nein.isEmpty()) {
        MsgDlg(nein, MsgKind::Information);
        if (feldGebuehr)
            m_gebuehr->setFocus();
        else if (nein == Ruecklastschrift::kMsgBetrag)
            m_nachzahlung->setFocus();
        return false;
    }
    Ruecklastschrift::Ergebnis r;
    try {
        // The fee account is dereferenced here, so pruefen must have refused an empty m_gk before
        // this point.
        r = m_r->buchen(e, *m_gk, {m_umlageMieter, m_umlageEigentuemer});
    } catch (const DbError& f) {
        // The message says that nothing was stored, so buchen has to undo partial writes before it
        // throws. A locked record gets its own wording in place of the database text.
        TaskMsgDlg(QStringLiteral("Ein Fehler ist aufgetreten."),
                   QStringLiteral("Die Rücklastschrift wurde nicht gebucht; es wurde nichts gespeichert.\r\r")
                       + (f.isLockConflict() ? kMsgDatensatzGesperrt : f.message()),
                   TaskOK, MsgKind::Error, QStringLiteral("Informationen"));
        return false;
    } catch (const std::exception& f) {
        TaskMsgDlg(QStringLiteral("Ein Fehler ist aufgetreten."),
                   QStringLiteral("Die Rücklastschrift wurde nicht gebucht; es wurde nichts gespeichert.\r\r") +
                       QString::fromStdString(f.what()),
                   TaskOK, MsgKind::Error, QStringLiteral("Informationen"));
        return false;
    }
    // Filled before accept, because ruecklastschriftErfassen copies m_w as soon as exec returns.
    // The caller gets the text as typed, while the booking received it trimmed.
    m_w.Buchungstext = m_text->text();
    m_w.BNR = r.bnr;
    m_w.Bericht = r.bericht;
    // A berichtZeigen that has been set takes over the display; otherwise the report appears as a
    // message, in both cases before the dialog closes.
    if (berichtZeigen)
        berichtZeigen(r.bericht);
    else
        MsgDlg(r.bericht, MsgKind::Information);
    accept();
    return true;
}

}
