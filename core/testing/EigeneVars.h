#pragma once

#include "core/TVars.h"

#include <gtest/gtest.h>

#include <memory>

namespace domv::test {

// A test with a global state of its own, taken back afterwards.
class EigeneVarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vars = std::make_unique<TVars>();
        Vars = vars.get();
    }
    void TearDown() override
    {
        Vars = nullptr;
        vars.reset();
    }
    std::unique_ptr<TVars> vars;
};

}
