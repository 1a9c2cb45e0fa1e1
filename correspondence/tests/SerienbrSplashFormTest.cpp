#include "correspondence/ui/SerienbrFortschrittFenster.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TSerienbrSplashForm.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

TEST(SerienbrSplashForm, ShowsTheTotalAdvancesAndCancels)
{
    SerienbrFortschrittFenster f;
    ASSERT_EQ(SerienbrSplashForm, f.fenster());
    EXPECT_EQ(f.fenster()->windowTitle(), "Bitte warten...");
    EXPECT_TRUE(f.fenster()->windowFlags() & Qt::WindowStaysOnTopHint);
    f.starten(6);
    EXPECT_EQ(f.fenster()->vonText(), "von 6");
    EXPECT_EQ(control<QLabel>(*f.fenster(), "Label1")->text(), "Datenquelle wird erstellt:");
    f.schritt("H001 B.001.00 Berger", true);
    f.schritt("H001 B.002.00 Maier", true);
    EXPECT_EQ(f.fenster()->position(), 2);
    EXPECT_EQ(f.fenster()->status(), "H001 B.002.00 Maier");
    f.fenster()->grab().save(QDir(outputDir()).filePath("correspondence_TSerienbrSplashForm.png"));
    EXPECT_FALSE(f.abgebrochen());
    control<QPushButton>(*f.fenster(), "AbbruchBtn")->click();
    EXPECT_TRUE(f.abgebrochen());
}

TEST(SerienbrSplashForm, TheGlobalIsClearedWithTheWindow)
{
    {
        SerienbrFortschrittFenster f;
        EXPECT_NE(SerienbrSplashForm, nullptr);
    }
    EXPECT_EQ(SerienbrSplashForm, nullptr);
}

}
}
