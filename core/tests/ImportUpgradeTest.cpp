// The upgrade stages of the import of an earlier version, on databases of
// version 7 and 2009 built from a new one by the scripts in import/.
#include "core/Gbak.h"
#include "core/Passwords.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TUpdate_DM.h"
#include "core/db/Database.h"
#include "core/report/ReportLayout.h"
#include "core/schema/InstalledObjects.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestDatabase.h"
#include "core/testing/TestSupport.h"
#include "core/tests/SchemaFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace domv;

namespace {

// Returns a script from core/tests/import as text. A helper that returns a value cannot use
// ASSERT, so a file that does not open marks the test as failed and the caller goes on with an
// empty script.
QString skript(const char* name)
{
    QFile f(test::sourceDir() + QStringLiteral("/core/tests/import/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

// Storage data of one column as Firebird keeps it in rdb$fields. Two columns declared through
// different domains compare equal here if these four numbers agree.
struct Spalte {
    int typ = 0, scale = 0, laenge = 0, subtyp = 0;
    bool operator==(const Spalte& o) const { return typ == o.typ && scale == o.scale && laenge == o.laenge && subtyp == o.subtyp; }
};

// Every column of the user tables: storage type, scale, length and sub-type.
std::map<QString, Spalte> spalten(Database& db)
{
    std::map<QString, Spalte> out;
    // The system tables pad names with blanks, hence the trim; without it the keys would not read
    // TABLE.COLUMN. Missing scale, length or sub-type counts as 0, so NULL and 0 do not show up as
    // a difference. Views are left out through rdb$view_blr, system tables through the system
    // flag.
    Query q(db, QStringLiteral("select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), f.rdb$field_type, "
                               "coalesce(f.rdb$field_scale, 0), coalesce(f.rdb$field_length, 0), "
                               "coalesce(f.rdb$field_sub_type, 0) from rdb$relation_fields rf join rdb$fields f on "
                               "f.rdb$field_name = rf.rdb$field_source join rdb$relations r on r.rdb$relation_name = "
                               "rf.rdb$relation_name where coalesce(r.rdb$system_flag, 0) = 0 and r.rdb$view_blr is null"));
    q.exec();
    while (q.next())
        out[q.value(0).toString() + u'.' + q.value(1).toString()] =
            Spalte{q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt()};
    return out;
}

// Fixture for the upgrade stages. The base class brings the open database, the data module and the
// recorded messages and DDL; the helpers here take that new database back to an earlier version
// and fill it with rows. The order in a test is therefore: alteVersion first, then the rows, then
// the stage under test.
class ImportUpgrade : public test::SchemaFixture {
protected:
    // Built on the dm of the base class, which exists by then because base classes are constructed
    // before members. The stages therefore work on the same database that the helpers fill.
    TUpdate_DM up{dm};

    // The program's procedures and triggers go first: an earlier version had its own.
    void alteVersion(std::initializer_list<const char*> skripte)
    {
        // The list is walked backwards, so that what was installed last goes first. Firebird
        // refuses to drop a procedure that another object still uses, and the commit after each
        // drop is what carries the change out.
        const auto& objekte = schema::installedObjects();
        for (auto it = objekte.rbegin(); it != objekte.rend(); ++it) {
            const QString n = QString::fromLatin1(it->name);
            // An object that is already gone is passed over, so the helper does not depend on the
            // complete set being installed.
            if (it->trigger ? db.triggerExists(n) : db.procedureExists(n))
                db.execute(QStringLiteral("DROP %1 %2").arg(it->trigger ? QStringLiteral("TRIGGER") : QStringLiteral("PROCEDURE"), n));
            db.commitRetaining();
        }
        // The scripts build on one another and run in the order given; every statement is
        // committed before the next, because later ones may use the tables or columns it changed.
        for (const char* s : skripte)
            for (const QString& st : schema::scriptStatements(skript(s))) {
                try {
                    db.execute(st);
                    db.commitRetaining();
                } catch (const DbError& e) {
                    // The first statement that fails ends the whole helper, not just its script,
                    // since the rest would only produce follow-up errors. The failure is not
                    // fatal: the test itself carries on and is reported as failed with the
                    // script's name and the statement.
                    ADD_FAILURE() << s << ": " << st.toStdString() << "\n" << e.message().toStdString();
                    return;
                }
            }
        // Forgets the statements used for building the earlier version, so that tests looking
        // through ddl see what the stages did and not this preparation.
        ddl.clear();
    }
    // Version 7 is reached by way of 2009: its script expects the schema that the first one leaves
    // behind, so the two cannot be swapped.
    void version7() { alteVersion({"version2009.sql", "version7.sql"}); }
    void version2009() { alteVersion({"version2009.sql"}); }
    // Runs one statement and commits it. If the statement throws, the commit is skipped and the
    // transaction stays open; a test that expects the error has to roll back itself.
    void sql(const QString& s, const SqlParams& p = {})
    {
        db.execute(s, p);
        db.commitRetaining();
    }
    // Adds an account with all amounts 0. The last argument goes into KMAHNSTUFE, which stage 3
    // uses to choose the dunning level of the account's open bookings.
    void konto(int onr, int knr, int mahnstufe = 0)
    {
        sql(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1, KMAHNSTUFE) values (:O, :K, 'Konto', 0, 0, "
                           "0, :M)"),
            {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("M"), mahnstufe}});
    }
    // Adds a booking with house 1 on both sides. The default accounts keep clear of 60190, which
    // stage 3 rewrites; a test of that conversion passes the accounts explicitly.
    void buchung(int bnr, const QDate& datum, double betrag, int ksoll = 60000, int khaben = 40000)
    {
        sql(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, DATUM) values (:B, 1, 1, :KS, :KH, "
                           ":BET, :D)"),
            {{QStringLiteral("B"), bnr}, {QStringLiteral("KS"), ksoll}, {QStringLiteral("KH"), khaben},
             {QStringLiteral("BET"), betrag}, {QStringLiteral("D"), datum}});
    }
    bool allStages7()
    {
        return up.UpgradeImportStage1() && up.UpgradeImportStage2() && up.UpgradeImportStage3();
    }
};

}

// ---- The fixtures reach the schema of a new database -----------------------

TEST_F(ImportUpgrade, EveryEarlierVersionEndsWithTheSchemaOfANewDatabase)
{
    // The expected columns are read from a database of its own before the loop starts, because the
    // fixture's database is replaced and converted in every round.
    test::TestDatabase frisch;
    Database neu;
    neu.open(frisch.path());
    const auto soll = spalten(neu);
    neu.close();

    struct Fall {
        const char* version;
        std::initializer_list<const char*> skripte;
        bool stufen12;
    };
    // The version named in each case decides the path: 2010 and 2009 go through stage 3 alone, 7
    // needs stages 1 and 2 before it.
    for (const Fall& f : {Fall{"2010", {}, false}, Fall{"2009", {"version2009.sql"}, false},
                          Fall{"7", {"version2009.sql", "version7.sql"}, true}}) {
        SCOPED_TRACE(f.version);
        // The connection has to be closed before its file is exchanged, and the old file removed
        // because QFile::copy does not overwrite. The copy also takes over the permissions of the
        // template, so it is made writable before it is opened.
        db.close();
        QFile::remove(path);
        QFile::copy(test::templateDatabase(), path);
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db.open(path);
        // For 2010 the list is empty and the helper is not called at all; calling it would still
        // drop the procedures and triggers.
        if (std::size(f.skripte) > 0)
            alteVersion(f.skripte);
        if (f.stufen12) {
            // Fatal on failure, because each stage relies on the tables and columns the one before
            // it has prepared.
            ASSERT_TRUE(up.UpgradeImportStage1());
            ASSERT_TRUE(up.UpgradeImportStage2());
        }
        ASSERT_TRUE(up.UpgradeImportStage3()) << messages.texts().join(u'\n').toStdString();
        // The import stages and the regular schema upgrade reach the new schema together; the
        // comparison below is valid only after both. The upgrade reports errors in
        // SchemaUpgradeFehler, which has to be looked at separately.
        dm.UpgradeSchema();
        EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();

        const auto ist = spalten(db);
        // The comparison runs from the new schema to the upgraded one. Columns an earlier version
        // has in addition are accepted; a missing one is reported and the loop goes on, so that
        // one run lists all differences.
        for (const auto& [name, s] : soll) {
            const auto it = ist.find(name);
            if (it == ist.end()) {
                ADD_FAILURE() << "missing " << name.toStdString();
                continue;
            }
            // Compared one by one, so that a failure tells which property of the column differs.
            EXPECT_EQ(it->second.typ, s.typ) << name.toStdString();
            EXPECT_EQ(it->second.scale, s.scale) << name.toStdString();
            EXPECT_EQ(it->second.laenge, s.laenge) << name.toStdString();
        }
        // Counts primary key columns without a NOT NULL flag of their own. The flag is read from
        // rdb$relation_fields, so a NOT NULL that came only from the domain would be counted as
        // missing.
        EXPECT_EQ(db.scalar(QStringLiteral(
                                "select count(*) from rdb$relation_constraints rc join rdb$index_segments i on "
                                "i.rdb$index_name = rc.rdb$index_name join rdb$relation_fields rf on rf.rdb$relation_name = "
                                "rc.rdb$relation_name and rf.rdb$field_name = i.rdb$field_name where rc.rdb$constraint_type = "
                                "'PRIMARY KEY' and coalesce(rf.rdb$null_flag, 0) = 0"))
                      .toInt(),
                  0);
        // the yes/no domain refuses anything but J, N and NULL
        insertHouse(1, 1);
        sql(QStringLiteral("insert into BEWOHNER (ONR, KNR, STAFFEL) values (1, 100001, 'J')"));
        EXPECT_THROW(sql(QStringLiteral("update BEWOHNER set STAFFEL = 'X'")), DbError);
        // The refused update left the helper before its commit. The rollback ends that
        // transaction's work before the next round closes the database.
        db.rollbackRetaining();
    }
}

// ---- Row conversions -------------------------------------------------------

TEST_F(ImportUpgrade, AnAdvancePaymentBecomesOneStaggeredRow)
{
    insertHouse(1, 1);
    konto(1, 100001);
    const QDate leer;
    // One conversion: the amounts and dates going in, then the row expected. An invalid QDate
    // stands for NULL. With zeile false no row may appear and the rest is ignored; with a null
    // betrag2 the old amount must be NULL and datum2 is not compared.
    struct Fall {
        const char* name;
        double neu, alt;
        QDate d, da, beginn;
        bool zeile;
        QDate datum1;
        QVariant betrag2;
        QDate datum2;
    };
    // The start is the new date; failing that, the day after the old date but not before the
    // move-in; failing that, the move-in, or 1990-01-01 without one. The old amount's date is its
    // own, or else the move-in, but at the latest the day before the start. Example: new date
    // 2008-01-01 and old date 2009-06-30 give 2007-12-31 for the old amount, while an old date of
    // 2007-06-30 stays as it is.
    const Fall faelle[] = {
        {"amount and old amount 0", 0, 0, leer, leer, QDate(2005, 3, 1), false, {}, {}, {}},
        {"no dates, no move-in", 0, 45, leer, leer, leer, true, QDate(1990, 1, 1), 45.0, QDate(1989, 12, 31)},
        {"no dates, move-in", 60, 45, leer, leer, QDate(2005, 3, 1), true, QDate(2005, 3, 1), 45.0, QDate(2005, 2, 28)},
        {"only the old amount's date", 50, 45, leer, QDate(2009, 12, 31), QDate(2005, 3, 1), true, QDate(2010, 1, 1), 45.0,
         QDate(2009, 12, 31)},
        {"old date before the move-in", 50, 45, leer, QDate(2004, 12, 31), QDate(2005, 3, 1), true, QDate(2005, 3, 1), 45.0,
         QDate(2004, 12, 31)},
        {"only the new date", 50, 45, QDate(2008, 1, 1), leer, QDate(2005, 3, 1), true, QDate(2008, 1, 1), 45.0,
         QDate(2005, 3, 1)},
        {"new date before the move-in", 50, 45, QDate(2004, 1, 1), leer, QDate(2005, 3, 1), true, QDate(2004, 1, 1), 45.0,
         QDate(2003, 12, 31)},
        {"both dates", 50, 45, QDate(2008, 1, 1), QDate(2007, 6, 30), leer, true, QDate(2008, 1, 1), 45.0, QDate(2007, 6, 30)},
        {"old date after the new one", 50, 45, QDate(2008, 1, 1), QDate(2009, 6, 30), leer, true, QDate(2008, 1, 1), 45.0,
         QDate(2007, 12, 31)},
        {"no old amount", 50, 0, QDate(2008, 1, 1), leer, leer, true, QDate(2008, 1, 1), QVariant(), leer},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The checks below select without a condition, so the row of the previous case has to be
        // gone.
        sql(QStringLiteral("delete from STAFFELVZ"));
        // Stands in for a tenant's or owner's record, with the column names as keys. Missing dates
        // are passed as null variants, as a query would deliver them.
        QVariantMap z{{QStringLiteral("ONR"), 1},
                      {QStringLiteral("KNR"), 100001},
                      {QStringLiteral("Z2"), f.neu},
                      {QStringLiteral("ZA2"), f.alt},
                      {QStringLiteral("ZDATUM2"), f.d.isValid() ? QVariant(f.d) : QVariant()},
                      {QStringLiteral("ZADATUM2"), f.da.isValid() ? QVariant(f.da) : QVariant()},
                      {QStringLiteral("VBEGINN"), f.beginn.isValid() ? QVariant(f.beginn) : QVariant()}};
        // The method is told the position and the names of the fields to read from the map. Mind
        // the order of the last two: the old amount's date comes before the new one's, and
        // swapping them would compile without complaint.
        up.AppendStaffelVZ(z, 2, QStringLiteral("Z2"), QStringLiteral("ZA2"), QStringLiteral("VBEGINN"), QStringLiteral("ZADATUM2"),
                           QStringLiteral("ZDATUM2"));
        // Fatal, because the selects that follow presume exactly one row.
        ASSERT_EQ(value(QStringLiteral("select count(*) from STAFFELVZ")).toInt(), f.zeile ? 1 : 0);
        if (!f.zeile)
            continue;
        EXPECT_EQ(value(QStringLiteral("select ZPOS from STAFFELVZ")).toInt(), 2);
        EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG1 from STAFFELVZ")).toDouble(), f.neu);
        EXPECT_EQ(value(QStringLiteral("select DATUM1 from STAFFELVZ")).toDate(), f.datum1);
        // An old amount of 0 must arrive as NULL and not as 0, otherwise the row would seem to
        // have a second step.
        EXPECT_EQ(value(QStringLiteral("select BETRAG2 from STAFFELVZ")).isNull(), f.betrag2.isNull());
        if (!f.betrag2.isNull()) {
            EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG2 from STAFFELVZ")).toDouble(), f.betrag2.toDouble());
            EXPECT_EQ(value(QStringLiteral("select DATUM2 from STAFFELVZ")).toDate(), f.datum2);
        }
    }
}

TEST_F(ImportUpgrade, AHouseholdServiceOfKind1CoversTheWholeMonth)
{
    insertHouse(1, 1);
    // One February in a leap year and one in an ordinary year: the end of the month has to come
    // out as the 29th for 2008 and the 28th for 2007.
    buchung(10, QDate(2008, 2, 14), 100);
    buchung(11, QDate(2007, 2, 14), 100);
    // Has to be set before the calls, as the new rows take their LIEFKNR from it.
    up.KontaktKNR = 700;
    // The arguments are kind, booking number, booking date and amount. Booking 10 gets two parts
    // of different kinds, which must end up as two rows.
    up.AppendHDBuch(1, 10, QDate(2008, 2, 14), 30);
    up.AppendHDBuch(2, 11, QDate(2007, 2, 14), 20);
    up.AppendHDBuch(3, 10, QDate(2008, 2, 14), 15);
    // a booking that does not exist: skipped, nothing else lost
    up.AppendHDBuch(1, 999, QDate(2008, 2, 14), 5);
    EXPECT_EQ(value(QStringLiteral("select VON from HDBUCH where BNR = 10 and ART = 1")).toDate(), QDate(2008, 2, 1));
    EXPECT_EQ(value(QStringLiteral("select BIS from HDBUCH where BNR = 10 and ART = 1")).toDate(), QDate(2008, 2, 29));
    // This is the row of kind 2, which is given the full month just like kind 1.
    EXPECT_EQ(value(QStringLiteral("select BIS from HDBUCH where BNR = 11")).toDate(), QDate(2007, 2, 28));
    EXPECT_EQ(value(QStringLiteral("select TEXT from HDBUCH where BNR = 10 and ART = 1")).toString(), QStringLiteral("Art der Tätigkeit"));
    EXPECT_EQ(value(QStringLiteral("select TEXT from HDBUCH where ART = 3")).toString(), QStringLiteral("Art der Leistung"));
    EXPECT_EQ(value(QStringLiteral("select LIEFKNR from HDBUCH where ART = 3")).toInt(), 700);
    // Kind 3 has no period, in contrast to kinds 1 and 2 with the same booking date.
    EXPECT_TRUE(value(QStringLiteral("select VON from HDBUCH where ART = 3")).isNull());
    // Four calls but three rows: the one for booking 999 left nothing behind.
    EXPECT_EQ(value(QStringLiteral("select count(*) from HDBUCH")).toInt(), 3);
}

TEST_F(ImportUpgrade, ATemplateFileBecomesADocumentTemplate)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("mahnung_bew.blob"));
    {
        // The inner block closes the file, so its content is on disk before the import reads it.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the content has a zero byte in the middle: 7 characters, the
        // zero and 8 more make 16. Treated as a C string it would end after the first word, which
        // the comparison of DATEI further down would show.
        f.write("Vorlage\0mit Null", 16);
    }
    sql(QStringLiteral("delete from DOKUMENTVORLAGEN"));
    // no folder in use: nothing
    up.AppendTemplateFile(datei, QStringLiteral("Mahnung"), 10002, QStringLiteral("Bewohner"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from DOKUMENTVORLAGEN")).toInt(), 0);
    // Puts folder 10005 into use. The method picks among folders that occur in the table, so
    // without any row there is no place for a template.
    sql(QStringLiteral("insert into DOKUMENTVORLAGEN (NR, TREE_IDX) values (-5, 10005)"));
    up.AppendTemplateFile(dir.filePath(QStringLiteral("fehlt.blob")), QStringLiteral("Fehlt"), 10002, QStringLiteral("Bewohner"));
    // A file that does not exist adds no row; the one counted is the row inserted just before.
    EXPECT_EQ(value(QStringLiteral("select count(*) from DOKUMENTVORLAGEN")).toInt(), 1);
    // the folder asked for is missing: the smallest in use
    up.AppendTemplateFile(datei, QStringLiteral("Mahnung"), 10002, QStringLiteral("Bewohner"));
    EXPECT_EQ(value(QStringLiteral("select TREE_IDX from DOKUMENTVORLAGEN where BEZEICHNUNG = 'Mahnung'")).toInt(), 10005);
    EXPECT_EQ(value(QStringLiteral("select DATEI from DOKUMENTVORLAGEN where BEZEICHNUNG = 'Mahnung'")).toByteArray(),
              QByteArray("Vorlage\0mit Null", 16));
    EXPECT_EQ(value(QStringLiteral("select ZUSATZ from DOKUMENTVORLAGEN where BEZEICHNUNG = 'Mahnung'")).toString(),
              QStringLiteral("Bewohner"));
}

// ---- Stages 1 and 2 on a database of version 7 ----------------------------

TEST_F(ImportUpgrade, Version7HouseholdServicesResolutionsAndPasswords)
{
    version7();
    insertHouse(1, 1);
    // Administrator 2 has a password and 3 has none; the settings row has one with blanks around
    // it. After the stages the first must match the settings row's password without the blanks,
    // not the administrator's own, and the second must stay NULL.
    sql(QStringLiteral("insert into VERWALTER (NR, CPPW) values (2, 'alt')"));
    sql(QStringLiteral("insert into VERWALTER (NR) values (3)"));
    sql(QStringLiteral("update STATUS set CPPW = ' geheim ' where NR = 1"));
    // The larger number is inserted first on purpose: the supplier expected in the converted rows
    // is 70100, the smallest, and not the first one found.
    sql(QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR) values (1, 70300)"));
    sql(QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR) values (2, 70100)"));
    buchung(1, QDate(2008, 3, 10), 100);
    // One old row with five amounts, one per kind. Those of 0 give no row, 30 becomes kind 2 and
    // 15 becomes kind 4; the 99 of kind 5 is dropped, which leaves two rows.
    sql(QStringLiteral("insert into HDBUCHUNG (BNR, BETRAG1, BETRAG2, BETRAG3, BETRAG4, BETRAG5) values (1, 0, 30, 0, 15, 99)"));
    // Three resolutions for building the note: status 14 with a text, status 14 without one, and
    // status 2 with a text.
    sql(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, THEMA, STATUS, STATUS_TEXT, BESCHLUSS_DATUM) values "
                       "(1, 1, 'Dach', 14, 'vertagt', '2007-05-01')"));
    sql(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, THEMA, STATUS) values (1, 2, 'Fenster', 14)"));
    sql(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, THEMA, STATUS, STATUS_TEXT) values (1, 3, 'Hof', 2, 'Klage')"));
    // Both values are sums of powers of two and thus exact in floating point, so a deviation after
    // the change of type comes from the conversion and not from the input.
    sql(QStringLiteral("insert into NKDETAIL (NR, SGESAMT, SANTEIL) values (1, 1234.0625, 12.25)"));

    // Stage 2 follows on the tables as stage 1 leaves them; the checks below cover the results of
    // both together.
    ASSERT_TRUE(up.UpgradeImportStage1());
    ASSERT_TRUE(up.UpgradeImportStage2());

    // two household-service parts; kind 5 is not converted
    EXPECT_EQ(value(QStringLiteral("select count(*) from HDBUCH where BNR = 1")).toInt(), 2);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from HDBUCH where ART = 2")).toDouble(), 30);
    EXPECT_EQ(value(QStringLiteral("select VON from HDBUCH where ART = 2")).toDate(), QDate(2008, 3, 1));
    EXPECT_EQ(value(QStringLiteral("select BIS from HDBUCH where ART = 2")).toDate(), QDate(2008, 3, 31));
    // The supplier comes from LIEFERAN, where 70100 is the smaller of the two numbers although it
    // was inserted second.
    EXPECT_EQ(value(QStringLiteral("select LIEFKNR from HDBUCH where ART = 4")).toInt(), 70100);
    // the status becomes the note; the old date column keeps its values under the new name
    EXPECT_EQ(value(QStringLiteral("select VERMERK from BESCHLUSS where LFDNR = 1")).toString(), QStringLiteral("\rvertagt"));
    EXPECT_TRUE(value(QStringLiteral("select VERMERK from BESCHLUSS where LFDNR = 2")).toString().isEmpty());
    // Status text and free text are joined by a carriage return. Status 14 has no text of its own,
    // so the first resolution begins with the separator, and without a free text the note stays
    // empty altogether.
    EXPECT_EQ(value(QStringLiteral("select VERMERK from BESCHLUSS where LFDNR = 3")).toString(), QStringLiteral("Angefochten\rKlage"));
    EXPECT_EQ(value(QStringLiteral("select DATUM_BEARBEITET from BESCHLUSS where LFDNR = 1")).toDate(), QDate(2007, 5, 1));
    // share totals keep their values in the exact type
    EXPECT_TRUE(dm.FieldTypeIs(QStringLiteral("NKDETAIL"), QStringLiteral("SGESAMT"), 16));
    EXPECT_NEAR(value(QStringLiteral("select SGESAMT from NKDETAIL")).toDouble(), 1234.0625, 1e-9);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select SANTEIL from NKDETAIL")).toDouble(), 12.25);
    // a verifier of the settings row's password for administrators that had one
    const QString pw = value(QStringLiteral("select CPPW from VERWALTER where NR = 2")).toString();
    // Two separate conditions: the stored value must have the protected form, and the settings
    // row's password must match it.
    EXPECT_TRUE(Kennwort::istGeschuetzt(pw));
    EXPECT_TRUE(Kennwort::stimmt(QStringLiteral("geheim"), pw));
    EXPECT_TRUE(value(QStringLiteral("select CPPW from VERWALTER where NR = 3")).isNull());
    // no attachments table in version 7: its key is not touched
    for (const QString& s : ddl)
        EXPECT_FALSE(s.contains(QStringLiteral("FK_BESCHL_BESCHL_ANH"))) << s.toStdString();
}

TEST_F(ImportUpgrade, Stage2LeavesExactShareTotalsAlone)
{
    sql(QStringLiteral("insert into NKDETAIL (NR, SGESAMT) values (1, 10.5)"));
    // Runs on the new schema, without a step back to version 7: the column already has the exact
    // type, so stage 2 may not issue any statement that names the table.
    ASSERT_TRUE(up.UpgradeImportStage2());
    for (const QString& s : ddl)
        EXPECT_FALSE(s.contains(QStringLiteral("NKDETAIL"))) << s.toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select SGESAMT from NKDETAIL")).toDouble(), 10.5);
}

TEST_F(ImportUpgrade, TotalsOfAnOlderHouseholdServiceTable)
{
    version7();
    insertHouse(1, 1);
    buchung(1, QDate(2008, 3, 10), 100);
    buchung(2, QDate(2008, 3, 10), 100);
    // After version7() the table does not exist, so it can be created here in an older form,
    // without the columns for the total and the material share that stage 1 has to fill.
    sql(QStringLiteral("CREATE TABLE HDBUCH (NR INTEGER NOT NULL PRIMARY KEY, BNR INTEGER, BETRAG NUMERIC(18,2) NOT NULL, "
                       "ART SMALLINT, TEXT VARCHAR(50))"));
    sql(QStringLiteral("insert into HDBUCH (NR, BNR, BETRAG, ART) values (1, 1, 80, 3)"));
    sql(QStringLiteral("insert into HDBUCH (NR, BNR, BETRAG, ART) values (2, 2, 120, 4)"));
    sql(QStringLiteral("insert into HDBUCH (NR, BNR, BETRAG, ART) values (3, 1, 50, 1)"));
    ASSERT_TRUE(up.UpgradeImportStage1());
    struct Fall {
        int nr;
        double ges, material;
    };
    // For kinds 3 and 4 the total is the booking's amount, but at least the part itself, and the
    // material share is the difference. Part 80 of booking 100 gives 100 and 20; part 120 of
    // booking 100 gives 120 and 0 rather than -20. Kind 1 keeps 0 in both.
    for (const Fall& f : {Fall{1, 100, 20}, Fall{2, 120, 0}, Fall{3, 0, 0}}) {
        EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG_GES from HDBUCH where NR = %1").arg(f.nr)).toDouble(), f.ges) << f.nr;
        EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG_MATERIAL from HDBUCH where NR = %1").arg(f.nr)).toDouble(), f.material)
            << f.nr;
    }
    EXPECT_TRUE(value(QStringLiteral("select HD_EINLTEXT from STATUS where NR = 1")).toString().contains(QStringLiteral("§ 35a")));
}

// ---- Stage 3 on a database of version 2009 --------------------------------

TEST_F(ImportUpgrade, Version2009ConversionsOfStage3)
{
    version2009();
    // The rows of the template would take part in the numbering of the log-in names. The three new
    // administrators are inserted in the order 5, 2, 9, so that numbering by insertion would give
    // a different result from numbering by NR.
    sql(QStringLiteral("delete from VERWALTER"));
    sql(QStringLiteral("insert into VERWALTER (NR, SEPA_CI) values (5, 'DE98ZZZ09999999999')"));
    sql(QStringLiteral("insert into VERWALTER (NR) values (2)"));
    sql(QStringLiteral("insert into VERWALTER (NR) values (9)"));
    insertHouse(1, 5);
    insertHouse(2, 2);
    // BSONST decides per house which side is converted: 1 takes the owners, 0 the tenants. Each
    // house gets both kinds of rows, so that a conversion of the wrong side would be noticed.
    sql(QStringLiteral("update OBJEKTE set BSONST = 1 where ONR = 1"));
    sql(QStringLiteral("update OBJEKTE set BSONST = 0 where ONR = 2"));
    // The three dunning periods in days. The -1 at level 2 checks that a negative value is not
    // added to the booking date.
    sql(QStringLiteral("update STATUS set MAHNTAGE1 = 10, MAHNTAGE2 = -1, MAHNTAGE3 = 30 where NR = 1"));
    // Account 100003 alone gets dunning level 2; its booking below is the one expected at that
    // level.
    for (const int k : {100001, 100002, 100003, 200001})
        konto(1, k, k == 100003 ? 2 : 0);
    for (const int k : {100001, 200001})
        konto(2, k);
    // Only house 2 already has the special-levy account. Its name 'Konto' later shows whether
    // stage 3 left it alone or wrote its own.
    konto(2, 60180);
    // house 1 (BSONST 1): its owner is converted, its tenants are not
    sql(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, Z1, ZA1, ZADATUM1, EZBEGINN) values (1, 200001, 80, 0, null, '2001-01-01')"));
    sql(QStringLiteral("insert into BEWOHNER (ONR, KNR, STAFFEL, Z1) values (1, 100001, 'N', 500)"));
    // house 2 (BSONST 0): its tenants are converted, its owners are not
    sql(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, Z1) values (2, 200001, 70)"));
    // The five rent steps hold both special cases: the third amount without a date, and the fourth
    // and fifth on the same date. Position 2 has an old date but no new one, so its start must be
    // derived.
    sql(QStringLiteral("insert into BEWOHNER (ONR, KNR, STAFFEL, VBEGINN, Z1, Z2, ZA2, ZADATUM2, MIETE1, MIETDATUM1, MIETE2, "
                       "MIETDATUM2, MIETE3, MIETE4, MIETDATUM4, MIETE5, MIETDATUM5) values (2, 100001, 'J', '2005-03-01', 400, 50, "
                       "45, '2009-12-31', 500, '2005-03-01', 520, '2006-03-01', 540, 560, '2007-03-01', 580, '2007-03-01')"));
    // nine reserve positions in house 1
    for (int i = 1; i <= 9; ++i)
        sql(QStringLiteral("insert into RUECKPOS (NR, ONR, NAME) values (:N, 1, :NAME)"),
            {{QStringLiteral("N"), 10 + i}, {QStringLiteral("NAME"), QStringLiteral("Rücklage Nummer %1 lang").arg(i)}});
    // open debits: level 1 everywhere, level 2 for the account with level 2
    sql(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, OPBETRAG, ARTSOLL, DATUM) values "
                       "(1, 1, 1, 100001, 40000, 100, 100, 60, '2009-05-01')"));
    sql(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, OPBETRAG, ARTSOLL, DATUM) values "
                       "(2, 1, 1, 100003, 40000, 100, 100, 61, '2009-05-01')"));
    // Account 60190 on both sides, since debit and credit are converted separately.
    buchung(3, QDate(2009, 6, 1), 30, 60190, 60190);

    ASSERT_TRUE(up.UpgradeImportStage3()) << messages.texts().join(u'\n').toStdString();

    // Reads one column of a staggered row. The column name is put into the text because SQL
    // parameters can stand for values only.
    auto staffel = [&](int onr, int knr, int zpos, const char* spalte) {
        return value(QStringLiteral("select %1 from STAFFELVZ where ONR = %2 and KNR = %3 and ZPOS = %4")
                         .arg(QString::fromLatin1(spalte))
                         .arg(onr)
                         .arg(knr)
                         .arg(zpos));
    };
    // One row for the whole house: the owner's 80. The tenant's 500 in the same house must not
    // appear.
    EXPECT_EQ(value(QStringLiteral("select count(*) from STAFFELVZ where ONR = 1")).toInt(), 1);
    EXPECT_DOUBLE_EQ(staffel(1, 200001, 1, "BETRAG1").toDouble(), 80);
    EXPECT_EQ(value(QStringLiteral("select count(*) from STAFFELVZ where ONR = 2 and KNR = 200001")).toInt(), 0);
    // position 2: 50 from the day after the old amount's date
    EXPECT_DOUBLE_EQ(staffel(2, 100001, 2, "BETRAG1").toDouble(), 50);
    EXPECT_EQ(staffel(2, 100001, 2, "DATUM1").toDate(), QDate(2010, 1, 1));
    EXPECT_DOUBLE_EQ(staffel(2, 100001, 2, "BETRAG2").toDouble(), 45);
    EXPECT_EQ(staffel(2, 100001, 2, "DATUM2").toDate(), QDate(2009, 12, 31));
    // graduated rent: the third pair has no date, the fifth shares the fourth's date and wins
    EXPECT_DOUBLE_EQ(staffel(2, 100001, 1, "BETRAG1").toDouble(), 500);
    EXPECT_DOUBLE_EQ(staffel(2, 100001, 1, "BETRAG2").toDouble(), 520);
    // From five pairs three remain: 500, 520 and 580. The undated 540 is left out without a gap,
    // and 580 replaces 560 because both start on 2007-03-01.
    EXPECT_DOUBLE_EQ(staffel(2, 100001, 1, "BETRAG3").toDouble(), 580);
    EXPECT_EQ(staffel(2, 100001, 1, "DATUM3").toDate(), QDate(2007, 3, 1));
    EXPECT_TRUE(staffel(2, 100001, 1, "BETRAG4").isNull());
    // dunning levels
    EXPECT_EQ(value(QStringLiteral("select ZZDATUM from BUCHUNG where BNR = 1")).toDate(), QDate(2009, 5, 11));
    EXPECT_EQ(value(QStringLiteral("select MAHNSTUFE from BUCHUNG where BNR = 2")).toInt(), 2);
    // 14 days after 2009-05-01, although MAHNTAGE2 holds -1.
    EXPECT_EQ(value(QStringLiteral("select ZZDATUM from BUCHUNG where BNR = 2")).toDate(), QDate(2009, 5, 15));
    // reserves: seven payment kinds, positions 8 and 9 keep 0
    EXPECT_EQ(value(QStringLiteral("select count(*) from VORAUSZ where ONR = 1 and KNR between 60110 and 60170")).toInt(), 7);
    EXPECT_EQ(value(QStringLiteral("select KONTO_VZ from RUECKPOS where NR = 17")).toInt(), 60170);
    // The priority runs one ahead of the position: the seventh has 8.
    EXPECT_EQ(value(QStringLiteral("select PRIOR from VORAUSZ where ONR = 1 and KNR = 60170")).toInt(), 8);
    EXPECT_EQ(value(QStringLiteral("select KKLASSE from VORAUSZ where ONR = 1 and KNR = 60110")).toInt(), 110);
    // The name is shortened to its first 15 characters; the number and the word after it are lost.
    EXPECT_EQ(value(QStringLiteral("select BEZ from VORAUSZ where ONR = 1 and KNR = 60110")).toString(), QStringLiteral("Rücklage Nummer"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from RUECKPOS where NR in (18, 19) and KONTO_VZ = 0")).toInt(), 2);
    // the special-levy account: added where missing, the existing one kept
    EXPECT_EQ(value(QStringLiteral("select count(*) from KONTEN where KNR = 60180")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR = 2 and KNR = 60180")).toString(), QStringLiteral("Konto"));
    // log-in names in the order of the numbers
    EXPECT_EQ(value(QStringLiteral("select LOGINNAME from VERWALTER where NR = 2")).toString(), QStringLiteral("01"));
    EXPECT_EQ(value(QStringLiteral("select LOGINNAME from VERWALTER where NR = 5")).toString(), QStringLiteral("02"));
    EXPECT_EQ(value(QStringLiteral("select LOGINNAME from VERWALTER where NR = 9")).toString(), QStringLiteral("03"));
    // the owners' account 60190 becomes 60100
    EXPECT_EQ(value(QStringLiteral("select KSOLL from BUCHUNG where BNR = 3")).toInt(), 60100);
    EXPECT_EQ(value(QStringLiteral("select KHABEN from BUCHUNG where BNR = 3")).toInt(), 60100);
    // The booking moved from 60190 is marked with GN 1, while one on other accounts keeps 0.
    EXPECT_EQ(value(QStringLiteral("select GN from BUCHUNG where BNR = 3")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select GN from BUCHUNG where BNR = 1")).toInt(), 0);
    // the house's SEPA creditor id existed: nothing copied from the administrator
    EXPECT_TRUE(value(QStringLiteral("select SEPA_CI from OBJEKTE where ONR = 1")).isNull());
    // The column is part of the 2009 schema already. If a statement added it again, the copying of
    // the administrator's id would be tied to it, which the NULL above rules out as well.
    for (const QString& s : ddl)
        EXPECT_FALSE(s.startsWith(QStringLiteral("ALTER TABLE")) && s.contains(QStringLiteral("SEPA_CI"))) << s.toStdString();
    // default texts and the bank-code table per country
    EXPECT_EQ(value(QStringLiteral("select BMAHNEINL_1 from STATUS where NR = 1")).toString(),
              QStringLiteral("Ihr Mietkonto zeigt per heute einen Rückstand auf."));
    EXPECT_TRUE(value(QStringLiteral("select rdb$constraint_name from rdb$relation_constraints where rdb$constraint_name = 'PK_ONLBBLZ'"))
                    .isValid());
    EXPECT_TRUE(value(QStringLiteral("select SERVICENEU from STATUS where NR = 1")).isNull());
}

TEST_F(ImportUpgrade, Stage3KeepsTextsTheFirmWrote)
{
    // a 2010 database found through the settings runs stage 3 as well
    sql(QStringLiteral("update STATUS set BMAHNEINL_1 = 'Eigener Text' where NR = 1"));
    ASSERT_TRUE(up.UpgradeImportStage3()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("select BMAHNEINL_1 from STATUS where NR = 1")).toString(), QStringLiteral("Eigener Text"));
    EXPECT_EQ(value(QStringLiteral("select MAHNZIEL_TAGE from STATUS where NR = 1")).toInt(), 10);
    // Counts the progress steps of the stages; a run without any stage leaves it at 0.
    EXPECT_GT(up.Fortschritte, 30);
}

TEST_F(ImportUpgrade, AFailingStepEndsStage3WithTheMessage)
{
    version2009();
    insertHouse(1, 1);
    // A booking on 60190 makes sure stage 3 has something to update in this table. It is inserted
    // before the trigger exists.
    buchung(3, QDate(2009, 6, 1), 30, 60190, 40000);
    sql(QStringLiteral("CREATE EXCEPTION E_GESPERRT 'gesperrt'"));
    // The trigger refuses updates of BUCHUNG, which makes a step in the middle of stage 3 fail
    // with a known text. The exception has to be created first because the trigger names it.
    sql(QStringLiteral("CREATE TRIGGER BUCHUNG_GESPERRT FOR BUCHUNG BEFORE UPDATE AS BEGIN EXCEPTION E_GESPERRT; END"));
    EXPECT_FALSE(up.UpgradeImportStage3());
    // One message and no more: the stage stops at the failing step instead of reporting follow-up
    // errors. It consists of the fixed opening and the text of the database.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.texts().first().startsWith(TUpdate_DM::kFehlerText));
    EXPECT_TRUE(messages.contains(QStringLiteral("gesperrt")));
}

TEST_F(ImportUpgrade, TheFirstGraduatedRentDateIsNumberedAtStart)
{
    sql(QStringLiteral("insert into VERWALTER (NR) values (7)"));
    insertHouse(1, 7);
    sql(QStringLiteral("insert into BEWOHNER (ONR, KNR, MIETDATUM1) values (1, 100001, '2011-04-01')"));
    // Takes the column back to its earlier name after the row was written under the new one. The
    // upgrade must rename it, not add a second column, or the date would be missing from
    // MIETDATUM1.
    sql(QStringLiteral("ALTER TABLE BEWOHNER ALTER MIETDATUM1 TO MIETDATUM"));
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_FALSE(dm.FieldExists(QStringLiteral("BEWOHNER"), QStringLiteral("MIETDATUM")));
    EXPECT_EQ(value(QStringLiteral("select MIETDATUM1 from BEWOHNER where KNR = 100001")).toDate(), QDate(2011, 4, 1));
}

// ---- The import proper: a scratch copy that takes the current file's place --

namespace {

// A database of version 2009 with three houses, as a file of its own.
QString fruehereDatenbank(const QString& ordner, const QStringList& zusatz = {})
{
    // Works on a connection of its own, so the fixture's database stays as the current one that
    // the import is to replace. The file is placed in the caller's folder, which must exist for as
    // long as the file is used.
    const QString datei = test::copyTemplate(ordner, QStringLiteral("alt2009.fdb"));
    Database alt;
    alt.open(datei);
    const auto& objekte = schema::installedObjects();
    for (auto it = objekte.rbegin(); it != objekte.rend(); ++it) {
        const QString n = QString::fromLatin1(it->name);
        if (it->trigger ? alt.triggerExists(n) : alt.procedureExists(n))
            alt.execute(QStringLiteral("DROP %1 %2").arg(it->trigger ? QStringLiteral("TRIGGER") : QStringLiteral("PROCEDURE"), n));
        alt.commitRetaining();
    }
    QStringList st = schema::scriptStatements(skript("version2009.sql"));
    st << QStringLiteral("insert into VERWALTER (NR) values (3)");
    for (int onr = 1; onr <= 3; ++onr) {
        QString cols, vals;
        // Names GA1 to GA99 and sets each to 0, with lists that begin with a comma so they can be
        // appended to the fixed columns.
        for (int i = 1; i <= 99; ++i) {
            cols += QStringLiteral(", GA%1").arg(i);
            vals += QStringLiteral(", 0");
        }
        // The 3 before the last placeholder is the administrator's number; the list of zeros
        // follows it directly and brings its own comma.
        st << QStringLiteral("insert into OBJEKTE (ONR, OBEZ, VERWNR%1) values (%2, 'Altes Haus', 3%3)").arg(cols).arg(onr).arg(vals);
    }
    // The caller's statements come last: they can refer to the houses, and a trigger among them
    // does not hinder the rows inserted before it.
    st << zusatz;
    for (const QString& s : st) {
        alt.execute(s);
        alt.commitRetaining();
    }
    // Closed before the path is returned, so that the import finds a file nobody holds open.
    alt.close();
    return datei;
}

}

TEST_F(ImportUpgrade, AnImportReplacesTheDatabaseOnlyAfterSuccess)
{
    QTemporaryDir quelle;
    const QString alt = fruehereDatenbank(quelle.path());
    QTemporaryDir skripte;
    {
        QFile f(skripte.filePath(QStringLiteral("X_IMPORTTEST.sql")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script says ALTER although the test does not create the procedure beforehand; the
        // import has to get it into the database all the same. The call with 41 below must then
        // return 42.
        f.write("ALTER PROCEDURE X_IMPORTTEST (\n  A INTEGER)\nRETURNS (B INTEGER)\nAS\nBEGIN\n  B = A + 1;\n  SUSPEND;\nEND\n");
    }
    // The slash at the end belongs to the value the import is given here.
    up.UpdateSkriptePfad = skripte.path() + u'/';
    // House 7 marks the current database, as 'Altes Haus' marks the earlier one. The two tell
    // afterwards which file is in place.
    sql(QStringLiteral("insert into VERWALTER (NR) values (8)"));
    insertHouse(7, 8);

    ASSERT_TRUE(up.ImportOldVersion(alt, 2009)) << up.ImportFehler.toStdString();
    EXPECT_TRUE(up.ImportWarnungen.isEmpty()) << up.ImportWarnungen.join(u',').toStdString();
    // A successful import leaves the connection closed, because the file behind it has been
    // exchanged. The caller has to open it again before any query.
    EXPECT_FALSE(db.isConnected());
    // The suffixes are appended to the full path. The replaced database remains under the first,
    // and the scratch copy under the second must be gone.
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("vor_restore")));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".import")));
    db.open(path);
    EXPECT_EQ(value(QStringLiteral("select count(*) from OBJEKTE where OBEZ = 'Altes Haus'")).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("select count(*) from OBJEKTE where ONR = 7")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select VERSION from STATUS where NR = 1")).toInt(), 2011);
    EXPECT_EQ(value(QStringLiteral("select B from X_IMPORTTEST(41)")).toInt(), 42);
    EXPECT_TRUE(db.procedureExists(QStringLiteral("GET_LASTSCHRIFTEN")));
    // the database of before stays beside it
    Database vorher;
    vorher.open(path + QStringLiteral("vor_restore"));
    EXPECT_EQ(vorher.scalar(QStringLiteral("select count(*) from OBJEKTE where ONR = 7")).toInt(), 1);
    vorher.close();
}

TEST_F(ImportUpgrade, AFailedImportLeavesTheDatabaseAsItWas)
{
    // Same failure as in the stage 3 test, but built into the earlier database: a booking that
    // must be updated and a trigger that refuses it.
    QTemporaryDir quelle;
    const QString alt = fruehereDatenbank(
        quelle.path(), {QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG) values (1, 1, 1, 60190, 1, 5)"),
                        QStringLiteral("CREATE EXCEPTION E_GESPERRT 'gesperrt'"),
                        QStringLiteral("CREATE TRIGGER BUCHUNG_GESPERRT FOR BUCHUNG BEFORE UPDATE AS BEGIN EXCEPTION E_GESPERRT; END")});
    sql(QStringLiteral("insert into VERWALTER (NR) values (8)"));
    insertHouse(7, 8);
    EXPECT_FALSE(up.ImportOldVersion(alt, 2009));
    EXPECT_TRUE(messages.contains(TUpdate_DM::kFehlerText));
    // Neither the scratch copy nor a set-aside database may remain, because the exchange of files
    // must not have begun.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".import")));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("vor_restore")));
    // Unlike after a success, the connection is open again and the caller can go on working.
    // Fatal, because the two queries need it.
    ASSERT_TRUE(db.isConnected());
    EXPECT_EQ(value(QStringLiteral("select count(*) from OBJEKTE where ONR = 7")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from OBJEKTE where OBEZ = 'Altes Haus'")).toInt(), 0);
}

TEST_F(ImportUpgrade, Version7NamesTheAdministratorWithTheMostHouses)
{
    version7();
    for (const int v : {2, 5, 9})
        sql(QStringLiteral("insert into VERWALTER (NR) values (%1)").arg(v));
    // Administrator 5 has two houses, 2 and 9 have one each. The winner is neither the first nor
    // the last number, so picking by order would be noticed.
    insertHouse(1, 2);
    insertHouse(2, 5);
    insertHouse(3, 5);
    insertHouse(4, 9);
    ASSERT_TRUE(up.ImportVersion7());
    EXPECT_EQ(up.AktVerwNr, 5);
    EXPECT_EQ(up.AnzahlVerwalter, 3);
}

TEST_F(ImportUpgrade, ABackupFileOfTheEarlierVersionImportsTheSame)
{
    // The test needs the real gbak; on a machine without it the test is skipped instead of
    // failing.
    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (gbak.isEmpty())
        GTEST_SKIP() << "gbak is not installed";
    QTemporaryDir quelle;
    const QString alt = fruehereDatenbank(quelle.path());
    const QString sicherung = quelle.filePath(QStringLiteral("alt2009.fbk"));
    // The earlier database was closed by the helper, so gbak has it to itself.
    ASSERT_TRUE(Gbak(gbak, db.options()).sichern(alt, sicherung).ok());
    up.GbakProgramm = gbak;
    // A folder that does not exist: missing update scripts must not make the import fail.
    up.UpdateSkriptePfad = quelle.path() + QStringLiteral("/keine/");
    ASSERT_TRUE(up.ImportOldVersion(sicherung, 2009)) << up.ImportFehler.toStdString();
    db.open(path);
    EXPECT_EQ(value(QStringLiteral("select count(*) from OBJEKTE where OBEZ = 'Altes Haus'")).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("select VERSION from STATUS where NR = 1")).toInt(), 2011);
}

TEST_F(ImportUpgrade, AFileThatIsNeitherDatabaseNorBackupChangesNothing)
{
    QTemporaryDir quelle;
    insertHouse(7, 1);
    // Both endings are tried with the same useless content, as the message must not depend on the
    // name of the file.
    for (const char* name : {"kaputt.fdb", "kaputt.fbk"}) {
        SCOPED_TRACE(name);
        const QString datei = quelle.filePath(QString::fromLatin1(name));
        {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("keine Datenbank");
        }
        // Empty where gbak is not installed; the expected message is the same in both situations.
        up.GbakProgramm = QStandardPaths::findExecutable(QStringLiteral("gbak"));
        EXPECT_FALSE(up.ImportOldVersion(datei, 2009));
        // The reason is expected in ImportFehler, while the current database stays connected and
        // keeps house 7.
        EXPECT_TRUE(up.ImportFehler.contains(QStringLiteral("weder eine Datenbank noch eine Datensicherung"))) << up.ImportFehler.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".import")));
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("vor_restore")));
        ASSERT_TRUE(db.isConnected());
        EXPECT_EQ(value(QStringLiteral("select count(*) from OBJEKTE where ONR = 7")).toInt(), 1);
    }
}

TEST_F(ImportUpgrade, LayoutsOfTheUsersComeAlongWhenTheirNumberIsFree)
{
    QTemporaryDir quelle;
    // Creates a report database with the given layouts. The schema upgrade has to run before the
    // inserts, because a freshly created database has no tables of the program.
    auto berichtsDb = [](const QString& pfad, std::initializer_list<std::pair<int, QByteArray>> layouts) {
        Database::create(pfad);
        Database b;
        b.open(pfad);
        schema::upgradeReportDatabase(b);
        for (const auto& [nr, inhalt] : layouts)
            b.execute(QStringLiteral("insert into QRREPORT (NR, TYP, NAME, REPORT) values (:NR, 'TListe', :NAME, :R)"),
                      {{QStringLiteral("NR"), nr}, {QStringLiteral("NAME"), QStringLiteral("Bericht %1").arg(nr)},
                       {QStringLiteral("R"), QString::fromUtf8(inhalt)}});
        b.commit();
        b.close();
    };
    const QByteArray gueltig = report::ReportLayout{}.toJson();
    // One number for each outcome: 999 is left out although it is valid and free, 1005 is taken
    // over, 1006 is already in use, and 1007 cannot be read as a layout.
    berichtsDb(quelle.filePath(QStringLiteral("berichte.fdb")),
               {{999, gueltig}, {1005, gueltig}, {1006, gueltig}, {1007, "kein Layout"}});
    QTemporaryDir jetzt;
    berichtsDb(jetzt.filePath(QStringLiteral("berichte.fdb")), {{1006, "{\"title\":\"eigener\"}"}});
    Database berichte;
    berichte.open(jetzt.filePath(QStringLiteral("berichte.fdb")));

    // The first argument is the path of the earlier main database, which need not exist here; the
    // import looks for berichte.fdb in the same folder.
    const QStringList fehler = up.ImportReportLayouts(quelle.filePath(QStringLiteral("domvira2009.fdb")), berichte);
    // Only the unreadable layout is reported, by its name. Numbers that are left out or in use are
    // passed over without a message.
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Bericht 1007")});
    EXPECT_EQ(berichte.scalar(QStringLiteral("select NAME from QRREPORT where NR = 1005")).toString(), QStringLiteral("Bericht 1005"));
    // The user's layout under 1006 must be unchanged, even though the earlier database has a valid
    // one with the same number.
    EXPECT_EQ(berichte.scalar(QStringLiteral("select REPORT from QRREPORT where NR = 1006")).toString(),
              QStringLiteral("{\"title\":\"eigener\"}"));
    EXPECT_EQ(berichte.scalar(QStringLiteral("select count(*) from QRREPORT where NR in (999, 1007)")).toInt(), 0);
    berichte.close();
}

TEST_F(ImportUpgrade, TemplatesOfTheCurrentInstallationGoIntoTheImportedDatabase)
{
    QTemporaryDir neuDir;
    const QString neuPfad = test::copyTemplate(neuDir.path(), QStringLiteral("neu.fdb"));
    Database neu;
    neu.open(neuPfad);
    neu.execute(QStringLiteral("delete from DOKUMENTVORLAGEN"));
    neu.execute(QStringLiteral("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG, TREE_IDX) values (3, 'Alt', 10001)"));
    neu.commitRetaining();
    sql(QStringLiteral("delete from DOKUMENTVORLAGEN"));
    // Number 3 exists on both sides with different names, 10, 16 and 17 in the current database
    // only. The folder 10005 is recorded so that the checks can tell whether it was kept.
    for (const int nr : {3, 10, 16, 17})
        sql(QStringLiteral("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG, TREE_IDX, DATEI) values (:NR, :B, 10005, 'abc')"),
            {{QStringLiteral("NR"), nr}, {QStringLiteral("B"), QStringLiteral("Vorlage %1").arg(nr)}});
    struct Fall {
        int version;
        QStringList erwartet;
        int ordner;
    };
    // For 2009 just 10 and 16 are taken over and put into folder 10002. With the row that was
    // there before, this makes three; 3 and 17 stay behind.
    EXPECT_TRUE(up.TakeOverTemplates(db, neu, 2009).isEmpty());
    EXPECT_EQ(neu.scalar(QStringLiteral("select count(*) from DOKUMENTVORLAGEN where BEZEICHNUNG in ('Vorlage 10', 'Vorlage 16') "
                                        "and TREE_IDX = 10002"))
                  .toInt(),
              2);
    EXPECT_EQ(neu.scalar(QStringLiteral("select count(*) from DOKUMENTVORLAGEN")).toInt(), 3);
    // version 7: those whose number the imported database does not have, in their own folder
    neu.execute(QStringLiteral("delete from DOKUMENTVORLAGEN where NR <> 3"));
    neu.commitRetaining();
    EXPECT_TRUE(up.TakeOverTemplates(db, neu, 7).isEmpty());
    // Now 10, 16 and 17 arrive, each in folder 10005. Number 3 is occupied in the imported
    // database and keeps its own template there.
    EXPECT_EQ(neu.scalar(QStringLiteral("select count(*) from DOKUMENTVORLAGEN where TREE_IDX = 10005")).toInt(), 3);
    EXPECT_EQ(neu.scalar(QStringLiteral("select count(*) from DOKUMENTVORLAGEN where BEZEICHNUNG = 'Vorlage 3'")).toInt(), 0);
    neu.close();
}

TEST_F(ImportUpgrade, A2010DatabaseRunsNoStage)
{
    QTemporaryDir quelle;
    // An unchanged copy of the template serves as the 2010 database, with its procedures and
    // triggers in place.
    const QString alt = test::copyTemplate(quelle.path(), QStringLiteral("domvira2010.fdb"));
    ASSERT_TRUE(up.ImportOldVersion(alt, 2010)) << up.ImportFehler.toStdString();
    // No progress was counted, so none of the three stages ran; the version in the settings must
    // be 2011 even so.
    EXPECT_EQ(up.Fortschritte, 0);
    db.open(path);
    EXPECT_EQ(value(QStringLiteral("select VERSION from STATUS where NR = 1")).toInt(), 2011);
}
