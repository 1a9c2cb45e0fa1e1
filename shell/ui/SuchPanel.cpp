/*
 * Runs the global search from the bar's input field and opens what the user picks among the hits.
 * Focus entering the field shows the result box, and leaving it with a long enough text starts the
 * search. A timer then drives the scan in short steps on the window's own thread, while the hits
 * collect in the shared dataset U1_DM->SuchIBDataSet that the list displays. The hit menu copies
 * the current record into a SuchTreffer before it acts, because closing the search closes that
 * dataset. SucheSchliessen returns the panel to its idle state and can be called at any time.
 */
#include "shell/ui/SuchPanel.h"
#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/GlobaleSuche.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/ui/TEnterEdit.h"
#include "core/ui/TVarsMessages_Look.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/SuchTrefferListe.h"
#include "shell/ui/TMain.h"
#include "shell/ui/Textfarbe.h"

#include <QCheckBox>
#include <functional>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

// This is real text in the field, not a placeholder, so code that reads the field has to compare
// with it before taking the text as a search term.
const QString SuchPanel::kPrompt = QStringLiteral("Suche starten... (Hier klicken oder F4)");

namespace {
// The length of one step of the scan: the window handles its events between two.
constexpr qint64 kSchrittNsecs = 15'000'000;

// The order matters: the pointers are tested before the database is asked. Both can change between
// two timer steps, so schritt asks again each time.
bool bereit()
{
    return U1_DM && Main_DM && Main_DM->mainDatabase.isConnected();
}

// A shared dataset opened on one record for another subsystem's window; closed
// with its own select text again however the window ends.
class EinDatensatz {
public:
    // The lambda holds the dataset by reference and the statement by value; it runs inside the
    // other constructor, after that one has saved the old state.
    EinDatensatz(Dataset& ds, const QString& sql, int nr)
        : EinDatensatz(ds, [&ds, sql] { ds.close(); ds.setSelectSql(sql); }, nr)
    {
    }
    // `setzen` closes the dataset and gives it its statement (and table).
    EinDatensatz(Dataset& ds, const std::function<void()>& setzen, int nr)
        : m_ds(ds)
        , m_vorher(ds.selectSql())
        , m_vorherTabelle(ds.table())
    {
        // The initialisers have already saved the select text and table, so setzen may replace
        // both. The parameter is set only now because it belongs to the new statement, which must
        // contain :INR.
        setzen();
        m_ds.setParam(QStringLiteral("INR"), nr);
        m_ds.open();
    }
    // Undoes the constructor in order: a pending edit is cancelled, the dataset closed, and only
    // then the old statement put back. The table is set again only where setzen had changed it.
    // The dataset stays closed, whatever its state was before.
    ~EinDatensatz()
    {
        if (m_ds.isEditing())
            m_ds.cancel();
        m_ds.close();
        m_ds.setSelectSql(m_vorher);
        if (m_ds.table() != m_vorherTabelle)
            m_ds.setTable(m_vorherTabelle, {QStringLiteral("NR")});
    }
    // A copy would close and restore the same dataset a second time.
    EinDatensatz(const EinDatensatz&) = delete;
    EinDatensatz& operator=(const EinDatensatz&) = delete;
    Dataset& ds() { return m_ds; }

private:
    Dataset& m_ds;
    QString m_vorher;
    QString m_vorherTabelle;
};

// NULL becomes 0, which the code here treats as no house or no unit, as in the tests onr > 0 and
// enr > 0.
int alsZahl(const QVariant& v)
{
    return v.isNull() ? 0 : v.toInt();
}
}

// Builds two separate widgets: the bar itself and the result box, which is a child of the parent
// and not of the bar, so it can be placed and shown on its own. The prompt is set at the end,
// while the box is hidden, so the textChanged handler leaves the hint hidden.
SuchPanel::SuchPanel(TMain& main, QWidget* parent)
    : QFrame(parent)
    , m_main(main)
{
    setObjectName(QStringLiteral("PanelSuche"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xa6, 0xca, 0xf0)); // sky blue
    setPalette(pal);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(6, 3, 6, 3);
    h->setSpacing(6);
    m_feld = new TEnterEdit(this);
    m_feld->setObjectName(QStringLiteral("SuchF4Edit"));
    m_feld->setFixedWidth(320);
    m_feld->installEventFilter(this);
    h->addWidget(m_feld);
    m_bild = new QToolButton(this);
    m_bild->setObjectName(QStringLiteral("ImageNebenSuchEdit"));
    m_bild->setAutoRaise(true);
    // Without focus of its own the button leaves the field focused when clicked. Otherwise the
    // field's focus-out would start a search just before the click handler closes the box.
    m_bild->setFocusPolicy(Qt::NoFocus);
    m_bild->setCursor(Qt::PointingHandCursor);
    connect(m_bild, &QToolButton::clicked, this, &SuchPanel::ImageNebenSuchEditClick);
    h->addWidget(m_bild);
    m_info = new QLabel(QStringLiteral("Bitte mindestens 3 Zeichen eingeben. Suche mit <Eingabe> oder <Tab> starten."), this);
    m_info->setObjectName(QStringLiteral("LabelSuchInfo"));
    m_info->setTextFormat(Qt::PlainText);
    textfarbeSetzen(m_info, QColor(0, 0, 0x80)); // navy
    m_info->hide();
    h->addWidget(m_info);
    // The hint stands only while the text is too short for a search.
    connect(m_feld, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_box && m_box->isVisible())
            m_info->setVisible(text.trimmed().size() < 3 || text == kPrompt);
    });
    h->addStretch(1);

    m_box = new QGroupBox(QStringLiteral("Suche in Objekten, Wohnungen, Kontakte/Lieferanten und Terminen"), parent);
    m_box->setObjectName(QStringLiteral("cxGroupBoxSuchen"));
    m_box->hide();
    auto* v = new QVBoxLayout(m_box);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(4);
    m_ergebnisLayout = v;
    auto* optionen = new QWidget(m_box);
    optionen->setObjectName(QStringLiteral("PanelSuchOptionen"));
    auto* oh = new QHBoxLayout(optionen);
    oh->setContentsMargins(0, 0, 0, 0);
    oh->addWidget(new QLabel(QStringLiteral("Suchen in:"), optionen));
    auto box = [optionen, oh](const char* name, const char* text, bool an) {
        auto* c = new QCheckBox(QString::fromUtf8(text), optionen);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(an);
        // Reached by Tab only: a click switches the option but leaves the focus in the field, so
        // it does not start a search.
        c->setFocusPolicy(Qt::TabFocus);
        oh->addWidget(c);
        return c;
    };
    m_objekte = box("ObjSuchCBox", "Objekte", true);
    m_wohnungen = box("WhgSuchCBox", "Wohnungen", true);
    m_kontakte = box("KontaktSuchCBox", "Kontakte/Termine", false);
    m_buchungen = box("BuchSuchCBox", "Buchungen", false);
    auto* trenner = new QFrame(optionen);
    trenner->setFrameShape(QFrame::VLine);
    trenner->setFrameShadow(QFrame::Sunken);
    oh->addWidget(trenner);
    m_ganzeWoerter = box("GanzWortCBox", "Ganze Wörter", false);
    oh->addStretch(1);
    v->addWidget(optionen);

    m_menue = new QMenu(this);
    m_menue->setObjectName(QStringLiteral("SuchPopupMenu"));

    // An interval of 0 fires whenever the event loop has handled its waiting events, so the steps
    // follow each other without a pause while input and painting still get their turn.
    m_takt.setInterval(0);
    connect(&m_takt, &QTimer::timeout, this, &SuchPanel::schritt);

    // Backup, restore and reorganisation close the search before the database goes.
    hauptfensterDienste().sucheSchliessen = [this] { SucheSchliessen(); };

    bildSetzen(false);
    m_feld->setText(kPrompt);
    textfarbeSetzen(m_feld, QColor(0x80, 0x80, 0x80)); // grey
}

// Creates the list on demand and puts it above the row of options. Code that must not create it,
// such as SucheSchliessen or beschriftungAktualisieren, tests m_liste directly instead of calling
// this.
SuchTrefferListe* SuchPanel::liste()
{
    // Made at the first search: the start shows no hits.
    if (!m_liste) {
        m_liste = new SuchTrefferListe(m_box);
        m_liste->setFixedHeight(SuchTrefferListe::kPanels * 42 + 4);
        m_liste->hide();
        m_ergebnisLayout->insertWidget(0, m_liste);
        connect(m_liste, &SuchTrefferListe::titelGeklickt, this, &SuchPanel::menueZeigen);
    }
    return m_liste;
}

// The service hook and both search callbacks capture this panel. They are cleared before the
// search is aborted, so nothing can call into an object that is being destroyed.
SuchPanel::~SuchPanel()
{
    hauptfensterDienste().sucheSchliessen = {};
    if (U1_DM) {
        GlobaleSuche& s = U1_DM->Suche();
        s.beschriftung = {};
        s.vorGrenzMeldung = {};
        if (s.laeuft())
            s.abbrechen();
    }
}

// isVisibleTo asks whether the box would show if its parent did, so the answer does not depend on
// the main window being hidden at the moment.
bool SuchPanel::ergebnisseSichtbar() const
{
    return m_box->isVisibleTo(m_box->parentWidget());
}

bool SuchPanel::laeuft() const
{
    return m_takt.isActive();
}

void SuchPanel::bildSetzen(bool stop)
{
    m_bild->setIcon(themeIcon(stop ? QStringLiteral("process-stop") : QStringLiteral("edit-find")));
    m_bild->setToolTip(stop ? QStringLiteral("Suche beenden") : QStringLiteral("Suche starten."));
}

// Watches the input field only. Escape is consumed here; the other events are acted on and then
// passed on, so the field still handles its own focus and keys.
bool SuchPanel::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_feld) {
        switch (e->type()) {
        case QEvent::FocusIn:
            SuchF4EditEnter();
            break;
        case QEvent::FocusOut: {
            // Leaving the field for another control, not for another window or a menu.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                SuchF4EditExit();
            break;
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
                SucheSchliessen();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(o, e);
}

// Removes the prompt but keeps an earlier search text, so it can be edited and run again.
void SuchPanel::SuchF4EditEnter()
{
    m_box->setTitle(QStringLiteral("Suchergebnisse"));
    m_box->show();
    bildSetzen(true);
    textfarbeSetzen(m_feld, Qt::black);
    if (m_feld->text() == kPrompt)
        m_feld->clear();
    m_info->setVisible(m_feld->text().trimmed().size() < 3);
}

// With fewer than 3 characters, or the untouched prompt, nothing starts and the box stays open.
// Otherwise m_fokusNachSuche asks fertig to move the focus on to the hits.
void SuchPanel::SuchF4EditExit()
{
    const QString text = m_feld->text();
    if (text.size() < 3 || text == kPrompt)
        return;
    // A running search stops before the new one starts.
    if (U1_DM)
        U1_DM->Suche().abbrechen();
    m_takt.stop();
    m_fokusNachSuche = true;
    SucheStarten();
}

void SuchPanel::ImageNebenSuchEditClick()
{
    if (ergebnisseSichtbar())
        SucheSchliessen();
    else
        fokussieren();
}

// Only sets the focus; the focus-in event that follows opens the box through eventFilter.
void SuchPanel::fokussieren()
{
    if (isVisible())
        m_feld->setFocus(Qt::ShortcutFocusReason);
}

// Prepares a new run: the old scan is stopped and the dataset closed before it is opened again for
// the new hits. The list is attached but inactive until anzeigen or fertig switches it on. The
// callbacks have to be in place before SucheBeginnen, and the timer starts last, so the first step
// finds everything ready.
void SuchPanel::SucheStarten()
{
    if (!m_objekte->isChecked() && !m_wohnungen->isChecked() && !m_kontakte->isChecked() && !m_buchungen->isChecked()) {
        MsgDlg(QStringLiteral("Bitte mindestens ein Klickfeld in \"Suchen in\" anklicken."), MsgKind::Information);
        return;
    }
    if (!bereit())
        return;
    GlobaleSuche& suche = U1_DM->Suche();
    if (suche.laeuft())
        suche.abbrechen();
    m_takt.stop();
    Dataset& ds = U1_DM->SuchIBDataSet;
    ds.close();
    liste()->setAktiv(false);
    liste()->setDataset(&ds);
    ds.open();
    suche.beschriftung = [this](const QString& t) { m_box->setTitle(t); };
    suche.vorGrenzMeldung = [this] { anzeigen(); };
    // Runs at every search on the same two objects. Without UniqueConnection, after three searches
    // one change of row would update the title three times.
    connect(&ds, &Dataset::currentChanged, this, &SuchPanel::beschriftungAktualisieren, Qt::UniqueConnection);
    U1_DM->SucheBeginnen(m_feld->text(), m_ganzeWoerter->isChecked(), m_objekte->isChecked(), m_wohnungen->isChecked(),
                         m_kontakte->isChecked(), m_buchungen->isChecked());
    m_takt.start();
}

void SuchPanel::schritt()
{
    if (!bereit()) {
        m_takt.stop();
        return;
    }
    // Each call may work for 15 ms, so a scan of 300 ms is spread over about 20 timer steps. The
    // result false means there is nothing left to scan.
    if (!U1_DM->Suche().weiter(kSchrittNsecs))
        fertig();
}

// Called by the search just before its limit message, so the hits found so far are visible behind
// it. Making the list active here also tells fertig not to jump back to the first hit.
void SuchPanel::anzeigen()
{
    Dataset& ds = U1_DM->SuchIBDataSet;
    liste()->setAktiv(true);
    if (ds.isOpen() && !ds.isEmpty())
        liste()->show();
    beschriftungAktualisieren();
}

void SuchPanel::fertig()
{
    m_takt.stop();
    const GlobaleSuche& suche = U1_DM->Suche();
    Dataset& ds = U1_DM->SuchIBDataSet;
    // Read and reset at once, so the wish for focus holds for this one search, even if it ends
    // without a hit.
    const bool fokus = m_fokusNachSuche;
    m_fokusNachSuche = false;
    if (!liste()->aktiv()) {
        // After the 51st hit the list shows already and its last hit stays current.
        if (ds.isOpen() && !ds.isEmpty())
            ds.first();
        liste()->setAktiv(true);
    }
    // Without hits only the list goes; the box stays open with the message as its title, so the
    // user can change the text or options and try again.
    if (!ds.isOpen() || ds.isEmpty()) {
        ds.close();
        liste()->hide();
        m_box->setTitle(suche.keinTrefferText());
        return;
    }
    liste()->show();
    SuchtextMarkieren();
    beschriftungAktualisieren();
    // Focus moves only for a search started by leaving the field, and only while the main window
    // is active.
    if (fokus && liste()->isVisible() && m_main.isActiveWindow())
        liste()->setFocus(Qt::OtherFocusReason);
}

void SuchPanel::beschriftungAktualisieren()
{
    // While the scan fills the dataset the list is inactive, so the row changes this causes are
    // ignored and the title stays with the search's own progress text.
    if (!bereit() || !m_liste || !m_liste->aktiv())
        return;
    const Dataset& ds = U1_DM->SuchIBDataSet;
    if (!ds.isOpen() || ds.isEmpty())
        return;
    // currentRow counts from 0 and the text from 1: row 0 of 12 is passed as 1 and 12.
    m_box->setTitle(U1_DM->Suche().trefferText(ds.currentRow() + 1, ds.recordCount()));
}

// Stops the timer first, so no further step runs, then aborts the search and closes its dataset.
// Each part is tested or harmless when idle, so a call without a running search only resets the
// display.
void SuchPanel::SucheSchliessen()
{
    m_takt.stop();
    m_fokusNachSuche = false;
    if (U1_DM) {
        U1_DM->Suche().abbrechen();
        if (U1_DM->SuchIBDataSet.isOpen())
            U1_DM->SuchIBDataSet.close();
    }
    if (m_liste) {
        m_liste->setAktiv(false);
        m_liste->hide();
    }
    m_box->hide();
    m_info->hide();
    bildSetzen(false);
    textfarbeSetzen(m_feld, QColor(0x80, 0x80, 0x80)); // grey
    // The prompt must be back before the focus moves on: the focus-out calls SuchF4EditExit, which
    // sees the prompt and returns. With the old text still there, closing would start the search
    // again.
    m_feld->setText(kPrompt);
    if (m_feld->hasFocus())
        FocusNextControl(m_feld);
}

void SuchPanel::SuchtextMarkieren()
{
    QLineEdit* text = m_liste ? m_liste->aktuellerText() : nullptr;
    if (!text)
        return;
    // The comparison is case sensitive: "Haupt" selects 5 characters from position 0 in "Hauptstr.
    // 3", while "haupt" selects nothing. An empty search text is found at position 0, hence the
    // extra test below.
    const qsizetype pos = text->text().indexOf(m_feld->text());
    if (pos >= 0 && !m_feld->text().isEmpty())
        text->setSelection(int(pos), int(m_feld->text().size()));
    else
        text->deselect();
}

// Returns a copy that stays valid after the dataset is closed. Without a current record it is a
// default SuchTreffer, and callers recognise that by the empty datenbank.
SuchTreffer SuchPanel::aktuellerTreffer() const
{
    SuchTreffer t;
    if (!U1_DM)
        return t;
    const Dataset& ds = U1_DM->SuchIBDataSet;
    if (!ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0)
        return t;
    t.datenbank = ds.value(QStringLiteral("DATENBANK")).toString();
    t.onr = alsZahl(ds.value(QStringLiteral("ONR")));
    t.enr = alsZahl(ds.value(QStringLiteral("ENR")));
    t.knr = alsZahl(ds.value(QStringLiteral("KNR")));
    t.nr = alsZahl(ds.value(QStringLiteral("NR")));
    return t;
}

void SuchPanel::menueZeigen(const QPoint& wo)
{
    const SuchTreffer t = aktuellerTreffer();
    if (t.datenbank.isEmpty() || !bereit())
        return;
    SuchtextMarkieren();
    m_menue->clear();
    // A hit without a house gets 0. For the current house the value is at hand in AktObjektArt;
    // for another one GetObjektArt is given the database to find it.
    const int art = t.onr > 0 ? (t.onr == Vars->AktONR ? AktObjektArt : TVars::GetObjektArt(t.onr, Main_DM->mainDatabase)) : 0;
    for (const SuchMenueEintrag& e : SuchMenue::eintraege(t, Vars->AktONR, Vars->AktENR, art)) {
        if (e.tag == 0) {
            m_menue->addSeparator();
            continue;
        }
        QAction* a = m_menue->addAction(e.caption);
        a->setData(e.tag);
        // Copied for the lambda: popup returns at once, so the action is triggered after this loop
        // and its entry e are gone.
        const int tag = e.tag;
        connect(a, &QAction::triggered, this, [this, tag] { SuchPopupClick(tag); });
    }
    m_menue->popup(wo);
}

// Makes the hit's house and unit current. The numbers are set in Vars first, since AktObjektSetzen
// is passed them from there. A hit without a unit (enr 0) leaves AktENR as it was.
void SuchPanel::SuchTrefferAktivieren(const SuchTreffer& t)
{
    if (t.onr != Vars->AktONR)
        Vars->AktONR = t.onr;
    if (t.enr > 0)
        Vars->AktENR = t.enr;
    m_main.AktObjektSetzen(Vars->AktONR, Vars->AktENR, true);
    // The classic fields make the house's lowest unit current; the hit's unit is wanted.
    if (KlassischeMenues && t.enr > 0 && Vars->AktENR != t.enr) {
        QString text;
        m_main.AktWohnungAnzeigen(Vars->AktONR, t.enr, text);
    }
}

// Tag 1 makes the hit current, tag 2 opens the master data for its kind, and another tag goes to
// the dispatcher as its action code. The hit is read before anything else, because SucheSchliessen
// closes the dataset it comes from.
void SuchPanel::SuchPopupClick(int tag)
{
    const SuchTreffer t = aktuellerTreffer();
    if (t.datenbank.isEmpty() || !bereit())
        return;
    const int art = SuchMenue::SuchArtAusText(t.datenbank);
    const QString caption = tag == 2 ? QStringLiteral("Stammdaten ") + t.datenbank : QString();
    // The lambda captures by reference, so it must have finished before this method returns.
    CommandRegistry::instance().runGuarded(QStringLiteral("SuchPopupClick"), caption, [&] {
        if (tag == 1) {
            SuchTrefferAktivieren(t);
            SucheSchliessen();
            return;
        }
        if (tag == 2) {
            switch (art) {
            case GlobaleSuche::Objekt:
                SuchTrefferAktivieren(t);
                SucheSchliessen();
                m_main.BefehlAusfuehren(QStringLiteral("HStammdatenClick"), caption);
                return;
            case GlobaleSuche::Wohnung:
            case GlobaleSuche::Bewohner:
            case GlobaleSuche::Eigentuemer:
                SuchTrefferAktivieren(t);
                // KontextAktion takes no arguments; the action code and the account travel in Vars
                // and must be set before the call.
                Vars->AktionsCode = 14;
                Vars->GewaehltKNR = SuchMenue::stammdatenKonto(t, TVars::GetObjektArt(t.onr, Main_DM->mainDatabase));
                SucheSchliessen();
                m_main.KontextAktion();
                return;
            default:
                // These kinds neither change the current house nor close the search, so the hits
                // remain for the next choice.
                stammdatenAndererTeile(t, art);
                return;
            }
        }
        // A list command of the dispatcher, for a person's account where the hit has one.
        SuchTrefferAktivieren(t);
        SucheSchliessen();
        Vars->AktionsCode = tag;
        // -1 stands for no particular account; only hits on a Bewohner or Eigentuemer carry their
        // own.
        Vars->GewaehltKNR = (art == GlobaleSuche::Bewohner || art == GlobaleSuche::Eigentuemer) ? t.knr : -1;
        m_main.KontextAktion();
    });
}

// Opens the record of a hit whose window belongs to another subsystem. Where the window works on a
// shared dataset, an EinDatensatz holds it on that one record until the block is left. A record
// that no longer exists ends the call without a window.
void SuchPanel::stammdatenAndererTeile(const SuchTreffer& t, int art)
{
    const QString caption = QStringLiteral("Stammdaten ") + t.datenbank;
    switch (art) {
    case GlobaleSuche::Kontakt:
    case GlobaleSuche::Lieferant: {
        EinDatensatz kontakt(DM_2->KontakteIBDataSet, QStringLiteral("select * from lieferan where KNR=:INR"), t.nr);
        if (kontakt.ds().isEmpty())
            return;
        // The window gets the record already in edit state; if it is still being edited when the
        // block ends, the destructor cancels the changes.
        kontakt.ds().edit();
        QVariantMap f{{QStringLiteral("KNR"), t.nr}, {QStringLiteral("Lieferant"), art == GlobaleSuche::Lieferant}};
        WindowRegistry::instance().open(QStringLiteral("TLiefEdDlg"), f, caption);
        return;
    }
    case GlobaleSuche::Termin: {
        // The appointment window reads the row itself; the evidence dataset stays on NACHWEIS.
        QVariantMap f{{QStringLiteral("NR"), t.nr}};
        Query q(Main_DM->mainDatabase, QStringLiteral("select OBJEKT, KNR, LIEF, EIG from TERMINE where NR = :NR"));
        q.bind(QStringLiteral("NR"), t.nr);
        q.exec();
        if (!q.next())
            return;
        for (const char* feld : {"OBJEKT", "KNR", "LIEF", "EIG"}) {
            // NULL becomes -1 here, not 0 as in alsZahl.
            const QVariant v = q.value(QString::fromLatin1(feld));
            f.insert(QString::fromLatin1(feld), v.isNull() ? -1 : v.toInt());
        }
        // The values are already in f, so the query is closed before the window opens.
        q.close();
        WindowRegistry::instance().open(QStringLiteral("TTerminDlg"), f, caption);
        return;
    }
    case GlobaleSuche::Nachweis: {
        // NWTabelleSetzen may change the dataset's table as well as its statement, which is why
        // the guard remembers both.
        EinDatensatz satz(DM_2->NWIBDataSet,
                          [] { DM_2->NWTabelleSetzen(TDM_2::NWTabelle::Nachweis, QStringLiteral(" where NR=:INR")); }, t.nr);
        if (satz.ds().isEmpty())
            return;
        // The list's filters: the record's house, account, contact and owner (-1 where empty).
        QVariantMap f{{QStringLiteral("NR"), t.nr}};
        for (const char* feld : {"OBJEKT", "KNR", "LIEF", "EIG"}) {
            const QVariant v = satz.ds().value(QString::fromLatin1(feld));
            f.insert(QString::fromLatin1(feld), v.isNull() ? -1 : v.toInt());
        }
        WindowRegistry::instance().open(QStringLiteral("TNWDlg"), f, caption);
        return;
    }
    case GlobaleSuche::Buchung: {
        // A booking is opened through its command, with the number and house in the call instead
        // of in Vars. A plain run is enough, as SuchPopupClick already runs this inside
        // runGuarded.
        CommandCall call;
        call.sender = QStringLiteral("SuchPopupMenu");
        call.buchungNr = t.nr;
        call.onr = t.onr;
        CommandRegistry::instance().run(QStringLiteral("BuchAnsichtBuchAndernClick"), caption, call);
        return;
    }
    default:
        return;
    }
}

}
