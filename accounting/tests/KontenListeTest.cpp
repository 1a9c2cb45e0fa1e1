#include "accounting/KontenListe.h"
#include "accounting/Kontenpflege.h"
#include "accounting/KontoAuswahl.h"
#include "accounting/tests/AccountingFixture.h"
#include "core/db/Dataset.h"

#include <set>

using namespace domv;

namespace {

struct Annahme {
    int art;
    int klasse;
    int knr;
    bool rlpos;
    const char* meldung; // nullptr: accepted
};

TEST(KontoAuswahl, TreeViewAcceptsTheTypesClassesAndRefusesOthersWithTheirText)
{
    const Annahme faelle[] = {
        {3, 19, 5000, false, nullptr},
        {3, 1, 4000, false, "Bitte wählen Sie ein Einnahmekonto aus."},
        {19, 64, 64000, false, nullptr},
        {19, 60, 100100, false, "Bitte wählen Sie ein Debitor (Sonstig) aus."},
        {5, 13, 60090, false, nullptr},
        {5, 62, 200100, false, nullptr},
        {5, 120, 60120, false, "Bitte wählen Sie ein Einnahmekonto, Vorauszahlungskonto oder Debitorenkonto aus."},
        {16, 1, 4000, true, nullptr},
        {16, 1, 4000, false, "Bitte wählen Sie ein Rücklagenkonto aus."},
        {24, 30, 99990, false, nullptr},
        {24, 19, 5000, false, "Bitte wählen Sie ein Ausgabekonto, Lieferantenkonto oder Bestandskonto aus."},
        {28, 27, 2700, false, nullptr},
        {0, 71, 70001, false, nullptr},
        {13, 1, 4000, false, nullptr},
        {27, 1, 4000, false, nullptr},
    };
    for (const Annahme& f : faelle) {
        const QString m = KontoAuswahl::klassePruefen(f.art, f.klasse, f.knr, f.rlpos);
        EXPECT_EQ(m, f.meldung ? QString::fromUtf8(f.meldung) : QString()) << "type " << f.art << " class " << f.klasse;
    }
}

TEST(KontoAuswahl, GroupsPassToTheirFirstChildAndNameTheirParent)
{
    EXPECT_EQ(KontoAuswahl::auswahlKnoten(0), 1);
    EXPECT_EQ(KontoAuswahl::auswahlKnoten(3), 4);
    EXPECT_EQ(KontoAuswahl::auswahlKnoten(7), 8);
    EXPECT_EQ(KontoAuswahl::auswahlKnoten(11), 11);
    EXPECT_EQ(KontoAuswahl::knotenBeschriftung(1), QStringLiteral("Sachkonten - Betriebsausgaben"));
    EXPECT_EQ(KontoAuswahl::knotenBeschriftung(11), QStringLiteral("Kreditoren (Lieferanten)"));
    EXPECT_EQ(KontoAuswahl::typKnoten(3), 2);
    EXPECT_EQ(KontoAuswahl::typKnoten(26), KontoAuswahl::kKnotenUnveraendert);
}

class KontenListeTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        liste = std::make_unique<KontenListe>(*dm2);
    }
    void TearDown() override
    {
        liste.reset();
        AccountingTest::TearDown();
    }
    std::set<int> laden(const KontenFilter& f)
    {
        liste->laden(f);
        std::set<int> k;
        Dataset& ds = dm2->KontenIBDataSet;
        for (int r = 0; r < ds.recordCount(); ++r)
            k.insert(ds.value(r, QStringLiteral("KNR")).toInt());
        return k;
    }
    KontenFilter filter(int art)
    {
        KontenFilter f;
        f.onr = 1;
        f.art = art;
        return f;
    }
    std::unique_ptr<KontenListe> liste;
};

TEST_F(KontenListeTest, Type5ListsIncomeAdvancePaymentAndDebtorAccountsWithout60190)
{
    // 60000 … 60110: the ledger accounts the house's standard payment kinds brought along.
    const std::set<int> erwartet = {5000, 60000, 60010, 60020, 60030, 60090, 60100, 60110, 60120, 60180, 64000,
                                    100100, 100101, 200100};
    EXPECT_EQ(laden(filter(5)), erwartet);
}

TEST_F(KontenListeTest, PersonalFilterKeepsCurrentOrFormerPersonsAndAlwaysTheLedgerAccounts)
{
    KontenFilter f = filter(0);
    f.personen = 1;
    std::set<int> k = laden(f);
    EXPECT_TRUE(k.count(100100) && k.count(200100) && k.count(4000) && k.count(70001));
    EXPECT_FALSE(k.count(100101));
    f.personen = 2;
    k = laden(f);
    EXPECT_TRUE(k.count(100101) && k.count(4000));
    EXPECT_FALSE(k.count(100100) || k.count(200100));
}

TEST_F(KontenListeTest, TreeNodesListTheirClassesAndTheCreditorNodeFindsHouse0)
{
    KontenFilter f = filter(0);
    f.baum = true;
    f.knoten = 7; // "Debitoren" passes to "Bewohner"
    EXPECT_EQ(laden(f), (std::set<int>{100100, 100101}));
    f.knoten = 6;
    EXPECT_EQ(laden(f), (std::set<int>{2400, 2700, 2750, 98000, 99990}));
    f.knoten = KontoAuswahl::kKnotenKreditoren;
    EXPECT_EQ(laden(f), (std::set<int>{70001, 70002}));
    EXPECT_TRUE(liste->positionieren(0, 70002));
    EXPECT_EQ(dm2->KontenIBDataSet.value(QStringLiteral("KNR")).toInt(), 70002);
    EXPECT_FALSE(liste->positionieren(1, 70002)) << "creditors belong to house 0";
}

TEST_F(KontenListeTest, SupplierSideSearchAndInactiveFilters)
{
    KontenFilter f = filter(14);
    f.nurObjektLieferanten = true;
    EXPECT_EQ(laden(f), (std::set<int>{70002}));

    f = filter(1);
    f.suche = QStringLiteral("müll");
    EXPECT_EQ(laden(f), (std::set<int>{4100}));
    f.suche = QStringLiteral("40");
    EXPECT_EQ(laden(f), (std::set<int>{4000}));
    f.suche = QStringLiteral("0%");
    EXPECT_EQ(laden(f), (std::set<int>{4100})) << "the search text is no pattern";
    f.suche = QStringLiteral("_");
    EXPECT_TRUE(laden(f).empty());

    db().execute(QStringLiteral("update KONTEN set INAKTIV='J' where KNR=4100"));
    f = filter(1);
    EXPECT_EQ(laden(f), (std::set<int>{4000}));
    f.nurInaktive = true;
    EXPECT_EQ(laden(f), (std::set<int>{4100}));

    db().execute(QStringLiteral("update KONTEN set KBEW='N' where KNR=4000"));
    f = filter(1);
    f.seite = 0;
    EXPECT_TRUE(laden(f).empty());
    f.seite = 1;
    EXPECT_EQ(laden(f), (std::set<int>{4000}));
}

TEST_F(KontenListeTest, TemplateFlagReadsAndWritesStammkto)
{
    db().execute(QStringLiteral("insert into STAMMKTO (ONR, KNR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                "values (5, 4711, 'Mustergarten', 1, 0, 0, 0)"));
    KontenFilter f = filter(0);
    f.onr = 5;
    f.stammKto = true;
    EXPECT_EQ(laden(f), (std::set<int>{4711}));
    EXPECT_EQ(dm2->KontenIBDataSet.table(), QStringLiteral("STAMMKTO"));
    f.stammKto = false;
    f.onr = 1;
    EXPECT_EQ(laden(f).count(4711), 0u);
    EXPECT_EQ(dm2->KontenIBDataSet.table(), QStringLiteral("KONTEN"));
}

TEST_F(KontenListeTest, BalanceColumnShowsBanksFixedAccountsAndOpeningBalances)
{
    buchung(1, 1800, 0, 98000, 200.0, QDate(2009, 12, 31), QStringLiteral("EB-Wert"));
    buchung(0, 98000, 1, 2700, 300.0, QDate(2009, 12, 31), QStringLiteral("EB-Wert"));
    db().execute(QStringLiteral("update KONTEN set KBRUTTOWJ=12.5 where KNR=4000"));
    liste->hausLaden(1);
    liste->saldenBerechnen();
    laden(filter(0));
    Dataset& ds = dm2->KontenIBDataSet;
    auto saldo = [&](int onr, int knr) {
        liste->positionieren(onr, knr);
        return ds.text(QStringLiteral("KBRUTTOWJ"));
    };
    EXPECT_EQ(saldo(1, 1800), QStringLiteral("1.434,50 €")); // the bank's balance with its opening balance
    EXPECT_EQ(saldo(0, 98000), QStringLiteral("100,00 €")); // 300 debit - 200 credit
    EXPECT_EQ(saldo(1, 4000), QStringLiteral("12,50 €"));
    Vars->LoadUmlageschluessel(1, false, db());
    EXPECT_EQ(ds.text(QStringLiteral("KUSCHLNR1")), QStringLiteral("01 Wohnfläche"));
    liste->positionieren(1, 1800);
    EXPECT_EQ(ds.text(QStringLiteral("KUSCHLNR1")), QStringLiteral("Sparkasse, Kto.-Nr. 12345"));

    liste->setAnfangsbestaende(true);
    laden(filter(18));
    EXPECT_EQ(saldo(1, 1800), QStringLiteral("200,00 €"));
    EXPECT_EQ(saldo(1, 2700), QStringLiteral("300,00 €")) << "a liability's credit balance shows positive";
    EXPECT_EQ(saldo(1, 2400), QStringLiteral("0,00 €"));
}

TEST_F(KontenListeTest, PrintRowsCarryTheShownTexts)
{
    liste->hausLaden(1);
    laden(filter(12));
    const report::ReportRows rows = liste->berichtZeilen();
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("KONTO")).toString(), QStringLiteral("01000"));
    EXPECT_EQ(rows.value(0, QStringLiteral("INFO")).toString(), QStringLiteral("Kasse, Kto.-Nr. 12345"));
    EXPECT_EQ(rows.value(1, QStringLiteral("SALDO")).toString(), QStringLiteral("1.234,50 €"));
}

class KontenpflegeTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
    }
    Kontenpflege::Konto k(int onr, int knr, int klasse, QVariant rlpos = {})
    {
        return {onr, knr, QString::number(knr), QStringLiteral("Hausmeister"), klasse, rlpos};
    }
};

TEST_F(KontenpflegeTest, DeleteRefusesBookedAccountsReservePositionsAndFixedClasses)
{
    Kontenpflege p(db());
    EXPECT_TRUE(p.loeschPruefung(k(1, 4000, 1), false).isEmpty());
    buchung(1, 4000, 1, 1800, 99.0, QDate(2010, 3, 1));
    EXPECT_EQ(p.loeschPruefung(k(1, 4000, 1), false),
              QStringLiteral("Das Konto \"4000 Hausmeister\" kann nicht gelöscht werden, da noch Buchungen auf diesem Konto "
                             "vorhanden sind."));
    EXPECT_TRUE(p.loeschPruefung(k(1, 4000, 1), true).isEmpty()) << "a template has no bookings to test";

    EXPECT_TRUE(p.loeschPruefung(k(1, 2750, 27, 1), false).startsWith(QStringLiteral("Das Konto 2750 ist einer Rücklagenposition")));
    konto(1, 840, QStringLiteral("Zinsen"), 1); // the interest account of the house's reserve position
    EXPECT_FALSE(p.loeschPruefung(k(1, 840, 1), false).isEmpty());

    const QString saldovortrag = QStringLiteral("Das Saldovortragskonto/Verrechnungskonto kann nicht gelöscht werden!");
    EXPECT_EQ(p.loeschPruefung(k(0, 98000, 30), false), saldovortrag);
    EXPECT_EQ(p.loeschPruefung(k(5, 98000, 30), true), saldovortrag);
    for (int klasse : {10, 17, 20, 60, 62, 71, 110, 170})
        EXPECT_FALSE(p.loeschPruefung(k(1, 4100, klasse), false).isEmpty()) << klasse;
    EXPECT_EQ(Kontenpflege::loeschFrage(k(1, 4100, 1)), QStringLiteral("Konto \"Hausmeister\" wirklich löschen?"));
}

}
