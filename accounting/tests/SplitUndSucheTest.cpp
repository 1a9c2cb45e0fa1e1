#include "accounting/Buchungssuche.h"
#include "accounting/Splitteile.h"
#include "accounting/tests/BuchungsFixture.h"
#include "core/db/Dataset.h"

using namespace domv;

namespace {

class SplitUndSucheTest : public test::BuchungsTest {
protected:
    // A posting on the bank with a statement number.
    int auszug(const QDate& datum, int nr, const QString& text, double betrag = 10.0)
    {
        const int bnr = buchen(kBankKonto, 20, kErtrag, 19, betrag, datum);
        db.execute(QStringLiteral("update BUCHUNG set KAUSZUGNR=:N, TEXT=:T where BNR=:B"),
                   {{QStringLiteral("N"), nr}, {QStringLiteral("T"), text}, {QStringLiteral("B"), bnr}});
        return bnr;
    }
};

TEST_F(SplitUndSucheTest, TheSplitViewerCountsAndDeletesTheParts)
{
    const int erster = buchen(kAufwand, 1, kBankKonto, 20, 30.0);
    db.execute(QStringLiteral("update BUCHUNG set ARTOP=%1 where BNR=%1").arg(erster));
    auto teile = Splitteile::laden(db, erster);
    EXPECT_EQ(Splitteile::anzahlText(teile), QStringLiteral("Anzahl: 1"));
    EXPECT_DOUBLE_EQ(Splitteile::summe(teile), 30.0);
    const int zweiter = buchen(kAufwand, 1, kBankKonto, 20, 12.5);
    db.execute(QStringLiteral("update BUCHUNG set ARTOP=%1 where BNR=%2").arg(erster).arg(zweiter));
    teile = Splitteile::laden(db, erster);
    EXPECT_EQ(Splitteile::anzahlText(teile), QStringLiteral("Anzahl: 2"));
    EXPECT_DOUBLE_EQ(Splitteile::summe(teile), 42.5);
    EXPECT_EQ(Splitteile::mwstText(0.0), QString());
    EXPECT_EQ(Splitteile::mwstText(19.0), QStringLiteral("19%"));
    EXPECT_TRUE(Splitteile::loeschen(db, *r, erster));
    EXPECT_EQ(anzahl(QStringLiteral("ARTOP=%1").arg(erster)), 0);
}

TEST_F(SplitUndSucheTest, TheSearchKeepsTheWholeYearAndTakesNoEmptyCriteria)
{
    const int vorher = auszug(QDate(2023, 12, 31), 7, QStringLiteral("Miete Dezember"));
    const int erster = auszug(QDate(2024, 1, 1), 7, QStringLiteral("Miete Januar"));
    const int letzter = auszug(QDate(2024, 12, 31), 7, QStringLiteral("Nebenkosten"), 99.99);
    auszug(QDate(2025, 1, 1), 7, QStringLiteral("Miete Januar"));
    auszug(QDate(2024, 6, 1), 8, QStringLiteral("Miete Juni"));
    Dataset ds(db, QStringLiteral("Liste"),
               QStringLiteral("select BNR, DATUM as Datum, BETRAG as Einnahme, cast(null as numeric(18,2)) as Ausgabe, "
                              "KSTRHABEN as Konto, BELEGNR as Beleg, KAUSZUGNR as KAusz, TEXT as Buchungstext from BUCHUNG "
                              "order by BNR"));
    ds.open();

    Buchungssuche::Kriterien k;
    EXPECT_EQ(Buchungssuche::pruefen(k), QStringLiteral("Bitte geben Sie mindestens ein Suchkriterium ein."));
    k.kontoauszug = true;
    EXPECT_EQ(Buchungssuche::pruefen(k), QStringLiteral("Bitte geben Sie eine Kontoauszugs-Nr. ein."));
    k.kauszugNr = 7;
    k.jahr = 2024;
    EXPECT_FALSE(Buchungssuche::pruefen(k));
    auto t = Buchungssuche::suchen(ds, QStringLiteral("KTOBUCH"), QStringLiteral("Sparkasse"), k, QStringLiteral("€"));
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].BNR, erster);
    EXPECT_EQ(t[1].BNR, letzter);
    EXPECT_EQ(t[1].bKonto, QStringLiteral("Sparkasse"));
    EXPECT_EQ(t[1].betrag, QStringLiteral("99,99 €"));

    Buchungssuche::Kriterien text;
    text.text = QStringLiteral("mIeTe");
    t = Buchungssuche::suchen(ds, QStringLiteral("KTOBUCH"), {}, text, {});
    EXPECT_EQ(t.size(), 4);
    EXPECT_EQ(Buchungssuche::gewaehlt(t, -1), vorher);
    EXPECT_EQ(Buchungssuche::gewaehlt(t, 1), erster);
    EXPECT_FALSE(Buchungssuche::gewaehlt({}, -1));

    Buchungssuche::Kriterien betrag;
    betrag.betrag = 99.991;
    EXPECT_EQ(Buchungssuche::suchen(ds, QStringLiteral("KTOBUCH"), {}, betrag, {}).size(), 1);
    EXPECT_EQ(Buchungssuche::jahre(2024).size(), 41);
}

}
