#include "correspondence/ui/TNwListDlg.h"

#include "correspondence/Nachweisauswahl.h"
#include "correspondence/NachweisTermin.h"
#include "correspondence/Nachweisversand.h"
#include "correspondence/ui/PdfAnsicht.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/ui/TEMailDatenDlg.h"
#include "correspondence/ui/TFaxDatenDlg.h"
#include "core/datamod/TMain_DM.h"
#include "correspondence/ui/TDokumentenordnerDlg.h"
#include "correspondence/ui/TNachweisInTerminDlg.h"
#include "correspondence/Ordnerbaum.h"
#include "correspondence/OrdnerbaumModell.h"
#include "correspondence/Ordnerbefehle.h"
#include "correspondence/Vorlagenbibliothek.h"
#include "correspondence/ui/OrdnerDialogeFenster.h"
#include "correspondence/ui/TX.h"
#include "correspondence/ui/Datumslistenteile.h"
#include "correspondence/ui/Vorschauteile.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "masterdata/ui/Fensterteile.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportOutput.h"
#include "core/ui/GruppierteListe.h"
#include "core/ui/TPreviewForm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace domv {

namespace L = Nachweisliste;
namespace D = Datumslistenteile;

namespace {
const QString kAbschnitt = QStringLiteral("NWLISTDLG");
const QString kVoreinstellungen = QStringLiteral("Voreinstellungen");
const QString kZeitraumSchluessel = QStringLiteral("1");
// The list panel: its width as stored when nothing is, the narrowest it gets
// (date and subject readable), the tree's width beside it and what is left at
// least for the preview.
constexpr int kListenBreite = 370;
constexpr int kListenMindestbreite = 260;
constexpr int kBaumBreite = 220;
constexpr int kVorschauMindestbreite = 150;

// The grid shows the portal status as a symbol without text.
class StatusModell : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    int statusSpalte = -1;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() != statusSpalte)
            return QIdentityProxyModel::data(index, role);
        if (role == Qt::DisplayRole)
            return {};
        if (role != Qt::DecorationRole)
            return QIdentityProxyModel::data(index, role);
        const QVariant v = QIdentityProxyModel::data(index, Qt::EditRole);
        if (v.isNull())
            return {};
        QStyle* s = qApp->style();
        switch (v.toInt()) {
        case 1:
            return s->standardIcon(QStyle::SP_ArrowUp);
        case 2:
            return s->standardIcon(QStyle::SP_BrowserReload);
        case 3:
        case 4:
            return s->standardIcon(QStyle::SP_TrashIcon);
        case 5:
            return s->standardIcon(QStyle::SP_DialogApplyButton);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && section == statusSpalte && role == Qt::DisplayRole)
            return QString();
        return QIdentityProxyModel::headerData(section, o, role);
    }
};

using D::fuellen;
using D::gewaehlt;

void waehlen(QComboBox* c, int nr)
{
    const int i = nr == -1 ? 0 : c->findData(nr);
    c->setCurrentIndex(i > 0 ? i : 0);
}

const QDate kLeer(1900, 1, 1);
}

TNwListDlg::TNwListDlg(Database& db, TDM_2& dm2, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_dm2(dm2)
    , m_ds(dm2.NWIBDataSet)
{
    setObjectName(QStringLiteral("NwListDlg"));
    setWindowTitle(QStringLiteral("Dokumenten- und Nachweismanagement"));
    setModal(true);
    editorAusfuehren = [](TNWDlg& d) { return d.exec(); };
    dateiOeffnen = [](const QString& pfad) { return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)); };
    aufbauen();
    // The shared dataset tells the list about a new current record; a list opened
    // over another (the editor's hidden one) gives the handler back when it goes.
    m_vorherigeAktualisierung = m_dm2.NachweisDetailAktualisieren;
    m_dm2.NachweisDetailAktualisieren = [this] { UpdateVorschau(); };
}

TNwListDlg::~TNwListDlg()
{
    m_dm2.NachweisDetailAktualisieren = m_vorherigeAktualisierung;
    m_ds.setFetchInPages(0);
}

// ---- Building -------------------------------------------------------------------

void TNwListDlg::aufbauen()
{
    TVars::ApplySizeRules(this, QSize(1003, 700));
    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QToolBar(this);
    leiste->setObjectName(QStringLiteral("Datensatz"));
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto aktion = [this, leiste](const char* name, const QString& text, const QString& taste, const std::function<void()>& fn) {
        return D::aktion(leiste, this, name, text, taste, fn);
    };
    auto nichtDa = [this](const QString& was) {
        return [was] {
            MsgDlg(QStringLiteral("Die Funktion ") + was + QStringLiteral(" steht in dieser Version noch nicht zur Verfügung."),
                   MsgKind::Information);
        };
    };
    aktion("ZurueckBtn", QStringLiteral("&Zurück"), QStringLiteral("Ctrl+Z"), [this] { schliessen(); });
    aktion("DruckenBtn", QStringLiteral("&Drucken"), QStringLiteral("Ctrl+D"), [this] { drucken(); });
    leiste->addSeparator();
    aktion("BearbeitenBtn", QStringLiteral("&Bearbeiten"), QStringLiteral("Ctrl+B"), [this] { bearbeiten(); });
    aktion("NeuBtn", QStringLiteral("&Neu"), QStringLiteral("Ctrl+N"), [this] { neu(); });
    D::loeschenKnopf(leiste, this,
                     {{QStringLiteral("Nachweis (markierter Eintrag)"), "LoeschenEinzeln", [this] { loeschenEinzeln(); }},
                      {QStringLiteral("Nachweise (alle in der Liste)"), "LoeschenAlle", [this] { loeschenAlle(); }},
                      {QStringLiteral("Nur Dokument im Portal löschen (markierter Eintrag)"), "PortalEinzeln", [this] { portalEinzeln(); }},
                      {QStringLiteral("Nur Dokumente im Portal löschen (alle in der Liste)"), "PortalAlle", [this] { portalAlle(); }}});
    aktion("WiedervorlageBtn", QStringLiteral("Wiedervorlage"), QString(), [this] { wiedervorlage(); })
        ->setToolTip(QStringLiteral("Kopie des Nachweises mit aktuellem Datum erstellen"));
    aktion("TerminBtn", QStringLiteral("In die Terminliste"), QString(), [this] { inTerminliste(); })
        ->setToolTip(QStringLiteral("Markierten Nachweis als neuen Termin in die Terminliste übernehmen"));
    aktion("ArchivBtn", QStringLiteral("In anderes Archiv"), QString(), [this] { inAnderesArchiv(); })
        ->setToolTip(QStringLiteral("Aktuell ausgewählten Nachweis in ein anderes Archiv verschieben"));
    aktion("DateiordnerBtn", QStringLiteral("Dokumente-Dateiordner"), QString(), [this] { dateiordner(); })
        ->setToolTip(QStringLiteral("Dokumente, die sich in einem bestimmten Dateiordner befinden, in einen anderen "
                                    "Dateiordner verschieben und Pfad automatisch anpassen"));
    leiste->addSeparator();
    aktion("EMailBtn", QStringLiteral("&E-Mail"), QStringLiteral("Ctrl+M"), [this] { senden(Briefkontext::kEMail); })
        ->setToolTip(QStringLiteral("Nachweis per E-Mail versenden"));
    aktion("FaxBtn", QStringLiteral("&Fax"), QStringLiteral("Ctrl+F"), [this] { senden(Briefkontext::kFax); })
        ->setToolTip(QStringLiteral("Nachweis per Fax versenden"));
    leiste->addSeparator();
    aktion("ExportBtn", QStringLiteral("Datene&xport"), QStringLiteral("Ctrl+X"), [this] { exportieren(); });
    m_gruppiert = aktion("GruppiertAction", QStringLiteral("Gruppiert nach Datum"), QString(), [] {});
    m_gruppiert->setCheckable(true);
    connect(m_gruppiert, &QAction::toggled, this, [this](bool an) { gruppierungZeigen(an); });
    aktion("HilfeBtn", QStringLiteral("&Hilfe"), QStringLiteral("F1"), [] { showHelp(8); });
    haupt->addWidget(leiste);
    haupt->addWidget(filterBereich());

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter"));
    // Left: the archive tree and the search.
    auto* links = new QWidget(m_splitter);
    auto* ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    auto* baumKopf = new QHBoxLayout;
    m_ordnerLabel = new QLabel(QStringLiteral("Ordner Alle"), links);
    m_ordnerLabel->setObjectName(QStringLiteral("OrdnerLabel"));
    auto* verwalten = new QToolButton(links);
    verwalten->setObjectName(QStringLiteral("OrdnerVerwaltenBtn"));
    verwalten->setText(QStringLiteral("..."));
    verwalten->setToolTip(QStringLiteral("Ordner verwalten"));
    baumKopf->addWidget(new QLabel(QStringLiteral("Archiv Hausverwaltung"), links));
    baumKopf->addStretch();
    baumKopf->addWidget(verwalten);
    ll->addLayout(baumKopf);
    ll->addWidget(m_ordnerLabel);
    m_baum = new OrdnerbaumModell(this);
    m_tree = new QTreeView(links);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setModel(m_baum);
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    ll->addWidget(m_tree, 1);
    const D::Suchzeile suchZeile =
        D::suchzeile(links, this, QStringLiteral("X"), QStringLiteral("Suche beenden, alle anzeigen"), [this] { RefreshNachweise(); });
    m_suche = suchZeile.suche;
    m_sucheEnde = suchZeile.ende;
    ll->addLayout(suchZeile.layout);
    connect(m_tree, &QTreeView::customContextMenuRequested, this, [this](const QPoint& p) { baumMenue(m_tree->viewport()->mapToGlobal(p)); });
    connect(verwalten, &QToolButton::clicked, this, [this, verwalten] { baumMenue(verwalten->mapToGlobal(QPoint(0, verwalten->height()))); });
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        const int nr = OrdnerbaumModell::nummer(i);
        if (Ordnerbaum::istHauptgruppe(nr)) {
            // A main group stands for its first folder.
            ordnerWaehlen(m_baum->ersterOrdner(nr));
            return;
        }
        m_ordnerLabel->setText(nr == OrdnerbaumModell::kAlle ? QStringLiteral("Ordner Alle")
                                                              : QStringLiteral("Ordner ") + m_baum->name(nr));
        RefreshNachweise();
    });

    // Middle: the list and the remark of its current record.
    auto* mitte = new QWidget(m_splitter);
    auto* ml = new QVBoxLayout(mitte);
    ml->setContentsMargins(0, 0, 0, 0);
    m_grid = D::raster(mitte, QStringLiteral("NWGrid"));
    auto* modell = new StatusModell(this);
    modell->setSourceModel(&m_ds);
    m_grid->setModel(modell);
    ml->addWidget(m_grid, 3);
    // The same rows grouped by their date relative to today, the newest first.
    m_gruppen = new GruppierteListe(this);
    m_gruppen->setQuelle(&m_ds, {{QStringLiteral("DATUM"), QStringLiteral("Datum")}, {QStringLiteral("BETREFF"), QStringLiteral("Betreff")}});
    using G = GridDatumsbereich;
    m_gruppen->gruppierenNachDatum(QStringLiteral("DATUM"), {G::Morgen, G::RestDerWoche, G::Heute, G::Gestern, G::Letzten14Tage,
                                                             G::AelterAls14Tage});
    m_gruppenAnsicht = D::gruppenAnsicht(mitte, QStringLiteral("NWGruppiert"), m_gruppen);
    ml->addWidget(m_gruppenAnsicht, 3);
    D::auswahlVerbinden(this, m_grid, m_gruppenAnsicht, m_gruppen, m_ds, [this] { bearbeiten(); });
    m_bemerkung = new QPlainTextEdit(mitte);
    m_bemerkung->setObjectName(QStringLiteral("BemerkungMemo"));
    m_bemerkung->installEventFilter(this);
    ml->addWidget(m_bemerkung, 1);

    mitte->setMinimumWidth(kListenMindestbreite);
    // The preview's buttons are cut rather than the list squeezed.
    QWidget* vorschau = vorschauBereich();
    vorschau->setMinimumWidth(kVorschauMindestbreite);
    m_splitter->addWidget(links);
    m_splitter->addWidget(mitte);
    m_splitter->addWidget(vorschau);
    m_splitter->setStretchFactor(2, 1);
    m_splitter->setChildrenCollapsible(false);
    haupt->addWidget(m_splitter, 1);

    auto* status = new QHBoxLayout;
    m_zugeordnet = new QLabel(QStringLiteral("Zugeordnet zu: "), this);
    m_zugeordnet->setObjectName(QStringLiteral("ZugeordnetLabel"));
    m_dokumentLabel = new QLabel(QStringLiteral("Dokument: "), this);
    m_dokumentLabel->setObjectName(QStringLiteral("DokumentLabel"));
    status->addWidget(m_zugeordnet, 1);
    status->addWidget(m_dokumentLabel, 1);
    haupt->addLayout(status);
    resize(1200, 760);
}

QWidget* TNwListDlg::filterBereich()
{
    const D::Filterbereich bereich = D::filterbereich(this, QStringLiteral("ZuordnungCBox"), QStringLiteral("Kontakt"));
    QWidget* w = bereich.w;
    QVBoxLayout* zeilen = bereich.zeilen;
    QHBoxLayout* l = bereich.ersteZeile;
    m_zuordnung = bereich.zuordnung;
    m_zuordnungSeiten = new QStackedWidget(w);
    auto* objektSeite = new QWidget;
    auto* ol = new QHBoxLayout(objektSeite);
    ol->setContentsMargins(0, 0, 0, 0);
    m_haus = new QComboBox(objektSeite);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumContentsLength(24);
    auto* hausWahl = new QToolButton(objektSeite);
    hausWahl->setObjectName(QStringLiteral("HausAuswahlBtn"));
    hausWahl->setText(QStringLiteral("..."));
    hausWahl->setToolTip(QStringLiteral("Erweiterte Haus-Auswahl"));
    m_einheit = new QComboBox(objektSeite);
    m_einheit->setObjectName(QStringLiteral("EinheitCBox"));
    m_einheit->setMinimumContentsLength(18);
    ol->addWidget(m_haus, 1);
    ol->addWidget(hausWahl);
    ol->addWidget(new QLabel(QStringLiteral("Einheit:"), objektSeite));
    ol->addWidget(m_einheit, 1);
    m_eig = new QComboBox;
    m_eig->setObjectName(QStringLiteral("EigCBox"));
    m_kontakt = new QComboBox;
    m_kontakt->setObjectName(QStringLiteral("KontaktCBox"));
    m_zuordnungSeiten->addWidget(objektSeite);
    m_zuordnungSeiten->addWidget(m_eig);
    m_zuordnungSeiten->addWidget(m_kontakt);
    l->addWidget(m_zuordnungSeiten, 1);
    l = new QHBoxLayout;
    zeilen->addLayout(l);
    QStringList zeitraeume = ZeitraumListe;
    while (zeitraeume.size() < 9)
        zeitraeume << QString();
    zeitraeume << QStringLiteral("Heute") << QStringLiteral("Morgen");
    const D::Zeitraumzeile zeile = D::zeitraumZeile(w, l, zeitraeume);
    m_zeitraumBox = zeile.zeitraum;
    m_von = zeile.von;
    m_bis = zeile.bis;
    m_bisLabel = zeile.bisLabel;
    m_bearbeiter = zeile.bearbeiter;
    m_nurDokument = new QCheckBox(QStringLiteral("Nur mit zugeordnetem Dokument"), w);
    m_nurDokument->setObjectName(QStringLiteral("NurDokumentCheck"));
    m_freigabe = new QCheckBox(QStringLiteral("Freigabe im Internet"), w);
    m_freigabe->setObjectName(QStringLiteral("FreigabeCheck"));
    m_freigabe->hide();
    l->addWidget(m_nurDokument);
    l->addWidget(m_freigabe);
    l->addStretch();

    connect(m_zuordnung, &QComboBox::currentIndexChanged, this, [this](int i) { zuordnungGeaendert(i); });
    connect(m_haus, &QComboBox::currentIndexChanged, this, [this] { hausGeaendert(); });
    connect(hausWahl, &QToolButton::clicked, this, [this] { TVars::HausComboSelect(m_haus); });
    for (QComboBox* c : {m_einheit, m_eig, m_kontakt, m_bearbeiter})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { RefreshNachweise(); });
    connect(m_zeitraumBox, &QComboBox::currentIndexChanged, this, [this] { zeitraumGeaendert(); });
    for (QDateEdit* d : {m_von, m_bis})
        connect(d, &QDateEdit::editingFinished, this, [this] { datumGetippt(); });
    connect(m_nurDokument, &QCheckBox::toggled, this, [this](bool an) {
        const bool alt = m_aktualisieren;
        m_aktualisieren = false;
        m_freigabe->setVisible(an);
        if (!an)
            m_freigabe->setChecked(false);
        m_aktualisieren = alt;
        RefreshNachweise();
    });
    connect(m_freigabe, &QCheckBox::toggled, this, [this] { RefreshNachweise(); });
    return w;
}

QWidget* TNwListDlg::vorschauBereich()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QHBoxLayout;
    m_vorschauBtn = new QPushButton(QStringLiteral("Vorschau"), w);
    m_vorschauBtn->setObjectName(QStringLiteral("VorschauBtn"));
    m_startenBtn = new QPushButton(QStringLiteral("Starten"), w);
    m_startenBtn->setObjectName(QStringLiteral("StartenBtn"));
    m_startenBtn->setToolTip(QStringLiteral("Zugeordnete Anwendung starten und Dokument bearbeiten"));
    m_autoBox = new QCheckBox(QStringLiteral("Autovorschau "), w);
    m_autoBox->setObjectName(QStringLiteral("AutoVorschauCheck"));
    m_autoBox->setChecked(true);
    for (QPushButton* b : {m_vorschauBtn, m_startenBtn})
        b->setAutoDefault(false);
    kopf->addWidget(m_vorschauBtn);
    kopf->addWidget(m_startenBtn);
    kopf->addStretch();
    kopf->addWidget(m_autoBox);
    l->addLayout(kopf);
    m_seiten = new QStackedWidget(w);
    m_seiten->setObjectName(QStringLiteral("VorschauSeiten"));
    // Page 0 "TxTv": what the word-processor control does not read.
    m_browser = new QStackedWidget;
    m_browser->setObjectName(QStringLiteral("TxTv"));
    m_leer = new QLabel(m_browser);
    m_leer->setObjectName(QStringLiteral("LeerSeite"));
    m_pdfView = pdfAnsichtErzeugen(m_browser);
    m_pdfView->setBreiteEinpassen(true);
    QScrollArea* bildRahmen = Vorschauteile::bildRahmen(m_browser, m_bild);
    m_keine = Vorschauteile::keineVorschau(m_browser);
    for (QWidget* x : std::initializer_list<QWidget*>{m_leer, m_pdfView, bildRahmen, m_keine})
        m_browser->addWidget(x);
    m_seiten->addWidget(m_browser);
    // Page 1 "Andere": the word-processor control, read-only, with its bar.
    auto* andere = new QWidget;
    andere->setObjectName(QStringLiteral("Andere"));
    auto* al = new QVBoxLayout(andere);
    al->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    auto knopf = [andere, bar](const char* name, const QString& text) {
        auto* b = new QToolButton(andere);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        bar->addWidget(b);
        return b;
    };
    m_kopierenBtn = knopf("KopierenBtn", QStringLiteral("Kopieren"));
    m_kopierenBtn->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    m_wiedervorlageDokBtn = knopf("WiedervorlageDokBtn", QStringLiteral("Wiedervorlage"));
    m_wiedervorlageDokBtn->setToolTip(
        QStringLiteral("Kopie des aktuellen Nachweises und Dokuments erzeugen, kopiertes Dokument bearbeiten"));
    m_bearbeitenDokBtn = knopf("BearbeitenDokBtn", QStringLiteral("Bearbeiten"));
    auto* kleiner = knopf("VerkleinernBtn", QStringLiteral("Verkleinern"));
    m_zoomBtn = knopf("ZoomBtn", QStringLiteral("100%"));
    m_zoomBtn->setPopupMode(QToolButton::MenuButtonPopup);
    m_zoomMenue = Vorschauteile::zoomMenue(m_zoomBtn, this, [this] { return m_zoom; }, [this](int p) { setZoom(p); });
    auto* groesser = knopf("VergroessernBtn", QStringLiteral("Zoom vergrößern"));
    bar->addStretch();
    al->addLayout(bar);
    m_tx = new TX(andere);
    m_tx->setObjectName(QStringLiteral("TXVorschau"));
    m_tx->setEditMode(2);
    al->addWidget(m_tx, 1);
    m_seiten->addWidget(andere);
    l->addWidget(m_seiten, 1);

    connect(m_vorschauBtn, &QPushButton::clicked, this, [this] { vorschauZeigen(); });
    connect(m_startenBtn, &QPushButton::clicked, this, [this] { starten(); });
    connect(m_autoBox, &QCheckBox::toggled, this, [this](bool an) { setAutoVorschau(an); });
    connect(m_kopierenBtn, &QToolButton::clicked, this, [this] { kopieren(); });
    connect(m_wiedervorlageDokBtn, &QToolButton::clicked, this, Fensterteile::geschuetzt(this, [this] { wiedervorlageMitDokument(); }));
    connect(m_bearbeitenDokBtn, &QToolButton::clicked, this, [this] { dokumentBearbeiten(); });
    connect(kleiner, &QToolButton::clicked, this, [this] { setZoom(Vorlagenbibliothek::zoomKleiner(m_zoom)); });
    connect(groesser, &QToolButton::clicked, this, [this] { setZoom(Vorlagenbibliothek::zoomGroesser(m_zoom)); });
    return w;
}

void TNwListDlg::baumLaden()
{
    m_baum->laden(Ordnerbaum(m_db, Ordnerbaum::Art::Archiv).zeilen(), true);
    m_tree->expandAll();
}

// ---- Opening ----------------------------------------------------------------------

void TNwListDlg::ShowNachweisliste()
{
    OpenNachweise(true);
    if (m_vorgaben.neu) {
        m_aktualisieren = true;
        RefreshNachweise();
        m_vorschauAn = false;
        editorZeigen(true, -1);
        m_vorschauAn = true;
        m_aktualisieren = false;
        return;
    }
    m_aktualisieren = true;
    RefreshNachweise();
    UpdateVorschau();
    exec();
}

void TNwListDlg::OpenNachweise(bool ersteMal)
{
    const bool alt = m_aktualisieren;
    m_aktualisieren = false;
    if (ersteMal && m_ersteMal) {
        m_ersteMal = false;
        TVars::LoadFormSize(QStringLiteral("TNwListDlg"), this);
        const IniFile ini(TVars::DomvIniFileName());
        // Applied when the window is shown: sizes given before are scaled to the
        // splitter's first width, and the list would shrink at every opening.
        m_listenBreite = std::max(kListenMindestbreite, ini.readInteger(kAbschnitt, QStringLiteral("PREV_SPLITTER"), kListenBreite));
        m_zoom = L::zoomAusEinstellung(ini.readInteger(kAbschnitt, QStringLiteral("TXZOOM"), 100));
        setZoom(m_zoom);
        m_autoVorschau = ini.readBool(kAbschnitt, QStringLiteral("AUTOVORSCHAU"), true);
        m_autoBox->setChecked(m_autoVorschau);
        m_gruppiert->setChecked(ini.readBool(kVoreinstellungen, QStringLiteral("NWLIST_DATEGROUP"), false));
        baumLaden();
        // The stored position of the tree's node; beyond the tree: "<alle>".
        const int pos = ini.readInteger(kVoreinstellungen, QStringLiteral("DOKUMENT_TREE_IDX"), 0);
        QList<int> reihe;
        for (int r = 0; r < m_baum->rowCount(); ++r) {
            const QModelIndex g = m_baum->index(r, 0);
            reihe << OrdnerbaumModell::nummer(g);
            for (int k = 0; k < m_baum->rowCount(g); ++k)
                reihe << OrdnerbaumModell::nummer(m_baum->index(k, 0, g));
        }
        ordnerWaehlen(pos >= 0 && pos < reihe.size() ? reihe.at(pos) : OrdnerbaumModell::kAlle);
        // Houses of the administrator.
        int haus = m_vorgaben.onr;
        m_dm2.FillHausList(m_haeuser, haus, -1);
        fuellen(m_haus, m_haeuser);
        waehlen(m_haus, m_vorgaben.onr);
        m_eigentuemer = Nachweisauswahl::eigentuemer(m_db);
        fuellen(m_eig, m_eigentuemer);
        waehlen(m_eig, m_vorgaben.eig);
        if (Vars)
            Vars->LoadStatusMemo(m_bearbeiterListe, QStringLiteral("TERMBEAR"), m_db);
        m_bearbeiter->clear();
        m_bearbeiter->addItem(QStringLiteral("<alle>"));
        m_bearbeiter->addItems(m_bearbeiterListe);
        QDate von, bis;
        m_zeitraum = TVars::LoadPeriodChoice(kZeitraumSchluessel, von, bis, m_freiVon, m_freiBis);
        if (m_zeitraum < 0 || m_zeitraum >= m_zeitraumBox->count())
            m_zeitraum = 1;
        m_zeitraumBox->setCurrentIndex(m_zeitraum);
        zeitraumGeaendert();
    }
    kontakteFuellen();
    waehlen(m_kontakt, m_vorgaben.kontakt);
    einheitenFuellen(m_vorgaben.knr);
    const int z = m_vorgaben.eig != -1 ? 1 : m_vorgaben.kontakt == -1 ? 0 : 2;
    m_zuordnung->blockSignals(true);
    m_zuordnung->setCurrentIndex(z);
    m_zuordnung->blockSignals(false);
    m_zuordnungSeiten->setCurrentIndex(z);
    m_aktualisieren = alt;
}

void TNwListDlg::kontakteFuellen()
{
    const bool alt = m_aktualisieren;
    m_aktualisieren = false;
    const int vorher = gewaehlt(m_kontakt);
    m_kontakte = Nachweisauswahl::kontakte(m_db, gewaehlt(m_haus));
    fuellen(m_kontakt, m_kontakte);
    waehlen(m_kontakt, vorher);
    m_aktualisieren = alt;
}

void TNwListDlg::einheitenFuellen(int knr)
{
    const bool alt = m_aktualisieren;
    m_aktualisieren = false;
    m_einheiten = Nachweisauswahl::einheiten(m_db, gewaehlt(m_haus));
    fuellen(m_einheit, m_einheiten);
    waehlen(m_einheit, knr);
    m_aktualisieren = alt;
}

// ---- Filters ----------------------------------------------------------------------

Nachweisliste::Filter TNwListDlg::filter() const
{
    L::Filter f;
    f.von = m_von->date() == kLeer ? QDate() : m_von->date();
    f.bis = m_bis->date() == kLeer ? QDate() : m_bis->date();
    f.eigVorgabe = m_vorgaben.eig;
    f.kontaktVorgabe = m_vorgaben.kontakt;
    f.zuordnung = L::Zuordnung(m_zuordnung->currentIndex());
    f.eigNr = gewaehlt(m_eig);
    f.kontaktNr = gewaehlt(m_kontakt);
    f.onr = gewaehlt(m_haus);
    f.knr = gewaehlt(m_einheit);
    f.alleVerwalter = !Vars || Vars->AlleObjekte;
    f.verwNr = Vars ? Vars->AktVerwNr : 0;
    f.bearbeiter = m_bearbeiter->currentIndex() > 0 ? m_bearbeiter->currentText() : QString();
    f.ordnerNr = ordnerNr();
    f.suche = m_suche->text();
    f.gnr = m_vorgaben.gnr;
    f.nurMitDokument = m_nurDokument->isChecked();
    f.nurFreigabe = m_freigabe->isChecked();
    return f;
}

int TNwListDlg::ordnerNr() const
{
    const int nr = OrdnerbaumModell::nummer(m_tree->currentIndex());
    return nr < 0 ? 0 : nr;
}

void TNwListDlg::ordnerWaehlen(int nr)
{
    const QModelIndex i = m_baum->indexVon(nr);
    m_tree->setCurrentIndex(i.isValid() ? i : m_baum->index(0, 0));
}

void TNwListDlg::RefreshNachweise(int nr)
{
    if (!m_aktualisieren)
        return;
    const L::Filter f = filter();
    const QString fehler = L::datumFehler(f.von, f.bis);
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    const bool vorschau = m_vorschauAn;
    m_vorschauAn = false;
    // Long lists arrive in pages; the first screen shows at once.
    m_ds.setFetchInPages(200);
    L::oeffnen(m_dm2, f, nr);
    auto* modell = static_cast<StatusModell*>(m_grid->model());
    modell->statusSpalte = m_ds.fieldIndex(QStringLiteral("PORTALSTATUS"));
    for (int c = 0; c < m_ds.columnCount(); ++c) {
        const QString feld = m_ds.fieldNames().value(c);
        m_grid->setColumnHidden(c, feld != u"DATUM" && feld != u"BETREFF" && feld != u"PORTALSTATUS");
    }
    m_grid->setColumnWidth(m_ds.fieldIndex(QStringLiteral("DATUM")), 64);
    m_grid->setColumnWidth(modell->statusSpalte, 24);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(m_ds.fieldIndex(QStringLiteral("BETREFF")), QHeaderView::Stretch);
    if (m_ds.currentRow() >= 0)
        m_grid->selectRow(m_ds.currentRow());
    if (m_gruppiert->isChecked()) {
        m_ds.fetchAll();
        m_gruppen->neuAufbauen();
        m_gruppenAnsicht->setCurrentIndex(m_gruppen->indexVonZeile(m_ds.currentRow()));
    }
    m_vorschauAn = vorschau;
    UpdateVorschau();
}

void TNwListDlg::gruppierungZeigen(bool an)
{
    m_grid->setVisible(!an);
    m_gruppenAnsicht->setVisible(an);
    m_gruppen->setGruppiert(an);
    if (an && m_ds.isOpen()) {
        m_ds.fetchAll();
        m_gruppen->neuAufbauen();
        m_gruppenAnsicht->setCurrentIndex(m_gruppen->indexVonZeile(m_ds.currentRow()));
    }
}

void TNwListDlg::hausGeaendert()
{
    if (!m_aktualisieren)
        return;
    m_aktualisieren = false;
    m_vorgaben.onr = gewaehlt(m_haus);
    einheitenFuellen(m_vorgaben.knr);
    kontakteFuellen();
    m_aktualisieren = true;
    RefreshNachweise();
}

void TNwListDlg::zuordnungGeaendert(int index)
{
    m_zuordnungSeiten->setCurrentIndex(index);
    const bool alt = m_aktualisieren;
    m_aktualisieren = false;
    if (index == 0) {
        m_vorgaben.eig = -1;
        m_vorgaben.kontakt = -1;
    } else if (index == 1) {
        m_vorgaben.eig = 0;
        m_vorgaben.kontakt = -1;
    } else {
        m_vorgaben.kontakt = 0;
        m_vorgaben.eig = -1;
        m_vorgaben.onr = -1;
        const int vorher = gewaehlt(m_kontakt);
        m_kontakte = Nachweisauswahl::kontakte(m_db, -1);
        fuellen(m_kontakt, m_kontakte);
        waehlen(m_kontakt, vorher);
    }
    m_aktualisieren = alt;
    RefreshNachweise();
}

void TNwListDlg::zeitraumGeaendert()
{
    m_zeitraum = m_zeitraumBox->currentIndex();
    const bool sichtbar = TVars::PeriodEditsVisible(m_zeitraum);
    m_von->setVisible(sichtbar);
    m_bis->setVisible(sichtbar);
    m_bisLabel->setVisible(sichtbar);
    QString von, bis;
    QDate dv, db;
    const int haus = gewaehlt(m_haus);
    if (m_zeitraum == 4 && haus <= 0) {
        // The settlement period needs a house; without one the whole span is shown.
        dv = kLeer;
        db = kLeer;
    } else {
        TVars::PeriodToDates(m_zeitraum, 8, haus, von, bis, dv, db, m_freiVon, m_freiBis, &m_db);
    }
    const bool alt = m_aktualisieren;
    m_aktualisieren = false;
    m_von->setDate(dv.isValid() && m_zeitraum != 8 ? dv : kLeer);
    m_bis->setDate(db.isValid() && m_zeitraum != 8 ? db : kLeer);
    m_aktualisieren = alt;
    RefreshNachweise();
}

void TNwListDlg::datumGetippt()
{
    if (m_zeitraumBox->currentIndex() != 7) {
        m_zeitraumBox->blockSignals(true);
        m_zeitraumBox->setCurrentIndex(7);
        m_zeitraumBox->blockSignals(false);
        m_zeitraum = 7;
    }
    m_freiVon = m_von->date();
    m_freiBis = m_bis->date();
    RefreshNachweise();
}

// ---- The pane -------------------------------------------------------------------

void TNwListDlg::seiteLeer()
{
    m_seiten->setCurrentIndex(0);
    m_browser->setCurrentWidget(m_leer);
}

void TNwListDlg::dateiLaden(const QString& pfad)
{
    if (L::aufTextSeite(pfad)) {
        m_seiten->setCurrentIndex(1);
        Vorschauteile::textdateiZeigen(*m_tx, pfad, m_zoom);
        return;
    }
    m_seiten->setCurrentIndex(0);
    const QString endung = QFileInfo(pfad).suffix().toUpper();
    if (endung == u"PDF") {
        m_pdfView->laden(pfad);
        m_browser->setCurrentWidget(m_pdfView);
        return;
    }
    QImageReader leser(pfad);
    leser.setAutoTransform(true);
    const QImage bild = leser.canRead() ? leser.read() : QImage();
    if (!bild.isNull()) {
        m_bild->setPixmap(QPixmap::fromImage(bild));
        m_browser->setCurrentIndex(2);
        return;
    }
    m_browser->setCurrentWidget(m_keine);
}

QString TNwListDlg::zuordnungText(int row) const
{
    auto zahl = [this, row](const char* f) {
        const QVariant v = m_ds.value(row, QString::fromLatin1(f));
        return v.isNull() ? 0 : v.toInt();
    };
    const int eig = zahl("EIG"), lief = zahl("LIEF"), onr = zahl("OBJEKT"), knr = zahl("KNR");
    if (eig > 0)
        return Nachweisauswahl::text(m_eigentuemer, eig);
    if (lief > 0)
        return Nachweisauswahl::text(m_kontakte, lief);
    if (onr <= 0)
        return QStringLiteral("Zugeordnet zu allen Objekten");
    if (knr <= 0)
        return QStringLiteral("Objekt ") + Nachweisauswahl::text(m_haeuser, onr);
    const QString haus = QStringLiteral("%1").arg(onr, 3, 10, QLatin1Char('0')) + QStringLiteral(" - ");
    if (gewaehlt(m_haus) > 0)
        return haus + Nachweisauswahl::text(m_einheiten, knr);
    return haus + TVars::GetKontoBez(onr, knr, m_db);
}

int TNwListDlg::vorschauSeite() const
{
    return m_seiten->currentIndex();
}

void TNwListDlg::UpdateVorschau()
{
    if (!isVisible() || !m_vorschauAn)
        return;
    m_dokumentText.clear();
    QString zuordnung;
    if (leer() || m_ds.isEditing()) {
        seiteLeer();
    } else {
        zuordnung = zuordnungText(m_ds.currentRow());
        const QString dok = aktuellesDokument();
        if (!dok.isEmpty() && m_autoVorschau && QFileInfo::exists(dok)) {
            dateiLaden(dok);
            m_dokumentText = report::displayDocumentPath(dok, NachweisPfad);
        } else {
            seiteLeer();
        }
    }
    const bool mitDokument = !m_dokumentText.isEmpty();
    m_kopierenBtn->setEnabled(mitDokument);
    m_wiedervorlageDokBtn->setEnabled(mitDokument);
    m_bearbeitenDokBtn->setEnabled(mitDokument);
    m_vorschauBtn->setVisible(m_seiten->currentIndex() == 0);
    m_startenBtn->setVisible(m_seiten->currentIndex() == 0);
    m_zugeordnet->setText(QStringLiteral("Zugeordnet zu: ") + zuordnung);
    m_dokumentLabel->setText(QStringLiteral("Dokument: ") + m_dokumentText);
    if (!m_bemerkung->hasFocus()) {
        m_bemerkungNr = aktuelleNr();
        m_bemerkungAlt = leer() ? QString() : m_ds.value(QStringLiteral("BEMERKUNG")).toString();
        m_bemerkung->setPlainText(m_bemerkungAlt);
    }
    if (m_ds.currentRow() >= 0 && m_grid->currentIndex().row() != m_ds.currentRow())
        m_grid->selectRow(m_ds.currentRow());
    if (m_gruppiert->isChecked() && m_ds.currentRow() >= 0 && m_gruppen->zeile(m_gruppenAnsicht->currentIndex()) != m_ds.currentRow())
        m_gruppenAnsicht->setCurrentIndex(m_gruppen->indexVonZeile(m_ds.currentRow()));
}

void TNwListDlg::setAutoVorschau(bool an)
{
    m_autoVorschau = an;
    if (m_autoBox->isChecked() != an)
        m_autoBox->setChecked(an);
    if (an) {
        UpdateVorschau();
        return;
    }
    seiteLeer();
    m_tx->Clear();
    QTextCursor(m_tx->dokument().haupttext()).insertText(QStringLiteral("Vorschau ausgeschaltet."));
    m_tx->Refresh();
}

void TNwListDlg::vorschauZeigen()
{
    const QString dok = aktuellesDokument();
    if (leer() || dok.isEmpty()) {
        MsgDlg(QStringLiteral("Kein Dokument zugeordnet. Vorschau nicht möglich."), MsgKind::Information);
        return;
    }
    if (!QFileInfo::exists(dok)) {
        MsgDlg(L::kMsgVerschoben, MsgKind::Information);
        return;
    }
    dateiLaden(dok);
}

void TNwListDlg::starten()
{
    const QString fehler = L::oeffnenFehler(leer() ? QString() : aktuellesDokument());
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    if (!dateiOeffnen(aktuellesDokument()))
        MsgDlg(QStringLiteral("Für das Dokument ist keine Anwendung zugeordnet."), MsgKind::Information);
}

void TNwListDlg::dokumentBearbeiten()
{
    const QString dok = leer() ? QString() : aktuellesDokument();
    bool intern = true;
    QString programm;
    TVars::GetTextProcessor(intern, programm);
    if (!intern || !L::aufTextSeite(dok)) {
        starten();
        return;
    }
    const QString fehler = L::oeffnenFehler(dok);
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    const bool vorher = m_vorschauAn;
    m_vorschauAn = false;
    QVariantMap f{{QStringLiteral("Datei"), dok}};
    WindowRegistry::instance().open(QStringLiteral("TtxTvDlg"), f, QStringLiteral("Bearbeiten"));
    m_vorschauAn = vorher;
    UpdateVorschau();
}

void TNwListDlg::kopieren()
{
    if (m_tx->SelLength() == 0) {
        MsgDlg(QStringLiteral("Bitte zuerst mit der Maus einen Text aus der Dokumentvorschau markieren."), MsgKind::Information);
        return;
    }
    m_tx->Copy();
}

void TNwListDlg::setZoom(int prozent)
{
    m_zoom = prozent;
    m_tx->setZoomFactor(prozent);
    m_zoomBtn->setText(QString::number(prozent) + u'%');
}

// ---- Records ----------------------------------------------------------------------

bool TNwListDlg::leer() const
{
    return !m_ds.isOpen() || m_ds.isEmpty() || m_ds.currentRow() < 0;
}

int TNwListDlg::aktuelleNr() const
{
    return leer() ? 0 : m_ds.value(QStringLiteral("NR")).toInt();
}

QString TNwListDlg::aktuellesDokument() const
{
    return m_ds.value(QStringLiteral("DOKUMENT")).toString();
}

Nachweislisten TNwListDlg::listen() const
{
    return {m_haeuser, m_eigentuemer, m_kontakte, m_bearbeiterListe};
}

TNWDlg::Vorgabe TNwListDlg::neueVorgabe() const
{
    TNWDlg::Vorgabe v;
    v.ordnerNr = ordnerNr();
    v.gnr = m_vorgaben.gnr;
    switch (L::Zuordnung(m_zuordnung->currentIndex())) {
    case L::Zuordnung::ObjektEinheit:
        v.onr = gewaehlt(m_haus);
        v.knr = v.onr > 0 ? gewaehlt(m_einheit) : -1;
        break;
    case L::Zuordnung::Eigentuemer:
        v.eig = gewaehlt(m_eig);
        break;
    case L::Zuordnung::Kontakt:
        v.lief = gewaehlt(m_kontakt);
        v.onr = m_vorgaben.onr > 0 ? m_vorgaben.onr : -1;
        break;
    }
    return v;
}

void TNwListDlg::editorZeigen(bool neuerSatz, int nr)
{
    const bool vorher = m_vorschauAn;
    m_vorschauAn = false;
    TNWDlg dlg(m_db, m_ds, listen(), !isVisible(), isVisible() ? static_cast<QWidget*>(this) : parentWidget());
    if (neuerSatz) {
        dlg.NewNachweis(neueVorgabe());
        nr = dlg.neueNr();
    } else {
        m_ds.edit();
    }
    if (editorGeoeffnet)
        editorGeoeffnet(dlg);
    const int ergebnis = editorAusfuehren(dlg);
    m_vorschauAn = vorher;
    if (ergebnis == QDialog::Accepted || neuerSatz)
        RefreshNachweise(ergebnis == QDialog::Accepted ? nr : -1);
    UpdateVorschau();
}

void TNwListDlg::bearbeiten()
{
    if (leer()) {
        MsgDlg(L::kMsgLeer, MsgKind::Information);
        return;
    }
    if (m_ds.value(QStringLiteral("IMWEB")).toInt() == 1 && m_ds.value(QStringLiteral("SYNC")).toInt() == 1) {
        MsgDlg(L::kMsgImPortal, MsgKind::Information);
        return;
    }
    editorZeigen(false, aktuelleNr());
}

void TNwListDlg::neu()
{
    if (ordnerNr() == OrdnerbaumModell::kAlle) {
        MsgDlg(QStringLiteral("Bitte zuerst den Ordner auswählen, in dem der neue Nachweis angelegt werden soll (nicht <alle>)."),
               MsgKind::Information);
        return;
    }
    editorZeigen(true, -1);
}

bool TNwListDlg::editorAufSatz()
{
    if (leer())
        return false;
    TNWDlg dlg(m_db, m_ds, listen(), true, parentWidget());
    m_ds.edit();
    if (editorGeoeffnet)
        editorGeoeffnet(dlg);
    return editorAusfuehren(dlg) == QDialog::Accepted;
}

bool TNwListDlg::editorFuerDatei(const QString& datei, int onr)
{
    m_dm2.NWTabelleSetzen(TDM_2::NWTabelle::Nachweis, QStringLiteral(" where NR = -1"));
    m_ds.open();
    TNWDlg dlg(m_db, m_ds, listen(), true, parentWidget());
    TNWDlg::Vorgabe v;
    v.onr = gewaehlt(m_haus) > 0 ? gewaehlt(m_haus) : onr;
    v.dokument = datei;
    v.betreff = QFileInfo(datei).completeBaseName();
    dlg.NewNachweis(v);
    if (editorGeoeffnet)
        editorGeoeffnet(dlg);
    return editorAusfuehren(dlg) == QDialog::Accepted;
}

void TNwListDlg::loeschenEinzeln()
{
    if (L::eintragLoeschen(m_db, m_ds)) {
        const int nr = aktuelleNr();
        const bool bleibt = m_ds.value(QStringLiteral("IMWEB")).toInt() == 1;
        RefreshNachweise(bleibt ? nr : -1);
    }
}

void TNwListDlg::loeschenAlle()
{
    if (L::alleLoeschen(m_db, m_ds))
        RefreshNachweise();
}

void TNwListDlg::portalEinzeln()
{
    if (leer())
        return;
    const int nr = aktuelleNr();
    L::nurPortalLoeschen(m_db, {nr});
    RefreshNachweise(nr);
}

void TNwListDlg::portalAlle()
{
    if (leer())
        return;
    m_ds.fetchAll();
    QList<int> nummern;
    for (int r = 0; r < m_ds.recordCount(); ++r)
        nummern << m_ds.value(r, QStringLiteral("NR")).toInt();
    const int nr = aktuelleNr();
    L::nurPortalLoeschen(m_db, nummern);
    RefreshNachweise(nr);
}

void TNwListDlg::wiedervorlage()
{
    if (m_seiten->currentIndex() == 1) {
        wiedervorlageMitDokument();
        return;
    }
    if (leer()) {
        MsgDlg(L::kMsgLeer, MsgKind::Information);
        return;
    }
    if (MsgDlg(QStringLiteral("Sie erzeugen eine Kopie des ausgewählten Nachweises zur Wiedervorlage. Fortfahren?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    const int neu = L::satzKopieren(m_db, aktuelleNr(), QDateTime::currentDateTime());
    RefreshNachweise(neu);
    if (aktuelleNr() == neu && neu > 0)
        editorZeigen(false, neu);
}

void TNwListDlg::wiedervorlageMitDokument()
{
    if (leer()) {
        MsgDlg(L::kMsgLeer, MsgKind::Information);
        return;
    }
    if (MsgDlg(QStringLiteral("Sie erzeugen eine Kopie des ausgewählten Nachweises und Dokuments zur Wiedervorlage. Fortfahren?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    const int neu = L::satzMitDokumentKopieren(m_db, aktuelleNr(), QDateTime::currentDateTime());
    if (neu <= 0)
        return;
    RefreshNachweise(neu);
    dokumentBearbeiten();
}

void TNwListDlg::inTerminliste()
{
    if (leer()) {
        MsgDlg(L::kMsgLeer, MsgKind::Information);
        return;
    }
    if (!m_terminDlg)
        m_terminDlg = new TNachweisInTerminDlg(this);
    m_terminDlg->setBetreff(m_ds.value(QStringLiteral("BETREFF")).toString());
    if (terminDlgAusfuehren ? terminDlgAusfuehren(*m_terminDlg) != QDialog::Accepted : m_terminDlg->exec() != QDialog::Accepted)
        return;
    // Managing appointments in Outlook cannot be switched on here; a stored setting counts as off.
    NachweisTermin t;
    t.beginn = m_terminDlg->beginn();
    t.betreff = m_ds.value(QStringLiteral("BETREFF")).toString();
    t.knr = m_ds.value(QStringLiteral("KNR")).toInt();
    t.onr = m_ds.value(QStringLiteral("OBJEKT")).toInt();
    t.notiz = m_ds.value(QStringLiteral("BEMERKUNG")).toString();
    t.mitarbeiterId = Vars ? Vars->AktMitarbeiterID : 0;
    nachweisAlsTermin(m_db, t);
}

void TNwListDlg::senden(int ausgabeArt)
{
    if (leer()) {
        MsgDlg(L::kMsgLeer, MsgKind::Information);
        return;
    }
    if (ausgabeArt == Briefkontext::kFax && !(Vars && Vars->FaxMoeglich)) {
        MsgDlg(QStringLiteral("Faxen nicht möglich. In den Verwalter-Stammdaten wurde noch kein Fax-Server konfiguriert."),
               MsgKind::Information);
        return;
    }
    if (!Main_DM)
        return;
    NachweisVersandSatz satz;
    satz.knr = m_ds.value(QStringLiteral("KNR")).toInt();
    satz.objekt = m_ds.value(QStringLiteral("OBJEKT")).toInt();
    satz.lief = m_ds.value(QStringLiteral("LIEF")).toInt();
    satz.eig = m_ds.value(QStringLiteral("EIG")).toInt();
    NachweisVersandAktuell akt;
    akt.hausFilter = gewaehlt(m_haus);
    if (Vars && Vars->AktENR > 0) {
        akt.whgNr = Vars->AktENR;
        akt.bewKnr = Vars->AktENR * 100 + 100000;
        akt.eigKnr = Vars->AktENR * 100 + 200000;
    }
    const NachweisVersand v =
        nachweisVersandVorgaben(m_db, L::Zuordnung(m_zuordnung->currentIndex()), satz, akt);
    TAnWenDlg a(*Main_DM, this);
    // Sending again makes no new evidence records.
    a.emailDlg().setNachweisSichtbar(false);
    a.faxDlg().setNachweisSichtbar(false);
    Briefkontext& k = a.kontext();
    k.ausgabeArt = ausgabeArt;
    k.empfaengerArt = v.empfaengerArt;
    k.einzelEmpfaenger = v.vorausgewaehlt;
    a.SendToRecipients(v.hausNr, v.whgNr, v.bewKnr, v.eigKnr, v.eigNr, v.kontaktNr,
                       m_ds.value(QStringLiteral("DOKUMENT")).toString(), true);
    k.einzelEmpfaenger = false;
}

void TNwListDlg::dateiordner()
{
    TDokumentenordnerDlg dlg(m_db, this);
    if (dateiordnerAusfuehren)
        dateiordnerAusfuehren(dlg);
    else
        dlg.exec();
    if (!dlg.verschoben())
        return;
    // The preview stays off while the list is read anew, then follows the current record.
    const bool vorher = m_autoVorschau;
    m_autoVorschau = false;
    RefreshNachweise(aktuelleNr());
    m_autoVorschau = vorher;
    UpdateVorschau();
}

void TNwListDlg::inAnderesArchiv()
{
    OrdnerDialogeFenster dialoge(m_db, this);
    Ordnerbefehle befehle(m_db, *m_baum, dialoge);
    const int nr = aktuelleNr();
    if (befehle.inAnderesArchiv(ordnerNr(), nr))
        RefreshNachweise(nr);
}

void TNwListDlg::baumMenue(const QPoint& pos)
{
    QMenu m(this);
    const QStringList texte = {QStringLiteral("Umbenennen"),
                               QStringLiteral("Neuen Ordner in dieser Hauptgruppe anlegen"),
                               QStringLiteral("Neue Hauptgruppe anlegen"),
                               QStringLiteral("Ordner löschen"),
                               QStringLiteral("Hauptgruppe löschen"),
                               QStringLiteral("Dokumente aus Ordner verschieben in...")};
    for (int i = 0; i < texte.size(); ++i)
        m.addAction(texte.at(i), this, Fensterteile::geschuetzt(this, [this, i] { ordnerBefehl(i); }));
    m.exec(pos);
}

void TNwListDlg::ordnerBefehl(int welcher)
{
    OrdnerDialogeFenster dialoge(m_db, this);
    Ordnerbefehle befehle(m_db, *m_baum, dialoge);
    const int auswahl = ordnerNr();
    std::optional<int> danach;
    switch (welcher) {
    case 0: danach = befehle.umbenennen(auswahl); break;
    case 1: danach = befehle.neuerOrdner(auswahl); break;
    case 2: danach = befehle.neueHauptgruppe(auswahl); break;
    case 3: danach = befehle.ordnerLoeschen(auswahl); break;
    case 4: danach = befehle.hauptgruppeLoeschen(auswahl); break;
    default: danach = befehle.dokumenteVerschieben(auswahl); break;
    }
    m_tree->expandAll();
    if (danach) {
        ordnerWaehlen(*danach);
        RefreshNachweise();
    }
}

void TNwListDlg::bemerkungSpeichern()
{
    const QString text = m_bemerkung->toPlainText();
    if (m_bemerkungNr <= 0 || text == m_bemerkungAlt)
        return;
    m_db.execute(QStringLiteral("update NACHWEIS set BEMERKUNG = :B where NR = :NR"),
                 {{QStringLiteral("B"), text}, {QStringLiteral("NR"), m_bemerkungNr}});
    m_db.commitRetaining();
    m_bemerkungAlt = text;
    m_ds.refresh();
}

namespace {
// The previews opened while the list prints ask no evidence question after an export.
class OhneNachweisFilter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* p = qobject_cast<TPreviewForm*>(o))
                p->OhneNachweis = true;
        return false;
    }
};

QString kurzesDatum(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}
}

void TNwListDlg::drucken()
{
    if (!m_ds.isOpen())
        return;
    const bool vorher = m_vorschauAn;
    m_vorschauAn = false;
    m_ds.fetchAll();
    auto zeilen = D::druckzeilen();
    for (int r = 0; r < m_ds.recordCount(); ++r)
        zeilen->append({m_ds.value(r, QStringLiteral("DATUM")), m_ds.text(r, QStringLiteral("ZEIT")), m_ds.value(r, QStringLiteral("BETREFF")),
                        zuordnungText(r), m_ds.value(r, QStringLiteral("BEARBEITER")),
                        QFileInfo(m_ds.value(r, QStringLiteral("DOKUMENT")).toString()).fileName()});
    const L::Filter f = filter();
    QString titel;
    if (f.von.isValid() && f.von == f.bis)
        titel = QStringLiteral("Dokumenten und Nachweisliste ") + kurzesDatum(f.von);
    else
        titel = QStringLiteral("Dokumenten- und Nachweisliste ") + (f.von.isValid() ? kurzesDatum(f.von) : QString())
                + QStringLiteral(" bis ") + (f.bis.isValid() ? kurzesDatum(f.bis) : QString());
    const QMap<QString, QString> texte =
        D::drucktexte(titel, m_einheit, m_haus, m_bearbeiter, m_kontakt, m_eig, m_ordnerLabel->text().mid(7));
    OhneNachweisFilter ohneNachweis;
    qApp->installEventFilter(&ohneNachweis);
    D::drucken(this, berichtDrucken, QStringLiteral("TNachwListDlg"), QStringLiteral("NW"), zeilen, texte);
    qApp->removeEventFilter(&ohneNachweis);
    m_vorschauAn = vorher;
}

void TNwListDlg::exportieren()
{
    if (!m_ds.isOpen())
        return;
    m_ds.fetchAll();
    L::exportieren(m_ds, Vars ? Vars->BasisPfad : QString());
}

// ---- Closing ----------------------------------------------------------------------

bool TNwListDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_bemerkung) {
        if (e->type() == QEvent::FocusIn)
            m_vorschauAn = false;
        else if (e->type() == QEvent::FocusOut) {
            Fensterteile::ausfuehren(this, [this] { bemerkungSpeichern(); });
            m_vorschauAn = true;
        }
    } else if (o == m_suche && e->type() == QEvent::FocusIn) {
        m_sucheEnde->show();
    }
    return QDialog::eventFilter(o, e);
}

void TNwListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_breiteAngewandt)
        return;
    // The children are laid out by now: the list gets its width, the tree its
    // own unless the window is too narrow for both, the preview the rest.
    m_breiteAngewandt = true;
    int gesamt = 0;
    for (int b : m_splitter->sizes())
        gesamt += b;
    const int baumMindestens = m_splitter->widget(0)->minimumSizeHint().width();
    const int liste = std::max(kListenMindestbreite, std::min(m_listenBreite, gesamt - baumMindestens - kVorschauMindestbreite));
    const int baum = std::max(baumMindestens, std::min(kBaumBreite, gesamt - liste - kVorschauMindestbreite));
    m_splitter->setSizes({baum, liste, std::max(kVorschauMindestbreite, gesamt - baum - liste)});
}

void TNwListDlg::keyPressEvent(QKeyEvent* e)
{
    if (!D::sucheTaste(e, m_suche))
        QDialog::keyPressEvent(e);
}

void TNwListDlg::schliessen()
{
    reject();
}

void TNwListDlg::einstellungenSchreiben()
{
    TVars::SavePeriodChoice(kZeitraumSchluessel, m_zeitraum, m_von->date(), m_bis->date());
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(kAbschnitt, QStringLiteral("TXZOOM"), m_zoom);
    // A window never shown (the editor's hidden list) keeps the width it read.
    ini.writeInteger(kAbschnitt, QStringLiteral("PREV_SPLITTER"),
                     m_breiteAngewandt ? m_splitter->sizes().value(1, m_listenBreite) : m_listenBreite);
    ini.writeBool(kAbschnitt, QStringLiteral("AUTOVORSCHAU"), m_autoVorschau);
    ini.writeBool(kVoreinstellungen, QStringLiteral("NWLIST_DATEGROUP"), m_gruppiert->isChecked());
    // The position of the selected node in the tree as shown.
    int pos = 0, i = 0;
    const int gewaehlt = ordnerNr();
    for (int r = 0; r < m_baum->rowCount(); ++r) {
        const QModelIndex g = m_baum->index(r, 0);
        if (OrdnerbaumModell::nummer(g) == gewaehlt)
            pos = i;
        ++i;
        for (int k = 0; k < m_baum->rowCount(g); ++k, ++i)
            if (OrdnerbaumModell::nummer(m_baum->index(k, 0, g)) == gewaehlt)
                pos = i;
    }
    ini.writeInteger(kVoreinstellungen, QStringLiteral("DOKUMENT_TREE_IDX"), pos);
    TVars::SaveFormPos(QStringLiteral("TNwListDlg"), this);
}

void TNwListDlg::done(int r)
{
    if (m_bemerkung->hasFocus())
        bemerkungSpeichern();
    einstellungenSchreiben();
    m_ds.setFetchInPages(0);
    m_ds.close();
    m_vorgaben.neu = false;
    m_vorgaben.gnr = -1;
    QDialog::done(r);
}

void TNwListDlg::closeEvent(QCloseEvent* e)
{
    QDialog::closeEvent(e);
}

}
