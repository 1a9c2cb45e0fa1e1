#include "receivables/Prioritaetsaufteilung.h"

#include <gtest/gtest.h>

namespace domv::test {
namespace {

using B = Prioritaetsaufteilung::Betraege;
using P = Prioritaetsaufteilung::Prioritaeten;

// Rent 500.00, service charges 150.00, heating 80.00 in kinds 1 to 3.
const B kOffen{0, 500.0, 150.0, 80.0, 0, 0, 0, 0, 0};
const P kMieteZuerst{0, 1, 2, 3, 0, 0, 0, 0, 0};

struct Fall {
    const char* name;
    B betraege;      // passed in
    B offen;
    P prioritaet;
    double soll;
    double zahlung;
    B erwartet;
};

TEST(Prioritaetsaufteilung, SplitsByPriority)
{
    const Fall faelle[] = {
        {"underpayment by rent first", kOffen, kOffen, kMieteZuerst, 730.0, 600.0, {0, 500.0, 100.0, 0, 0, 0, 0, 0, 0}},
        {"heating first, then rent", kOffen, kOffen, {0, 2, 3, 1, 0, 0, 0, 0, 0}, 730.0, 100.0,
         {0, 20.0, 0, 80.0, 0, 0, 0, 0, 0}},
        {"overpayment to the first priority", kOffen, kOffen, kMieteZuerst, 730.0, 750.0,
         {0, 520.0, 150.0, 80.0, 0, 0, 0, 0, 0}},
        {"overpayment skips a kind carrying 0", {0, 0, 150.0, 80.0, 0, 0, 0, 0, 0}, kOffen, kMieteZuerst, 230.0, 300.0,
         {0, 0, 220.0, 80.0, 0, 0, 0, 0, 0}},
        {"overpayment without any amount goes to kind 1", B{}, B{}, P{}, 0.0, 10.0, {0, 10.0, 0, 0, 0, 0, 0, 0, 0}},
        {"payment equal to the amount due", B{}, kOffen, kMieteZuerst, 730.0, 730.0, kOffen},
        {"payment of 0", kOffen, kOffen, kMieteZuerst, 730.0, 0.0, B{}},
        {"negative payment to the first priority", kOffen, kOffen, {0, 3, 2, 1, 0, 0, 0, 0, 0}, 730.0, -40.0,
         {0, 0, 0, -40.0, 0, 0, 0, 0, 0}},
        // Kind 4 (garage 30.00) has no priority: it follows the ranked kinds.
        {"kind without priority after the ranked ones", {0, 500.0, 150.0, 80.0, 30.0, 0, 0, 0, 0},
         {0, 500.0, 150.0, 80.0, 30.0, 0, 0, 0, 0}, kMieteZuerst, 760.0, 745.0, {0, 500.0, 150.0, 80.0, 15.0, 0, 0, 0, 0}},
        {"no priorities at all: kind order", kOffen, kOffen, P{}, 730.0, 600.0, {0, 500.0, 100.0, 0, 0, 0, 0, 0, 0}},
        // Open amounts that do not reach the amount due: the rest ends on the first priority.
        {"rest after every kind", kOffen, kOffen, {0, 2, 1, 0, 0, 0, 0, 0, 0}, 800.0, 760.0,
         {0, 500.0, 180.0, 80.0, 0, 0, 0, 0, 0}},
    };
    for (const Fall& f : faelle) {
        B b = f.betraege;
        Prioritaetsaufteilung::SplitPayment(b, f.offen, f.prioritaet, f.soll, f.zahlung);
        for (size_t k = 1; k <= 8; ++k)
            EXPECT_DOUBLE_EQ(b[k], f.erwartet[k]) << f.name << ", kind " << k;
    }
}

}
}
