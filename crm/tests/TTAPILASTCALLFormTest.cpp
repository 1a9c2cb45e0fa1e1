/*
 * Gives the call window a placeholder entry and two callers, then checks which number and name the
 * callback receives. All three attempts append to the same list, so a wrong call-back shows up as
 * an extra entry.
 */
#include "crm/ui/TTAPILASTCALLForm.h"

#include "core/testing/TestSupport.h"

#include <QDir>

#include <QTableWidget>

#include <gtest/gtest.h>

namespace domv {
namespace {

TEST(TTAPILASTCALLForm, CallsBackTheChosenCallerButNeverThePlaceholder)
{
    TTAPILASTCALLForm w;
    QStringList gewaehlt;
    w.setWaehlen([&](const QString& nummer, const QString& name) { gewaehlt << nummer + QLatin1Char('|') + name; });
    const QDateTime t(QDate(2026, 5, 10), QTime(9, 30));
    w.setAnrufe({{QStringLiteral("0"), QStringLiteral("Platzhalter"), t, QStringLiteral("Unbekannt")},
                 {QStringLiteral("+49 89"), QStringLiteral("Unbekannter Anrufer"), t.addSecs(60), QStringLiteral("Unbekannt")},
                 {QStringLiteral("08912345"), QStringLiteral("Müller, Hans"), t.addSecs(120), QStringLiteral("Bewohner")}});
    w.show();
    EXPECT_TRUE(w.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("TTAPILASTCALLForm.png"))));
    w.btnZurueckrufenClick(); // the newest is chosen
    auto* liste = w.findChild<QTableWidget*>(QStringLiteral("cxGridLastCall"));
    ASSERT_NE(liste, nullptr);
    // Row 0 must add nothing. If it held a caller that can be called, the comparison below would
    // find a second entry.
    liste->setCurrentCell(0, 0);
    w.btnZurueckrufenClick();
    EXPECT_EQ(gewaehlt, QStringList{QStringLiteral("08912345|Müller, Hans")});
    w.setAnrufe({});
    // With an empty list there is no row to choose; the handler must return without a callback.
    w.btnZurueckrufenClick();
    EXPECT_EQ(gewaehlt.size(), 1);
}

}
}
