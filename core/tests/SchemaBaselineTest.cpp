#include "core/db/Database.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace domv;

TEST(SchemaBaseline, CreatesSettingsRowAndReportTable)
{
    test::TempDatabase tmp;
    QElapsedTimer t;
    t.start();
    schema::createBaseline(tmp.db());
    std::printf("baseline: %lld ms\n", t.elapsed());
    EXPECT_TRUE(tmp.db().domainExists(QStringLiteral("T_YESNO")));
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("select count(*) from status where nr=1")).toInt(), 1);
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("select chatport from status where nr=1")).toInt(), 4524);
    EXPECT_TRUE(tmp.db().scalar(QStringLiteral("select bmahnabschl_3 from status where nr=1"))
                    .toString()
                    .contains(QStringLiteral("\r\rSollten Sie den Betrag")));

    test::TempDatabase rep;
    schema::upgradeReportDatabase(rep.db());
    EXPECT_TRUE(rep.db().tableExists(QStringLiteral("QRREPORT")));
    EXPECT_GT(rep.db().genId(QStringLiteral("QRREPORT_NR_GEN")), 1000);
}
