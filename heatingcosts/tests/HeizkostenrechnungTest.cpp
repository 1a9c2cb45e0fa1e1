#include "heatingcosts/Heizkostenrechnung.h"

#include <gtest/gtest.h>

namespace domv::test {
namespace {

using Haeuser::Versorgung;
using namespace Heizkostenrechnung;

// Opening stock 1000 l at 0,50; 2000 l for 1200,00 in January, 1500 l for 1050,00 in October.
Eingaben tank(double rest)
{
    Eingaben e;
    e.versorgung = Versorgung::MitTank;
    e.einheit = QStringLiteral("Liter");
    e.anfMenge = 1000;
    e.anfBetrag = 500;
    e.anfPreisEinh = 0.5;
    e.restMenge = rest;
    e.einkaeufe = {{2000, 1200}, {1500, 1050}};
    e.mwstText = QStringLiteral("19,00");
    e.geldsymbol = QStringLiteral("EUR");
    return e;
}

TEST(Heizkostenrechnung, TheRestIsValuedFirstInFirstOut)
{
    struct Fall {
        const char* name;
        Eingaben e;
        double rest, kosten, verbrauch;
    };
    Eingaben eine = tank(1200);
    eine.einkaeufe = {{500, 400}};
    Eingaben abschlagZuletzt = tank(1800);
    abschlagZuletzt.einkaeufe.push_back({0, 300});
    Eingaben abschlagZwischen = tank(1800);
    abschlagZwischen.einkaeufe.insert(abschlagZwischen.einkaeufe.begin() + 1, {0, 300});
    const Fall faelle[] = {
        // the rest reaches into the January delivery: 1050,00 + 300 × 0,60
        {"rest above the latest delivery", tank(1800), 1230.00, 1520.00, 2700},
        // below the latest delivery: at its price, 1000 × 1050,00 / 1500
        {"rest below the latest delivery", tank(1000), 700.00, 2050.00, 3500},
        // beyond the deliveries the opening price: 400,00 + 700 × 0,50
        {"rest beyond the deliveries", eine, 750.00, 150.00, 300},
        // an advance payment costs but never takes part in the walk
        {"advance payment last", abschlagZuletzt, 1230.00, 1820.00, 2700},
        {"advance payment between", abschlagZwischen, 1230.00, 1820.00, 2700},
        {"nothing left", tank(0), 0.00, 2750.00, 4500},
    };
    for (const Fall& f : faelle) {
        const Ergebnis r = berechnen(f.e);
        EXPECT_DOUBLE_EQ(r.restWert, f.rest) << f.name;
        EXPECT_DOUBLE_EQ(r.brennstoffkosten, f.kosten) << f.name;
        EXPECT_DOUBLE_EQ(r.verbrMenge, f.verbrauch) << f.name;
        EXPECT_EQ(r.hinweis, kHinweisFifo) << f.name;
        EXPECT_TRUE(r.meldungen.isEmpty()) << f.name << r.meldungen.join(u'|').toStdString();
    }
    const Ergebnis r = berechnen(tank(1800));
    EXPECT_DOUBLE_EQ(r.zwischenMenge, 4500);
    EXPECT_DOUBLE_EQ(r.zwischenBetrag, 2750.00);
}

TEST(Heizkostenrechnung, ARestAboveStockAndDeliveriesIsNamedAndKeptAsComputed)
{
    Eingaben e = tank(5000);
    const Ergebnis r = berechnen(e);
    ASSERT_EQ(r.meldungen, QStringList{kMsgRestZuGross});
    // 2500 l delivered, 1000 l of the opening stock, 1500 l beyond at the opening price
    EXPECT_DOUBLE_EQ(r.restWert, 2250.00 + 1500 * 0.5);
    EXPECT_DOUBLE_EQ(r.verbrMenge, -500);
    EXPECT_DOUBLE_EQ(r.brennstoffkosten, 2750.00 - 3000.00);
}

TEST(Heizkostenrechnung, WithoutTankOrStockTheCostsAreThePostings)
{
    for (const Versorgung v : {Versorgung::OhneTank, Versorgung::Fernwaerme}) {
        Eingaben e = tank(1800); // stocks are ignored
        e.versorgung = v;
        e.einkaeufe.push_back({0, 300});
        const Ergebnis r = berechnen(e);
        EXPECT_DOUBLE_EQ(r.brennstoffkosten, 2550.00);
        EXPECT_DOUBLE_EQ(r.verbrMenge, 3500);
        EXPECT_DOUBLE_EQ(r.zwischenMenge, 3500);
        EXPECT_DOUBLE_EQ(r.zwischenBetrag, 2550.00);
        EXPECT_DOUBLE_EQ(r.restWert, 0);
        EXPECT_TRUE(r.hinweis.isEmpty());
    }
    // A tank holding nothing at all has no costs and no note.
    Eingaben leer;
    leer.versorgung = Versorgung::MitTank;
    leer.mwstText = QStringLiteral("19");
    const Ergebnis r = berechnen(leer);
    EXPECT_DOUBLE_EQ(r.brennstoffkosten, 0);
    EXPECT_TRUE(r.hinweis.isEmpty());
}

// What was paid on the fuel account reaches the settlement also when its postings
// carry no quantity; where the consumption is needed the note says what is missing.
TEST(Heizkostenrechnung, PostingsWithoutQuantityAreCostsAndTheNoteNamesThem)
{
    struct Fall {
        const char* name;
        Versorgung v;
        Methode m;
        std::vector<Posten> posten;
        double kosten, verbrauch;
        bool hinweis, para9;
    };
    const std::vector<Fall> faelle{
        {"tank, no quantity at all", Versorgung::MitTank, Methode::Prozent, {{0, 4800}}, 4800, 0, true, false},
        {"tank, one posting with quantity", Versorgung::MitTank, Methode::Para9, {{0, 1800}, {3000, 3000}}, 4800, 3000, true, false},
        {"without tank, percentage split", Versorgung::OhneTank, Methode::Prozent, {{0, 1800}, {3000, 3000}}, 4800, 3000, false, false},
        {"without tank, paragraph 9 without consumption", Versorgung::OhneTank, Methode::Para9, {{0, 4800}}, 4800, 0, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Eingaben e;
        e.versorgung = f.v;
        e.methode = f.m;
        e.einkaeufe = f.posten;
        e.mwstText = QStringLiteral("19");
        e.geldsymbol = QStringLiteral("€");
        const Ergebnis r = berechnen(e);
        EXPECT_DOUBLE_EQ(r.brennstoffkosten, f.kosten);
        EXPECT_DOUBLE_EQ(r.gesHeizAnlK, f.kosten);
        EXPECT_DOUBLE_EQ(r.verbrMenge, f.verbrauch);
        EXPECT_DOUBLE_EQ(r.heizK + r.wwK, f.kosten);
        EXPECT_EQ(!r.mengeHinweis.isEmpty(), f.hinweis);
        EXPECT_EQ(r.mengeHinweis.contains(QStringLiteral("§9")), f.para9);
    }
    EXPECT_EQ(mengeHinweis(1, 1800, false, QStringLiteral("€")),
              QStringLiteral("1 Buchung des Brennstoffkontos hat keine Brennstoffmenge (1.800,00 €): Sie zählt zu den "
                             "Brennstoffkosten, aber nicht zum Verbrauch. Ist es keine Abschlagszahlung, tragen Sie die Menge in "
                             "der Buchung nach (Buchung ändern)."));
}

TEST(Heizkostenrechnung, Paragraph9GivesTheHotWaterUnitsAndShare)
{
    struct Fall {
        const char* name;
        Versorgung v;
        const char* einheit;
        double heizwert;
        bool mal111;
        double einheiten;
    };
    const Fall faelle[] = {
        {"oil in litres", Versorgung::MitTank, "Liter", 10, false, 1250},
        {"times 1,11", Versorgung::MitTank, "Liter", 10, true, 1250 * 1.11},
        {"no heating value", Versorgung::MitTank, "Liter", 0, false, 0},
        {"district heat needs no heating value", Versorgung::Fernwaerme, "kWh", 0, false, 12500},
        {"gas without tank counted in kWh", Versorgung::OhneTank, "kwh", 10, false, 12500},
        {"gas without tank counted in MWh, times 1,11", Versorgung::OhneTank, "MWh", 0, true, 12500 * 1.11},
        {"gas without tank in cubic metres", Versorgung::OhneTank, "cbm", 10, false, 1250},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(warmwasserEinheiten(f.v, QString::fromLatin1(f.einheit), 100, 60, f.heizwert, f.mal111), f.einheiten)
            << f.name;

    Eingaben e = tank(1800); // 2700 l consumed, fuel costs 1520,00
    e.methode = Methode::Para9;
    e.warmWassVerbr = 100;
    e.warmWassTemp = 60;
    e.heizwert = 10;
    Ergebnis r = berechnen(e);
    EXPECT_DOUBLE_EQ(r.wwEinheiten, 1250);
    EXPECT_NEAR(r.wwProzent, 46.30, 0.005);
    EXPECT_DOUBLE_EQ(r.wwK, 703.70);
    EXPECT_DOUBLE_EQ(r.heizK + r.wwK, 1520.00);
    EXPECT_TRUE(r.meldungen.isEmpty());

    e.einkaeufe = {{1000, 600}};
    e.anfMenge = 0;
    e.anfBetrag = 0;
    e.restMenge = 0; // 1000 l consumed
    r = berechnen(e);
    EXPECT_DOUBLE_EQ(r.wwProzent, 125);
    EXPECT_EQ(r.meldungen, QStringList{kMsgWarmwasserZuViel});
    EXPECT_DOUBLE_EQ(r.wwK, 750.00); // kept as computed
    EXPECT_DOUBLE_EQ(r.heizK, -150.00);

    e.heizwert = 0;
    r = berechnen(e);
    EXPECT_DOUBLE_EQ(r.wwEinheiten, 0);
    EXPECT_DOUBLE_EQ(r.wwProzent, 0);
    EXPECT_DOUBLE_EQ(r.wwK, 0);
    EXPECT_DOUBLE_EQ(r.heizK, 600.00);
}

TEST(Heizkostenrechnung, ReadEnergyAndPercentageSplitThePlant)
{
    Eingaben e = tank(1800);
    e.heiznebenkosten = 480.00; // plant 2000,00
    e.methode = Methode::Energie;
    e.energieWW = 20000;
    e.energieHeizung = 80000;
    Ergebnis r = berechnen(e);
    EXPECT_DOUBLE_EQ(r.gesHeizAnlK, 2000.00);
    EXPECT_DOUBLE_EQ(r.wwFest, 20.00);
    EXPECT_DOUBLE_EQ(r.heizBrennKProz, 80.00);
    EXPECT_DOUBLE_EQ(*r.gesamtverbrauch, 100000);
    EXPECT_DOUBLE_EQ(r.wwK, 400.00);
    EXPECT_DOUBLE_EQ(r.heizK, 1600.00);

    e.energieWW = 0;
    e.energieHeizung = 0;
    r = berechnen(e);
    EXPECT_DOUBLE_EQ(r.wwFest, 0);
    EXPECT_DOUBLE_EQ(r.heizBrennKProz, 0);
    EXPECT_DOUBLE_EQ(r.wwK, 0);
    EXPECT_TRUE(r.meldungen.isEmpty());

    // Percentage: 18 % hot water of 1.234,56; the result lines name the shares.
    Eingaben p;
    p.versorgung = Versorgung::OhneTank;
    p.einkaeufe = {{0, 1234.56}};
    p.methode = Methode::Prozent;
    p.wwFest = 18;
    p.heizZusatzkosten = 100;
    p.wwZusatzkosten = 50;
    p.mwstText = QStringLiteral("19,00");
    p.geldsymbol = QStringLiteral("EUR");
    r = berechnen(p);
    EXPECT_EQ(r.heizZeile, QStringLiteral("(82,00 % der Gesamtheizkosten von 1.234,56 EUR)"));
    EXPECT_EQ(r.wwZeile, QStringLiteral("(18,00 % der Gesamtheizkosten von 1.234,56 EUR)"));
    EXPECT_DOUBLE_EQ(r.wwK, 222.22); // 222,2208
    EXPECT_DOUBLE_EQ(r.heizK, 1012.34);
    EXPECT_DOUBLE_EQ(r.gesHeizk, 1112.34);
    EXPECT_DOUBLE_EQ(r.gesWWK, 272.22);
}

TEST(Heizkostenrechnung, TheFuelsNetJoinsTheOtherAccounts)
{
    Eingaben e;
    e.versorgung = Versorgung::OhneTank;
    e.einkaeufe = {{1000, 1190.00}};
    e.nettoBetrag = 250.00;
    e.mwstText = QStringLiteral("19,00");
    Ergebnis r = berechnen(e);
    ASSERT_TRUE(r.gesHeizkNetto.has_value());
    EXPECT_DOUBLE_EQ(*r.gesHeizkNetto, 1250.00);

    for (const char* text : {"abc", "", "19%"}) {
        e.mwstText = QString::fromLatin1(text);
        r = berechnen(e);
        EXPECT_FALSE(r.gesHeizkNetto.has_value()) << text;
        EXPECT_EQ(r.meldungen, QStringList{kMsgMwst}) << text;
    }
    EXPECT_EQ(mwstProzent(QStringLiteral("7")), 7.0);
    EXPECT_EQ(mwstProzent(QStringLiteral(" 19,00 ")), 19.0);
    EXPECT_DOUBLE_EQ(netto(1190.00, 19), 1000.00);
    EXPECT_DOUBLE_EQ(ustProzent(1190.00, 1000.00), 19.0);
    EXPECT_DOUBLE_EQ(ustProzent(1190.00, 0), 0.0);
}

}
}
