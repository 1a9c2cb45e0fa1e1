/*
 * Checks the two schema builders on temporary databases: the baseline must leave its domain and a
 * filled settings row, the report upgrade its table and generator. The settings are read back
 * through SQL, which also shows that line breaks and umlauts survive the way through the scripts.
 */
#include "core/db/Database.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"

#include <gtest/gtest.h>

using namespace domv;

TEST(SchemaBaseline, CreatesSettingsRowAndReportTable)
{
    test::TempDatabase tmp;
    schema::createBaseline(tmp.db());
    EXPECT_TRUE(tmp.db().domainExists(QStringLiteral("T_YESNO")));
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("select count(*) from status where nr=1")).toInt(), 1);
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("select chatport from status where nr=1")).toInt(), 4524);
    EXPECT_TRUE(tmp.db().scalar(QStringLiteral("select bmahnabschl_3 from status where nr=1"))
                    .toString()
                    .contains(QStringLiteral("\r\rSollten Sie den Betrag")));
    // literals with umlauts reach the database in its own character set
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("select bmahneinl_1 from status where nr=1")).toString(),
              QStringLiteral("Ihr Mietkonto zeigt per heute einen Rückstand auf."));

    // the yes/no domain takes NULL, "N" and "J" only
    EXPECT_NO_THROW(tmp.db().execute(QStringLiteral("update status set sepa_format = null where nr = 1")));
    // The rejected value leaves as an exception, which shows that the domain's check applies to
    // the column.
    EXPECT_THROW(tmp.db().execute(QStringLiteral("update status set sepa_format = 'X' where nr = 1")), DbError);

    test::TempDatabase rep;
    schema::upgradeReportDatabase(rep.db());
    EXPECT_TRUE(rep.db().tableExists(QStringLiteral("QRREPORT")));
    // The value must lie above 1000, so the first 1000 numbers stay unused.
    EXPECT_GT(rep.db().genId(QStringLiteral("QRREPORT_NR_GEN")), 1000);
}
