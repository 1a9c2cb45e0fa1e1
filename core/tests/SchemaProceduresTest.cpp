/*
 * Runs the schema's stored procedures against small hand-made data sets and compares the rows they
 * return with amounts worked out by hand. A test fills a Booking, stores it with book() and then
 * reads a procedure through value() or a Query. Booking numbers count up from 1 within a test, so
 * expected lists can name them and a row can refer to a booking not yet stored. The last test goes
 * further and compares the booking lists with a plain select over the same tables.
 */
#include "core/tests/SchemaFixture.h"

using namespace domv;

namespace {

class SchemaProcedures : public test::SchemaFixture {
protected:
    // Number the next book() call will use. Tests read it beforehand when a row must carry the
    // number of a booking still to come. GoogleTest builds a new fixture object for each test, so
    // the count starts at 1 every time.
    int nextBnr = 1;

    // One row for BUCHUNG with defaults that make a plain booking of house 1. QVariant members
    // left unset are written as NULL, which differs from 0 for the procedures: an OPBETRAG of 0
    // still counts as set. Copying a Booking and changing a few members gives a variant of it, but
    // the copy keeps every other value of the source.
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
    // Stores the booking and returns its number. The value date takes the same parameter as the
    // booking date, so a test that needs them to differ has to update the row afterwards.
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
    // The last argument is the opening balance, here -50, and the first is the bank number that
    // the booking carries on its debit side.
    Query q(db, QStringLiteral("select KONTOSTAND, SH_GES, UMSATZ, EINNAHME, AUSGABE, SH from "
                               "UEBERSICHT_BANKKONTO(7, :V, :B, 0, -50)"));
    q.bind({{QStringLiteral("V"), QDate(2024, 1, 1)}, {QStringLiteral("B"), QDate(2024, 12, 31)}});
    q.exec();
    ASSERT_TRUE(q.next());
    // -50 + 80 = 30. The positive balance is marked "H", and the amount stands under receipts
    // while the expense column stays NULL, not 0.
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
    // The procedure takes 20 booking numbers as separate arguments; -1 marks an unused place, so
    // this text fills them all.
    QString minus;
    for (int i = 0; i < 20; ++i)
        minus += QStringLiteral(", -1");
    // The argument before the numbers chooses the mode. With 0 the list of numbers decides, and an
    // empty list must give no rows even though booking 1 fits the house and the date; with 1 the
    // house and the date decide.
    EXPECT_EQ(value(QStringLiteral("select count(*) from GET_LAST_BUCHUNG(1, '2000-01-01', 2, 0%1)").arg(minus)).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from GET_LAST_BUCHUNG(1, '2000-01-01', 2, 1%1)").arg(minus)).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from GET_LAST_BUCHUNG(2, '2000-01-01', 2, 1%1)").arg(minus)).toInt(), 0);
}

TEST_F(SchemaProcedures, AdvancePaymentsFillOnlyTheSideOfTheAccount)
{
    struct Case {
        int knr, art;
    };
    // Two payments of 120 that differ only in account and kind. Each account must show its amount
    // in its own column and NULL in the other, so a payment leaking to the wrong side would be
    // noticed.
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
    // The same query serves the second account: it is closed, bound anew and executed again.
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
    // This copy has kind 0 and so does not count as a direct payment of kind 10. Its kind and
    // amount come from the BUCHZAHL row below, which gives 100 direct + 100 split = 200 and not
    // 300.
    split.artop = 0;
    const int bnr = book(split);
    db.execute(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG, ARTOP) values (1, :BNR, 100100, 100, 10)"),
               {{QStringLiteral("BNR"), bnr}});
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("select BETRAG from EINZKAUS_VORTRAG_POS(1, 100100, '2024-01-01', 'N', 'J', 0, 0, 10)")).toDouble(),
        200);
    // Only the fifth argument differs from the call before: with 'N' neither payment is counted.
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("select BETRAG from EINZKAUS_VORTRAG_POS(1, 100100, '2024-01-01', 'N', 'N', 0, 0, 10)")).toDouble(), 0);
    // The total over all kinds must agree with the single position, since both payments are of
    // kind 10.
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
    // The date itself is excluded: asked for 1 January, the payment of that day is not yet in, so
    // the balance is -500. One day later it is -500 + 300 = -200.
    EXPECT_DOUBLE_EQ(value(sql, {{QStringLiteral("D"), QDate(2025, 1, 1)}, {QStringLiteral("S"), QStringLiteral("J")}}).toDouble(), -500);
    EXPECT_DOUBLE_EQ(value(sql, {{QStringLiteral("D"), QDate(2025, 1, 2)}, {QStringLiteral("S"), QStringLiteral("J")}}).toDouble(), -200);
    // The second flag turns the sign: with 'N' the debit side counts as positive, 500 - 300 = 200.
    // KONTOSALDO below gives the same figure for a period that holds both bookings.
    EXPECT_DOUBLE_EQ(value(sql, {{QStringLiteral("D"), QDate(2025, 1, 2)}, {QStringLiteral("S"), QStringLiteral("N")}}).toDouble(), 200);
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("select SALDO from KONTOSALDO(1, 100100, '2024-01-01', '2025-12-31', 'J')")).toDouble(), 200);
}

TEST_F(SchemaProcedures, HouseListsByAdministratorBankAndKind)
{
    insertHouse(1, 1);
    insertHouse(2, 2);
    insertHouse(3, 1);
    // Gives the houses 1, 2 and 3 the kinds 0, 1 and 2, where 2 stands for both. List 0 then holds
    // houses 1 and 3, list 1 houses 2 and 3.
    db.execute(QStringLiteral("update OBJEKTE set BSONST = ONR - 1"));
    // House 3 alone is linked to bank 9, so the list by bank can be checked by its house number.
    run(QStringLiteral(R"(
        INSERT INTO BANKEN (NR, KURZBEZ) VALUES (9, 'Giro');
        INSERT INTO KONTEN (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) VALUES (3, 1000, 'Bank', 0, 0, 0);
        INSERT INTO OBJBANKEN (ONR, BANKNR, KNR) VALUES (3, 9, 1000);
    )"));
    // -1 switches a filter off. The first argument is the bank, the second the administrator;
    // administrator 1 has houses 1 and 3.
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
    // a task beginning at 0:00 on the red limit: yellow for houses and for staff alike
    db.execute(QStringLiteral("insert into AUFGABE (ID, ONR, BEGINNT_AM, ENDET_AM, STATUS, BETREFF, PRIORITAET, IDM1) "
                              "values (1, 1, '2024-03-10 00:00', '2024-03-11 00:00', 0, 'x', 0, 1)"));
    // The fourth argument, 2024-03-10, is the red limit and equals the start of the task. House
    // and staff member both have number 1, so the same ID filter finds the row for 'O' as well as
    // for 'M'.
    const QString sql = QStringLiteral(
        "select ANZ_ROT, ANZ_GELB from CRM_GET_UEBERBLICK(:T, '2024-03-30', '2024-03-20', '2024-03-10', 1) where ID = 1");
    Query q(db, sql);
    q.bind(QStringLiteral("T"), QStringLiteral("O"));
    q.exec();
    ASSERT_TRUE(q.next());
    // A band without tasks is NULL, not 0.
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_EQ(q.value(1).toInt(), 1);
    q.close();
    q.bind(QStringLiteral("T"), QStringLiteral("M"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_EQ(q.value(1).toInt(), 1);
}

TEST_F(SchemaProcedures, SpecialPropertyCollectiveOrderIsOneRow)
{
    // Rows 1 and 2 share collective number 7 though their houses differ; row 3 has none and must
    // stay a row of its own.
    run(QStringLiteral(R"(
        INSERT INTO BANKEN (NR, KURZBEZ, BLZ) VALUES (5, 'SEV', '10000000');
        INSERT INTO SEVMIETEN (BNR, ONR, KNR, BETRAG, STATUS, SEVBANKNR, LBNR, SLEVDATUM) VALUES (1, 1, 50, 10, 1, 5, 7, '2024-05-02');
        INSERT INTO SEVMIETEN (BNR, ONR, KNR, BETRAG, STATUS, SEVBANKNR, LBNR, SLEVDATUM) VALUES (2, 2, 50, 15, 1, 5, 7, '2024-05-02');
        INSERT INTO SEVMIETEN (BNR, ONR, KNR, BETRAG, STATUS, SEVBANKNR) VALUES (3, 1, 60, 20, 1, 5);
    )"));
    Query q(db, QStringLiteral("select BETRAG, ONR, TEXT, VZ from SEV_SOLLSTELLUNGEN('', 5, 0, 5, -1)"));
    q.exec();
    ASSERT_TRUE(q.next());
    // 10 + 15 = 25. The collective row names no house, and its text counts the transfers in it.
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
    // The charge is the first booking of the test and gets number 1, so it refers to itself as an
    // open item. Of its 500, the payment of 300 leaves 200 open.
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
    // The payment carries the number of the charge in OPNR, which ties it to the charge's date of
    // 1 March while its own date stays 5 April.
    EXPECT_EQ(q.value(1).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(q.value(2).toDate(), QDate(2024, 4, 5));
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), -200);
    EXPECT_FALSE(q.next());
    // by payment date, April alone holds the payment
    EXPECT_EQ(value(QStringLiteral("select count(*) from ZAHLUNGSUEBERSICHT(1, 100100, '2024-04-01', '2024-04-30', 'J')")).toInt(), 1);
}

// The statement's own order, which lists read without an order of their own:
// by booking date, then booking number, a booking on the account's both sides
// debit side first; a period of value dates keeps the booking dates' order.
TEST_F(SchemaProcedures, StatementRowsComeByDateAndNumberWithTheDebitSideFirst)
{
    // Stores a booking with both sides in the same house. Numbers run from 1 to 5 in the order of
    // the calls, which on purpose is not the order of the dates.
    auto buchen = [this](int onr, int kSoll, int kHaben, double betrag, const QDate& datum) {
        Booking b;
        b.onrSoll = b.onrHaben = onr;
        b.kSoll = kSoll;
        b.kHaben = kHaben;
        b.betrag = betrag;
        b.datum = datum;
        return book(b);
    };
    const QDate erster(2024, 3, 1), zweiter(2024, 3, 2);
    buchen(1, 4000, 1800, 10, zweiter);
    buchen(1, 1800, 100100, 20, erster);
    buchen(1, 1800, 1800, 30, zweiter);
    buchen(2, 4000, 1800, 40, erster);
    const int frueh = buchen(1, 1800, 100100, 50, zweiter);
    // Booking 5 now has the earliest value date but still one of the latest booking dates. Sorting
    // by value date would put it first, so the last two checks can tell the two orders apart.
    db.execute(QStringLiteral("update BUCHUNG set WDATUM = '2024-02-27' where BNR = :B"), {{QStringLiteral("B"), frueh}});
    // Turns a statement into one text, each row as number/house/amount, so that a single
    // comparison covers the rows, their order and their signs.
    auto zeilen = [this](const char* aufruf) {
        Query q(db, QStringLiteral("select BNR, ONR, BETRAG from KONTOAUSZUG(%1)").arg(QLatin1String(aufruf)));
        q.exec();
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1/%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toDouble());
        return r.join(u' ').toStdString();
    };
    // booking/house/change of the balance
    EXPECT_EQ(zeilen("1, 1800, '2024-03-01', '2024-03-31', 'J', 'N'"), "2/1/20 1/1/-10 3/1/30 3/1/-30 5/1/50");
    // -1 takes in all houses: booking 4 of house 2 falls between bookings 2 and 1, because its
    // date is 1 March.
    EXPECT_EQ(zeilen("-1, 1800, '2024-03-01', '2024-03-31', 'J', 'N'"), "2/1/20 4/2/-40 1/1/-10 3/1/30 3/1/-30 5/1/50");
    // Selected by value date, booking 5 enters through 27 February, and bookings 1 and 3 of 2
    // March drop out. Booking 2 still comes first, as its booking date is earlier.
    EXPECT_EQ(zeilen("1, 1800, '2024-02-27', '2024-03-01', 'J', 'J'"), "2/1/20 5/1/50");
    EXPECT_EQ(zeilen("-1, 1800, '2024-02-27', '2024-03-01', 'J', 'J'"), "2/1/20 4/2/-40 5/1/50");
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
    // The tenant takes rate, debit and business flags from BEWOHNER, the owner from EIGENTUEMER.
    // Account 40000 is in neither table and gets -1 and 'N'. The owner gets the house's second
    // bank, 4; the other two get bank 3.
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

// The booking lists give, for every view and house choice, the rows of a plain
// select that writes the views' rules out, newest first; the one-booking
// procedure gives the same row for a number.
TEST_F(SchemaProcedures, BookingListsMatchTheRowsOfEachBookingInEveryView)
{
    insertHouse(1, 1);
    insertHouse(2, 1);
    // This account has a written number, the bank accounts below have none, so the account texts
    // of the lists are built both with KNRSTR and without it.
    db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values "
                              "(1, 100100, 'B.001.00', 'Müller', 60, 0, 0, 0)"));
    for (int onr : {1, 2})
        db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values "
                                  "(:O, 1000, 'Girokonto', 20, 0, 0, 0)"),
                   {{QStringLiteral("O"), onr}});
    db.execute(QStringLiteral("insert into BANKEN (NR, KURZBEZ) values (7, 'Giro 7')"));
    db.execute(QStringLiteral("insert into BANKEN (NR, KURZBEZ) values (8, 'Giro 8')"));
    db.execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 7, 1000)"));
    auto at = [](int day, int month = 3) { return QDate(2024, month, day); };
    // Gets number 1 and lies before the 3 March from which the lists are read. It turns up again
    // only in the last-20 list, which asks for it by number.
    Booking rent; // an open item, before the week
    rent.kSoll = 100100, rent.artSoll = 60, rent.kHaben = 60000, rent.artHaben = 10, rent.betrag = 500, rent.opbetrag = 500;
    rent.datum = at(1);
    book(rent);
    Booking receipt; // bank receipt of house 1
    receipt.kSoll = 1000, receipt.artSoll = 20, receipt.bankSoll = 7, receipt.kHaben = 100100, receipt.artHaben = 60;
    receipt.betrag = 500, receipt.datum = at(5);
    const int receiptNr = book(receipt);
    // Debit in house 1 and credit in house 2, so the booking must appear in the lists of both
    // houses.
    Booking transfer = receipt; // between the banks of houses 1 and 2
    transfer.onrHaben = 2, transfer.kHaben = 1000, transfer.artHaben = 20, transfer.bankHaben = 8, transfer.betrag = 300;
    transfer.datum = at(8);
    const int transferNr = book(transfer);
    Booking zero = receipt; // amount 0
    zero.betrag = 0, zero.datum = at(9);
    const int zeroNr = book(zero);
    // The head of the split takes the number its first part is about to get, 5, and the total 60 +
    // 30 = 90. No booking may be stored between this insert and the first part, or the two numbers
    // no longer match.
    db.execute(QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:B, 90, 0)"), {{QStringLiteral("B"), nextBnr}});
    Booking part = receipt; // a split receipt in two parts
    part.splitnr = nextBnr, part.betrag = 60, part.datum = at(9);
    book(part);
    part.betrag = 30;
    // Part two is booking 6. The first part's number was not kept, so the checks write it as
    // secondPart - 1.
    const int secondPart = book(part);
    Booking ofCollective = receipt; // a part of a collective debit
    ofCollective.lbnr = 1, ofCollective.datum = at(9);
    const int collectivePart = book(ofCollective);
    Booking future = receipt; // booked ahead, house 2
    future.onrSoll = future.onrHaben = 2, future.bankSoll = 8, future.datum = at(1, 4);
    const int futureNr = book(future);
    // book() does not write the bank texts, so they are added here for the cash view.
    db.execute(QStringLiteral("update BUCHUNG set BSTRSOLL = 'Giro 7', BSTRHABEN = 'Giro 8' where BNR = :B"),
               {{QStringLiteral("B"), transferNr}});
    // The head of the collective debit: it has the LBNR that the part above refers to.
    db.execute(QStringLiteral("insert into SLEVBUCH (LBNR, DATUM, TEXT, BANKNR, BETRAG, ONR) values (1, :D, 'Sammler', 7, 75, 1)"),
               {{QStringLiteral("D"), at(9)}});
    Booking expense; // an expense split in two parts against the bank: both carry the first part's number
    expense.kSoll = 4000, expense.artSoll = 1, expense.kHaben = 1000, expense.artHaben = 20, expense.bankHaben = 7;
    expense.betrag = 40, expense.datum = at(9), expense.artop = nextBnr;
    // The first part carries its own number, 9, in ARTOP. Part two, booking 10, is stored from the
    // same object and so carries 9 as well.
    const int expenseFirst = book(expense);
    expense.betrag = 20;
    const int expenseSecond = book(expense);
    Booking plainExpense = expense; // a single expense: ARTOP -1
    plainExpense.artop = -1;
    const int plainExpenseNr = book(plainExpense);

    const QString minus = QStringLiteral(", -1").repeated(20);
    // Reads whole rows, so comparing two results checks every column and the order.
    auto rows = [&](const QString& sql, const SqlParams& p) {
        Query q(db, sql);
        q.bind(p);
        q.exec();
        std::vector<QVariantList> out;
        while (q.next())
            out.push_back(q.row());
        return out;
    };
    // Collective rows come from SLEVBUCH, which the reference select does not read, so they are
    // left out here and checked below by number. "is distinct from" keeps rows whose remark is
    // NULL; a plain <> would drop them.
    const QString view = QStringLiteral("select * from GET_LAST_BUCHUNG(:H, :D, :A, 1%1) where BEMERKUNG is distinct from 'SLE'").arg(minus);
    // The rules of the views written out as one plain select: which bookings, and
    // how each becomes a row.
    const QString reference = QStringLiteral(
        "select B.BNR, B.DATUM, B.WDATUM, "
        "case when :A = 0 and B.BANKNRSOLL is not null and B.BANKNRHABEN is null then nullif(B.ONRHABEN, 0) "
        "     when :A = 0 and B.BANKNRHABEN is not null and B.BANKNRSOLL is null then nullif(B.ONRSOLL, 0) "
        "     else nullif(case when B.ONRSOLL = 0 then B.ONRHABEN else B.ONRSOLL end, 0) end, "
        "B.BELEGNR, "
        "case when :A = 0 and B.BANKNRSOLL is not null and B.BANKNRHABEN is not null then B.BSTRSOLL "
        "     when :A = 0 and B.BANKNRSOLL is not null then B.HABENTXT "
        "     when :A = 0 or B.BANKNRSOLL is null then B.SOLLTXT "
        "     else substring(B.SOLLTXT || ' ' || coalesce(B.BSTRSOLL, '') from 1 for 120) end, "
        "B.TEXT, case when :A <> 2 and B.SBNR is not null then B.SBETRAG else B.BETRAG end, cast(B.MWST as float), "
        "case when :A = 0 and B.BANKNRHABEN is not null then B.BSTRHABEN "
        "     when :A = 0 and B.BANKNRSOLL is not null then B.BSTRSOLL "
        "     when :A = 0 or B.BANKNRHABEN is null then B.HABENTXT "
        "     else substring(B.HABENTXT || ' ' || coalesce(B.BSTRHABEN, '') from 1 for 120) end, "
        "case when B.SPLITNR is null and B.ARTOP > 0 and B.ARTSOLL = 1 and B.ARTHABEN = 20 "
        "       and (B.ARTOP = B.BNR or exists (select 1 from BUCHUNG F where F.BNR = B.ARTOP and F.ARTOP = B.ARTOP)) then '..' "
        "     when :A = 2 and B.SPLITNR is not null then case when coalesce(B.OPBETRAG, 0) <> 0 then 'OP..' else '..' end "
        "     when :A = 2 then case when B.OPBETRAG is not null then 'OP' else '' end "
        "     when B.SPLITNR is not null then "
        "       case when coalesce(case when B.SBNR is null then B.OPBETRAG else B.SOPBETRAG end, 0) <> 0 "
        "            then case when :A = 1 then 'OP..' else '' end else '..' end "
        "     when :A = 1 and B.OPBETRAG is not null then 'OP' else '' end, "
        "case when :A = 0 then null when :A = 1 and B.SBNR is not null then B.SOPBETRAG else B.OPBETRAG end, B.LBNR "
        "from (select B.*, S.BNR as SBNR, S.BETRAG as SBETRAG, S.OPBETRAG as SOPBETRAG, "
        "  substring(trim(coalesce(KS.KNRSTR, B.KSTRSOLL, B.KSOLL)) || ' ' || coalesce(KS.KBEZ, '') from 1 for 120) as SOLLTXT, "
        "  substring(trim(coalesce(KH.KNRSTR, B.KSTRHABEN, B.KHABEN)) || ' ' || coalesce(KH.KBEZ, '') from 1 for 120) as HABENTXT "
        "  from BUCHUNG B left join SPLITBUCH S on S.BNR = B.BNR and B.SPLITNR is not null "
        "  left join KONTEN KS on KS.ONR = B.ONRSOLL and KS.KNR = B.KSOLL "
        "  left join KONTEN KH on KH.ONR = B.ONRHABEN and KH.KNR = B.KHABEN) B "
        "where B.DATUM >= :D and (:H = -1 or B.ONRSOLL = :H or B.ONRHABEN = :H) "
        "and ((:A = 2 and B.BETRAG <> 0) or (:A <> 2 and ((B.SPLITNR is null and (B.BETRAG <> 0 or (:A = 0 and :H = -1))) "
        "or exists (select 1 from SPLITBUCH S2 where S2.BNR = B.BNR and (S2.BETRAG <> 0 or (:A = 0 and :H = -1)))) "
        "and (:A = 1 or ((B.ARTSOLL = 20 or B.ARTHABEN = 20) and B.LBNR is null)))) order by B.BNR desc");
    // The reference joins the split head by booking number, so only the first part finds it: views
    // 0 and 1 show booking 5 with 90 and leave out booking 6, while view 2 shows 60 and 30. A new
    // rule in the procedure has to be written into the reference too.
    for (int anzeige : {0, 1, 2})
        for (int haus : {-1, 1, 2}) {
            const SqlParams p{{QStringLiteral("H"), haus}, {QStringLiteral("D"), at(3)}, {QStringLiteral("A"), anzeige}};
            const auto got = rows(view, p);
            EXPECT_EQ(got, rows(reference, p)) << "view " << anzeige << ", house " << haus;
            // Two empty results would also be equal, so each combination must return rows.
            EXPECT_FALSE(got.empty());
        }

    // Numbers of a list in its own order. A collective row gives its LBNR, which may equal a
    // booking number, so it is turned negative: collective 1 becomes -1.
    auto bnrs = [&](int haus, int anzeige) {
        QList<int> out;
        for (const auto& r : rows(QStringLiteral("select BNR, BEMERKUNG from GET_LAST_BUCHUNG(:H, :D, :A, 1%1)").arg(minus),
                                  {{QStringLiteral("H"), haus}, {QStringLiteral("D"), at(3)}, {QStringLiteral("A"), anzeige}}))
            out << r[0].toInt() * (r[1].toString() == QLatin1String("SLE") ? -1 : 1);
        return out;
    };
    // Cash view: amount 0 only for all houses; the collective once (negative here),
    // its part not; the split by its first part; bookings ahead of today included.
    const QList<int> expenses{plainExpenseNr, expenseSecond, expenseFirst};
    EXPECT_EQ(bnrs(-1, 0), expenses + QList<int>({futureNr, secondPart - 1, zeroNr, transferNr, receiptNr, -1}));
    EXPECT_EQ(bnrs(1, 0), expenses + QList<int>({secondPart - 1, transferNr, receiptNr, -1}));
    // View 2 lists single bookings: both split parts and the part of the collective appear, the
    // collective itself does not, and the booking with amount 0 is left out.
    EXPECT_EQ(bnrs(1, 2), expenses + QList<int>({collectivePart, secondPart, secondPart - 1, transferNr, receiptNr}));
    // Split parts are marked in every view, the parts of a split expense by ARTOP.
    for (int anzeige : {0, 1, 2}) {
        // Asks for one booking by number, which also reaches split part 6, although the lists of
        // views 0 and 1 leave it out.
        auto mark = [&](int bnr) {
            return value(QStringLiteral("select BEMERKUNG from GET_LAST_BUCHUNG_BNR(:B, :A)"),
                         {{QStringLiteral("B"), bnr}, {QStringLiteral("A"), anzeige}})
                .toString()
                .trimmed();
        };
        EXPECT_EQ(mark(expenseFirst), QStringLiteral("..")) << anzeige;
        EXPECT_EQ(mark(expenseSecond), QStringLiteral("..")) << anzeige;
        // ARTOP -1 names no first part, so there is no mark. QString() equals an empty text, so a
        // NULL remark and a blank one both pass.
        EXPECT_EQ(mark(plainExpenseNr), QString()) << anzeige;
        EXPECT_EQ(mark(secondPart), QStringLiteral("..")) << anzeige;
    }
    // A booking between two banks shows both bank texts in the cash view.
    EXPECT_EQ(value(QStringLiteral("select KSOLLSTR || '|' || KHABENSTR from GET_LAST_BUCHUNG(-1, :D, 0, 1%1) where BNR = :B")
                        .arg(minus),
                    {{QStringLiteral("D"), at(3)}, {QStringLiteral("B"), transferNr}})
                  .toString(),
              QStringLiteral("Giro 7|Giro 8"));

    for (int anzeige : {0, 1, 2}) {
        const auto one = rows(QStringLiteral("select * from GET_LAST_BUCHUNG_BNR(:B, :A)"),
                              {{QStringLiteral("B"), secondPart - 1}, {QStringLiteral("A"), anzeige}});
        const SqlParams p{{QStringLiteral("H"), -1}, {QStringLiteral("D"), at(9)}, {QStringLiteral("A"), anzeige}};
        auto all = rows(reference, p);
        // The reference knows no filter by number, so all other bookings are removed from its
        // result; what is left must equal the single row in every column.
        std::erase_if(all, [&](const QVariantList& r) { return r[0].toInt() != secondPart - 1; });
        EXPECT_EQ(one, all) << "view " << anzeige;
    }

    // The last-20 list: in list order, empty places and unknown numbers skipped.
    QString list;
    // Five places plus 15 unused ones make the 20 arguments. 999 belongs to no booking.
    for (int n : {zeroNr, -1, 999, receiptNr, 1})
        list += QStringLiteral(", %1").arg(n);
    list += QStringLiteral(", -1").repeated(15);
    // All three bookings are dated before 10 March and one has amount 0, yet they are expected: in
    // this mode neither the date nor the amount filters, and the rows follow the list instead of
    // the numbers.
    const auto last20 = rows(QStringLiteral("select BNR, TEXT from GET_LAST_BUCHUNG(1, :D, 1, 0%1)").arg(list), {{QStringLiteral("D"), at(10)}});
    // Stops the test on a wrong count, as the lines below index three rows.
    ASSERT_EQ(last20.size(), 3u);
    EXPECT_EQ(last20[0][0].toInt(), zeroNr);
    EXPECT_EQ(last20[1][0].toInt(), receiptNr);
    EXPECT_EQ(last20[2][0].toInt(), 1);
}
