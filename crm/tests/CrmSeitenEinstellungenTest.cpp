#include "core/IniFile.h"
#include "crm/CrmSeitenEinstellungen.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv {
namespace {

TEST(CrmSeitenEinstellungen, DefaultsTheFormerCallPeriodAndTheOverviewsKeys)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("DOMV.INI")));
    const CrmSeitenEinstellungen leer = CrmSeitenEinstellungen::lesen(ini);
    EXPECT_EQ(leer.splitterUeberblick, 220);
    EXPECT_EQ(leer.ueberblickErlUnerl, 1);
    EXPECT_TRUE(leer.ueberblickGruppieren);
    EXPECT_TRUE(leer.anrufeNurEigene);
    EXPECT_EQ(leer.anrufeZeitraum, 1);
    EXPECT_EQ(leer.ueberblickObjekteHoehe, -1);

    // a stored 6 opens the calls page with period 3; the others stay
    for (const auto& [gespeichert, gelesen] : {std::pair{6, 3}, std::pair{3, 3}, std::pair{2, 2}, std::pair{0, 0}}) {
        ini.writeInteger(QStringLiteral("CRM"), QStringLiteral("ANRUFE_ZEITRAUM"), gespeichert);
        EXPECT_EQ(CrmSeitenEinstellungen::lesen(ini).anrufeZeitraum, gelesen) << gespeichert;
    }

    CrmSeitenEinstellungen e;
    e.splitterUeberblick = 300;
    e.ueberblickErlUnerl = 3;
    e.ueberblickGruppieren = false;
    e.ueberblickObjekteHoehe = 120;
    e.ueberblickSchreiben(ini);
    const CrmSeitenEinstellungen wieder = CrmSeitenEinstellungen::lesen(ini);
    EXPECT_EQ(wieder.splitterUeberblick, 300);
    EXPECT_EQ(wieder.ueberblickErlUnerl, 3);
    EXPECT_FALSE(wieder.ueberblickGruppieren);
    EXPECT_EQ(wieder.ueberblickObjekteHoehe, 120);
    EXPECT_EQ(wieder.ueberblickMitarbeiterHoehe, -1);
}

}
}
