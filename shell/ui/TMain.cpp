/*
 * Builds the main window around a set of part objects and forwards its public routines to them,
 * keeping for itself only the notebook, a few flags and the choices of pages not yet made. The
 * notebook has fixed places: 0 start page, 1 booking view, 2 host for the ribbon's page forms, 3
 * settlements page; 0 and 1 begin as empty placeholders. The constructor works without a database,
 * and AnsichtStarten later fills lists, marks the ribbon ready and applies the layout again. The
 * global KlassischeMenues decides between the classic and the ribbon branch throughout, and
 * AnwendungsStil gives the style to pages made late. Menu commands go through BefehlAusfuehren to
 * MainCommands.
 */
#include "shell/ui/TMain.h"
#include "core/HauptfensterDienste.h"
#include "core/AppStyles.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/ui/TVarsMessages_Look.h"
#include "core/Voreinstellungen.h"
#include "shell/CurrentHouse.h"
#include "shell/ui/AbrechnungenPage.h"
#include "shell/ui/BuchAnsichtPage.h"
#include "shell/ui/CurrentHouseView.h"
#include "shell/ui/MainCommands.h"
#include "shell/ui/MainLifecycle.h"
#include "shell/ui/MainMenus.h"
#include "shell/ui/MainStatusBar.h"
#include "shell/ui/MainTasten.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"
#include "shell/ui/StartPage.h"
#include "shell/ui/SuchPanel.h"
#include "shell/ui/TOberflaecheNeuAltForm.h"
#include "shell/ui/TSkinAuswahlDlg.h"
#include "shell/ui/TestHook.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
bool datenbankOffen() { return Main_DM && Main_DM->mainDatabase.isConnected(); }
}

// The parts are made in dependency order: the quick-access bar takes fields of m_house, the ribbon
// takes controls of m_pages, and buildNotebook connects to m_house. The style and layout calls at
// the end use the menus, notebook, search strip and status bar, so they have to stay last.
TMain::TMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    // The application's colours before the widgets exist: set afterwards, they
    // would travel through the whole window once more.
    applyApplicationStyle(AnwendungsStil);
    setWindowTitle(ProgrammTitel.isEmpty() ? QStringLiteral("Domvira") : ProgrammTitel);
    setWindowIcon(themeIcon(QStringLiteral("go-home")));

    // The callback reaches m_commands, which is made much further down. No command may therefore
    // be run while the constructor is still at work.
    m_menus = new MainMenus(this, [this](const QString& id, const QString& caption, const QString& sender) {
        BefehlAusfuehren(id, caption, sender);
    });
    m_house = new CurrentHouseView(*this);
    m_pages = new RibbonPages(*this);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("TopArea"));
    auto* tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(0);
    setMenuWidget(top);
    QWidget* quickAccess = m_menus->buildQuickAccess(m_house->hausName(), m_house->whgName());
    Ribbon* ribbon = m_menus->buildRibbon({m_pages->kontenklassen(), m_pages->ansicht(), m_pages->kontoVon(), m_pages->kontoBis(), m_pages->banken(),
                                           m_pages->zeitraum(), m_pages->von(), m_pages->bis(), m_pages->hausAuswahl(),
                                           m_pages->alleObjekte(), m_pages->hausAbrechnung()});
    QWidget* classic = m_menus->buildClassic([this] { m_house->buildClassicFields(*m_menus); });
    // Classic panel, quick-access bar and ribbon are stacked in one column; OberflaecheAnwenden
    // shows either the first or the other two.
    tv->addWidget(classic);
    tv->addWidget(quickAccess);
    tv->addWidget(ribbon);

    buildNotebook();
    // The group is handed over as a function, so that m_pages gets the value current at the time
    // it asks.
    m_pages->setPlaces(m_notebook, m_pageHost, [this] { return m_menus->wegGruppe(); });
    m_pages->connectRibbon(ribbon);
    m_status = new MainStatusBar(this, *m_menus);
    m_lifecycle = new MainLifecycle(*this);
    // The hook holds a plain this pointer and outlives the window unless it is emptied, which the
    // destructor does.
    hauptfensterDienste().einheitenAnzeigen = [this] { EinheitenAnzeigen(); };
    m_commands = new MainCommands(*this);
    m_tasten = new MainTasten(*this);

    // The booking view that TVars::ShowLastBookings reopens, made on its first call;
    // inert once the window is gone.
    const QPointer<TMain> fenster(this);
    TVars::setLastBookingsView({[fenster](bool shown) {
                                    if (fenster && DM_2)
                                        fenster->buchAnsicht().ladeHinweisZeigen(shown);
                                },
                                [fenster](int bnr) {
                                    if (fenster && DM_2)
                                        fenster->buchAnsicht().neuOeffnen(bnr);
                                }});

    TVars::ApplySizeRules(this, QSize(990, 720));
    resize(1280, 800);
    StilSetzen(AnwendungsStil);
    m_menus->applyKind(AktObjektArt);
    m_house->updateStartPage();
    // The database may still be closed here and the ribbon is not ready, so this call arranges the
    // panels without opening a page form.
    OberflaecheAnwenden();
}

// Both hooks cleared here captured this; left in place they would call into a destroyed window.
// m_pages is deleted by hand because Qt would otherwise remove the child widgets only after this
// destructor body, in an order this class does not control.
TMain::~TMain()
{
    hauptfensterDienste().einheitenAnzeigen = {};
    if (U2_DM)
        U2_DM->AktObjektAnzeigen = nullptr;
    // The page forms go before the parts they call back.
    delete m_pages;
    m_pages = nullptr;
}

// Lays out the central area and gives the notebook its first three places. Other methods address
// these by number, so the order of the addWidget calls must not change.
void TMain::buildNotebook()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_notebook = new QStackedWidget(central);
    m_notebook->setObjectName(QStringLiteral("NotebookMain"));
    v->addWidget(m_notebook, 1);
    // The search strip along the bottom edge, its results above it.
    m_suche = new SuchPanel(*this, central);
    v->addWidget(m_suche->ergebnisse());
    v->addWidget(m_suche);
    setCentralWidget(central);

    // The start page and the booking view are the classic layout's: a start with
    // the ribbon makes neither (startSeite, buchAnsicht).
    m_notebook->addWidget(new QWidget(m_notebook));
    m_notebook->addWidget(new QWidget(m_notebook));
    // Place 2, shared by the ribbon tabs whose page form is embedded in m_pageHost.
    auto* newStyle = new QWidget(m_notebook);
    newStyle->setObjectName(QStringLiteral("NewStyle"));
    auto* nv = new QVBoxLayout(newStyle);
    nv->setContentsMargins(0, 0, 0, 0);
    nv->setSpacing(0);
    m_pageHost = new QWidget(newStyle);
    m_pageHost->setObjectName(QStringLiteral("PanelMDIClient"));
    auto* pl = new QVBoxLayout(m_pageHost);
    pl->setContentsMargins(0, 0, 0, 0);
    nv->addWidget(m_pageHost, 1);
    auto* unten = new QWidget(newStyle);
    unten->setObjectName(QStringLiteral("PanelUnten"));
    unten->setFixedHeight(4);
    nv->addWidget(unten);
    m_notebook->addWidget(newStyle);

    connect(m_house, &CurrentHouseView::buchungsansichtNeuLaden, this, &TMain::reloadBookingView);
}

// Swaps a placeholder for the real page without moving the other places. With index 1 the
// insertion pushes the placeholder to 2 and the page host to 3; removing the placeholder brings
// the host back to 2.
void TMain::seiteEinsetzen(int index, QWidget* seite)
{
    // Fetched before the insertion, since afterwards the same index already yields the new page.
    QWidget* platzhalter = m_notebook->widget(index);
    const bool aktuell = m_notebook->currentIndex() == index;
    m_notebook->insertWidget(index, seite);
    // QStackedWidget keeps showing the same widget when something is inserted before it. If the
    // placeholder was on view, the new page therefore has to be selected explicitly.
    if (aktuell)
        m_notebook->setCurrentIndex(index);
    m_notebook->removeWidget(platzhalter);
    // removeWidget only takes the widget out of the stack and does not delete it.
    delete platzhalter;
}

// Makes the page on the first call and returns the same one afterwards. It is styled before it
// enters the notebook, and m_house learns of it last, so that it gets a page already in place.
StartPage& TMain::startSeite()
{
    if (!m_start) {
        m_start = new StartPage(m_notebook);
        m_start->applyStyle(appStyle(AnwendungsStil));
        seiteEinsetzen(0, m_start);
        m_house->setStartPage(m_start);
    }
    return *m_start;
}

BuchAnsichtPage& TMain::buchAnsicht()
{
    if (!m_buchAnsicht) {
        // The page receives a function instead of the flag's value because m_ansichtBereit can
        // change after the page is made.
        m_buchAnsicht = new BuchAnsichtPage([this] { return m_ansichtBereit; }, m_notebook);
        // Choices set before the page existed were parked in m_buchAnsichtWahl and reach the
        // controls here. From then on the page itself holds them, and buchAnsichtWahl reads them
        // there.
        m_buchAnsicht->zeigeWahl(m_buchAnsichtWahl.einfBuch, m_buchAnsichtWahl.letztTage, m_buchAnsichtWahl.einHaus);
        m_buchAnsicht->applyStyle(appStyle(AnwendungsStil));
        seiteEinsetzen(1, m_buchAnsicht);
        connect(m_buchAnsicht, &BuchAnsichtPage::neueBuchung, this,
                [this] { BefehlAusfuehren(QStringLiteral("BEinAusClick"), QStringLiteral("Buchen")); });
        connect(m_buchAnsicht, &BuchAnsichtPage::ausschalten, this, [this] {
            // The flag has to be cleared first: HauptansichtUmschalten reads it and, in the
            // classic layout, then goes to the start page.
            m_buchAnsichtAn = false;
            HauptansichtUmschalten();
        });
        connect(m_buchAnsicht, &BuchAnsichtPage::neuLaden, this, &TMain::reloadBookingView);
    }
    return *m_buchAnsicht;
}

// Without a page, only the parked choice is updated, so that this call does not build the booking
// view; buchAnsicht picks the value up later.
void TMain::buchAnsichtKnoepfeAbgleichen()
{
    if (m_buchAnsicht)
        m_buchAnsicht->syncHouseButtons();
    else
        m_buchAnsichtWahl.einHaus = Vars->BuchAnsichtEinHaus;
}

// Runs each time the classic layout is applied or its view is switched; the two page getters then
// return the pages already made.
void TMain::buildClassicParts()
{
    m_menus->buildClassicBars();
    startSeite();
    buchAnsicht();
}

// ============================================================================
// Commands

void TMain::BefehlAusfuehren(const QString& id, const QString& caption, const QString& sender)
{
    m_commands->ausfuehren(id, caption, sender);
}

void TMain::DatensicherungOeffnen(int mode)
{
    // The row number is the mode, so the order of the rows is part of the interface: mode 2 runs
    // "Wiederherstellung1Click". A mode outside 0 to 3 does nothing.
    static const char* const befehle[][2] = {{"Datensicherung1Click", "Datensicherung"},
                                             {"Berichtesichern1Click", "Berichte sichern"},
                                             {"Wiederherstellung1Click", "Wiederherstellung"},
                                             {"Berichtewiederherstellen1Click", "Berichte wiederherstellen"}};
    if (mode >= 0 && mode < 4)
        BefehlAusfuehren(QString::fromLatin1(befehle[mode][0]), QString::fromLatin1(befehle[mode][1]));
}

QList<QObject*> TMain::befehlsElemente(const QString& id) const
{
    return m_menus->items(id);
}

void TMain::befehlsHinweisSetzen(const QString& id, const QString& text)
{
    m_menus->setToolTip(id, text);
}

QAction* TMain::befehl(const QString& id) const
{
    return m_menus->find(id);
}

void TMain::alleElementeBauen()
{
    m_menus->buildAll();
}

void TMain::KontextAktion()
{
    CommandRegistry::instance().runGuarded(QStringLiteral("KontextAktion"), QString(), [this] { m_commands->KontextAktion(); });
}

// Like the list routines that follow, this runs the MainCommands routine of the same name inside
// runGuarded, with its own name as the ID. A direct call to m_commands would bypass that error
// boundary.
void TMain::ListeAnzeigen(int Gruppe, int Typ, int ONR, int KNR, int BankNr)
{
    CommandRegistry::instance().runGuarded(QStringLiteral("ListeAnzeigen"), QStringLiteral("Listen"),
                                           [&] { m_commands->ListeAnzeigen(Gruppe, Typ, ONR, KNR, BankNr); });
}

void TMain::LastschriftlisteZeigen(int Modus)
{
    CommandRegistry::instance().runGuarded(QStringLiteral("LastschriftlisteZeigen"), QStringLiteral("Lastschriften"),
                                           [&] { m_commands->LastschriftlisteZeigen(Modus); });
}

void TMain::UeberweisungslisteZeigen(int Modus)
{
    CommandRegistry::instance().runGuarded(QStringLiteral("UeberweisungslisteZeigen"), QStringLiteral("Überweisungen"),
                                           [&] { m_commands->UeberweisungslisteZeigen(Modus); });
}

void TMain::ManuelleSollstellung(int Art)
{
    CommandRegistry::instance().runGuarded(QStringLiteral("ManuelleSollstellung"), QStringLiteral("Manuelle Sollstellung"),
                                           [&] { m_commands->ManuelleSollstellung(Art); });
}

void TMain::ZahlungsplanerZeigen(int Filter)
{
    CommandRegistry::instance().runGuarded(QStringLiteral("ZahlungsplanerZeigen"), QStringLiteral("Zahlungsplaner"),
                                           [&] { m_commands->ZahlungsplanerZeigen(Filter); });
}

void TMain::TerminlisteZeigen(int Filter)
{
    CommandRegistry::instance().runGuarded(QStringLiteral("TerminlisteZeigen"), QStringLiteral("Termine"),
                                           [&] { m_commands->TerminlisteZeigen(Filter); });
}

bool TMain::AktionsKontoGesetzt() const
{
    return m_commands->AktionsKontoGesetzt();
}

// Either source is enough: the flag set on this window or the hook. The hook is asked whether it
// is installed before it is called.
bool TMain::CRMAktiv() const
{
    const Hook<bool()>& crm = hauptfensterDienste().crmAktiv;
    return m_crmAktiv || (crm.installiert() && crm());
}

bool TMain::BuchenAktiv() const
{
    return m_commands->BuchenAktiv();
}

// The page is reached by method name, and only when the ribbon layout is on and "Listen" is the
// tab shown; otherwise there is nothing to refresh.
void TMain::refreshListsPage()
{
    if (!KlassischeMenues && m_pages->aktRegisterSeite() == RibbonPages::SeiteListen)
        m_pages->callListsPage("RefreshKeepPosition");
}

void TMain::chooseStyle()
{
    // Remembered before the dialog and the style change, so that the window can be put back into
    // the same state afterwards, whether the dialog was accepted or not.
    const bool maximiert = isMaximized();
    TSkinAuswahlDlg dlg(this);
    dlg.setSkinIndex(AnwendungsStil);
    dlg.setImageIndex(m_stilBild);
    if (dlg.exec() == QDialog::Accepted) {
        StilSetzen(dlg.skinIndex());
        stilBildSetzen(dlg.imageIndex());
    }
    if (maximiert)
        showMaximized();
    else
        showNormal();
    m_menus->ribbon()->setEnabled(false);
    m_menus->ribbon()->setEnabled(true);
}

// An index without an image leaves both the buttons and m_stilBild as they were, so stilBild keeps
// reporting the last image that could be shown.
void TMain::stilBildSetzen(int imageIndex)
{
    const QIcon bild = TSkinAuswahlDlg::bild(imageIndex);
    if (bild.isNull())
        return;
    m_stilBild = imageIndex;
    // "Stil" and "Anderen Stil wählen (Farbe und Layout)" show the style's image.
    for (QObject* o : m_menus->items(QStringLiteral("dxBarButtonStilBlauClick"))) {
        // A command's items can be tool buttons or actions, which have no common base class with
        // setIcon; items of another kind are passed over.
        if (auto* b = qobject_cast<QToolButton*>(o))
            b->setIcon(bild);
        else if (auto* a = qobject_cast<QAction*>(o))
            a->setIcon(bild);
    }
}

int TMain::stilBild() const
{
    return m_stilBild;
}

// The dialog works on the global KlassischeMenues itself. Comparing it with the value from before
// avoids a rebuild of the layout when the same choice is confirmed.
void TMain::chooseLayout()
{
    TOberflaecheNeuAltForm dlg(this);
    dlg.setAusMenue(true);
    const bool vorher = KlassischeMenues;
    if (dlg.exec() == QDialog::Accepted && KlassischeMenues != vorher)
        OberflaecheUmschalten();
}

// ============================================================================
// Start-up and shutdown

void TMain::FormCreate()
{
    m_lifecycle->FormCreate();
}

bool TMain::StartErlaubt() const
{
    return m_lifecycle->StartErlaubt();
}

bool TMain::Maximiert() const
{
    return m_lifecycle->Maximiert();
}

void TMain::BeendenAufSignal()
{
    m_lifecycle->BeendenAufSignal();
}

bool TMain::AdminKennwortPruefen()
{
    return m_lifecycle->AdminKennwortPruefen();
}

bool TMain::DatenbankLokal() const
{
    return m_lifecycle->DatenbankLokal();
}

QString TMain::ServerVerbindungsDatei() const
{
    return m_lifecycle->ServerVerbindungsDatei();
}

void TMain::OffeneKomponentenProtokollieren()
{
    m_lifecycle->OffeneKomponentenProtokollieren();
}

// Second stage of the start, to be run once the connection and the data modules exist; without
// them it returns and leaves the window not ready. The lists are filled before m_ansichtBereit is
// set, as handlers may react from then on.
void TMain::AnsichtStarten()
{
    if (!datenbankOffen() || !U2_DM || !DM_2)
        return;
    U2_DM->AktObjektAnzeigen = [this](bool haus) { m_house->AktObjektAnzeigen(haus); };
    // Lists that the global state fills when it is created (after this window).
    m_pages->fillLists();
    HaeuserZaehlen();
    m_ansichtBereit = true;
    // The tab last used (one of the first four) is active before the ribbon is ready.
    const int tab = m_lifecycle->AktiverTab();
    // A stored tab outside 0 to 3 falls back to the first one, for example 5 becomes 0.
    m_menus->ribbon()->setCurrentIndex(tab >= 0 && tab <= 3 ? tab : 0);
    // Must come before OberflaecheAnwenden, which shows the page of the active tab and sets the
    // current house in the ribbon layout only when the ribbon is ready.
    m_pages->setRibbonBereit(true);
    OberflaecheAnwenden();
    // "Terminfenster": the overview page starts on its page "Heute".
    if (!KlassischeMenues && voreinstellungen().Terminfenster)
        if (QWidget* seite = Seitenformular(RibbonPages::SeiteVerwaltung);
            seite && seite->metaObject()->indexOfMethod("SeiteZeigen(int)") >= 0)
            QMetaObject::invokeMethod(seite, "SeiteZeigen", Q_ARG(int, 1));
    // OberflaecheAnwenden has set the current house and read its lists once already.
    StatusZaehlerAktualisieren(true, true);
    // A negative number means "not known" and makes EinheitenAnzeigen count in the database
    // instead of showing the stored value.
    Vars->AnzEinheiten = -1;
    EinheitenAnzeigen();
    m_status->setGeldsymbol(Vars->Geldsymbol);
    stilBildSetzen(TSkinAuswahlDlg::bildIndex(AnwendungsStil));
    // Commands of the country, of a workstation and captions with the currency.
    m_menus->setUmgebung(Land, DatenbankLokal(), Vars->Geldsymbol);
}

// Qt sends this event again whenever the window is hidden and shown, so m_opened lets the start
// run once. FormShow is queued with a zero timer and runs from the event loop, after this event
// has been handled.
void TMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (m_opened)
        return;
    m_opened = true;
    if (m_pages->ribbonBereit())
        return; // the view was started already (tests)
    // When the test hook returns true, the normal opening sequence is not started.
    if (TestHook::hauptfensterGezeigt(this))
        return;
    // Nothing reads the database before the window is first shown.
    QTimer::singleShot(0, this, [this] { m_lifecycle->FormShow(); });
}

// FormCloseQuery is asked before anything is taken down, so a refusal leaves search, tab and page
// untouched. After consent the search closes first, then the active page is released, and
// FormClose runs last.
void TMain::closeEvent(QCloseEvent* e)
{
    if (!m_lifecycle->FormCloseQuery()) {
        e->ignore();
        return;
    }
    m_suche->SucheSchliessen();
    m_suche->hide();
    // The page of the active tab goes before the window.
    if (!KlassischeMenues)
        m_menus->ribbon()->setCurrentIndex(RibbonPages::SeiteVerwaltung);
    m_pages->releaseActive();
    m_lifecycle->FormClose();
    TestHook::log(QStringLiteral("BEENDET"));
    e->accept();
}

void TMain::changeEvent(QEvent* e)
{
    // Hidden windows, windows already minimised and menus are left alone. Only minimising is
    // passed on; restoring the main window does not reopen the others here.
    if (e->type() == QEvent::WindowStateChange) {
        m_lifecycle->setMaximiert(isMaximized());
        // Minimising the main window minimises the whole program.
        if (isMinimized())
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != this && w->isVisible() && !w->isMinimized() && !w->inherits("QMenu"))
                    w->showMinimized();
    }
    QMainWindow::changeEvent(e);
}

void TMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    m_house->adjustToWidth(width(), height());
}

// ============================================================================
// Current house and unit

void TMain::AktObjektSetzen(int ONR, int ENR, bool Erzwingen)
{
    m_house->AktObjektSetzen(ONR, ENR, Erzwingen);
}

void TMain::AktObjektAnzeigen(bool Haus)
{
    m_house->AktObjektAnzeigen(Haus);
}

// The house number belongs to the signature but is not used; only the unit number is passed on.
// Text is a reference, so the view can change the caller's string.
void TMain::AktWohnungAnzeigen(int /*ONR*/, int ENR, QString& Text)
{
    m_house->AktWohnungAnzeigen(ENR, Text);
}

// Loading comes first, so that the menus, which follow the global AktObjektArt, and the start page
// are brought up to date with the house just read.
void TMain::HausDatenLaden()
{
    m_house->loadHouse();
    m_menus->applyKind(AktObjektArt);
    m_house->updateStartPage();
}

void TMain::VerwalterDatenLaden(int VerwNr)
{
    m_house->loadAdministrator(VerwNr);
}

int TMain::NachbarNummer(int Nr, bool Haus)
{
    return m_house->NachbarNummer(Nr, Haus);
}

void TMain::HaeuserZaehlen()
{
    m_house->HaeuserZaehlen();
}

// The count is kept in Vars->AnzEinheiten and queried only while negative; 0 is a valid stored
// result. Whoever adds or removes units must set it to -1 before calling. Houses 996 and 1000 are
// counted, 998 is not.
void TMain::EinheitenAnzeigen()
{
    if (!Vars || !datenbankOffen())
        return;
    // The sample houses 997 to 999 are left out of the count.
    if (Vars->AnzEinheiten < 0)
        Vars->AnzEinheiten = Main_DM->mainDatabase
                                 .scalar(QStringLiteral("select count(*) from WOHNUNG where ONR < 997 or ONR > 999"))
                                 .toInt();
    m_status->setEinheiten(Vars->AnzEinheiten);
}

// ============================================================================
// Ribbon tabs, pages and layouts

void TMain::RegisterSeiteAnzeigen(int Neu, int Alt)
{
    // An open result box is closed before the page changes, since the strip it belongs to may be
    // hidden on the new tab.
    if (m_suche->ergebnisseSichtbar())
        m_suche->SucheSchliessen();
    m_pages->RegisterSeiteAnzeigen(Neu, Alt);
    // The search strip stands on "Verwaltung", "Buchhaltung" and "Abrechnungen".
    m_suche->setVisible(Neu == RibbonPages::SeiteVerwaltung || Neu == RibbonPages::SeiteBuchhaltung
                        || Neu == RibbonPages::SeiteAbrechnungen);
}

void TMain::RegisterSeiteFreigeben(int Seite)
{
    m_pages->RegisterSeiteFreigeben(Seite);
}

QWidget* TMain::Seitenformular(int seite) const
{
    return m_pages->page(seite);
}

int TMain::AktRegisterSeite() const
{
    return m_pages->aktRegisterSeite();
}

bool TMain::ZeitraumBereit() const
{
    return m_pages->zeitraumBereit();
}

bool TMain::DatumEditAktiv() const
{
    return m_pages->datumEditAktiv();
}

void TMain::KontoVonAuswaehlen(const QString& Kontonummer)
{
    m_pages->KontoVonAuswaehlen(Kontonummer);
}

// Makes the page on first need and hands it everything set so far: group, style and, if there are
// any, the stored options. Replacing a placeholder does not change the number of places, so index
// 3 is right behind the page host.
AbrechnungenPage& TMain::abrechnungen()
{
    if (!m_abrechnungen) {
        m_abrechnungen = new AbrechnungenPage([this](const QString& id, const QString& caption) { BefehlAusfuehren(id, caption); }, m_notebook);
        m_abrechnungen->setWegGruppe(m_menus->wegGruppe());
        m_abrechnungen->applyStyle(appStyle(AnwendungsStil));
        if (m_wiplOptionen)
            m_abrechnungen->setWiplOptionen(*m_wiplOptionen);
        m_notebook->insertWidget(3, m_abrechnungen);
    }
    return *m_abrechnungen;
}

// Refreshing also makes the page if it does not exist yet; code that merely wants to read its
// state should test m_abrechnungen instead.
void TMain::AbrechnungenAnzeigen()
{
    abrechnungen().refresh();
}

void TMain::AbrechnungenSeiteZeigen()
{
    m_notebook->setCurrentWidget(&abrechnungen());
}

// Brings the notebook in line with layout, tab and m_buchAnsichtAn. In the classic layout the
// caption names the next action: "Buchansicht aus" while the view is shown, "Buchansicht an" while
// the start page is.
void TMain::HauptansichtUmschalten()
{
    if (KlassischeMenues) {
        buildClassicParts();
        if (m_buchAnsichtAn) {
            m_notebook->setCurrentIndex(1);
            BuchungsansichtLaden(1);
            m_status->setAnsichtText(QStringLiteral("Buchansicht aus"));
        } else {
            m_notebook->setCurrentIndex(0);
            m_status->setAnsichtText(QStringLiteral("Buchansicht an"));
        }
        return;
    }
    // The settlements tab has a notebook page of its own; the other tabs share place 2, where
    // m_pages puts their form.
    if (m_menus->ribbon()->currentIndex() == RibbonPages::SeiteAbrechnungen) {
        AbrechnungenSeiteZeigen();
        AbrechnungenAnzeigen();
    } else {
        m_notebook->setCurrentIndex(2);
    }
}

// Can be repeated at any time: it runs from the constructor, from AnsichtStarten and on a change
// of layout. The classic parts are made before applyLayout, so that the layout finds them.
void TMain::OberflaecheAnwenden()
{
    const bool klassisch = KlassischeMenues;
    if (klassisch)
        buildClassicParts();
    Ribbon* ribbon = m_menus->ribbon();
    m_menus->applyLayout(klassisch); // before the panel shows: it brings the classic panel's colours
    ribbon->setGroupsVisible(!klassisch);
    ribbon->setVisible(!klassisch);
    m_menus->classicPanel()->setVisible(klassisch);
    m_menus->quickAccess()->setVisible(!klassisch);
    if (klassisch) {
        // The classic layout shows no tab page, so the active one is given up before the notebook
        // changes to place 0 or 1.
        m_pages->releaseActive();
        // Vars and the house data are touched only with an open database, because the constructor
        // comes through here before the connection. The numbers are those already current, hence
        // true for Erzwingen.
        if (datenbankOffen())
            AktObjektSetzen(Vars->AktONR, Vars->AktENR, true);
        m_notebook->setCurrentIndex(m_buchAnsichtAn ? 1 : 0);
        if (m_buchAnsichtAn && datenbankOffen())
            BuchungsansichtLaden(1);
        m_status->setAnsichtText(m_buchAnsichtAn ? QStringLiteral("Buchansicht aus") : QStringLiteral("Buchansicht an"));
        m_status->setAnsichtSchalterSichtbar(true);
        m_suche->show();
    } else {
        // There is no previous tab to leave at this point, which is what -1 stands for.
        if (m_pages->ribbonBereit())
            RegisterSeiteAnzeigen(ribbon->currentIndex(), -1);
        // The house and unit lists of the ribbon and its header are filled anew.
        if (m_pages->ribbonBereit() && datenbankOffen())
            AktObjektSetzen(Vars->AktONR, Vars->AktENR, true);
        HauptansichtUmschalten();
        m_status->setAnsichtSchalterSichtbar(false);
    }
}

// Expects KlassischeMenues to hold the new choice already; it stores and applies that value and
// does not flip it. On a change to the classic layout, bookings and house data are read again
// afterwards.
void TMain::OberflaecheUmschalten()
{
    // The layout is rebuilt at once; the choice is stored for the next start as well.
    IniFile ini(TVars::DomvIniFileName());
    ini.writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("CLASSICSTYLE"), KlassischeMenues);
    OberflaecheAnwenden();
    if (KlassischeMenues && datenbankOffen()) {
        reloadBookingView();
        HausDatenLaden();
    }
}

// ============================================================================
// Choices kept between runs

int TMain::aktiverRibbonTab() const
{
    return m_menus->ribbon()->currentIndex();
}

// Reads the live page if there is one, otherwise the parked options, otherwise four times false.
// The last two pass through wieAngezeigt, so the answer is the same whether or not the page was
// ever opened.
OpeningSequence::WiplOptionen TMain::wiplOptionen() const
{
    if (m_abrechnungen)
        return m_abrechnungen->wiplOptionen();
    // What the page would show; its controls start unticked.
    return AbrechnungenPage::wieAngezeigt(m_wiplOptionen.value_or(OpeningSequence::WiplOptionen{false, false, false, false}));
}

// Kept even when the page exists, but wiplOptionen then answers from the page, which may have been
// changed by the user since.
void TMain::setWiplOptionen(const OpeningSequence::WiplOptionen& o)
{
    m_wiplOptionen = o;
    if (m_abrechnungen)
        m_abrechnungen->setWiplOptionen(o);
}

// The values go by position: period, kind, single house, then 1 or 0 for shown. The setters of the
// page take the kind before the period, so the two must not be mixed up.
OpeningSequence::BuchAnsichtWahl TMain::buchAnsichtWahl() const
{
    if (!m_buchAnsicht)
        return {m_buchAnsichtWahl.letztTage, m_buchAnsichtWahl.einfBuch, m_buchAnsichtWahl.einHaus, m_buchAnsichtAn ? 1 : 0};
    return {m_buchAnsicht->zeitraum(), m_buchAnsicht->anzeige(), m_buchAnsicht->einHaus(), m_buchAnsichtAn ? 1 : 0};
}

// Works with or without the page; without it the values are first normalised by wieAngezeigt and
// then parked. buchanAus counts only in the classic layout: 0 switches the view off there, while
// with the ribbon the flag becomes true and is reported as 1.
void TMain::setBuchAnsichtWahl(const OpeningSequence::BuchAnsichtWahl& b)
{
    if (m_buchAnsicht) {
        m_buchAnsicht->setWahl(b.einfBuch, b.letztTage, b.einHaus);
    } else {
        // As the page's controls would show them.
        const BuchAnsichtPage::Wahl w = BuchAnsichtPage::wieAngezeigt(b.einfBuch, b.letztTage, b.einHaus);
        m_buchAnsichtWahl.einfBuch = w.anzeige;
        m_buchAnsichtWahl.letztTage = w.zeitraum;
        m_buchAnsichtWahl.einHaus = w.einHaus;
        BuchAnsichtPage::wahlUebernehmen(w);
    }
    // With the ribbon the booking view lives on the accounting page and is always on.
    m_buchAnsichtAn = !KlassischeMenues || b.buchanAus == 1;
}

QList<bool> TMain::schnellzugriff() const
{
    QList<bool> out;
    // isHidden looks at the button's own state. isVisible would also be false while the whole bar
    // is hidden, as in the classic layout, and the user's selection would be lost on saving.
    for (const QToolButton* b : m_menus->schnellzugriff())
        out << !b->isHidden();
    return out;
}

void TMain::setSchnellzugriff(const QList<bool>& sichtbar)
{
    const QList<QToolButton*>& knoepfe = m_menus->schnellzugriff();
    // Entries are matched by position up to the shorter list: with five buttons and three values
    // the last two buttons keep their state, and surplus values are ignored.
    for (int n = 0; n < knoepfe.size() && n < sichtbar.size(); ++n)
        knoepfe[n]->setVisible(sichtbar[n]);
}

void TMain::setAngemeldet(const QString& loginName)
{
    m_status->setVerwalter(loginName);
}

// ============================================================================
// Styles, counters and the booking view

void TMain::StilSetzen(int Nr)
{
    // Runs first, because the style is then looked up by AnwendungsStil and not by Nr. Pages not
    // made yet are skipped; their getters apply the same global style when they build them.
    applyApplicationStyle(Nr);
    const AppStyle& s = appStyle(AnwendungsStil);
    m_menus->applyStyle(s);
    m_status->applyStyle(s);
    if (m_buchAnsicht)
        m_buchAnsicht->applyStyle(s);
    if (m_abrechnungen)
        m_abrechnungen->applyStyle(s);
    if (m_start)
        m_start->applyStyle(s);
    TVars::ApplyVistaLook(this);
}

void TMain::StatusZaehlerAktualisieren(bool Termine, bool Zahlungen)
{
    m_status->StatusZaehlerAktualisieren(Termine, Zahlungen, m_crmAktiv);
}

// Makes the booking view if necessary, with the ribbon as well.
void TMain::BuchungsansichtLaden(int Seite)
{
    buchAnsicht().load(Seite);
}

void TMain::reloadBookingView()
{
    // The notebook index is passed as the page number, so the view is told which place is on show:
    // 1 for the booking view itself, 2 for a ribbon page.
    BuchungsansichtLaden(m_notebook->currentIndex());
    // The "Buchhaltung" page shows bookings too: it reloads on the booking it stood on.
    if (!KlassischeMenues)
        if (QWidget* p = m_pages->page(RibbonPages::SeiteBuchhaltung))
            if (p->metaObject()->indexOfMethod("RefreshBookings()") >= 0)
                QMetaObject::invokeMethod(p, "RefreshBookings");
}

void TMain::buchungZeigen(int bnr)
{
    // The call comes back through the two functions registered in the constructor. The second
    // argument is true only while the booking view is the page on show.
    TVars::ShowLastBookings(bnr, m_notebook->currentIndex() == 1);
}

// Asks without making the view. When there is none the answer is -1 here, but 0 in
// buchAnsichtLBNR.
int TMain::buchAnsichtBNR() const
{
    return m_buchAnsicht ? m_buchAnsicht->bnr() : -1;
}

int TMain::buchAnsichtLBNR() const
{
    return m_buchAnsicht ? m_buchAnsicht->lbnr() : 0;
}

// ============================================================================
// Global search

void TMain::SucheSchliessen()
{
    m_suche->SucheSchliessen();
}

void TMain::zuletztDokumenteZeigen(const QStringList& titel)
{
    m_menus->setExtraPane(QStringLiteral("Zuletzt verwendete Dokumente:"), titel);
}

void TMain::AktNamenSuchenClick()
{
    m_suche->fokussieren();
}

// Coming from the start page it first switches to the booking view, together with flag and
// caption, so that all three agree; from another place the notebook stays as it is.
void TMain::buchAnsichtArtZeigen(int art)
{
    if (m_notebook->currentIndex() == 0) {
        m_buchAnsichtAn = true;
        m_notebook->setCurrentIndex(1);
        m_status->setAnsichtText(QStringLiteral("Buchansicht aus"));
    }
    // A changed kind reloads the view itself.
    auto* combo = buchAnsicht().findChild<QComboBox*>(QStringLiteral("BuchAnsichtComboBox"));
    // Compared before the new index is set, as afterwards both would be equal. QComboBox signals
    // no change for the same index, so in that case the view is loaded explicitly below; the same
    // happens if the combo box is not found.
    const bool geaendert = combo && combo->currentIndex() != art;
    if (combo)
        combo->setCurrentIndex(art);
    if (!geaendert && m_ansichtBereit)
        BuchungsansichtLaden(1);
}

}
