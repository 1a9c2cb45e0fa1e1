// The routines through which other subsystems consult special-property
// contracts, and the rules and display texts of the contract and item lists.
#include "accounting/BuchenZustand.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "specialproperty/SEVDaten.h"
#include "specialproperty/tests/SEVFixture.h"

namespace domv::test {

class SEVRegelnTest : public SEVTest {
protected:
    void SetUp() override
    {
        SEVTest::SetUp();
        sevHaus(1, QStringLiteral("Mietshaus"));
        einheit(1, 1, QStringLiteral("EG links"));
        einheit(1, 2, QStringLiteral("EG rechts"));
        einheit(1, 3, QStringLiteral("1. OG"));
        person(7, QStringLiteral("MÜLLER"), QStringLiteral("Hans"));
        person(8, QStringLiteral("Schmidt"), QStringLiteral("Eva"));
        vertrag(1, 1, 7, QDate(2024, 1, 1), QDate(2024, 12, 31), 0); // HGWEG 0: house money in the special property
        vertrag(1, 2, 8, QDate(2024, 1, 1), {}, 1);                 // HGWEG 1: external association
        vertrag(1, 3, 8, {}, {}, 0);                                // open on both sides
    }
};

TEST_F(SEVRegelnTest, AnOwnerPostingBelongsToTheContractWhileItRuns)
{
    struct Fall {
        int knr;
        QDate datum;
        int erwartet;
        const char* was;
    };
    const Fall faelle[] = {
        {200100, QDate(2024, 1, 1), 300100, "first contract day"},
        {200100, QDate(2024, 12, 31), 300100, "last contract day"},
        {200100, QDate(2023, 12, 31), 0, "the day before the start"},
        {200100, QDate(2025, 1, 1), 0, "the day after the end"},
        {200200, QDate(2024, 6, 1), 0, "HGWEG 1 inside the contract"},
        {200200, QDate(2030, 6, 1), 0, "HGWEG 1 later"},
        {100100, QDate(2024, 6, 1), 0, "a tenant account"},
        {200300, QDate(1900, 1, 2), 300300, "open start"},
        {200300, QDate(4999, 12, 31), 300300, "open end, much later"},
        {200400, QDate(2024, 6, 1), 0, "a unit without contract"},
        {200101, QDate(2024, 6, 1), 0, "a former owner of the unit"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TU1_DM::SEVKontoZuEigentuemer(db(), 1, f.knr, f.datum), f.erwartet) << f.was;
}

TEST_F(SEVRegelnTest, AManualBookingOfAnOwnersDebitIsRefusedOnlyForHouseMoneyOfTheSpecialProperty)
{
    Buchungsroutinen r(db(), *Vars);
    BuchenZustand z;
    OffenePosten op(db(), *Vars, r, z, buchungswerte());
    struct Fall {
        int knr;
        int isgn;
        bool erwartet;
        const char* was;
    };
    const Fall faelle[] = {
        {200000, 0, true, "owner account 200000 exactly"},
        {200100, 0, false, "HGWEG 0"},
        {200300, 0, false, "HGWEG 0, open contract"},
        {200100, 1, true, "a non-zero ISGN"},
        {200200, 0, true, "HGWEG 1"},
        {200400, 0, true, "no contract"},
        {100100, 0, true, "a tenant"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(op.SEVSollstellungErlaubt(1, f.knr, f.isgn), f.erwartet) << f.was;
    // A contract without HGWEG keeps the house money in the special property, as
    // for the postings of the owner account.
    db().execute(QStringLiteral("update SEVERTRAG set HGWEG=null where SEVKNR=300300"));
    EXPECT_FALSE(op.SEVSollstellungErlaubt(1, 200300, 0));
    EXPECT_EQ(TU1_DM::SEVKontoZuEigentuemer(db(), 1, 200300, QDate(2024, 6, 1)), 300300);
    // The contract's dates play no part: after its end it is still refused.
    db().execute(QStringLiteral("update SEVERTRAG set DATUMBIS='2020-01-31' where SEVKNR=300100"));
    EXPECT_FALSE(op.SEVSollstellungErlaubt(1, 200100, 0));
}

TEST_F(SEVRegelnTest, TheContractTextNamesOwnerAndUnit)
{
    EXPECT_EQ(TU1_DM::SEVKontoBezeichnung(db(), 300100, 1), QStringLiteral("S.001.00 MÜLLER Hans, EG links"));
    EXPECT_EQ(TU1_DM::SEVKontoBezeichnung(db(), 300100, 2), QStringLiteral("S.001.00  , ")); // no such contract
    EXPECT_EQ(TU1_DM::SEVKontoBezeichnung(db(), 300900, 1), QStringLiteral("S.009.00  , "));
}

TEST_F(SEVRegelnTest, TheOwnerTextOfTheContractList)
{
    SEVDaten daten(db());
    daten.SEVIBDataSet.open();
    ASSERT_EQ(daten.SEVIBDataSet.recordCount(), 3);
    EXPECT_EQ(daten.SEVIBDataSet.text(0, QStringLiteral("EIGKNR")), QStringLiteral("E.001.00 MÜLLER Hans, EG links"));
    EXPECT_EQ(daten.SEVIBDataSet.text(0, QStringLiteral("SEVKNR")), QStringLiteral("S.001.00"));
    EXPECT_EQ(daten.SEVIBDataSet.text(0, QStringLiteral("DATUMVON")), QStringLiteral("01.01.2024"));
    EXPECT_EQ(daten.SEVIBDataSet.text(1, QStringLiteral("DATUMBIS")), QString()) << "the open end shows blank";
    EXPECT_EQ(daten.SEVIBDataSet.text(2, QStringLiteral("DATUMVON")), QString()) << "the open start shows blank";
}

TEST(SEVRegeln, AccountNumbersOfAUnit)
{
    EXPECT_EQ(SEVRegeln::vertragsKonto(1), 300100);
    EXPECT_EQ(SEVRegeln::eigentuemerKonto(1), 200100);
    EXPECT_EQ(SEVRegeln::einheitDesVertrags(300100), 1);
    EXPECT_EQ(SEVRegeln::einheitDesVertrags(312300), 123);
    EXPECT_EQ(TVars::KNRToStr(300100), QStringLiteral("S.001.00"));
}

TEST(SEVRegeln, TheDirectionOfAnItem)
{
    struct Fall {
        int knr;
        double betrag;
        char zeichen;
    };
    const Fall faelle[] = {
        {50, 100, '-'}, {50, 0, '-'}, {54, -50, '+'}, // a refund of an expense is collected
        {60, 300, '+'}, {64, 0, '+'}, {60, -20, '-'}, // a negative income is paid out
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(SEVRegeln::vorzeichen(f.knr, f.betrag), QChar::fromLatin1(f.zeichen)) << f.knr << " " << f.betrag;
    EXPECT_TRUE(SEVRegeln::perUeberweisung(50, 0));
    EXPECT_FALSE(SEVRegeln::perUeberweisung(64, 0));
}

TEST_F(SEVRegelnTest, DisplayTextsOfTheLists)
{
    EXPECT_EQ(SEVRegeln::datumText(QDate(1753, 1, 1)), QString());
    EXPECT_EQ(SEVRegeln::datumText(QDate(5000, 12, 31)), QString());
    EXPECT_EQ(SEVRegeln::datumText(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    EXPECT_EQ(SEVRegeln::datumText(QVariant()), QString());
    EXPECT_EQ(SEVRegeln::jahrMonatText(202403), QStringLiteral("Monat: 03.2024"));
    EXPECT_EQ(SEVRegeln::jahrMonatText(0), QString());
    EXPECT_EQ(SEVRegeln::statusText(0), QStringLiteral("Neu"));
    EXPECT_EQ(SEVRegeln::statusText(2), QStringLiteral("Erstellt"));
    EXPECT_EQ(SEVRegeln::statusText(10), QStringLiteral("Erstellt"));
    EXPECT_EQ(SEVRegeln::statusText(QVariant()), QString());
    EXPECT_EQ(SEVRegeln::betragText(-1234.5), QStringLiteral("1.234,50 €"));
    EXPECT_EQ(SEVRegeln::betragText(20), QStringLiteral("20,00 €"));
    EXPECT_EQ(SEVRegeln::kontoText(60), QStringLiteral("60 Mietgutschrift"));
    EXPECT_EQ(SEVRegeln::kontoText(53), QStringLiteral("53 Entnahmen (Miete an Eigentümer)"));
    EXPECT_EQ(SEVRegeln::kontoText(55), QString());
    EXPECT_EQ(SEVRegeln::vorzeichenText(54, -50), QStringLiteral("+"));
    EXPECT_EQ(SEVRegeln::vorzeichenText(64, -20), QStringLiteral("-"));
}

TEST_F(SEVRegelnTest, TheTenSubAccountsOfAHouse)
{
    const auto konten = SEVRegeln::unterkonten(1);
    ASSERT_EQ(konten.size(), 10u);
    for (const SqlParams& k : konten) {
        QStringList cols, vals;
        for (auto it = k.cbegin(); it != k.cend(); ++it) {
            cols << it.key();
            vals << u':' + it.key();
        }
        db().execute(QStringLiteral("insert into KONTEN (%1) values (%2)").arg(cols.join(u','), vals.join(u',')), k);
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KONTEN where ONR=1 and SEV=1")), 10);
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=52")).toString(), QStringLiteral("Zuführung Sonderrücklage"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KONTEN where ONR=1 and KNR between 50 and 54 and KKLASSE=1 and EA=1")), 5);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KONTEN where ONR=1 and KNR between 60 and 64 and KKLASSE=19 and EA=2")), 5);
}

}
