#include "core/report/PaymentOverview.h"
#include "core/tests/ReportFixtures.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace domv;
using namespace domv::report;

TEST(PaymentOverview, DebtSinceItAroseAndFixedDays)
{
    std::vector<std::pair<QDate, QDate>> ranges;
    PaymentOverviewSource src;
    src.rows = [&](const QDate& f, const QDate& t) {
        ranges.emplace_back(f, t);
        return test::postings(f, t);
    };
    src.balance = [](const QDate& upTo) { return upTo >= QDate(2026, 5, 1) ? -900.0 : 100.0; };

    const QDate today(2026, 6, 15);
    const PaymentOverview debt = computePaymentOverview(src, 0, today, today, QStringLiteral("€"));
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0], std::make_pair(QDate(1900, 1, 1), QDate(4000, 1, 1)));
    EXPECT_EQ(ranges[1], std::make_pair(QDate(2026, 4, 1), QDate(2026, 12, 31))) << "start of the last debt";
    EXPECT_EQ(debt.rows.rowCount(), 2);
    EXPECT_EQ(debt.berichtZeitraum, QStringLiteral("Zeitraum: 01.04.2026 bis 31.12.2026"));
    EXPECT_EQ(debt.berichtErg2, QStringLiteral("0,00 €"));
    EXPECT_EQ(debt.berichtErg3, QStringLiteral("900,00 S€"));

    ranges.clear();
    const PaymentOverview d30 = computePaymentOverview(src, 30, QDate(2026, 3, 15), today, QStringLiteral("€"));
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0], std::make_pair(QDate(2026, 3, 15), today));
    EXPECT_EQ(d30.berichtZeitraum, QStringLiteral("Zeitraum: 15.03.2026 bis 15.06.2026"));
    EXPECT_EQ(d30.berichtErg2, QStringLiteral("100,00 €"));
    EXPECT_EQ(d30.berichtErg3, QStringLiteral("300,00 S€")) << "600 - 1000 + 100";

    // no debt: an empty range and no rows
    src.balance = [](const QDate&) { return 50.0; };
    ranges.clear();
    const PaymentOverview none = computePaymentOverview(src, 0, today, today, QStringLiteral("€"));
    EXPECT_EQ(ranges[0], std::make_pair(QDate(4000, 1, 1), QDate(4000, 1, 1)));
    EXPECT_EQ(none.rows.rowCount(), 0);
    EXPECT_EQ(none.berichtErg3, QStringLiteral("0,00 H€"));
}
