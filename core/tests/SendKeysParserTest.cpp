#include "core/SendKeysParser.h"

#include <gtest/gtest.h>

using namespace domv;

TEST(SendKeysParse, NamedKeysRepeatsAndErrors)
{
    ParsedKeys p = parseSendKeys(QStringLiteral("+{TAB}"));
    ASSERT_EQ(p.strokes.size(), 1);
    EXPECT_EQ(p.strokes[0].key, Qt::Key_Tab);
    EXPECT_EQ(p.strokes[0].modifiers, int(Qt::ShiftModifier));

    p = parseSendKeys(QStringLiteral("{LEFT 3}a"));
    ASSERT_EQ(p.strokes.size(), 4);
    EXPECT_EQ(p.strokes[2].key, Qt::Key_Left);
    EXPECT_EQ(p.strokes[3].modifiers, 0);

    p = parseSendKeys(QStringLiteral("^(ab)c"));
    ASSERT_EQ(p.strokes.size(), 3);
    EXPECT_EQ(p.strokes[1].modifiers, int(Qt::ControlModifier));
    EXPECT_EQ(p.strokes[2].modifiers, 0);

    p = parseSendKeys(QStringLiteral("{F17}x"));
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.errors, QStringList{QStringLiteral("Invalid Key Name")});
    EXPECT_EQ(p.strokes.size(), 1); // the rest is still sent

    p = parseSendKeys(QStringLiteral("{{}{}}~"));
    ASSERT_EQ(p.strokes.size(), 3);
    EXPECT_EQ(p.strokes[0].key, Qt::Key_BraceLeft);
    EXPECT_EQ(p.strokes[2].key, Qt::Key_Return);

    EXPECT_FALSE(parseSendKeys(QStringLiteral("{LEFT")).ok);
    EXPECT_EQ(parseSendKeys(QStringLiteral("{LEFT")).errors, QStringList{QStringLiteral("No Close")});
    EXPECT_FALSE(parseSendKeys(QString()).ok);
}
