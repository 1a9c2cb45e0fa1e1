#pragma once
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv::test {

// One database made from the baseline and upgraded once per test binary; every
// test works on its own copy.
inline QString templateFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.path() + QStringLiteral("/template.fdb");
        Database::create(path);
        TMain_DM dm;
        dm.IBDatabase1.open(path);
        schema::createBaseline(dm.IBDatabase1);
        dm.UpgradeSchema();
        dm.IBDatabase1.commit();
        dm.IBDatabase1.close();
        return path;
    }();
    return file;
}

class SchemaFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TMain_DM dm;
    Database& db = dm.IBDatabase1;
    QStringList ddl;
    test::MessageRecorder messages;

    void SetUp() override
    {
        const QString path = dir.path() + QStringLiteral("/test.fdb");
        ASSERT_TRUE(QFile::copy(templateFile(), path));
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db.open(path);
        schema::setDdlObserver([this](const QString& sql) { ddl << sql; });
    }
    void TearDown() override
    {
        schema::setDdlObserver({});
        db.close();
    }
    QVariant value(const QString& sql, const SqlParams& p = {}) { return db.scalar(sql, p); }
    // A house row; its share totals are required columns.
    void insertHouse(int onr, const QVariant& verwnr)
    {
        QString cols, vals;
        for (int i = 1; i <= 99; ++i) {
            cols += QStringLiteral(", GA%1").arg(i);
            vals += QStringLiteral(", 0");
        }
        db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, VERWNR%1) values (:ONR, 'Haus', :VERWNR%2)").arg(cols, vals),
                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("VERWNR"), verwnr}});
    }
    void run(const QString& script) { schema::runScript(db, script); }
};

}

