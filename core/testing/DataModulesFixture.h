#pragma once
#include "core/testing/TestDatabase.h"

#include <memory>

namespace domv {
class TMain_DM;
class TDM_2;
class TU2_DM;
class TVars;
}

namespace domv::test {

// The data modules (Main_DM, DM_2, U2_DM) and the global state (Vars) on the
// test's own copy of the template, set as the program's globals for the time
// of the test.
class DataModulesFixture : public DatabaseFixture {
protected:
    DataModulesFixture();
    ~DataModulesFixture() override;
    std::unique_ptr<TMain_DM> dm;
    std::unique_ptr<TDM_2> dm2;
    std::unique_ptr<TU2_DM> u2;
    std::unique_ptr<TVars> vars;

    void SetUp() override;
    void TearDown() override;
    Database& db();
    // An administrator row (VERWALTER), added or renamed.
    void verwalter(int nr, const QString& name);
};

}
