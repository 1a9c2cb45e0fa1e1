/*
 * Searches the rows of a dataset owned by the caller for bookings that match an amount, text and
 * document number or, on the second tab, a bank statement number and year. A search reads the
 * fields into a criteria object, has it checked, and then fills m_treffer and the grid together.
 * Grid row n is hit n, and picking a row relies on that. The picked booking number is left in
 * GefundeneBNR, which means something only after the dialog was accepted.
 */
#include "accounting/ui/TBuSuchDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/ui/TNumberEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

// The dataset is kept by reference and must outlive the dialog, while art and bankText are copied.
// kontoauszug only decides whether the second tab can be reached.
TBuSuchDlg::TBuSuchDlg(const Dataset& liste, const QString& art, const QString& bankText, bool kontoauszug, QWidget* parent)
    : QDialog(parent)
    , m_liste(liste)
    , m_art(art)
    , m_bankText(bankText)
{
    setObjectName(QStringLiteral("BuSuchDlg"));
    setWindowTitle(QStringLiteral("Buchung suchen"));
    TVars::ApplyVistaLook(this);
    auto* v = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    // Builds a toolbar button and its shortcut. Auto-default is off so that Enter in an input
    // field does not press one of these buttons. The shortcut goes through click(), so it does
    // nothing while the button is disabled.
    auto knopf = [&](const QString& text, const QString& name, const QKeySequence& taste) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        leiste->addWidget(b);
        if (!taste.isEmpty())
            connect(new QShortcut(taste, this), &QShortcut::activated, b, &QPushButton::click);
        return b;
    };
    QPushButton* suchen = knopf(QStringLiteral("&Suchen"), QStringLiteral("SuchenBtn"), QKeySequence(Qt::CTRL | Qt::Key_S));
    QPushButton* geheZu = knopf(QStringLiteral("&Gehe zu"), QStringLiteral("GeheZuBtn"), QKeySequence(Qt::CTRL | Qt::Key_G));
    QPushButton* zurueck = knopf(QStringLiteral("&Zurück"), QStringLiteral("ZurueckBtn"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QPushButton* hilfe = knopf(QStringLiteral("Hilfe"), QStringLiteral("HilfeBtn"), QKeySequence(Qt::Key_F1));
    leiste->addStretch(1);
    v->addLayout(leiste);
    connect(suchen, &QPushButton::clicked, this, [this] { SuchenBtnClick(); });
    connect(geheZu, &QPushButton::clicked, this, [this] { GeheZuBtnClick(); });
    connect(zurueck, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(193); });

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    auto* erste = new QWidget(m_tabs);
    auto* f1 = new QFormLayout(erste);
    m_betrag = new TNumberEdit(erste);
    m_betrag->setObjectName(QStringLiteral("BetragEdit"));
    m_betrag->setDisplayFormat(QStringLiteral(",0.00"));
    m_text = new QLineEdit(erste);
    m_text->setObjectName(QStringLiteral("TextEdit"));
    m_belegNr = new QLineEdit(erste);
    m_belegNr->setObjectName(QStringLiteral("BelNrEdit"));
    // Nine digits fit into an int, so the toInt() in kriterien() cannot overflow. An empty field
    // gives 0.
    m_belegNr->setValidator(new QIntValidator(0, 999999999, m_belegNr));
    f1->addRow(QStringLiteral("Betrag:"), m_betrag);
    f1->addRow(QStringLiteral("Buchungstext:"), m_text);
    f1->addRow(QStringLiteral("Bel.-Nr.:"), m_belegNr);
    m_tabs->addTab(erste, QStringLiteral("Betrag, Text, Bel.-Nr."));
    auto* zweite = new QWidget(m_tabs);
    auto* f2 = new QFormLayout(zweite);
    m_kauszugNr = new QLineEdit(zweite);
    m_kauszugNr->setObjectName(QStringLiteral("KAuszugNrEdit"));
    m_kauszugNr->setValidator(new QIntValidator(0, 999999999, m_kauszugNr));
    m_jahr = new QComboBox(zweite);
    m_jahr->setObjectName(QStringLiteral("JahrCBox"));
    f2->addRow(QStringLiteral("Konto-Auszugs-Nr.:"), m_kauszugNr);
    f2->addRow(QStringLiteral("Jahr:"), m_jahr);
    m_tabs->addTab(zweite, QStringLiteral("Kontoauszugs-Nr."));
    // Hiding the tab keeps its index, so kriterien() can test for index 1 in both cases. With the
    // tab hidden the user stays on index 0 and searches by amount, text and document number.
    m_tabs->setTabVisible(1, kontoauszug);
    v->addWidget(m_tabs);

    m_grid = new QTableWidget(0, 7, this);
    m_grid->setObjectName(QStringLiteral("TrefferGrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Konto"), QStringLiteral("B-Konto"), QStringLiteral("Bel.Nr."),
                                       QStringLiteral("K-Ausz."), QStringLiteral("Text"), QStringLiteral("Betrag")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Six widths for seven columns: the last one, "Betrag", takes the remaining space.
    const int breiten[] = {80, 85, 85, 60, 60, 210};
    for (int i = 0; i < 6; ++i)
        m_grid->setColumnWidth(i, breiten[i]);
    v->addWidget(m_grid, 1);
    // The label is a child of the viewport and lies over the empty grid. No layout manages it, so
    // its position is set by hand.
    m_leer = new QLabel(QStringLiteral("<Keine Buchungen gefunden>"), m_grid->viewport());
    m_leer->setObjectName(QStringLiteral("LeerLabel"));
    m_leer->setStyleSheet(QStringLiteral("color: #808080;"));
    m_leer->setGeometry(10, 30, 400, 20);
    // Also on an empty grid: a double click says that nothing was found.
    m_grid->viewport()->installEventFilter(this);
    setFixedSize(720, 440);
}

bool TBuSuchDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_grid->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        GeheZuBtnClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TBuSuchDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, for example after minimizing. The entries
    // made so far must survive it.
    if (e->spontaneous())
        return;
    const int jahr = QDate::currentDate().year();
    m_jahr->clear();
    for (int y : Buchungssuche::jahre(jahr))
        m_jahr->addItem(QString::number(y));
    m_jahr->setCurrentText(QString::number(jahr));
    m_treffer.clear();
    m_betrag->setFocus();
}

// The visible tab picks the kind of search, but the fields of both tabs are read. ParseText()
// comes before Value() so that the amount is taken from the text now in the field.
Buchungssuche::Kriterien TBuSuchDlg::kriterien() const
{
    Buchungssuche::Kriterien k;
    k.kontoauszug = m_tabs->currentIndex() == 1;
    m_betrag->ParseText();
    k.betrag = m_betrag->Value();
    k.text = m_text->text();
    k.belegNr = m_belegNr->text().toInt();
    k.kauszugNr = m_kauszugNr->text().toInt();
    k.jahr = m_jahr->currentText().toInt();
    return k;
}

void TBuSuchDlg::SuchenBtnClick()
{
    // A shortcut triggers the button without moving the focus. Moving it here gives the field
    // being edited its focus-out event before the criteria are read.
    focusNextChild();
    m_grid->setRowCount(0);
    m_leer->show();
    const Buchungssuche::Kriterien k = kriterien();
    // A returned message means the criteria cannot be searched. The focus then goes to the first
    // field of the active tab, and the grid stays empty.
    if (const auto meldung = Buchungssuche::pruefen(k)) {
        MsgDlg(*meldung, MsgKind::Information);
        (k.kontoauszug ? static_cast<QWidget*>(m_kauszugNr) : static_cast<QWidget*>(m_betrag))->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on leaving the function, also when the search throws.
    struct Zeiger {
        ~Zeiger() { QApplication::restoreOverrideCursor(); }
    } zeiger;
    TrefferSuchen();
}

// Reads the criteria afresh and does not check them; that is done in SuchenBtnClick(). Without
// Vars the currency symbol is passed as an empty string.
void TBuSuchDlg::TrefferSuchen()
{
    m_treffer = Buchungssuche::suchen(m_liste, m_art, m_bankText, kriterien(), Vars ? Vars->Geldsymbol : QString());
    m_grid->setRowCount(0);
    for (const Buchungssuche::Treffer& t : m_treffer) {
        const int zeile = m_grid->rowCount();
        m_grid->insertRow(zeile);
        // The order must match the header labels set in the constructor. Sorting stays off in this
        // grid, as GeheZuBtnClick() uses the row number as an index into m_treffer.
        const QStringList werte{t.datum, t.konto, t.bKonto, t.belegNr, t.kAusz, t.text, t.betrag};
        for (int s = 0; s < werte.size(); ++s)
            m_grid->setItem(zeile, s, new QTableWidgetItem(werte[s]));
    }
    m_leer->setVisible(m_treffer.isEmpty());
}

void TBuSuchDlg::GeheZuBtnClick()
{
    // A current row can exist without a selection, so -1 is passed unless something is selected.
    // If no booking number comes back, the dialog reports it and stays open.
    const auto bnr = Buchungssuche::gewaehlt(m_treffer, m_grid->selectionModel()->hasSelection() ? m_grid->currentRow() : -1);
    if (!bnr) {
        MsgDlg(Buchungssuche::kKeineTreffer, MsgKind::Information);
        return;
    }
    GefundeneBNR = *bnr;
    accept();
}

}
