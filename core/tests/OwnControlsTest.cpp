/*
 * Drives the program's own widgets with real key and mouse events and checks the state they end up
 * in: number edit, list with tab stops, grid with row marks, bevelled panel and SendKeys(). Two
 * fixtures build a fresh window or grid for each test, so no marks or texts carry over. The number
 * edit and SendKeys() depend on keyboard focus, which is why their windows are shown and activated
 * before focus is set. Two tests also save pictures to the output directory.
 */
#include "core/testing/TestSupport.h"
#include "core/ui/TBitmapPanel.h"
#include "core/ui/TMyGrid.h"
#include "core/ui/TTabListBox.h"
#include "core/ui/TNumberEdit.h"
#include "core/ui/SendKeys.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace domv;

// Holds a number edit and a plain line edit beneath it. The second one is there to take the focus,
// because leaving the number edit is what makes it read its text. Both are children of window,
// which deletes them.
class NumberEditWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* lay = new QVBoxLayout(&window);
        edit = new TNumberEdit(&window);
        next = new QLineEdit(&window);
        lay->addWidget(edit);
        lay->addWidget(next);
        window.show();
        // Focus only takes effect in the active window, so show, activate and setFocus() have to
        // stay in this order.
        QApplication::setActiveWindow(&window);
        edit->setFocus();
    }
    QWidget window;
    TNumberEdit* edit = nullptr;
    QLineEdit* next = nullptr;
};

TEST_F(NumberEditWidget, ReadsBackWhenLeftAndShowsFormatted)
{
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    // setText() alone does not change the value; the text is converted on leaving, here from
    // "(12,00)" to -12 and back to "-12,00".
    edit->setText(QStringLiteral("(12,00)"));
    QTest::keyClick(edit, Qt::Key_Return); // Enter moves on
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(edit->Value(), -12.0);
    EXPECT_EQ(edit->text(), QStringLiteral("-12,00"));

    edit->setFocus();
    edit->setText(QStringLiteral("1.234,50"));
    next->setFocus();
    EXPECT_EQ(edit->Value(), 1234.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1.234,50"));

    edit->setFocus();
    edit->clear();
    next->setFocus();
    EXPECT_EQ(edit->Value(), 0.0);
    // A cleared field has the value 0 but stays blank and does not turn into "0,00".
    EXPECT_TRUE(edit->text().isEmpty());

    edit->setValue(7);
    edit->setFocus();
    edit->setText(QStringLiteral("1,2,3")); // no number: the value stays
    next->setFocus();
    EXPECT_EQ(edit->Value(), 7.0);
}

TEST_F(NumberEditWidget, TypingFollowsTheEntryType)
{
    edit->setEntryRequired(TNumberEditType::integervalue);
    // The first four digits pass; the final 8 would make 32768, one above the limit of 32767, and
    // is dropped.
    QTest::keyClicks(edit, QStringLiteral("32768"));
    EXPECT_EQ(edit->text(), QStringLiteral("3276"));
    QTest::keyClick(edit, Qt::Key_Home);
    // The caret now stands behind the first digit, where a minus is refused. After Home the same
    // key is taken, as a sign may only stand in front.
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClicks(edit, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), QStringLiteral("3276"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), QStringLiteral("-3276"));

    edit->clear();
    edit->setEntryRequired(TNumberEditType::floatingpointvalue);
    QTest::keyClicks(edit, QStringLiteral("1,5,"));
    EXPECT_EQ(edit->text(), QStringLiteral("1,5"));
    edit->setSelection(1, 1); // the comma selected: a new one replaces it
    QTest::keyClicks(edit, QStringLiteral(","));
    EXPECT_EQ(edit->text(), QStringLiteral("1,5"));
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QStringLiteral("1,5"));
}

TEST(TabListBox, PercentagesGiveStopsOrErrors)
{
    TTabListBox list;
    list.resize(400, 200);
    // Values above 100 are allowed up to 200, so 150 puts a stop beyond the right edge.
    list.setTabPercentages(QStringLiteral("7, 11, 31, 150"));
    EXPECT_EQ(list.tabStopPixels().size(), 4);
    EXPECT_EQ(list.TabPercentages(), QStringLiteral("7, 11, 31, 150"));
    // Kept to show further down that a refused list changes nothing, neither the pixel stops nor
    // the text.
    const QList<int> before = list.tabStopPixels();
    EXPECT_LT(before[0], before[1]);
    // Roughly the share of the width, whatever the font.
    EXPECT_NEAR(before[2], 400 * 31 / 100, 16);

    try {
        list.setTabPercentages(QStringLiteral("50, 30"));
        FAIL() << "no order error";
    } catch (const EOrderException& e) {
        EXPECT_STREQ(e.what(), "Tab percentage values must be in increasing order");
    }
    try {
        list.setTabPercentages(QStringLiteral("250"));
        FAIL() << "no range error";
    } catch (const EOrderException& e) {
        EXPECT_STREQ(e.what(), "Tab percentage values must be between 0 and 200");
    }
    EXPECT_EQ(list.tabStopPixels(), before);
    EXPECT_EQ(list.TabPercentages(), QStringLiteral("7, 11, 31, 150"));
    // Blanks alone separate the values too; they read back in one form, with comma and blank.
    list.setTabPercentages(QStringLiteral("10 20 30"));
    EXPECT_EQ(list.TabPercentages(), QStringLiteral("10, 20, 30"));
    list.resize(800, 200);
    // The stops follow the width: 30 percent of 800 is about 240, while at the former 400 it was
    // about 120.
    EXPECT_GT(list.tabStopPixels()[2], 200);

    list.resize(420, 120);
    list.setTabPercentages(QStringLiteral("10, 55, 80"));
    list.addItems({QStringLiteral("001\tLindenweg 3\t50667\tKöln"), QStringLiteral("012\tAm Markt 1\t53111\tBonn")});
    list.setCurrentRow(1);
    list.show();
    QApplication::processEvents();
    EXPECT_TRUE(list.grab().save(test::outputDir() + QStringLiteral("/tablistbox.png")));
}

// A grid of seven rows and three columns. Column 0 holds the marks and starts empty, and row 0 is
// the fixed heading row, so rows 1 to 6 can be marked.
class MyGridWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setRowCount(7);
        grid.setColumnCount(3);
        grid.MarkerCols = 1;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setCells(c, r, c == 0 ? QString() : QStringLiteral("Zeile %1").arg(r));
        grid.resize(400, 300);
        grid.show();
    }
    void click(int row, int col, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // An item view receives its mouse events on the viewport, and visualRect() gives viewport
        // coordinates, so both must be used together.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, mods, grid.visualRect(grid.model()->index(row, col)).center());
    }
    QList<int> marked() const
    {
        QList<int> out;
        for (int r = 0; r < grid.rowCount(); ++r)
            if (grid.isMarked(r))
                out << r;
        return out;
    }
    TMyGrid grid;
};

TEST_F(MyGridWidget, ShiftClickMarksRangeOrUnmarksWhenAllMarked)
{
    QSignalSpy changed(&grid, &TMyGrid::OnMarkerChanged);
    // A plain click outside the marker column marks nothing but sets the row from which a later
    // Shift click counts.
    click(2, 1);
    EXPECT_TRUE(marked().isEmpty());
    click(5, 1, Qt::ShiftModifier);
    EXPECT_EQ(marked(), (QList<int>{2, 3, 4, 5}));
    // The signal comes once per row whose mark changes, here for rows 2 to 5.
    EXPECT_EQ(changed.count(), 4);

    click(2, 1);
    // Rows 2 to 5 are all marked by now, so the same range is cleared instead of marked again.
    click(5, 2, Qt::ShiftModifier);
    EXPECT_TRUE(marked().isEmpty());
}

TEST_F(MyGridWidget, MarkerCellSpaceAndCtrlToggle)
{
    click(3, 0);
    EXPECT_EQ(marked(), QList<int>{3});
    click(3, 0);
    EXPECT_TRUE(marked().isEmpty());
    click(4, 2, Qt::ControlModifier);
    EXPECT_EQ(marked(), QList<int>{4});
    grid.setCurrentCell(1, 1);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(marked(), (QList<int>{1, 4}));
    click(0, 0); // the fixed row never takes a mark
    EXPECT_EQ(marked(), (QList<int>{1, 4}));
    // A marker cell with a text of its own takes its row out of AlleMarkieren(): row 6 is missing
    // from the result.
    grid.setCells(0, 6, QStringLiteral("x"));
    grid.AlleMarkieren();
    EXPECT_EQ(marked(), (QList<int>{1, 2, 3, 4, 5}));
    grid.KeineMarkieren();
    EXPECT_TRUE(marked().isEmpty());
}

TEST_F(MyGridWidget, FitAndStretchColumns)
{
    // The leading character steers how FitColumn() treats a cell. With 134 the long text does not
    // count towards the width; with 133 the cell counts, but only by the text behind the
    // character.
    grid.setCells(2, 3, QString(QChar(134)) + QStringLiteral("eine sehr lange Überschrift über die ganze Zeile"));
    grid.setCells(2, 4, QString(QChar(133)) + QStringLiteral("breit"));
    grid.FitColumn(2);
    EXPECT_EQ(grid.columnWidth(2),
              std::max(grid.fontMetrics().horizontalAdvance(QStringLiteral("Zeile 6")),
                       grid.fontMetrics().horizontalAdvance(QStringLiteral("breit"))) + 4);
    for (int r = 1; r < 7; ++r)
        grid.setCells(1, r, QString());
    grid.FitColumn(1);
    // 10 is the width of a column without text to measure. Row 0 still holds "Zeile 0" here, so
    // the heading row does not count.
    EXPECT_EQ(grid.columnWidth(1), 10);

    grid.setColumnWidth(0, 20);
    grid.setColumnWidth(1, 50);
    grid.setColumnWidth(2, 100);
    // The marker column keeps its 20 pixels and the others share the rest in their old ratio of 50
    // to 100. At a grid width of 400 the total is 400 - 6 - 3 = 391, which leaves about 124 and
    // 247. The tolerances allow for rounding to whole pixels.
    grid.StretchColumns();
    EXPECT_EQ(grid.columnWidth(0), 20);
    const int total = grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2);
    EXPECT_NEAR(total, grid.width() - 2 * 3 - 3, 1);
    EXPECT_NEAR(double(grid.columnWidth(2)) / grid.columnWidth(1), 2.0, 0.05);
}

TEST_F(MyGridWidget, Screenshot)
{
    grid.setFixedCols(0);
    grid.setCells(2, 3, QString());
    grid.NegativeRed = true;
    grid.ColAlign[2] = 1;
    grid.setCells(2, 2, QStringLiteral("-1.234,50"));
    grid.setCells(1, 3, QString(QChar(136)) + QStringLiteral("Zwischensumme"));
    grid.setCells(1, 4, QString(QChar(131)) + QString(QChar(133)) + QStringLiteral("Summe"));
    grid.setCells(0, 5, QStringLiteral(" "));
    QApplication::processEvents();
    EXPECT_TRUE(grid.grab().save(test::outputDir() + QStringLiteral("/mygrid.png")));
}

TEST(BitmapPanel, InnerRectAndMove)
{
    QWidget parent;
    TBitmapPanel panel(&parent);
    panel.setGeometry(10, 10, 100, 60);
    panel.BevelOuter = TBevelCut::bvRaised;
    panel.BevelInner = TBevelCut::bvLowered;
    panel.BevelWidth = 2;
    panel.BorderWidth = 1;
    // Outer bevel 2, inner bevel 2 and border 1 take 5 from each side: 100 - 10 = 90 and 60 - 10 =
    // 50.
    EXPECT_EQ(panel.innerRect(), QRect(5, 5, 90, 50));
    panel.BorderSingle = true;
    // The single border takes 2 more from width and height, but the origin stays at 5, 5.
    EXPECT_EQ(panel.innerRect(), QRect(5, 5, 88, 48));
    panel.resize(8, 8);
    // 8 - 2 - 10 would be -4; the size stops at 0 and never becomes negative.
    EXPECT_EQ(panel.innerRect().size(), QSize(0, 0));

    panel.resize(100, 60);
    panel.ButtonStyle = true;
    panel.Move = true;
    parent.show();
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(panel.BevelOuter, TBevelCut::bvLowered);
    // Built by hand to carry the state of a drag: no button changes, but the left one is held.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 25), panel.mapToGlobal(QPointF(30, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &move);
    // The pointer went from 20, 20 to 30, 25, so the panel moves by 10 and 5 from its place at 10,
    // 10.
    EXPECT_EQ(panel.pos(), QPoint(20, 15));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(panel.BevelOuter, TBevelCut::bvRaised);
}

TEST(SendKeysWidget, TypesAndMovesFocus)
{
    // Must exist before SendKeys() runs, as it collects the messages that are checked at the end.
    test::MessageRecorder rec;
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* a = new QLineEdit(&w);
    auto* b = new QLineEdit(&w);
    lay->addWidget(a);
    lay->addWidget(b);
    w.show();
    QApplication::setActiveWindow(&w);
    b->setFocus();
    // {LEFT} puts the caret between "b1" and the x lands there: "Ab1" becomes "Abx1".
    EXPECT_TRUE(SendKeys(QStringLiteral("Ab1{LEFT}x"), true));
    EXPECT_EQ(b->text(), QStringLiteral("Abx1"));
    // "+" holds Shift for the next key, so this is Shift+Tab and goes back to the first field.
    EXPECT_TRUE(SendKeys(QStringLiteral("+{TAB}"), true));
    EXPECT_TRUE(a->hasFocus());
    // An unknown key name is reported in a message, yet the call still returns true; only the
    // unclosed brace below makes it return false.
    EXPECT_TRUE(SendKeys(QStringLiteral("{F17}"), false));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].title, QStringLiteral("SendKeys"));
    EXPECT_FALSE(SendKeys(QStringLiteral("{TAB"), false));
}
