#pragma once
#include "core/report/PaymentOverview.h"

#include <functional>

namespace domv {

class Database;

// The data of a tenant's or owner's payment overview: the rows of
// ZAHLUNGSUEBERSICHT (dated by the debit position with BDATUM 'N', the printed
// form; by the payment with 'J') and the account's balance with its debit
// positions, not by value date.
report::PaymentOverviewSource zahlungsuebersichtQuelle(Database& db, int onr, int knr,
                                                      const QString& bdatum = QStringLiteral("N"));

// Installs the payment-overview hooks (house text, account name, data) on the
// database the getter answers at the time of the call.
void zahlungsuebersichtEinrichten(std::function<Database*()> datenbank);

}
