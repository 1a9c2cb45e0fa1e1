/*
 * These tests run the house statement, VAT list, balance sheet, cash journal and accruals query
 * against the booked year of the fixture and compare the result rows with sums a person can redo
 * by hand. Most of them fill a selection struct, let the report class produce rows, and then
 * search those rows by account number, because row order matters only where a test checks it.
 * Several change one selection step by step, so a later check depends on the settings left by the
 * earlier ones. Tests that need special bookings add them on top of the fixture's. The plain TEST
 * cases use no database and check date, title and total rules on values built in place.
 */
#include "accounting/BilanzSchweiz.h"
#include "accounting/Hausabrechnung.h"
#include "accounting/JournalEinAus.h"
#include "accounting/tests/AbrechnungsFixture.h"
#include "core/datamod/TU1_DM.h"

#include <QMap>
#include <QSet>
#include <tuple>

namespace domv::test {
namespace {

// Puts the booked house under every test of this group and supplies the default selection and the
// row lookups. Rows with EA 1 are income and expense lines, rows with EA 2 are the stock lines of
// the second page, and AUS tells the side.
class AbrechnungsProzeduren : public AbrechnungsTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because abrechnungsHaus() already books through db().
        AbrechnungsTest::SetUp();
        abrechnungsHaus();
    }
    // Builds the selection most tests start from: the whole year 2024 for house 1 with settlement
    // items included. Options not set here, such as wDatum, kStand, sammel and mieteNicht, keep
    // the defaults of Auswahl, and a test changes them on its copy.
    Hausabrechnung::Auswahl jahr2024(bool ist, int art = Hausabrechnung::kHausabrechnung)
    {
        Hausabrechnung::Auswahl a;
        a.art = art;
        a.haeuser = {kHaus};
        // With choice 7 the dates in von and bis apply as given, so tests may move the period
        // without touching this field. Choice 8, used further down, overrides them.
        a.zeitWahl = 7;
        a.von = QDate(2024, 1, 1);
        a.bis = QDate(2024, 12, 31);
        a.ist = ist;
        a.gn = true;
        return a;
    }
    // The house kind is passed in directly instead of being worked out by hausTyp(): 0 gives the
    // tenant side, 1 the owner side, 2 both.
    report::ReportRows abrechnung(const Hausabrechnung::Auswahl& a, int hausTyp = 2)
    {
        Hausabrechnung h(db(), QStringLiteral("€"));
        return h.abrechnungsZeilen(a, a.haeuser, hausTyp);
    }
    // The SALDO of the EA 1 rows of one side, and of one account.
    static double seite(const report::ReportRows& z, int aus)
    {
        // Stock lines are skipped, since adding a bank balance to the year's income would count
        // the same money twice.
        double s = 0;
        for (int r = 0; r < z.rowCount(); ++r)
            if (z.value(r, QStringLiteral("EA")).toInt() == 1 && z.value(r, QStringLiteral("AUS")).toInt() == aus)
                s += z.value(r, QStringLiteral("SALDO")).toDouble();
        return s;
    }
    static QVariant feld(const report::ReportRows& z, int knr, const char* feld, int ea = 1)
    {
        for (int r = 0; r < z.rowCount(); ++r)
            if (z.value(r, QStringLiteral("KNR")).toInt() == knr && z.value(r, QStringLiteral("EA")).toInt() == ea)
                return z.value(r, QString::fromLatin1(feld));
        return {};
    }
};

TEST_F(AbrechnungsProzeduren, HouseStatementIncomeAndExpensesOnBothBases)
{
    struct Fall {
        bool ist;
        double einnahmen;
        double ausgaben;
    };
    // Cash basis: 5500 + 2400 + 130 = 8030 in, 357 + 595 + 107 + 300 = 1359 out. Accrual basis
    // adds the unpaid December rent (8530 in) and the open supplier item of 357 (1716 out).
    const Fall faelle[] = {
        {true, kMieteIst + kHausgeldIst + kSonstigeEin, kHausmeisterBar + kRechnungBezahlt + kWasserBar + kVerwaltungBar},
        {false, kMieteSoll + kHausgeldSoll + kSonstigeEin,
         kHausmeisterBar + kRechnungBezahlt + kRechnungOffen + kWasserBar + kVerwaltungBar},
    };
    for (const Fall& f : faelle) {
        const report::ReportRows z = abrechnung(jahr2024(f.ist));
        EXPECT_NEAR(seite(z, 0), f.einnahmen, 0.001) << (f.ist ? "Ist" : "Soll");
        // Expenses are negative, so that the lines add up to the result.
        EXPECT_NEAR(seite(z, 1), -f.ausgaben, 0.001) << (f.ist ? "Ist" : "Soll");
        EXPECT_NEAR(feld(z, kMiete, "SEIN").toDouble(), f.ist ? kMieteIst : kMieteSoll, 0.001);
        // No stock lines without the second page; the next year's booking stays out.
        for (int r = 0; r < z.rowCount(); ++r)
            EXPECT_EQ(z.value(r, QStringLiteral("EA")).toInt(), 1);
        // The house number is shown as text padded to three digits, so house 1 reads "001".
        EXPECT_EQ(feld(z, kMiete, "ONR_TEXT").toString(), QStringLiteral("001"));
    }
}

TEST_F(AbrechnungsProzeduren, HouseStatementVatOfExpensesAndItsDeductibleShare)
{
    const report::ReportRows z = abrechnung(jahr2024(true));
    // 119 + 238 + 595 at 19 %: 152.00 VAT, all deductible; 107 at 7 %: 7.00, half of it by the house's share.
    EXPECT_NEAR(feld(z, kHausmeister, "UST_A").toDouble(), 152.0, 0.005);
    EXPECT_NEAR(feld(z, kHausmeister, "UST_AANRECH").toDouble(), 152.0, 0.005);
    EXPECT_NEAR(feld(z, kWasser, "UST_A").toDouble(), 7.0, 0.005);
    EXPECT_NEAR(feld(z, kWasser, "UST_AANRECH").toDouble(), 3.5, 0.005);
    // The administration booking has no VAT rate, and its account has a share of 0.
    EXPECT_NEAR(feld(z, kVerwaltung, "UST_AANRECH").toDouble(), 0.0, 0.005);
}

TEST_F(AbrechnungsProzeduren, HouseStatementOptionsSelectTheLines)
{
    // One selection is changed through the whole test, so each block must reset what the next one
    // should not inherit.
    Hausabrechnung::Auswahl a = jahr2024(true);
    // Tenant side only: no owner advance payments, no owner-side expense account.
    report::ReportRows z = abrechnung(a, 0);
    // isNull() is needed here: the line has to be missing, not merely zero.
    EXPECT_TRUE(feld(z, kHausgeld, "SALDO").isNull());
    EXPECT_TRUE(feld(z, kVerwaltung, "SALDO").isNull());
    EXPECT_FALSE(feld(z, kMiete, "SALDO").isNull());
    // Owner side only.
    z = abrechnung(a, 1);
    EXPECT_TRUE(feld(z, kMiete, "SALDO").isNull());
    EXPECT_TRUE(feld(z, kHausmeister, "SALDO").isNull());
    EXPECT_FALSE(feld(z, kVerwaltung, "SALDO").isNull());
    // "Mieten nicht abrechnen".
    a.mieteNicht = true;
    // Back to house kind 2, so the missing rent comes from mieteNicht alone and the owner payments
    // must still be there.
    z = abrechnung(a);
    EXPECT_TRUE(feld(z, kMiete, "SALDO").isNull());
    EXPECT_FALSE(feld(z, kHausgeld, "SALDO").isNull());
    // The second page: the bank at the end of the year, the loan as liability.
    a.mieteNicht = false;
    a.kStand = true;
    z = abrechnung(a);
    // This non-zero balance also proves that the bank row exists, which the check for 0 on the
    // next line could not do.
    EXPECT_NEAR(feld(z, kBank, "SALDO", 2).toDouble(), bankEnde2024(), 0.001);
    EXPECT_NEAR(feld(z, kBank, "SALDOGES_AP", 2).toDouble(), 0.0, 0.001);
    EXPECT_NEAR(feld(z, kDarlehen, "SALDO", 2).toDouble(), -10000.0, 0.001);
    // The loan keeps its negative sign and is placed on the expense side, which marks it as a
    // liability.
    EXPECT_EQ(feld(z, kDarlehen, "AUS", 2).toInt(), 1);
    // On accrual basis there is no second page, whatever the check box holds.
    a.ist = false;
    // kStand is still true from the block above, so only the change of basis can remove the stock
    // lines.
    z = abrechnung(a);
    EXPECT_TRUE(feld(z, kBank, "SALDO", 2).isNull());
}

TEST_F(AbrechnungsProzeduren, StockLinesCarryTheBalanceBeforeThePeriodAndItsMoneyInAndOut)
{
    // The bank's money in (debits) and out (credits) of the fixture: to 30 June
    // 6 rents, 6 service charges in, the caretaker twice and the water out; after
    // it 5 rents, 6 service charges, 50 and 80 in, the administration and the
    // supplier's invoice out. The 2025 booking stays out of every period.
    struct Fall {
        // In each case anfang + soll - haben = ende. For the second half-year: 3736 + 3830 - 895 =
        // 6671. Its opening balance is the closing balance of the first half, and its closing
        // balance is that of the full year.
        QDate von, bis;
        double anfang, soll, haben, ende;
    } faelle[] = {
        {QDate(2024, 1, 1), QDate(2024, 12, 31), 0.0, 8030.0, 1359.0, 6671.0},
        {QDate(2024, 1, 1), QDate(2024, 6, 30), 0.0, 4200.0, 464.0, 3736.0},
        {QDate(2024, 7, 1), QDate(2024, 12, 31), 3736.0, 3830.0, 895.0, 6671.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.von.toString(Qt::ISODate).toStdString());
        Hausabrechnung::Auswahl a = jahr2024(true);
        a.von = f.von;
        a.bis = f.bis;
        a.kStand = true;
        const report::ReportRows z = abrechnung(a);
        EXPECT_NEAR(feld(z, kBank, "SALDOGES_AP", 2).toDouble(), f.anfang, 0.001);
        // On stock lines the columns read the other way round from what their names suggest: SAUS
        // holds the debits, which for a bank is money in, and SEIN the credits, money out.
        EXPECT_NEAR(feld(z, kBank, "SAUS", 2).toDouble(), f.soll, 0.001);
        EXPECT_NEAR(feld(z, kBank, "SEIN", 2).toDouble(), f.haben, 0.001);
        EXPECT_NEAR(feld(z, kBank, "SALDO", 2).toDouble(), f.ende, 0.001);
        EXPECT_NEAR(feld(z, kBank, "SALDOGES_EK", 2).toDouble(), f.ende, 0.001);
        // The loan was booked before every period: balance only, no movement.
        EXPECT_NEAR(feld(z, kDarlehen, "SALDOGES_AP", 2).toDouble(), -10000.0, 0.001);
        EXPECT_NEAR(feld(z, kDarlehen, "SAUS", 2).toDouble() + feld(z, kDarlehen, "SEIN", 2).toDouble(), 0.0, 0.001);
        EXPECT_NEAR(feld(z, kDarlehen, "SALDO", 2).toDouble(), -10000.0, 0.001);
    }
}

TEST_F(AbrechnungsProzeduren, CashBasisCountsPaidPartsAndRefundsOnTheirAccounts)
{
    // A payment of 300 with parts (200 rent, 100 other income): the parts count,
    // not the item account it names; a refund of 40 from the bank counts against
    // the rent. Both date bases see the same, as the value date is the booking date.
    const int teilzahlung = buchen(kHaus, kBank, kHaus, kMieter, 300.0, QDate(2024, 2, 10), {},
                                   {{QStringLiteral("KNROP"), kMiete}}, QStringLiteral("Zahlung"));
    // Each part gets its own NR, 9001 and 9002, and is tied to the payment by BNR.
    int nr = 9000;
    for (const auto& [knr, betrag] : {std::pair{kMiete, 200.0}, std::pair{kSonstige, 100.0}})
        db().execute(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG) values (:N, :B, :K, :BT)"),
                     {{QStringLiteral("N"), ++nr}, {QStringLiteral("B"), teilzahlung}, {QStringLiteral("K"), knr},
                      {QStringLiteral("BT"), betrag}});
    buchen(kHaus, kMieter, kHaus, kBank, 40.0, QDate(2024, 4, 1), {}, {{QStringLiteral("KNROP"), kMiete}},
           QStringLiteral("Erstattung"));
    db().commitRetaining();
    for (const char* wdatum : {"N", "J"}) {
        SCOPED_TRACE(wdatum);
        // Reads the procedure directly instead of through Hausabrechnung, so a failure here points
        // to the SQL side. Expenses come back negative.
        Query q(db(), QStringLiteral("select KNR, sum(BETRAG) from BUCHUNGEN_EA(1, '2024-01-01', '2024-12-31', :W, 'J', 'J') "
                                     "group by KNR"));
        q.bind(QStringLiteral("W"), QString::fromLatin1(wdatum));
        q.exec();
        QMap<int, double> summe;
        while (q.next())
            summe[q.value(0).toInt()] = q.value(1).toDouble();
        // 5500 + 200 - 40 = 5660. If the whole payment went to the account named in KNROP, this
        // would be 5760 and the other income would stay at 130 instead of 230.
        EXPECT_NEAR(summe.value(kMiete), kMieteIst + 200.0 - 40.0, 0.001);
        EXPECT_NEAR(summe.value(kSonstige), kSonstigeEin + 100.0, 0.001);
        // 357 + 595 = 952: the supplier item counts because it was paid in November, while the
        // open one of 357 does not.
        EXPECT_NEAR(summe.value(kHausmeister), -(kHausmeisterBar + kRechnungBezahlt), 0.001);
    }
}

TEST_F(AbrechnungsProzeduren, CreditsAndArrearsOnlyWhenAsked)
{
    // A settlement arrears of the tenant, debited and paid in 2024.
    const int gn = buchen(kHaus, kMieter, kHaus, kMiete, 90.0, QDate(2024, 3, 1), {}, {{QStringLiteral("GN"), 1}});
    // Only the debit position carries GN = 1; the payment refers to it through OPNR. On cash basis
    // the payment must therefore be left out because of the item it settles.
    zahlung(kMieter, kMiete, gn, 90.0, QDate(2024, 3, 10));
    Hausabrechnung::Auswahl a = jahr2024(true);
    // 5500 + 90 = 5590 with settlement items, and 5500 once gn is off.
    EXPECT_NEAR(feld(abrechnung(a), kMiete, "SALDO").toDouble(), kMieteIst + 90.0, 0.001);
    a.gn = false;
    EXPECT_NEAR(feld(abrechnung(a), kMiete, "SALDO").toDouble(), kMieteIst, 0.001);
    // gn stays false, so the accrual figure is the plain 6000 without the debited 90.
    a.ist = false;
    EXPECT_NEAR(feld(abrechnung(a), kMiete, "SALDO").toDouble(), kMieteSoll, 0.001);
}

TEST_F(AbrechnungsProzeduren, ValueDateMovesAReceiptIntoTheNextYear)
{
    const int bnr = buchen(kHaus, kBank, kHaus, kSonstige, 70.0, QDate(2024, 12, 30));
    // buchen() writes the same date to DATUM and WDATUM, so the value date has to be moved
    // afterwards.
    db().execute(QStringLiteral("update BUCHUNG set WDATUM = '2025-01-02' where BNR = :B"), {{QStringLiteral("B"), bnr}});
    Hausabrechnung::Auswahl a = jahr2024(true);
    // By booking date the receipt belongs to 2024: 130 + 70 = 200. By value date 2024 falls back
    // to 130 and the 70 appears in 2025.
    EXPECT_NEAR(feld(abrechnung(a), kSonstige, "SALDO").toDouble(), kSonstigeEin + 70.0, 0.001);
    a.wDatum = true;
    EXPECT_NEAR(feld(abrechnung(a), kSonstige, "SALDO").toDouble(), kSonstigeEin, 0.001);
    a.von = QDate(2025, 1, 1);
    a.bis = QDate(2025, 12, 31);
    EXPECT_NEAR(feld(abrechnung(a), kSonstige, "SALDO").toDouble(), 70.0, 0.001);
    // The rent payments by value date stay in their months.
    a.von = QDate(2024, 1, 1);
    a.bis = QDate(2024, 12, 31);
    EXPECT_NEAR(feld(abrechnung(a), kMiete, "SALDO").toDouble(), kMieteIst, 0.001);
}

TEST_F(AbrechnungsProzeduren, CollectiveStatementTakesOnlyTheChosenHouses)
{
    // Houses 2 and 3 each with one receipt; houses 1 and 3 chosen, 2 lies between them.
    for (int onr : {2, 3}) {
        // The bank account number and the income account repeat in every house, so rows can be
        // told apart only by ONR. The receipts are 2000 for house 2 and 3000 for house 3.
        haus(onr, QStringLiteral("Haus %1").arg(onr));
        bank(onr, onr, kBank, 0, QStringLiteral("Bank %1").arg(onr));
        konto(onr, kSonstige, QStringLiteral("Sonstige"), 19);
        buchen(onr, kBank, onr, kSonstige, 1000.0 * onr, QDate(2024, 4, 1));
    }
    Hausabrechnung::Auswahl a = jahr2024(true);
    a.sammel = true;
    a.haeuser = {kHaus, 3};
    Hausabrechnung h(db(), QStringLiteral("€"));
    const report::ReportRows z = h.abrechnungsZeilen(a, a.haeuser, 2);
    QSet<int> haeuser;
    for (int r = 0; r < z.rowCount(); ++r)
        haeuser.insert(z.value(r, QStringLiteral("ONR")).toInt());
    // A selection by range from the lowest to the highest number would also bring in house 2,
    // which this comparison of sets catches.
    EXPECT_EQ(haeuser, (QSet<int>{kHaus, 3}));
    // 8030 + 3000 = 11030; with house 2 it would be 13030.
    EXPECT_NEAR(seite(z, 0), kMieteIst + kHausgeldIst + kSonstigeEin + 3000.0, 0.001);
}

TEST_F(AbrechnungsProzeduren, VatListVatPerRateIsNetTimesRate)
{
    for (bool ist : {true, false}) {
        Hausabrechnung h(db(), QStringLiteral("€"));
        const report::ReportRows z = h.ustZeilen(jahr2024(ist, Hausabrechnung::kUstListe), {kHaus});
        // Stops the test on an empty list, as the checks inside the loop would otherwise never
        // run.
        ASSERT_GT(z.rowCount(), 0);
        double brutto19 = 0, ust19 = 0, anrechenbar7 = 0;
        for (int r = 0; r < z.rowCount(); ++r) {
            const double satz = z.value(r, QStringLiteral("UST_PROZ")).toDouble();
            const double netto = z.value(r, QStringLiteral("NETTO")).toDouble();
            const double ust = z.value(r, QStringLiteral("UST")).toDouble();
            // The tolerance of one cent leaves room for rounding of net and VAT, whereas net plus
            // VAT must meet the gross amount more closely.
            EXPECT_NEAR(ust, netto * satz / 100, 0.01) << satz;
            EXPECT_NEAR(netto + ust, z.value(r, QStringLiteral("BRUTTO")).toDouble(), 0.001);
            // Amounts are collected over all matching rows, so the test does not depend on how
            // many rows a rate is split into.
            if (satz == 19 && z.value(r, QStringLiteral("AUS")).toInt() == 1) {
                brutto19 += z.value(r, QStringLiteral("BRUTTO")).toDouble();
                ust19 += ust;
            }
            if (satz == 7)
                anrechenbar7 += z.value(r, QStringLiteral("UST_ANRECH")).toDouble();
        }
        const double erwartet = kHausmeisterBar + kRechnungBezahlt + (ist ? 0 : kRechnungOffen);
        EXPECT_NEAR(brutto19, erwartet, 0.001);
        // VAT contained in a gross amount: 952 - 952 / 1.19 = 152 on cash basis, 1309 - 1309 /
        // 1.19 = 209 with the open item.
        EXPECT_NEAR(ust19, erwartet - erwartet / 1.19, 0.01);
        // Water is the only booking at 7 %: 107 gross holds 7 of VAT, and the house's share of 50
        // % leaves 3.50.
        EXPECT_NEAR(anrechenbar7, 3.5, 0.005);
    }
    // The collective list sums the rates over the houses.
    Hausabrechnung::Auswahl a = jahr2024(true, Hausabrechnung::kUstListe);
    a.sammel = true;
    Hausabrechnung h(db(), QStringLiteral("€"));
    // Net at 19 % is 952 / 1.19 = 800, and its VAT of 152 is fully deductible.
    const report::ReportRows s = h.ustZeilen(a, {kHaus});
    bool gefunden = false;
    for (int r = 0; r < s.rowCount(); ++r)
        if (s.value(r, QStringLiteral("AUS")).toInt() == 1 && s.value(r, QStringLiteral("UST_PROZ")).toDouble() == 19) {
            gefunden = true;
            EXPECT_NEAR(s.value(r, QStringLiteral("NETTO")).toDouble(), 800.0, 0.005);
            EXPECT_NEAR(s.value(r, QStringLiteral("UST_ANRECH")).toDouble(), 152.0, 0.005);
        }
    // Without this flag the test would pass even if the list had no expense row at 19 %.
    EXPECT_TRUE(gefunden);
}

TEST_F(AbrechnungsProzeduren, BalanceSheetCountsTheBookingOfTheBalanceDate)
{
    struct Fall {
        QDate stichtag;
        double bank;
    };
    // The receipt of 80 is dated 31 December, so the bank stands at 6671 on that day and at 6591
    // the day before.
    const Fall faelle[] = {{QDate(2024, 12, 31), bankEnde2024()}, {QDate(2024, 12, 30), bankEnde2024() - 80.0}};
    for (const Fall& f : faelle) {
        const report::ReportRows z = BilanzSchweiz::zeilen(db(), kHaus, f.stichtag);
        double bank = 0, darlehen = 0;
        QString klasseDarlehen, art;
        for (int r = 0; r < z.rowCount(); ++r) {
            if (z.value(r, QStringLiteral("KNR")).toInt() == kBank) {
                bank = z.value(r, QStringLiteral("STAND")).toDouble();
                EXPECT_EQ(z.value(r, QStringLiteral("KLASSE")).toString(), QStringLiteral("Aktiven"));
            }
            if (z.value(r, QStringLiteral("KNR")).toInt() == kDarlehen) {
                darlehen = z.value(r, QStringLiteral("STAND")).toDouble();
                klasseDarlehen = z.value(r, QStringLiteral("KLASSE")).toString();
                art = z.value(r, QStringLiteral("ART")).toString();
            }
        }
        EXPECT_NEAR(bank, f.bank, 0.001) << f.stichtag.toString().toStdString();
        // The loan was booked as -10000, but the balance sheet shows it as a positive amount; the
        // class Passiven carries the meaning of the sign.
        EXPECT_NEAR(darlehen, 10000.0, 0.001);
        EXPECT_EQ(klasseDarlehen, QStringLiteral("Passiven"));
        EXPECT_EQ(art, QStringLiteral("Hypothek"));
        // Assets come first.
        EXPECT_EQ(z.value(0, QStringLiteral("KLASSE")).toString(), QStringLiteral("Aktiven"));
    }
    // House 0 stands for every house.
    haus(2, QStringLiteral("Zweites Haus"));
    // A different account number, 1810, keeps this bank apart from the 1800 of house 1 when all
    // houses are listed together.
    bank(2, 2, 1810, 0, QStringLiteral("Kasse 2"));
    buchen(2, 1810, 2, 5000, 25.0, QDate(2024, 1, 1));
    const report::ReportRows alle = BilanzSchweiz::zeilen(db(), 0, QDate(2024, 12, 31));
    const BilanzSchweiz::Summen s = BilanzSchweiz::summen(alle);
    // 6671 + 25 = 6696. The loan of house 1 remains the only liability.
    EXPECT_NEAR(s.aktiven, bankEnde2024() + 25.0, 0.001);
    EXPECT_NEAR(s.passiven, 10000.0, 0.001);
}

TEST_F(AbrechnungsProzeduren, BalanceSheetTotalsTakeOnlyExactAssetsAsAssets)
{
    report::ReportRows z({QStringLiteral("KLASSE"), QStringLiteral("STAND")});
    const struct {
        const char* klasse;
        double stand;
    } zeilen[] = {{"Aktiven", 100}, {"Passiven", 40}, {"aktiven", 7}, {"Aktiva", 3}, {"", 1}};
    for (const auto& r : zeilen)
        z.append({QString::fromUtf8(r.klasse), r.stand});
    const BilanzSchweiz::Summen s = BilanzSchweiz::summen(z);
    EXPECT_DOUBLE_EQ(s.aktiven, 100);
    // 40 + 7 + 3 + 1 = 51: whatever is not spelled exactly "Aktiven", including other case and an
    // empty class, is added to the liabilities.
    EXPECT_DOUBLE_EQ(s.passiven, 51);
    // The text is compared in full, so the blanks between and after the totals and the German
    // number format are part of the expectation.
    EXPECT_EQ(BilanzSchweiz::statusText(s, QStringLiteral("€")),
              QStringLiteral("Summe Aktiven: 100,00 €   Summe Passiven: 51,00 €      "));
    // The entry for all houses gives 0, the number zeilen() takes as every house; any other entry
    // is read by its leading digits, with zeros dropped.
    EXPECT_EQ(BilanzSchweiz::haus(QStringLiteral("<Alle Häuser>")), 0);
    EXPECT_EQ(BilanzSchweiz::haus(QStringLiteral("007  Lindenhof")), 7);
}

TEST_F(AbrechnungsProzeduren, JournalRowsOnCashBasisInTheChosenOrder)
{
    JournalEinAus::Auswahl a;
    a.onr = kHaus;
    // Income and expense accounts have separate ranges with both ends included: here just 5000 for
    // receipts, and 4000 to 4200 for expenses.
    a.eVon = kSonstige;
    a.eBis = kSonstige;
    a.aVon = kHausmeister;
    a.aBis = kVerwaltung;
    a.von = QDate(2024, 1, 1);
    a.bis = QDate(2024, 12, 31);
    a.nachKonten = true;
    a.sortierung = JournalEinAus::kBetrag;
    const report::ReportRows z = JournalEinAus::zeilen(db(), a);
    // Receipts 50 and 80; expenses 119, 238, 595 (the paid supplier item), 107, 300; the open item stays out.
    ASSERT_EQ(z.rowCount(), 7);
    // Tuples compare from left to right, which is exactly the expected order: side, account,
    // amount, date. The start value lies below any row because its side is -1. The 107 on account
    // 4100 may thus follow the 595 on account 4000.
    std::tuple<int, int, double, QDate> vorher{-1, -1, -1e9, QDate()};
    for (int r = 0; r < z.rowCount(); ++r) {
        const std::tuple<int, int, double, QDate> jetzt{z.value(r, QStringLiteral("AUSGABE")).toInt(),
                                                         z.value(r, QStringLiteral("GROUPKNR")).toInt(),
                                                         z.value(r, QStringLiteral("BETRAG")).toDouble(),
                                                         z.value(r, QStringLiteral("DATUM")).toDate()};
        // Less-or-equal lets rows with equal keys stand next to each other.
        EXPECT_LE(vorher, jetzt) << r;
        vorher = jetzt;
    }
    const JournalEinAus::Summen s = JournalEinAus::summieren(z);
    EXPECT_NEAR(s.einBrutto, kSonstigeEin, 0.001);
    EXPECT_NEAR(s.ausBrutto, kHausmeisterBar + kRechnungBezahlt + kWasserBar + kVerwaltungBar, 0.001);
    EXPECT_NEAR(s.ausUst(), 152.0 + 7.0, 0.005);
    // Receipts only.
    a.seite = JournalEinAus::kEinnahmen;
    // Only the two receipts of 50 and 80 remain, although the expense range is still set in the
    // selection.
    EXPECT_EQ(JournalEinAus::zeilen(db(), a).rowCount(), 2);
}

TEST(JournalSummen, NetIsGrossLessTheRateWhereOneIsGiven)
{
    struct Fall {
        int ausgabe;
        double betrag;
        QVariant mwst;
        double netto;
    };
    // 119 / 1.19 and 107 / 1.07 both give 100. A missing rate and a rate of 0 both leave net equal
    // to gross, so VAT is 0.
    const Fall faelle[] = {{0, 119.0, 19.0, 100.0}, {0, 50.0, QVariant(), 50.0}, {1, 107.0, 7.0, 100.0}, {1, 30.0, 0.0, 30.0}};
    for (const Fall& f : faelle) {
        report::ReportRows z({QStringLiteral("AUSGABE"), QStringLiteral("BETRAG"), QStringLiteral("MWST")});
        z.append({f.ausgabe, f.betrag, f.mwst});
        const JournalEinAus::Summen s = JournalEinAus::summieren(z);
        const double netto = f.ausgabe ? s.ausNetto : s.einNetto;
        const double ust = f.ausgabe ? s.ausUst() : s.einUst();
        EXPECT_NEAR(netto, f.netto, 1e-9) << f.betrag;
        EXPECT_NEAR(ust, f.betrag - f.netto, 1e-9) << f.betrag;
    }
}

TEST(HausabrechnungRegeln, PeriodsTitlesAndHouseKinds)
{
    QDate von, bis;
    // Quarters count from 1, and the last day follows the length of the month: 30 September here,
    // 31 March for the first quarter.
    Hausabrechnung::quartal(3, 2024, von, bis);
    EXPECT_EQ(von, QDate(2024, 7, 1));
    EXPECT_EQ(bis, QDate(2024, 9, 30));
    Hausabrechnung::quartal(1, 2024, von, bis);
    EXPECT_EQ(bis, QDate(2024, 3, 31));

    Hausabrechnung::Auswahl a;
    a.zeitWahl = 8;
    a.von = QDate(2024, 1, 1);
    a.bis = QDate(2024, 12, 31);
    // Choice 8 ignores the dates held in the selection and returns a fixed, very wide range.
    Hausabrechnung::zeitraum(a, von, bis);
    EXPECT_EQ(von, QDate(1899, 12, 30));
    EXPECT_EQ(bis, QDate(9998, 12, 31));
    EXPECT_EQ(Hausabrechnung::zeitraumText(a), QStringLiteral("Zeitraum: Gesamter Zeitraum"));
    a.zeitWahl = 1;
    a.zeitWahlText = QStringLiteral("Aktuelles Jahr");
    a.wDatum = true;
    // The name of the chosen period comes first, then both dates, and the suffix appears because
    // wDatum is set.
    EXPECT_EQ(Hausabrechnung::zeitraumText(a), QStringLiteral("Aktuelles Jahr 01.01.2024 bis 31.12.2024 (W-Datum)"));

    // IS_HAUSTYP of a rental and owners' house by "Bei Miet && WEG:".
    struct Fall {
        int art, bsonst, mietWEG, typ;
    };
    // mietWEG decides only when art is 0 and the house is of the mixed kind 2. With art 1 the kind
    // stays 2, and a house of kind 0 or 1 keeps its kind even when the other side is asked for.
    const Fall faelle[] = {{0, 2, Hausabrechnung::kNurBew, 0}, {0, 2, Hausabrechnung::kNurEig, 1}, {0, 2, Hausabrechnung::kBeide, 2},
                           {1, 2, Hausabrechnung::kNurBew, 2}, {0, 0, Hausabrechnung::kNurEig, 0}, {0, 1, Hausabrechnung::kNurBew, 1}};
    for (const Fall& f : faelle) {
        a.art = f.art;
        a.mietWEG = f.mietWEG;
        EXPECT_EQ(Hausabrechnung::hausTyp(a, f.bsonst), f.typ) << f.art << f.bsonst << f.mietWEG;
    }

    // Titles: the basis for the house statement and the VAT list, the collective title replaces it.
    a = {};
    // A freshly reset selection means a house statement on cash basis, as the title shows.
    EXPECT_EQ(Hausabrechnung::titel(a, Hausabrechnung::basisTitel(a, false), 7),
              QStringLiteral("Hausabrechnung (Ist-Buchhaltung) Haus 7"));
    a.art = Hausabrechnung::kEARechnung;
    // For this kind of statement the title does not name the basis.
    EXPECT_EQ(Hausabrechnung::titel(a, Hausabrechnung::basisTitel(a, false), 7), QStringLiteral("Einnahme/Überschussrechnung Haus 7"));
    a.sammel = true;
    a.titel = QStringLiteral("Verwaltung Nord");
    // Once sammel is set, the given title stands alone, without statement kind or house number.
    EXPECT_EQ(Hausabrechnung::titel(a, Hausabrechnung::basisTitel(a, false), 0), QStringLiteral("Verwaltung Nord"));
}

TEST(HausabrechnungRegeln, SecondPageTotalsSplitTheResultFromTheStock)
{
    report::ReportRows z({QStringLiteral("EA"), QStringLiteral("SALDO")});
    z.append({1, 1500.0});
    z.append({1, -265.5});
    z.append({2, 1000.0});
    QString e1, e2;
    // EA 1 rows go into the first text, 1500 - 265.50 = 1234.50, and EA 2 rows into the second, so
    // the stock never changes the result.
    Hausabrechnung::summen(z, QStringLiteral("€"), e1, e2);
    EXPECT_EQ(e1, QStringLiteral("1.234,50 €"));
    EXPECT_EQ(e2, QStringLiteral("1.000,00 €"));
}

}
}

namespace domv::test {
namespace {

// Uses the same booked house as above for the accruals query, which is opened directly as a
// dataset and not through a report class.
class AbgrenzungsListe : public AbrechnungsTest {
protected:
    void SetUp() override
    {
        AbrechnungsTest::SetUp();
        abrechnungsHaus();
    }
};

// A receipt booked in December with its value date in January is an accrual of
// the year; the account columns show number and name of the debit house's account.
TEST_F(AbgrenzungsListe, AccrualsOfTheYearWithTheirAccountTexts)
{
    const int bnr = buchen(kHaus, kBank, kHaus, kSonstige, 70.0, QDate(2024, 12, 30));
    db().execute(QStringLiteral("update BUCHUNG set WDATUM = '2025-01-02' where BNR = :B"), {{QStringLiteral("B"), bnr}});
    TU1_DM u1(db());
    // q refers to the query inside u1, so u1 has to live as long as q is used.
    Dataset& q = u1.RAPIBQuery;
    // The query has numbered parameters for house and date, and every one must be set before
    // open(). All houses get the same number and all dates the last day of the year.
    for (int i = 1; i <= 4; ++i)
        q.setParam(QStringLiteral("ONR%1").arg(i), kHaus);
    for (int i = 1; i <= 8; ++i)
        q.setParam(QStringLiteral("DT%1").arg(i), QDate(2024, 12, 31));
    q.open();
    // The fixture's own bookings have equal booking and value dates, so only the moved receipt
    // crosses the year end. The assert also protects the reads of row 0 below.
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.value(0, QStringLiteral("BNR")).toInt(), bnr);
    // Booked as +70, the receipt is listed with a negative amount.
    EXPECT_DOUBLE_EQ(q.value(0, QStringLiteral("BETRAG")).toDouble(), -70.0);
    EXPECT_EQ(q.text(0, QStringLiteral("KSTRSOLL")), QStringLiteral("1800 Sparkasse"));
    EXPECT_EQ(q.text(0, QStringLiteral("KSTRHABEN")), QStringLiteral("5000 Sonstige Einnahmen"));
    q.close();
}

}
}
