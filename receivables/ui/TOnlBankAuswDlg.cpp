/*
 * Lets the user mark one or more bank accounts in a grid and hands back their numbers. The grid
 * shows the bank list held by OnlineBanking itself, not a copy: moving the grid's current row
 * moves that list's current row, and the house box filters that same list. Showing the dialog
 * rebuilds the marks, and OK turns them into m_gewaehlt and ends the start mode. Cancelling leaves
 * m_gewaehlt as an earlier OK filled it, so the result of Execute() has to be looked at first.
 */
#include "receivables/ui/TOnlBankAuswDlg.h"
#include "core/FormGeometry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/OnlineBanking.h"
#include "receivables/ui/OnlineListenModell.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kAlleHaeuser = QStringLiteral("< alle Häuser >");
}

TOnlBankAuswDlg::TOnlBankAuswDlg(OnlineBanking& ob, QWidget* parent)
    : QDialog(parent)
    , m_ob(ob)
{
    setObjectName(QStringLiteral("OnlBankAuswDlg"));
    setWindowTitle(QStringLiteral("Ein oder mehrere Bankkonten auswählen"));

    auto* kopf = new QHBoxLayout;
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(380);
    m_haus->addItem(kAlleHaeuser, -1);
    m_haus->installEventFilter(this);
    m_alle = Fensterteile::knopf(this, QStringLiteral("AlleSpeedButton"), QStringLiteral("A"),
                                 QStringLiteral("Banken für alle Häuser anzeigen"));
    m_alle->setFixedWidth(28);
    // Starts disabled because no house filter is set yet; HausCBoxChange switches it from then on.
    m_alle->setEnabled(false);
    m_hausSuche = Fensterteile::hausSucheKnopf(this);
    m_hausSuche->setObjectName(QStringLiteral("HausSpeedButton"));
    kopf->addWidget(new QLabel(QStringLiteral("Haus:"), this));
    kopf->addWidget(m_haus);
    kopf->addWidget(m_hausSuche);
    kopf->addWidget(m_alle);
    kopf->addStretch(1);

    m_grid = Fensterteile::grid(this, QStringLiteral("BankencxGrid"), m_ob.bankListe());
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_modell = OnlineListenModell::bankListe(m_grid, m_ob.bankListe());
    // The row in view becomes the list's current bank; the selection of several
    // rows is the grid's own and stays when the current bank moves.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        Dataset& ds = m_ob.bankListe();
        // Grid rows and list rows are taken as the same numbers here. The comparison skips the
        // call when aufBank or FormShow has just moved the grid to the row the list already stands
        // on.
        if (i.isValid() && ds.isOpen() && i.row() != ds.currentRow())
            ds.setCurrentRow(i.row());
    });

    auto* hinweis = new QLabel(QStringLiteral("Mehrere Bankkonten mit gedrückter Strg- oder Umschalttaste markieren."), this);
    auto* knoepfe = new QHBoxLayout;
    auto* ok = Fensterteile::barButton(knoepfe, this, QStringLiteral("OKBtn"), QStringLiteral("&Auswahl"),
                                       QKeySequence(QStringLiteral("Ctrl+A")));
    auto* abbruch = Fensterteile::barButton(knoepfe, this, QStringLiteral("CancelBtn"), QStringLiteral("A&bbruch"),
                                            QKeySequence(QStringLiteral("Ctrl+B")));
    auto* hilfe = Fensterteile::barButton(knoepfe, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"),
                                          QKeySequence(Qt::Key_F1));
    knoepfe->insertStretch(0, 1);
    ok->setDefault(true);

    auto* l = new QVBoxLayout(this);
    l->addLayout(kopf);
    l->addWidget(m_grid, 1);
    l->addWidget(hinweis);
    l->addLayout(knoepfe);

    resize(760, 531);
    TVars::LoadFormPos(QStringLiteral("OnlBankAusw"), this);
    TVars::ApplySizeRules(this, QSize(688, 531));
    TVars::ApplyVistaLook(this);

    connect(ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(368); });
    // activated comes only from a choice by the user, not from setCurrentIndex. That is why the
    // handler of m_alle calls HausCBoxChange itself, and why the reset to index 0 in FormShow
    // starts no filtering.
    connect(m_haus, &QComboBox::activated, this, Fensterteile::geschuetzt(this, [this] { HausCBoxChange(); }));
    connect(m_alle, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        m_haus->setCurrentIndex(0);
        HausCBoxChange();
    }));
    connect(m_hausSuche, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        if (TVars::HausComboSelect(m_haus))
            HausCBoxChange();
    }));
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
}

bool TOnlBankAuswDlg::Execute()
{
    return exec() == QDialog::Accepted;
}

void TOnlBankAuswDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Fensterteile::ausfuehren(this, [this] { FormShow(); });
}

void TOnlBankAuswDlg::done(int r)
{
    // OK and cancel both end here, so the position is saved either way, under the key the
    // constructor loads it from.
    TVars::SaveFormPos(QStringLiteral("OnlBankAusw"), this);
    QDialog::done(r);
}

bool TOnlBankAuswDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_haus && e->type() == QEvent::KeyPress)
        return TVars::EnterToTab(m_haus, static_cast<QKeyEvent*>(e), this);
    return QDialog::eventFilter(o, e);
}

// Gives the NR of the list's current row, or -1 when the list is closed or has no valid current
// row.
int TOnlBankAuswDlg::aktuelleBank() const
{
    const Dataset& ds = m_ob.bankListe();
    const int r = ds.currentRow();
    return ds.isOpen() && r >= 0 && r < ds.recordCount() ? ds.value(r, QStringLiteral("NR")).toInt() : -1;
}

// Puts list and grid back on the given bank. If a house filter has removed that bank, the first
// remaining row becomes current instead. NoUpdate moves the current cell without touching the
// marked rows.
void TOnlBankAuswDlg::aufBank(int nr)
{
    Dataset& ds = m_ob.bankListe();
    if (ds.isOpen() && !ds.isEmpty() && !ds.locate(QStringLiteral("NR"), nr))
        ds.first();
    if (ds.isOpen() && ds.currentRow() >= 0)
        m_grid->selectionModel()->setCurrentIndex(m_grid->model()->index(ds.currentRow(), ds.fieldIndex(QStringLiteral("KURZBEZ"))),
                                                  QItemSelectionModel::NoUpdate);
}

void TOnlBankAuswDlg::FormShow()
{
    // In start mode the marks begin with the window's current bank alone; after the first OK they
    // follow the window's lock list.
    m_sperrListe = m_startModus ? QList<int>{m_ob.aktBank} : m_ob.sperrListe;
    Dataset& ds = m_ob.bankListe();
    m_modell->spaltenSetzen();
    // The banks of the lock list are selected.
    m_grid->clearSelection();
    QItemSelection auswahl;
    // Each range spans the first to the last column, since selectedRows() in OKBtnClick reports a
    // row only when all its columns are selected.
    for (int r = 0; r < ds.recordCount(); ++r)
        if (m_sperrListe.contains(ds.value(r, QStringLiteral("NR")).toInt()))
            auswahl.select(m_grid->model()->index(r, 0), m_grid->model()->index(r, m_grid->model()->columnCount() - 1));
    m_grid->selectionModel()->select(auswahl, QItemSelectionModel::Select);
    // A count of 1 means that only the entry for all houses is present, so the houses are loaded
    // once and not added again at a later showing.
    if (m_startModus && m_haus->count() == 1) {
        for (const auto& [onr, text] : m_ob.haeuserDerBanken())
            m_haus->addItem(text, onr);
        m_haus->setCurrentIndex(0);
    }
    const int vorher = m_ob.aktBank;
    if (ds.isOpen() && ds.locate(QStringLiteral("NR"), vorher))
        m_grid->selectionModel()->setCurrentIndex(m_grid->model()->index(ds.currentRow(), ds.fieldIndex(QStringLiteral("KURZBEZ"))),
                                                  QItemSelectionModel::NoUpdate);
}

void TOnlBankAuswDlg::HausCBoxChange()
{
    // Read before filtering, because the filter can change which row is current.
    const int vorher = aktuelleBank();
    // Index 0 is the entry for all houses and gives -1, meaning no filter; a house entry gives the
    // number stored as its data.
    const int haus = m_haus->currentIndex() > 0 ? m_haus->currentData().toInt() : -1;
    m_ob.bankListeFiltern(haus);
    aufBank(vorher);
    m_alle->setEnabled(haus >= 0);
}

void TOnlBankAuswDlg::OKBtnClick()
{
    m_startModus = false;
    m_gewaehlt.clear();
    const Dataset& ds = m_ob.bankListe();
    QList<int> zeilen;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
        zeilen << i.row();
    // selectedRows() promises no order. Rows marked as 5, 1, 3 are sorted to 1, 3, 5, so the
    // numbers come out in list order.
    std::sort(zeilen.begin(), zeilen.end());
    // With no row or one row marked, the current bank is taken, so an unmarked current row is
    // enough for OK. An empty or closed list only brings the message and the dialog stays open.
    if (zeilen.size() < 2) {
        if (!ds.isOpen() || ds.isEmpty()) {
            Fensterteile::listeLeer();
            return;
        }
        m_gewaehlt << aktuelleBank();
    } else {
        for (int r : zeilen)
            m_gewaehlt << ds.value(r, QStringLiteral("NR")).toInt();
    }
    accept();
}

}
