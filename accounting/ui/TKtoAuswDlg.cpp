/*
 * Shows a list of accounts, flat or by tree node, and serves both for picking one account and for
 * maintaining them; the caption of the OK button decides which. The filter controls, the tree and
 * the view buttons lead to KontenLaden, which packs the current settings into a KontenFilter, lets
 * KontenListe load the dataset behind the grid and then looks for AktKNR. Callers set AktONR,
 * Auswahlart, StammKtoModus and the caption before Auswahl(), because the first load happens in
 * showEvent. A chosen row is copied into the public result fields just before the dialog accepts.
 * m_bereit is the shared guard: while it is false, changes to the controls load nothing.
 */
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/KontenListe.h"
#include "accounting/Kontenpflege.h"
#include "accounting/KontoAuswahl.h"
#include "accounting/Musterkontenrahmen.h"
#include "accounting/ui/TMKrListDlg.h"
#include "accounting/ui/TAnfangsbDlg.h"
#include "accounting/ui/TKtoEdForm.h"
#include "accounting/ui/TKtoEinAusDlg.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "core/ui/DialogBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace domv {

// The shared instance. The destructor resets it only when it points to the object being destroyed,
// so a second dialog created elsewhere leaves it alone.
SharedWindow<TKtoAuswDlg> KtoAuswDlg;

namespace {
// Not just a label: verwaltungsModus() compares the button text with this constant, so changing
// how the caption is set also changes the mode of the dialog.
const QString kZurueck = QStringLiteral("&Zurück");
const QString kAuswahl = QStringLiteral("&Auswahl");
const QString kVoreinstellungen = QStringLiteral("Voreinstellungen");
const QString kBeAltNeu = QStringLiteral("KTOAUSW_BEALTNEU");
// The order here is also the order on screen: gridEinrichten moves the columns into these places
// and hides the fields not named here.
const QStringList kSpalten = {QStringLiteral("KNRSTR"), QStringLiteral("KBEZ"), QStringLiteral("KKLASSE"),
                              QStringLiteral("KUSCHLNR1"), QStringLiteral("KBRUTTOWJ")};

// The balance column is right-aligned.
class SaldoDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call has to come first, because it fills the option from the model, including the
    // alignment, and would overwrite a value set before it.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        o->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

// Pads with zeros to three places: 7 gives "007" and 42 gives "042", while 1234 stays "1234",
// since the width is only a minimum.
QString dreistellig(int onr)
{
    return QStringLiteral("%1").arg(onr, 3, 10, QLatin1Char('0'));
}
}

// m_liste is created in the initialiser list because buildUi() already binds the grid to its
// dataset. m_bereit becomes true only as the last step, and no accounts are loaded here; that
// waits for showEvent.
TKtoAuswDlg::TKtoAuswDlg(TDM_2& dm2, QWidget* parent)
    : QDialog(parent)
    , m_dm2(dm2)
    , m_liste(std::make_unique<KontenListe>(dm2))
{
    setObjectName(QStringLiteral("KtoAuswDlg"));
    setWindowTitle(QStringLiteral("Konten"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    buildUi();
    TVars::ApplySizeRules(this, QSize(718, 538));
    resize(900, 620);
    TVars::LoadGridOptions(m_grid);
    // Read after the stored grid options were applied. Without columns there is no resize mode to
    // ask for, so fitting to the width counts as on; otherwise the mode of the first column
    // decides.
    m_autoBreite = m_grid->horizontalHeader()->count() == 0
        || m_grid->horizontalHeader()->sectionResizeMode(0) == QHeaderView::Stretch;
    knotenWaehlen(KontoAuswahl::kKnotenBetriebsausgaben);
    m_nurObjektLieferanten = Vars && Vars->NurObjektLieferanten;
    {
        // Both boxes show the same flag, one as it is and the other negated. With the signals
        // blocked, setting the start values doesn't run the toggled handlers, which write the flag
        // and reload.
        QSignalBlocker b1(m_nurObjLief);
        QSignalBlocker b2(m_alleLief);
        m_nurObjLief->setChecked(m_nurObjektLieferanten);
        m_alleLief->setChecked(!m_nurObjektLieferanten);
    }
    const int beAltNeu = IniFile(TVars::DomvIniFileName()).readInteger(kVoreinstellungen, kBeAltNeu, 0);
    QSignalBlocker b(m_personen);
    // The stored number may lie outside the three entries of the box: 7 becomes 2 and -1 becomes
    // 0. The index is later handed to the filter as it stands.
    m_personen->setCurrentIndex(std::clamp(beAltNeu, 0, 2));
    m_bereit = true;
}

// The grid lets go of the model before the dataset is closed and given back its plain select for
// one account by ONR and KNR, so the view doesn't follow these changes. The dataset belongs to
// neither the grid nor this class, which only reaches it through m_liste.
TKtoAuswDlg::~TKtoAuswDlg()
{
    if (KtoAuswDlg == this)
        KtoAuswDlg = nullptr;
    m_dm2.BankInfoListe.clear();
    Dataset& ds = konten();
    m_grid->setModel(nullptr);
    ds.close();
    ds.setTable(QStringLiteral("KONTEN"));
    ds.setSelectSql(QStringLiteral("select * from KONTEN where ONR=:IONR and KNR=:IKNR"));
    for (int c = 0; c < m_grid->horizontalHeader()->count(); ++c)
        m_grid->horizontalHeader()->setSectionResizeMode(c, m_autoBreite ? QHeaderView::Stretch : QHeaderView::Interactive);
    TVars::SaveGridOptions(m_grid);
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(kVoreinstellungen, kBeAltNeu, m_personen->currentIndex());
}

// The one dataset behind the grid, the result fields and the editors. The button handlers act on
// its current row, which is why the grid selection and this row are kept in step in buildUi.
Dataset& TKtoAuswDlg::konten()
{
    return m_liste->konten();
}

// Creates the widgets first and connects them at the end, so start values such as the checked list
// button or the combo entries don't set off a handler.
void TKtoAuswDlg::buildUi()
{
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 2);

    auto* bar = new QHBoxLayout;
    m_ok = addBarButton(bar, this, QStringLiteral("AuswahlBtn"), kAuswahl);
    m_abbruch = addBarButton(bar, this, QStringLiteral("AbbruchBtn"), QStringLiteral("A&bbruch"));
    m_bearbeitenPanel = new QWidget(this);
    m_bearbeitenPanel->setObjectName(QStringLiteral("BearbeitenPanel"));
    auto* bp = new QHBoxLayout(m_bearbeitenPanel);
    bp->setContentsMargins(12, 0, 0, 0);
    m_neu = addBarButton(bp, m_bearbeitenPanel, QStringLiteral("NeuBtn"), QStringLiteral("&Neu"));
    m_aendern = addBarButton(bp, m_bearbeitenPanel, QStringLiteral("AendernBtn"), QStringLiteral("&Ändern"));
    m_loeschen = addBarButton(bp, m_bearbeitenPanel, QStringLiteral("LoeschenBtn"), QStringLiteral("&Löschen"));
    bar->addWidget(m_bearbeitenPanel);
    m_anfangsbestand = addBarButton(bar, this, QStringLiteral("AnfangsbestandBtn"), QStringLiteral("Anfangsbestand (EB-Wert)"));
    m_anfangsbestand->setVisible(false);
    m_objekt = addBarButton(bar, this, QStringLiteral("ObjektBtn"), QStringLiteral("Objekt"));
    m_drucken = addBarButton(bar, this, QStringLiteral("DruckenBtn"), QStringLiteral("&Drucken"));
    m_musterSpeichern = addBarButton(bar, this, QStringLiteral("MusterSpeichernBtn"), QStringLiteral("&Speichern"));
    m_musterSpeichern->setToolTip(QStringLiteral("Diesen Kontenrahmen als Musterkontenrahmen speichern"));
    m_musterImportieren = addBarButton(bar, this, QStringLiteral("MusterImportierenBtn"), QStringLiteral("&Importieren"));
    m_musterImportieren->setToolTip(QStringLiteral("Musterkontenrahmen importieren"));
    m_hilfe = addBarButton(bar, this, QStringLiteral("HilfeBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    m_ansichtLabel = new QLabel(QStringLiteral("Ansicht:"), this);
    bar->addWidget(m_ansichtLabel);
    m_baumBtn = addBarButton(bar, this, QStringLiteral("BaumBtn"), QStringLiteral("Baumansicht"));
    m_listeBtn = addBarButton(bar, this, QStringLiteral("ListeBtn"), QStringLiteral("Listenansicht"));
    m_baumBtn->setCheckable(true);
    m_listeBtn->setCheckable(true);
    m_listeBtn->setChecked(true);
    main->addLayout(bar);

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Suchen:"), this));
    m_suche = new QLineEdit(this);
    m_suche->setObjectName(QStringLiteral("SuchEdit"));
    m_suche->setMaximumWidth(220);
    filter->addWidget(m_suche);
    m_alle = new QPushButton(QStringLiteral("Alle"), this);
    m_alle->setObjectName(QStringLiteral("AlleBtn"));
    m_alle->setAutoDefault(false);
    m_alle->setEnabled(false);
    filter->addWidget(m_alle);
    m_aktiv = new QComboBox(this);
    m_aktiv->setObjectName(QStringLiteral("AktivCBox"));
    m_aktiv->addItems({QStringLiteral("Aktiv"), QStringLiteral("Inaktiv")});
    filter->addWidget(m_aktiv);
    m_personen = new QComboBox(this);
    m_personen->setObjectName(QStringLiteral("BEAltNeuCBox"));
    m_personen->addItems({QStringLiteral("Alle B/E"), QStringLiteral("Aktuelle B/E"), QStringLiteral("Frühere B/E")});
    filter->addWidget(m_personen);
    m_nurObjLief = new QCheckBox(QStringLiteral("Nur Lieferanten für akt. Objekt"), this);
    m_nurObjLief->setObjectName(QStringLiteral("NurObjLiefCheckBox"));
    filter->addWidget(m_nurObjLief);
    m_alleLief = new QCheckBox(QStringLiteral("Alle Lieferanten anzeigen"), this);
    m_alleLief->setObjectName(QStringLiteral("AlleLiefCheckBox"));
    m_alleLief->setVisible(false);
    filter->addWidget(m_alleLief);
    filter->addStretch(1);
    main->addLayout(filter);

    m_splitter = new QSplitter(this);
    m_baumPanel = new QWidget(m_splitter);
    m_baumPanel->setObjectName(QStringLiteral("BaumPanel"));
    auto* tv = new QVBoxLayout(m_baumPanel);
    tv->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(m_baumPanel);
    m_tree->setObjectName(QStringLiteral("KontenTree"));
    m_tree->setHeaderHidden(true);
    std::array<QTreeWidgetItem*, KontoAuswahl::kAnzahlKnoten> items{};
    // A parent must stand before its children in knoten(), because items[eltern] is looked up
    // while the array is still being filled; a child listed earlier would find a null parent and
    // end up outside the tree. A negative eltern makes a top node. The index kept under UserRole
    // is what knotenGeklickt and knotenWaehlen read back.
    for (int n = 0; n < KontoAuswahl::kAnzahlKnoten; ++n) {
        const auto& k = KontoAuswahl::knoten()[size_t(n)];
        QTreeWidgetItem* item = k.eltern < 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(items[size_t(k.eltern)]);
        item->setText(0, QString::fromUtf8(k.caption));
        item->setData(0, Qt::UserRole, n);
        items[size_t(n)] = item;
    }
    m_tree->expandAll();
    tv->addWidget(m_tree);
    auto* rechts = new QWidget(m_splitter);
    auto* rv = new QVBoxLayout(rechts);
    rv->setContentsMargins(0, 0, 0, 0);
    m_gridLabel = new QLabel(QStringLiteral("Kontenliste"), rechts);
    m_gridLabel->setObjectName(QStringLiteral("GridLabel"));
    QFont f = m_gridLabel->font();
    f.setBold(true);
    m_gridLabel->setFont(f);
    rv->addWidget(m_gridLabel);
    m_grid = new QTableView(rechts);
    m_grid->setObjectName(QStringLiteral("KontenGrid"));
    m_grid->setModel(&konten());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_saldoDelegate = new SaldoDelegate(m_grid);
    rv->addWidget(m_grid);
    m_splitter->addWidget(m_baumPanel);
    m_splitter->addWidget(rechts);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({200, 700});
    main->addWidget(m_splitter, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setFrameShape(QFrame::StyledPanel);
    main->addWidget(m_status);

    connect(m_ok, &QPushButton::clicked, this, &TKtoAuswDlg::okClick);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_neu, &QPushButton::clicked, this, &TKtoAuswDlg::neuClick);
    connect(m_aendern, &QPushButton::clicked, this, &TKtoAuswDlg::aendernClick);
    connect(m_loeschen, &QPushButton::clicked, this, &TKtoAuswDlg::loeschenClick);
    connect(m_anfangsbestand, &QPushButton::clicked, this, &TKtoAuswDlg::anfangsbestandClick);
    connect(m_objekt, &QPushButton::clicked, this, &TKtoAuswDlg::objektClick);
    connect(m_drucken, &QPushButton::clicked, this, &TKtoAuswDlg::druckenClick);
    connect(m_musterSpeichern, &QPushButton::clicked, this, &TKtoAuswDlg::musterSpeichernClick);
    connect(m_musterImportieren, &QPushButton::clicked, this, &TKtoAuswDlg::musterImportierenClick);
    // The name prompt is held as a function object, so it can be replaced from outside;
    // musterSpeichernClick asks for the name only through it.
    nameEingeben = [this](const QString& t, const QString& l, const QString& v) { return nameAbfragen(this, t, l, v); };
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(122); });
    connect(m_baumBtn, &QPushButton::clicked, this, [this] {
        AnsichtUmschalten(true);
        KontenLaden();
    });
    connect(m_listeBtn, &QPushButton::clicked, this, [this] {
        AnsichtUmschalten(false);
        KontenLaden();
    });
    // textEdited fires for typing but not for setText() or clear(). Code that changes the search
    // text itself therefore has to call KontenLaden, as the handler of the "Alle" button and the
    // event filter do.
    connect(m_suche, &QLineEdit::textEdited, this, [this] { KontenLaden(); });
    connect(m_alle, &QPushButton::clicked, this, [this] {
        m_suche->clear();
        KontenLaden();
    });
    connect(m_aktiv, &QComboBox::currentIndexChanged, this, [this] { KontenLaden(); });
    connect(m_personen, &QComboBox::currentIndexChanged, this, [this] { KontenLaden(); });
    connect(m_nurObjLief, &QCheckBox::toggled, this, [this](bool on) {
        m_nurObjektLieferanten = on;
        KontenLaden();
    });
    connect(m_alleLief, &QCheckBox::toggled, this, [this](bool on) {
        m_nurObjektLieferanten = !on;
        KontenLaden();
    });
    // Two signals lead to the same handler: currentItemChanged covers the keyboard, itemClicked
    // also covers a click on the node that is already current. A mouse click can raise both; the
    // second call then finds the node chosen and the dataset open, and returns.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { knotenGeklickt(item); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && m_bereit)
            knotenGeklickt(item);
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { doppelklick(); });
    connect(&konten(), &QAbstractItemModel::modelReset, this, &TKtoAuswDlg::gridEinrichten);
    connect(&konten(), &QAbstractItemModel::rowsRemoved, this, &TKtoAuswDlg::statusAktualisieren);
    // Grid to dataset; the connection below runs the other way. Each side acts only when the row
    // numbers differ, which stops the two from calling each other without end. While a row is
    // being edited the dataset isn't moved, so the edit stays on its row. The connection belongs
    // to the selection model made by setModel(), so a later setModel() would need it again.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        Dataset& ds = konten();
        if (cur.isValid() && cur.row() != ds.currentRow() && !ds.isEditing())
            ds.setCurrentRow(cur.row());
    });
    connect(&konten(), &Dataset::currentChanged, this, [this](int row) {
        if (row >= 0 && m_grid->currentIndex().row() != row)
            m_grid->selectRow(row);
    });
    m_grid->installEventFilter(this);
    m_tree->installEventFilter(this);
    m_suche->installEventFilter(this);
}

// Runs on each model reset, since the columns can then be different ones. Hidden columns, order,
// widths, delegates and captions are set anew, and fields that are missing from the result are
// skipped.
void TKtoAuswDlg::gridEinrichten()
{
    Dataset& ds = konten();
    const QStringList felder = ds.fieldNames();
    for (int c = 0; c < felder.size(); ++c) {
        m_grid->setColumnHidden(c, !kSpalten.contains(felder[c], Qt::CaseInsensitive));
        m_grid->setItemDelegateForColumn(c, nullptr);
    }
    QHeaderView* h = m_grid->horizontalHeader();
    for (int i = 0; i < kSpalten.size(); ++i) {
        const int c = ds.fieldIndex(kSpalten[i]);
        // Working upwards from place 0 keeps the finished places intact: the column for place 2
        // still stands at 2 or further right, so moving it there doesn't touch 0 and 1.
        if (c >= 0)
            h->moveSection(h->visualIndex(c), i);
    }
    const int zeichen = m_grid->fontMetrics().averageCharWidth();
    const auto breite = [&](const QString& feld, int w) {
        if (const int c = ds.fieldIndex(feld); c >= 0)
            m_grid->setColumnWidth(c, w);
    };
    breite(QStringLiteral("KNRSTR"), zeichen * 10);
    breite(QStringLiteral("KBEZ"), zeichen * (m_baum ? 30 : 58));
    breite(QStringLiteral("KKLASSE"), zeichen * 5);
    breite(QStringLiteral("KUSCHLNR1"), zeichen * 24);
    breite(QStringLiteral("KBRUTTOWJ"), zeichen * 20);
    if (const int c = ds.fieldIndex(QStringLiteral("KBRUTTOWJ")); c >= 0)
        m_grid->setItemDelegateForColumn(c, m_saldoDelegate);
    // Fitting the grid's width: the name takes what the other columns leave.
    if (m_autoBreite) {
        // Resize modes stay with the column index, and KBEZ may have another index than in the
        // last result, so the modes are levelled first. Stretch then overrides the width set for
        // KBEZ above.
        for (int c = 0; c < felder.size(); ++c)
            h->setSectionResizeMode(c, QHeaderView::Interactive);
        if (const int c = ds.fieldIndex(QStringLiteral("KBEZ")); c >= 0)
            h->setSectionResizeMode(c, QHeaderView::Stretch);
    }
    // The same field carries either opening balances or current ones, depending on m_liste. That
    // switch must be set before loading, otherwise the heading belongs to the former state.
    ds.setCaption(QStringLiteral("KBRUTTOWJ"), m_liste->anfangsbestaende() ? QStringLiteral("Anfangsbestand")
                                                                            : QStringLiteral("Aktuelles WJ/OP"));
    statusAktualisieren();
}

void TKtoAuswDlg::statusAktualisieren()
{
    m_status->setText(QStringLiteral("Konten: ") + QString::number(konten().recordCount()));
}

void TKtoAuswDlg::setOKCaption(const QString& caption)
{
    m_ok->setText(caption);
}

QString TKtoAuswDlg::okCaption() const
{
    return m_ok->text();
}

// The mode isn't stored in a field but read from the caption. With "&Zurück" the dialog maintains
// accounts: "Abbruch" is hidden, a double click edits, and OK closes even with an empty list. Any
// other text means picking. The caption must not change while the dialog is open, because
// showEvent and done() use the mode to choose the name of the stored window position.
bool TKtoAuswDlg::verwaltungsModus() const
{
    return m_ok->text() == kZurueck;
}

// Sets only the two buttons. setChecked() doesn't emit clicked, so neither the view nor the list
// changes here; Auswahl() reads the tree button later to pick the starting view when Auswahlart is
// 0.
void TKtoAuswDlg::setBaumansicht(bool baum)
{
    m_baumBtn->setChecked(baum);
    m_listeBtn->setChecked(!baum);
}

void TKtoAuswDlg::setBearbeitenSichtbar(bool on)
{
    m_bearbeitenPanel->setVisible(on);
}

// The visibility of this button is also a state: showEvent passes it to m_liste, and doppelklick
// opens the opening balance while it is visible.
void TKtoAuswDlg::setAnfangsbestandSichtbar(bool on)
{
    m_anfangsbestand->setVisible(on);
    m_liste->setAnfangsbestaende(on);
}

void TKtoAuswDlg::setAlleLieferantenSichtbar(bool on)
{
    m_alleLief->setVisible(on);
}

// isVisibleTo() ignores whether the dialog itself is on screen, so the answer also holds before it
// is shown and after it has closed. A ticked but hidden box counts as false.
bool TKtoAuswDlg::alleLieferanten() const
{
    return m_alleLief->isVisibleTo(const_cast<TKtoAuswDlg*>(this)) && m_alleLief->isChecked();
}

void TKtoAuswDlg::setDruckenSichtbar(bool on)
{
    m_drucken->setVisible(on);
}

void TKtoAuswDlg::setObjektSichtbar(bool on)
{
    m_objekt->setVisible(on);
}

int TKtoAuswDlg::knoten() const
{
    return m_knoten;
}

// Marks a node without loading. auswahlKnoten may put another node in place of n, and m_knoten
// holds that result. m_bereit is switched off so that currentItemChanged is ignored, and
// afterwards gets its former value rather than true, because the constructor calls this before the
// dialog is ready.
void TKtoAuswDlg::knotenWaehlen(int n)
{
    m_knoten = KontoAuswahl::auswahlKnoten(n);
    const bool bereit = m_bereit;
    m_bereit = false;
    QTreeWidgetItemIterator it(m_tree);
    for (; *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == m_knoten) {
            m_tree->setCurrentItem(*it);
            break;
        }
    m_bereit = bereit;
}

void TKtoAuswDlg::knotenGeklickt(QTreeWidgetItem* item)
{
    if (!m_bereit || !item)
        return;
    const int n = KontoAuswahl::auswahlKnoten(item->data(0, Qt::UserRole).toInt());
    // Nothing to do if the chosen node is clicked again. If the clicked node is only mapped to the
    // chosen one, say 4 to 5 while m_knoten is 5, the second test fails and the code goes on, so
    // that the marker returns from 4 to 5.
    if (n == m_knoten && item->data(0, Qt::UserRole).toInt() == n && konten().isOpen())
        return;
    knotenWaehlen(n);
    m_suche->clear();
    KontenLaden();
}

// Changes the view only; callers follow with KontenLaden when the rows must match it. In picking
// mode the tree jumps to the node that belongs to Auswahlart, unless typKnoten answers
// kKnotenUnveraendert.
void TKtoAuswDlg::AnsichtUmschalten(bool baum)
{
    m_baum = baum;
    setBaumansicht(baum);
    // Must be read before setVisible(). The widths are set only when the tree newly appears, so a
    // splitter moved by the user survives a repeated call. With a width of 900 the grid gets 700;
    // with 400 it still gets 300.
    const bool warSichtbar = m_baumPanel->isVisibleTo(this);
    m_baumPanel->setVisible(baum);
    if (baum && !warSichtbar)
        m_splitter->setSizes({200, std::max(300, m_splitter->width() - 200)});
    if (baum && !verwaltungsModus() && Auswahlart != 0) {
        const int n = KontoAuswahl::typKnoten(Auswahlart);
        if (n != KontoAuswahl::kKnotenUnveraendert)
            knotenWaehlen(n);
    }
    if (const int c = konten().fieldIndex(QStringLiteral("KBEZ")); c >= 0)
        m_grid->setColumnWidth(c, m_grid->fontMetrics().averageCharWidth() * (baum ? 30 : 58));
}

// Prepares view, house data and title, then runs the dialog; the rows come in showEvent. With
// Auswahlart 0 the user may switch views by button, otherwise the buttons are hidden and the list
// view is used. The result is true for OK, also when maintaining accounts, and the result fields
// are then filled only if there was a current row.
bool TKtoAuswDlg::Auswahl(int seite)
{
    Seite = seite;
    m_bereit = false;
    m_tree->expandAll();
    const bool typNull = Auswahlart == 0;
    m_baumBtn->setVisible(typNull);
    m_listeBtn->setVisible(typNull);
    m_ansichtLabel->setVisible(typNull);
    AnsichtUmschalten(typNull ? m_baumBtn->isChecked() : false);
    m_bereit = true;
    // The house data and the allocation keys are fetched only when the house differs from the one
    // loaded last. Code that changes them for the same house has to reload them itself, as the
    // import does.
    if (!StammKtoModus && AktONR != m_liste->geladenesHaus()) {
        m_liste->hausLaden(AktONR);
        m_hausCaption = KontenListe::hausBeschriftung(m_liste->database(), AktONR);
        if (Vars)
            Vars->LoadUmlageschluessel(AktONR, false, m_liste->database());
    }
    // A title with this beginning was set by the caller and is kept. The title matters beyond the
    // window: druckenClick prints it as the house line of the report.
    if (!windowTitle().startsWith(QStringLiteral("Individuelle Nutzerwechselgebühr"))) {
        if (KontaktEditorOffen)
            setWindowTitle(QStringLiteral("Konten Haus ") + dreistellig(AktONR));
        else if (!StammKtoModus)
            setWindowTitle(m_hausCaption);
    }
    return exec() == QDialog::Accepted;
}

// Settles what depends on the caption and on StammKtoModus, which callers set after construction.
// The opening balance switch must be passed on before KontenLaden, because gridEinrichten takes
// the column heading from it.
void TKtoAuswDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    TVars::ApplyVistaLook(this);
    m_aktiv->setVisible(!StammKtoModus);
    if (verwaltungsModus()) {
        TVars::LoadFormPos(QStringLiteral("TKtoAuswDlg2"), this);
        m_abbruch->setVisible(false);
    } else {
        TVars::LoadFormPos(QStringLiteral("TKtoAuswDlg"), this);
        m_abbruch->setVisible(true);
    }
    if (!StammKtoModus)
        m_liste->saldenBerechnen();
    m_objekt->setVisible(!StammKtoModus && !ObjektFest);
    m_musterSpeichern->setVisible(!StammKtoModus);
    m_musterImportieren->setVisible(!StammKtoModus);
    {
        QSignalBlocker b(m_suche);
        m_suche->clear();
    }
    m_liste->setAnfangsbestaende(m_anfangsbestand->isVisibleTo(this));
    KontenLaden();
    m_grid->setFocus();
}

// The single place where the list is loaded. m_bereit is off during the work, so changes to the
// tree or the controls can't start a second load inside the first. Callers choose the row to be
// marked by setting AktKNR beforehand.
void TKtoAuswDlg::KontenLaden()
{
    if (!m_bereit)
        return;
    m_bereit = false;
    KontenFilter f;
    f.onr = AktONR;
    f.stammKto = StammKtoModus;
    f.seite = Seite;
    f.baum = m_baum;
    f.art = Auswahlart;
    f.knoten = m_knoten;
    if (!m_baum) {
        m_nurObjLief->setVisible(KontoAuswahl::zeigtLieferantenFilter(Auswahlart) && !StammKtoModus);
        const bool personen = KontoAuswahl::zeigtPersonenFilter(Auswahlart) && !StammKtoModus;
        m_personen->setVisible(personen);
        // Set only while the box is offered; in the tree view and for other values of Auswahlart
        // the filter keeps its default, whatever the hidden box shows.
        if (personen)
            f.personen = m_personen->currentIndex();
        m_gridLabel->setText(QStringLiteral("Kontenliste"));
    } else {
        m_nurObjLief->setVisible(m_knoten == KontoAuswahl::kKnotenKreditoren && !StammKtoModus);
        m_personen->setVisible(false);
        m_gridLabel->setText(KontoAuswahl::knotenBeschriftung(m_knoten));
    }
    f.suche = m_suche->text();
    m_alle->setEnabled(!f.suche.isEmpty());
    f.nurInaktive = !StammKtoModus && m_aktiv->currentIndex() == 1;
    f.nurObjektLieferanten = m_nurObjektLieferanten;
    try {
        m_liste->laden(f);
    } catch (const DbError& ex) {
        // Must be switched on again before leaving, or the guard at the top would turn away each
        // later load. It comes before the message, so the dialog is ready again once the user
        // closes it.
        m_bereit = true;
        MsgDlg(ex.message(), MsgKind::Error);
        return;
    }
    statusAktualisieren();
    // Suppliers are looked up under house 0 instead of AktONR. This applies to the creditor node
    // in the tree and to Auswahlart 14, for which neuClick also creates suppliers.
    if ((m_baum && m_knoten == KontoAuswahl::kKnotenKreditoren) || Auswahlart == 14)
        m_liste->positionieren(0, AktKNR);
    else
        m_liste->positionieren(AktONR, AktKNR);
    // A model reset drops the selection of the grid, so the row found by positionieren is marked
    // again here.
    if (konten().currentRow() >= 0)
        m_grid->selectRow(konten().currentRow());
    m_bereit = true;
}

// True means there is no row and the user has been told; callers then return without a message of
// their own.
bool TKtoAuswDlg::listeLeerMelden()
{
    if (!konten().isOpen() || konten().isEmpty()) {
        MsgDlg(Vars ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."),
               MsgKind::Information);
        return true;
    }
    return false;
}

// In picking mode an empty list keeps the dialog open with a message. When maintaining accounts
// the dialog closes in any case, and with no current row the result fields keep their former
// values.
void TKtoAuswDlg::okClick()
{
    Dataset& ds = konten();
    const bool leer = !ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0;
    if (leer && !verwaltungsModus()) {
        TaskMsgDlg(QString(), Vars ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."),
                   TaskOK, MsgKind::Information);
        return;
    }
    // In the tree the user can go to a node whose accounts don't suit Auswahlart, so the class of
    // the row is checked before it is accepted. Auswahlart 0 asks for no particular class.
    if (!leer && !verwaltungsModus() && Auswahlart != 0 && m_baum) {
        const QString fehler = KontoAuswahl::klassePruefen(Auswahlart, ds.value(QStringLiteral("KKLASSE")).toInt(),
                                                           ds.value(QStringLiteral("KNR")).toInt(),
                                                           !ds.value(QStringLiteral("RLPOS")).isNull());
        if (!fehler.isEmpty()) {
            MsgDlg(fehler, MsgKind::Information);
            return;
        }
    }
    if (!leer)
        ergebnisseUebernehmen();
    accept();
}

// Copies the current row into the public fields, so callers don't depend on the dataset after the
// dialog closes. Needs a current row; okClick makes sure of that.
void TKtoAuswDlg::ergebnisseUebernehmen()
{
    Dataset& ds = konten();
    auto v = [&](const char* f) { return ds.value(QLatin1String(f)); };
    AktKNR = v("KNR").toInt();
    KontoNrStr = v("KNRSTR").toString();
    if (KontoNrStr.isEmpty())
        KontoNrStr = TVars::KNRToStr(AktKNR);
    KontoBez = v("KBEZ").toString();
    KontoText = KontoNrStr + u' ' + KontoBez;
    SaldoText = m_liste->geldText(v("KBRUTTOWJ").toDouble());
    KontoKlasse = v("KKLASSE").toInt();
    // -1 stands for "none". Class 20 with BANKNR 3 gives 3; class 20 with a null BANKNR, or any
    // other class, gives -1. RLPos follows the same convention, which keeps a stored 0 apart from
    // null.
    BankNr = KontoKlasse == 20 && !v("BANKNR").isNull() ? v("BANKNR").toInt() : -1;
    RLPos = v("RLPOS").isNull() ? -1 : v("RLPOS").toInt();
    SEVKNR = v("SEVKNR").toInt();
    Buchungstexte.clear();
    // Empty texts are kept as well, so the list has five entries and BUTEXT1 to BUTEXT5 stand at 0
    // to 4.
    for (int i = 1; i <= 5; ++i)
        Buchungstexte << ds.value(QStringLiteral("BUTEXT%1").arg(i)).toString();
    if (AktKNR < 100000)
        UstVor = v("USTVOR").toDouble();
    BewohnerSeite = v("KBEW").toString() == QLatin1String("J");
    HDMoeglich = v("BFREI1").toString() == QLatin1String("J") || v("BHEIZ").toString() == QLatin1String("J")
        || v("IHEIZK").toInt() > 0;
}

// Also reached by Enter in the grid. The opening balance comes first, so while its button is
// visible a double click opens it even in picking mode.
void TKtoAuswDlg::doppelklick()
{
    if (m_anfangsbestand->isVisibleTo(this))
        anfangsbestandClick();
    else if (!verwaltungsModus())
        okClick();
    else
        aendernClick();
}

// Reloads and marks the account just written. KontenLaden searches under AktONR or 0, but the row
// may belong to the other one: in the list view with AktONR 7, a row with ONR 0 is found only by
// the second search with its own onr. If the filter hides the account, the previous row is marked
// instead, while AktKNR keeps the new number.
void TKtoAuswDlg::nachAenderungLaden(int onr, int knr)
{
    const int altKnr = AktKNR;
    const int altOnr = AktONR;
    AktKNR = knr;
    KontenLaden();
    if (!m_liste->positionieren(onr, knr))
        m_liste->positionieren(altOnr, altKnr);
    AktKNR = knr;
    if (konten().currentRow() >= 0)
        m_grid->selectRow(konten().currentRow());
}

// A new account needs a class. In the tree the node supplies it; in the list only Auswahlart 14
// and 15 settle it. For the others the user is told so and taken to the tree view to choose a node
// first.
void TKtoAuswDlg::neuClick()
{
    if (m_baum) {
        const QString nein = KontoAuswahl::neuAblehnung(m_knoten);
        if (!nein.isEmpty()) {
            MsgDlg(nein, MsgKind::Information);
            return;
        }
        if (m_knoten == KontoAuswahl::kKnotenKreditoren) {
            NeuerLieferant();
            return;
        }
        neuesKonto(KontoAuswahl::knoten()[size_t(m_knoten)].neueKlasse, false);
        return;
    }
    if (Auswahlart == 14) {
        NeuerLieferant();
        return;
    }
    if (Auswahlart == 15) {
        neuesKonto(27, true);
        return;
    }
    MsgDlg(KontoAuswahl::neuInListenansicht(), MsgKind::Information);
    AnsichtUmschalten(true);
    KontenLaden();
}

// A negative class means that the node has none to offer, and nothing happens. For classes 1 and
// 19 the side must be known: Seite 0 means residents, 1 means not, and any other value asks the
// user. The question comes before append(), so cancelling it leaves no new row behind.
void TKtoAuswDlg::neuesKonto(int klasse, bool nurPassiv)
{
    if (klasse < 0)
        return;
    Dataset& ds = konten();
    Database& db = ds.database();
    bool bewohner = true;
    if (klasse == 1 || klasse == 19) {
        if (Seite == 0)
            bewohner = true;
        else if (Seite == 1)
            bewohner = false;
        else {
            TKtoEinAusDlg frage(this);
            if (frage.exec() != QDialog::Accepted)
                return;
            bewohner = frage.bewohner();
        }
    }
    TKtoEdForm editor(ds, this);
    editor.StammKtoModus = StammKtoModus;
    editor.ONR = AktONR;
    editor.ObjektArt = Seite;
    editor.Klasse = klasse;
    editor.AktivPassivZeigen = false;
    editor.BewohnerSeite = bewohner;
    if (nurPassiv) {
        editor.setPassiv(true);
        editor.setAktivErlaubt(false);
    }
    ds.append();
    if (!editor.Neu())
        return; // the editor cancelled the row; nothing was written
    speichernBestaetigen(db, ds, QStringLiteral("Neu"));
}

// The editor posted the row: commit it (a failure is undone and reported) and show it.
void TKtoAuswDlg::speichernBestaetigen(Database& db, Dataset& ds, const QString& caption)
{
    // Taken before the reload, which replaces the rows and with them the current one.
    const int onr = ds.value(QStringLiteral("ONR")).toInt();
    const int knr = ds.value(QStringLiteral("KNR")).toInt();
    try {
        db.commitRetaining();
    } catch (const DbError& ex) {
        db.rollbackRetaining();
        MsgDlg(befehlFehlgeschlagenText(caption, ex.message()), MsgKind::Error);
    }
    // Runs after a failure too, so that the grid shows what is stored after the rollback and not
    // the rejected input.
    nachAenderungLaden(onr, knr);
}

// The map works in both directions: it carries the presets into the window and brings back
// LIEFKNR. Putting that number into AktKNR makes KontenLaden mark the new supplier.
void TKtoAuswDlg::NeuerLieferant()
{
    QVariantMap f{{QStringLiteral("NeuerKontakt"), true}, {QStringLiteral("ONR"), AktONR}};
    if (!WindowRegistry::instance().open(QStringLiteral("TLiefEdDlg"), f, QStringLiteral("Neuer Lieferant")))
        return;
    AktKNR = f.value(QStringLiteral("LIEFKNR")).toInt();
    KontenLaden();
}

void TKtoAuswDlg::aendernClick()
{
    if (listeLeerMelden())
        return;
    Dataset& ds = konten();
    const int klasse = ds.value(QStringLiteral("KKLASSE")).toInt();
    // A text here means that this class isn't edited in the account editor. It is put as a
    // question: "Ja" opens the DATEV assignment instead, and in both cases the method ends without
    // touching the row.
    const QString nein = KontoAuswahl::aendernAblehnung(klasse);
    if (!nein.isEmpty()) {
        if (MsgDlg(nein, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes) {
            QVariantMap f{{QStringLiteral("KNRSTR"), ds.value(QStringLiteral("KNRSTR"))},
                          {QStringLiteral("KBEZ"), ds.value(QStringLiteral("KBEZ"))},
                          {QStringLiteral("Bewohner"), klasse == 60},
                          {QStringLiteral("AlleSichtbar"), klasse == 60 || klasse == 62},
                          {QStringLiteral("KNR"), ds.value(QStringLiteral("KNR"))},
                          {QStringLiteral("ONR"), AktONR}};
            WindowRegistry::instance().open(QStringLiteral("TDatevBEDlg"), f, QStringLiteral("DATEV-Konto zuordnen"));
        }
        return;
    }
    TKtoEdForm editor(ds, this);
    editor.StammKtoModus = StammKtoModus;
    editor.ONR = AktONR;
    editor.ObjektArt = Seite;
    editor.Klasse = klasse;
    editor.BewohnerSeite = ds.value(QStringLiteral("KBEW")).toString() == QLatin1String("J");
    // An account with RLPOS set can't be switched to active, and class 64 can't be switched to
    // passive.
    editor.setAktivErlaubt(ds.value(QStringLiteral("RLPOS")).isNull());
    editor.setPassivErlaubt(klasse != 64);
    if (editor.Bearbeiten())
        speichernBestaetigen(ds.database(), ds, QStringLiteral("Ändern"));
}

// The check comes before the question, so the user is never asked about an account that can't be
// deleted. The account data is read from the row beforehand, since the check and the question both
// use it. The list isn't reloaded; only the count in the status line is renewed.
void TKtoAuswDlg::loeschenClick()
{
    if (listeLeerMelden())
        return;
    Dataset& ds = konten();
    Kontenpflege pflege(ds.database());
    const Kontenpflege::Konto k = Kontenpflege::ausZeile(ds);
    try {
        const QString nein = pflege.loeschPruefung(k, StammKtoModus);
        if (!nein.isEmpty()) {
            MsgDlg(nein, MsgKind::Information);
            return;
        }
        if (MsgDlg(Kontenpflege::loeschFrage(k), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            return;
        pflege.loeschen(ds);
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Löschen"), ex.message()), MsgKind::Error);
    }
    statusAktualisieren();
}

void TKtoAuswDlg::anfangsbestandClick()
{
    if (listeLeerMelden())
        return;
    Dataset& ds = konten();
    if (ds.value(QStringLiteral("KNR")).toInt() == 98000) {
        MsgDlg(QStringLiteral("Die Anfangsbestand/Saldovorträge werden automatisch auf dieses Konto gebucht. Bitte ein "
                              "anderes Konto auswählen."),
               MsgKind::Information);
        return;
    }
    AktKNR = ds.value(QStringLiteral("KNR")).toInt();
    // The house comes from the row and not from AktONR, because nachAenderungLaden searches by the
    // row's own key.
    const int onr = ds.value(QStringLiteral("ONR")).toInt();
    TAnfangsbDlg dlg(ds, this);
    if (dlg.exec() == QDialog::Accepted)
        nachAenderungLaden(onr, AktKNR);
}

void TKtoAuswDlg::objektClick()
{
    if (!TVars::hasHausPicker()) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Objekt")), MsgKind::Information);
        return;
    }
    // The picker gets a copy and writes its choice into it, so cancelling leaves AktONR unchanged.
    int onr = AktONR;
    if (!TVars::pickHaus(onr))
        return;
    Database& db = m_liste->database();
    try {
        AktONR = onr;
        Seite = TVars::GetObjektArt(onr, db);
        setWindowTitle(TVars::ObjektText(onr, false, db));
        m_liste->saldenBerechnen();
        m_liste->hausLaden(onr);
        m_hausCaption = KontenListe::hausBeschriftung(db, onr);
        if (Vars)
            Vars->LoadUmlageschluessel(onr, false, db);
    } catch (const DbError& ex) {
        MsgDlg(ex.message(), MsgKind::Error);
        return;
    }
    // AktKNR is still the old number, so the same account is looked for in the new house.
    KontenLaden();
}

void TKtoAuswDlg::druckenClick()
{
    report::Berichtstexte.BerichtTitel = m_gridLabel->text();
    if (!StammKtoModus)
        report::Berichtstexte.BerichtHaus = windowTitle();
    const QString typ = StammKtoModus ? QStringLiteral("TBStammKto") : QStringLiteral("BKtoListEdDlg");
    // The report gets only a raw pointer to the rows. The lambda holds the shared pointer by
    // value, so the rows live as long as some copy of the binder does, even after this method has
    // returned.
    auto zeilen = std::make_shared<report::ReportRows>(m_liste->berichtZeilen());
    const report::ReportBinder binder = [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("KONTEN"), zeilen.get()); };
    if (berichtDrucken) {
        berichtDrucken(typ, binder);
        return;
    }
    berichtWaehlen(typ, binder, this);
}

void TKtoAuswDlg::keyPressEvent(QKeyEvent* e)
{
    // F5 and F6 switch the view also while the view buttons are hidden.
    if (e->key() == Qt::Key_F5 || e->key() == Qt::Key_F6) {
        AnsichtUmschalten(e->key() == Qt::Key_F5);
        KontenLaden();
        return;
    }
    QDialog::keyPressEvent(e);
}

// OK, "Abbruch" and closing the window all end here, so the position is stored under the name
// showEvent reads for the same mode. The box goes back to "Aktiv" for the next showing; m_bereit
// is off meanwhile, so closing doesn't load the list again.
void TKtoAuswDlg::done(int r)
{
    TVars::SaveFormPos(verwaltungsModus() ? QStringLiteral("TKtoAuswDlg2") : QStringLiteral("TKtoAuswDlg"), this);
    const bool bereit = m_bereit;
    m_bereit = false;
    m_aktiv->setCurrentIndex(0);
    m_bereit = bereit;
    QDialog::done(r);
}

// Returning true swallows the key. Without that, Enter in the search field or the grid would
// travel on to the dialog and could press its default button.
bool TKtoAuswDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == m_suche) {
        if (enter) {
            m_grid->setFocus();
            return true;
        }
        return QDialog::eventFilter(o, e);
    }
    if (o == m_grid && enter) {
        doppelklick();
        return true;
    }
    // Typing in the list or the tree starts a search with that character.
    const QString t = k->text();
    if ((o == m_grid || o == m_tree) && t.size() == 1 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = t.at(0);
        if ((c.unicode() >= 21 && c.unicode() <= 126 && c != u' ') || QStringLiteral("äöüÄÖÜß").contains(c)) {
            // The character replaces the old search text, and since the focus has moved, the next
            // ones are typed into the field itself: "b" then "a" searches for "b" and then "ba".
            // setText() doesn't emit textEdited, hence the direct call to KontenLaden.
            m_suche->setFocus();
            m_suche->setText(t);
            KontenLaden();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TKtoAuswDlg::musterSpeichernClick()
{
    if (konten().recordCount() == 0) {
        if (Vars)
            MsgDlg(Vars->MsgListeLeer, MsgKind::Information);
        return;
    }
    if (MsgDlg(Musterkontenrahmen::kMsgSpeichernHinweis, MsgKind::Information, MsgButton::OK | MsgButton::Cancel) != mrOk) {
        MsgDlg(Musterkontenrahmen::kMsgSpeichernOhneName, MsgKind::Information);
        return;
    }
    // An empty result means the prompt was cancelled; a name of blanks only is treated the same
    // way, and nothing is stored.
    const auto name = nameEingeben(QStringLiteral("Neuer Musterkontenrahmen"), QStringLiteral("Name:"), QString());
    if (!name || name->trimmed().isEmpty())
        return;
    try {
        Musterkontenrahmen(m_liste->database()).speichern(m_dm2, AktONR, *name, Land);
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Musterkontenrahmen speichern"), ex.message()), MsgKind::Error);
        return;
    }
    MsgDlg(Musterkontenrahmen::gespeichertText(*name), MsgKind::Information);
}

// Imports into the house AktONR after the user has confirmed and chosen a chart of accounts. The
// inner block ends the life of the selection dialog before the import starts, so only its number
// is carried over; -1 means nothing was chosen.
void TKtoAuswDlg::musterImportierenClick()
{
    if (MsgDlg(Musterkontenrahmen::kMsgImportFrage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    MsgDlg(Musterkontenrahmen::kMsgImportHinweis, MsgKind::Information, MsgButton::OK);
    Database& db = m_liste->database();
    int mkrnr = -1;
    {
        TMKrListDlg liste(db, this, this);
        liste.Verwalten = false;
        if (!liste.Execute()) {
            MsgDlg(Musterkontenrahmen::kMsgKeineImportiert, MsgKind::Information);
            return;
        }
        mkrnr = liste.GewaehltMKRNR;
    }
    if (mkrnr == -1)
        return;
    int anzahl = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        anzahl = Musterkontenrahmen(db).importieren(AktONR, mkrnr, Seite);
    } catch (const DbError& ex) {
        // Override cursors are stacked, so each path needs exactly one restore. It comes before
        // the message, which would otherwise appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Musterkontenrahmen importieren"), ex.message()), MsgKind::Error);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Auswahl() fetches the allocation keys only when the house changes. The import changes data
    // of the same house, so they are read again here before the list is loaded.
    if (Vars)
        Vars->LoadUmlageschluessel(AktONR, false, db);
    KontenLaden();
    MsgDlg(Musterkontenrahmen::importiertText(anzahl), MsgKind::Information);
}

}
