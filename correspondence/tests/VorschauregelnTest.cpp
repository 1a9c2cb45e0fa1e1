// Where the document preview stands, how it shows a file, and the print preview's
// pages, buttons and print order.
#include "correspondence/Vorschauregeln.h"

#include <gtest/gtest.h>

namespace domv::test {
namespace {

using namespace Vorschauregeln;

TEST(DokumentVorschau, StandsRightOfItsCallerOrIs900Wide)
{
    const QRect bildschirm(0, 0, 1920, 1080);
    // A caller 700 wide, moved to left 10.
    const int breite = gewuenschteBreite(1920, 700);
    EXPECT_EQ(breite, 1210);
    EXPECT_EQ(fenster(bildschirm, breite), QRect(710, 0, 1210, 1020));
    EXPECT_EQ(fenster(bildschirm, 500), QRect(1020, 0, 900, 1020));
    EXPECT_EQ(fenster(bildschirm, 600).width(), 600);
}

TEST(DokumentVorschau, TheEndingChoosesThePage)
{
    const std::pair<const char*, Art> faelle[] = {{"a.docx", Art::Textverarbeitung}, {"a.DOCX", Art::Textverarbeitung},
                                                  {"a.DocX", Art::Textverarbeitung}, {"a.txm", Art::Textverarbeitung},
                                                  {"a.rtf", Art::Textverarbeitung}, {"a.TXT", Art::Textverarbeitung},
                                                  {"a.doc", Art::Textverarbeitung}, {"a.PDF", Art::Pdf},
                                                  {"a.JPG", Art::Bild}, {"a.png", Art::Bild},
                                                  {"a.htm", Art::Html}, {"a.HTML", Art::Html},
                                                  {"a.odt", Art::Keine}, {"a.exe", Art::Keine}, {"ohne", Art::Keine}};
    for (const auto& [pfad, art] : faelle)
        EXPECT_EQ(Vorschauregeln::art(pfad), art) << pfad;
}

TEST(Druckvorschau, ButtonsByPageAndMode)
{
    Druckvorschau eine;
    eine.seiten = 1;
    EXPECT_FALSE(eine.zweiSeitenMoeglich());
    EXPECT_FALSE(eine.naechsteMoeglich());
    EXPECT_FALSE(eine.vorigeMoeglich());
    EXPECT_TRUE(eine.zoomInMoeglich());
    EXPECT_FALSE(eine.zoomOutMoeglich());
    EXPECT_EQ(eine.titel(), "Print Preview - Page 1 of 1");

    Druckvorschau vier;
    vier.seiten = 4;
    vier.zweiSeitenUmschalten();
    vier.naechste();
    vier.naechste();
    EXPECT_EQ(vier.aktuell, 3);
    EXPECT_FALSE(vier.naechsteMoeglich()); // pages 3 and 4 shown
    vier.naechste();
    EXPECT_EQ(vier.aktuell, 3);
    vier.zweiSeitenUmschalten();
    EXPECT_TRUE(vier.naechsteMoeglich());

    vier.setZoomModus(2);
    EXPECT_FALSE(vier.zoomInMoeglich());
    EXPECT_FALSE(vier.zweiSeitenMoeglich());
    vier.setZoomModus(3);
    EXPECT_EQ(vier.zoomModus, 2);
    vier.setZoomModus(-1);
    EXPECT_EQ(vier.zoomModus, 2);
    // "Two Pages" returns to the whole page.
    vier.zweiSeitenUmschalten();
    EXPECT_EQ(vier.zoomModus, 0);
    EXPECT_TRUE(vier.zweiSeiten);
}

TEST(Druckvorschau, EachCopyPrintsTheWholeRangeInOrder)
{
    EXPECT_EQ(druckfolge(2, 3, 2), (QList<int>{2, 3, 2, 3}));
    EXPECT_EQ(druckfolge(1, 1, 1), QList<int>{1});
    EXPECT_TRUE(druckfolge(3, 2, 1).isEmpty());
}

}
}
