// The print switches of the window "SE-Verwaltung" start afresh at every opening.
#include "specialproperty/SEVBerichtHooks.h"
#include "specialproperty/tests/SEVFixture.h"
#include "specialproperty/ui/TSEVDlg.h"

namespace domv::test {
namespace {

class TSEVDlgDruckschalter : public SEVTest {};

// A statement printed without its carried-forward balance and a settlement of one
// account left their switches behind; the next opening prints with the balance
// over several accounts again.
TEST_F(TSEVDlgDruckschalter, OpeningResetsThePrintSwitches)
{
    sevHaus(2, QStringLiteral("Mietshaus Nord"));
    Vars->AktONR = 2;
    db().commitRetaining();
    TSEVDlg dlg(db());
    ASSERT_TRUE(dlg.vorbereiten());
    for (int mal = 1; mal <= 2; ++mal) {
        sevDruckStand().AltSaldoDrucken = false;
        sevDruckStand().NurEinKonto = true;
        dlg.show();
        EXPECT_TRUE(sevDruckStand().AltSaldoDrucken) << mal;
        EXPECT_FALSE(sevDruckStand().NurEinKonto) << mal;
        dlg.hide();
    }
}

}
}
