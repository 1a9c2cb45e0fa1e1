// The page "Mietgutschrift" of TSEVDlg: the owners' rent surplus at a cut-off
// date turned into payout items, their transfers and their postings. The rules
// live in SEVMietueberschuss, SEVUebLast, SEVZahlungslauf and SEVSollBuchung.
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/DbError.h"
#include "core/report/ReportTexts.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/SEPAXML.h"
#include "specialproperty/SEVMietueberschuss.h"
#include "specialproperty/SEVRegeln.h"
#include "specialproperty/SEVVertraege.h"
#include "specialproperty/SEVZahlungsdruck.h"
#include "specialproperty/ui/SEVListen.h"
#include "specialproperty/ui/TSEVDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace domv {

namespace {

QLineEdit* datumsfeld(QWidget* parent, const QString& name)
{
    QLineEdit* e = Fensterteile::edit(parent, name);
    e->setInputMask(QStringLiteral("99.99.9999"));
    e->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    e->setFixedWidth(100);
    return e;
}

QDate datumAus(const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd.MM.yyyy")); }

}

QWidget* TSEVDlg::mietgutschriftSeite()
{
    auto* seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("Mietgutschrift"));
    m_mietgutschrift = new QTabWidget(seite);
    m_mietgutschrift->setObjectName(QStringLiteral("PageControlMietgutschrift"));
    auto* sl = new QVBoxLayout(seite);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(m_mietgutschrift);
    auto g = [this](auto f) { return Fensterteile::geschuetzt(this, f); };

    // Sub-page 0: the contracts above the minimum and their payout items.
    auto* sollst = new QWidget(m_mietgutschrift);
    sollst->setObjectName(QStringLiteral("TabSheetMUSollst"));
    m_muGrid = Fensterteile::grid(sollst, QStringLiteral("cxGridSEVMietUeber"), m_daten->SEVIBDataSet);
    Fensterteile::gridSetupVerbinden(m_muGrid);
    m_daten->SEVIBDataSet.setTextHandler(QStringLiteral("UEBERSCHUSS"), [](Dataset&, int, const QVariant& v) {
        return v.isNull() ? QString() : formatFloat(QStringLiteral(",0.00"), v.toDouble());
    });
    m_stichtag = datumsfeld(sollst, QStringLiteral("DatumStichtagMaskEdit"));
    m_minBetrag = new TNumberEdit(sollst);
    m_minBetrag->setObjectName(QStringLiteral("MinBetragNumberEdit"));
    m_minBetrag->setDisplayFormat(QStringLiteral(",0.00"));
    m_minBetrag->setFixedWidth(90);
    m_minBetrag->setValue(m_einstellungen.UEBERSCHUSSMINBETRAG);
    auto* geld = new QLabel((Vars ? Vars->Geldsymbol : QStringLiteral("€")) + QStringLiteral(" nicht verarbeiten."), sollst);
    geld->setObjectName(QStringLiteral("GeldSymbolLabel"));
    m_muSollstellen = Fensterteile::knopf(sollst, QStringLiteral("BitBtnMietUeberschussSollstellen"), QStringLiteral("&Mietüberschuß sollstellen"));
    auto* auszug0 = Fensterteile::knopf(sollst, QStringLiteral("BitBtnKontoauszugMUSo"), QStringLiteral("&Kontoauszug"));
    auto* vertrag0 = Fensterteile::knopf(sollst, QStringLiteral("BitBtnVertragMU"), QStringLiteral("&Vertragsdaten"));
    m_muLaufText = new QLabel(sollst);
    m_muLaufText->setObjectName(QStringLiteral("LabelProgressBarMUS"));
    m_muLaufText->setVisible(false);
    m_muLauf = new QProgressBar(sollst);
    m_muLauf->setObjectName(QStringLiteral("ProgressBarMietueberschussASollst"));
    m_muLauf->setVisible(false);
    auto* kopf0 = new QHBoxLayout;
    kopf0->addWidget(Fensterteile::label(sollst, QStringLiteral("Stichtag:"), m_stichtag));
    kopf0->addWidget(m_stichtag);
    kopf0->addSpacing(24);
    kopf0->addWidget(Fensterteile::label(sollst, QStringLiteral("Beträge kleiner als "), m_minBetrag));
    kopf0->addWidget(m_minBetrag);
    kopf0->addWidget(geld);
    kopf0->addStretch(1);
    auto* fuss0 = new QHBoxLayout;
    for (QPushButton* k : {m_muSollstellen, auszug0, vertrag0})
        fuss0->addWidget(k);
    fuss0->addStretch(1);
    auto* l0 = new QVBoxLayout(sollst);
    l0->addLayout(kopf0);
    l0->addWidget(m_muGrid, 1);
    l0->addWidget(m_muLaufText);
    l0->addWidget(m_muLauf);
    l0->addLayout(fuss0);
    m_mietgutschrift->addTab(sollst, QStringLiteral("Mietüberschuß sollstellen"));

    // Sub-page 1: the transfers of the open payouts.
    auto* ueb = new QWidget(m_mietgutschrift);
    ueb->setObjectName(QStringLiteral("TabSheetMUUeberweisen"));
    m_muArt = new QComboBox(ueb);
    m_muArt->setObjectName(QStringLiteral("ComboBoxMUBLZKonto"));
    m_muArt->addItems({QStringLiteral("BLZ"), QStringLiteral("Konto")});
    m_muArt->setCurrentIndex(m_einstellungen.MUUEBLASTBLZ == 1 ? 1 : 0);
    m_muBank = new QComboBox(ueb);
    m_muBank->setObjectName(QStringLiteral("ComboBoxMUUebBank"));
    m_muBank->setMinimumWidth(420);
    // An open payout (4) is new to the transfer list, a transferred one (5) made.
    m_daten->SEVUebMietUeberSchussIBDataSet.setTextHandler(QStringLiteral("STATUS"), [](Dataset&, int, const QVariant& v) {
        return SEVRegeln::statusText(!v.isNull() && v.toInt() == SEVRegeln::UeberschussOffen ? QVariant(SEVRegeln::Offen) : v);
    });
    m_muUebTabs = new QTabWidget(ueb);
    m_muUebGrid = Fensterteile::grid(m_muUebTabs, QStringLiteral("cxGridSEVMUUeb"), m_daten->SEVUebMietUeberSchussIBDataSet);
    auto* tabUeb = new QWidget(m_muUebTabs);
    tabUeb->setObjectName(QStringLiteral("TabSheetMUUeb"));
    auto* tl = new QVBoxLayout(tabUeb);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(m_muUebGrid);
    m_muUebTabs->addTab(tabUeb, QStringLiteral("Überweisungen (0)"));
    m_muUebArt = new QComboBox(ueb);
    m_muUebArt->setObjectName(QStringLiteral("ComboBoxMUUebArt"));
    m_muUebArt->addItems({SEPAFormat ? QStringLiteral("SEPA Datei (%1)").arg(SEPAXML::nachricht(true, SEPAXML::version(m_db)))
                                     : QStringLiteral("DTAUS Datei"),
                          QStringLiteral("Formulare DIN A4")});
    m_muUebArt->setCurrentIndex(m_einstellungen.MUUEBART == 1 ? 1 : 0);
    m_muUebDatum = datumsfeld(ueb, QStringLiteral("MaskEditMUUebDatum"));
    m_muOrt = Fensterteile::edit(ueb, QStringLiteral("OrtEditMU"), 40);
    m_muOrt->setText(m_einstellungen.LASTSCHORT);
    m_muErstellen = Fensterteile::knopf(ueb, QStringLiteral("BitBtnMUUebErstellen"), QStringLiteral("&Überweisungen erstellen"));
    m_muListe = Fensterteile::knopf(ueb, QStringLiteral("BitBtnMUListeDrucken"), QStringLiteral("Liste drucken"));
    m_muEdit = Fensterteile::knopf(ueb, QStringLiteral("BitBtnMUEdit"), QStringLiteral("&Bearbeiten"));
    m_muDel = Fensterteile::knopf(ueb, QStringLiteral("BitBtnMUDel"), QStringLiteral("&Löschen"));
    auto* ziel = Fensterteile::knopf(ueb, QStringLiteral("DTAZiel2SpeedButton"), QStringLiteral("Ziel wählen"));
    auto* auszug1 = Fensterteile::knopf(ueb, QStringLiteral("BitBtnKontoauszugMUUeb"), QStringLiteral("&Kontoauszug"));
    auto* vertrag1 = Fensterteile::knopf(ueb, QStringLiteral("BitBtnVertragMUUEB"), QStringLiteral("&Vertragsdaten"));
    auto* wahl1 = new QHBoxLayout;
    wahl1->addWidget(Fensterteile::label(ueb, QStringLiteral("Anzeigen pro: "), m_muArt));
    wahl1->addWidget(m_muArt);
    wahl1->addWidget(m_muBank, 1);
    auto* lauf1 = new QHBoxLayout;
    lauf1->addWidget(Fensterteile::label(ueb, QStringLiteral("Art:"), m_muUebArt));
    lauf1->addWidget(m_muUebArt);
    lauf1->addWidget(Fensterteile::label(ueb, QStringLiteral("Datum:"), m_muUebDatum));
    lauf1->addWidget(m_muUebDatum);
    lauf1->addWidget(Fensterteile::label(ueb, QStringLiteral("Ausstellungsort:"), m_muOrt));
    lauf1->addWidget(m_muOrt);
    lauf1->addWidget(ziel);
    lauf1->addStretch(1);
    auto* fuss1 = new QHBoxLayout;
    for (QPushButton* k : {m_muErstellen, m_muListe, m_muEdit, m_muDel, auszug1, vertrag1})
        fuss1->addWidget(k);
    fuss1->addStretch(1);
    auto* l1 = new QVBoxLayout(ueb);
    l1->addLayout(wahl1);
    l1->addWidget(m_muUebTabs, 1);
    l1->addLayout(lauf1);
    l1->addLayout(fuss1);
    m_mietgutschrift->addTab(ueb, QStringLiteral("Überweisen (DTAUS)"));

    // Sub-page 2: posting the payouts into the house ledger.
    auto* buchen = new QWidget(m_mietgutschrift);
    buchen->setObjectName(QStringLiteral("TabSheetMUBuchen"));
    m_muSollArt = new QComboBox(buchen);
    m_muSollArt->setObjectName(QStringLiteral("MUSollBLZKontoCBox"));
    m_muSollArt->addItems({QStringLiteral("BLZ"), QStringLiteral("Konto")});
    m_muSollArt->setCurrentIndex(m_einstellungen.MUUEBLASTBLZ2 == 1 ? 1 : 0);
    m_muSollBank = new QComboBox(buchen);
    m_muSollBank->setObjectName(QStringLiteral("MUSollBuBankCBox"));
    m_muSollBank->setMinimumWidth(420);
    m_muSollGrid = new QTableWidget(0, 6, buchen);
    m_muSollGrid->setObjectName(QStringLiteral("cxGridSEVMUSollstellungen"));
    m_muSollGrid->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Objekt"), QStringLiteral("Vertrag"),
                                             QStringLiteral("Text"), QStringLiteral("Betrag"), QStringLiteral("+/-")});
    m_muSollGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_muSollGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_muSollGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_muSollGrid->verticalHeader()->hide();
    m_muSollDatumStatus = new QStackedWidget(buchen);
    m_muSollDatumStatus->setObjectName(QStringLiteral("NotebookMUSollstbuStatus"));
    auto* datumSeite = new QWidget(m_muSollDatumStatus);
    m_muBuchDatum = datumsfeld(datumSeite, QStringLiteral("MaskEditMUBuchDatum"));
    m_muSollDel = Fensterteile::knopf(datumSeite, QStringLiteral("BitBtnMUSollstDel"), QStringLiteral("&Löschen"));
    auto* dl = new QHBoxLayout(datumSeite);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(Fensterteile::label(datumSeite, QStringLiteral("Buchungsdatum: "), m_muBuchDatum));
    dl->addWidget(m_muBuchDatum);
    dl->addSpacing(24);
    dl->addWidget(m_muSollDel);
    dl->addStretch(1);
    auto* statusSeite = new QWidget(m_muSollDatumStatus);
    m_muSollStatus = new QLabel(statusSeite);
    m_muSollStatus->setObjectName(QStringLiteral("LabelMUSollBuStatus"));
    m_muSollFortschritt = new QProgressBar(statusSeite);
    m_muSollFortschritt->setObjectName(QStringLiteral("ProgressBarMUSollBu"));
    auto* stl = new QVBoxLayout(statusSeite);
    stl->setContentsMargins(0, 0, 0, 0);
    stl->addWidget(m_muSollStatus);
    stl->addWidget(m_muSollFortschritt);
    m_muSollDatumStatus->addWidget(datumSeite);
    m_muSollDatumStatus->addWidget(statusSeite);
    m_muStapel = Fensterteile::knopf(buchen, QStringLiteral("BitBtnUeberschussStapelBuchen"), QStringLiteral("S&tapel buchen"));
    m_muBuchen = Fensterteile::knopf(buchen, QStringLiteral("BitBtnUeberschussBuchen"), QStringLiteral("&Manuell buchen"));
    m_muSollListe = Fensterteile::knopf(buchen, QStringLiteral("BitBtnUeberschussListe"), QStringLiteral("Liste &drucken"));
    auto* auszug2 = Fensterteile::knopf(buchen, QStringLiteral("BitBtnKontoauszugMUSoBuch"), QStringLiteral("&Kontoauszug"));
    auto* vertrag2 = Fensterteile::knopf(buchen, QStringLiteral("BitBtnVertragMUSoll"), QStringLiteral("&Vertragsdaten"));
    auto* wahl2 = new QHBoxLayout;
    wahl2->addWidget(Fensterteile::label(buchen, QStringLiteral("Anzeigen pro: "), m_muSollArt));
    wahl2->addWidget(m_muSollArt);
    wahl2->addWidget(Fensterteile::label(buchen, QStringLiteral("Mietüberschuß buchen:"), m_muSollBank));
    wahl2->addWidget(m_muSollBank, 1);
    auto* fuss2 = new QHBoxLayout;
    for (QPushButton* k : {m_muStapel, m_muBuchen, m_muSollListe, auszug2, vertrag2})
        fuss2->addWidget(k);
    fuss2->addStretch(1);
    auto* l2 = new QVBoxLayout(buchen);
    l2->addLayout(wahl2);
    l2->addWidget(m_muSollGrid, 1);
    l2->addWidget(m_muSollDatumStatus);
    l2->addLayout(fuss2);
    m_mietgutschrift->addTab(buchen, QStringLiteral("Mietüberschuß buchen"));

    connect(m_mietgutschrift, &QTabWidget::currentChanged, this, g([this] { PageControlMietgutschriftChange(m_mietgutschrift->currentIndex()); }));
    connect(m_minBetrag, &QLineEdit::editingFinished, this, g([this] { MinBetragNumberEditChange(); }));
    connect(m_stichtag, &QLineEdit::editingFinished, this, g([this] { DatumStichtagMaskEditPropertiesEditValueChanged(); }));
    connect(m_muSollstellen, &QPushButton::clicked, this, g([this] { BitBtnMietUeberschussSollstellenClick(); }));
    connect(auszug0, &QPushButton::clicked, this, g([this] { KontoauszugZeigen(m_daten->SEVIBDataSet); }));
    connect(m_muArt, &QComboBox::currentIndexChanged, this, g([this] { ComboBoxMUBLZKontoChange(); }));
    connect(m_muBank, &QComboBox::currentIndexChanged, this, g([this] { ComboBoxMUUebBankChange(); }));
    connect(m_muUebArt, &QComboBox::currentIndexChanged, this, [this](int i) { m_einstellungen.MUUEBART = i; });
    connect(m_muListe, &QPushButton::clicked, this, g([this] { BitBtnMUListeDruckenClick(); }));
    connect(m_muErstellen, &QPushButton::clicked, this, g([this] { BitBtnMUUebErstellenClick(); }));
    connect(m_muEdit, &QPushButton::clicked, this, g([this] { BitBtnMUEditClick(); }));
    connect(m_muUebGrid, &QTableView::doubleClicked, this, g([this] { BitBtnMUEditClick(); }));
    connect(m_muDel, &QPushButton::clicked, this, g([this] { BitBtnMUDelClick(); }));
    connect(ziel, &QPushButton::clicked, this, g([this] {
        // The target folder and place of issue are the payments page's.
        m_ort->setText(m_muOrt->text());
        DTAZielSpeedButtonClick();
    }));
    connect(auszug1, &QPushButton::clicked, this, g([this] { KontoauszugZeigen(m_daten->SEVUebMietUeberSchussIBDataSet); }));
    connect(m_muSollArt, &QComboBox::currentIndexChanged, this, g([this] { MUSollBLZKontoCBoxChange(); }));
    connect(m_muSollBank, &QComboBox::currentIndexChanged, this, g([this] { MUSollBuBankCBoxChange(); }));
    connect(m_muBuchen, &QPushButton::clicked, this, g([this] { BitBtnUeberschussBuchenClick(); }));
    connect(m_muSollGrid, &QTableWidget::doubleClicked, this, g([this] { BitBtnUeberschussBuchenClick(); }));
    connect(m_muSollDel, &QPushButton::clicked, this, g([this] { BitBtnMUSollstDelClick(); }));
    connect(m_muSollListe, &QPushButton::clicked, this, g([this] { BitBtnUeberschussListeClick(); }));
    connect(m_muStapel, &QPushButton::clicked, this, g([this] { BitBtnUeberschussStapelBuchenClick(); }));
    connect(m_muBuchDatum, &QLineEdit::editingFinished, this, g([this] { DatumPruefen(m_muBuchDatum); }));
    connect(auszug2, &QPushButton::clicked, this, g([this] { sollBuKontoauszug(m_muSollZeilen, muSollZeile()); }));
    connect(vertrag0, &QPushButton::clicked, this, g([this] { VertragsdatenZeigen(m_daten->SEVIBDataSet); }));
    connect(vertrag1, &QPushButton::clicked, this, g([this] { VertragsdatenZeigen(m_daten->SEVUebMietUeberSchussIBDataSet); }));
    connect(vertrag2, &QPushButton::clicked, this, g([this] { sollBuVertragsdaten(m_muSollZeilen, muSollZeile()); }));
    Fensterteile::zeileVerbinden(m_muGrid, m_daten->SEVIBDataSet);
    Fensterteile::zeileVerbinden(m_muUebGrid, m_daten->SEVUebMietUeberSchussIBDataSet);
    return seite;
}

void TSEVDlg::mietgutschriftEinstellen()
{
    m_minBetrag->setValue(m_einstellungen.UEBERSCHUSSMINBETRAG);
    m_muArt->setCurrentIndex(m_einstellungen.MUUEBLASTBLZ == 1 ? 1 : 0);
    m_muUebArt->setCurrentIndex(m_einstellungen.MUUEBART == 1 ? 1 : 0);
    m_muSollArt->setCurrentIndex(m_einstellungen.MUUEBLASTBLZ2 == 1 ? 1 : 0);
    m_muOrt->setText(m_einstellungen.LASTSCHORT);
}

void TSEVDlg::mietgutschriftBetreten()
{
    {
        const QSignalBlocker b(m_mietgutschrift);
        m_mietgutschrift->setCurrentIndex(0);
    }
    PageControlMietgutschriftChange(0);
    m_daten->SEVUeberschussMin = SEVMietueberschuss::mindestbetrag(m_minBetrag->Value());
    UeberschussBerechnen();
}

void TSEVDlg::UeberschussBerechnen()
{
    const QDate stichtag = datumAus(m_stichtag);
    if (!stichtag.isValid())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Zurueck {
        ~Zurueck() { QApplication::restoreOverrideCursor(); }
    } zurueck;
    // Every contract of the filter bar, whatever its surplus was.
    SEVVertraege::Filter f = vertragsFilter();
    f.ueberschussMin = -1;
    f.suchtext.clear();
    Dataset alle(m_db, QStringLiteral("SEVUeberschussVertraege"));
    SEVVertraege::listeSetzen(alle, f);
    alle.open();
    alle.fetchAll();
    QList<SEVMietueberschuss::Vertrag> vertraege;
    for (int r = 0; r < alle.recordCount(); ++r)
        vertraege << SEVMietueberschuss::Vertrag{alle.value(r, QStringLiteral("ONR")).toInt(), alle.value(r, QStringLiteral("SEVKNR")).toInt(),
                                                 alle.value(r, QStringLiteral("MIETGARANTIEART")).toInt()};
    alle.close();
    SEVMietueberschuss::UeberschussBerechnen(m_db, vertraege, stichtag);
    VertraegeAnzeigen();
    Fensterteile::spaltenSetzen(m_muGrid, m_daten->SEVIBDataSet,
                                {{QStringLiteral("ONR"), QStringLiteral("Objekt")},
                                 {QStringLiteral("SEVKNR"), QStringLiteral("Vertrags-Nr.")},
                                 {QStringLiteral("EIGKNR"), QStringLiteral("Eigentümer")},
                                 {QStringLiteral("UEBERSCHUSS"), QStringLiteral("Mietüberschuß")},
                                 {QStringLiteral("LETZTAUSZAHLUNG"), QStringLiteral("Zul. Ausbez.")}});
    const struct {
        const char* feld;
        int breite;
    } breiten[] = {{"ONR", 60}, {"SEVKNR", 90}, {"EIGKNR", 320}, {"UEBERSCHUSS", 120}};
    for (const auto& b : breiten)
        if (const int spalte = m_daten->SEVIBDataSet.fieldIndex(QLatin1String(b.feld)); spalte >= 0)
            m_muGrid->setColumnWidth(spalte, b.breite);
    linksbuendig(m_muGrid, m_daten->SEVIBDataSet, {QStringLiteral("SEVKNR"), QStringLiteral("EIGKNR")});
}

void TSEVDlg::PageControlMietgutschriftChange(int seite)
{
    if (seite == 1) {
        MUUeberweisungenAnzeigen();
        return;
    }
    m_daten->SEVUebMietUeberSchussIBDataSet.close();
    if (seite == 2)
        MUSollstellungenAnzeigen();
}

void TSEVDlg::MinBetragNumberEditChange()
{
    if (!m_bereit)
        return;
    m_minBetrag->ParseText();
    m_einstellungen.UEBERSCHUSSMINBETRAG = m_minBetrag->Value();
    m_daten->SEVUeberschussMin = SEVMietueberschuss::mindestbetrag(m_minBetrag->Value());
    UeberschussBerechnen();
}

void TSEVDlg::DatumStichtagMaskEditPropertiesEditValueChanged()
{
    if (!m_bereit || !DatumPruefen(m_stichtag))
        return;
    UeberschussBerechnen();
}

bool TSEVDlg::OffeneSollstellungenPruefen()
{
    QList<int> banken;
    for (const SEVMietueberschuss::Auszahlung& a : muAuszahlungen())
        if (a.sevbanknr >= 0 && !banken.contains(a.sevbanknr))
            banken << a.sevbanknr;
    if (!SEVMietueberschuss::offeneSollstellungen(m_db, banken))
        return true;
    return MsgDlg(SEVMietueberschuss::kFrageOffeneSollstellungen, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
}

// The listed contracts whose surplus is above the minimum of the page: the list may
// stand unfiltered when the page was not entered, so the minimum is asked here again.
QList<SEVMietueberschuss::Auszahlung> TSEVDlg::muAuszahlungen()
{
    Dataset& ds = m_daten->SEVIBDataSet;
    QList<SEVMietueberschuss::Auszahlung> liste;
    if (!ds.isOpen())
        return liste;
    ds.fetchAll();
    m_minBetrag->ParseText();
    const double mindest = SEVMietueberschuss::mindestbetrag(m_minBetrag->Value());
    for (int r = 0; r < ds.recordCount(); ++r) {
        const QVariant ueberschuss = ds.value(r, QStringLiteral("UEBERSCHUSS"));
        if (ueberschuss.isNull() || !SEVMietueberschuss::auszuzahlen(ueberschuss.toDouble(), mindest))
            continue;
        const QVariant bank = ds.value(r, QStringLiteral("SEVBANKNR"));
        liste << SEVMietueberschuss::Auszahlung{ds.value(r, QStringLiteral("ONR")).toInt(),
                                                ds.value(r, QStringLiteral("SEVKNR")).toInt(),
                                                bank.isNull() ? -1 : bank.toInt(),
                                                ds.value(r, QStringLiteral("BELEGNR")).toInt(),
                                                ueberschuss.toDouble(),
                                                ds.text(r, QStringLiteral("EIGKNR"))};
    }
    return liste;
}

void TSEVDlg::BitBtnMietUeberschussSollstellenClick()
{
    const QList<SEVMietueberschuss::Auszahlung> liste = muAuszahlungen();
    if (liste.isEmpty()) {
        MsgDlg(SEVMietueberschuss::kMsgAusgeglichen, MsgKind::Information);
        return;
    }
    if (!DatumPruefen(m_stichtag))
        return;
    const QDate stichtag = datumAus(m_stichtag);
    const double mindest = SEVMietueberschuss::mindestbetrag(m_minBetrag->Value());
    int anzahl = 0;
    QString fehler;
    if (OffeneSollstellungenPruefen()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_muLaufText->setText(QStringLiteral("Sollstellungen für den Mietüberschuß werden erzeugt ..."));
        m_muLaufText->setVisible(true);
        m_muLauf->setRange(0, int(liste.size()));
        m_muLauf->setValue(0);
        m_muLauf->setVisible(true);
        try {
            anzahl = SEVMietueberschuss::SollstellungenAnlegen(m_db, liste, stichtag, mindest, [this](int i) {
                m_muLauf->setValue(i + 1);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        } catch (const DbError& e) {
            // Nothing of the run stays; the user learns why.
            anzahl = 0;
            fehler = e.message();
        }
        QApplication::restoreOverrideCursor();
    }
    VertraegeAnzeigen();
    m_muLaufText->setVisible(false);
    m_muLauf->setVisible(false);
    MsgDlg(SEVMietueberschuss::erzeugtText(anzahl), MsgKind::Information);
    if (!fehler.isEmpty())
        MsgDlg(fehler, MsgKind::Error);
}

void TSEVDlg::MUUeberweisungenAnzeigen()
{
    MUBankenLaden();
    MUListeLaden();
}

void TSEVDlg::MUBankenLaden()
{
    MUBankwahl = SEVUebLast::bankenLaden(m_db, m_muArt->currentIndex() == 1, true);
    const QSignalBlocker b(m_muBank);
    m_muBank->clear();
    if (MUBankwahl.leer()) {
        m_muBank->addItem(SEVMietueberschuss::kKeineUeberweisungen);
        m_muUebTabs->setTabText(0, QStringLiteral("Überweisungen (0)"));
    } else {
        m_muBank->addItems(MUBankwahl.eintraege);
    }
    m_muBank->setCurrentIndex(0);
}

void TSEVDlg::MUListeLaden()
{
    QList<int> banken = SEVUebLast::bankNummern(MUBankwahl, m_muArt->currentIndex() == 1, m_muBank->currentIndex());
    if (banken.isEmpty())
        banken << -1; // no bank chosen: no payout
    Dataset& liste = m_daten->SEVUebMietUeberSchussIBDataSet;
    SEVUebLast::listeSetzen(liste, true, SEVUebLast::kArtMietueberschuss, banken);
    Fensterteile::spaltenSetzen(m_muUebGrid, liste,
                                {{QStringLiteral("DATUM"), QStringLiteral("Datum")},
                                 {QStringLiteral("ONR"), QStringLiteral("Objekt")},
                                 {QStringLiteral("SEVKNR"), QStringLiteral("Vertrag")},
                                 {QStringLiteral("TEXT"), QStringLiteral("Text")},
                                 {QStringLiteral("BETRAG"), QStringLiteral("Betrag")},
                                 {QStringLiteral("STATUS"), QStringLiteral("Status")}});
    m_muUebTabs->setTabText(0, QStringLiteral("Überweisungen (%1)").arg(liste.recordCount()));
    linksbuendig(m_muUebGrid, liste, {QStringLiteral("SEVKNR")});
    m_muUebGrid->resizeColumnsToContents();
}

void TSEVDlg::ComboBoxMUBLZKontoChange()
{
    if (!m_bereit)
        return;
    m_einstellungen.MUUEBLASTBLZ = m_muArt->currentIndex();
    MUUeberweisungenAnzeigen();
}

void TSEVDlg::ComboBoxMUUebBankChange()
{
    if (m_bereit)
        MUListeLaden();
}

void TSEVDlg::BitBtnMUListeDruckenClick()
{
    report::Berichtstexte.BerichtTitel = QStringLiteral("Anzeigen pro ") + m_muArt->currentText() + QStringLiteral(": ") + m_muBank->currentText();
    Dataset& liste = m_daten->SEVUebMietUeberSchussIBDataSet;
    if (!liste.isOpen() || liste.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    berichtDrucken(SEVMietueberschuss::kListeDruck, SEVZahlungsdruck::listenBinder(SEVZahlungsdruck::zeilen(liste)));
}

void TSEVDlg::BitBtnMUUebErstellenClick()
{
    Dataset& liste = m_daten->SEVUebMietUeberSchussIBDataSet;
    if (!liste.isOpen() || liste.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const int anzahl = liste.recordCount();
    BankUebLastText = m_muBank->currentText();
    bool erstellt = false;
    if (m_muUebArt->currentIndex() == 1) {
        erstellt = FormulareDrucken(liste, true, m_muUebDatum->text());
    } else {
        if (!DatumPruefen(m_muUebDatum))
            return;
        erstellt = DTADateiErstellen(liste, true, SEVMietueberschuss::namensZusatz(), datumAus(m_muUebDatum));
    }
    if (erstellt)
        MsgDlg(SEVMietueberschuss::erstelltText(anzahl), MsgKind::Information);
    MUListeLaden();
}

void TSEVDlg::BitBtnMUEditClick()
{
    Dataset& liste = m_daten->SEVUebMietUeberSchussIBDataSet;
    const int bnr = liste.isOpen() && !liste.isEmpty() ? liste.value(QStringLiteral("BNR")).toInt() : 0;
    UebLastBearbeiten(true, liste);
    if (bnr == 0)
        return;
    MUListeLaden();
    liste.locate(QStringLiteral("BNR"), bnr);
}

void TSEVDlg::BitBtnMUDelClick()
{
    Dataset& liste = m_daten->SEVUebMietUeberSchussIBDataSet;
    if (!liste.isOpen() || liste.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    if (MsgDlg(SEVMietueberschuss::kLoeschFrage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    const int bnr = SEVUebLast::loeschen(liste);
    MUListeLaden();
    if (bnr > 0)
        liste.locate(QStringLiteral("BNR"), bnr);
}

void TSEVDlg::MUSollstellungenAnzeigen()
{
    MUSollBankenLaden();
    MUSollListeLaden();
}

void TSEVDlg::MUSollBankenLaden()
{
    m_muSollBanken = m_sollBuchung->SollBuBankenLaden(m_muSollArt->currentIndex() == 1, true);
    const QSignalBlocker b(m_muSollBank);
    m_muSollBank->clear();
    if (m_muSollBanken.isEmpty())
        m_muSollBank->addItem(SEVMietueberschuss::kKeineSollstellungen);
    for (const SEVBankEintrag& e : m_muSollBanken)
        m_muSollBank->addItem(e.text);
    m_muSollBank->setCurrentIndex(0);
}

void TSEVDlg::MUSollListeLaden(int bnr)
{
    const int i = m_muSollBank->currentIndex();
    if (m_muSollBanken.isEmpty() || i < 0 || i >= m_muSollBanken.size())
        m_muSollZeilen.clear();
    else
        m_muSollZeilen = m_sollBuchung->SollBuListeLaden(m_muSollBanken[i].blz, m_muSollBanken[i].bankNr, -1, SEVRegeln::UeberschussOffen,
                                                         SEVRegeln::UeberschussUeberwiesen);
    sollBuGridFuellen(m_muSollGrid, m_muSollZeilen, bnr);
}

int TSEVDlg::muSollZeile() const
{
    const int r = m_muSollGrid->currentRow();
    return r >= 0 && r < m_muSollZeilen.size() ? r : 0;
}

void TSEVDlg::muSollSperren(bool gesperrt)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_muSollArt, m_muSollBank, m_muSollGrid, m_muStapel, m_muBuchen, m_muSollListe,
                                                      m_muSollDel})
        w->setEnabled(!gesperrt);
}

void TSEVDlg::MUSollBLZKontoCBoxChange()
{
    if (!m_bereit)
        return;
    m_einstellungen.MUUEBLASTBLZ2 = m_muSollArt->currentIndex();
    MUSollstellungenAnzeigen();
}

void TSEVDlg::MUSollBuBankCBoxChange()
{
    if (m_bereit)
        MUSollListeLaden();
}

void TSEVDlg::BitBtnUeberschussBuchenClick()
{
    if (m_muSollZeilen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const int r = muSollZeile();
    const int naechste = r + 1 < m_muSollZeilen.size() ? m_muSollZeilen[r + 1].BNR : r > 0 ? m_muSollZeilen[r - 1].BNR : -1;
    if (sollBuZeileBuchen(m_muSollZeilen[r], datumAus(m_muBuchDatum)))
        MUSollListeLaden(naechste);
}

void TSEVDlg::BitBtnMUSollstDelClick()
{
    if (m_muSollZeilen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const int r = muSollZeile();
    const int naechste = r + 1 < m_muSollZeilen.size() ? m_muSollZeilen[r + 1].BNR : r > 0 ? m_muSollZeilen[r - 1].BNR : -1;
    if (sollBuZeileLoeschen(m_muSollZeilen[r]))
        MUSollListeLaden(naechste);
}

void TSEVDlg::BitBtnUeberschussListeClick()
{
    if (m_muSollZeilen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    report::Berichtstexte.BerichtTitel =
        QStringLiteral("Anzeigen pro ") + m_muSollArt->currentText() + QStringLiteral(": ") + m_muSollBank->currentText();
    berichtDrucken(SEVMietueberschuss::kSollListeDruck, SEVSollBuchung::listenBinder(SEVSollBuchung::druckzeilen(m_db, m_muSollZeilen)));
}

void TSEVDlg::BitBtnUeberschussStapelBuchenClick()
{
    if (m_muSollZeilen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    if (MsgDlg(SEVSollBuchung::stapelFrage(int(m_muSollZeilen.size())), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    if (!DatumPruefen(m_muBuchDatum))
        return;
    sollBuStapelBuchen(m_muSollZeilen, datumAus(m_muBuchDatum),
                       {m_muSollDatumStatus, m_muSollFortschritt, m_muSollStatus, [this](bool g) { muSollSperren(g); }});
    MUSollListeLaden();
}

}
