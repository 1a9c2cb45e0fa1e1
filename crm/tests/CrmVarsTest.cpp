#include "crm/CrmVars.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

QDateTime am(int tag, int stunde = 0, int minute = 0, int monat = 5)
{
    return QDateTime(QDate(2026, monat, tag), QTime(stunde, minute));
}

TEST(CrmVars, TrafficLightOnTenthOfMayWithTheDefaultDays)
{
    CrmVars v;
    v.AmpelDatenSetzen(QDate(2026, 5, 10));
    EXPECT_EQ(v.DatumRot, am(7));
    EXPECT_EQ(v.DatumGelb, am(10));
    EXPECT_EQ(v.DatumGruen, am(13));
    const std::pair<QDateTime, int> faelle[] = {
        {am(7, 10), 2}, {am(7), 1}, {am(1), 1}, {am(10), 2}, {am(10, 8), 3}, {am(13), 3}, {am(13, 0, 1), 0},
    };
    for (const auto& [d, klasse] : faelle)
        EXPECT_EQ(v.DateTrafficLight(d), klasse) << d.toString().toStdString();
    // the colours by class: dark green, then the three configured ones
    EXPECT_EQ(v.AmpelFarben[0], 0x008000);
    EXPECT_EQ(v.AmpelFarben[1], 255);
    EXPECT_EQ(v.AmpelFarben[2], 0x3A99FF);
    EXPECT_EQ(v.AmpelFarben[3], 0x66AD3A);
}

TEST(CrmVars, ReminderTimeSubtractsTheLeadTimeOfTheChoice)
{
    const QDateTime faellig = am(10, 0, 30);
    const std::pair<int, QDateTime> faelle[] = {
        {0, am(10, 0, 25)},  {3, am(10, 0, 0)},  {4, am(9, 23, 30)}, // across midnight
        {15, am(9, 12, 30)}, {16, am(9, 0, 30)}, {21, am(4, 0, 30)},
        {22, am(3, 0, 30)},  {23, am(26, 0, 30, 4)},
    };
    for (const auto& [wahl, erwartet] : faelle)
        EXPECT_EQ(CrmVars::ErinnerungsZeit(wahl, faellig), erwartet) << wahl;
}

TEST(CrmVars, TimeOfDayRoundsUpToTheNextHalfHour)
{
    const std::pair<QDateTime, QDateTime> faelle[] = {
        {am(10, 10, 0), am(10, 10, 30)}, {am(10, 10, 30), am(10, 10, 30)}, {am(10, 10, 31), am(10, 11, 0)},
        {am(10, 23, 30), am(10, 23, 30)}, {am(10, 23, 45), am(11, 0, 0)}, // midnight of the next day
    };
    for (const auto& [t, erwartet] : faelle)
        EXPECT_EQ(CrmVars::DateTimeOf(t), erwartet) << t.toString().toStdString();
}

TEST(CrmVars, EditInfoTextNamesWhoChangedAndCreated)
{
    CrmVars v;
    v.MitarbeiterNamen = {QStringLiteral("Ich"), QStringLiteral("Berger Anna")};
    v.MitarbeiterIDs = {QStringLiteral("1"), QStringLiteral("2")};
    EXPECT_EQ(v.EditInfoText({}, {}, {}, {}), QString());
    EXPECT_EQ(v.EditInfoText({}, 2, {}, am(3, 9, 5)), QStringLiteral("Erfasst: Berger Anna am 03.05.2026 - 09:05"));
    EXPECT_EQ(v.EditInfoText(1, 7, am(4, 10), am(3, 9, 5)),
              QStringLiteral("Letzte Änderung: Ich am 04.05.2026 - 10:00    Erfasst: 03.05.2026 - 09:05"));
}

TEST(CrmVars, TextsOfDatesStatesAndKinds)
{
    EXPECT_EQ(CrmVars::CRMDateText(am(3)), QStringLiteral("03.05.2026"));
    EXPECT_EQ(CrmVars::CRMDateText(am(3, 14, 5)), QStringLiteral("03.05.2026 - 14:05"));
    struct Fall {
        int status, art;
        const char* text;
    };
    const Fall faelle[] = {
        {0, 1, " Nicht begonnen"}, {4, 1, " Erledigt"},  {2, 16, " Beschäftigt"}, {3, 32, " Zurückgestellt"},
        {0, 32, " Offen"},         {5, 32, ""},           {4, 4, " Erledigt"},     {0, 4, ""},
        {1, 8, " Erledigt"},       {0, 2, ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(CrmVars::CRMStatusText(f.status, f.art), QString::fromUtf8(f.text)) << f.status << "/" << f.art;
    EXPECT_EQ(CrmVars::CRMTypeText(11), QStringLiteral("Aufgabe (aktuell)"));
    EXPECT_EQ(CrmVars::CRMTypeText(15), QStringLiteral("Anruf (erledigt)"));
    EXPECT_EQ(CrmVars::CRMTypeText(21), QStringLiteral("Vorgang (erledigt)"));
    EXPECT_EQ(CrmVars::CRMTypeText(10), QString());
    EXPECT_EQ(CrmVars::CRMTypeText(22), QString());
    EXPECT_EQ(CrmVars::JoinNonEmpty(QStringLiteral("A"), {}, QStringLiteral(", ")), QStringLiteral("A"));
    EXPECT_EQ(CrmVars::JoinNonEmpty({}, QStringLiteral("B"), QStringLiteral(", ")), QStringLiteral("B"));
    EXPECT_EQ(CrmVars::JoinNonEmpty(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral(", ")), QStringLiteral("A, B"));
}

}
}
