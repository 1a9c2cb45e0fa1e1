/*
 * Lists the booking templates for one entry type, direction and house, and lets the user pick,
 * change or delete one. The caller may pass its settings in as dynamic properties, read each time
 * the dialog is shown, and gets the picked template back the same way once the dialog is accepted.
 * Grid, editor and deletion all work on one dataset held by reference, and its current row is the
 * template they act on. Changes of house, edits and deletions end in ListeLaden(), which opens the
 * list anew, so a position has to be remembered beforehand.
 */
#include "accounting/ui/TBuVorlagDlg.h"
#include "accounting/Buchungsvorlagen.h"
#include "accounting/ui/TBuVorlEdDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/DialogBar.h"
#include "masterdata/ui/Fensterteile.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

// Builds the window and fills the house list, but does not load the templates; that waits for
// showEvent(), when the caller's settings are known. Both references must outlive the dialog.
TBuVorlagDlg::TBuVorlagDlg(Dataset& vorlagen, TDM_2& dm2, QWidget* parent)
    : QDialog(parent)
    , m_ds(vorlagen)
    , m_dm2(dm2)
{
    setObjectName(QStringLiteral("BuVorlagDlg"));
    setWindowTitle(QStringLiteral("Buchungsvorlagen"));
    auto* v = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    auto* auswahl = addBarButton(leiste, this, QStringLiteral("OKBtn"), QStringLiteral("&Auswahl"), QKeySequence(QStringLiteral("Ctrl+A")));
    auto* abbruch = addBarButton(leiste, this, QStringLiteral("CancelBtn"), QStringLiteral("A&bbruch"), QKeySequence(QStringLiteral("Ctrl+B")));
    auto* aendern = addBarButton(leiste, this, QStringLiteral("AendernBtn"), QStringLiteral("Ä&ndern"), QKeySequence(QStringLiteral("Ctrl+N")));
    auto* loeschen = addBarButton(leiste, this, QStringLiteral("LoeschenBtn"), QStringLiteral("&Löschen"), QKeySequence(QStringLiteral("Ctrl+L")));
    auto* hilfe = addBarButton(leiste, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    leiste->addStretch(1);
    v->addLayout(leiste);

    auto* hausZeile = new QHBoxLayout;
    hausZeile->addWidget(new QLabel(QStringLiteral("Haus:"), this));
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(360);
    hausZeile->addWidget(m_haus);
    auto* hausSuche = new QToolButton(this);
    hausSuche->setObjectName(QStringLiteral("HausSpeedButton"));
    hausSuche->setText(QStringLiteral("..."));
    hausSuche->setToolTip(QStringLiteral("Erweiterte Haus-Auswahl"));
    hausZeile->addWidget(hausSuche);
    hausZeile->addStretch(1);
    v->addLayout(hausZeile);
    auto* hinweis = new QLabel(QStringLiteral("Hinweis: Für regelmässige Buchungen verwenden Sie bitte den Zahlungsplaner. "
                                              "Hier können Sie auch §35a Beträge eingeben."),
                               this);
    hinweis->setObjectName(QStringLiteral("HinweisLabel"));
    hinweis->setWordWrap(true);
    v->addWidget(hinweis);
    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridVorlagen"), m_ds);
    // The handlers read the dataset's current row and not the grid's selection, so they depend on
    // this connection.
    Fensterteile::zeileVerbinden(m_grid, m_ds);
    Fensterteile::gridSetupVerbinden(m_grid);
    v->addWidget(m_grid, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    v->addWidget(m_status);

    auto geschuetzt = [this](auto f) { return Fensterteile::geschuetzt(this, f); };
    // The button and the double click accept only with a row to return; on an empty list they do
    // nothing.
    connect(auswahl, &QPushButton::clicked, this, [this] {
        if (m_ds.isOpen() && !m_ds.isEmpty())
            accept();
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (m_ds.isOpen() && !m_ds.isEmpty())
            accept();
    });
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(aendern, &QPushButton::clicked, this, geschuetzt([this] { AendernClick(); }));
    connect(loeschen, &QPushButton::clicked, this, geschuetzt([this] { LoeschenClick(); }));
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(289); });
    connect(m_haus, &QComboBox::currentIndexChanged, this, geschuetzt([this] {
        // Before the first show the entry type and direction may not be set yet, so a change of
        // house loads nothing.
        if (m_gezeigt)
            ListeLaden();
    }));
    connect(hausSuche, &QToolButton::clicked, this, geschuetzt([this] {
        bool gewaehlt = false;
        {
            // The selection changes the combo box itself. Blocking its signals keeps the handler
            // above from loading the list as well, so it is loaded just once, after the block has
            // ended.
            const QSignalBlocker b(m_haus);
            gewaehlt = TVarsMessages::HausComboSelect(m_haus);
        }
        if (gewaehlt)
            ListeLaden();
    }));

    // Not smaller than 998 x 722 (or the screen less a margin), not larger than 2048 x 2048.
    const QScreen* bildschirm = QApplication::primaryScreen();
    // If there is no screen, the assumed 2048 x 2048 leaves the minimum at 998 x 722.
    const QSize minimum = mindestGroesse(bildschirm ? bildschirm->availableGeometry().size() : QSize(2048, 2048));
    setMinimumSize(minimum);
    setMaximumSize(2048, 2048);
    resize(minimum);
    TVars::ApplyVistaLook(this);
    hausListeLaden();
}

TBuVorlagDlg::~TBuVorlagDlg() = default;

// Takes the smaller value for width and height separately. An available area of 1920 x 1040 gives
// 998 x 722, while 1024 x 728 gives 984 x 668.
QSize TBuVorlagDlg::mindestGroesse(const QSize& bildschirm)
{
    return QSize(998, 722).boundedTo(bildschirm - QSize(40, 60));
}

// Refills the combo box and always goes back to "Alle Häuser", so a wanted house must be set
// afterwards. Signals are blocked because clearing and filling change the index and would load the
// list.
void TBuVorlagDlg::hausListeLaden()
{
    TDM_2::EntryList haeuser;
    int aktuell = -1;
    m_dm2.FillHausList(haeuser, aktuell, -1);
    const QSignalBlocker b(m_haus);
    m_haus->clear();
    // This entry has to stay at index 0: haus() and setHaus() treat that position as "all houses".
    m_haus->addItem(QStringLiteral("Alle Häuser"), -1);
    for (const ListEntry& h : haeuser)
        m_haus->addItem(h.Text, h.Key);
    m_haus->setCurrentIndex(0);
}

// Returns -1 for all houses, and also when the combo box has no current entry.
int TBuVorlagDlg::haus() const
{
    return m_haus->currentIndex() > 0 ? m_haus->currentData().toInt() : -1;
}

// A house that is not in the list gives -1 from findData(), which becomes index 0, "Alle Häuser".
// No signal is sent, so the caller has to load the list itself.
void TBuVorlagDlg::setHaus(int onr)
{
    const QSignalBlocker b(m_haus);
    m_haus->setCurrentIndex(std::max(0, m_haus->findData(onr)));
}

// Opens the dataset with the present settings, then sets up columns and formats, which refer to
// the fields of the opened list. The current row is not kept.
void TBuVorlagDlg::ListeLaden()
{
    Buchungsvorlagen::listeOeffnen(m_ds, {.Doppelt = Doppelt, .Einnahme = Einnahme, .Haus = haus()});
    Fensterteile::spaltenSetzen(m_grid, m_ds,
                                {{QStringLiteral("TEXT"), QStringLiteral("Buchungstext")},
                                 {QStringLiteral("KONTOSTR"), Doppelt ? QStringLiteral("Konto (S)") : QStringLiteral("Konto")},
                                 {QStringLiteral("KONTOSTRH"), Doppelt ? QStringLiteral("Konto (H)") : QStringLiteral("G-Konto")},
                                 {QStringLiteral("BETRAG"), QStringLiteral("Betrag")},
                                 {QStringLiteral("MWST"), QStringLiteral("MwSt.")},
                                 {QStringLiteral("Betrag_HD"), QStringLiteral("§35a Betrag")},
                                 {QStringLiteral("ONR"), QStringLiteral("Haus")}});
    // Widens the text column only if it is narrower than 300; a wider one stays as it is.
    if (const int text = m_ds.fieldIndex(QStringLiteral("TEXT")); text >= 0 && m_grid->columnWidth(text) < 300)
        m_grid->setColumnWidth(text, 320);
    m_ds.setDisplayFormat(QStringLiteral("BETRAG"), QStringLiteral("#,##0.00"));
    m_ds.setDisplayFormat(QStringLiteral("Betrag_HD"), QStringLiteral("#,##0.00"));
    m_status->setText(QString::number(m_ds.recordCount()) + QStringLiteral(" Einträge"));
}

void TBuVorlagDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    // Values of the booking dialog, which shows the list as its companion.
    if (property("Doppelt").isValid())
        Doppelt = property("Doppelt").toBool();
    if (property("Einnahme").isValid())
        Einnahme = property("Einnahme").toBool();
    // The order matters from here on: refilling resets the house, so setHaus() comes after it, and
    // the grid options are loaded once ListeLaden() has set up the columns.
    hausListeLaden();
    if (property("Haus").isValid())
        setHaus(property("Haus").toInt());
    m_gezeigt = true;
    ListeLaden();
    TVarsMessages::LoadGridOptions(m_grid);
    m_grid->setFocus();
}

void TBuVorlagDlg::AendernClick()
{
    if (!m_ds.isOpen() || m_ds.isEmpty()) {
        MsgDlg(Vars ? Vars->MsgListeLeer : QString(), MsgKind::Information);
        return;
    }
    // Remembered before the editor runs, because the reload opens the dataset anew. If the
    // template was moved to a house outside the present choice, it is no longer in the list to be
    // found.
    const int nr = m_ds.value(QStringLiteral("NR")).toInt();
    TBuVorlEdDlg ed(m_ds, Doppelt, this);
    // Queued, so the hook runs inside the event loop of exec(), with the editor already open. With
    // the editor as context object, a call still pending is dropped when the editor is destroyed.
    if (editorGeoeffnet)
        QMetaObject::invokeMethod(&ed, [this, &ed] { editorGeoeffnet(ed); }, Qt::QueuedConnection);
    // The editor has already cancelled its changes in its own done(), so the list needs no reload.
    if (ed.exec() != QDialog::Accepted)
        return;
    ListeLaden();
    m_ds.locate(QStringLiteral("NR"), nr);
}

void TBuVorlagDlg::LoeschenClick()
{
    if (!m_ds.isOpen() || m_ds.isEmpty()) {
        MsgDlg(Vars ? Vars->MsgListeLeer : QString(), MsgKind::Information);
        return;
    }
    const QString text = m_ds.value(QStringLiteral("TEXT")).toString().trimmed();
    if (MsgDlg(QStringLiteral("Vorlage \"%1\" wirklich löschen?").arg(text), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    // The row number is kept, not the template number, as the template will be gone. Deleting row
    // 4 of five rows leaves four, and min(4, 3) selects row 3; deleting row 1 selects the one that
    // moved up.
    const int zeile = m_ds.currentRow();
    {
        // The unit of work is committed and closed before the list is read again. If deleting
        // throws, neither the commit nor the reload happens.
        UnitOfWork uow(m_ds.database());
        Buchungsvorlagen::loeschen(m_ds.database(), m_ds.value(QStringLiteral("NR")).toInt());
        uow.commit();
    }
    ListeLaden();
    if (!m_ds.isEmpty())
        m_ds.setCurrentRow(std::min(zeile, m_ds.recordCount() - 1));
}

// Copies the current row into dynamic properties, so the caller can read the result without the
// dataset. A NULL amount arrives as 0.0.
void TBuVorlagDlg::ergebnisSetzen()
{
    setProperty("NR", m_ds.value(QStringLiteral("NR")).toInt());
    setProperty("KontoStr", m_ds.value(QStringLiteral("KONTOSTR")).toString().trimmed());
    setProperty("KontoStrH", m_ds.value(QStringLiteral("KONTOSTRH")).toString().trimmed());
    setProperty("Betrag", m_ds.value(QStringLiteral("BETRAG")).toDouble());
    setProperty("BetragHD", m_ds.value(QStringLiteral("Betrag_HD")).toDouble());
    setProperty("Mwst", m_ds.value(QStringLiteral("MWST")).toDouble());
    setProperty("Text", m_ds.value(QStringLiteral("TEXT")).toString());
}

void TBuVorlagDlg::done(int r)
{
    // The result is set before QDialog::done(), since that sends the finished signals and the
    // caller may read the properties at once. The row is checked again because accept() can also
    // be called from outside the two handlers.
    if (r == QDialog::Accepted && m_ds.isOpen() && !m_ds.isEmpty())
        ergebnisSetzen();
    // Grid options are saved on cancel too, but not if the dialog was never shown, as the columns
    // were then never set up.
    if (m_gezeigt)
        TVarsMessages::SaveGridOptions(m_grid);
    QDialog::done(r);
}

}
