#include "heatingcosts/Verbrauchsanalyse.h"

#include "core/IniFile.h"
#include "settlements/tests/SettlementsFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace domv::test {
namespace {

namespace VA = Verbrauchsanalyse;

// ---------------------------------------------------------------------------
// Computation

VA::Eingabe heizoel()
{
    VA::Eingabe e;
    e.brennstmenge = 10000;
    e.einheit = QStringLiteral("Liter");
    e.heizwert = 10;
    e.methode = VA::MitHeizwert;
    e.wwCbm = 100;
    e.wwGrad = 60;
    e.wwProz = 18;
    e.gradtagfaktor = 1.1;
    e.wohnflaeche = 500;
    return e;
}

TEST(Verbrauchsanalyse, EnergyHotWaterHeatingAndIndicator)
{
    struct Case {
        const char* was;
        void (*aendern)(VA::Eingabe&);
        double e, w, h, kennwert;
    } cases[] = {
        {"method 0, fuel oil", [](VA::Eingabe&) {}, 100000, 12500, 87500, 220},
        {"method 1, district heat factor", [](VA::Eingabe& e) { e.methode = VA::MitHeizwertFernwaerme; }, 100000, 10000, 90000, 220},
        {"MWh inside a longer text, any case", [](VA::Eingabe& e) { e.einheit = QStringLiteral("in mwh"); }, 10000000, 12500,
         9987500, 22000},
        {"kWh: the quantity, no heating value", [](VA::Eingabe& e) { e.einheit = QStringLiteral("KWh"); e.heizwert = 3; }, 10000,
         12500, -2500, 22},
        {"method 0 with heating value 0 has no hot water",
         [](VA::Eingabe& e) {
             e.einheit = QStringLiteral("kWh");
             e.heizwert = 0;
         },
         10000, 0, 10000, 22},
        {"method 2 ignores quantity and unit",
         [](VA::Eingabe& e) {
             e.methode = VA::Direkt;
             e.einheit = QStringLiteral("MWh");
             e.kwhWW = 20000;
             e.kwhHeiz = 80000;
         },
         100000, 20000, 80000, 220},
        {"method 3, 18 %", [](VA::Eingabe& e) { e.methode = VA::Prozentual; }, 100000, 18000, 82000, 220},
        {"area 0", [](VA::Eingabe& e) { e.wohnflaeche = 0; }, 100000, 12500, 87500, 0},
        {"factor 0", [](VA::Eingabe& e) { e.gradtagfaktor = 0; }, 100000, 12500, 87500, 0},
        {"method 2 without energies", [](VA::Eingabe& e) { e.methode = VA::Direkt; }, 0, 0, 0, 0},
        {"below 10 °C the hot water is negative", [](VA::Eingabe& e) { e.wwGrad = 8; }, 100000, -500, 100500, 220},
        {"below 10 °C without heating value: no hot water, no warning",
         [](VA::Eingabe& e) {
             e.wwGrad = 8;
             e.heizwert = 0;
         },
         0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        VA::Eingabe e = heizoel();
        c.aendern(e);
        const VA::Ergebnis r = VA::KennwertBerechnen(e);
        EXPECT_DOUBLE_EQ(r.energie, c.e);
        EXPECT_DOUBLE_EQ(r.warmwasser, c.w);
        EXPECT_DOUBLE_EQ(r.heizung, c.h);
        EXPECT_NEAR(r.kennwert, c.kennwert, 1e-9);
        EXPECT_NEAR(r.heizKWhBereinigt, c.h * e.gradtagfaktor, 1e-6);
        EXPECT_NEAR(r.wwKWhBereinigt, c.w * e.gradtagfaktor, 1e-6);
        EXPECT_EQ(VA::warmwasserNegativ(e), c.w < 0);
    }
}

TEST(Verbrauchsanalyse, ExplanationLines)
{
    const VA::Ergebnis r = VA::KennwertBerechnen(heizoel());
    EXPECT_EQ(r.zeilen[0], QStringLiteral("10.000,00 Liter x 10,00 kWh/Liter = 100.000,00 kWh"));
    EXPECT_EQ(r.zeilen[1], QStringLiteral("2.5 x 100,00 m³ x (60,00 °C-10) = 12.500,00 kWH"));
    EXPECT_EQ(r.zeilen[2], QStringLiteral("100.000,00 kWH - 12.500,00 kWH = 87.500,00 kWH"));
    EXPECT_EQ(r.zeilen[3], QStringLiteral("100.000,00 kWH x 1,10 = 110.000,00 kWH"));
    EXPECT_EQ(r.zeilen[4], QStringLiteral("100.000,00 kWH / 500,00 m²"));
    EXPECT_EQ(r.zeilen[5], QStringLiteral("= 220 kWH/(m²a)"));

    VA::Eingabe e = heizoel();
    e.methode = VA::MitHeizwertFernwaerme;
    EXPECT_EQ(VA::KennwertBerechnen(e).zeilen[1], QStringLiteral("2.0 x 100,00 m³ x (60,00 °C-10) = 10.000,00 kWH"));
    e.methode = VA::Prozentual;
    EXPECT_EQ(VA::KennwertBerechnen(e).zeilen[1], QStringLiteral("18,00 % von 100.000,00 kWH = 18.000,00 kWH"));
    e.einheit = QStringLiteral("MWh");
    EXPECT_EQ(VA::KennwertBerechnen(e).zeilen[0], QStringLiteral("10.000.000,00 kWH"));
    e.methode = VA::Direkt;
    e.einheit = QStringLiteral("Liter");
    e.kwhWW = 1000;
    e.kwhHeiz = 2000;
    const VA::Ergebnis d = VA::KennwertBerechnen(e);
    EXPECT_EQ(d.zeilen[0], QStringLiteral("3.000,00 kWH"));
    EXPECT_EQ(d.zeilen[1], QStringLiteral("1.000,00 kWH"));
    e.wohnflaeche = 0;
    EXPECT_EQ(VA::KennwertBerechnen(e).zeilen[5], QStringLiteral("= 0 kWH/(m²a)"));
}

TEST(Verbrauchsanalyse, TheShownIndicatorRoundsAHalfToEven)
{
    const struct {
        double wert;
        const char* text;
    } cases[] = {{182.5, "= 182 kWH/(m²a)"}, {183.5, "= 184 kWH/(m²a)"}, {182.49, "= 182 kWH/(m²a)"}, {182.51, "= 183 kWH/(m²a)"}};
    for (const auto& c : cases)
        EXPECT_EQ(VA::kennwertZeile(c.wert), QString::fromUtf8(c.text)) << c.wert;
}

TEST(Verbrauchsanalyse, AUnitRowSharesTheCorrectedEnergyByItsCosts)
{
    const VA::Hauswerte h{1000, 400, 88000, 13750};
    const struct {
        const char* was;
        VA::Wohnungssumme s;
        double kwhHeiz, kwhWW, kennwert;
    } cases[] = {
        {"one account", {1, 250, 100, 12, 50, 1}, 22000, 3437.5, 25437.5 / 50},
        {"two accounts: the mean share", {3, 100, 40, 10, 40, 2}, 8800, 1375, 10175.0 / 20},
        {"no area share", {4, 100, 40, 10, 0, 1}, 8800, 1375, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.was);
        const VA::Wohnungszeile z = VA::wohnungszeile(c.s, h);
        EXPECT_EQ(z.enr, c.s.enr);
        EXPECT_DOUBLE_EQ(z.kwhHeiz, c.kwhHeiz);
        EXPECT_DOUBLE_EQ(z.kwhWW, c.kwhWW);
        EXPECT_DOUBLE_EQ(z.kennwert, c.kennwert);
        EXPECT_EQ(z.eurHeiz, c.s.heizkosten);
        EXPECT_EQ(z.eurWW, c.s.warmwasserkosten);
        EXPECT_EQ(z.cbmWW, c.s.anteilWarmwasser);
    }
    // Costs of 0 divide nothing.
    const VA::Wohnungszeile z = VA::wohnungszeile({1, 250, 100, 12, 50, 1}, VA::Hauswerte{0, 0, 88000, 13750});
    EXPECT_EQ(z.kwhHeiz, 0);
    EXPECT_EQ(z.kwhWW, 0);
    EXPECT_EQ(z.kennwert, 0);
}

// ---------------------------------------------------------------------------
// Unit rows in the database

class VerbrauchsanalyseDb : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, 0);
        db().execute(QStringLiteral("update OBJEKTE set BUSCHL1=1, WUSCHL2=5 where ONR=1"));
        //          knr     enr  H1   H2   H3  H4   m²  hot water
        mieter(100100, 1, 100, 150, 40, 60, 50, 12);
        mieter(100200, 2, 80, 120, 30, 50, 30, 8);
        mieter(100301, 3, 20, 30, 5, 5, 20, 2); // former tenant of unit 3
        mieter(100300, 3, 20, 30, 5, 5, 20, 3);
        mieter(100400, 4, 10, 10, 0, 0, 0, 0); // no area share
        db().execute(QStringLiteral("insert into VERBRANALYSEGES (ONR, DTVON, DTBIS, WOHNFLAECHE, KWH_HEIZ, KWH_WW, NR, BRENNSTMENGE, "
                                    "WW_BERECHNUNGSART, EUR_HEIZ, EUR_WW) values (1, '2011-01-01', '2011-12-31', 100, 0, 0, 5, 0, 0, 0, 0)"));
    }
    void mieter(int knr, int enr, double h1, double h2, double h3, double h4, double flaeche, double ww)
    {
        konto(1, knr, 1);
        db().execute(QStringLiteral("update KONTEN set ENR=:E where ONR=1 and KNR=:K"), {{QStringLiteral("E"), enr}, {QStringLiteral("K"), knr}});
        db().execute(QStringLiteral("insert into ANTEILE (ONR, KNR, S1, S5, H1, H2, H3, H4) values (1, :K, :F, :W, :H1, :H2, :H3, :H4)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("F"), flaeche}, {QStringLiteral("W"), ww}, {QStringLiteral("H1"), h1},
                      {QStringLiteral("H2"), h2}, {QStringLiteral("H3"), h3}, {QStringLiteral("H4"), h4}});
    }
    double feld(int enr, const QString& spalte)
    {
        return wert(QStringLiteral("select %1 from VERBRANALYSEWHG where NRGES=5 and ENR=:E").arg(spalte), {{QStringLiteral("E"), enr}})
            .toDouble();
    }
};

TEST_F(VerbrauchsanalyseDb, UnitRowsFromTheSharesAndReplacedOnSavingAgain)
{
    const VA::Hauswerte h{600, 200, 66000, 11000};
    EXPECT_FALSE(VA::hatWohnungszeilen(db(), 5));
    VA::WohnungszeilenSchreiben(db(), 5, 1, true, h);
    VA::WohnungszeilenSchreiben(db(), 5, 1, true, h); // saving again replaces
    EXPECT_TRUE(VA::hatWohnungszeilen(db(), 5));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from VERBRANALYSEWHG where NRGES=5")).toInt(), 4);

    EXPECT_DOUBLE_EQ(feld(1, QStringLiteral("EUR_HEIZ")), 250);
    EXPECT_DOUBLE_EQ(feld(1, QStringLiteral("EUR_WW")), 100);
    EXPECT_DOUBLE_EQ(feld(1, QStringLiteral("CBM_WW")), 12);
    EXPECT_DOUBLE_EQ(feld(1, QStringLiteral("KWH_HEIZ")), 27500);  // 250 / 600 × 66000
    EXPECT_DOUBLE_EQ(feld(1, QStringLiteral("KWH_WW")), 5500);     // 100 / 200 × 11000
    EXPECT_DOUBLE_EQ(feld(1, QStringLiteral("ENERGIEVERBRAUCHSKENNWERT")), 660); // 33000 / 50
    // Two accounts of unit 3: the costs summed, the area their mean.
    EXPECT_DOUBLE_EQ(feld(3, QStringLiteral("EUR_HEIZ")), 100);
    EXPECT_DOUBLE_EQ(feld(3, QStringLiteral("CBM_WW")), 5);
    EXPECT_DOUBLE_EQ(feld(3, QStringLiteral("ENERGIEVERBRAUCHSKENNWERT")), 605); // (11000 + 1100) / 20
    EXPECT_DOUBLE_EQ(feld(4, QStringLiteral("ENERGIEVERBRAUCHSKENNWERT")), 0);

    // The owner side has no accounts here.
    VA::WohnungszeilenSchreiben(db(), 5, 1, false, h);
    EXPECT_FALSE(VA::hatWohnungszeilen(db(), 5));
}

TEST_F(VerbrauchsanalyseDb, NoUnitRowsWithoutBothKeys)
{
    for (const char* sql : {"update OBJEKTE set BUSCHL1=0, WUSCHL2=5 where ONR=1", "update OBJEKTE set BUSCHL1=1, WUSCHL2=null where ONR=1",
                            "update OBJEKTE set BUSCHL1=100, WUSCHL2=5 where ONR=1"}) {
        SCOPED_TRACE(sql);
        db().execute(QString::fromUtf8(sql));
        EXPECT_TRUE(VA::Wohnungssummen(db(), 1, true).empty());
        VA::WohnungszeilenSchreiben(db(), 5, 1, true, VA::Hauswerte{600, 200, 66000, 11000});
        EXPECT_FALSE(VA::hatWohnungszeilen(db(), 5));
    }
}

TEST_F(VerbrauchsanalyseDb, SavingRefusesAnIndicatorOfZeroAndSavingAgainReplacesTheUnitRows)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("DOMV.INI")));
    EXPECT_DOUBLE_EQ(VA::gradtagfaktorVorgabe(ini), 1.0);

    VA::Hauszeile z;
    z.nr = 6;
    z.onr = 1;
    z.von = QDate(2012, 1, 1);
    z.bis = QDate(2012, 12, 31);
    z.eingabe = heizoel();
    z.brennstoff = QStringLiteral("Heizöl");
    z.eurHeiz = 600;
    z.eurWW = 200;
    const VA::Wohnungsvorgabe w{true, 1, true, 600, 200};
    const auto zeilen = [&] { return wert(QStringLiteral("select count(*) from VERBRANALYSEWHG where NRGES=6")).toInt(); };

    const struct {
        const char* was;
        void (*aendern)(VA::Eingabe&);
    } refused[] = {
        {"no area", [](VA::Eingabe& e) { e.wohnflaeche = 0; }},
        {"factor 0", [](VA::Eingabe& e) { e.gradtagfaktor = 0; }},
        {"method 2 without energies", [](VA::Eingabe& e) { e.methode = VA::Direkt; }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.was);
        VA::Hauszeile r = z;
        c.aendern(r.eingabe);
        EXPECT_FALSE(VA::Speichern(db(), ini, r, false, w));
        EXPECT_EQ(wert(QStringLiteral("select count(*) from VERBRANALYSEGES where NR=6")).toInt(), 0);
        EXPECT_EQ(zeilen(), 0);
        EXPECT_FALSE(ini.valueExists(QStringLiteral("INTHK"), QStringLiteral("GRADTAGFAKTOR_TEMP")));
    }

    ASSERT_TRUE(VA::Speichern(db(), ini, z, false, w));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select ENERGIEVERBRAUCHSKENNWERT from VERBRANALYSEGES where NR=6")).toDouble(), 220);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KWH_HEIZ from VERBRANALYSEGES where NR=6")).toDouble(), 87500);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KWH_WW from VERBRANALYSEGES where NR=6")).toDouble(), 12500);
    EXPECT_EQ(ini.readString(QStringLiteral("INTHK"), QStringLiteral("GRADTAGFAKTOR_TEMP")), QStringLiteral("1,1"));
    EXPECT_DOUBLE_EQ(VA::gradtagfaktorVorgabe(ini), 1.1);
    EXPECT_EQ(zeilen(), 4);
    // Unit 1: 250 of 600 € heating costs of 87 500 × 1,1 kWh.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KWH_HEIZ from VERBRANALYSEWHG where NRGES=6 and ENR=1")).toDouble(), 40104.17);

    // Saving the same period again edits the row; its unit rows are replaced.
    z.eingabe.methode = VA::Prozentual;
    ASSERT_TRUE(VA::Speichern(db(), ini, z, true, w));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from VERBRANALYSEGES where ONR=1 and DTVON='2012-01-01'")).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select WW_BERECHNUNGSART from VERBRANALYSEGES where NR=6")).toInt(), VA::Prozentual);
    EXPECT_EQ(zeilen(), 4);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KWH_WW from VERBRANALYSEWHG where NRGES=6 and ENR=1")).toDouble(), 9900); // 100/200 × 18 000 × 1,1

    // A second row for the same period is refused by the database.
    VA::Hauszeile zweite = z;
    zweite.nr = 7;
    EXPECT_ANY_THROW(VA::Speichern(db(), ini, zweite, false, VA::Wohnungsvorgabe{}));

    // Deleting a period deletes its unit rows.
    db().execute(QStringLiteral("delete from VERBRANALYSEGES where NR=6"));
    EXPECT_EQ(zeilen(), 0);
}

TEST_F(VerbrauchsanalyseDb, TheHeatingCostWindowOpensThePeriodRowAgain)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("DOMV.INI")));
    ini.writeString(QStringLiteral("INTHK"), QStringLiteral("GRADTAGFAKTOR_TEMP"), QStringLiteral("1,2"));
    db().execute(QStringLiteral("update OBJEKTE set HKVON='2011-01-01', HKBIS='2011-12-31', HEIZVERBRMENGE=10000, WARMWASSVERBR=100, "
                                "WARMWASSTEMP=60, HEIZWERT=10, WWFEST=18, GESHEIZK=600, GESWWK=200 where ONR=1"));
    bool bestehend = false;
    VA::Wohnungsvorgabe w;
    VA::Hauszeile z = VA::ausHeizkostenabrechnung(db(), ini, 1, VA::MitHeizwert, QStringLiteral("Liter"), QStringLiteral("Heizöl"), 500,
                                                  bestehend, w);
    EXPECT_TRUE(bestehend); // the fixture's row of 2011
    EXPECT_EQ(z.nr, 5);
    EXPECT_EQ(z.von, QDate(2011, 1, 1));
    EXPECT_DOUBLE_EQ(z.eingabe.gradtagfaktor, 1.2);
    EXPECT_DOUBLE_EQ(z.eingabe.wohnflaeche, 500);
    EXPECT_DOUBLE_EQ(z.eingabe.wwProz, 18);
    EXPECT_TRUE(w.mitWohnungen);
    EXPECT_DOUBLE_EQ(w.heizkostenGesamt, 600);
    EXPECT_DOUBLE_EQ(VA::KennwertBerechnen(z.eingabe).kennwert, 240);

    db().execute(QStringLiteral("update OBJEKTE set HKVON='2012-01-01', HKBIS='2012-12-31' where ONR=1"));
    z = VA::ausHeizkostenabrechnung(db(), ini, 1, VA::Prozentual, QStringLiteral("Liter"), QString(), 500, bestehend, w);
    EXPECT_FALSE(bestehend);
    EXPECT_NE(z.nr, 5);

    // An earlier period by hand: a new number, no dates, no quantity or costs, no unit rows.
    db().execute(QStringLiteral("update OBJEKTE set HKVON='2011-01-01', HKBIS='2011-12-31' where ONR=1"));
    const VA::Hauszeile v = VA::ausVorjahren(db(), ini, 1, VA::MitHeizwert, QStringLiteral("Liter"), QStringLiteral("Heizöl"), 500);
    EXPECT_NE(v.nr, 5);
    EXPECT_NE(v.nr, z.nr);
    EXPECT_FALSE(v.von.isValid());
    EXPECT_FALSE(v.bis.isValid());
    EXPECT_EQ(v.eingabe.brennstmenge, 0);
    EXPECT_EQ(v.eurHeiz, 0);
    EXPECT_DOUBLE_EQ(v.eingabe.wwGrad, 60);
    EXPECT_DOUBLE_EQ(v.eingabe.heizwert, 10);
    EXPECT_DOUBLE_EQ(v.eingabe.gradtagfaktor, 1.2);
    // Saving it without dates is refused by the database and leaves the rows as they were.
    VA::Hauszeile h = v;
    h.eingabe.brennstmenge = 5000;
    EXPECT_ANY_THROW(VA::Speichern(db(), ini, h, false, VA::Wohnungsvorgabe{}));
}

TEST_F(VerbrauchsanalyseDb, TheWindowsChecksOfTheMarkedPeriods)
{
    const struct {
        int zeilen, markiert;
        VA::Vergleich v;
    } cases[] = {{2, 1, VA::Vergleich::AlleMarkieren}, {3, 1, VA::Vergleich::AlleMarkieren}, {4, 1, VA::Vergleich::Fragen},
                 {1, 1, VA::Vergleich::Weiter},        {6, 4, VA::Vergleich::Weiter},        {6, 5, VA::Vergleich::ZuViele},
                 {3, 0, VA::Vergleich::ZuViele}};
    for (const auto& c : cases)
        EXPECT_EQ(VA::vergleichPruefen(c.zeilen, c.markiert), c.v) << c.zeilen << " " << c.markiert;

    EXPECT_DOUBLE_EQ(VA::MittelKennwert({}), 0);
    EXPECT_DOUBLE_EQ(VA::MittelKennwert({180, 190, 203}), 191);
    EXPECT_EQ(VA::skalaUeberschrift(0),
              QStringLiteral("Durchschnittlicher Energieverbrauchskennwert (bitte einen oder mehrere Zeiträume anklicken)"));
    EXPECT_EQ(VA::skalaUeberschrift(1), QStringLiteral("Energieverbrauchskennwert für den markierten Verbrauchsdatensatz:"));
    EXPECT_EQ(VA::skalaUeberschrift(3), QStringLiteral("Durchschnittlicher Energieverbrauchskennwert (Zeiträume: 3)"));

    EXPECT_TRUE(VA::wohnungenMitDaten(db(), {5}).empty()); // analysis 2 refuses
    VA::WohnungszeilenSchreiben(db(), 5, 1, true, VA::Hauswerte{600, 200, 66000, 11000});
    EXPECT_EQ(VA::wohnungenMitDaten(db(), {99, 5}), (std::vector<int>{1, 2, 3, 4}));
}

}
}
