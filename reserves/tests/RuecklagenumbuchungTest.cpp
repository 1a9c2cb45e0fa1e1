// Re-booking owners' reserve shares on house 5 (period 2013, 365 days): planned
// reserve 12,000.00 over key 50 with a total of 1,000.
#include "core/TVars.h"
#include "reserves/Ruecklagenumbuchung.h"
#include "reserves/tests/ReservesFixture.h"

namespace domv::test {
namespace {

class RuecklagenumbuchungTest : public ReservesTest {
protected:
    void SetUp() override
    {
        ReservesTest::SetUp();
        db().execute(QStringLiteral("update OBJEKTE set BKVON = '2013-01-01', BKBIS = '2013-12-31', GA50 = 1000, LEVBANKNR2 = 1 where ONR = 5"));
        db().execute(QStringLiteral("update KONTEN set KKSTNR = 1, KUSCHLNR1 = 50, KUSCHLNR2 = 0 where ONR = 5 and KNR = 30000"));
        db().commitRetaining();
    }
    // Berg owns all year and paid 900.00 reserve and 500.00 house money; Acker sold on
    // 30.06. and paid 1,000.00 house money; Cramer paid 100.00 house money only.
    void dreiEigentuemer()
    {
        eigentuemer(200100, QStringLiteral("Berg"), 100, QDate(2005, 1, 1));
        eigentuemer(200200, QStringLiteral("Acker"), 100, QDate(2005, 1, 1), QDate(2013, 6, 30));
        eigentuemer(200300, QStringLiteral("Cramer"), 100);
        eigentuemer(200400, QStringLiteral("Dorn"), 0);
        zahlung(200100, 110, 900);
        zahlung(200100, 15, 500);
        zahlung(200200, 15, 1000, QDate(2013, 3, 1));
        zahlung(200300, 15, 100);
        db().commitRetaining();
    }
    const Ruecklagenumbuchung::Zeile* zeile(const Ruecklagenumbuchung::Ergebnis& e, int knr)
    {
        for (const auto& z : e.zeilen)
            if (z.KNR == knr)
                return &z;
        return nullptr;
    }
};

TEST_F(RuecklagenumbuchungTest, ThePlannedShareAgainstThePaidReservePerOwner)
{
    dreiEigentuemer();
    Ruecklagenumbuchung u(db(), *Vars);
    const auto e = u.berechnen(5, 60110, 12000);
    ASSERT_TRUE(e.fehler.isEmpty()) << e.fehler.toStdString();
    ASSERT_EQ(e.zeilen.size(), 3); // Dorn has no share
    const auto* berg = zeile(e, 200100);
    ASSERT_TRUE(berg);
    EXPECT_EQ(berg->Eigentuemer, QStringLiteral("Berg"));
    EXPECT_DOUBLE_EQ(berg->Anteil, 100);
    EXPECT_DOUBLE_EQ(berg->BezHausgeld, 500);
    EXPECT_DOUBLE_EQ(berg->DavonRL, 900);
    EXPECT_DOUBLE_EQ(berg->SollRuecklage, 1200);
    EXPECT_DOUBLE_EQ(berg->Differenz, 300);
    const auto* acker = zeile(e, 200200);
    ASSERT_TRUE(acker);
    EXPECT_DOUBLE_EQ(acker->SollRuecklage, 595.07); // 1,200.00 x 181 / 365
    EXPECT_DOUBLE_EQ(acker->Differenz, 595.07);
    const auto* cramer = zeile(e, 200300);
    ASSERT_TRUE(cramer);
    EXPECT_DOUBLE_EQ(cramer->SollRuecklage, 1200);
    EXPECT_DOUBLE_EQ(cramer->Differenz, 0); // 100.00 house money cannot cover 1,200.00
    EXPECT_TRUE(e.umbuchbar);
    EXPECT_EQ(e.bank, 1);
    EXPECT_EQ(e.bis, QDate(2013, 12, 31));

    // Ebert paid 1,080.00 reserve and exactly the 120.00 left as house money: re-booked.
    eigentuemer(200500, QStringLiteral("Ebert"), 100, QDate(2005, 1, 1));
    zahlung(200500, 110, 1080);
    zahlung(200500, 15, 120);
    db().commitRetaining();
    const auto mitEbert = u.berechnen(5, 60110, 12000);
    const auto* ebert = zeile(mitEbert, 200500);
    ASSERT_TRUE(ebert);
    EXPECT_DOUBLE_EQ(ebert->BezHausgeld, 120);
    EXPECT_DOUBLE_EQ(ebert->Differenz, 120);
}

TEST_F(RuecklagenumbuchungTest, RefusalsOfTheComputation)
{
    dreiEigentuemer();
    struct Fall {
        int kkstnr, k1, k2;
        double geplant;
        QString text;
    };
    const Fall faelle[] = {
        {1, 50, 0, 0.0, Ruecklagenumbuchung::kMsgBetragUngueltig},
        {3, 50, 0, 12000, Ruecklagenumbuchung::kMsgNichtUmlagefaehig},
        {1, 0, 0, 12000, Ruecklagenumbuchung::kMsgNichtUmlagefaehig},
        {1, 50, 51, 12000, Ruecklagenumbuchung::kMsgZweiSchluessel},
    };
    Ruecklagenumbuchung u(db(), *Vars);
    for (const Fall& f : faelle) {
        db().execute(QStringLiteral("update KONTEN set KKSTNR = :A, KUSCHLNR1 = :K1, KUSCHLNR2 = :K2 where ONR = 5 and KNR = 30000"),
                     {{QStringLiteral("A"), f.kkstnr}, {QStringLiteral("K1"), f.k1}, {QStringLiteral("K2"), f.k2}});
        const auto e = u.berechnen(5, 60110, f.geplant);
        EXPECT_EQ(e.fehler, f.text) << f.kkstnr << ' ' << f.k1 << ' ' << f.k2;
        EXPECT_TRUE(e.zeilen.isEmpty());
    }
}

TEST_F(RuecklagenumbuchungTest, ReBookingMovesPaidHouseMoneyToTheReserveAndLeavesTheBankAlone)
{
    dreiEigentuemer();
    Ruecklagenumbuchung u(db(), *Vars);
    auto e = u.berechnen(5, 60110, 12000);
    ASSERT_TRUE(e.fehler.isEmpty());
    // A row set to 0 by hand is skipped.
    for (auto& z : e.zeilen)
        if (z.KNR == 200200)
            z.Differenz = 0;
    const double bank = bankSaldo();
    QList<int> gebucht;
    EXPECT_EQ(u.umbuchen(5, 60110, e.zeilen, e.bis, e.bank, [&](int knr) { gebucht << knr; }), 1);
    EXPECT_EQ(gebucht, QList<int>{200100});
    EXPECT_DOUBLE_EQ(bankSaldo(), bank);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where ONRSOLL = 5 and TEXT = :T and DATUM = '2013-12-31' and WDATUM = '2013-12-31'"),
                    {{QStringLiteral("T"), Ruecklagenumbuchung::kUmbuchungsText}})
                  .toInt(),
              4); // two debit positions and their payments

    const auto nach = u.berechnen(5, 60110, 12000);
    const auto* berg = zeile(nach, 200100);
    ASSERT_TRUE(berg);
    EXPECT_DOUBLE_EQ(berg->BezHausgeld, 200);
    EXPECT_DOUBLE_EQ(berg->DavonRL, 1200);
    EXPECT_DOUBLE_EQ(berg->Differenz, 0);
    const auto* acker = zeile(nach, 200200);
    ASSERT_TRUE(acker);
    EXPECT_DOUBLE_EQ(acker->BezHausgeld, 1000);
    EXPECT_DOUBLE_EQ(acker->DavonRL, 0);
}

TEST_F(RuecklagenumbuchungTest, AFailureOnTheSecondOwnerLeavesTheFirstReBookedAndTheSecondUntouched)
{
    dreiEigentuemer();
    Ruecklagenumbuchung u(db(), *Vars);
    const auto e = u.berechnen(5, 60110, 12000);
    ASSERT_TRUE(e.fehler.isEmpty());
    // The server refuses Acker's payment of the reserve part, after his first pair member was written.
    db().executeScript(QStringLiteral("CREATE EXCEPTION UMBUCHUNG_GESPERRT 'Umbuchung gesperrt';\n"
                                      "SET TERM ^ ;\n"
                                      "CREATE TRIGGER BUCHUNG_UMB_GESPERRT FOR BUCHUNG BEFORE INSERT AS BEGIN "
                                      "IF (NEW.KHABEN = 200200 AND NEW.BETRAG > 0) THEN EXCEPTION UMBUCHUNG_GESPERRT; END^\n"
                                      "SET TERM ; ^\n"));
    db().commitRetaining();
    const double bank = bankSaldo();
    try {
        u.umbuchen(5, 60110, e.zeilen, e.bis, e.bank);
        FAIL() << "the error must reach the caller";
    } catch (const std::exception& f) {
        EXPECT_NE(QString::fromUtf8(f.what()).indexOf(QStringLiteral("Umbuchung gesperrt")), -1) << f.what();
    }
    EXPECT_DOUBLE_EQ(bankSaldo(), bank);
    const auto nach = u.berechnen(5, 60110, 12000);
    EXPECT_DOUBLE_EQ(zeile(nach, 200100)->DavonRL, 1200);
    EXPECT_DOUBLE_EQ(zeile(nach, 200200)->BezHausgeld, 1000);
    EXPECT_DOUBLE_EQ(zeile(nach, 200200)->DavonRL, 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where (KSOLL = 200200 or KHABEN = 200200) and TEXT = :T"),
                    {{QStringLiteral("T"), Ruecklagenumbuchung::kUmbuchungsText}})
                  .toInt(),
              0);
}

}
}
