// Deleting an administration.
#include "masterdata/Verwaltungen.h"
#include "masterdata/tests/StammdatenFixture.h"

namespace domv {
namespace {

// The test relies on the fixture starting with exactly one administration, numbered 1.
class VerwaltungRegeln : public test::Stammdaten {};

TEST_F(VerwaltungRegeln, DeletingNeedsTheLoggedInAdministrationAnotherOneAndNoHouse)
{
    using L = Verwaltungen::LoeschPruefung;
    // The two numbers match here, yet being the only administration still rules out the deletion.
    EXPECT_EQ(Verwaltungen::loeschenPruefen(db(), 1, 1), L::Einzige);
    const int zweite = administration(QStringLiteral("Zweite"));
    EXPECT_EQ(Verwaltungen::loeschenPruefen(db(), zweite, 1), L::NichtAngemeldet);
    EXPECT_EQ(Verwaltungen::loeschenPruefen(db(), 1, 1), L::Erlaubt);

    house(5, zweite);
    db().commitRetaining();
    // House 5 blocks the deletion and the VERWALTER row stays; once the house is gone, the same
    // call succeeds.
    EXPECT_FALSE(Verwaltungen::loeschen(db(), zweite));
    EXPECT_EQ(count(QStringLiteral("select count(*) from VERWALTER where NR=:N"), {{QStringLiteral("N"), zweite}}), 1);
    db().execute(QStringLiteral("delete from OBJEKTE where ONR=5"));
    EXPECT_TRUE(Verwaltungen::loeschen(db(), zweite));
    EXPECT_EQ(count(QStringLiteral("select count(*) from VERWALTER")), 1);
}

}
}
