#include "correspondence/Textbefehle.h"
#include "correspondence/Vorlagenbibliothek.h"

#include <gtest/gtest.h>

using namespace domv;
namespace B = domv::Textbefehle;

TEST(Textbefehle, FontSizeZoomAndBaseLine)
{
    EXPECT_EQ(B::schriftKleiner(3), 3);
    EXPECT_EQ(B::schriftKleiner(4), 2);
    EXPECT_EQ(B::schriftGroesser(10), 12);
    const struct {
        int vorher, minus, plus;
    } zoom[] = {{19, 19, 29}, {20, 10, 30}, {490, 480, 500}, {491, 481, 491}, {100, 90, 110}};
    for (const auto& z : zoom) {
        EXPECT_EQ(Vorlagenbibliothek::zoomKleiner(z.vorher), z.minus) << z.vorher;
        EXPECT_EQ(Vorlagenbibliothek::zoomGroesser(z.vorher), z.plus) << z.vorher;
    }
    EXPECT_EQ(B::hochgestellt(0), 40);
    EXPECT_EQ(B::hochgestellt(40), 0);
    EXPECT_EQ(B::hochgestellt(-40), 40);
    EXPECT_EQ(B::tiefgestellt(0), -40);
    EXPECT_EQ(B::tiefgestellt(-40), 0);
    EXPECT_EQ((std::array{B::kLinks, B::kZentriert, B::kRechts, B::kBlocksatz}), (std::array{0, 2, 1, 3}));
}

TEST(Textbefehle, ListLevelsMoveIndentAndTextPosition)
{
    const B::Liste neu = B::einschalten({});
    EXPECT_EQ(neu.einzug, 0);
    EXPECT_EQ(neu.textPosition, 300);
    const B::Liste tiefer = B::ebeneTiefer(neu);
    EXPECT_EQ(tiefer.ebene, 1);
    EXPECT_EQ(tiefer.einzug, 300);
    EXPECT_EQ(tiefer.textPosition, 600);
    const B::Liste zurueck = B::ebeneZurueck(tiefer);
    EXPECT_EQ(zurueck.ebene, 0);
    EXPECT_EQ(zurueck.einzug, 0);
    EXPECT_EQ(zurueck.textPosition, 300);
    // Switched on at level 2.
    const B::Liste zwei = B::einschalten({2, 0, 0});
    EXPECT_EQ(zwei.einzug, 600);
    EXPECT_EQ(zwei.textPosition, 900);
    const QString zeichen = QString(B::aufzaehlungsZeichen(183)) + B::aufzaehlungsZeichen(190) + B::aufzaehlungsZeichen(42)
        + B::aufzaehlungsZeichen(168) + B::aufzaehlungsZeichen(174);
    EXPECT_EQ(zeichen, QStringLiteral("•⎯∗♦→"));
}

TEST(Textbefehle, HeadersAndFooters)
{
    const struct {
        int h;
        bool ja;
        int neu;
    } kopf[] = {{0, true, 3}, {0, false, 1}, {4, true, 7}, {4, false, 5}, {1, true, 1}, {5, false, 5}};
    for (const auto& k : kopf)
        EXPECT_EQ(B::kopfzeileEinfuegen(k.h, k.ja), k.neu) << k.h << " " << k.ja;
    EXPECT_TRUE(B::kopfzeileFragt(0));
    EXPECT_FALSE(B::kopfzeileFragt(1));
    for (const auto& [h, neu] : {std::pair{0, 4}, std::pair{1, 5}, std::pair{3, 7}, std::pair{4, 4}})
        EXPECT_EQ(B::fusszeileEinfuegen(h), neu) << h;
    EXPECT_FALSE(B::kopfzeileLoeschenFragt(4));
    for (const auto& [h, neu] : {std::pair{1, 0}, std::pair{3, 0}, std::pair{5, 4}, std::pair{7, 4}}) {
        EXPECT_TRUE(B::kopfzeileLoeschenFragt(h)) << h;
        EXPECT_EQ(B::kopfzeileLoeschen(h), neu) << h;
    }
    for (const auto& [h, neu] : {std::pair{4, 0}, std::pair{5, 1}, std::pair{7, 3}}) {
        EXPECT_TRUE(B::fusszeileLoeschenFragt(h)) << h;
        EXPECT_EQ(B::fusszeileLoeschen(h), neu) << h;
    }
    EXPECT_FALSE(B::fusszeileLoeschenFragt(3));
}

TEST(Textbefehle, FormatOfAnInsertedFileByItsEnding)
{
    EXPECT_EQ(B::dateiFormat(QStringLiteral("/tmp/Brief.rtf")), 5);
    EXPECT_EQ(B::dateiFormat(QStringLiteral("/tmp/Brief.HTML")), 4);
    EXPECT_EQ(B::dateiFormat(QStringLiteral("/tmp/Brief.htm")), 4);
    EXPECT_EQ(B::dateiFormat(QStringLiteral("/tmp/Brief.txt")), 1);
    EXPECT_EQ(B::dateiFormat(QStringLiteral("/tmp/Brief")), 1);
}
