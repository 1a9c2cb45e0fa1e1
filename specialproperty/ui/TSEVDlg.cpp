/*
 * Runs the main window for special-property contracts: a list on the left picks one of five pages,
 * and a shared bar above them picks one house or all houses. The constructor builds the widgets,
 * restores the saved settings and only then connects the signals; vorbereiten loads the houses,
 * and showEvent resets the print state and fills the contract list. User actions come in through
 * the click and change handlers, which reload through VertraegeAnzeigen for the contract list and
 * seiteAktualisieren for the page on top. HausONR, AktJahr, Monatsstatus and the current row of
 * SEVIBDataSet are shared between the pages. The flag m_bereit keeps change handlers quiet while
 * the window is being set up. done closes the datasets and writes the settings back.
 */
#include "specialproperty/ui/TSEVDlg.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TU1_DM.h"
#include "core/ui/EntryCombo.h"
#include "core/datamod/TMain_DM.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/ui/TSSollStateDlg.h"
#include "specialproperty/SEVAutomatischeSollstellung.h"
#include "specialproperty/SEVBerichtHooks.h"
#include "specialproperty/SEVVertraege.h"
#include "specialproperty/ui/SEVListen.h"
#include "specialproperty/ui/TSEVAuswDlg.h"
#include "specialproperty/ui/TSEVManSollDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QProgressBar>
#include <QTabWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace {

// The marks of a month: processed for every house (1), for none (0), for some (2).
QPixmap monatsMarke(int status)
{
    // A new QPixmap holds undefined pixels, so it must be filled before painting; transparent lets
    // the panel show around the disc.
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::darkGray);
    // Only 1 and 2 are tested, so 0 and unexpected values alike come out red.
    p.setBrush(status == 1 ? QColor(40, 160, 60) : status == 2 ? QColor(240, 190, 30) : QColor(200, 50, 40));
    // The circle spans 1.5 to 14.5 in a 16 pixel image, which leaves room for the smoothed outline
    // without clipping.
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return bild;
}

// The position in this list is the page number. It must stay in step with kSeiten, with the order
// of addWidget on m_seiten and with the help topics in the constructor, because ListViewSelectItem
// passes the row straight on as the page index.
const QStringList kBereiche = {QStringLiteral("Stammdaten Verträge"), QStringLiteral("Monatliche Verarbeitung"),
                               QStringLiteral("Mietüberschuß überweisen"), QStringLiteral("Abrechnung mit Eigentümer"),
                               QStringLiteral("Abstimmliste Garantiemieten")};
// Object names of the pages in the same order, indexed by the page enumerators, for example
// kSeiten[Automatik] is "Automatik".
const QStringList kSeiten = {QStringLiteral("Vertraege"), QStringLiteral("Automatik"), QStringLiteral("Mietgutschrift"),
                             QStringLiteral("Abrechnung"), QStringLiteral("Abstimmung")};

}

// Order matters in here: pages are built before the settings are applied, since the settings go
// into their controls, and signals are connected after the starting values are set, so restoring a
// value does not start a reload. The houses are not loaded here but in vorbereiten.
TSEVDlg::TSEVDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_daten(std::make_unique<SEVDaten>(db))
{
    setObjectName(QStringLiteral("SEVDlg"));
    setWindowTitle(QStringLiteral("SE-Verwaltung"));

    auto* bar = new QHBoxLayout;
    m_zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);

    m_bereiche = new QListWidget(this);
    m_bereiche->setObjectName(QStringLiteral("ListView"));
    m_bereiche->addItems(kBereiche);
    m_bereiche->setFixedWidth(200);

    m_titel = new QLabel(kBereiche.front(), this);
    m_titel->setObjectName(QStringLiteral("LabelAuswahl"));
    QFont f = m_titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_titel->setFont(f);
    m_titel->setStyleSheet(QStringLiteral("color: navy;"));

    // The filter bar.
    m_nurHaus = new QRadioButton(QStringLiteral(" &Objekt"), this);
    m_nurHaus->setObjectName(QStringLiteral("NurHRButton"));
    m_nurHaus->setChecked(true);
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(300);
    // The filter is this dialog's own eventFilter, which turns Enter into a move to the next
    // control.
    m_haus->installEventFilter(this);
    m_hausSuche = Fensterteile::hausSucheKnopf(this);
    m_hausSuche->setObjectName(QStringLiteral("HausSpeedButton"));
    m_alleHaeuser = new QRadioButton(QStringLiteral("&Alle Objekte"), this);
    m_alleHaeuser->setObjectName(QStringLiteral("AlleORButton"));
    m_anzeige = new QLabel(QStringLiteral("Anzeige:"), this);
    m_zeit = new QComboBox(this);
    m_zeit->setObjectName(QStringLiteral("VertraegeCBox"));
    // The order is a contract with vertragsFilter, which casts the index directly to
    // SEVVertraege::Zeit; the index is also what the settings store.
    m_zeit->addItems({QStringLiteral("Aktuelle Verträge"), QStringLiteral("Abgelaufene Verträge"), QStringLiteral("Alle")});
    m_zeit->installEventFilter(this);
    auto* filter = new QHBoxLayout;
    filter->addWidget(m_nurHaus);
    filter->addWidget(m_haus);
    filter->addWidget(m_hausSuche);
    filter->addSpacing(8);
    filter->addWidget(m_alleHaeuser);
    filter->addSpacing(16);
    filter->addWidget(m_anzeige);
    filter->addWidget(m_zeit);
    filter->addStretch(1);

    // The contracts page.
    auto* vertraege = new QWidget(this);
    vertraege->setObjectName(kSeiten[Vertraege]);
    auto* knoepfe = new QHBoxLayout;
    m_neu = Fensterteile::barButton(knoepfe, vertraege, QStringLiteral("NeuBitBtn"), QStringLiteral("&Neu"));
    m_bearbeiten = Fensterteile::barButton(knoepfe, vertraege, QStringLiteral("EditBitBtn"), QStringLiteral("&Bearbeiten"));
    m_loeschen = Fensterteile::barButton(knoepfe, vertraege, QStringLiteral("DelBitBtn"), QStringLiteral("&Löschen"));
    m_kontoauszug = Fensterteile::barButton(knoepfe, vertraege, QStringLiteral("KAuszugBitBtn"), QStringLiteral("&Kontoauszug"));
    knoepfe->addSpacing(24);
    knoepfe->addWidget(new QLabel(QStringLiteral("Suchen:"), vertraege));
    m_suche = Fensterteile::edit(vertraege, QStringLiteral("EnterEdit1"), 60);
    m_suche->setMinimumWidth(180);
    knoepfe->addWidget(m_suche);
    m_finde = Fensterteile::barButton(knoepfe, vertraege, QStringLiteral("SuchBitBtn"), QStringLiteral("&Finde"));
    m_alle = Fensterteile::barButton(knoepfe, vertraege, QStringLiteral("BitBtn1"), QStringLiteral("All&e"));
    knoepfe->addStretch(1);
    // Rows arrive in pages of 200, so the dataset may hold only part of the list. Code that needs
    // the whole list has to call fetchAll first, as EditBitBtnClick does.
    m_daten->SEVIBDataSet.setFetchInPages(200);
    m_grid = Fensterteile::grid(vertraege, QStringLiteral("cxGridSEV1"), m_daten->SEVIBDataSet);
    Fensterteile::gridSetupVerbinden(m_grid);
    auto* vl = new QVBoxLayout(vertraege);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->addLayout(knoepfe);
    vl->addWidget(m_grid, 1);

    m_seiten = new QStackedWidget(this);
    // The widgets must be added in the order of the page enumerators, as their index is compared
    // with these throughout.
    m_seiten->setObjectName(QStringLiteral("Notebook1"));
    m_seiten->addWidget(vertraege);
    m_seiten->addWidget(automatikSeite());
    m_seiten->addWidget(mietgutschriftSeite());
    m_seiten->addWidget(abrechnungSeite());
    m_seiten->addWidget(abstimmungSeite());

    // The help topic of the page shown.
    auto* seitenHilfe = new QPushButton(QStringLiteral("?"), this);
    seitenHilfe->setObjectName(QStringLiteral("SpeedButtonHilfe"));
    seitenHilfe->setFixedSize(24, 24);
    seitenHilfe->setToolTip(QStringLiteral("Hilfe zu dieser Seite"));
    connect(seitenHilfe, &QPushButton::clicked, this, [this] {
        // One help topic for each page, by page index. An index outside 0 to 4 falls back to 440,
        // the topic the help button in the top bar uses.
        static const int themen[] = {473, 471, 467, 464, 465};
        const int i = m_seiten->currentIndex();
        showHelp(i >= 0 && i < 5 ? themen[i] : 440);
    });
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(m_titel, 1);
    kopf->addWidget(seitenHilfe);
    auto* rechts = new QVBoxLayout;
    rechts->addLayout(kopf);
    rechts->addLayout(filter);
    rechts->addWidget(m_seiten, 1);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(m_bereiche);
    mitte->addLayout(rechts, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(mitte, 1);
    resize(1003, 700);
    setMinimumSize(1003, 700);
    setMaximumSize(2048, 2048);
    TVars::ApplyVistaLook(this);

    // What the window shares with its pages.
    m_auswahl = std::make_unique<TSEVAuswDlg>(*m_daten, this);
    // Matches the year preselected in m_jahr; from then on JahrCBoxChange keeps the two equal.
    AktJahr = QDate::currentDate().year();
    LSTextschluessel = voreinstellungen().LastschKey != 0 ? QStringLiteral("05000") : QStringLiteral("04000");
    m_einstellungen.laden(IniFile(TVars::DomvIniFileName()));
    // Set before the signal is connected, so the restored choice does not query the list yet; the
    // first load comes with showEvent.
    m_zeit->setCurrentIndex(m_einstellungen.VERTRAEGE_ZEIT);
    (m_einstellungen.ABREIG ? m_abrEig : m_abrVerw)->setChecked(true);
    m_abrOrt->setText(m_einstellungen.ORT);
    // vertragsFilter hands this value to the list query, and Notebook1PageChanged puts it back to
    // -1 on each change to the contracts page.
    m_daten->SEVUeberschussMin = -1;
    // A new window prints no carried-forward balance until a statement asks for it.
    sevDruckStand().AltSaldoDrucken = false;
    // Selected while currentRowChanged is still unconnected: the title and the first page already
    // stand, so ListViewSelectItem has nothing to do here.
    m_bereiche->setCurrentRow(0);

    connect(m_zurueck, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(440); });
    connect(m_bereiche, &QListWidget::currentRowChanged, this, Fensterteile::geschuetzt(this, [this] {
        ListViewSelectItem(m_bereiche->currentRow());
    }));
    connect(m_haus, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { HausCBoxChange(); }));
    // clicked is emitted for user action only, not for setChecked. HausCBoxChange checks this
    // button itself, and with toggled that would call the handler again.
    connect(m_nurHaus, &QRadioButton::clicked, this, Fensterteile::geschuetzt(this, [this] { HausCBoxChange(); }));
    connect(m_alleHaeuser, &QRadioButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AlleORButtonClick(); }));
    // Shares the handler of the all-houses button because both need the same thing: a reload that
    // leaves the chosen house as it is.
    connect(m_zeit, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { AlleORButtonClick(); }));
    connect(m_hausSuche, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { HausSpeedButtonClick(); }));
    connect(m_neu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { NeuBitBtnClick(); }));
    connect(m_bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { EditBitBtnClick(); }));
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { EditBitBtnClick(); }));
    connect(m_loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DelBitBtnClick(); }));
    connect(m_kontoauszug, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { KontoauszugClick(); }));
    connect(m_finde, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { SuchBitBtnClick(); }));
    connect(m_suche, &QLineEdit::returnPressed, this, Fensterteile::geschuetzt(this, [this] { SuchBitBtnClick(); }));
    connect(m_alle, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BitBtn1Click(); }));
    connect(m_start, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AutomatischeSollstellungBitBtnClick(); }));
    connect(m_jahr, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { JahrCBoxChange(); }));
    // The index is captured by value, so each button keeps its own month; the handler counts from
    // 1, so button 0 asks for January.
    for (int i = 0; i < 12; ++i)
        connect(m_fragen[size_t(i)], &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, i] { SpeedButtonClick(i + 1); }));
    connect(m_manuell, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BitBtnManuelleSollstellungClick(); }));
    connect(m_auszug, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { KontoauszugZeigen(m_daten->SEVIBDataSet); }));
    connect(m_einzelvertrag, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BitBtnEinelvertragSollstellenClick(); }));
    connect(m_vertragsdaten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { VertragsdatenZeigen(m_daten->SEVIBDataSet); }));
    Fensterteile::zeileVerbinden(m_grid, m_daten->SEVIBDataSet);
    zahlungenEinrichten();
    mietgutschriftEinstellen();
    connect(m_automatik, &QTabWidget::currentChanged, this,
            Fensterteile::geschuetzt(this, [this] { PageControlVerarbeitungChange(m_automatik->currentIndex()); }));
    // From here the guarded handlers do their work; before this, JahrCBoxChange, HausCBoxChange,
    // AlleORButtonClick and VertraegeAnzeigen return at once.
    m_bereit = true;
}

// Builds the monthly processing page with its three tabs; the first is laid out here, the other
// two come from uebLastSeite and sollBuSeite. It fills members such as m_start, m_jahr and
// m_fragen, so the constructor must call it before it connects their signals.
QWidget* TSEVDlg::automatikSeite()
{
    auto* seite = new QWidget(this);
    seite->setObjectName(kSeiten[Automatik]);
    m_automatik = new QTabWidget(seite);
    m_automatik->setObjectName(QStringLiteral("AutomatikPageControl"));
    auto* tab = new QWidget(m_automatik);
    tab->setObjectName(QStringLiteral("AutoSollTabSheet"));
    m_automatik->addTab(tab, QStringLiteral("Automatische Sollstellung"));
    m_automatik->addTab(uebLastSeite(m_automatik), QStringLiteral("Überweisungen/Lastschriften (DTAUS)"));
    m_automatik->addTab(sollBuSeite(m_automatik), QStringLiteral("Sollstellungen buchen"));
    auto* sl = new QVBoxLayout(seite);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(m_automatik);

    // Read once so that month, year and date text agree with each other.
    const QDate heute = QDate::currentDate();
    m_monat = new QComboBox(tab);
    m_monat->setObjectName(QStringLiteral("MonatCBox"));
    for (int m = 1; m <= 12; ++m)
        m_monat->addItem(Sollstellungslauf::MonatsName(m));
    // The list starts at 0 and months at 1: in March index 2 is selected, and
    // AutomatischeSollstellung adds the 1 back.
    m_monat->setCurrentIndex(heute.month() - 1);
    m_monat->installEventFilter(this);
    m_jahr = new QComboBox(tab);
    m_jahr->setObjectName(QStringLiteral("JahrCBox"));
    // Gives 41 entries with the current year in the middle. In 2024 the list runs from 2004 to
    // 2044 and index 20 is 2024, so the selection below depends on the 20 years before.
    for (int j = heute.year() - 20; j <= heute.year() + 20; ++j)
        m_jahr->addItem(QString::number(j));
    m_jahr->setCurrentIndex(20);
    m_jahr->installEventFilter(this);
    m_sollDatum = Fensterteile::edit(tab, QStringLiteral("MaskEditSollDatum"));
    // Each 9 in the mask requires a digit, which is why the text set below pads day and month with
    // a zero.
    m_sollDatum->setInputMask(QStringLiteral("99.99.9999"));
    m_sollDatum->setFixedWidth(100);
    // Without Vars, or with no day set there, the first of the month is proposed. With SollTag 5
    // in March 2024 the field shows 05.03.2024.
    const int tag = Vars && Vars->SollTag > 0 ? Vars->SollTag : 1;
    m_sollDatum->setText(QStringLiteral("%1.%2.%3").arg(tag, 2, 10, QLatin1Char('0')).arg(heute.month(), 2, 10, QLatin1Char('0')).arg(heute.year()));
    m_sollDatum->installEventFilter(this);

    auto* eingaben = new QGridLayout;
    eingaben->addWidget(Fensterteile::label(tab, QStringLiteral("Sollstellung für Monat:"), m_monat), 0, 0);
    eingaben->addWidget(m_monat, 0, 1);
    eingaben->addWidget(Fensterteile::label(tab, QStringLiteral("Wirtschaftsjahr:"), m_jahr), 1, 0);
    eingaben->addWidget(m_jahr, 1, 1);
    eingaben->addWidget(Fensterteile::label(tab, QStringLiteral("Datum der Sollstellung:"), m_sollDatum), 2, 0);
    eingaben->addWidget(m_sollDatum, 2, 1);
    eingaben->setColumnStretch(2, 1);

    auto* verarbeitet = new QGroupBox(QStringLiteral("Bereits verarbeitet:"), tab);
    verarbeitet->setObjectName(QStringLiteral("VerarbeitetPanel"));
    auto* monate = new QGridLayout(verarbeitet);
    for (int i = 0; i < 12; ++i) {
        auto* name = new QLabel(Sollstellungslauf::MonatsName(i + 1).left(3), verarbeitet);
        name->setAlignment(Qt::AlignCenter);
        m_marken[size_t(i)] = new QLabel(verarbeitet);
        m_marken[size_t(i)]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        m_marken[size_t(i)]->setAlignment(Qt::AlignCenter);
        // Each month starts as not processed; the real state arrives with MonatsstatusLaden.
        m_marken[size_t(i)]->setPixmap(monatsMarke(0));
        m_fragen[size_t(i)] = new QPushButton(QStringLiteral("?"), verarbeitet);
        m_fragen[size_t(i)]->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        m_fragen[size_t(i)]->setFixedSize(22, 22);
        // Hidden until MonatsstatusZeigen finds the month partly processed.
        m_fragen[size_t(i)]->setVisible(false);
        // The question mark sits in a holder of its own size, so the month columns keep their
        // width and the row its height while buttons appear and vanish.
        auto* platz = new QWidget(verarbeitet);
        platz->setFixedSize(22, 22);
        auto* knopf = new QVBoxLayout(platz);
        knopf->setContentsMargins(0, 0, 0, 0);
        m_fragen[size_t(i)]->setParent(platz);
        knopf->addWidget(m_fragen[size_t(i)]);
        monate->addWidget(name, 0, i);
        monate->addWidget(m_marken[size_t(i)], 1, i);
        monate->addWidget(platz, 2, i, Qt::AlignHCenter);
    }

    m_laufText = new QLabel(tab);
    m_laufText->setObjectName(QStringLiteral("ASollstLabel"));
    // Text and bar stay hidden until a run reports progress; AutomatischeSollstellung hides them
    // again at its end.
    m_laufText->setVisible(false);
    m_lauf = new QProgressBar(tab);
    m_lauf->setObjectName(QStringLiteral("AsollstProgressBar"));
    m_lauf->setVisible(false);

    auto* knoepfe = new QVBoxLayout;
    m_start = Fensterteile::knopf(tab, QStringLiteral("AutomatischeSollstellungBitBtn"), QStringLiteral("&Automatische Sollstellung starten"));
    m_manuell = Fensterteile::knopf(tab, QStringLiteral("ManuelleSollstellungBitBtn"), QStringLiteral("&Manuelle Sollstellung für Einzelkonto"));
    m_auszug = Fensterteile::knopf(tab, QStringLiteral("AKAuszugBitBtn"), QStringLiteral("&Kontoauszug"));
    m_vertragsdaten = Fensterteile::knopf(tab, QStringLiteral("VertragsdatenBitBtn"), QStringLiteral("&Vertragsdaten"));
    m_einzelvertrag = Fensterteile::knopf(tab, QStringLiteral("BitBtnEinelvertragSollstellen"),
                                          QStringLiteral("&Vertrag manuell auswählen und sollstellen"));
    // This order, not the order of creation above, decides how the buttons stand on the page.
    for (QPushButton* k : {m_start, m_manuell, m_einzelvertrag, m_auszug, m_vertragsdaten}) {
        k->setMinimumWidth(300);
        knoepfe->addWidget(k);
    }
    knoepfe->addStretch(1);

    auto* links = new QVBoxLayout;
    links->addLayout(eingaben);
    links->addSpacing(12);
    links->addWidget(verarbeitet);
    links->addSpacing(12);
    links->addWidget(m_laufText);
    links->addWidget(m_lauf);
    links->addStretch(1);
    auto* tl = new QHBoxLayout(tab);
    tl->addLayout(links, 1);
    tl->addSpacing(24);
    tl->addLayout(knoepfe);
    return seite;
}

// The house numbers in the order of the combo box, for runs over all houses. Empty until
// vorbereiten has filled m_haeuser.
QList<int> TSEVDlg::hausNummern() const
{
    QList<int> r;
    for (const ListEntry& e : m_haeuser)
        r << e.Key;
    return r;
}

// Builds a run object only to ask for the month states, with the same house choice
// AutomatischeSollstellung uses, so the marks fit what a run would cover. Vars and Main_DM are
// dereferenced and must exist by now.
void TSEVDlg::MonatsstatusLaden()
{
    SEVAutomatischeSollstellung lauf(m_db, *Vars, *Main_DM);
    lauf.AlleObjekte = m_alleHaeuser->isChecked();
    lauf.HausONR = HausONR;
    lauf.HausListe = hausNummern();
    Monatsstatus = lauf.MonatsstatusLaden(AktJahr);
    MonatsstatusZeigen();
}

// Only paints what Monatsstatus holds, without a query, so it can follow a run that has brought
// the new states along. Index 0 is January.
void TSEVDlg::MonatsstatusZeigen()
{
    for (size_t i = 0; i < 12; ++i) {
        m_marken[i]->setPixmap(monatsMarke(Monatsstatus[i]));
        m_marken[i]->setToolTip(Monatsstatus[i] == 1   ? QStringLiteral("verarbeitet")
                                : Monatsstatus[i] == 2 ? QStringLiteral("teilweise verarbeitet")
                                                       : QStringLiteral("nicht verarbeitet"));
        // Only a partly processed month offers the question mark, as only there do the houses
        // differ.
        m_fragen[i]->setVisible(Monatsstatus[i] == 2);
    }
}

void TSEVDlg::SpeedButtonClick(int monat)
{
    // The month is checked before it becomes an index, and the state is tested again, so a call
    // for a month that is not partly processed does nothing.
    if (monat < 1 || monat > 12 || Monatsstatus[size_t(monat - 1)] != 2)
        return;
    TSSollStateDlg dlg(m_db, this);
    dlg.ShowMonth(AktJahr, monat, SollMerkliste::Sondereigentum, HausONR);
}

void TSEVDlg::JahrCBoxChange()
{
    if (!m_bereit)
        return;
    // AktJahr must be set before the refresh, since MonatsstatusLaden reads it.
    AktJahr = m_jahr->currentText().toInt();
    seiteAktualisieren();
}

// Reloads what the page on top shows. The contracts page has no branch: the house and time
// handlers have already called VertraegeAnzeigen, and the year is no part of the contract filter.
void TSEVDlg::seiteAktualisieren()
{
    if (m_seiten->currentIndex() == Automatik)
        MonatsstatusLaden();
    else if (m_seiten->currentIndex() == Mietgutschrift)
        UeberschussBerechnen();
    else if (m_seiten->currentIndex() == Abrechnung)
        AbrechnungslisteFuellen();
    else if (m_seiten->currentIndex() == Abstimmung)
        AbstimmungAnzeigen();
}

void TSEVDlg::AutomatischeSollstellungBitBtnClick()
{
    AutomatischeSollstellung(false, 0, 0);
}

// Carries out one run, either for the house choice of the window or, with einzel, for the contract
// given by onr and sevknr. The inputs are read from the controls at the start; the run reports
// back through Fortschritt and Fertig while it works. Both callbacks refer to local variables,
// which is sound only because the run object lives and ends inside this method.
void TSEVDlg::AutomatischeSollstellung(bool einzel, int onr, int sevknr)
{
    SEVAutomatischeSollstellung lauf(m_db, *Vars, *Main_DM);
    // The list index counts from 0, so index 2 becomes month 3, March.
    lauf.Monat = m_monat->currentIndex() + 1;
    lauf.Jahr = m_jahr->currentText().toInt();
    lauf.DatumText = m_sollDatum->text();
    lauf.AlleObjekte = m_alleHaeuser->isChecked();
    lauf.HausONR = HausONR;
    lauf.HausListe = hausNummern();
    // The run starts from the states on display and hands back its updated copy, which is taken
    // over below only after success.
    lauf.Monatsstatus = Monatsstatus;
    // Remembers whether the wait cursor is set. Qt stacks override cursors, so each set needs
    // exactly one restore.
    bool sanduhr = false;
    // May run twice, once through Fertig and once after the call. The flag makes the second pass
    // harmless: it finds sanduhr false and restores nothing.
    auto ende = [this, &sanduhr] {
        m_laufText->setVisible(false);
        m_lauf->setVisible(false);
        if (sanduhr)
            QApplication::restoreOverrideCursor();
        sanduhr = false;
    };
    lauf.Fertig = ende;
    lauf.Fortschritt = [this, &sanduhr](int position, int maximum, const QString& text) {
        // Progress is reported repeatedly, but the cursor is pushed only on the first report; a
        // push each time would leave wait cursors behind after the single restore.
        if (!sanduhr)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        sanduhr = true;
        m_laufText->setText(text);
        m_laufText->setVisible(true);
        m_lauf->setMaximum(maximum);
        m_lauf->setValue(position);
        m_lauf->setVisible(true);
        // Lets the text and bar repaint during the run, while keys and clicks are held back so the
        // user cannot start something else in the middle of it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Only the full run changes its button. Resetting text and state further down is done in both
    // cases, as it changes nothing after a single contract.
    if (!einzel) {
        m_start->setText(QStringLiteral("&Automatische Sollstellung läuft"));
        m_start->setEnabled(false);
    }
    const auto ausgang = lauf.AutomatischeSollstellung(einzel, onr, sevknr);
    // Called here as well, so the progress display and the cursor are also cleared when the run
    // ends without calling Fertig.
    ende();
    m_start->setText(QStringLiteral("&Automatische Sollstellung starten"));
    m_start->setEnabled(true);
    // A successful single contract leaves the marks as they are. After an error, with this page
    // still on top, the states are read afresh for either kind of run.
    if (!einzel && ausgang == SEVAutomatischeSollstellung::Ausgang::Erstellt) {
        Monatsstatus = lauf.Monatsstatus;
        MonatsstatusZeigen();
    } else if (ausgang == SEVAutomatischeSollstellung::Ausgang::Fehler && seite() == Automatik) {
        // The houses done before the failure keep their marks.
        MonatsstatusLaden();
    }
    // Reloads the contracts whatever the outcome; the selected contract is found again by its key.
    VertraegeAnzeigen();
}

TSEVDlg::~TSEVDlg()
{
    // The print state is not owned by this window and stays after it, so the reference is cleared
    // here.
    sevDruckStand().Gegenpartei = nullptr;
    for (Dataset* ds : m_daten->Datasets())
        ds->close();
}

// Loads the houses and chooses the starting one; must succeed before the window is shown. Without
// houses it tells the user and returns false, with m_bereit still off so that the guarded handlers
// stay idle.
bool TSEVDlg::vorbereiten()
{
    m_bereit = false;
    m_haeuser.clear();
    int haus = Vars ? Vars->AktONR : 0;
    if (DM_2)
        DM_2->FillHausListTyp(m_haeuser, haus, 0); // kinds 0 and 2: houses that are only an association are left out
    if (m_haeuser.empty()) {
        MsgDlg(SEVVertraege::kMsgKeineObjekte, MsgKind::Information);
        return false;
    }
    int index = 0;
    // The first house is the default and is replaced only if the program's current house is in the
    // list. With houses 10, 20, 30 and AktONR 20 the index is 1 and HausONR 20; with AktONR 99
    // they stay 0 and 10.
    HausONR = m_haeuser.front().Key;
    for (size_t i = 0; i < m_haeuser.size(); ++i)
        if (Vars && m_haeuser[i].Key == Vars->AktONR) {
            index = int(i);
            HausONR = Vars->AktONR;
        }
    {
        // Filling the combo box changes its index; the blocker keeps that from reaching
        // HausCBoxChange as if the user had chosen.
        const QSignalBlocker b(m_haus);
        FillEntryCombo(*m_haus, m_haeuser, index);
    }
    // The contract picker works on the same houses and has to be given them anew after each load.
    m_auswahl->setHaeuser(m_haeuser);
    m_bereit = true;
    return true;
}

bool TSEVDlg::Execute()
{
    if (!vorbereiten())
        return false;
    // True when the window is closed with the back button, which calls accept; closing it by
    // Escape gives false.
    return exec() == Accepted;
}

void TSEVDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Off while the shared state is reset, and on again before VertraegeAnzeigen, which would
    // otherwise return without loading.
    m_bereit = false;
    if (DM_2) {
        // Closed first, so the new statement does not meet an open cursor of the old one.
        DM_2->GetOPKontoIBQuery.close();
        DM_2->GetOPKontoIBQuery.setSelectSql(QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_KONTO (:IONR, :IKNR, :ISSOLL, :BANKNR)"));
    }
    // Each opening prints as a fresh window: with the carried-forward balance, over several accounts.
    sevDruckStand().AltSaldoDrucken = true;
    sevDruckStand().NurEinKonto = false;
    GarantiegeberErstellt = false;
    m_bereit = true;
    VertraegeAnzeigen();
    m_grid->setFocus();
}

int TSEVDlg::seite() const
{
    return m_seiten->currentIndex();
}

// Follows the list on the left: title, page, then the data of the page. Row -1, which Qt reports
// when nothing is selected, is ignored.
void TSEVDlg::ListViewSelectItem(int bereich)
{
    if (bereich < 0 || bereich >= kBereiche.size())
        return;
    m_titel->setText(kBereiche[bereich]);
    // The page is loaded only when it really changes, so naming the current page again does not
    // repeat its queries.
    if (m_seiten->currentIndex() != bereich) {
        m_seiten->setCurrentIndex(bereich);
        Notebook1PageChanged(bereich);
    }
    // The monthly processing names its sub-page and loads what it shows.
    if (bereich == Automatik)
        PageControlVerarbeitungChange(m_automatik->currentIndex());
}

void TSEVDlg::Notebook1PageChanged(int seite)
{
    // The time choice filters contracts, so it is shown only on the two pages that list them by
    // it.
    const bool zeitWahl = seite == Vertraege || seite == Mietgutschrift;
    m_zeit->setVisible(zeitWahl);
    m_anzeige->setVisible(zeitWahl);
    if (seite == Vertraege) {
        m_daten->SEVAbrMasterIBDataSet.close();
        // Must come before VertraegeAnzeigen: the filter reads this value, and one left from
        // another page would narrow the contract list.
        m_daten->SEVUeberschussMin = -1;
        VertraegeAnzeigen();
    } else if (seite == Automatik) {
        MonatsstatusLaden();
    } else if (seite == Mietgutschrift) {
        mietgutschriftBetreten();
    } else if (seite == Abrechnung) {
        AbrechnungslisteFuellen();
    } else if (seite == Abstimmung) {
        AbstimmungAnzeigen();
    }
}

// Central reload of the contract list: remembers the selected contract, sets the query from
// vertragsFilter, opens it and goes back to that contract. Other pages depend on it too, as the
// account statement and contract buttons of the monthly processing act on the current row of this
// dataset.
void TSEVDlg::VertraegeAnzeigen()
{
    if (!m_bereit)
        return;
    Dataset& ds = m_daten->SEVIBDataSet;
    // The key must be read before listeSetzen replaces the query. On a closed or empty list it
    // stays 0, and no search is made afterwards.
    const int altONR = ds.isOpen() && !ds.isEmpty() ? ds.value(QStringLiteral("ONR")).toInt() : 0;
    const int altSEVKNR = ds.isOpen() && !ds.isEmpty() ? ds.value(QStringLiteral("SEVKNR")).toInt() : 0;
    SEVVertraege::listeSetzen(ds, vertragsFilter());
    ds.open();
    // The columns are set up after opening, on the result just fetched.
    vertragsSpalten(m_grid, ds, true);
    // The contract may stand beyond the first page: locate reads on until it is found.
    if (altSEVKNR != 0 && !ds.locate(QStringLiteral("ONR;SEVKNR"), QVariantList{altONR, altSEVKNR}) && !ds.isEmpty())
        ds.first();
}

// Gathers the filter from the controls at each call, so a handler only needs to change a control
// and reload.
SEVVertraege::Filter TSEVDlg::vertragsFilter() const
{
    SEVVertraege::Filter f;
    // Relies on the entries of m_zeit standing in the order of the enumeration.
    f.zeit = SEVVertraege::Zeit(m_zeit->currentIndex());
    f.einHaus = m_nurHaus->isChecked();
    // Filled even when all houses are shown; einHaus tells which of the two is meant.
    f.haus = HausONR;
    // The manager number applies only while the program is limited to one manager; without Vars,
    // or with AlleObjekte, it is -1.
    f.verwNr = Vars && !Vars->AlleObjekte ? Vars->AktVerwNr : -1;
    f.suchtext = m_suche->text().trimmed();
    f.ueberschussMin = m_daten->SEVUeberschussMin;
    return f;
}

void TSEVDlg::HausCBoxChange()
{
    // An emptied combo box reports index -1, which has no house behind it.
    if (!m_bereit || m_haus->currentIndex() < 0)
        return;
    // Picking a house implies wanting only that one, so the choice leaves "Alle Objekte". This
    // must precede the reload, because the filter reads the button.
    m_nurHaus->setChecked(true);
    HausONR = m_haus->currentData().toInt();
    VertraegeAnzeigen();
    seiteAktualisieren();
}

// HausONR is left alone, so going back to the single house finds the earlier choice.
void TSEVDlg::AlleORButtonClick()
{
    if (!m_bereit)
        return;
    VertraegeAnzeigen();
    seiteAktualisieren();
}

void TSEVDlg::HausSpeedButtonClick()
{
    bool gewaehlt = false;
    {
        // The selection would announce its own index change. It is silenced and HausCBoxChange is
        // called once below, which also covers picking the house that was already selected, where
        // no index change would occur.
        const QSignalBlocker b(m_haus);
        gewaehlt = TVars::HausComboSelect(m_haus);
    }
    if (gewaehlt)
        HausCBoxChange();
}

// Guard for actions on the selected contract: true means there is no row, and the user has already
// been told, so the caller just returns.
bool TSEVDlg::leereListe()
{
    const Dataset& ds = m_daten->SEVIBDataSet;
    if (ds.isOpen() && !ds.isEmpty())
        return false;
    Fensterteile::listeLeer();
    return true;
}

void TSEVDlg::NeuBitBtnClick()
{
    QVariantMap felder{{QStringLiteral("Modus"), QStringLiteral("neu")},
                       {QStringLiteral("ONR"), m_nurHaus->isChecked() ? HausONR : 0}};
    // The button's caption goes along without its shortcut mark, "&Neu" as "Neu". The list is
    // reloaded only when the window reports true.
    if (WindowRegistry::instance().open(QStringLiteral("TSEVDatenDlg"), felder, m_neu->text().remove(u'&')))
        VertraegeAnzeigen();
}

void TSEVDlg::EditBitBtnClick()
{
    if (leereListe())
        return;
    Dataset& ds = m_daten->SEVIBDataSet;
    // The editor steps through the whole list, not only the rows read so far.
    ds.fetchAll();
    // The key of the current row tells the editor which contract to open; the list added below
    // gives it the neighbours.
    QVariantMap felder{{QStringLiteral("Modus"), QStringLiteral("bearbeiten")},
                       {QStringLiteral("ONR"), ds.value(QStringLiteral("ONR"))},
                       {QStringLiteral("SEVKNR"), ds.value(QStringLiteral("SEVKNR"))}};
    QVariantList liste;
    // recordCount covers the whole list only because fetchAll ran before. The pairs keep the order
    // of the grid, so stepping in the editor follows what the user sees.
    for (int row = 0; row < ds.recordCount(); ++row)
        liste << QVariant(QVariantList{ds.value(row, QStringLiteral("ONR")), ds.value(row, QStringLiteral("SEVKNR"))});
    felder.insert(QStringLiteral("Liste"), liste);
    if (WindowRegistry::instance().open(QStringLiteral("TSEVDatenDlg"), felder, m_bearbeiten->text().remove(u'&')))
        VertraegeAnzeigen();
}

void TSEVDlg::KontoauszugClick()
{
    if (leereListe())
        return;
    const Dataset& ds = m_daten->SEVIBDataSet;
    QVariantMap felder{{QStringLiteral("AuszugONR"), ds.value(QStringLiteral("ONR"))},
                       {QStringLiteral("AuszugSEVKNR"), ds.value(QStringLiteral("SEVKNR"))}};
    // The result is not looked at: the list is reloaded however the statement window was closed.
    WindowRegistry::instance().open(QStringLiteral("TSEVKAuszugDlg"), felder, m_kontoauszug->text().remove(u'&'));
    VertraegeAnzeigen();
}

void TSEVDlg::BitBtnEinelvertragSollstellenClick()
{
    // The automatic items of one contract the user picks, whatever the month's state.
    TSEVAuswDlg& a = *m_auswahl;
    // The picker is one object kept for the life of the window, so its input is set again on each
    // use.
    a.setHaeuser(m_haeuser);
    a.AuswONR = HausONR;
    // Clears the choice of the previous use. After the dialog 0 means that no contract was picked,
    // and nothing is run.
    a.AuswSEVKNR = 0;
    if (auswahlZeigen(a) != QDialog::Accepted || a.AuswSEVKNR == 0)
        return;
    AutomatischeSollstellung(true, a.AuswONR, a.AuswSEVKNR);
}

// Takes the contract from the current row of a dataset. A closed or empty one gives 0 and 0, which
// the other overload answers with the empty-list message.
void TSEVDlg::VertragsdatenZeigen(const Dataset& ds)
{
    const bool zeile = ds.isOpen() && !ds.isEmpty();
    VertragsdatenZeigen(zeile ? ds.value(QStringLiteral("ONR")).toInt() : 0, zeile ? ds.value(QStringLiteral("SEVKNR")).toInt() : 0);
}

// Opens the editor for a contract known only by its numbers, so its existence is checked first:
// the row may come from a list other than the contracts themselves.
void TSEVDlg::VertragsdatenZeigen(int onr, int sevknr)
{
    if (onr == 0 || sevknr == 0) {
        Fensterteile::listeLeer();
        return;
    }
    if (m_db.scalar(QStringLiteral("select count(*) from severtrag where ONR=:ONR and SEVKNR=:SEVKNR"),
                    {{QStringLiteral("ONR"), onr}, {QStringLiteral("SEVKNR"), sevknr}})
            .toInt()
        == 0) {
        MsgDlg(QStringLiteral("Vertragsdaten können im Moment nicht bearbeitet werden."), MsgKind::Information);
        return;
    }
    // The list holds just this contract, so the editor gets no neighbours to step to.
    QVariantMap felder{{QStringLiteral("Modus"), QStringLiteral("bearbeiten")},
                       {QStringLiteral("ONR"), onr},
                       {QStringLiteral("SEVKNR"), sevknr},
                       {QStringLiteral("Liste"), QVariantList{QVariant(QVariantList{onr, sevknr})}}};
    if (WindowRegistry::instance().open(QStringLiteral("TSEVDatenDlg"), felder, QStringLiteral("Vertragsdaten")))
        VertraegeAnzeigen();
}

// Deletes the selected contract after two hurdles: it must have no collector entries, and the user
// must confirm. The numbers are copied first, so the question and the deletion concern the same
// contract.
void TSEVDlg::DelBitBtnClick()
{
    if (leereListe())
        return;
    Dataset& ds = m_daten->SEVIBDataSet;
    const int onr = ds.value(QStringLiteral("ONR")).toInt();
    const int sevknr = ds.value(QStringLiteral("SEVKNR")).toInt();
    // Checked before the question, so the user is not asked to confirm something that will then be
    // refused.
    if (SEVVertraege::sammlerAnzahl(m_db, onr, sevknr) > 0) {
        MsgDlg(SEVVertraege::kMsgSammlerVorhanden, MsgKind::Information);
        return;
    }
    const QString text = ds.text(QStringLiteral("EIGKNR"));
    if (MsgDlg(SEVVertraege::loeschFrage(onr, text), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    SEVVertraege::loeschen(m_db, onr, sevknr);
    // The deleted key is no longer found, so the selection falls to the first row if there is one.
    VertraegeAnzeigen();
}

// The search text is read by vertragsFilter, so reloading is the whole search; it combines with
// the house and time choice.
void TSEVDlg::SuchBitBtnClick()
{
    VertraegeAnzeigen();
}

void TSEVDlg::BitBtn1Click()
{
    // Clearing by code does not emit returnPressed, so the reload has to be called explicitly.
    m_suche->clear();
    VertraegeAnzeigen();
}

// accept and reject both end here, so settings are saved and datasets closed however the window is
// left. The controls are read first and the base class is called last, since that hides the dialog
// and ends exec.
void TSEVDlg::done(int r)
{
    m_daten->SEVAbrMasterIBDataSet.close();
    m_daten->SEVIBDataSet.close();
    // The data module is shared and may not exist; its query is closed here because it does not
    // belong to m_daten.
    if (U1_DM)
        U1_DM->SEVSollstellungenIBQuery.close();
    m_einstellungen.VERTRAEGE_ZEIT = m_zeit->currentIndex();
    m_einstellungen.UEBLASTBLZ = m_uebLastArt->currentIndex();
    m_einstellungen.SOLLSTBLZ = m_sollBuArt->currentIndex();
    m_einstellungen.UEBART = m_kontoUeb->currentIndex();
    m_einstellungen.UEBLASTDTA = m_dtaPapier->currentIndex();
    m_einstellungen.ABREIG = m_abrEig->isChecked();
    m_daten->SEVUebIBDataSet.close();
    m_daten->SEVLastIBDataSet.close();
    IniFile ini(TVars::DomvIniFileName());
    m_einstellungen.speichern(ini);
    QDialog::done(r);
}

void TSEVDlg::BitBtnManuelleSollstellungClick()
{
    TSEVManSollDlg dlg(m_db, this);
    // The dialog takes over the houses from this window's combo box, then gets the current house
    // as its starting point.
    dlg.hausListeUebernehmen(*m_haus);
    dlg.HausONR = HausONR;
    dlg.exec();
}

// Lets Enter move on from the filter and date fields like Tab. Returning true consumes the key;
// other events go to QDialog.
bool TSEVDlg::eventFilter(QObject* o, QEvent* e)
{
    // The order of the tests makes the casts valid: the event is known to be a key press and the
    // object one of five widgets before either is cast.
    if (e->type() == QEvent::KeyPress && (o == m_haus || o == m_zeit || o == m_monat || o == m_jahr || o == m_sollDatum)
        && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

}
