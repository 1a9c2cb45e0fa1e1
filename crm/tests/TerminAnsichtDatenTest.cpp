#include "crm/TerminAnsichtDaten.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

TEST(TerminAnsichtDaten, OverlappingAppointmentsStandSideBySide)
{
    struct Fall {
        const char* name;
        QList<std::pair<qint64, qint64>> intervalle;
        QList<std::pair<int, int>> erwartet; // lane, lanes
    };
    const Fall faelle[] = {
        {"alone", {{540, 600}}, {{0, 1}}},
        {"one after the other share a lane", {{540, 600}, {600, 660}}, {{0, 1}, {0, 1}}},
        {"two at once", {{540, 600}, {570, 630}}, {{0, 2}, {1, 2}}},
        {"a long one beside two short ones",
         {{480, 720}, {540, 600}, {600, 660}, {800, 860}},
         {{0, 2}, {1, 2}, {1, 2}, {0, 1}}},
        {"three at once, the middle lane freed", {{480, 600}, {480, 540}, {480, 600}, {540, 600}}, {{0, 3}, {1, 3}, {2, 3}, {1, 3}}},
        {"no length still takes a moment", {{540, 540}, {540, 540}}, {{0, 2}, {1, 2}}},
        {"given out of order", {{600, 660}, {540, 610}}, {{1, 2}, {0, 2}}},
    };
    for (const Fall& f : faelle) {
        const QList<TerminSpur> s = TerminAnsichtDaten::spurenVerteilen(f.intervalle);
        ASSERT_EQ(s.size(), f.erwartet.size()) << f.name;
        for (int i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s[i].spur, f.erwartet[i].first) << f.name << " #" << i;
            EXPECT_EQ(s[i].spuren, f.erwartet[i].second) << f.name << " #" << i;
        }
    }
}

TEST(TerminAnsichtDaten, AppointmentsStandOnEveryDayTheyTouch)
{
    const auto termin = [](QDateTime a, QDateTime b) {
        TerminVorkommen t;
        t.beginn = a;
        t.ende = b;
        return t;
    };
    const QDate mo(2011, 5, 16);
    const QList<TerminVorkommen> termine = {
        termin(QDateTime(mo, QTime(9, 0)), QDateTime(mo, QTime(10, 0))),
        // a whole day ends at the next midnight, which belongs to the day before
        termin(QDateTime(mo.addDays(1), QTime(0, 0)), QDateTime(mo.addDays(2), QTime(0, 0))),
        // over the night into Thursday
        termin(QDateTime(mo.addDays(2), QTime(22, 0)), QDateTime(mo.addDays(3), QTime(1, 0))),
        // begins before the shown days and reaches into them
        termin(QDateTime(mo.addDays(-3), QTime(8, 0)), QDateTime(mo, QTime(12, 0))),
        // no length
        termin(QDateTime(mo.addDays(4), QTime(0, 0)), QDateTime(mo.addDays(4), QTime(0, 0))),
    };
    const QList<QList<int>> tage = TerminAnsichtDaten::nachTagen(termine, mo, mo.addDays(6));
    ASSERT_EQ(tage.size(), 7);
    EXPECT_EQ(tage[0], (QList<int>{0, 3}));
    EXPECT_EQ(tage[1], QList<int>{1});
    EXPECT_EQ(tage[2], QList<int>{2});
    EXPECT_EQ(tage[3], QList<int>{2});
    EXPECT_EQ(tage[4], QList<int>{4});
    EXPECT_TRUE(tage[5].isEmpty());
    EXPECT_TRUE(termine[1].ganztaegig());
    EXPECT_FALSE(termine[2].ganztaegig());
}

TEST(TerminAnsichtDaten, LabelColourAndShowTimeAs)
{
    EXPECT_EQ(TerminAnsichtDaten::labelFarbe(10658279), QColor(231, 161, 162));
    EXPECT_EQ(TerminAnsichtDaten::labelFarbe(QVariant()), QColor(255, 255, 255));
    EXPECT_EQ(TerminAnsichtDaten::anzeigenAlsText(0), QStringLiteral("Frei"));
    EXPECT_EQ(TerminAnsichtDaten::anzeigenAlsText(1), QStringLiteral("Mit Vorbehalt"));
    EXPECT_EQ(TerminAnsichtDaten::anzeigenAlsText(2), QStringLiteral("Beschäftigt"));
    EXPECT_EQ(TerminAnsichtDaten::anzeigenAlsText(3), QStringLiteral("Abwesend"));
}

}
}
