#pragma once
#include "core/datamod/TU1_DM.h"
#include "shell/tests/MainFixture.h"

#include <memory>

namespace domv::test {

// MainFixture with the data module of the settings and lists (U1_DM) on its database.
class MitU1Modul : public MainFixture {
protected:
    std::unique_ptr<TU1_DM> u1;

    void SetUp() override
    {
        MainFixture::SetUp();
        if (HasFatalFailure())
            return;
        u1 = std::make_unique<TU1_DM>(dm->mainDatabase);
        U1_DM = u1.get();
    }
    void TearDown() override
    {
        U1_DM = nullptr;
        u1.reset();
        MainFixture::TearDown();
    }
};

}
