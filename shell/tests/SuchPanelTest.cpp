#include "shell/tests/MainFixture.h"

#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TU1_DM.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"
#include "shell/ui/SuchPanel.h"
#include "shell/ui/SuchTrefferListe.h"
#include "shell/ui/TMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>

namespace domv::test {

// Sets up houses, units, a contact and a booking whose texts overlap on purpose, so that a search
// text and the ticked boxes decide how many hits come back. Its helpers act as the user would, by
// key presses and clicks.
class SuchPanelTest : public MainFixture {
protected:
    std::unique_ptr<TU1_DM> u1;
    MessageRecorder meldungen;
    // Ids of the commands a test has added, kept so that TearDown can take them out of the shared
    // registry.
    QStringList registriert;

    void SetUp() override
    {
        MainFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it is checked here
        // before db() is used.
        if (HasFatalFailure())
            return;
        u1 = std::make_unique<TU1_DM>(db());
        // Publishes the module through the global pointer that the tests read hits from. The
        // fixture keeps ownership.
        U1_DM = u1.get();
        Vars->AlleObjekte = 1;
        dreiHaeuser();
        wohnung(7, 1, QStringLiteral("EG links"), QStringLiteral("Müller"), QStringLiteral("Berger"));
        // The fourth argument is the tenant: a search for "Obermeier" later finds this unit's
        // tenant account 100300. The unit in house 4 below has no tenant, and its own name holds
        // "Meier".
        wohnung(7, 3, QStringLiteral("Laden"), QStringLiteral("Obermeier"), QStringLiteral("Lehmann"));
        wohnung(4, 3, QStringLiteral("DG Meierei"), {}, QStringLiteral("Hofmann"));
        db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, TEL1, LIEFKNR) values (5001, 'Meierhof Gartenbau', '089 55', 70001)"));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, DATUM, TEXT) "
                                    "values (901, 7, 7, 100300, 1000, 612.4, :D, 'Miete Obermeier')"),
                     {{QStringLiteral("D"), QDate::currentDate()}});
        // The tests start in house 7, unit 1. Unit 3 of the same house is therefore another unit,
        // and its hits offer a change entry.
        Vars->AktONR = 7;
        Vars->AktENR = 1;
    }
    void TearDown() override
    {
        // The registry outlives the test, while the handlers hold references to local variables of
        // a test body that has already ended. Left in place, they could be called by a later test.
        for (const QString& id : registriert)
            CommandRegistry::instance().remove(id);
        for (const char* fenster : {"TLiefEdDlg", "TTerminDlg"})
            WindowRegistry::instance().remove(QString::fromLatin1(fenster));
        // The global pointer is cleared before its object goes, and the module goes before the
        // base fixture, whose database it was built on.
        U1_DM = nullptr;
        u1.reset();
        MainFixture::TearDown();
    }
    // Adds a command for one test and notes its id for removal. Handlers may capture locals of the
    // test by reference, as they are removed in TearDown.
    void registrieren(const QString& id, CommandRegistry::CallHandler h)
    {
        CommandRegistry::instance().add(id, std::move(h));
        registriert << id;
    }
    // Opens the main window and returns it active, since focus and shortcuts depend on the active
    // window. The caller owns it. KlassischeMenues has to be set before this call, as the classic
    // tests do.
    std::unique_ptr<TMain> fenster()
    {
        auto w = std::make_unique<TMain>();
        w->resize(1280, 860);
        w->AnsichtStarten();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // The main window active again (after a menu or a dialog).
    static void aktivieren(const std::unique_ptr<TMain>& w)
    {
        // Window events still queued (a menu's activation) come first.
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() == w.get())
            return;
        // The offscreen platform leaves a closed menu the active window.
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    static Ribbon* ribbon(const std::unique_ptr<TMain>& w) { return w->findChild<Ribbon*>(); }
    static QLineEdit* feld(const std::unique_ptr<TMain>& w) { return control<QLineEdit>(*w, QStringLiteral("SuchF4Edit")); }
    static QWidget* liste(const std::unique_ptr<TMain>& w) { return control<QWidget>(*w, QStringLiteral("SuchDBCtrlGrid")); }
    static QGroupBox* box(const std::unique_ptr<TMain>& w) { return control<QGroupBox>(*w, QStringLiteral("cxGroupBoxSuchen")); }
    static SuchPanel* panel(const std::unique_ptr<TMain>& w) { return control<SuchPanel>(*w, QStringLiteral("PanelSuche")); }

    // Types a text into the search field and leaves it with a key.
    void eingeben(const std::unique_ptr<TMain>& w, const QString& text, Qt::Key verlassen = Qt::Key_Tab)
    {
        // Focus can only reach the field in an active window, and a menu or dialog used before may
        // have taken that away.
        aktivieren(w);
        QLineEdit* f = feld(w);
        f->setFocus(Qt::MouseFocusReason);

        // Whatever taking the focus sets off is done before the old text is selected. The typed
        // text then replaces the whole content instead of being added to it.
        QCoreApplication::processEvents();
        f->selectAll();
        QTest::keyClicks(f, text);
        QTest::keyClick(f, verlassen);

    }
    // Waits until no search runs any more.
    static bool fertig(const std::unique_ptr<TMain>& w)
    {
        // Gives up after ten seconds and returns false, so callers assert on the result. It
        // returns true at once when nothing runs, and therefore has to come after eingeben, which
        // starts the search.
        return QTest::qWaitFor([&] { return !panel(w)->laeuft(); }, 10000);
    }
    // The entries of the hit menu after a click on the current hit's title.
    QMenu* menue(const std::unique_ptr<TMain>& w)
    {
        QLineEdit* titel = control<SuchTrefferListe>(*w, QStringLiteral("SuchDBCtrlGrid"))->aktuellerTitel();
        EXPECT_TRUE(titel);
        // The check above does not stop the function, and a fatal one cannot be used where a value
        // is returned. Callers get null and assert on it.
        if (!titel)
            return nullptr;
        QTest::mouseClick(titel, Qt::LeftButton, {}, QPoint(20, 5));
        auto* m = control<QMenu>(*w, QStringLiteral("SuchPopupMenu"));
        // The menu may appear some time after the click, so its entries are handed out only once
        // it is visible or two seconds have passed.
        EXPECT_TRUE(QTest::qWaitFor([m] { return m->isVisible(); }, 2000));
        return m;
    }
    // Chooses an entry: the menu closes, then its command runs.
    static void waehle(QMenu* m, const QString& caption)
    {
        // Finds the entry by its full caption. Hiding comes before triggering to keep the order a
        // user causes; a caption that is not there is recorded as a failure and the test goes on.
        for (QAction* a : m->actions()) {
            if (a->text() == caption) {
                m->hide();
                a->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << caption.toStdString();
    }
    // The captions in menu order with "-" for a separator, so that a whole menu can be compared in
    // one step.
    static QStringList eintraege(QMenu* m)
    {
        QStringList r;
        for (QAction* a : m->actions())
            r << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return r;
    }
    // Moves the current hit to the one whose title holds the text.
    static void waehlen(const QString& titelteil)
    {
        // Works on the dataset, not on the list widget. The loop does not stop at a match: with
        // several matching titles the last becomes current, with none the current hit stays.
        Dataset& ds = U1_DM->SuchIBDataSet;
        for (int i = 0; i < ds.recordCount(); ++i)
            if (ds.value(i, QStringLiteral("TITEL")).toString().contains(titelteil))
                ds.setCurrentRow(i);
    }
};

// The way the user goes: a name, Tab, a click on the hit's title and its master data.
TEST_F(SuchPanelTest, TenantHitOpensTheUnitDialogForTheTenantsAccount)
{
    int code = 0, knr = 0;
    bool konto = false;
    // Filled once the window exists. The handler is registered earlier and holds a reference to
    // this pointer, so it sees the window by the time it runs.
    TMain* main = nullptr;
    registrieren(QStringLiteral("WStammdatenClick"), [&](CommandCall&) {
        // These values are read inside the command because they describe the moment of the call;
        // the handler itself then resets the action code.
        code = Vars->AktionsCode;
        knr = Vars->GewaehltKNR;
        konto = main->AktionsKontoGesetzt();
        Vars->AktionsCode = -1; // the dialog is left without a follow-up action
    });
    auto w = fenster();
    main = w.get();
    EXPECT_EQ(feld(w)->text(), SuchPanel::kPrompt);
    EXPECT_FALSE(box(w)->isVisible());

    eingeben(w, QStringLiteral("Obermeier"));
    EXPECT_TRUE(box(w)->isVisible());
    EXPECT_FALSE(control<QLabel>(*w, QStringLiteral("LabelSuchInfo"))->isVisible()) << "the text is long enough";
    ASSERT_TRUE(fertig(w));
    ASSERT_TRUE(liste(w)->isVisible());
    EXPECT_TRUE(liste(w)->hasFocus());
    // Houses and units only, as at start: the tenant.
    EXPECT_EQ(U1_DM->SuchIBDataSet.recordCount(), 1);
    EXPECT_EQ(box(w)->title(), "Treffer 1 von 1 für ->Obermeier");
    // Ticking the box does not change the hits already shown. The text is typed again, and booking
    // 901 with "Miete Obermeier" raises the count from 1 to 2.
    control<QCheckBox>(*w, QStringLiteral("BuchSuchCBox"))->setChecked(true);
    eingeben(w, QStringLiteral("Obermeier"));
    ASSERT_TRUE(fertig(w));
    EXPECT_EQ(box(w)->title(), "Treffer 1 von 2 für ->Obermeier");
    // The text found is marked in the current hit.
    auto* text = liste(w)->findChild<QLineEdit*>(QStringLiteral("Such2DBMemo"));
    EXPECT_EQ(text->selectedText(), "Obermeier");
    EXPECT_TRUE(w->grab().save(outputDir() + QStringLiteral("/such_panel_treffer.png")));

    QMenu* m = menue(w);
    ASSERT_TRUE(m);
    EXPECT_EQ(eintraege(m), QStringList({"Wechseln zu Haus 007 Whg. 003", "-", "Stammdaten Bewohner->", "-", "Kontoauszug",
                                         "Offene Posten Übersicht", "Zahlungsübersicht", "-", "Einzelkontoauszug"}));
    waehle(m, QStringLiteral("Stammdaten Bewohner->"));
    EXPECT_EQ(code, 14);
    // The tenant account of unit 3, 100000 + 3 * 100. Opening the master data has also moved the
    // current unit from 1 to 3, as the check on AktENR shows.
    EXPECT_EQ(knr, 100300);
    EXPECT_TRUE(konto);
    EXPECT_EQ(Vars->AktENR, 3);
    // A house, unit or list closes the search.
    EXPECT_FALSE(box(w)->isVisible());
    EXPECT_EQ(feld(w)->text(), SuchPanel::kPrompt);
    EXPECT_FALSE(U1_DM->SuchIBDataSet.isOpen());
}

// The prompt stands grey, what the user types black, grey again once the search closes; a style
// chosen meanwhile changes neither. The field keeps the application's colours, not the panel's blue.
TEST_F(SuchPanelTest, PromptGreyTypingBlackThroughAStyleChange)
{
    auto w = fenster();
    // Reads the palette anew at each call, so the same check works before and after focus and
    // style changes.
    const auto farbe = [&w] { return feld(w)->palette().color(QPalette::Text); };
    const QColor grau(0x80, 0x80, 0x80);
    EXPECT_EQ(farbe(), grau);
    EXPECT_EQ(feld(w)->palette().color(QPalette::Window), QApplication::palette(feld(w)).color(QPalette::Window));
    aktivieren(w);
    feld(w)->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(farbe(), QColor(Qt::black));
    EXPECT_EQ(control<QLabel>(*w, QStringLiteral("LabelSuchInfo"))->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    // The style changes while the field has the focus and later, after Esc, once more while the
    // prompt stands. Both states have to survive it.
    w->StilSetzen(12);
    EXPECT_EQ(farbe(), QColor(Qt::black));
    QTest::keyClick(feld(w), Qt::Key_Escape);
    EXPECT_EQ(feld(w)->text(), SuchPanel::kPrompt);
    EXPECT_EQ(farbe(), grau);
    w->StilSetzen(16);
    EXPECT_EQ(farbe(), grau);
}

TEST_F(SuchPanelTest, ShortTextsAndThePromptStartNothing)
{
    auto w = fenster();
    // Two characters are too few and three are enough: "Ob" leaves the dataset closed, "Obe" below
    // finds the tenant Obermeier.
    eingeben(w, QStringLiteral("Ob"), Qt::Key_Return);
    EXPECT_FALSE(panel(w)->laeuft());
    EXPECT_FALSE(U1_DM->SuchIBDataSet.isOpen());
    EXPECT_EQ(box(w)->title(), "Suchergebnisse");
    EXPECT_TRUE(control<QLabel>(*w, QStringLiteral("LabelSuchInfo"))->isVisible()) << "too short: the hint says so";

    eingeben(w, QStringLiteral("Obe"), Qt::Key_Return);
    ASSERT_TRUE(fertig(w));
    EXPECT_EQ(U1_DM->SuchIBDataSet.recordCount(), 1);
    EXPECT_FALSE(control<QLabel>(*w, QStringLiteral("LabelSuchInfo"))->isVisible()) << "no hint beside the hits";

    // Esc puts the prompt back and moves on; leaving with the prompt searches nothing.
    feld(w)->setFocus();
    QTest::keyClick(feld(w), Qt::Key_Escape);
    EXPECT_FALSE(box(w)->isVisible());
    EXPECT_EQ(feld(w)->text(), SuchPanel::kPrompt);
    EXPECT_FALSE(feld(w)->hasFocus());
    EXPECT_FALSE(U1_DM->SuchIBDataSet.isOpen());
    feld(w)->setFocus();
    // The prompt is put in as ordinary text here, to show that leaving the field compares the
    // content and does not search for the prompt itself.
    feld(w)->setText(SuchPanel::kPrompt);
    QTest::keyClick(feld(w), Qt::Key_Tab);
    EXPECT_FALSE(panel(w)->laeuft());
    EXPECT_FALSE(U1_DM->SuchIBDataSet.isOpen());

    // Without any kind ticked: the message, nothing else.
    for (const char* n : {"ObjSuchCBox", "WhgSuchCBox", "KontaktSuchCBox", "BuchSuchCBox"})
        control<QCheckBox>(*w, QString::fromLatin1(n))->setChecked(false);
    eingeben(w, QStringLiteral("Obermeier"));
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Bitte mindestens ein Klickfeld in \"Suchen in\" anklicken.")));
    EXPECT_FALSE(U1_DM->SuchIBDataSet.isOpen());

    // No hit: the caption says so and the list is hidden.
    control<QCheckBox>(*w, QStringLiteral("ObjSuchCBox"))->setChecked(true);
    // At least one box has to be ticked again first, or the message about the boxes would come
    // instead of a search with no hits.
    eingeben(w, QStringLiteral("Xylophon"));
    ASSERT_TRUE(fertig(w));
    EXPECT_EQ(box(w)->title(), "0 Treffer für -> Xylophon");
    EXPECT_FALSE(liste(w)->isVisible());
}

TEST_F(SuchPanelTest, ChangeToAUnitOfTheCurrentHouseInBothLayouts)
{
    for (bool klassisch : {false, true}) {
        SCOPED_TRACE(klassisch ? "classic" : "ribbon");
        KlassischeMenues = klassisch;
        // The first pass ends in unit 3. Without going back to unit 1, the second pass would
        // already stand on the hit and its menu would have no change entry.
        Vars->AktONR = 7;
        Vars->AktENR = 1;
        auto w = fenster();
        control<QCheckBox>(*w, QStringLiteral("KontaktSuchCBox"))->setChecked(true);
        eingeben(w, QStringLiteral("Laden"));
        ASSERT_TRUE(fertig(w));
        QMenu* m = menue(w);
        ASSERT_TRUE(m);
        EXPECT_EQ(eintraege(m).first(), "Wechseln zu Haus 007 Whg. 003");
        waehle(m, QStringLiteral("Wechseln zu Haus 007 Whg. 003"));
        EXPECT_EQ(Vars->AktONR, 7);
        EXPECT_EQ(Vars->AktENR, 3);
        EXPECT_FALSE(box(w)->isVisible());
    }
}

// A unit of a pure owners' association hands the owner account to the unit dialog.
TEST_F(SuchPanelTest, UnitOfAnOwnersAssociationHandsTheOwnerAccount)
{
    int knr = 0;
    registrieren(QStringLiteral("WStammdatenClick"), [&](CommandCall&) {
        knr = Vars->GewaehltKNR;
        Vars->AktionsCode = -1;
    });
    auto w = fenster();
    // Only the unit name "DG Meierei" matches with the boxes ticked at start. The contact and the
    // booking with similar texts are not searched.
    eingeben(w, QStringLiteral("Meierei"));
    ASSERT_TRUE(fertig(w));
    QMenu* m = menue(w);
    ASSERT_TRUE(m);
    EXPECT_EQ(eintraege(m), QStringList({"Wechseln zu Haus 004 Whg. 003", "-", "Stammdaten Wohnung->"}));
    waehle(m, QStringLiteral("Stammdaten Wohnung->"));
    // House 4 leads to the owner account, 200000 + 3 * 100. In house 7, a unit 3 hit gave the
    // tenant account 100300.
    EXPECT_EQ(knr, 200300);
    EXPECT_EQ(Vars->AktONR, 4);
}

// Contacts and bookings open the windows of their subsystems; the hits stay.
TEST_F(SuchPanelTest, ContactAndBookingHitsKeepTheResults)
{
    int kontakt = 0, buchung = 0;
    bool lieferant = false;
    bool bearbeitet = false;
    WindowRegistry::instance().add(QStringLiteral("TLiefEdDlg"), [&](QVariantMap& f) {
        Dataset& ds = DM_2->KontakteIBDataSet;
        // The edit state has to be caught while the window is open, because the dataset is closed
        // again once the window returns.
        bearbeitet = ds.isEditing() && ds.value(QStringLiteral("KNR")).toInt() == 5001;
        kontakt = f.value(QStringLiteral("KNR")).toInt();
        lieferant = f.value(QStringLiteral("Lieferant")).toBool();
        return true;
    });
    registrieren(QStringLiteral("BuchAnsichtBuchAndernClick"), [&](CommandCall& call) { buchung = call.buchungNr; });
    auto w = fenster();
    control<QCheckBox>(*w, QStringLiteral("KontaktSuchCBox"))->setChecked(true);
    control<QCheckBox>(*w, QStringLiteral("BuchSuchCBox"))->setChecked(true);
    eingeben(w, QStringLiteral("meier"));
    ASSERT_TRUE(fertig(w));
    // One hit of each sort: the tenant Obermeier, the unit DG Meierei, the supplier Meierhof and
    // the booking "Miete Obermeier".
    EXPECT_EQ(U1_DM->SuchIBDataSet.recordCount(), 4);
    EXPECT_TRUE(box(w)->grab().save(outputDir() + QStringLiteral("/such_panel_arten.png")));

    waehlen(QStringLiteral("Lieferant: Meierhof"));
    QMenu* m = menue(w);
    ASSERT_TRUE(m);
    EXPECT_EQ(eintraege(m), QStringList({"Stammdaten Lieferant->"}));
    waehle(m, QStringLiteral("Stammdaten Lieferant->"));
    EXPECT_TRUE(bearbeitet);
    EXPECT_EQ(kontakt, 5001);
    EXPECT_TRUE(lieferant);
    // After the window the shared contact dataset is closed and has its plain select again, so
    // nothing of this hit's query stays behind for its next user.
    EXPECT_FALSE(DM_2->KontakteIBDataSet.isOpen());
    EXPECT_EQ(DM_2->KontakteIBDataSet.selectSql(), "select * from LIEFERAN");
    EXPECT_TRUE(box(w)->isVisible());

    waehlen(QStringLiteral("Buchung:"));
    m = menue(w);
    ASSERT_TRUE(m);
    waehle(m, QStringLiteral("Stammdaten Buchung->"));
    EXPECT_EQ(buchung, 901);
    EXPECT_EQ(U1_DM->SuchIBDataSet.recordCount(), 4);

    // An appointment: its number and the list's filters; an evidence record's
    // window nobody registered yet says so.
    QVariantMap termin;
    bool offen = false;
    WindowRegistry::instance().add(QStringLiteral("TTerminDlg"), [&](QVariantMap& f) {
        // Keeps a copy, because the map belongs to the caller and is compared only after the
        // window has returned.
        termin = f;
        // The appointment window reads its row itself: the evidence dataset is never pointed at TERMINE.
        offen = DM_2->NWIBDataSet.table() == QStringLiteral("NACHWEIS") && !DM_2->NWIBDataSet.selectSql().contains(QStringLiteral("TERMINE"), Qt::CaseInsensitive);
        return true;
    });
    // These rows are added only now: both subjects contain "Meier" and would have raised the count
    // of 4 checked above.
    db().execute(QStringLiteral("insert into TERMINE (NR, DATUM, BETREFF, OBJEKT, LIEF) values (77, :D, 'Meierhof Termin', 7, 5001)"),
                 {{QStringLiteral("D"), QDate::currentDate()}});
    db().execute(QStringLiteral("insert into NACHWEIS (NR, DATUM, BETREFF, OBJEKT) values (78, :D, 'Meierhof Nachweis', 7)"),
                 {{QStringLiteral("D"), QDate::currentDate()}});
    eingeben(w, QStringLiteral("Meierhof Termin"));
    ASSERT_TRUE(fertig(w));
    m = menue(w);
    ASSERT_TRUE(m);
    waehle(m, QStringLiteral("Stammdaten Termine->"));
    EXPECT_TRUE(offen);
    // OBJEKT and LIEF come from the inserted row. KNR and EIG were not given there and arrive as
    // -1, not as 0.
    EXPECT_EQ(termin, QVariantMap({{"NR", 77}, {"OBJEKT", 7}, {"KNR", -1}, {"LIEF", 5001}, {"EIG", -1}}));
    EXPECT_EQ(DM_2->NWIBDataSet.selectSql(), "select * from nachweis");
    EXPECT_EQ(DM_2->NWIBDataSet.table(), "NACHWEIS");
    eingeben(w, QStringLiteral("Meierhof Nachweis"));
    ASSERT_TRUE(fertig(w));
    m = menue(w);
    ASSERT_TRUE(m);
    waehle(m, QStringLiteral("Stammdaten Nachweis->"));
    EXPECT_TRUE(meldungen.contains(QStringLiteral("steht in dieser Version noch nicht zur Verfügung")));
    EXPECT_FALSE(DM_2->NWIBDataSet.isOpen());
}

TEST_F(SuchPanelTest, StripStandsOnThreeTabsAndATabChangeClosesTheResults)
{
    auto w = fenster();
    eingeben(w, QStringLiteral("Parkblick"));
    ASSERT_TRUE(fertig(w));
    EXPECT_TRUE(box(w)->isVisible());
    // A tab change takes away the results but not the strip: the box goes while the panel stays.
    // On the list tab and the last one the panel goes as well.
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteBuchhaltung);
    EXPECT_FALSE(box(w)->isVisible());
    EXPECT_TRUE(panel(w)->isVisible());
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteListen);
    EXPECT_FALSE(panel(w)->isVisible());
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteAbrechnungen);
    EXPECT_TRUE(panel(w)->isVisible());
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteSonstiges);
    EXPECT_FALSE(panel(w)->isVisible());
}

// Adds key presses that go wherever the focus is. This matters because the same key can belong to
// an input field or to the window.
class SuchTastenTest : public SuchPanelTest {
protected:
    // A key pressed where the focus is.
    static void taste(const std::unique_ptr<TMain>& w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Looked up at each press, since the previous key may have moved the focus. With no focus
        // at all, the window itself gets the key.
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : w.get(), key, mods);
    }
};

TEST_F(SuchTastenTest, FunctionKeysSwitchTabsAndF4FocusesTheField)
{
    auto w = fenster();
    Ribbon* r = ribbon(w);
    // F5 to F8 stand for tabs 0 to 3, so F6 has to lead to index 1.
    taste(w, Qt::Key_F6);
    EXPECT_EQ(r->currentIndex(), 1);
    taste(w, Qt::Key_F7);
    EXPECT_EQ(r->currentIndex(), 2);
    // F4 on "Listen" does nothing.
    taste(w, Qt::Key_F4);
    EXPECT_FALSE(feld(w)->hasFocus());
    taste(w, Qt::Key_F8);
    EXPECT_EQ(r->currentIndex(), 3);
    taste(w, Qt::Key_F5);
    EXPECT_EQ(r->currentIndex(), 0);
    taste(w, Qt::Key_F4);
    EXPECT_TRUE(feld(w)->hasFocus());
    // In the field Left moves the cursor; elsewhere it goes round the first four tabs.
    QTest::keyClicks(feld(w), QStringLiteral("Park"));
    taste(w, Qt::Key_Left);
    EXPECT_EQ(r->currentIndex(), 0);
    // Typing "Park" leaves the cursor at 4, and Left takes it to 3. The tab stays at 0 because the
    // field used the key.
    EXPECT_EQ(feld(w)->cursorPosition(), 3);
    QTest::keyClick(feld(w), Qt::Key_Escape);
    // Clears what Esc moved the focus to, so that no widget takes Left for itself. From tab 0 it
    // then wraps to 3, and Right leads back to 0.
    if (QWidget* f = QApplication::focusWidget())
        f->clearFocus();
    taste(w, Qt::Key_Left);
    EXPECT_EQ(r->currentIndex(), 3);
    taste(w, Qt::Key_Right);
    EXPECT_EQ(r->currentIndex(), 0);
    // Nothing with Alt held.
    taste(w, Qt::Key_F6, Qt::AltModifier);
    EXPECT_EQ(r->currentIndex(), 0);
}

TEST_F(SuchTastenTest, DownOnTheListsHouseComboStopsAtTheLast)
{
    auto w = fenster();
    ribbon(w)->setCurrentIndex(RibbonPages::SeiteListen);
    auto* haus = control<QComboBox>(*w, QStringLiteral("dxBarCBoxListenHausAuswahl"));
    ASSERT_EQ(haus->count(), 3);
    haus->setFocus();
    // The Down key has to arrive at the combo box, so the test waits until it really has the
    // focus.
    ASSERT_TRUE(QTest::qWaitFor([haus] { return haus->hasFocus(); }, 1000));
    haus->setCurrentIndex(1);
    taste(w, Qt::Key_Down);
    // With three houses the last index is 2. The second Down stays there instead of wrapping to 0
    // or moving on to another control.
    EXPECT_EQ(haus->currentIndex(), 2);
    taste(w, Qt::Key_Down);
    EXPECT_EQ(haus->currentIndex(), 2);
    taste(w, Qt::Key_Up);
    EXPECT_EQ(haus->currentIndex(), 1);
    EXPECT_EQ(ribbon(w)->currentIndex(), RibbonPages::SeiteListen);
}

TEST_F(SuchTastenTest, CtrlKeysOnlyWhileTheMainWindowIsActive)
{
    int termine = 0, wohnung = 0;
    // Ctrl+T is bound to the button command for today's appointments, which ends in this list
    // command with mode 9. The handler therefore checks the whole way from the key.
    registrieren(QStringLiteral("TTerminListeDlg"), [&](CommandCall& call) {
        ++termine;
        EXPECT_EQ(call.modus, 9);
    });
    registrieren(QStringLiteral("WStammdatenClick"), [&](CommandCall&) { ++wohnung; });
    auto w = fenster();
    taste(w, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(termine, 1);
    taste(w, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(wohnung, 1);

    // Declared after the window, so it is destroyed first and is gone before its parent deletes
    // its remaining children.
    QDialog dlg(w.get());
    dlg.setModal(true);
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // Sent straight to the main window and not through taste, which would pick the dialog's focus.
    // The count stays at 1 because the main window is not the active one.
    QTest::keyClick(w.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(termine, 1);
    dlg.close();
}

TEST_F(SuchTastenTest, ClassicFunctionKeysShowTheBookingView)
{
    // Set before the window is built. The classic layout opens on page 1, the booking view, and F3
    // then toggles between it and page 0.
    KlassischeMenues = true;
    auto w = fenster();
    auto* notebook = control<QStackedWidget>(*w, QStringLiteral("NotebookMain"));
    auto* art = control<QComboBox>(*w, QStringLiteral("BuchAnsichtComboBox"));
    ASSERT_EQ(notebook->currentIndex(), 1);
    // F3 goes between the booking view and the start page.
    taste(w, Qt::Key_F3);
    ASSERT_EQ(notebook->currentIndex(), 0);
    // F6 is pressed on the start page on purpose: it has to bring the booking view back and select
    // kind 1 in one step. F7 then only changes the kind to 2.
    taste(w, Qt::Key_F6);
    EXPECT_EQ(notebook->currentIndex(), 1);
    EXPECT_EQ(art->currentIndex(), 1);
    taste(w, Qt::Key_F7);
    EXPECT_EQ(art->currentIndex(), 2);
    taste(w, Qt::Key_F3);
    EXPECT_EQ(notebook->currentIndex(), 0);
    taste(w, Qt::Key_F3);
    EXPECT_EQ(notebook->currentIndex(), 1);
    taste(w, Qt::Key_F4);
    EXPECT_TRUE(feld(w)->hasFocus());
}

}
