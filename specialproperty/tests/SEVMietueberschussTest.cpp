// The rent surplus of a contract at a cut-off date and the payout items made from it.
#include "core/db/DbError.h"
#include "specialproperty/SEVDaten.h"
#include "specialproperty/SEVMietueberschuss.h"
#include "specialproperty/tests/SEVFixture.h"

namespace domv::test {

class SEVMietueberschussTest : public SEVTest {
protected:
    int sevknr = 0;
    const QDate stichtag{2024, 6, 30};

    void SetUp() override
    {
        SEVTest::SetUp();
        sevHaus(1, QStringLiteral("Mietshaus Nord"), 2);
        einheit(1, 3, QStringLiteral("EG links"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        sevknr = vertrag(1, 3, 7);
        db().commitRetaining();
    }
    // An item of the contract with its posting date (the date the surplus counts by).
    int item(int knr, double betrag, const QVariant& status, const QDate& buchdatum = {2024, 3, 1}, int vertrag = 0)
    {
        const int bnr = int(db().genId(QStringLiteral("SEVMIETEN_BNR_GEN")));
        db().execute(QStringLiteral("insert into SEVMIETEN (BNR, ONR, KNR, SEVKNR, DATUM, BUCHDATUM, BETRAG, TEXT, STATUS) "
                                    "values (:BNR, 1, :KNR, :S, :D, :D, :BETRAG, 'Posten', :STATUS)"),
                     {{QStringLiteral("BNR"), bnr},
                      {QStringLiteral("KNR"), knr},
                      {QStringLiteral("S"), vertrag ? vertrag : sevknr},
                      {QStringLiteral("D"), buchdatum},
                      {QStringLiteral("BETRAG"), betrag},
                      {QStringLiteral("STATUS"), status}});
        return bnr;
    }
    double ueberschuss(int garantie = 0) { return SEVMietueberschuss::VertragsUeberschuss(db(), 1, sevknr, garantie, stichtag); }
};

TEST_F(SEVMietueberschussTest, TheSurplusCountsRentCreditsPostedIncomeAndEveryPayout)
{
    item(60, 500.0, QVariant());  // an automatic rent credit, not posted
    item(64, 50.0, 10);
    item(51, 200.0, 10);
    item(53, 100.0, 4);           // a payout item not transferred yet
    EXPECT_DOUBLE_EQ(ueberschuss(), 250.0);

    struct Fall {
        const char* was;
        int knr;
        double betrag;
        QVariant status;
        int garantie;
        QDate buchdatum;
        double erwartet;
    } faelle[] = {
        {"an unposted expense does not count", 51, 80.0, 0, 0, {2024, 3, 1}, 250.0},
        {"unposted other income does not count", 64, 30.0, 2, 0, {2024, 3, 1}, 250.0},
        {"a posted fee counts", 50, 30.0, 10, 0, {2024, 3, 1}, 220.0},
        {"a transferred payout counts", 53, 40.0, 5, 0, {2024, 3, 1}, 210.0},
        {"a posted subsidy under the minimum rent guarantee", 62, 20.0, 10, 2, {2024, 3, 1}, 270.0},
        {"a posted subsidy without that guarantee", 62, 20.0, 10, 1, {2024, 3, 1}, 250.0},
        {"posted excess proceeds under guaranteed rent", 61, 30.0, 10, 1, {2024, 3, 1}, 250.0},
        {"a guarantor's item", 63, 30.0, 10, 2, {2024, 3, 1}, 250.0},
        {"an expense on the cut-off date", 51, 10.0, 10, 0, {2024, 6, 30}, 240.0},
        {"an expense after the cut-off date", 51, 10.0, 10, 0, {2024, 7, 1}, 250.0},
        {"a rent credit after the cut-off date", 60, 900.0, QVariant(), 0, {2024, 7, 1}, 250.0},
    };
    for (const Fall& f : faelle) {
        db().execute(QStringLiteral("savepoint FALL"));
        item(f.knr, f.betrag, f.status, f.buchdatum);
        EXPECT_DOUBLE_EQ(ueberschuss(f.garantie), f.erwartet) << f.was;
        db().execute(QStringLiteral("rollback to savepoint FALL"));
    }
    EXPECT_DOUBLE_EQ(SEVMietueberschuss::VertragsUeberschuss(db(), 1, sevknr + 100, 0, stichtag), 0.0) << "a contract without items";
}

TEST_F(SEVMietueberschussTest, RecomputingStoresTheSurplusOfEveryContract)
{
    einheit(1, 4, QStringLiteral("EG rechts"));
    const int zweiter = vertrag(1, 4, 7);
    item(60, 500.0, QVariant());
    item(60, 300.0, QVariant(), {2024, 3, 1}, zweiter);
    item(62, 20.0, 10, {2024, 3, 1}, zweiter);
    db().execute(QStringLiteral("update SEVERTRAG set UEBERSCHUSS=-1"));
    SEVMietueberschuss::UeberschussBerechnen(db(), {{1, sevknr, 0}, {1, zweiter, 2}}, stichtag);
    db().rollbackRetaining(); // what was computed is committed
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select UEBERSCHUSS from SEVERTRAG where SEVKNR=:S"), {{QStringLiteral("S"), sevknr}}).toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select UEBERSCHUSS from SEVERTRAG where SEVKNR=:S"), {{QStringLiteral("S"), zweiter}}).toDouble(), 320.0);
}

TEST_F(SEVMietueberschussTest, PayoutItemsTakeTheNextVoucherAndMarkTheirContracts)
{
    einheit(1, 4, QStringLiteral("EG rechts"));
    const int zweiter = vertrag(1, 4, 7);
    bank(7, 1, 1100, 0, QStringLiteral("SEV"));
    db().execute(QStringLiteral("update SEVERTRAG set SEVBANKNR=7, BELEGNR=case SEVKNR when :A then 17 else 42 end"),
                 {{QStringLiteral("A"), sevknr}});
    SEVDaten daten(db());
    const QString text = daten.eigentuemerText(SEVRegeln::eigentuemerKonto(3), 7, 1, sevknr);
    ASSERT_TRUE(text.startsWith(QStringLiteral("E.003.00 Müller Hans"))) << text.toStdString();
    const QList<SEVMietueberschuss::Auszahlung> liste = {{1, sevknr, 7, 17, 250.0, text},
                                                        {1, zweiter, 7, 42, 99.99, daten.eigentuemerText(SEVRegeln::eigentuemerKonto(4), 7, 1, zweiter)}};
    QList<int> gemeldet;
    EXPECT_EQ(SEVMietueberschuss::SollstellungenAnlegen(db(), liste, stichtag, 5.0, [&](int i) { gemeldet << i; }), 2);
    EXPECT_EQ(gemeldet, (QList<int>{0, 1}));
    db().rollbackRetaining();

    Query q(db(), QStringLiteral("select KNR, STATUS, DATUM, BUCHDATUM, BELEGNR, BETRAG, TEXT, JAHRMONAT, SEVBANKNR from SEVMIETEN "
                                 "order by BELEGNR"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 53);
    EXPECT_EQ(q.value(1).toInt(), 4);
    EXPECT_EQ(q.value(2).toDate(), stichtag);
    EXPECT_EQ(q.value(3).toDate(), stichtag);
    EXPECT_EQ(q.value(4).toInt(), 18);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 250.0);
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("Mietüberschuß  S.003.00 Müller Hans, EG links"));
    EXPECT_EQ(q.value(7).toInt(), 202406);
    EXPECT_EQ(q.value(8).toInt(), 7);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(4).toInt(), 43);
    EXPECT_FALSE(q.next());
    q.close();
    Query v(db(), QStringLiteral("select BELEGNR, UEBERSCHUSS, LETZTAUSZAHLUNG from SEVERTRAG order by SEVKNR"));
    v.exec();
    for (const int beleg : {18, 43}) {
        ASSERT_TRUE(v.next());
        EXPECT_EQ(v.value(0).toInt(), beleg);
        EXPECT_DOUBLE_EQ(v.value(1).toDouble(), -1.0);
        EXPECT_EQ(v.value(2).toDate(), stichtag);
    }
    v.close();
    // The payout now lowers the next surplus by its amount.
    item(60, 250.0, QVariant());
    EXPECT_DOUBLE_EQ(ueberschuss(), 0.0);
}

TEST_F(SEVMietueberschussTest, AFailedRunLeavesNoItemAndNoMark)
{
    db().execute(QStringLiteral("update SEVERTRAG set BELEGNR=5, UEBERSCHUSS=300"));
    db().commitRetaining();
    // The second contract's bank does not exist: the insert fails and the first item goes too.
    const QList<SEVMietueberschuss::Auszahlung> liste = {{1, sevknr, -1, 5, 300.0, QStringLiteral("E.003.00 Müller")},
                                                        {1, sevknr, 999, 5, 1.0, QStringLiteral("E.003.00 Müller")}};
    EXPECT_THROW(SEVMietueberschuss::SollstellungenAnlegen(db(), liste, stichtag, 0.0), DbError);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select BELEGNR from SEVERTRAG")), 5);
}

TEST_F(SEVMietueberschussTest, TheRunPaysOnlyWhatIsAboveTheMinimumWhateverListItIsHanded)
{
    // An unfiltered list: surpluses stored at some earlier cut-off date, one already paid out (-1).
    struct Fall {
        double ueberschuss;
        double mindest;
        bool bezahlt;
    } faelle[] = {
        {0.0, 5.0, false}, {-1.0, 5.0, false}, {-1.0, -3.0, false}, {4.99, 5.0, false}, {5.0, 5.0, false},
        {5.004, 5.0, false}, // the item would carry 5,00
        {5.01, 5.0, true},   {0.01, -3.0, true}, // a negative minimum counts as 0
        {100.0, 100.0, false}, {100.01, 100.0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.ueberschuss << " / " << f.mindest);
        EXPECT_EQ(SEVMietueberschuss::auszuzahlen(f.ueberschuss, f.mindest), f.bezahlt);
        db().execute(QStringLiteral("update SEVERTRAG set BELEGNR=5, UEBERSCHUSS=:U"), {{QStringLiteral("U"), f.ueberschuss}});
        db().commitRetaining();
        QList<int> gemeldet;
        const int n = SEVMietueberschuss::SollstellungenAnlegen(db(), {{1, sevknr, -1, 5, f.ueberschuss, QStringLiteral("E.003.00 Müller")}},
                                                                stichtag, f.mindest, [&](int i) { gemeldet << i; });
        EXPECT_EQ(n, f.bezahlt ? 1 : 0);
        EXPECT_EQ(gemeldet, QList<int>{0}) << "every contract of the list counts for the progress";
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN")), n);
        EXPECT_EQ(anzahl(QStringLiteral("select BELEGNR from SEVERTRAG")), f.bezahlt ? 6 : 5) << "a contract left alone keeps its counter";
        db().execute(QStringLiteral("delete from SEVMIETEN"));
        db().commitRetaining();
    }
}

TEST_F(SEVMietueberschussTest, TextsAndTheMinimum)
{
    EXPECT_EQ(SEVMietueberschuss::sollstellungsText(QStringLiteral("E.003.00 Müller Hans, EG links")),
              QStringLiteral("Mietüberschuß  S.003.00 Müller Hans, EG links"));
    EXPECT_EQ(SEVMietueberschuss::sollstellungsText(QStringLiteral("E.003.00 ") + QString(80, u'x')).size(), 70);
    EXPECT_EQ(SEVMietueberschuss::erzeugtText(0), QStringLiteral("0 Sollstellung(en) erzeugt."));
    EXPECT_EQ(SEVMietueberschuss::erstelltText(3), QStringLiteral("3 Überweisung(en) erstellt."));
    EXPECT_DOUBLE_EQ(SEVMietueberschuss::mindestbetrag(-3.0), 0.0);
    EXPECT_DOUBLE_EQ(SEVMietueberschuss::mindestbetrag(5.0), 5.0);
}

TEST_F(SEVMietueberschussTest, OpenItemsOnAnyOfTheBanks)
{
    bank(7, 1, 1100, 0, QStringLiteral("SEV1"));
    bank(9, 1, 1300, 0, QStringLiteral("SEV2"));
    EXPECT_FALSE(SEVMietueberschuss::offeneSollstellungen(db(), {7, 9}));
    const int bnr = item(51, 100.0, 0);
    db().execute(QStringLiteral("update SEVMIETEN set SEVBANKNR=9 where BNR=:B"), {{QStringLiteral("B"), bnr}});
    EXPECT_TRUE(SEVMietueberschuss::offeneSollstellungen(db(), {7, 9}));
    EXPECT_FALSE(SEVMietueberschuss::offeneSollstellungen(db(), {7}));
    // Payouts and posted items are no open items.
    db().execute(QStringLiteral("update SEVMIETEN set STATUS=4, KNR=53 where BNR=:B"), {{QStringLiteral("B"), bnr}});
    EXPECT_FALSE(SEVMietueberschuss::offeneSollstellungen(db(), {7, 9}));
}

}
