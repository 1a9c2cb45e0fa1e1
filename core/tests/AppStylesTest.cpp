/*
 * Checks single entries of the style table, the lookup by skin name and the number of styles with
 * a gallery button.
 */
#include "core/AppStyles.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace domv;

TEST(AppStyles, TableAndFallback)
{
    EXPECT_STREQ(appStyle(16).skinName, "Office2010Silver");
    EXPECT_EQ(appStyle(1).dialogBackground, QColor(207, 221, 238));
    EXPECT_EQ(appStyle(1).oddRow, QColor(247, 252, 254));
    EXPECT_EQ(appStyle(13).headingFont, QColor(45, 73, 57));
    EXPECT_EQ(appStyle(0).galleryButton, nullptr);
    EXPECT_STREQ(appStyle(8).galleryButton, "Dark Sky ");
    // The indexes 21 and -1 must give a usable style, with the same skin as style 16.
    EXPECT_STREQ(appStyle(21).skinName, "Office2010Silver");
    EXPECT_STREQ(appStyle(-1).skinName, "Office2010Silver");
    EXPECT_EQ(styleIndexOfSkin(QStringLiteral("Caramel")), 2);
    int buttons = 0;
    for (int i = 0; i < kStyleCount; ++i)
        buttons += appStyle(i).galleryButton != nullptr;
    EXPECT_EQ(buttons, 18);
}
