#pragma once
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/tests/SchemaFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace domv::test {

// The global state and the data modules on a copy of the shared schema template.
class GlobalStateTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<TMain_DM> dm;
    std::unique_ptr<TDM_2> dm2;
    std::unique_ptr<TU2_DM> u2;
    std::unique_ptr<TVars> vars;

    void SetUp() override
    {
        path = copyTemplate(dir.path());
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        dm->mainDatabase.open(path);
        db().execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
        dm2 = std::make_unique<TDM_2>(dm->mainDatabase);
        DM_2 = dm2.get();
        u2 = std::make_unique<TU2_DM>(dm->mainDatabase);
        U2_DM = u2.get();
        vars = std::make_unique<TVars>();
        Vars = vars.get();
    }
    void TearDown() override
    {
        Vars = nullptr;
        U2_DM = nullptr;
        DM_2 = nullptr;
        Main_DM = nullptr;
    }
    Database& db() { return dm->mainDatabase; }
    void status(const QString& assignments) { db().execute(QStringLiteral("update STATUS set ") + assignments + QStringLiteral(" where NR=1")); }
};

}
