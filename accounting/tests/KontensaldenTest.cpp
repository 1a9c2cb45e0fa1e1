#include "accounting/Kontensalden.h"
#include "accounting/tests/BuchungsFixture.h"

using namespace domv;
using domv::test::BuchungsTest;

namespace {

class KontensaldenTest : public BuchungsTest {
protected:
    std::unique_ptr<Kontensalden> k;
    const QDate von{2024, 1, 1};
    const QDate bis{2024, 12, 31};
    void SetUp() override
    {
        BuchungsTest::SetUp();
        k = std::make_unique<Kontensalden>(db);
        k->AbrUstSaetze = {0.0, 19.0, 7.0, 0.0, 0.0, 0.0, 0.0};
    }
    void TearDown() override
    {
        k.reset();
        BuchungsTest::TearDown();
    }
    int kosten(double betrag, double mwst, const QDate& datum, bool nichtUmlegen = false)
    {
        Buchungszeile z{.ONR = kHaus, .KSoll = kAufwand, .KHaben = kBankKonto, .KlasseSoll = 1, .KlasseHaben = 20,
                        .Datum = datum, .WDatum = datum, .Mwst = mwst, .Betrag = betrag, .Text = QStringLiteral("Kosten"),
                        .NichtUmlegen = nichtUmlegen};
        return r->InsertBuchung(z);
    }
};

TEST_F(KontensaldenTest, AccountWithoutPostingsGivesZeroEverywhere)
{
    double netto = 1.0;
    EXPECT_EQ(k->GetKontoSaldo(kHaus, kAufwand, von, bis, true, netto), 0.0);
    EXPECT_EQ(netto, 0.0);
    std::array<double, 7> satz{}, nettoSatz{};
    netto = 1.0;
    EXPECT_EQ(k->GetKontoSaldoUst(kHaus, kAufwand, von, bis, true, netto, satz, nettoSatz), 0.0);
    EXPECT_EQ(netto, 0.0);
    EXPECT_EQ(k->GetKontoSaldoUstSatz(1), -1);
    netto = 1.0;
    EXPECT_EQ(k->GetUmlageSaldo(kHaus, kAufwand, von, bis, netto), 0.0);
    EXPECT_EQ(netto, 0.0);
    EXPECT_EQ(k->GetRuecklSaldo(kHaus, kAufwand, bis, 27, true), 0.0);
}

TEST_F(KontensaldenTest, BalanceCountsBothDatesAndTakesVatOut)
{
    kosten(119.0, 19.0, von);
    kosten(107.0, 7.0, bis);
    kosten(50.0, 0.0, bis.addDays(1));
    double netto = 0.0;
    EXPECT_DOUBLE_EQ(k->GetKontoSaldo(kHaus, kAufwand, von, bis, true, netto), 226.0);
    EXPECT_DOUBLE_EQ(netto, 200.0);
    EXPECT_DOUBLE_EQ(k->GetKontoSaldo(kHaus, kBankKonto, von, bis, true, netto), -226.0);
    // booked in the year, valued in the next: by booking date only
    Buchungszeile z{.ONR = kHaus, .KSoll = kAufwand, .KHaben = kBankKonto, .KlasseSoll = 1, .KlasseHaben = 20,
                    .Datum = bis, .WDatum = bis.addDays(3), .Betrag = 10.0};
    r->InsertBuchung(z);
    EXPECT_DOUBLE_EQ(k->GetKontoSaldo(kHaus, kAufwand, von, bis, true, netto), 226.0);
    EXPECT_DOUBLE_EQ(k->GetKontoSaldo(kHaus, kAufwand, von, bis, false, netto), 236.0);
}

TEST_F(KontensaldenTest, VatSplitFillsOnlyKnownRatesWithAnAmount)
{
    kosten(119.0, 19.0, QDate(2024, 2, 1));
    kosten(110.0, 10.0, QDate(2024, 2, 1));             // a rate the settlement does not know
    kosten(107.0, 7.0, QDate(2024, 2, 1));
    buchen(kBankKonto, 20, kAufwand, 1, 107.0);         // credit note: the 7 % net comes to 0
    db.execute(QStringLiteral("update BUCHUNG set MWST=7 where KHABEN=4000"));
    double netto = 0.0;
    std::array<double, 7> satz{}, nettoSatz{};
    const double saldo = k->GetKontoSaldoUst(kHaus, kAufwand, von, bis, true, netto, satz, nettoSatz);
    EXPECT_DOUBLE_EQ(saldo, 229.0);
    EXPECT_DOUBLE_EQ(netto, 200.0);
    EXPECT_DOUBLE_EQ(satz[1], 19.0);
    EXPECT_DOUBLE_EQ(nettoSatz[1], 100.0);
    EXPECT_DOUBLE_EQ(satz[2], 0.0);     // the 7 % column nets to 0
    EXPECT_DOUBLE_EQ(nettoSatz[2], 0.0);
    for (int n = 1; n <= 6; ++n) {
        const int slot = k->GetKontoSaldoUstSatz(n);
        EXPECT_TRUE(slot == -1 || slot == 1) << n;
    }
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select MWST2 from KONTOSALDO_UST(1, 4000, '2024-01-01', '2024-12-31', 'J')")).toDouble(), 10.0);
}

TEST_F(KontensaldenTest, AllocatableSumLeavesOutMarkedPostingsAndCountsNoVatAsNet)
{
    kosten(119.0, 19.0, QDate(2024, 2, 1));
    kosten(500.0, 0.0, QDate(2024, 2, 1), true);
    const int ohneMwst = kosten(30.0, 0.0, QDate(2024, 2, 1));
    db.execute(QStringLiteral("update BUCHUNG set MWST=NULL where BNR=%1").arg(ohneMwst));
    double netto = 0.0;
    EXPECT_DOUBLE_EQ(k->GetUmlageSaldo(kHaus, kAufwand, von, bis, netto), 149.0);
    EXPECT_DOUBLE_EQ(netto, 130.0);
}

TEST_F(KontensaldenTest, ReserveBalanceStopsBeforeTheDateAndAddsOpeningBalances)
{
    konto(kHaus, 27000, 27);
    const QDate stichtag(2024, 6, 30);
    buchen(kBankKonto, 20, 27000, 27, 1000.0, QDate(2024, 6, 29));  // allocation to the reserve
    buchen(kBankKonto, 20, 27000, 27, 500.0, stichtag);              // on the date: not counted
    buchen(27000, 27, kBankKonto, 20, 200.0, QDate(2024, 3, 1));     // withdrawal
    buchen(27000, 27, 98000, 30, 300.0, QDate(2023, 12, 31));        // opening balance (liability)
    EXPECT_DOUBLE_EQ(k->GetRuecklSaldo(kHaus, 27000, stichtag, 27, true), 800.0 - 300.0);
    EXPECT_DOUBLE_EQ(k->GetRuecklSaldo(kHaus, 27000, stichtag.addDays(1), 27, false), 1300.0 - 300.0);
    EXPECT_DOUBLE_EQ(k->GetRuecklSaldo(kHaus, 27000, stichtag, 22, true), -800.0 + 300.0);
}

}
