// The lines of "Festbeträge abrechnen": accounts on fixed-amount and meter keys,
// pre-filled before a settlement and taken into the accounts on "&Weiter".
#include "core/Money.h"
#include "settlements/Festbetraege.h"
#include "settlements/tests/Abrechnungshaus.h"

namespace domv::test {
namespace {

class FestbetraegeTest : public AbrechnungshausTest {
protected:
    const Festbetraege::Zeile* zeile(const std::vector<Festbetraege::Zeile>& z, int knr)
    {
        for (const auto& l : z)
            if (l.knr == knr)
                return &l;
        return nullptr;
    }
    void ustBuchung(int konto, double brutto, double mwst)
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT, NICHTUMLEGEN, MWST) "
                                    "values (:BNR, 1, :K, 1, 1800, '2013-05-01', '2013-05-01', :B, 0, 'Rechnung', 'N', :M)"),
                     {{QStringLiteral("BNR"), bnr}, {QStringLiteral("K"), konto}, {QStringLiteral("B"), brutto}, {QStringLiteral("M"), mwst}});
    }
};

TEST_F(FestbetraegeTest, MeterKeysTakeThePeriodsBalanceAFixedAmountInEurosTheKeyTotal)
{
    abrechnungshausAnlegen();
    // Key 6: a fixed amount in euros per unit, used by the lift account that has a balance.
    db().execute(QStringLiteral("update BUSCHLU set BEZ='Aufzug', EINHEIT='EUR', ART=3 where ONR=1 and NR=6"));
    db().execute(QStringLiteral("update ANTEILE set S6=120 where ONR=1 and KNR in (100100, 100200, 100400)"));
    db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KBRUTTOWJ, OPBETRAG, "
                                "RFREI1, FESTBPROZ) values (1, 4100, '4100', 'Aufzug', 'J', 1, 1, 6, 10000, 0, 0, 0, 19) matching (ONR, KNR)"));
    buchung(4100, 1800, 999.99, QDate(2013, 4, 1));
    // An income account on the water meter: the balance of the period, negated.
    db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KBRUTTOWJ, OPBETRAG, "
                                "RFREI1) values (1, 4110, '4110', 'Wasser Erstattung', 'J', 19, 1, 4, 10000, 0, 77, 0) matching (ONR, KNR)"));
    buchung(1800, 4110, 55.50, QDate(2013, 10, 1));
    laufVorbereiten();
    ASSERT_DOUBLE_EQ(Vars->Schluessel[6].Gesamt, 360);

    Festbetraege f(db(), *Vars);
    const auto z = f.zeilen(9, kVon, kBis);
    ASSERT_EQ(z.size(), 4u); // water, heating (its meter part), lift, income
    const auto* lift = zeile(z, 4100);
    ASSERT_TRUE(lift);
    EXPECT_DOUBLE_EQ(lift->kgesamt, 360) << "the key total despite the balance";
    EXPECT_DOUBLE_EQ(lift->sgesamt, 360);
    EXPECT_EQ(lift->sname, QStringLiteral("Aufzug"));
    EXPECT_DOUBLE_EQ(lift->festbproz, 19);
    const auto* wasser = zeile(z, 4020);
    ASSERT_TRUE(wasser);
    EXPECT_DOUBLE_EQ(wasser->kgesamt, 2345.67);
    EXPECT_EQ(wasser->seinh, QStringLiteral("m³"));
    const auto* erstattung = zeile(z, 4110);
    ASSERT_TRUE(erstattung);
    EXPECT_DOUBLE_EQ(erstattung->kgesamt, 55.50) << "the credited balance, negated";
    EXPECT_EQ(zeile(z, 4080)->schluessel, kWaerme);

    // The owners' side has none; a budget plan never asks.
    EXPECT_TRUE(f.zeilen(8, kVon, kBis).empty());
    Vars->AbrAuswArt = 4;
    EXPECT_TRUE(f.zeilen(9, kVon, kBis).empty());
    Vars->AbrAuswArt = 1;

    // A period ending 31.12.2006 shows 19 % as 16 %, a later one 16 % as 19 %.
    EXPECT_DOUBLE_EQ(zeile(f.zeilen(7, QDate(2006, 1, 1), QDate(2006, 12, 31)), 4100)->festbproz, 16);
    db().execute(QStringLiteral("update KONTEN set FESTBPROZ=16 where ONR=1 and KNR=4100"));
    EXPECT_DOUBLE_EQ(zeile(f.zeilen(7, kVon, kBis), 4100)->festbproz, 19);
}

TEST_F(FestbetraegeTest, AHouseWithoutSuchKeysHasNoLinesAndNoVatColumn)
{
    haus(kHaus, 0);
    aktuellesHaus(kHaus);
    db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                "values (1, 4000, '4000', 'Grundsteuer', 'J', 1, 1, 1, 10000, 0, 0, 0)"));
    Festbetraege f(db(), *Vars);
    EXPECT_TRUE(f.zeilen(9, kVon, kBis).empty());
    EXPECT_FALSE(f.ustSpalteAnbieten(9));
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 1, 'EG')"));
    db().execute(QStringLiteral("update BEWOHNER set BMWSTAUSW='J' where ONR=1 and KNR=100100"));
    EXPECT_TRUE(f.ustSpalteAnbieten(7));
    EXPECT_FALSE(f.ustSpalteAnbieten(8));
}

TEST_F(FestbetraegeTest, VatFromThePostingsAndTheAmountsTakenIntoTheAccounts)
{
    abrechnungshausAnlegen();
    ustBuchung(4080, 119, 19);
    laufVorbereiten();
    Festbetraege f(db(), *Vars);
    auto z = f.zeilen(7, kVon, kBis);
    f.ustAusBuchhaltung(z, kVon, kBis);
    EXPECT_DOUBLE_EQ(zeile(z, 4020)->festbproz, 0) << "booked without VAT";
    // 5,432.10 without VAT and 119.00 with 19 %: gross 5,551.10 over net 5,532.10.
    EXPECT_DOUBLE_EQ(zeile(z, 4080)->festbproz, Money::Round2(5551.10 / 5532.10 * 100) - 100);

    for (auto& l : z)
        if (l.knr == 4020) {
            l.kgesamt = 2400;
            l.festbproz = 7;
        }
    f.uebernehmen(z);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select OPBETRAG from KONTEN where ONR=1 and KNR=4020")).toDouble(), 2400);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select FESTBPROZ from KONTEN where ONR=1 and KNR=4020")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select MAW from KONTEN where ONR=1 and KNR=4020")).toDouble(), Money::Round2(2400 / 1.07));
}

}
}
