#include "core/db/DbError.h"
#include "receivables/Ruecklastschrift.h"
#include "receivables/tests/RuecklastschriftFixture.h"

namespace domv::test {
namespace {

TEST_F(RuecklastschriftTest, AnAllocatableFeeIsBookedReversedPaidAndDebitedAgainOnTheServiceChargeKind)
{
    const auto r = buchen(eingabe());
    // Fee expense out of the bank, fixed amount on key 1.
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL = 4500 and KHABEN = 1800 and BETRAG = 3 "
                                   "and BANKNRHABEN = 1 and BELEGNR = 33 and TEXT = 'Rücklastschriftgebühr 1001.00 Maier'"))
                  .toInt(),
              1);
    EXPECT_DOUBLE_EQ(anteil(100100), 3.0);
    EXPECT_DOUBLE_EQ(gesamt(), 3.0);
    // The reversal: negative debit position, paid at once out of the bank.
    EXPECT_EQ(value(QStringLiteral("select KSOLL from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), r.bnr}}).toInt(), 1800);
    EXPECT_EQ(value(QStringLiteral("select KHABEN from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), r.bnr}}).toInt(), 100100);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), r.bnr}}).toDouble(), -650.0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where TEXT = :T and BETRAG < 0 and OPBETRAG <> 0"),
                    {{QStringLiteral("T"), kText}})
                  .toInt(),
              0);
    // The new debit position: rent and service charges with the fee.
    EXPECT_EQ(zeilen(kText, 60000), std::make_pair(500.0 - 500.0, 500.0));
    EXPECT_EQ(zeilen(kText, 60010), std::make_pair(153.0 - 150.0, 153.0));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where TEXT starting 'Gebühr'")).toInt(), 0);
    EXPECT_EQ(r.bericht,
              QStringLiteral("Rücklastschriftgebühr 3,00 € auf Konto \"4500 Bankgebühren Mieter\" als Ausgabe gebucht.\r\r"
                             "Rücklastschriftgebühr 3,00 € als Festbetrag für \"1001.00 Maier\" belastet\r\r"
                             "Rücklastschrift -650,00 für \"1001.00 Maier\" gebucht.\r\r"
                             "Erneute Sollstellung über 653,00 €\r\r"
                             "für \"1001.00 Maier\" durchgeführt.")
                  .replace(QStringLiteral("4500 "), value(QStringLiteral("select KNRSTR from KONTEN where KNR = 4500")).toString() + u' '));
}

TEST_F(RuecklastschriftTest, WhereTheFeeCannotBeAllocatedItIsAnArrearsDebitOfItsOwn)
{
    const auto r = buchen(eingabe(), {false, true});
    EXPECT_DOUBLE_EQ(anteil(100100), 0.0);
    EXPECT_EQ(zeilen(kText, 60010).second, 150.0);
    EXPECT_EQ(zeilen(QStringLiteral("Gebühr ") + kText, 60090), std::make_pair(3.0, 3.0));
    EXPECT_TRUE(r.bericht.contains(QStringLiteral("Sollstellung über Rücklastschriftgebühr 3,00 €")));
    EXPECT_FALSE(r.bericht.contains(QStringLiteral("Festbetrag")));
}

TEST_F(RuecklastschriftTest, AFeeAccountWithoutKeyIsReportedAndTheRestBooked)
{
    Ruecklastschrift::Eingabe e = eingabe(200100);
    e.text = QStringLiteral("Hausgeld 06.24 Ernst");
    const auto r = buchen(e);
    EXPECT_DOUBLE_EQ(anteil(200100), 0.0);
    EXPECT_DOUBLE_EQ(gesamt(), 0.0);
    EXPECT_TRUE(r.bericht.contains(QStringLiteral("!! Rücklastschriftgebühr 3,00 € konnte nicht als Festbetrag für \"2001.00 Ernst\" "
                                                  "belastet werden. Bitte wählen Sie einen Umlageschlüssel für das Konto ")));
    // An owner's allocatable fee rides on kind 1 of the new debit position.
    EXPECT_EQ(zeilen(QStringLiteral("Rücklastschrift Hausgeld 06.24 Ernst"), 60100), std::make_pair(3.0, 403.0));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL = 4510 and BETRAG = 3")).toInt(), 1);
}

TEST_F(RuecklastschriftTest, WithoutAShareRowTheHouseTotalStaysAndTheReportSaysSo)
{
    db().execute(QStringLiteral("delete from ANTEILE where ONR = 1 and KNR = 100100"));
    const auto r = buchen(eingabe());
    EXPECT_DOUBLE_EQ(gesamt(), 0.0);
    EXPECT_TRUE(r.bericht.contains(QStringLiteral("!! Rücklastschriftgebühr 3,00 €")));
    EXPECT_EQ(zeilen(kText, 60010).second, 153.0);
}

TEST_F(RuecklastschriftTest, ReturnedArrearsAreOneAmountAndTheFeeAPositionOfItsOwn)
{
    Ruecklastschrift::Eingabe e = eingabe();
    e.nachzahlung = true;
    e.nachzBetrag = 120.0;
    e.keineLastschrift = true;
    buchen(e);
    EXPECT_EQ(zeilen(kText, 60090), std::make_pair(-120.0, 0.0));
    EXPECT_EQ(zeilen(QStringLiteral("Miete 06.24 Maier"), 60090), std::make_pair(120.0, 120.0));
    EXPECT_EQ(zeilen(QStringLiteral("RL-Gebühr ") + kText, 60010), std::make_pair(3.0, 3.0));
    EXPECT_EQ(value(QStringLiteral("select LASTERZEUGT from BUCHUNG where TEXT = :T"), {{QStringLiteral("T"), QStringLiteral("RL-Gebühr ") + kText}})
                  .toInt(),
              1);
}

TEST_F(RuecklastschriftTest, AFailureInTheNewDebitLeavesNothing)
{
    db().executeScript(QStringLiteral("SET TERM ^ ;\n"
                                      "CREATE EXCEPTION E_TEST_RL 'Sollstellung abgelehnt'^\n"
                                      "CREATE TRIGGER T_TEST_RL FOR BUCHUNG BEFORE INSERT AS BEGIN\n"
                                      "  IF (NEW.TEXT STARTING 'Rücklastschrift' AND NEW.BETRAG > 0) THEN EXCEPTION E_TEST_RL;\n"
                                      "END^\n"
                                      "SET TERM ; ^\n"));
    db().commitRetaining();
    const int vorher = anzahl();
    const double kstand = value(QStringLiteral("select KSTAND from BANKEN where NR = 1")).toDouble();
    try {
        buchen(eingabe());
        ADD_FAILURE() << "the booking went through";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Sollstellung abgelehnt"))) << e.message().toStdString();
    }
    EXPECT_EQ(anzahl(), vorher);
    EXPECT_DOUBLE_EQ(anteil(100100), 0.0);
    EXPECT_DOUBLE_EQ(gesamt(), 0.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KSTAND from BANKEN where NR = 1")).toDouble(), kstand);
}

TEST_F(RuecklastschriftTest, TheChecksRefuseBeforeAnythingIsWritten)
{
    const auto gk = rl->gebuehrenkonto(1, 100100);
    ASSERT_TRUE(gk);
    EXPECT_EQ(gk->knr, 4500);
    EXPECT_EQ(gk->schluessel, 1);
    EXPECT_FALSE(rl->gebuehrenkonto(2, 100100));
    struct Fall {
        const char* name;
        std::function<void(Ruecklastschrift::Eingabe&)> aendern;
        bool mitKonto;
        QString meldung;
    } faelle[] = {
        {"fine", [](auto&) {}, true, {}},
        {"no account", [](auto& e) { e.knr = -1; }, true, Ruecklastschrift::kMsgKeinKonto},
        {"no fee account", [](auto&) {}, false, Ruecklastschrift::kMsgGebuehrenkonto},
        {"fee 0, automatic", [](auto& e) { e.gebuehr = 0.0; e.festbetrag = false; }, true, Ruecklastschrift::kMsgGebuehrNull},
        {"fee 0, no fee wanted", [](auto& e) { e.gebuehr = 0.0; e.autoSoll = e.festbetrag = false; }, true, {}},
        {"no amount", [](auto& e) { e.splitSumme = 0.0; }, true, Ruecklastschrift::kMsgBetragFrage},
        {"no arrears amount", [](auto& e) { e.nachzahlung = true; }, true, Ruecklastschrift::kMsgBetrag},
        {"online, other amount", [](auto& e) { e.online = e.kontoVorgegeben = true; e.onlineBetrag = 650.0; }, true,
         QStringLiteral("Sie verbuchen einen Online-Umsatz. Die Summe Rücklastschrift muss gleich 650,00 € sein.")},
        {"online, same amount", [](auto& e) { e.online = e.kontoVorgegeben = true; e.onlineBetrag = 653.0005; }, true, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Ruecklastschrift::Eingabe e = eingabe();
        f.aendern(e);
        EXPECT_EQ(rl->pruefen(e, f.mitKonto ? gk : std::nullopt), f.meldung);
    }
    EXPECT_EQ(anzahl(), 0);
}

}
}
