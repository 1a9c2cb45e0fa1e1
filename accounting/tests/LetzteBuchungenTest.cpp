/*
 * Checks the list of recent numbers, which holds twenty places with the newest in front, and the
 * table that decides whether and with which sign a statement line changes an amount.
 */
#include "accounting/LetzteBuchungen.h"

#include <gtest/gtest.h>

using namespace domv;

namespace {

TEST(LetzteBuchungenListe, NewInFrontAndTwentyPlaces)
{
    QList<int> l;
    for (int i = 1; i <= 25; ++i)
        l << i;
    // The call also shortens the list it is given: of 1 to 25 the first twenty stay and 21 to 25
    // drop off the end. Places a short list does not fill are returned as -1.
    const auto b = LetzteBuchungen::parameter(l);
    EXPECT_EQ(l.size(), 20);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[19], 20);
    QList<int> kurz{7, 6};
    const auto c = LetzteBuchungen::parameter(kurz);
    EXPECT_EQ(c[1], 6);
    EXPECT_EQ(c[2], -1);
    // The new entry pushes out the last one, so 20 is gone and 19 ends the list.
    LetzteBuchungen::vorne(l, 99);
    EXPECT_EQ(l.first(), 99);
    EXPECT_EQ(l.size(), 20);
    EXPECT_EQ(l.last(), 19);
}

TEST(UmsatzRichtung, TableOfTheStatementLine)
{
    struct Fall {
        const char* sh;
        int soll, haben;
        bool einnahmeSchon;
        bool aendern, einnahme;
        double betrag;
    };
    const Fall faelle[] = {
        {"H", 1, 20, false, true, false, -80},   // money in, expense against the bank
        {"H", 60, 20, false, true, true, 80},
        {"H", 60, 20, true, false, false, 0},    // already income: nothing
        {"H", 20, 71, false, true, false, -80},
        {"H", 20, 19, false, true, true, 80},
        {"S", 20, 1, false, true, false, 80},    // money out, bank debit, expense credit: a positive expense
        {"S", 20, 24, false, true, false, 80},
        {"S", 20, 62, false, true, true, -80},
        {"S", 71, 22, false, true, false, 80},
        {"S", 64, 22, false, true, true, -80},
        {"S", 64, 22, true, false, false, 0},
        {"S", 22, 22, false, false, false, 0},   // other classes change nothing
    };
    for (const Fall& f : faelle) {
        const auto r = LetzteBuchungen::umsatzRichtung(QString::fromLatin1(f.sh), 80.0, f.soll, f.haben, f.einnahmeSchon);
        EXPECT_EQ(r.aendern, f.aendern) << f.sh << f.soll << '/' << f.haben;
        // Without a change the kind and the amount carry no meaning, so the values in those rows
        // are only fillers.
        if (!r.aendern)
            continue;
        EXPECT_EQ(r.einnahme, f.einnahme) << f.sh << f.soll << '/' << f.haben;
        EXPECT_EQ(r.betrag, f.betrag) << f.sh << f.soll << '/' << f.haben;
    }
}

}
