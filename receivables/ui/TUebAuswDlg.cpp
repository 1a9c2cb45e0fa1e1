/*
 * Lets the user split the pending transfer orders into a lower list for the next run and an upper
 * list to leave out. LoadGrids keeps the caller's dataset and fills both tables from it; from then
 * on the tables alone hold the choice, and moving rows between them touches no data. Pressing
 * create hands the order numbers of the lower table to UeberweisungsAuswahl and, for payment-file
 * runs, checks the orders before the dialog is accepted. Deleting the batch removes the lower
 * orders in a transaction of its own and refreshes the dataset. LoadGrids has to run before either
 * action, and the dataset must outlive its use here.
 */
#include "receivables/ui/TUebAuswDlg.h"
#include "core/FormGeometry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/UeberweisungsAuswahl.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {

// Both tables are built alike, because verschieben copies rows between them column by column.
QTableWidget* liste(QWidget* parent, const QString& name)
{
    auto* t = new QTableWidget(0, UeberweisungsAuswahl::kSpalten, parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(UeberweisungsAuswahl::spaltenTitel());
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->verticalHeader()->setVisible(false);
    // The last column stays hidden from the user but travels with the row, since zeileVon reads
    // hidden columns as well.
    t->setColumnHidden(UeberweisungsAuswahl::kSpalten - 1, true);
    t->setColumnWidth(0, 80);
    t->setColumnWidth(1, 40);
    t->setColumnWidth(2, 180);
    t->setColumnWidth(3, 90);
    t->setColumnWidth(4, 30);
    t->setColumnWidth(5, 220);
    t->horizontalHeader()->setStretchLastSection(false);
    return t;
}

void zeileAnhaengen(QTableWidget* t, const QStringList& werte)
{
    const int r = t->rowCount();
    t->insertRow(r);
    // Stops at the shorter of the value list and the table. Cells without a value get no item, and
    // zeileVon reads them back as empty strings, so a row keeps its width when it is moved.
    for (int c = 0; c < werte.size() && c < t->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(werte[c]);
        if (c == 3)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(r, c, item);
    }
}

// Returns one text per column, in the column order that UeberweisungsAuswahl::laden delivered, so
// the result can be appended to the other table or passed to UeberweisungsAuswahl::anr.
QStringList zeileVon(const QTableWidget* t, int r)
{
    QStringList werte;
    for (int c = 0; c < t->columnCount(); ++c)
        werte << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return werte;
}

QToolButton* knopf(QWidget* parent, const QString& name, const QString& text, const QString& hinweis)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hinweis);
    return b;
}

}

TUebAuswDlg::TUebAuswDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UebAuswDlg"));
    setWindowTitle(QStringLiteral("Überweisungen auswählen"));

    auto* bar = new QHBoxLayout;
    m_erzeugen = Fensterteile::barButton(bar, this, QStringLiteral("ErzUebBtn"),
                                         QStringLiteral("&Alle Überweisungen aus der unteren Liste erzeugen"),
                                         QKeySequence(QStringLiteral("Ctrl+A")));
    m_loeschen = Fensterteile::barButton(bar, this, QStringLiteral("DelBtn"), QStringLiteral("Stapel &löschen"),
                                         QKeySequence(QStringLiteral("Ctrl+L")));
    auto* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Zurück"));
    auto* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);

    const QString alle = QStringLiteral("Alle Überweisungen markieren");
    const QString keine = QStringLiteral("Keine Überweisungen markieren");
    m_oben = liste(this, QStringLiteral("cxGridUebAuswGrid2"));
    m_unten = liste(this, QStringLiteral("cxGridUebAuswGrid1"));
    auto* obenA = knopf(this, QStringLiteral("SpeedButton1"), QStringLiteral("A"), alle);
    auto* obenK = knopf(this, QStringLiteral("SpeedButton2"), QStringLiteral("K"), keine);
    auto* untenA = knopf(this, QStringLiteral("UalleSButton"), QStringLiteral("A"), alle);
    auto* untenK = knopf(this, QStringLiteral("UKeineSButton"), QStringLiteral("K"), keine);
    m_einschliessen = new QPushButton(QStringLiteral("Markierte"), this);
    m_einschliessen->setObjectName(QStringLiteral("IncludeBtn"));
    m_einschliessen->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_ausschliessen = new QPushButton(QStringLiteral("Markierte"), this);
    m_ausschliessen->setObjectName(QStringLiteral("ExcludeBtn"));
    m_ausschliessen->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    // Nothing is selected at the start, so both move buttons begin disabled; the selection
    // handlers below enable them. Without setAutoDefault(false), Qt could let Return press one of
    // them.
    for (QPushButton* b : {m_einschliessen, m_ausschliessen}) {
        b->setEnabled(false);
        b->setAutoDefault(false);
    }

    auto* obenKopf = new QHBoxLayout;
    obenKopf->addWidget(new QLabel(QStringLiteral("Diese Überweisungen jetzt nicht erzeugen:"), this));
    obenKopf->addStretch(1);
    obenKopf->addWidget(obenA);
    obenKopf->addWidget(obenK);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(m_einschliessen);
    mitte->addWidget(m_ausschliessen);
    mitte->addStretch(1);
    auto* untenKopf = new QHBoxLayout;
    untenKopf->addWidget(new QLabel(QStringLiteral("Diese Überweisungen erstellen:"), this));
    untenKopf->addStretch(1);
    untenKopf->addWidget(untenA);
    untenKopf->addWidget(untenK);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(obenKopf);
    lay->addWidget(m_oben, 1);
    lay->addLayout(mitte);
    lay->addLayout(untenKopf);
    lay->addWidget(m_unten, 1);
    lay->addWidget(m_status);
    setMinimumSize(780, 565);
    setMaximumSize(kMaxFormWidth, kMaxFormHeight);
    resize(900, 600);

    connect(m_erzeugen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ErzUebBtnClick(); }));
    connect(m_loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DelBtnClick(); }));
    connect(zurueck, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(187); });
    connect(obenA, &QToolButton::clicked, m_oben, &QTableWidget::selectAll);
    connect(obenK, &QToolButton::clicked, m_oben, &QTableWidget::clearSelection);
    connect(untenA, &QToolButton::clicked, m_unten, &QTableWidget::selectAll);
    connect(untenK, &QToolButton::clicked, m_unten, &QTableWidget::clearSelection);
    // Excluding moves rows from the lower to the upper table, including moves them back down. The
    // method takes the direction from its arguments alone.
    connect(m_ausschliessen, &QPushButton::clicked, this, [this] { verschieben(m_unten, m_oben); });
    connect(m_einschliessen, &QPushButton::clicked, this, [this] { verschieben(m_oben, m_unten); });
    connect(m_unten, &QTableWidget::itemSelectionChanged, this,
            [this] { m_ausschliessen->setEnabled(!m_unten->selectionModel()->selectedRows().isEmpty()); });
    connect(m_oben, &QTableWidget::itemSelectionChanged, this,
            [this] { m_einschliessen->setEnabled(!m_oben->selectionModel()->selectedRows().isEmpty()); });
    // Runs after resize, so that a stored placement takes precedence over the default size.
    TVars::LoadFormPos(QStringLiteral("TUebAuswDlg"), this);
    TVars::ApplyVistaLook(this);
}

// The dataset is kept by pointer for AuswahlUebernehmen and DelBtnClick. Both tables are emptied
// first, so a second call replaces the lists and drops moves that were not yet handed over.
void TUebAuswDlg::LoadGrids(Dataset& auftraege)
{
    m_ds = &auftraege;
    // The rows still to be read are fetched before the split, so that the lists cover the whole
    // result of the select.
    auftraege.fetchAll();
    QList<QStringList> unten, oben;
    UeberweisungsAuswahl::laden(auftraege, unten, oben);
    for (QTableWidget* t : {m_unten, m_oben})
        t->setRowCount(0);
    for (const QStringList& z : unten)
        zeileAnhaengen(m_unten, z);
    for (const QStringList& z : oben)
        zeileAnhaengen(m_oben, z);
    statusZeigen();
}

void TUebAuswDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Cleared on showing, so that a flag from an earlier run of the same dialog object does not
    // count for this one.
    ErzeugenGedrueckt = false;
    statusZeigen();
}

// QDialog routes accept, reject and closing through done, so the window position is saved on each
// of these ways out.
void TUebAuswDlg::done(int r)
{
    TVars::SaveFormPos(QStringLiteral("TUebAuswDlg"), this);
    QDialog::done(r);
}

void TUebAuswDlg::statusZeigen()
{
    m_status->setText(QStringLiteral(" Überweisungen erstellen: ") + QString::number(m_unten->rowCount()));
}

// The order numbers come from the table rows and not from the dataset, so they reflect moves that
// are not written yet.
QList<int> TUebAuswDlg::anrUnten() const
{
    QList<int> out;
    for (int r = 0; r < m_unten->rowCount(); ++r)
        out << UeberweisungsAuswahl::anr(zeileVon(m_unten, r));
    return out;
}

void TUebAuswDlg::verschieben(QTableWidget* von, QTableWidget* nach)
{
    QList<int> rows;
    for (const QModelIndex& i : von->selectionModel()->selectedRows())
        rows << i.row();
    // The selection model returns rows in no dependable order, so they are sorted before the
    // backward walk. With rows 1 and 3 selected, row 3 goes first and row 1 keeps its position;
    // starting with row 1 would turn row 3 into row 2. The moved rows therefore arrive in the
    // target table in reverse order.
    std::sort(rows.begin(), rows.end());
    // From the last to the first, so that the positions still to come stay valid.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        zeileAnhaengen(nach, zeileVon(von, *it));
        von->removeRow(*it);
    }
    (von == m_unten ? m_ausschliessen : m_einschliessen)->setEnabled(false);
    statusZeigen();
}

void TUebAuswDlg::ErzUebBtnClick()
{
    // Set before the choice is checked, so the flag records the press itself and not its success;
    // the dialog result tells whether the choice was accepted.
    ErzeugenGedrueckt = true;
    if (AuswahlUebernehmen())
        accept();
}

// Returns true when the run may start. A false result leaves the dialog open with both lists
// unchanged, so the user can correct the choice and press again.
bool TUebAuswDlg::AuswahlUebernehmen()
{
    if (!m_ds)
        return false;
    // The choice is handed over before the completeness check, which works on the dataset. A
    // result of 0 means there is nothing to create.
    if (UeberweisungsAuswahl::uebernehmen(*m_ds, anrUnten()) == 0) {
        MsgDlg(UeberweisungsAuswahl::kMsgDrucklisteLeer, MsgKind::Information);
        return false;
    }
    // Payment files (1 and 3) need complete orders; forms (0) and QIF (2) go ahead without this
    // check.
    return Modus == 1 || Modus == 3 ? VollstaendigkeitPruefen() : true;
}

// Incomplete orders stop the run. Orders without an assignment are a matter for the user: first
// the notice, then a question with the details, and Yes lets the run continue.
bool TUebAuswDlg::VollstaendigkeitPruefen()
{
    if (!m_ds)
        return false;
    const UeberweisungsAuswahl::Pruefung p =
        UeberweisungsAuswahl::VollstaendigkeitPruefen(*m_ds, Vars ? Vars->Geldsymbol : QString(), SEPAFormat);
    switch (p.art) {
    case UeberweisungsAuswahl::Pruefung::Unvollstaendig:
        MsgDlg(p.text, MsgKind::Information);
        return false;
    case UeberweisungsAuswahl::Pruefung::OhneZuordnung:
        MsgDlg(UeberweisungsAuswahl::kMsgDTAZuordnung, MsgKind::Information);
        return MsgDlg(p.text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
    default:
        return true;
    }
}

void TUebAuswDlg::DelBtnClick()
{
    // Rows reach the tables through LoadGrids, which also sets the dataset pointer, so a lower
    // list with rows implies that the pointer used below is set.
    if (m_unten->rowCount() == 0) {
        Fensterteile::listeLeer();
        return;
    }
    if (MsgDlg(UeberweisungsAuswahl::kFrageStapelLoeschen, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    Database& db = m_ds->database();
    {
        // The transaction has its own block so that it is finished before the dataset is read
        // again. If the deletion throws, the commit and the lines after the block are skipped and
        // the list keeps its rows.
        UnitOfWork uow(db);
        UeberweisungsAuswahl::StapelLoeschen(db, anrUnten());
        uow.commit();
    }
    // Only the lower table is emptied; orders in the upper one were not part of the deletion and
    // stay listed.
    m_unten->setRowCount(0);
    m_ds->refresh();
    statusZeigen();
}

}
