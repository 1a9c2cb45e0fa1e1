#pragma once
#include "core/Hooks.h"
#include "core/report/ReportData.h"

#include <QDate>
#include <QString>
#include <functional>

namespace domv::report {

// Data access of a payment overview, filled by the accounting side: the rows of
// ZAHLUNGSUEBERSICHT for a date range (with BDATUM 'N') and the account's balance
// up to a date (debit side, not by value date).
struct PaymentOverviewSource {
    std::function<ReportRows(const QDate& from, const QDate& to)> rows;
    std::function<double(const QDate& upTo)> balance;
};

// Hooks installed by the subsystem that owns accounts and postings.
struct PaymentOverviewServices {
    Hook<QString(int onr)> objektText{"zahlungsuebersichtObjekt"};        // house text
    Hook<QString(int onr, int knr)> kontoBez{"zahlungsuebersichtKonto"}; // account name
    Hook<PaymentOverviewSource(int onr, int knr)> source{"zahlungsuebersichtDaten"};
};
PaymentOverviewServices& paymentOverviewServices();

// What a tenant's or owner's payment overview prints.
struct PaymentOverview {
    ReportRows rows;
    QDate datumVon, datumBis;
    double opening = 0; // opening balance
    double final = 0;   // final balance
    QString berichtErg2; // opening balance, absolute
    QString berichtErg3; // final balance with "H" (credit) or "S" (debit)
    QString berichtZeitraum;
};

// days is 0 (the debt since it arose), 30, 60, 90, 180 or 365; fromDate is today
// minus days. With 0 the rows printed are those of the current debt, the final
// balance is that of the whole account.
PaymentOverview computePaymentOverview(const PaymentOverviewSource& source, int days, const QDate& fromDate,
                                       const QDate& today, const QString& geldsymbol);

}
