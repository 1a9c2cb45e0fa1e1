#include "receivables/MahnlisteAktualisierung.h"
#include "receivables/tests/MahnFixture.h"

namespace domv::test {

namespace {

class MahnlisteAktualisierungTest : public MahnTest {
protected:
    MahnlisteAktualisierung::Ergebnis lauf(const QDate& ab = QDate(2006, 1, 1))
    {
        MahnlisteAktualisierung a(db());
        return a.ausfuehren(ab);
    }
    // Every open amount of the bookings and split heads, to compare two runs.
    QStringList stand()
    {
        QStringList out;
        Query q(db(), QStringLiteral("select 'B' || BNR || '=' || coalesce(OPBETRAG, 'null') from BUCHUNG union all "
                                     "select 'S' || BNR || '=' || coalesce(OPBETRAG, 'null') from SPLITBUCH"));
        q.exec();
        while (q.next())
            out << q.value(0).toString();
        out.sort();
        return out;
    }
};

TEST_F(MahnlisteAktualisierungTest, KindOfAnAccountAndStartDate)
{
    const std::pair<int, int> arten[] = {{60000, 1}, {60010, 2}, {60110, 2}, {60020, 3}, {60120, 3}, {60030, 4}, {60130, 4},
                                         {60040, 5}, {60140, 5}, {60050, 6}, {60150, 6}, {60060, 7}, {60160, 7},
                                         {60070, 8}, {60170, 8}, {60080, 1}, {60100, 1}, {4000, 1}};
    for (const auto& [konto, art] : arten)
        EXPECT_EQ(MahnlisteAktualisierung::ZahlungsartAusKonto(konto), art) << konto;
    EXPECT_EQ(MahnlisteAktualisierung::AbDatumSetzen(3, 2011), QDate(2011, 3, 1));
    EXPECT_EQ(MahnlisteAktualisierung::AbDatumSetzen(0, 2011), QDate(2006, 1, 1));
    EXPECT_EQ(MahnlisteAktualisierung::AbDatumSetzen(1, 0), QDate(2006, 1, 1));
}

TEST_F(MahnlisteAktualisierungTest, UnpaidItemsGetTheirFullAmountBackCreditsStayCredits)
{
    const int einzeln = op({.betrag = 100, .offen = 30.0});
    const int richtig = op({.betrag = 70});
    const int teile = split(100100, {{60000, 300}, {60020, 120}}, 50, {10, 20});
    const int teileRichtig = split(100100, {{60000, 80}, {60020, 20}});
    const int guthaben = gutschrift(100100, 50, -10.0);
    db().commitRetaining();

    const MahnlisteAktualisierung::Ergebnis e = lauf();
    EXPECT_EQ(e.posten, 5);
    EXPECT_EQ(e.korrigiert, 3);
    EXPECT_DOUBLE_EQ(offen(einzeln), 100);
    EXPECT_DOUBLE_EQ(offen(richtig), 70);
    EXPECT_DOUBLE_EQ(offen(teile), 300);
    EXPECT_DOUBLE_EQ(offen(teile + 1), 120);
    EXPECT_DOUBLE_EQ(kopf(teile), 420);
    EXPECT_DOUBLE_EQ(kopf(teileRichtig), 100);
    // A credit keeps its negative open amount.
    EXPECT_DOUBLE_EQ(offen(guthaben), -50);
}

TEST_F(MahnlisteAktualisierungTest, PaymentsAndRefunds)
{
    const int teilweise = op({.betrag = 100});
    zahlung(teilweise, 100100, 40);
    // Paid in full, then 30 refunded to the tenant: 30 are open again.
    const int erstattet = op({.betrag = 100, .offen = 0.0});
    zahlung(erstattet, 100100, 100);
    zahlung(erstattet, 100100, 30, true);
    // A credit paid out is settled.
    const int guthaben = gutschrift(100100, 50);
    zahlung(guthaben, 100100, 50, true);
    db().commitRetaining();

    lauf();
    EXPECT_DOUBLE_EQ(offen(teilweise), 60);
    EXPECT_DOUBLE_EQ(offen(erstattet), 30);
    EXPECT_DOUBLE_EQ(offen(guthaben), 0);
}

TEST_F(MahnlisteAktualisierungTest, SplitItemsArePaidKindByKind)
{
    // A payment on a kind without a part goes to the first part (also when that
    // part's kind comes after the payment's).
    const int a = split(100100, {{60000, 300}, {60020, 120}});
    zahlung(a, 100100, 50, false, 10, 60010);
    const int b = split(100100, {{60010, 200}, {60020, 100}});
    zahlung(b, 100100, 80, false, 10, 60000);
    zahlung(b, 100100, 30, false, 11, 60020);
    // A payment spread over kinds: its BUCHZAHL rows in key order, the rows without
    // an account of a kind following each other.
    const int c = split(100100, {{60000, 100}, {60010, 50}});
    const int zc = zahlung(c, 100100, 50, false, 0, 0);
    buchzahl(9001, zc, 4711, 20, 15);
    buchzahl(9000, zc, 4711, 30, 15);
    // Sums that agree are left alone, however the parts share them.
    const int d = split(100100, {{60000, 100}, {60020, 50}}, 90, {45, 45});
    zahlung(d, 100100, 60, false, 10, 60000);
    db().commitRetaining();

    lauf();
    EXPECT_DOUBLE_EQ(offen(a), 250);
    EXPECT_DOUBLE_EQ(offen(a + 1), 120);
    EXPECT_DOUBLE_EQ(kopf(a), 370);
    EXPECT_DOUBLE_EQ(offen(b), 120);
    EXPECT_DOUBLE_EQ(offen(b + 1), 70);
    EXPECT_DOUBLE_EQ(kopf(b), 190);
    EXPECT_DOUBLE_EQ(offen(c), 70);
    EXPECT_DOUBLE_EQ(offen(c + 1), 30);
    EXPECT_DOUBLE_EQ(kopf(c), 100);
    EXPECT_DOUBLE_EQ(offen(d), 45);
    EXPECT_DOUBLE_EQ(offen(d + 1), 45);
    EXPECT_DOUBLE_EQ(kopf(d), 90);
}

TEST_F(MahnlisteAktualisierungTest, StartDateSplitHeadsEverywhereAndASecondRunChangesNothing)
{
    const int alt = op({.betrag = 100, .offen = 1.0, .datum = QDate(2009, 12, 31)});
    const int altSplit = split(100100, {{60000, 60}, {60020, 40}}, 5.0);
    db().execute(QStringLiteral("update BUCHUNG set DATUM = '2009-06-01' where OPNR = :N"), {{QStringLiteral("N"), altSplit}});
    const int neu = op({.betrag = 100, .offen = 1.0, .datum = QDate(2010, 1, 1)});
    db().commitRetaining();

    const MahnlisteAktualisierung::Ergebnis e = lauf(QDate(2010, 1, 1));
    EXPECT_EQ(e.posten, 1);
    EXPECT_DOUBLE_EQ(offen(alt), 1);
    EXPECT_DOUBLE_EQ(offen(neu), 100);
    // The heads are brought in line with their parts over the whole database.
    EXPECT_EQ(e.splitKoepfe, 1);
    EXPECT_DOUBLE_EQ(kopf(altSplit), 100);

    const QStringList vorher = stand();
    const MahnlisteAktualisierung::Ergebnis zweite = lauf(QDate(2010, 1, 1));
    EXPECT_EQ(zweite.korrigiert, 0);
    EXPECT_EQ(zweite.splitKoepfe, 0);
    EXPECT_EQ(stand(), vorher);
}

TEST_F(MahnlisteAktualisierungTest, AFailingItemIsUndoneAndNamedTheOnesBeforeStay)
{
    const int erster = op({.betrag = 100, .offen = 1.0});
    const int zweiter = op({.betrag = 200, .offen = 2.0});
    const int dritter = op({.betrag = 300, .offen = 3.0});
    db().commitRetaining();
    db().execute(QStringLiteral("CREATE EXCEPTION E_MAHNTEST 'gesperrt'"));
    db().commitRetaining();
    db().execute(QStringLiteral("CREATE TRIGGER T_MAHNTEST FOR BUCHUNG BEFORE UPDATE AS BEGIN IF (NEW.BNR = %1) THEN "
                                "EXCEPTION E_MAHNTEST; END")
                     .arg(zweiter));
    db().commitRetaining();

    try {
        lauf();
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(MahnlisteAktualisierung::fehlerText(zweiter, QString()))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("gesperrt")));
    }
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(offen(erster), 100);
    EXPECT_DOUBLE_EQ(offen(zweiter), 2);
    EXPECT_DOUBLE_EQ(offen(dritter), 3);
}

}
}
