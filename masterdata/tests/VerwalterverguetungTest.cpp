// The administrator-fee preview: VAT, rhythms, minimum and maximum, the sides.
#include "masterdata/Einheiten.h"
#include "masterdata/Verwalterverguetung.h"
#include "masterdata/tests/HausFixture.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

namespace V = Verwalterverguetung;

TEST(VerwalterverguetungRegeln, VatIncludedOrAdded)
{
    V::Eingabe inkl;
    inkl.berechnung = V::Festbetrag;
    inkl.festbetrag = 119.00;
    inkl.mwstSatz = 0.19;
    const V::Ergebnis a = V::berechnen(inkl);
    EXPECT_DOUBLE_EQ(a.netto, 100.00);
    EXPECT_DOUBLE_EQ(a.mwst, 19.00);
    EXPECT_DOUBLE_EQ(a.brutto, 119.00);

    V::Eingabe zzgl = inkl;
    zzgl.festbetrag = 100.00;
    zzgl.mwstArt = V::ZzglMwst;
    const V::Ergebnis b = V::berechnen(zzgl);
    EXPECT_DOUBLE_EQ(b.netto, 100.00);
    EXPECT_DOUBLE_EQ(b.brutto, 119.00);
}

TEST(VerwalterverguetungRegeln, AgreedAmountsCountPerMonthByTheirRhythm)
{
    struct Fall {
        double betrag;
        int rhythmus;
        double monat;
    } faelle[] = {{300.00, 2, 100.00}, {1200.00, 4, 100.00}, {600.00, 3, 100.00}, {200.00, 5, 100.00}, {100.00, 1, 100.00}, {100.00, 0, 100.00}};
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(V::monatsBetrag(f.betrag, f.rhythmus), f.monat) << f.rhythmus;
    EXPECT_EQ(V::vzMaske({true, false, true, false, false, false, false, true}), 1 + 4 + 128);
}

TEST(VerwalterverguetungRegeln, MinimumRaisesMaximumLowersAndWinsAFixedAmountIgnoresBoth)
{
    struct Fall {
        int berechnung;
        double minimum, maximum;
        double betrag;
        V::Ergebnis::Grund grund;
    } faelle[] = {
        // 2,50 per unit of a key whose house total is 100: 250,00
        {V::ProSchluessel, 0, 0, 250.00, V::Ergebnis::Berechnet},
        {V::ProSchluessel, 300, 0, 300.00, V::Ergebnis::Mindest},
        {V::ProSchluessel, 0, 200, 200.00, V::Ergebnis::Hoechst},
        {V::ProSchluessel, 400, 300, 300.00, V::Ergebnis::Hoechst}, // minimum above maximum: the maximum
        {V::Festbetrag, 300, 200, 80.00, V::Ergebnis::Fest},
        // 5 % of a rent base of 5 000: 250,00
        {V::ProzentSoll, 260, 0, 260.00, V::Ergebnis::Mindest},
    };
    for (const Fall& f : faelle) {
        V::Eingabe e;
        e.berechnung = f.berechnung;
        e.betragUschl = 2.50;
        e.festbetrag = 80.00;
        e.prozMiete = 5;
        e.basis = f.berechnung == V::ProzentSoll ? 5000 : 100;
        e.minimum = f.minimum;
        e.maximum = f.maximum;
        e.mwstArt = V::ZzglMwst;
        const V::Ergebnis r = V::berechnen(e);
        EXPECT_DOUBLE_EQ(r.betrag, f.betrag) << f.berechnung << " " << f.minimum << " " << f.maximum;
        EXPECT_EQ(r.grund, f.grund) << f.berechnung << " " << f.minimum << " " << f.maximum;
    }
}

TEST(VerwalterverguetungRegeln, SidesAndChecks)
{
    EXPECT_FALSE(V::artErlaubt(false, V::ProzentSoll));
    EXPECT_FALSE(V::artErlaubt(false, V::ProzentIst));
    EXPECT_TRUE(V::artErlaubt(false, V::ProSchluessel));
    EXPECT_TRUE(V::artErlaubt(true, V::ProzentIst));
    EXPECT_FALSE(V::vorlagePasst(true, false));
    EXPECT_TRUE(V::vorlagePasst(false, false));

    V::Pruefung p;
    p.berechnung = V::ProzentSoll;
    EXPECT_EQ(V::pruefen(p).value_or(QString()), QStringLiteral("Bitte eine Bezeichnung eingeben."));
    p.bezeichnung = QStringLiteral("Vergütung");
    EXPECT_EQ(V::pruefen(p).value_or(QString()), QStringLiteral("Bitte Prozent eingeben."));
    p.prozMiete = 4;
    EXPECT_EQ(V::pruefen(p).value_or(QString()), QStringLiteral("Bitte mindestens eine Zahlungsart anklicken."));
    p.nurWeg = true; // an owners' association only needs no payment kind
    EXPECT_EQ(V::pruefen(p).value_or(QString()), QStringLiteral("Bitte ein Ausgabekonto auswählen."));
    p.knr = 44000;
    EXPECT_EQ(V::pruefen(p).value_or(QString()), QStringLiteral("Bitte ein Empfängerkonto auswählen."));
    p.liefknr = 70001;
    EXPECT_EQ(V::pruefen(p).value_or(QString()), QStringLiteral("Bitte ein Bankkonto (Objekt) auswählen."));
    p.banknr = 3;
    EXPECT_FALSE(V::pruefen(p).has_value());
}

class VerwalterverguetungMiete : public test::HausBasis {};

// Only the current tenants count (account 100000 + unit × 100), with the kinds of the mask.
TEST_F(VerwalterverguetungMiete, TheRentBaseSumsTheCurrentTenantsMonthlyAmounts)
{
    haus(5, 0);
    for (int enr : {1, 2})
        Einheiten::anlegen(db(), 5, enr);
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, ID) values (5, 100101, 1, gen_id(BEW_EIG_ID_GEN, 1))"));
    db().commitRetaining();
    QList<int> gefragt;
    const double b = V::sollMieteMonat(
        db(), 5, 1 + 2,
        [&](int knr) {
            gefragt << knr;
            return std::array<double, 8>{500, 300, 1000, 0, 0, 0, 0, 0};
        },
        {1, 2, 1, 1, 1, 1, 1, 1});
    std::sort(gefragt.begin(), gefragt.end());
    EXPECT_EQ(gefragt, (QList<int>{100100, 100200}));
    EXPECT_DOUBLE_EQ(b, 2 * (500 + 100));
}

}
}
