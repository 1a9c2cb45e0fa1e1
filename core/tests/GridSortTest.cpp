#include "core/GridSort.h"
#include "core/TVars.h"

#include <gtest/gtest.h>

using namespace domv;

namespace {
class FakeDataset : public SortableQuery {
public:
    QString sql = QStringLiteral("select A, B, C from T\nwhere X = :X\norder by A");
    int reopened = 0;
    bool isOpen = true;
    QString selectText() const override { return sql; }
    void setSelectText(const QString& s) override
    {
        EXPECT_FALSE(isOpen);
        sql = s;
    }
    void close() override { isOpen = false; }
    void open() override
    {
        isOpen = true;
        ++reopened;
    }
};
}

TEST(GridSort, SortRewritesLastLineOnce)
{
    FakeDataset ds;
    const QList<GridSortColumn> cols = {{QStringLiteral("C"), -1, false},
                                        {QStringLiteral("B"), 1, true},
                                        {QStringLiteral("A"), 0, false}};
    EXPECT_TRUE(TVars::GridSortToOrderBy(cols, ds));
    EXPECT_EQ(ds.sql, QStringLiteral("select A, B, C from T\nwhere X = :X\norder by A,B DESC"));
    EXPECT_EQ(ds.reopened, 1);
    EXPECT_FALSE(TVars::GridSortToOrderBy(cols, ds));
    EXPECT_EQ(ds.reopened, 1);
    ds.sql = QStringLiteral("select A from T\r\nORDER BY a,b desc\r\n");
    EXPECT_FALSE(TVars::GridSortToOrderBy(cols, ds));
    EXPECT_FALSE(TVars::GridSortToOrderBy({{QStringLiteral("A"), -1, false}}, ds));
    EXPECT_EQ(ds.reopened, 1);
}

TEST(GridSort, AtMostThreeColumnsInSortOrder)
{
    const QList<GridSortColumn> cols = {{"D", 3, false}, {"C", 2, true}, {"B", 1, false}, {"A", 0, false}};
    EXPECT_EQ(orderByClause(cols), QStringLiteral("order by A,B,C DESC"));
}
