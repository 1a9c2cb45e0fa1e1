#include "settlements/Umlageschluessel.h"
#include "settlements/tests/SettlementsFixture.h"

#include "core/db/Dataset.h"
#include "core/db/DbError.h"

namespace domv::test {
namespace {

namespace U = Umlageschluessel;

TEST(UmlageschluesselRegeln, KindAndMeterSetOfTheEditorsInput)
{
    auto zaehler = [](std::initializer_list<int> z) {
        std::array<bool, 17> a{};
        for (int j : z)
            a[size_t(j)] = true;
        return a;
    };
    struct Fall {
        bool nachZaehlern;
        std::array<bool, 17> zaehler;
        int verteilung;
        std::optional<int> art;
        int zsumme;
        bool istZaehler;
    } faelle[] = {
        {false, {}, 0, 1, 0, false},
        {false, {}, 2, 3, 0, false},
        {false, zaehler({1, 3}), 1, 2, 0, false}, // meters ticked but the box cleared: no meter set
        {true, zaehler({1, 16}), 0, 4, 32769, true},
        {true, zaehler({1, 3}), 2, 4, 5, true},
        {true, {}, 0, std::nullopt, 0, false}, // no meter: refused
    };
    for (const Fall& f : faelle) {
        U::Eingabe e;
        e.nachZaehlern = f.nachZaehlern;
        e.zaehler = f.zaehler;
        e.verteilung = f.verteilung;
        const auto w = U::auswerten(e);
        ASSERT_EQ(w.has_value(), f.art.has_value());
        if (!w)
            continue;
        EXPECT_EQ(w->art, *f.art);
        EXPECT_EQ(w->zsumme, f.zsumme);
        EXPECT_EQ(w->zaehler, f.istZaehler);
    }
    EXPECT_EQ(U::kMsgKeinZaehler, QStringLiteral("Bitte klicken Sie mindestens einen oder mehrere Zähler an."));
    EXPECT_EQ(U::zaehlerAusMaske(32769), zaehler({1, 16}));
    EXPECT_EQ(U::zaehlerBeschriftung(3, QStringLiteral("Strom "), QStringLiteral("kWh")), QStringLiteral("Z3: Strom (kWh)"));
    EXPECT_EQ(U::listenTitel(false, 12), QStringLiteral("Umlageschlüssel Haus 12"));
    EXPECT_EQ(U::listenTitel(true, 3), QStringLiteral("Umlageschlüssel Musterkontenrahmen"));
    EXPECT_EQ(U::berichtTyp(true), QStringLiteral("TUschluDlgB"));
    EXPECT_EQ(U::berichtTyp(false), QStringLiteral("EUschluDlg"));
    for (int nr = 1; nr <= 99; ++nr)
        EXPECT_EQ(U::nurNameAenderbar(nr), nr == 2 || nr == 48 || nr == 49 || nr == 51 || nr == 98 || nr == 99) << nr;
}

class UmlageschluesselTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, 2);
        U::tabelleOeffnen(bSchl(), false, 1);
        U::tabelleOeffnen(eSchl(), false, 1);
    }
    void TearDown() override
    {
        bSchl().close();
        eSchl().close();
        SettlementsTest::TearDown();
    }
    Dataset& bSchl() { return dm2->BUschluIBDataSet; }
    Dataset& eSchl() { return dm2->EUschluIBDataSet; }
    U::Werte werte(std::initializer_list<int> meter, int verteilung = 0)
    {
        U::Eingabe e;
        e.nachZaehlern = meter.size() > 0;
        for (int j : meter)
            e.zaehler[size_t(j)] = true;
        e.verteilung = verteilung;
        return *U::auswerten(e);
    }
};

TEST_F(UmlageschluesselTest, EveryHouseShowsItsKeysAndATemplateItsOwn)
{
    EXPECT_EQ(bSchl().recordCount(), 49);
    EXPECT_EQ(eSchl().recordCount(), 50);
    EXPECT_EQ(bSchl().value(0, QStringLiteral("NR")).toInt(), 1);
    EXPECT_EQ(eSchl().value(49, QStringLiteral("NR")).toInt(), 99);
    U::tabelleOeffnen(bSchl(), true, 1);
    EXPECT_EQ(bSchl().recordCount(), 49);
    for (int r = 0; r < bSchl().recordCount(); ++r) {
        EXPECT_EQ(bSchl().value(r, QStringLiteral("MKRNR")).toInt(), 1);
        EXPECT_TRUE(bSchl().value(r, QStringLiteral("ONR")).isNull());
    }
}

TEST_F(UmlageschluesselTest, MetersOneAndSixteenMakeAMeterKeyAndClearingTheBoxUndoesIt)
{
    ASSERT_TRUE(bSchl().locate(QStringLiteral("NR"), 5));
    bSchl().edit();
    U::speichern(bSchl(), QStringLiteral("Wasser"), QStringLiteral("m³"), werte({1, 16}));
    EXPECT_EQ(schluessel(1, 5, QStringLiteral("ZSUMME")).toInt(), 32769);
    EXPECT_EQ(schluessel(1, 5, QStringLiteral("ZAEHLER")).toString(), QStringLiteral("J"));
    EXPECT_EQ(schluessel(1, 5, QStringLiteral("ART")).toInt(), 4);
    EXPECT_EQ(schluessel(1, 5, QStringLiteral("BEZ")).toString(), QStringLiteral("Wasser"));
    EXPECT_EQ(bSchl().text(QStringLiteral("ZAEHLER")), QStringLiteral("Z1+Z16"));
    EXPECT_EQ(bSchl().text(QStringLiteral("ART")), QStringLiteral("Zähler"));

    bSchl().edit();
    U::speichern(bSchl(), QStringLiteral("Wasser"), QStringLiteral("m³"), werte({}, 2));
    EXPECT_EQ(schluessel(1, 5, QStringLiteral("ZSUMME")).toInt(), 0);
    EXPECT_EQ(schluessel(1, 5, QStringLiteral("ZAEHLER")).toString(), QStringLiteral("N"));
    EXPECT_EQ(schluessel(1, 5, QStringLiteral("ART")).toInt(), 3);
    EXPECT_EQ(bSchl().text(QStringLiteral("ZAEHLER")), QString());
    EXPECT_EQ(bSchl().text(QStringLiteral("ART")), QStringLiteral("Festbetrag"));
    // committed: another connection's view after a rollback of this one still has it
    db().rollbackRetaining();
    EXPECT_EQ(schluessel(1, 5, QStringLiteral("ART")).toInt(), 3);
}

TEST_F(UmlageschluesselTest, RenamingAPersonKeyChangesOnlyItsName)
{
    const QString spalten = QStringLiteral("LFDNR || '|' || ART || '|' || coalesce(EINHEIT, '') || '|' || ZSUMME || '|' || coalesce(ZAEHLER, '') || '|' || coalesce(WEG, '')");
    const QString vorher = schluessel(1, 49, spalten).toString();
    db().execute(QStringLiteral("insert into ANTEILE (ONR, KNR, S49, HEIZKWHG, WIPLHEIZK) values (1, 100100, 2.5, 0, 0)"));
    ASSERT_TRUE(bSchl().locate(QStringLiteral("NR"), 49));
    U::umbenennen(bSchl(), QStringLiteral("Bewohner im Haus x"));
    EXPECT_EQ(schluessel(1, 49, QStringLiteral("BEZ")).toString(), QStringLiteral("Bewohner im Hau")); // 15 characters
    EXPECT_EQ(schluessel(1, 49, spalten).toString(), vorher);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select S49 from ANTEILE where ONR=1 and KNR=100100")).toDouble(), 2.5);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BUSCHLU where ONR=1")).toInt(), 49);
}

TEST_F(UmlageschluesselTest, ARefusedSaveLeavesTheRowAndTheInput)
{
    schreibenVerweigern(QStringLiteral("EUSCHLU"));
    ASSERT_TRUE(eSchl().locate(QStringLiteral("NR"), 60));
    const int art = eSchl().value(QStringLiteral("ART")).toInt();
    eSchl().edit();
    EXPECT_THROW(U::speichern(eSchl(), QStringLiteral("Aufzug"), QStringLiteral("qm"), werte({1, 3})), DbError);
    EXPECT_TRUE(eSchl().isEditing()) << "the input stays for another try";
    EXPECT_EQ(eSchl().value(QStringLiteral("ZSUMME")).toInt(), 5);
    EXPECT_EQ(schluessel(1, 60, QStringLiteral("ART")).toInt(), art);
    EXPECT_EQ(schluessel(1, 60, QStringLiteral("ZSUMME")).toInt(), 0);
    eSchl().cancel();
}

TEST_F(UmlageschluesselTest, PrintedRowsShowTheListTexts)
{
    ASSERT_TRUE(bSchl().locate(QStringLiteral("NR"), 3));
    bSchl().edit();
    U::speichern(bSchl(), QStringLiteral("Wasser"), QStringLiteral("m³"), werte({1, 3}));
    const report::ReportRows rows = U::berichtZeilen(bSchl());
    EXPECT_EQ(rows.rowCount(), 49);
    EXPECT_EQ(rows.fieldNames(), (QStringList{"NR", "BEZ", "EINHEIT", "ART", "ZAEHLER"}));
    EXPECT_EQ(rows.value(2, QStringLiteral("NR")).toInt(), 3);
    EXPECT_EQ(rows.value(2, QStringLiteral("BEZ")).toString(), QStringLiteral("Wasser"));
    EXPECT_EQ(rows.value(2, QStringLiteral("ART")).toString(), QStringLiteral("Zähler"));
    EXPECT_EQ(rows.value(2, QStringLiteral("ZAEHLER")).toString(), QStringLiteral("Z1+Z3"));
    EXPECT_EQ(rows.value(0, QStringLiteral("ZAEHLER")).toString(), QString());
}

}
}
