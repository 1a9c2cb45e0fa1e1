#include "shell/tests/MainFixture.h"

#include "core/AppStyles.h"
#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/db/UnitOfWork.h"
#include "core/IniFile.h"
#include "core/Voreinstellungen.h"
#include "core/ui/PageRegistry.h"
#include "core/BookingView.h"
#include "shell/CurrentHouse.h"
#include "shell/ui/AbrechnungenPage.h"
#include "shell/ui/LookupBox.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"
#include "shell/ui/TMain.h"
#include "shell/ui/TSkinAuswahlDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace domv::test {

// A page form of another subsystem as it will register itself.
class FakePage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Minus one stands for "no house announced yet", so a missing HouseChanged call can be told
    // from a call with a real number such as 2.
    int haus = -1;
    // Q_INVOKABLE puts the method into the meta-object, so it can be called by its name through a
    // plain QWidget pointer. Renaming it would compile and yet cut the page off from such calls.
    Q_INVOKABLE void HouseChanged(int onr) { haus = onr; }
};

// The overview page of the tab "Verwaltung": which of its pages the main window asks for.
class FakeUebersicht : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // A list and not just the last value: comparing it with {1} also fails when the window asks
    // twice.
    QList<int> seiten;
    Q_INVOKABLE void SeiteZeigen(int seite) { seiten << seite; }
};

// The fixture of all the window tests. Googletest makes a new object for each test and runs SetUp
// and TearDown around it, so members start afresh, while globals, registries and singletons do
// not.
class MainWindowTest : public DreiHaeuserTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the lines below build on its houses and on Vars. A failed
        // ASSERT inside it merely returns from that function, so the check for a fatal failure is
        // what stops the set-up here.
        DreiHaeuserTest::SetUp();
        if (HasFatalFailure())
            return;
        wohnungenDerDreiHaeuser();
        // House 2 and unit 1 are the baseline that many expectations rest on, for example the
        // header "002-Lindenstraße 2" or the house number handed to the picker.
        Vars->AktONR = 2;
        Vars->AktENR = 1;
    }
    void TearDown() override
    {
        // Page factories live in a singleton and outlast the test that added them, and one of them
        // captures a local by reference. Removing them here also covers a test that an ASSERT
        // ended early.
        PageRegistry::instance().remove(QStringLiteral("TListenForm"));
        PageRegistry::instance().remove(QStringLiteral("TBuchhaltungForm"));
        // The base is torn down last, in the reverse of the order in SetUp.
        DreiHaeuserTest::TearDown();
    }
    // Builds a window and hands it to the caller, who owns it. The start of the view runs in here,
    // so layout, style, options and page factories have to be in place beforehand; what is set
    // afterwards needs a call of its own, such as OberflaecheAnwenden or StilSetzen.
    std::unique_ptr<TMain> fenster()
    {
        auto w = std::make_unique<TMain>();
        w->resize(1280, 800);
        w->AnsichtStarten();
        return w;
    }
    // A control of the window by its object name; fails the test when it is missing.
    template <class T>
    static T* child(const std::unique_ptr<TMain>& w, const char* name)
    {
        // Some controls are made late, so they are built before the search. This does not include
        // the parts of the classic layout: after many calls of child() in the ribbon layout there
        // is still no "PanelSuchBG". A test that wants to prove a control absent uses findChild
        // directly.
        w->alleElementeBauen();
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        // ASSERT_TRUE cannot be used in a function that returns a value, so a missing control is
        // reported here and null goes back to the caller.
        EXPECT_TRUE(c) << name;
        return c;
    }
    // Without a building step and without a check: null comes back when the window has no ribbon.
    static Ribbon* ribbon(const std::unique_ptr<TMain>& w) { return w->findChild<Ribbon*>(); }
    static QString text(const std::unique_ptr<TMain>& w, const char* label) { return child<QLabel>(w, label)->text(); }
};

TEST_F(MainWindowTest, RibbonHasSixTabsWithKeyTips)
{
    auto w = fenster();
    Ribbon* r = ribbon(w);
    // Fatal, because the loop below reads texts and key tips for the indexes 0 to 5.
    ASSERT_EQ(r->count(), 6);
    const char* captions[] = {"Verwaltung", "Buchhaltung", "Listen", "Abrechnungen", "Sonstiges", "Hilfe"};
    // The first four tabs answer to F5 to F8, the last two have an empty key tip.
    const char* tips[] = {"F5", "F6", "F7", "F8", "", ""};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r->tabBar()->tabText(i), captions[i]);
        EXPECT_EQ(r->keyTip(i), tips[i]);
    }
    // The header pads the number to three digits and joins it to the name with a dash: house 2
    // gives "002-Lindenstraße 2", unit 1 gives "001-EG links Müller".
    EXPECT_EQ(text(w, "cxBarHausName"), "002-Lindenstraße 2");
    // A rental house shows the tenant only; a house of both kinds tenant and owner.
    EXPECT_EQ(text(w, "cxBarWhgName"), "001-EG links Müller");
    w->AktObjektSetzen(7, 3, false);
    // House 7 is of both kinds, so the name behind the slash is added in the unit's text: tenant
    // "Bäckerei Korn", owner "Lehmann".
    EXPECT_EQ(text(w, "cxBarHausName"), "007-Lindenstraße 7");
    EXPECT_EQ(text(w, "cxBarWhgName"), "003-Laden Bäckerei Korn / Lehmann");
}

TEST_F(MainWindowTest, TheAppointmentOptionStartsTheOverviewOnToday)
{
    // Filled in by the factory below, so a pointer that is still null at the end shows that the
    // window never asked for the page.
    FakeUebersicht* seite = nullptr;
    PageRegistry::instance().add(QStringLiteral("TStammdatenForm"), [&](QWidget*, QWidget* host) {
        seite = new FakeUebersicht(host);
        return seite;
    });
    // Read while fenster() runs, so it must be set before. It is put back straight afterwards
    // because the settings object is shared with whatever runs next.
    voreinstellungen().Terminfenster = true;
    auto w = fenster();
    voreinstellungen().Terminfenster = false;
    // TearDown does not remove this name, and the factory holds a reference to a local. It is
    // therefore removed before the ASSERT below could leave the test.
    PageRegistry::instance().remove(QStringLiteral("TStammdatenForm"));
    ASSERT_TRUE(seite);
    // Exactly one request, for page 1.
    EXPECT_EQ(seite->seiten, QList<int>{1});
}

// Walks through "Listen", "Buchhaltung", "Abrechnungen" and "Hilfe" and watches at each step what
// becomes of the page just left and what the window has stored.
TEST_F(MainWindowTest, TabChangeDestroysThePreviousPageAndStoresThePeriodChoice)
{
    FakePage* buchhaltung = nullptr;
    PageRegistry::instance().add(QStringLiteral("TListenForm"), [](QWidget*, QWidget* host) { return new FakePage(host); });
    // This factory keeps the page's pointer, because the test later reads the house number
    // recorded in it; the page for "Listen" is reached through Seitenformular instead.
    PageRegistry::instance().add(QStringLiteral("TBuchhaltungForm"), [&](QWidget*, QWidget* host) {
        buchhaltung = new FakePage(host);
        return buchhaltung;
    });
    auto w = fenster();
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteListen);
    // A QPointer turns null when its object is destroyed, which is what the test looks for after
    // the switch. A plain pointer would just dangle.
    QPointer<QWidget> listen = w->Seitenformular(RibbonPages::SeiteListen);
    ASSERT_TRUE(listen);
    auto* host = child<QWidget>(w, "PanelMDIClient");
    EXPECT_EQ(listen->parentWidget(), host);
    // Made with the host as parent, the page still fills the host.
    ASSERT_TRUE(host->layout());
    // The window has not been shown, so nothing runs the layout by itself. Size and activation are
    // forced here to make the comparison of the geometry meaningful.
    host->resize(800, 500);
    host->layout()->activate();
    EXPECT_EQ(listen->geometry(), host->contentsRect());
    // Choice 3 is not stored here but when the tab is left; the ini file is checked after the
    // switch.
    child<QComboBox>(w, "ZeitCBox")->setCurrentIndex(3);

    // No events are processed between this switch and the check, so the old page has to be gone
    // when the call returns. A page handed to deleteLater would still be alive.
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteBuchhaltung);
    EXPECT_TRUE(listen.isNull());
    EXPECT_EQ(w->AktRegisterSeite(), RibbonPages::SeiteBuchhaltung);
    // The default of -1 keeps a missing entry apart from the stored 3.
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("Zeit_Auswahl"), QStringLiteral("1"), -1), 3);
    ASSERT_TRUE(buchhaltung);
    // The new page was told the current house, number 2 from SetUp, without any change of house in
    // this test.
    EXPECT_EQ(buchhaltung->haus, 2);

    // The settlements tab embeds nothing; leaving it frees nothing.
    QPointer<QWidget> bh = w->Seitenformular(RibbonPages::SeiteBuchhaltung);
    // The index in this stack is not the number of the ribbon tab: the settlements have a page of
    // their own at 3, while the help tab shows the page at 2.
    auto* notebook = child<QStackedWidget>(w, "NotebookMain");
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteAbrechnungen);
    EXPECT_TRUE(bh.isNull());
    EXPECT_EQ(notebook->currentIndex(), 3);
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteHilfe);
    EXPECT_EQ(notebook->currentIndex(), 2);
    ASSERT_TRUE(w->Seitenformular(RibbonPages::SeiteHilfe));
    // No factory is registered for the help tab, so the window puts in a placeholder, recognised
    // by its label "PlaceholderInfo".
    EXPECT_TRUE(w->Seitenformular(RibbonPages::SeiteHilfe)->findChild<QLabel*>(QStringLiteral("PlaceholderInfo")));
}

TEST_F(MainWindowTest, SettlementsPageFollowsTheManagementKind)
{
    // One row per house: the kind expected in AktObjektArt, the visibility of the settlement pages
    // 0, 1 and 2, the state of the radio button, the visibility of the ribbon group and the page
    // in front.
    struct Case {
        int onr, art;
        bool nk, weg, wipl, radios, wegBar;
        int active;
    };
    // House 2 is of kind 0 and has page 0 alone; house 4 is of kind 1, shows pages 1 and 2 and
    // opens on 1; house 7 is of kind 2, shows all three and opens on 1 as well.
    const Case cases[] = {
        {2, 0, true, false, false, false, false, 0},
        {4, 1, false, true, true, false, true, 1},
        {7, 2, true, true, true, true, true, 1},
    };
    auto w = fenster();
    w->show();
    // Fetched once outside the loop: the group belongs to the ribbon and exists before the
    // settlements page does.
    QWidget* wegGruppe = child<QWidget>(w, "dxBarManager1Bar8");
    for (const Case& c : cases) {
        w->AktObjektSetzen(c.onr, 0, true);
        // The house is made current first and the tab entered second, so the page has to take on
        // the kind on entry.
        ribbon(w)->setCurrentIndex(RibbonPages::SeiteAbrechnungen);
        // The page is made when its tab is first shown.
        QTabWidget* pc = child<QTabWidget>(w, "cxPageControlAbr");
        ASSERT_TRUE(pc);
        EXPECT_EQ(AktObjektArt, c.art);
        EXPECT_EQ(pc->isTabVisible(0), c.nk) << c.onr;
        EXPECT_EQ(pc->isTabVisible(1), c.weg) << c.onr;
        EXPECT_EQ(pc->isTabVisible(2), c.wipl) << c.onr;
        EXPECT_EQ(pc->currentIndex(), c.active) << c.onr;
        // The button counts as shown just when its page is the one in front. For house 2 page 0 is
        // in front, so the result is false whatever the button itself says.
        EXPECT_EQ(child<QRadioButton>(w, "WEG_EBGemeinsamRadioButton")->isVisibleTo(w.get()) && pc->currentIndex() == 1, c.radios) << c.onr;
        EXPECT_EQ(wegGruppe->isVisibleTo(w.get()), c.wegBar) << c.onr;
        // Back to the first tab, so that the next pass enters the settlements tab anew. Choosing a
        // tab that is already current would be no switch, and nothing would be refreshed.
        ribbon(w)->setCurrentIndex(RibbonPages::SeiteVerwaltung);
    }
    // A kind changed since the last switch shows at the next one.
    w->AktObjektSetzen(2, 0, true);
    // Changes the kind in the database without telling the window. The house is not set again
    // afterwards, so the tab switch is the one occasion to notice it.
    db().execute(QStringLiteral("update OBJEKTE set BSONST=1 where ONR=2"));
    db().commitRetaining();
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteAbrechnungen);
    EXPECT_TRUE(wegGruppe->isVisibleTo(w.get()));
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteVerwaltung);
    // Kind 1 also renames and hides the commands of the menus.
    w->AktObjektSetzen(4, 0, true);
    // Text and visibility belong to the QAction itself, so no menu has to be opened for these
    // checks.
    EXPECT_EQ(child<QAction>(w, "Mieterhhung1")->text(), "&Erhöhung (z.B. Hausgeld)");
    EXPECT_FALSE(child<QAction>(w, "KautionslisteAbrechnung1")->isVisible());
    EXPECT_FALSE(child<QAction>(w, "NKAbrechnungBewohner")->isVisible());
}

TEST_F(MainWindowTest, SettlementTitleShowsThePeriod)
{
    auto w = fenster();
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteAbrechnungen);
    // The page is entered without any choice of period, so the title shows what the fixture holds:
    // the whole of 2010.
    EXPECT_EQ(text(w, "AbrTitelLabel"), "Nebenkostenabrechnung 01.01.2010 bis 31.12.2010");
    // The day after the end of the period: 31.12.2010 becomes 01.01.2011.
    EXPECT_EQ(w->findChild<AbrechnungenPage*>()->bkBisPlusEins(), QDate(2011, 1, 1));
    // The window was never shown, so isVisible would be false for any control. isHidden asks
    // whether the button itself was hidden.
    EXPECT_FALSE(child<QPushButton>(w, "cxButton2aClickButton")->isHidden()); // heating costs settled internally
}

TEST_F(MainWindowTest, MakingAHouseCurrentInBothLayouts)
{
    auto w = fenster();
    // Ribbon: the unit asked for when the house has it.
    w->AktObjektSetzen(4, 5, false);
    // Unit 5 exists in house 4, so the request is met in full; further down the same call gives
    // unit 1 in the classic layout.
    EXPECT_EQ(Vars->AktONR, 4);
    EXPECT_EQ(Vars->AktENR, 5);
    EXPECT_TRUE(text(w, "cxBarWhgName").startsWith(QStringLiteral("005-DG")));
    // A house of another administrator leaves the list on its first house.
    haus(9, QStringLiteral("Fremd"), 0, 2);
    w->AktObjektSetzen(9, 0, false);
    // House 4 was current before this call. The result is 2 and not 4, so a house outside the list
    // does not leave the previous one standing but leads to the first.
    EXPECT_EQ(Vars->AktONR, 2);

    // Classic: always the lowest unit.
    KlassischeMenues = true;
    // The flag by itself changes nothing in a window that exists; this call applies it.
    w->OberflaecheAnwenden();
    w->AktObjektSetzen(4, 5, false);
    EXPECT_EQ(Vars->AktENR, 1);
    EXPECT_EQ(child<QLineEdit>(w, "HausMainEdit")->text(), "004  Am Markt, Lindenstraße 4, 80331 München");
    // The classic layout embeds no page for the first tab and has no current tab, hence null and
    // -1.
    EXPECT_EQ(w->Seitenformular(RibbonPages::SeiteVerwaltung), nullptr);
    EXPECT_EQ(w->AktRegisterSeite(), -1);

    // No house at all.
    Vars->AnzHaeuser = 0;
    // The houses are still in the database. Setting the counter to zero is enough to make the
    // window show its texts for "no house" and "no unit".
    w->AktObjektSetzen(4, 1, true);
    EXPECT_EQ(child<QLineEdit>(w, "HausMainEdit")->text(), kKeinHaus);
    EXPECT_EQ(child<QLineEdit>(w, "WhgMainEdit")->text(), kKeineWohnung);
}

TEST_F(MainWindowTest, CommandsOfMissingSubsystemsReportThemselves)
{
    // Has to exist before the first command, since the messages are checked through it.
    MessageRecorder rec;
    auto w = fenster();
    // The object name of the button is also the name under which the command is registered.
    auto* konten = w->findChild<QToolButton*>(QStringLiteral("WStammdatenClick"));
    ASSERT_TRUE(konten);
    konten->click();
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_TRUE(rec.contains(QStringLiteral("\"Daten\" steht in dieser Version noch nicht zur Verfügung")));

    bool lief = false;
    // Added after the window was built, and still found: the handler is looked up at the click and
    // not when the button is made.
    CommandRegistry::instance().add(QStringLiteral("WStammdatenClick"), [&] { lief = true; });
    konten->click();
    EXPECT_TRUE(lief);
    // Still the one message from the first click, so the handler ran in place of the notice.
    EXPECT_EQ(rec.messages.size(), 1u);
    // The handler refers to the local flag and must not stay behind in the singleton.
    CommandRegistry::instance().remove(QStringLiteral("WStammdatenClick"));

    // Without a house the booking command says so and runs nothing.
    db().execute(QStringLiteral("delete from OBJEKTE where ONR>0"));
    // The rows were deleted past the window, so it has to count again; otherwise the command would
    // go by the old number of houses.
    w->HaeuserZaehlen();
    w->BefehlAusfuehren(QStringLiteral("BEinAusClick"), QStringLiteral("Buchen"));
    EXPECT_TRUE(rec.contains(kKeinHaus));
}

// "Haus wechseln" opens the house picker and makes its choice current; without a
// picker, and for the lists' "Drucken" on a page that cannot print, the user is told.
TEST_F(MainWindowTest, HouseChangeAndListPrintAnswerAtOnce)
{
    MessageRecorder rec;
    auto w = fenster();
    w->AktObjektSetzen(2, 0, true);
    // An empty function means that there is no picker.
    TVars::setHausPicker({});
    w->BefehlAusfuehren(QStringLiteral("dxBarButtonAbrHausWechselnClick"), QStringLiteral("Haus wechseln"));
    // The expected text comes from the same function that the program offers for this message, so
    // a new wording does not break the test.
    EXPECT_TRUE(rec.contains(funktionNichtVerfuegbarText(QStringLiteral("Haus wechseln"))));
    EXPECT_EQ(Vars->AktONR, 2);

    int vorgabe = -1;
    // The parameter works both ways: the picker receives the current house in it and leaves its
    // choice there. Here 2 comes in and 4 goes out, and the return value true accepts the choice.
    TVars::setHausPicker([&vorgabe](int& onr) {
        vorgabe = onr;
        onr = 4;
        return true;
    });
    w->BefehlAusfuehren(QStringLiteral("dxBarButtonAbrHausWechselnClick"), QStringLiteral("Haus wechseln"));
    EXPECT_EQ(vorgabe, 2) << "the picker starts on the current house";
    EXPECT_EQ(Vars->AktONR, 4);
    // Returning false means cancelled, so house 4 from the step before has to remain.
    TVars::setHausPicker([](int&) { return false; });
    w->BefehlAusfuehren(QStringLiteral("dxBarButtonAbrHausWechselnClick"), QStringLiteral("Haus wechseln"));
    EXPECT_EQ(Vars->AktONR, 4) << "cancelled: the house stays";
    // The picker is static and would still be there for the next test.
    TVars::setHausPicker({});

    // Emptied, so that the check below can match nothing but a new message.
    rec.messages.clear();
    // The caption is passed with its accelerator mark "&", but the message is expected to name it
    // as "Drucken".
    w->BefehlAusfuehren(QStringLiteral("dxBarLargeButtonListenDruckenClick"), QStringLiteral("&Drucken"));
    EXPECT_TRUE(rec.contains(funktionNichtVerfuegbarText(QStringLiteral("Drucken"))));
}

// Log lines of one category while it lives.
class LogCapture {
public:
    explicit LogCapture(const char* category)
        : m_category(category)
    {
        // Set before the handler is installed, since a message may arrive at once and the handler
        // reads this pointer. There is one slot for the whole program, so two captures must not be
        // alive at the same time.
        s_self = this;
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        // The reverse of the constructor: the old handler comes back first, then the pointer is
        // cleared, so the handler does not lose its object while it is still installed.
        qInstallMessageHandler(m_previous);
        s_self = nullptr;
    }
    QStringList lines;

private:
    // Static, because Qt takes a plain function pointer; the object is reached through s_self.
    static void handler(QtMsgType, const QMessageLogContext& ctx, const QString& msg)
    {
        // The category may be null, and it is compared by its text rather than by its address.
        // Messages of other categories are dropped while the capture lives, as nothing is passed
        // on to the previous handler.
        if (s_self && ctx.category && QByteArray(ctx.category) == s_self->m_category)
            s_self->lines << msg;
    }
    static inline LogCapture* s_self = nullptr;
    QByteArray m_category;
    // What qInstallMessageHandler returned. It may be null, which sets Qt's own handler when it is
    // installed again.
    QtMessageHandler m_previous = nullptr;
};

// Pages that stand in for a subsystem not registered yet have none of the page
// commands: the main window sends a command only to a page that has it.
TEST_F(MainWindowTest, PlaceholderPagesGetNoPageCommands)
{
    // "default" is the category of qWarning without a category, which Qt uses when invokeMethod
    // finds no method of the given name. The capture starts before the window, so calls made
    // during the start are covered too.
    LogCapture log("default");
    auto w = fenster();
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteBuchhaltung);
    ASSERT_TRUE(w->Seitenformular(RibbonPages::SeiteBuchhaltung));
    EXPECT_TRUE(w->Seitenformular(RibbonPages::SeiteBuchhaltung)->findChild<QLabel*>(QStringLiteral("PlaceholderInfo")));
    // A change of house while a placeholder is up: an embedded page with a HouseChanged method
    // would be told of it, the placeholder has none.
    w->AktObjektSetzen(4, 1, true);
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteListen);
    ASSERT_TRUE(w->Seitenformular(RibbonPages::SeiteListen));
    auto* haeuser = child<QComboBox>(w, "dxBarCBoxListenHausAuswahl");
    // Two entries are needed for the next step, which must pick an index other than the current
    // one; choosing the same one again would send no signal.
    ASSERT_GE(haeuser->count(), 2);
    haeuser->setCurrentIndex(haeuser->currentIndex() == 0 ? 1 : 0);
    child<QCheckBox>(w, "cxBarCBoxListenAlleObjekte")->toggle();
    child<QComboBox>(w, "dxCBoxListenAnsicht")->addItem(QStringLiteral("x"));
    // A call to a method that the page lacks would have left a line naming invokeMethod.
    for (const QString& l : log.lines)
        EXPECT_FALSE(l.contains(QStringLiteral("invokeMethod"))) << l.toStdString();
}

TEST_F(MainWindowTest, HandlerRegisteredInCoreRunsFromRibbonAndClassicMenu)
{
    int laeufe = 0;
    // A counter and not a flag, so a handler that runs twice for one click is noticed as well.
    CommandRegistry::instance().add(QStringLiteral("Eigentmer2Click"), [&] { ++laeufe; });
    auto w = fenster();
    auto* ribbon = w->findChild<Ribbon*>();
    ASSERT_TRUE(ribbon);
    // The search starts at the ribbon, so a button of the same name elsewhere in the window cannot
    // stand in for it.
    auto* knopf = ribbon->findChild<QToolButton*>(QStringLiteral("Eigentmer2Click"));
    ASSERT_TRUE(knopf);
    knopf->click();
    EXPECT_EQ(laeufe, 1);

    // The classic menu bar comes with the classic layout.
    const bool klassischVorher = KlassischeMenues;
    KlassischeMenues = true;
    w->OberflaecheAnwenden();
    auto* menueleiste = w->findChild<QMenuBar*>(QStringLiteral("dxBarMainMenu"));
    ASSERT_TRUE(menueleiste);
    // The loop keeps no break: with more than one entry of this name the last one found is used.
    QAction* eintrag = nullptr;
    // As the menus are opened: they make their entries when about to show.
    for (QAction* m : menueleiste->actions())
        if (m->menu()) {
            emit m->menu()->aboutToShow();
            for (QAction* a : m->menu()->actions())
                if (a->objectName() == QLatin1String("Eigentmer2Click"))
                    eintrag = a;
        }
    ASSERT_TRUE(eintrag);
    eintrag->trigger();
    // Both ways end at the same entry in the registry: the ribbon button brought the counter to 1,
    // the menu entry brings it to 2.
    EXPECT_EQ(laeufe, 2);
    CommandRegistry::instance().remove(QStringLiteral("Eigentmer2Click"));
    // The layout flag is global, so the value found before is put back.
    KlassischeMenues = klassischVorher;
}

TEST_F(MainWindowTest, AFailingCommandRollsBackShowsOneMessageAndLogsOnce)
{
    // Closes off what the fixture has written. A rollback after the failing command can then undo
    // that command's work alone and leaves the houses in place.
    db().commitRetaining();
    // The two ways to fail: a violated key inside a unit of work, and a plain exception after a
    // write that no unit of work covers.
    const struct {
        bool mitUnitOfWork;
        bool datenbankFehler;
    } faelle[] = {{true, true}, {false, false}};
    auto w = fenster();
    auto* knopf = w->findChild<QToolButton*>(QStringLiteral("Stammkonten1Click"));
    ASSERT_TRUE(knopf);
    for (const auto& f : faelle) {
        // Added anew in each pass. In the second pass the name still carries the handler that
        // succeeded at the end of the first, and it is replaced here.
        CommandRegistry::instance().add(QStringLiteral("Stammkonten1Click"), [&] {
            auto schreiben = [&] { db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (777, 'Nie gespeichert')")); };
            if (f.mitUnitOfWork) {
                // The second insert repeats the key 777 and throws, so commit is not reached and
                // the block is left with the first insert still uncommitted.
                UnitOfWork uow(db());
                schreiben();
                if (f.datenbankFehler)
                    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (777, 'doppelt')"));
                uow.commit();
            } else {
                schreiben();
                // The insert before this line has no unit of work around it, so the row can vanish
                // only if the code that runs the command rolls back.
                throw std::runtime_error("Zielkonto fehlt");
            }
        });
        // Recorder and capture are made per pass, so both counts start from zero.
        MessageRecorder rec;
        LogCapture log("domv.command");
        knopf->click();
        // Fatal, because the following lines read the first message.
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0].kind, MsgKind::Error);
        // The message names the caption the user sees, "Musterkonten", and not the name of the
        // command.
        EXPECT_TRUE(rec.messages[0].text.startsWith(QStringLiteral("Die Funktion \"Musterkonten\" wurde wegen eines Fehlers abgebrochen.")))
            << rec.messages[0].text.toStdString();
        // With a database error the text of the server follows, otherwise the text of the
        // exception, set off by an empty line.
        if (f.datenbankFehler)
            EXPECT_TRUE(rec.messages[0].text.contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY"))) << rec.messages[0].text.toStdString();
        else
            EXPECT_TRUE(rec.messages[0].text.endsWith(QStringLiteral("\r\rZielkonto fehlt")));
        EXPECT_EQ(log.lines.size(), 1) << log.lines.join(u'|').toStdString();
        // Zero in both cases: neither insert may survive, with or without a unit of work.
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from EIGADR where EIGNR=777")).toInt(), 0);
        // The window stays usable: the next command runs.
        bool lief = false;
        // Replaces the failing handler under the same name, so the same button can show that the
        // window still runs commands.
        CommandRegistry::instance().add(QStringLiteral("Stammkonten1Click"), [&] { lief = true; });
        knopf->click();
        EXPECT_TRUE(lief);
    }
    // The handler registered last refers to a flag of the loop body that no longer exists, so it
    // must not stay registered.
    CommandRegistry::instance().remove(QStringLiteral("Stammkonten1Click"));
}

TEST_F(MainWindowTest, CertificateNeedsAStoredSettlement)
{
    MessageRecorder rec;
    auto w = fenster();
    w->BefehlAusfuehren(QStringLiteral("cxButtonHDBewClick"), QStringLiteral("Bescheinigung §35a"));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_TRUE(rec.contains(QStringLiteral("Bitte zuerst \"1. Nebenkostenabrechnung\" durchführen. Bescheinigung kann nicht erstellt werden.")));
    // The value 60 is what a started run leaves behind, as the last part of this test shows.
    // Finding another value here proves that the command stopped at the message.
    EXPECT_NE(Vars->AbrAuswArt, 60);

    // With a stored owners' settlement the certificate run starts (kind 60) and
    // the page is shown again afterwards.
    db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, ABRVON, ABRBIS) values (2, 200100, :V, :B)"),
                 {{QStringLiteral("V"), QDate(2010, 1, 1)}, {QStringLiteral("B"), QDate(2010, 12, 31)}});
    bool pageHidden = false;
    auto* pc = child<QTabWidget>(w, "cxPageControlAbr");
    // The page is hidden just while the command runs, so its state is recorded inside the handler.
    // Before and after the call there would be nothing to see.
    CommandRegistry::instance().add(QStringLiteral("cxButtonHDClick"), [&] { pageHidden = pc->isHidden(); });
    w->BefehlAusfuehren(QStringLiteral("cxButtonHDClick"), QStringLiteral("Bescheinigung §35a"));
    CommandRegistry::instance().remove(QStringLiteral("cxButtonHDClick"));
    EXPECT_TRUE(pageHidden);
    EXPECT_FALSE(pc->isHidden());
    EXPECT_EQ(Vars->AbrAuswArt, 60);
    // Still the one message from the first part: the second command ran without any.
    EXPECT_EQ(rec.messages.size(), 1u);
}

TEST_F(MainWindowTest, ClassicBoxesActOnlyWhileTheViewIsReady)
{
    // Set before fenster(), so the window starts in the classic layout right away.
    KlassischeMenues = true;
    auto w = fenster();
    auto* haeuser = child<LookupBox>(w, "HausCPBox");
    // Plays a user's choice: open the list, find the entry, choose it. The entry is looked up by
    // its number, as its row depends on the sort order. The signal activated is emitted by hand,
    // because Qt's combo boxes do not send it for changes made by program.
    auto choose = [](LookupBox* box, int nr) {
        emit box->initPopup();
        const int i = box->findData(nr);
        ASSERT_GE(i, 0) << nr;
        emit box->activated(i);
    };
    // While the view is not ready the choice must have no effect, so house 2 stays. The same
    // choice counts after the flag is set.
    w->setAnsichtBereit(false);
    choose(haeuser, 4);
    EXPECT_EQ(Vars->AktONR, 2);
    w->setAnsichtBereit(true);
    choose(haeuser, 4);
    EXPECT_EQ(Vars->AktONR, 4);
    // The choice of a house in the classic layout leads to its unit 1.
    EXPECT_EQ(Vars->AktENR, 1);
    EXPECT_EQ(child<QLineEdit>(w, "HausMainEdit")->text(), "004  Am Markt, Lindenstraße 4, 80331 München");
    // The kind of the house is checked after the list has closed and the event loop has had a
    // turn.
    emit haeuser->closeUp();
    QApplication::processEvents();
    EXPECT_EQ(AktObjektArt, 1);
    choose(child<LookupBox>(w, "EinhCPBox"), 5);
    EXPECT_EQ(Vars->AktENR, 5);
    EXPECT_TRUE(child<QLineEdit>(w, "WhgMainEdit")->text().startsWith(QStringLiteral("005  DG, ")));

    // The sort orders are kept at once.
    child<QMenu>(w, "OSortPopupMenu")->actions().at(2)->trigger();
    // The position in the menu is the value stored: the third entry gives OSORT 2, the second
    // gives ESORT 1.
    child<QMenu>(w, "ESortPopupMenu")->actions().at(1)->trigger();
    // Read while the window is still open, so the orders cannot have been written on closing.
    const IniFile ini(TVars::DomvIniFileName());
    EXPECT_EQ(ini.readInteger(QStringLiteral("SORTMAIN"), QStringLiteral("OSORT")), 2);
    EXPECT_EQ(ini.readInteger(QStringLiteral("SORTMAIN"), QStringLiteral("ESORT")), 1);
}

TEST_F(MainWindowTest, DuePaymentsCounterInTheStatusBar)
{
    const QDate heute = QDate::currentDate();
    // The two rows stand on either side of the limit: a payment due in 14 days is counted, one due
    // in 15 is not, hence "1" below.
    db().execute(QStringLiteral("insert into ZTERMIN (ZTNR, HAUS, FAELLIG) values (1, 2, :D)"), {{QStringLiteral("D"), heute.addDays(14)}});
    db().execute(QStringLiteral("insert into ZTERMIN (ZTNR, HAUS, FAELLIG) values (2, 2, :D)"), {{QStringLiteral("D"), heute.addDays(15)}});
    auto w = fenster();
    EXPECT_EQ(child<QToolButton>(w, "dxBarButtonFaelligeZahlungen")->text(), "Fällige Zahlungen: 1");
    // With no appointment the text is a sentence of its own and not a count of zero.
    EXPECT_EQ(child<QToolButton>(w, "dxBarButtonTermineHeute")->text(), "Keine Termine heute");
}

TEST_F(MainWindowTest, UnitCountInTheStatusBarLeavesTheSampleHousesOut)
{
    // House 998 brings one unit of its own. The count below stays at 5, so that unit is left out.
    haus(998, QStringLiteral("Musterhaus"), 0);
    wohnung(998, 1, QStringLiteral("EG"), QStringLiteral("Muster"), {});
    auto w = fenster();
    EXPECT_EQ(text(w, "StatusEinheiten"), "Einheiten: 5");
    // A unit command changes the count and asks the main window to show it.
    Vars->AnzEinheiten = 6;
    // The window puts this function into the shared services while it lives; it is called here as
    // a command elsewhere would call it.
    ASSERT_TRUE(hauptfensterDienste().einheitenAnzeigen);
    hauptfensterDienste().einheitenAnzeigen();
    EXPECT_EQ(text(w, "StatusEinheiten"), "Einheiten: 6");
    // Destroying the window must also clear the function, or a later call would reach a window
    // that is gone.
    w.reset();
    EXPECT_FALSE(hauptfensterDienste().einheitenAnzeigen);
}

TEST_F(MainWindowTest, BookingViewOfAllHousesReadsSectionZero)
{
    // Writes a booking with the same house on the debit and the credit side, so that it belongs to
    // that house from either view.
    auto buchung = [&](int bnr, int onr, const QString& text) {
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, DATUM, TEXT) "
                                    "values (:B, :O, :O, 4711, 100100, 25.5, :D, :T)"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("O"), onr}, {QStringLiteral("D"), QDate(2011, 3, 1)}, {QStringLiteral("T"), text}});
    };
    buchung(10, 2, QStringLiteral("Strom Januar"));
    buchung(11, 4, QStringLiteral("Wasser"));
    buchung(12, 2, QStringLiteral("Nur im Haus"));
    {
        IniFile ini(TVars::BuchLetzt20IniFileName());
        // The section is the house number with 0 for all houses, the key is the rank from 1 on and
        // the value is the booking. All houses thus give 11 and then 10, house 2 gives 12; the
        // order is deliberately not that of the booking numbers.
        ini.writeInteger(QStringLiteral("0"), QStringLiteral("1"), 11);
        ini.writeInteger(QStringLiteral("0"), QStringLiteral("2"), 10);
        ini.writeInteger(QStringLiteral("2"), QStringLiteral("1"), 12);
    }
    KlassischeMenues = true;
    auto w = fenster();
    child<QComboBox>(w, "BuchAnsichtComboBox")->setCurrentIndex(1);
    child<QToolButton>(w, "AlleHausSpeedButton")->click();
    EXPECT_FALSE(Vars->BuchAnsichtEinHaus);
    // The dataset belongs to the shared data module and stays the same object when the view is
    // opened again, so the reference holds for the whole test.
    Dataset& ds = DM_2->AktBuchIBQuery;
    ASSERT_TRUE(ds.isOpen());
    // The query takes -1 for all houses, although the section in the ini file is "0".
    EXPECT_EQ(ds.param(QStringLiteral("AKTHAUS")).toInt(), -1);
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.value(0, QStringLiteral("BNR")).toInt(), 11);
    EXPECT_EQ(ds.value(1, QStringLiteral("BNR")).toInt(), 10);
    EXPECT_EQ(ds.headerData(ds.fieldIndex(QStringLiteral("KSOLLSTR")), Qt::Horizontal).toString(), "Konto (S)");

    // ShowLastBookings reopens this view and moves to the booking.
    db().execute(QStringLiteral("update BUCHUNG set TEXT='Strom Februar' where BNR=10"));
    // The text was changed in the database just before, so seeing "Strom Februar" proves that the
    // rows were read again and not merely searched.
    TVars::ShowLastBookings(10, true);
    ASSERT_EQ(ds.recordCount(), 2);
    // Without a row number the value comes from the current row, so this checks the move to
    // booking 10, the second row.
    EXPECT_EQ(ds.value(QStringLiteral("BNR")).toInt(), 10);
    EXPECT_EQ(ds.value(QStringLiteral("TEXT")).toString(), "Strom Februar");
    EXPECT_TRUE(child<QLabel>(w, "AktBuchStatusLabel")->isHidden());

    // Back to the one house, the list comes from section "2". Booking 10 belongs to house 2 as
    // well but is not in that section, so one row remains.
    child<QToolButton>(w, "AktHausSpeedButton")->click();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.value(0, QStringLiteral("BNR")).toInt(), 12);
}

TEST_F(MainWindowTest, KontoVonAuswaehlenPadsToFiveDigits)
{
    auto w = fenster();
    auto* von = child<QComboBox>(w, "dxCBoxListenKontoVon");
    // The entries hold the padded account, blanks and a name. "047110" begins with "04711" too and
    // is there to catch a search that compares the beginning without the blank behind it.
    von->addItems({QStringLiteral("01000    Kasse"), QStringLiteral("04711    Strom"), QStringLiteral("047110    Anderes"),
                   QStringLiteral("123456    Sechs")});
    // "4711" is padded to "04711" and finds entry 1.
    w->KontoVonAuswaehlen(QStringLiteral("4711"));
    EXPECT_EQ(von->currentIndex(), 1);
    // Six digits are already longer than the padding, so the number is searched as it is.
    w->KontoVonAuswaehlen(QStringLiteral("123456"));
    EXPECT_EQ(von->currentIndex(), 3);
    // "00999" is not in the list, and the selection stays on entry 3.
    w->KontoVonAuswaehlen(QStringLiteral("999"));
    EXPECT_EQ(von->currentIndex(), 3);
}

TEST_F(MainWindowTest, StyleSetsTheRibbonColourScheme)
{
    auto w = fenster();
    w->StilSetzen(12);
    EXPECT_EQ(AnwendungsStil, 12);
    EXPECT_EQ(ribbon(w)->colourScheme(), "Office2007Blue");
    // There is no style 99, so the default style is taken instead.
    w->StilSetzen(99);
    EXPECT_EQ(AnwendungsStil, kDefaultStyle);
}

// The ribbon, the quick-access bar, the status bar and the booking view's header
// paint the style's colours themselves: no style sheet reaches their buttons and drop-downs (each would take a sheet
// style of its own at start). The classic panel takes its sheet when it is used,
// and a style chosen then still reaches it. The booking view is made with the
// classic layout: the style chosen before reaches it.
TEST_F(MainWindowTest, StyleColoursWithoutASheetOverTheRibbon)
{
    // Both globals are set here, as an earlier test may have left other values and the start reads
    // them.
    KlassischeMenues = false;
    AnwendungsStil = 12;
    auto w = fenster();
    w->show();
    QApplication::processEvents();
    Ribbon* r = ribbon(w);
    // One control from each part. Under a style sheet Qt gives a widget its style-sheet style in
    // place of the application's, so comparing the style pointers brings a sheet to light.
    for (QWidget* teil : std::initializer_list<QWidget*>{child<QComboBox>(w, "ZeitCBox"), child<QDateEdit>(w, "cxBardtVon"),
                                                       r->findChild<RibbonGroup*>()->findChild<QToolButton*>(), child<QWidget>(w, "dxBarRibbonQuickAccess"),
                                                       w->statusBar()->findChild<QToolButton*>()})
        EXPECT_EQ(teil->style(), QApplication::style()) << teil->objectName().toStdString();
    auto* klassisch = child<QWidget>(w, "PanelMenuIconsStileOld");
    EXPECT_TRUE(klassisch->styleSheet().isEmpty());
    // No control of the start has a sheet: Qt then never builds its style-sheet style.
    const auto ohneSheet = [&w] {
        // Goes over all the widgets that exist at this moment; it is called again after each
        // change of style.
        for (QWidget* teil : w->findChildren<QWidget*>())
            EXPECT_FALSE(teil->testAttribute(Qt::WA_StyleSheet)) << teil->metaObject()->className() << " " << teil->objectName().toStdString();
    };
    ohneSheet();
    // Plain findChild, since child() would fail the test for a missing control, and missing is
    // what is expected here.
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("PanelSuchBG")));
    auto* feld = child<QLineEdit>(w, "SuchF4Edit");
    QTabBar* tabs = r->tabBar();

    // Style 12 is the one the window started with, 16 is a real change. The second pass shows that
    // the parts are coloured anew.
    for (int stil : {12, 16}) {
        w->StilSetzen(stil);
        QApplication::processEvents();
        const AppStyle& s = appStyle(stil);
        const QColor hinten = s.dialogBackground;
        const QColor linie = hinten.darker(125);
        // Where the style's heading colour is black, the accent is derived from the background
        // instead; otherwise the heading colour is used as it is.
        const QColor akzent = s.headingFont == QColor(0, 0, 0) ? hinten.darker(160) : s.headingFont;
        // The pixels below are addressed in widget coordinates, which match the picture at a
        // device pixel ratio of 1.
        const QImage bild = r->grab().toImage();
        // Right of the last tab header: the ribbon's own colour; the line above the groups.
        const int gruppenOben = r->findChild<QStackedWidget*>(QStringLiteral("RibbonGroups"))->geometry().top();
        EXPECT_EQ(bild.pixel(r->width() - 2, 2), hinten.rgb()) << stil;
        EXPECT_EQ(bild.pixel(r->width() / 2, gruppenOben), linie.rgb()) << stil;
        for (QLabel* caption : r->findChildren<QLabel*>(QStringLiteral("RibbonGroupCaption"))) {
            EXPECT_EQ(caption->palette().color(QPalette::WindowText), akzent) << stil;
            EXPECT_EQ(caption->font().pointSize(), 8);
        }
        auto* schnell = child<QWidget>(w, "dxBarRibbonQuickAccess");
        const QImage leiste = schnell->grab().toImage();
        // The last row of pixels is the line along the lower edge.
        EXPECT_EQ(leiste.pixel(schnell->width() - 2, schnell->height() - 1), hinten.darker(120).rgb()) << stil;
        // The status bar's line along its upper edge, the booking view header's along its lower one.
        const QImage status = w->statusBar()->grab().toImage();
        EXPECT_EQ(status.pixel(status.width() / 2, 0), hinten.darker(120).rgb()) << stil;
        // The current tab header in the groups' colour inside its frame, the others on the ribbon's.
        const QImage kopfzeile = r->grab(tabs->geometry()).toImage();
        const QRect aktuell = tabs->tabRect(tabs->currentIndex());
        // Three samples: the left edge of the current header at half height is its frame, two
        // pixels further in at the bottom is its slightly lighter fill, and the header of tab 1,
        // which is not current, has the plain background.
        EXPECT_EQ(kopfzeile.pixel(aktuell.left(), aktuell.center().y()), linie.rgb()) << stil;
        EXPECT_EQ(kopfzeile.pixel(aktuell.left() + 2, aktuell.bottom()), hinten.lighter(104).rgb()) << stil;
        EXPECT_EQ(kopfzeile.pixel(tabs->tabRect(1).left() + 2, tabs->tabRect(1).bottom()), hinten.rgb()) << stil;
        // The search field's prompt stays grey whatever the style.
        EXPECT_EQ(feld->palette().color(QPalette::Text), QColor(0x80, 0x80, 0x80)) << stil;
        // Repeated after the change, because a style must not bring in a sheet later either.
        ohneSheet();
    }
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("StatusBuchPanel")));

    KlassischeMenues = true;
    w->OberflaecheAnwenden();
    // Style 16 was chosen while the ribbon was showing; the panel takes up its sheet now and has
    // to use that style and not the one of the start.
    EXPECT_TRUE(klassisch->styleSheet().contains(appStyle(16).dialogBackground.name()));
    auto* kopf = child<QWidget>(w, "StatusBuchPanel");
    EXPECT_EQ(kopf->style(), QApplication::style());
    for (int stil : {16, 12}) {
        // For 16 nothing is set, so the pass checks parts that were made after the style was
        // chosen. The pass for 12 then checks a change while they exist. Setting the style in both
        // passes would lose the first case.
        if (stil != AnwendungsStil)
            w->StilSetzen(stil);
        EXPECT_TRUE(klassisch->styleSheet().contains(appStyle(stil).dialogBackground.name()));
        // A fixed size, so that the sampled pixel lies within the header whatever the layout made
        // of it.
        kopf->resize(400, 40);
        const QImage kopfBild = kopf->grab().toImage();
        EXPECT_EQ(kopfBild.pixel(kopfBild.width() - 2, kopfBild.height() - 1), appStyle(stil).dialogBackground.darker(120).rgb()) << stil;
        const AppStyle& s = appStyle(stil);
        const QColor hinten = s.dialogBackground;
        auto* start = child<QWidget>(w, "PanelSuchBG");
        start->resize(800, 400);
        // The start page: the style's gradient from the odd rows' colour, the white card in its frame.
        const QImage seite = start->grab().toImage();
        // The gradient runs from top to bottom: the top row has the odd rows' colour, the bottom
        // row the background.
        EXPECT_EQ(seite.pixel(1, 0), s.oddRow.rgb()) << stil;
        EXPECT_EQ(seite.pixel(1, seite.height() - 1), hinten.rgb()) << stil;
        const QRect karte = child<QWidget>(w, "StartCard")->geometry();
        // Six pixels in from the corner lies the white of the card, while the middle of its upper
        // edge lies on the frame.
        EXPECT_EQ(seite.pixel(karte.left() + 6, karte.top() + 6), qRgb(255, 255, 255)) << stil;
        EXPECT_EQ(seite.pixel(karte.center().x(), karte.top()), hinten.darker(120).rgb()) << stil;
    }
}

// The classic layout's bars, house and unit fields, start page and booking view
// are made when that layout is first applied. Made then, they show what they would
// have shown had the window started with them: the current house and unit, the
// booking view's choices, the sort orders, the kind's captions and states, the
// hints set meanwhile and the style chosen meanwhile.
TEST_F(MainWindowTest, ClassicPartsMadeLateShowWhatTheyWouldHaveShownFromTheStart)
{
    // Stored before either window exists, so both read the same order.
    IniFile(TVars::DomvIniFileName()).writeInteger(QStringLiteral("SORTMAIN"), QStringLiteral("OSORT"), 2);
    // Turns the state of the classic parts into a list of strings, so two windows can be compared
    // in one step and a difference can be read in the output.
    auto zustand = [](const std::unique_ptr<TMain>& w) {
        w->show();
        QApplication::processEvents();
        QStringList r;
        for (const char* flaeche : {"dxBarClassicIconsOben", "dxBarClassicIconsUnten", "PanelHausWhg"}) {
            auto* f = child<QWidget>(w, flaeche);
            if (!f)
                continue;
            // Each button gives name, text, hint, visible, enabled and "has no icon". The entry
            // expected further down ends in "1\|1\|0": visible, enabled, with an icon.
            for (QToolButton* b : f->findChildren<QToolButton*>())
                r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(b->objectName(), b->text(), b->toolTip())
                         .arg(b->isVisibleTo(w.get()))
                         .arg(b->isEnabled())
                         .arg(b->icon().isNull());
        }
        for (const char* feld : {"HausMainEdit", "WhgMainEdit"})
            r << child<QLineEdit>(w, feld)->text();
        for (const char* label : {"StartHausLabel", "StartWhgLabel"})
            r << text(w, label);
        r << child<QWidget>(w, "PanelSuchBG")->styleSheet() << child<QWidget>(w, "PanelMenuIconsStileOld")->styleSheet();
        for (const char* combo : {"BuchAnsichtComboBox", "AnzTageBuchCBox"})
            r << QString::number(child<QComboBox>(w, combo)->currentIndex());
        for (const char* knopf : {"AktHausSpeedButton", "AlleHausSpeedButton"})
            r << QString::number(child<QToolButton>(w, knopf)->isChecked());
        for (const char* menue : {"OSortPopupMenu", "ESortPopupMenu"})
            for (QAction* a : child<QMenu>(w, menue)->actions())
                r << QString::number(a->isChecked());
        return r;
    };
    // What the start and the opening sequence set, with the window in either layout.
    auto oeffnen = [](TMain& w) {
        w.setBuchAnsichtWahl({3, 2, false, 1});
        w.AktObjektSetzen(4, 5, true);
        w.befehlsHinweisSetzen(QStringLiteral("AutomatischeSollstellungClick"), QStringLiteral("Sollstellung für alle"));
        w.StilSetzen(16);
    };
    AnwendungsStil = 12;
    KlassischeMenues = true;
    QStringList vonAnfang;
    {
        auto w = fenster();
        oeffnen(*w);
        vonAnfang = zustand(w);
    }
    // A control missing in the first window would leave a reference list of no use, so the
    // comparison is not even begun.
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(vonAnfang.contains(QStringLiteral("AutomatischeSollstellungClickTool|Sollstellen|Sollstellung für alle|1|1|0")));

    // The first window's sequence changed the style to 16 and the house to 4 with unit 5. All of
    // it goes back to the first start's values, so the two runs differ in the layout alone.
    AnwendungsStil = 12;
    KlassischeMenues = false;
    Vars->AktONR = 2;
    Vars->AktENR = 1;
    auto w = fenster();
    oeffnen(*w);
    // If the ribbon layout had already made these parts, the comparison at the end would not show
    // anything about late making.
    for (const char* teil : {"dxBarClassicIconsOben", "PanelHausWhg", "PanelSuchBG", "StatusBuchPanel"})
        EXPECT_FALSE(w->findChild<QWidget*>(QLatin1String(teil))) << teil;
    // The booking view's choices are kept for the next run meanwhile, as its controls would show them.
    EXPECT_EQ(w->buchAnsichtWahl(), (OpeningSequence::BuchAnsichtWahl{3, 2, false, 1}));
    // Values beyond the lists are cut to the last entry even without the controls: 9 becomes 4 for
    // the days and 2 for the view.
    w->setBuchAnsichtWahl({9, 9, false, 1});
    EXPECT_EQ(w->buchAnsichtWahl(), (OpeningSequence::BuchAnsichtWahl{4, 2, false, 1}));
    EXPECT_EQ(Vars->BuchungsArtIndex, 1);
    // The test values are replaced by the real choice again, or the late controls would show 4 in
    // place of 3.
    w->setBuchAnsichtWahl({3, 2, false, 1});
    KlassischeMenues = true;
    w->OberflaecheAnwenden();
    EXPECT_EQ(zustand(w), vonAnfang);
    // Fixed values on top of the comparison, which by itself would also pass if both windows were
    // wrong in the same way.
    EXPECT_TRUE(child<QMenu>(w, "OSortPopupMenu")->actions().at(2)->isChecked());
    EXPECT_EQ(text(w, "StartHausLabel"), "004  Am Markt, Lindenstraße 4, 80331 München");
}

// Asked for the items of a command with a button on the classic bars or in the
// header, the window makes them first; other commands leave them unmade.
TEST_F(MainWindowTest, ItemsOfACommandIncludeTheClassicButtonsStillToBeMade)
{
    KlassischeMenues = false;
    auto w = fenster();
    w->befehlsElemente(QStringLiteral("dxBarButtonChatClick"));
    // This command does have a button on the classic bars, but setting a hint must not be a reason
    // to make them; the hint is kept until they are.
    w->befehlsHinweisSetzen(QStringLiteral("AutomatischeSollstellungClick"), QStringLiteral("Hinweis"));
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("dxBarClassicIconsOben")));
    QStringList namen;
    // Asking for the items of this command makes the bars and the header: the name ending in
    // "Tool" belongs to the bars, the one ending in "Obj" to the header.
    for (QObject* o : w->befehlsElemente(QStringLiteral("HStammdatenClick")))
        namen << o->objectName();
    EXPECT_TRUE(namen.contains(QStringLiteral("HStammdatenClickTool"))) << namen.join(u' ').toStdString();
    EXPECT_TRUE(namen.contains(QStringLiteral("HStammdatenClickObj"))) << namen.join(u' ').toStdString();
    EXPECT_TRUE(child<QWidget>(w, "PanelHausWhg")->isAncestorOf(child<QToolButton>(w, "HStammdatenClickObj")));
    // Made once: asked again, the same items.
    EXPECT_EQ(w->befehlsElemente(QStringLiteral("HStammdatenClick")).size(), namen.size());
}

// Ribbon, classic and back: the window shows what it showed before.
TEST_F(MainWindowTest, ClassicLayoutAndBackShowsTheRibbonAsBefore)
{
    KlassischeMenues = false;
    auto w = fenster();
    w->show();
    QApplication::processEvents();
    // The picture is compared with a later one pixel by pixel, so the events are processed first
    // to let layout and painting settle.
    const QImage vorher = w->grab().toImage();
    auto* notebook = child<QStackedWidget>(w, "NotebookMain");
    const int seite = notebook->currentIndex();

    KlassischeMenues = true;
    w->OberflaecheAnwenden();
    QApplication::processEvents();
    // The classic parts take their places in the same stack: the start page at 0, the booking view
    // at 1.
    EXPECT_EQ(notebook->currentIndex(), 1);
    EXPECT_EQ(notebook->currentWidget()->objectName(), "BuchAnsichtPage");
    EXPECT_EQ(notebook->widget(0)->objectName(), "PanelSuchBG");
    EXPECT_TRUE(child<QWidget>(w, "PanelHausWhg")->isVisible());

    KlassischeMenues = false;
    w->OberflaecheAnwenden();
    QApplication::processEvents();
    // The stack has to return to the page that was current before, although other pages were in
    // front meanwhile.
    EXPECT_EQ(notebook->currentIndex(), seite);
    EXPECT_FALSE(child<QWidget>(w, "PanelMenuIconsStileOld")->isVisible());
    EXPECT_TRUE(w->grab().toImage() == vorher);
}

// What the start shows in every style, as pictures in the build folder: the ribbon (another tab
// current, the mouse over a tab header), the quick-access bar, the classic layout's start page
// and the search field, at rest and while typing.
TEST_F(MainWindowTest, StartPartsInEveryStyle)
{
    // The start page is the classic layout's: made when that layout is first applied.
    KlassischeMenues = true;
    // A steady cursor: the same state gives the same picture.
    const int blinken = QApplication::cursorFlashTime();
    // Zero stops the blinking. The setting holds for the whole application, so the old value is
    // put back at the end.
    QApplication::setCursorFlashTime(0);
    auto w = fenster();
    // The window started in the classic layout and now changes to the ribbon, so the parts of both
    // exist and can be drawn from one window.
    KlassischeMenues = false;
    w->OberflaecheAnwenden();
    w->show();
    QApplication::processEvents();
    Ribbon* r = ribbon(w);
    const QString out = outputDir() + QStringLiteral("/start_stil");
    QDir().mkpath(out);
    auto* feld = child<QLineEdit>(w, "SuchF4Edit");
    auto* suche = child<QWidget>(w, "PanelSuche");
    auto* start = child<QWidget>(w, "PanelSuchBG");
    auto* schnell = child<QWidget>(w, "dxBarRibbonQuickAccess");
    QTabBar* tabs = r->tabBar();
    start->resize(900, 420);
    for (int stil = 0; stil < kStyleCount; ++stil) {
        w->StilSetzen(stil);
        QApplication::processEvents();
        // Saves one part under its name and the style padded to two digits: "ribbon" in style 7
        // becomes "ribbon_07.png".
        const auto bild = [&](QWidget* teil, const char* name) {
            EXPECT_TRUE(teil->grab().save(QStringLiteral("%1/%2_%3.png").arg(out, QLatin1String(name)).arg(stil, 2, 10, QChar(u'0'))));
        };
        bild(r, "ribbon");
        bild(schnell, "schnell");
        bild(start, "start");
        bild(suche, "suche");
        r->setCurrentIndex(2);
        // Tab 2 is current and the mouse goes to tab 1, so the picture shows both the current
        // header and one under the mouse.
        QTest::mouseMove(tabs, tabs->tabRect(1).center());
        QApplication::processEvents();
        bild(tabs, "tabs_hover");
        // The mouse is moved away before the following pictures, so the hover colour does not stay
        // in them.
        QTest::mouseMove(w.get(), QPoint(w->width() / 2, w->height() - 5));
        r->setCurrentIndex(0);
        QApplication::processEvents();
        // The event is sent directly to the field, as real keyboard focus would need an active
        // window, which a test run may not have.
        QFocusEvent hinein(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(feld, &hinein);
        feld->setText(QStringLiteral("Ob"));
        QApplication::processEvents();
        bild(suche, "suche_tippen");
        // Escape ends the search; the next picture shows the field after it.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(feld, &escape);
        QApplication::processEvents();
        bild(suche, "suche_zurueck");
    }

    // Too narrow for its headers: the bar scrolls, the mouse over its right button.
    Ribbon schmal;
    for (const char* name : {"Start", "Verwaltung", "Buchhaltung", "Abrechnungen", "Extras"})
        schmal.finishTab(schmal.addTab(QLatin1String(name), QLatin1String(name)));
    schmal.resize(220, 130);
    schmal.show();
    for (int stil : {1, 16}) {
        schmal.setColourScheme(appStyle(stil));
        QApplication::processEvents();
        auto* rechts = schmal.tabBar()->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
        // Fatal, because the button is used right away; a bar wide enough for all its headers
        // would not show it.
        ASSERT_TRUE(rechts && rechts->isVisible());
        QTest::mouseMove(rechts, rechts->rect().center());
        QApplication::processEvents();
        EXPECT_TRUE(schmal.grab().save(QStringLiteral("%1/schmal_hover_%2.png").arg(out).arg(stil)));
        // The click scrolls the headers, and the mouse then leaves the button before the second
        // picture is taken.
        QTest::mouseClick(rechts, Qt::LeftButton);
        QTest::mouseMove(schmal.tabBar(), QPoint(2, 2));
        QApplication::processEvents();
        EXPECT_TRUE(schmal.grab().save(QStringLiteral("%1/schmal_%2.png").arg(out).arg(stil)));
        schmal.setCurrentIndex(0);
    }
    // Gives the cursor of the whole application its old rate back.
    QApplication::setCursorFlashTime(blinken);
}

// A long list comes in pages: the grid starts with the first rows, the rest
// follow while the window answers, and a reload finds its row again once it has come.
TEST_F(MainWindowTest, BookingViewFillsInPagesAndFindsItsRowAgain)
{
    haus(11, QStringLiteral("Seeblick"), 0);
    Query ins(db(), QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, BETRAG, DATUM, "
                                   "TEXT, BELEGNR) values (:B, 11, 11, 4711, 100100, 40, 60, 10, :D, 'Zeile', :B)"));
    // One prepared statement with new values each time. The dates run from today back to four days
    // ago, for example two days ago for booking 7.
    for (int bnr = 1; bnr <= 250; ++bnr) {
        ins.bind(QStringLiteral("B"), bnr);
        ins.bind(QStringLiteral("D"), QDate::currentDate().addDays(-(bnr % 5)));
        ins.exec();
    }
    KlassischeMenues = true;
    // All houses are chosen before the start, so the window begins with that view.
    Vars->BuchAnsichtEinHaus = false;
    auto w = fenster();
    w->show();
    child<QComboBox>(w, "BuchAnsichtComboBox")->setCurrentIndex(1);
    child<QComboBox>(w, "AnzTageBuchCBox")->setCurrentIndex(1);
    w->BuchungsansichtLaden(1);
    auto* grid = child<QTableView>(w, "AktBuchDBGrid");
    Dataset& ds = DM_2->AktBuchIBQuery;
    // Checked before any event is processed: just the first page has arrived.
    EXPECT_EQ(grid->model()->rowCount(), kBookingViewFirstRows);
    // Each turn of the event loop lets more rows come in. The limit of 200 turns makes a fetch
    // that never ends fail the test instead of hanging it.
    for (int i = 0; i < 200 && ds.isFetching(); ++i)
        QApplication::processEvents();
    EXPECT_EQ(grid->model()->rowCount(), 250);
    EXPECT_FALSE(child<QLabel>(w, "LeerLabel")->isVisible());

    // the row of booking 20 (far below the first page) is current; a reload comes back to it
    ASSERT_TRUE(ds.locate(QStringLiteral("BNR"), 20));
    w->BuchungsansichtLaden(1);
    // The fetch is still going on when the call returns, so the row of booking 20 has to be found
    // again later, while the rows arrive.
    EXPECT_TRUE(ds.isFetching());
    for (int i = 0; i < 200 && ds.isFetching(); ++i)
        QApplication::processEvents();
    EXPECT_EQ(ds.value(QStringLiteral("BNR")).toInt(), 20);
    // The grid has to follow as well: its current row and that of the dataset are two things kept
    // in step.
    EXPECT_EQ(grid->currentIndex().row(), ds.currentRow());
}

// Switching from the classic layout to the ribbon makes the house current again:
// the ribbon's house and unit lists and its header are filled.
TEST_F(MainWindowTest, ClassicToRibbonFillsTheHouseAndUnitLists)
{
    KlassischeMenues = true;
    auto w = fenster();
    w->AktObjektSetzen(7, 3, true);
    // In the classic layout the list behind the ribbon's house box stays closed, even after a
    // house was made current.
    EXPECT_FALSE(U2_DM->ObjekteIBQuery.isOpen());
    KlassischeMenues = false;
    // Unlike OberflaecheAnwenden, as used in other tests, this step is expected to fill the
    // ribbon's lists too.
    w->OberflaecheUmschalten();
    ASSERT_TRUE(U2_DM->ObjekteIBQuery.isOpen());
    EXPECT_EQ(U2_DM->ObjekteIBQuery.value(QStringLiteral("ONR")).toInt(), 7);
    ASSERT_TRUE(U2_DM->EinhIBQuery.isOpen());
    // The unit list holds the units of house 7, which has one.
    EXPECT_EQ(U2_DM->EinhIBQuery.recordCount(), 1);
    EXPECT_EQ(text(w, "cxBarHausName"), "007-Lindenstraße 7");
    EXPECT_EQ(text(w, "cxBarWhgName"), "003-Laden Bäckerei Korn / Lehmann");
    EXPECT_EQ(Vars->AktONR, 7);
}

// Entering "Listen" shows the dates of the remembered period choice.
TEST_F(MainWindowTest, ListsTabShowsTheDatesOfThePeriodChoice)
{
    PageRegistry::instance().add(QStringLiteral("TListenForm"), [](QWidget*, QWidget* host) { return new FakePage(host); });
    auto w = fenster();
    auto* zeit = child<QComboBox>(w, "ZeitCBox");
    auto* von = child<QDateEdit>(w, "cxBardtVon");
    auto* bis = child<QDateEdit>(w, "cxBardtBis");
    // Two of the choices depend on the current year, so the expected dates are worked out from it.
    const int jahr = QDate::currentDate().year();
    IniFile ini(TVars::DomvIniFileName());
    // The stored choice and the dates that have to appear for it.
    struct Fall {
        int wahl;
        QDate von, bis;
    };
    // The freely chosen dates are kept as text with day, month and year; choice 7 reads them.
    ini.writeString(QStringLiteral("Zeit_Auswahl"), QStringLiteral("FreiVon"), QStringLiteral("15.03.2025"));
    ini.writeString(QStringLiteral("Zeit_Auswahl"), QStringLiteral("FreiBis"), QStringLiteral("20.04.2025"));
    // Choice 1 is the current year, 3 the year before, 7 the free dates, and 4 gives the year
    // 2010, the same span as the settlement title.
    for (const Fall& f : {Fall{1, QDate(jahr, 1, 1), QDate(jahr, 12, 31)}, Fall{3, QDate(jahr - 1, 1, 1), QDate(jahr - 1, 12, 31)},
                          Fall{7, QDate(2025, 3, 15), QDate(2025, 4, 20)}, Fall{4, QDate(2010, 1, 1), QDate(2010, 12, 31)}}) {
        // The order matters. Leaving "Listen" stores the choice then shown, so the new value is
        // written after leaving and before entering again; written earlier it would be
        // overwritten.
        ribbon(w)->setCurrentIndex(RibbonPages::SeiteVerwaltung);
        ini.writeInteger(QStringLiteral("Zeit_Auswahl"), QStringLiteral("1"), f.wahl);
        ribbon(w)->setCurrentIndex(RibbonPages::SeiteListen);
        EXPECT_EQ(zeit->currentIndex(), f.wahl);
        EXPECT_EQ(von->date(), f.von) << f.wahl;
        EXPECT_EQ(bis->date(), f.bis) << f.wahl;
        // The dates go to the shared variables as well as to the controls.
        EXPECT_EQ(Vars->DatumVon, f.von) << f.wahl;
        EXPECT_EQ(Vars->DatumBis, f.bis) << f.wahl;
    }
    // The whole period hides nothing but leaves the date items disabled.
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteVerwaltung);
    ini.writeInteger(QStringLiteral("Zeit_Auswahl"), QStringLiteral("1"), 8);
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteListen);
    EXPECT_FALSE(von->isEnabled());
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteVerwaltung);
    // The tab is left first, since leaving it writes the choice once more and would bring the
    // erased section back.
    ini.eraseSection(QStringLiteral("Zeit_Auswahl"));
}

// The booking view shows amounts right-aligned in the money format, personal
// accounts in their display form, and its empty text whole.
TEST_F(MainWindowTest, BookingViewFormatsAmountsAndAccounts)
{
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, DATUM, TEXT) "
                                "values (1, 2, 2, 100100, 4711, 1234.5, :D, 'Miete')"),
                 {{QStringLiteral("D"), QDate(2011, 3, 1)}});
    // The view of one house takes its bookings from the section with that house's number; without
    // the entry the new booking would not appear.
    IniFile(TVars::BuchLetzt20IniFileName()).writeInteger(QStringLiteral("2"), QStringLiteral("1"), 1);
    KlassischeMenues = true;
    auto w = fenster();
    w->show();
    child<QComboBox>(w, "BuchAnsichtComboBox")->setCurrentIndex(1);
    Dataset& ds = DM_2->AktBuchIBQuery;
    ASSERT_EQ(ds.recordCount(), 1);
    const int betrag = ds.fieldIndex(QStringLiteral("BETRAG"));
    // The amount 1234.5 gets a point for the thousands, two decimals and the currency sign.
    EXPECT_EQ(ds.data(ds.index(0, betrag)).toString(), "1.234,50 €");
    EXPECT_EQ(ds.data(ds.index(0, betrag), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // The personal account 100100 is shown in a form that begins with "B.001.00", while the
    // general account 4711 stays as it is.
    EXPECT_TRUE(ds.data(ds.index(0, ds.fieldIndex(QStringLiteral("KSOLLSTR")))).toString().startsWith(QStringLiteral("B.001.00")));
    EXPECT_TRUE(ds.data(ds.index(0, ds.fieldIndex(QStringLiteral("KHABENSTR")))).toString().startsWith(QStringLiteral("4711")));

    // A house without bookings: the empty text fits its label.
    w->AktObjektSetzen(4, 1, true);
    w->BuchungsansichtLaden(1);
    QApplication::processEvents();
    auto* leer = child<QLabel>(w, "LeerLabel");
    ASSERT_TRUE(leer->isVisible());
    EXPECT_EQ(leer->width(), child<QTableView>(w, "AktBuchDBGrid")->viewport()->width());
    // Wide enough for the text in one line, and below also high enough for the width the label has
    // got.
    EXPECT_GE(leer->width(), leer->fontMetrics().horizontalAdvance(leer->text()));
    EXPECT_GE(leer->height(), leer->heightForWidth(leer->width()));
}

// The choices kept between runs reach the controls and come back from them.
TEST_F(MainWindowTest, ChoicesKeptBetweenRunsRoundTripThroughTheControls)
{
    KlassischeMenues = true;
    auto w = fenster();
    // Of the first two options at most one survives, as the checks around this show; this set has
    // neither and comes back unchanged.
    const OpeningSequence::WiplOptionen wipl{false, false, true, true};
    // Kept for the settlements page before it is made, as the page would show them...
    w->setWiplOptionen({true, true, false, true});
    EXPECT_EQ(w->wiplOptionen(), (OpeningSequence::WiplOptionen{true, false, false, true}));
    w->setWiplOptionen(wipl);
    EXPECT_EQ(w->wiplOptionen(), wipl);
    // ...and shown by its controls once it is.
    w->AbrechnungenAnzeigen();
    // The last two values show in the radio button and the check box, and reading them back goes
    // through the controls.
    EXPECT_TRUE(child<QRadioButton>(w, "WiplEigRadioButton")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(w, "cbNullWGKosten")->isChecked());
    EXPECT_EQ(w->wiplOptionen(), wipl);
    // Both zero-value options stored: the narrower one wins.
    w->setWiplOptionen({true, true, false, true});
    EXPECT_EQ(w->wiplOptionen(), (OpeningSequence::WiplOptionen{true, false, false, true}));

    // The parts in order: 3 is the index of the days box, 2 that of the view box, false stands for
    // all houses and 0 for the booking view being off.
    const OpeningSequence::BuchAnsichtWahl b{3, 2, false, 0};
    w->setBuchAnsichtWahl(b);
    EXPECT_EQ(child<QComboBox>(w, "AnzTageBuchCBox")->currentIndex(), 3);
    EXPECT_EQ(child<QComboBox>(w, "BuchAnsichtComboBox")->currentIndex(), 2);
    EXPECT_TRUE(child<QToolButton>(w, "AlleHausSpeedButton")->isChecked());
    EXPECT_FALSE(Vars->BuchAnsichtEinHaus);
    // One below the index in the box: view 2 gives 1.
    EXPECT_EQ(Vars->BuchungsArtIndex, 1);
    EXPECT_FALSE(w->BuchAnsichtAn());
    EXPECT_EQ(w->buchAnsichtWahl(), b);

    QList<bool> schnell = w->schnellzugriff();
    // Fatal, because entry 3 is set below.
    ASSERT_EQ(schnell.size(), 11);
    schnell.fill(false);
    schnell[3] = true;
    // Entry 3 belongs to the first button checked below, which has to be there, while the second
    // has to be hidden.
    w->setSchnellzugriff(schnell);
    EXPECT_EQ(w->schnellzugriff(), schnell);
    EXPECT_FALSE(child<QToolButton>(w, "dxBarButtonQuickAutomatischeSollstellung")->isHidden());
    EXPECT_TRUE(child<QToolButton>(w, "dxBarButtonQuickSollstellungenBuchen")->isHidden());
}

// The administrator button shows the log-in name; loading a house leaves it.
TEST_F(MainWindowTest, AdministratorButtonShowsTheLogInName)
{
    auto w = fenster();
    w->setAngemeldet(QStringLiteral("sommer"));
    // Loading a house fills many texts of the window; the name must still be there afterwards.
    w->AktObjektSetzen(7, 3, true);
    EXPECT_EQ(child<QToolButton>(w, "dxBarButtonVerwalterLogin")->text(), "sommer");
}

// The style gallery's image index goes to "Stil" and its menu entry.
TEST_F(MainWindowTest, StyleChoiceTakesTheReturnedImageIndex)
{
    auto w = fenster();
    auto* stil = child<QToolButton>(w, "dxBarButtonStil");
    // The position of a picture in the gallery and the number of a style are two countings, so the
    // index for style 12 is asked for.
    const int bild = TSkinAuswahlDlg::bildIndex(12);
    ASSERT_GE(bild, 0);
    // Set up before the command, which does not return while the modal dialog is open. The timer
    // fires inside the dialog's own event loop, picks the style and accepts.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TSkinAuswahlDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        dlg->galleryButton(12)->click();
        dlg->accept();
    });
    w->BefehlAusfuehren(QStringLiteral("dxBarButtonStilBlauClick"), QStringLiteral("Stil"));
    EXPECT_EQ(AnwendungsStil, 12);
    EXPECT_EQ(w->stilBild(), bild);
    // Icons cannot be compared directly, so both are drawn at the same size and their pixels
    // compared.
    EXPECT_EQ(stil->icon().pixmap(48, 32).toImage(), TSkinAuswahlDlg::bild(bild).pixmap(48, 32).toImage());
}

// "&Netzwerk" opens the network dialog of a workstation.
TEST_F(MainWindowTest, NetworkCommandOpensTheNetworkDialog)
{
    auto w = fenster();
    QString gezeigt;
    // Notes which dialog is open and closes it; otherwise the command would not come back.
    QTimer::singleShot(0, [&] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            gezeigt = d->objectName();
            d->close();
        }
    });
    MessageRecorder msgs;
    w->BefehlAusfuehren(QStringLiteral("Netzwerk1Click"), QStringLiteral("Netzwerk"));
    EXPECT_EQ(gezeigt, "NetzIniDlg");
    EXPECT_FALSE(msgs.contains(QStringLiteral("steht in dieser Version noch nicht zur Verfügung")));
}

// ---- Screenshots --------------------------------------------------------------

TEST_F(MainWindowTest, Screenshots)
{
    // House 11 gets a unit but no booking and serves for the pictures of the empty view.
    haus(11, QStringLiteral("Seeblick"), 0);
    wohnung(11, 1, QStringLiteral("Whg. 1"), QStringLiteral("Neumann"));
    // As in the test above, but with an amount and a date that lies the given number of days back;
    // the booking number is also used as the receipt number.
    auto buchung = [&](int bnr, int onr, const QString& text, double betrag, int tag) {
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, DATUM, TEXT, BELEGNR) "
                                    "values (:B, :O, :O, 4711, 100100, :BT, :D, :T, :B)"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("O"), onr}, {QStringLiteral("BT"), betrag},
                      {QStringLiteral("D"), QDate::currentDate().addDays(-tag)}, {QStringLiteral("T"), text}});
    };
    buchung(1, 2, QStringLiteral("Miete Müller"), 650.0, 1);
    buchung(2, 2, QStringLiteral("Miete Schmidt"), 720.5, 2);
    buchung(3, 7, QStringLiteral("Stromabschlag"), 85.0, 3);
    buchung(4, 4, QStringLiteral("Hausgeld Hofmann"), 310.0, 5);
    {
        // The view of all houses takes its rows from section "0", here the bookings 1 to 4 in that
        // order.
        IniFile ini(TVars::BuchLetzt20IniFileName());
        for (int i = 1; i <= 4; ++i)
            ini.writeInteger(QStringLiteral("0"), QString::number(i), i);
    }
    const QString out = outputDir();
    QDir().mkpath(out);
    for (int stil : {16, 12}) {
        KlassischeMenues = false;
        // Set before the window is made, so each style is shown as it looks from the start and not
        // after a change.
        AnwendungsStil = stil;
        auto w = fenster();
        w->show();
        w->AktObjektSetzen(7, 3, true);
        for (int tab = 0; tab < 6; ++tab) {
            ribbon(w)->setCurrentIndex(tab);
            QApplication::processEvents();
            const QString file = QStringLiteral("%1/main_ribbon_%2_style%3.png").arg(out).arg(tab).arg(stil);
            EXPECT_TRUE(w->grab().save(file)) << file.toStdString();
        }
        KlassischeMenues = true;
        Vars->BuchAnsichtEinHaus = false;
        // The layout and the choice of all houses are both set before this call, which makes the
        // classic parts from them.
        w->OberflaecheAnwenden();
        child<QComboBox>(w, "BuchAnsichtComboBox")->setCurrentIndex(1);
        child<QToolButton>(w, "AlleHausSpeedButton")->setChecked(true);
        w->BuchungsansichtLaden(1);
        QApplication::processEvents();
        // The picture is kept, so that the colour check below looks at the very image that was
        // saved.
        const QImage bild = w->grab().toImage();
        EXPECT_TRUE(bild.save(QStringLiteral("%1/main_classic_style%2.png").arg(out).arg(stil)));
        {
            // What the picture shows: the second row on the style's odd-row colour,
            // amounts in the money format standing right.
            auto* grid = child<QTableView>(w, "AktBuchDBGrid");
            Dataset& ds = DM_2->AktBuchIBQuery;
            ASSERT_EQ(ds.recordCount(), 4);
            // Row index 1 is booking 2, the one of 720.5. Its rectangle is in the coordinates of
            // the grid's viewport and has to be mapped to the window, then scaled by the device
            // pixel ratio, to hit the right pixel of the picture.
            const QRect zelle = grid->visualRect(ds.index(1, ds.fieldIndex(QStringLiteral("BEMERKUNG"))));
            const QPoint mitte = grid->viewport()->mapTo(w.get(), zelle.center());
            EXPECT_EQ(bild.pixelColor(mitte * bild.devicePixelRatio()), appStyle(stil).oddRow) << stil;
            EXPECT_EQ(ds.data(ds.index(1, ds.fieldIndex(QStringLiteral("BETRAG")))).toString(), "720,50 €");
            EXPECT_TRUE(ds.data(ds.index(1, ds.fieldIndex(QStringLiteral("KHABENSTR")))).toString().startsWith(QStringLiteral("B.001.00")));
        }
        // A house without bookings: the empty-view text, whole.
        Vars->BuchAnsichtEinHaus = true;
        // Back to the view of one house; with house 11 current there is nothing to list, and the
        // empty text appears.
        child<QToolButton>(w, "AktHausSpeedButton")->setChecked(true);
        w->AktObjektSetzen(11, 1, true);
        w->BuchungsansichtLaden(1);
        QApplication::processEvents();
        auto* leer = child<QLabel>(w, "LeerLabel");
        EXPECT_TRUE(leer->isVisible());
        EXPECT_GE(leer->width(), leer->fontMetrics().horizontalAdvance(leer->text()));
        EXPECT_TRUE(w->grab().save(QStringLiteral("%1/main_classic_empty_style%2.png").arg(out).arg(stil)));
        // F3: the start page instead of the booking view.
        w->BefehlAusfuehren(QStringLiteral("AnsichtMainSButtonClick"), QStringLiteral("F3"));
        // The command has switched from the booking view to the start page, so the last picture
        // shows the latter.
        EXPECT_FALSE(w->BuchAnsichtAn());
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QStringLiteral("%1/main_classic_start_style%2.png").arg(out).arg(stil)));
    }
}

}

#include "MainWindowTest.moc"
