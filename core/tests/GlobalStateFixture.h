#pragma once
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/testing/DataModulesFixture.h"
#include "core/tests/SchemaFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace domv::test {

// The global state and the data modules on a copy of the schema template, with
// administrator 1.
class GlobalStateTest : public DataModulesFixture {
protected:
    void SetUp() override
    {
        DataModulesFixture::SetUp();
        if (HasFatalFailure())
            return;
        verwalter(1, QStringLiteral("Verwalter"));
    }
    void status(const QString& assignments) { db().execute(QStringLiteral("update STATUS set ") + assignments + QStringLiteral(" where NR=1")); }
};

}
