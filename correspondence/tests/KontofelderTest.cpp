#include "correspondence/tests/SerienbriefFixture.h"

namespace domv::test {
namespace {

class Kontofelder : public Serienbrief {
protected:
    void SetUp() override
    {
        Serienbrief::SetUp();
        if (HasFatalFailure())
            return;
        status("BMAHNEINL_1='B-Einl 1', BMAHNEINL_2='B-Einl 2', BMAHNEINL_3='B-Einl 3', "
               "BMAHNABSCHL_1='B-Abschl 1', BMAHNABSCHL_2='B-Abschl 2', BMAHNABSCHL_3='B-Abschl 3', "
               "EMAHNEINL_1='E-Einl 1', EMAHNEINL_2='E-Einl 2', EMAHNEINL_3='E-Einl 3', "
               "EMAHNABSCHL_1='E-Abschl 1', EMAHNABSCHL_2='E-Abschl 2', EMAHNABSCHL_3='E-Abschl 3'");
        neuesFormular();
        Vars->MahnGeb1 = 2.5;
        Vars->MahnGeb2 = 5.0;
        Vars->MahnGeb3 = 10.0;
    }
    // House onr of the kind with unit 2: tenant 100200 "Berger", owner 200200 of person 9 "Eigner".
    void wohnung(int onr, int art)
    {
        person(9, "Eigner", "Erika", "e@x.de", "EBANK='Eigenbank'");
        person(8, "Vermieter", "Valentin", {}, {});
        haus(onr, art, "EIGNR=8");
        einheit(onr, 2);
        bewohner(onr, 100200, "BNAME='Berger', BVNAME='Peter', BSTR='Lindenweg 4', VNOTIZ='Notiz B', BBANK='Mieterbank', "
                              "VBEGINN='2012-04-01', VZUMJAHRESENDE='J'");
        eigentuemer(onr, 200200, "EIGNR=9, EZBEGINN='2010-07-01', STEUERNUMMER='St 1', FINANZAMT='FA Mitte', USTID='DE1'");
        form->BuildObjektFelder(onr);
    }
    void bauen(int onr, int adressat = -1) { form->BuildBewEigFelder(onr, 2, true, adressat, 200200, 100200); form->nullZellenLeeren(form->rowCount() - 1); }
};

TEST_F(Kontofelder, HouseOfBothKindsFillsTenantAndOwnerInOneRow)
{
    wohnung(1, 2);
    bauen(1);
    ASSERT_EQ(form->rowCount(), 1);
    EXPECT_EQ(zelle(3), "Berger");
    EXPECT_EQ(zelle(2), "Peter");
    EXPECT_EQ(zelle(21), "Notiz B");
    EXPECT_EQ(zelle(44), "Mieterbank");
    EXPECT_EQ(zelle(50), "01.04.2012");
    EXPECT_EQ(zelle(56), "zum Jahresende");
    EXPECT_EQ(zelle(107), "Eigner");
    EXPECT_EQ(zelle(106), "Erika");
    EXPECT_EQ(zelle(129), "01.07.2010");
    EXPECT_EQ(zelle(133), "Eigenbank");
    EXPECT_EQ(zelle(144), "St 1");
    EXPECT_EQ(zelle(146), "DE1");
    EXPECT_EQ(zelle(147), "2");
    EXPECT_EQ(zelle(149), "EG links");
    EXPECT_EQ(zelle(163), "1");
    EXPECT_EQ(zelle(165), "Lindenhof");
    // Outside a dunning run: the balance, no fee, no item list.
    EXPECT_EQ(zellen(22, 25), (QStringList{"0,00 EUR", "0,00 EUR", "0,00 EUR", " "}));
    EXPECT_EQ(zellen(124, 127), (QStringList{"0,00 EUR", "0,00 EUR", "0,00 EUR", " "}));
    for (int p = 0; p < Serienfelder::kAnzahl; ++p)
        EXPECT_FALSE(form->cell(0, p).isNull()) << p;
}

TEST_F(Kontofelder, RentalHouseTakesTheLandlordAsOwnerBlock)
{
    wohnung(1, 0);
    bauen(1);
    EXPECT_EQ(zelle(3), "Berger");
    EXPECT_EQ(zelle(107), "Vermieter");
    for (int p = 124; p <= 132; ++p)
        EXPECT_EQ(zelle(p), "") << p;
    for (int p = 139; p <= 146; ++p)
        EXPECT_EQ(zelle(p), "") << p;
}

TEST_F(Kontofelder, OwnersAssociationFillsOnlyTheOwner)
{
    wohnung(1, 1);
    bauen(1);
    EXPECT_EQ(zelle(3), "");
    EXPECT_EQ(zelle(22), "");
    EXPECT_EQ(zelle(107), "Eigner");
    EXPECT_EQ(zelle(149), "EG links");
    EXPECT_EQ(zelle(165), "Lindenhof");
}

TEST_F(Kontofelder, DunningAmountsFeesAndTextsByLevel)
{
    struct Fall {
        const char* name;
        std::vector<Gemahnt> tabelle;
        QStringList zellen22bis25;
        QString einl, abschl;
    };
    const std::vector<Fall> faelle = {
        {"level 2", {{1, 100200, 120.0, 2, "Posten"}}, {"120,00 EUR", "125,00 EUR", "5,00 EUR", "Posten"}, "B-Einl 2", "B-Abschl 2"},
        {"level 4: no fee, level-1 texts", {{1, 100200, 120.0, 4, "P"}}, {"120,00 EUR", "120,00 EUR", "0,00 EUR", "P"}, "B-Einl 1", "B-Abschl 1"},
        {"credit shown without sign", {{1, 100200, -80.0, 1, "P"}}, {"80,00 EUR", "77,50 EUR", "2,50 EUR", "P"}, "B-Einl 1", "B-Abschl 1"},
        {"account not in the table", {{1, 100300, 50.0, 2, "P"}}, {"", "", "", ""}, " ", " "},
    };
    wohnung(1, 0);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        mahntabelle(f.tabelle);
        bauen(1);
        EXPECT_EQ(zellen(22, 25), f.zellen22bis25);
        EXPECT_EQ(zelle(249), f.einl);
        EXPECT_EQ(zelle(250), f.abschl);
    }
}

TEST_F(Kontofelder, BothDunnedInAHouseOfBothKindsGiveTheOwnerTexts)
{
    wohnung(1, 2);
    mahntabelle({{1, 100200, 120.0, 2, "B"}, {1, 200200, 300.0, 3, "E"}});
    bauen(1);
    EXPECT_EQ(zellen(22, 25), (QStringList{"120,00 EUR", "125,00 EUR", "5,00 EUR", "B"}));
    EXPECT_EQ(zellen(124, 127), (QStringList{"300,00 EUR", "310,00 EUR", "10,00 EUR", "E"}));
    EXPECT_EQ(zelle(249), "E-Einl 3");
    EXPECT_EQ(zelle(250), "E-Abschl 3");
}

TEST_F(Kontofelder, VatOfACommercialRent)
{
    wohnung(1, 0);
    Vars->MwStSatz[2] = 0.19;
    bewohner(1, 100200, "BMWSTAUSW='J', BMWSTSATZ=2, Z1=119, ZA1=100, ZDATUM1='2013-01-01'");
    form->kontext.erhoehung = true;
    bauen(1);
    EXPECT_EQ(zelle(26), "119,00 EUR");
    EXPECT_EQ(zelle(34), "119,00 EUR");
    EXPECT_EQ(zellen(35, 37), (QStringList{"100,00 EUR", "19,00 EUR", "19,00 %"}));
    EXPECT_EQ(zelle(57), "100,00 EUR");
    EXPECT_EQ(zelle(65), "01.01.2013");
    bewohner(1, 100200, "BMWSTAUSW='N'");
    bauen(1);
    EXPECT_EQ(zellen(35, 37), (QStringList{"0,00 EUR", "0,00 EUR", "0 %"}));
}

TEST_F(Kontofelder, GraduatedRentStepsInDateOrderUndatedStepsBlank)
{
    wohnung(1, 0);
    sql("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1, DATUM3, BETRAG3, BETRAG2) "
        "values (1, 100200, 1, '2013-01-01', 650, '2012-04-01', 600, 999)");
    bauen(1);
    EXPECT_EQ(zelle(84), "600,00 EUR");
    EXPECT_EQ(form->cell(0, 94).toDate(), QDate(2012, 4, 1));
    EXPECT_EQ(zelle(94), "01.04.2012");
    EXPECT_EQ(zelle(85), "650,00 EUR");
    EXPECT_EQ(zelle(95), "01.01.2013");
    for (int p : {86, 87, 93, 96, 97, 103})
        EXPECT_EQ(zelle(p), " ") << p;
}

TEST_F(Kontofelder, SharesFollowTheConfiguredKeysAndPersonCountsTheLatestValidRow)
{
    wohnung(1, 0);
    {
        IniFile ini(TVars::DomvIniFileName());
        ini.writeInteger("BAntZu", "1", 0);  // key 1
        ini.writeInteger("BAntZu", "3", 47); // key 48: persons of kind 2
    }
    sql("update ANTEILE set S1=72.5 where ONR=1 and KNR=100200");
    sql("insert into PERSONEN (LFNR, ONR, KNR, ANZ, AB, PTNR) values (1, 1, 100200, 2, '2012-01-01', 2)");
    sql("insert into PERSONEN (LFNR, ONR, KNR, ANZ, AB, PTNR) values (2, 1, 100200, 3, '2013-06-01', 2)");
    sql("insert into PERSONEN (LFNR, ONR, KNR, ANZ, AB, PTNR) values (3, 1, 100200, 5, '2014-01-01', 2)");
    sql("insert into PERSONEN (LFNR, ONR, KNR, ANZ, AB, PTNR) values (4, 1, 100200, 9, '2013-01-01', 1)");
    bauen(1);
    EXPECT_EQ(zelle(73), "72,50");
    EXPECT_EQ(zelle(75), "3,00");
    // A key without stored value: allocation key 1.
    EXPECT_EQ(zelle(74), "72,50");
    const TSerienBrForm::Anteilschluessel e = TSerienBrForm::ShareKeys(false);
    EXPECT_EQ(e.schluessel[0], 50);
    EXPECT_EQ(e.spalten[0], "S50");
    const TSerienBrForm::Anteilschluessel b = TSerienBrForm::ShareKeys(true);
    EXPECT_EQ(b.schluessel[2], 48);
    EXPECT_EQ(b.personenArt[2], 2);
}

TEST_F(Kontofelder, IndexRentExplanationWithCrLfAndTheMonthName)
{
    wohnung(1, 0);
    bewohner(1, 100200, "IM_MONAT=3, IM_JAHR=2013, IM_ERHPROZ=2.5, IM_VPI_AKT=105.3, ZDATUM1='2014-01-01', "
                        "IM_INFO='Zeile 1' || ascii_char(13) || ascii_char(10) || 'Zeile 2'");
    form->kontext.erhoehung = true;
    form->kontext.indexDatumText = "Oktober 2013";
    bauen(1);
    EXPECT_EQ(zellen(78, 82), (QStringList{"01.01.2014", "2,5%", "105,3", "Oktober 2013", "März 2013"}));
    EXPECT_EQ(zelle(83), "Informationen zur Berechnung: \r\nZeile 1\r\nZeile 2");
}

TEST_F(Kontofelder, AlternativeAddresseesReplaceTenantAndOwner)
{
    wohnung(1, 2);
    kontakt(57, "Anwalt", "VORNAME='Anton', PLZ='80333', ORT='München', EMAIL='a@x.de'");
    person(57, "Zweiteigner", "Zora");
    bauen(1, 57);
    EXPECT_EQ(zelle(3), "Anwalt");
    EXPECT_EQ(zelle(7), "80333 München");
    EXPECT_EQ(zelle(12), "a@x.de");
    for (int p = 13; p <= 20; ++p)
        EXPECT_EQ(zelle(p), " ") << p;
    EXPECT_EQ(zelle(107), "Zweiteigner");
}

TEST_F(Kontofelder, LinkedContactOfTheTenantFillsTheContactFields)
{
    wohnung(1, 0);
    kontakt(41, "Betreuung", "BRANCHE='Pflege', NOTIZ='n'");
    bewohner(1, 100200, "BEWWARTE='J', BEWWARTENR=41");
    bauen(1);
    EXPECT_EQ(zelle(253), "41");
    EXPECT_EQ(zelle(258), "Betreuung");
    EXPECT_EQ(zelle(262), "Pflege");
    EXPECT_EQ(zelle(277), "n");
}

TEST_F(Kontofelder, AdvancePaymentsValidTodayWithTheirPreviousAmountsAndDates)
{
    wohnung(1, 2);
    Vars->VZMieter.Belegt[1] = 1;
    Vars->VZMieter.Belegt[2] = 1;
    Vars->VZEigentuemer.Belegt[1] = 1;
    sql("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2) values (1, 100200, 1, '2012-01-01', 500, '2013-06-01', 550)");
    sql("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) values (1, 100200, 2, '2012-01-01', 80)");
    sql("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2) values (1, 200200, 1, '2013-01-01', 250, '2014-01-01', 270)");
    bauen(1);
    EXPECT_EQ(zellen(26, 28), (QStringList{"550,00 EUR", "80,00 EUR", "0,00 EUR"}));
    EXPECT_EQ(zelle(34), "630,00 EUR");
    EXPECT_EQ(zellen(57, 58), (QStringList{"500,00 EUR", "0,00 EUR"}));
    EXPECT_EQ(zellen(65, 67), (QStringList{"01.06.2013", "01.01.2012", ""}));
    EXPECT_EQ(zelle(128), "250,00 EUR");
    EXPECT_EQ(zelle(131), "01.01.2013");
    EXPECT_EQ(zelle(132), "0,00 EUR");
}

TEST_F(Kontofelder, IncreaseTakesTheOwnersNewAndPreviousAmounts)
{
    wohnung(1, 1);
    eigentuemer(1, 200200, "Z1=200, Z2=30, ZA1=180, ZA2=25, ZDATUM1='2014-01-01'");
    form->kontext.erhoehung = true;
    bauen(1);
    EXPECT_EQ(zelle(128), "230,00 EUR");
    EXPECT_EQ(zelle(131), "01.01.2014");
    EXPECT_EQ(zelle(132), "205,00 EUR");
}

TEST_F(Kontofelder, TheDunningListsContextBringsItsTable)
{
    wohnung(1, 0);
    Dataset& t = mahntabelle({{1, 100200, 120.0, 2, "Posten"}});
    const QVariantMap felder{{"ONR", 1}, {"ENR", 2}, {"EigKNR", 200200}, {"BewKNR", 100200}, {"EmpfaengerArt", 1},
                             {"Briefkontext", 12}, {"Mahnmodus", true}, {"Mahnstufe", "2"}};
    form->kontext = Briefkontext::ausFeldern(felder);
    EXPECT_EQ(form->kontext.mahnTabelle, &t);
    form->BuildDataForRecipients();
    ASSERT_EQ(form->rowCount(), 1);
    EXPECT_EQ(zelle(23, 0), "125,00 EUR");
    EXPECT_EQ(zelle(249, 0), "B-Einl 2");
    form->kontext = Briefkontext::ausFeldern({{"ONR", 1}, {"Mahnmodus", false}});
    EXPECT_EQ(form->kontext.mahnTabelle, nullptr);
}

}
}
