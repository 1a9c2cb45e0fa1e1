/*
 * Runs the receipt queries against a test database filled with a few houses, one bank, an owner
 * and a tenant. Debits are posted through the real booking routines rather than inserted by hand,
 * then read back as open items and compared by posting number. Each test commits its postings
 * before querying. The statement number and sheet are read, saved and read again for one bank.
 */
#include "accounting/Buchungsroutinen.h"
#include "accounting/tests/AccountingFixture.h"
#include "core/TVars.h"
#include "receivables/Zahlungseingang.h"

namespace domv::test {
namespace {

// Houses 1 and 2 use bank 1, house 3 does not; owner person 7 holds a unit in
// each; a tenant of house 1 has debits in March, January and February.
class ZahlungseingangDB : public AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        for (int onr = 1; onr <= 3; ++onr)
            haus(onr, QStringLiteral("Haus %1").arg(onr));
        bank(1, 1, 1800, 0, QStringLiteral("Sparkasse"));
        konto(2, 1800, QStringLiteral("Sparkasse"), 20, {{QStringLiteral("BANKNR"), 1}});
        for (int onr = 1; onr <= 2; ++onr)
            db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:O, 1, 1800)"), {{QStringLiteral("O"), onr}});
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (7, 'Ernst')"));
        for (int onr = 1; onr <= 3; ++onr) {
            konto(onr, 200100, QStringLiteral("Eigentümer Ernst"), 62);
            db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, EIGNR) values (:O, 200100, 7)"), {{QStringLiteral("O"), onr}});
        }
        konto(1, 100100, QStringLiteral("Mieter Maier"), 60);
        db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, BNAME) values (1, 100100, 'Maier')"));
        // Built from db() and *Vars, so it comes after the base class set-up and is released
        // before the base class tears down.
        routinen = std::make_unique<Buchungsroutinen>(db(), *Vars);
        db().commitRetaining();
    }
    void TearDown() override
    {
        routinen.reset();
        AccountingTest::TearDown();
    }
    int soll(int onr, int knr, double betrag, const QDate& datum)
    {
        // The account number decides the posting: 100100 is below 200000 and is booked as class 60
        // against 60000, while 200100 becomes class 62 against 60100. The return value is the
        // posting number the tests compare; committing is left to the caller.
        const bool mieter = knr < 200000;
        Buchungszeile z{.ONR = onr, .KSoll = knr, .KHaben = mieter ? 60000 : 60100, .KlasseSoll = mieter ? 60 : 62,
                        .KlasseHaben = mieter ? 10 : 15, .Datum = datum, .WDatum = datum, .Betrag = betrag,
                        .Text = QStringLiteral("Soll ") + datum.toString(QStringLiteral("MM")), .Art = 7};
        return routinen->InsertBuchung(z);
    }
    // Keeps the order of the rows, so comparing the numbers checks sorting as well as selection.
    static QList<int> bnr(const QList<Zahlungseingang::OPZeile>& l)
    {
        QList<int> r;
        for (const auto& z : l)
            r << z.BNR;
        return r;
    }
    std::unique_ptr<Buchungsroutinen> routinen;
};

TEST_F(ZahlungseingangDB, SeveralItemsAreListedByDateWithoutCollectedOnes)
{
    // Posted out of date order on purpose: a list in order of insertion would start with March and
    // fail.
    const int maerz = soll(1, 100100, 500.0, QDate(2010, 3, 1));
    const int januar = soll(1, 100100, 480.0, QDate(2010, 1, 1));
    const int februar = soll(1, 100100, 490.0, QDate(2010, 2, 1));
    // Has the earliest date, so it would head the list if a set LBNR did not keep it out.
    const int gesammelt = soll(1, 100100, 470.0, QDate(2009, 12, 1));
    db().execute(QStringLiteral("update BUCHUNG set LBNR=77 where BNR=:B"), {{QStringLiteral("B"), gesammelt}});
    db().commitRetaining();
    const auto alle = Zahlungseingang::OffeneSollstellungen(db(), {{1, 100100}}, 1, false, -1);
    EXPECT_EQ(bnr(alle), (QList<int>{januar, februar, maerz}));
    ASSERT_EQ(alle.size(), 3);
    EXPECT_DOUBLE_EQ(alle[0].OPBETRAG, 480.0);
    EXPECT_EQ(alle[0].DATUM, QDate(2010, 1, 1));
    // Credits only when asked for.
    EXPECT_TRUE(Zahlungseingang::OffeneSollstellungen(db(), {{1, 100100}}, 1, true, -1).isEmpty());
}

TEST_F(ZahlungseingangDB, AllUnitsOfTheOwnerPersonInHousesOfTheBank)
{
    const auto konten = Zahlungseingang::EigentuemerKontenLaden(db(), 1, 200100, 1);
    EXPECT_EQ(konten, (Zahlungseingang::Konten{{1, 200100}, {2, 200100}}));
    // The later date is in the lower house number, which shows that rows are sorted by date across
    // accounts and not house by house.
    const int a = soll(2, 200100, 200.0, QDate(2010, 2, 1));
    const int b = soll(1, 200100, 210.0, QDate(2010, 3, 1));
    // House 3 has no link to bank 1, so its account is missing from konten. With the earliest
    // date, this debit would come first if it slipped in.
    soll(3, 200100, 220.0, QDate(2010, 1, 1));
    db().commitRetaining();
    EXPECT_EQ(bnr(Zahlungseingang::OffeneSollstellungen(db(), konten, 1, false, -1)), (QList<int>{a, b}));
    // An account without an owner person stands alone.
    EXPECT_EQ(Zahlungseingang::EigentuemerKontenLaden(db(), 1, 100100, 1), (Zahlungseingang::Konten{{1, 100100}}));
}

TEST_F(ZahlungseingangDB, StatementNumberAndSheetPerBank)
{
    // 41 and 3 are not set in this class but come from the inherited fixture.
    EXPECT_EQ(Zahlungseingang::KAuszugLaden(db(), 1), std::make_pair(41, 3));
    // Both values are replaced as given: the sheet goes back from 3 to 1 as the number rises to
    // 42.
    Zahlungseingang::KAuszugSpeichern(db(), 1, 42, 1);
    EXPECT_EQ(Zahlungseingang::KAuszugLaden(db(), 1), std::make_pair(42, 1));
    // A bank number that does not exist yields zeros rather than an error.
    EXPECT_EQ(Zahlungseingang::KAuszugLaden(db(), 99), std::make_pair(0, 0));
}

}
}
