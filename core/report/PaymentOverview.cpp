#include "core/report/PaymentOverview.h"

#include "core/DisplayFormat.h"

#include <cmath>

namespace domv::report {

namespace {

const QDate kFarFuture(4000, 1, 1);
const QDate kFarPast(1900, 1, 1);

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

PaymentOverviewServices& paymentOverviewServices()
{
    static PaymentOverviewServices services;
    return services;
}

PaymentOverview computePaymentOverview(const PaymentOverviewSource& source, int days, const QDate& fromDate,
                                       const QDate& today, const QString& geldsymbol)
{
    PaymentOverview o;
    o.datumVon = fromDate;
    o.datumBis = today;

    QDate from = fromDate, to = today;
    if (days == 0) {
        const double all = source.balance(kFarFuture);
        from = all >= 0 ? kFarFuture : kFarPast;
        to = kFarFuture;
    }
    o.rows = source.rows(from, to);

    // one pass: the sums and the start of the last debt
    double debit = 0, credit = 0;
    QDate debtStart;
    bool previousNotNegative = false;
    for (int i = 0; i < o.rows.rowCount(); ++i) {
        debit += o.rows.value(i, QStringLiteral("BETRAGS")).toDouble();
        credit += o.rows.value(i, QStringLiteral("BETRAGH")).toDouble();
        QDate d = o.rows.value(i, QStringLiteral("DATUMS")).toDate();
        if (!d.isValid())
            d = o.rows.value(i, QStringLiteral("DATUMH")).toDate();
        const double saldo = o.rows.value(i, QStringLiteral("SALDO")).toDouble();
        if (i == 0)
            debtStart = d;
        else if (saldo < 0 && previousNotNegative)
            debtStart = d;
        previousNotNegative = saldo >= 0;
    }

    if (days == 0) {
        o.final = credit - debit;
        // Without rows there is no debt to start from; the opening balance stays 0.
        o.opening = debtStart.isValid() ? source.balance(debtStart) : 0.0;
        if (o.rows.rowCount() > 0) {
            o.rows = source.rows(debtStart, QDate(today.year(), 12, 31));
            o.opening = 0;
        }
        o.berichtZeitraum = QStringLiteral("Zeitraum: ") + dateText(debtStart) + QStringLiteral(" bis 31.12.")
            + QString::number(today.year());
    } else {
        o.opening = source.balance(fromDate);
        o.final = credit - debit + o.opening;
        o.berichtZeitraum = QStringLiteral("Zeitraum: ") + dateText(o.datumVon) + QStringLiteral(" bis ")
            + dateText(today);
    }
    o.berichtErg2 = formatFloat(QStringLiteral("#,##0.00 ") + geldsymbol, std::fabs(o.opening));
    o.berichtErg3 = formatFloat((o.final >= 0 ? QStringLiteral("#,##0.00 H") : QStringLiteral("#,##0.00 S")) + geldsymbol,
                                std::fabs(o.final));
    return o;
}

}
