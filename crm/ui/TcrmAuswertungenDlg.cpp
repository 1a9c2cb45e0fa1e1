/*
 * Builds a two-page dialog that turns the user's choices into two prints: a list of activities and
 * a comparison of effort between houses. The period bar and the category list serve both pages. A
 * print handler checks the choices, copies them into plain values, asks CrmAuswertungen for the
 * data, fills the global report texts and hands a binder to berichtAusfuehren. The constructor
 * sets defaults, the first show reads the stored options, and done() writes them back. Until
 * m_bereit is set, the period controls do not react and done() leaves the INI options alone.
 */
#include "crm/ui/TcrmAuswertungenDlg.h"
#include "core/DateProc.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/CommandRegistry.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportTexts.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
// INI section that showEvent() reads and done() writes; the keys and status codes in both must
// stay the same.
const QString kSektion = QStringLiteral("CRM_Auswertung");
const QString kZeitSchluessel = QStringLiteral("crm_auswertungen");
// The constructor leaves out entry 7 of ZeitraumListe, so later entries move up by one: entry 8
// there has index 7 in the combo box. Compare this constant with the combo box index, not with a
// position in ZeitraumListe.
constexpr int kGesamt = 7; // "Gesamter Zeitraum" in this dialog's list
// Same order as m_arten. Reordering one of them alone would restore a stored tick to the wrong
// box.
const char* const kArtSchluessel[] = {"Vorgaenge", "Termine", "Aufgaben", "Anrufe"};

// Encodes the picture in memory: the buffer writes straight into daten, so the report gets its
// chart without a file on disk. A null image cannot be saved and gives an empty array.
QByteArray png(const QImage& bild)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return daten;
}

// Reads the house number from the first three characters of a list entry: "012 Hauptstr." gives
// 12. Text that is no number gives 0, as with "[alle]". The number has to fit into these three
// places, so the format of the house list matters here.
int hausNummer(const QString& eintrag)
{
    return eintrag.left(3).toInt();
}
}

// Sets up the period bar before connecting its change signals, so the setup itself runs no
// handler. The houses are loaded once into m_haeuser, which feeds both the combo box of the first
// page and the left list of the second.
TcrmAuswertungenDlg::TcrmAuswertungenDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("crmAuswertungenDlg"));
    setWindowTitle(QStringLiteral("Listen und Auswertungen"));
    resize(820, 560);
    auto* layout = new QVBoxLayout(this);

    // Tool bar.
    auto* leiste = new QHBoxLayout;
    auto* zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    zurueck->setObjectName(QStringLiteral("dxBarLargeButtonZurueck"));
    // accept() ends in done(), so leaving by this button stores the choices as closing the window
    // does.
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    auto* drucken = new QPushButton(QStringLiteral("Vorschau / Drucken"), this);
    drucken->setObjectName(QStringLiteral("dxBarLargeButtonDrucken"));
    drucken->setToolTip(QStringLiteral("Liste oder Auswertung als Vorschau und Drucken"));
    connect(drucken, &QPushButton::clicked, this, &TcrmAuswertungenDlg::dxBarLargeButtonDruckenClick);
    auto* hilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    hilfe->setShortcut(QKeySequence(Qt::Key_F1));
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(539); });
    leiste->addWidget(zurueck);
    leiste->addWidget(drucken);
    leiste->addWidget(hilfe);
    leiste->addStretch();
    layout->addLayout(leiste);

    // Period bar.
    auto* zeitZeile = new QHBoxLayout;
    zeitZeile->addWidget(new QLabel(QStringLiteral("Zeitraum:"), this));
    m_zeit = new QComboBox(this);
    m_zeit->setObjectName(QStringLiteral("ZeitCBox"));
    for (int i = 0; i < ZeitraumListe.size(); ++i)
        if (i != 7) // "Eingegebenes Datum" is no choice here
            m_zeit->addItem(ZeitraumListe[i]);
    zeitZeile->addWidget(m_zeit);
    const auto datumFeld = [this](const char* name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setMinimumDate(QDate(1753, 1, 1));
        d->setMaximumDate(QDate(9999, 12, 31));
        return d;
    };
    m_von = datumFeld("VonMEdit");
    m_bis = datumFeld("BisMEdit");
    zeitZeile->addWidget(new QLabel(QStringLiteral("von"), this));
    zeitZeile->addWidget(m_von);
    zeitZeile->addWidget(new QLabel(QStringLiteral("bis"), this));
    zeitZeile->addWidget(m_bis);
    zeitZeile->addStretch();
    layout->addLayout(zeitZeile);

    auto* mitte = new QHBoxLayout;
    layout->addLayout(mitte, 1);
    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControl1"));
    mitte->addWidget(m_seiten, 1);

    // Categories.
    auto* katBox = new QVBoxLayout;
    auto* katKopf = new QHBoxLayout;
    katKopf->addWidget(new QLabel(QStringLiteral("Kategorien:"), this), 1);
    // The flag is copied into the lambda as m, because the tuples exist only while this loop runs.
    for (const auto& [text, hinweis, markiert] :
         {std::tuple{"A", "Alle markieren", true}, std::tuple{"K", "Keine markieren", false}}) {
        auto* k = new QToolButton(this);
        k->setObjectName(QStringLiteral("cxButtonKategorie") + QString::fromLatin1(text));
        k->setText(QString::fromLatin1(text));
        k->setToolTip(QString::fromLatin1(hinweis));
        connect(k, &QToolButton::clicked, this, [this, m = markiert] { alleKategorien(m); });
        katKopf->addWidget(k);
    }
    katBox->addLayout(katKopf);
    m_kategorien = new QListWidget(this);
    m_kategorien->setObjectName(QStringLiteral("cxCheckListBoxKategorien"));
    m_kategorien->setMaximumWidth(260);
    // Two columns: the entries run down and wrap into the second.
    m_kategorien->setFlow(QListView::TopToBottom);
    m_kategorien->setWrapping(true);
    m_kategorien->setResizeMode(QListView::Adjust);
    for (const CrmVars::Kategorie& k : crmVars().CRMKategorien) {
        auto* i = new QListWidgetItem(k.BEZEICHNUNG, m_kategorien);
        // kategorieWahl() reads the ID back from here; the visible text plays no part in the
        // query.
        i->setData(Qt::UserRole, k.ID);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Checked);
    }
    katBox->addWidget(m_kategorien, 1);
    mitte->addLayout(katBox);

    // Page "Liste Aktivitäten".
    int haus = Vars ? Vars->AktONR : 0;
    // Without the data module m_haeuser stays empty: the combo box then offers just "[alle]" and
    // the effort page has no house to choose.
    if (DM_2)
        DM_2->FillHausList(m_haeuser, haus, -1);
    auto* liste = new QWidget(m_seiten);
    auto* ll = new QGridLayout(liste);
    ll->addWidget(new QLabel(QStringLiteral("Objekt:"), liste), 0, 0);
    auto* hausZeile = new QHBoxLayout;
    m_haus = new QComboBox(liste);
    m_haus->setObjectName(QStringLiteral("HausListCBox"));
    // Has to stay at index 0, because listenWahl() takes an index above 0 as a real house.
    m_haus->addItem(QStringLiteral("[alle]"));
    for (const ListEntry& e : m_haeuser)
        m_haus->addItem(e.Text);
    m_haus->setCurrentIndex(0);
    auto* hausWahl = new QToolButton(liste);
    hausWahl->setText(QStringLiteral("..."));
    hausWahl->setToolTip(QStringLiteral("Erweiterte Haus-Auswahl"));
    connect(hausWahl, &QToolButton::clicked, this, [this] { TVars::HausComboSelect(m_haus); });
    hausZeile->addWidget(m_haus, 1);
    hausZeile->addWidget(hausWahl);
    ll->addLayout(hausZeile, 0, 1);
    ll->addWidget(new QLabel(QStringLiteral("Aktivitäten:"), liste), 1, 0);
    auto* arten = new QHBoxLayout;
    const char* artNamen[] = {"Vorgänge", "Termine", "Aufgaben", "Anrufe"};
    const char* artObjekte[] = {"cxCheckBoxVorgaenge", "cxCheckBoxTermine", "cxCheckBoxAufgaben", "cxCheckBoxAnrufe"};
    for (int n = 0; n < 4; ++n) {
        m_arten[n] = new QCheckBox(QString::fromUtf8(artNamen[n]), liste);
        m_arten[n]->setObjectName(QString::fromLatin1(artObjekte[n]));
        m_arten[n]->setChecked(true);
        arten->addWidget(m_arten[n]);
    }
    arten->addStretch();
    ll->addLayout(arten, 1, 1);
    ll->addWidget(new QLabel(QStringLiteral("Status:"), liste), 2, 0);
    auto* status = new QHBoxLayout;
    const char* statusNamen[] = {"Unerledigt", "Erledigt", "Alle"};
    // Two groups of radio buttons on one page: each its own choice.
    auto* statusGruppe = new QButtonGroup(liste);
    // The five radio buttons share one parent, where Qt would treat them as a single exclusive
    // set. Without the groups, picking a colleague option would clear the status.
    auto* mitarbeiterGruppe = new QButtonGroup(liste);
    for (int n = 0; n < 3; ++n) {
        m_status[n] = new QRadioButton(QString::fromLatin1(statusNamen[n]), liste);
        statusGruppe->addButton(m_status[n]);
        m_status[n]->setObjectName(QStringLiteral("cxRadioButtonStatus") + QString::fromLatin1(statusNamen[n]));
        status->addWidget(m_status[n]);
    }
    m_status[2]->setChecked(true);
    status->addStretch();
    ll->addLayout(status, 2, 1);
    ll->addWidget(new QLabel(QStringLiteral("Mitarbeiter:"), liste), 3, 0);
    auto* ma = new QHBoxLayout;
    m_alleMitarbeiter = new QRadioButton(QStringLiteral("Alle"), liste);
    m_alleMitarbeiter->setObjectName(QStringLiteral("cxRadioButtonMitarbeiterAlle"));
    m_einMitarbeiter = new QRadioButton(liste);
    m_einMitarbeiter->setObjectName(QStringLiteral("cxRadioButtonMitarbeiter"));
    m_einMitarbeiter->setChecked(true);
    mitarbeiterGruppe->addButton(m_alleMitarbeiter);
    mitarbeiterGruppe->addButton(m_einMitarbeiter);
    m_mitarbeiter = new QComboBox(liste);
    m_mitarbeiter->setObjectName(QStringLiteral("cxComboBoxMitarbeiter"));
    m_mitarbeiter->addItems(crmVars().MitarbeiterNamen);
    // MitarbeiterNamen and MitarbeiterIDs run in parallel, so the position of the ID is the row of
    // the name. A user who is not in the list gives -1, which leaves the box without a choice;
    // listenWahl() then reads it as all colleagues.
    m_mitarbeiter->setCurrentIndex(Vars ? int(crmVars().MitarbeiterIDs.indexOf(QString::number(Vars->AktMitarbeiterID))) : -1);
    ma->addWidget(m_alleMitarbeiter);
    ma->addWidget(m_einMitarbeiter);
    ma->addWidget(m_mitarbeiter, 1);
    ll->addLayout(ma, 3, 1);
    ll->setRowStretch(4, 1);
    m_seiten->addTab(liste, QStringLiteral("Liste Aktivitäten"));

    // Page "Aufwand/Rentabilität Objekte".
    auto* aufwand = new QWidget(m_seiten);
    auto* al = new QGridLayout(aufwand);
    al->addWidget(new QLabel(QStringLiteral("Nicht ausgewählte Objekte:"), aufwand), 0, 0);
    al->addWidget(new QLabel(QStringLiteral("Ausgewählte Objekte:"), aufwand), 0, 2);
    m_links = new QListWidget(aufwand);
    m_links->setObjectName(QStringLiteral("cxListBoxNichtAusgewaehlt"));
    m_links->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting applies to this list alone. The right one shows the houses in the order they were
    // chosen, which is also the order passed on to the evaluation.
    m_links->setSortingEnabled(true);
    for (const ListEntry& e : m_haeuser)
        m_links->addItem(e.Text);
    m_rechts = new QListWidget(aufwand);
    m_rechts->setObjectName(QStringLiteral("cxListBoxAusgewaehlt"));
    m_rechts->setSelectionMode(QAbstractItemView::ExtendedSelection);
    al->addWidget(m_links, 1, 0);
    al->addWidget(m_rechts, 1, 2);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addStretch();
    const char* zeichen[] = {">", ">>", "<", "<<"};
    // The index fixes the meaning: 0 and 1 move to the right, 2 and 3 to the left, with the odd
    // ones moving the whole list. knoepfeAktualisieren() relies on this.
    for (int n = 0; n < 4; ++n) {
        m_knoepfe[n] = new QPushButton(QString::fromLatin1(zeichen[n]), aufwand);
        m_knoepfe[n]->setObjectName(QStringLiteral("cxButtonVerschieben%1").arg(n));
        m_knoepfe[n]->setFixedWidth(40);
        knoepfe->addWidget(m_knoepfe[n]);
    }
    knoepfe->addStretch();
    connect(m_knoepfe[0], &QPushButton::clicked, this, [this] { rechts(false); });
    connect(m_knoepfe[1], &QPushButton::clicked, this, [this] { rechts(true); });
    connect(m_knoepfe[2], &QPushButton::clicked, this, [this] { links(false); });
    connect(m_knoepfe[3], &QPushButton::clicked, this, [this] { links(true); });
    al->addLayout(knoepfe, 1, 1);
    m_seiten->addTab(aufwand, QStringLiteral("Aufwand/Rentabilität Objekte"));
    // Needs both lists and the four buttons, so it cannot run earlier.
    knoepfeAktualisieren();

    // The period of the last use.
    QDate dv, db_, fv, fb;
    // Of the stored values just the choice is used. The dates in the edits are worked out again by
    // zeitGewaehlt(), so that a relative period fits the current day.
    int wahl = TVars::LoadPeriodChoice(kZeitSchluessel, dv, db_, fv, fb);
    // A stored index outside 0 to 7 falls back to the first entry.
    if (wahl < 0 || wahl > kGesamt)
        wahl = 0;
    m_zeit->setCurrentIndex(wahl);
    zeitGewaehlt(wahl);
    connect(m_zeit, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_bereit && i >= 0)
            zeitGewaehlt(i);
    });
    // userDateChanged also fires when code calls setDate(). zeitGewaehlt() therefore blocks the
    // signals of both edits, or its own dates would count as typed.
    for (QDateEdit* d : {m_von, m_bis})
        connect(d, &QDateEdit::userDateChanged, this, [this] {
            if (m_bereit)
                datumEingegeben();
        });

    // Default runner, kept in a replaceable member. It passes the address of the binder, which has
    // to stay valid until the chooser returns; both print handlers keep theirs in a local variable
    // during the call. Without a chooser the user gets a message and the result is 0.
    berichtAusfuehren = [](const QString& typ, const report::ReportBinder& binder) {
        if (!QRDPrWasDlg) {
            MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
            return 0;
        }
        return QRDPrWasDlg->ExecuteBerichtTyp(typ, &binder);
    };
}

TcrmAuswertungenDlg::~TcrmAuswertungenDlg() = default;

// Restores the stored options on the first show only. A dialog that is hidden and shown again
// keeps what the user has set meanwhile.
void TcrmAuswertungenDlg::showEvent(QShowEvent* e)
{
    if (!m_bereit) {
        const IniFile ini(TVars::DomvIniFileName());
        for (int n = 0; n < 4; ++n)
            m_arten[n]->setChecked(ini.readBool(kSektion, QString::fromLatin1(kArtSchluessel[n]), true));
        // The stored code differs from the button index: 0 is all (button 2), 1 is open (button 0)
        // and 2 is done (button 1). Unknown codes count as all.
        switch (ini.readInteger(kSektion, QStringLiteral("Status"), 0)) {
        case 1:
            m_status[0]->setChecked(true);
            break;
        case 2:
            m_status[1]->setChecked(true);
            break;
        default:
            m_status[2]->setChecked(true);
        }
        (ini.readBool(kSektion, QStringLiteral("MitarbeiterAlle"), false) ? m_alleMitarbeiter : m_einMitarbeiter)->setChecked(true);
        m_bereit = true;
    }
    QDialog::showEvent(e);
}

// Both accept() and reject() arrive here, so the choices are stored whichever way the dialog ends.
void TcrmAuswertungenDlg::done(int r)
{
    // After a typed date the combo box index is -1; 0 is stored in its place, together with the
    // dates from the edits.
    TVars::SavePeriodChoice(kZeitSchluessel, m_zeit->currentIndex() < 0 ? 0 : m_zeit->currentIndex(), m_von->date(), m_bis->date());
    // A dialog that was never shown still holds the constructor's defaults, and writing those
    // would overwrite the user's stored options.
    if (m_bereit) {
        IniFile ini(TVars::DomvIniFileName());
        for (int n = 0; n < 4; ++n)
            ini.writeBool(kSektion, QString::fromLatin1(kArtSchluessel[n]), m_arten[n]->isChecked());
        ini.writeInteger(kSektion, QStringLiteral("Status"), m_status[0]->isChecked() ? 1 : m_status[1]->isChecked() ? 2 : 0);
        ini.writeBool(kSektion, QStringLiteral("MitarbeiterAlle"), m_alleMitarbeiter->isChecked());
    }
    QDialog::done(r);
}

// Translates a choice of the combo box into the two date edits. If the database fails or a date is
// not valid, the edit concerned keeps its former date.
void TcrmAuswertungenDlg::zeitGewaehlt(int wahl)
{
    // Choosing from the list cancels an earlier typed date; zeitraum() looks at this flag.
    m_eingegeben = false;
    QString von, bis;
    try {
        TVars::PeriodToDates(wahl, kGesamt, Vars ? Vars->AktONR : 0, von, bis, &m_db);
    } catch (const DbError&) {
        von.clear();
        bis.clear();
    }
    const QSignalBlocker b1(m_von), b2(m_bis);
    const QDate dv = DateProc::StrToDate(von), db = DateProc::StrToDate(bis);
    if (dv.isValid())
        m_von->setDate(dv);
    if (db.isValid())
        m_bis->setDate(db);
}

// Counterpart of zeitGewaehlt(). With index -1 the combo box text is empty, so zeitraumText() has
// no label to pass on, just the dates.
void TcrmAuswertungenDlg::datumEingegeben()
{
    // A typed date is the period of both prints; the choice no longer applies.
    m_eingegeben = true;
    const QSignalBlocker b(m_zeit);
    m_zeit->setCurrentIndex(-1);
}

// The period for both queries. For the whole period the object goes back untouched, without the
// dates that may still stand in the edits; otherwise the edits decide, whether typed or worked
// out.
CrmAuswertungen::Zeitraum TcrmAuswertungenDlg::zeitraum() const
{
    CrmAuswertungen::Zeitraum z;
    if (!m_eingegeben && m_zeit->currentIndex() == kGesamt)
        return z;
    z.von = m_von->date();
    z.bis = m_bis->date();
    return z;
}

// Takes the decision from zeitraum(), so that the printed heading and the query agree on whether a
// limit applies.
QString TcrmAuswertungenDlg::zeitraumText() const
{
    const bool gesamt = zeitraum().gesamt();
    return CrmAuswertungen::zeitraumText(gesamt, m_zeit->currentText(), DateProc::DateToStr(m_von->date()), DateProc::DateToStr(m_bis->date()));
}

// Returns the unmarked categories too, in list order, with their flag; the receiver has to look at
// markiert.
QList<CrmAuswertungen::KategorieWahl> TcrmAuswertungenDlg::kategorieWahl() const
{
    QList<CrmAuswertungen::KategorieWahl> l;
    for (int r = 0; r < m_kategorien->count(); ++r) {
        const QListWidgetItem* i = m_kategorien->item(r);
        l.append({i->data(Qt::UserRole).toInt(), i->checkState() == Qt::Checked});
    }
    return l;
}

// Takes a snapshot of the first page. Special values stand for no restriction: mitarbeiter -1 and
// onr 0. With "012 Hauptstr." chosen, onr becomes 12.
CrmAuswertungen::ListenWahl TcrmAuswertungenDlg::listenWahl() const
{
    CrmAuswertungen::ListenWahl w;
    w.vorgaenge = m_arten[0]->isChecked();
    w.termine = m_arten[1]->isChecked();
    w.aufgaben = m_arten[2]->isChecked();
    w.anrufe = m_arten[3]->isChecked();
    // Same codes as in the INI file: 1 open, 2 done, 0 all.
    w.status = m_status[0]->isChecked() ? 1 : m_status[1]->isChecked() ? 2 : 0;
    const int m = m_mitarbeiter->currentIndex();
    w.mitarbeiter = m_alleMitarbeiter->isChecked() || m < 0 ? -1 : crmVars().MitarbeiterIDs.value(m).toInt();
    w.onr = m_haus->currentIndex() > 0 ? hausNummer(m_haus->currentText()) : 0;
    w.zeitraum = zeitraum();
    w.kategorien = kategorieWahl();
    return w;
}

void TcrmAuswertungenDlg::alleKategorien(bool markiert)
{
    for (int r = 0; r < m_kategorien->count(); ++r)
        m_kategorien->item(r)->setCheckState(markiert ? Qt::Checked : Qt::Unchecked);
}

// Also false when there are no categories at all, so neither print starts then. The message is
// shown here, and callers simply return.
bool TcrmAuswertungenDlg::kategorienPruefen() const
{
    for (const CrmAuswertungen::KategorieWahl& k : kategorieWahl())
        if (k.markiert)
            return true;
    MsgDlg(QStringLiteral("Bitte mindestens eine Kategorie anklicken."), MsgKind::Information);
    return false;
}

// Depends on the order of the addTab() calls: the activity list is page 0.
void TcrmAuswertungenDlg::dxBarLargeButtonDruckenClick()
{
    if (m_seiten->currentIndex() == 0)
        cxButtonListeDruckenClick();
    else
        cxButtonAufwandDruckenClick();
}

void TcrmAuswertungenDlg::cxButtonListeDruckenClick()
{
    if (!kategorienPruefen())
        return;
    // The same snapshot serves the query and the headings, so the two cannot differ.
    const CrmAuswertungen::ListenWahl w = listenWahl();
    if (!w.aufgaben && !w.vorgaenge && !w.termine && !w.anrufe) {
        MsgDlg(QStringLiteral("Bitte mindestens eine Aktivität anklicken."), MsgKind::Information);
        return;
    }
    std::shared_ptr<report::ReportRows> zeilen;
    try {
        zeilen = CrmAuswertungen::aktivitaeten(m_db, w);
    } catch (const DbError& e) {
        MsgDlg(e.message(), MsgKind::Error);
        return;
    }
    // The texts are global state, so they have to be set before the chooser runs.
    report::Berichtstexte.BerichtHaus = QStringLiteral("Objekt: ") + m_haus->currentText();
    report::Berichtstexte.BerichtZeitraum = zeitraumText();
    report::Berichtstexte.BerichtErg1 = CrmAuswertungen::aktivitaetenText(w);
    report::Berichtstexte.BerichtErg2 = CrmAuswertungen::statusText(w.status);
    report::Berichtstexte.BerichtErg3 = w.mitarbeiter < 0 ? QStringLiteral("Mitarbeiter: Alle")
                                                          : QStringLiteral("Mitarbeiter: ") + m_mitarbeiter->currentText();
    // The report receives a raw pointer. The captured shared_ptr keeps the rows alive as long as
    // the binder exists, which covers the whole run of the chooser.
    const report::ReportBinder binder = [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("AKTIVITAETEN"), zeilen.get()); };
    berichtAusfuehren(QStringLiteral("TCRMListeAktivitaeten"), binder);
}

// Needs at least one house on the right and one marked category. The result rows are used three
// times: for the memory table, for the chart and for the report's data source.
void TcrmAuswertungenDlg::cxButtonAufwandDruckenClick()
{
    if (m_rechts->count() == 0) {
        MsgDlg(QStringLiteral("Bitte wählen Sie mindestens 1 Objekt (zum Vergleichen mehrere Objekte) aus."), MsgKind::Information);
        return;
    }
    if (!kategorienPruefen())
        return;
    QList<int> haeuser;
    for (int r = 0; r < m_rechts->count(); ++r)
        haeuser << hausNummer(m_rechts->item(r)->text());
    QList<CrmAuswertungen::AufwandZeile> zeilen;
    try {
        zeilen = CrmAuswertungen::aufwand(m_db, haeuser, zeitraum(), kategorieWahl());
    } catch (const DbError& e) {
        MsgDlg(e.message(), MsgKind::Error);
        return;
    }
    // The table belongs to the shared data module, which may be absent; the report itself is bound
    // to bericht and does not need it.
    if (crm_DM)
        CrmAuswertungen::aufwandFuellen(crm_DM->dxMemDataAufwand, zeilen);
    const QByteArray diagramm = png(CrmAuswertungen::aufwandDiagramm(zeilen));
    auto bericht = CrmAuswertungen::aufwandBericht(zeilen);
    const QString zeitText = zeitraumText();
    report::Berichtstexte.BerichtZeitraum = zeitText;
    // Captures by value, so that data source, picture and text last as long as the binder.
    const report::ReportBinder binder = [bericht, diagramm, zeitText](report::Report& r) {
        r.setDataSource(QStringLiteral("AUFWAND"), bericht.get());
        // Turns the layout's chart element into an image element that holds the PNG. A layout
        // without an element of this name is printed without the chart.
        if (report::ReportElement* e = r.layout().element(QStringLiteral("CHART_1"))) {
            e->type = report::ElementType::Image;
            e->image = diagramm;
        }
        if (report::ReportElement* e = r.layout().element(QStringLiteral("Zeitraum")))
            e->text = zeitText;
    };
    berichtAusfuehren(QStringLiteral("TCRMListeAufwand"), binder);
    // Releases the rows once the chooser has returned; the next print fills the table again.
    if (crm_DM && crm_DM->dxMemDataAufwand.isOpen())
        crm_DM->dxMemDataAufwand.close();
}

// Moves the selected items, or the whole list with alle, and then marks a neighbour so that
// repeated clicks work through the list. If A, B, C, D has B and D selected, those two move and C,
// now at row 1, becomes selected. With nothing selected no item moves, but the first row gets
// marked.
void TcrmAuswertungenDlg::verschieben(QListWidget* von, QListWidget* nach, bool alle, bool sortiert)
{
    QList<int> reihen;
    for (int r = 0; r < von->count(); ++r)
        if (alle || von->item(r)->isSelected())
            reihen << r;
    const int erste = reihen.isEmpty() ? 0 : reihen.first();
    QList<QListWidgetItem*> eintraege;
    // Taken from the end, since removing a row shifts those below it: with rows 1 and 3, taking 1
    // first would leave no row 3. Prepending restores the original order. takeItem() gives up
    // ownership, and addItem() hands it to the other list.
    for (int i = int(reihen.size()) - 1; i >= 0; --i)
        eintraege.prepend(von->takeItem(reihen[i]));
    // The right list keeps the order of choosing; the left one sorts itself.
    for (QListWidgetItem* it : eintraege) {
        it->setSelected(false);
        nach->addItem(it);
    }
    if (sortiert)
        nach->sortItems();
    von->clearSelection();
    if (von->count()) {
        // When the end of the list has moved away, the old position no longer exists and the last
        // remaining row is used.
        const int r = std::min(erste, von->count() - 1);
        von->setCurrentRow(r);
        von->item(r)->setSelected(true);
        von->setFocus();
    }
    knoepfeAktualisieren();
}

void TcrmAuswertungenDlg::rechts(bool alle)
{
    verschieben(m_links, m_rechts, alle, false);
}

void TcrmAuswertungenDlg::links(bool alle)
{
    verschieben(m_rechts, m_links, alle, true);
}

void TcrmAuswertungenDlg::knoepfeAktualisieren()
{
    m_knoepfe[0]->setEnabled(m_links->count() > 0);
    m_knoepfe[1]->setEnabled(m_links->count() > 0);
    m_knoepfe[2]->setEnabled(m_rechts->count() > 0);
    m_knoepfe[3]->setEnabled(m_rechts->count() > 0);
}

}
