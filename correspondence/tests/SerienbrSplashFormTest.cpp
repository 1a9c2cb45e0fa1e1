#include "correspondence/Sendelauf.h"
#include "correspondence/ui/SerienbrFortschrittFenster.h"
#include "core/db/Database.h"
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
    f.starten(6, SerienbrFortschritt::kDatenquelle);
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
// An e-mail run to two recipients shows the heading "Verarbeitung läuft" while
// it sends, read from the window at each message.
TEST(SerienbrSplashForm, TheSendLoopShowsItsHeading)
{
    SerienbrFortschritt::setFabrik([] { return std::make_unique<SerienbrFortschrittFenster>(); });
    Database db; // the loop writes no record without evidence
    Sendelauf::Lauf lauf;
    lauf.anzahl = 2;
    lauf.posten = [](int i) {
        Sendelauf::Posten p;
        p.eintrag = QStringLiteral("H001 B.00%1.00 Mieter").arg(i + 1);
        p.adresse = QStringLiteral("m%1@example.org").arg(i + 1);
        return p;
    };
    QStringList ueberschriften;
    lauf.versender = [&](const QString&, const QString&, const QStringList&, const QStringList&, int, int) {
        if (SerienbrSplashForm && SerienbrSplashForm->isVisible())
            ueberschriften << control<QLabel>(*SerienbrSplashForm, "Label1")->text();
        return true;
    };
    const Sendelauf::Ergebnis e = Sendelauf::ausfuehren(db, lauf);
    SerienbrFortschritt::setFabrik({});
    EXPECT_EQ(e.gesendet, 2);
    EXPECT_EQ(ueberschriften, QStringList(2, QStringLiteral("Verarbeitung läuft")));
}

}
}
