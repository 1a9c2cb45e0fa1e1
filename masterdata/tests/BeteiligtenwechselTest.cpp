// The change of a unit's tenant and owner: renumbering with everything that hangs
// on the account, the new party, shares, meters, the limit of former parties and
// the rollback of a failed change.
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/BewEigAuswahl.h"
#include "masterdata/Beteiligtenwechsel.h"
#include "masterdata/Einheiten.h"
#include "masterdata/tests/HausFixture.h"

namespace domv {
namespace {

namespace BW = Beteiligtenwechsel;

// Fixture for the tests against a test database. SetUp builds house 1 with unit 1; mieter() then
// fills tenant account 100100, wechseln() runs and commits the change, and zeilen() and
// tabellenMitKonto() count what sits on a number. Former parties get the current number plus 1, 2
// and so on, so 100100 moves to 100101.
class BeteiligtenwechselTest : public test::HausBasis {
protected:
    void SetUp() override
    {
        HausBasis::SetUp();
        haus(1, 2);
        // Creates unit 1, whose tenant account is 100100 and owner account 200100. The tests
        // update these rows rather than insert them, so they must exist from here on.
        Einheiten::anlegen(db(), 1, 1);
        // Key 1 counts area (kind 1), key 3 a meter (kind 3).
        db().execute(QStringLiteral("delete from BUSCHLU where ONR=1"));
        // Inserts keys 1 and 3 as rows 9001 and 9003. The tenant test depends on their difference:
        // the share S1 is carried to the new party, S3 starts again at 0.
        for (auto [nr, art, z] : {std::tuple{1, 1, "N"}, std::tuple{3, 3, "J"}})
            db().execute(QStringLiteral("insert into BUSCHLU (LFDNR, NR, ONR, BEZ, EINHEIT, ART, ZAEHLER, ZSUMME) "
                                        "values (:L, :N, 1, :B, 'm2', :A, :Z, 1)"),
                         {{QStringLiteral("L"), 9000 + nr}, {QStringLiteral("N"), nr}, {QStringLiteral("A"), art},
                          {QStringLiteral("Z"), QString::fromLatin1(z)}, {QStringLiteral("B"), QStringLiteral("Schl%1").arg(nr)}});
    }
    // Binds the account number as :K, so every condition given to zeilen() must contain :K.
    SqlParams k(int knr) { return {{QStringLiteral("K"), knr}}; }
    // Table and condition go into the statement as text and only the number is bound. The
    // condition must name the house column itself, because tables call it ONR, OBJEKT, ONRSOLL or
    // ONRHABEN.
    int zeilen(const QString& tabelle, const QString& bedingung, int knr)
    {
        return count(QStringLiteral("select count(*) from %1 where %2").arg(tabelle, bedingung), k(knr));
    }
    // A tenant with contract, bookings, documents, learned texts, settlement rows, care record, shares and meters.
    void mieter()
    {
        // The dates must match auszug(). The tests derive the new party's start from them: the end
        // 2011-12-31 gives 2012-01-01.
        db().execute(QStringLiteral("update BEWOHNER set BNAME='Alt', VBEGINN='2010-01-01', VENDE='2011-12-31', BSTR='Weg 1', "
                                    "BPLZORT='12000 Stadt' where ONR=1 and KNR=100100"));
        db().execute(QStringLiteral("update KONTEN set DATEVKNR=4711, KBEZ='Alt' where ONR=1 and KNR=100100"));
        // The account stands once on the debit side and once on the credit side, so a change that
        // renumbers just one side is noticed.
        buchung(1, 100100);
        buchung(1, 1200, 100100);
        db().execute(QStringLiteral("insert into NACHWEIS (NR, OBJEKT, KNR) values (1, 1, 100100)"));
        db().execute(QStringLiteral("insert into ONLBLERN (NR, ONR, KNR) values (1, 1, 100100)"));
        db().execute(QStringLiteral("insert into NKGUTNA (ONR, KNR) values (1, 100100)"));
        db().execute(QStringLiteral("insert into NKANPASS (ONR, KNR, ART) values (1, 100100, 1)"));
        db().execute(QStringLiteral("insert into BETREUT (ONR, KNR, KRANKHEIT) values (1, 100100, 'Diabetes')"));
        db().execute(QStringLiteral("update ANTEILE set S1=75.5, S3=12 where ONR=1 and KNR=100100"));
        // The end reading 123.4 is what the new party's meter must start with.
        db().execute(QStringLiteral("update WZAEHLER set ZENDE1=123.4, ZUMRECH1=2 where ONR=1 and KNR=100100"));
    }
    // Input for the tenant change, with the same period and address that mieter() writes to
    // BEWOHNER.
    BW::Bewohner auszug()
    {
        BW::Bewohner b;
        b.onr = 1;
        b.enr = 1;
        b.beginn = QDate(2010, 1, 1);
        b.ende = QDate(2011, 12, 31);
        b.strasse = QStringLiteral("Weg 1");
        b.ort = QStringLiteral("12000 Stadt");
        return b;
    }
    // Input for the owner change. The end 2011-06-30 makes the new owner start on 2011-07-01.
    static BW::Eigentuemer verkauf()
    {
        BW::Eigentuemer e;
        e.onr = 1;
        e.enr = 1;
        e.beginn = QDate(2010, 1, 1);
        e.ende = QDate(2011, 6, 30);
        return e;
    }
    // Returns the number the outgoing tenant was moved to. If the change throws, commit() is not
    // reached and the unit of work ends without it; the refusal and rollback tests depend on that.
    int wechseln()
    {
        UnitOfWork uow(db());
        const int n = BW::bewohnerWechseln(db(), auszug());
        uow.commit();
        return n;
    }
    // Tables (from the catalogue) holding a row of house 1 with the account number.
    QStringList tabellenMitKonto(int knr)
    {
        // Pairs each house column with each account column of the same table, leaving out system
        // tables and views. Debit and credit columns may pair only with their own side: ONRSOLL
        // from position 4 and KSOLL from position 2 both give SOLL, whereas ONRSOLL with KHABEN is
        // dropped. A new table with such column names is covered without a change here.
        Query q(db(), QStringLiteral("select trim(a.rdb$relation_name), trim(a.rdb$field_name), trim(b.rdb$field_name) "
                                     "from rdb$relation_fields a join rdb$relation_fields b on b.rdb$relation_name = a.rdb$relation_name "
                                     "join rdb$relations r on r.rdb$relation_name = a.rdb$relation_name "
                                     "where coalesce(r.rdb$system_flag, 0) = 0 and r.rdb$view_blr is null "
                                     "and trim(a.rdb$field_name) in ('ONR', 'OBJEKT', 'ONRSOLL', 'ONRHABEN') "
                                     "and trim(b.rdb$field_name) in ('KNR', 'KONTO', 'KSOLL', 'KHABEN', 'EIGKNR') "
                                     "and (trim(a.rdb$field_name) not in ('ONRSOLL', 'ONRHABEN') or "
                                     "substring(trim(a.rdb$field_name) from 4) = substring(trim(b.rdb$field_name) from 2)) "
                                     "order by 1, 2, 3"));
        q.exec();
        QList<QStringList> paare;
        // All pairs are read and the query closed before the counts run, so no count runs inside
        // the open catalogue cursor.
        while (q.next())
            paare << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        q.close();
        QStringList mit;
        for (const QStringList& t : paare)
            if (count(QStringLiteral("select count(*) from %1 where %2 = 1 and %3 = :K").arg(t[0], t[1], t[2]), k(knr)) > 0)
                mit << t[0];
        // A table can match through several pairs, as BUCHUNG does through debit and credit. The
        // names stay in the query's alphabetical order, which the expected list in the tenant test
        // relies on.
        mit.removeDuplicates();
        return mit;
    }
};

TEST_F(BeteiligtenwechselTest, ChangeOfTenantMovesEverythingToTheFormerNumber)
{
    mieter();
    // Read after the bookings of mieter(), to show later that the balance moved with the account
    // unaltered.
    const QVariant saldo = value(QStringLiteral("select KBRUTTO from KONTEN where ONR=1 and KNR=100100"));
    // Only printed when the comparison with the tables left afterwards fails.
    const QStringList vorher = tabellenMitKonto(100100);
    EXPECT_EQ(wechseln(), 100101);

    // The outgoing tenant with all that hangs on his account.
    for (const char* t : {"BEWOHNER", "KONTEN", "ANTEILE", "WZAEHLER", "ONLBLERN", "NKGUTNA", "NKANPASS", "BETREUT"})
        EXPECT_EQ(zeilen(QString::fromLatin1(t), QStringLiteral("ONR=1 and KNR=:K"), 100101), 1) << t;
    // Checked apart from the loop because the house column here is OBJEKT, not ONR.
    EXPECT_EQ(zeilen(QStringLiteral("NACHWEIS"), QStringLiteral("OBJEKT=1 and KNR=:K"), 100101), 1);
    EXPECT_EQ(zeilen(QStringLiteral("BUCHUNG"), QStringLiteral("(ONRSOLL=1 and KSOLL=:K) or (ONRHABEN=1 and KHABEN=:K)"), 100101), 2);
    // The text form of the number follows the renumbering: 100101 becomes B.001.01, while the
    // current number keeps B.001.00.
    EXPECT_EQ(value(QStringLiteral("select KNRSTR || ' ' || KBEZ from KONTEN where ONR=1 and KNR=100101")).toString(),
              QStringLiteral("B.001.01 Alt"));
    EXPECT_EQ(value(QStringLiteral("select KBRUTTO from KONTEN where ONR=1 and KNR=100101")), saldo);
    // Bookings carry the text form as well, so it has to change along with KSOLL.
    EXPECT_EQ(value(QStringLiteral("select max(KSTRSOLL) from BUCHUNG where KSOLL=100101")).toString(), QStringLiteral("B.001.01"));

    // The new one on the current number.
    EXPECT_EQ(value(QStringLiteral("select KBEZ || ' ' || KKLASSE || ' ' || DATEVKNR || ' ' || KNRSTR || ' ' || KBEW || ' ' || EA "
                                   "|| ' ' || coalesce(KBRUTTO, 0) from KONTEN where ONR=1 and KNR=100100"))
                  .toString(),
              QStringLiteral("Unbelegt 60 4711 B.001.00 J 6 0.00"));
    // The new tenancy starts the day after the old end, is open-ended and has no name yet, but
    // keeps the street. Without coalesce a single null would turn the whole joined text into null.
    EXPECT_EQ(value(QStringLiteral("select VBEGINN || ' ' || coalesce(VENDE, '-') || ' ' || BSTR || ' ' || BEWWARTE || ' ' || "
                                   "coalesce(BNAME, '-') from BEWOHNER where ONR=1 and KNR=100100"))
                  .toString(),
              QStringLiteral("2012-01-01 - Weg 1 N -"));
    EXPECT_EQ(value(QStringLiteral("select S1 || ' ' || S3 from ANTEILE where ONR=1 and KNR=100100")).toString(),
              QStringLiteral("75.5000 0.0000"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select ZANF1 from WZAEHLER where ONR=1 and KNR=100100")).toDouble(), 123.4);
    // Start and end reading are both 123.4, so the new party begins with a consumption of zero.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select ZENDE1 from WZAEHLER where ONR=1 and KNR=100100")).toDouble(), 123.4);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select ZUMRECH1 from WZAEHLER where ONR=1 and KNR=100100")).toDouble(), 2.0);
    EXPECT_EQ(value(QStringLiteral("select ZDANF1 from WZAEHLER where ONR=1 and KNR=100100")).toDate(), QDate(2012, 1, 1));
    // mieter() sets no dates on the meters. The outgoing row must get the tenancy period from the
    // change, in the second meter slot too.
    EXPECT_EQ(value(QStringLiteral("select ZDANF2 || ' ' || ZDENDE2 from WZAEHLER where ONR=1 and KNR=100101")).toString(),
              QStringLiteral("2010-01-01 2011-12-31"));

    // Nothing but the new party is left on the current number.
    QStringList nachher = tabellenMitKonto(100100);
    // Bookings, documents, learned texts, settlement rows and the care record must be gone from
    // the current number. A table the change overlooks shows up here by name.
    EXPECT_EQ(nachher, (QStringList{"ANTEILE", "BEWOHNER", "KONTEN", "WZAEHLER"})) << vorher.join(u' ').toStdString();

    // A second change takes the next number.
    db().execute(QStringLiteral("update BEWOHNER set VENDE='2012-12-31' where ONR=1 and KNR=100100"));
    // 100101 is taken by now, so the next former number is 100102. auszug() still passes the old
    // dates, which does not matter as only the number is checked.
    EXPECT_EQ(wechseln(), 100102);
}

TEST_F(BeteiligtenwechselTest, TheHundredthChangeIsRefusedBeforeAnythingIsWritten)
{
    mieter();
    // Numbers 100101 to 100197 stay free, yet the next one expected is 100199: the search
    // continues after the highest number and does not fill gaps.
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, ENR, KNR, ID) values (1, 1, 100198, 98)"));
    EXPECT_EQ(BW::fruehereNummer(db(), 1, 100100), 100199);
    db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, 100199, 'x', 0, 0, 0)"));
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, ENR, KNR, ID) values (1, 1, 100199, 99)"));
    // With 99 former parties the range is used up; 100200 would already belong to unit 2. The
    // result is then empty instead of a number.
    EXPECT_EQ(BW::fruehereNummer(db(), 1, 100100), std::nullopt);
    // Commits the setup, so that undoing the refused change cannot take the test data with it.
    db().commitRetaining();
    // Caught by hand rather than with EXPECT_THROW because the message has to be compared too.
    try {
        wechseln();
        FAIL() << "no refusal";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), BW::kMsgBewZuViele);
    }
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=100100")).toString(), QStringLiteral("Alt"));
}

TEST_F(BeteiligtenwechselTest, AFailureInTheMeterStepLeavesEverythingAsBefore)
{
    mieter();
    db().commitRetaining();
    // The trigger body contains semicolons, hence the switch of the terminator to ^. It fires only
    // when ZDANF1 becomes 2012-01-01, the start date the change writes to the new party's meter,
    // so other meter updates pass.
    db().executeScript(QStringLiteral("CREATE EXCEPTION ZAEHLER_KAPUTT 'kaputt';\n"
                                      "SET TERM ^ ;\n"
                                      "CREATE TRIGGER WZAEHLER_KAPUTT FOR WZAEHLER BEFORE UPDATE AS BEGIN "
                                      "IF (NEW.ZDANF1 = DATE '2012-01-01') THEN EXCEPTION ZAEHLER_KAPUTT; END^\n"
                                      "SET TERM ; ^\n"));
    EXPECT_THROW(wechseln(), DbError);
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=100100")).toString(), QStringLiteral("Alt"));
    // No account on the former number may remain, and booking, care record and name must still be
    // on 100100.
    EXPECT_EQ(count(QStringLiteral("select count(*) from KONTEN where ONR=1 and KNR=100101")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("BUCHUNG"), QStringLiteral("ONRSOLL=1 and KSOLL=:K"), 100100), 1);
    EXPECT_EQ(zeilen(QStringLiteral("BETREUT"), QStringLiteral("ONR=1 and KNR=:K"), 100100), 1);
    EXPECT_EQ(value(QStringLiteral("select BNAME from BEWOHNER where ONR=1 and KNR=100100")).toString(), QStringLiteral("Alt"));
}

TEST_F(BeteiligtenwechselTest, ChangeOfOwnerContinuesTheHouseMoneyAndMovesSpecialProperty)
{
    db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) "
                                "values (GEN_ID(VORAUSZ_NR_GEN, 1), 1, 'Heizung', 15, 1, 1, 3, 60120)"));
    // Z1 to Z4 are the amounts the new owner's steps are compared with. Z2 is 0 on purpose, to
    // show that a zero amount also gets a step.
    db().execute(QStringLiteral("update EIGENTUEMER set EIGNR=1, EZBEGINN='2010-01-01', EZENDE='2011-06-30', Z1=120, Z2=0, Z3=35.5, "
                                "Z4=9 where ONR=1 and KNR=200100"));
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (1, 'Verkauf')"));
    // Ties special property account 300100 to the owner, through the account and through the
    // contract. Both links must end at 300101 and 200101.
    db().execute(QStringLiteral("update KONTEN set SEVKNR=300100 where ONR=1 and KNR=200100"));
    db().execute(QStringLiteral("insert into SEVERTRAG (ONR, SEVKNR, EIGKNR, EIGNR) values (1, 300100, 200100, 1)"));
    // The booking names neither owner account, so only its SEVKNR can show that it follows the
    // special property.
    buchung(1, 1200, 1300);
    db().execute(QStringLiteral("update BUCHUNG set SEVKNR=300100"));

    const BW::Eigentuemer e = verkauf();
    UnitOfWork uow(db());
    EXPECT_EQ(BW::eigentuemerWechseln(db(), e), 200101);
    uow.commit();

    Query s(db(), QStringLiteral("select ZPOS, BETRAG1, DATUM1 from STAFFELVZ where ONR=1 and KNR=200100 order by ZPOS"));
    s.exec();
    QStringList steps;
    while (s.next())
        steps << s.value(0).toString() + u' ' + QString::number(s.value(1).toDouble()) + u' ' + s.value(2).toDate().toString(Qt::ISODate);
    // Each step starts on 2011-07-01, the day after the sale. Z4=9 yields no step, and the new
    // owner's Z4 is 0.
    EXPECT_EQ(steps, (QStringList{"1 120 2011-07-01", "2 0 2011-07-01", "3 35.5 2011-07-01"}));
    // The new owner has EIGNR -1, while the seller's address number 1 stays with the former
    // account 200101.
    EXPECT_EQ(value(QStringLiteral("select EIGNR || ' ' || EZBEGINN || ' ' || EIGENNUTZER || ' ' || Z1 || ' ' || Z3 || ' ' || Z4 "
                                   "from EIGENTUEMER where ONR=1 and KNR=200100"))
                  .toString(),
              QStringLiteral("-1 2011-07-01 N 120.00 35.50 0.00"));
    EXPECT_EQ(value(QStringLiteral("select KKLASSE || ' ' || KBEW || ' ' || KNRSTR from KONTEN where ONR=1 and KNR=200100")).toString(),
              QStringLiteral("62 N E.001.00"));
    EXPECT_EQ(value(QStringLiteral("select SEVKNR from KONTEN where ONR=1 and KNR=200101")).toInt(), 300101);
    EXPECT_EQ(value(QStringLiteral("select SEVKNR || ' ' || EIGKNR from SEVERTRAG where ONR=1")).toString(), QStringLiteral("300101 200101"));
    EXPECT_EQ(value(QStringLiteral("select max(SEVKNR) from BUCHUNG")).toInt(), 300101);
    EXPECT_EQ(value(QStringLiteral("select EIGNR from EIGENTUEMER where ONR=1 and KNR=200101")).toInt(), 1);
}

TEST_F(BeteiligtenwechselTest, WithoutSpecialPropertyNeitherContractsNorBookingsMove)
{
    db().execute(QStringLiteral("update EIGENTUEMER set EZBEGINN='2010-01-01', EZENDE='2011-06-30' where ONR=1 and KNR=200100"));
    buchung(1, 1200, 1300);
    // The booking carries 300100, but this test links no special property to the owner's account.
    // The number must therefore stay as it is.
    db().execute(QStringLiteral("update BUCHUNG set SEVKNR=300100"));
    const BW::Eigentuemer e = verkauf();
    EXPECT_EQ(BW::eigentuemerWechseln(db(), e), 200101);
    EXPECT_EQ(value(QStringLiteral("select max(SEVKNR) from BUCHUNG")).toInt(), 300100);
}

// Needs no database, since the function works only on the rows it is given.
TEST(Zaehlerstaende, OnlyAGivenValueNotAboveZeroIsMissing)
{
    // Covers the four cases: zero is reported, an empty reading is not, a positive one is not, a
    // negative one is. Values are text with a decimal comma.
    const QList<BW::Zaehlerzeile> zeilen = {{3, QStringLiteral("Wasser"), QStringLiteral("1"), QStringLiteral("0,00"), QStringLiteral("m3")},
                                            {4, QStringLiteral("Strom"), QStringLiteral("2"), QString(), QStringLiteral("kWh")},
                                            {5, QStringLiteral("Gas"), QStringLiteral("3"), QStringLiteral("12,50"), QStringLiteral("m3")},
                                            {6, QStringLiteral("Heiz"), QStringLiteral("4, 5"), QStringLiteral("-1,00"), QStringLiteral("E")}};
    // Each reported row begins with two carriage returns, so the text can be appended directly to
    // a message.
    EXPECT_EQ(BW::FehlendeZaehlerstaende(zeilen), QStringLiteral("\r\r3 Wasser (1) 0,00 m3\r\r6 Heiz (4, 5) -1,00 E"));
    EXPECT_EQ(BW::FehlendeZaehlerstaende({}), QString());
}


TEST_F(BeteiligtenwechselTest, ThePickerListsCurrentOrFormerTenantsAndSearchesAsTyped)
{
    Einheiten::anlegen(db(), 1, 3);
    // The doubled quote is SQL escaping; the stored name is O'Brien.
    db().execute(QStringLiteral("update BEWOHNER set BNAME='O''Brien' where ONR=1 and KNR=100300"));
    db().execute(QStringLiteral("update BEWOHNER set BNAME='Meier', VBEGINN='2010-01-01', VENDE='2011-12-31' where ONR=1 and KNR=100100"));
    // Moves Meier to 100101 and leaves 100100 without a name, so there is one former and one
    // unnamed current tenant to list.
    wechseln();
    // The number selects the kind of list and the flag whether the statement has a search. SUCHE
    // is bound only with a search text, matching that flag.
    auto liste = [this](int knr, const QString& suche) {
        Query q(db(), BewEigAuswahl::select(knr, !suche.isEmpty()));
        q.bind(QStringLiteral("ONR"), 1);
        if (!suche.isEmpty())
            q.bind(QStringLiteral("SUCHE"), suche);
        q.exec();
        QStringList r;
        while (q.next())
            r << q.value(QStringLiteral("KNR")).toString() + u' ' + q.value(QStringLiteral("NAME")).toString();
        return r;
    };
    // The blank after 100100 is the separator before the empty name of the new party.
    EXPECT_EQ(liste(100300, {}), (QStringList{"100100 ", "100300 O'Brien"}));
    // 100301 need not exist: its ending other than 00 asks for former tenants, and the one found
    // belongs to unit 1.
    EXPECT_EQ(liste(100301, {}), (QStringList{"100101 Meier"}));
    // The search ignores case and takes the apostrophe undoubled, because the text is bound as a
    // parameter.
    EXPECT_EQ(liste(100300, QStringLiteral("o'b")), (QStringList{"100300 O'Brien"}));
    // A 200000 number lists owners instead: those of units 1 and 3.
    EXPECT_EQ(liste(200300, {}).size(), 2);
}

}
}
