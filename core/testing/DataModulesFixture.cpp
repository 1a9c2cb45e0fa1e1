#include "core/testing/DataModulesFixture.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"

namespace domv::test {

DataModulesFixture::DataModulesFixture() = default;
DataModulesFixture::~DataModulesFixture() = default;

void DataModulesFixture::SetUp()
{
    DatabaseFixture::SetUp();
    if (HasFatalFailure())
        return;
    vars = std::make_unique<TVars>();
    Vars = vars.get();
    dm = std::make_unique<TMain_DM>();
    Main_DM = dm.get();
    dm->mainDatabase.open(path);
    dm2 = std::make_unique<TDM_2>(dm->mainDatabase);
    DM_2 = dm2.get();
    u2 = std::make_unique<TU2_DM>(dm->mainDatabase);
    U2_DM = u2.get();
}

void DataModulesFixture::TearDown()
{
    U2_DM = nullptr;
    DM_2 = nullptr;
    u2.reset();
    dm2.reset();
    dm.reset();
    Main_DM = nullptr;
    Vars = nullptr;
    vars.reset();
}

Database& DataModulesFixture::db()
{
    return dm->mainDatabase;
}

void DataModulesFixture::verwalter(int nr, const QString& name)
{
    db().execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (:NR, :NAME) matching (NR)"),
                 {{QStringLiteral("NR"), nr}, {QStringLiteral("NAME"), name}});
}

}
