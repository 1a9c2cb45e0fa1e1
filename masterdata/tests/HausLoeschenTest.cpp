// Deleting a whole house: the questions, the owner persons of no other house, and
// one unit of work that leaves the house whole when it fails.
#include "core/CommandRegistry.h"
#include "core/datamod/TU2_DM.h"
#include "masterdata/Einheiten.h"
#include "masterdata/HausLoeschen.h"
#include "masterdata/tests/AdressenFixture.h"
#include "masterdata/ui/Stammdaten.h"

namespace domv {
namespace {

class HausLoeschenTest : public test::Adressen {
protected:
    int anna = 0, bert = 0;

    void SetUp() override
    {
        Adressen::SetUp();
        StammdatenRegistrieren();
        for (int onr : {3, 5, 8}) {
            haus(onr, 1);
            Einheiten::anlegen(db(), onr, 1);
            Einheiten::anlegen(db(), onr, 2);
        }
        anna = eigentuemer(QStringLiteral("Arndt"));
        bert = eigentuemer(QStringLiteral("Brandt"));
        // Anna owns in houses 5 and 8, Bert only in house 5
        db().execute(QStringLiteral("update EIGENTUEMER set EIGNR = :A where ONR in (5, 8) and KNR = 200100"), {{QStringLiteral("A"), anna}});
        db().execute(QStringLiteral("update EIGENTUEMER set EIGNR = :B where ONR = 5 and KNR = 200200"), {{QStringLiteral("B"), bert}});
        db().commitRetaining();
        Vars->AnzHaeuser = 3;
        Vars->AktONR = 5;
        Vars->AktHausText = QStringLiteral("005  Haus, Weg 1");
    }
    bool loeschen() { return CommandRegistry::instance().run(QStringLiteral("HLoeschenClick"), QStringLiteral("Haus löschen")); }
    int haeuser() { return count(QStringLiteral("select count(*) from OBJEKTE where ONR = 5")); }
    int person(int nr) { return count(QStringLiteral("select count(*) from EIGADR where EIGNR = :N"), {{QStringLiteral("N"), nr}}); }
    // Rows of house 5 in every table with a house number.
    QStringList reste()
    {
        QStringList r;
        Query q(db(), QStringLiteral("select trim(f.RDB$RELATION_NAME) from RDB$RELATION_FIELDS f join RDB$RELATIONS t on t.RDB$RELATION_NAME = "
                                     "f.RDB$RELATION_NAME where f.RDB$FIELD_NAME = 'ONR' and t.RDB$VIEW_BLR is null and t.RDB$SYSTEM_FLAG = 0"));
        q.exec();
        while (q.next()) {
            const QString t = q.value(0).toString();
            if (t == u"STAMMKTO")
                continue; // a template chart's number, no house
            if (db().scalar(QStringLiteral("select count(*) from ") + t + QStringLiteral(" where ONR = 5")).toInt() > 0)
                r << t;
        }
        return r;
    }
};

TEST_F(HausLoeschenTest, NothingIsDeletedWithoutBothAnswersOrWithPortalDocuments)
{
    answer({mrCancel});
    EXPECT_TRUE(loeschen());
    EXPECT_EQ(texts().last(), HausLoeschen::hinweis(5));
    answer({mrOk, mrNo});
    EXPECT_TRUE(loeschen());
    EXPECT_EQ(texts().last(), QStringLiteral("Haus 5 wirklich löschen?"));
    EXPECT_EQ(haeuser(), 1);
    EXPECT_EQ(Vars->AnzHaeuser, 3);
}

TEST_F(HausLoeschenTest, DocumentsInThePortalKeepTheHouse)
{
    db().execute(QStringLiteral("insert into NACHWEIS (NR, OBJEKT, IMWEB) values (gen_id(NACHWEIS_NR_GEN, 1), 5, 1)"));
    db().commitRetaining();
    EXPECT_TRUE(loeschen());
    EXPECT_TRUE(texts().last().startsWith(QStringLiteral("Es sind noch Dokumente (Anz: 1) im Internetportal vorhanden.")));
    EXPECT_EQ(haeuser(), 1);
}

TEST_F(HausLoeschenTest, TheHouseGoesWithEveryRowAndItsOwnOwnerPersons)
{
    EXPECT_EQ(HausLoeschen::nurHierEigentuemer(db(), 5), QList<int>{bert});
    answer({mrOk, mrYes, mrYes});
    EXPECT_TRUE(loeschen());
    EXPECT_TRUE(texts().contains(HausLoeschen::kFrageEigentuemer));
    EXPECT_EQ(texts().last(), QStringLiteral("Haus 005  Haus, Weg 1 wurde gelöscht."));
    EXPECT_EQ(haeuser(), 0);
    EXPECT_EQ(Vars->AnzHaeuser, 2);
    EXPECT_EQ(reste(), QStringList());
    EXPECT_EQ(person(bert), 0);
    EXPECT_EQ(person(anna), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from EIGENTUEMER where ONR = 8 and EIGNR = :A"), {{QStringLiteral("A"), anna}}), 1);
}

TEST_F(HausLoeschenTest, AnOwnerPersonIsKeptWhenTheUserSaysNo)
{
    answer({mrOk, mrYes, mrNo});
    EXPECT_TRUE(loeschen());
    EXPECT_EQ(haeuser(), 0);
    EXPECT_EQ(person(bert), 1);
}

// A failure in the middle of the delete rule leaves the house, its owner rows and
// its owner persons as they were, and says so.
TEST_F(HausLoeschenTest, AFailureLeavesTheHouseWhole)
{
    db().execute(QStringLiteral("create exception TESTFEHLER 'Testfehler beim Loeschen'"));
    db().commitRetaining();
    db().execute(QStringLiteral("create trigger TEST_WOHNUNG_AD for WOHNUNG after delete as begin exception TESTFEHLER; end"));
    db().commitRetaining();
    answer({mrOk, mrYes, mrYes});
    loeschen();
    EXPECT_TRUE(said(QStringLiteral("Testfehler"))) << texts().join(u'|').toStdString();
    EXPECT_EQ(haeuser(), 1);
    EXPECT_EQ(Vars->AnzHaeuser, 3);
    EXPECT_EQ(person(bert), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from EIGENTUEMER where ONR = 5 and EIGNR = :B"), {{QStringLiteral("B"), bert}}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from WOHNUNG where ONR = 5")), 2);
}

}
}
