/*
 * Checks the run that repairs stored data and then recomputes balances. The tests plant rows in a
 * defective state by direct SQL, start either ausfuehren() for the whole run or reparatur() for a
 * single step, and compare what the database holds before and after. ausfuehren() takes a house
 * number, or -1 for all houses, and returns a result with a flag, a message and the number of a
 * failed repair. Planted rows are committed before a run that may roll back, so that the rollback
 * reaches the work of the run and not the fixture.
 */
#include "accounting/KontostaendeAktualisieren.h"
#include "accounting/tests/BuchungsFixture.h"
#include "core/testing/TestSupport.h"

using namespace domv;
using domv::test::BuchungsTest;

namespace {

class KontostaendeAktualisierenTest : public BuchungsTest {
protected:
    // Every row of the tables the repairs touch, as text.
    QStringList abbild()
    {
        QStringList out;
        for (const char* t : {"KONTEN", "BUCHUNG", "BUCHZAHL", "OBJEKTE", "ARCHIV_TREE", "EIGADR", "BEWOHNER", "EIGENTUEMER",
                              "VORAUSZ", "BUSCHLU", "EUSCHLU", "STAMMKTO", "MUSTERKR", "ONLBBLZ", "RUECKPOS"}) {
            // Sorted by the first two columns so that two snapshots can be compared position by
            // position. The table name in front of the row text tells where a difference lies.
            Query q(db, QStringLiteral("select * from %1 order by 1, 2").arg(QLatin1String(t)));
            q.exec();
            while (q.next())
                out << QLatin1String(t) + u':' + test::zeileAlsText(q.row(), QStringLiteral("|"));
        }
        return out;
    }
    // Writes a booking straight into the table without the posting routines, so its accounts,
    // house 0 and due date can be chosen freely. Amount and text are fixed, WDATUM equals DATUM,
    // and the due date is null unless given.
    void buchungRoh(int bnr, int onrSoll, int kSoll, int onrHaben, int kHaben, const QDate& datum, const QVariant& zzdatum = {})
    {
        db.execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, ZZDATUM, BETRAG, TEXT) "
                                  "values (:BNR, :OS, :KS, :OH, :KH, :D, :D2, :ZZ, 10, 'Test')"),
                   {{QStringLiteral("BNR"), bnr}, {QStringLiteral("OS"), onrSoll}, {QStringLiteral("KS"), kSoll},
                    {QStringLiteral("OH"), onrHaben}, {QStringLiteral("KH"), kHaben}, {QStringLiteral("D"), datum},
                    {QStringLiteral("D2"), datum}, {QStringLiteral("ZZ"), zzdatum}});
    }
};

// The cases of the repairs in one database: what each row reads before and
// after one run; a second run changes no row of the tables repaired.
TEST_F(KontostaendeAktualisierenTest, RepairsOnAFixture)
{
    // A house copied without its special-levy account.
    haus(2, QDate(2024, 1, 1), QDate(2024, 12, 31));
    // Removes the account so that the repair has something to add; the count for house 2 must read
    // 0 before the run and 1 after it.
    db.execute(QStringLiteral("delete from KONTEN where ONR = 2 and KNR = 60180"));
    db.execute(QStringLiteral("delete from ARCHIV_TREE"));
    konto(kHaus, 1000, 1);
    // Three cases for the text form of the number: four characters are filled up to 01000, a text
    // that already has five stays, and for account 10000 even the short text 100 stays because the
    // number itself is not below 10000.
    db.execute(QStringLiteral("update KONTEN set KNRSTR = '1000' where ONR = 1 and KNR = 1000"));
    konto(kHaus, 1001, 1);
    db.execute(QStringLiteral("update KONTEN set KNRSTR = 'K1001' where ONR = 1 and KNR = 1001"));
    konto(kHaus, 10000, 1);
    db.execute(QStringLiteral("update KONTEN set KNRSTR = '100' where ONR = 1 and KNR = 10000"));
    // The pair 901 and 902 marks the limit. From 2024-01-01, 1826 days lead to 2028-12-31, which
    // is reset to the booking date, while 1825 days lead to 2028-12-30, which is kept.
    buchungRoh(901, 1, kAufwand, 1, kBankKonto, QDate(2024, 1, 1), QDate(2024, 1, 1).addDays(1826));
    buchungRoh(902, 1, kAufwand, 1, kBankKonto, QDate(2024, 1, 1), QDate(2024, 1, 1).addDays(1825));
    buchungRoh(903, 0, 98000, 1, kBankKonto, QDate(2024, 1, 1));
    // 903 has a bank on the other side and must stay; 904 and 905 have an expense account there,
    // once with 98000 in debit and once in credit, so both columns are covered.
    buchungRoh(904, 0, 98000, 1, kAufwand, QDate(2024, 1, 1));
    buchungRoh(905, 1, kAufwand, 0, 98000, QDate(2024, 1, 1));
    // A payment part without account on an item with 7.7 % VAT.
    buchungRoh(910, 1, kMieter, 1, kErtrag, QDate(2024, 2, 1));
    // The booking becomes an open item by naming itself in OPNR. The rate 7.7 shows that decimals
    // survive the copy into the payment part.
    db.execute(QStringLiteral("update BUCHUNG set OPNR = 910, OPBETRAG = 10, MWST = 7.7 where BNR = 910"));
    buchungRoh(911, 1, kBankKonto, 1, kMieter, QDate(2024, 2, 3));
    // Links the payment to the item. The repair can follow this from the payment part over booking
    // 911 to item 910 and so find account 4100, the item's credit side.
    db.execute(QStringLiteral("update BUCHUNG set OPNR = 910 where BNR = 911"));
    db.execute(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG) values (1, 911, 0, 10)"));
    // Names of the tenant and the owner.
    db.execute(QStringLiteral("update BEWOHNER set BNAME = 'Maier', BVNAME = 'Hans', ENR = 1 where ONR = 1 and KNR = :K"),
               {{QStringLiteral("K"), kMieter}});
    db.execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 1, 'EG links')"));
    db.execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME) values (5, 'Ernst', null)"));
    // ENR ties the owner to the unit whose EBEZ ends the account name. The owner has no first
    // name, so the result is "Ernst EG links" without a comma, against "Maier, Hans EG links" for
    // the tenant.
    db.execute(QStringLiteral("update EIGENTUEMER set EIGNR = 5, ENR = 1 where ONR = 1 and KNR = :K"), {{QStringLiteral("K"), kEigentuemer}});
    db.commitRetaining();

    struct Fall {
        const char* was;
        const char* sql;
        // An empty QVariant means that null is expected, also where the select finds no row.
        QVariant vorher, nachher;
    };
    // Several cases join columns with ||, which yields null as soon as one part is null. That is
    // why the payment part and the empty first name expect null before the run and a text after
    // it.
    const std::vector<Fall> faelle = {
        {"copied house gets 60180", "select count(*) from KONTEN where ONR = 2 and KNR = 60180", 0, 1},
        {"its class and name", "select KKLASSE || ' ' || KBEZ || ' ' || KUSCHLPROZ1 from KONTEN where ONR = 2 and KNR = 60180", {},
         QStringLiteral("17 Sonderumlage 100")},
        {"house 0 never", "select count(*) from KONTEN where ONR = 0 and KNR = 60180", 0, 0},
        {"house 1 keeps its one", "select count(*) from KONTEN where ONR = 1 and KNR = 60180", 1, 1},
        {"empty archive gets two folders", "select list(NR || '=' || BEZ, ',') from (select NR, BEZ from ARCHIV_TREE order by NR)", {},
         QStringLiteral("10000=Ordner,10001=Allgemein")},
        {"1000 gets 01000", "select KNRSTR from KONTEN where ONR = 1 and KNR = 1000", QStringLiteral("1000"), QStringLiteral("01000")},
        {"5 characters stay", "select KNRSTR from KONTEN where ONR = 1 and KNR = 1001", QStringLiteral("K1001"), QStringLiteral("K1001")},
        {"10000 and above stays", "select KNRSTR from KONTEN where ONR = 1 and KNR = 10000", QStringLiteral("100"), QStringLiteral("100")},
        {"due date 1826 days later is reset", "select ZZDATUM from BUCHUNG where BNR = 901", QDate(2024, 1, 1).addDays(1826),
         QDate(2024, 1, 1)},
        {"due date 1825 days later stays", "select ZZDATUM from BUCHUNG where BNR = 902", QDate(2024, 1, 1).addDays(1825),
         QDate(2024, 1, 1).addDays(1825)},
        {"98000 against a bank stays", "select KSOLL from BUCHUNG where BNR = 903", 98000, 98000},
        {"98000 against an expense moves (debit)", "select KSOLL from BUCHUNG where BNR = 904", 98000, 99990},
        {"98000 against an expense moves (credit)", "select KHABEN from BUCHUNG where BNR = 905", 98000, 99990},
        {"payment part gets the item's account", "select KNR || ' ' || OPNR || ' ' || ARTOP from BUCHZAHL where NR = 1", {},
         QStringLiteral("4100 910 19")},
        {"and its VAT with decimals", "select MWSTOP from BUCHZAHL where NR = 1", {}, 7.7},
        {"tenant account named after the tenant", "select KBEZ from KONTEN where ONR = 1 and KNR = 100101", QStringLiteral("Konto"),
         QStringLiteral("Maier, Hans EG links")},
        {"owner account named after the owner", "select KBEZ from KONTEN where ONR = 1 and KNR = 200101", QStringLiteral("Konto"),
         QStringLiteral("Ernst EG links")},
        {"empty names become empty texts", "select '[' || EVNAME || ']' from EIGADR where EIGNR = 5", {}, QStringLiteral("[]")},
    };
    auto lesen = [&](const Fall& f) { return wert(QString::fromLatin1(f.sql)); };
    // Null equals only null, so a missing value cannot pass as 0 or an empty text. Doubles are
    // compared with a tolerance, since 7.7 has no exact binary form, and other values as text, so
    // the integer width of a count does not matter.
    auto gleich = [](const QVariant& a, const QVariant& b) {
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull();
        if (b.typeId() == QMetaType::Double)
            return std::abs(a.toDouble() - b.toDouble()) < 1e-9;
        return a.toString() == b.toString();
    };
    // Confirms the defects first; otherwise a case could pass after the run although the repair
    // had nothing to do.
    for (const Fall& f : faelle)
        EXPECT_TRUE(gleich(lesen(f), f.vorher)) << f.was << ": before " << lesen(f).toString().toStdString();

    // The second argument is the database of the reports, which this test does without; the
    // generator test passes one.
    KontostaendeAktualisieren routine(db, nullptr, 1);
    std::vector<int> schritte;
    // The callback is called once per step, so its entries give the number of steps, 45 for a
    // complete run over all houses.
    const auto e = routine.ausfuehren(-1, [&](int s) { schritte.push_back(s); });
    ASSERT_TRUE(e.ok) << e.meldung.toStdString();
    EXPECT_EQ(e.meldung, QStringLiteral("Die Kontostände aller Häuser und Banken wurden aktualisiert"));
    EXPECT_EQ(schritte.size(), 45u);
    for (const Fall& f : faelle)
        EXPECT_TRUE(gleich(lesen(f), f.nachher)) << f.was << ": after " << lesen(f).toString().toStdString();

    // Taken after the first run, so the comparison shows changes made by the second run alone.
    // That run is for house 1, which also covers the other message text.
    const QStringList erster = abbild();
    const auto zweiter = routine.ausfuehren(1);
    ASSERT_TRUE(zweiter.ok) << zweiter.meldung.toStdString();
    EXPECT_EQ(zweiter.meldung, QStringLiteral("Die Kontostände des Hauses \"1\" und der zugeordneten Banken wurden aktualisiert"));
    const QStringList danach = abbild();
    EXPECT_EQ(erster.size(), danach.size());
    // Limited to the shorter list, because a difference in length is already reported above and
    // must not lead to an index past the end.
    for (qsizetype i = 0; i < std::min(erster.size(), danach.size()); ++i)
        EXPECT_EQ(erster[i], danach[i]);
}

// The stored balances agree with the bookings afterwards, for all houses and for one.
TEST_F(KontostaendeAktualisierenTest, RecomputesTheStoredBalances)
{
    buchen(kBankKonto, 20, kErtrag, 19, 100.0);
    // Plants wrong balances, 5 for the bank and 7 for the income account. The single booking of
    // 100.00 must replace them, not be added to them.
    db.execute(QStringLiteral("update BANKEN set KSTAND = 5 where NR = :NR"), {{QStringLiteral("NR"), kBank}});
    db.execute(QStringLiteral("update KONTEN set KBRUTTOWJ = 7 where ONR = 1 and KNR = :K"), {{QStringLiteral("K"), kErtrag}});
    db.commitRetaining();
    ASSERT_TRUE(KontostaendeAktualisieren(db, nullptr, 1).ausfuehren(kHaus).ok);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KSTAND from BANKEN where NR = 5")).toDouble(), 100.0);
    // The income account was credited, so its stored balance is negative: -100.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KBRUTTOWJ from KONTEN where ONR = 1 and KNR = 4100")).toDouble(), -100.0);
}

// Archive folders: none or one unused gives the two default folders; a lone
// folder with evidence records filed under it stays beside them; two stay alone.
TEST_F(KontostaendeAktualisierenTest, ArchiveFolders)
{
    struct Fall {
        const char* was;
        std::vector<int> ordner;
        bool belegt;
        // Folder numbers expected after the repair, ascending and separated by commas.
        const char* nachher;
    };
    // The lone folder 7 disappears when nothing is filed under it, but stays in front of 10000 and
    // 10001 when an evidence record points to it. With two folders the repair adds nothing.
    const std::vector<Fall> faelle = {
        {"none", {}, false, "10000,10001"},
        {"one unused", {7}, false, "10000,10001"},
        {"one with evidence", {7}, true, "7,10000,10001"},
        {"two", {7, 8}, false, "7,8"},
    };
    KontostaendeAktualisieren routine(db, nullptr, 1);
    for (const Fall& f : faelle) {
        // Evidence records are removed before the folders they point to, so that each case starts
        // without leftovers of the previous one.
        db.execute(QStringLiteral("delete from NACHWEIS"));
        db.execute(QStringLiteral("delete from ARCHIV_TREE"));
        for (int nr : f.ordner)
            db.execute(QStringLiteral("insert into ARCHIV_TREE (NR, BEZ, ICON) values (:NR, 'Eigener', 0)"), {{QStringLiteral("NR"), nr}});
        if (f.belegt)
            db.execute(QStringLiteral("insert into NACHWEIS (NR, ARCHIV_TREE_NR) values (1, 7)"));
        // Runs this one repair directly, so the outcome does not depend on the other steps.
        routine.reparatur(20);
        EXPECT_EQ(wert(QStringLiteral("select list(NR, ',') from (select NR from ARCHIV_TREE order by NR)")).toString(),
                  QString::fromLatin1(f.nachher))
            << f.was;
    }
}

// A failing repair is rolled back, named with the server's text, and the run
// stops: later repairs and the recomputation do not run.
TEST_F(KontostaendeAktualisierenTest, FailingRepairIsRolledBackAndReported)
{
    db.execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME) values (6, null, 'Eva')"));
    // 2030-01-01 is 2192 days after the booking date and so beyond the limit of 1825. The repair
    // therefore tries to update this row and runs into the trigger below.
    buchungRoh(901, 1, kAufwand, 1, kBankKonto, QDate(2024, 1, 1), QDate(2030, 1, 1));
    // This null and the bank balance of 5 are markers: they must still be there at the end, which
    // shows that the run did not get as far as changing them.
    db.execute(QStringLiteral("update KONTEN set EA = null where ONR = 1 and KNR = :K"), {{QStringLiteral("K"), kMieter}});
    db.execute(QStringLiteral("update BANKEN set KSTAND = 5 where NR = :NR"), {{QStringLiteral("NR"), kBank}});
    db.commitRetaining();
    db.execute(QStringLiteral("CREATE EXCEPTION E_GESPERRT 'Buchung gesperrt'"));
    // The exception is committed before the trigger that refers to it is created, and the trigger
    // is committed in turn before the run.
    db.commitRetaining();
    // Raises the exception just when ZZDATUM changes, so other updates of BUCHUNG pass. IS
    // DISTINCT FROM also gives a definite answer when one side is null, where <> would give null.
    db.execute(QStringLiteral("CREATE TRIGGER T_GESPERRT FOR BUCHUNG BEFORE UPDATE AS BEGIN "
                              "IF (NEW.ZZDATUM IS DISTINCT FROM OLD.ZZDATUM) THEN EXCEPTION E_GESPERRT; END"));
    db.commitRetaining();

    const auto e = KontostaendeAktualisieren(db, nullptr, 1).ausfuehren(-1);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.fehlerReparatur, 1);
    // The message has to carry both parts, the number of the repair and the text raised by the
    // server.
    EXPECT_TRUE(e.meldung.startsWith(QStringLiteral("Die Datenreparatur 1 ist fehlgeschlagen"))) << e.meldung.toStdString();
    EXPECT_TRUE(e.meldung.contains(QStringLiteral("Buchung gesperrt"))) << e.meldung.toStdString();
    db.rollbackRetaining(); // nothing is left pending
    // Read after the rollback, so these values are the committed ones. Had the run committed part
    // of its work before failing, the rollback could not have hidden it.
    EXPECT_TRUE(wert(QStringLiteral("select ENAME from EIGADR where EIGNR = 6")).isNull());
    EXPECT_EQ(wert(QStringLiteral("select ZZDATUM from BUCHUNG where BNR = 901")).toDate(), QDate(2030, 1, 1));
    EXPECT_TRUE(wert(QStringLiteral("select EA from KONTEN where ONR = 1 and KNR = 100101")).isNull());
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KSTAND from BANKEN where NR = 5")).toDouble(), 5.0);
}

// The report numbers' generator: equal to the highest number it stays, lower it
// moves to the highest + 1, higher it stays.
TEST_F(KontostaendeAktualisierenTest, ReportNumberGenerator)
{
    // The reports have a database of their own, here a temporary one with just the table and the
    // generator that the repair needs.
    test::TempDatabase berichte;
    Database& b = berichte.db();
    b.execute(QStringLiteral("CREATE TABLE QRREPORT (NR INTEGER NOT NULL PRIMARY KEY)"));
    b.execute(QStringLiteral("CREATE SEQUENCE QRREPORT_NR_GEN"));
    // The new table is committed before rows are inserted into it.
    b.commitRetaining();
    b.execute(QStringLiteral("insert into QRREPORT (NR) values (1500)"));
    b.commitRetaining();
    struct Fall {
        int generator, nachher;
    };
    // The highest number stays 1500 throughout. A generator at 1500 or 1600 is left alone, and one
    // at 1200 goes to 1500 + 1 = 1501.
    for (const Fall f : {Fall{1500, 1500}, Fall{1200, 1501}, Fall{1600, 1600}}) {
        // gen_id() adds a step and cannot set a value, so the step is target minus current value,
        // where genId with 0 reads without moving. After the first case this is 1200 - 1500 =
        // -300, after the second 1600 - 1501 = 99.
        b.scalar(QStringLiteral("select gen_id(QRREPORT_NR_GEN, cast(:S as bigint)) from RDB$DATABASE"),
                 {{QStringLiteral("S"), f.generator - b.genId(QStringLiteral("QRREPORT_NR_GEN"), 0)}});
        KontostaendeAktualisieren(db, &b, 1).reparatur(36);
        EXPECT_EQ(b.genId(QStringLiteral("QRREPORT_NR_GEN"), 0), f.nachher) << f.generator;
    }
}

}
