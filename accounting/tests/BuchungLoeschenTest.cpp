#include "accounting/tests/BuchungsFixture.h"
#include "core/Hooks.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/HausLoeschen.h"

using namespace domv;
using domv::test::BuchungsTest;

namespace {

class BuchungLoeschenTest : public BuchungsTest {
protected:
    void SetUp() override
    {
        BuchungsTest::SetUp();
        for (int knr : {60000, 60010, 60020, 60030})
            konto(kHaus, knr, knr == 60020 ? 11 : knr == 60030 ? 12 : 10);
        db.commitRetaining();
    }
    // A supplier invoice split over two expense accounts (no payment kinds).
    int splitRechnung()
    {
        konto(kHaus, 4010, 1);
        SplitZustand s;
        s.SplitStatus = 1;
        s.VZBetraege[0] = 300.0;
        Buchungszeile a{.ONR = kHaus, .KSoll = kAufwand, .KHaben = kKreditor, .KlasseSoll = 1, .KlasseHaben = 71,
                        .Betrag = 200.0, .Art = 7};
        r->InsertBuchung(a, &s);
        Buchungszeile b{.ONR = kHaus, .KSoll = 4010, .KHaben = kKreditor, .KlasseSoll = 1, .KlasseHaben = 71, .Betrag = 100.0,
                        .OPNR = a.OPNR, .Art = 7};
        r->InsertBuchung(b, &s);
        return a.OPNR;
    }
    int lieferantenZahlung(int opnr, double betrag, SplitZustand* split = nullptr)
    {
        Buchungszeile z{.ONR = kHaus, .KSoll = kKreditor, .KHaben = kBankKonto, .KlasseSoll = 71, .KlasseHaben = 20,
                        .BankNrHaben = kBank, .Betrag = betrag, .OPNR = opnr, .Art = 5};
        return r->InsertBuchung(z, split);
    }
    double op(int bnr) { return spalte(bnr, "OPBETRAG").toDouble(); }
    double splitOp(int bnr) { return wert(QStringLiteral("select OPBETRAG from SPLITBUCH where BNR=%1").arg(bnr)).toDouble(); }
};

TEST_F(BuchungLoeschenTest, RefusalsDeleteNothing)
{
    const int mitglied = miete(300.0);
    db.execute(QStringLiteral("update BUCHUNG set LBNR=77 where BNR=%1").arg(mitglied));
    const int eb = buchen(kBankKonto, 20, 98000, 30, 1000.0);
    const int n = anzahl();

    EXPECT_FALSE(r->BuchungLoeschen(mitglied, false, 300.0, false, false));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.startsWith(
        QStringLiteral("Diese Buchung ist Teil einer Sammel-Lastschrift (DTA) und kann nicht gelöscht werden.\r\r")));
    EXPECT_EQ(messages.messages[0].kind, MsgKind::Information);
    EXPECT_FALSE(r->BuchungLoeschen(eb, false, 1000.0, false, false));
    EXPECT_TRUE(messages.messages.back().text.startsWith(QStringLiteral("Anfangsbestand/Saldovortrag kann nicht gelöscht")));
    EXPECT_EQ(anzahl(), n);

    // the opening balance goes without question; a declined question keeps the posting
    const int plain = buchen(kAufwand, 1, kBankKonto, 20, 12.0);
    messages.answers = {mrNo};
    EXPECT_FALSE(r->BuchungLoeschen(plain, false, 12.0, false, false));
    EXPECT_EQ(anzahl(QStringLiteral("BNR=%1").arg(plain)), 1);
    EXPECT_TRUE(r->BuchungLoeschen(eb, false, 1000.0, true, false));
    EXPECT_EQ(anzahl(QStringLiteral("BNR=%1").arg(eb)), 0);
}

TEST_F(BuchungLoeschenTest, QuestionShowsKindDateTextAndAmount)
{
    const int opnr = miete(500.0, 150.0);
    zahlung(opnr, 100.0);
    db.execute(QStringLiteral("update BUCHUNG set OPBETRAG=OPBETRAG-100 where BNR=%1").arg(opnr));
    messages.answers = {mrNo};
    EXPECT_FALSE(r->BuchungLoeschen(opnr, false, 500.0, false, false));
    ASSERT_EQ(messages.messages.size(), 1u);
    const Message& m = messages.messages[0];
    EXPECT_EQ(m.kind, MsgKind::Confirmation);
    EXPECT_EQ(m.buttons, MsgButtons(MsgButton::Yes | MsgButton::No));
    EXPECT_EQ(m.text, QStringLiteral("Offener Posten (Split) \r\rDatum:   01.03.2024\r\rText:   ") + QStringLiteral("Miete").leftJustified(80)
                          + QStringLiteral("\r\rBetrag:   650,00 EUR\r\rund bereits gebuchte Zahlungen (!) wirklich löschen?\r"));
}

TEST_F(BuchungLoeschenTest, DeletedPaymentReopensItsItem)
{
    // rent item (a payment kind, no parts): the payment's amount goes back
    const int miet = miete(500.0);
    const int z = zahlung(miet, 100.0);
    messages.answers = {mrYes, mrNo}; // delete, keep the item
    EXPECT_TRUE(r->BuchungLoeschen(z, false, 100.0, false, false));
    EXPECT_EQ(messages.messages.back().text, QStringLiteral("Dazugehörigen OP auch löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("BNR=%1").arg(z)), 0);
    EXPECT_DOUBLE_EQ(op(miet), 500.0);

    // a supplier's invoice opens again by the payment
    const int rechnung = buchen(kAufwand, 1, kKreditor, 71, 119.0);
    db.execute(QStringLiteral("update BUCHUNG set OPNR=BNR, OPBETRAG=BETRAG where BNR=%1").arg(rechnung));
    const int bezahlt = lieferantenZahlung(rechnung, 119.0);
    EXPECT_DOUBLE_EQ(op(rechnung), 0.0);
    EXPECT_TRUE(r->BuchungLoeschen(bezahlt, false, 119.0, true, false));
    EXPECT_DOUBLE_EQ(op(rechnung), 119.0);

    // a payment out to the tenant lowers the item again
    const int opnr = miete(80.0);
    Buchungszeile aus{.ONR = kHaus, .KSoll = kMieter, .KHaben = kBankKonto, .KlasseSoll = 60, .KlasseHaben = 20,
                      .BankNrHaben = kBank, .Betrag = 30.0, .OPNR = opnr, .Art = 5};
    const int zurueck = r->InsertBuchung(aus);
    EXPECT_DOUBLE_EQ(op(opnr), 110.0);
    EXPECT_TRUE(r->BuchungLoeschen(zurueck, false, 30.0, true, false));
    EXPECT_DOUBLE_EQ(op(opnr), 80.0);

    // an item that shows no amount any more goes with its payment, unless kept
    const int null = miete(50.0);
    const int z0 = zahlung(null, 50.0);
    db.execute(QStringLiteral("update BUCHUNG set BETRAG=0, OPBETRAG=0 where BNR=%1").arg(null));
    EXPECT_TRUE(r->BuchungLoeschen(z0, false, 50.0, true, true));
    EXPECT_DOUBLE_EQ(op(null), 50.0);
    const int z1 = zahlung(null, 50.0);
    EXPECT_TRUE(r->BuchungLoeschen(z1, false, 50.0, true, false));
    EXPECT_EQ(anzahl(QStringLiteral("OPNR=%1").arg(null)), 0);
}

TEST_F(BuchungLoeschenTest, PartsOfAPaymentReturnToTheirRows)
{
    const int opnr = miete(500.0, 150.0);
    const int nk = wert(QStringLiteral("select BNR from BUCHUNG where OPNR=%1 and KHABEN=60020").arg(opnr)).toInt();
    SplitZustand s{.SplitStatus = 1};
    const int z = zahlung(opnr, 200.0, &s);
    for (const auto& [teil, betrag] : {std::pair{opnr, 100.0}, std::pair{nk, 100.0}}) {
        db.execute(QStringLiteral("insert into BUCHZAHL (BNR, KNR, BETRAG, OPNR) values (:B, 60000, :BT, :O)"),
                   {{QStringLiteral("B"), z}, {QStringLiteral("BT"), betrag}, {QStringLiteral("O"), teil}});
        db.execute(QStringLiteral("update BUCHUNG set OPBETRAG=OPBETRAG-:BT where BNR=:O"),
                   {{QStringLiteral("BT"), betrag}, {QStringLiteral("O"), teil}});
    }
    EXPECT_DOUBLE_EQ(op(opnr), 400.0);
    EXPECT_DOUBLE_EQ(op(nk), 50.0);
    EXPECT_TRUE(r->BuchungLoeschen(z, false, 200.0, true, false));
    EXPECT_DOUBLE_EQ(op(opnr), 500.0);
    EXPECT_DOUBLE_EQ(op(nk), 150.0);
    EXPECT_DOUBLE_EQ(splitOp(opnr), 650.0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BUCHZAHL")).toInt(), 0);
}

TEST_F(BuchungLoeschenTest, SplitItemWithoutPaymentKindsOpensAsAWhole)
{
    const int opnr = splitRechnung();
    SplitZustand s{.SplitStatus = 1};
    lieferantenZahlung(opnr, 100.0, &s);
    const int zweite = lieferantenZahlung(opnr, 50.0, &s);
    db.execute(QStringLiteral("update BUCHUNG set OPBETRAG=0 where OPNR=%1 and OPBETRAG is not null").arg(opnr));
    EXPECT_DOUBLE_EQ(splitOp(opnr), 150.0);
    EXPECT_TRUE(r->BuchungLoeschen(zweite, false, 50.0, true, false));
    EXPECT_EQ(anzahl(QStringLiteral("OPNR=%1 and OPBETRAG is null").arg(opnr)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("OPNR=%1 and OPBETRAG=BETRAG").arg(opnr)), 2);
    EXPECT_DOUBLE_EQ(splitOp(opnr), 300.0);
}

TEST_F(BuchungLoeschenTest, SupplierPaymentNoDeletesNothingYesDeletesTheItem)
{
    const int rechnung = buchen(kAufwand, 1, kKreditor, 71, 119.0);
    db.execute(QStringLiteral("update BUCHUNG set OPNR=BNR, OPBETRAG=BETRAG where BNR=%1").arg(rechnung));
    const int z = lieferantenZahlung(rechnung, 119.0);
    EXPECT_DOUBLE_EQ(op(rechnung), 0.0);
    const int n = anzahl();
    messages.answers = {mrYes, mrNo};
    EXPECT_FALSE(r->BuchungLoeschen(z, false, 119.0, false, false));
    EXPECT_TRUE(messages.messages.back().text.startsWith(QStringLiteral("Wollen Sie alle dazugehörigen Sollstellungen")));
    EXPECT_EQ(anzahl(), n);
    EXPECT_DOUBLE_EQ(op(rechnung), 0.0);
    messages.answers = {mrYes, mrYes};
    EXPECT_TRUE(r->BuchungLoeschen(z, false, 119.0, false, false));
    EXPECT_EQ(anzahl(QStringLiteral("OPNR=%1").arg(rechnung)), 0);
}

TEST_F(BuchungLoeschenTest, OpenItemGoesWithRowsPaymentsAndParts)
{
    const int opnr = miete(500.0, 150.0);
    SplitZustand s{.SplitStatus = 1};
    const int z = zahlung(opnr, 650.0, &s);
    db.execute(QStringLiteral("insert into BUCHZAHL (BNR, KNR, BETRAG, OPNR) values (%1, 60000, 500, %2)").arg(z).arg(opnr));
    const int andere = buchen(kAufwand, 1, kBankKonto, 20, 3.0);
    EXPECT_TRUE(r->BuchungLoeschen(opnr, false, 500.0, true, false));
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("BNR=%1").arg(andere)), 1);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SPLITBUCH")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BUCHZAHL")).toInt(), 0);
}

// A statement of the deletion that fails after others ran leaves every row as it
// was: alone the deletion rolls back its unit; inside a caller's unit it goes
// back to its savepoint and leaves the caller's work.
TEST_F(BuchungLoeschenTest, FailureMidwayLeavesEveryRowAsBefore)
{
    const int opnr = miete(500.0);
    const int z = zahlung(opnr, 100.0);
    db.commitRetaining();
    schema::runScript(db, QStringLiteral("SET TERM ^ ;\nCREATE TRIGGER TEST_NICHT_LOESCHEN FOR BUCHUNG ACTIVE BEFORE "
                                         "DELETE POSITION 0 AS DECLARE X INTEGER; BEGIN IF (OLD.BNR = %1) THEN X = CAST('x' AS "
                                         "INTEGER); END^\nSET TERM ; ^")
                              .arg(z));
    EXPECT_THROW(r->BuchungLoeschen(z, false, 100.0, true, false), DbError);
    EXPECT_DOUBLE_EQ(op(opnr), 400.0);
    EXPECT_EQ(anzahl(QStringLiteral("BNR=%1").arg(z)), 1);

    {
        UnitOfWork uow(db);
        const int eigene = buchen(kAufwand, 1, kBankKonto, 20, 7.0);
        EXPECT_THROW(r->BuchungLoeschen(z, false, 100.0, true, false), DbError);
        EXPECT_DOUBLE_EQ(op(opnr), 400.0);
        EXPECT_EQ(anzahl(QStringLiteral("BNR=%1").arg(eigene)), 1);
        uow.commit();
    }
    EXPECT_EQ(anzahl(QStringLiteral("KSOLL=%1").arg(kAufwand)), 1);
}

TEST_F(BuchungLoeschenTest, CommitsAloneButNotInsideACallersUnit)
{
    const int a = buchen(kAufwand, 1, kBankKonto, 20, 1.0);
    const int b = buchen(kAufwand, 1, kBankKonto, 20, 2.0);
    db.commitRetaining();
    EXPECT_TRUE(r->BuchungLoeschen(a, false, 1.0, true, false));
    db.rollbackRetaining();
    EXPECT_EQ(anzahl(QStringLiteral("BNR=%1").arg(a)), 0);
    {
        UnitOfWork uow(db);
        EXPECT_TRUE(r->BuchungLoeschen(b, false, 2.0, true, false));
        // the caller's unit fails: the deletion goes with it
    }
    EXPECT_EQ(anzahl(QStringLiteral("BNR=%1").arg(b)), 1);
}

TEST_F(BuchungLoeschenTest, CollectiveGoesWithItsItemsAndPayments)
{
    // A debit collective 50 over two items and the payment collective 51 that paid it.
    const int a = miete(300.0);
    const int b = miete(200.0);
    db.execute(QStringLiteral("update BUCHUNG set LBNR=50 where BNR in (%1, %2)").arg(a).arg(b));
    db.execute(QStringLiteral("insert into SLEVBUCH (LBNR, OPNR, BETRAG, OPBETRAG) values (50, 50, 500, 0)"));
    db.execute(QStringLiteral("insert into SLEVBUCH (LBNR, OPNR, BETRAG) values (51, 50, 500)"));
    for (int item : {a, b}) {
        Buchungszeile z{.ONR = kHaus, .KSoll = kBankKonto, .KHaben = kMieter, .KlasseSoll = 20, .KlasseHaben = 60,
                        .BankNrSoll = kBank, .Betrag = spalte(item, "BETRAG").toDouble(), .OPNR = item, .LBNR = 51, .Art = 5};
        r->InsertBuchung(z);
    }
    const int fremd = buchen(kAufwand, 1, kBankKonto, 20, 9.0);
    bool gefragt = false;
    r->SammlerLoeschenBestaetigen = [&](int lbnr) {
        gefragt = lbnr == 51;
        return false;
    };
    EXPECT_FALSE(r->BuchungLoeschen(51, true, 0.0, false, false));
    EXPECT_TRUE(gefragt);
    EXPECT_EQ(anzahl(), 5);
    EXPECT_TRUE(r->BuchungLoeschen(51, true, 0.0, true, false));
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("BNR=%1").arg(fremd)), 1);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SLEVBUCH")).toInt(), 0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KSTAND from BANKEN where NR=5")).toDouble(), -9.0);
}

// Deleting house 1 takes a collective of the shared bank over houses 1 and 2 as a
// whole: house 2 keeps no part of it, its own posting stays and its accounts
// balance with what is left.
TEST_F(BuchungLoeschenTest, HouseDeleteTakesItsCollectivesAsAWhole)
{
    constexpr int kHaus2 = 2;
    constexpr int kBankKonto2 = 1810;
    haus(kHaus2, QDate(2024, 1, 1), QDate(2024, 12, 31));
    konto(kHaus2, kAufwand, 1);
    konto(kHaus2, kBankKonto2, 20, kBank);
    db.execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (2, 5, 1810)"));
    const QDate tag(2024, 3, 1);
    Buchungszeile eins{.ONR = kHaus, .KSoll = kAufwand, .KHaben = kBankKonto, .KlasseSoll = 1, .KlasseHaben = 20,
                       .BankNrHaben = kBank, .Datum = tag, .WDatum = tag, .Betrag = 100.0, .Text = QStringLiteral("Sammel"),
                       .LBNR = 60};
    r->InsertBuchung(eins);
    Buchungszeile zwei{.ONR = kHaus2, .KSoll = kAufwand, .KHaben = kBankKonto2, .KlasseSoll = 1, .KlasseHaben = 20,
                       .BankNrHaben = kBank, .Datum = tag, .WDatum = tag, .Betrag = 50.0, .Text = QStringLiteral("Sammel"),
                       .LBNR = 60};
    r->InsertBuchung(zwei);
    Buchungszeile eigene{.ONR = kHaus2, .KSoll = kAufwand, .KHaben = kBankKonto2, .KlasseSoll = 1, .KlasseHaben = 20,
                         .BankNrHaben = kBank, .Datum = tag, .WDatum = tag, .Betrag = 20.0, .Text = QStringLiteral("Eigene")};
    const int bleibt = r->InsertBuchung(eigene);
    db.commitRetaining();
    const auto saldo = [this](int knr) {
        return wert(QStringLiteral("select KBRUTTO from KONTEN where ONR=2 and KNR=:K"), {{QStringLiteral("K"), knr}}).toDouble();
    };
    ASSERT_DOUBLE_EQ(saldo(kAufwand), 70.0);

    HookErsatz ersatz(HausLoeschen::sammelbuchungenLoeschen(),
                      [this](Database& d, int onr) { Buchungsroutinen(d, *vars).SammelbuchungenDesHausesLoeschen(onr); });
    HausLoeschen::loeschen(db, kHaus, false);
    EXPECT_EQ(anzahl(QStringLiteral("LBNR=60")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("ONRSOLL=1 or ONRHABEN=1")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("BNR=%1").arg(bleibt)), 1);
    EXPECT_DOUBLE_EQ(saldo(kAufwand), 20.0);
    EXPECT_DOUBLE_EQ(saldo(kAufwand) + saldo(kBankKonto2), 0.0);
}

}
