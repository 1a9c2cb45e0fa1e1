#pragma once
#include "masterdata/tests/StammdatenFixture.h"

namespace domv::test {

// Rows of the bank directory (BANKORT) and of the bank-code directory (ONLBBLZ).
class BankOrt : public Stammdaten {
protected:
    void eintrag(const QString& bank, const QVariant& blz, int art, const QString& bic = {})
    {
        db().execute(QStringLiteral("insert into BANKORT (BANK, BLZ, ART, BIC) values (:B, :BLZ, :A, :BIC)"),
                     {{QStringLiteral("B"), bank}, {QStringLiteral("BLZ"), blz}, {QStringLiteral("A"), art},
                      {QStringLiteral("BIC"), bic.isEmpty() ? QVariant() : QVariant(bic)}});
    }
    void onlbblz(int land, qint64 blz, const QString& bic, const QString& bank)
    {
        db().execute(QStringLiteral("insert into ONLBBLZ (LAND, BLZ, BIC, BANK) values (:L, :BLZ, :BIC, :BANK)"),
                     {{QStringLiteral("L"), land}, {QStringLiteral("BLZ"), QString::number(blz)}, {QStringLiteral("BIC"), bic},
                      {QStringLiteral("BANK"), bank}});
    }
};

}
