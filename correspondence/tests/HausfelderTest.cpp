#include "correspondence/tests/SerienbriefFixture.h"

namespace domv::test {
namespace {

class Hausfelder : public Serienbrief {
protected:
    // The bank names of the three places (positions 172, 178, 184).
    QStringList banken()
    {
        const QStringList& h = form->hausListe();
        return {h[172 - 163], h[178 - 163], h[184 - 163]};
    }
};

TEST_F(Hausfelder, BankAccountsFollowThePayingAccountsThenTheOthersInNumberOrder)
{
    struct Fall {
        const char* name;
        int art;
        const char* zuweisung; // LEVBANKNR / LEVBANKNR2
        bool nurKasse;
        QStringList erwartet;
    };
    const QString leer = QStringLiteral(" ");
    const std::vector<Fall> faelle = {
        {"no paying account, two accounts", 0, "LEVBANKNR=null", false, {leer, "Bank 11", "Bank 12"}},
        {"paying account first", 0, "LEVBANKNR=12", false, {"Bank 12", "Bank 11", "Bank 13"}},
        {"both kinds, second equals first: listed once", 2, "LEVBANKNR=12, LEVBANKNR2=12", false, {"Bank 12", "Bank 11", "Bank 13"}},
        {"both kinds, second paying account", 2, "LEVBANKNR=12, LEVBANKNR2=13", false, {"Bank 12", "Bank 13", "Bank 11"}},
        {"both kinds, second null", 2, "LEVBANKNR=12, LEVBANKNR2=null", false, {"Bank 12", leer, "Bank 11"}},
        {"both kinds, both null", 2, "LEVBANKNR=null, LEVBANKNR2=null", false, {leer, "Bank 11", "Bank 12"}},
        {"only cash accounts", 0, "LEVBANKNR=11", true, {"Bank 11", leer, leer}},
    };
    int onr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ++onr;
        haus(onr, f.art, QString::fromLatin1(f.zuweisung));
        const int basis = onr * 100;
        // Accounts 11, 12, 13 of the house by name; the numbers are unique per case.
        for (int i = 1; i <= 3; ++i)
            bank(onr, basis + 10 + i, f.nurKasse && i > 1 ? 1 : 0, QStringLiteral("Bank %1").arg(10 + i));
        sql(QStringLiteral("update OBJEKTE set LEVBANKNR = LEVBANKNR + :B, LEVBANKNR2 = LEVBANKNR2 + :B where ONR=:O"),
            {{"B", basis}, {"O", onr}});
        form->BuildObjektFelder(onr);
        EXPECT_EQ(banken(), f.erwartet);
        if (f.erwartet[0] == leer)
            for (int p = 172; p < 178; ++p)
                EXPECT_EQ(form->hausListe()[p - 163], leer) << p;
    }
}

TEST_F(Hausfelder, HouseAdministratorSupervisorBoardDateAndTarget)
{
    sql("update VERWALTER set VERWNAME='Hausverwaltung Muster', VERWSTR='Markt 1', BANK='Stadtbank', IBAN='DE99' where NR=1");
    person(7, "Beirat", "Berta", "b@x.de");
    haus(3, 1, "VBR_NR1=null, VBR_NR2=7, BETREUER_NR1=null, FRINH1='frei 1', NOTIZ='Notiz', STEUERNUMMER='143/1', HMNAME='Huber', BKVON='2013-01-01'");
    Vars->MahnzielTage = 14;
    form->BuildObjektFelder(3);
    const QStringList& h = form->hausListe();
    ASSERT_EQ(h.size(), 90);
    auto at = [&](int p) { return h[p - 163]; };
    EXPECT_EQ(at(163), "3");
    EXPECT_EQ(at(165), "Lindenhof");
    EXPECT_EQ(at(168), "01.01.2013");
    EXPECT_EQ(at(190), "frei 1");
    EXPECT_EQ(at(202), "Notiz");
    EXPECT_EQ(at(203), "Hausverwaltung Muster");
    EXPECT_EQ(at(205), "Markt 1");
    EXPECT_EQ(at(212), "Stadtbank");
    EXPECT_EQ(at(216), "DE99");
    EXPECT_EQ(at(218), "143/1");
    EXPECT_EQ(at(221), "Huber");
    for (int p = 230; p <= 238; ++p)
        EXPECT_EQ(at(p), " ") << p;
    EXPECT_EQ(at(239), "Beirat");
    EXPECT_EQ(at(247), "b@x.de");
    EXPECT_EQ(at(248), "25.12.2013");
    EXPECT_EQ(at(249), " ");
    EXPECT_EQ(at(250), " ");
    EXPECT_EQ(at(251), "14");
    EXPECT_EQ(at(252), "08.01.2014");
    EXPECT_EQ(form->hausArt(), 1);
    EXPECT_TRUE(form->vermieterListe().isEmpty());
}

TEST_F(Hausfelder, SupervisorFromTheContactAndLandlordOfARentalHouse)
{
    kontakt(40, "Schmid", "VORNAME='Hans', PLZ='81241', ORT='München', EMAIL='s@x.de'");
    person(8, "Vermieter", "Valentin", {}, "EBANK='Landbank', EKONTOINH='V. Vermieter'");
    haus(4, 0, "BETREUER_NR1=40, EIGNR=8");
    form->BuildObjektFelder(4);
    const QStringList& h = form->hausListe();
    EXPECT_EQ(h[230 - 163], "Hans Schmid");
    EXPECT_EQ(h[233 - 163], "81241 München");
    EXPECT_EQ(h[238 - 163], "s@x.de");
    // No advisory board: empty texts.
    for (int p = 239; p <= 247; ++p)
        EXPECT_EQ(h[p - 163], "") << p;
    const QStringList& v = form->vermieterListe();
    ASSERT_EQ(v.size(), 43);
    EXPECT_EQ(v[107 - 104], "Vermieter");
    EXPECT_EQ(v[133 - 104], "Landbank");
    EXPECT_EQ(v[138 - 104], "V. Vermieter");
    for (int p = 124; p <= 132; ++p)
        EXPECT_EQ(v[p - 104], "") << p;
}

TEST_F(Hausfelder, AHouseWithoutOwnerPersonOrAdministratorRowKeepsItsOwnValues)
{
    haus(5, 0, "EIGNR=999, VERWNR=null");
    form->BuildObjektFelder(5);
    EXPECT_EQ(form->hausListe()[165 - 163], "Lindenhof");
    EXPECT_EQ(form->hausListe()[203 - 163], "");
    EXPECT_EQ(form->vermieterListe().value(107 - 104), "");
    form->BuildObjektFelder(-1);
    EXPECT_EQ(form->hausListe()[165 - 163], "");
    EXPECT_EQ(form->hausListe().size(), 90);
}

}
}
