/*
 * Shows the bookings held by the shared dataset DM_2->AktBuchIBQuery in a grid, under a header
 * with combos and house buttons. The page keeps no rows of its own: the dataset is the grid's
 * model. The period is read from its combo, while the house choice and booking kind also go to
 * Vars. A user's choice emits neuLaden once m_bereit agrees, and load() then sets the query's
 * parameters from controls and Vars and reopens it. Rows that arrive afterwards come back through
 * the dataset's signals, so that the booking selected before can be found again.
 */
#include "shell/ui/BuchAnsichtPage.h"
#include "shell/ui/Flaechenmaler.h"
#include "shell/ui/Textfarbe.h"
#include "core/AppStyles.h"
#include "core/CommandRegistry.h"
#include "core/db/DbError.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/BookingView.h"
#include "core/ui/BuchungslistenKopf.h"
#include "core/ui/BuchungslistenMenue.h"
#include "core/ui/Buchungsraster.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcBookingView, "domv.bookingview")

namespace domv {

// The header builds the combos and buttons; the page only keeps pointers to them. setUpPopup()
// connects these pointers, so it has to come after they are filled.
BuchAnsichtPage::BuchAnsichtPage(std::function<bool()> bereit, QWidget* parent)
    : QWidget(parent)
    , m_bereit(std::move(bereit))
{
    setObjectName(QStringLiteral("BuchAnsichtPage"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_kopf = new BuchungslistenKopf(BuchungslistenKopf::Ort::Buchungsansicht, this);
    m_kopfMaler = new Flaechenmaler(m_kopf, Flaechenmaler::Linie::Unten);
    m_ausschalten = m_kopf->titelKnopf();
    m_anzeige = m_kopf->anzeige();
    m_zeitraum = m_kopf->zeitraum();
    m_einHaus = m_kopf->einHaus();
    m_alleHaeuser = m_kopf->alleHaeuser();
    m_ladeHinweis = m_kopf->ladeHinweis();
    v->addWidget(m_kopf);

    m_grid = Buchungsraster::anlegen(this);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setHighlightSections(false);
    v->addWidget(m_grid, 1);
    // A child of the viewport, so the text lies over the empty cell area. No layout places it
    // there; placeEmptyText() does. It must exist before the event filter is installed, as the
    // filter reaches it through that method.
    m_leer = new QLabel(QStringLiteral("< Keine Buchungen im eingestellten Zeitraum zur Anzeige >"), m_grid->viewport());
    m_leer->setObjectName(QStringLiteral("LeerLabel"));
    m_leer->setAlignment(Qt::AlignCenter);
    m_leer->setWordWrap(true);
    textfarbeSetzen(m_leer, QColor(0x80, 0x80, 0x80));
    m_grid->viewport()->installEventFilter(this);
    // The dataset is handed over as a function because DM_2 may be null; the function then gives
    // nullptr.
    m_menue = new BuchungslistenMenue(
        m_grid, [] { return DM_2 ? &DM_2->AktBuchIBQuery : nullptr; }, [this] { emit neueBuchung(); });
    setUpPopup();
}

void BuchAnsichtPage::ladeHinweisZeigen(bool shown)
{
    m_ladeHinweis->setVisible(shown);
}

// Reopens the query with the parameters it already has; load() is what sets new ones. If no row is
// current after the search, currentRow() of -1 becomes row 0.
void BuchAnsichtPage::neuOeffnen(int bnr)
{
    if (!DM_2)
        return;
    Dataset& ds = DM_2->AktBuchIBQuery;
    ds.close();
    ds.open();
    if (bnr != -1)
        ds.locate(QStringLiteral("BNR"), bnr);
    m_leer->setVisible(ds.isEmpty());
    if (!ds.isEmpty())
        m_grid->selectRow(std::max(0, ds.currentRow()));
}

void BuchAnsichtPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placeEmptyText();
}

bool BuchAnsichtPage::eventFilter(QObject* o, QEvent* e)
{
    // The grid's viewport is laid out after the page: the empty text follows its width.
    if (o == m_grid->viewport() && e->type() == QEvent::Resize)
        placeEmptyText();
    // The resize is only observed: the base class answers, so the viewport still gets the event.
    return QWidget::eventFilter(o, e);
}

void BuchAnsichtPage::placeEmptyText()
{
    const int breite = m_grid->viewport()->width();
    // The height follows the wrapped text but is at least 30: a text needing 17 pixels gets 30,
    // one needing 48 gets 48.
    m_leer->setGeometry(0, 30, breite, std::max(30, m_leer->heightForWidth(breite)));
}

void BuchAnsichtPage::setUpPopup()
{
    // Serves both combos, whose index the lambda ignores. Display entry 0 gives booking kind 0,
    // and entries 1, 2 and so on give 1. The kind is stored even while the page is not ready; only
    // the reload waits.
    auto choice = [this](int) {
        Vars->BuchungsArtIndex = m_anzeige->currentIndex() == 0 ? 0 : 1;
        if (m_bereit())
            emit neuLaden();
    };
    connect(m_anzeige, &QComboBox::currentIndexChanged, this, choice);
    connect(m_zeitraum, &QComboBox::currentIndexChanged, this, choice);
    // clicked comes from the user and not from setChecked(), so zeigeWahl() and syncHouseButtons()
    // can set the buttons without causing a reload.
    connect(m_einHaus, &QToolButton::clicked, this, [this] {
        if (!m_bereit())
            return;
        Vars->BuchAnsichtEinHaus = true;
        emit neuLaden();
    });
    connect(m_alleHaeuser, &QToolButton::clicked, this, [this] {
        if (!m_bereit())
            return;
        Vars->BuchAnsichtEinHaus = false;
        emit neuLaden();
    });
    connect(m_ausschalten, &QToolButton::clicked, this, &BuchAnsichtPage::ausschalten);
}

void BuchAnsichtPage::load(int seite)
{
    if (!DM_2 || !Main_DM || !Main_DM->mainDatabase.isConnected())
        return;
    Dataset& ds = DM_2->AktBuchIBQuery;
    m_grid->setUpdatesEnabled(false);
    // The current booking has to be read before close() drops the rows. -1 stands for none, when
    // the dataset was closed or empty.
    int merkBnr = -1;
    if (ds.isOpen()) {
        if (!ds.isEmpty())
            merkBnr = ds.value(QStringLiteral("BNR")).toInt();
        ds.close();
    }
    BookingViewChoice c;
    c.einHaus = Vars->BuchAnsichtEinHaus;
    c.aktONR = Vars->AktONR;
    c.anzeige = m_anzeige->currentIndex();
    c.zeitraum = m_zeitraum->currentIndex();
    applyBookingViewParams(ds, bookingViewParams(c, TVars::BuchLetzt20IniFileName(), QDate::currentDate()));
    const int anzeige = std::max(0, c.anzeige);
    // Without the classic menus the page number does not matter. With them, a number other than 1
    // leaves the dataset closed, and only captions and columns are set below.
    if (!KlassischeMenues)
        seite = 1;
    if (seite == 1 || !KlassischeMenues) {
        m_ladeHinweis->show();
        // An override cursor set by a caller is left alone; only the one set here is restored,
        // which keeps Qt's cursor stack balanced.
        const bool cursor = !QApplication::overrideCursor();
        if (cursor)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            ds.close();
            ds.open();
            // Set for the new result, with the search starting at row 0. The direct call covers
            // rows that open() has already delivered; later ones are handled by the signals
            // connected below.
            m_merkBnr = merkBnr;
            m_merkAb = 0;
            positionOnRemembered();
        } catch (const DbError& e) {
            // A view that cannot be read stays empty; the user can choose again.
            qCWarning(lcBookingView).noquote() << "booking view not loaded:" << e.message();
        } catch (const std::exception& e) {
            qCWarning(lcBookingView).noquote() << "booking view not loaded:" << e.what();
        }
        m_ladeHinweis->hide();
        if (cursor)
            QApplication::restoreOverrideCursor();
    }
    // Captions and columns of the grid.
    static const std::pair<const char*, const char*> kCaptions[] = {
        {"DATUM", "Datum"}, {"WDATUM", "W-Datum"}, {"ONR", "Haus"}, {"BELEGNR", "Bel.-Nr."}, {"TEXT", "Text"},
        {"BETRAG", "Betrag"}, {"MWST", "Ust."}, {"BEMERKUNG", "Bemerkung"}};
    for (const auto& [f, cap] : kCaptions)
        ds.setCaption(QString::fromLatin1(f), QString::fromUtf8(cap));
    gemeinsameSpaltenSetzen(ds, anzeige, Vars->Geldsymbol);
    // True on the first load only, as long as the grid keeps this model. Connecting on every load
    // would run the handlers several times per signal.
    if (m_grid->model() != &ds) {
        m_grid->setModel(&ds);
        connect(&ds, &QAbstractItemModel::rowsInserted, this, [this] {
            m_leer->hide();
            positionOnRemembered();
        });
        connect(&ds, &Dataset::fetchFinished, this, [this] { positionOnRemembered(); });
    }
    Buchungsraster::spaltenZeigen(m_grid, ds,
                                  {{QStringLiteral("ONR"), 50}, {QStringLiteral("DATUM"), 84}, {QStringLiteral("KSOLLSTR"), 190},
                                   {QStringLiteral("KHABENSTR"), 190}, {QStringLiteral("BELEGNR"), 70}, {QStringLiteral("BEMERKUNG"), 80},
                                   {QStringLiteral("TEXT"), 260}, {QStringLiteral("MWST"), 60}, {QStringLiteral("BETRAG"), 110}});
    m_leer->setVisible(!ds.isOpen() || ds.isEmpty());
    if (ds.isOpen() && !ds.isEmpty())
        m_grid->selectRow(std::max(0, ds.currentRow()));
    m_grid->setUpdatesEnabled(true);
}

// Selects the remembered booking and then forgets it, so that later pages do not move the user's
// selection.
void BuchAnsichtPage::positionOnRemembered()
{
    // The rows come in pages: the remembered booking is looked for among the rows
    // read so far and again as more arrive, without waiting for the rest.
    Dataset& ds = DM_2->AktBuchIBQuery;
    if (m_merkBnr == -1 || !ds.isOpen())
        return;
    const int col = ds.fieldIndex(QStringLiteral("BNR"));
    for (int r = m_merkAb; col >= 0 && r < ds.recordCount(); ++r) {
        if (ds.value(r, QStringLiteral("BNR")).toInt() == m_merkBnr) {
            ds.setCurrentRow(r);
            m_grid->selectRow(r);
            m_merkBnr = -1;
            return;
        }
    }
    // The next call goes on where this one stopped: after 200 rows without a match it starts at
    // row 200. Once fetching has ended the booking is given up, as no further rows will come.
    m_merkAb = ds.recordCount();
    if (!ds.isFetching())
        m_merkBnr = -1;
}

void BuchAnsichtPage::updatePopup()
{
    m_menue->aktualisieren();
}

int BuchAnsichtPage::bnr() const
{
    return m_menue->bnr();
}

int BuchAnsichtPage::lbnr() const
{
    return m_menue->lbnr();
}

// Out-of-range values move to the nearest entry: -1 becomes 0, and with four entries 9 becomes 3.
// Both lists must have at least one entry, since std::clamp needs a lower bound not above the
// upper.
BuchAnsichtPage::Wahl BuchAnsichtPage::wieAngezeigt(int einfBuch, int letztTage, bool einHaus)
{
    return {std::clamp(einfBuch, 0, int(BuchungslistenKopf::anzeigen().size()) - 1),
            std::clamp(letztTage, 0, int(BuchungslistenKopf::zeitraeume().size()) - 1), einHaus};
}

// Static and without access to controls, so it works before a page exists. The period is not
// stored in Vars.
void BuchAnsichtPage::wahlUebernehmen(const Wahl& w)
{
    if (!Vars)
        return;
    Vars->BuchAnsicht = w.anzeige;
    Vars->BuchungsArtIndex = w.anzeige == 0 ? 0 : 1;
    Vars->BuchAnsichtEinHaus = w.einHaus;
}

void BuchAnsichtPage::zeigeWahl(int einfBuch, int letztTage, bool einHaus)
{
    const Wahl w = wieAngezeigt(einfBuch, letztTage, einHaus);
    {
        // setCurrentIndex() would emit currentIndexChanged and so start a reload through
        // setUpPopup()'s handler; the blockers last until the end of this scope.
        const QSignalBlocker a(m_anzeige);
        const QSignalBlocker z(m_zeitraum);
        m_anzeige->setCurrentIndex(w.anzeige);
        m_zeitraum->setCurrentIndex(w.zeitraum);
    }
    m_einHaus->setChecked(w.einHaus);
    m_alleHaeuser->setChecked(!w.einHaus);
}

// Both steps use the values limited by wieAngezeigt(), so controls and Vars agree even for
// out-of-range input.
void BuchAnsichtPage::setWahl(int einfBuch, int letztTage, bool einHaus)
{
    zeigeWahl(einfBuch, letztTage, einHaus);
    wahlUebernehmen(wieAngezeigt(einfBuch, letztTage, einHaus));
}

int BuchAnsichtPage::anzeige() const
{
    return m_anzeige->currentIndex();
}

int BuchAnsichtPage::zeitraum() const
{
    return m_zeitraum->currentIndex();
}

bool BuchAnsichtPage::einHaus() const
{
    return m_einHaus->isChecked();
}

void BuchAnsichtPage::syncHouseButtons()
{
    m_einHaus->setChecked(Vars->BuchAnsichtEinHaus);
    m_alleHaeuser->setChecked(!Vars->BuchAnsichtEinHaus);
}

void BuchAnsichtPage::applyStyle(const AppStyle& s)
{
    // The second colour is the background with its brightness divided by 1.2, for example 240
    // becomes 200.
    m_kopfMaler->setFarben(s.dialogBackground, s.dialogBackground.darker(120));
}

}
