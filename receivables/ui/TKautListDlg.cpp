/*
 * Shows the tenants' deposits filtered by house, settlement state, period and vacancy, and opens,
 * prints or dunns from that list. Each filter control ends in ListeLaden, which takes a
 * Kaution::Listenfilter from filter() and reopens the m_liste dataset behind the grid. Nothing
 * loads until FormShow has set m_gezeigt, so the constructor can fill the controls without
 * starting queries. The rows arrive in pages; code that needs them complete must call fetchAll
 * first. done stores the window position and part of the filter in the ini file, where the next
 * constructor call reads it.
 */
#include "receivables/ui/TKautListDlg.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/ui/TBuKautListDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace domv {

namespace {
const QString kSektion = QStringLiteral("KautListSort");
const QString kAlle = QStringLiteral("<alle>");
// Positions in the period box, which the code compares with currentIndex(). At 7 the dates are the
// user's own and are not recalculated; at 8 there is no period and the date fields are hidden.
constexpr int kEingegeben = 7;
constexpr int kAlleBewohner = 8;
}

// dm and dm2 are kept as references and must outlive the dialog. The signals are connected at the
// end, after the controls have their starting values.
TKautListDlg::TKautListDlg(TMain_DM& dm, TDM_2& dm2, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_dm(dm)
    , m_dm2(dm2)
    , m_db(dm.mainDatabase)
    , m_liste(std::make_unique<Dataset>(dm.mainDatabase, QStringLiteral("KautListIBQuery")))
{
    setObjectName(QStringLiteral("KautListDlg"));
    setWindowTitle(QStringLiteral("Kautionsliste Bewohner"));
    TVars::ApplyVistaLook(this);

    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(320);
    m_hausSuche = new QToolButton(this);
    m_hausSuche->setObjectName(QStringLiteral("HausSpeedButton"));
    m_hausSuche->setToolTip(QStringLiteral("Erweiterte Haus-Auswahl"));
    m_hausSuche->setText(QStringLiteral("…"));

    auto* gruppe = new QGroupBox(this);
    gruppe->setObjectName(QStringLiteral("cxGroupBoxAbgerechnet"));
    auto* rl = new QHBoxLayout(gruppe);
    auto knopf = [&](const QString& text, const QString& name) {
        auto* r = new QRadioButton(text, gruppe);
        r->setObjectName(name);
        rl->addWidget(r);
        return r;
    };
    m_abgerechnet = knopf(QStringLiteral("Abgerechnet"), QStringLiteral("AbgerechnetRButton"));
    m_nichtAbger = knopf(QStringLiteral("Nicht abger."), QStringLiteral("NichtAbgerechnetRButton"));
    m_alle = knopf(QStringLiteral("Alle"), QStringLiteral("AlleRButton"));
    m_offen = knopf(QStringLiteral("Offen"), QStringLiteral("OffenRButton"));
    auto* knoepfe = new QButtonGroup(this);
    for (QRadioButton* r : {m_abgerechnet, m_nichtAbger, m_alle, m_offen})
        knoepfe->addButton(r);
    m_leerstand = new QCheckBox(QStringLiteral("Leerstand ausblenden"), this);
    m_leerstand->setObjectName(QStringLiteral("LeerstandCheckBox"));

    m_zeit = new QComboBox(this);
    m_zeit->setObjectName(QStringLiteral("ZeitCBox"));
    QStringList zeiten = ZeitraumListe;
    // Pads the list to nine entries so that index 8 exists for the assignment below. A list of
    // seven, for example, gets two blanks, and the second becomes "Alle Bewohner". Entries past
    // the ninth are cut off by mid().
    while (zeiten.size() < 9)
        zeiten << QString();
    zeiten[kAlleBewohner] = QStringLiteral("Alle Bewohner");
    m_zeit->addItems(zeiten.mid(0, 9));
    m_zeit->setCurrentIndex(kAlleBewohner);
    m_von = new Datumsfeld(this);
    m_von->setObjectName(QStringLiteral("VonDateEdit"));
    m_bis = new Datumsfeld(this);
    m_bis->setObjectName(QStringLiteral("BisDateEdit"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_zeit, m_haus, m_von, m_bis})
        w->installEventFilter(this);

    // A firm's tenants: the first screen shows before the rest is read.
    m_liste->setFetchInPages(200);
    // Supplies the count once the last page is in. ListeLaden writes it itself only if nothing is
    // left to fetch by then.
    connect(m_liste.get(), &Dataset::fetchFinished, this, [this] {
        m_status->setText(QStringLiteral(" Anzahl: %1").arg(m_liste->recordCount()));
    });
    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridKautList"), *m_liste);
    Fensterteile::zeileVerbinden(m_grid, *m_liste);
    Fensterteile::gridSetupVerbinden(m_grid);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("dxStatusBar1"));

    auto* bar = new QHBoxLayout;
    auto* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    auto* bearb = Fensterteile::barButton(bar, this, QStringLiteral("BearbBtn"), QStringLiteral("&Bearbeiten"), QKeySequence(QStringLiteral("Ctrl+B")));
    auto* druck = Fensterteile::barButton(bar, this, QStringLiteral("PrintBtn"), QStringLiteral("&Drucken (Liste)"), QKeySequence(QStringLiteral("Ctrl+D")));
    auto* mahn = Fensterteile::barButton(bar, this, QStringLiteral("MahnBtn"), QStringLiteral("&Mahnen"), QKeySequence(QStringLiteral("Ctrl+M")));
    auto* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);

    auto* zeile1 = new QHBoxLayout;
    zeile1->addWidget(new QLabel(QStringLiteral("Haus:"), this));
    zeile1->addWidget(m_haus);
    zeile1->addWidget(m_hausSuche);
    zeile1->addSpacing(12);
    zeile1->addWidget(new QLabel(QStringLiteral("Zeitraum:"), this));
    zeile1->addWidget(m_zeit);
    m_vonLabel = new QLabel(QStringLiteral("von"), this);
    m_bisLabel = new QLabel(QStringLiteral("bis"), this);
    zeile1->addWidget(m_vonLabel);
    zeile1->addWidget(m_von);
    zeile1->addWidget(m_bisLabel);
    zeile1->addWidget(m_bis);
    zeile1->addStretch(1);
    auto* zeile2 = new QHBoxLayout;
    zeile2->addWidget(gruppe);
    zeile2->addWidget(m_leerstand);
    zeile2->addStretch(1);
    // Measured with one digit more than a date has, plus 12 pixels, so that a full date is not
    // clipped.
    for (Datumsfeld* d : {m_von, m_bis})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    auto* l = new QVBoxLayout(this);
    l->addLayout(bar);
    l->addLayout(zeile1);
    l->addLayout(zeile2);
    l->addWidget(m_grid, 1);
    l->addWidget(m_status);
    setMinimumSize(831, 540);
    setMaximumSize(2048, 2048);

    // The ledger shows its amounts with the currency from here on.
    m_dm.BuKautIBDataSet.setDisplayFormat(QStringLiteral("BETRAG"), QStringLiteral("#,##0.00 ") + (Vars ? Vars->Geldsymbol : QString()));

    // The houses of the administrator, "<alle>" in front.
    int haus = Vars ? Vars->AktONR : 0;
    // index counts within m_haeuser, while the box has "<alle>" in front, hence the + 1 below:
    // house index 3 is box entry 4. If no house matches (index -1), max() makes it entry 1, the
    // first house.
    const int index = m_dm2.FillHausList(m_haeuser, haus, -1);
    m_haus->addItem(kAlle, -1);
    for (const ListEntry& h : m_haeuser)
        m_haus->addItem(h.Text, h.Key);
    const IniFile ini(TVars::DomvIniFileName());
    m_haus->setCurrentIndex(ini.readBool(kSektion, QStringLiteral("Alle"), true) ? 0 : std::max(0, index) + 1);
    // Runs before the connections are made, so checking the button starts no load.
    filterSetzen(ini.readInteger(kSektion, QStringLiteral("Abgerechnet"), Kaution::Alle));

    auto g = [this](auto fn) { return Fensterteile::geschuetzt(this, fn); };
    // Drops changes made before the first display; FormShow does the first load itself.
    auto laden = [this] {
        if (m_gezeigt)
            ListeLaden();
    };
    connect(m_haus, &QComboBox::currentIndexChanged, this, g(laden));
    connect(m_hausSuche, &QToolButton::clicked, this, g([this] { TVars::HausComboSelect(m_haus); }));
    // A change of choice fires toggled twice, once for the button switched off and once for the
    // one switched on. Only the latter loads, so the query runs once.
    for (QRadioButton* r : {m_abgerechnet, m_nichtAbger, m_alle, m_offen})
        connect(r, &QRadioButton::toggled, this, [this, r, g, laden](bool an) {
            if (an)
                g(laden)();
        });
    connect(m_leerstand, &QCheckBox::toggled, this, g(laden));
    // The dates must be set before loading, because filter() reads them from the fields.
    connect(m_zeit, &QComboBox::currentIndexChanged, this, g([this, laden] {
                zeitraumSetzen();
                laden();
            }));
    for (Datumsfeld* d : {m_von, m_bis})
        connect(d, &QLineEdit::editingFinished, this, [this, d, g] {
            // editingFinished also comes when the user merely tabs through. isModified is true
            // only after typing, since setText resets it. Clearing the flag before the load keeps
            // a second signal, such as one caused by a message box taking the focus, from loading
            // again.
            if (d->isModified()) {
                d->setModified(false);
                g([this] { AbgerechnetCBoxClick(); })();
            }
        });
    connect(m_grid, &QTableView::doubleClicked, this, g([this] { BearbBtnClick(); }));
    connect(zurueck, &QPushButton::clicked, this, [this] { accept(); });
    connect(bearb, &QPushButton::clicked, this, g([this] { BearbBtnClick(); }));
    connect(druck, &QPushButton::clicked, this, g([this] { PrintBtnClick(); }));
    connect(mahn, &QPushButton::clicked, this, g([this] { MahnBtnClick(); }));
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(119); });
}

// Defined here, where Dataset is a complete type, as deleting m_liste requires.
TKautListDlg::~TKautListDlg() = default;

// An unknown number, for instance from an edited ini file, falls back to "Alle". Once the dialog
// has been shown, a change made here reloads the list through the toggled signal.
void TKautListDlg::filterSetzen(int filter)
{
    QRadioButton* r = filter == Kaution::Abgerechnet ? m_abgerechnet
        : filter == Kaution::NichtAbgerechnet        ? m_nichtAbger
        : filter == Kaution::Offen                   ? m_offen
                                                     : m_alle;
    r->setChecked(true);
}

// The counterpart of filterSetzen; done stores this number and the constructor feeds it back.
int TKautListDlg::gewaehlterFilter() const
{
    return m_abgerechnet->isChecked() ? Kaution::Abgerechnet
        : m_nichtAbger->isChecked()   ? Kaution::NichtAbgerechnet
        : m_offen->isChecked()        ? Kaution::Offen
                                      : Kaution::Alle;
}

bool TKautListDlg::alleBewohner() const
{
    return m_zeit->currentIndex() == kAlleBewohner;
}

void TKautListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window gets show events again later, for example after being restored from minimised. The
    // preparation and the first load must run only once.
    if (m_gezeigt)
        return;
    Fensterteile::ausfuehren(this, [this] { FormShow(); });
}

// zeitraumSetzen comes first because it hides or fills the date fields that ListeLaden depends on.
// From m_gezeigt = true on, changes in the filter controls reload the list and done saves the
// settings.
void TKautListDlg::FormShow()
{
    TVars::LoadFormSize(QStringLiteral("TKautListBew"), this);
    zeitraumSetzen();
    m_gezeigt = true;
    ListeLaden();
}

// Matches the date fields to the chosen period. They are hidden for "Alle Bewohner" and shown with
// their contents untouched for self-entered dates; for other periods PeriodToDates calculates
// them. It does not load the list; the callers do that afterwards.
void TKautListDlg::zeitraumSetzen()
{
    const int wahl = m_zeit->currentIndex();
    const bool sichtbar = wahl != kAlleBewohner;
    for (QWidget* w : std::initializer_list<QWidget*>{m_von, m_bis, m_vonLabel, m_bisLabel})
        w->setVisible(sichtbar);
    if (!sichtbar || wahl == kEingegeben || !Vars)
        return;
    QString von, bis;
    // The calculation needs one particular house. With "<alle>" selected, the current house from
    // Vars stands in.
    const int haus = m_haus->currentIndex() > 0 ? TVars::HausNrAusText(m_haus->currentText()) : Vars->AktONR;
    TVars::PeriodToDates(wahl, kAlleBewohner, haus, von, bis, &m_db);
    m_von->setText(von);
    m_bis->setText(bis);
}

// Called when the user has typed a date, despite its name. The period box moves to the
// self-entered entry, so that the typed dates are not overwritten by a calculated period.
void TKautListDlg::AbgerechnetCBoxClick()
{
    {
        // Without the blocker, the change of index would run zeitraumSetzen and load the list, and
        // the call at the end would load it a second time. As zeitraumSetzen is bypassed, the
        // fields are made visible by hand.
        const QSignalBlocker b(m_zeit);
        m_zeit->setCurrentIndex(kEingegeben);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_von, m_bis, m_vonLabel, m_bisLabel})
        w->setVisible(true);
    // The shared period in Vars changes only if both dates are valid; a half-entered period leaves
    // the old one in place.
    if (Vars && m_von->datum().isValid() && m_bis->datum().isValid()) {
        Vars->DatumVon = Vars->FreiVon = m_von->datum();
        Vars->DatumBis = Vars->FreiBis = m_bis->datum();
    }
    ListeLaden();
}

// haus is -1 for all houses, which covers "<alle>" at index 0 and a box without a selection (-1).
// von and bis are copied even when alleBewohner is set, so a reader must look at that flag before
// using them.
Kaution::Listenfilter TKautListDlg::filter() const
{
    Kaution::Listenfilter f;
    f.haus = m_haus->currentIndex() <= 0 ? -1 : TVars::HausNrAusText(m_haus->currentText());
    f.filter = gewaehlterFilter();
    f.alleBewohner = alleBewohner();
    f.von = m_von->datum();
    f.bis = m_bis->datum();
    f.leerstandAusblenden = m_leerstand->isChecked();
    return f;
}

void TKautListDlg::ListeLaden()
{
    const Kaution::Listenfilter f = filter();
    // With invalid dates the previous rows stay in the grid, although the controls already show
    // the new filter.
    if (!f.alleBewohner && (!f.von.isValid() || !f.bis.isValid())) {
        MsgDlg(QStringLiteral("Bitte geben Sie gültige Daten für den Zeitraum ein."), MsgKind::Information);
        return;
    }
    ++m_ladevorgaenge;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on leaving the function by any path, including an exception from the
    // query. Override cursors are stacked, so each set needs exactly one restore.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    m_liste->close();
    Kaution::listenParameter(*m_liste, f);
    // Cleared before open(), so that a count written by fetchFinished during opening is not wiped
    // out again.
    m_status->clear();
    m_liste->open();
    for (const char* feld : {"VEREINBART", "ERHALTEN", "OFFEN", "STAND"})
        m_liste->setDisplayFormat(QLatin1String(feld), QStringLiteral("#,##0.00"));
    Fensterteile::spaltenSetzen(m_grid, *m_liste,
                                {{QStringLiteral("ONR"), QStringLiteral("Haus")},
                                 {QStringLiteral("KNRSTR"), QStringLiteral("Konto")},
                                 {QStringLiteral("WHGBEZ"), QStringLiteral("Wohnung")},
                                 {QStringLiteral("NAME"), QStringLiteral("Name")},
                                 {QStringLiteral("AUSZUG"), QStringLiteral("Auszug")},
                                 {QStringLiteral("VEREINBART"), QStringLiteral("Vereinbart")},
                                 {QStringLiteral("ERHALTEN"), QStringLiteral("Erhalten")},
                                 {QStringLiteral("OFFEN"), QStringLiteral("Offen")},
                                 {QStringLiteral("STAND"), QStringLiteral("Stand")},
                                 {QStringLiteral("ABGERECHNET"), QStringLiteral("Abgerechnet")},
                                 {QStringLiteral("KONTOART"), QStringLiteral("Einbezahlt auf")}});
    m_grid->resizeColumnsToContents();
    // While pages are still arriving, recordCount() would be a partial number; the fetchFinished
    // handler fills in the count later.
    if (!m_liste->isFetching())
        m_status->setText(QStringLiteral(" Anzahl: %1").arg(m_liste->recordCount()));
}

void TKautListDlg::BearbBtnClick()
{
    if (m_liste->isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    // Both keys are read before editing, because the reload closes the dataset and loses the
    // current row.
    const int onr = m_liste->value(QStringLiteral("ONR")).toInt();
    const int knr = m_liste->value(QStringLiteral("KNR")).toInt();
    bool ok = false;
    // If kontoBearbeiten is set, it replaces the dialog and its result counts in the same way:
    // true means reload, false leaves the list as it is.
    if (kontoBearbeiten) {
        ok = kontoBearbeiten(onr, knr);
    } else {
        TBuKautListDlg dlg(m_db, m_dm.BuKautIBDataSet, this);
        dlg.ONR = onr;
        dlg.KNR = knr;
        dlg.SelbstBearbeiten = true;
        ok = dlg.exec() == QDialog::Accepted;
    }
    if (!ok)
        return;
    ListeLaden();
    // Without this the edited row might lie beyond the first 200 and not be there for locate. If
    // the edit has moved the row out of the filter, there is nothing to find.
    m_liste->fetchAll();
    m_liste->locate(QStringLiteral("ONR;KNR"), QVariantList{onr, knr});
}

// Prints the rows as the current filter shows them; typ selects the report. The rows are copied
// first, so the report works on a snapshot and not on the dataset and its current row.
void TKautListDlg::drucken(const QString& typ)
{
    const QStringList felder{QStringLiteral("ONR"),     QStringLiteral("KNR"),        QStringLiteral("KNRSTR"),   QStringLiteral("WHGBEZ"),
                             QStringLiteral("NAME"),    QStringLiteral("AUSZUG"),     QStringLiteral("VEREINBART"), QStringLiteral("ERHALTEN"),
                             QStringLiteral("OFFEN"),   QStringLiteral("STAND"),      QStringLiteral("ABGERECHNET"), QStringLiteral("ANSCHRIFT"),
                             QStringLiteral("TEL"),     QStringLiteral("FAX"),        QStringLiteral("EMAIL"),     QStringLiteral("KONTOART")};
    // The loop runs up to recordCount(), which without this would cover only the pages read so
    // far.
    m_liste->fetchAll();
    auto zeilen = std::make_shared<report::ReportRows>(felder);
    for (int r = 0; r < m_liste->recordCount(); ++r) {
        QVariantList z;
        for (const QString& f : felder) {
            const QVariant v = m_liste->value(r, f);
            // Only strings are trimmed; numbers, dates and nulls keep their type for the report's
            // formatting.
            z << (v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
        }
        zeilen->append(z);
    }
    const Kaution::Listenfilter f = filter();
    const QString haus = QStringLiteral("Haus: ") + m_haus->currentText();
    // For all tenants the date fields are hidden and may hold old values, so the title takes its
    // limits from Kaution::alleVon and alleBis instead.
    const QString zeitraum = Kaution::kopfZeitraum(m_zeit->currentText(), f.alleBewohner, f.von, f.bis);
    const QString titel = QStringLiteral("Kautionsliste ") + (f.alleBewohner ? Kaution::alleVon() : f.von).toString(QStringLiteral("dd.MM.yyyy"))
        + QStringLiteral(" bis ") + (f.alleBewohner ? Kaution::alleBis() : f.bis).toString(QStringLiteral("dd.MM.yyyy"));
    const QString titel2 = m_haus->currentIndex() <= 0 ? QStringLiteral("Alle Häuser") : QStringLiteral("Haus ") + m_haus->currentText();
    // A berichtDrucken set from outside takes the place of the report chooser and receives the
    // same type and binder.
    const auto ausgabe = berichtDrucken ? berichtDrucken
                                        : BerichtDrucken([this](const QString& t, const report::ReportBinder& b) { berichtWaehlen(t, b, this); });
    // The binder holds zeilen by shared pointer, but the report gets only the raw pointer. The
    // rows therefore live as long as a copy of the binder does.
    ausgabe(typ, [zeilen, haus, zeitraum, titel, titel2](report::Report& r) {
        r.setDataSource(QStringLiteral("KAUTIONSLIST"), zeilen.get());
        const std::pair<const char*, QString> texte[] = {
            {"Haus", haus}, {"Zeitraum", zeitraum}, {"Titel", titel}, {"Titel_2", titel2}};
        // A layout without one of these elements is accepted; that text is simply left out.
        for (const auto& [name, text] : texte)
            if (report::ReportElement* e = r.layout().element(QLatin1String(name)))
                e->text = text;
    });
}

void TKautListDlg::PrintBtnClick()
{
    drucken(QStringLiteral("TKautListDlg"));
}

// Reminders are printed from the "Offen" list only. With another filter active the user must agree
// to the switch first; on "No" neither the filter nor the list changes.
void TKautListDlg::MahnBtnClick()
{
    if (!m_offen->isChecked()) {
        if (MsgDlg(Kaution::kFrageMahnen, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            return;
        // Must come before printing, since drucken takes whatever rows m_liste holds. The filter
        // stays on "Offen" afterwards.
        m_offen->setChecked(true); // reloads
    }
    drucken(QStringLiteral("TKautListMahn"));
}

bool TKautListDlg::eventFilter(QObject* o, QEvent* e)
{
    // The type test comes first because the cast to QKeyEvent is valid only for key events. The
    // cast of o holds because the filter is installed on widgets only. Returning true consumes the
    // key, so an Enter turned into a Tab does not also reach the field.
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

// Accepting, rejecting and closing the window all pass through here. A dialog that was never shown
// saves nothing, so it cannot replace the stored size and filter with its starting values.
void TKautListDlg::done(int r)
{
    if (m_gezeigt) {
        TVars::SaveFormPos(QStringLiteral("TKautListBew"), this);
        IniFile ini(TVars::DomvIniFileName());
        // Only whether "<alle>" was selected is stored, not the house itself; otherwise the next
        // dialog starts with the current house from Vars.
        ini.writeBool(kSektion, QStringLiteral("Alle"), m_haus->currentIndex() <= 0);
        ini.writeInteger(kSektion, QStringLiteral("Abgerechnet"), gewaehlterFilter());
        m_liste->close();
    }
    QDialog::done(r);
}

}
