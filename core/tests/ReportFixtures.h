#pragma once
#include "core/report/ReportData.h"

#include <QDate>

namespace domv::test {

// 100 transfer orders from three paying accounts: 40 × 1.234,50, 30 × 99,99 and
// 30 × 1.000,01 (sums 49.380,00, 2.999,70 and 30.000,30; total 82.380,00).
inline report::ReportRows transferOrders(int perGroupScale = 1)
{
    report::ReportRows rows({QStringLiteral("ANR"), QStringLiteral("Datum"), QStringLiteral("AGeberBank"),
                             QStringLiteral("AGeberIBAN"), QStringLiteral("Empf"), QStringLiteral("EmpfIBAN"),
                             QStringLiteral("VZweck1"), QStringLiteral("Betrag"), QStringLiteral("ONR")});
    struct Group {
        const char* bank;
        const char* iban;
        int count;
        double amount;
    };
    const Group groups[] = {{"Sparkasse Nord", "DE02120300000000202051", 40, 1234.5},
                            {"Volksbank Mitte", "DE02500105170137075030", 30, 99.99},
                            {"Postbank", "DE02100100100006820101", 30, 1000.01}};
    int anr = 1;
    for (const auto& g : groups)
        for (int i = 0; i < g.count * perGroupScale; ++i, ++anr)
            rows.append({anr, QDate(2026, 11, 1).addDays(i % 28), QString::fromLatin1(g.bank),
                         QString::fromLatin1(g.iban), QStringLiteral("Müller, Jörg %1").arg(anr),
                         QStringLiteral("DE89370400440532013%1").arg(anr % 1000, 3, 10, QLatin1Char('0')),
                         QStringLiteral("Guthaben NK %1").arg(anr), g.amount, 1});
    return rows;
}

}
