#include "core/IniFile.h"
#include "core/datamod/UpgradeHooks.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/CrmRegistration.h"
#include "masterdata/tests/StammdatenFixture.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace domv {
namespace {

using CrmRegistration = test::Stammdaten;

TEST_F(CrmRegistration, MakesTheDataModuleReadsTheTrafficLightAndInstallsTheTakeover)
{
    {
        IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
        ini.writeInteger(QStringLiteral("CRM"), QStringLiteral("TAGEROT"), -5);
        ini.writeInteger(QStringLiteral("CRM"), QStringLiteral("FARBEGELB"), 0x00FFFF);
    }
    crmVars() = CrmVars();
    auto hauptfenster = std::make_unique<QWidget>();
    registerCrm(hauptfenster.get());
    ASSERT_NE(crm_DM, nullptr);
    EXPECT_EQ(&crm_DM->database(), &db());
    EXPECT_EQ(crm_DM->IBDataSetMitarbeiter, &Mitarbeiter_DM->MitarbeiterIBDataSet);
    EXPECT_EQ(crmVars().TageRot, -5);
    EXPECT_EQ(crmVars().TageGelb, 0);
    EXPECT_EQ(crmVars().FarbeGelb, 0x00FFFF);

    ASSERT_TRUE(bool(UpgradeHooks::termineUebernehmen()));
    db().execute(QStringLiteral("insert into TERMINE (NR, DATUM, BETREFF) values (1, '2024-03-01', 'Alt')"));
    UpgradeHooks::termineUebernehmen()(db());
    EXPECT_EQ(value(QStringLiteral("select BETREFF from TERMINE_CRM")).toString(), QStringLiteral("Alt"));

    // the data module goes with the main window
    hauptfenster.reset();
    EXPECT_EQ(crm_DM, nullptr);
    UpgradeHooks::termineUebernehmen() = {};
    crmVars() = CrmVars();
}

}
}
