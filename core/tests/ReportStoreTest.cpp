#include "core/report/ReportStore.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

using namespace domv;
using namespace domv::report;

// Every shipped layout has a number of its own, the one its file name begins with;
// two with one number would overwrite each other in the report database.
TEST(ShippedLayouts, NumbersAreUniqueAndMatchTheirFileNames)
{
    QSet<int> seen;
    const QStringList files = QDir(QStringLiteral(":/reportlayouts")).entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const ReportStore::ShippedLayout& s : ReportStore::shippedLayouts()) {
        EXPECT_FALSE(seen.contains(s.entry.nr)) << "shipped layout number twice: " << s.entry.nr;
        seen.insert(s.entry.nr);
    }
    EXPECT_EQ(seen.size(), files.size()) << "a shipped layout without a valid number below 1000";
    for (const QString& f : files)
        EXPECT_TRUE(seen.contains(f.section(u'_', 0, 0).toInt())) << f.toStdString();
}
