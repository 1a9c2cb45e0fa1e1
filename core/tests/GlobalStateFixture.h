#pragma once
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace domv::test {

// A database with the baseline schema, created once per test binary and copied
// for every test (creating it takes seconds).
inline QString baselineTemplate()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path() + QStringLiteral("/baseline.fdb");
        Database::create(p);
        Database db;
        db.open(p);
        schema::createBaseline(db);
        db.commit();
        db.close();
        return p;
    }();
    return path;
}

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
        path = dir.path() + QStringLiteral("/test.fdb");
        ASSERT_TRUE(QFile::copy(baselineTemplate(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        dm->IBDatabase1.open(path);
        db().execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
        dm2 = std::make_unique<TDM_2>(dm->IBDatabase1);
        DM_2 = dm2.get();
        u2 = std::make_unique<TU2_DM>(dm->IBDatabase1);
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
    Database& db() { return dm->IBDatabase1; }
    void status(const QString& assignments) { db().execute(QStringLiteral("update STATUS set ") + assignments + QStringLiteral(" where NR=1")); }
};

}
