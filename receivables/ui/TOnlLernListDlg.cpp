/*
 * Lists the learned texts in a table, filled page by page from a query, and lets the user edit or
 * delete them. Showing the dialog calls laden, which adds the first rows; later pages arrive
 * through the dataset's signals and are appended by the same method. Table row and dataset row
 * have the same index, and the handlers rely on it. After each change the whole list is read again
 * and a fitting row is selected.
 */
#include "receivables/ui/TOnlLernListDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "receivables/Lerndatei.h"
#include "receivables/ui/TOnlBLernBearbeitenForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace domv {

namespace {
const QString kListeLeer = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
// zeilenAnfuegen reads the columns by position (0 NR to 5 BUCHUNGSTEXT), so a new column belongs
// at the end. The left join keeps texts whose account doesn't exist; their account columns stay
// empty.
const QString kAbfrage = QStringLiteral("select a.NR, a.LERNTEXT, a.ONR, b.KNRSTR, b.KBEZ, a.BUCHUNGSTEXT from ONLBLERN a "
                                        "left join KONTEN b on (a.ONR = b.ONR) and (a.KNR = b.KNR) order by a.LERNTEXT");
}

TOnlLernListDlg::TOnlLernListDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_lerndatei(std::make_unique<Lerndatei>(db))
    , m_daten(std::make_unique<Dataset>(db, QStringLiteral("OnlLernIBQuery"), kAbfrage))
{
    // Every payer leaves a learned text: the list shows its first screen at once
    // and takes the rest on the event loop as it is read.
    m_daten->setFetchInPages(kErsteZeilen);
    // Takes the pages read later; laden itself adds the rows present when open returns.
    connect(m_daten.get(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { zeilenAnfuegen(first, last); });
    connect(m_daten.get(), &Dataset::fetchFinished, this, [this] { statusZeigen(); });
    setObjectName(QStringLiteral("OnlLernListDlg"));
    setWindowTitle(QStringLiteral("Einträge in der Lerndatei"));
    const auto knopf = [this](const QString& text, const QString& name, const QString& taste) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // Replaces the Alt shortcut that Qt derives from the & in the text; the letter stays
        // underlined as a hint.
        b->setShortcut(QKeySequence(taste));
        return b;
    };
    m_zurueck = knopf(QStringLiteral("&Zurück"), QStringLiteral("ZurueckBtn"), QStringLiteral("Ctrl+Z"));
    m_bearbeiten = knopf(QStringLiteral("&Bearbeiten"), QStringLiteral("BearbeitenBtn"), QStringLiteral("Ctrl+B"));
    m_loeschen = knopf(QStringLiteral("&Löschen"), QStringLiteral("LoeschenBtn"), QStringLiteral("Ctrl+L"));
    m_hilfe = knopf(QStringLiteral("&Hilfe"), QStringLiteral("HelpBtn"), QStringLiteral("F1"));
    m_liste = new QTableWidget(0, 4, this);
    m_liste->setObjectName(QStringLiteral("cxGridOnlLernList"));
    m_liste->setHorizontalHeaderLabels({QStringLiteral("Lerntext"), QStringLiteral("Haus"), QStringLiteral("Konto-Nr."), QStringLiteral("Konto")});
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->verticalHeader()->hide();
    m_liste->horizontalHeader()->setStretchLastSection(true);
    m_liste->setColumnWidth(0, 330);
    m_liste->setColumnWidth(1, 50);
    m_liste->setColumnWidth(2, 80);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setFrameShape(QFrame::StyledPanel);
    auto* leiste = new QHBoxLayout;
    for (QPushButton* b : {m_zurueck, m_bearbeiten, m_loeschen, m_hilfe})
        leiste->addWidget(b);
    leiste->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(leiste);
    l->addWidget(m_liste, 1);
    l->addWidget(m_status);
    setFixedSize(760, 480);
    // Comes after the default widths, so that stored column settings can override them.
    TVars::LoadGridOptions(m_liste);

    connect(m_zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_bearbeiten, &QPushButton::clicked, this, [this] { BearbeitenClick(); });
    connect(m_liste, &QTableWidget::cellDoubleClicked, this, [this] { BearbeitenClick(); });
    connect(m_loeschen, &QPushButton::clicked, this, [this] { LoeschenClick(); });
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(358); });
}

// The table still exists here: child widgets are deleted only later, in the QWidget destructor.
TOnlLernListDlg::~TOnlLernListDlg()
{
    TVars::SaveGridOptions(m_liste);
}

void TOnlLernListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    TVars::LoadFormPos(QStringLiteral("TOnlLernListDlg"), this);
    // Runs each time the dialog is shown, so the list is read afresh then.
    laden();
}

int TOnlLernListDlg::anzahl() const
{
    return m_liste->rowCount();
}

void TOnlLernListDlg::laden()
{
    // Emptied first, because the rows are inserted again from index 0. An empty result gives a
    // last row of -1, and the loop in zeilenAnfuegen doesn't run.
    m_liste->setRowCount(0);
    m_daten->open();
    zeilenAnfuegen(0, m_daten->recordCount() - 1);
    statusZeigen();
}

void TOnlLernListDlg::zeilenAnfuegen(int first, int last)
{
    const auto text = [this](int r, int spalte) { return m_daten->value(r, spalte).toString().trimmed(); };
    for (int r = first; r <= last; ++r) {
        // Rows must come in ascending order without gaps, since insertRow(r) works only up to the
        // present row count.
        m_liste->insertRow(r);
        auto* lerntext = new QTableWidgetItem(text(r, 1));
        // The first cell also carries the record number and the booking text, which has no column
        // of its own. Editing and deleting read both from there.
        lerntext->setData(Qt::UserRole, m_daten->value(r, 0));
        lerntext->setData(Qt::UserRole + 1, text(r, 5));
        m_liste->setItem(r, 0, lerntext);
        m_liste->setItem(r, 1, new QTableWidgetItem(m_daten->value(r, 2).toString()));
        m_liste->setItem(r, 2, new QTableWidgetItem(text(r, 3)));
        m_liste->setItem(r, 3, new QTableWidgetItem(text(r, 4)));
    }
}

void TOnlLernListDlg::statusZeigen()
{
    // The count appears only when reading is finished, as a number taken between two pages would
    // be too small.
    m_status->setText(QStringLiteral(" Einträge: ")
                      + (m_daten->isFetching() ? QStringLiteral("wird geladen...") : QString::number(m_liste->rowCount())));
}

void TOnlLernListDlg::BearbeitenClick()
{
    // currentRow is -1 when no cell is current, which gets the same message as an empty list.
    const int r = m_liste->currentRow();
    if (m_liste->rowCount() == 0 || r < 0) {
        MsgDlg(kListeLeer, MsgKind::Information);
        return;
    }
    const int nr = m_liste->item(r, 0)->data(Qt::UserRole).toInt();
    QString text;
    std::optional<QString> name;
    // The entry is split into the text and an optional name. Only the text is offered for editing;
    // the name goes back unchanged with the update.
    Lerndatei::teilen(m_liste->item(r, 0)->text(), text, name);
    TOnlBLernBearbeitenForm form(*m_lerndatei, this);
    form.NR = nr;
    form.setLerntext(text);
    form.setBuchungstext(m_liste->item(r, 0)->data(Qt::UserRole + 1).toString());
    if (form.exec() != QDialog::Accepted)
        return;
    {
        // The block ends the unit of work before laden reads the list again.
        UnitOfWork uow(m_db);
        m_lerndatei->bearbeiten(nr, form.lerntext(), name, form.buchungstext());
        uow.commit();
    }
    // The list is sorted by the text, so an edited entry may move. It is found again by its number
    // and not by its old row.
    laden();
    // The edited entry, read up to where it stands.
    if (m_daten->locate(QStringLiteral("NR"), nr))
        m_liste->selectRow(m_daten->currentRow());
}

void TOnlLernListDlg::LoeschenClick()
{
    QList<int> zeilen;
    for (const QModelIndex& i : m_liste->selectionModel()->selectedRows())
        zeilen << i.row();
    // The selection model gives rows in no fixed order. Sorted, the first one is the topmost,
    // which the question and the later selection use.
    std::sort(zeilen.begin(), zeilen.end());
    if (m_liste->rowCount() == 0 || zeilen.isEmpty()) {
        MsgDlg(kListeLeer, MsgKind::Information);
        return;
    }
    const QString frage = zeilen.size() == 1
                              ? QStringLiteral("Lerntext \"") + m_liste->item(zeilen.first(), 0)->text() + QStringLiteral("\" wirklich löschen?")
                              : QStringLiteral("Wollen Sie alle markierten Lerntexte wirklich löschen?");
    if (MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    // The numbers are collected before laden empties the table that holds them.
    QList<int> nummern;
    for (int z : zeilen)
        nummern << m_liste->item(z, 0)->data(Qt::UserRole).toInt();
    {
        UnitOfWork uow(m_db);
        m_lerndatei->loeschen(nummern);
        uow.commit();
    }
    laden();
    // Selects the row above the topmost deleted one: after deleting rows 4, 5 and 7 that is row 3,
    // after deleting row 0 it is row 0 again.
    const int ziel = std::max(zeilen.first() - 1, 0);
    // The target may lie beyond the first page. With 60 rows read and target 150, pages are
    // fetched until row 150 is in the table or the list ends.
    while (m_daten->isFetching() && ziel >= m_liste->rowCount())
        m_daten->fetchMore({});
    // The clamp covers a list that has become shorter than the target.
    if (m_liste->rowCount() > 0)
        m_liste->selectRow(std::clamp(ziel, 0, m_liste->rowCount() - 1));
}

}
