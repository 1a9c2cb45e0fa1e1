#pragma once
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestDatabase.h"
#include "core/testing/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv::test {

// The schema template (kept under its earlier name).
inline QString templateFile() { return templateDatabase(); }

// The main data module on the test's own copy of the schema template; the DDL
// that the test runs is recorded in `ddl`, its messages in `messages`.
class SchemaFixture : public DatabaseFixture {
protected:
    TMain_DM dm;
    Database& db = dm.mainDatabase;
    QStringList ddl;
    test::MessageRecorder messages;

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        if (HasFatalFailure())
            return;
        db.open(path);
        schema::setDdlObserver([this](const QString& sql) { ddl << sql; });
    }
    void TearDown() override
    {
        schema::setDdlObserver({});
        db.close();
    }
    QVariant value(const QString& sql, const SqlParams& p = {}) { return db.scalar(sql, p); }
    // A house row (and its administrator when missing); its share totals are required columns.
    void insertHouse(int onr, const QVariant& verwnr)
    {
        if (!verwnr.isNull())
            db.execute(QStringLiteral("update or insert into VERWALTER (NR) values (:NR) matching (NR)"), {{QStringLiteral("NR"), verwnr}});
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
