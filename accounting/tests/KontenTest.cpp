#include "accounting/tests/BuchungsFixture.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TU1_DM.h"

using namespace domv;
using domv::test::BuchungsTest;

namespace {

TEST_F(BuchungsTest, AllocatableAccountsByCostCircleAndHeating)
{
    TU1_DM u1(db);
    struct Case {
        const char* set; // KKSTNR, BHEIZ, IHEIZK
        bool umlage;
    } cases[] = {
        {"1, 'N', -1", true},  {"2, 'N', -1", true}, {"3, 'N', -1", false}, {"3, 'J', -1", true},
        {"3, 'N', 1", true},   {"3, NULL, 0", false}, {"NULL, 'N', -1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        const QStringList v = QString::fromLatin1(c.set).split(QStringLiteral(", "));
        db.execute(QStringLiteral("update KONTEN set KKSTNR=%1, BHEIZ=%2, IHEIZK=%3 where ONR=1 and KNR=4000").arg(v[0], v[1], v[2]));
        EXPECT_EQ(u1.IstUmlageKonto(kHaus, kAufwand), c.umlage);
    }
    EXPECT_TRUE(u1.IstUmlageKonto(kHaus, 4999)); // no account: counts as allocatable
}

TEST_F(BuchungsTest, VatPercentAndCurrencyDisplay)
{
    EXPECT_EQ(TDM_2::AktBuchIBQueryMWSTGetText(QVariant(19.0)), QStringLiteral("19%"));
    EXPECT_EQ(TDM_2::AktBuchIBQueryMWSTGetText(QVariant(7.5)), QStringLiteral("7,5%"));
    EXPECT_EQ(TDM_2::AktBuchIBQueryMWSTGetText(QVariant(0.0)), QString());
    EXPECT_EQ(TDM_2::AktBuchIBQueryMWSTGetText(QVariant()), QString());
    TDM_2 dm2(db);
    TVars* vorher = Vars;
    Vars = vars.get();
    dm2.SetWaehrungFormat();
    Vars = vorher;
    EXPECT_EQ(dm2.BankIBDataSet.displayFormat(QStringLiteral("KSTAND")), QStringLiteral("#,##0.00 EUR"));
    EXPECT_EQ(dm2.AktBuchIBQuery.displayFormat(QStringLiteral("BETRAG")), QStringLiteral("#,##0.00 EUR"));
}

}
