#include "accounting/tests/AccountingFixture.h"
#include "core/db/Dataset.h"
#include "reports/Journalliste.h"

using namespace domv;
using namespace domv::test;

// The class codes of both tables for every house kind, entry by entry.
TEST(Journalliste, ClassCodesOfBothTablesByHouseKind)
{
    struct Fall {
        int typ, hausArt;
        std::array<int, 13> codes;
    };
    const Fall faelle[] = {
        {2, 0, {1, 2, 1, 1, 1, 1, 4, 3, 6, 7, -1, -1, -1}},  {2, 1, {1, 2, 1, 1, 4, 3, 6, 7, -1, -1, -1, -1, -1}},
        {2, 2, {1, 2, 1, 1, 1, 1, 1, 1, 4, 3, 6, 7, -1}},    {3, 0, {1, 10, 1, 1, 1, 1, 20, 27, 60, 71, 0, 0, 0}},
        {3, 1, {1, 10, 1, 1, 20, 27, 60, 71, 0, 0, 0, 0, 0}}, {3, 2, {1, 10, 1, 1, 1, 1, 1, 1, 20, 27, 60, 71, 0}},
    };
    for (const Fall& f : faelle)
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(Journalliste::klasse(f.typ, f.hausArt, i), f.codes[size_t(i)]) << f.typ << "/" << f.hausArt << " entry " << i;
    EXPECT_EQ(Journalliste::klasse(2, 0, 13), -1);
    EXPECT_EQ(Journalliste::klasse(3, 0, -1), 0);
    for (int k : {6, 7})
        EXPECT_TRUE(Journalliste::debitorKreditor(2, k));
    for (int k : {60, 71})
        EXPECT_TRUE(Journalliste::debitorKreditor(3, k));
    for (int k : {1, 2, 3, 4, -1})
        EXPECT_FALSE(Journalliste::debitorKreditor(2, k));
    for (int k : {2, 3, 6, 7})
        EXPECT_TRUE(Journalliste::habenSaldo(2, k));
    for (int k : {10, 27, 60, 71})
        EXPECT_TRUE(Journalliste::habenSaldo(3, k));
    for (int k : {1, 4, -1})
        EXPECT_FALSE(Journalliste::habenSaldo(2, k));
    EXPECT_FALSE(Journalliste::habenSaldo(3, 20));
}

// The statement: account lists of numbers only, the remark and date conditions
// joined by "where"/"and", the sort line of each list type.
TEST(Journalliste, StatementWithConditionsAndSortLine)
{
    Journalliste::Abfrage a;
    a.listType = 2;
    a.konten = {4000, 4100};
    EXPECT_EQ(Journalliste::sql(a),
              QStringLiteral("select * from journal (:IONR,:KNRVON, :KNRBIS, :DTVON, :DTBIS, :BWDATUM,:KLASSE,:DOPPBU, :BNACHKONTEN)\n"
                             "where (KSOLL IN (4000,4100) or KHABEN IN (4000,4100))\n"
                             "order by DATUM,BNR, BELEGNR"));
    a.listType = 3;
    a.wDatum = true;
    a.wUngleichB = true;
    a.ohneSollstellungen = true;
    EXPECT_EQ(Journalliste::sql(a),
              QStringLiteral("select * from journal (:IONR,:KNRVON, :KNRBIS, :DTVON, :DTBIS, :BWDATUM,:KLASSE,:DOPPBU, :BNACHKONTEN)\n"
                             "where GROUPKNR IN (4000,4100)\n"
                             "and DATUM<>WDATUM\n"
                             "and (BEMERKUNG = '' or BEMERKUNG = 'LEV')\n"
                             "order by GROUPKNR, WDATUM,BNR"));
    a.alleKlassen = true;
    a.ohneSollstellungen = false;
    EXPECT_EQ(Journalliste::sql(a).split(u'\n').at(1), QStringLiteral("where DATUM<>WDATUM"));
    // A long range stays within the server's limit of an IN list.
    a.alleKlassen = false;
    a.wUngleichB = false;
    a.konten.clear();
    for (int k = 0; k < 2500; ++k)
        a.konten << 100000 + k;
    const QString zeile = Journalliste::sql(a).split(u'\n').at(1);
    EXPECT_EQ(zeile.count(QStringLiteral("GROUPKNR IN (")), 3);
    EXPECT_TRUE(zeile.startsWith(QStringLiteral("where (GROUPKNR IN (100000,")));
}

// The footer: S 119,00 (US 19,00) and H 238,00 (UH 38,00).
TEST(Journalliste, FooterOfACreditBalanceAndADebitBalanceClass)
{
    const Journalliste::Summen s{119, 238, 19, 38};
    const Journalliste::Fuss haben = Journalliste::fuss(s, true, true, QStringLiteral("€"));
    EXPECT_EQ(haben.sumS, QStringLiteral("100,00 €"));
    EXPECT_EQ(haben.sumH, QStringLiteral("200,00 €"));
    EXPECT_EQ(haben.saldoNetto, QStringLiteral("100,00 €"));
    EXPECT_EQ(haben.sumSMwst, QStringLiteral("19,00 €"));
    EXPECT_EQ(haben.sumHMwst, QStringLiteral("38,00 €"));
    EXPECT_EQ(haben.saldoUst, QStringLiteral("19,00 €"));
    EXPECT_EQ(haben.sumSBrutto, QStringLiteral("119,00 €"));
    EXPECT_EQ(haben.sumHBrutto, QStringLiteral("238,00 €"));
    EXPECT_EQ(haben.saldoBrutto, QStringLiteral("119,00 €"));
    const Journalliste::Fuss soll = Journalliste::fuss(s, true, false, QStringLiteral("€"));
    EXPECT_EQ(soll.saldoNetto, QStringLiteral("-100,00 €"));
    EXPECT_EQ(soll.saldoUst, QStringLiteral("-19,00 €"));
    EXPECT_EQ(soll.saldoBrutto, QStringLiteral("-119,00 €"));
    EXPECT_DOUBLE_EQ(soll.saldo, -119);
    // The simple view: its one sum is the balance, its VAT in the credit column.
    const Journalliste::Fuss einfach = Journalliste::fuss({119, 0, 19, 0}, false, false, QStringLiteral("€"));
    EXPECT_EQ(einfach.saldoNetto, QStringLiteral("119,00 €"));
    EXPECT_EQ(einfach.sumH, QStringLiteral("19,00 €"));
    // Equal sides give 0,00, never "-0,00".
    EXPECT_EQ(Journalliste::fuss({50, 50, 0, 0}, true, true, QStringLiteral("€")).saldoNetto, QStringLiteral("0,00 €"));
}

// The procedure JOURNAL on a small house: both sides, the signs of the simple
// rows, debtors and creditors, the rows by account.
class JournalProzedur : public AccountingTest {
protected:
    int refund = 0, ein1 = 0, ein2 = 0, soll = 0, zahlung = 0, lev = 0, rechnung = 0, bezahlt = 0;
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        const QDate m(2026, 3, 10);
        refund = buchung(1, 5000, 1, 1800, 119, m, QStringLiteral("Erstattung"));
        ein1 = buchung(1, 1800, 1, 5000, 119, m.addDays(1), QStringLiteral("Einnahme 1"));
        ein2 = buchung(1, 1800, 1, 5000, 119, m.addDays(2), QStringLiteral("Einnahme 2"));
        db().execute(QStringLiteral("update BUCHUNG set MWST = 19"));
        soll = buchung(1, 100100, 1, 5000, 500, QDate(2026, 5, 1), QStringLiteral("Miete Mai"));
        db().execute(QStringLiteral("update BUCHUNG set OPNR = BNR, OPBETRAG = 0 where BNR = :B"), {{QStringLiteral("B"), soll}});
        zahlung = buchung(1, 1800, 1, 100100, 300, QDate(2026, 5, 3), QStringLiteral("Zahlung"));
        lev = buchung(1, 1800, 1, 100100, 200, QDate(2026, 5, 4), QStringLiteral("Lastschrift"));
        db().execute(QStringLiteral("update BUCHUNG set LBNR = 77 where BNR = :B"), {{QStringLiteral("B"), lev}});
        rechnung = buchung(1, 4000, 0, 70001, 238, QDate(2026, 6, 1), QStringLiteral("Elektro"));
        db().execute(QStringLiteral("update BUCHUNG set OPNR = BNR, OPBETRAG = 0, MWST = 19 where BNR = :B"),
                     {{QStringLiteral("B"), rechnung}});
        bezahlt = buchung(0, 70001, 1, 1800, 238, QDate(2026, 6, 5), QStringLiteral("Elektro bezahlt"));
        db().commitRetaining();
    }
    struct Zeile {
        int bnr, groupknr;
        QVariant s, h, us, uh;
        QString bemerkung;
    };
    std::vector<Zeile> lesen(int von, int bis, int klasse, bool doppelt, bool nachKonten,
                             const QDate& dv = QDate(2026, 1, 1), const QDate& db_ = QDate(2026, 12, 31))
    {
        Query q(db(), QStringLiteral("select BNR, GROUPKNR, BETRAGS, BETRAGH, USTSOLL, USTHABEN, BEMERKUNG from JOURNAL(1, :V, :B, "
                                     ":DV, :DB, 'N', :K, :D, :N) order by DATUM, BNR, GROUPKNR"));
        q.bind({{QStringLiteral("V"), von}, {QStringLiteral("B"), bis}, {QStringLiteral("DV"), dv}, {QStringLiteral("DB"), db_},
                {QStringLiteral("K"), klasse}, {QStringLiteral("D"), doppelt ? QStringLiteral("J") : QStringLiteral("N")},
                {QStringLiteral("N"), nachKonten ? QStringLiteral("J") : QStringLiteral("N")}});
        q.exec();
        std::vector<Zeile> r;
        while (q.next())
            r.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2), q.value(3), q.value(4), q.value(5),
                         q.value(6).toString().trimmed()});
        return r;
    }
};

TEST_F(JournalProzedur, DoubleEntryRowsCarryTheAmountOnTheSideOfTheRange)
{
    const auto z = lesen(5000, 5000, 2, true, false, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0].bnr, refund);
    EXPECT_DOUBLE_EQ(z[0].s.toDouble(), 119);
    EXPECT_TRUE(z[0].h.isNull());
    EXPECT_DOUBLE_EQ(z[0].us.toDouble(), 19);
    EXPECT_EQ(z[1].bnr, ein1);
    EXPECT_TRUE(z[1].s.isNull());
    EXPECT_DOUBLE_EQ(z[1].h.toDouble(), 119);
    EXPECT_DOUBLE_EQ(z[1].uh.toDouble(), 19);
    EXPECT_EQ(z[1].groupknr, 5000);
    // The expense class does not see the income account; every class sees both sides.
    EXPECT_TRUE(lesen(5000, 5000, 1, true, false).empty());
    const auto alle = lesen(1800, 5000, -1, true, false, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(alle.size(), 3u);
    EXPECT_DOUBLE_EQ(alle[1].s.toDouble(), 119);
    EXPECT_DOUBLE_EQ(alle[1].h.toDouble(), 119);
}

TEST_F(JournalProzedur, SimpleRowsAreSignedByTheClassBalance)
{
    // Income: credit less debit.
    const auto ein = lesen(5000, 5000, 2, false, false, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(ein.size(), 3u);
    EXPECT_DOUBLE_EQ(ein[0].s.toDouble(), -119);
    EXPECT_DOUBLE_EQ(ein[0].us.toDouble(), -19);
    EXPECT_DOUBLE_EQ(ein[1].s.toDouble(), 119);
    EXPECT_TRUE(ein[1].h.isNull());
    // Stock assets (the bank): debit less credit.
    const auto bank = lesen(1800, 1800, 4, false, false, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(bank.size(), 3u);
    EXPECT_DOUBLE_EQ(bank[0].s.toDouble(), -119);
    EXPECT_DOUBLE_EQ(bank[2].s.toDouble(), 119);
}

TEST_F(JournalProzedur, DebtorsAndCreditorsListDebitPositionsAndPayments)
{
    const auto deb = lesen(100000, 199999, 6, true, false);
    ASSERT_EQ(deb.size(), 3u);
    EXPECT_EQ(deb[0].bnr, soll);
    EXPECT_EQ(deb[0].bemerkung, QStringLiteral("OP"));
    EXPECT_DOUBLE_EQ(deb[0].s.toDouble(), 500);
    EXPECT_TRUE(deb[0].h.isNull());
    EXPECT_EQ(deb[1].bemerkung, QString());
    EXPECT_DOUBLE_EQ(deb[1].h.toDouble(), 300);
    EXPECT_EQ(deb[2].bemerkung, QStringLiteral("LEV"));
    EXPECT_DOUBLE_EQ(deb[2].h.toDouble(), 200);
    // The creditor's account lives in house 0; the invoice is its debit position.
    const auto kred = lesen(70000, 79999, 71, true, true);
    ASSERT_EQ(kred.size(), 2u);
    EXPECT_EQ(kred[0].bnr, rechnung);
    EXPECT_EQ(kred[0].groupknr, 70001);
    EXPECT_DOUBLE_EQ(kred[0].s.toDouble(), 238);
    EXPECT_DOUBLE_EQ(kred[0].us.toDouble(), 38);
    EXPECT_EQ(kred[1].bnr, bezahlt);
    EXPECT_DOUBLE_EQ(kred[1].h.toDouble(), 238);
}

TEST_F(JournalProzedur, ByAccountsEverySideOfTheRangeIsARow)
{
    const auto z = lesen(1800, 5000, 0, true, true, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(z.size(), 6u);
    for (const Zeile& r : z) {
        EXPECT_TRUE(r.groupknr == 1800 || r.groupknr == 5000);
        EXPECT_NE(r.s.isNull(), r.h.isNull()) << r.bnr;
    }
    // Income only: one row per posting, grouped under 5000.
    const auto ein = lesen(5000, 5000, 10, true, true, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(ein.size(), 3u);
    // The period by value date.
    db().execute(QStringLiteral("update BUCHUNG set WDATUM = '2026-04-02' where BNR = :B"), {{QStringLiteral("B"), ein1}});
    const QVariant n = value(QStringLiteral("select count(*) from JOURNAL(1, 5000, 5000, '2026-04-01', '2026-04-30', 'J', 2, 'J', 'N')"));
    EXPECT_EQ(n.toInt(), 1);
}
