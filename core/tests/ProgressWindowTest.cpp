/*
 * Drives the progress window without any real work behind it and checks what the user would see.
 * The numeric test reads the gauge after each step, the picture test saves a grab in two styles,
 * and the last one follows the stop flag from button or close box to abgebrochen(). The
 * application style is shared by the whole process, so the picture test puts it back.
 */
#include "core/AppStyles.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TLaufBForm.h"
#include "core/ui/TVarsMessages_Look.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace domv;

namespace {
// Returns the gauge value after each of items equal steps that together make 100.
QList<int> progress(int items)
{
    TLaufBForm f;
    f.setPosition(0);
    f.setStep(100.0 / items);
    auto* gauge = f.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    QList<int> shown;
    for (int i = 0; i < items; ++i) {
        f.StepIt();
        shown << gauge->value();
    }
    return shown;
}
}

TEST(Progress, FloatingStepsRoundToEven)
{
    EXPECT_EQ(progress(7), (QList<int>{14, 29, 43, 57, 71, 86, 100}));
    // The step is 12.5, so halves occur: 12.5 shows 12 and 37.5 shows 38. The fraction is kept
    // between steps; adding rounded steps would miss 100.
    EXPECT_EQ(progress(8), (QList<int>{12, 25, 38, 50, 62, 75, 88, 100}));
    EXPECT_EQ(progress(3), (QList<int>{33, 67, 100}));
    EXPECT_EQ(progress(10).last(), 100);
}

TEST(Progress, Screenshots)
{
    for (int style : {16, 13}) {
        applyApplicationStyle(style);
        TLaufBForm f;
        f.setText(QStringLiteral("DATEV-Export läuft..."));
        f.setStep(100.0 / 7);
        for (int i = 0; i < 3; ++i)
            f.StepIt();
        f.show();
        QApplication::processEvents();
        EXPECT_TRUE(f.grab().save(test::outputDir() + QStringLiteral("/progress_style%1.png").arg(style)));
        auto* label = f.findChild<QLabel*>(QStringLiteral("Label1"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), QStringLiteral("DATEV-Export läuft..."));
        // A label narrower than its size hint would cut the text.
        EXPECT_GE(label->width(), label->sizeHint().width());
    }
    applyApplicationStyle(kDefaultStyle);
}

// Work the user may stop: "Abbrechen" (or closing the window) only notes it; the
// window stays until the work ends, and without the option nothing is offered.
TEST(Progress, AbbrechenIsNotedAndKeepsTheWindow)
{
    TLaufBForm f;
    auto* knopf = f.findChild<QPushButton*>(QStringLiteral("btnAbbrechen"));
    ASSERT_TRUE(knopf);
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(knopf->isVisible());
    f.setAbbrechenMoeglich(true);
    EXPECT_TRUE(knopf->isVisible());
    EXPECT_FALSE(f.abgebrochen());
    knopf->click();
    EXPECT_TRUE(f.abgebrochen());
    EXPECT_TRUE(f.isVisible());

    // Switching the option on again also clears the earlier stop.
    f.setAbbrechenMoeglich(true);
    EXPECT_FALSE(f.abgebrochen()) << "a new work starts not stopped";
    f.reject(); // Esc or the window's close box
    EXPECT_TRUE(f.abgebrochen());
    EXPECT_TRUE(f.isVisible());
}
