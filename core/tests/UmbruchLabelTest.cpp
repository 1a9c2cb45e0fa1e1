#include "core/ui/UmbruchLabel.h"

#include <QFont>
#include <gtest/gtest.h>

using namespace domv;

namespace {

const QString kKurz = QStringLiteral("Datenbank: /home/verwaltung/daten");
const QString kLang = QStringLiteral("Domvira besteht aus der Hausverwaltung mit Buchhaltung, Abrechnungen und Listen und den "
                                     "Modulen für Banking, Berichtsdesigner, DATEV-Export und Datenaustausch.");

// What a plain word-wrapped label of the same text, font and flags measures.
int gemessen(const QString& text, const QFont& font, int breite)
{
    QLabel l(text);
    l.setWordWrap(true);
    l.setTextInteractionFlags(Qt::TextSelectableByMouse);
    l.setFont(font);
    return l.heightForWidth(breite);
}

}

// The heights it remembers follow every change of what they depend on.
TEST(UmbruchLabel, HeightFollowsTextFontAndMargin)
{
    UmbruchLabel l(kLang);
    l.setTextInteractionFlags(Qt::TextSelectableByMouse);
    const int breiten[] = {80, 200, 600, 200, 80};
    for (int b : breiten)
        EXPECT_EQ(l.heightForWidth(b), gemessen(kLang, l.font(), b)) << b;
    EXPECT_GT(l.heightForWidth(80), l.heightForWidth(600));

    l.setText(kKurz);
    EXPECT_EQ(l.heightForWidth(200), gemessen(kKurz, l.font(), 200));
    l.setText(kLang);
    EXPECT_EQ(l.heightForWidth(200), gemessen(kLang, l.font(), 200));

    QFont gross = l.font();
    gross.setPointSizeF(gross.pointSizeF() * 2);
    const int vorher = l.heightForWidth(200);
    l.setFont(gross);
    EXPECT_EQ(l.heightForWidth(200), gemessen(kLang, gross, 200));
    EXPECT_GT(l.heightForWidth(200), vorher);

    const int ohneRand = l.heightForWidth(200);
    l.setMargin(10);
    EXPECT_GT(l.heightForWidth(200), ohneRand);
}

// Labels of one text share what one of them measured only while everything the
// sizes depend on is the same: each measures as a plain label of its own form.
TEST(UmbruchLabel, SizesAreSharedOnlyBetweenLabelsOfTheSameForm)
{
    const auto form = [](QLabel& l, int art) {
        l.setTextInteractionFlags(art == 1 ? Qt::NoTextInteraction : Qt::TextSelectableByMouse);
        if (art == 2) {
            QFont f = l.font();
            f.setBold(true);
            l.setFont(f);
        }
        if (art == 3)
            l.setMaximumWidth(120);
        if (art == 4)
            l.setFrameShape(QFrame::StyledPanel);
        if (art == 5)
            l.setContentsMargins(7, 3, 7, 3);
    };
    UmbruchLabel erster(kLang);
    form(erster, 0);
    (void)erster.sizeHint();
    (void)erster.heightForWidth(200);
    for (int art = 0; art <= 5; ++art) {
        SCOPED_TRACE(art);
        UmbruchLabel l(kLang);
        form(l, art);
        QLabel plain(kLang);
        plain.setWordWrap(true);
        form(plain, art);
        EXPECT_EQ(l.sizeHint(), plain.sizeHint());
        EXPECT_EQ(l.minimumSizeHint(), plain.minimumSizeHint());
        EXPECT_EQ(l.heightForWidth(200), plain.heightForWidth(200));
    }
    // A text set later is measured anew.
    erster.setText(kKurz);
    QLabel plain(kKurz);
    plain.setWordWrap(true);
    form(plain, 0);
    EXPECT_EQ(erster.sizeHint(), plain.sizeHint());
}
