// The assets of the reconciliation of reserves and assets: a bank's balance at the
// settlement's last day, receivables as they stand, liabilities lessening them.
#include "reserves/tests/WEGAbstimmunghaus.h"

namespace domv::test {
namespace {

class WEGVermoegenTest : public WEGAbstimmungTest {};

TEST_F(WEGVermoegenTest, BalancesAtTheSettlementsLastDayEachInItsDirection)
{
    konto(kHaus, 1400, QStringLiteral("Forderungen"), 24);
    konto(kHaus, 1600, QStringLiteral("Verbindlichkeiten"), 27);
    const struct {
        const char* was;
        int soll, haben;
        double betrag;
        QDate datum;
        const char* zeile;
    } faelle[] = {
        {"a bank posting on the last day", 1800, 4000, 50, QDate(2013, 12, 31), "Stand Girokonto = 1350.00"},
        {"a bank posting of the next day", 1800, 4000, 25, QDate(2014, 1, 1), "Stand Girokonto = 1350.00"},
        {"a receivable", 1400, 4000, 70, QDate(2013, 6, 1), "Stand Forderungen = 70.00"},
        {"a liability", 4000, 1600, 40, QDate(2013, 6, 1), "Stand Verbindlichkeiten = -40.00"},
    };
    for (const auto& f : faelle) {
        buchung(kHaus, f.soll, kHaus, f.haben, f.betrag, f.datum, QString::fromUtf8(f.was));
        db().commitRetaining();
        const QString vermoegen = zeilenText(berechnet().vermoegen);
        EXPECT_TRUE(vermoegen.contains(QString::fromUtf8(f.zeile))) << f.was << "\n" << vermoegen.toStdString();
    }
}

}
}
