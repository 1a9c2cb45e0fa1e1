#pragma once
#include "accounting/Buchungswerte.h"
#include "core/Voreinstellungen.h"
#include "specialproperty/tests/SEVFixture.h"

namespace domv::test {

// For the tests that post special-property items: the settings and booking values they change come back
// after each test, and items are written straight into SEVMIETEN.
class SEVPostenTest : public SEVTest {
protected:
    Voreinstellungen vorher;
    Buchungswerte wVorher;

    void SetUp() override
    {
        SEVTest::SetUp();
        vorher = voreinstellungen();
        wVorher = buchungswerte();
    }
    void TearDown() override
    {
        voreinstellungen() = vorher;
        buchungswerte() = wVorher;
        SEVTest::TearDown();
    }
    // An item of house 1 with voucher 12; its number.
    int sevPosten(int knr, int sevknr, double betrag, const QString& text, int status, int bank, const QVariant& lbnr,
                  const QDate& datum, double mwst)
    {
        const int bnr = int(db().genId(QStringLiteral("SEVMIETEN_BNR_GEN")));
        db().execute(QStringLiteral("insert into SEVMIETEN (BNR, ONR, KNR, SEVKNR, DATUM, BELEGNR, BETRAG, TEXT, JAHRMONAT, STATUS, "
                                    "SEVBANKNR, LBNR, MWST) values (:BNR, 1, :KNR, :SEVKNR, :DATUM, 12, :BETRAG, :TEXT, "
                                    ":JM, :STATUS, :BANK, :LBNR, :MWST)"),
                     {{QStringLiteral("BNR"), bnr},
                      {QStringLiteral("KNR"), knr},
                      {QStringLiteral("SEVKNR"), sevknr},
                      {QStringLiteral("DATUM"), datum},
                      {QStringLiteral("JM"), datum.year() * 100 + datum.month()},
                      {QStringLiteral("BETRAG"), betrag},
                      {QStringLiteral("TEXT"), text},
                      {QStringLiteral("STATUS"), status},
                      {QStringLiteral("BANK"), bank},
                      {QStringLiteral("LBNR"), lbnr},
                      {QStringLiteral("MWST"), mwst}});
        return bnr;
    }
};

}
