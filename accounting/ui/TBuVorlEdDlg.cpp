/*
 * Edits the current row of a template dataset that the caller owns, together with the §35a shares
 * belonging to it. Showing the dialog loads the fields and puts the row into edit mode; the house
 * and account pickers then write straight into that row, while text, amount and VAT rate are taken
 * over on saving. The shares live in a separate amounts dialog reached through hd() until they are
 * saved. KlasseS and KlasseH, the classes of the two accounts, decide whether shares can be
 * entered. Closing without saving cancels the edit, which also takes back what the pickers wrote.
 */
#include "accounting/ui/TBuVorlEdDlg.h"
#include "accounting/BuchenRegeln.h"
#include "accounting/Buchungsvorlagen.h"
#include "accounting/HDBuch.h"
#include "accounting/ui/THDBetragEditDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/DialogBar.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace domv {

namespace {
// Turns a formatted account string into its number. Text that does not convert gives 0.
int kontoNr(const QString& kontoStr) { return TVars::KNRStrToDigits(kontoStr.trimmed()).toInt(); }
}

// Only builds the window; the row is first read in FormShow(). The dataset is kept by reference,
// must outlive the dialog and must already stand on the template to edit.
TBuVorlEdDlg::TBuVorlEdDlg(Dataset& vorlagen, bool doppelt, QWidget* parent)
    : QDialog(parent)
    , m_ds(vorlagen)
    , m_doppelt(doppelt)
{
    setObjectName(QStringLiteral("BuVorlEdDlg"));
    setWindowTitle(QStringLiteral("Buchungsvorlage ändern"));
    auto* v = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    auto* speichern = addBarButton(leiste, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    auto* abbruch = addBarButton(leiste, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    leiste->addStretch(1);
    v->addLayout(leiste);

    auto* g = new QGridLayout;
    auto knopf = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setMaximumWidth(32);
        return b;
    };
    // House and accounts are labels, not input fields: they change only through their pickers, so
    // the account string and its class stay in step.
    auto wert = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(120);
        return l;
    };
    g->addWidget(new QLabel(QStringLiteral("Haus:"), this), 0, 0);
    m_haus = wert(QStringLiteral("DBTextONR"));
    g->addWidget(m_haus, 0, 1);
    auto* hausKnopf = knopf(QStringLiteral("HausBtn"), QStringLiteral("&H"));
    g->addWidget(hausKnopf, 0, 2);
    m_kontoLabel = new QLabel(doppelt ? QStringLiteral("Konto (S):") : QStringLiteral("Konto:"), this);
    g->addWidget(m_kontoLabel, 1, 0);
    m_konto = wert(QStringLiteral("DBTextKONTOSTR"));
    g->addWidget(m_konto, 1, 1);
    auto* kontoKnopf = knopf(QStringLiteral("KontoBtn"), QStringLiteral("&K"));
    g->addWidget(kontoKnopf, 1, 2);
    // Label, value and button of the credit account sit in one panel, so a single setVisible()
    // removes the whole side for a single-entry template. The two helpers create their widgets on
    // the dialog, hence the setParent() calls below.
    m_habenPanel = new QWidget(this);
    m_habenPanel->setObjectName(QStringLiteral("HabenPanel"));
    auto* h = new QHBoxLayout(m_habenPanel);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Konto (H):"), m_habenPanel));
    m_kontoH = wert(QStringLiteral("DBTextKONTOSTRH"));
    m_kontoH->setParent(m_habenPanel);
    h->addWidget(m_kontoH);
    auto* kontoHKnopf = knopf(QStringLiteral("KontoHBtn"), QStringLiteral("&K"));
    kontoHKnopf->setParent(m_habenPanel);
    h->addWidget(kontoHKnopf);
    h->addStretch(1);
    g->addWidget(m_habenPanel, 2, 0, 1, 4);
    m_habenPanel->setVisible(doppelt);
    g->addWidget(new QLabel(QStringLiteral("Text:"), this), 3, 0);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("DBEditTEXT"));
    m_text->setMaxLength(70);
    m_text->setMinimumWidth(360);
    g->addWidget(m_text, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Betrag:"), this), 4, 0);
    m_betrag = new TNumberEdit(this);
    m_betrag->setObjectName(QStringLiteral("DBEditBETRAG"));
    m_betrag->setDisplayFormat(QStringLiteral("#,##0.00"));
    m_betrag->setMaximumWidth(130);
    g->addWidget(m_betrag, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("MwSt."), this), 5, 0);
    m_mwst = new QComboBox(this);
    m_mwst->setObjectName(QStringLiteral("MwstCBox"));
    // Item i stands for rate slot i + 1, since slot 0 is left out. Slots hold fractions: 0.19 is
    // passed on as 19.0. Without Vars the eight items are all made from 0.
    for (int k = 1; k <= 8; ++k)
        m_mwst->addItem(BuchenRegeln::SatzText(Vars ? Vars->MwStSatz[size_t(k)] * 100.0 : 0.0));
    g->addWidget(m_mwst, 5, 1);
    m_hdKnopf = new QPushButton(QStringLiteral("§&35a"), this);
    m_hdKnopf->setObjectName(QStringLiteral("HDBitBtn"));
    m_hdKnopf->setAutoDefault(false);
    // This visibility is also read on saving: where the button is hidden, stored shares are left
    // untouched.
    m_hdKnopf->setVisible(Land == 1);
    g->addWidget(m_hdKnopf, 6, 0);
    m_hdRahmen = new QFrame(this);
    m_hdRahmen->setObjectName(QStringLiteral("Bevel1"));
    m_hdRahmen->setFrameShape(QFrame::StyledPanel);
    auto* r = new QHBoxLayout(m_hdRahmen);
    r->setContentsMargins(4, 2, 4, 2);
    m_hdSumme = new QLabel(m_hdRahmen);
    m_hdSumme->setObjectName(QStringLiteral("HDLabel"));
    r->addWidget(m_hdSumme);
    g->addWidget(m_hdRahmen, 6, 1);
    v->addLayout(g);

    auto geschuetzt = [this](auto f) { return Fensterteile::geschuetzt(this, f); };
    connect(speichern, &QPushButton::clicked, this, geschuetzt([this] { SpeichernClick(); }));
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hausKnopf, &QPushButton::clicked, this, geschuetzt([this] { HausClick(); }));
    connect(kontoKnopf, &QPushButton::clicked, this, geschuetzt([this] { KontoClick(false); }));
    connect(kontoHKnopf, &QPushButton::clicked, this, geschuetzt([this] { KontoClick(true); }));
    connect(m_hdKnopf, &QPushButton::clicked, this, geschuetzt([this] { HDClick(); }));
    // The editor cannot be resized.
    v->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

TBuVorlEdDlg::~TBuVorlEdDlg() = default;

THDBetragEditDlg& TBuVorlEdDlg::hd()
{
    // The booking dialog's shared instance; without one the editor keeps its own.
    if (HDBetragEditDlg)
        return *HDBetragEditDlg;
    // Created on first use and owned by this dialog as its Qt parent, so the destructor has
    // nothing to delete.
    if (!m_eigenesHD)
        m_eigenesHD = new THDBetragEditDlg(m_ds.database(), this);
    return *m_eigenesHD;
}

// Reads the amount from the text now in the field, which is why ParseText() comes before Value().
double TBuVorlEdDlg::betrag() const
{
    m_betrag->ParseText();
    return m_betrag->Value();
}

void TBuVorlEdDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormShow() ends by starting the edit, so a second show during an edit does not overwrite the
    // user's entries. Events from the window system are skipped as well.
    if (!e->spontaneous() && !m_ds.isEditing())
        FormShow();
}

// Loads the shares, account classes and fields from the current row. HDRegel() needs both classes
// and so runs after they are set.
void TBuVorlEdDlg::FormShow()
{
    Database& db = m_ds.database();
    const int nr = m_ds.value(QStringLiteral("NR")).toInt();
    const int haus = m_ds.value(QStringLiteral("ONR")).toInt();
    // The amounts dialog may be the shared one and still hold the amounts of another booking, so
    // it is emptied before this template's shares go in.
    hd().betraegeLeeren();
    hd().setAnteile(Buchungsvorlagen::hdLaden(db, nr));
    const QString kontoS = m_ds.value(QStringLiteral("KONTOSTR")).toString().trimmed();
    const QString kontoH = m_ds.value(QStringLiteral("KONTOSTRH")).toString().trimmed();
    // An empty account has class 0. For a single-entry template KlasseH is 0 even if the row holds
    // a counter-account, so that account has no say in the §35a rule.
    KlasseS = kontoS.isEmpty() ? 0 : TVars::GetKontoKlasseDef(haus, kontoNr(kontoS), db);
    KlasseH = m_doppelt && !kontoH.isEmpty() ? TVars::GetKontoKlasseDef(haus, kontoNr(kontoH), db) : 0;
    m_haus->setText(QString::number(haus));
    m_konto->setText(kontoS);
    m_kontoH->setText(kontoH);
    m_text->setText(m_ds.value(QStringLiteral("TEXT")).toString());
    m_betrag->setValue(m_ds.value(QStringLiteral("BETRAG")).toDouble());
    m_betrag->ShowValue();
    // Without Vars no item is selected. SpeichernClick() then leaves the stored rate alone.
    m_mwst->setCurrentIndex(Vars ? BuchenRegeln::MwstItem(m_ds.value(QStringLiteral("MWST")).toDouble(), Vars->MwStSatz) : -1);
    HDRegel();
    const QVariant summe = m_ds.value(QStringLiteral("Betrag_HD"));
    m_hdSumme->setText(summe.isNull() || summe.toDouble() == 0.0
                           ? QString()
                           : formatFloat(QStringLiteral("#,##0.00 "), summe.toDouble()) + (Vars ? Vars->Geldsymbol : QString()));
    // The edit starts last, once all fields are loaded. From here on showEvent() does not reload,
    // and done() knows there is something to cancel.
    m_ds.edit();
}

// Must run after each change of KlasseS or KlasseH. The button is disabled but stays visible, and
// SpeichernClick() treats the two states differently: disabled clears the stored shares, hidden
// keeps them.
void TBuVorlEdDlg::HDRegel()
{
    const bool an = Buchungsvorlagen::hdMoeglich(KlasseS, KlasseH, m_doppelt);
    m_hdKnopf->setEnabled(an);
    m_hdRahmen->setVisible(an);
}

void TBuVorlEdDlg::HausClick()
{
    // onr carries the present house into the picker and the chosen one out. If the picker is
    // cancelled, the row is not touched.
    int onr = m_ds.value(QStringLiteral("ONR")).toInt();
    if (!TVars::pickHaus(onr))
        return;
    m_ds.setValue(QStringLiteral("ONR"), onr);
    m_haus->setText(QString::number(onr));
}

// Picks the account for one side and stores its string in the row and its class in KlasseS or
// KlasseH. The picker is a shared object, so it is set up before the run and put back afterwards.
void TBuVorlEdDlg::KontoClick(bool haben)
{
    if (!KtoAuswDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Konto auswählen")), MsgKind::Information);
        return;
    }
    TKtoAuswDlg& d = *KtoAuswDlg;
    Database& db = m_ds.database();
    const int haus = m_ds.value(QStringLiteral("ONR")).toInt();
    d.AktONR = haus;
    // The credit side uses selection kind 0. For the other side the kind depends on the entry type
    // and on the row's EIN value.
    d.Auswahlart = haben ? 0 : Buchungsvorlagen::auswahlart(m_doppelt, m_ds.value(QStringLiteral("EIN")).toString());
    d.setBearbeitenSichtbar(false);
    const bool ok = kontoPicker ? kontoPicker(d) : d.Auswahl(TVars::GetObjektArt(haus, db));
    // These settings are reset before the result is looked at, so that a cancelled pick does not
    // leave them behind for the next user of the picker.
    d.setBearbeitenSichtbar(true);
    d.Auswahlart = 0;
    if (!ok)
        return;
    if (haben) {
        m_ds.setValue(QStringLiteral("KONTOSTRH"), d.KontoNrStr);
        m_kontoH->setText(d.KontoNrStr);
        KlasseH = d.KontoKlasse;
    } else {
        m_ds.setValue(QStringLiteral("KONTOSTR"), d.KontoNrStr);
        m_konto->setText(d.KontoNrStr);
        KlasseS = d.KontoKlasse;
    }
    HDRegel();
}

// Opens the amounts dialog for the §35a shares once the account and the amount allow it. The
// shares stay in that dialog; only their sum is shown here, and SpeichernClick() fetches them
// later.
void TBuVorlEdDlg::HDClick()
{
    Database& db = m_ds.database();
    const int haus = m_ds.value(QStringLiteral("ONR")).toInt();
    const QString kontoS = m_ds.value(QStringLiteral("KONTOSTR")).toString().trimmed();
    const QString kontoH = m_ds.value(QStringLiteral("KONTOSTRH")).toString().trimmed();
    // The debit account wins if both sides have class 1. With KlasseS 0 and KlasseH 1 the credit
    // account is checked and passed on.
    const bool sollSeite = KlasseS == 1;
    if (KlasseS == 1 || KlasseH == 1) {
        TU1_DM u1(db);
        if (!u1.IstUmlageKonto(haus, kontoNr(sollSeite ? kontoS : kontoH))) {
            MsgDlg(QStringLiteral("Anteile §35a können nur für umlagefähige Konten eingegeben werden!\n\n"
                                  "Hinweis: Wenn Sie Heizkosten über ein externes Abrechnungsunternehmen abrechnen, erhalten Sie\n"
                                  "vom Abrechnungsunternehmen eine separate Bescheinigung."),
                   MsgKind::Information);
            m_mwst->setFocus();
            return;
        }
    }
    const double b = betrag();
    // The booking amount is handed to the amounts dialog as BuchBetrag, so it has to be entered
    // first.
    if (b == 0.0) {
        MsgDlg(QStringLiteral("Bitte zuerst den Buchungsbetrag eingeben."), MsgKind::Information);
        m_betrag->setFocus();
        return;
    }
    THDBetragEditDlg& d = hd();
    d.HausNr = haus;
    d.HausArt = TVars::GetObjektArt(haus, db);
    d.KontoNr = kontoNr(sollSeite ? kontoS : kontoH);
    d.BuchBetrag = b;
    d.setKopf(QString(), sollSeite ? kontoS : kontoH, m_text->text(),
              formatFloat(QStringLiteral("#,##0.00 "), b) + (Vars ? Vars->Geldsymbol : QString()));
    if (d.exec() == QDialog::Accepted) {
        const HDAnteile a = d.anteile();
        double summe = 0.0;
        // The sum covers slots 1 to 4. Shares of 100, 50, 0 and 0 show as 150.00 with the currency
        // symbol.
        for (int art = 1; art <= 4; ++art)
            summe += a.betrag[size_t(art)];
        m_hdSumme->setText(formatFloat(QStringLiteral("#,##0.00 "), summe) + (Vars ? Vars->Geldsymbol : QString()));
    }
    m_mwst->setFocus();
}

// Moves the remaining fields into the row, then posts it and replaces its shares in one unit of
// work. If posting or replacing throws, commit() and accept() are not reached and the dialog stays
// open.
bool TBuVorlEdDlg::SpeichernClick()
{
    Database& db = m_ds.database();
    if (!m_ds.isEditing())
        m_ds.edit();
    // Trimming comes before the cut, so leading blanks do not use up any of the 70 characters.
    m_ds.setValue(QStringLiteral("TEXT"), m_text->text().trimmed().left(70));
    const double b = betrag();
    // An amount of zero is stored as NULL, not as 0.
    m_ds.setValue(QStringLiteral("BETRAG"), b != 0.0 ? QVariant(b) : QVariant());
    // A rate that matches no current slot stays as stored while no slot is chosen.
    if (m_mwst->currentIndex() >= 0)
        m_ds.setValue(QStringLiteral("MWST"), BuchenRegeln::SatzAusText(m_mwst->currentText()));
    const int nr = m_ds.value(QStringLiteral("NR")).toInt();
    UnitOfWork uow(db);
    m_ds.post();
    // isVisibleTo() tells whether the button itself is hidden, whatever the state of the dialog
    // window; isVisible() would also be false while the dialog is not on screen.
    if (m_hdKnopf->isVisibleTo(this))
        // Shares apply only to an expense account; without one any stored shares go.
        Buchungsvorlagen::hdErsetzen(db, nr, m_hdKnopf->isEnabled() ? hd().anteile() : HDAnteile{});
    uow.commit();
    // Set only after the commit and before accept(), because accept() runs done(), which reads the
    // flag.
    m_gespeichert = true;
    accept();
    return true;
}

// Accept, reject and closing the window all end here, so this one place takes back an unsaved
// edit. It does so before QDialog::done() lets the caller continue with the dataset.
void TBuVorlEdDlg::done(int r)
{
    if (!m_gespeichert && m_ds.isEditing())
        m_ds.cancel();
    QDialog::done(r);
}

}
