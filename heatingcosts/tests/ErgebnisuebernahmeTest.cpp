#include "heatingcosts/DWSatzLeser.h"
#include "heatingcosts/Ergebnisuebernahme.h"
#include "heatingcosts/tests/ImportFixture.h"

#include <gtest/gtest.h>

namespace domv::test {
namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

using Art = DWSatzLeser::Art;

class ErgebnisuebernahmeTest : public ImportFixture {
protected:
    // The preview of one D file of 2.1 records: (user number, gross amount, currency letter).
    void vorschau(const QList<std::tuple<QString, QString, QString>>& saetze, Art art = Art::D)
    {
        QStringList zeilen;
        for (const auto& [nutzer, brutto, waehrung] : saetze) {
            Ergebnissatz e;
            e.nutzer = nutzer;
            e.datum = nutzer.endsWith(s(".00")) && nutzer.startsWith(s("001005")) ? s("300611") : s("311211");
            e.brutto = art == Art::W ? s("00") + brutto : brutto;
            e.waehrung = waehrung;
            e.art = art == Art::D ? s("D") : s("W");
            zeilen << (art == Art::D ? e.d21() : e.w21());
        }
        DWSatzLeser l(db(), art);
        ASSERT_TRUE(l.pruefen(zeilen)) << l.protokoll().fehler().join(u'\n').toStdString();
        l.speichern(zeilen, [](const QString& t, int) { ADD_FAILURE() << t.toStdString(); });
        db().commitRetaining();
    }
    void schluessel(int onr, int heiz, int wasser = 0)
    {
        db().execute(s("update UMLAGE set HKUMLAGESCHLUESSEL = :H, HKBEZ = 'Heizkosten', WASSERUMLAGESCHLUESSEL = :W where ONR = :ONR"),
                     {{s("H"), heiz}, {s("W"), wasser}, {s("ONR"), onr}});
        db().commitRetaining();
    }
};

TEST_F(ErgebnisuebernahmeTest, ResultsBecomeTheFixedAmountsOfTheKeyAndTheHouseTotalTheirSum)
{
    schluessel(1, 12);
    vorschau({{s("001005.00"), s("000010000"), s("E")}, {s("001005.01"), s("000025050"), s("E")}, {s("001007.00"), s("000000000"), s("E")}});
    ASSERT_TRUE(Ergebnisuebernahme::alleMitSchluessel(db(), Art::D));
    QList<int> schritte;
    const Ergebnisuebernahme::Ergebnis e = Ergebnisuebernahme::uebernehmen(db(), Art::D, [&](int p, int) { schritte << p; });
    ASSERT_TRUE(e.ok());
    EXPECT_TRUE(e.ausgelassen.isEmpty());
    EXPECT_EQ(schritte, (QList<int>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(anteilWert(1, 100500, 12), 100.00);
    EXPECT_DOUBLE_EQ(anteilWert(1, 100501, 12), 250.50);
    EXPECT_DOUBLE_EQ(anteilWert(1, 100700, 12), 0.00);
    EXPECT_DOUBLE_EQ(anteilWert(1, 100509, 12), 0.00); // the former value is overwritten
    EXPECT_DOUBLE_EQ(ga(1, 12), 350.50);
    EXPECT_DOUBLE_EQ(ga(1, 13), 0.00); // other keys untouched
    // Committed: a rollback keeps it.
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(ga(1, 12), 350.50);
}

TEST_F(ErgebnisuebernahmeTest, EachHouseIsResetAndSummedOnItsOwn)
{
    importHaus(2, 0);
    anteil(2, 100900, 2900, 33); // house 2 holds another value in key 12
    schluessel(1, 12);
    schluessel(2, 13);
    anteil(2, 100901, 2901);
    db().execute(s("update ANTEILE set S13 = 44 where ONR = 2 and KNR = 100901"));
    vorschau({{s("002007.00"), s("000005000"), s("E")}, {s("001007.00"), s("000010000"), s("E")}, {s("002005.00"), s("000001000"), s("E")}});
    const auto e = Ergebnisuebernahme::uebernehmen(db(), Art::D);
    ASSERT_TRUE(e.ok());
    EXPECT_DOUBLE_EQ(anteilWert(1, 100700, 12), 100.00);
    EXPECT_DOUBLE_EQ(anteilWert(1, 100509, 12), 0.00);
    EXPECT_DOUBLE_EQ(ga(1, 12), 100.00);
    EXPECT_DOUBLE_EQ(anteilWert(2, 100700, 13), 50.00);
    EXPECT_DOUBLE_EQ(anteilWert(2, 100500, 13), 10.00);
    EXPECT_DOUBLE_EQ(anteilWert(2, 100901, 13), 0.00);
    EXPECT_DOUBLE_EQ(ga(2, 13), 60.00);
    EXPECT_DOUBLE_EQ(anteilWert(2, 100900, 12), 33.00); // key 12 is not house 2's key
}

TEST_F(ErgebnisuebernahmeTest, MarksAndMissingShareRowsAreListedAndNotCounted)
{
    schluessel(1, 12);
    vorschau({{s("001005.00"), s("000010000"), s("D")}, {s("001005.01"), s("000025050"), s("E")}, {s("001007.00"), s("000007000"), s("E")}});
    db().execute(s("delete from ANTEILE where ONR = 1 and KNR = 100700")); // Weber's share row is gone
    db().commitRetaining();
    const auto e = Ergebnisuebernahme::uebernehmen(db(), Art::D);
    ASSERT_TRUE(e.ok());
    ASSERT_EQ(e.ausgelassen.size(), 2);
    EXPECT_TRUE(e.ausgelassen[0].dm);
    EXPECT_FALSE(e.ausgelassen[1].dm);
    EXPECT_DOUBLE_EQ(anteilWert(1, 100500, 12), 0.00);
    EXPECT_DOUBLE_EQ(anteilWert(1, 100501, 12), 250.50);
    EXPECT_DOUBLE_EQ(ga(1, 12), 250.50);
    EXPECT_EQ(Ergebnisuebernahme::ausgelassenText(e.ausgelassen),
              s("Folgende Ergebnisse wurden nicht in die Anteile eingetragen. Bitte Festbetrag manuell eingeben bzw. überprüfen:\r"
                "Haus: 001, Wohnung: 005 Müller Hans: 100,00 DM (Beträge in DM werden nicht als Euro übernommen)\r"
                "Haus: 001, Wohnung: 007 Weber Karl: 70,00 EUR (kein Anteil in DOMVIRA gefunden)"));
}

TEST_F(ErgebnisuebernahmeTest, AHouseWithoutKeyStopsTheRunWithNothingWritten)
{
    importHaus(2, 0);
    schluessel(1, 12);
    schluessel(2, 0);
    vorschau({{s("001005.00"), s("000010000"), s("E")}, {s("002005.00"), s("000001000"), s("E")}});
    EXPECT_FALSE(Ergebnisuebernahme::alleMitSchluessel(db(), Art::D));
    const auto e = Ergebnisuebernahme::uebernehmen(db(), Art::D);
    EXPECT_EQ(e.ohneSchluessel, 2);
    EXPECT_EQ(Ergebnisuebernahme::ohneSchluesselText(Art::D, 2),
              s("Für das Objekt : 2 ist kein Heizkosten-Umlageschlüssel angegeben.\rDaten können nicht übernommen werden."));
    EXPECT_DOUBLE_EQ(anteilWert(1, 100509, 12), 80.00); // house 1, done first, is undone
    EXPECT_DOUBLE_EQ(anteilWert(1, 100500, 12), 0.00);

    // A key outside 1-99 is no key either: no column is ever named from it.
    schluessel(2, 100);
    EXPECT_EQ(Ergebnisuebernahme::uebernehmen(db(), Art::D).ohneSchluessel, 2);
}

TEST_F(ErgebnisuebernahmeTest, AFailingWriteUndoesTheWholeTakeOver)
{
    importHaus(2, 0);
    schluessel(1, 12);
    schluessel(2, 12);
    vorschau({{s("001005.00"), s("000010000"), s("E")}, {s("002005.00"), s("000001000"), s("E")}});
    // The server refuses the second house's total.
    db().executeScript(s("CREATE EXCEPTION SUMME_GESPERRT 'Summe gesperrt';\n"
                         "SET TERM ^ ;\n"
                         "CREATE TRIGGER OBJEKTE_GESPERRT FOR OBJEKTE BEFORE UPDATE AS BEGIN "
                         "IF (NEW.ONR = 2) THEN EXCEPTION SUMME_GESPERRT; END^\n"
                         "SET TERM ; ^\n"));
    EXPECT_ANY_THROW(Ergebnisuebernahme::uebernehmen(db(), Art::D));
    EXPECT_DOUBLE_EQ(anteilWert(1, 100509, 12), 80.00);
    EXPECT_DOUBLE_EQ(anteilWert(1, 100500, 12), 0.00);
    EXPECT_DOUBLE_EQ(ga(1, 12), 0.00);
}

TEST_F(ErgebnisuebernahmeTest, WaterResultsGoToTheWaterKey)
{
    schluessel(1, 12, 13);
    vorschau({{s("001005.00"), s("000001234"), s("E")}, {s("001005.00"), s("000000100"), s("E")}}, Art::W);
    const auto e = Ergebnisuebernahme::uebernehmen(db(), Art::W);
    ASSERT_TRUE(e.ok());
    EXPECT_DOUBLE_EQ(anteilWert(1, 100500, 13), 13.34); // two W records of one occupant add up
    EXPECT_DOUBLE_EQ(anteilWert(1, 100509, 12), 80.00);
    EXPECT_DOUBLE_EQ(ga(1, 13), 13.34);
}

TEST_F(ErgebnisuebernahmeTest, AHouseIsOfferedTheFixedAmountKeysOfItsSide)
{
    importHaus(2, 1);
    importHaus(3, 2);
    EXPECT_EQ(Ergebnisuebernahme::festbetragSchluessel(db(), 1, 0), (QStringList{s("12 - Heizkosten"), s("13 - Wasser")}));
    EXPECT_EQ(Ergebnisuebernahme::festbetragSchluessel(db(), 2, 1), QStringList{s("62 - Heizkosten Eig")});
    EXPECT_EQ(Ergebnisuebernahme::festbetragSchluessel(db(), 3, 2), (QStringList{s("12 - Heizkosten"), s("13 - Wasser")}));
    db().execute(s("update BUSCHLU set ART = 1 where ONR = 1"));
    EXPECT_TRUE(Ergebnisuebernahme::festbetragSchluessel(db(), 1, 0).isEmpty());

    Ergebnisuebernahme::Umlage u;
    u.heiz = 12;
    u.heizBez = s("Heizkosten");
    u.wasser = 13;
    u.wasserBez = s("Wasser");
    Ergebnisuebernahme::speichern(db(), 1, u, true, false);
    const auto gelesen = Ergebnisuebernahme::lesen(db(), 1);
    EXPECT_EQ(gelesen.heiz, 12);
    EXPECT_EQ(gelesen.heizBez, s("Heizkosten"));
    EXPECT_EQ(gelesen.wasser, 0); // not changed, not stored
}

}
}
