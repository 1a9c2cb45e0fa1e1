#include "core/tests/SchemaFixture.h"

using namespace domv;

namespace {

class SchemaProcedures : public test::SchemaFixture {
protected:
    int nextBnr = 1;

    struct Booking {
        int onrSoll = 1, onrHaben = 1;
        int kSoll = 0, kHaben = 0;
        int artSoll = 0, artHaben = 0;
        QDate datum = QDate(2024, 3, 1);
        double betrag = 0;
        QVariant mwst = 0.0;
        QVariant artop, mwstop, bankSoll, bankHaben, splitnr, opnr, opbetrag, lbnr;
        int gn = 0;
    };
    int book(const Booking& b)
    {
        const int bnr = nextBnr++;
        db.execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, "
                                  "WDATUM, BETRAG, MWST, ARTOP, MWSTOP, BANKNRSOLL, BANKNRHABEN, SPLITNR, OPNR, OPBETRAG, "
                                  "LBNR, GN, TEXT) values (:BNR, :OS, :OH, :KS, :KH, :AS, :AH, :D, :D, :B, :M, :AOP, :MOP, "
                                  ":BS, :BH, :SP, :OPNR, :OPB, :LBNR, :GN, 'Text')"),
                   {{QStringLiteral("BNR"), bnr},
                    {QStringLiteral("OS"), b.onrSoll},
                    {QStringLiteral("OH"), b.onrHaben},
                    {QStringLiteral("KS"), b.kSoll},
                    {QStringLiteral("KH"), b.kHaben},
                    {QStringLiteral("AS"), b.artSoll},
                    {QStringLiteral("AH"), b.artHaben},
                    {QStringLiteral("D"), b.datum},
                    {QStringLiteral("B"), b.betrag},
                    {QStringLiteral("M"), b.mwst},
                    {QStringLiteral("AOP"), b.artop},
                    {QStringLiteral("MOP"), b.mwstop},
                    {QStringLiteral("BS"), b.bankSoll},
                    {QStringLiteral("BH"), b.bankHaben},
                    {QStringLiteral("SP"), b.splitnr},
                    {QStringLiteral("OPNR"), b.opnr},
                    {QStringLiteral("OPB"), b.opbetrag},
                    {QStringLiteral("LBNR"), b.lbnr},
                    {QStringLiteral("GN"), b.gn}});
        return bnr;
    }
};

}

TEST_F(SchemaProcedures, BankOverviewRunsTheBalanceFromTheOldBalance)
{
    Booking in;
    in.kSoll = 1000;
    in.kHaben = 100100;
    in.artSoll = 20;
    in.artHaben = 60;
    in.bankSoll = 7;
    in.betrag = 80;
    book(in);
    Query q(db, QStringLiteral("select KONTOSTAND, SH_GES, UMSATZ, EINNAHME, AUSGABE, SH from "
                               "UEBERSICHT_BANKKONTO(7, :V, :B, 0, -50)"));
    q.bind({{QStringLiteral("V"), QDate(2024, 1, 1)}, {QStringLiteral("B"), QDate(2024, 12, 31)}});
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 30);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("H"));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 80);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 80);
    EXPECT_TRUE(q.value(4).isNull());
    EXPECT_FALSE(q.next());
}

TEST_F(SchemaProcedures, LastBookingsByNumberWithNoNumbersGiveNoRows)
{
    Booking b;
    b.kSoll = 100100;
    b.kHaben = 60000;
    b.betrag = 500;
    book(b);
    QString minus;
    for (int i = 0; i < 20; ++i)
        minus += QStringLiteral(", -1");
    EXPECT_EQ(value(QStringLiteral("select count(*) from GET_LAST_BUCHUNG(1, '2000-01-01', 2, 0%1)").arg(minus)).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from GET_LAST_BUCHUNG(1, '2000-01-01', 2, 1%1)").arg(minus)).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from GET_LAST_BUCHUNG(2, '2000-01-01', 2, 1%1)").arg(minus)).toInt(), 0);
}

TEST_F(SchemaProcedures, AdvancePaymentsFillOnlyTheSideOfTheAccount)
{
    struct Case {
        int knr, art;
    };
    for (const Case c : {Case{100100, 11}, Case{200100, 15}}) {
        Booking pay;
        pay.kSoll = 1000;
        pay.kHaben = c.knr;
        pay.artop = c.art;
        pay.mwstop = 0;
        pay.betrag = 120;
        book(pay);
    }
    const QString sql = QStringLiteral("select BKVZ, HAUSGVZ from ABRECHNUNG_VZ(1, :K, '2024-01-01', '2024-12-31', 'J')");
    Query q(db, sql);
    q.bind(QStringLiteral("K"), 100100);
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 120);
    EXPECT_TRUE(q.value(1).isNull());
    q.close();
    q.bind(QStringLiteral("K"), 200100);
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 120);
}

TEST_F(SchemaProcedures, CarriedForwardPaymentsAddDirectAndSplitPayments)
{
    Booking direct;
    direct.kSoll = 1000;
    direct.kHaben = 100100;
    direct.artop = 10;
    direct.betrag = 100;
    direct.datum = QDate(2023, 12, 1);
    book(direct);
    Booking split = direct;
    split.artop = 0;
    const int bnr = book(split);
    db.execute(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG, ARTOP) values (1, :BNR, 100100, 100, 10)"),
               {{QStringLiteral("BNR"), bnr}});
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("select BETRAG from EINZKAUS_VORTRAG_POS(1, 100100, '2024-01-01', 'N', 'J', 0, 0, 10)")).toDouble(),
        200);
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("select BETRAG from EINZKAUS_VORTRAG_POS(1, 100100, '2024-01-01', 'N', 'N', 0, 0, 10)")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select SALDO from EINZKAUS_VORTRAG(1, 100100, '2024-01-01', 'N', 'J', 0)")).toDouble(),
                     200);
}

TEST_F(SchemaProcedures, AccountBalanceBeforeADate)
{
    Booking charge; // rent charged to the tenant
    charge.kSoll = 100100;
    charge.kHaben = 60000;
    charge.betrag = 500;
    charge.datum = QDate(2024, 12, 31);
    book(charge);
    Booking payment; // paid, but on the day the balance is asked for
    payment.kSoll = 1000;
    payment.kHaben = 100100;
    payment.betrag = 300;
    payment.datum = QDate(2025, 1, 1);
    book(payment);
    const QString sql = QStringLiteral("select SALDO from KONTOSALDO_ALT(1, 100100, :D, :S, 'N')");
    EXPECT_DOUBLE_EQ(value(sql, {{QStringLiteral("D"), QDate(2025, 1, 1)}, {QStringLiteral("S"), QStringLiteral("J")}}).toDouble(), -500);
    EXPECT_DOUBLE_EQ(value(sql, {{QStringLiteral("D"), QDate(2025, 1, 2)}, {QStringLiteral("S"), QStringLiteral("J")}}).toDouble(), -200);
    EXPECT_DOUBLE_EQ(value(sql, {{QStringLiteral("D"), QDate(2025, 1, 2)}, {QStringLiteral("S"), QStringLiteral("N")}}).toDouble(), 200);
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("select SALDO from KONTOSALDO(1, 100100, '2024-01-01', '2025-12-31', 'J')")).toDouble(), 200);
}

TEST_F(SchemaProcedures, HouseListsByAdministratorBankAndKind)
{
    insertHouse(1, 1);
    insertHouse(2, 2);
    insertHouse(3, 1);
    db.execute(QStringLiteral("update OBJEKTE set BSONST = ONR - 1"));
    run(QStringLiteral(R"(
        INSERT INTO BANKEN (NR, KURZBEZ) VALUES (9, 'Giro');
        INSERT INTO KONTEN (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) VALUES (3, 1000, 'Bank', 0, 0, 0);
        INSERT INTO OBJBANKEN (ONR, BANKNR, KNR) VALUES (3, 9, 1000);
    )"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from GET_HAUSLIST(-1, -1)")).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("select count(*) from GET_HAUSLIST(-1, 1)")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select ONR from GET_HAUSLIST(9, -1)")).toInt(), 3);
    // a house of both kinds (3) belongs to both lists
    EXPECT_EQ(value(QStringLiteral("select count(*) from GET_HAUSLIST_TYP(0, -1)")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from GET_HAUSLIST_TYP(1, -1)")).toInt(), 2);
}

TEST_F(SchemaProcedures, CrmOverviewCountsByBand)
{
    insertHouse(1, 1);
    // a task beginning at 0:00 on the red limit: yellow for houses, red and yellow for staff
    db.execute(QStringLiteral("insert into AUFGABE (ID, ONR, BEGINNT_AM, ENDET_AM, STATUS, BETREFF, PRIORITAET, IDM1) "
                              "values (1, 1, '2024-03-10 00:00', '2024-03-11 00:00', 0, 'x', 0, 1)"));
    const QString sql = QStringLiteral(
        "select ANZ_ROT, ANZ_GELB from CRM_GET_UEBERBLICK(:T, '2024-03-30', '2024-03-20', '2024-03-10', 1) where ID = 1");
    Query q(db, sql);
    q.bind(QStringLiteral("T"), QStringLiteral("O"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_EQ(q.value(1).toInt(), 1);
    q.close();
    q.bind(QStringLiteral("T"), QStringLiteral("M"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 1);
}

TEST_F(SchemaProcedures, SpecialPropertyCollectiveOrderIsOneRow)
{
    run(QStringLiteral(R"(
        INSERT INTO BANKEN (NR, KURZBEZ, BLZ) VALUES (5, 'SEV', '10000000');
        INSERT INTO SEVMIETEN (BNR, ONR, KNR, BETRAG, STATUS, SEVBANKNR, LBNR, SLEVDATUM) VALUES (1, 1, 50, 10, 1, 5, 7, '2024-05-02');
        INSERT INTO SEVMIETEN (BNR, ONR, KNR, BETRAG, STATUS, SEVBANKNR, LBNR, SLEVDATUM) VALUES (2, 2, 50, 15, 1, 5, 7, '2024-05-02');
        INSERT INTO SEVMIETEN (BNR, ONR, KNR, BETRAG, STATUS, SEVBANKNR) VALUES (3, 1, 60, 20, 1, 5);
    )"));
    Query q(db, QStringLiteral("select BETRAG, ONR, TEXT, VZ from SEV_SOLLSTELLUNGEN('', 5, 0, 5, -1)"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 25);
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Sammler (Überweisungen: 2)"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 20);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("+"));
    EXPECT_FALSE(q.next());
}

TEST_F(SchemaProcedures, StatementAndPaymentOverviewOfATenantAccount)
{
    Booking charge;
    charge.kSoll = 100100;
    charge.kHaben = 60000;
    charge.betrag = 500;
    charge.opnr = 1;
    charge.opbetrag = 200;
    charge.datum = QDate(2024, 3, 1);
    const int op = book(charge);
    Booking payment;
    payment.kSoll = 1000;
    payment.kHaben = 100100;
    payment.betrag = 300;
    payment.opnr = op;
    payment.datum = QDate(2024, 4, 5);
    book(payment);

    // statement: the balance change per row, debit positions left out on request
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("select sum(BETRAG) from KONTOAUSZUG(1, 100100, '2024-01-01', '2024-12-31', 'J', 'N')")).toDouble(),
        200);
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("select sum(BETRAG) from KONTOAUSZUG(1, 100100, '2024-01-01', '2024-12-31', 'N', 'N')")).toDouble(),
        -300);

    // overview by the debit date: the payment sorts under March, the balance ends at -200
    Query q(db, QStringLiteral("select SH, DATUMS, DATUMH, SALDO from ZAHLUNGSUEBERSICHT(1, 100100, '2024-01-01', "
                               "'2024-12-31', 'N')"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), -500);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("H"));
    EXPECT_EQ(q.value(1).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(q.value(2).toDate(), QDate(2024, 4, 5));
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), -200);
    EXPECT_FALSE(q.next());
    // by payment date, April alone holds the payment
    EXPECT_EQ(value(QStringLiteral("select count(*) from ZAHLUNGSUEBERSICHT(1, 100100, '2024-04-01', '2024-04-30', 'J')")).toInt(), 1);
}

TEST_F(SchemaProcedures, DebtorVatKindFromTenantOrOwner)
{
    insertHouse(1, 1);
    run(QStringLiteral(R"(
        UPDATE OBJEKTE SET LEVBANKNR = 3, LEVBANKNR2 = 4 WHERE ONR = 1;
        INSERT INTO BEWOHNER (ONR, KNR, BMWSTSATZ, BLASTJA, BMWSTAUSW) VALUES (1, 100100, 2, 'J', 'J');
        INSERT INTO EIGENTUEMER (ONR, KNR, EMWSTSATZ, ELASTJA) VALUES (1, 200100, 0, 'N');
    )"));
    struct Case {
        int knr;
        int slot;
        const char* lastschr;
        const char* gewerblich;
        int bank;
    };
    for (const Case c : {Case{100100, 2, "J", "J", 3}, Case{200100, 0, "N", "N", 4}, Case{40000, -1, "N", "N", 3}}) {
        Query q(db, QStringLiteral("select MWSTSATZ, ISLASTSCHR, ISGEWERBLICH, GKONTO from SOLLBUCH_GET_ART_MWST(1, :K)"));
        q.bind(QStringLiteral("K"), c.knr);
        q.exec();
        ASSERT_TRUE(q.next()) << c.knr;
        EXPECT_EQ(q.value(0).toInt(), c.slot) << c.knr;
        EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(c.lastschr)) << c.knr;
        EXPECT_EQ(q.value(2).toString(), QString::fromLatin1(c.gewerblich)) << c.knr;
        EXPECT_EQ(q.value(3).toInt(), c.bank) << c.knr;
    }
}
