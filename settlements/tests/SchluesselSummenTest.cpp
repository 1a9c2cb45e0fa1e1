#include "settlements/tests/SettlementsFixture.h"

#include "masterdata/Anteile.h"

namespace domv::test {
namespace {

// The totals of a key: the run total a settlement computes over the accounts
// taking part, and the stored total OBJEKTE.GA<n> of the house.
class SchluesselSummenTest : public Bewohnerabrechnungshaus {
protected:
    void art(int nr, int art, int zsumme = 0)
    {
        db().execute(QStringLiteral("update BUSCHLU set ART=:A, ZSUMME=:Z, ZAEHLER=:J where ONR=1 and NR=:NR"),
                     {{QStringLiteral("A"), art}, {QStringLiteral("Z"), zsumme}, {QStringLiteral("J"), art == 4 ? QStringLiteral("J") : QStringLiteral("N")},
                      {QStringLiteral("NR"), nr}});
        Vars->LoadUmlageschluessel(1, false, db());
    }
    void inGebrauch(int nr) { Vars->Schluessel[size_t(nr)].Verwendet = true; }
};

TEST_F(SchluesselSummenTest, AFormerTenantsValueInAProportionalKeyIsNotCounted)
{
    art(5, 1);
    konto(1, 100100);
    konto(1, 100101); // the unit's former tenant, also in this settlement
    Anteile::setzen(db(), 1, 100100, 5, 60);
    EXPECT_DOUBLE_EQ(Anteile::setzen(db(), 1, 100101, 5, 60), 60);
    EXPECT_DOUBLE_EQ(ga(1, 5), 60);
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100101, 5), 60) << "the value itself is kept";
    inGebrauch(5);
    dm->SumShares(1, QDate(2012, 12, 31));
    EXPECT_DOUBLE_EQ(Vars->Schluessel[5].Gesamt, 60);
    dm->RepairKeys();
    EXPECT_DOUBLE_EQ(ga(1, 5), 60);
    // a fixed-amount key counts every account taking part
    art(6, 3);
    Anteile::setzen(db(), 1, 100100, 6, 10);
    EXPECT_DOUBLE_EQ(Anteile::setzen(db(), 1, 100101, 6, 5), 15);
}

TEST_F(SchluesselSummenTest, AMeterKeyStoresThePlainDifferenceAndTheRunWeighsItsFactor)
{
    art(10, 4, 1);
    konto(1, 100100);
    zaehler(1, 100100, 1, 100, 130, 2);
    dm->RepairKeys();
    EXPECT_DOUBLE_EQ(ga(1, 10), 30);
    inGebrauch(10);
    dm->SumShares(1, QDate(2012, 12, 31));
    EXPECT_DOUBLE_EQ(Vars->Schluessel[10].Gesamt, 60);
}

TEST_F(SchluesselSummenTest, APersonKeyCountsPersonDaysOfTheYear)
{
    art(2, 2);
    konto(1, 100100);
    db().execute(QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, PTNR, AB, ANZ) values (next value for PERSONEN_LFNR_GEN, 1, 100100, 1, '2012-01-01', 2)"));
    db().execute(QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, PTNR, AB, ANZ) values (next value for PERSONEN_LFNR_GEN, 1, 100100, 1, '2012-07-01', 3)"));
    inGebrauch(2);
    dm->SumShares(1, QDate(2012, 12, 31));
    EXPECT_DOUBLE_EQ(Vars->Schluessel[2].Gesamt, 916); // 182 days of 2 and 184 days of 3
    dm->RepairKeys();
    EXPECT_DOUBLE_EQ(ga(1, 2), 0) << "person-days exist only for a settlement period";
}

TEST_F(SchluesselSummenTest, RepairingTwiceLeavesOneRowPerKeyAndTheSameTotals)
{
    art(5, 1);
    art(10, 4, 5);
    konto(1, 100100);
    Anteile::setzen(db(), 1, 100100, 5, 75.5);
    zaehler(1, 100100, 1, 10, 20);
    zaehler(1, 100100, 3, 1, 4);
    db().execute(QStringLiteral("insert into BUSCHLU (LFDNR, ONR, NR, BEZ, ART, ZSUMME) "
                                "select next value for BUSCHLU_LFDNR_GEN, ONR, NR, BEZ, ART, ZSUMME from BUSCHLU where ONR=1 and NR in (5, 10)"));
    db().execute(QStringLiteral("update OBJEKTE set GA5 = 0, GA10 = 0 where ONR = 1"));
    dm->RepairKeys();
    auto stand = [&] {
        QStringList s;
        s << wert(QStringLiteral("select count(*) || '/' || count(distinct NR) from BUSCHLU where ONR=1")).toString();
        for (int n : {5, 10})
            s << QString::number(ga(1, n));
        return s;
    };
    const QStringList erster = stand();
    EXPECT_EQ(erster, (QStringList{"49/49", "75.5", "13"}));
    dm->RepairKeys();
    EXPECT_EQ(stand(), erster);
}

}
}
