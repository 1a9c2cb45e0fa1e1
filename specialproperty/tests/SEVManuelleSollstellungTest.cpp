// Manual items of a contract: their status, how they are written, the questions.
#include "specialproperty/SEVManuelleSollstellung.h"
#include "specialproperty/tests/SEVFixture.h"

namespace domv::test {

class SEVManuelleSollstellungTest : public SEVTest {
protected:
    int sevknr = 0;
    void SetUp() override
    {
        SEVTest::SetUp();
        sevHaus(1, QStringLiteral("Mietshaus Nord"));
        einheit(1, 1, QStringLiteral("Whg 1"));
        einheit(1, 2, QStringLiteral("Whg 2"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        person(8, QStringLiteral("Schmidt"), QStringLiteral("Eva"));
        bank(7, 1, 1100, 0, QStringLiteral("SEV-Konto"));
        sevknr = vertrag(1, 2, 8);
        vertrag(1, 1, 7);
        db().execute(QStringLiteral("update SEVERTRAG set SEVBANKNR=7, BELEGNR=40"));
    }
};

TEST_F(SEVManuelleSollstellungTest, TheStatusOfANewItem)
{
    struct Fall {
        int knr;
        bool ueberweisung, srl, lastschrift;
        int status;
    };
    const Fall faelle[] = {
        {54, true, true, false, 1},  {54, true, false, false, 0}, {54, false, true, false, 3}, {53, false, false, false, 0},
        {50, false, false, false, 2}, {51, false, false, false, 2}, {54, false, false, false, 2}, {63, true, true, false, 0},
        {64, false, false, true, 0},  {64, false, false, false, 2}, {52, false, false, false, 10}, {52, true, true, false, 10},
        {60, false, false, false, 10}, {61, false, false, false, 10}, {62, false, false, false, 10},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(SEVManuelleSollstellung::Status(f.knr, f.ueberweisung, f.srl, f.lastschrift), f.status)
            << f.knr << ' ' << f.ueberweisung << f.srl << f.lastschrift;
}

TEST_F(SEVManuelleSollstellungTest, ContractsOfTheHouseAndTheirVoucherNumber)
{
    SEVManuelleSollstellung m(db());
    const auto v = m.VertraegeLaden(1);
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[0].Text, TVars::KNRToStr(v[0].SEVKNR) + QStringLiteral(" Müller Hans"));
    EXPECT_EQ(v[1].SEVKNR, sevknr);
    EXPECT_TRUE(m.VertraegeLaden(2).isEmpty());
    const auto d = m.vertragLesen(1, sevknr);
    EXPECT_EQ(d.SEVBANKNR, 7);
    EXPECT_EQ(d.BelegNr, 41);
}

TEST_F(SEVManuelleSollstellungTest, AnItemIsWrittenAndTheVoucherNumberBecomesTheContractsCounter)
{
    SEVManuelleSollstellung m(db());
    struct Fall {
        int knr, beleg, status;
        int zaehler;
        bool buchdatum;
    };
    for (const Fall& f : {Fall{54, 0, 0, 40, false}, Fall{54, 7, 2, 7, false}, Fall{52, 8, 10, 8, true}, Fall{61, 0, 10, 8, true}}) {
        SCOPED_TRACE(f.knr * 100 + f.beleg);
        SEVManuelleSollstellung::Posten p{.ONR = 1, .SEVKNR = sevknr, .KNR = f.knr, .SEVBANKNR = 7, .DATUM = QDate(2024, 3, 15),
                                          .BETRAG = 200.0, .BELEGNR = f.beleg, .TEXT = QStringLiteral("Reparatur"),
                                          .STATUS = f.status, .LIEFKNR = f.knr == 54 ? 70001 : -1, .MWST = 19.0};
        const int bnr = m.Anlegen(p);
        const QString feld = QStringLiteral("select %1 from SEVMIETEN where BNR=%2");
        auto wert = [&](const char* s) { return value(feld.arg(QLatin1String(s)).arg(bnr)); };
        EXPECT_EQ(wert("STATUS").toInt(), f.status);
        EXPECT_EQ(wert("KNR").toInt(), f.knr);
        EXPECT_EQ(wert("JAHRMONAT").toInt(), 202403);
        EXPECT_EQ(wert("SEVBANKNR").toInt(), 7);
        EXPECT_EQ(wert("BELEGNR").toInt(), f.beleg);
        EXPECT_DOUBLE_EQ(wert("MWST").toDouble(), 19.0);
        EXPECT_EQ(wert("LIEFKNR").isNull(), f.knr != 54);
        EXPECT_EQ(wert("BUCHDATUM").isNull(), !f.buchdatum);
        if (f.buchdatum)
            EXPECT_EQ(wert("BUCHDATUM").toDate(), QDate(2024, 3, 15));
        EXPECT_EQ(value(QStringLiteral("select BELEGNR from SEVERTRAG where SEVKNR=:S"), {{QStringLiteral("S"), sevknr}}).toInt(),
                  f.zaehler);
    }
}

TEST_F(SEVManuelleSollstellungTest, TheReserveBalanceAndTheTexts)
{
    SEVManuelleSollstellung m(db());
    EXPECT_DOUBLE_EQ(m.Sonderruecklage(1, sevknr), 0.0);
    posten(1, sevknr, 52, 200.0);
    posten(1, sevknr, 52, -50.0);
    posten(1, sevknr, 54, 999.0);
    EXPECT_DOUBLE_EQ(m.Sonderruecklage(1, sevknr), 150.0);
    EXPECT_EQ(SEVManuelleSollstellung::SonderruecklageText(1150.0, QStringLiteral("EUR")),
              QStringLiteral("Der Stand des Sonderrücklage-Kontos beträgt 1.150,00 EUR\r\rBetrag kann nicht aus der Sonderrücklage "
                             "entnommen werden."));
    EXPECT_EQ(SEVManuelleSollstellung::Frage(52, QStringLiteral("52 - Zuführung Sonderrücklage")),
              QStringLiteral("Buchung für Konto \"52 - Zuführung Sonderrücklage\" erstellt. Keine Sollstellung erforderlich.\r\r"
                             "Möchten Sie eine weitere Sollstellung erzeugen?"));
    EXPECT_EQ(SEVManuelleSollstellung::Frage(60, QStringLiteral("60 - Mietgutschrift")),
              QStringLiteral("Buchung für \"60 - Mietgutschrift\" erstellt. Keine Sollstellung erforderlich.\r\r"
                             "Möchten Sie eine weitere Sollstellung erzeugen?"));
    EXPECT_EQ(SEVManuelleSollstellung::Frage(54, QStringLiteral("54 - Sonstige Ausgaben")),
              QStringLiteral("Manuelle Sollstellung für Konto 54 - Sonstige Ausgaben erstellt.\r\r"
                             "Möchten Sie eine weitere Sollstellung erzeugen?"));
}

}
