// The statement of a contract's sub-ledger: account choice, opening balance, lines and sums.
#include "core/db/Dataset.h"
#include "specialproperty/SEVKontoauszug.h"
#include "specialproperty/tests/SEVFixture.h"

namespace domv::test {

class SEVKontoauszugTest : public SEVTest {
protected:
    int sevknr = 0;
    QList<SEVKontoauszug::Konto> alle;
    const QDate von{2024, 1, 1};
    const QDate bis{2024, 12, 31};

    void SetUp() override
    {
        SEVTest::SetUp();
        hausMitEigentuemer(2);
        sevknr = vertrag(1, 1, 7);
        alle = SEVKontoauszug::konten(SEVKontoauszug::Alle, Vars->SEVAusgabeArten, Vars->SEVEinnahmeArten);
    }
    int item(int knr, double betrag, const QVariant& status, const QDate& buchdatum)
    {
        const int bnr = int(db().genId(QStringLiteral("SEVMIETEN_BNR_GEN")));
        db().execute(QStringLiteral("insert into SEVMIETEN (BNR, ONR, KNR, SEVKNR, DATUM, BUCHDATUM, BETRAG, TEXT, STATUS) "
                                    "values (:BNR, 1, :KNR, :S, :D, :D, :BETRAG, 'Posten', :STATUS)"),
                     {{QStringLiteral("BNR"), bnr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("S"), sevknr},
                      {QStringLiteral("D"), buchdatum}, {QStringLiteral("BETRAG"), betrag}, {QStringLiteral("STATUS"), status}});
        return bnr;
    }
    int index(int knr) const
    {
        for (int i = 0; i < alle.size(); ++i)
            if (alle[i].knr == knr)
                return i;
        return -1;
    }
};

TEST_F(SEVKontoauszugTest, TheAccountChoiceOfEachKind)
{
    ASSERT_EQ(alle.size(), 10);
    EXPECT_EQ(alle.front().text, QStringLiteral("50  Verwaltervergütung"));
    EXPECT_EQ(alle.back().text, QStringLiteral("64  Sonstige Einnahmen"));
    const auto ein = SEVKontoauszug::konten(SEVKontoauszug::Einnahmen, Vars->SEVAusgabeArten, Vars->SEVEinnahmeArten);
    const auto aus = SEVKontoauszug::konten(SEVKontoauszug::Ausgaben, Vars->SEVAusgabeArten, Vars->SEVEinnahmeArten);
    EXPECT_EQ(ein.front().knr, 60);
    EXPECT_EQ(ein.size(), 5);
    EXPECT_EQ(aus.back().knr, 54);
    const SEVKontoauszug::Bereich umgekehrt = SEVKontoauszug::bereich(alle, index(61), index(53));
    EXPECT_EQ(umgekehrt.von, 61);
    EXPECT_EQ(umgekehrt.bis, 61) << "bis before von: the von account alone";
}

TEST_F(SEVKontoauszugTest, OpeningBalanceLinesAndSumsOfARange)
{
    // Before the period.
    item(60, 500.0, QVariant(), {2023, 12, 1});
    item(61, 30.0, 10, {2023, 12, 1});
    item(53, 100.0, 10, {2023, 12, 1});
    item(54, 40.0, 0, {2023, 12, 1});  // not posted
    // In the period.
    item(60, 500.0, QVariant(), {2024, 2, 1});
    item(53, 300.0, 10, {2024, 3, 1});
    item(61, 30.0, 10, {2024, 4, 1});
    item(51, 70.0, 10, {2024, 5, 1});  // outside the range
    item(54, 25.0, 2, {2024, 5, 1});   // not posted
    const int von53 = index(53), bis61 = index(61);
    EXPECT_DOUBLE_EQ(SEVKontoauszug::saldoVortrag(db(), 1, sevknr, alle, von53, bis61, von, false), 430.0);
    EXPECT_DOUBLE_EQ(SEVKontoauszug::saldoVortrag(db(), 1, sevknr, alle, von53, bis61, von, true), 0.0) << "Kein Saldovortrag";
    EXPECT_DOUBLE_EQ(SEVKontoauszug::saldoVortrag(db(), 1, sevknr, alle, bis61, von53, von, false), 0.0) << "bis before von";

    Dataset liste(db(), QStringLiteral("Auszug"));
    SEVKontoauszug::listeSetzen(liste, 1, sevknr, SEVKontoauszug::bereich(alle, von53, bis61), von, bis);
    liste.open();
    liste.fetchAll();
    QList<int> konten;
    for (int r = 0; r < liste.recordCount(); ++r)
        konten << liste.value(r, QStringLiteral("KNR")).toInt();
    EXPECT_EQ(konten, (QList<int>{60, 53, 61}));
    SEVKontoauszug::Summen s = SEVKontoauszug::summen(liste);
    EXPECT_DOUBLE_EQ(s.einnahmen, 530.0);
    EXPECT_DOUBLE_EQ(s.ausgaben, 300.0);
    EXPECT_DOUBLE_EQ(430.0 + s.einnahmen - s.ausgaben, 660.0);

    // A reversed rent credit is an expense, a negative expense income.
    item(60, -50.0, QVariant(), {2024, 6, 1});
    item(53, -20.0, 10, {2024, 6, 1});
    liste.close();
    liste.open();
    liste.fetchAll();
    s = SEVKontoauszug::summen(liste);
    EXPECT_DOUBLE_EQ(s.einnahmen, 550.0);
    EXPECT_DOUBLE_EQ(s.ausgaben, 350.0);

    // Only income accounts from 61: rent credits leave the lines.
    SEVKontoauszug::listeSetzen(liste, 1, sevknr, SEVKontoauszug::bereich(alle, index(61), index(64)), von, bis);
    liste.open();
    liste.fetchAll();
    EXPECT_EQ(liste.recordCount(), 1);
}

TEST_F(SEVKontoauszugTest, TheDeleteQuestion)
{
    EXPECT_EQ(SEVKontoauszug::loeschFrage(1, 54, QStringLiteral("Dachrinne"), QStringLiteral("119,00 €")),
              QStringLiteral("Buchung:                               \r\rKonto:  1 - 54 Sonstige Ausgaben\r  Text:  Dachrinne   \r"
                             "Betrag:  119,00 €\r\r wirklich löschen?"));
}

}
