#include "masterdata/ui/TDataImport.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/EigentuemerListe.h"
#include "masterdata/Kontakte.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace domv {

// Named, not anonymous: the windows library is built as one unit.
namespace DataImportTeile {

constexpr int kSeiten[] = {0, 1, 2, 3, 4, 7, 9};
constexpr int kHilfe = 68;
const QString kEigentuemerSql = QStringLiteral("select * from EIGADR where EIGNR = :IEIGNR");
const QString kKontakteLeerSql = QStringLiteral("select * from LIEFERAN where KNR=-1");

int stapelIndex(int seite)
{
    for (int i = 0; i < int(std::size(kSeiten)); ++i)
        if (kSeiten[i] == seite)
            return i;
    return 0;
}

const QStringList& filterTexte()
{
    static const QStringList f = {QStringLiteral("Alle Dateien (*.*)"), QStringLiteral("dBase Datenbanken (*.dbf)"),
                                  QStringLiteral("Paradox Datenbanken (*.db)"),
                                  QStringLiteral("Textdateien (*.txt, *.csv)"), QStringLiteral("Datendateien")};
    return f;
}
const QList<QStringList>& filterMuster()
{
    static const QList<QStringList> m = {{QStringLiteral("*")}, {QStringLiteral("*.dbf")}, {QStringLiteral("*.db")},
                                         {QStringLiteral("*.txt"), QStringLiteral("*.csv")}, {QStringLiteral("*.dat")}};
    return m;
}
constexpr int kTextdateien = 3;

QLabel* text(const QString& t, QWidget* parent)
{
    auto* l = new QLabel(t, parent);
    l->setWordWrap(true);
    return l;
}

}

TDataImport::TDataImport(Dataset& eigentuemer, Dataset& kontakte, bool eigentuemerziel, int kategorie, QWidget* parent)
    : QDialog(parent)
    , Eigentuemerziel(eigentuemerziel)
    , m_eigentuemer(eigentuemer)
    , m_kontakte(kontakte)
    , m_kontakteSql(kontakte.selectSql())
    , m_eigentuemerSql(eigentuemer.selectSql())
{
    setObjectName(QStringLiteral("DataImport"));
    setWindowTitle(QStringLiteral("Assistent: Datenbank importieren"));
    // Every row of the wizard waits in this unit until "Experten beenden".
    m_einheit = std::make_unique<UnitOfWork>(ziel().database());

    auto* haupt = new QVBoxLayout(this);
    m_titel = new QLabel(this);
    m_titel->setObjectName(QStringLiteral("TitelLabel"));
    QFont f = m_titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_titel->setFont(f);
    haupt->addWidget(m_titel);
    m_seiten = new QStackedWidget(this);
    m_seiten->setObjectName(QStringLiteral("Notebook1"));
    for (int s : DataImportTeile::kSeiten)
        m_seiten->addWidget(baueSeite(s));
    haupt->addWidget(m_seiten, 1);

    auto* knoepfe = new QHBoxLayout;
    m_hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    m_hilfe->setObjectName(QStringLiteral("HilfeBtn"));
    m_zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    m_zurueck->setObjectName(QStringLiteral("ZurueckBtn"));
    m_weiter = new QPushButton(QStringLiteral("Weiter"), this);
    m_weiter->setObjectName(QStringLiteral("WeiterBtn"));
    m_abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("AbbruchBtn"));
    knoepfe->addWidget(m_hilfe);
    knoepfe->addStretch();
    knoepfe->addWidget(m_zurueck);
    knoepfe->addWidget(m_weiter);
    knoepfe->addWidget(m_abbruch);
    haupt->addLayout(knoepfe);
    // Enter moves to the next control, never presses a button by itself.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(DataImportTeile::kHilfe); });
    connect(m_zurueck, &QPushButton::clicked, this, &TDataImport::Zurueck);
    connect(m_weiter, &QPushButton::clicked, this, &TDataImport::Weiter);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);

    const IniFile ini(TVars::DomvIniFileName());
    setOrdner(ini.readString(QStringLiteral("DBIMPORT"), QStringLiteral("DIR"), QDir::rootPath()));

    // The targets open empty; the grid of page 7 shows what an import appends.
    // Their fields carry the labels of the lists' exports ("Name", "Vorname", ...).
    if (Eigentuemerziel) {
        EigentuemerListe::csvUeberschriftenSetzen(m_eigentuemer);
        m_eigentuemer.close();
        m_eigentuemer.setSelectSql(DataImportTeile::kEigentuemerSql);
        m_eigentuemer.clearParams();
        m_eigentuemer.open();
    } else {
        Kontakte::csvUeberschriftenSetzen(m_kontakte);
        m_kontakte.close();
        m_kontakte.setSelectSql(DataImportTeile::kKontakteLeerSql);
        m_kontakte.open();
        m_kategorie->addItems(Vars ? Vars->KategorListe : QStringList());
        m_kategorie->setCurrentIndex(std::clamp(kategorie, 0, std::max(0, m_kategorie->count() - 1)));
    }
    m_kategorie->setVisible(!Eigentuemerziel);
    m_kategorieLabel->setVisible(!Eigentuemerziel);
    m_importGrid->setModel(&ziel());
    ZielfelderLaden();

    setFixedSize(sizeHint().expandedTo(QSize(640, 480)));
    zeigeSeite(0);
}

TDataImport::~TDataImport()
{
    try {
        IniFile ini(TVars::DomvIniFileName());
        ini.writeString(QStringLiteral("DBIMPORT"), QStringLiteral("DIR"), m_ordner);
    } catch (...) {
        // The folder is a convenience; the import does not depend on it.
    }
    m_importGrid->setModel(nullptr);
    for (Dataset* ds : {&m_eigentuemer, &m_kontakte}) {
        if (ds->isEditing())
            ds->cancel();
        ds->close();
    }
    m_kontakte.setSelectSql(m_kontakteSql);
    m_eigentuemer.setSelectSql(m_eigentuemerSql);
    m_einheit.reset(); // rolls back what "Experten beenden" did not commit
}

Dataset& TDataImport::ziel() const
{
    return Eigentuemerziel ? m_eigentuemer : m_kontakte;
}

QWidget* TDataImport::baueSeite(int seite)
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    switch (seite) {
    case 0:
        l->addWidget(DataImportTeile::text(QStringLiteral("Willkommen beim Assistenten für den Datenimport."), w));
        l->addWidget(DataImportTeile::text(QStringLiteral("Mit diesem Assistenten übernehmen Sie Adressen aus einer Textdatei, die ein "
                                         "anderes Programm geschrieben hat, in Ihre Eigentümer- oder Kontaktliste."),
                          w));
        l->addWidget(DataImportTeile::text(QStringLiteral("Klicken Sie auf \"Weiter\", um zu beginnen."), w));
        break;
    case 1: {
        l->addWidget(DataImportTeile::text(QStringLiteral("Welche Art von Datenquelle möchten Sie importieren?"), w));
        auto* r = new QRadioButton(QStringLiteral("Textdatei"), w);
        r->setObjectName(QStringLiteral("TextdateiRadio"));
        r->setChecked(true);
        l->addWidget(r);
        l->addWidget(DataImportTeile::text(QStringLiteral("Beispiel: Name, Vorname, Strasse, PLZ, Ort"), w));
        break;
    }
    case 2: {
        l->addWidget(DataImportTeile::text(QStringLiteral("Bitte wählen Sie die Datei aus, die Sie importieren möchten."), w));
        auto* g = new QGridLayout;
        m_laufwerk = new QComboBox(w);
        m_laufwerk->setObjectName(QStringLiteral("DriveComboBox1"));
        for (const QFileInfo& d : QDir::drives())
            m_laufwerk->addItem(d.absoluteFilePath());
        m_ordnerModell = new QFileSystemModel(w);
        m_ordnerModell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
        m_ordnerModell->setRootPath(QDir::rootPath());
        m_ordnerBaum = new QTreeView(w);
        m_ordnerBaum->setObjectName(QStringLiteral("DirectoryListBox1"));
        m_ordnerBaum->setModel(m_ordnerModell);
        for (int c = 1; c < m_ordnerModell->columnCount(); ++c)
            m_ordnerBaum->hideColumn(c);
        m_ordnerBaum->header()->hide();
        m_dateien = new QListWidget(w);
        m_dateien->setObjectName(QStringLiteral("FileListBox1"));
        m_filter = new QComboBox(w);
        m_filter->setObjectName(QStringLiteral("FilterComboBox1"));
        m_filter->addItems(DataImportTeile::filterTexte());
        m_filter->setCurrentIndex(DataImportTeile::kTextdateien);
        g->addWidget(new QLabel(QStringLiteral("Laufwerk:"), w), 0, 0);
        g->addWidget(m_laufwerk, 1, 0);
        g->addWidget(new QLabel(QStringLiteral("Verzeichnis:"), w), 2, 0);
        g->addWidget(m_ordnerBaum, 3, 0);
        g->addWidget(new QLabel(QStringLiteral("Datei:"), w), 0, 1);
        g->addWidget(m_dateien, 1, 1, 3, 1);
        g->addWidget(new QLabel(QStringLiteral("Dateityp:"), w), 4, 0);
        g->addWidget(m_filter, 4, 1);
        l->addLayout(g, 1);
        connect(m_laufwerk, &QComboBox::textActivated, this, &TDataImport::setOrdner);
        connect(m_ordnerBaum, &QTreeView::clicked, this,
                [this](const QModelIndex& i) { setOrdner(m_ordnerModell->filePath(i)); });
        connect(m_filter, &QComboBox::currentIndexChanged, this, &TDataImport::dateienLaden);
        break;
    }
    case 3: {
        auto* g = new QGridLayout;
        m_feldTrenner = new QComboBox(w);
        m_feldTrenner->setObjectName(QStringLiteral("FeldTrennzeichenComboBox"));
        m_feldTrenner->addItems(DatenImport::trennzeichenListe());
        m_feldTrenner->setCurrentIndex(DatenImport::kKomma);
        m_satzTrenner = new QComboBox(w);
        m_satzTrenner->setObjectName(QStringLiteral("SatzTrennzeichenComboBox"));
        m_satzTrenner->addItems(DatenImport::trennzeichenListe());
        m_satzTrenner->setCurrentIndex(DatenImport::kEnter);
        m_ansi = new QRadioButton(QStringLiteral("Windows ANSI Umlaute"), w);
        m_ansi->setObjectName(QStringLiteral("AnsiRadioButton"));
        m_ansi->setChecked(true);
        m_dos = new QRadioButton(QStringLiteral("DOS ASCII Umlaute"), w);
        m_dos->setObjectName(QStringLiteral("DosRadioButton"));
        m_kategorieLabel = new QLabel(QStringLiteral("Import in Kategorie:"), w);
        m_kategorie = new QComboBox(w);
        m_kategorie->setObjectName(QStringLiteral("KategorieComboBox"));
        g->addWidget(new QLabel(QStringLiteral("Feld-Trennzeichen::"), w), 0, 0);
        g->addWidget(m_feldTrenner, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Datensatz-Trennzeichen:"), w), 1, 0);
        g->addWidget(m_satzTrenner, 1, 1);
        g->addWidget(m_ansi, 0, 2);
        g->addWidget(m_dos, 1, 2);
        g->addWidget(m_kategorieLabel, 2, 0);
        g->addWidget(m_kategorie, 2, 1);
        l->addLayout(g);
        m_vorschau = new QTableWidget(DatenImport::kVorschauZeilen + 1, DatenImport::kVorschauSpalten, w);
        m_vorschau->setObjectName(QStringLiteral("VorschauGrid"));
        m_vorschau->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->addWidget(m_vorschau, 1);
        connect(m_feldTrenner, &QComboBox::currentIndexChanged, this, &TDataImport::VorschauLaden);
        connect(m_satzTrenner, &QComboBox::currentIndexChanged, this, &TDataImport::VorschauLaden);
        connect(m_dos, &QRadioButton::toggled, this, &TDataImport::VorschauLaden);
        break;
    }
    case 4: {
        auto* g = new QGridLayout;
        m_ziel = new QListWidget(w);
        m_ziel->setObjectName(QStringLiteral("ZielListBox"));
        m_quelle = new QListWidget(w);
        m_quelle->setObjectName(QStringLiteral("QuellListBox"));
        m_paare = new QListWidget(w);
        m_paare->setObjectName(QStringLiteral("PaarListBox"));
        m_hinzu = new QPushButton(QStringLiteral("Hinzufügen"), w);
        m_hinzu->setObjectName(QStringLiteral("HinzufuegenBtn"));
        m_entfernen = new QPushButton(QStringLiteral("Entfernen"), w);
        m_entfernen->setObjectName(QStringLiteral("EntfernenBtn"));
        g->addWidget(new QLabel(QStringLiteral("Felder der DOMVIRA Datenbank:"), w), 0, 0);
        g->addWidget(new QLabel(QStringLiteral("Felder der Datenquelle:"), w), 0, 1);
        g->addWidget(m_ziel, 1, 0);
        g->addWidget(m_quelle, 1, 1);
        auto* k = new QHBoxLayout;
        k->addWidget(m_hinzu);
        k->addWidget(m_entfernen);
        k->addStretch();
        g->addLayout(k, 2, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("kombiniere Feld\tmit folgendem Feld"), w), 3, 0, 1, 2);
        g->addWidget(m_paare, 4, 0, 1, 2);
        l->addLayout(g, 1);
        connect(m_hinzu, &QPushButton::clicked, this, &TDataImport::Hinzufuegen);
        connect(m_entfernen, &QPushButton::clicked, this, &TDataImport::Entfernen);
        break;
    }
    case 7:
        l->addWidget(DataImportTeile::text(QStringLiteral("Diese Datensätze werden importiert: "), w));
        m_importGrid = new QTableView(w);
        m_importGrid->setObjectName(QStringLiteral("ImportGrid"));
        l->addWidget(m_importGrid, 1);
        break;
    case 9: {
        l->addWidget(DataImportTeile::text(QStringLiteral("Datenübernahme..."), w));
        m_fertig = DataImportTeile::text(QString(), w);
        m_fertig->setObjectName(QStringLiteral("FertigLabel"));
        l->addWidget(m_fertig);
        m_beenden = new QPushButton(QStringLiteral("Experten beenden"), w);
        m_beenden->setObjectName(QStringLiteral("BeendenBtn"));
        l->addWidget(m_beenden, 0, Qt::AlignLeft);
        l->addStretch();
        connect(m_beenden, &QPushButton::clicked, this, &QDialog::accept);
        break;
    }
    }
    if (seite != 2 && seite != 3 && seite != 4 && seite != 7)
        l->addStretch();
    return w;
}

void TDataImport::zeigeSeite(int seite)
{
    static const QHash<int, QString> titel = {{0, QStringLiteral("Willkommen")},
                                             {1, QStringLiteral("DataBaseTyp")},
                                             {2, QStringLiteral("ChooseFile")},
                                             {3, QStringLiteral("TXTDelimeter")},
                                             {4, QStringLiteral("FeldPaare")},
                                             {7, QStringLiteral("Vorschau")},
                                             {9, QStringLiteral("Ready")}};
    m_seite = seite;
    m_seiten->setCurrentIndex(DataImportTeile::stapelIndex(seite));
    m_titel->setText(titel.value(seite));
    m_zurueck->setVisible(seite != 0 && seite != 9);
    m_weiter->setVisible(seite != 9);
    m_abbruch->setVisible(seite != 9);
    m_hilfe->setVisible(seite != 9);
}

void TDataImport::setOrdner(const QString& ordner)
{
    m_ordner = QDir::cleanPath(ordner.isEmpty() ? QDir::rootPath() : ordner);
    if (m_ordnerModell) {
        const QModelIndex i = m_ordnerModell->index(m_ordner);
        m_ordnerBaum->setCurrentIndex(i);
        m_ordnerBaum->scrollTo(i);
    }
    dateienLaden();
}

void TDataImport::dateienLaden()
{
    if (!m_dateien)
        return;
    m_dateien->clear();
    const int f = std::clamp(m_filter->currentIndex(), 0, int(DataImportTeile::filterMuster().size()) - 1);
    m_dateien->addItems(QDir(m_ordner).entryList(DataImportTeile::filterMuster()[f], QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void TDataImport::setDatei(const QString& name)
{
    const auto treffer = m_dateien->findItems(name, Qt::MatchExactly);
    if (!treffer.isEmpty())
        m_dateien->setCurrentItem(treffer.front());
}

QString TDataImport::datei() const
{
    // Chosen is what is selected: focus alone makes an entry current, not chosen.
    const QListWidgetItem* i = m_dateien->currentItem();
    return i && i->isSelected() ? QDir(m_ordner).filePath(i->text()) : QString();
}

DatenImport::Format TDataImport::format() const
{
    DatenImport::Format f;
    f.feld = DatenImport::TrennzeichenZeichen(m_feldTrenner->currentText());
    f.satz = DatenImport::TrennzeichenZeichen(m_satzTrenner->currentText());
    f.dos = m_dos->isChecked();
    return f;
}

void TDataImport::ZielfelderLaden()
{
    m_zielfelder = DatenImport::zielfelder(ziel());
    m_ziel->clear();
    m_ziel->addItems(m_zielfelder);
    Zuordnung = QVector<int>(m_zielfelder.size() + 1, -1);
}

void TDataImport::VorschauLaden()
{
    if (!m_vorschau || m_seite < 3)
        return;
    m_vorschau->clearContents();
    m_vorschau->setColumnCount(DatenImport::kVorschauSpalten);
    QFile f(datei());
    if (!f.open(QIODevice::ReadOnly)) {
        MsgDlg(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(QDir::toNativeSeparators(datei())),
               MsgKind::Warning);
        m_quellfelder.clear();
        return;
    }
    QList<QStringList> zeilen;
    try {
        zeilen = DatenImport::vorschau(f.read(DatenImport::kVorschauBytes), format());
    } catch (const DatenImport::Fehler& e) {
        MsgDlg(e.text(), MsgKind::Warning);
    }
    int spalten = 1;
    for (int r = 0; r < zeilen.size(); ++r) {
        spalten = std::max(spalten, int(zeilen[r].size()));
        for (int c = 0; c < zeilen[r].size(); ++c)
            m_vorschau->setItem(r, c, new QTableWidgetItem(zeilen[r][c].left(255)));
    }
    m_vorschau->setColumnCount(spalten);
    m_quellfelder = zeilen.isEmpty() ? QStringList() : zeilen.front();
}

void TDataImport::ZuordnungVorbereiten()
{
    if (datei() == m_vorbereitet)
        return;
    m_vorbereitet = datei();
    ZielfelderLaden();
    m_paare->clear();
    m_quelle->clear();
    m_quelle->addItems(m_quellfelder);
}

void TDataImport::Hinzufuegen()
{
    QListWidgetItem* z = m_ziel->currentItem();
    QListWidgetItem* q = m_quelle->currentItem();
    if (!z || !q || !z->isSelected() || !q->isSelected() || z->text().isEmpty() || q->text().isEmpty()) {
        MsgDlg(QStringLiteral("Bitte wählen Sie jeweils ein Feld aus, das Sie kombinieren möchten."), MsgKind::Information);
        return;
    }
    const int zi = m_ziel->row(z);
    const int qi = m_quelle->row(q);
    auto* paar = new QListWidgetItem(z->text() + u'\t' + q->text(), m_paare);
    paar->setData(Qt::UserRole, zi);
    paar->setData(Qt::UserRole + 1, qi);
    Zuordnung[zi + 1] = qi;
    // Blank, so that neither can be paired twice.
    z->setText(QString());
    q->setText(QString());
    m_ziel->clearSelection();
    m_quelle->clearSelection();
}

void TDataImport::Entfernen()
{
    QListWidgetItem* p = m_paare->currentItem();
    if (!p || !p->isSelected()) {
        MsgDlg(QStringLiteral("Bitte wählen Sie ein Paar zum Entfernen aus."), MsgKind::Information);
        return;
    }
    const int zi = p->data(Qt::UserRole).toInt();
    const int qi = p->data(Qt::UserRole + 1).toInt();
    m_ziel->item(zi)->setText(m_zielfelder.value(zi));
    m_quelle->item(qi)->setText(m_quellfelder.value(qi));
    Zuordnung[zi + 1] = -1;
    delete p;
}

bool TDataImport::TextImportieren()
{
    Dataset& ds = ziel();
    QFile f(datei());
    if (!f.open(QIODevice::ReadOnly)) {
        MsgDlg(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(QDir::toNativeSeparators(datei())),
               MsgKind::Warning);
        return false;
    }
    const QByteArray inhalt = f.readAll();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The grid shows the rows of this run.
    ds.close();
    ds.open();
    DatenImport::Ziel art;
    art.eigentuemer = Eigentuemerziel;
    if (!Eigentuemerziel)
        art.kategorie = m_kategorie->currentText();
    bool ok = true;
    try {
        m_zeilen = DatenImport::importieren(ds, inhalt, format(), Zuordnung, art);
    } catch (const DatenImport::Fehler& e) {
        ok = false;
        QApplication::restoreOverrideCursor();
        ds.close();
        ds.open();
        MsgDlg(e.text(), MsgKind::Error);
        return false;
    }
    QApplication::restoreOverrideCursor();
    return ok;
}

void TDataImport::Abschliessen()
{
    m_einheit->commit();
    m_einheit.reset();
    m_fertig->setText(QStringLiteral("Die Daten wurden übernommen (%1 Datensätze). Sie können den Experten nun beenden.")
                          .arg(m_zeilen));
}

void TDataImport::Weiter()
{
    switch (m_seite) {
    case 0:
        zeigeSeite(1);
        break;
    case 1:
        m_filter->setCurrentIndex(DataImportTeile::kTextdateien);
        zeigeSeite(2);
        break;
    case 2:
        if (datei().isEmpty() || !QFileInfo(datei()).isFile()) {
            MsgDlg(QStringLiteral("Bitte wählen Sie eine Datei aus."), MsgKind::Information);
            return;
        }
        zeigeSeite(3);
        VorschauLaden();
        break;
    case 3:
        zeigeSeite(4);
        ZuordnungVorbereiten();
        break;
    case 4:
        if (TextImportieren())
            zeigeSeite(7);
        break;
    case 7:
        zeigeSeite(9);
        Abschliessen();
        break;
    default:
        break;
    }
}

void TDataImport::Zurueck()
{
    switch (m_seite) {
    case 1:
        zeigeSeite(0);
        break;
    case 2:
        zeigeSeite(1);
        break;
    case 3:
        zeigeSeite(2);
        break;
    case 4:
        zeigeSeite(3);
        VorschauLaden();
        break;
    case 7:
        if (ziel().isEditing())
            ziel().cancel();
        zeigeSeite(4);
        break;
    default:
        break;
    }
}

void TDataImport::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextPrevChild(!(e->modifiers() & Qt::ShiftModifier));
        return;
    }
    QDialog::keyPressEvent(e);
}

}
