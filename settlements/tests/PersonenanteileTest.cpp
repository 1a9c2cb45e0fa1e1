// The share values of a settlement run per person account (ABRANTEILE) from
// the shares, person counts and meter readings of a house.
#include "settlements/Personenanteile.h"
#include "settlements/tests/SettlementsFixture.h"

#include "core/db/UnitOfWork.h"
#include "masterdata/Anteile.h"

namespace domv::test {
namespace {

const QDate kVon(2012, 1, 1);
const QDate kBis(2012, 12, 31);

class PersonenanteileTest : public Bewohnerabrechnungshaus {
protected:
    void art(int nr, int art, int zsumme = 0)
    {
        db().execute(QStringLiteral("update %1 set ART=:A, ZSUMME=:Z, ZAEHLER=:J where ONR=1 and NR=:NR").arg(nr <= 49 ? QStringLiteral("BUSCHLU") : QStringLiteral("EUSCHLU")),
                     {{QStringLiteral("A"), art}, {QStringLiteral("Z"), zsumme}, {QStringLiteral("J"), art == 4 ? QStringLiteral("J") : QStringLiteral("N")},
                      {QStringLiteral("NR"), nr}});
        Vars->LoadUmlageschluessel(1, false, db());
        for (int n = 1; n <= 99; ++n)
            Vars->Schluessel[size_t(n)].Verwendet = false;
    }
    void inGebrauch(int nr) { Vars->Schluessel[size_t(nr)].Verwendet = true; }
    // A person account of unit enr taking part in the run.
    void person(int knr, int mark = 2, QDate von = kVon, QDate bis = kBis)
    {
        konto(1, knr, mark, von, bis);
        bool frueher = false;
        int enr = 0;
        TVars::SplitPersonKNR(knr, frueher, enr);
        db().execute(QStringLiteral("update KONTEN set ENR=:E where ONR=1 and KNR=:K"), {{QStringLiteral("E"), enr}, {QStringLiteral("K"), knr}});
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR) values (1, :K) matching (ONR, KNR)"), {{QStringLiteral("K"), knr}});
    }
    void personen(int knr, int ptnr, double anz, const QDate& ab)
    {
        static int lfnr = 1;
        db().execute(QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, ANZ, AB, PTNR) values (:L, 1, :K, :A, :AB, :P)"),
                     {{QStringLiteral("L"), lfnr++}, {QStringLiteral("K"), knr}, {QStringLiteral("A"), anz}, {QStringLiteral("AB"), ab},
                      {QStringLiteral("P"), ptnr}});
    }
    void rechnen(int personenArt = 9)
    {
        Personenanteile(db(), *Vars).RecalcPersonShares(77, personenArt, kVon, kBis);
    }
    double abr(int knr, int n)
    {
        return wert(QStringLiteral("select S%1 from ABRANTEILE where ID=77 and ONR=1 and KNR=:K").arg(n), {{QStringLiteral("K"), knr}}).toDouble();
    }
    int zeilen(int knr) { return wert(QStringLiteral("select count(*) from ABRANTEILE where ID=77 and KNR=:K"), {{QStringLiteral("K"), knr}}).toInt(); }
};

TEST_F(PersonenanteileTest, AFormerTenantTakesTheCurrentTenantsAreaShare)
{
    art(5, 1);
    inGebrauch(5);
    person(100100);
    person(100101);
    Anteile::setzen(db(), 1, 100100, 5, 60);
    Anteile::setzen(db(), 1, 100101, 5, 45);
    rechnen();
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100101, 5), 60) << "the shares table itself carries it";
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100100, 5), 60);
    EXPECT_DOUBLE_EQ(abr(100100, 5), 60);
    EXPECT_DOUBLE_EQ(abr(100101, 5), 60);
    EXPECT_EQ(wert(QStringLiteral("select ENR from ABRANTEILE where KNR=100101")).toInt(), 1);
}

// Only units with an account in the run hand their shares on; a unit without
// one keeps its former tenant's own share.
TEST_F(PersonenanteileTest, OnlyUnitsOfTheRunHandTheirSharesOn)
{
    art(5, 1);
    inGebrauch(5);
    person(100100);
    person(100101, 1);
    person(100200, 1);
    person(100201, 1);
    Anteile::setzen(db(), 1, 100100, 5, 60);
    Anteile::setzen(db(), 1, 100101, 5, 45);
    Anteile::setzen(db(), 1, 100200, 5, 80);
    Anteile::setzen(db(), 1, 100201, 5, 30);
    rechnen();
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100101, 5), 60) << "a former tenant of a unit in the run";
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100201, 5), 30) << "a unit not in the run";
}

// The server refuses the share row of one person after the shares were handed
// on: the whole recomputation is undone, also the handed-on shares; inside a
// caller's unit only the recomputation is, the caller's earlier work stays.
TEST_F(PersonenanteileTest, AFailingRecomputationLeavesTheSharesAsTheyWere)
{
    art(5, 1);
    inGebrauch(5);
    person(100100);
    person(100101);
    person(100200);
    Anteile::setzen(db(), 1, 100100, 5, 60);
    Anteile::setzen(db(), 1, 100101, 5, 45);
    db().commitRetaining();
    db().executeScript(QStringLiteral("CREATE EXCEPTION ANTEILE_GESPERRT 'Anteilzeile gesperrt';\n"
                                      "SET TERM ^ ;\n"
                                      "CREATE TRIGGER ABRANTEILE_GESPERRT FOR ABRANTEILE BEFORE INSERT AS BEGIN "
                                      "IF (NEW.KNR = 100200) THEN EXCEPTION ANTEILE_GESPERRT; END^\n"
                                      "SET TERM ; ^\n"));
    auto scheitert = [this] {
        try {
            rechnen();
            ADD_FAILURE() << "the error must reach the caller";
        } catch (const std::exception& e) {
            EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("Anteilzeile gesperrt")), -1) << e.what();
        }
    };
    scheitert();
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100101, 5), 45);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ABRANTEILE where ID=77")).toInt(), 0);

    {
        UnitOfWork uow(db());
        db().execute(QStringLiteral("update KONTEN set KBEZ='Vom Aufrufer' where ONR=1 and KNR=100100"));
        scheitert();
        uow.commit();
    }
    EXPECT_EQ(wert(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=100100")).toString().trimmed(), QStringLiteral("Vom Aufrufer"));
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100101, 5), 45);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ABRANTEILE where ID=77")).toInt(), 0);
}

TEST_F(PersonenanteileTest, OnlyTheChosenSideHandsItsSharesOn)
{
    art(5, 1);
    art(60, 1);
    inGebrauch(5);
    inGebrauch(60);
    person(100100);
    person(100101);
    person(200100);
    person(200101);
    Anteile::setzen(db(), 1, 100100, 5, 60);
    Anteile::setzen(db(), 1, 200100, 60, 250);
    rechnen(8); // owners only
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 200101, 60), 250);
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, 100101, 5), 0);
}

TEST_F(PersonenanteileTest, PersonDaysFollowTheCountsWithinThePersonsPeriod)
{
    art(2, 2);
    inGebrauch(2);
    // 2 persons from 1 January, 3 from 1 July, the whole of 2012.
    person(100100);
    personen(100100, 1, 2, QDate(2012, 1, 1));
    personen(100100, 1, 3, QDate(2012, 7, 1));
    // The first count starts after the move-in (1 January): nothing before 1 April.
    person(100200);
    personen(100200, 1, 2, QDate(2012, 4, 1));
    // A count from before the move-in on 1 October counts from the move-in.
    person(100300, 2, QDate(2012, 10, 1));
    personen(100300, 1, 1, QDate(2010, 1, 1));
    rechnen();
    EXPECT_DOUBLE_EQ(abr(100100, 2), 916);
    EXPECT_DOUBLE_EQ(abr(100200, 2), 275 * 2);
    EXPECT_DOUBLE_EQ(abr(100300, 2), 92);
    Personenanteile p(db(), *Vars);
    EXPECT_DOUBLE_EQ(p.PersonenTage(48, 1, 100100, kVon, kBis), 0) << "key 48 reads the second count";
}

TEST_F(PersonenanteileTest, PerDayMeterAndFixedKeys)
{
    art(7, 2);  // per day
    art(10, 4, 0b11); // meters 1 and 2
    art(3, 3);  // fixed amount
    for (int n : {7, 10, 3})
        inGebrauch(n);
    person(100100, 2, QDate(2012, 10, 1));
    Anteile::setzen(db(), 1, 100100, 7, 1);
    Anteile::setzen(db(), 1, 100100, 3, 12.3456);
    zaehler(1, 100100, 1, 100, 130, 1);
    zaehler(1, 100100, 2, 5, 7, 10);
    person(100200); // no meter row at all
    rechnen();
    EXPECT_DOUBLE_EQ(abr(100100, 7), 92) << "share 1 times 92 days";
    EXPECT_DOUBLE_EQ(abr(100100, 10), (130 + 10 * 7) - (100 + 10 * 5));
    EXPECT_DOUBLE_EQ(abr(100100, 3), 12.35) << "rounded to the settlement decimals";
    EXPECT_EQ(zeilen(100200), 1) << "a person without meter readings stays in the run";
    EXPECT_DOUBLE_EQ(abr(100200, 10), 0);

    Personenanteile p(db(), *Vars);
    EXPECT_EQ(p.ZaehlerDifferenzAusdruck(10),
              QStringLiteral("(coalesce(ZEnde1, 0) * coalesce(ZUMRECH1, 1)+coalesce(ZEnde2, 0) * coalesce(ZUMRECH2, 1)) - "
                             "(coalesce(ZAnf1, 0) * coalesce(ZUMRECH1, 1)+coalesce(ZAnf2, 0) * coalesce(ZUMRECH2, 1)) as Z10"));
    art(11, 4, 0);
    EXPECT_TRUE(p.ZaehlerDifferenzAusdruck(11).isEmpty()) << "a meter key without meters adds nothing";
}

TEST_F(PersonenanteileTest, OnlyAccountsChosenForTheRunGetARow)
{
    art(5, 1);
    inGebrauch(5);
    person(100100, 2);
    person(100200, 1); // in the period but not chosen
    rechnen();
    EXPECT_EQ(zeilen(100100), 1);
    EXPECT_EQ(zeilen(100200), 0);
}

TEST_F(PersonenanteileTest, BudgetPlanSumsAFormerOwnersFixedSharesOntoTheCurrentOwnerAndTenant)
{
    db().execute(QStringLiteral("update OBJEKTE set BSONST=2 where ONR=1"));
    aktuellesHaus(1);
    Vars->AbrAuswArt = 5;
    art(60, 3);
    inGebrauch(60);
    person(100100, 2);
    person(200100, 2);
    person(200101, 3); // the former owner of the old year
    Anteile::setzen(db(), 1, 200100, 60, 7);
    Anteile::setzen(db(), 1, 200101, 60, 5);
    rechnen();
    EXPECT_DOUBLE_EQ(abr(200100, 60), 12);
    EXPECT_DOUBLE_EQ(abr(100100, 60), 12);
    EXPECT_DOUBLE_EQ(abr(200101, 60), 5);
}

}
}
