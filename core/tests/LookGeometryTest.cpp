/*
 * Checks that windows and grids get their stored look back, and that Enter, header clicks and the
 * grid menu act on real widgets. The form and grid tests save through TVars from one widget and
 * load into a second one that starts out different, so a match has to come from the ini file. The
 * form name or the grid's object name ties the two together. The remaining tests send key and
 * mouse events or trigger menu actions, then read the state of the widget or dataset. The menu
 * test reaches its grid through the global AktGrid.
 */
#include "core/AppPaths.h"
#include "core/AppStyles.h"
#include "core/FormGeometry.h"
#include "core/GridSort.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/ui/TVarsMessages_Look.h"
#include "core/ui/TEnterEdit.h"
#include "core/ui/GridSetupMenu.h"
#include "core/db/Dataset.h"
#include "core/testing/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace domv;

// The member ini is constructed before SetUp removes the file, and tests read through it what
// TVars writes later. They rely on IniFile not sticking to what it found when it was constructed.
class Geometry : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(formsIniPath()); }
    IniFile ini{formsIniPath()};
};

// With nothing stored, LoadFormSize gives this dialog 67 % of the available width and 77 % of the
// height: 1920 x 1080 becomes 1286 x 832. The position stays as designed, and LoadFormPos leaves
// the whole geometry alone.
TEST_F(Geometry, FreshProfileGivesShareOfScreenOrDesignedSize)
{
    QWidget sized;
    sized.setGeometry(30, 40, 400, 300);
    TVars::LoadFormSize(QStringLiteral("TTerminListeDlg"), &sized);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(sized.size(), QSize(qRound(screen.width() * 0.67), qRound(screen.height() * 0.77)));
    EXPECT_EQ(sized.pos(), QPoint(30, 40));

    QWidget positioned;
    positioned.setGeometry(30, 40, 400, 300);
    TVars::LoadFormPos(QStringLiteral("HausAuswDlg"), &positioned);
    EXPECT_EQ(positioned.geometry(), QRect(30, 40, 400, 300));
}

TEST_F(Geometry, SavedNormalWindowComesBack)
{
    QWidget w;
    w.setGeometry(50, 60, 500, 350);
    TVars::SaveFormPos(QStringLiteral("HausAuswDlg"), &w);
    // The default passed here is true, so a missing key would fail the check; false has to have
    // been written.
    EXPECT_FALSE(ini.readBool(QStringLiteral("HausAuswDlg"), QStringLiteral("wsMaximized"), true));
    QWidget again;
    again.setGeometry(0, 0, 200, 100);
    TVars::LoadFormPos(QStringLiteral("HausAuswDlg"), &again);
    EXPECT_EQ(again.geometry(), QRect(50, 60, 500, 350));
}

TEST_F(Geometry, ShownWindowReopensWhereItWasLeftEveryTime)
{
    // A window with a frame: its stored position is the frame's, as move() takes it.
    QPoint wo;
    QSize groesse;
    {
        QWidget w;
        w.resize(400, 300);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.move(120, 90);
        // Lets the move reach the window before its position is read. The expected values are read
        // back, not assumed, because a window manager may place the window elsewhere than 120, 90.
        QApplication::processEvents();
        wo = w.pos();
        groesse = w.size();
        TVars::SaveFormPos(QStringLiteral("TOnlLernListDlg"), &w);
    }
    // Each round saves what it has just loaded, so a mix-up of frame and client position would add
    // up. With a title bar of 30 pixels, y would go from 90 to 120, 150 and 180.
    for (int mal = 1; mal <= 3; ++mal) {
        QWidget again;
        again.resize(200, 100);
        TVars::LoadFormPos(QStringLiteral("TOnlLernListDlg"), &again);
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        EXPECT_EQ(again.pos(), wo) << "opening " << mal;
        EXPECT_EQ(again.size(), groesse) << "opening " << mal;
        TVars::SaveFormPos(QStringLiteral("TOnlLernListDlg"), &again);
    }
}

TEST_F(Geometry, MaximisedWindowKeepsDesignedNormalSize)
{
    QWidget w;
    w.setGeometry(50, 60, 500, 350);
    w.setWindowState(Qt::WindowMaximized);
    TVars::SaveFormPos(QStringLiteral("Main"), &w);
    // Comparing the complete key list shows that no size or position is written for a maximised
    // window.
    EXPECT_EQ(ini.keys(QStringLiteral("Main")), QStringList{QStringLiteral("wsMaximized")});

    QWidget again;
    again.setGeometry(10, 10, 420, 310); // designed
    TVars::LoadFormPos(QStringLiteral("Main"), &again);
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
    // Leaving the maximised state uncovers the normal size. It is the 420 x 310 of this widget,
    // not the 500 x 350 of the one that was saved.
    again.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(again.size(), QSize(420, 310));
}

TEST_F(Geometry, SizeRulesOfAResizableWindow)
{
    QWidget w;
    // The size passed in becomes the minimum; the maximum is 2048 in both directions.
    TVars::ApplySizeRules(&w, {640, 480});
    EXPECT_EQ(w.minimumSize(), QSize(640, 480));
    EXPECT_EQ(w.maximumSize(), QSize(2048, 2048));
}

TEST(GridOptionsIni, DefaultsRoundTripAndTableView)
{
    // There is no fixture here, so the test clears the grids file itself to see the defaults.
    QFile::remove(gridsIniPath());
    const GridOptions d = loadGridOptions(QStringLiteral("cxGrid1"));
    EXPECT_TRUE(d.autoWidth);
    EXPECT_FALSE(d.indicator);
    EXPECT_TRUE(d.gridLines);

    QStandardItemModel model(3, 3);
    QTableView view;
    view.setObjectName(QStringLiteral("cxGrid1"));
    view.setModel(&model);
    TVars::LoadGridOptions(&view);
    // Fitted to the window without squeezing: the widths stay, the last column fills.
    EXPECT_TRUE(TVars::ColumnsToWidth(&view));
    EXPECT_EQ(view.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_TRUE(view.horizontalHeader()->stretchLastSection());
    EXPECT_FALSE(view.verticalHeader()->isVisible());
    TVars::SetColumnsToWidth(&view, false);
    EXPECT_FALSE(view.horizontalHeader()->stretchLastSection());
    view.setShowGrid(false);
    // Moves the first of three columns to the end, so the visual order becomes 1, 2, 0. The second
    // view must show logical column 0 at position 2.
    view.horizontalHeader()->moveSection(0, 2);
    TVars::SaveGridOptions(&view);
    EXPECT_FALSE(IniFile(gridsIniPath()).readBool(QStringLiteral("cxGrid1_MYOPTIONS"), QStringLiteral("AUTOWIDTH"), true));

    QTableView other;
    // The object name selects the stored section; a different name would load other options.
    other.setObjectName(QStringLiteral("cxGrid1"));
    other.setModel(&model);
    TVars::LoadGridOptions(&other);
    EXPECT_FALSE(other.showGrid());
    EXPECT_EQ(other.horizontalHeader()->visualIndex(0), 2);
}

TEST(EnterToTab, EnterMovesOnOtherKeysGoOn)
{
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* a = new QLineEdit(&w);
    auto* b = new TEnterEdit(&w);
    auto* c = new QLineEdit(&w);
    lay->addWidget(a);
    lay->addWidget(b);
    lay->addWidget(c);
    w.show();
    // A widget has the focus only while its window is active, so the focus checks below depend on
    // this.
    QApplication::setActiveWindow(&w);
    a->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(TVars::EnterToTab(a, &enter, &w));
    EXPECT_TRUE(b->hasFocus());
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // False tells the caller that the key was not used and should take its normal way.
    EXPECT_FALSE(TVars::EnterToTab(b, &x, &w));
    QTest::keyClicks(b, QStringLiteral("abc"));
    // EnterToTab is not called here: TEnterEdit itself moves the focus on when it gets Return.
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(b->text(), QStringLiteral("abc"));
    EXPECT_TRUE(c->hasFocus());
}

TEST(GridSortHeader, HeaderClickSortsTheDatasetThroughItsSelect)
{
    test::TempDatabase tmp;
    tmp.db().execute(QStringLiteral("create table T (A integer, B varchar(10))"));
    tmp.db().commitRetaining();
    for (const auto& [a, b] : {std::pair{1, "c"}, std::pair{2, "a"}, std::pair{3, "b"}})
        tmp.db().execute(QStringLiteral("insert into T (A, B) values (:A, :B)"), {{"A", a}, {"B", b}});
    Dataset ds(tmp.db(), QStringLiteral("TIBQuery"), QStringLiteral("select A, B from T\norder by A"));
    ds.open();
    QTableView view;
    view.setModel(&ds);
    TVars::ConnectGridSort(&view);
    view.show();
    // Five pixels past the left edge of column B. The click goes to the viewport because that is
    // where a header view receives its mouse events.
    const int x = view.horizontalHeader()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(view.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_TRUE(ds.selectSql().endsWith(QStringLiteral("\norder by B")));
    EXPECT_EQ(ds.value(0, QStringLiteral("B")).toString(), QStringLiteral("a"));
    // A second click on the same column reverses the order, so the first row changes from "a" to
    // "c".
    QTest::mouseClick(view.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_TRUE(ds.selectSql().endsWith(QStringLiteral("\norder by B DESC")));
    EXPECT_EQ(ds.value(0, QStringLiteral("B")).toString(), QStringLiteral("c"));
    // One line break left means the old order clause was replaced and not followed by another.
    EXPECT_EQ(ds.selectSql().count(QLatin1Char('\n')), 1);
}

TEST(GridSetupMenu, ButtonsFollowAndApplyToTheCurrentGrid)
{
    test::MessageRecorder rec;
    QStandardItemModel model(2, 2);
    QTableView grid;
    grid.setModel(&model);
    grid.setShowGrid(true);
    grid.verticalHeader()->hide();
    AktGrid = &grid;
    QMenu* menu = gridSetupMenu();
    // Emitted by hand so that the buttons take their state from AktGrid without the menu being
    // opened.
    emit menu->aboutToShow();
    auto action = [menu](const char* name) { return menu->findChild<QAction*>(QString::fromLatin1(name)); };
    EXPECT_TRUE(action("dxBarButtonGitterlinien")->isChecked());
    EXPECT_FALSE(action("dxBarButtonIndikator")->isChecked());
    action("dxBarButtonGitterlinien")->trigger();
    EXPECT_FALSE(grid.showGrid());
    action("dxBarButtonIndikator")->trigger();
    // The grid is never shown, so isVisible() would be false either way; isHidden() reports the
    // explicit setting.
    EXPECT_FALSE(grid.verticalHeader()->isHidden());
    action("dxBarButtonFilterInfo")->trigger();
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_TRUE(rec.messages[0].text.contains(QStringLiteral("Sie können dann\rnur die Daten")));
    // The grid is a local variable, so the global pointer must not outlive this test.
    AktGrid = nullptr;
}
