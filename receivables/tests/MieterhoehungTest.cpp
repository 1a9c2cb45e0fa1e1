#include "receivables/Mieterhoehung.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

using M = Mieterhoehung;

TEST(Mieterhoehung, NewAmountsByRuleAndRounding)
{
    struct Fall {
        const char* name;
        int regel;
        double alt, anteil, betrag, prozent;
        int rundung;
        double erwartet;
    };
    const Fall faelle[] = {
        {"3 %, whole", M::Prozent, 500.00, 0, 0, 3, M::Ganze, 515.00},
        {"3 %, 501.92 to 502, raised to 505", M::Prozent, 487.30, 0, 0, 3, M::Volle5, 505.00},
        {"share 72.5 × 0.25 on 600: 618.125 to tenths", M::ProSchluesselDazu, 600.00, 72.5, 0.25, 0, M::Zehntel, 618.10},
        {"per unit only", M::ProSchluessel, 999.00, 72.5, 8.00, 0, M::Ganze, 580.00},
        {"not rounded: cents", M::Prozent, 487.30, 0, 0, 3, M::NichtRunden, 501.92},
        {"full 10", M::Prozent, 500.00, 0, 0, 3, M::Volle10, 520.00},
        {"fixed addition not rounded", M::Festbetrag, 487.30, 0, 12.345, 0, M::Volle5, 499.645},
        {"fixed new amount not rounded", M::NeuerBetrag, 487.30, 0, 512.345, 0, M::Volle10, 512.345},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_NEAR(M::neuerBetrag(f.regel, f.alt, f.anteil, f.betrag, f.prozent, f.rundung), f.erwartet, 1e-9);
    }
    struct Runden {
        double x;
        int rundung;
        double erwartet;
    };
    const Runden werte[] = {{12.25, M::Zehntel, 12.30}, {12.345, M::Zehntel, 12.30}, {101.20, M::Volle5, 105.0},
                            {100.00, M::Volle5, 100.0}, {0.15, M::Zehntel, 0.2},     {99.5, M::Ganze, 100.0}};
    for (const Runden& r : werte)
        EXPECT_NEAR(M::runden(r.x, r.rundung), r.erwartet, 1e-9) << r.x << " " << r.rundung;
}

TEST(Mieterhoehung, MonthsOfThePeriodAndTheBackPaymentInCents)
{
    EXPECT_EQ(M::monate(1, 2013, 3, 2013), 3);
    EXPECT_EQ(M::monate(1, 2013, 12, 2013), 12);
    EXPECT_EQ(M::monate(11, 2012, 2, 2013), 4);
    EXPECT_EQ(M::monate(6, 2013, 1, 2013), -1);
    EXPECT_EQ(M::kMsgZeitraum, QStringLiteral("Endzeitraum kleiner als Anfangszeitraum. Bitte berichtigen."));
    EXPECT_DOUBLE_EQ(M::nachzahlung(618.125, 600.00, 3), 54.38);
    EXPECT_DOUBLE_EQ(M::nachzahlung(495.00, 500.00, 2), -10.00);
}

}
}
