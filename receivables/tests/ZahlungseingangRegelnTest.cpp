/*
 * Exercises the payment rules as plain function calls: amounts, flags and row lists go in, and
 * results or message texts come out, with no fixture or database behind them. Larger groups run
 * through local case tables whose name column is printed on failure, so a broken row can be found
 * without a debugger. Single expectations after a table cover overloads of meaning that its
 * columns cannot express. The receipt tests share one open item split by kind of payment, and the
 * expected totals are worked out from it.
 */
#include "receivables/Splitzeilenregeln.h"
#include "receivables/Zahlungsartenregeln.h"
#include "receivables/Zahlungseingang.h"

#include <gtest/gtest.h>

namespace domv::test {
namespace {

using B = Zahlungseingang::Betraege;
// Positions must match those in the amounts: index 1 is Miete, 2 Betriebskosten, 3 Heizung. Index
// 0 has an empty name and carries 0 in these cases.
const Zahlungseingang::Namen kNamen{QString(), QStringLiteral("Miete"), QStringLiteral("Betriebskosten"),
                                    QStringLiteral("Heizung")};
// Adds up to 730.00, the item total passed beside it in most cases; changing one share means
// changing those totals and the expected texts too.
const B kOffen{0, 500.0, 150.0, 80.0};

TEST(Zahlungseingang, SumsAndRemainingAmount)
{
    // The remainder is the item total minus the sum paid, so 730 - 600 leaves 130, and -50 - (-80)
    // leaves 30. A remainder under 0.001, such as 0.0005 from 79.9995, has to come back as 0.
    struct Fall {
        const char* name;
        B zahlungen;
        double opBetrag;
        double bleibt;
        // Follows the sign of the remainder: set for 130 and 30, clear for 0 and -20.
        bool rot;
        // Marks paying past the item in the item's own direction, so the sign of the remainder
        // alone does not decide it. A remainder of -20 sets it on a 730 debit but not on a -50
        // credit, where -30 paid is still short of the credit.
        bool marker;
    } faelle[] = {
        {"exact payment", kOffen, 730.0, 0.0, false, false},
        {"below 0.001 counts as paid", {0, 500.0, 150.0, 79.9995}, 730.0, 0.0, false, false},
        {"underpayment", {0, 500.0, 100.0, 0}, 730.0, 130.0, true, false},
        {"overpayment", {0, 520.0, 150.0, 80.0}, 730.0, -20.0, false, true},
        {"payment on an item with nothing open", {0, 20.0}, 0.0, -20.0, false, true},
        {"credit paid more negatively", {0, -80.0}, -50.0, 30.0, true, true},
        {"credit paid less negatively", {0, -30.0}, -50.0, -20.0, false, false},
    };
    for (const Fall& f : faelle) {
        const auto s = Zahlungseingang::SummenBerechnen(f.zahlungen, kOffen, f.opBetrag);
        // The tolerance is far tighter than the 0.001 limit, so a leftover 0.0005 that was not set
        // to zero would fail here.
        EXPECT_NEAR(s.bleibt, f.bleibt, 1e-9) << f.name;
        EXPECT_EQ(s.rot, f.rot) << f.name;
        EXPECT_EQ(s.ueberzahlung, f.marker) << f.name;
    }
    // The rest is also kept per kind under the same index: 150 - 100 leaves 50 for kind 2, and the
    // unpaid kind 3 keeps its full 80.
    const auto s = Zahlungseingang::SummenBerechnen({0, 500.0, 100.0, 0}, kOffen, 730.0);
    EXPECT_DOUBLE_EQ(s.zahlung, 600.0);
    EXPECT_DOUBLE_EQ(s.restOP[2], 50.0);
    EXPECT_DOUBLE_EQ(s.restOP[3], 80.0);
}

TEST(Zahlungseingang, OverpaymentIsRefusedOrConfirmed)
{
    using P = Zahlungseingang::Pruefung;
    // Exact payment: nothing to ask.
    EXPECT_EQ(Zahlungseingang::UeberzahlungPruefen(kOffen, kOffen, kNamen, 730.0, false, QStringLiteral("€")).art, P::Ok);
    // Heating underpaid while the whole is overpaid: refused naming heating.
    const P ab = Zahlungseingang::UeberzahlungPruefen({0, 600.0, 150.0, 70.0}, kOffen, kNamen, 730.0, false,
                                                      QStringLiteral("€"));
    // 820 paid against 730 is 90 too much, yet heating got 70 of its 80. The surplus on rent does
    // not make up for a short kind.
    EXPECT_EQ(ab.art, P::Abgelehnt);
    EXPECT_EQ(ab.text, QStringLiteral("Sie buchen eine Überzahlung. Buchung nicht möglich.\r\rSoll Heizung: 80,00 €\r\r"
                                      "Bez. Heizung: 70,00 €\r\rBetrag für Heizung muss mindestens gleich 80,00 € sein."));
    // Two kinds underpaid: the first in kind order is named.
    EXPECT_TRUE(Zahlungseingang::UeberzahlungPruefen({0, 900.0, 100.0, 70.0}, kOffen, kNamen, 730.0, false,
                                                     QStringLiteral("€"))
                    .text.contains(QStringLiteral("Soll Betriebskosten")));
    // Every kind paid in full: confirmation listing only the overpaid kinds.
    const P best = Zahlungseingang::UeberzahlungPruefen({0, 520.0, 150.0, 85.0}, kOffen, kNamen, 730.0, false,
                                                        QStringLiteral("€"));
    // 755 - 730 gives the 25.00 in the text, made up of 20 on kind 1 and 5 on kind 3; kind 2 is
    // met exactly and gets no line.
    EXPECT_EQ(best.art, P::Bestaetigen);
    EXPECT_EQ(best.text, QStringLiteral("Die Überzahlung von 25,00 € wird wie folgt gebucht:\r\rMiete: 20,00 €\r\r"
                                        "Heizung: 5,00 €\r\r"));
    // Settlement credits and arrears are taken without asking.
    EXPECT_EQ(Zahlungseingang::UeberzahlungPruefen({0, 520.0, 150.0, 85.0}, kOffen, kNamen, 730.0, true,
                                                   QStringLiteral("€"))
                  .art,
              P::Ok);
}

TEST(Zahlungseingang, OffsetPreselectionTakesDebitsUntilTheyReachTheCredit)
{
    // Debits are added in list order until their sum reaches the credit without its sign: 60 is
    // short of 100, 60 + 50 = 110 is enough, so the 70 stays out. The sum is compared after a
    // debit is taken, which is why a credit of 0 still picks the first one.
    struct Fall {
        const char* name;
        QList<double> betraege;
        double guthaben;
        // Holds positions in the list of debits, not amounts or posting numbers.
        QList<int> erwartet;
    } faelle[] = {
        {"first debit covers the credit", {500.0, 300.0}, -100.0, {0}},
        {"two debits needed", {60.0, 50.0, 70.0}, -100.0, {0, 1}},
        {"exactly reached", {60.0, 40.0, 70.0}, -100.0, {0, 1}},
        {"credit of 0 still selects the first", {60.0, 40.0}, 0.0, {0}},
        {"all debits too small", {10.0, 20.0}, -100.0, {0, 1}},
        {"no debit", {}, -100.0, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Zahlungseingang::VerrechnungVorauswahl(f.betraege, f.guthaben), f.erwartet) << f.name;
    EXPECT_EQ(Zahlungseingang::VerrechnungNeuWaehlen({60.0, 50.0, 70.0}, -100.0), (QList<int>{0, 1}));
    // Differs from the preselection above: with a credit of 0 nothing is selected, not even the
    // first debit.
    EXPECT_TRUE(Zahlungseingang::VerrechnungNeuWaehlen({60.0}, 0.0).isEmpty());
}

TEST(Zahlungseingang, ListedRowsPerPage)
{
    using Z = Zahlungseingang::OPZeile;
    auto zeile = [](int bnr, double betrag) {
        Z z;
        z.BNR = bnr;
        z.OPBETRAG = betrag;
        return z;
    };
    // One positive, one negative and one zero amount, so that each sign can be followed through
    // the pages.
    const QList<Z> alle = {zeile(1, 100.0), zeile(2, -40.0), zeile(3, 0.0)};
    auto bnr = [](const QList<Z>& l) {
        QList<int> r;
        for (const Z& z : l)
            r << z.BNR;
        return r;
    };
    EXPECT_EQ(bnr(Zahlungseingang::ZeilenFuerModus(alle, 1, 100.0, false, 1, 1)), (QList<int>{1}));
    // With page 1 and the flag off, unequal last arguments give an empty list; equal ones, as in
    // the next case with 2 and 2, give a single row.
    EXPECT_EQ(bnr(Zahlungseingang::ZeilenFuerModus(alle, 1, -40.0, false, 1, 2)), (QList<int>{}));
    EXPECT_EQ(bnr(Zahlungseingang::ZeilenFuerModus(alle, 1, -40.0, false, 2, 2)), (QList<int>{2}));
    // The flag lifts the restriction and brings back all three rows in their given order.
    EXPECT_EQ(bnr(Zahlungseingang::ZeilenFuerModus(alle, 1, 100.0, true, 1, 1)), (QList<int>{1, 2, 3}));
    // The row with amount 0 is listed together with the debit here, while page 3 below holds just
    // the negative row.
    EXPECT_EQ(bnr(Zahlungseingang::ZeilenFuerModus(alle, 2, -40.0, false, 1, 2)), (QList<int>{1, 3}));
    EXPECT_EQ(bnr(Zahlungseingang::ZeilenFuerModus(alle, 3, -40.0, false, 1, 2)), (QList<int>{2}));
}

TEST(Zahlungseingang, NumbersAndSteps)
{
    // Empty text is a valid 0, surrounding blanks are ignored, and a letter anywhere makes the
    // result test false.
    EXPECT_EQ(Zahlungseingang::NummerLesen(QString()), 0);
    EXPECT_EQ(Zahlungseingang::NummerLesen(QStringLiteral(" 17 ")), 17);
    EXPECT_FALSE(Zahlungseingang::NummerLesen(QStringLiteral("1a")));
    EXPECT_FALSE(Zahlungseingang::NummerLesen(QStringLiteral("A")));
    // Stepping back stops at 0 instead of reaching -1.
    EXPECT_EQ(Zahlungseingang::Schritt(0, -1), 0);
    EXPECT_EQ(Zahlungseingang::Schritt(1, -1), 0);
    EXPECT_EQ(Zahlungseingang::Schritt(4, 1), 5);
}

TEST(Zahlungsartenregeln, AmountsAreReadStrictly)
{
    // The dot groups thousands and the comma starts the decimals. Empty text is a valid 0.0, which
    // must stay distinct from nullopt for unreadable input such as a lone or trailing minus.
    struct Fall {
        const char* text;
        std::optional<double> wert;
    } faelle[] = {
        {"1.234,5", 1234.5}, {"", 0.0}, {" 12 ", 12.0}, {"-7,25", -7.25}, {"0,5", 0.5},
        {"12a", std::nullopt}, {"1,2,3", std::nullopt}, {"--1", std::nullopt}, {"-", std::nullopt}, {"1-", std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Zahlungsartenregeln::BetragLesen(QString::fromUtf8(f.text)), f.wert) << f.text;
    EXPECT_EQ(Zahlungsartenregeln::BetragText(1234.5), QStringLiteral("1.234,50"));
}

TEST(Zahlungsartenregeln, OKChecks)
{
    EXPECT_EQ(Zahlungsartenregeln::OKPruefen(0.0, false, false, 0.0, QStringLiteral("€")),
              QStringLiteral("Bitte einen Betrag eingeben."));
    // An empty result means accepted; the second argument lifts the ban on a zero amount.
    EXPECT_TRUE(Zahlungsartenregeln::OKPruefen(0.0, true, false, 0.0, QStringLiteral("€")).isEmpty());
    // The third argument demands that the sum match the fourth. A cent less is refused, while the
    // 0.0005 difference in the next case passes.
    EXPECT_EQ(Zahlungsartenregeln::OKPruefen(729.99, false, true, 730.0, QStringLiteral("€")),
              QStringLiteral("Sie buchen einen Online-Umsatz. Die Sume der eingegebenen Zahlungen muss 730,00 € sein."));
    EXPECT_TRUE(Zahlungsartenregeln::OKPruefen(730.0005, false, true, 730.0, QStringLiteral("€")).isEmpty());
    EXPECT_TRUE(Zahlungsartenregeln::OKPruefen(729.99, false, false, 730.0, QStringLiteral("€")).isEmpty());
}

TEST(Splitzeilenregeln, TotalsAndChecks)
{
    EXPECT_DOUBLE_EQ(Splitzeilenregeln::Bisher(true, 30.0, 60.0, 0.0), 90.0);
    // When an existing line is changed, its old amount is taken out before the new one goes in: 60
    // - 20 + 25 = 65.
    EXPECT_DOUBLE_EQ(Splitzeilenregeln::Bisher(false, 25.0, 60.0, 20.0), 65.0);
    using P = Splitzeilenregeln::Pruefung;
    struct Fall {
        const char* name;
        double betrag;
        const char* text;
        // 1800 is passed below as the counter account and 1 as the booking house. The account is
        // refused only when both coincide, so 1800 opened with house 2 passes.
        int konto, hausGeoeffnet;
        // Names the entry that failed, with Keins for a line that passes. Just an amount of 0 is
        // refused, not a negative one, and a text of blanks counts as missing.
        P::Feld feld;
    } faelle[] = {
        {"amount 0", 0.0, "Miete", 60000, 1, P::Betrag},
        {"negative amount passes", -5.0, "Miete", 60000, 1, P::Keins},
        {"no text", 10.0, " ", 60000, 1, P::Text},
        {"no account", 10.0, "Miete", 0, 1, P::Konto},
        {"counter account in the booking house", 10.0, "Miete", 1800, 1, P::Konto},
        {"counter account opened with another house", 10.0, "Miete", 1800, 2, P::Keins},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Splitzeilenregeln::OKPruefen(f.betrag, QString::fromUtf8(f.text), f.konto, 1800, f.hausGeoeffnet, 1).feld,
                  f.feld)
            << f.name;
    // Own texts come first with empty ones dropped, followed by one of the two standard lists: 71
    // selects the first list, 60 the second.
    EXPECT_EQ(Splitzeilenregeln::Texte({QStringLiteral("Eigen"), QString(), QStringLiteral("Zwei")}, 71,
                                       {QStringLiteral("Ausgabe")}, {QStringLiteral("Einnahme")}),
              (QStringList{QStringLiteral("Eigen"), QStringLiteral("Zwei"), QStringLiteral("Ausgabe")}));
    EXPECT_EQ(Splitzeilenregeln::Texte({}, 60, {QStringLiteral("Ausgabe")}, {QStringLiteral("Einnahme")}),
              (QStringList{QStringLiteral("Einnahme")}));
}

}
}
