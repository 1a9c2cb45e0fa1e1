#include "accounting/Buchungsvorlagen.h"
#include "accounting/tests/AccountingFixture.h"
#include "core/db/Dataset.h"

using namespace domv;

namespace {

class BuchungsvorlagenTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        haus(2, QStringLiteral("Rosenhof"));
        db().commitRetaining();
    }
    Dataset& ds() { return dm->BuchVorlIBDataSet; }
    int vorlage(const VorlageEintrag& e)
    {
        const int nr = Buchungsvorlagen::anlegen(ds(), e);
        ds().close();
        return nr;
    }
    QVariant spalte(int nr, const char* c)
    {
        return value(QStringLiteral("select %1 from BUCHVORL where NR = :N").arg(QLatin1String(c)), {{QStringLiteral("N"), nr}});
    }
    int anteile(int nr)
    {
        return value(QStringLiteral("select count(*) from HDBUCH_VORL where NR_VORL = :N"), {{QStringLiteral("N"), nr}}).toInt();
    }
};

TEST_F(BuchungsvorlagenTest, AnEntryNeedsTextAndAccountsOfItsView)
{
    struct Fall {
        const char* name;
        VorlageEintrag e;
        bool ok;
    };
    const std::vector<Fall> faelle{
        {"single entry", {.Text = QStringLiteral("Hausmeister"), .KontoSoll = 4000}, true},
        {"without text", {.Text = QStringLiteral("  "), .KontoSoll = 4000}, false},
        {"without account", {.Text = QStringLiteral("Hausmeister"), .KontoSoll = -1}, false},
        {"double entry without credit account", {.Text = QStringLiteral("Miete"), .KontoSoll = 1800, .Doppelt = true}, false},
        {"double entry", {.Text = QStringLiteral("Miete"), .KontoSoll = 1800, .KontoHaben = 5000, .Doppelt = true}, true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Buchungsvorlagen::speicherbar(f.e), f.ok) << f.name;
}

TEST_F(BuchungsvorlagenTest, StoredColumnsAndAnEmptyAmountForZero)
{
    const int einfach = vorlage({.Text = QStringLiteral(" Wartung Heizung "), .KontoStr = QStringLiteral("04000"), .KontoSoll = 4000,
                                 .Mwst = 19.0, .Betrag = 0.0, .Einnahme = false, .Haus = 1});
    EXPECT_TRUE(spalte(einfach, "BETRAG").isNull());
    EXPECT_TRUE(spalte(einfach, "KONTOSTRH").isNull()) << "single entry: the bank is the counter side";
    EXPECT_EQ(spalte(einfach, "TEXT").toString(), QStringLiteral("Wartung Heizung"));
    EXPECT_EQ(spalte(einfach, "EIN").toString(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(spalte(einfach, "MWST").toDouble(), 19.0);
    EXPECT_EQ(spalte(einfach, "ONR").toInt(), 1);

    const int doppelt = vorlage({.Text = QStringLiteral("Miete"), .KontoStr = QStringLiteral("01800"), .KontoStrH = QStringLiteral("05000"),
                                 .KontoSoll = 1800, .KontoHaben = 5000, .Doppelt = true, .Betrag = 450.5, .Einnahme = true, .Haus = 1});
    EXPECT_GT(doppelt, einfach) << "numbers from BUCHVORL_NR_GEN";
    EXPECT_DOUBLE_EQ(spalte(doppelt, "BETRAG").toDouble(), 450.5);
    EXPECT_EQ(spalte(doppelt, "KONTOSTRH").toString(), QStringLiteral("05000"));
    EXPECT_EQ(spalte(doppelt, "EIN").toString(), QStringLiteral("J"));
}

TEST_F(BuchungsvorlagenTest, SharesOnlyForKindsWithAnAmountAndTheyGoWithTheTemplate)
{
    const int nr = vorlage({.Text = QStringLiteral("Treppenreinigung"), .KontoStr = QStringLiteral("04000"), .KontoSoll = 4000,
                            .Betrag = 300.0, .Haus = 1});
    HDAnteile a;
    a.betrag[2] = 120.0;
    a.text[2] = QStringLiteral("Reinigungskraft");
    a.gesamt[2] = 999.0; // kinds 1 and 2 carry no total
    a.betrag[4] = 80.0;
    a.gesamt[4] = 200.0;
    a.material[4] = 50.0;
    a.text[4] = QStringLiteral("Handwerker");
    Buchungsvorlagen::hdAnlegen(db(), nr, a);
    ASSERT_EQ(anteile(nr), 2);
    const HDAnteile geladen = Buchungsvorlagen::hdLaden(db(), nr);
    EXPECT_DOUBLE_EQ(geladen.betrag[2], 120.0);
    EXPECT_DOUBLE_EQ(geladen.gesamt[2], 0.0);
    EXPECT_EQ(geladen.text[2], QStringLiteral("Reinigungskraft"));
    EXPECT_DOUBLE_EQ(geladen.gesamt[4], 200.0);
    EXPECT_DOUBLE_EQ(geladen.material[4], 50.0);
    EXPECT_DOUBLE_EQ(geladen.betrag[1] + geladen.betrag[3], 0.0);

    // Replacing by no shares removes them; deleting the template takes its shares along.
    Buchungsvorlagen::hdErsetzen(db(), nr, HDAnteile{});
    EXPECT_EQ(anteile(nr), 0);
    Buchungsvorlagen::hdAnlegen(db(), nr, a);
    Buchungsvorlagen::loeschen(db(), nr);
    EXPECT_EQ(anteile(nr), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHVORL")).toInt(), 0);
}

TEST_F(BuchungsvorlagenTest, TheListShowsOneKindOfOneHouseWithItsShareSums)
{
    const int doppelt = vorlage({.Text = QStringLiteral("D"), .KontoStr = QStringLiteral("01800"), .KontoStrH = QStringLiteral("05000"),
                                 .KontoSoll = 1800, .KontoHaben = 5000, .Doppelt = true, .Haus = 1});
    const int ein1 = vorlage({.Text = QStringLiteral("E1"), .KontoStr = QStringLiteral("05000"), .KontoSoll = 5000, .Einnahme = true, .Haus = 1});
    const int aus1 = vorlage({.Text = QStringLiteral("A1"), .KontoStr = QStringLiteral("04000"), .KontoSoll = 4000, .Haus = 1});
    const int aus2 = vorlage({.Text = QStringLiteral("A2"), .KontoStr = QStringLiteral("04000"), .KontoSoll = 4000, .Haus = 2});
    HDAnteile a;
    a.betrag[1] = 10.0;
    a.betrag[3] = 5.5;
    Buchungsvorlagen::hdAnlegen(db(), aus1, a);
    struct Fall {
        const char* name;
        VorlagenFilter f;
        QList<int> nummern;
    };
    const std::vector<Fall> faelle{
        {"double entry, all houses", {.Doppelt = true}, {doppelt}},
        {"double entry ignores the direction", {.Doppelt = true, .Einnahme = true, .Haus = 1}, {doppelt}},
        {"income", {.Einnahme = true}, {ein1}},
        {"expenses of all houses", {}, {aus1, aus2}},
        {"expenses of house 2", {.Haus = 2}, {aus2}},
        {"income of house 2", {.Einnahme = true, .Haus = 2}, {}},
    };
    for (const Fall& f : faelle) {
        Buchungsvorlagen::listeOeffnen(ds(), f.f);
        QList<int> gelesen;
        for (int r = 0; r < ds().recordCount(); ++r)
            gelesen << ds().value(r, QStringLiteral("NR")).toInt();
        std::sort(gelesen.begin(), gelesen.end());
        EXPECT_EQ(gelesen, f.nummern) << f.name;
    }
    Buchungsvorlagen::listeOeffnen(ds(), {.Haus = 1});
    ASSERT_EQ(ds().recordCount(), 1);
    EXPECT_DOUBLE_EQ(ds().value(QStringLiteral("Betrag_HD")).toDouble(), 15.5);
    Buchungsvorlagen::listeOeffnen(ds(), {.Haus = 2});
    EXPECT_TRUE(ds().value(QStringLiteral("Betrag_HD")).isNull()) << "no shares: empty, not 0";
    EXPECT_EQ(ds().text(QStringLiteral("KONTOSTRH")), QStringLiteral("Bank"));
}

}
