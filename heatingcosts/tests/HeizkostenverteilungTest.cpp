#include "heatingcosts/Heizkostenverteilung.h"

#include "core/Money.h"
#include "settlements/tests/SettlementsFixture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace domv::test {
namespace {

namespace HV = Heizkostenverteilung;

// ---------------------------------------------------------------------------
// Time fractions

TEST(Heizkostenverteilung, TimeFractionsOfAnOccupancy)
{
    const QDate von(2011, 1, 1), bis(2011, 12, 31);
    const double sp = HV::gradtagSumme(von, bis, von, bis);
    EXPECT_NEAR(sp, 999.9999, 1e-9);
    struct Case {
        const char* was;
        QDate b, e;
        double tage, gradtage;
    } cases[] = {
        {"whole period", QDate(2009, 5, 1), QDate(), 1, 1},
        {"whole period, end given", von, bis, 1, 1},
        {"moved in 01.07.", QDate(2011, 7, 1), QDate(), 184.0 / 365, 416.6666 / 999.9999},
        {"moved out 30.06.", QDate(2010, 3, 1), QDate(2011, 6, 30), 181.0 / 365, 583.3333 / 999.9999},
        // Half of March: 16 of 31 days of the month's weight.
        {"01.03.–16.03.", QDate(2011, 3, 1), QDate(2011, 3, 16), 16.0 / 365, 16.0 * 130 / 31 / 999.9999},
        {"end after the period", QDate(2011, 12, 1), QDate(2012, 3, 1), 31.0 / 365, 160 / 999.9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        const HV::Zeitanteile z = HV::Zeitanteil(c.b, c.e, von, bis, sp);
        EXPECT_NEAR(z.tage, c.tage, 1e-12);
        EXPECT_NEAR(z.gradtage, c.gradtage, 1e-12);
    }
    // The figures the settlement prints.
    const HV::Zeitanteile ein = HV::Zeitanteil(QDate(2011, 7, 1), QDate(), von, bis, sp);
    EXPECT_NEAR(ein.tage, 0.50411, 5e-6);
    EXPECT_NEAR(ein.gradtage, 0.41667, 5e-6);
    EXPECT_NEAR(HV::Zeitanteil(QDate(2010, 1, 1), QDate(2011, 6, 30), von, bis, sp).gradtage, 0.58333, 5e-6);
}

TEST(Heizkostenverteilung, APeriodAcrossTwoCalendarYearsScansBoth)
{
    const QDate von(2011, 7, 1), bis(2012, 6, 30);
    const double sp = HV::gradtagSumme(von, bis, von, bis);
    EXPECT_NEAR(sp, 999.9999, 1e-9);
    EXPECT_EQ(HV::TageImZeitraum(QDate(2012, 2, 1), von, bis), 29);
    EXPECT_EQ(HV::TageImZeitraum(QDate(2011, 2, 1), von, bis), 0);
    EXPECT_EQ(HV::TageImZeitraum(QDate(2012, 2, 1), QDate(2012, 2, 10), QDate(2012, 2, 20)), 11);
    // February 2012 whole, March half: 150 + 16/31 × 130.
    const HV::Zeitanteile z = HV::Zeitanteil(QDate(2012, 2, 1), QDate(2012, 3, 16), von, bis, sp);
    EXPECT_NEAR(z.gradtage, (150 + 16.0 * 130 / 31) / 999.9999, 1e-12);
    EXPECT_NEAR(z.tage, 45.0 / 366, 1e-12);
    // 14 days of a 29-day February.
    EXPECT_NEAR(HV::gradtagSumme(QDate(2012, 2, 1), QDate(2012, 2, 14), von, bis), 14.0 * 150 / 29, 1e-12);
    // Moved in 01.01.2012: the months of 2012 up to June.
    EXPECT_NEAR(HV::Zeitanteil(QDate(2012, 1, 1), QDate(), von, bis, sp).gradtage, (170 + 150 + 130 + 80 + 40 + 13.3333) / 999.9999, 1e-12);
}

TEST(Heizkostenverteilung, OccupanciesInTheHeatingPeriod)
{
    const QDate von(2011, 1, 1), bis(2011, 12, 31);
    struct Case {
        QDate b, e;
        bool drin;
    } cases[] = {
        {QDate(2005, 1, 1), QDate(), true},
        {QDate(2011, 12, 31), QDate(), true},
        {QDate(2012, 1, 1), QDate(), false},
        {QDate(2005, 1, 1), QDate(2011, 1, 1), true},
        {QDate(2005, 1, 1), QDate(2010, 12, 31), false},
        {QDate(), QDate(2011, 6, 30), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HV::ImHeizzeitraum(c.b, c.e, von, bis), c.drin) << c.b.toString().toStdString() << " " << c.e.toString().toStdString();
}

// ---------------------------------------------------------------------------
// The columns of one account without the database

HV::Abrechnung einfacheAbrechnung()
{
    HV::Abrechnung a;
    a.von = QDate(2011, 1, 1);
    a.bis = QDate(2011, 12, 31);
    for (int i = 0; i < 5; ++i)
        a.schluessel[size_t(i)] = {i + 1, 3, 1};
    a.kosten = {1, 1, 0, 0, 0};
    return a;
}

TEST(Heizkostenverteilung, EachPartIsRoundedToTheCentWithTiesToEvenBeforeTheSum)
{
    const HV::Abrechnung a = einfacheAbrechnung();
    struct Case {
        double s1, s2, nwg;
        double heizk;
    } cases[] = {
        {0.125, 0.375, 0, 0.50}, // 0,12 + 0,38; Round2 of each would give 0,51
        {-0.125, 0, 0, -0.12},
        {0.125, 0, 0.125, 0.24},
        {0.135, 0.145, 0, 0.28}, // stored above and below the half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s1);
        const HV::Heizanteile r = HV::heizanteile(a, {c.s1, c.s2, 0, 0, 0}, {1, 1}, c.nwg);
        EXPECT_EQ(r.h[0], c.s1); // stored unrounded
        EXPECT_EQ(r.h[1], c.s2);
        EXPECT_DOUBLE_EQ(r.heizk, c.heizk);
    }
    EXPECT_NE(Money::Round2(0.125) + Money::Round2(0.375), 0.50);
}

TEST(Heizkostenverteilung, KeysWithoutTotalOrSelectionGiveNoShare)
{
    HV::Abrechnung a = einfacheAbrechnung();
    a.kosten = {300, 700, 120, 280, 90};
    a.schluessel = {HV::Schluessel{1, 1, 0}, HV::Schluessel{7, 4, 1000}, HV::Schluessel{0, 0, 0}, HV::Schluessel{5, 1, 60},
                    HV::Schluessel{6, 4, 0}};
    const HV::Zeitanteile halb{0.5, 0.25};
    const HV::Heizanteile r = HV::heizanteile(a, {50, 600, 50, 30, 40}, halb, 0);
    EXPECT_EQ(r.h[0], 0); // total 0
    EXPECT_EQ(r.zf[0], 0);
    EXPECT_EQ(r.h[1], 420); // a meter key: factor 1 whatever the occupancy
    EXPECT_EQ(r.zf[1], 1);
    EXPECT_EQ(r.h[2], 0); // no selection
    EXPECT_EQ(r.zf[2], 0);
    EXPECT_DOUBLE_EQ(r.h[3], 30 * 0.5 * 280 / 60); // a share key: the day fraction
    EXPECT_EQ(r.zf[3], 0.5);
    EXPECT_EQ(r.h[4], 0);
    EXPECT_EQ(r.zf[4], 0);
    // A share of 0 writes no factor either.
    const HV::Heizanteile null = HV::heizanteile(a, {0, 0, 0, 0, 0}, halb, 0);
    EXPECT_EQ(null.zf[1], 0);
    EXPECT_EQ(null.zf[3], 0);
}

// ---------------------------------------------------------------------------
// An independent computation for the fixture house: its own degree-day table in
// ten-thousandths and exact fractions.

struct Bruch {
    __int128 z = 0, n = 1;
    Bruch(__int128 zaehler = 0, __int128 nenner = 1) : z(zaehler), n(nenner) { kuerzen(); }
    void kuerzen()
    {
        if (n < 0) {
            z = -z;
            n = -n;
        }
        __int128 a = z < 0 ? -z : z, b = n;
        while (b) {
            const __int128 t = a % b;
            a = b;
            b = t;
        }
        if (a > 1) {
            z /= a;
            n /= a;
        }
    }
    friend Bruch operator+(Bruch a, Bruch b) { return Bruch(a.z * b.n + b.z * a.n, a.n * b.n); }
    friend Bruch operator*(Bruch a, Bruch b) { return Bruch(a.z * b.z, a.n * b.n); }
    friend Bruch operator/(Bruch a, Bruch b) { return Bruch(a.z * b.n, a.n * b.z); }
    // Cents, ties to even.
    long long cent() const
    {
        const __int128 c = z * 100, q = c / n, r = c % n; // z >= 0 here
        const __int128 doppelt = 2 * r;
        return (long long)(doppelt > n || (doppelt == n && q % 2 != 0) ? q + 1 : q);
    }
};

Bruch gradtageExakt(const QDate& b, const QDate& e)
{
    // Per mille of a year's degree days, in ten-thousandths.
    static const int gewicht[12] = {1700000, 1500000, 1300000, 800000, 400000, 133333, 133333, 133333, 300000, 800000, 1200000, 1600000};
    Bruch s;
    for (int m = 1; m <= 12; ++m) {
        const QDate anfang(2011, m, 1), ende(2011, m, anfang.daysInMonth());
        const QDate x = std::max(anfang, b), y = std::min(ende, e);
        if (y >= x)
            s = s + Bruch(gewicht[m - 1]) * Bruch(x.daysTo(y) + 1, anfang.daysInMonth());
    }
    return s / Bruch(10000);
}

class HeizkostenverteilungDb : public SettlementsTest {
protected:
    static constexpr int kLauf = 7;
    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, 0);
        db().execute(QStringLiteral("update OBJEKTE set HKVON='2011-01-01', HKBIS='2011-12-31' where ONR=1"));
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (1, 40000, '40000', 'Heizung', 1, 0, 0, 0)"));
        //        knr     begin        end          fee   m²  heat hot cold
        bewohner(100100, {2005, 1, 1}, {}, false, {50, 600, 30, 40});
        bewohner(100200, {2008, 4, 1}, {}, true, {30, 300, 20, 35});
        bewohner(100301, {2006, 1, 1}, {2011, 6, 30}, false, {20, 40, 6, 10});
        bewohner(100300, {2011, 7, 1}, {}, false, {20, 60, 4, 5});
        db().commitRetaining();
    }
    // A tenant with shares of the run in the keys 1 (area), 7 (heating meters),
    // 5 (hot-water meters), 6 (cold-water meters).
    void bewohner(int knr, QDate b, QDate e, bool nwg, std::array<double, 4> s, int onr = 1, int lauf = kLauf)
    {
        konto(onr, knr, 2, b, e);
        db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, ID, BNAME, VBEGINN, VENDE, BNWG) values (:O, :K, :E, :K, 'Mieter', :B, :V, :N)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("E"), (knr - 100000) / 100},
                      {QStringLiteral("B"), b}, {QStringLiteral("V"), e.isValid() ? QVariant(e) : QVariant(QMetaType(QMetaType::QDate))},
                      {QStringLiteral("N"), nwg ? QStringLiteral("J") : QStringLiteral("N")}});
        anteile(onr, knr, s, lauf);
    }
    void anteile(int onr, int knr, std::array<double, 4> s, int lauf, int k1 = 1, int k2 = 7, int k3 = 5, int k4 = 6)
    {
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S%1, S%2, S%3, S%4, H1, NWG, HEIZK) "
                                    "values (:O, :K, :A, :B, :C, :D, 11, 22, 33) matching (ONR, KNR)")
                         .arg(k1)
                         .arg(k2)
                         .arg(k3)
                         .arg(k4),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("A"), s[0]}, {QStringLiteral("B"), s[1]},
                      {QStringLiteral("C"), s[2]}, {QStringLiteral("D"), s[3]}});
        db().execute(QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR, S%1, S%2, S%3, S%4) values (:L, :O, :K, :A, :B, :C, :D)")
                         .arg(k1)
                         .arg(k2)
                         .arg(k3)
                         .arg(k4),
                     {{QStringLiteral("L"), lauf}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("A"), s[0]},
                      {QStringLiteral("B"), s[1]}, {QStringLiteral("C"), s[2]}, {QStringLiteral("D"), s[3]}});
    }
    // A user-change fee posted and linked to the account.
    void gebuehr(int knr, double betrag, QDate wdatum, int onr = 1)
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT) "
                                    "values (:B, :O, 40000, :O, :K, :D, :D, :BT, 0, 'Nutzerwechselgebühr')"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("D"), wdatum},
                      {QStringLiteral("BT"), betrag}});
        db().execute(QStringLiteral("insert into BUCHHK_NWG (BNR, ONR, KNR) values (:B, :O, :K)"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}});
    }
    HV::Abrechnung abrechnung() const
    {
        HV::Abrechnung a;
        a.onr = 1;
        a.von = QDate(2011, 1, 1);
        a.bis = QDate(2011, 12, 31);
        a.lauf = kLauf;
        a.schluessel = {HV::Schluessel{1, 1, 100}, HV::Schluessel{7, 4, 1000}, HV::Schluessel{1, 1, 100}, HV::Schluessel{5, 4, 60},
                        HV::Schluessel{6, 4, 90}};
        a.kosten = HV::kostenanteile(1000, 30, 70, 30, 70, 300, 100, 90);
        return a;
    }
    double spalte(int knr, const QString& s, int onr = 1)
    {
        return wert(QStringLiteral("select %1 from ANTEILE where ONR=:O and KNR=:K").arg(s), {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}})
            .toDouble();
    }
};

TEST_F(HeizkostenverteilungDb, TheFixtureHouseMatchesAnIndependentComputation)
{
    gebuehr(100200, 25, QDate(2011, 7, 15));
    const std::vector<HV::Heizanteile> r = HV::HeizkostenVerteilen(db(), abrechnung());
    ASSERT_EQ(r.size(), 4u);

    struct Erwartet {
        int knr;
        QDate b, e;
        int s[4];
        long long nwgCent;
        const char* heizk;
    } erwartet[] = {
        {100100, QDate(2011, 1, 1), QDate(2011, 12, 31), {50, 600, 30, 40}, 0, "810.00"},
        {100200, QDate(2011, 1, 1), QDate(2011, 12, 31), {30, 300, 20, 35}, 2500, "489.33"},
        {100300, QDate(2011, 7, 1), QDate(2011, 12, 31), {20, 60, 4, 5}, 0, "102.77"},
        {100301, QDate(2011, 1, 1), QDate(2011, 6, 30), {20, 40, 6, 10}, 0, "112.90"},
    };
    const Bruch jahr = gradtageExakt(QDate(2011, 1, 1), QDate(2011, 12, 31));
    long long summeCent = 0;
    for (const Erwartet& x : erwartet) {
        SCOPED_TRACE(x.knr);
        const Bruch g = gradtageExakt(x.b, x.e) / jahr;
        const Bruch t(x.b.daysTo(x.e) + 1, 365);
        // 1.000,00 heating 30/70, 300,00 + 100,00 hot water 30/70, 90,00 cold water.
        const Bruch h[5] = {Bruch(x.s[0]) * g * Bruch(300) / Bruch(100), Bruch(x.s[1]) * Bruch(700) / Bruch(1000),
                            Bruch(x.s[0]) * t * Bruch(120) / Bruch(100), Bruch(x.s[2]) * Bruch(280) / Bruch(60),
                            Bruch(x.s[3]) * Bruch(90) / Bruch(90)};
        long long cent = x.nwgCent;
        for (const Bruch& b : h)
            cent += b.cent();
        summeCent += cent;
        EXPECT_EQ(QString::number(cent / 100.0, 'f', 2), QString::fromLatin1(x.heizk));
        EXPECT_NEAR(spalte(x.knr, QStringLiteral("HEIZK")), cent / 100.0, 1e-9);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(spalte(x.knr, QStringLiteral("H%1").arg(i + 1)), double(h[i].z) / double(h[i].n), 5e-5) << i;
        EXPECT_NEAR(spalte(x.knr, QStringLiteral("NWG")), x.nwgCent / 100.0, 1e-9);
        // The column that the settlement run takes over is what the result says.
        const auto it = std::find_if(r.begin(), r.end(), [&](const HV::Heizanteile& a) { return a.knr == x.knr; });
        ASSERT_NE(it, r.end());
        EXPECT_NEAR(it->heizk, cent / 100.0, 1e-9);
    }
    // The costs plus the fee, to the cent.
    EXPECT_EQ(summeCent, 151500);
    EXPECT_NEAR(wert(QStringLiteral("select sum(HEIZK) from ANTEILE where ONR=1")).toDouble(), 1515.00, 1e-9);

    // The figures of the moved tenants.
    EXPECT_NEAR(spalte(100301, QStringLiteral("H1")), 35.00, 5e-5);
    EXPECT_NEAR(spalte(100301, QStringLiteral("H3")), 11.90, 5e-3);
    EXPECT_NEAR(spalte(100300, QStringLiteral("H1")), 25.00, 5e-5);
    EXPECT_NEAR(spalte(100300, QStringLiteral("H3")), 12.10, 5e-3);
    // The factors as computed, and as the column keeps them (four decimals).
    const auto neu = std::find_if(r.begin(), r.end(), [](const HV::Heizanteile& a) { return a.knr == 100300; });
    ASSERT_NE(neu, r.end());
    EXPECT_NEAR(neu->zf[0], 0.41667, 5e-6);
    EXPECT_NEAR(neu->zf[2], 0.50411, 5e-6);
    EXPECT_NEAR(spalte(100300, QStringLiteral("ZF1")), 0.41667, 5e-5);
    EXPECT_NEAR(spalte(100300, QStringLiteral("ZF3")), 0.50411, 5e-5);
    EXPECT_EQ(spalte(100300, QStringLiteral("ZF2")), 1); // meters: whatever the occupancy
    EXPECT_EQ(spalte(100300, QStringLiteral("ZF5")), 1);
    EXPECT_EQ(spalte(100100, QStringLiteral("ZF1")), 1);
}

TEST_F(HeizkostenverteilungDb, FeesCountOnlyWithTheFlagAndInThePeriod)
{
    gebuehr(100200, 25, QDate(2011, 7, 15));
    gebuehr(100200, 40, QDate(2010, 12, 31)); // before the period
    gebuehr(100200, 60, QDate(2012, 1, 1));   // after it
    gebuehr(100100, 25, QDate(2011, 3, 1));   // flag "N"
    HV::HeizkostenVerteilen(db(), abrechnung());
    EXPECT_EQ(spalte(100200, QStringLiteral("NWG")), 25);
    EXPECT_EQ(spalte(100200, QStringLiteral("HEIZK")), 489.33);
    EXPECT_EQ(spalte(100100, QStringLiteral("NWG")), 0);
    EXPECT_EQ(spalte(100100, QStringLiteral("HEIZK")), 810);
}

TEST_F(HeizkostenverteilungDb, AccountsOutsideThePeriodKeepTheirRowAndOtherRunsAreNotRead)
{
    // A tenant who left before the period, with last year's figures.
    bewohner(100401, {2005, 1, 1}, {2010, 12, 31}, true, {40, 100, 10, 10});
    gebuehr(100401, 25, QDate(2011, 2, 1));
    // A row of another run for an account of this one: other shares.
    db().execute(QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR, S1, S7, S5, S6) values (:L, 1, 100100, 99, 999, 99, 99)"),
                 {{QStringLiteral("L"), kLauf + 1}});
    const auto r = HV::HeizkostenVerteilen(db(), abrechnung());
    EXPECT_EQ(r.size(), 4u);
    EXPECT_EQ(spalte(100401, QStringLiteral("H1")), 11);
    EXPECT_EQ(spalte(100401, QStringLiteral("NWG")), 22);
    EXPECT_EQ(spalte(100401, QStringLiteral("HEIZK")), 33);
    EXPECT_EQ(spalte(100100, QStringLiteral("HEIZK")), 810);
}

// Shares and fees are read for the whole side at once: each account must still
// get only its own, summed over its fees, and an account without a row of the
// run or without a share row gets its costs all the same.
TEST_F(HeizkostenverteilungDb, SharesAndFeesReadForTheSideStayWithTheirAccount)
{
    gebuehr(100200, 25, QDate(2011, 7, 15));
    gebuehr(100200, 10.5, QDate(2011, 11, 2));
    // The same account number in another house, with its own fee.
    haus(2, 0, QStringLiteral("Eichenhof"));
    db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                "values (2, 40000, '40000', 'Heizung', 1, 0, 0, 0)"));
    bewohner(100200, {2008, 4, 1}, {}, true, {99, 999, 99, 99}, 2);
    gebuehr(100200, 99, QDate(2011, 5, 1), 2);
    // A tenant who came without shares in the run and whose share row is gone.
    konto(1, 100500, 2, {2011, 1, 1}, {});
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, ID, BNAME, VBEGINN, VENDE, BNWG) "
                                "values (1, 100500, 5, 100500, 'Mieter', '2011-01-01', null, 'J')"));
    db().execute(QStringLiteral("delete from ANTEILE where ONR=1 and KNR=100500"));
    gebuehr(100500, 7, QDate(2011, 3, 1));

    const auto r = HV::HeizkostenVerteilen(db(), abrechnung());
    ASSERT_EQ(r.size(), 5u);
    const struct {
        int knr;
        double nwg, heizk;
    } faelle[] = {
        {100100, 0, 810.00}, {100200, 35.5, 499.83}, {100300, 0, 102.77}, {100301, 0, 112.90}, {100500, 7, 7},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.knr);
        EXPECT_EQ(spalte(f.knr, QStringLiteral("NWG")), f.nwg);
        EXPECT_NEAR(spalte(f.knr, QStringLiteral("HEIZK")), f.heizk, 1e-9);
        const auto it = std::find_if(r.begin(), r.end(), [&](const HV::Heizanteile& a) { return a.knr == f.knr; });
        ASSERT_NE(it, r.end());
        EXPECT_NEAR(it->heizk, f.heizk, 1e-9);
    }
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(spalte(100500, QStringLiteral("H%1").arg(i)), 0) << i;
    // The other house was not distributed.
    EXPECT_EQ(spalte(100200, QStringLiteral("HEIZK"), 2), 33);
}

TEST_F(HeizkostenverteilungDb, AKeyWithTotalZeroGivesNothingAndCostsNoDivision)
{
    HV::Abrechnung a = abrechnung();
    a.schluessel[1].gesamt = 0;
    a.schluessel[4] = HV::Schluessel{}; // cold-water box without selection
    HV::HeizkostenVerteilen(db(), a);
    for (int knr : {100100, 100200, 100300, 100301}) {
        SCOPED_TRACE(knr);
        EXPECT_EQ(spalte(knr, QStringLiteral("H2")), 0);
        EXPECT_EQ(spalte(knr, QStringLiteral("ZF2")), 0);
        EXPECT_EQ(spalte(knr, QStringLiteral("H5")), 0);
        EXPECT_EQ(spalte(knr, QStringLiteral("ZF5")), 0);
    }
    EXPECT_EQ(spalte(100100, QStringLiteral("HEIZK")), 150 + 60 + 140);
}

TEST_F(HeizkostenverteilungDb, AnOwnersAssociationDistributesOverTheOwners)
{
    haus(2, 1, QStringLiteral("Eichenhof"));
    auto eigentuemer = [&](int knr, QDate b, QDate e, double m2) {
        konto(2, knr, 2, b, e);
        db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR, EIGENNUTZER, EZBEGINN, EZENDE, ENWG) "
                                    "values (2, :K, :E, :K, 1, 'N', :B, :V, 'N')"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("E"), (knr - 200000) / 100}, {QStringLiteral("B"), b},
                      {QStringLiteral("V"), e.isValid() ? QVariant(e) : QVariant(QMetaType(QMetaType::QDate))}});
        anteile(2, knr, {m2, 0, 0, 0}, kLauf, 50, 56, 57, 55);
    };
    eigentuemer(200101, QDate(2000, 1, 1), QDate(2011, 6, 30), 60);
    eigentuemer(200100, QDate(2011, 7, 1), QDate(), 60);
    eigentuemer(200200, QDate(2000, 1, 1), QDate(), 40);
    eigentuemer(200300, QDate(2012, 1, 1), QDate(), 40); // after the period
    // A tenant of the same house is not an owner.
    bewohner(100100, {2005, 1, 1}, {}, false, {50, 0, 0, 0}, 2);
    HV::Abrechnung a = abrechnung();
    a.onr = 2;
    a.bewohnerseite = false;
    a.schluessel = {HV::Schluessel{50, 1, 100}, HV::Schluessel{}, HV::Schluessel{50, 1, 100}, HV::Schluessel{}, HV::Schluessel{}};
    const auto r = HV::HeizkostenVerteilen(db(), a);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].knr, 200100);
    EXPECT_EQ(r[2].knr, 200200);
    const double sp = HV::gradtagSumme(a.von, a.bis, a.von, a.bis);
    EXPECT_NEAR(spalte(200100, QStringLiteral("H1"), 2), 60 * HV::Zeitanteil(QDate(2011, 7, 1), {}, a.von, a.bis, sp).gradtage * 300 / 100, 1e-4);
    EXPECT_NEAR(spalte(200101, QStringLiteral("ZF1"), 2), 0.58333, 5e-5);
    EXPECT_EQ(spalte(200200, QStringLiteral("HEIZK"), 2), 40 * 3 + 40 * 1.2);
    EXPECT_EQ(spalte(200300, QStringLiteral("HEIZK"), 2), 33);
    EXPECT_EQ(wert(QStringLiteral("select HEIZK from ANTEILE where ONR=2 and KNR=100100")).toDouble(), 33);
}

// ---------------------------------------------------------------------------
// The heated area

TEST(Heizkostenverteilung, AreaKeysAreFoundByTheirText)
{
    struct Case {
        const char* text;
        bool flaeche;
    } cases[] = {
        {" 1 - Wohnfläche (m²) Bew.", true}, // by its unit: "ä" is not upper-cased
        {" 1 - WOHNFLÄCHE (m) Bew.", true},
        {" 3 - Heizfläche (qm) Bew.", true},
        {" 7 - Heizung (Zähler) Bew.", false},
        {"12 - Wohnflaeche (m3) Bew.", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HV::nenntFlaeche(QString::fromUtf8(c.text)), c.flaeche) << c.text;
}

TEST_F(HeizkostenverteilungDb, TheHeatedAreaSumsTheCurrentTenantsOfTheChosenKey)
{
    db().execute(QStringLiteral("update ANTEILE set S3=100 where ONR=1"));
    const HV::Schluesselbox zaehler{6, QStringLiteral(" 7 - Heizung (Zähler) Bew.")};
    const HV::Schluesselbox flaeche{0, QStringLiteral(" 1 - Wohnfläche (m²) Bew.")};
    const HV::Schluesselbox andere{2, QStringLiteral(" 3 - Sonstiges (Stk) Bew.")};
    // Only the current tenants (100100, 100200, 100300): 50 + 30 + 20.
    EXPECT_EQ(HV::HeizflaecheErmitteln(db(), 1, true, flaeche, zaehler), 100);
    EXPECT_EQ(HV::HeizflaecheErmitteln(db(), 1, true, zaehler, flaeche), 100);
    EXPECT_EQ(HV::HeizflaecheErmitteln(db(), 1, true, andere, zaehler), 300); // no area named: the base key
    EXPECT_EQ(HV::HeizflaecheErmitteln(db(), 1, true, {}, zaehler), 0);
    EXPECT_EQ(HV::HeizflaecheErmitteln(db(), 1, true, {}, flaeche), 100);
}

}
}
