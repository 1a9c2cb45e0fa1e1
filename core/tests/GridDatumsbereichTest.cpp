#include "core/GridDatumsbereich.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

using G = GridDatumsbereich;
const QDate kHeute(2026, 5, 10);

TEST(GridDatumsbereich, EachRangeTakesItsDaysWithCaptionAndValue)
{
    struct Fall {
        G::Art art;
        int tag; // days from today
        bool enthalten;
    };
    const Fall faelle[] = {
        {G::Gestern, -1, true},          {G::Gestern, 0, false},           {G::Heute, 0, true},
        {G::Heute, 1, false},            {G::Morgen, 1, true},             {G::Morgen, 2, false},
        {G::RestDerWoche, 2, true},      {G::RestDerWoche, 400, true},     {G::RestDerWoche, 1, false},
        {G::Letzten14Tage, -14, true},   {G::Letzten14Tage, -1, true},     {G::Letzten14Tage, -15, false},
        {G::Letzten14Tage, 0, false},    {G::Naechsten14Tage, 1, true},    {G::Naechsten14Tage, 14, true},
        {G::Naechsten14Tage, 15, false}, {G::Naechsten14Tage, 0, false},   {G::AelterAls14Tage, -15, true},
        {G::AelterAls14Tage, -14, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(G::Contains(f.art, kHeute.addDays(f.tag), kHeute), f.enthalten) << G::GetDisplayText(f.art).toStdString() << " " << f.tag;

    const std::pair<G::Art, std::pair<const char*, int>> texte[] = {
        {G::Gestern, {"Gestern", 1}},
        {G::Heute, {"Heute", 1}},
        {G::Morgen, {"Morgen", 3}},
        {G::RestDerWoche, {"Rest der Woche", 4}},
        {G::Letzten14Tage, {"In den letzten 14 Tagen", 0}},
        {G::Naechsten14Tage, {"In den nächsten 14 Tagen", 2}},
        {G::AelterAls14Tage, {"Älter", 5}},
    };
    for (const auto& [art, t] : texte) {
        EXPECT_EQ(G::GetDisplayText(art), QString::fromUtf8(t.first));
        EXPECT_EQ(G::GetValue(art), t.second);
    }
}

TEST(GridDatumsbereich, TheFirstRegisteredRangeTakesTheRow)
{
    const QList<G::Art> liste = {G::Gestern, G::Heute, G::Morgen, G::RestDerWoche, G::Letzten14Tage, G::Naechsten14Tage};
    // ten days ahead: "Rest der Woche" comes first, never "In den nächsten 14 Tagen"
    EXPECT_EQ(G::Gruppe(liste, kHeute.addDays(10), kHeute), G::RestDerWoche);
    EXPECT_EQ(G::Gruppe(liste, kHeute.addDays(-1), kHeute), G::Gestern);
    EXPECT_EQ(G::GetValue(*G::Gruppe(liste, kHeute.addDays(-1), kHeute)), G::GetValue(*G::Gruppe(liste, kHeute, kHeute)));
    EXPECT_EQ(G::Gruppe(liste, kHeute.addDays(-5), kHeute), G::Letzten14Tage);
    // older rows are grouped by their own date
    EXPECT_FALSE(G::Gruppe(liste, kHeute.addDays(-30), kHeute).has_value());
    EXPECT_FALSE(G::Gruppe(liste, QDate(), kHeute).has_value());
    // the master-data page's payments list: its own order
    const QList<G::Art> zahlungen = {G::Heute, G::Letzten14Tage, G::Naechsten14Tage};
    EXPECT_EQ(G::Gruppe(zahlungen, kHeute.addDays(10), kHeute), G::Naechsten14Tage);
    EXPECT_FALSE(G::Gruppe(zahlungen, kHeute.addDays(20), kHeute).has_value());
}

}
}
