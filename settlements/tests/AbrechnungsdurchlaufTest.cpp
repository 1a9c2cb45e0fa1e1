// The steps of a settlement run between the dialog and the computation.
#include "settlements/Abrechnungsdurchlauf.h"
#include "settlements/Abrechnungstabellen.h"
#include "settlements/tests/SettlementsFixture.h"

#include "core/db/UnitOfWork.h"

namespace domv::test {
namespace {

class AbrechnungsdurchlaufTest : public SettlementsTest {
protected:
    void TearDown() override
    {
        SEPAFormat = false;
        Land = 1;
        SettlementsTest::TearDown();
    }
    QVariant mark(int knr)
    {
        return wert(QStringLiteral("select KABRECHNEN from KONTEN where ONR=1 and KNR=:K"), {{QStringLiteral("K"), knr}});
    }
};

TEST_F(AbrechnungsdurchlaufTest, BankLinesWithAndWithoutSepa)
{
    db().execute(QStringLiteral("insert into BANKEN (NR, KURZBEZ, BEZEICHNUNG, KONTO, BLZ, INHABER, IBAN, BIC) values "
                                "(7, 'Spk', 'Stadtsparkasse München', '1234567', '70150000', 'WEG Lindenhof', 'DE89701500000001234567', 'SSKMDEMMXXX')"));
    struct Fall {
        int land;
        bool sepa;
        QString text;
    };
    const Fall faelle[] = {
        {1, false, QStringLiteral("Stadtsparkasse München, Konto 1234567, BLZ 70150000 WEG Lindenhof")},
        {1, true, QStringLiteral("Stadtsparkasse München, IBAN DE89701500000001234567, BIC SSKMDEMMXXX WEG Lindenhof")},
        {3, false, QStringLiteral("Stadtsparkasse München, IBAN DE89701500000001234567, BIC SSKMDEMMXXX WEG Lindenhof")},
    };
    for (const Fall& f : faelle) {
        Land = f.land;
        SEPAFormat = f.sepa;
        EXPECT_EQ(Abrechnungsdurchlauf::BankText(db(), 7), f.text);
    }
    EXPECT_EQ(Abrechnungsdurchlauf::BankText(db(), 8), QString());
}

TEST_F(AbrechnungsdurchlaufTest, InstalmentMonthsOfTheHouseMoneyAndTheRefusalWithoutIt)
{
    haus(1, 1);
    db().execute(QStringLiteral("delete from VORAUSZ where ONR=1"));
    EXPECT_EQ(Abrechnungsdurchlauf::ZahlweiseMonate(db(), 1), 0);
    EXPECT_FALSE(Abrechnungsdurchlauf::WirtschaftsplanHindernis(db(), 1).isEmpty());
    db().execute(QStringLiteral("insert into VORAUSZ (ONR, KNR, KKLASSE, BEZ, SOLL) values (1, 60100, 15, 'Hausgeld', 1)"));
    const std::pair<int, int> faelle[] = {{1, 1}, {2, 3}, {3, 6}, {4, 12}, {5, 2}};
    for (const auto& [soll, monate] : faelle) {
        db().execute(QStringLiteral("update VORAUSZ set SOLL=:S where ONR=1 and KKLASSE=15"), {{QStringLiteral("S"), soll}});
        EXPECT_EQ(Abrechnungsdurchlauf::ZahlweiseMonate(db(), 1), monate) << soll;
    }
    EXPECT_TRUE(Abrechnungsdurchlauf::WirtschaftsplanHindernis(db(), 1).isEmpty());
}

TEST_F(AbrechnungsdurchlaufTest, ChosenOwnersBringTheTenantsOfTheirUnits)
{
    haus(1, 2);
    for (int e = 1; e <= 3; ++e) {
        konto(1, 200000 + 100 * e);
        konto(1, 100000 + 100 * e);
        konto(1, 100000 + 100 * e + 1);
        db().execute(QStringLiteral("update KONTEN set ENR=:E where ONR=1 and (KNR between :A and :B or KNR between :C and :D)"),
                     {{QStringLiteral("E"), e}, {QStringLiteral("A"), 200000 + 100 * e}, {QStringLiteral("B"), 200000 + 100 * e + 99},
                      {QStringLiteral("C"), 100000 + 100 * e}, {QStringLiteral("D"), 100000 + 100 * e + 99}});
    }
    Abrechnungsdurchlauf::MarkSelected(db(), 1, {200100, 200200}, 9, 3);
    for (int knr : {200100, 200200, 100100, 100101, 100200, 100201})
        EXPECT_EQ(mark(knr).toInt(), 2) << knr;
    for (int knr : {200300, 100300, 100301})
        EXPECT_EQ(mark(knr).toInt(), 1) << knr;

    // Budget plans: a former owner of a unit not chosen counts like one of the period.
    db().execute(QStringLiteral("update KONTEN set KABRECHNEN=1 where ONR=1"));
    konto(1, 200301, 3);
    konto(1, 200101, 3);
    db().execute(QStringLiteral("update KONTEN set ENR=3 where ONR=1 and KNR=200301"));
    db().execute(QStringLiteral("update KONTEN set ENR=1 where ONR=1 and KNR=200101"));
    Abrechnungsdurchlauf::MarkSelected(db(), 1, {200100}, 8, 4);
    EXPECT_EQ(mark(200100).toInt(), 2);
    EXPECT_EQ(mark(100100).toInt(), 1) << "owners only";
    EXPECT_EQ(mark(200301).toInt(), 1);
    EXPECT_EQ(mark(200101).toInt(), 3);
}

TEST_F(AbrechnungsdurchlaufTest, LayoutTypesOfEachKindAndTheCostKindHandedOn)
{
    struct Fall {
        int art, auswahl, kostenart;
    };
    // choice: 1 "Betriebs- u. Heizkosten", 2 "Nur Betriebskosten", 3 "Nur Heizkosten"
    const Fall faelle[] = {{1, 1, 3}, {1, 2, 1}, {1, 3, 2}, {2, 3, 2}, {5, 3, 3}, {5, 2, 3}};
    for (const Fall& f : faelle)
        EXPECT_EQ(Abrechnungsdurchlauf::Kostenart(f.art, f.auswahl), f.kostenart) << f.art << " " << f.auswahl;

    EXPECT_EQ(Abrechnungsdurchlauf::Berichtstypen(1, 0), QStringList{QStringLiteral("TBewAbrPr")});
    EXPECT_EQ(Abrechnungsdurchlauf::Berichtstypen(2, 2), (QStringList{QStringLiteral("TEBGetrennt"), QStringLiteral("TBewAbrPr")}));
    EXPECT_EQ(Abrechnungsdurchlauf::Berichtstypen(2, 1), QStringList{QStringLiteral("TEBGetrennt")});
    EXPECT_EQ(Abrechnungsdurchlauf::Berichtstypen(3, 2), QStringList{QStringLiteral("TEBGemeinsam")});
    EXPECT_EQ(Abrechnungsdurchlauf::Berichtstypen(3, 1), QStringList{QStringLiteral("TEigAbrPr")});
    EXPECT_EQ(Abrechnungsdurchlauf::Berichtstypen(4, 1), QStringList{QStringLiteral("TWiplNurEig")});
    EXPECT_EQ(Abrechnungsdurchlauf::Berichtstypen(5, 2), QStringList{QStringLiteral("TWiplEB")});
    EXPECT_EQ(Abrechnungsdurchlauf::Berichtstypen(5, 1), QStringList{QStringLiteral("TEigWiplPr")});
}

// A rerun keeps the credits and advance changes whose period lies within its
// own; a row of another period goes even when it shares an end date.
TEST_F(AbrechnungsdurchlaufTest, ARerunKeepsOnlyTheOpenRowsWithinItsPeriod)
{
    haus(1, 0);
    for (const auto& [knr, von, bis] : {std::tuple{100100, QDate(2013, 1, 1), QDate(2013, 12, 31)}, std::tuple{100200, QDate(2013, 6, 1), QDate(2013, 12, 31)},
                                        std::tuple{100300, QDate(2012, 7, 1), QDate(2013, 12, 31)}, std::tuple{100400, QDate(2013, 1, 1), QDate(2014, 6, 30)},
                                        std::tuple{100500, QDate(2012, 1, 1), QDate(2012, 12, 31)}}) {
        const SqlParams p{{QStringLiteral("KNR"), knr}, {QStringLiteral("VON"), von}, {QStringLiteral("BIS"), bis}};
        db().execute(QStringLiteral("insert into NKGUTNA (ONR, KNR, ABRVON, ABRBIS, GESERG) values (1, :KNR, :VON, :BIS, 10)"), p);
        db().execute(QStringLiteral("insert into NKANPASS (ONR, KNR, ART, ABRVON, ABRBIS, BETRAG) values (1, :KNR, 1, :VON, :BIS, 10)"), p);
    }
    {
        UnitOfWork uow(db());
        Abrechnungstabellen(db()).vorDemLaufLeeren(1, QDate(2013, 1, 1), QDate(2013, 12, 31), 1);
        uow.commit();
    }
    for (const char* t : {"NKGUTNA", "NKANPASS"})
        EXPECT_EQ(wert(QStringLiteral("select list(KNR, ',') from (select KNR from %1 where ONR=1 order by KNR)").arg(QLatin1String(t))).toString(),
                  QStringLiteral("100100,100200"))
            << t;
}

}
}
