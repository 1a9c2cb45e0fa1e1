/*
 * Lists payment dates for a period, house and account, and lets the user edit, delete, postpone or
 * turn them into payment orders. ListeLaden() is the centre: it builds a filter from the period
 * box, date fields, FilterHaus, FilterKonto and search text, fills m_zeilen and rebuilds the tree,
 * flat or grouped by due date. The flag m_laden holds back loading while several inputs are set
 * together. Actions find their rows through the ZTNR stored in the tree, and changes set
 * Geaendert. exec() restores the saved view, and done() saves it.
 */
#include "receivables/ui/TTermListDlg.h"

#include "accounting/Buchungsroutinen.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Ueberweisungsformulare.h"
#include "receivables/Zahlungsterminlauf.h"
#include "receivables/ui/SofortDrucken.h"
#include "receivables/ui/THKAuswForm.h"
#include "receivables/ui/TInputBetragVZweckDlg.h"
#include "receivables/ui/TZTEditDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace domv {

namespace {

const QString kZTermine = QStringLiteral("ZTERMINE");
const QString kDatum = QStringLiteral("dd.MM.yyyy");
// The values are column indexes of m_grid, so their order must match the header labels set in
// aufbauen(). ZTNR is a hidden column that carries the key of the row.
enum Spalte { Haus, Text, Konto, GKonto, Faellig, Betrag, Erzeugt, ZTNR };
// This role is set on data rows only. Group headings and the placeholder of an empty list lack it,
// and the methods below tell them apart by that. It differs from Qt::UserRole, which holds the
// sort rank of a group heading.
constexpr int kZtnrRolle = Qt::UserRole + 1;

QString geld(double v) { return formatFloat(QStringLiteral("#,##0.00"), v); }

// The group of a due date in the view "Heute".
QString gruppe(const QDate& d, const QDate& heute)
{
    if (d < heute)
        return QStringLiteral("Überfällig");
    if (d == heute)
        return QStringLiteral("Heute");
    if (d == heute.addDays(1))
        return QStringLiteral("Morgen");
    if (d <= Zahlungstermine::sonntag(heute))
        return QStringLiteral("Diese Woche");
    if (d <= Zahlungstermine::sonntag(heute).addDays(7))
        return QStringLiteral("Nächste Woche");
    return QStringLiteral("Später");
}

}

TTermListDlg::TTermListDlg(Database& db, TDM_2& dm2, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_db(db)
    , m_dm2(dm2)
{
    setObjectName(QStringLiteral("TermListDlg"));
    setWindowTitle(QStringLiteral("Zahlungsplaner"));
    aufbauen();
    setMinimumSize(920, 666);
    setMaximumSize(2048, 2048);
    TVars::ApplyVistaLook(this);
    // Restores the position that done() saves under the same key. It comes after the size limits
    // are set, so that they already apply to the restored geometry.
    TVars::LoadFormPos(QStringLiteral("TermListDlg"), this);
}

TTermListDlg::~TTermListDlg() = default;

// Builds all widgets first and connects them at the end. The signals of the period box therefore
// can't reach ZeitCBoxChange() while the date fields it uses are still missing.
void TTermListDlg::aufbauen()
{
    // The ribbon tab "Datensatz".
    auto* ribbon = new QHBoxLayout;
    QGroupBox* funktion = Fensterteile::ribbonGruppe(QStringLiteral("Funktion"), this, QStringLiteral("FunktionGruppe"));
    QPushButton* zurueck = Fensterteile::ribbonKnopf(funktion, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    QPushButton* drucken = Fensterteile::ribbonKnopf(funktion, this, QStringLiteral("PrintBitBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    drucken->setToolTip(QStringLiteral("Liste drucken"));
    QGroupBox* termin = Fensterteile::ribbonGruppe(QStringLiteral("Zahlungstermin"), this, QStringLiteral("ZahlungsterminGruppe"));
    QPushButton* neu = Fensterteile::ribbonKnopf(termin, this, QStringLiteral("ZTNeuBitBtn"), QStringLiteral("&Neu"), QKeySequence(QStringLiteral("Ctrl+N")));
    neu->setToolTip(QStringLiteral("Neuen Zahlungstermin anlegen"));
    QPushButton* bearbeiten = Fensterteile::ribbonKnopf(termin, this, QStringLiteral("ZTEditBitBtn"), QStringLiteral("&Bearbeiten"), QKeySequence(QStringLiteral("Ctrl+B")));
    QPushButton* loeschen = Fensterteile::ribbonKnopf(termin, this, QStringLiteral("ZTDElBitBtn"), QStringLiteral("&Löschen"), QKeySequence(QStringLiteral("Ctrl+L")));
    loeschen->setToolTip(QStringLiteral("Markierten Eintrag in der Liste löschen"));
    QGroupBox* markieren = Fensterteile::ribbonGruppe(QStringLiteral("Markieren"), this, QStringLiteral("MarkierenGruppe"));
    QPushButton* alle = Fensterteile::ribbonKnopf(markieren, this, QStringLiteral("AlleMarkButton"), QStringLiteral("&Alle  "), QKeySequence(QStringLiteral("Ctrl+A")));
    alle->setToolTip(QStringLiteral("Alle markieren  "));
    QPushButton* keine = Fensterteile::ribbonKnopf(markieren, this, QStringLiteral("KeineMarkSpeedButton"), QStringLiteral("&Keine"), QKeySequence(QStringLiteral("Ctrl+K")));
    keine->setToolTip(QStringLiteral("Keine markieren"));
    QPushButton* faellige = Fensterteile::ribbonKnopf(markieren, this, QStringLiteral("AFMarkBt3"), QStringLiteral("&Fällige"), QKeySequence(QStringLiteral("Ctrl+F")));
    faellige->setToolTip(QStringLiteral("Markiere alle fälligen und noch nicht in OP"));
    QPushButton* erledigte = Fensterteile::ribbonKnopf(markieren, this, QStringLiteral("MarkErlButton"), QStringLiteral("&Erledigte"), QKeySequence(QStringLiteral("Ctrl+E")));
    erledigte->setToolTip(QStringLiteral("Markiere alle bereits erstellten (Sollgestellt)"));
    QGroupBox* wiedervorlage = Fensterteile::ribbonGruppe(QStringLiteral(" Wiedervorlage "), this, QStringLiteral("WiedervorlageGruppe"));
    QPushButton* jahr = Fensterteile::ribbonKnopf(wiedervorlage, this, QStringLiteral("JahrPlus1BitBtn"), QStringLiteral("&Jahr+1"), QKeySequence(QStringLiteral("Ctrl+J")));
    jahr->setToolTip(QStringLiteral("Zahlungstermine ins nächste Jahr übertragen"));
    QGroupBox* hilfe = Fensterteile::ribbonGruppe(QStringLiteral("Hilfe"), this, QStringLiteral("HilfeGruppe"));
    QPushButton* hilfeKnopf = Fensterteile::ribbonKnopf(hilfe, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    for (QGroupBox* g : {funktion, termin, markieren, wiedervorlage, hilfe})
        ribbon->addWidget(g);
    ribbon->addStretch();

    // The period and the filter.
    auto* oben = new QHBoxLayout;
    m_zeit = new QComboBox(this);
    m_zeit->setObjectName(QStringLiteral("ZeitCBox"));
    // The rest of the class relies on fixed positions: 7 is the free period, 9 is "Heute" and 11
    // is everything due within 14 days. The shared list is therefore cut or padded to exactly nine
    // entries, so that the three added here land on 9, 10 and 11, twelve in all.
    QStringList perioden = ZeitraumListe.mid(0, 9);
    while (perioden.size() < 9)
        perioden << QString();
    // Replaces whatever the shared list has at position 8.
    perioden[8] = QStringLiteral("Alle Termine");
    perioden << QStringLiteral("Heute") << QStringLiteral("Morgen") << QStringLiteral("Alle fälligen bis in 14 Tage");
    m_zeit->addItems(perioden);
    m_vonLabel = new QLabel(QStringLiteral("von"), this);
    m_von = new QDateEdit(this);
    m_von->setObjectName(QStringLiteral("VonMEdit"));
    m_bisLabel = new QLabel(QStringLiteral("bis"), this);
    m_bis = new QDateEdit(this);
    m_bis->setObjectName(QStringLiteral("BisMEdit"));
    for (QDateEdit* d : {m_von, m_bis}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(kDatum);
        // The size hint depends on the display format and the popup button, so it is taken after
        // both are set.
        d->setMinimumWidth(d->sizeHint().width() + 10);
    }
    m_hausLabel = new QLabel(QStringLiteral("Alle Häuser"), this);
    m_hausLabel->setObjectName(QStringLiteral("Label19"));
    m_kontoLabel = new QLabel(QStringLiteral("Alle Konten"), this);
    m_kontoLabel->setObjectName(QStringLiteral("Label26"));
    QPushButton* hks = Fensterteile::knopf(this, QStringLiteral("HKSButton"), QStringLiteral("&?"), QStringLiteral("Auswahl ändern"));
    oben->addWidget(new QLabel(QStringLiteral("Zeitraum:"), this));
    oben->addWidget(m_zeit);
    oben->addWidget(m_vonLabel);
    oben->addWidget(m_von);
    oben->addWidget(m_bisLabel);
    oben->addWidget(m_bis);
    oben->addSpacing(20);
    oben->addWidget(m_hausLabel);
    oben->addWidget(new QLabel(QStringLiteral("/"), this));
    oben->addWidget(m_kontoLabel);
    oben->addWidget(hks);
    oben->addStretch();

    m_grid = new QTreeWidget(this);
    m_grid->setObjectName(QStringLiteral("cxGridTermList"));
    m_grid->setHeaderLabels({QStringLiteral("Haus"), QStringLiteral("Text"), QStringLiteral("Konto"), QStringLiteral("G-Konto"),
                             QStringLiteral("Fällig"), QStringLiteral("Betrag"), QStringLiteral("Erzeugt"), QStringLiteral("ZTNR")});
    m_grid->setColumnHidden(ZTNR, true);
    // A click toggles a row without clearing the others, so the selection works as a set of marks.
    // The current item is separate from it, and ZTEditBitBtnClick() falls back on it when nothing
    // is marked.
    m_grid->setSelectionMode(QAbstractItemView::MultiSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setRootIsDecorated(false);
    m_grid->setUniformRowHeights(true);
    m_grid->header()->resizeSection(Haus, 70);
    m_grid->header()->resizeSection(Text, 230);
    m_grid->header()->resizeSection(Konto, 160);
    m_grid->header()->resizeSection(GKonto, 160);
    m_grid->header()->resizeSection(Faellig, 90);
    m_grid->header()->resizeSection(Betrag, 100);

    // The bottom panel.
    auto* unten = new QHBoxLayout;
    m_offen = new QLabel(QStringLiteral("0"), this);
    m_offen->setObjectName(QStringLiteral("Label4"));
    m_betrag = new QLabel(this);
    m_betrag->setObjectName(QStringLiteral("Label6"));
    m_op = new QPushButton(QStringLiteral("Überweisen/&Offene Posten (OP) erstellen"), this);
    m_op->setObjectName(QStringLiteral("OPBtn"));
    // Push buttons in a QDialog are auto-default, so Enter in an input field could otherwise press
    // this one and start the payment run.
    m_op->setAutoDefault(false);
    m_uebDruck = new QCheckBox(QStringLiteral(" Überweisungen sofort drucken"), this);
    m_uebDruck->setObjectName(QStringLiteral("UebDruckCheckBox"));
    m_datumLabel = new QLabel(QStringLiteral("Datum:"), this);
    m_datumLabel->setObjectName(QStringLiteral("LabelDatum"));
    m_druckDatum = Fensterteile::edit(this, QStringLiteral("DatumMaskEdit"));
    // With this mask an untouched or cleared field reads as ".." and not as an empty string,
    // because text() drops the blanks but keeps the separators. OPBtnClick() tests for that.
    m_druckDatum->setInputMask(QStringLiteral("99.99.9999;_"));
    m_druckDatum->setFixedWidth(90);
    m_keinDatum = Fensterteile::knopf(this, QStringLiteral("BitBtn2"), QStringLiteral("L"), QStringLiteral("Kein Datum drucken"));
    m_suche = Fensterteile::edit(this, QStringLiteral("SuchF4Edit"));
    m_suche->setFixedWidth(140);
    m_sucheKnopf = Fensterteile::knopf(this, QStringLiteral("ImageNebenSuchEdit"), QStringLiteral("Suchen"), QStringLiteral("Suche starten"));
    m_keinDatum->setFixedWidth(28);
    for (QWidget* w : std::initializer_list<QWidget*>{m_op, m_uebDruck, m_sucheKnopf})
        w->setMinimumWidth(w->sizeHint().width());
    unten->addWidget(new QLabel(QStringLiteral("Offen:"), this));
    unten->addWidget(m_offen);
    unten->addWidget(new QLabel(QStringLiteral("Betrag:"), this));
    unten->addWidget(m_betrag);
    unten->addWidget(m_op);
    unten->addWidget(m_uebDruck);
    unten->addWidget(m_datumLabel);
    unten->addWidget(m_druckDatum);
    unten->addWidget(m_keinDatum);
    unten->addStretch();
    // The search belongs to the upper row but can only be added here, after its widgets have been
    // created.
    oben->addWidget(new QLabel(QStringLiteral("Suche (F4):"), this));
    oben->addWidget(m_suche);
    oben->addWidget(m_sucheKnopf);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_heute = new QPushButton(QStringLiteral("Heute"), this);
    m_heute->setObjectName(QStringLiteral("HeuteButton"));
    m_heute->setToolTip(QStringLiteral("Ansicht gruppiert in Heute und die nächsten 14 Tage"));
    m_liste = new QPushButton(QStringLiteral("Liste"), this);
    m_liste->setObjectName(QStringLiteral("ListeButton"));
    m_liste->setToolTip(QStringLiteral("Listenansicht"));
    for (QPushButton* b : {m_heute, m_liste}) {
        b->setCheckable(true);
        b->setAutoDefault(false);
        status->addWidget(b);
    }
    m_anzahl = new QLabel(QStringLiteral("Anzahl: 0"), this);
    m_anzahl->setObjectName(QStringLiteral("Anzahl"));
    status->addWidget(m_anzahl);

    auto* l = new QVBoxLayout(this);
    l->addLayout(ribbon);
    l->addLayout(oben);
    l->addWidget(m_grid, 1);
    l->addLayout(unten);
    l->addWidget(status);

    m_druckDatum->setText(QDate::currentDate().toString(kDatum));
    // Handlers that load, change or print data, or open a dialog for it, are connected through
    // geschuetzt(). The plain marking handlers, which only touch the grid, are connected directly.
    auto g = [this](auto f) { return Fensterteile::geschuetzt(this, f); };
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(drucken, &QPushButton::clicked, this, g([this] { PrintBitBtnClick(); }));
    connect(neu, &QPushButton::clicked, this, g([this] { ZTNeuBitBtnClick(); }));
    connect(bearbeiten, &QPushButton::clicked, this, g([this] { ZTEditBitBtnClick(); }));
    connect(m_grid, &QTreeWidget::itemDoubleClicked, this, g([this] { ZTEditBitBtnClick(); }));
    connect(loeschen, &QPushButton::clicked, this, g([this] { ZTDElBitBtnClick(); }));
    connect(alle, &QPushButton::clicked, this, [this] { AlleMarkButtonClick(); });
    connect(keine, &QPushButton::clicked, this, [this] { KeineMarkSpeedButtonClick(); });
    connect(faellige, &QPushButton::clicked, this, [this] { AFMarkBt3Click(); });
    connect(erledigte, &QPushButton::clicked, this, [this] { MarkErlButtonClick(); });
    connect(jahr, &QPushButton::clicked, this, g([this] { JahrPlus1BitBtnClick(); }));
    connect(hilfeKnopf, &QPushButton::clicked, this, [] { showHelp(31); });
    connect(hks, &QPushButton::clicked, this, g([this] { HKSButtonClick(); }));
    connect(m_zeit, &QComboBox::currentIndexChanged, this, g([this] { ZeitCBoxChange(); }));
    // Editing a date by hand turns the period into the free one, index 7, for which
    // ZeitCBoxChange() leaves the dates as they are.
    for (QDateEdit* d : {m_von, m_bis})
        connect(d, &QDateEdit::editingFinished, this, g([this] {
                    if (m_laden)
                        return;
                    {
                        // Without the blocker the index change would run ZeitCBoxChange(), which
                        // loads the list, and the call below would load it a second time.
                        QSignalBlocker b(m_zeit);
                        m_zeit->setCurrentIndex(7);
                    }
                    ListeLaden();
                }));
    connect(m_grid, &QTreeWidget::itemSelectionChanged, this, [this] { MarkierungZaehlen(); });
    connect(m_op, &QPushButton::clicked, this, g([this] { OPBtnClick(); }));
    connect(m_keinDatum, &QPushButton::clicked, this, [this] { m_druckDatum->clear(); });
    connect(m_suche, &QLineEdit::editingFinished, this, g([this] {
                // SuchenClick() is a toggle, and editingFinished comes on Enter as well as on loss
                // of focus. The test of m_sucheAktiv keeps a repeated signal from ending the
                // running search.
                if (!m_suche->text().trimmed().isEmpty() && !m_sucheAktiv)
                    SuchenClick();
            }));
    connect(m_sucheKnopf, &QPushButton::clicked, this, g([this] { SuchenClick(); }));
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(f4, &QShortcut::activated, m_suche, [this] { m_suche->setFocus(); });
    connect(m_heute, &QPushButton::clicked, this, g([this] { HeuteClick(); }));
    connect(m_liste, &QPushButton::clicked, this, g([this] { ListeClick(); }));
}

// Reads the filter, period and view that einstellungenSchreiben() stored. With no stored values
// the list covers all houses and accounts (-1), period 11, in the grouped view. Only members and
// widgets are set here; exec() does the loading afterwards.
void TTermListDlg::einstellungenLesen()
{
    IniFile ini(TVars::DomvIniFileName());
    FilterHaus = ini.readInteger(kZTermine, QStringLiteral("HAUS"), -1);
    FilterKonto = ini.readInteger(kZTermine, QStringLiteral("KONTO"), -1);
    m_hausText = ini.readString(kZTermine, QStringLiteral("SHAUS"), QStringLiteral("Alle Häuser"));
    m_kontoText = ini.readString(kZTermine, QStringLiteral("SKONTO"), QStringLiteral("Alle Konten"));
    const int zeitraum = ini.readInteger(kZTermine, QStringLiteral("Zeitraum"), 11);
    m_uebDruck->setChecked(ini.readBool(kZTermine, QStringLiteral("UEBDR"), false));
    m_gruppiert = ini.readBool(QStringLiteral("ZAHLUNGSTERMINLISTE"), QStringLiteral("ANSICHTHEUTE"), true);
    // A chosen house follows the current house.
    const int akt = Vars ? Vars->AktONR : 0;
    // Whether a house was chosen is decided by the stored text, not by the number. If house 3 was
    // stored and the current house is 12, the filter becomes 12 with the label "Haus 012". The
    // account is reset to all, since the stored one was chosen for the earlier house.
    if (m_hausText != QStringLiteral("Alle Häuser") && FilterHaus != akt) {
        FilterHaus = akt;
        FilterKonto = -1;
        m_hausText = QStringLiteral("Haus ") + QStringLiteral("%1").arg(akt, 3, 10, QLatin1Char('0'));
        m_kontoText = QStringLiteral("Alle Konten");
    }
    filterTexte();
    QSignalBlocker b(m_zeit);
    // The clamp keeps a stored number within the twelve entries: 40 becomes 11 and -3 becomes 0.
    // The blocker leaves it to exec() to call ZeitCBoxChange() once the view is settled.
    m_zeit->setCurrentIndex(std::clamp(m_gruppiert ? zeitraum : (Modus == 11 ? 11 : zeitraum), 0, 11));
}

void TTermListDlg::einstellungenSchreiben()
{
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(kZTermine, QStringLiteral("HAUS"), FilterHaus);
    ini.writeInteger(kZTermine, QStringLiteral("KONTO"), FilterKonto);
    ini.writeString(kZTermine, QStringLiteral("SHAUS"), m_hausText);
    ini.writeString(kZTermine, QStringLiteral("SKONTO"), m_kontoText);
    ini.writeInteger(kZTermine, QStringLiteral("Zeitraum"), m_zeit->currentIndex());
    ini.writeBool(kZTermine, QStringLiteral("UEBDR"), m_uebDruck->isChecked());
    ini.writeBool(QStringLiteral("ZAHLUNGSTERMINLISTE"), QStringLiteral("ANSICHTHEUTE"), m_gruppiert);
}

void TTermListDlg::filterTexte()
{
    m_hausLabel->setText(m_hausText);
    m_kontoLabel->setText(m_kontoText);
}

// Resets Geaendert, restores the settings and loads the list once before the dialog is shown.
// After it returns, Geaendert tells the caller whether anything was changed in this session.
int TTermListDlg::exec()
{
    Geaendert = false;
    // While this is set, ListeLaden() returns at once, so the steps below can set view, period and
    // dates without a query for each.
    m_laden = true;
    einstellungenLesen();
    // Mode 11 opens the list of everything due.
    if (Modus == 11)
        m_gruppiert = false;
    m_heute->setChecked(m_gruppiert);
    m_liste->setChecked(!m_gruppiert);
    if (m_gruppiert) {
        ZeitCBoxChange();
    } else {
        if (Modus == 11) {
            QSignalBlocker b(m_zeit);
            m_zeit->setCurrentIndex(11);
        }
        ZeitCBoxChange();
    }
    m_laden = false;
    // Must come after m_laden is cleared, otherwise it would do nothing and the dialog would open
    // with an empty grid.
    ListeLaden();
    return QDialog::exec();
}

// accept() and reject() both end here, so the settings and the window position are saved however
// the dialog is left.
void TTermListDlg::done(int r)
{
    einstellungenSchreiben();
    TVars::SaveFormPos(QStringLiteral("TermListDlg"), this);
    QDialog::done(r);
}

// Turns the selected period into the two dates and shows or hides their fields. It then loads the
// list, unless a caller such as exec() has set m_laden.
void TTermListDlg::ZeitCBoxChange()
{
    const int i = m_zeit->currentIndex();
    const bool sichtbar = TVars::PeriodEditsVisible(i);
    for (QWidget* w : std::initializer_list<QWidget*>{m_vonLabel, m_von, m_bisLabel, m_bis})
        w->setVisible(sichtbar);
    // For the free period the dates entered by the user must stay, so nothing is computed.
    if (i != 7) {
        const auto z = Zahlungstermine::zeitraum(i, heute(), &m_db, Vars ? Vars->AktONR : 0);
        // The old value is put back rather than false, because exec() calls this method with the
        // flag already set. Clearing it here would make the test at the end load the list too
        // early.
        const bool alt = m_laden;
        m_laden = true;
        m_von->setDate(z.first);
        m_bis->setDate(z.second);
        m_laden = alt;
    }
    if (!m_laden)
        ListeLaden();
}

// Runs the query and rebuilds the tree from m_zeilen. All tree items are deleted on the way, so
// item pointers and marks from before the call are gone. A caller that needs a row again must look
// it up with zeileZu().
void TTermListDlg::ListeLaden()
{
    if (m_laden)
        return;
    // The period is also written to the global Vars, so it is visible outside this dialog.
    if (Vars) {
        Vars->DatumVon = m_von->date();
        Vars->DatumBis = m_bis->date();
    }
    Zahlungstermine::Filter f;
    f.zeitraum = m_zeit->currentIndex();
    f.von = m_von->date();
    f.bis = m_bis->date();
    f.haus = FilterHaus;
    f.konto = FilterKonto;
    f.alleObjekte = Vars && Vars->AlleObjekte;
    f.verwNr = Vars ? Vars->AktVerwNr : 0;
    f.suche = m_suche->text();
    m_zeilen = Zahlungstermine::laden(m_db, f);
    m_anzahl->setText(QStringLiteral("Anzahl: ") + QString::number(m_zeilen.size()));

    // Keeps itemSelectionChanged from running MarkierungZaehlen() while the tree is being rebuilt.
    // The count is refreshed once by the call at the end.
    QSignalBlocker b(m_grid);
    m_grid->clear();
    // Adds up all loaded rows, marked or not, and PrintBitBtnClick() prints it. The sum of the
    // marked rows is worked out separately in MarkierungZaehlen().
    m_summe = 0.0;
    m_grid->setRootIsDecorated(m_gruppiert);
    // The placeholder can't be selected and has no ZTNR, so neither markiert() nor datenzeilen()
    // takes it for a payment date.
    if (m_zeilen.isEmpty()) {
        auto* item = new QTreeWidgetItem(m_grid);
        item->setText(Text, Zahlungstermine::kMsgLeereListe);
        item->setFlags(Qt::ItemIsEnabled);
    }
    // Group headings are created on the first row that needs them, so empty groups don't appear.
    // They stay outside the tree until they have been sorted.
    QMap<QString, QTreeWidgetItem*> gruppen;
    const QStringList reihenfolge{QStringLiteral("Überfällig"), QStringLiteral("Heute"), QStringLiteral("Morgen"),
                                  QStringLiteral("Diese Woche"), QStringLiteral("Nächste Woche"), QStringLiteral("Später")};
    for (const Zahlungstermine::Zeile& z : m_zeilen) {
        QTreeWidgetItem* eltern = nullptr;
        if (m_gruppiert) {
            const QString name = gruppe(z.faellig, heute());
            eltern = gruppen.value(name);
            if (!eltern) {
                eltern = new QTreeWidgetItem;
                eltern->setText(Haus, name);
                // A heading isn't selectable, which keeps it out of the marks.
                eltern->setFlags(Qt::ItemIsEnabled);
                // The rank in the display order, for the sort below: "Heute" gets 1, "Diese Woche"
                // 3.
                eltern->setData(Haus, Qt::UserRole, int(reihenfolge.indexOf(name)));
                gruppen.insert(name, eltern);
            }
        }
        auto* item = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(m_grid);
        // Pads to three digits, so house 7 shows as "007". ZTEditBitBtnClick() reads the number
        // back from this text with toInt(), which ignores the leading zeros.
        item->setText(Haus, QStringLiteral("%1").arg(z.haus, 3, 10, QLatin1Char('0')));
        item->setText(Text, z.text);
        item->setText(Konto, z.kontoStr);
        item->setText(GKonto, z.gkontoStr);
        item->setText(Faellig, z.faellig.toString(kDatum));
        item->setText(Betrag, geld(z.betrag));
        item->setTextAlignment(Betrag, Qt::AlignRight | Qt::AlignVCenter);
        // An empty text means that the payment date is still open. Several methods below decide by
        // this text whether a row may be changed or processed.
        item->setText(Erzeugt, z.erzeugt.isValid() ? z.erzeugt.toString(kDatum) : QString());
        item->setText(ZTNR, QString::number(z.ztnr));
        item->setData(ZTNR, kZtnrRolle, z.ztnr);
        m_summe += z.betrag;
    }
    if (m_gruppiert) {
        // The map returns its values by name, which would put "Diese Woche" before "Heute"; the
        // stored rank gives the order by time instead.
        QList<QTreeWidgetItem*> l = gruppen.values();
        std::sort(l.begin(), l.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
            return a->data(Haus, Qt::UserRole).toInt() < b->data(Haus, Qt::UserRole).toInt();
        });
        m_grid->addTopLevelItems(l);
        // Spanning and expanding work through the view, so the headings must already be in the
        // tree.
        for (QTreeWidgetItem* i : l)
            i->setFirstColumnSpanned(true);
        m_grid->expandAll();
    }
    MarkierungZaehlen();
}

// Calls f for each row that stands for a payment date, in either view. In the flat list these are
// the top-level items with a ZTNR, in the grouped view the children of the headings. f must not
// add or remove rows, because the loops run by index.
void TTermListDlg::datenzeilen(const std::function<void(QTreeWidgetItem*)>& f) const
{
    for (int i = 0; i < m_grid->topLevelItemCount(); ++i) {
        QTreeWidgetItem* t = m_grid->topLevelItem(i);
        if (t->data(ZTNR, kZtnrRolle).isValid())
            f(t);
        for (int c = 0; c < t->childCount(); ++c)
            f(t->child(c));
    }
}

// Returns nullptr if the number isn't in the list, for instance because the filter excludes it
// after a change. Callers have to test for that.
QTreeWidgetItem* TTermListDlg::zeileZu(int ztnr) const
{
    QTreeWidgetItem* r = nullptr;
    datenzeilen([&](QTreeWidgetItem* i) {
        if (i->data(ZTNR, kZtnrRolle).toInt() == ztnr)
            r = i;
    });
    return r;
}

// Returns the numbers of all marked rows, including those that already have an Erzeugt date.
// Callers that need only open ones filter them themselves.
QList<int> TTermListDlg::markiert() const
{
    QList<int> l;
    for (QTreeWidgetItem* i : m_grid->selectedItems())
        if (i->data(ZTNR, kZtnrRolle).isValid())
            l << i->data(ZTNR, kZtnrRolle).toInt();
    return l;
}

// Replaces the whole selection; an empty list clears it. Numbers without a row in the tree are
// skipped.
void TTermListDlg::markieren(const QList<int>& ztnrs)
{
    {
        // Each setSelected() would otherwise trigger a recount; with the signals blocked one call
        // at the end is enough.
        QSignalBlocker b(m_grid);
        m_grid->clearSelection();
        for (int z : ztnrs)
            if (QTreeWidgetItem* i = zeileZu(z))
                i->setSelected(true);
    }
    MarkierungZaehlen();
}

// Counts and sums the marked rows that are still open. With three rows marked, one of them with an
// Erzeugt date, "Offen" shows 2 and the sum covers those two.
void TTermListDlg::MarkierungZaehlen()
{
    int anzahl = 0;
    double summe = 0.0;
    for (QTreeWidgetItem* i : m_grid->selectedItems()) {
        if (!i->data(ZTNR, kZtnrRolle).isValid() || !i->text(Erzeugt).isEmpty())
            continue;
        ++anzahl;
        try {
            // The amount is parsed from the displayed text, because ZTEditBitBtnClick() writes
            // changed amounts straight into the grid. A text that can't be read as an amount adds
            // nothing, but its row is still counted.
            summe += TVars::StrToAmount(TVars::StripToSignedNumber(i->text(Betrag)));
        } catch (const std::invalid_argument&) {
        }
    }
    m_offen->setText(QString::number(anzahl));
    m_betrag->setText(geld(summe) + u' ' + (Vars ? Vars->Geldsymbol : QString()));
    // The payment button and the print options can be used only while at least one open row is
    // marked.
    const bool an = anzahl > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_op, m_uebDruck, m_druckDatum, m_keinDatum, m_datumLabel})
        w->setEnabled(an);
}

// Marks generated payment dates too; MarkierungZaehlen() and OPBtnClick() leave them out again.
void TTermListDlg::AlleMarkButtonClick()
{
    if (leer())
        return;
    QList<int> l;
    for (const auto& z : m_zeilen)
        l << z.ztnr;
    markieren(l);
}

void TTermListDlg::KeineMarkSpeedButtonClick()
{
    markieren({});
}

// Marks open rows due today or earlier. If today is the 10th, an open row of the 10th is marked
// and one of the 11th isn't.
void TTermListDlg::AFMarkBt3Click()
{
    if (leer())
        return;
    QList<int> l;
    for (const auto& z : m_zeilen)
        if (z.offen() && z.faellig <= heute())
            l << z.ztnr;
    markieren(l);
}

void TTermListDlg::MarkErlButtonClick()
{
    QList<int> l;
    for (const auto& z : m_zeilen)
        if (!z.offen())
            l << z.ztnr;
    markieren(l);
}

// Switches to the grouped view and sets its period by hand, from today to the date sonntag() gives
// for today.
void TTermListDlg::HeuteClick()
{
    m_gruppiert = true;
    m_heute->setChecked(true);
    m_liste->setChecked(false);
    m_laden = true;
    {
        // Going through ZeitCBoxChange() would replace the two dates set below with those of
        // zeitraum() for index 9.
        QSignalBlocker b(m_zeit);
        m_zeit->setCurrentIndex(9);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_vonLabel, m_von, m_bisLabel, m_bis})
        w->setVisible(true);
    m_von->setDate(heute());
    m_bis->setDate(Zahlungstermine::sonntag(heute()));
    m_laden = false;
    ListeLaden();
}

// Changes only the layout: period, dates and filter stay as they are.
void TTermListDlg::ListeClick()
{
    m_gruppiert = false;
    m_heute->setChecked(false);
    m_liste->setChecked(true);
    ListeLaden();
}

void TTermListDlg::HKSButtonClick()
{
    THKAuswForm dlg(m_dm2, this);
    dlg.Haus = FilterHaus;
    dlg.Konto = FilterKonto;
    // On cancel the filter and its labels stay untouched. Otherwise numbers and texts are taken
    // over together, since both are stored and einstellungenLesen() decides by the house text.
    if (dlg.exec() != QDialog::Accepted)
        return;
    FilterHaus = dlg.Haus;
    FilterKonto = dlg.Konto;
    m_hausText = dlg.hausText();
    m_kontoText = dlg.kontoText();
    filterTexte();
    ListeLaden();
}

// Works as a switch: the first call starts a search with the text entered, the next one clears the
// text and shows the full list again. An empty or blank text doesn't start a search.
void TTermListDlg::SuchenClick()
{
    if (m_sucheAktiv) {
        m_sucheAktiv = false;
        m_suche->clear();
        m_sucheKnopf->setToolTip(QStringLiteral("Suche starten"));
        ListeLaden();
        return;
    }
    if (m_suche->text().trimmed().isEmpty())
        return;
    m_sucheAktiv = true;
    m_sucheKnopf->setToolTip(QStringLiteral("Suche beenden, alle anzeigen"));
    ListeLaden();
}

// Edits a single payment date in the full editor, or several at once in a small dialog that
// changes only amount, text and purpose. Two marked rows are enough for the second way.
void TTermListDlg::ZTEditBitBtnClick()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    const QList<int> m = markiert();
    if (m.size() < 2) {
        // With nothing marked the current row is edited. It may be a group heading, the
        // placeholder or missing altogether, hence the test that follows.
        QTreeWidgetItem* item = m.isEmpty() ? m_grid->currentItem() : zeileZu(m.first());
        if (!item || !item->data(ZTNR, kZtnrRolle).isValid()) {
            MsgDlg(QStringLiteral("Bitte einen Datensatz markieren."), MsgKind::Information);
            return;
        }
        if (!item->text(Erzeugt).isEmpty()) {
            MsgDlg(QStringLiteral("Dieser Zahlungstermin wurde bereits gebucht und kann deshalb nicht mehr geändert werden."),
                   MsgKind::Information);
            return;
        }
        const int ztnr = item->data(ZTNR, kZtnrRolle).toInt();
        TZTEditDlg dlg(m_db, m_dm2, this);
        dlg.TerminNr = ztnr;
        dlg.Haus = item->text(Haus).toInt();
        if (!dlg.Bearbeiten())
            return;
        Geaendert = true;
        ListeLaden();
        // Looks for the first number the editor reports as saved, or the old one if it reports
        // none. The row may be missing after the reload if its new data no longer fit the filter.
        const int neu = dlg.gespeichert().value(0, ztnr);
        if (QTreeWidgetItem* i = zeileZu(neu))
            m_grid->setCurrentItem(i, 0, QItemSelectionModel::NoUpdate);
        return;
    }
    TInputBetragVZweckDlg dlg(this);
    dlg.Edit1->clear();
    double betrag = 0.0;
    if (!dlg.Execute(betrag, false))
        return;
    // Only the ticked fields are filled. An unticked one stays unset, which differs from an empty
    // text: a ticked but empty text field does pass on an empty text.
    Zahlungstermine::Aenderung a;
    if (dlg.BetragCheckBox->isChecked())
        a.betrag = betrag;
    if (dlg.BuTextCheckBox->isChecked())
        a.text = dlg.Edit1->text().trimmed();
    if (dlg.cbVZweckEdit->isChecked())
        a.zweck = qMakePair(dlg.edVZweck1->text(), dlg.edVZweck2->text());
    const Zahlungstermine::Mehrfach r = Zahlungstermine::mehrfachAendern(m_db, m, a);
    if (r.gespeichert > 0) {
        Geaendert = true;
        // Writes the change into the visible rows instead of reloading, so the marks survive. Rows
        // with an Erzeugt date and rows whose text contains " [Split: " keep their display.
        for (int z : m) {
            QTreeWidgetItem* i = zeileZu(z);
            if (!i || !i->text(Erzeugt).isEmpty() || i->text(Text).contains(QStringLiteral(" [Split: ")))
                continue;
            if (a.betrag)
                i->setText(Betrag, geld(*a.betrag));
            if (a.text)
                i->setText(Text, *a.text);
        }
        // Changing item texts doesn't emit itemSelectionChanged, so the sum of the marked rows has
        // to be refreshed here.
        MarkierungZaehlen();
        MsgDlg(Zahlungstermine::mehrfachMeldung(r), MsgKind::Information);
    }
}

void TTermListDlg::ZTNeuBitBtnClick()
{
    TZTEditDlg dlg(m_db, m_dm2, this);
    dlg.TerminNr = -1;
    // Suggests the filtered house, or the current house if the list shows all of them.
    dlg.Haus = FilterHaus != -1 ? FilterHaus : (Vars ? Vars->AktONR : 0);
    if (!dlg.Bearbeiten())
        return;
    Geaendert = true;
    ListeLaden();
}

void TTermListDlg::ZTDElBitBtnClick()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    const QList<int> m = markiert();
    if (m.isEmpty()) {
        MsgDlg(QStringLiteral("Bitte einen Datensatz markieren."), MsgKind::Information);
        return;
    }
    // The question is asked here from two marked rows up; its wording is for several payments.
    if (m.size() >= 2
        && MsgDlg(QStringLiteral("Wollen Sie die markierten Zahlungen wirklich löschen?"), MsgKind::Confirmation,
                  MsgButton::Yes | MsgButton::No)
               != mrYes)
        return;
    Zahlungstermine::loeschen(m_db, m);
    Geaendert = true;
    ListeLaden();
}

// Moves the marked payment dates on by one year. It works in the flat list only, and the checks
// run from view to list to marks, so the user gets the message for the first thing that is
// missing.
void TTermListDlg::JahrPlus1BitBtnClick()
{
    if (m_gruppiert) {
        MsgDlg(QStringLiteral("Bitte zuerst in die Listenansicht wechseln (Schalter \"Liste\" klicken, links unten in der Statusleiste)."),
               MsgKind::Information);
        return;
    }
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    const QList<int> m = markiert();
    if (m.isEmpty()) {
        MsgDlg(QStringLiteral("Keine Zahlungstermine markiert. (Erste Spalte klicken zum Markieren)."), MsgKind::Information);
        return;
    }
    if (MsgDlg(QStringLiteral("Soll das Datum der ausgewählten Zahlungstermine um ein Jahr erhöht werden?"), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    Zahlungstermine::jahrPlusEins(m_db, m);
    Geaendert = true;
    // Reloading is needed because the new due dates can take rows out of the selected period.
    ListeLaden();
}

// Creates payment orders or open items from the marked rows through Zahlungsterminlauf, then
// updates the grid, reports errors and prints the transfers if wanted. Nothing is run if no open
// row is marked or the print question is cancelled.
void TTermListDlg::OPBtnClick()
{
    QList<int> offen;
    for (int z : markiert())
        if (QTreeWidgetItem* i = zeileZu(z); i && i->text(Erzeugt).isEmpty())
            offen << z;
    if (offen.isEmpty()) {
        MsgDlg(Zahlungsterminlauf::kMsgKeineOffenen, MsgKind::Information);
        return;
    }
    const bool drucken = m_uebDruck->isChecked();
    if (drucken && MsgDlg(Zahlungsterminlauf::kFrageDrucken, MsgKind::Information, MsgButton::OK | MsgButton::Cancel) != mrOk)
        return;
    Buchungsroutinen routinen(m_db, *Vars);
    Zahlungsterminlauf lauf(m_db, routinen);
    lauf.heute = heute();
    lauf.geldsymbol = Vars ? Vars->Geldsymbol : QString();
    lauf.sepa = SEPAFormat;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Zahlungsterminlauf::Ergebnis e;
    // The override cursor holds for the whole application until it is restored. It is therefore
    // reset on an exception as well, before that is passed on.
    try {
        e = lauf.ausfuehren(offen);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Results are entered before the errors are checked, because a failed run can still report
    // generated payment dates. These then count as done in the grid, and Geaendert is set for
    // them.
    for (int z : e.erzeugt)
        if (QTreeWidgetItem* i = zeileZu(z))
            i->setText(Erzeugt, heute().toString(kDatum));
    if (!e.erzeugt.isEmpty())
        Geaendert = true;
    if (!e.fehler.isEmpty()) {
        // Clears the marks, so a new attempt after the error starts with a fresh selection.
        markieren({});
        MsgDlg(e.fehler + QStringLiteral("\r\r") + e.fehlerUrsache, MsgKind::Error);
        return;
    }
    // The rows just dated are no longer open, so count, sum and buttons must be updated although
    // the selection itself hasn't changed.
    MarkierungZaehlen();
    // A cancelled run ends without printing and without the closing message; what it had generated
    // is already shown.
    if (e.abgebrochen)
        return;
    if (drucken && !e.auftraege.isEmpty()) {
        Dataset ds(m_db, QStringLiteral("AuftrIBDataSet"),
                   QStringLiteral("select * from AUFTRAG where ANR between :VON and :BIS order by ANR"), QStringLiteral("AUFTRAG"));
        ds.setParam(QStringLiteral("VON"), *std::min_element(e.auftraege.begin(), e.auftraege.end()));
        ds.setParam(QStringLiteral("BIS"), *std::max_element(e.auftraege.begin(), e.auftraege.end()));
        ds.open();
        // ".." is what the masked field returns without digits, for example after the "L" button.
        // It is turned into an empty string so that the two dots don't get onto the form.
        const QString datum = m_druckDatum->text() == QLatin1String("..") ? QString() : m_druckDatum->text();
        sofortDrucken(Ueberweisungsformulare::kNeuesFormular,
                      Ueberweisungsformulare::binder(Ueberweisungsformulare::zeilen(ds), datum,
                                                     Ueberweisungsformulare::druckraender(IniFile(TVars::DomvIniFileName()))));
    }
    MsgDlg(Zahlungsterminlauf::abschluss(e), MsgKind::Information);
}

// Prints all loaded rows, not just the marked ones, with the current filter as heading and m_summe
// as total. The rows come from m_zeilen, so the report is flat even in the grouped view.
void TTermListDlg::PrintBitBtnClick()
{
    const QStringList felder{QStringLiteral("ZTNR"),      QStringLiteral("HAUS"),    QStringLiteral("TEXT"),
                             QStringLiteral("KONTOSTR"),  QStringLiteral("GKONTOSTR"), QStringLiteral("FAELLIG"),
                             QStringLiteral("BETRAG"),    QStringLiteral("ERZEUGT")};
    // The report gets only a raw pointer to these rows. The lambda below therefore keeps a
    // shared_ptr, so they live as long as the binder, even after this method has returned.
    auto zeilen = std::make_shared<report::ReportRows>(felder);
    for (const Zahlungstermine::Zeile& z : m_zeilen)
        zeilen->append({z.ztnr, QStringLiteral("%1").arg(z.haus, 3, 10, QLatin1Char('0')), z.text, z.kontoStr, z.gkontoStr, z.faellig,
                        z.betrag, z.erzeugt.isValid() ? QVariant(z.erzeugt) : QVariant()});
    const QString auswahl = QStringLiteral("Auswahl: ") + m_hausText + QStringLiteral(" / ") + m_kontoText;
    const QString summe = formatFloat(QStringLiteral("#,##0.00 "), m_summe) + (Vars ? Vars->Geldsymbol : QString());
    // berichtDrucken, if set, replaces the normal report chooser, so the output can be redirected
    // without changing this method.
    const auto ausgabe = berichtDrucken ? berichtDrucken
                                        : BerichtDrucken([this](const QString& t, const report::ReportBinder& b) { berichtWaehlen(t, b, this); });
    ausgabe(QStringLiteral("ZTermListDlg"), [zeilen, auswahl, summe](report::Report& r) {
        r.setDataSource(QStringLiteral("ZTERMIN"), zeilen.get());
        // The layout may lack this element, in which case the report is printed without the
        // heading; the same holds for the total below.
        if (report::ReportElement* e = r.layout().element(QStringLiteral("Haus")))
            e->text = auswahl;
        if (report::ReportElement* e = r.layout().element(QStringLiteral("ERG1")))
            e->text = summe;
    });
}

}
