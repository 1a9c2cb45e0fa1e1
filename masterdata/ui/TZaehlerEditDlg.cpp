/*
 * Edits the readings of up to 16 meters of one account. m_werte is the working copy:
 * ZaehlerOeffnen fills it and the fields, ZaehlerPruefen moves checked input into it, and
 * ZaehlerSpeichern writes it back, so typed text counts only once it has passed the check. The
 * caller sets the public members first, and the first show event loads the account. m_anfEnde
 * decides whether start and end readings or a consumption are entered. m_laden and m_pruefen keep
 * the dialog's own changes to buttons, fields and focus from being handled as user input.
 */
#include "masterdata/ui/TZaehlerEditDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/datamod/TMain_DM.h"
#include "masterdata/Anteile.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TZNamenDlg.h"
#include "masterdata/ui/TZaehler_UmrechfaktorDlg.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

namespace Z = Zaehlerstaende;

namespace {

// Four decimals guarantee a point in the text, so stripping zeros stops there and cannot eat into
// the whole number: 100 gives "100.0000", then "100.", then "100"; 12.5 gives "12,5".
// ZaehlerPruefen reads these texts back, so decimals beyond the fourth are gone once a meter has
// been checked.
QString zahl(double v)
{
    QString t = QString::number(v, 'f', 4);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t.replace(u'.', u',');
}

// An invalid date gives an empty text, which leaves the date field blank.
QString datumText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString();
}

}

// The radio buttons are not checked here but in showEvent, when the widgets exist, the mode is
// known and the caller has set the public members.
TZaehlerEditDlg::TZaehlerEditDlg(Database& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("ZaehlerEditDlg"));
    setWindowTitle(QStringLiteral("Zählerstände"));
    aufbauen();
    // FormCreate: the entry mode of the current house.
    m_anfEnde = Z::anfangUndEnde(Vars->AktONR);
    Vars->BAnfEnde = m_anfEnde;
    TVars::ApplyVistaLook(this);
}

TZaehlerEditDlg::~TZaehlerEditDlg() = default;

void TZaehlerEditDlg::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    auto* mitte = new QHBoxLayout;
    haupt->addLayout(mitte);
    QGridLayout* spalten[2] = {new QGridLayout, new QGridLayout};
    mitte->addLayout(spalten[0]);
    mitte->addLayout(spalten[1]);
    // Meters count from 1 to 16 as in the column names, so slot 0 of each widget array stays null.
    for (int n = 1; n <= 16; ++n) {
        auto* box = new QGroupBox(this);
        box->setObjectName(QStringLiteral("GroupBoxZaehler%1").arg(n));
        m_box[n] = box;
        auto* g = new QGridLayout(box);
        g->setContentsMargins(4, 2, 4, 2);
        m_nrLabel[n] = new QLabel(QStringLiteral("%1.").arg(n), this);
        m_nrLabel[n]->setObjectName(QStringLiteral("LabelNr%1").arg(n));
        // The event filter is installed here, so these three fields are checked on leaving and on
        // Enter. The date fields below are built without it.
        auto feld = [&](const QString& name) {
            auto* e = new QLineEdit(box);
            e->setObjectName(name.arg(n));
            e->setAlignment(Qt::AlignRight);
            e->installEventFilter(this);
            return e;
        };
        m_anf[n] = feld(QStringLiteral("ZANF%1"));
        m_ende[n] = feld(QStringLiteral("ZENDE%1"));
        m_verbrauch[n] = feld(QStringLiteral("VERBRAUCH%1"));
        m_danf[n] = new QLineEdit(box);
        m_danf[n]->setObjectName(QStringLiteral("ZDANF%1").arg(n));
        m_dende[n] = new QLineEdit(box);
        m_dende[n]->setObjectName(QStringLiteral("ZDENDE%1").arg(n));
        for (QLineEdit* d : {m_danf[n], m_dende[n]}) {
            d->setReadOnly(true);
            d->setFocusPolicy(Qt::NoFocus);
            d->setMaximumWidth(70);
        }
        for (int i = 0; i < 3; ++i)
            m_einheit[n][i] = new QLabel(box);
        m_verbrauchLabel[n] = new QLabel(box);
        m_verbrauchLabel[n]->setObjectName(QStringLiteral("VerbrauchLabel%1").arg(n));
        m_faktor[n] = new QPushButton(QStringLiteral("x"), box);
        m_faktor[n]->setObjectName(QStringLiteral("UmrechBtn%1").arg(n));
        m_faktor[n]->setToolTip(QStringLiteral("Umrechnungsfaktor eingeben (z.B. für Heizkörper)"));
        m_faktor[n]->setFixedWidth(22);
        // Without a focus policy the button is skipped by the Tab key, and a click on it does not
        // take the focus from the reading field.
        m_faktor[n]->setFocusPolicy(Qt::NoFocus);
        connect(m_faktor[n], &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, n] { UmrechnungsfaktorEingeben(n); }));
        g->addWidget(new QLabel(QStringLiteral("Anfang:"), box), 0, 0);
        g->addWidget(m_anf[n], 0, 1);
        g->addWidget(m_einheit[n][0], 0, 2);
        g->addWidget(m_danf[n], 0, 3);
        g->addWidget(new QLabel(QStringLiteral("Ende:"), box), 1, 0);
        g->addWidget(m_ende[n], 1, 1);
        g->addWidget(m_einheit[n][1], 1, 2);
        g->addWidget(m_dende[n], 1, 3);
        m_verbrauchTitel[n] = new QLabel(QStringLiteral("Verbrauch:"), box);
        g->addWidget(m_verbrauchTitel[n], 2, 0);
        g->addWidget(m_verbrauch[n], 2, 1);
        g->addWidget(m_einheit[n][2], 2, 2);
        // Shares the grid cell with the consumption field added above. ErfassungsartAnzeigen shows
        // just one of the two at a time.
        g->addWidget(m_verbrauchLabel[n], 2, 1);
        g->addWidget(m_faktor[n], 0, 4);
        // Meters 1 to 8 go to the left column, 9 to 16 to the right. Meter 11 gives 10 / 8 = 1 for
        // the column and 10 % 8 = 2 for the row.
        QGridLayout* s = spalten[(n - 1) / 8];
        s->addWidget(m_nrLabel[n], (n - 1) % 8, 0, Qt::AlignTop);
        s->addWidget(box, (n - 1) % 8, 1);
    }
    // The boxes fill rows 0 to 7. Row 8 is empty and takes the spare height, so the boxes stay
    // together at the top when meters are hidden.
    for (QGridLayout* s : spalten)
        s->setRowStretch(8, 1);
    auto* rechts = new QVBoxLayout;
    mitte->addLayout(rechts);
    m_namenBtn = new QPushButton(QStringLiteral("&Zählernamen"), this);
    m_namenBtn->setObjectName(QStringLiteral("ZnamenBitBtn"));
    rechts->addWidget(m_namenBtn);
    auto* art = new QHBoxLayout;
    // The doubled ampersand shows as one, while the single one marks the shortcut letter. The
    // label beside the button continues its text.
    m_anfEndeBtn = new QRadioButton(QStringLiteral("&Anfangs- &&"), this);
    m_anfEndeBtn->setObjectName(QStringLiteral("RadioButton1"));
    m_anfEndeLabel = new QLabel(QStringLiteral("Endstand eingeben"), this);
    art->addWidget(m_anfEndeBtn);
    art->addWidget(m_anfEndeLabel);
    rechts->addLayout(art);
    m_verbrauchBtn = new QRadioButton(QStringLiteral("V&erbrauch eingeben"), this);
    m_verbrauchBtn->setObjectName(QStringLiteral("RadioButton2"));
    rechts->addWidget(m_verbrauchBtn);
    rechts->addStretch();

    auto* bar = new QHBoxLayout;
    haupt->addLayout(bar);
    QPushButton* ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    QPushButton* abbruch =
        Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_vor = Fensterteile::barButton(bar, this, QStringLiteral("WhgVorBitBtn"), QStringLiteral("&Nächste"), QKeySequence(QStringLiteral("Ctrl+N")));
    m_vor->setToolTip(QStringLiteral("Nächste Wohnung"));
    m_zurueck =
        Fensterteile::barButton(bar, this, QStringLiteral("WhgBackBitBtn"), QStringLiteral("&Vorherige"), QKeySequence(QStringLiteral("Ctrl+V")));
    m_zurueck->setToolTip(QStringLiteral("Vorherige Wohnung"));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("NameLabel"));
    bar->addWidget(m_name, 1);

    connect(ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    // Drops what is only in m_werte. Accounts already written while paging are not taken back
    // here.
    connect(abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_vor, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { WhgVorBitBtnClick(); }));
    connect(m_zurueck, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { WhgBackBitBtnClick(); }));
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(161); });
    connect(m_namenBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ZnamenBitBtnClick(); }));
    // A change of mode toggles both radio buttons, one off and one on. The test for the checked
    // state lets just the newly chosen one act.
    connect(m_anfEndeBtn, &QRadioButton::toggled, this, Fensterteile::geschuetzt(this, [this] {
                if (m_anfEndeBtn->isChecked())
                    ErfassungsartUmschalten(true);
            }));
    connect(m_verbrauchBtn, &QRadioButton::toggled, this, Fensterteile::geschuetzt(this, [this] {
                if (m_verbrauchBtn->isChecked())
                    ErfassungsartUmschalten(false);
            }));
}

// Loads on the first show only, with account number 0 meaning not loaded yet. Qt also sends a show
// event when a minimised window is restored, and loading again then would overwrite what has been
// typed.
void TZaehlerEditDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_werte.knr != 0)
        return;
    // Held until the end of loading, so that checking the radio button does not run the mode
    // switch and no field is checked while it is being filled.
    m_laden = true;
    (m_anfEnde ? m_anfEndeBtn : m_verbrauchBtn)->setChecked(true);
    m_anfEndeBtn->setVisible(ErfassungsartSichtbar);
    m_anfEndeLabel->setVisible(ErfassungsartSichtbar);
    m_verbrauchBtn->setVisible(ErfassungsartSichtbar);
    m_vor->setVisible(NavigationSichtbar);
    m_zurueck->setVisible(NavigationSichtbar);
    // Only the meters that a meter key of the account adds up.
    for (int j = 1; j <= 16; ++j) {
        bool sichtbar = false;
        // Bit j - 1 of ZSumme stands for meter j: a sum of 5 has bits 0 and 2 set and shows meters
        // 1 and 3. The range test drops the empty entries (-1) before they are used as an index.
        for (int k : ZaehlerSchluessel)
            if (k >= 1 && k <= 99 && (Vars->Schluessel[size_t(k)].ZSumme & (1 << (j - 1))))
                sichtbar = true;
        m_box[j]->setVisible(sichtbar);
        m_nrLabel[j]->setVisible(sichtbar);
    }
    m_name->setText(NameText);
    setWindowTitle(Titel.isEmpty() ? QStringLiteral("Zählerstände") : QStringLiteral("Zählerstände - ") + Titel);
    // Must be set before the call below, which takes the account to load from here. It also marks
    // the dialog as loaded for later show events.
    m_werte.knr = Konto;
    ZaehlerOeffnen();
    m_laden = false;
}

// Replaces the whole working copy, so unsaved changes to it are lost. Callers save first where
// that matters and hold m_laden around the call. The account number is passed in through
// m_werte.knr.
void TZaehlerEditDlg::ZaehlerOeffnen()
{
    m_werte = Z::lesen(m_db, Vars->AktONR, m_werte.knr);
    Z::ablesedatenSetzen(m_werte, Z::perioden(m_db, Vars->AktONR, m_werte.knr));
    // The unit is in the hundreds of the account number: 200305 % 100000 = 305, and 305 / 100 = 3.
    const int enr = (m_werte.knr % 100000) / 100;
    Query q(m_db, QStringLiteral("select * from WOHNUNG where ONR=:ONR and ENR=:ENR"));
    q.bind({{QStringLiteral("ONR"), Vars->AktONR}, {QStringLiteral("ENR"), enr}});
    q.exec();
    // A missing unit row is no error here; the meter numbers then just stay empty.
    const bool da = q.next();
    for (int n = 1; n <= 16; ++n) {
        m_zaehlerNr[n] = da ? q.value(QStringLiteral("ZAEHLNR%1").arg(n)).toString().trimmed() : QString();
        m_anf[n]->setText(zahl(m_werte.anf[size_t(n)]));
        m_ende[n]->setText(zahl(m_werte.ende[size_t(n)]));
        // A consumption is kept in the end value, so this field and the end field show the same
        // number. Just one of them is visible, depending on the mode.
        m_verbrauch[n]->setText(zahl(m_werte.ende[size_t(n)]));
        m_danf[n]->setText(datumText(m_werte.danf[size_t(n)]));
        m_dende[n]->setText(datumText(m_werte.dende[size_t(n)]));
    }
    // Comes after the loop because the titles use the meter numbers read there and the factors in
    // m_werte.
    BeschriftungenSetzen();
    ErfassungsartAnzeigen();
}

// Builds each box title from the name in the house row, the meter number of the unit and the
// factor, for example "Warmwasser Nr. 4711 [ x 1,5 ]". Empty numbers and a factor of 1 are left
// out. The house row is read anew on each call, so this is also how changed names and factors get
// onto the screen.
void TZaehlerEditDlg::BeschriftungenSetzen()
{
    Query q(m_db, QStringLiteral("select * from OBJEKTE where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), Vars->AktONR);
    q.exec();
    const bool da = q.next();
    for (int n = 1; n <= 16; ++n) {
        QString t = da ? q.value(QStringLiteral("ZAEHLNAM%1").arg(n)).toString().trimmed() : QString();
        if (!m_zaehlerNr[n].isEmpty())
            t += QStringLiteral(" Nr. ") + m_zaehlerNr[n];
        if (m_werte.umrech[size_t(n)] != 1.0)
            t += QStringLiteral(" [ x ") + zahl(m_werte.umrech[size_t(n)]) + QStringLiteral(" ]");
        m_box[n]->setTitle(t);
        const QString einheit = da ? q.value(QStringLiteral("ZAEHLEINH%1").arg(n)).toString().trimmed() : QString();
        for (QLabel* l : m_einheit[n])
            l->setText(einheit);
    }
}

// Swaps the widgets of the two modes and computes the consumption text from m_werte, not from the
// field texts. The third unit label is left alone because it belongs to the row used in both
// modes. Widgets in a hidden box stay invisible even when they are switched on here.
void TZaehlerEditDlg::ErfassungsartAnzeigen()
{
    for (int n = 1; n <= 16; ++n) {
        m_anf[n]->setVisible(m_anfEnde);
        m_ende[n]->setVisible(m_anfEnde);
        m_verbrauch[n]->setVisible(!m_anfEnde);
        m_verbrauchTitel[n]->setVisible(!m_anfEnde);
        m_verbrauchLabel[n]->setVisible(m_anfEnde);
        m_einheit[n][0]->setVisible(m_anfEnde);
        m_einheit[n][1]->setVisible(m_anfEnde);
        m_verbrauchLabel[n]->setText(m_anfEnde ? Z::verbrauchText(m_werte.anf[size_t(n)], m_werte.ende[size_t(n)]) : QString());
    }
}

// Returns 0 for anything that is not a reading or consumption field, including null. 0 is free for
// this because meters start at 1. A result above 0 is what the callers rely on when they cast the
// object to QLineEdit.
int TZaehlerEditDlg::zaehlerVon(QObject* feld) const
{
    for (int n = 1; n <= 16; ++n)
        if (feld == m_anf[n] || feld == m_ende[n] || feld == m_verbrauch[n])
            return n;
    return 0;
}

// Runs the check of a meter when its field loses the focus or Enter is pressed. ZaehlerPruefen
// opens messages and moves the focus itself, which causes further focus events; m_pruefen stops
// those from starting a second check inside the first. A focus loss is passed on even when the
// check fails.
bool TZaehlerEditDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && !m_pruefen && !m_laden && isVisible()) {
        const int n = zaehlerVon(o);
        if (n > 0)
            Fensterteile::ausfuehren(this, [&] { ZaehlerPruefen(n, static_cast<QLineEdit*>(o)); });
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int n = zaehlerVon(o);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && n > 0) {
            // Enter leaves the field: its check first, then the next field.
            bool ok = false;
            Fensterteile::ausfuehren(this, [&] { ok = ZaehlerPruefen(n, static_cast<QLineEdit*>(o)); });
            if (ok) {
                // Moving on raises a focus loss for the field that has just been checked. The flag
                // keeps it from being checked twice.
                m_pruefen = true;
                focusNextChild();
                m_pruefen = false;
            }
            // Enter is swallowed even after a failed check. Passed on, it would reach QDialog,
            // which presses the default button on Enter.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Reads the fields of the current mode into local values, checks them, and only then stores them
// in m_werte. On any failure m_werte keeps its old values, a message is shown, the focus goes to
// the offending field and the result is false.
bool TZaehlerEditDlg::ZaehlerPruefen(int n, QLineEdit* feld)
{
    m_pruefen = true;
    // Clears the flag on every way out of the method, including an exception, so that later focus
    // losses are checked again.
    struct Ende {
        bool& f;
        ~Ende() { f = false; }
    } ende{m_pruefen};
    // An empty field counts as 0. A text that is no number is reported and leaves the target value
    // as it was.
    auto lesen = [&](QLineEdit* e, double& ziel) {
        const QString t = e->text().trimmed();
        if (t.isEmpty()) {
            ziel = 0;
            return true;
        }
        const std::optional<double> v = Anteile::zahlLesen(t);
        if (!v) {
            MsgDlg(Anteile::keineZahl(t), MsgKind::Error);
            e->setFocus();
            return false;
        }
        ziel = *v;
        return true;
    };
    // Starting from the stored values matters in consumption mode: the start value has no visible
    // field there and is stored back unchanged.
    double anf = m_werte.anf[size_t(n)], end = m_werte.ende[size_t(n)];
    if (m_anfEnde) {
        // The end field is not read when the start field fails, so the user gets one message, for
        // the first wrong field.
        if (!lesen(m_anf[n], anf) || !lesen(m_ende[n], end))
            return false;
    } else if (!lesen(m_verbrauch[n], end)) {
        return false;
    }
    switch (Z::pruefen(m_anfEnde, anf, end)) {
    case Z::Pruefung::EndeKleiner:
        MsgDlg(Z::kMsgEndeKleiner, MsgKind::Information);
        m_ende[n]->setFocus();
        return false;
    case Z::Pruefung::VerbrauchNegativ:
        MsgDlg(Z::kMsgVerbrauchNegativ, MsgKind::Information);
        m_verbrauch[n]->setFocus();
        return false;
    case Z::Pruefung::Ok:
        break;
    }
    Q_UNUSED(feld);
    m_werte.anf[size_t(n)] = anf;
    m_werte.ende[size_t(n)] = end;
    // Keeps the hidden field of the other mode in step, since both show the end value. A switch to
    // start and end readings relies on this, as it does not reload the fields.
    if (m_anfEnde)
        m_verbrauch[n]->setText(zahl(end));
    else
        m_ende[n]->setText(zahl(end));
    m_verbrauchLabel[n]->setText(m_anfEnde ? Z::verbrauchText(anf, end) : QString());
    // Has to follow the assignments above, because the shares are worked out from the readings in
    // m_werte.
    Z::anteileBerechnen(m_db, m_werte, ZaehlerSchluessel, Vars->Schluessel);
    return true;
}

// Needed because a shortcut such as Ctrl+S triggers a button without moving the focus, so the
// check on leaving has not run. With the focus elsewhere there is nothing to check and the result
// is true.
bool TZaehlerEditDlg::feldPruefen()
{
    QWidget* f = focusWidget();
    const int n = zaehlerVon(f);
    return n == 0 || ZaehlerPruefen(n, static_cast<QLineEdit*>(f));
}

// Writes m_werte, not the field texts. OKBtnClick and blaettern therefore run feldPruefen first,
// so that the value just typed is included.
void TZaehlerEditDlg::ZaehlerSpeichern()
{
    Z::schreiben(m_db, m_werte);
}

void TZaehlerEditDlg::OKBtnClick()
{
    // The field being edited is checked first; a failing check keeps the dialog open.
    if (!feldPruefen())
        return;
    ZaehlerSpeichern();
    accept();
}

// Steps through Navigationsliste by +1 or -1. In a list of three, position 2 is the last, so a
// step forward shows the message and changes nothing. An account that is not in the list has
// position -1: forward goes to the first entry, backward reports the start of the list.
void TZaehlerEditDlg::blaettern(int schritt)
{
    const int pos = Navigationsliste.indexOf(m_werte.knr);
    if (schritt > 0 && (pos < 0 ? Navigationsliste.isEmpty() : pos >= Navigationsliste.size() - 1)) {
        MsgDlg(Z::kMsgLetzter, MsgKind::Information);
        return;
    }
    if (schritt < 0 && pos <= 0) {
        MsgDlg(Z::kMsgErster, MsgKind::Information);
        return;
    }
    if (!feldPruefen())
        return;
    // Must come before the change of account, which overwrites the number in m_werte. In the other
    // order these readings would be saved under the next account.
    ZaehlerSpeichern();
    KontoWechseln(Navigationsliste.at(pos < 0 ? 0 : pos + schritt));
    m_laden = true;
    ZaehlerOeffnen();
    m_laden = false;
}

// Changes the account number and the headings only. Until ZaehlerOeffnen has run, m_werte still
// holds the readings of the previous account under the new number, so nothing may be saved in
// between.
void TZaehlerEditDlg::KontoWechseln(int knr)
{
    m_werte.knr = knr;
    // The kind of account is read from its number. 200301 is above 199999 and so an owner, its
    // last two digits are not 00 and so a former one, and the unit is 3. 100300 is the current
    // resident of unit 3.
    const bool eigentuemer = knr > 199999;
    const bool frueher = knr % 100 != 0;
    const int enr = (knr % 100000) / 100;
    QString name, ebez, art;
    // The left joins keep the account row when the address or the unit is missing; those parts of
    // the heading are then empty.
    const QString sql = eigentuemer
        ? QStringLiteral("select a.ENAME, a.EVNAME, w.EBEZ, w.ART from EIGENTUEMER e left join EIGADR a on a.EIGNR=e.EIGNR "
                         "left join WOHNUNG w on w.ONR=e.ONR and w.ENR=:ENR where e.ONR=:ONR and e.KNR=:KNR")
        : QStringLiteral("select b.BNAME, b.BVNAME, w.EBEZ, w.ART from BEWOHNER b left join WOHNUNG w on w.ONR=b.ONR and w.ENR=:ENR "
                         "where b.ONR=:ONR and b.KNR=:KNR");
    Query q(m_db, sql);
    q.bind({{QStringLiteral("ONR"), Vars->AktONR}, {QStringLiteral("KNR"), knr}, {QStringLiteral("ENR"), enr}});
    q.exec();
    if (q.next()) {
        name = q.value(0).toString().trimmed() + QStringLiteral(", ") + q.value(1).toString().trimmed();
        ebez = q.value(2).toString().trimmed();
        art = q.value(3).toString().trimmed();
    }
    Einheit = enr;
    m_name->setText((eigentuemer ? (frueher ? QStringLiteral("Früherer Eigentümer: ") : QStringLiteral("Eigentümer: "))
                                 : (frueher ? QStringLiteral("Ausgez. Bewohner: ") : QStringLiteral("Bewohner: ")))
                    + name);
    Titel = (art.isEmpty() ? QStringLiteral("Wohnung") : art) + u' ' + QString::number(enr) + u' ' + ebez;
    setWindowTitle(QStringLiteral("Zählerstände - ") + Titel);
}

// Going to start and end readings only stores the mode. Going to consumption converts the stored
// data of the house, so it asks first. Calls during loading, or for the mode already set, do
// nothing.
void TZaehlerEditDlg::ErfassungsartUmschalten(bool anfangUndEnde)
{
    if (m_laden || anfangUndEnde == m_anfEnde)
        return;
    if (anfangUndEnde) {
        m_anfEnde = true;
        Z::anfangUndEndeMerken(Vars->AktONR, true, m_db);
        MsgDlg(Z::kMsgUmgeschaltetStaende, MsgKind::Information);
    } else if (MsgDlg(Z::kFrageVerbrauch, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes) {
        // The conversion works on the database and the account is reloaded afterwards. Without
        // saving first, the readings still held in m_werte would be lost.
        ZaehlerSpeichern();
        {
            // Conversion and stored mode are committed together, so the data cannot end up
            // converted while the house is still marked for readings, or the reverse. The block
            // ends the unit of work before the reload.
            UnitOfWork uow(m_db);
            Z::aufVerbrauchUmstellen(m_db, Vars->AktONR);
            Z::anfangUndEndeMerken(Vars->AktONR, false, m_db);
            uow.commit();
        }
        m_anfEnde = false;
        m_laden = true;
        ZaehlerOeffnen();
        m_laden = false;
        MsgDlg(Z::kMsgUmgeschaltetVerbrauch, MsgKind::Information);
    } else {
        // After a No the radio button has to go back to the mode still in force. The flag keeps
        // this from being taken for another switch.
        m_laden = true;
        m_anfEndeBtn->setChecked(true);
        m_laden = false;
    }
    ErfassungsartAnzeigen();
}

// The factor dialog works directly on m_werte, so an accepted factor for this account is written
// with the next ZaehlerSpeichern. While a new unit is being created the dialog must not commit,
// hence the negated flag.
void TZaehlerEditDlg::UmrechnungsfaktorEingeben(int n)
{
    TZaehler_UmrechfaktorDlg dlg(m_db, m_werte, n, this);
    dlg.Festschreiben = !NeueEinheit;
    dlg.setTitel(Titel, QStringLiteral("Zähler %1: ").arg(n) + m_box[n]->title());
    if (dlg.exec() == QDialog::Accepted)
        BeschriftungenSetzen();
}

void TZaehlerEditDlg::ZnamenBitBtnClick()
{
    // Also the place the focus goes to when "&Speichern" is clicked.
    Dataset ds(m_db, QStringLiteral("ObjekteZNamen"), QStringLiteral("select * from OBJEKTE where ONR=:IONR"), QStringLiteral("OBJEKTE"));
    ds.setParam(QStringLiteral("IONR"), Vars->AktONR);
    ds.open();
    if (ds.isEmpty())
        return;
    // TZNamenDlg expects a dataset already in edit state, and a house without a row was turned
    // away just before.
    ds.edit();
    TZNamenDlg dlg(ds, this);
    if (dlg.Bearbeiten())
        BeschriftungenSetzen();
}

}
