/*
 * Runs the database routines of TVars against freshly built databases and compares return values
 * and stored rows. The first fixture seeds bank accounts, houses and payees for the transfer
 * orders, the second houses and accounts for the lookups; the remaining tests set up their own
 * data for report currency and phone numbers. A test of an order reads the row back through the
 * current generator value, so that read must come before the next order is written. One test also
 * swaps the globals Vars and SEPAFormat and has to put them back.
 */
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"
#include "core/tests/SchemaFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace domv;

namespace {

// Houses need their 99 share columns.
void insertObjekt(Database& db, int onr, const SqlParams& values)
{
    // Column list and parameter list grow from the same keys, so each column meets its own
    // parameter. The values must not contain ONR or a GA column, which are added here and would
    // then be named twice.
    QString cols = QStringLiteral("ONR"), params = QStringLiteral(":ONR");
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols += u',' + it.key();
        params += QStringLiteral(",:") + it.key();
    }
    for (int i = 1; i <= 99; ++i) {
        cols += QStringLiteral(",GA%1").arg(i);
        params += QStringLiteral(",0");
    }
    // Works on a copy, as the caller's values are const and lack the house number.
    SqlParams p = values;
    p.insert(QStringLiteral("ONR"), onr);
    db.execute(QStringLiteral("insert into OBJEKTE (%1) values (%2)").arg(cols, params), p);
}

// Seeds the cases that the order tests tell apart. Houses 1 and 2 have the same two paying
// accounts and differ in BSONST (2 and 0); house 3 has no paying account. The payees are tenants
// (1001xx to 1004xx), the owner 200100 and the contact 70001, with bank data that is complete
// except for tenants 100300 and 100400.
class TransferOrder : public ::testing::Test {
protected:
    test::TemplateDatabase tmp;
    // Refers into tmp, so tmp must stay declared before it: members are initialised in the order
    // of their declaration.
    Database& db = tmp.db();
    // A fixed day is passed to the routine, so the stored date can be compared whatever day the
    // tests run.
    const QDate today{ 2012, 5, 14 };

    void SetUp() override
    {
        const QString bank = QStringLiteral(
            "insert into BANKEN (NR, INHABER, KONTO, BLZ, BEZEICHNUNG, BIC, IBAN) values (:NR, :I, :K, :B, :BEZ, :BIC, :IBAN)");
        db.execute(bank, { { "NR", 1 }, { "I", "WEG Lindenweg" }, { "K", "532013000" }, { "B", "37040044" },
                           { "BEZ", "Commerzbank" }, { "BIC", "COBADEFFXXX" }, { "IBAN", "DE89370400440532013000" } });
        db.execute(bank, { { "NR", 2 }, { "I", "Hausverwaltung Rücklage" }, { "K", "137075030" }, { "B", "50010517" },
                           { "BEZ", "ING-DiBa" }, { "BIC", "INGDDEFFXXX" }, { "IBAN", "DE02500105170137075030" } });
        insertObjekt(db, 1, { { "BSONST", 2 }, { "LEVBANKNR", 1 }, { "LEVBANKNR2", 2 } });
        insertObjekt(db, 2, { { "BSONST", 0 }, { "LEVBANKNR", 1 }, { "LEVBANKNR2", 2 } });
        insertObjekt(db, 3, { { "BSONST", 0 } }); // no paying account

        const QString tenant = QStringLiteral(
            "insert into BEWOHNER (ONR, KNR, BKONTOINH, BNAME, BVNAME, BBANK, BBLZ, BKONTO, BBIC, BIBAN) "
            "values (:ONR, :KNR, :INH, :NAME, :VNAME, :BANK, :BLZ, :KONTO, :BIC, :IBAN)");
        // Complete bank data that a tenant gets unless its own values say otherwise.
        const SqlParams full{ { "BANK", "Postbank" }, { "BLZ", "10010010" }, { "KONTO", "123456" },
                              { "BIC", "PBNKDEFF" }, { "IBAN", "DE21100100100000123456" } };
        // Fills in only the keys that are absent. A key given as empty or null counts as present
        // and stays so, which is how tenant 100300 ends up without a bank name and 100400 without
        // account number and bank code.
        auto with = [&full](SqlParams p) {
            for (auto it = full.begin(); it != full.end(); ++it)
                if (!p.contains(it.key()))
                    p.insert(it.key(), it.value());
            return p;
        };
        // The same tenant number exists in both houses, so an order has to find its payee by house
        // and account together.
        for (const int onr : { 1, 2 })
            db.execute(tenant, with({ { "ONR", onr }, { "KNR", 100100 }, { "INH", QVariant() }, { "NAME", "Müller" },
                                      { "VNAME", "Hans" } }));
        // Holder and tenant name differ here on purpose, to show which of the two becomes the
        // payee.
        db.execute(tenant, with({ { "ONR", 1 }, { "KNR", 100200 }, { "INH", "Erika Muster" }, { "NAME", "Muster" },
                                  { "VNAME", "Max" } }));
        db.execute(tenant, with({ { "ONR", 1 }, { "KNR", 100300 }, { "INH", "Ohne Bank" }, { "NAME", "X" },
                                  { "VNAME", "Y" }, { "BANK", "" } }));
        db.execute(tenant, with({ { "ONR", 1 }, { "KNR", 100400 }, { "INH", "Nur SEPA" }, { "NAME", "X" },
                                  { "VNAME", "Y" }, { "BLZ", QVariant() }, { "KONTO", QVariant() } }));
        // An owner's bank data is reached in two steps: the account in the house gives the address
        // number 5, and that row in EIGADR holds the bank data.
        db.execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, EIGNR) values (1, 200100, 5)"));
        db.execute(QStringLiteral("insert into EIGADR (EIGNR, EKONTOINH, ENAME, EVNAME, EBANK, EBLZ, EKONTO, EBIC, EIBAN) "
                                  "values (5, '', 'Schulz', 'Anna', 'Sparkasse', '37050198', '1234', 'COLSDE33', "
                                  "'DE29370501980000001234')"));
        db.execute(QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR, NAME, KONTOINH, BANK, BLZ, KONTO, BIC, IBAN) "
                                  "values (70001, 70001, :NAME, NULL, 'Sparkasse', '37050198', '99', "
                                  "'COLSDE33', 'DE55370501980000000099')"),
                   { { "NAME", QStringLiteral("Stadtwerke Köln") } });
        // Commits the seed data, so that a rollback in a test takes back only what the test itself
        // wrote.
        db.commitRetaining();
    }

    // Reads the last number drawn without drawing one. Right after a successful order this is the
    // ANR of its row. A generator stands outside transactions, so a rollback does not set it back.
    qint64 generator() { return db.scalar(QStringLiteral("select gen_id(AUFTRAG_ANR_GEN, 0) from rdb$database")).toLongLong(); }
    int orders() { return db.scalar(QStringLiteral("select count(*) from AUFTRAG")).toInt(); }
    // The defaults describe a SEPA order of 100,00 without an open item, so a test names only what
    // matters to it.
    bool order(int onr, int knr, bool sepa = true, int op = 0, double amount = 100.0,
               const QString& purpose = QStringLiteral("Guthaben 2011"))
    {
        return TVars::AuftragAnlegen(onr, knr, amount, purpose, op, QStringLiteral("€"), sepa, db, today);
    }
    // Returns the whole order row by column name, or an empty map if there is no such order. A
    // misspelt column also reads as an empty value, so the names in the tests must match the
    // table.
    QVariantMap row(qint64 anr)
    {
        Query q(db, QStringLiteral("select * from AUFTRAG where ANR=:ANR"));
        q.bind(QStringLiteral("ANR"), anr);
        q.exec();
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                m.insert(q.columnName(i), q.value(i));
        return m;
    }
};

} // namespace

TEST_F(TransferOrder, WritesTheOrderRow)
{
    ASSERT_TRUE(order(2, 100100, true, 4711, -12.5, QStringLiteral("Nebenkostenabrechnung 2011 Guthaben Wohnung 3")));
    const QVariantMap r = row(generator());
    // Without this stop a missing row would show up as a long list of failed comparisons.
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r["DATUM"].toDate(), today);
    EXPECT_EQ(r["AGEBER"].toString(), QStringLiteral("WEG Lindenweg"));
    EXPECT_EQ(r["AGEBERKONTO"].toString(), QStringLiteral("532013000"));
    EXPECT_EQ(r["AGEBERBLZ"].toString(), QStringLiteral("37040044"));
    EXPECT_EQ(r["AGEBERBANK"].toString(), QStringLiteral("Commerzbank"));
    EXPECT_EQ(r["AGEBERBIC"].toString(), QStringLiteral("COBADEFFXXX"));
    EXPECT_EQ(r["AGEBERIBAN"].toString(), QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(r["BANKNR"].toInt(), 1);
    EXPECT_EQ(r["WSYMBOL"].toString(), QStringLiteral("€"));
    EXPECT_EQ(r["EMPFBANK"].toString(), QStringLiteral("Postbank"));
    EXPECT_EQ(r["EMPFBLZ"].toString(), QStringLiteral("10010010"));
    EXPECT_EQ(r["EMPFKONTO"].toString(), QStringLiteral("123456"));
    EXPECT_EQ(r["EMPFBIC"].toString(), QStringLiteral("PBNKDEFF"));
    EXPECT_EQ(r["EMPFIBAN"].toString(), QStringLiteral("DE21100100100000123456"));
    // A negative amount is stored with its sign.
    EXPECT_DOUBLE_EQ(r["BETRAG"].toDouble(), -12.5);
    // The purpose is cut hard after 27 characters, so the space after 2011 is kept at the end.
    EXPECT_EQ(r["VZWECK1"].toString(), QStringLiteral("Nebenkostenabrechnung 2011 ")); // 27 characters
    EXPECT_EQ(r["AART"].toInt(), 1);
    EXPECT_EQ(r["ONR"].toInt(), 2);
    EXPECT_EQ(r["KNR"].toInt(), 100100);
    EXPECT_EQ(r["OP"].toInt(), 4711);
    EXPECT_EQ(r["DRUCKEN"].toString(), QStringLiteral("J"));

    // The same order with open item 0: the column must become null, as 0 stands for no item.
    ASSERT_TRUE(order(2, 100100, true, 0));
    EXPECT_TRUE(row(generator())["OP"].isNull()); // no open item
}

// Of these four cases only the owner's account in house 1, whose BSONST is 2, is paid from the
// second account. The tenant and the contact of that same house, and the tenant of house 2, use
// the first.
TEST_F(TransferOrder, PayingAccountByHouseKindAndAccount)
{
    struct Case { int onr, knr, bankNr; };
    const Case cases[] = { { 1, 200100, 2 }, { 1, 100100, 1 }, { 2, 100100, 1 }, { 1, 70001, 1 } };
    for (const Case& c : cases) {
        ASSERT_TRUE(order(c.onr, c.knr)) << c.onr << "/" << c.knr;
        const QVariantMap r = row(generator());
        EXPECT_EQ(r["BANKNR"].toInt(), c.bankNr) << c.onr << "/" << c.knr;
        // The holder is checked along with the number, so both must come from the same row of
        // BANKEN.
        EXPECT_EQ(r["AGEBER"].toString(), c.bankNr == 2 ? QStringLiteral("Hausverwaltung Rücklage")
                                                        : QStringLiteral("WEG Lindenweg"));
    }
}

// This overload is told the paying account (2) and the payee's account (70001), so the house needs
// no account of its own. House and account 4500 are then just what the order is filed under, while
// payee and IBAN come from 70001.
TEST_F(TransferOrder, GivenPayingAccountAndPayeeAccount)
{
    // House 3 has no paying account of its own; the order is filed under the expense account 4500.
    ASSERT_TRUE(TVars::AuftragAnlegen(3, 4500, 80.0, QStringLiteral("Verwaltervergütung Mai"), 12, 2, 70001,
                                      QStringLiteral("CHF"), true, db, today));
    const QVariantMap r = row(generator());
    EXPECT_EQ(r["BANKNR"].toInt(), 2);
    EXPECT_EQ(r["AGEBER"].toString(), QStringLiteral("Hausverwaltung Rücklage"));
    EXPECT_EQ(r["EMPF"].toString(), QStringLiteral("Stadtwerke Köln"));
    EXPECT_EQ(r["EMPFIBAN"].toString(), QStringLiteral("DE55370501980000000099"));
    EXPECT_EQ(r["ONR"].toInt(), 3);
    EXPECT_EQ(r["KNR"].toInt(), 4500);
    EXPECT_EQ(r["OP"].toInt(), 12);
    EXPECT_EQ(r["WSYMBOL"].toString(), QStringLiteral("CHF"));

    // A paying account that does not exist: no order, no number drawn.
    const qint64 before = generator();
    const int count = orders();
    // An unknown paying account passed in gives false, whereas a house without one raises DbError,
    // as a test further down shows.
    EXPECT_FALSE(TVars::AuftragAnlegen(3, 4500, 80.0, QStringLiteral("x"), 0, 99, 70001, QStringLiteral("€"), true, db, today));
    EXPECT_EQ(orders(), count);
    EXPECT_EQ(generator(), before);
}

// Tenant 100200 has a holder, who wins over the name Muster Max. The others have none, stored as
// null for 100100 and 70001 and as an empty text for 200100; both lead to the name, surname first.
TEST_F(TransferOrder, PayeeIsTheHolderElseTheName)
{
    struct Case { int knr; const char* empf; };
    const Case cases[] = {
        { 100200, "Erika Muster" }, { 100100, "Müller Hans" }, { 200100, "Schulz Anna" }, { 70001, "Stadtwerke Köln" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(order(1, c.knr)) << c.knr;
        EXPECT_EQ(row(generator())["EMPF"].toString(), QString::fromUtf8(c.empf)) << c.knr;
    }
}

TEST_F(TransferOrder, IncompleteBankDataWritesNothingAndDrawsNoNumber)
{
    ASSERT_TRUE(order(1, 100100));
    const qint64 first = generator();
    ASSERT_TRUE(order(1, 100200));
    // Also shows that the generator matches the order count step by step, on which the checks in
    // the loop below rely.
    EXPECT_EQ(generator(), first + 1); // consecutive numbers
    EXPECT_EQ(orders(), 2);

    // Tenant 100300 fails in both formats for want of a bank name; 100400 has IBAN and BIC but no
    // account number and bank code, so the format decides.
    struct Case { int knr; bool sepa; bool stored; };
    const Case cases[] = {
        { 100300, true, false },  // SEPA recipient with IBAN and BIC but no bank name
        { 100300, false, false },
        { 100400, true, true },   // SEPA needs no account number and bank code
        { 100400, false, false },
        { 100999, true, false },  // no such tenant
        { 200999, true, false },  // no such owner
        { 79999, false, false },  // no such contact
    };
    for (const Case& c : cases) {
        // Taken anew for each case, because the one order that is stored moves both the generator
        // and the count.
        const qint64 before = generator();
        const int rows = orders();
        EXPECT_EQ(order(1, c.knr, c.sepa), c.stored) << c.knr << " " << c.sepa;
        EXPECT_EQ(generator(), before + (c.stored ? 1 : 0)) << c.knr;
        EXPECT_EQ(orders(), rows + (c.stored ? 1 : 0)) << c.knr;
    }
}

// House 3 exists but has no paying account, house 99 does not exist at all; both end in the same
// error and leave no order.
TEST_F(TransferOrder, HouseWithoutPayingAccountIsAnError)
{
    EXPECT_THROW(order(3, 100100), DbError);
    EXPECT_THROW(order(99, 100100), DbError);
    EXPECT_EQ(orders(), 0);
}

// The order is written but not committed by the routine: the caller's rollback removes it. A
// caller that wants to keep it must commit.
TEST_F(TransferOrder, CallerDecidesAboutTheUnitOfWork)
{
    ASSERT_TRUE(order(1, 100100));
    db.rollbackRetaining();
    EXPECT_EQ(orders(), 0);
}

TEST_F(TransferOrder, OverloadWithoutCurrencyReadsTheGlobalState)
{
    // Both globals are remembered, since other tests in the same process use them too.
    TVars* const saved = Vars;
    const bool savedSepa = SEPAFormat;
    // Without the global object there is no currency to read; the routine must throw before it
    // writes an order.
    Vars = nullptr;
    EXPECT_THROW(TVars::AuftragAnlegen(2, 100100, 10.0, QStringLiteral("x"), 0, db, today), std::logic_error);
    EXPECT_EQ(orders(), 0);

    TVars vars;
    Vars = &vars;
    vars.Geldsymbol = QStringLiteral("sFr");
    SEPAFormat = true;
    // The result is kept and checked only after the globals are restored. A failing ASSERT leaves
    // the function at once, and Vars would then still point to the local vars.
    const bool ok = TVars::AuftragAnlegen(2, 100100, 10.0, QStringLiteral("x"), 0, db, today);
    Vars = saved;
    SEPAFormat = savedSepa;
    ASSERT_TRUE(ok);
    EXPECT_EQ(row(generator())["WSYMBOL"].toString(), QStringLiteral("sFr"));
}

// ---- Account and house lookups, settlement period ----------------------------

namespace {

// House 1 has a settlement period, house 12 has none. Accounts under house number 0 are shared by
// the houses: 4000 exists in house 1 and as shared account with different classes (3 and 9), 6000
// only as shared one, and 4711 nowhere.
class Lookups : public ::testing::Test {
protected:
    test::TemplateDatabase tmp;
    Database& db = tmp.db();
    void SetUp() override
    {
        insertObjekt(db, 1, { { "ART", "WEG" }, { "OBEZ", "Lindenweg" }, { "OSTRASSE", "Lindenweg 3" },
                              { "OPLZORT", "50667 Köln" }, { "BSONST", 1 }, { "BKVON", QDate(2011, 7, 1) },
                              { "BKBIS", QDate(2012, 6, 30) } });
        insertObjekt(db, 12, { { "ART", "MV" }, { "OBEZ", "Am Markt" }, { "OSTRASSE", "Markt 1" },
                               { "OPLZORT", "Bonn" }, { "BSONST", 2 } });
        const QString konto = QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KKLASSE, USTVOR, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                             "values (:ONR, :KNR, :KBEZ, :KK, :UST, 0, 0, 0)");
        db.execute(konto, { { "ONR", 1 }, { "KNR", 4000 }, { "KBEZ", "Mieteinnahmen" }, { "KK", 3 }, { "UST", 19.0 } });
        db.execute(konto, { { "ONR", 0 }, { "KNR", 4000 }, { "KBEZ", "Vorlage" }, { "KK", 9 }, { "UST", 0.0 } });
        db.execute(konto, { { "ONR", 0 }, { "KNR", 6000 }, { "KBEZ", "Nur gemeinsam" }, { "KK", 7 }, { "UST", 7.0 } });
    }
};

}

TEST_F(Lookups, AccountNameAndClass)
{
    EXPECT_EQ(TVars::GetKontoBez(1, 4000, db), QStringLiteral("Mieteinnahmen"));
    EXPECT_EQ(TVars::GetKontoBez(1, 4711, db), QString());
    // Starts at a value no account here has, so the check shows that the lookup really wrote the
    // tax rate.
    double ust = -1;
    EXPECT_EQ(TVars::GetKontoKlasse(1, 4000, ust, db), 3);
    EXPECT_DOUBLE_EQ(ust, 19.0);
    // A missing account gives class 0 and also resets the rate, which still held 19 from the call
    // before.
    EXPECT_EQ(TVars::GetKontoKlasse(1, 4711, ust, db), 0);
    EXPECT_DOUBLE_EQ(ust, 0.0);
    EXPECT_EQ(TVars::GetKontoKlasseDef(1, 4000, db), 3); // the house's own account first
    EXPECT_EQ(TVars::GetKontoKlasseDef(1, 6000, db), 7); // else the shared one
    EXPECT_EQ(TVars::GetKontoKlasseDef(1, 4711, db), 0);
}

// The lookups keep their statement prepared with the connection: it reads what
// was changed since, and it is prepared anew after the connection was reopened.
TEST_F(Lookups, PreparedLookupsFollowChangesAndReconnects)
{
    // This first call runs the lookup before the change, so the later one must not return a
    // remembered result.
    EXPECT_EQ(TVars::GetKontoBez(1, 4000, db), QStringLiteral("Mieteinnahmen"));
    db.execute(QStringLiteral("update KONTEN set KBEZ='Mieten' where ONR=1 and KNR=4000"));
    db.execute(QStringLiteral("update OBJEKTE set BSONST=0 where ONR=1"));
    // Needed for the second half: changes that were not committed would be lost when the
    // connection is closed.
    db.commitRetaining();
    EXPECT_EQ(TVars::GetKontoBez(1, 4000, db), QStringLiteral("Mieten"));
    EXPECT_EQ(TVars::GetObjektArt(1, db), 0);
    // The path is copied before closing and used to reopen the same database file.
    const QString path = db.path();
    db.close();
    db.open(path);
    EXPECT_EQ(TVars::GetKontoBez(1, 4000, db), QStringLiteral("Mieten"));
    EXPECT_EQ(TVars::GetKontoKlasseDef(1, 6000, db), 7);
    EXPECT_EQ(TVars::GetObjektArt(12, db), 2);
    EXPECT_EQ(TVars::ObjektText(12, true, db), QStringLiteral("Am Markt Markt 1, Bonn"));
    // The same statement text must give the very same object, not just an equal one; hence the
    // comparison of addresses.
    EXPECT_EQ(&db.prepared(QStringLiteral("select 1 from rdb$database")), &db.prepared(QStringLiteral("select 1 from rdb$database")));
}

// With false the text begins with the house's kind and its number padded to three digits, "WEG
// 001->"; with true it begins with the name. An unknown house gives kind 0 and an empty text
// rather than an error.
TEST_F(Lookups, HouseKindAndText)
{
    EXPECT_EQ(TVars::GetObjektArt(1, db), 1);
    EXPECT_EQ(TVars::GetObjektArt(12, db), 2);
    EXPECT_EQ(TVars::GetObjektArt(99, db), 0);
    EXPECT_EQ(TVars::ObjektText(1, false, db), QStringLiteral("WEG 001->Lindenweg Lindenweg 3, 50667 Köln"));
    EXPECT_EQ(TVars::ObjektText(12, true, db), QStringLiteral("Am Markt Markt 1, Bonn"));
    EXPECT_EQ(TVars::ObjektText(99, false, db), QString());
}

// The period comes from BKVON and BKBIS of the house, both as text and as dates.
TEST_F(Lookups, SettlementPeriodOfTheHouse)
{
    QString von, bis;
    QDate dv, db2;
    TVars::PeriodToDates(4, 8, 1, von, bis, dv, db2, {}, {}, &db);
    EXPECT_EQ(von, QStringLiteral("01.07.2011"));
    EXPECT_EQ(bis, QStringLiteral("30.06.2012"));
    EXPECT_EQ(dv, QDate(2011, 7, 1));
    EXPECT_EQ(db2, QDate(2012, 6, 30));
    // Uses the same variables again, which still hold the values of house 1; that they end up
    // empty shows that the routine clears them.
    TVars::PeriodToDates(4, 8, 12, von, bis, dv, db2, {}, {}, &db); // no settlement period
    EXPECT_TRUE(von.isEmpty());
    EXPECT_FALSE(dv.isValid());
}

// ---- Currency in the report layouts ------------------------------------------

TEST(ReportCurrency, ReplacesTheMoneyFormatInEveryLayout)
{
    // An empty database is enough here; the upgrade below creates the table QRREPORT that the
    // layouts are written to.
    test::TempDatabase tmp;
    Database& db = tmp.db();
    schema::upgradeReportDatabase(db);
    const QString ins = QStringLiteral("insert into QRREPORT (NR, TYP, NAME, REPORT) values (:NR, 'TKontoAuszugDlg', :NAME, :R)");
    db.execute(ins, { { "NR", 1 }, { "NAME", "Kontoauszug" },
                      { "R", "a: '#,##0.00 DM' b: '#,##0.00 dm' c: '#,##0.00 DMark' d: '0.00 DM'" } });
    db.execute(ins, { { "NR", 2 }, { "NAME", "Ohne Beträge" }, { "R", "nichts" } });
    db.commitRetaining();

    QStringList labels;
    TVars::UpdateReportCurrency(QStringLiteral("DM"), QStringLiteral("€"),
                                [&labels](const QString& text) { labels << text; }, db);
    // What is searched for is the whole format '#,##0.00 DM', regardless of case. It is replaced
    // even inside a longer word, so DMark becomes €ark, while '0.00 DM' without the leading part
    // stays as it was.
    EXPECT_EQ(db.scalar(QStringLiteral("select REPORT from QRREPORT where NR=1")).toString(),
              QStringLiteral("a: '#,##0.00 €' b: '#,##0.00 €' c: '#,##0.00 €ark' d: '0.00 DM'"));
    EXPECT_EQ(db.scalar(QStringLiteral("select REPORT from QRREPORT where NR=2")).toString(), QStringLiteral("nichts"));
    // Two layouts and one closing empty text make three calls. Layout 2 is reported as well,
    // although nothing in it changes.
    ASSERT_EQ(labels.size(), 3); // one per layout, then hidden
    EXPECT_EQ(labels[0], QStringLiteral("Aktualisiere Währung € in Bericht:\r\rKontoauszug"));
    EXPECT_TRUE(labels.last().isEmpty());
    // If the routine had left its changes uncommitted, this rollback would bring DM back and the
    // next check would fail.
    db.rollbackRetaining(); // committed by the routine
    EXPECT_TRUE(db.scalar(QStringLiteral("select REPORT from QRREPORT where NR=1")).toString().contains(u'€'));
}

TEST(PhoneIndex, OneRowPerAddressWithItsNormalisedNumbers)
{
    test::TemplateDatabase tmp;
    Database& db = tmp.db();
    // The column is spliced into the statement because a column name cannot be bound as a
    // parameter. Each row adds three entries, so a list of exactly three also proves that there is
    // one row for the key.
    auto nummern = [&db](const QString& spalte, int key) {
        Query q(db, QStringLiteral("select TEL1, TEL2, TEL3 from TAPITEL where ") + spalte + QStringLiteral(" = :K"));
        q.bind(QStringLiteral("K"), key);
        q.exec();
        QList<qint64> n;
        while (q.next())
            n << qint64(q.value(0).toDouble()) << qint64(q.value(1).toDouble()) << qint64(q.value(2).toDouble());
        return n;
    };
    // Keeps the digits alone and stores them as a number, which drops leading zeros: "+49 (711)
    // 12-34" becomes 497111234 and "0711 5678" becomes 7115678. An empty number is stored as 0.
    TVars::SavePhoneNumbers(7, QStringLiteral("LIEFID"), QStringLiteral("+49 (711) 12-34"), QStringLiteral("0711 5678"), QString(), db);
    EXPECT_EQ(nummern(QStringLiteral("LIEFID"), 7), (QList<qint64>{497111234, 7115678, 0}));
    // Saving again updates the same row; the same number under another kind is another row.
    TVars::SavePhoneNumbers(7, QStringLiteral("LIEFID"), QString(), QString(), QString(), db);
    // Key 7 is used again under EID. The prefix 0049 loses its zeros and so gives the same digits
    // as +49 would.
    TVars::SavePhoneNumbers(7, QStringLiteral("EID"), QStringLiteral("0049 711 1"), QString(), QString(), db);
    EXPECT_EQ(nummern(QStringLiteral("LIEFID"), 7), (QList<qint64>{0, 0, 0}));
    EXPECT_EQ(nummern(QStringLiteral("EID"), 7), (QList<qint64>{497111, 0, 0}));
    // Three saves, two rows: the second save for LIEFID went into the row that was there.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from TAPITEL")).toInt(), 2);
    // The kind is given as a column name, and a text that is not one of the known kinds ends in
    // std::invalid_argument.
    EXPECT_THROW(TVars::SavePhoneNumbers(7, QStringLiteral("ONR; delete from TAPITEL"), QString(), QString(), QString(), db),
                 std::invalid_argument);
}
