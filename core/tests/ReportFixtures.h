/*
 * Supplies inline builders of test data for the report tests: fixed transfer orders, fixed account
 * postings, and a layout looked up among the shipped ones. The row builders fill ReportRows by
 * position, so the values of an append must keep the order of the column names given to the
 * constructor. Nothing is shared between calls; each one returns its own object.
 */
#pragma once
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportStore.h"

#include <gtest/gtest.h>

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
    // The order number runs on across the three groups, while i restarts in each. With scale 1 the
    // second group therefore begins at order 41, dated 1 November again; i % 28 keeps the dates
    // within 1 to 28 November.
    int anr = 1;
    for (const auto& g : groups)
        for (int i = 0; i < g.count * perGroupScale; ++i, ++anr)
            rows.append({anr, QDate(2026, 11, 1).addDays(i % 28), QString::fromLatin1(g.bank),
                         QString::fromLatin1(g.iban), QStringLiteral("Müller, Jörg %1").arg(anr),
                         QStringLiteral("DE89370400440532013%1").arg(anr % 1000, 3, 10, QLatin1Char('0')),
                         QStringLiteral("Guthaben NK %1").arg(anr), g.amount, 1});
    return rows;
}

// A shipped layout by its file name ("0101_TAuftragsListe.json").
inline report::ReportLayout shippedLayout(const QString& file)
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (QStringLiteral("%1_%2.json").arg(s.entry.nr, 4, 10, QLatin1Char('0')).arg(s.entry.typ) == file)
            return report::ReportLayout::fromJson(s.text);
    // ADD_FAILURE marks the test as failed but lets it go on with an empty layout; a fatal ASSERT
    // cannot be used in a function that returns a value.
    ADD_FAILURE() << "no shipped layout " << file.toStdString();
    return {};
}

// Postings of one account: a credit, then a debt that arises on 10.03. and grows.
inline report::ReportRows postings(const QDate& from, const QDate& to)
{
    report::ReportRows rows({QStringLiteral("DATUMS"), QStringLiteral("DATUMH"), QStringLiteral("TEXT"),
                     QStringLiteral("BETRAGS"), QStringLiteral("BETRAGH"), QStringLiteral("SALDO")});
    struct P {
        QDate d;
        bool debit;
        double amount;
        double saldo;
    };
    const P all[] = {{QDate(2026, 1, 3), false, 500, 500},   {QDate(2026, 2, 1), true, 500, 0},
                     {QDate(2026, 3, 10), true, 500, -500},  {QDate(2026, 3, 20), false, 600, 100},
                     {QDate(2026, 4, 1), true, 500, -400},   {QDate(2026, 5, 1), true, 500, -900}};
    // Both ends of the period count. The balances are fixed, not recomputed for the period: 10.03.
    // to 01.04. gives three rows with -500, 100 and -400.
    for (const P& p : all)
        if (p.d >= from && p.d <= to)
            rows.append({p.debit ? QVariant(p.d) : QVariant(), p.debit ? QVariant() : QVariant(p.d),
                         QStringLiteral("Miete"), p.debit ? p.amount : 0.0, p.debit ? 0.0 : p.amount, p.saldo});
    return rows;
}

}
