#include "heatingcosts/Energieskala.h"

#include <gtest/gtest.h>

namespace domv::test {
namespace {

namespace ES = Energieskala;

bool schwarz(const QImage& b, int x, int y)
{
    return b.pixelColor(x, y) == QColor(Qt::black);
}

bool leer(const QImage& b, int y0, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 500; ++x)
            if (b.pixelColor(x, y) != QColor(Qt::white))
                return false;
    return true;
}

TEST(Energieskala, BandsAndMarkers)
{
    QImage bild = ES::skalaBild();
    ASSERT_EQ(bild.size(), QSize(500, 100));
    EXPECT_EQ(bild.pixelColor(25, 50), QColor(83, 179, 1));
    EXPECT_EQ(bild.pixelColor(475, 50), QColor(242, 0, 0));
    EXPECT_EQ(bild.pixelColor(60, 30), QColor(1, 210, 108));
    EXPECT_EQ(bild.pixelColor(320, 65), QColor(254, 150, 79));
    EXPECT_TRUE(leer(bild, 0, 25));
    EXPECT_TRUE(leer(bild, 75, 100));

    ES::DrawEnergyScale(bild, 182, 185);
    bild.save(QStringLiteral("Energieskala_182_185.png"));
    EXPECT_TRUE(schwarz(bild, 182, 15));  // inside the triangle pointing down
    EXPECT_TRUE(schwarz(bild, 185, 80));  // inside the triangle pointing up
    EXPECT_EQ(bild.pixelColor(25, 50), QColor(83, 179, 1)); // the bands stay

    // Drawing again clears the old markers.
    ES::DrawEnergyScale(bild, 1, 500);
    EXPECT_TRUE(leer(bild, 0, 25));
    EXPECT_TRUE(leer(bild, 75, 100));
    EXPECT_EQ(bild.pixelColor(475, 50), QColor(242, 0, 0));

    // Leaving the reference edit redraws: its marker moves.
    ES::DrawEnergyScale(bild, 182, 300);
    EXPECT_FALSE(schwarz(bild, 185, 80));
    EXPECT_TRUE(schwarz(bild, 300, 80));
}

TEST(Energieskala, MarkerPlaces)
{
    const ES::Marker m = ES::wertMarker(182);
    ASSERT_TRUE(m.sichtbar);
    EXPECT_EQ(m.dreieck, QPolygon({QPoint(172, 10), QPoint(192, 10), QPoint(182, 20)}));
    EXPECT_EQ(m.textPos, QPoint(202, 5));
    EXPECT_EQ(m.text, QStringLiteral("182 kWh/(m²a)"));
    EXPECT_EQ(ES::wertMarker(300).textPos, QPoint(180, 5));
    EXPECT_EQ(ES::wertMarker(182.5).n, 182); // a half to even
    EXPECT_EQ(ES::wertMarker(249.6).textPos, QPoint(130, 5));

    const ES::Marker r = ES::referenzMarker(185);
    ASSERT_TRUE(r.sichtbar);
    EXPECT_EQ(r.dreieck, QPolygon({QPoint(185, 75), QPoint(175, 85), QPoint(195, 85)}));
    EXPECT_EQ(r.textPos, QPoint(205, 78));
    EXPECT_EQ(r.text, QStringLiteral("Referenzkennwert 185 kWh/(m²a)"));
    EXPECT_EQ(ES::referenzMarker(400).textPos, QPoint(280, 78));

    for (double x : {-5.0, 0.0, 1.0, 500.0, 612.0}) {
        EXPECT_FALSE(ES::wertMarker(x).sichtbar) << x;
        EXPECT_FALSE(ES::referenzMarker(x).sichtbar) << x;
    }
    EXPECT_TRUE(ES::wertMarker(1.01).sichtbar);
    EXPECT_TRUE(ES::wertMarker(499.9).sichtbar);
}

}
}
