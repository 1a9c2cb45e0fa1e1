#include "accounting/HDBuch.h"
#include "accounting/tests/HDBuchFixture.h"

using namespace domv;
using test::HDBuchTest;

namespace {

// ---- Rules ----

TEST(HDArbeitskosten, NetLabourTotalAndMaterial)
{
    struct Fall {
        double betrag, vorher;
        bool netto;
        double buch, erwBetrag, erwGesamt, erwMaterial;
        bool geaendert;
    };
    const Fall faelle[] = {
        {100.0, 0.0, true, 500.0, 119.0, 500.0, 381.0, true},   // net at 19 % becomes gross
        {200.0, 0.0, false, 500.0, 200.0, 500.0, 300.0, true},  // gross stays
        {500.0, 0.0, false, 500.0, 500.0, 500.0, 0.0, true},    // labour = booking: no material
        {119.0, 119.0, true, 500.0, 119.0, 7.0, 8.0, false},    // left again unchanged: no second VAT
        {0.0, 0.0, true, 500.0, 0.0, 7.0, 8.0, false},          // empty: nothing
        {600.0, 0.0, false, 500.0, 600.0, 500.0, -100.0, true}, // above the booking: negative material
    };
    for (const Fall& f : faelle) {
        const HDArbeitskosten r = HDBuch::arbeitskostenVerlassen(f.betrag, f.vorher, f.netto, 0.19, f.buch, 7.0, 8.0);
        EXPECT_NEAR(r.betrag, f.erwBetrag, 1e-9) << f.betrag;
        EXPECT_NEAR(r.gesamt, f.erwGesamt, 1e-9) << f.betrag;
        EXPECT_NEAR(r.material, f.erwMaterial, 1e-9) << f.betrag;
        EXPECT_EQ(r.geaendert, f.geaendert) << f.betrag;
    }
    // The converted amount is what counts as unchanged afterwards.
    const HDArbeitskosten r = HDBuch::arbeitskostenVerlassen(100.0, 0.0, true, 0.19, 500.0, 0, 0);
    EXPECT_FALSE(HDBuch::arbeitskostenVerlassen(r.betrag, r.vorher, true, 0.19, 500.0, r.gesamt, r.material).geaendert);
}

TEST(HDPruefung, OrderOfTheChecks)
{
    HDAnteile a;
    EXPECT_TRUE(HDBuch::pruefen(a).ok());
    // Kind 4 and kind 3 both wrong, kind 1 without text: kind 1 first.
    a.betrag[1] = 50;
    a.betrag[3] = 100;
    a.text[3] = QStringLiteral("Reinigung");
    a.gesamt[3] = 10;
    a.betrag[4] = 100;
    a.text[4] = QStringLiteral("Dach");
    a.gesamt[4] = 10;
    HDPruefung p = HDBuch::pruefen(a);
    EXPECT_EQ(p.meldung, QStringLiteral("Bitte einen Tätigkeit eingeben."));
    EXPECT_EQ(p.feld, QStringLiteral("Text1CBox"));
    a.text[1] = QStringLiteral("Putzhilfe");
    p = HDBuch::pruefen(a);
    EXPECT_EQ(p.meldung, QStringLiteral("Der Gesamtbetrag ist kleiner als die Summe aus Material- und Arbeitskosten. Bitte ändern."));
    EXPECT_EQ(p.feld, QStringLiteral("Betrag4GesEdit"));
    a.gesamt[4] = 100;
    EXPECT_EQ(HDBuch::pruefen(a).feld, QStringLiteral("Betrag3GesEdit"));
    a.gesamt[3] = 100;
    EXPECT_TRUE(HDBuch::pruefen(a).ok());
    // Labour above the total leaves a negative material: refused.
    a.betrag[3] = 120;
    a.material[3] = -20;
    p = HDBuch::pruefen(a);
    EXPECT_EQ(p.feld, QStringLiteral("Betrag3MaterialEdit"));
    EXPECT_TRUE(p.meldung.contains(QStringLiteral("nicht negativ")));
    a.betrag[3] = 0;
    a.text[2].clear();
    a.betrag[2] = 1;
    EXPECT_EQ(HDBuch::pruefen(a).feld, QStringLiteral("Text2CBox"));
}

// ---- Store and account hints ----



TEST_F(HDBuchTest, SavedAsOneRowPerKindAfterDeletingTheOldOnes)
{
    const int bnr = gebucht();
    HDAnteile a;
    a.betrag[1] = 50;
    a.text[1] = QStringLiteral("Putzhilfe");
    a.gesamt[1] = 99; // ignored for kinds 1 and 2
    a.betrag[3] = 119;
    a.text[3] = QStringLiteral("Gartenpflege");
    a.gesamt[3] = 500;
    a.material[3] = 381;
    HDBuch::speichern(db(), bnr, a);
    HDBuch::speichern(db(), bnr, a);
    EXPECT_EQ(value(QStringLiteral("select count(*) from HDBUCH where BNR=:B"), {{QStringLiteral("B"), bnr}}).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select BETRAG_GES from HDBUCH where BNR=:B and ART=1"), {{QStringLiteral("B"), bnr}}).toDouble(), 0.0);
    const HDAnteile b = HDBuch::laden(db(), bnr);
    EXPECT_EQ(b.betrag[1], 50.0);
    EXPECT_EQ(b.text[3], QStringLiteral("Gartenpflege"));
    EXPECT_EQ(b.gesamt[3], 500.0);
    EXPECT_EQ(b.material[3], 381.0);
    EXPECT_EQ(b.betrag[2], 0.0);
    // Numbers from the generator, distinct.
    EXPECT_EQ(value(QStringLiteral("select count(distinct NR) from HDBUCH")).toInt(), 2);
    HDBuch::speichern(db(), bnr, HDAnteile{});
    EXPECT_EQ(value(QStringLiteral("select count(*) from HDBUCH where BNR=:B"), {{QStringLiteral("B"), bnr}}).toInt(), 0);
}

TEST_F(HDBuchTest, AllocationLabelAndHeatingHint)
{
    HDKontoHinweis h = HDBuch::kontoHinweis(db(), 1, 4000, 0);
    EXPECT_EQ(h.umlage, QStringLiteral("Umlage auf Bewohner (nach qm)"));
    EXPECT_FALSE(h.nichtUmlagefaehig);
    EXPECT_EQ(HDBuch::kontoHinweis(db(), 1, 2400, 0).umlage, QStringLiteral("Umlage auf Eigentümer"));
    h = HDBuch::kontoHinweis(db(), 1, 4300, 0);
    EXPECT_TRUE(h.nichtUmlagefaehig);
    EXPECT_EQ(h.umlage, QStringLiteral("Umlage auf Eigentümer"));
}

}
