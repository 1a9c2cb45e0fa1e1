/*
 * Collects the choices for a house statement, single or collective, and starts its print run.
 * Execute() drives it: it shows the dialog, gathers the widgets into a Hausabrechnung::Auswahl,
 * checks the period, asks one more question and lets Hausabrechnung produce print jobs, which come
 * back to drucken(). The first showEvent() loads the stored settings and the destructor saves
 * them, so Sammel and AbrArt have to be set before the dialog is shown. Period list, date fields
 * and quarter boxes change one another; m_schutz keeps their handlers quiet while code sets the
 * widgets.
 */
#include "accounting/ui/THausAbrDlg.h"
#include "accounting/ui/TTwoOptDlg.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/TVarsRoutines.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "core/ui/DialogBar.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

namespace {
// Positions in the period combo box: the whole range, and dates entered by hand. They have to
// match the order of ZeitraumListe, because the combo index is compared with them directly.
constexpr int kGesamt = 8;
constexpr int kEingegeben = 7;

QDateEdit* datumFeld(QWidget* parent, const QString& name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}
}

THausAbrDlg::THausAbrDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("HausAbrDlg"));
    setWindowTitle(QStringLiteral("Auswahl-Dialog"));
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* weiter = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Weiter"), QKeySequence(QStringLiteral("Ctrl+W")));
    auto* abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HilfeBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    main->addLayout(bar);
    connect(weiter, &QPushButton::clicked, this, &THausAbrDlg::weiterClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    // Sammel is read at the click, not at construction, so a value set after the constructor still
    // counts.
    connect(hilfe, &QPushButton::clicked, this, [this] { showHelp(Sammel ? 51 : 48); });

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Abrechnung:"), this));
    m_art = new QComboBox(this);
    m_art->setObjectName(QStringLiteral("AbrArtCBox"));
    kopf->addWidget(m_art, 1);
    m_titelLabel = new QLabel(QStringLiteral("Titel:"), this);
    m_titel = new QLineEdit(this);
    m_titel->setObjectName(QStringLiteral("TitelEEdit"));
    kopf->addWidget(m_titelLabel);
    kopf->addWidget(m_titel, 1);
    main->addLayout(kopf);

    // The two house lists with the buttons between them.
    auto* listen = new QGridLayout;
    listen->addWidget(new QLabel(QStringLiteral("Nicht ausgewählte Häuser:"), this), 0, 0);
    listen->addWidget(new QLabel(QStringLiteral("Ausgewählte Häuser:"), this), 0, 2);
    m_src = new QListWidget(this);
    m_src->setObjectName(QStringLiteral("SrcList"));
    m_dst = new QListWidget(this);
    m_dst->setObjectName(QStringLiteral("DstList"));
    // Sorting lets an entry fall back into its place when it is moved to and fro, so verschieben()
    // can simply append.
    for (QListWidget* l : {m_src, m_dst}) {
        l->setSortingEnabled(true);
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    listen->addWidget(m_src, 1, 0);
    listen->addWidget(m_dst, 1, 2);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addStretch(1);
    auto knopf = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFixedWidth(40);
        knoepfe->addWidget(b);
        return b;
    };
    m_inc = knopf(QStringLiteral("IncludeBtn"), QStringLiteral(">"));
    m_incAll = knopf(QStringLiteral("IncAllBtn"), QStringLiteral(">>"));
    m_exc = knopf(QStringLiteral("ExcludeBtn"), QStringLiteral("<"));
    m_excAll = knopf(QStringLiteral("ExAllBtn"), QStringLiteral("<<"));
    knoepfe->addStretch(1);
    listen->addLayout(knoepfe, 1, 1);
    listen->setColumnStretch(0, 1);
    listen->setColumnStretch(2, 1);
    main->addLayout(listen, 1);
    // The last argument decides between the selected entries (false) and the whole list (true). A
    // double click takes the same route as the single-arrow button and moves whatever is selected.
    connect(m_inc, &QPushButton::clicked, this, [this] { verschieben(m_src, m_dst, false); });
    connect(m_incAll, &QPushButton::clicked, this, [this] { verschieben(m_src, m_dst, true); });
    connect(m_exc, &QPushButton::clicked, this, [this] { verschieben(m_dst, m_src, false); });
    connect(m_excAll, &QPushButton::clicked, this, [this] { verschieben(m_dst, m_src, true); });
    connect(m_src, &QListWidget::itemDoubleClicked, this, [this] { verschieben(m_src, m_dst, false); });
    connect(m_dst, &QListWidget::itemDoubleClicked, this, [this] { verschieben(m_dst, m_src, false); });

    // The period.
    auto* zeitBox = new QGroupBox(QStringLiteral("Zeitraum:"), this);
    auto* z = new QHBoxLayout(zeitBox);
    m_zeit = new QComboBox(zeitBox);
    m_zeit->setObjectName(QStringLiteral("ZeitCBox"));
    m_zeit->addItems(ZeitraumListe);
    z->addWidget(m_zeit);
    m_von = datumFeld(zeitBox, QStringLiteral("VonMaskEdit"));
    m_bis = datumFeld(zeitBox, QStringLiteral("BisMaskEdit"));
    m_bisLabel = new QLabel(QStringLiteral("bis"), zeitBox);
    z->addWidget(m_von);
    z->addWidget(m_bisLabel);
    z->addWidget(m_bis);
    m_quartal = new QCheckBox(QStringLiteral("Quartal"), zeitBox);
    m_quartal->setObjectName(QStringLiteral("QTCheckBox"));
    m_qt = new QComboBox(zeitBox);
    m_qt->setObjectName(QStringLiteral("QTComboBox"));
    m_qt->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    m_qtJahr = new QComboBox(zeitBox);
    m_qtJahr->setObjectName(QStringLiteral("QTJahrCBox"));
    const int jahr = QDate::currentDate().year();
    // Gives 21 years around the current one, which therefore sits at index 10: in 2024 the list
    // runs from 2014 to 2034, and index 10 is 2024.
    for (int j = jahr - 10; j <= jahr + 10; ++j)
        m_qtJahr->addItem(QString::number(j));
    m_qtJahr->setCurrentIndex(10);
    z->addSpacing(20);
    z->addWidget(m_quartal);
    z->addWidget(m_qt);
    z->addWidget(m_qtJahr);
    z->addStretch(1);
    main->addWidget(zeitBox);
    // Connected only after the boxes are filled, so building the dialog does not trigger the
    // handlers.
    connect(m_zeit, &QComboBox::currentIndexChanged, this, &THausAbrDlg::zeitGewaehlt);
    connect(m_von, &QDateEdit::dateChanged, this, &THausAbrDlg::datumGeaendert);
    connect(m_bis, &QDateEdit::dateChanged, this, &THausAbrDlg::datumGeaendert);
    connect(m_quartal, &QCheckBox::toggled, this, &THausAbrDlg::quartalGeaendert);
    // Quarter and year have an effect only while the box is ticked; otherwise a change here just
    // waits for the tick.
    connect(m_qt, &QComboBox::currentIndexChanged, this, [this] {
        if (m_quartal->isChecked())
            quartalGeaendert();
    });
    connect(m_qtJahr, &QComboBox::currentIndexChanged, this, [this] {
        if (m_quartal->isChecked())
            quartalGeaendert();
    });

    // The options.
    m_optionen = new QGroupBox(QStringLiteral("Abrechnungsoptionen:"), this);
    m_optionen->setObjectName(QStringLiteral("PanelOptionen"));
    auto* o = new QGridLayout(m_optionen);
    o->addWidget(new QLabel(QStringLiteral("Auswertung:"), m_optionen), 0, 0);
    // Qt makes radio buttons exclusive among those with the same parent. Each pair therefore gets
    // its own container; with a common parent, choosing the value date would untick the cash
    // basis.
    auto* basis = new QWidget(m_optionen);
    auto* b = new QHBoxLayout(basis);
    b->setContentsMargins(0, 0, 0, 0);
    m_ist = new QRadioButton(QStringLiteral("Ist-Buchhaltung mit Zahlungen nach"), basis);
    m_ist->setObjectName(QStringLiteral("IstBuchRButton"));
    m_soll = new QRadioButton(QStringLiteral("Soll-Buchhaltung"), basis);
    m_soll->setObjectName(QStringLiteral("SollBuchRButton"));
    m_ist->setChecked(true);
    b->addWidget(m_ist);
    b->addWidget(m_soll);
    b->addStretch(1);
    o->addWidget(basis, 0, 1);
    m_datumLabel = new QLabel(QStringLiteral("Datum:"), m_optionen);
    o->addWidget(m_datumLabel, 1, 0);
    auto* datum = new QWidget(m_optionen);
    auto* d = new QHBoxLayout(datum);
    d->setContentsMargins(0, 0, 0, 0);
    m_datum = new QRadioButton(QStringLiteral("Buchungsdatum"), datum);
    m_datum->setObjectName(QStringLiteral("DatumRadioButton"));
    m_wDatum = new QRadioButton(QStringLiteral("Wertstellungsdatum"), datum);
    m_wDatum->setObjectName(QStringLiteral("WDatumRadioButton"));
    m_datum->setChecked(true);
    d->addWidget(m_datum);
    d->addWidget(m_wDatum);
    d->addStretch(1);
    o->addWidget(datum, 1, 1);
    m_optLabel = new QLabel(QStringLiteral("Optionen:"), m_optionen);
    o->addWidget(m_optLabel, 2, 0);
    m_kStand = new QCheckBox(QStringLiteral("Bestandskonten drucken (2. Seite)"), m_optionen);
    m_kStand->setObjectName(QStringLiteral("KStandCheckBox"));
    m_gh = new QCheckBox(QStringLiteral("&Guth./Nachz. abrechnen"), m_optionen);
    m_gh->setObjectName(QStringLiteral("GHCheckBox"));
    m_noMiet = new QCheckBox(QStringLiteral("Mieten nicht abrechnen"), m_optionen);
    m_noMiet->setObjectName(QStringLiteral("NoMietCheckBox"));
    o->addWidget(m_kStand, 2, 1);
    o->addWidget(m_gh, 3, 1);
    o->addWidget(m_noMiet, 4, 1);
    m_sort = new QCheckBox(QStringLiteral("Sortierung nach Objekt-Nr."), m_optionen);
    m_sort->setObjectName(QStringLiteral("cbSort"));
    o->addWidget(m_sort, 5, 1);
    m_mietWEGLabel = new QLabel(QStringLiteral("Bei Miet && WEG:"), m_optionen);
    // The index is passed on as a number in auswahl(), so the order of these entries is part of
    // the interface.
    m_mietWEG = new QComboBox(m_optionen);
    m_mietWEG->setObjectName(QStringLiteral("MietWEGCBox"));
    m_mietWEG->addItems({QStringLiteral("Bew. & Eig."), QStringLiteral("Nur Eig."), QStringLiteral("Nur Bew.")});
    o->addWidget(m_mietWEGLabel, 6, 0);
    o->addWidget(m_mietWEG, 6, 1);
    o->setColumnStretch(1, 1);
    main->addWidget(m_optionen);

    connect(m_art, &QComboBox::currentIndexChanged, this, &THausAbrDlg::artGeaendert);
    // The second page needs the booking date on cash basis.
    connect(m_soll, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            m_kStand->setVisible(false);
    });
    connect(m_wDatum, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            m_kStand->setVisible(false);
    });
    // Counterpart of the two handlers above. The box returns only when all three conditions hold:
    // first statement kind, cash basis and booking date. Since a switch fires toggled on both
    // buttons of a pair, each handler acts only for the button being switched on. Hiding the box
    // does not clear its tick, so auswahl() checks for hiding as well.
    connect(m_ist, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            m_kStand->setVisible(m_art->currentIndex() == 0 && m_datum->isChecked());
    });
    connect(m_datum, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            m_kStand->setVisible(m_art->currentIndex() == 0 && m_ist->isChecked());
    });

    setSizeGripEnabled(true);
    TVarsMessages::ApplySizeRules(this, QSize(908, 722));
}

// A dialog that was never shown still holds the constructor's defaults, and saving those would
// overwrite the stored settings. Once shown, it saves after Cancel as well as after OK.
THausAbrDlg::~THausAbrDlg()
{
    if (!m_gezeigt)
        return;
    TVarsMessages::SaveFormPos(QStringLiteral("THausAbrDlg"), this);
    // The settings, the period and its choice stay for the next statement.
    m_einst.buchDatum = m_datum->isChecked();
    m_einst.kStand = m_kStand->isChecked();
    m_einst.mitGH = m_gh->isChecked();
    m_einst.mitFrage = MitFrage;
    m_einst.sammelTitel = m_titel->text();
    IniFile ini(TVars::DomvIniFileName());
    m_einst.speichern(ini);
    if (Vars) {
        Vars->DatumVon = m_von->date();
        Vars->DatumBis = m_bis->date();
    }
    // The key has to be the one showEvent() loads with, and the stored index refers to the order
    // of the period list.
    TVarsRoutines::SavePeriodChoice(QStringLiteral("2"), m_zeit->currentIndex(), m_von->date(), m_bis->date());
}

// Loading happens on the first show only, so a later show keeps what the user has entered. Setting
// m_gezeigt also arms the saving in the destructor.
void THausAbrDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    TVarsMessages::LoadFormPos(QStringLiteral("THausAbrDlg"), this);
    // The stored values go in with the handlers blocked. Otherwise setting the period would
    // already recalculate the dates halfway through loading.
    m_schutz = true;
    m_einst = Hausabrechnung::Einstellungen::laden(IniFile(TVars::DomvIniFileName()));
    MitFrage = m_einst.mitFrage;
    m_gh->setChecked(m_einst.mitGH);
    m_titel->setText(m_einst.sammelTitel);
    (m_einst.buchDatum ? m_datum : m_wDatum)->setChecked(true);
    QDate von, bis, freiVon, freiBis;
    const int wahl = TVarsRoutines::LoadPeriodChoice(QStringLiteral("2"), von, bis, freiVon, freiBis);
    // Keeps a stored index inside the list: 11 would become 8, a negative value 0.
    m_zeit->setCurrentIndex(std::clamp(wahl, 0, kGesamt));
    // The guard has to be down before the call, because zeitGewaehlt() returns at once while it is
    // set. This one call works out visibility and dates for the loaded choice.
    m_schutz = false;
    zeitGewaehlt();
    m_mietWEG->setCurrentIndex(0);

    // Clearing and refilling the box changes its index several times. With the guard up
    // artGeaendert() ignores that, and optionenSichtbarkeit() runs once at the end instead.
    m_schutz = true;
    m_art->clear();
    // The first three entries stand for the same kinds in both lists, so an index keeps its
    // meaning; the fourth exists only for the collective run.
    if (Sammel) {
        setWindowTitle(QStringLiteral("Sammel-Hausabrechnungen"));
        m_art->addItems({QStringLiteral("Sammel-Hausabrechnung"), QStringLiteral("Sammel-Einnahme/Überschussrechnung"),
                         QStringLiteral("Sammel-UST-Liste (Einzel- u. Sammellistung)"),
                         QStringLiteral("Sammel-UST-Liste (nur Zusammenfassung)")});
    } else {
        setWindowTitle(QStringLiteral("Hausabrechnungen"));
        m_art->addItems({QStringLiteral("Hausabrechnung"), QStringLiteral("Einnahme/Überschussrechnung"), QStringLiteral("UST-Liste")});
    }
    // An AbrArt left over from the other mode is brought into range: 3 in the single mode becomes
    // 2.
    m_art->setCurrentIndex(std::clamp(AbrArt, 0, m_art->count() - 1));
    m_titelLabel->setVisible(Sammel);
    m_titel->setVisible(Sammel);
    m_schutz = false;

    // Houses are read only while both lists are empty, so an existing selection is not doubled.
    if (m_src->count() == 0 && m_dst->count() == 0) {
        const bool alle = !Vars || Vars->AlleObjekte == 1;
        // The current house starts on the selected side and the others on the left. If no house
        // has that number, nothing is preselected and the user has to choose.
        const int aktuell = Vars ? Vars->AktONR : 0;
        for (const Hausabrechnung::Haus& h : Hausabrechnung::haeuser(m_db, alle, Vars ? Vars->AktVerwNr : 0)) {
            m_bsonst.insert(h.onr, h.bsonst);
            (h.onr == aktuell ? m_dst : m_src)->addItem(h.eintrag);
        }
    }
    // The radio handlers do not look at m_schutz and may have hidden the box while the settings
    // were loaded. Its final state is therefore set here, after the statement kind is known.
    m_noMiet->setChecked(false);
    m_kStand->setChecked(m_einst.kStand);
    m_kStand->setVisible(m_art->currentIndex() == 0 && m_einst.buchDatum);
    if (!m_einst.buchDatum)
        m_kStand->setChecked(false);
    optionenSichtbarkeit();
    knoepfeAktualisieren();
    // Applies the changed visibility to the layout now instead of with the next event.
    layout()->activate();
}

void THausAbrDlg::artGeaendert()
{
    if (m_schutz)
        return;
    optionenSichtbarkeit();
}

void THausAbrDlg::optionenSichtbarkeit()
{
    const int art = m_art->currentIndex();
    m_optionen->setVisible(art != Hausabrechnung::kEARechnung);
    // This kind hides the whole option group, so a choice made earlier for another kind could no
    // longer be seen. Both pairs are put back to cash basis and booking date, and they stay that
    // way when the user returns to another kind.
    if (art == Hausabrechnung::kEARechnung) {
        m_ist->setChecked(true);
        m_datum->setChecked(true);
    }
    const bool haus = art == Hausabrechnung::kHausabrechnung;
    for (QWidget* w : std::initializer_list<QWidget*>{m_datumLabel, m_datum, m_wDatum, m_optLabel, m_gh, m_noMiet})
        w->setVisible(haus);
    // The wording leads over to the date buttons, which are visible only for the house statement;
    // without them the sentence would break off.
    m_ist->setText(haus ? QStringLiteral("Ist-Buchhaltung mit Zahlungen nach") : QStringLiteral("Ist-Buchhaltung"));
    m_sort->setVisible(Sammel);
    m_mietWEGLabel->setVisible(haus && !Sammel);
    m_mietWEG->setVisible(haus && !Sammel);
    setProperty("helpContext", art == 0 ? 48 : art == 1 ? 49 : 50);
}

// Turns the chosen entry into dates. The guard is essential: setting the date fields would
// otherwise call datumGeaendert(), which switches the choice to "entered by hand" and so undoes
// what the user just picked.
void THausAbrDlg::zeitGewaehlt()
{
    if (m_schutz)
        return;
    m_schutz = true;
    m_quartal->setChecked(false);
    const int wahl = m_zeit->currentIndex();
    const bool sichtbar = TVarsRoutines::PeriodEditsVisible(wahl);
    m_von->setVisible(sichtbar);
    m_bis->setVisible(sichtbar);
    m_bisLabel->setVisible(sichtbar);
    // With dates entered by hand the fields are the source and must not be overwritten.
    if (wahl != kEingegeben) {
        QString von, bis;
        // The current dates go in as starting values and the result is taken from the same
        // variables; the two strings are filled but not used here.
        QDate dv = m_von->date(), db = m_bis->date();
        const QDate fv = Vars ? Vars->FreiVon : m_von->date();
        const QDate fb = Vars ? Vars->FreiBis : m_bis->date();
        TVarsRoutines::PeriodToDates(wahl, kGesamt, Vars ? Vars->AktONR : 0, von, bis, dv, db, fv, fb, &m_db);
        // The whole range has fixed limits of its own, which replace whatever the general
        // calculation returned.
        if (wahl == kGesamt) {
            dv = Hausabrechnung::gesamtVon();
            db = Hausabrechnung::gesamtBis();
        }
        m_von->setDate(dv);
        m_bis->setDate(db);
    }
    m_schutz = false;
}

// A date edited by hand no longer matches a named period or quarter, so both are dropped. Under
// the guard the new index does not start zeitGewaehlt().
void THausAbrDlg::datumGeaendert()
{
    if (m_schutz)
        return;
    m_schutz = true;
    m_quartal->setChecked(false);
    m_zeit->setCurrentIndex(kEingegeben);
    m_schutz = false;
}

// Unticking the box ends here and leaves the last dates in place.
void THausAbrDlg::quartalGeaendert()
{
    if (m_schutz || !m_quartal->isChecked())
        return;
    m_schutz = true;
    QDate von, bis;
    // The list index starts at 0, the quarter at 1: the third entry has index 2 and asks for
    // quarter 3.
    Hausabrechnung::quartal(m_qt->currentIndex() + 1, m_qtJahr->currentText().toInt(), von, bis);
    m_zeit->setCurrentIndex(kEingegeben);
    // The fields may still be hidden from an earlier named period. zeitGewaehlt() would show them
    // but is blocked by the guard, so it is done here.
    m_von->setVisible(true);
    m_bis->setVisible(true);
    m_bisLabel->setVisible(true);
    m_von->setDate(von);
    m_bis->setDate(bis);
    m_schutz = false;
}

// Moves entries by creating a new item from the text and deleting the old one. Nothing but the
// text survives, which is why auswahl() reads the house number from it.
void THausAbrDlg::verschieben(QListWidget* von, QListWidget* nach, bool alle)
{
    int erste = -1;
    // Collected first and removed afterwards, since taking an item out shifts the rows behind it.
    QList<QListWidgetItem*> items;
    for (int i = 0; i < von->count(); ++i)
        if (alle || von->item(i)->isSelected()) {
            if (erste < 0)
                erste = i;
            items << von->item(i);
        }
    for (QListWidgetItem* it : items) {
        nach->addItem(it->text());
        // takeItem() hands ownership to the caller, so the item has to be deleted here.
        delete von->takeItem(von->row(it));
    }
    von->setFocus();
    von->clearSelection();
    if (von->count() > 0) {
        // Selects the entry that moved up into the gap, so repeated clicks work down the list. Of
        // five entries, moving rows 1 and 2 leaves three, and min(1, 2) = 1 is the former row 3.
        // Moving the last row, 4, gives min(4, 3) = 3, the new last one.
        const int pos = erste < 0 ? 0 : std::min(erste, von->count() - 1);
        von->setCurrentRow(pos);
        von->item(pos)->setSelected(true);
    }
    knoepfeAktualisieren();
}

// The buttons depend on whether a list has entries, not on a selection; a single-arrow click with
// nothing selected moves nothing.
void THausAbrDlg::knoepfeAktualisieren()
{
    m_inc->setEnabled(m_src->count() > 0);
    m_incAll->setEnabled(m_src->count() > 0);
    m_exc->setEnabled(m_dst->count() > 0);
    m_excAll->setEnabled(m_dst->count() > 0);
}

Hausabrechnung::Auswahl THausAbrDlg::auswahl() const
{
    Hausabrechnung::Auswahl a;
    a.sammel = Sammel;
    a.art = m_art->currentIndex();
    // The first three characters of an entry have to be the house number: "012" gives 12. Text
    // that is not a number would give 0, so a change to the entry format has to be matched here.
    for (int i = 0; i < m_dst->count(); ++i)
        a.haeuser << m_dst->item(i)->text().left(3).toInt();
    a.zeitWahl = m_zeit->currentIndex();
    a.zeitWahlText = m_zeit->currentText();
    a.von = m_von->date();
    a.bis = m_bis->date();
    a.ist = m_ist->isChecked();
    // The date buttons are hidden for the other kinds, so their state must not reach the run.
    a.wDatum = a.art == Hausabrechnung::kHausabrechnung && m_wDatum->isChecked();
    // Execute() calls this after the dialog has closed, when isVisible() would be false for every
    // child. isHidden() reports only an explicit hide of the widget itself, so the surrounding
    // group has to be tested separately.
    a.kStand = m_kStand->isChecked() && !m_kStand->isHidden() && !m_optionen->isHidden();
    a.gn = m_gh->isChecked();
    a.mieteNicht = m_noMiet->isChecked();
    a.mietWEG = m_mietWEG->currentIndex();
    a.sortObjekt = Sammel && m_sort->isChecked();
    a.titel = m_titel->text();
    a.mitFrage = MitFrage;
    return a;
}

// Only the empty selection is caught while the dialog is open; the period is checked in Execute()
// after it has closed.
void THausAbrDlg::weiterClick()
{
    if (m_dst->count() == 0) {
        MsgDlg(Hausabrechnung::kMsgKeineHaeuser, MsgKind::Information);
        return;
    }
    accept();
}

// Runs the whole sequence from dialog to print. The functions modalRunner, frage and drucker,
// where set, take the place of the dialog loop, the question and the printing.
void THausAbrDlg::Execute()
{
    const int r = modalRunner ? modalRunner() : exec();
    if (r != QDialog::Accepted)
        return;
    Hausabrechnung::Auswahl a = auswahl();
    QDate von, bis;
    Hausabrechnung::zeitraum(a, von, bis);
    if (Vars) {
        Vars->DatumVon = von;
        Vars->DatumBis = bis;
    }
    // Equal dates pass, so a period of a single day is allowed.
    if (von > bis) {
        MsgDlg(Hausabrechnung::kMsgZeitraum, MsgKind::Warning);
        return;
    }
    // Three outcomes are needed: yes, no and cancelled. An empty optional means cancelled and ends
    // the run, while false is a real answer.
    std::optional<bool> mitFrage;
    if (frage) {
        mitFrage = frage(MitFrage);
    } else {
        TTwoOptDlg dlg(this);
        dlg.setMitFrage(MitFrage);
        if (dlg.exec() == QDialog::Accepted)
            mitFrage = dlg.mitFrage();
    }
    if (!mitFrage)
        return;
    // Kept as the preset for the next question; the destructor also stores it with the settings.
    MitFrage = *mitFrage;
    a.mitFrage = MitFrage;
    AbrArt = a.art;
    Hausabrechnung run(m_db, Vars ? Vars->Geldsymbol : QStringLiteral("€"));
    // Override cursors form a stack in Qt, so each set needs its restore. The callbacks put an
    // arrow on top for their dialogs and take it off again, which brings the wait cursor back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    run.drucken(
        a, drucker ? drucker : Hausabrechnung::Drucker([this](const Hausabrechnung::Druckauftrag& d) { drucken(d); }),
        [](const QString& text) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            MsgDlg(text, MsgKind::Information);
            QApplication::restoreOverrideCursor();
        },
        // "Abrechnung: <house>" in the main window's status panel, hidden at the end.
        [](const QString& text) {
            // The main window's service may not be set, and then the run goes on without a status
            // text.
            if (hauptfensterDienste().statusTextSetzen)
                hauptfensterDienste().statusTextSetzen(text);
        });
    QApplication::restoreOverrideCursor();
}

void THausAbrDlg::drucken(const Hausabrechnung::Druckauftrag& d)
{
    // Clears the shared report title on every way out, including the early return below, so it
    // does not carry over into another report. The other texts are left as they are.
    struct TitelLoeschen {
        ~TitelLoeschen() { report::Berichtstexte.BerichtTitel.clear(); }
    } loeschen;
    report::Berichtstexte.BerichtTitel = d.titel;
    report::Berichtstexte.BerichtZeitraum = d.zeitraum;
    report::Berichtstexte.BerichtErg1 = d.erg1;
    report::Berichtstexte.BerichtErg2 = d.erg2;
    if (!QRDPrWasDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        return;
    }
    // The binder holds its own copy of the smart pointer because the report receives only the raw
    // one. The rows therefore live as long as the binder does, even after the print job is gone.
    auto zeilen = d.zeilen;
    const QString quelle = d.datenquelle;
    const report::ReportBinder binder = [zeilen, quelle](report::Report& r) { r.setDataSource(quelle, zeilen.get()); };
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    QRDPrWasDlg->SetBerichtTyp(d.typ, binder);
    QRDPrWasDlg->setWindowTitle(d.titel);
    // With the question the print dialog opens for each job; without it printing starts directly
    // from the dialog's print handler, and the dialog is not run.
    if (d.mitFrage)
        QRDPrWasDlg->exec();
    else
        QRDPrWasDlg->printClick();
    QApplication::restoreOverrideCursor();
}

}
