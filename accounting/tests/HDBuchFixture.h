#pragma once
#include "accounting/tests/AccountingFixture.h"

namespace domv::test {

// The sample house with a heating account that is not allocable.
class HDBuchTest : public AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        // A heating account set to not allocable.
        konto(1, 4300, QStringLiteral("Heizung extern"), 1,
              {{QStringLiteral("KKSTNR"), 3}, {QStringLiteral("BHEIZ"), QStringLiteral("N")}, {QStringLiteral("IHEIZK"), -1}});
        db().commitRetaining();
    }
    int gebucht() { return buchung(1, 4000, 1, 1800, 500.0, QDate(2024, 3, 1)); }
};

}
