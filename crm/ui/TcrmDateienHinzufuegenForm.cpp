#include "crm/ui/TcrmDateienHinzufuegenForm.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kAbschnitt = QStringLiteral("CRM");
const QString kAnsicht = QStringLiteral("DATEI_ANSICHT_AUSW");
}

TcrmDateienHinzufuegenForm::TcrmDateienHinzufuegenForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("crmDateienHinzufuegenForm"));
    setWindowTitle(QStringLiteral("Datei hinzufügen"));
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    m_seiten = new QStackedWidget(this);
    layout->addWidget(m_seiten, 1);

    // ---- "Dateien": folders and their files ----
    auto* dateienSeite = new QWidget(m_seiten);
    auto* dl = new QVBoxLayout(dateienSeite);
    dl->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(QStringLiteral("Ansicht:"), dateienSeite));
    m_ansicht = new QComboBox(dateienSeite);
    m_ansicht->setObjectName(QStringLiteral("dxBarButtonAnsicht"));
    m_ansicht->addItems({QStringLiteral("Symbole"), QStringLiteral("Liste"), QStringLiteral("Details"), QStringLiteral("Kleine Symbole")});
    leiste->addWidget(m_ansicht);
    leiste->addSpacing(20);
    leiste->addWidget(new QLabel(QStringLiteral("Suche:"), dateienSeite));
    m_suche = new QLineEdit(dateienSeite);
    m_suche->setObjectName(QStringLiteral("dxBarEditSuche"));
    m_suche->setToolTip(QStringLiteral("Dateien suchen"));
    leiste->addWidget(m_suche, 1);
    leiste->addWidget(new QLabel(QStringLiteral("     (Teile von Dateinamen bitte mit * eingeben, z.B. angeb*.doc oder ang*.*)"), dateienSeite));
    dl->addLayout(leiste);
    auto* pfadZeile = new QHBoxLayout;
    auto* pfadText = new QLabel(QStringLiteral("&Pfad:"), dateienSeite);
    pfadZeile->addWidget(pfadText);
    m_pfad = new QLineEdit(dateienSeite);
    m_pfad->setObjectName(QStringLiteral("cxTextEditPfad"));
    m_pfad->setToolTip(QStringLiteral("Ordner oder Datei eingeben und mit der Eingabetaste öffnen"));
    m_pfad->setClearButtonEnabled(true);
    pfadText->setBuddy(m_pfad);
    pfadZeile->addWidget(m_pfad, 1);
    dl->addLayout(pfadZeile);
    auto* split = new QSplitter(dateienSeite);
    m_ordnerModell = new QFileSystemModel(this);
    m_ordnerModell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_ordnerModell->setRootPath(QDir::rootPath());
    m_ordner = new QTreeView(split);
    m_ordner->setObjectName(QStringLiteral("cxShellTreeViewOrdner"));
    m_ordner->setModel(m_ordnerModell);
    for (int c = 1; c < m_ordnerModell->columnCount(); ++c)
        m_ordner->hideColumn(c);
    m_ordner->header()->hide();
    m_dateiModell = new QFileSystemModel(this);
    m_dateiModell->setFilter(QDir::Files);
    m_dateien = new QListView(split);
    m_dateien->setObjectName(QStringLiteral("cxShellListViewDateien"));
    m_dateien->setModel(m_dateiModell);
    m_dateien->setSelectionMode(QAbstractItemView::ExtendedSelection);
    split->addWidget(m_ordner);
    split->addWidget(m_dateien);
    split->setStretchFactor(1, 1);
    dl->addWidget(split, 1);
    m_seiten->addWidget(dateienSeite);

    // ---- "Suchen": the hits ----
    auto* suchSeite = new QWidget(m_seiten);
    auto* sl = new QVBoxLayout(suchSeite);
    sl->setContentsMargins(0, 0, 0, 0);
    auto* sucheZeile = new QHBoxLayout;
    sucheZeile->addWidget(new QLabel(QStringLiteral("Suche nach Datei:"), suchSeite));
    m_sucheNach = new QLineEdit(suchSeite);
    m_sucheNach->setObjectName(QStringLiteral("cxTextEditSuche"));
    sucheZeile->addWidget(m_sucheNach, 1);
    sucheZeile->addWidget(new QLabel(QStringLiteral("(z.B. *.doc oder angebot*.*)"), suchSeite));
    m_start = new QPushButton(QStringLiteral("&Start"), suchSeite);
    m_start->setObjectName(QStringLiteral("cxButtonStart"));
    m_sucheAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), suchSeite);
    m_sucheAbbrechen->setObjectName(QStringLiteral("cxButtonSucheAbbrechen"));
    m_sucheAbbrechen->setEnabled(false);
    m_zurueck = new QPushButton(QStringLiteral("Zurück"), suchSeite);
    m_zurueck->setObjectName(QStringLiteral("cxButtonZurueck"));
    sucheZeile->addWidget(m_start);
    sucheZeile->addWidget(m_sucheAbbrechen);
    sucheZeile->addWidget(m_zurueck);
    sl->addLayout(sucheZeile);
    m_info = new QLabel(suchSeite);
    m_info->setObjectName(QStringLiteral("cxLabelInfo"));
    m_info->setWordWrap(true);
    sl->addWidget(m_info);
    m_treffer = new QTableWidget(0, 5, suchSeite);
    m_treffer->setObjectName(QStringLiteral("cxGridSuchen"));
    m_treffer->setHorizontalHeaderLabels({QStringLiteral(" "), QStringLiteral("Dateiname"), QStringLiteral("Datum"), QStringLiteral("Größe"),
                                          QStringLiteral("Pfad")});
    m_treffer->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_treffer->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_treffer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treffer->verticalHeader()->hide();
    m_treffer->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    sl->addWidget(m_treffer, 1);
    m_seiten->addWidget(suchSeite);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    m_ok = new QPushButton(QStringLiteral("Hinzufügen"), this);
    m_ok->setObjectName(QStringLiteral("cxButtonOK"));
    m_abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    m_abbrechen->setObjectName(QStringLiteral("cxButtonCancel"));
    knoepfe->addWidget(m_ok);
    knoepfe->addWidget(m_abbrechen);
    layout->addLayout(knoepfe);

    connect(m_ordner->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { ordnerZeigen(m_ordnerModell->filePath(i)); });
    connect(m_pfad, &QLineEdit::returnPressed, this, &TcrmDateienHinzufuegenForm::pfadOeffnen);
    connect(m_suche, &QLineEdit::editingFinished, this, [this] {
        if (!m_suche->text().trimmed().isEmpty() && !suchseiteAktiv())
            Suchen(m_suche->text());
    });
    connect(m_start, &QPushButton::clicked, this, [this] { Suchen(m_sucheNach->text()); });
    connect(m_sucheAbbrechen, &QPushButton::clicked, this, [this] { m_abbruch = true; });
    connect(m_zurueck, &QPushButton::clicked, this, [this] {
        m_abbruch = true;
        m_seiten->setCurrentIndex(0);
    });
    connect(m_ok, &QPushButton::clicked, this, &TcrmDateienHinzufuegenForm::hinzufuegen);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ansicht, &QComboBox::currentIndexChanged, this, &TcrmDateienHinzufuegenForm::ansichtSetzen);
    connect(m_dateien, &QListView::doubleClicked, this, &TcrmDateienHinzufuegenForm::hinzufuegen);
    connect(m_treffer, &QTableWidget::cellDoubleClicked, this, &TcrmDateienHinzufuegenForm::hinzufuegen);

    const IniFile ini(TVars::DomvIniFileName());
    m_ansicht->setCurrentIndex(qBound(0, ini.readInteger(kAbschnitt, kAnsicht, 0), 3));
    ansichtSetzen(m_ansicht->currentIndex());
    ordnerZeigen(QDir::homePath());
}

TcrmDateienHinzufuegenForm::~TcrmDateienHinzufuegenForm()
{
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(kAbschnitt, kAnsicht, m_ansicht->currentIndex());
}

void TcrmDateienHinzufuegenForm::ansichtSetzen(int ansicht)
{
    m_dateien->setViewMode(ansicht == 0 ? QListView::IconMode : QListView::ListMode);
    m_dateien->setIconSize(ansicht == 0 ? QSize(48, 48) : QSize(16, 16));
    m_dateien->setWrapping(ansicht != 2);
    m_dateien->setFlow(ansicht == 2 ? QListView::TopToBottom : QListView::LeftToRight);
    m_dateien->setResizeMode(QListView::Adjust);
}

void TcrmDateienHinzufuegenForm::ordnerZeigen(const QString& ordner)
{
    m_wurzel = ordner;
    m_pfad->setText(QDir::toNativeSeparators(ordner));
    m_dateien->setRootIndex(m_dateiModell->setRootPath(ordner));
    const QModelIndex i = m_ordnerModell->index(ordner);
    if (i.isValid() && m_ordner->currentIndex() != i) {
        m_ordner->setCurrentIndex(i);
        m_ordner->scrollTo(i);
    }
}

void TcrmDateienHinzufuegenForm::pfadOeffnen()
{
    const CrmDateienRegeln::PfadZiel z = CrmDateienRegeln::pfadAuswerten(m_pfad->text(), m_wurzel);
    if (!z.meldung.isEmpty()) {
        MsgDlg(z.meldung, MsgKind::Warning);
        // The text stays to be mended.
        m_pfad->setFocus();
        return;
    }
    ordnerZeigen(z.ordner);
    if (!z.datei.isEmpty()) {
        m_dateien->clearSelection();
        dateiMarkieren(z.datei);
        m_dateien->setFocus();
    }
}

QString TcrmDateienHinzufuegenForm::aktuellerOrdner() const
{
    return m_wurzel;
}

bool TcrmDateienHinzufuegenForm::suchseiteAktiv() const
{
    return m_seiten->currentIndex() == 1;
}

void TcrmDateienHinzufuegenForm::knoepfeSetzen(bool suchtGerade)
{
    m_sucheAbbrechen->setEnabled(suchtGerade);
    for (QPushButton* k : {m_start, m_zurueck, m_ok, m_abbrechen})
        k->setEnabled(!suchtGerade);
}

void TcrmDateienHinzufuegenForm::Suchen(const QString& suchbegriff)
{
    bool ok = false;
    const QString meldung = CrmDateienRegeln::suchbegriffPruefen(suchbegriff, ok);
    if (!meldung.isEmpty())
        MsgDlg(meldung, MsgKind::Information);
    if (!ok || m_sucht)
        return;
    if (!suchseiteAktiv()) {
        m_seiten->setCurrentIndex(1);
        m_sucheNach->setText(suchbegriff);
    }
    m_sucht = true;
    m_abbruch = false;
    knoepfeSetzen(true);
    m_info->setText(m_wurzel);
    m_treffer->setRowCount(0);
    const CrmDateienRegeln::Ergebnis e = CrmDateienRegeln::suchen(
        m_wurzel, suchbegriff.trimmed(),
        [this](const QString& ordner) {
            m_info->setText(ordner);
            QCoreApplication::processEvents();
        },
        [this] {
            QCoreApplication::processEvents();
            return m_abbruch;
        });
    m_sucht = false;
    knoepfeSetzen(false);
    QList<CrmDateienRegeln::Treffer> liste = e.treffer;
    // Newest first.
    std::stable_sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.datum > b.datum; });
    m_treffer->setRowCount(int(liste.size()));
    QFileIconProvider symbole;
    for (int r = 0; r < liste.size(); ++r) {
        const CrmDateienRegeln::Treffer& t = liste[r];
        auto* symbol = new QTableWidgetItem(symbole.icon(QFileInfo(t.pfad + t.name)), QString());
        m_treffer->setItem(r, 0, symbol);
        auto* name = new QTableWidgetItem(t.name);
        name->setData(Qt::UserRole, t.pfad + t.name);
        m_treffer->setItem(r, 1, name);
        m_treffer->setItem(r, 2, new QTableWidgetItem(t.datum.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
        auto* groesse = new QTableWidgetItem(CrmDateienRegeln::groesseText(t.groesse));
        groesse->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_treffer->setItem(r, 3, groesse);
        m_treffer->setItem(r, 4, new QTableWidgetItem(CrmDateienRegeln::pfadText(t.pfad)));
    }
    m_treffer->resizeColumnsToContents();
    if (m_treffer->rowCount() > 0)
        m_treffer->selectRow(0);
    m_info->setText(e.abgebrochen ? QStringLiteral("Gefundene Dateien: %1").arg(e.treffer.size()) : CrmDateienRegeln::infoText(e));
}

bool TcrmDateienHinzufuegenForm::dateiMarkieren(const QString& name)
{
    const QModelIndex i = m_dateiModell->index(QDir(m_wurzel).filePath(name));
    if (!i.isValid())
        return false;
    m_dateien->selectionModel()->select(i, QItemSelectionModel::Select);
    m_dateien->setCurrentIndex(i);
    return true;
}

void TcrmDateienHinzufuegenForm::hinzufuegen()
{
    QStringList dateien;
    if (suchseiteAktiv()) {
        for (const QModelIndex& i : m_treffer->selectionModel()->selectedRows(1))
            dateien << i.data(Qt::UserRole).toString();
    } else {
        for (const QModelIndex& i : m_dateien->selectionModel()->selectedIndexes())
            dateien << m_dateiModell->filePath(i);
    }
    dateien.removeDuplicates();
    if (dateien.isEmpty()) {
        MsgDlg(CrmDateienRegeln::kMsgKeineAuswahl, MsgKind::Information);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Kopien.clear();
    for (const QString& d : dateien) {
        LetzteDatei = d;
        const QString kopie = CrmDateienRegeln::kopieren(d, Zielordner);
        if (!kopie.isEmpty())
            Kopien << kopie;
    }
    QApplication::restoreOverrideCursor();
    accept();
}

void TcrmDateienHinzufuegenForm::done(int r)
{
    m_abbruch = true;
    m_treffer->setRowCount(0);
    m_seiten->setCurrentIndex(0);
    QDialog::done(r);
}

}
