// The contract list (filters by house, time and search text) and the deletion
// of a contract; the settings of the window.
#include "core/IniFile.h"
#include "specialproperty/SEVDaten.h"
#include "specialproperty/SEVEinstellungen.h"
#include "specialproperty/SEVVertraege.h"
#include "specialproperty/tests/SEVFixture.h"

#include <QTemporaryDir>

namespace domv::test {

// Checks which contracts the list query returns for a filter, what deleting a contract removes or
// keeps, and how the window's settings survive a trip through an INI file. SetUp() seeds two
// houses and five contracts; liste() runs a filter against them and turns the rows into plain
// numbers for the tests to compare. A derived fixture adds ledger accounts and a bank, so that
// deletion has items and postings to work on. The settings test stands apart and uses no database.
// Expected numbers follow from the seeded units, so a change to the seed moves many of them.
class SEVVertraegeTest : public SEVTest {
protected:
    void SetUp() override
    {
        SEVTest::SetUp();
        sevHaus(1, QStringLiteral("Mietshaus"));
        sevHaus(2, QStringLiteral("Fremdes Haus"), 0, 2); // another administrator's
        // Account numbers follow from the unit: unit 4 has owner account 200400 and contract
        // 300400.
        for (int enr = 1; enr <= 4; ++enr)
            einheit(1, enr, QStringLiteral("Whg %1").arg(enr));
        einheit(2, 1, QStringLiteral("Whg 1"));
        // The spellings matter to the search test: one name in capitals with an umlaut, one in
        // mixed case with ß.
        person(7, QStringLiteral("MÜLLER"), QStringLiteral("Hans"));
        person(8, QStringLiteral("Schmidt"), QStringLiteral("Eva"));
        person(9, QStringLiteral("Müßig"), QStringLiteral("Jörg"));
        const QDate heute = QDate::currentDate();
        // End dates are relative to the current day, so the border between current and expired is
        // tested on whatever day the test runs.
        vertrag(1, 1, 7, QDate(2020, 1, 1), heute);              // ends today
        vertrag(1, 2, 8, QDate(2020, 1, 1));                     // open end
        vertrag(1, 3, 8, QDate(2020, 1, 1), heute.addDays(-1)); // ended yesterday
        vertrag(1, 4, 9);
        vertrag(2, 1, 7);
    }

    // Runs the list query and returns one number per row, ONR * 1000000 + SEVKNR: house 1 with
    // contract 300400 gives 1300400. Rows keep the order of the dataset, so comparing with a QList
    // checks the sorting as well. The filter is taken by value; filling in the date leaves the
    // caller's filter unchanged.
    QList<int> liste(SEVVertraege::Filter f)
    {
        if (!f.heute.isValid())
            f.heute = QDate::currentDate();
        // A new SEVDaten for each call, so a test can change rows with db().execute() and list
        // again with the same filter.
        SEVDaten daten(db());
        SEVVertraege::listeSetzen(daten.SEVIBDataSet, f);
        daten.SEVIBDataSet.open();
        QList<int> r;
        for (int i = 0; i < daten.SEVIBDataSet.recordCount(); ++i)
            r << daten.SEVIBDataSet.value(i, QStringLiteral("ONR")).toInt() * 1000000 + daten.SEVIBDataSet.value(i, QStringLiteral("SEVKNR")).toInt();
        return r;
    }
    // Base filter of most list tests. To list several houses a test sets einHaus to false
    // afterwards; haus may then keep its 1.
    static SEVVertraege::Filter haus1(SEVVertraege::Zeit zeit)
    {
        SEVVertraege::Filter f;
        f.zeit = zeit;
        f.haus = 1;
        return f;
    }
};

TEST_F(SEVVertraegeTest, CurrentAndExpiredContracts)
{
    EXPECT_EQ(liste(haus1(SEVVertraege::Aktuell)), (QList<int>{1300100, 1300200, 1300400})) << "ending today and open end are current";
    EXPECT_EQ(liste(haus1(SEVVertraege::Abgelaufen)), (QList<int>{1300300})) << "ended yesterday; never the open end";
    // Three current and one expired: the two time filters split the four contracts without overlap
    // or gap.
    EXPECT_EQ(liste(haus1(SEVVertraege::Alle)).size(), 4);
}

TEST_F(SEVVertraegeTest, AllHousesAreTheHousesTheUserMaySee)
{
    SEVVertraege::Filter f = haus1(SEVVertraege::Alle);
    f.einHaus = false;
    f.verwNr = 1;
    // With verwNr 1 the four contracts of house 1 remain; -1 below adds the single contract of
    // house 2.
    EXPECT_EQ(liste(f).size(), 4) << "the other administrator's house is not listed";
    f.verwNr = -1; // a user who sees every administrator's houses
    EXPECT_EQ(liste(f).size(), 5);
    // A house that became an owners' association only leaves the list.
    db().execute(QStringLiteral("update OBJEKTE set BSONST=1 where ONR=2"));
    EXPECT_EQ(liste(f).size(), 4);
}

TEST_F(SEVVertraegeTest, TheSearchIgnoresCase)
{
    struct Fall {
        const char* suche;
        QList<int> erwartet;
    };
    // Time is set to Alle for these cases, so the expired contract 300300 turns up beside 300200
    // when their common owner is searched for. An unmatched text gives an empty list.
    const Fall faelle[] = {
        {"mül", {1300100}},          // stored in upper case
        {"müß", {1300400}},          // stored in mixed case, with ß
        {"jörg", {1300400}},
        {"SCHMIDT eva", {1300200, 1300300}},
        {"whg 4", {1300400}},         // the unit
        {"e.001.00", {1300100}},      // the owner account as shown
        {"Niemand", {}},
    };
    for (const Fall& f : faelle) {
        SEVVertraege::Filter filter = haus1(SEVVertraege::Alle);
        filter.suchtext = QString::fromUtf8(f.suche);
        EXPECT_EQ(liste(filter), f.erwartet) << f.suche;
    }
}

TEST_F(SEVVertraegeTest, TheSurplusFilterListsOnlyAmountsAboveTheMinimum)
{
    // The limit itself is excluded: with a minimum of 5, an amount of 5 is left out and 5.01 is
    // listed. A negative amount is left out too.
    db().execute(QStringLiteral("update SEVERTRAG set UEBERSCHUSS=5 where SEVKNR=300100"));
    db().execute(QStringLiteral("update SEVERTRAG set UEBERSCHUSS=5.01 where SEVKNR=300200"));
    db().execute(QStringLiteral("update SEVERTRAG set UEBERSCHUSS=-1 where SEVKNR=300400"));
    SEVVertraege::Filter f = haus1(SEVVertraege::Alle);
    f.ueberschussMin = 5;
    // None of the seeded names contains this word, so applying the search would empty the list.
    f.suchtext = QStringLiteral("egal"); // the search is not applied on the surplus page
    EXPECT_EQ(liste(f), (QList<int>{1300200}));
}

// Adds what a deletion has to clean up: sub-account 50 for expenses, 60 for income, and bank
// account 1800 as the other side of their postings.
class SEVLoeschenTest : public SEVVertraegeTest {
protected:
    void SetUp() override
    {
        SEVVertraegeTest::SetUp();
        konto(1, 50, QStringLiteral("Verwaltervergütung"), 1, {{QStringLiteral("SEV"), 1}});
        konto(1, 60, QStringLiteral("Mietgutschrift"), 19, {{QStringLiteral("SEV"), 1}});
        bank(1, 1, 1800, 0, QStringLiteral("Treuhand"));
    }
    // Counts house 1 alone; the inherited set-up starts it at 4.
    int vertraege() { return anzahl(QStringLiteral("select count(*) from SEVERTRAG where ONR=1")); }
};

TEST_F(SEVLoeschenTest, AContractWithCollectedItemsIsNotDeleted)
{
    posten(1, 300200, 50, 30, 4711);
    EXPECT_EQ(SEVVertraege::sammlerAnzahl(db(), 1, 300200), 1);
    // Without the last argument the item belongs to no collector and is not counted, so an open
    // item alone does not raise the number.
    posten(1, 300300, 50, 30);
    EXPECT_EQ(SEVVertraege::sammlerAnzahl(db(), 1, 300300), 0);
    // Contract 300100 has no item here, so the count of 1 can come from the posting alone.
    vertragsBuchung(1, 50, 1800, 30, 300100, 4712);
    EXPECT_EQ(SEVVertraege::sammlerAnzahl(db(), 1, 300100), 1) << "a posting of a collector";
}

TEST_F(SEVLoeschenTest, DeletingAContractTakesItsItemsAndSubAccountPostings)
{
    posten(1, 300200, 50, 30);
    posten(1, 300200, 60, 500);
    const int ausgabe = vertragsBuchung(1, 50, 1800, 30, 300200);   // expense: sub-account on the debit side
    const int einnahme = vertragsBuchung(1, 1800, 60, 500, 300200); // income: sub-account on the credit side
    // This posting and the next touch owner account 200200 but neither sub-account. They must
    // outlive the contract and just lose their SEVKNR.
    const int hausgeld = vertragsBuchung(1, 200200, 4000, 80, 300200);
    const int zahlung = vertragsBuchung(1, 1800, 200200, 80, 300200);
    // Same sub-account 50 but another contract: deletion must select by contract, not by account.
    const int fremd = vertragsBuchung(1, 50, 1800, 10, 300100);
    SEVVertraege::loeschen(db(), 1, 300200);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where ONR=1 and SEVKNR=300200")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where SEVKNR=300200")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where BNR in (:A, :E)"),
                     {{QStringLiteral("A"), ausgabe}, {QStringLiteral("E"), einnahme}}),
              0);
    for (int bnr : {hausgeld, zahlung}) {
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), bnr}}), 1);
        EXPECT_TRUE(value(QStringLiteral("select SEVKNR from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), bnr}}).isNull());
    }
    EXPECT_EQ(value(QStringLiteral("select SEVKNR from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), fremd}}).toInt(), 300100);
    // The owner account stays and is released from the contract; the neighbour's link is
    // untouched.
    EXPECT_TRUE(value(QStringLiteral("select SEVKNR from KONTEN where ONR=1 and KNR=200200")).isNull());
    EXPECT_EQ(value(QStringLiteral("select SEVKNR from KONTEN where ONR=1 and KNR=200100")).toInt(), 300100);
    EXPECT_EQ(vertraege(), 3);
}

TEST_F(SEVLoeschenTest, TheLastContractOfAHouseTakesItsProcessedMonths)
{
    db().execute(QStringLiteral("insert into SEVSOLLGEST (ONR, JAHR, SMONAT) values (1, 2024, '111000000000')"));
    db().execute(QStringLiteral("insert into SEVSOLLGEST (ONR, JAHR, SMONAT) values (2, 2024, '100000000000')"));
    // The SEVSOLLGEST row belongs to the house, not to one contract, so it must survive until the
    // fourth and last deletion.
    for (int sevknr : {300100, 300200, 300300}) {
        SEVVertraege::loeschen(db(), 1, sevknr);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVSOLLGEST where ONR=1")), 1) << "contracts remain";
    }
    SEVVertraege::loeschen(db(), 1, 300400);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVSOLLGEST where ONR=1")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVSOLLGEST where ONR=2")), 1);
}

TEST_F(SEVLoeschenTest, ARowHeldByAnotherWorkstationLeavesEverythingAsItWas)
{
    posten(1, 300400, 50, 30);
    const int buchung = vertragsBuchung(1, 50, 1800, 30, 300400);
    db().execute(QStringLiteral("insert into SEVSOLLGEST (ONR, JAHR, SMONAT) values (1, 2024, '111000000000')"));
    // Uncommitted rows would be invisible to the second attachment, and a rollback on this one
    // would take them away together with the failed deletion.
    db().commitRetaining();
    // A second attachment holds the owner account row.
    Database andere;
    andere.open(db().path());
    // Setting the column to itself changes no value but locks the row until the transaction ends.
    // Deleting contract 300400 has to clear SEVKNR in that same row and so fails.
    andere.execute(QStringLiteral("update KONTEN set KBEZ=KBEZ where ONR=1 and KNR=200400"));
    EXPECT_ANY_THROW(SEVVertraege::loeschen(db(), 1, 300400));
    andere.rollbackRetaining();
    andere.close();
    // Contract, item, posting and account link are checked one by one, since a partial deletion
    // could lose any of them.
    EXPECT_EQ(vertraege(), 4);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where SEVKNR=300400")), 1);
    EXPECT_EQ(value(QStringLiteral("select SEVKNR from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), buchung}}).toInt(), 300400);
    EXPECT_EQ(value(QStringLiteral("select SEVKNR from KONTEN where ONR=1 and KNR=200400")).toInt(), 300400);
}

TEST_F(SEVLoeschenTest, TheQuestionSaysDelete)
{
    const QString frage = SEVVertraege::loeschFrage(1, QStringLiteral("E.001.00 MÜLLER Hans, Whg 1"));
    EXPECT_TRUE(frage.startsWith(QStringLiteral("Wichtiger Hinweis: SE-Vertrag und alle Buchungen (!) zu diesem SE-Vertrag werden gelöscht!")));
    // House number and contract line are joined with a hyphen and set off by carriage returns, not
    // line feeds.
    EXPECT_TRUE(frage.contains(QStringLiteral("\r\r1-E.001.00 MÜLLER Hans, Whg 1\r\r")));
    EXPECT_TRUE(frage.endsWith(QStringLiteral("wirklich löschen?")));
}

TEST(SEVEinstellungen, MissingKeysGiveTheDefaultsAndChangedValuesAreWritten)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("DOMV.INI")));
    SEVEinstellungen e;
    // Values other than the defaults are put in first, so the checks after laden() prove that a
    // missing key overwrites the field instead of leaving it alone.
    e.VERTRAEGE_ZEIT = 2;
    e.UEBERSCHUSSMINBETRAG = 0;
    e.ABREIG = false;
    e.laden(ini);
    EXPECT_EQ(e.UEBLASTBLZ, 0);
    EXPECT_EQ(e.SOLLSTBLZ, 0);
    EXPECT_EQ(e.UEBLASTDTA, 0);
    EXPECT_EQ(e.UEBART, 0);
    EXPECT_EQ(e.VERTRAEGE_ZEIT, 0);
    EXPECT_TRUE(e.ABREIG);
    EXPECT_DOUBLE_EQ(e.UEBERSCHUSSMINBETRAG, 5.0);
    EXPECT_EQ(e.LASTSCHORT, QString());

    e.VERTRAEGE_ZEIT = 1;
    e.UEBERSCHUSSMINBETRAG = 12.5;
    e.ABREIG = false;
    e.MUUEBLASTBLZ2 = 1;
    e.speichern(ini);
    SEVEinstellungen neu;
    // A second object and a second IniFile on the same path: the values can only come from what
    // speichern() wrote.
    neu.laden(IniFile(ini.fileName()));
    EXPECT_EQ(neu.VERTRAEGE_ZEIT, 1);
    EXPECT_DOUBLE_EQ(neu.UEBERSCHUSSMINBETRAG, 12.5);
    EXPECT_FALSE(neu.ABREIG);
    EXPECT_EQ(neu.MUUEBLASTBLZ2, 1);
}

}
