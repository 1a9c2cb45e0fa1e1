/*
 * Runs Geldanpassung against a test database with one house: rows in NKANPASS hold the new
 * prepayment amounts, liste reads them as lines, and ausfuehren posts the difference for the
 * months passed and stores the new amount as a step in STAFFELVZ. Results are read back from the
 * line objects, from the summary text and from the tables. Mode 1 handles tenants (accounts 100100
 * and 100200), mode 3 owners (200100 and 200200). The kinds of prepayment are loaded into Vars
 * beforehand, so a test that changes VORAUSZ has to commit and call laden() again before it asks
 * for lines.
 */
#include "accounting/Buchungsroutinen.h"
#include "receivables/Geldanpassung.h"
#include "receivables/tests/SollstellungslaufFixture.h"

namespace domv::test {
namespace {

using G = Geldanpassung;

// House 2 of both kinds with two units: service charges 100.00 (slot 3) and
// heating 50.00 (slot 4) monthly; owners pay house money 300.00 (slot 1) and
// reserves 0 (slot 2). The house pays from bank 7; the tenants have bank data.
class GeldanpassungTest : public SollstellungslaufTest {
protected:
    const QDate heute{2013, 4, 10};
    std::unique_ptr<Buchungsroutinen> routinen;
    std::unique_ptr<G> anp;

    void SetUp() override
    {
        SollstellungslaufTest::SetUp();
        sollhaus(2);
        for (int e = 1; e <= 2; ++e) {
            einheit(2, e, QStringLiteral("Whg %1").arg(e));
            mieterDaten(2, 100000 + e * 100,
                        {{QStringLiteral("BNAME"), QStringLiteral("Mieter %1").arg(e)}, {QStringLiteral("BBANK"), QStringLiteral("Sparkasse")},
                         {QStringLiteral("BBLZ"), QStringLiteral("37050198")}, {QStringLiteral("BKONTO"), QStringLiteral("4711")}});
            staffel(2, 100000 + e * 100, 3, {{QDate(2012, 1, 1), 100.0}});
            staffel(2, 100000 + e * 100, 4, {{QDate(2012, 1, 1), 50.0}});
            staffel(2, 200000 + e * 100, 1, {{QDate(2012, 1, 1), 300.0}});
        }
        bank(7, 2, 1800, 0, QStringLiteral("Hausbank"));
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=7 where ONR=2"));
        db().commitRetaining();
        laden();
    }
    // Loads the kinds first and then builds both objects anew, so that neither keeps working with
    // what was loaded before.
    void laden()
    {
        Vars->LoadVZArten(2, db());
        routinen = std::make_unique<Buchungsroutinen>(db(), *Vars);
        anp = std::make_unique<G>(*dm, *Vars);
    }
    // Both objects were built from the database, Vars and dm of the base class, so they are
    // released before it tears down.
    void TearDown() override
    {
        anp.reset();
        routinen.reset();
        SollstellungslaufTest::TearDown();
    }
    // BETRAG is the new amount per period, not the difference. ART is 1 for service charges and 2
    // for heating; owners use 18 for slot 1 and 210 for slot 2. STATUS starts as 'N' for not yet
    // adjusted.
    void neu(int knr, int art, double betrag)
    {
        db().execute(QStringLiteral("insert into NKANPASS (ONR, KNR, ART, BETRAG, NAME, WOHNUNG, STATUS) values (2, :K, :A, :B, :N, 'Whg', 'N')"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("A"), art}, {QStringLiteral("B"), betrag},
                      {QStringLiteral("N"), QStringLiteral("Konto %1").arg(knr)}});
    }
    // The amount of the step in force on the given day. Asking for the day before a new step
    // begins therefore shows the old amount.
    double gueltig(int knr, int slot, const QDate& am)
    {
        TMain_DM::VZArray b;
        TMain_DM::VZDatumArray d;
        dm->GetVZAmounts(2, knr, b, d, am);
        return b[size_t(slot)];
    }
    // The new step starts on 1 May 2013 and three months are charged afterwards. Minimum
    // difference and credits stay at their defaults unless a test sets them.
    G::Vorgabe vorgabe(int modus)
    {
        G::Vorgabe v;
        v.modus = modus;
        v.ab = QDate(2013, 5, 1);
        v.rueckwirkend = true;
        v.monate = 3;
        v.text = QStringLiteral("BK-Abrechnung 2012");
        v.geldsymbol = QStringLiteral("€");
        return v;
    }
    // Adds up the postings that have the account on either side without turning the sign, so a
    // credit shows up as a negative BETRAG. No posting gives 0.
    double gebucht(int knr)
    {
        return value(QStringLiteral("select coalesce(sum(BETRAG), 0) from BUCHUNG where KSOLL=:K or KHABEN=:K"), {{QStringLiteral("K"), knr}}).toDouble();
    }
};

TEST_F(GeldanpassungTest, TenantLinesPostTheDifferenceByTheRuleAndStoreTheNewStep)
{
    neu(100100, 1, 120.0); // +20 a month
    neu(100200, 1, 80.0);  // −20 a month
    QList<G::Zeile> zeilen = anp->liste(2, 1);
    ASSERT_EQ(zeilen.size(), 2);

    // "Nur Nachz.", T 5: the credit is not posted, both lines still adjusted.
    G::Vorgabe v = vorgabe(1);
    v.mindestDiff = 5;
    G::Ergebnis e = anp->ausfuehren(*routinen, 2, zeilen, v, heute);
    EXPECT_EQ(G::abschluss(e, v),
              QStringLiteral("Die neuen Vorauszahlungen wurden als neue Staffel ab 01.05.2013 in die Stammdaten der Wohnungen eingetragen."));
    // 120 − 100 = 20 a month, times three months.
    EXPECT_EQ(zeilen[0].sollgest, QStringLiteral("60,00 €"));
    EXPECT_TRUE(zeilen[1].sollgest.isEmpty());
    EXPECT_EQ(zeilen[1].status, QStringLiteral("J"));
    EXPECT_DOUBLE_EQ(gueltig(100200, 3, QDate(2013, 5, 1)), 80.0);
    EXPECT_DOUBLE_EQ(gueltig(100200, 3, QDate(2013, 4, 30)), 100.0);
    EXPECT_DOUBLE_EQ(gebucht(100100), 60.0);
    EXPECT_EQ(value(QStringLiteral("select TEXT from BUCHUNG where KSOLL=100100")).toString(), QStringLiteral("Nachz. BK BK-Abrechnung 2012"));
    EXPECT_DOUBLE_EQ(gebucht(100200), 0.0);
    // The 'J' is set in the line objects alone in this mode; mode 3 writes it to the table.
    EXPECT_EQ(value(QStringLiteral("select count(*) from NKANPASS where STATUS='J'")).toInt(), 0) << "mode 1 leaves the rows";

    // "Guth. && Nachz.", T 0: the credit of −60 is posted and paid out.
    zeilen = {anp->liste(2, 1)[1]};
    // The same row is read again by itself, now with credits allowed and no minimum.
    v.gutschriften = true;
    v.mindestDiff = 0;
    v.ab = QDate(2013, 6, 1);
    db().execute(QStringLiteral("update NKANPASS set BETRAG=60 where KNR=100200")); // −20 against the 80 from May
    // The line was read before the update, so its amount has to be set by hand to match the row.
    zeilen[0].betrag = 60.0;
    // By 10 May the step of 80 stored above is in force, so 60 means −20 a month and −60 over
    // three months. Against the original 100 it would have been −120.
    anp->ausfuehren(*routinen, 2, zeilen, v, QDate(2013, 5, 10));
    EXPECT_DOUBLE_EQ(gebucht(100200), -60.0);
    EXPECT_EQ(zeilen[0].sollgest, QStringLiteral("-60,00 €"));
    // The payment order carries the positive amount, while the posting is negative.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from AUFTRAG where KNR=100200")).toDouble(), 60.0);
}

TEST_F(GeldanpassungTest, AQuarterlyKindIsPostedPerMonthOfItsPeriod)
{
    vzArt(2, 60020, 2, 1); // service charges quarterly
    db().commitRetaining();
    laden();
    db().execute(QStringLiteral("update STAFFELVZ set BETRAG1=300 where ONR=2 and KNR=100100 and ZPOS=3"));
    neu(100100, 1, 390.0);
    QList<G::Zeile> zeilen = anp->liste(2, 1);
    anp->ausfuehren(*routinen, 2, zeilen, vorgabe(1), heute);
    // 390 − 300 = 90 a quarter, which is 30 a month, times three months. Taking the difference as
    // monthly would give 270.
    EXPECT_DOUBLE_EQ(gebucht(100100), 90.0) << "90 more a quarter over three months";
}

TEST_F(GeldanpassungTest, TwoServiceChargeKindsLeaveTheServiceChargesButNotTheHeating)
{
    // A second kind of the service-charge class, so that the single service-charge amount of a
    // line no longer belongs to exactly one kind.
    db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) "
                                "values (gen_id(VORAUSZ_NR_GEN, 1), 2, 'BK Garage', 11, 1, 1, 5, 60040)"));
    db().commitRetaining();
    laden();
    neu(100100, 1, 120.0);
    neu(100100, 2, 70.0);
    QList<G::Zeile> zeilen = anp->liste(2, 1);
    G::Vorgabe v = vorgabe(1);
    v.rueckwirkend = false;
    const G::Ergebnis e = anp->ausfuehren(*routinen, 2, zeilen, v, heute);
    EXPECT_FALSE(e.bkMoeglich);
    EXPECT_TRUE(e.hkMoeglich);
    EXPECT_TRUE(G::abschluss(e, v).startsWith(QStringLiteral("Die Betriebsk.-VZ können nicht automatisch übernommen werden")));
    // The service charges keep their old 100 while the heating goes from 50 to 70; one kind being
    // blocked does not hold up the other.
    EXPECT_DOUBLE_EQ(gueltig(100100, 3, QDate(2013, 5, 1)), 100.0);
    EXPECT_DOUBLE_EQ(gueltig(100100, 4, QDate(2013, 5, 1)), 70.0);
}

TEST_F(GeldanpassungTest, TheCustomerVariantTakesTheFixedSlotsAndNoDifferenceIsNotPosted)
{
    db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) "
                                "values (gen_id(VORAUSZ_NR_GEN, 1), 2, 'BK Garage', 11, 1, 1, 5, 60040)"));
    db().commitRetaining();
    laden();
    neu(100100, 1, 100.0); // the same as today
    QList<G::Zeile> zeilen = anp->liste(2, 1);
    G::Vorgabe v = vorgabe(1);
    v.kundenwunsch = true;
    v.gutschriften = true;
    const G::Ergebnis e = anp->ausfuehren(*routinen, 2, zeilen, v, heute);
    EXPECT_TRUE(e.bkMoeglich) << "several service-charge kinds count as one";
    EXPECT_EQ(zeilen[0].status, QStringLiteral("J"));
    EXPECT_TRUE(zeilen[0].sollgest.isEmpty()) << "a difference of 0.00 is not posted";
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 0);
    // The steps of a slot lie side by side in one row, and the new one went into the second pair
    // of columns. gueltig could not show this, since the amount is 100 before and after.
    EXPECT_EQ(value(QStringLiteral("select count(*) from STAFFELVZ where ONR=2 and KNR=100100 and ZPOS=3 and DATUM2='2013-05-01'")).toInt(), 1);
}

TEST_F(GeldanpassungTest, ALineWhosePostingFailsKeepsItsOldStepAndIsNamed)
{
    neu(100100, 1, 120.0);
    neu(100200, 1, 130.0);
    // Firebird needs the exception committed before a trigger can refer to it, hence the separate
    // commits.
    db().execute(QStringLiteral("create exception E_TEST_ANP 'abgelehnt'"));
    db().commitRetaining();
    // Only postings that debit account 100100 fail, so the second line shows that the run goes on
    // after an error.
    db().execute(QStringLiteral("create trigger T_TEST_ANP for BUCHUNG before insert as begin "
                                "if (new.KSOLL = 100100) then exception E_TEST_ANP; end"));
    db().commitRetaining();
    laden();
    QList<G::Zeile> zeilen = anp->liste(2, 1);
    const G::Vorgabe v = vorgabe(1);
    const G::Ergebnis e = anp->ausfuehren(*routinen, 2, zeilen, v, heute);
    ASSERT_EQ(e.fehler.size(), 1);
    EXPECT_TRUE(e.fehler[0].startsWith(QStringLiteral("Konto 100100")));
    EXPECT_TRUE(G::abschluss(e, v).contains(QStringLiteral("Nicht angepasst")));
    EXPECT_DOUBLE_EQ(gueltig(100100, 3, QDate(2013, 5, 1)), 100.0) << "the old step stays";
    EXPECT_EQ(zeilen[0].status, QStringLiteral("N"));
    // 130 − 100 = 30 a month, over three months 90.
    EXPECT_DOUBLE_EQ(gueltig(100200, 3, QDate(2013, 5, 1)), 130.0);
    EXPECT_DOUBLE_EQ(gebucht(100200), 90.0);
}

TEST_F(GeldanpassungTest, OwnersGetTheDifferencePerSlotRoundedToCents)
{
    // Gives both owners a reserve amount of 50 in slot 2, whether or not a row for that slot
    // exists yet.
    for (int k : {200100, 200200})
        db().execute(QStringLiteral("update or insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) values (2, :K, 2, '2012-01-01', 50) "
                                    "matching (ONR, KNR, ZPOS)"),
                     {{QStringLiteral("K"), k}});
    // Makes the owners' kinds quarterly, so the amounts below count per quarter.
    db().execute(QStringLiteral("update VORAUSZ set SOLL=2 where ONR=2 and KKLASSE>=15"));
    db().commitRetaining();
    laden();
    neu(200100, 18, 330.0);  // 30 more a quarter in slot 1
    neu(200100, 210, 50.0);
    neu(200200, 18, 300.0);
    neu(200200, 210, 150.0); // 100 more a quarter in slot 2
    QList<G::Zeile> zeilen = anp->liste(2, 3);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_DOUBLE_EQ(zeilen[0].betrag, 380.0) << "one line per owner with the sum of its rows";
    // Every plan amount has a counterpart in the master data here, so there is nothing to warn
    // about.
    EXPECT_FALSE(anp->nichtGetrennt(2, zeilen, heute));

    G::Vorgabe v = vorgabe(3);
    v.monate = 12;
    // The owners are run one by one because each needs a different number of months.
    QList<G::Zeile> erste = {zeilen[0]};
    anp->ausfuehren(*routinen, 2, erste, v, heute);
    // 30 a quarter is 10 a month, times twelve.
    EXPECT_DOUBLE_EQ(gebucht(200100), 120.0);
    v.monate = 1;
    QList<G::Zeile> zweite = {zeilen[1]};
    anp->ausfuehren(*routinen, 2, zweite, v, heute);
    // 100 a quarter for one month is 33.333..., rounded to cents before posting.
    EXPECT_DOUBLE_EQ(gebucht(200200), 33.33);
    // The result is written to the row of kind 18, although the difference came from the amount of
    // kind 210.
    EXPECT_EQ(value(QStringLiteral("select SOLLGEST from NKANPASS where KNR=200200 and ART=18")).toString(), QStringLiteral("33,33 €"));
    EXPECT_EQ(value(QStringLiteral("select STATUS from NKANPASS where KNR=200200 and ART=18")).toString(), QStringLiteral("J"));
    EXPECT_DOUBLE_EQ(gueltig(200200, 2, QDate(2013, 5, 1)), 150.0);
}

TEST_F(GeldanpassungTest, APlanAmountWithoutMasterAmountWarnsAndCountsWhole)
{
    neu(200100, 18, 300.0);
    neu(200100, 210, 40.0); // slot 2 has no amount in the master data
    QList<G::Zeile> zeilen = anp->liste(2, 3);
    // The warning is raised by slot 2 alone; slot 1 has a matching amount of 300.
    EXPECT_TRUE(anp->nichtGetrennt(2, zeilen, heute));
    G::Vorgabe v = vorgabe(3);
    v.monate = 1;
    anp->ausfuehren(*routinen, 2, zeilen, v, heute);
    // Slot 1 adds 300 − 300 = 0, and slot 2 counts its 40 against nothing, for one month.
    EXPECT_DOUBLE_EQ(gebucht(200100), 40.0) << "the whole new amount";
}

TEST_F(GeldanpassungTest, DeletingATenantLineRemovesBothKinds)
{
    neu(100100, 1, 120.0);
    neu(100100, 2, 70.0);
    neu(100200, 1, 90.0);
    const QList<G::Zeile> zeilen = anp->liste(2, 1);
    // Tenants get one line for each row, unlike owners, whose rows are summed into one line.
    ASSERT_EQ(zeilen.size(), 3);
    // One line is passed, yet both rows of the account go; the row of the other tenant stays.
    anp->loeschen(2, {zeilen[0]});
    EXPECT_EQ(value(QStringLiteral("select count(*) from NKANPASS where KNR=100100")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from NKANPASS")).toInt(), 1);
}

}
}
