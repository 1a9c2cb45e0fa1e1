#include "correspondence/Farbgalerie.h"

#include <gtest/gtest.h>

using namespace domv;
namespace G = domv::Farbgalerie;

namespace {

QColor grau(int v)
{
    return QColor(v, v, v);
}

}

TEST(Farbgalerie, TintsByBrightnessOfTheThemeColour)
{
    // White: darker 90, 75, 50, 25, 10 (229,5 and 63,75 round to even and to nearest).
    const std::array<QColor, 5> weiss = G::abstufungen(grau(255));
    const int erwartetWeiss[5] = {230, 191, 128, 64, 26};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(weiss[size_t(i)], grau(erwartetWeiss[i])) << i;
    // Black: lighter 50, 35, 25, 15, 5.
    const std::array<QColor, 5> schwarz = G::abstufungen(grau(0));
    const int erwartetSchwarz[5] = {128, 166, 191, 217, 242};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(schwarz[size_t(i)], grau(erwartetSchwarz[i])) << i;
    // A middle colour: lighter 80, 60, 40, darker 75, 50.
    const std::array<QColor, 5> mitte = G::abstufungen(QColor(100, 0, 200));
    EXPECT_EQ(mitte[0], QColor(131, 51, 211));
    EXPECT_EQ(mitte[3], QColor(75, 0, 150));
    EXPECT_EQ(mitte[4], QColor(50, 0, 100));
    // The brightness bounds: 19 is dark, 20 and 229 middle, 230 light.
    EXPECT_EQ(G::abstufungen(grau(19))[0], G::heller(grau(19), 50));
    EXPECT_EQ(G::abstufungen(grau(20))[0], G::heller(grau(20), 80));
    EXPECT_EQ(G::abstufungen(grau(229))[4], G::dunkler(grau(229), 50));
    EXPECT_EQ(G::abstufungen(grau(230))[0], G::dunkler(grau(230), 90));
}

TEST(Farbgalerie, HalvesRoundToEven)
{
    // 255 × 50/100 = 127,5 → 128; 5 × 50/100 = 2,5 → 2; 255 − 0,5 × 253 = 128,5 → 128.
    EXPECT_EQ(G::dunkler(grau(255), 50), grau(128));
    EXPECT_EQ(G::dunkler(grau(5), 50), grau(2));
    EXPECT_EQ(G::heller(grau(2), 50), grau(128));
}

TEST(Farbgalerie, AThemeChoiceChangesTheThemeRowsOnly)
{
    const QColor fenster(255, 255, 255), text(0, 0, 0);
    const std::array<QColor, 10> standard = G::standardFarben();
    const std::array<QColor, 10> vorgabe = G::themenFarben(0, fenster, text);
    const std::array<QColor, 10> drei = G::themenFarben(3, fenster, text);
    EXPECT_EQ(G::themenNamen().value(3), QStringLiteral("Theme3"));
    EXPECT_EQ(drei[2], QColor(QStringLiteral("#323232")));
    EXPECT_EQ(drei[9], QColor(QStringLiteral("#C19859")));
    EXPECT_NE(vorgabe[2], drei[2]);
    EXPECT_EQ(G::abstufungsZeilen(drei)[0][2], G::abstufungen(drei[2])[0]);
    EXPECT_NE(G::abstufungsZeilen(drei)[0][2], G::abstufungsZeilen(vorgabe)[0][2]);
    EXPECT_EQ(G::standardFarben(), standard);
    EXPECT_EQ(standard[0], QColor(QStringLiteral("#C00000")));
    // The system colours stand in the first two places.
    EXPECT_EQ(G::themenFarben(2, QColor(10, 20, 30), QColor(40, 50, 60))[1], QColor(40, 50, 60));
}

TEST(Farbgalerie, BlackCountsAsAutomatic)
{
    EXPECT_FALSE(G::gesetzt(QColor(0, 0, 0)).has_value());
    // Black chosen in the background gallery gives a white background, in the font gallery black text.
    EXPECT_EQ(G::wirksam(G::gesetzt(QColor(0, 0, 0)), true), QColor(255, 255, 255));
    EXPECT_EQ(G::wirksam(G::gesetzt(QColor(0, 0, 0)), false), QColor(0, 0, 0));
    EXPECT_EQ(G::wirksam(G::gesetzt(QColor(255, 0, 0)), true), QColor(255, 0, 0));
}

TEST(Farbgalerie, HintsNameWebColoursElseBlueGreenRed)
{
    EXPECT_EQ(G::farbName(QColor(255, 0, 0)), QStringLiteral("red"));
    EXPECT_EQ(G::farbName(QColor(0x12, 0x34, 0x56)), QStringLiteral("$563412"));
}
