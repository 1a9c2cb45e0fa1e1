/*
 * Drives the schema upgrade and its helpers against real databases and checks the catalogue and
 * rows they leave behind. Many tests follow one path: put the database back into an older or
 * damaged state with run(), commit, call dm.UpgradeSchema(), read the result, then call it again
 * and expect no further DDL. The fixture shares db, dm, the recorded ddl and the recorded messages
 * among the steps of a test, so ddl is emptied just before the call whose statements count. Later
 * tests cover what is remembered between two starts: the catalogue that passed a full check, the
 * mail passwords known to open, and the database file closed last.
 */
#include "core/AppPaths.h"
#include "core/DatabaseLocation.h"
#include "core/MailKennwort.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/UpgradeHooks.h"
#include "core/db/Database.h"
#include "core/schema/Catalogue.h"
#include "core/schema/InstalledObjects.h"
#include "core/schema/SchemaScripts.h"
#include "core/schema/Schemastand.h"
#include "core/testing/AlteDatenbanken.h"
#include "core/testing/TestSupport.h"
#include "core/tests/SchemaFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace domv;

using SchemaUpgrade = test::SchemaFixture;

namespace {
// A database of the time before the CRM.
const QString kOhneCrm = test::ohneCrm();
}

// The test calls no upgrade itself and reads the database as the fixture hands it over. It looks
// at three depths: columns with their type, triggers and procedures taken from installedObjects(),
// and plain existence of tables and generators. A table that the program starts to read belongs in
// the list here, or its absence goes unnoticed by this test.
TEST_F(SchemaUpgrade, FreshDatabaseHasEveryObjectOfTheFrame)
{
    // Tables and columns that the frame reads or writes, with their server type codes
    // (7 smallint, 8 integer, 14 char, 16 numeric(18), 27 double, 35 timestamp, 37 varchar, 261 blob, 12 date).
    struct Col {
        const char* table;
        const char* column;
        int type;
    };
    // A row is read as table, column, server type code. {"STATUS", "SEPA_FORMAT", 14}, for
    // instance, demands that the column exists and is a CHAR, so a change to VARCHAR (37) would
    // fail although the name is still there.
    const Col cols[] = {
        {"STATUS", "NR", 8},           {"STATUS", "CHATPORT", 8},        {"STATUS", "SERVICENEU", 261},
        {"STATUS", "MWSTSATZ8", 16},   {"STATUS", "SEPA_FORMAT", 14},    {"STATUS", "LASTBACKUP", 12},
        {"STATUS", "DMKONV", 27},      {"STATUS", "CPSONST1", 37},       {"STATUS", "PORTALGESTARTET", 8},
        {"STATUS", "ALLEOBJEKTEZEIGEN", 7}, {"STATUS", "HD_EINLTEXT", 261}, {"STATUS", "VERWTEL2", 37},
        {"STATUS", "SEPA_VERSION", 7},
        {"DOMVLOCK", "SATZ", 8},       {"ZOZE_HISTORY", "DATUM_ZEIT", 35}, {"ZOZE_HISTORY", "BEMERKUNG", 37},
        {"OBJPORTAL_TEXTE", "SYNC", 7}, {"OBJPORTAL_TEXTE", "TEXT", 37},  {"NACHWEIS", "IMWEB", 7},
        {"TERMINE", "PC_NAME", 37},    {"OBJEKTE", "SEPA_CI", 37},       {"OBJEKTE", "SEPA_MANDAT_STD", 37},
        {"BEWOHNER", "CPSTATUS", 7},   {"EIGENTUEMER", "CPDATUMZUGANG", 12}, {"EIGADR", "SEPA_MAN_ART", 7},
        {"BEWOHNER", "SEPA_MAN_ART", 7}, {"NKMASTER", "NEUVZ8", 16},     {"NKMASTER", "IS_SOLLABR", 14},
        {"BAUSZUG940", "KUNDEKONTO", 37}, {"MITARBEITER", "QUICKTEXT", 261}, {"VORGANG", "IDM12", 8},
        {"TERMINE_CRM", "IDM12", 8},   {"LIEFERAN", "ENTRYID", 8},       {"SEVERTRAG", "GARANTIEGEBER_NR", 8},
        {"SEVMIETEN", "BUCHNR", 8},    {"SEVSOLLGEST", "SMONAT", 37},    {"VERW_MITARBEITER", "VERW_ID", 8},
        {"EMAIL_KONTEN", "PASS", 37},  {"KATEGORIE_CRM", "BEZEICHNUNG", 37},
    };
    for (const Col& c : cols) {
        const QString t = QString::fromLatin1(c.table), f = QString::fromLatin1(c.column);
        EXPECT_TRUE(dm.FieldExists(t, f)) << c.table << "." << c.column;
        // Asked separately from FieldExists, so that the output tells a missing column (both lines
        // fail) from a column of the wrong type (this line alone fails).
        EXPECT_TRUE(dm.FieldTypeIs(t, f, c.type)) << c.table << "." << c.column;
    }
    EXPECT_EQ(dm.FieldLength(QStringLiteral("BAUSZUG940"), QStringLiteral("KUNDEBLZ")), 11);
    for (const char* g : {"DOMV_GEN", "MITARBEITER_ID_GEN", "EMAIL_KONTEN_ID_GEN", "VORGANG_ID_GEN", "SEVMIETEN_BNR_GEN"})
        EXPECT_TRUE(db.generatorExists(QString::fromLatin1(g))) << g;
    // This list comes from the schema module and not from the test, so an object added there is
    // checked here without a change. The trigger flag decides which catalogue lookup is asked, as
    // the two kinds are looked up by different calls.
    for (const schema::InstalledObject& o : schema::installedObjects()) {
        const QString n = QString::fromLatin1(o.name);
        EXPECT_TRUE(o.trigger ? db.triggerExists(n) : db.procedureExists(n)) << o.name;
    }
    // the tables and generators that the frame's data modules and start-up read
    for (const char* t : {
        "ABRFIRM", "ANRUF", "ANTBACK", "ANTEILE", "ARCHIV_TREE", "AUFGABE", "AUFTRAG", "A_EXP", "BANKEN", "BANKORT",
        "BAUSZUG940", "BESCHLUSS", "BESCHLUSS_ANH", "BESCHLUSS_V", "BETREUT", "BEWOHNER", "BGHUMSTELL", "BUCHHK_NWG",
        "BUCHKAUT", "BUCHLETZT", "BUCHUNG", "BUCHVORL", "BUCHZAHL", "BUSCHLU", "DATEVMAN", "DATEVS04",
        "DOKUMENTVORLAGEN", "DOKUMENT_TREE", "DOMVLOCK", "EIGADR", "EIGENTUEMER", "EMAILVORLAGEN", "EMAIL_KONTEN",
        "EUSCHLU", "FOTOS", "HDBESCH", "HDBUCH", "HDBUCHUNG", "HDBUCH_VORL", "HDDETAIL", "HK_KOSTEN", "HK_WOHN",
        "KATEGORIE_CRM", "KONTAKTONR", "KONTEN", "LDOKUMENTE", "LFOTOS", "LIEFERAN", "LIEGEN", "MITARBEITER",
        "MUSTERKR", "NACHWEIS", "NKANPASS", "NKDETAIL", "NKGUTNA", "NKMASTER", "OBJBANKEN", "OBJEKTE",
        "OBJPORTAL_TEXTE", "ONLBBLZ", "ONLBLERN", "PERSONEN", "RUECKBKT", "RUECKPOS", "SEVERTRAG",
        "SEVERTRAG_STD", "SEVMIETEN", "SEVSOLLGEST", "SLEVBUCH", "SOLLGEST_VERWGEB", "SPLITBUCH", "STAFFELVZ",
        "STAMMKTO", "STATUS", "TAPITEL", "TECHDATA", "TERMINE", "TERMINE_CRM", "TMP_A", "UMLAGE", "USTSAETZE",
        "VERBRANALYSEGES", "VERBRANALYSEWHG", "VERERG", "VERSAMMLUNG", "VERSICHERUNG", "VERTHEMEN", "VERW",
        "VERWALTER", "VERWVERG", "VERW_MITARBEITER", "VORAUSZ", "VORGANG", "WOHNUNG", "WZAEHLBA", "WZAEHLER",
        "ZOZE_HISTORY", "ZTERMIN", "LIEFONRKNR", "SKR03", "SKR04"})
        EXPECT_TRUE(dm.TableExists(QString::fromLatin1(t))) << t;
    for (const char* g : {
        "AUFTRAG_ANR_GEN", "BESCHLUSS_ANH_NR_GEN", "BESCHLUSS_V_GEN", "BEW_EIG_ID_GEN", "BGHUMSTELL_ID_GEN",
        "BUCHUNG_BNR_GEN", "DOKUMENTVORLAGEN_GEN", "DOMV_GEN", "EIGADR_EIGNR_GEN", "EMAILVORLAGEN_NR_GEN",
        "HDBUCH_NR_GEN", "HDBUCH_VORL_NR_GEN", "HDDETAIL_NR_GEN", "LIEFERAN_KNR_GEN", "NACHWEIS_NR_GEN",
        "RUECKPOS_NR_GEN", "SET_B_ID_GEN", "SEVMIETEN_BNR_GEN", "TAPITEL_TID_GEN", "VERBRANALYSEGES_NR",
        "VERBRANALYSEWHG_ID", "VERSICHERUNG_ID_GEN", "VERWVERG_GEN"})
        EXPECT_TRUE(db.generatorExists(QString::fromLatin1(g))) << g;
    // The server's own system tables are present in any Firebird database, yet TableExists has to
    // answer no for them: it speaks about the program's tables.
    EXPECT_FALSE(dm.TableExists(QStringLiteral("RDB$RELATIONS")));
    EXPECT_TRUE(db.domainExists(QStringLiteral("T_YESNO")));
    EXPECT_TRUE(db.domainExists(QStringLiteral("T_EMAIL")));
    // An exact comparison of doubles is sound here because 4.25 has an exact binary form (4 +
    // 1/4).
    EXPECT_EQ(value(QStringLiteral("select VERWPROZDERMETE from SEVERTRAG_STD where ONR = 0")).toDouble(), 4.25);
    EXPECT_EQ(value(QStringLiteral("select count(*) from STATUS")).toInt(), 1);
    // what the first start and the log-in read on a new database
    EXPECT_EQ(value(QStringLiteral("select count(*) from EIGADR where EIGNR = -1")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from VERW_MITARBEITER where VERW_ID = 1")).toInt(), 1);
    EXPECT_TRUE(value(QStringLiteral("select FIRST from STATUS")).isNull());
    // Number 1 is taken by the administrator delivered with a new database, so the first number
    // handed out has to be 2. A generator left at its start would give out 1 and collide with that
    // row.
    EXPECT_EQ(db.genId(QStringLiteral("VERWALTER_NR_GEN")), 2);
}

TEST_F(SchemaUpgrade, UpToDateDatabaseIssuesNoDdlAndCommitsNothing)
{
    // Work of the caller that is still open: an upgrade that changes nothing must
    // not commit it on the caller's behalf.
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (77, 'offen') matching (NR)"));
    // Read after the caller's own insert, so that any later difference comes from the upgrade
    // alone.
    const quint64 writes = db.writeCount();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(db.writeCount(), writes);
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty());
    EXPECT_TRUE(messages.messages.empty());
    // The rollback is the probe. Row 77 was still uncommitted when UpgradeSchema ran; had the
    // upgrade committed on the way, the row would survive this call and the count below would be 1
    // instead of 0.
    db.rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select count(*) from VERWALTER where NR = 77")).toInt(), 0);
}

TEST_F(SchemaUpgrade, OlderDatabaseGetsPortalAndSepaColumnsWithFirstValues)
{
    // The procedure goes before the column because Firebird refuses to drop a column that a stored
    // procedure depends on. The three BAUSZUG940 columns are dropped and added again rather than
    // altered, since Firebird does not shorten a VARCHAR in place. The booking line inserted
    // afterwards is the witness that widening keeps stored text.
    run(QStringLiteral(R"(
        DROP TABLE OBJPORTAL_TEXTE;
        ALTER TABLE NACHWEIS DROP IMWEB, DROP PORTALSTATUS, DROP PC_NAME;
        DROP PROCEDURE GET_LASTSCHRIFTEN; -- reads the house's SEPA_CI
        ALTER TABLE OBJEKTE DROP SEPA_CI;
        ALTER TABLE BEWOHNER DROP CPSTATUS;
        ALTER TABLE STATUS DROP SEPA_VERSION;
        ALTER TABLE BAUSZUG940 DROP KUNDEBLZ;
        ALTER TABLE BAUSZUG940 ADD KUNDEBLZ VARCHAR(8);
        ALTER TABLE BAUSZUG940 DROP NAMEKUNDE, DROP VZWECK1;
        ALTER TABLE BAUSZUG940 ADD NAMEKUNDE VARCHAR(27), ADD VZWECK1 VARCHAR(255);
        INSERT INTO BAUSZUG940 (NR, NAMEKUNDE, VZWECK1) VALUES (1, 'Max Muster', 'Miete Mai');
        INSERT INTO VERWALTER (NR, VERWNAME, SEPA_CI) VALUES (11, 'Verwaltung A', 'DE98ZZZ09999999999');
        INSERT INTO VERWALTER (NR, VERWNAME) VALUES (12, 'Verwaltung B');
    )"));
    // Three houses for the three ways the first value of SEPA_CI can turn out: administrator 11
    // has an identifier, administrator 12 has none, and number 77 has no row in VERWALTER.
    insertHouse(1, 11);
    insertHouse(2, 12);
    insertHouse(3, 77);
    db.commitRetaining();
    ASSERT_FALSE(dm.TableExists(QStringLiteral("OBJPORTAL_TEXTE")));
    // Type code 0 is the answer for a column that is not there, which is what the script above has
    // just brought about.
    ASSERT_TRUE(dm.FieldTypeIs(QStringLiteral("OBJEKTE"), QStringLiteral("SEPA_CI"), 0));
    ddl.clear();

    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_TRUE(dm.FieldExists(QStringLiteral("OBJPORTAL_TEXTE"), QStringLiteral("SYNC")));
    EXPECT_TRUE(dm.FieldExists(QStringLiteral("NACHWEIS"), QStringLiteral("IMWEB")));
    EXPECT_TRUE(dm.FieldExists(QStringLiteral("NACHWEIS"), QStringLiteral("PC_NAME")));
    EXPECT_EQ(dm.FieldLength(QStringLiteral("BAUSZUG940"), QStringLiteral("KUNDEBLZ")), 11);
    // statement lines keep a name of two subfields and a purpose of fourteen; stored texts stay
    EXPECT_EQ(dm.FieldLength(QStringLiteral("BAUSZUG940"), QStringLiteral("NAMEKUNDE")), 54);
    // The purpose has fourteen subfields of 27 characters, 14 x 27 = 378, which fits into 400. The
    // earlier 255 characters held nine of them (243). The name above follows the same count: 2 x
    // 27 = 54.
    EXPECT_EQ(dm.FieldLength(QStringLiteral("BAUSZUG940"), QStringLiteral("VZWECK1")), 400);
    // In SQL a concatenation with NULL is NULL, so this one comparison fails if either of the two
    // texts was lost while its column was widened.
    EXPECT_EQ(value(QStringLiteral("select NAMEKUNDE || '/' || VZWECK1 from BAUSZUG940 where NR = 1")).toString(),
              QStringLiteral("Max Muster/Miete Mai"));
    // House 1 takes the identifier of its administrator 11. Houses 2 and 3 have to stay NULL:
    // neither an administrator without an identifier nor a missing administrator may put a value
    // there or stop the step.
    EXPECT_EQ(value(QStringLiteral("select SEPA_CI from OBJEKTE where ONR = 1")).toString(), QStringLiteral("DE98ZZZ09999999999"));
    EXPECT_TRUE(value(QStringLiteral("select SEPA_CI from OBJEKTE where ONR = 2")).isNull());
    EXPECT_TRUE(value(QStringLiteral("select SEPA_CI from OBJEKTE where ONR = 3")).isNull());
    // "is distinct from" counts NULL as different from 0. With a plain <> the rows whose new
    // column was left NULL would drop out of the count and the check would pass without a first
    // value.
    EXPECT_EQ(value(QStringLiteral("select count(*) from BEWOHNER where CPSTATUS is distinct from 0")).toInt(), 0);
    // an existing firm keeps no SEPA version of its own: it writes the one of today
    EXPECT_TRUE(value(QStringLiteral("select SEPA_VERSION from STATUS where NR = 1")).isNull());
    // the portal table is made with its cascade to the house
    db.execute(QStringLiteral("insert into OBJPORTAL_TEXTE (ONR, BEWEIG, KATEGORIE, TEXT) values (1, 1, 1, 'x')"));
    // Deletes house 1, so it has to come after the reads of its SEPA_CI above. The portal row
    // belongs to that house and must vanish with it by the foreign key, without a delete of its
    // own.
    db.execute(QStringLiteral("delete from OBJEKTE where ONR = 1"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from OBJPORTAL_TEXTE")).toInt(), 0);

    // Forgets the statements of the first upgrade, so that the list afterwards holds those of the
    // second call alone. One statement in it would mean that a step does not recognise its own
    // result and would run at each start.
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

TEST_F(SchemaUpgrade, FailingStepIsReportedAndCompletedAtTheNextStart)
{
    // The trigger makes any update of OBJEKTE raise an exception. Adding the column SEPA_CI
    // therefore succeeds, while filling it from VERWALTER fails, which splits one step in the
    // middle. SET TERM changes the end mark of statements, because the trigger body contains
    // semicolons of its own. EIGADR loses a column too, as work for a step that comes after the
    // failing one.
    run(QStringLiteral(R"(
        DROP PROCEDURE GET_LASTSCHRIFTEN; -- reads the house's SEPA_CI
        ALTER TABLE OBJEKTE DROP SEPA_CI;
        ALTER TABLE EIGADR DROP SEPA_MAN_ART;
        INSERT INTO VERWALTER (NR, SEPA_CI) VALUES (11, 'DE98ZZZ09999999999');
        CREATE EXCEPTION E_TEST 'gesperrt';
        SET TERM ^ ;
        CREATE TRIGGER T_TEST FOR OBJEKTE BEFORE UPDATE AS BEGIN EXCEPTION E_TEST; END^
        SET TERM ; ^
    )"));
    insertHouse(1, 11);
    db.commitRetaining();

    dm.UpgradeSchema();
    // Exactly one message: a single failing step is reported once, and the steps that go through
    // add nothing. The assertion is fatal because the next lines look into that message.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.contains(QStringLiteral("Schritt \"OBJEKTE.SEPA_CI\"")));
    EXPECT_TRUE(messages.contains(QStringLiteral("gesperrt")));
    EXPECT_FALSE(dm.SchemaUpgradeFehler.isEmpty());
    // the column came, its rows not: the step knows itself unfinished
    EXPECT_TRUE(schema::Catalogue(db).unfinished(QStringLiteral("OBJEKTE"), QStringLiteral("SEPA_CI")));
    // The failing step is skipped alone; the steps after it still run.
    EXPECT_TRUE(dm.FieldExists(QStringLiteral("EIGADR"), QStringLiteral("SEPA_MAN_ART")));

    // With the cause removed, the same call finishes the step. No repair by hand lies between the
    // two, which is what a user sees who simply starts the program again.
    run(QStringLiteral("DROP TRIGGER T_TEST"));
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty());
    EXPECT_EQ(value(QStringLiteral("select SEPA_CI from OBJEKTE where ONR = 1")).toString(), QStringLiteral("DE98ZZZ09999999999"));
    EXPECT_TRUE(dm.FieldExists(QStringLiteral("EIGADR"), QStringLiteral("SEPA_MAN_ART")));
}

TEST_F(SchemaUpgrade, CrmBootstrapMakesStaffForEveryAdministrator)
{
    run(kOhneCrm);
    // Two administrators for the two mail settings. Number 1 sends through Outlook (MAILOUTLOOK
    // 'J') and needs no account of its own; number 2 has 'N' with a server and a user name. The
    // expected result is two staff rows, two links and one mail account.
    run(QStringLiteral(R"(
        DELETE FROM VERWALTER;
        INSERT INTO VERWALTER (NR, VERWNAME, MAILOUTLOOK, LOGINNAME, VERWMAIL)
            VALUES (1, 'Outlook-Verwaltung', 'J', 'ov', 'ov@example.org');
        INSERT INTO VERWALTER (NR, VERWNAME, MAILOUTLOOK, LOGINNAME, VERWMAIL, MAILSERVER, MAILBENUTZER)
            VALUES (2, '', 'N', 'mv', 'mv@example.org', 'smtp.example.org', 'mvuser');
    )"));
    db.commitRetaining();

    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("ein Mitarbeiter pro Verwaltung automatisch angelegt")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from MITARBEITER")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from VERW_MITARBEITER")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from EMAIL_KONTEN")).toInt(), 1);
    // The staff row is found through the link table by its administrator, so the query also proves
    // that the link points to the right person. Administrator 2 carries no usable name, and the
    // staff row made for it holds a single blank.
    EXPECT_EQ(value(QStringLiteral("select m.NAME from MITARBEITER m join VERW_MITARBEITER v on v.MITARBEITER_ID = m.ID "
                                   "where v.VERW_ID = 2"))
                  .toString(),
              QStringLiteral(" "));
    // Goes from the account through the link to the administrator: the server name entered for
    // administrator 2 has to arrive at the account of the staff row made for that same
    // administrator.
    EXPECT_EQ(value(QStringLiteral("select e.SMTP from EMAIL_KONTEN e join VERW_MITARBEITER v on v.MITARBEITER_ID = "
                                   "e.MITARBEITER_ID where v.VERW_ID = 2"))
                  .toString(),
              QStringLiteral("smtp.example.org"));
    EXPECT_TRUE(dm.FieldExists(QStringLiteral("VORGANG"), QStringLiteral("IDM12")));
    EXPECT_TRUE(dm.ProcedureExists(QStringLiteral("CRM_GET_UEBERBLICK")));

    // the overview runs; with no open items it is the total row alone
    Query q(db, QStringLiteral("select ID, NAME1, ISSUM, ANZ_ROT from CRM_GET_UEBERBLICK('O', :A, :B, :C, 1)"));
    q.bind({{QStringLiteral("A"), QDate(2030, 1, 1)}, {QStringLiteral("B"), QDate(2029, 1, 1)}, {QStringLiteral("C"), QDate(2028, 1, 1)}});
    q.exec();
    // Fatal on failure, because the value() calls below need a current row. Their positions follow
    // the select list: 1 is NAME1, 2 is ISSUM, 3 is ANZ_ROT.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("gesamt"));
    EXPECT_EQ(q.value(2).toInt(), 2);
    EXPECT_TRUE(q.value(3).isNull());
    EXPECT_FALSE(q.next());
}

TEST_F(SchemaUpgrade, ContactAccountsFollowTheContact)
{
    // No program code touches KONTEN in this test. The account rows appear because the database
    // reacts to writes on LIEFERAN, so the test covers the installed triggers. Contact 1 has an
    // account number from the start, contact 2 gets one later.
    run(QStringLiteral(R"(
        INSERT INTO LIEFERAN (KNR, LIEFKNR, NAME, VORNAME, ZUSATZ) VALUES (1, 70010, 'Bau', '', 'GmbH');
        INSERT INTO LIEFERAN (KNR, NAME) VALUES (2, 'Maler');
    )"));
    // The account title is put together from name, first name and addition with a comma between
    // the filled parts: here "Bau, GmbH", and "Bau, Max, GmbH" after the update below has supplied
    // a first name.
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR = 0 and KNR = 70010")).toString(), QStringLiteral("Bau, GmbH"));
    EXPECT_EQ(value(QStringLiteral("select KKLASSE from KONTEN where ONR = 0 and KNR = 70010")).toInt(), 71);
    // Changes number and name in one statement. The account has to move from 70010 to 70011 with
    // its title rebuilt; a row left under 70010 would be an account without a contact.
    run(QStringLiteral("UPDATE LIEFERAN SET LIEFKNR = 70011, VORNAME = 'Max' WHERE KNR = 1"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from KONTEN where ONR = 0 and KNR = 70010")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR = 0 and KNR = 70011")).toString(),
              QStringLiteral("Bau, Max, GmbH"));
    // Contact 2 was inserted without an account number, so its account has to come into being on
    // this update and not on the insert.
    run(QStringLiteral("UPDATE LIEFERAN SET LIEFKNR = 70020 WHERE KNR = 2"));
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR = 0 and KNR = 70020")).toString(), QStringLiteral("Maler"));
}

TEST_F(SchemaUpgrade, NewHouseGetsItsPaymentKindsReserveAndAccounts)
{
    // The house is created without an administrator, which must not keep the database from adding
    // what belongs to it. The upgrade is not called; the insert alone brings the rows checked
    // below.
    insertHouse(5, QVariant());
    EXPECT_EQ(value(QStringLiteral("select count(*) from VORAUSZ where ONR = 5")).toInt(), 6);
    EXPECT_EQ(value(QStringLiteral("select KNR from VORAUSZ where ONR = 5 and BEZ = 'Rücklagen'")).toInt(), 60110);
    // Has to be the same 60110 as in the VORAUSZ row above: the reserve position points to the
    // account of the payment kind, and the two would drift apart if one of them were changed
    // alone.
    EXPECT_EQ(value(QStringLiteral("select KONTO_VZ from RUECKPOS where ONR = 5")).toInt(), 60110);
    EXPECT_EQ(value(QStringLiteral("select count(*) from KONTEN where ONR = 5 and KNR in (60090, 60180, 60190)")).toInt(), 3);
}

TEST_F(SchemaUpgrade, ServiceScriptsRunOnceAndFailuresAreReported)
{
    // The folder is emptied first, so that scripts left behind by another run cannot take part.
    // The file names are appended to this path without a separator, which relies on the path
    // ending in one.
    const QString folder = AppPaths::skriptePfad();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // ASSERT_TRUE inside a lambda leaves the lambda and not the test, and it needs a lambda that
    // returns nothing. The file is closed when f goes out of scope, so its bytes are on disk
    // before the program reads them.
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // The list mixes four cases: a script that works, a name without a file, the first name again
    // in capitals, and a script that fails. If the repetition were run as well, its CREATE TABLE
    // would meet the table that already exists.
    write(QStringLiteral("serviceneu.lst"), "eins\nfehlt\nEINS\nkaputt\n");
    write(QStringLiteral("eins.sql"), "CREATE TABLE SVC_T (X INTEGER);\nCOMMIT;\nINSERT INTO SVC_T VALUES (1);\n");
    write(QStringLiteral("kaputt.sql"), "INSERT INTO GIBTS_NICHT VALUES (1);\n");

    dm.UpdateReportsFromService();
    EXPECT_EQ(value(QStringLiteral("select count(*) from SVC_T")).toInt(), 1);
    // Names that ran to the end are the ones remembered. "fehlt" and "kaputt" stay out of the
    // field, so a later start does not take them for done.
    EXPECT_EQ(value(QStringLiteral("select SERVICENEU from STATUS where NR = 1")).toString(), QStringLiteral("eins"));
    EXPECT_TRUE(messages.contains(QStringLiteral("Folgende Listen wurden aktualisiert")));
    EXPECT_TRUE(messages.contains(QStringLiteral("kaputt")));

    messages.messages.clear();
    // A list that names a script already remembered. Had it run again, SVC_T would have a second
    // row or a message would report the failed CREATE TABLE; the two checks below rule out both.
    write(QStringLiteral("serviceneu.lst"), "eins\n");
    dm.UpdateReportsFromService();
    EXPECT_EQ(value(QStringLiteral("select count(*) from SVC_T")).toInt(), 1);
    EXPECT_TRUE(messages.messages.empty());
    QDir(folder).removeRecursively();
}

TEST_F(SchemaUpgrade, ShippedReportLayoutsLoadWhenNewer)
{
    const QString folder = AppPaths::skriptePfad();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    test::TempDatabase rep;
    schema::upgradeReportDatabase(rep.db());
    // The connection that set up the tables is closed before dm opens the same file, so from here
    // on the report database has the one user that the program itself would have.
    rep.db().close();
    dm.reportDatabase.open(rep.path());
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // Three layout files for three outcomes: 12 has name and type and is loaded, 13 lacks its Typ
    // and is reported by name, and abc.qr2 carries no number in its file name. One row in QRREPORT
    // is therefore the right count.
    write(QStringLiteral("QRREPORT.INI"), "[12.qr2]\nName=Mieterliste\nTyp=TListe\n[13.qr2]\nName=Ohne Typ\n");
    write(QStringLiteral("12.qr2"), "layout 12");
    write(QStringLiteral("13.qr2"), "layout 13");
    write(QStringLiteral("abc.qr2"), "no number");

    dm.UpdateReportsFromService();
    Database& r = dm.reportDatabase;
    EXPECT_EQ(r.scalar(QStringLiteral("select REPORT from QRREPORT where NR = 12")).toString(), QStringLiteral("layout 12"));
    EXPECT_EQ(r.scalar(QStringLiteral("select count(*) from QRREPORT")).toInt(), 1);
    EXPECT_TRUE(messages.contains(QStringLiteral("Ohne Typ")));

    // stored today, file of today: kept; an older stored date: replaced, name kept
    messages.messages.clear();
    // Only the content is new; the stored date and the file's date are the same day. The
    // comparison asks for a newer file, so the stored layout has to stay "layout 12".
    write(QStringLiteral("12.qr2"), "layout 12 neu");
    dm.UpdateReportsFromService();
    EXPECT_EQ(r.scalar(QStringLiteral("select REPORT from QRREPORT where NR = 12")).toString(), QStringLiteral("layout 12"));
    // Sets the stored date back three days, which makes the unchanged file the newer one. The name
    // is altered in the same statement to show that a reload replaces the layout but leaves a name
    // given by the user alone.
    r.execute(QStringLiteral("update QRREPORT set DATUM = DATEADD(-3 DAY TO CURRENT_DATE), NAME = 'Eigener Name' where NR = 12"));
    dm.UpdateReportsFromService();
    EXPECT_EQ(r.scalar(QStringLiteral("select REPORT from QRREPORT where NR = 12")).toString(), QStringLiteral("layout 12 neu"));
    EXPECT_EQ(r.scalar(QStringLiteral("select NAME from QRREPORT where NR = 12")).toString(), QStringLiteral("Eigener Name"));
    // The connection belongs to dm, which lives on in the fixture, while rep ends with this test.
    // Closing here releases the file before its temporary database goes away.
    dm.reportDatabase.close();
    QDir(folder).removeRecursively();
}

TEST(SchemaInstallation, NewLocalDatabasesAreCompleteAndASecondConnectIssuesNoDdl)
{
    QTemporaryDir dir;
    const QString daten = dir.path() + QStringLiteral("/daten/");
    DatabaseSettings settings;
    settings.user = QStringLiteral("SYSDBA");
    lokaleDatenbankenAnlegen(daten, settings);
    QStringList ddl;
    // Set after the databases were created, so that the statements of the installation itself are
    // not counted. The lambda refers to the local ddl, which is why the observer is taken off
    // again before the test ends.
    schema::setDdlObserver([&](const QString& sql) { ddl << sql; });
    {
        // The block ends the life of this TMain_DM, so the second one below begins with a new
        // connection and its own state, as after a restart of the program.
        TMain_DM dm;
        ASSERT_EQ(connectDatabase(dm, daten + kHauptDatenbank, settings), 1);
        EXPECT_TRUE(dm.berichte().tableExists(QStringLiteral("QRREPORT")));
        EXPECT_EQ(dm.mainDatabase.scalar(QStringLiteral("select count(*) from STATUS")).toInt(), 1);
        EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    }
    // complete when it got its name: the first connect finds nothing to do either
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
    // QDir lists files by name by default, which makes the joined text predictable. It also shows
    // that no working file of the installation is left beside the two databases.
    EXPECT_EQ(QDir(daten).entryList(QDir::Files).join(u' '), QStringLiteral("berichte.fdb domvira2011.fdb"));
    {
        TMain_DM dm;
        ASSERT_EQ(connectDatabase(dm, daten + kHauptDatenbank, settings), 1);
        EXPECT_TRUE(dm.berichte().isConnected());
    }
    schema::setDdlObserver({});
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

TEST_F(SchemaUpgrade, SpecialPropertyTablesAreMadeWhenMissing)
{
    // The procedures go first, because Firebird does not let an object be dropped while a stored
    // procedure still depends on it. The sequence is removed as well, so the step has to bring
    // back tables, procedures and generator together.
    run(QStringLiteral(R"(
        DROP PROCEDURE SEV_SOLLSTELLUNGEN;
        DROP PROCEDURE SEV_ABRECHNUNG;
        DROP TABLE SEVMIETEN;
        DROP TABLE SEVSOLLGEST;
        DROP TABLE SEVERTRAG_STD;
        DROP TABLE SEVERTRAG;
        DROP SEQUENCE SEVMIETEN_BNR_GEN;
    )"));
    ASSERT_FALSE(dm.TableExists(QStringLiteral("SEVERTRAG")));
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_TRUE(dm.FieldExists(QStringLiteral("SEVERTRAG"), QStringLiteral("GARANTIEGEBER_NR")));
    EXPECT_TRUE(dm.ProcedureExists(QStringLiteral("SEV_ABRECHNUNG")));
    // The expected text contains an umlaut, so the comparison also proves that the characters of
    // the script pass through file, connection and table unharmed.
    EXPECT_EQ(value(QStringLiteral("select ABRTEXTNACH from SEVERTRAG_STD where ONR = 0")).toString(),
              QStringLiteral("Die Überweisung von Guthaben erfolgt zu den vertraglich festgelegten Bedingungen."));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select VERWPROZMAXLS from SEVERTRAG_STD where ONR = 0")).toDouble(), 30);
    // a second call finds everything and changes nothing
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty());
}

TEST(SchemaReportDatabase, MissingGeneratorIsAddedAndExistingLayoutsKept)
{
    test::TempDatabase rep;
    Database& db = rep.db();
    // An existing report table with one layout but without the generator that numbers new ones.
    // The upgrade has to add the missing part and leave the table alone: creating it anew would
    // either fail or lose row 5.
    schema::runScript(db, QStringLiteral("CREATE TABLE QRREPORT (NR INTEGER NOT NULL PRIMARY KEY, TYP VARCHAR(50), "
                                         "NAME VARCHAR(80), REPORT BLOB SUB_TYPE 1, DATUM DATE);\n"
                                         "INSERT INTO QRREPORT (NR, TYP) VALUES (5, 'T');\n"));
    schema::upgradeReportDatabase(db);
    EXPECT_TRUE(db.generatorExists(QStringLiteral("QRREPORT_NR_GEN")));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from QRREPORT")).toInt(), 1);
}

TEST(SchemaInstallation, AnEmptyMainDatabaseGetsTheWholeSchemaAtConnect)
{
    // Declared before dm and so destroyed after it, which keeps the file in place for as long as
    // dm may hold it open. The first connection is closed below so that dm is the one user of the
    // database.
    test::TempDatabase empty;
    TMain_DM dm;
    empty.db().close();
    dm.mainDatabase.open(empty.path());
    // No installation ran before this call. A database without any table of the program is taken
    // as the oldest possible state, and the same call that upgrades has to build the entire
    // schema, from the STATUS row to the procedures.
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_EQ(dm.mainDatabase.scalar(QStringLiteral("select count(*) from STATUS")).toInt(), 1);
    EXPECT_TRUE(dm.ProcedureExists(QStringLiteral("GET_LAST_BUCHUNG")));
    EXPECT_TRUE(dm.FieldExists(QStringLiteral("OBJPORTAL_TEXTE"), QStringLiteral("SYNC")));
}

TEST_F(SchemaUpgrade, BookingListProcedureOfAnOlderDatabaseIsReplacedOnce)
{
    // The earlier body read each row through GET_LAST_BUCHUNG_BNR.
    QString params;
    // Builds ", B1 INTEGER" up to ", B20 INTEGER". The text takes the place of %1 right after
    // LETZT20 SMALLINT, so the leading comma of the first part continues the parameter list.
    for (int i = 1; i <= 20; ++i)
        params += QStringLiteral(", B%1 INTEGER").arg(i);
    run(QStringLiteral("SET TERM ^ ;\n"
                       "CREATE OR ALTER PROCEDURE GET_LAST_BUCHUNG (AKTHAUS INTEGER, ABDATUM DATE, ANZEIGE SMALLINT, "
                       "LETZT20 SMALLINT%1) RETURNS (BNR INTEGER, DATUM DATE, WDATUM DATE, ONR SMALLINT, BELEGNR INTEGER, "
                       "KSOLLSTR VARCHAR(120), TEXT VARCHAR(70), BETRAG NUMERIC(18,2), MWST FLOAT, KHABENSTR VARCHAR(120), "
                       "BEMERKUNG CHAR(5), OPBETRAG NUMERIC(18,2), LBNR INTEGER) AS BEGIN "
                       "FOR SELECT * FROM GET_LAST_BUCHUNG_BNR(:B1, :ANZEIGE) INTO :BNR, :DATUM, :WDATUM, :ONR, :BELEGNR, "
                       ":KSOLLSTR, :TEXT, :BETRAG, :MWST, :KHABENSTR, :BEMERKUNG, :OPBETRAG, :LBNR DO SUSPEND; END^\n"
                       "SET TERM ; ^\n")
            .arg(params));
    // Looks at the stored source and not at the name alone: 1 means the earlier body is in place,
    // 0 that a body without the call has taken over. The procedure as such is there in both cases.
    const QString naming = QStringLiteral("select count(*) from rdb$procedures where rdb$procedure_name = 'GET_LAST_BUCHUNG' "
                                          "and rdb$procedure_source containing 'GET_LAST_BUCHUNG_BNR'");
    ASSERT_EQ(value(naming).toInt(), 1);
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_EQ(value(naming).toInt(), 0);
    EXPECT_FALSE(ddl.isEmpty());
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

TEST_F(SchemaUpgrade, BookingListProcedureBuiltRowByRowIsReplacedOnce)
{
    // an older body of the same signature (the one that built each row statement by statement)
    QString alt = schema::ddlText(QStringLiteral("objects/GET_LAST_BUCHUNG.sql"));
    // Swaps one line and leaves the signature as it is. The two lines agree for NULL, 0, 1 and 2,
    // but ANZEIGE = 3 gives 1 today and 3 in the older body. A check that compared parameters
    // alone would not see the difference.
    alt.replace(QStringLiteral("ANSICHT = IIF(ANZEIGE IN (0, 2), ANZEIGE, 1);"), QStringLiteral("ANSICHT = COALESCE(ANZEIGE, 1);"));
    run(alt);
    db.commitRetaining();
    // Guards the preparation: had the replacement above found nothing to replace, the procedure
    // would still be current and the rest of the test would prove nothing.
    ASSERT_FALSE(schema::objectIsCurrent(db, QStringLiteral("GET_LAST_BUCHUNG")));
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_TRUE(schema::objectIsCurrent(db, QStringLiteral("GET_LAST_BUCHUNG")));
    EXPECT_FALSE(ddl.isEmpty());
    // the one-booking procedure built on it still answers
    EXPECT_EQ(value(QStringLiteral("select count(*) from GET_LAST_BUCHUNG_BNR(1, 2)")).toInt(), 0);
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

// Older bodies of the list procedures are replaced by the upgrade, and only once:
// the dunning list that let the key date use the date index, the income of
// several houses that took a payment's class for its position, the open items
// that counted other debtors among the receivables, the open items of a bank
// that read each house's range alone, the account statement that sorted its
// bookings' numbers and read each booking again.
TEST_F(SchemaUpgrade, ListProceduresOfAnOlderDatabaseAreReplacedOnce)
{
    // heute is a piece of the body as it is delivered, frueher the piece an older database has in
    // its place. Swapping one for the other in the delivered text gives an older body without
    // keeping a full copy of it here.
    struct Fall {
        const char* name;
        const char* heute;
        const char* frueher;
    };
    // The cases run one after another on the same database, each brought up to date before the
    // next begins. In OFFENE_SOLLSTELLUNGEN the subtraction puts neighbouring houses into one
    // group: with ZUSAMMEN = 1, houses 3, 4, 5 in rows 1, 2, 3 give 2, 2, 2, while house 8 in row
    // 4 gives 4. With ZUSAMMEN = 0 the value is the house number itself, as in the older body.
    for (const Fall& f : {Fall{"GET_MAHNLISTE", "B.DATUM + 0 <= :ABDATUM", "B.DATUM <= :ABDATUM"},
                          Fall{"EINNAHMEN_OBJ", "AND ARTOP > 0 AND KNROP = :VKNR", "AND ARTOP = :ZPOS"},
                          Fall{"OFFENE_POSTEN_LISTE", "BETWEEN 60 AND 62", "BETWEEN 60 AND 64"},
                          Fall{"OFFENE_SOLLSTELLUNGEN", "H.ONR - :ZUSAMMEN * ROW_NUMBER() OVER (ORDER BY H.ONR)", "H.ONR"},
                          Fall{"KONTOAUSZUG", "ORDER BY U.DATUM, U.BNR, U.SEITE", "ORDER BY U.DATUM, U.BNR"}}) {
        SCOPED_TRACE(f.name);
        const QString name = QString::fromLatin1(f.name);
        QString alt = schema::ddlText(QStringLiteral("objects/%1.sql").arg(name));
        // Whoever rewrites one of these bodies has to adapt the table above. This line says so at
        // once, where a silent replacement of nothing would lead to a puzzling failure further
        // down.
        ASSERT_TRUE(alt.contains(QString::fromLatin1(f.heute)));
        alt.replace(QString::fromLatin1(f.heute), QString::fromLatin1(f.frueher));
        run(alt);
        db.commitRetaining();
        ASSERT_FALSE(schema::objectIsCurrent(db, name));
        ddl.clear();
        dm.UpgradeSchema();
        EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
        EXPECT_TRUE(schema::objectIsCurrent(db, name));
        ddl.clear();
        dm.UpgradeSchema();
        EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
    }
}

// Rules and procedures that share a procedure of their own: an older database,
// whose bodies do the work themselves, gets the shared one and the new bodies.
TEST_F(SchemaUpgrade, AnOlderDatabaseGetsTheSharedProceduresAndTheBodiesThatCallThem)
{
    // The order matters: the four callers first get bodies that no longer use the shared
    // procedures, and the two shared ones are dropped after that. The other way round Firebird
    // would refuse the drops, because the callers still depend on them.
    run(QStringLiteral("SET TERM ^ ;\n"
                       "CREATE OR ALTER TRIGGER BEWOHNER_AI FOR BEWOHNER ACTIVE AFTER INSERT POSITION 0 AS BEGIN END^\n"
                       "CREATE OR ALTER TRIGGER EIGENTUEMER_AI FOR EIGENTUEMER ACTIVE AFTER INSERT POSITION 0 AS BEGIN END^\n"
                       "CREATE OR ALTER PROCEDURE GET_RUECKL_BUCHUNGEN (IONR INTEGER, IKNR INTEGER, DVON DATE, DBIS DATE, "
                       "ISWDATUM INTEGER) RETURNS (BNR INTEGER) AS BEGIN SUSPEND; END^\n"
                       "CREATE OR ALTER PROCEDURE GET_RUECKL_BUCHUNGEN_RLA (IONR INTEGER, DVON DATE, DBIS DATE, "
                       "IRUECKPOS INTEGER, ISWDATUM INTEGER) RETURNS (KNR INTEGER) AS BEGIN SUSPEND; END^\n"
                       "SET TERM ; ^\n"
                       "DROP PROCEDURE ANTEIL_ZAEHLER_ANLEGEN;\n"
                       "DROP PROCEDURE RUECKL_KONTOBUCHUNGEN;\n"));
    db.commitRetaining();
    const char* const teile[] = {"ANTEIL_ZAEHLER_ANLEGEN", "RUECKL_KONTOBUCHUNGEN"};
    const char* const aufrufer[] = {"BEWOHNER_AI", "EIGENTUEMER_AI", "GET_RUECKL_BUCHUNGEN", "GET_RUECKL_BUCHUNGEN_RLA"};
    // All four callers have to be seen as outdated before the upgrade. Otherwise a pass below
    // could come from a body that was never replaced.
    for (const char* p : aufrufer)
        ASSERT_FALSE(schema::objectIsCurrent(db, QLatin1String(p))) << p;
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    for (const char* p : teile)
        EXPECT_TRUE(db.procedureExists(QLatin1String(p))) << p;
    // A body that calls a procedure cannot be compiled while that procedure is missing. Current
    // callers without a reported error therefore also mean that the upgrade made the shared
    // procedures first.
    for (const char* p : aufrufer)
        EXPECT_TRUE(schema::objectIsCurrent(db, QLatin1String(p))) << p;
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

// The direct-debit list reads one collecting account at a time through an
// index of its own; an older database gets the index and the list's body.
TEST_F(SchemaUpgrade, TheDirectDebitListOfAnOlderDatabaseGetsItsIndexAndBody)
{
    // Takes away the index and replaces both procedures by stubs with a single output column. The
    // upgrade thus has to restore a changed list of results as well, and not just a changed text.
    run(QStringLiteral("DROP INDEX IDX_BUCHUNG_LASTSCHRIFT;\n"
                       "SET TERM ^ ;\n"
                       "CREATE OR ALTER PROCEDURE GET_LASTSCHRIFTEN (L_DATUM DATE, A_BLZ VARCHAR(11), A_KONTO INTEGER, "
                       "IS_DTA CHAR(1)) RETURNS (ONR INTEGER) AS BEGIN SUSPEND; END^\n"
                       "CREATE OR ALTER PROCEDURE GET_ANZ_LASTSCHRIFTEN (A_BLZ VARCHAR(11), A_KONTO INTEGER, IS_DTA CHAR(1)) "
                       "RETURNS (ANZ INTEGER) AS BEGIN ANZ = 0; SUSPEND; END^\n"
                       "SET TERM ; ^\n"));
    // The table name is part of the condition, so an index of this name on another table would not
    // count.
    const QString index = QStringLiteral("select count(*) from rdb$indices where rdb$index_name = 'IDX_BUCHUNG_LASTSCHRIFT' "
                                         "and rdb$relation_name = 'BUCHUNG'");
    ASSERT_EQ(value(index).toInt(), 0);
    for (const char* p : {"GET_LASTSCHRIFTEN", "GET_ANZ_LASTSCHRIFTEN"})
        ASSERT_FALSE(schema::objectIsCurrent(db, QLatin1String(p))) << p;
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_EQ(value(index).toInt(), 1);
    for (const char* p : {"GET_LASTSCHRIFTEN", "GET_ANZ_LASTSCHRIFTEN"})
        EXPECT_TRUE(schema::objectIsCurrent(db, QLatin1String(p))) << p;
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

TEST_F(SchemaUpgrade, AnOlderDatabaseGetsTheIndexOfOpenItemsOnce)
{
    run(QStringLiteral("DROP INDEX IDX_BUCHUNG_OFFEN;"));
    // Asks for an expression in addition to the name. An index on a plain column has no expression
    // source, so one of the same name would still count as 0 here.
    const QString index = QStringLiteral("select count(*) from rdb$indices where rdb$index_name = 'IDX_BUCHUNG_OFFEN' "
                                         "and rdb$relation_name = 'BUCHUNG' and rdb$expression_source is not null");
    ASSERT_EQ(value(index).toInt(), 0);
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_EQ(value(index).toInt(), 1);
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

// Bank accounts of an older database get the column of the QR-IBAN, their rows kept.
TEST_F(SchemaUpgrade, BankAccountsOfAnOlderDatabaseGetTheirQRIBANOnce)
{
    // The account is inserted after the column was dropped, so it is a row that knew nothing of
    // the QR-IBAN when the upgrade arrives.
    run(QStringLiteral("ALTER TABLE BANKEN DROP QRIBAN;\n"
                       "INSERT INTO BANKEN (NR, ART, KURZBEZ, IBAN) VALUES (77, 0, 'Giro', 'CH9300762011623852957');\n"));
    db.commitRetaining();
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    // Without coalesce the concatenation would be NULL as soon as QRIBAN is. The "-" after the
    // colon says two things at once: the column exists, and the upgrade did not invent a value for
    // the old row.
    EXPECT_EQ(value(QStringLiteral("select IBAN || ':' || coalesce(QRIBAN, '-') from BANKEN where NR=77")).toString(),
              QStringLiteral("CH9300762011623852957:-"));
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

// Statement lines of an older database get the columns of camt entries and the
// table of their single items, once; the lines stay.
TEST_F(SchemaUpgrade, StatementLinesOfAnOlderDatabaseGetTheColumnsAndItemsOfCamtEntries)
{
    run(QStringLiteral("DROP TABLE BAUSZUG940POSTEN;\nALTER TABLE BAUSZUG940 DROP BANKREFERENZ, DROP RUECKGABEGRUND;\n"
                       "INSERT INTO BAUSZUG940 (NR, BETRAG, SH) VALUES (7, 480, 'H');\n"));
    db.commitRetaining();
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    // Serves as the check of the two columns: the statement raises an error if one of them is
    // missing, and the test fails with it.
    db.execute(QStringLiteral("update BAUSZUG940 set BANKREFERENZ = 'R-1', RUECKGABEGRUND = 'MD06' where NR = 7"));
    db.execute(QStringLiteral("insert into BAUSZUG940POSTEN (NR, POS, BETRAG) values (7, 1, 480)"));
    // Deletes the statement line and not its item. The items table has to be empty afterwards,
    // which holds if the upgrade made it with its cascade to BAUSZUG940.
    db.execute(QStringLiteral("delete from BAUSZUG940 where NR = 7"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BAUSZUG940POSTEN")).toInt(), 0);
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

TEST_F(SchemaUpgrade, ApplicationLocksOfAnOlderDatabaseGetTheirKey)
{
    // An older lock table without a key, holding what such a table can collect: number 1 twice, a
    // NULL and a single 2. A key can be put on it only after the repetition and the NULL are gone.
    run(QStringLiteral("DROP TABLE DOMVLOCK;\n"
                       "CREATE TABLE DOMVLOCK (SATZ INTEGER);\n"
                       "INSERT INTO DOMVLOCK VALUES (1);\nINSERT INTO DOMVLOCK VALUES (1);\n"
                       "INSERT INTO DOMVLOCK VALUES (NULL);\nINSERT INTO DOMVLOCK VALUES (2);\n"));
    db.commitRetaining();
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    // one row per bank stays; a second row of a bank is refused
    EXPECT_EQ(value(QStringLiteral("select list(SATZ) from (select SATZ from DOMVLOCK order by SATZ)")).toString(), QStringLiteral("1,2"));
    // The rejected insert is the wanted result. If it goes through, FAIL ends the test; if it is
    // refused for another reason than the key, isKeyViolation tells them apart.
    try {
        db.execute(QStringLiteral("insert into DOMVLOCK (SATZ) values (2)"));
        FAIL() << "second row of bank 2";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isKeyViolation()) << e.message().toStdString();
    }
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

// DATEV clients of an older database get the column of their file format; the
// program reads its empty value as the DATEV format.
TEST_F(SchemaUpgrade, DatevClientsOfAnOlderDatabaseGetTheirFileFormatOnce)
{
    run(QStringLiteral("ALTER TABLE DATEVMAN DROP DATEIFORMAT;\n"
                       "INSERT INTO DATEVMAN (NR, NAME, STEUERBERATER, BERATERNR, MANDANTENNR, SACHBEARB, PFAD) "
                       "VALUES (1, 'WEG Park', 'Kanzlei Klein', 12345, 678, 'AB', '/tmp/');\n"));
    db.commitRetaining();
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    // The coalesce lets NULL and 0 both pass as 0, so the test leaves open which of the two the
    // upgrade stores in old rows.
    EXPECT_EQ(value(QStringLiteral("select NAME || ':' || coalesce(DATEIFORMAT, 0) from DATEVMAN where NR=1")).toString(),
              QStringLiteral("WEG Park:0"));
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

// Snapshot names of an older database held 25 characters, less than a house
// prefix and a name of 25: both tables are widened once, their rows kept.
TEST_F(SchemaUpgrade, SnapshotNamesOfAnOlderDatabaseAreWidenedOnce)
{
    QString script;
    // The older tables are made from the delivered script and not from a copy in the test: the
    // statements that create the two tables or their index on BEZ and ONR are picked out, and the
    // length 40 becomes 25. The remaining columns thus follow any later change of the script.
    for (const QString& st : schema::scriptStatements(schema::ddlText(QStringLiteral("masterdata.sql")))) {
        const schema::ScriptObject o = schema::scriptObject(st);
        for (const char* t : {"ANTBACK", "WZAEHLBA"})
            if (o.names.contains(QLatin1String(t)) || o.names.contains(QStringLiteral("IDX_%1_BEZ_ONR").arg(QLatin1String(t))))
                script += QString(st).replace(QStringLiteral("BEZ VARCHAR(40)"), QStringLiteral("BEZ VARCHAR(25)")) + QStringLiteral(";\n");
    }
    // Two hits, one for each table. Fewer would mean that the delivered script no longer spells
    // the column this way and the tables below would not be the older ones.
    ASSERT_EQ(script.count(QStringLiteral("VARCHAR(25)")), 2) << script.toStdString();
    run(QStringLiteral("DROP TABLE ANTBACK;\nDROP TABLE WZAEHLBA;\n") + script
        + QStringLiteral("INSERT INTO ANTBACK (BEZ, ONR, ID, S1) VALUES ('Jahr 2010', 1, 7, 2.5);\n"));
    db.commitRetaining();
    ASSERT_EQ(dm.FieldLength(QStringLiteral("ANTBACK"), QStringLiteral("BEZ")), 25);
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    for (const char* t : {"ANTBACK", "WZAEHLBA"})
        EXPECT_EQ(dm.FieldLength(QLatin1String(t), QStringLiteral("BEZ")), 40) << t;
    EXPECT_EQ(value(QStringLiteral("select S1 from ANTBACK where BEZ = 'Jahr 2010' and ID = 7")).toDouble(), 2.5);
    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

// A step is recognised as done only by everything it makes: an earlier start
// that made a part of the CRM or of the special-property tables (the steps once
// committed statement by statement) is completed, with the staff rows.
TEST_F(SchemaUpgrade, HalfMadeStepsOfAnEarlierStartAreCompleted)
{
    // Takes parts out of two steps and leaves others standing. The second administrator is added
    // without a staff row, so the completed step has rows to write besides its tables.
    run(QStringLiteral(R"(
        DROP PROCEDURE CRM_GET_UEBERBLICK;
        DROP PROCEDURE CRM_GET_UEBERBLICK_DET;
        DROP PROCEDURE CRM_GET_UEBERBLICK_DET2;
        DROP TABLE VERW_MITARBEITER;
        DROP TABLE EMAIL_KONTEN;
        DROP TABLE MITARBEITER;
        DROP PROCEDURE SEV_SOLLSTELLUNGEN;
        DROP PROCEDURE SEV_ABRECHNUNG;
        DROP TABLE SEVMIETEN;
        DROP TABLE SEVSOLLGEST;
        INSERT INTO VERWALTER (NR, VERWNAME, MAILOUTLOOK) VALUES (2, 'Zweite', 'J');
    )"));
    db.commitRetaining();
    // The precondition of the case: both steps have left a table behind. A step that looked for
    // this one table would take itself for finished and never make the missing ones.
    ASSERT_TRUE(dm.TableExists(QStringLiteral("VORGANG")));
    ASSERT_TRUE(dm.TableExists(QStringLiteral("SEVERTRAG")));

    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    for (const char* t : {"MITARBEITER", "VERW_MITARBEITER", "EMAIL_KONTEN", "SEVMIETEN", "SEVSOLLGEST"})
        EXPECT_TRUE(dm.TableExists(QString::fromLatin1(t))) << t;
    for (const char* p : {"CRM_GET_UEBERBLICK", "SEV_SOLLSTELLUNGEN", "SEV_ABRECHNUNG"})
        EXPECT_TRUE(dm.ProcedureExists(QString::fromLatin1(p))) << p;
    // Administrator 1 from the delivered rows and administrator 2 from the script above make two
    // links and two staff rows. A higher number would mean that completing the step doubled a row.
    EXPECT_EQ(value(QStringLiteral("select count(*) from VERW_MITARBEITER")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from MITARBEITER")).toInt(), 2);
    // Asked for the table as a whole, without a column. The mark has to be gone once the staff
    // rows are written, or the next start would take the step up again.
    EXPECT_FALSE(schema::Catalogue(db).unfinished(QStringLiteral("MITARBEITER")));

    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

// The baseline's tables are committed before its rows: a start cut off between
// the two finds the tables and writes the rows.
TEST(SchemaInstallation, ADatabaseWhoseSeedRowsWereCutOffGetsThemAtConnect)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.fdb"));
    // Without forced writes the server does not wait for the disk at each page, which speeds up
    // building the schema. A database that lives as long as one test can do without that
    // protection.
    ConnectOptions schnell;
    schnell.forcedWrites = 0;
    Database::create(path, schnell);
    TMain_DM dm;
    dm.mainDatabase.open(path);
    // Runs the baseline files in their given order but leaves out those whose names begin with
    // "seed". The commit after the loop fixes the state of a start that ended between tables and
    // rows.
    for (const QString& file : schema::baselineFiles())
        if (!file.startsWith(QStringLiteral("seed")))
            schema::runScript(dm.mainDatabase, schema::ddlText(file), false);
    dm.mainDatabase.commitRetaining();
    // Holds two conditions: the table exists, as the query would otherwise raise an error, and it
    // has no row yet.
    ASSERT_EQ(dm.mainDatabase.scalar(QStringLiteral("select count(*) from STATUS")).toInt(), 0);

    // This test does not use the fixture, so it brings a recorder of its own before the upgrade
    // can have anything to say.
    test::MessageRecorder messages;
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_EQ(dm.mainDatabase.scalar(QStringLiteral("select count(*) from STATUS where NR = 1")).toInt(), 1);
    EXPECT_EQ(dm.mainDatabase.scalar(QStringLiteral("select count(*) from VERW_MITARBEITER where VERW_ID = 1")).toInt(), 1);
    EXPECT_TRUE(dm.ProcedureExists(QStringLiteral("GET_LAST_BUCHUNG")));
}

namespace domv {

TEST_F(SchemaUpgrade, TheStaffCountsOfAnOlderDatabaseCountHalfOpenPeriods)
{
    // the body an older database keeps: closed periods
    QString alt = schema::ddlText(QStringLiteral("objects/CRM_GET_UEBERBLICK_DET2.sql"));
    // Turns the exclusive upper bound into an inclusive one, so a task that begins exactly at
    // DT_BIS is counted by this body and not by the delivered one.
    alt.replace(QStringLiteral(" < :DT_BIS"), QStringLiteral(" <= :DT_BIS"));
    run(alt);
    db.commitRetaining();
    EXPECT_FALSE(schema::objectIsCurrent(db, QStringLiteral("CRM_GET_UEBERBLICK_DET2")));
    const auto zaehlen = [this] {
        return value(QStringLiteral("select count(*) from CRM_GET_UEBERBLICK_DET2(1, 'M', '2024-03-01', '2024-03-10')")).toInt();
    };
    insertHouse(1, 1);
    // The task begins at midnight of 2024-03-10, the upper bound of the period asked for above.
    // The older body compares with <= and counts 1; after the upgrade < gives 0, and the period
    // from 03-10 to 03-20 counts it instead. Two adjoining periods thus count the task once in
    // total.
    db.execute(QStringLiteral("insert into AUFGABE (ID, ONR, BEGINNT_AM, ENDET_AM, STATUS, BETREFF, PRIORITAET, IDM1) "
                              "values (1, 1, '2024-03-10 00:00', '2024-03-11 00:00', 0, 'x', 0, 1)"));
    EXPECT_EQ(zaehlen(), 1);

    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_TRUE(schema::objectIsCurrent(db, QStringLiteral("CRM_GET_UEBERBLICK_DET2")));
    // midnight of the upper bound belongs to the next period
    EXPECT_EQ(zaehlen(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from CRM_GET_UEBERBLICK_DET2(1, 'M', '2024-03-10', '2024-03-20')")).toInt(), 1);
}

}

namespace domv {

TEST_F(SchemaUpgrade, OlderAppointmentsAreTakenOverOnceWhenTheCrmArrives)
{
    run(kOhneCrm);
    db.execute(QStringLiteral("insert into TERMINE (NR, DATUM, BETREFF) values (1, '2024-03-01', 'Alt')"));
    db.commitRetaining();
    int laeufe = 0;
    // without the CRM's conversion the tables come and the work waits
    UpgradeHooks::termineUebernehmen() = {};
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_TRUE(dm.TableExists(QStringLiteral("TERMINE_CRM")));

    // Stands in for the conversion and counts its calls. It refers to the local laeufe, so the
    // hook must not outlive this test; the last line empties it for that reason.
    UpgradeHooks::termineUebernehmen() = [&laeufe](Database& d) {
        ++laeufe;
        d.execute(QStringLiteral("insert into TERMINE_CRM (NR, STATUS, BETREFF, BEGINNT_AM, ENDET_AM) "
                                 "select NR, 0, BETREFF, DATUM, DATUM from TERMINE"));
    };
    // The CRM tables have existed since the first call, and the conversion still has to run now.
    // The waiting work is thus recognised on its own and not by the absence of the tables.
    dm.UpgradeSchema();
    EXPECT_EQ(laeufe, 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from TERMINE_CRM")).toInt(), 1);
    // once only
    dm.UpgradeSchema();
    EXPECT_EQ(laeufe, 1);
    UpgradeHooks::termineUebernehmen() = {};
}

TEST_F(SchemaUpgrade, ADatabaseWithoutOlderAppointmentsHasNothingToTakeOver)
{
    run(kOhneCrm);
    db.commitRetaining();
    int laeufe = 0;
    // The hook is filled this time, so a count of 0 says that the upgrade saw nothing in TERMINE
    // to convert, and not that the conversion was unavailable.
    UpgradeHooks::termineUebernehmen() = [&laeufe](Database&) { ++laeufe; };
    dm.UpgradeSchema();
    EXPECT_EQ(laeufe, 0);
    EXPECT_TRUE(dm.TableExists(QStringLiteral("TERMINE_CRM")));
    UpgradeHooks::termineUebernehmen() = {};
}

}

// The start-up skips the schema steps on a catalogue that a full check of this
// program found complete; data repairs still run, and any change of the
// catalogue brings the full check back.
namespace {

// After a call of UpgradeSchema, SchemaSchritteGeprueft tells which way it went: true when the
// schema steps were gone through, false when the remembered catalogue let them be skipped. The
// tests built on this class read that flag next to the recorded DDL.
class SchemaCheckSkip : public test::SchemaFixture {
protected:
    void SetUp() override
    {
        test::SchemaFixture::SetUp();
        // Nothing remembered from the other tests of this run.
        QFile::remove(schema::fullCheckFile());
    }
    // The first start checks in full and finds nothing to do; the second skips.
    void checkedOnce()
    {
        // Both calls are needed to reach the known state: the first remembers the catalogue it
        // found complete, the second proves that this is used. A failed ASSERT leaves this helper
        // alone, and the calling test goes on.
        dm.UpgradeSchema();
        ASSERT_TRUE(dm.SchemaSchritteGeprueft);
        ASSERT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
        dm.UpgradeSchema();
        ASSERT_FALSE(dm.SchemaSchritteGeprueft);
    }
};

}

TEST_F(SchemaCheckSkip, AKnownCatalogueSkipsTheSchemaStepsButStillRepairsData)
{
    checkedOnce();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
    // what is remembered is the workstation's and its own user's
    EXPECT_EQ(QFile::permissions(schema::fullCheckFile())
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    // Rows an older workstation or a user can lose or write, each repaired by a data step.
    struct Fall {
        const char* was;
        const char* schaden;
        std::function<bool()> repariert;
    };
    // Each case pairs a statement that does the damage with a question that is true once it is
    // repaired. A new data step that has to run on a known catalogue can be covered by one more
    // entry.
    const Fall faelle[] = {
        {"the VAT row", "delete from USTSAETZE where NR = 1",
         [this] { return value(QStringLiteral("select count(*) from USTSAETZE where NR = 1")).toInt() == 1; }},
        {"the default special-property terms", "delete from SEVERTRAG_STD where ONR = 0",
         [this] { return value(QStringLiteral("select VERWPROZDERMETE from SEVERTRAG_STD where ONR = 0")).toDouble() == 4.25; }},
        {"a plain mail password", "update VERWALTER set MAILPASSWORT = 'klartext' where NR = 1",
         [this] {
             const QString v = value(QStringLiteral("select MAILPASSWORT from VERWALTER where NR = 1")).toString();
             // Both halves count: the stored text must now be a protected one, and it must still
             // open to the password it was made from.
             return MailKennwort::istGeschuetzt(v) && MailKennwort::lesen(v) == QStringLiteral("klartext");
         }},
        {"a run number above the generator", "insert into UEBDTA (NR, LBNR) values (1, 500)",
         [this] { return db.genId(QStringLiteral("UEBDTA_LBNR_GEN"), 0) >= 500; }},
        {"the fixed accounts of house 0 of a database made before them", "delete from KONTEN where ONR = 0 and KNR in (98000, 99990)",
         [this] {
             return value(QStringLiteral("select list(KNR || ' ' || KKLASSE, '|') from (select KNR, KKLASSE from KONTEN "
                                         "where ONR = 0 and KNR in (98000, 99990) order by KNR)"))
                 == QStringLiteral("98000 30|99990 30");
         }},
    };
    // The damage is done in full before a single start, so the repairs also have to get along with
    // one another in that start.
    for (const Fall& f : faelle)
        db.execute(QString::fromLatin1(f.schaden));
    db.commitRetaining();

    dm.UpgradeSchema();
    // Rows were deleted and changed, but no table, column or procedure. The start therefore still
    // skips the schema steps, and the repairs checked below can only come from the data steps.
    EXPECT_FALSE(dm.SchemaSchritteGeprueft) << "rows alone do not change the catalogue";
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    for (const Fall& f : faelle)
        EXPECT_TRUE(f.repariert()) << f.was;
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

// A stored mail password is opened (its key derived, the costly part) at a
// start only while this workstation does not know it to open under the
// installation's secret: a known value costs nothing, while a changed, plain or
// old-key value is still opened and repaired, and another secret makes every
// value unknown again. What the workstation keeps reveals nothing usable.
TEST_F(SchemaCheckSkip, KnownMailPasswordsAreNotOpenedAgain)
{
    checkedOnce();
    const auto schuetzen = [](const char* klar) { return MailKennwort::schuetzen(QString::fromLatin1(klar)); };
    // One administrator and two mail accounts make three stored values. The accounts 901 and 902
    // share one password, yet are protected separately and have to be opened separately.
    db.execute(QStringLiteral("update VERWALTER set MAILPASSWORT = :P where NR = 1"), {{QStringLiteral("P"), schuetzen("verwalter")}});
    for (int id : {901, 902})
        db.execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, EMAIL, PASS) values (:ID, 1, 'k@x.de', :P)"),
                   {{QStringLiteral("ID"), id}, {QStringLiteral("P"), schuetzen("konto")}});
    db.commitRetaining();
    // The two texts join the stored values with '|'. They serve twice: to compare the values
    // before and after a start, and to search for them in the workstation's file.
    const QString gespeichert = QStringLiteral("select list(MAILPASSWORT, '|') from VERWALTER where MAILPASSWORT <> ''");
    const QString konten = QStringLiteral("select list(PASS, '|') from (select PASS from EMAIL_KONTEN order by ID)");
    // the derivations of one start
    const auto start = [this] {
        const quint64 vorher = MailKennwort::schluesselAbleitungen();
        dm.UpgradeSchema();
        EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
        return MailKennwort::schluesselAbleitungen() - vorher;
    };
    const QString vorher = value(gespeichert).toString() + value(konten).toString();
    EXPECT_EQ(start(), 3u) << "each stored value is opened once";
    EXPECT_EQ(start(), 0u) << "and is known from then on";
    EXPECT_EQ(value(gespeichert).toString() + value(konten).toString(), vorher) << "values that open stay as they are";

    // A stolen copy of the workstation's file: no password, no stored value, no
    // secret, and only its owner may read it.
    {
        QFile f(schema::fullCheckFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString inhalt = QString::fromLatin1(f.readAll());
        // Collects what must not be found in the file: the protected values as stored, the
        // passwords in clear and the secret of the installation. The search ignores case, so a
        // spelling in other letters does not slip through.
        QStringList geheim = (value(gespeichert).toString() + u'|' + value(konten).toString()).split(u'|');
        geheim << QStringLiteral("verwalter") << QStringLiteral("konto") << MailKennwort::installationsSchluessel();
        for (const QString& g : geheim) {
            EXPECT_FALSE(inhalt.contains(g, Qt::CaseInsensitive)) << g.toStdString();
            // nor the parts of a stored value (salt, nonce, ciphertext)
            for (const QString& teil : g.split(u'$')) {
                // A stored value consists of parts separated by '$'. Short parts are passed over,
                // because a few characters could turn up in the file by chance.
                if (teil.size() > 12) {
                    EXPECT_FALSE(inhalt.contains(teil, Qt::CaseInsensitive)) << teil.toStdString();
                }
            }
        }
        EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                  QFileDevice::Permissions());
    }

    // Values this workstation has not seen: each is opened (and repaired where
    // needed) at the next start, and is known at the one after.
    struct Fall {
        const char* was;
        QString sql;
        QString wert;
        QString tabelle; // select of the value afterwards
        const char* klar;
    };
    const Fall faelle[] = {
        {"a value changed behind the workstation's back", QStringLiteral("update EMAIL_KONTEN set PASS = :P where ID = 901"),
         schuetzen("anders"), QStringLiteral("select PASS from EMAIL_KONTEN where ID = 901"), "anders"},
        {"a plain value", QStringLiteral("update VERWALTER set MAILPASSWORT = :P where NR = 1"), QStringLiteral("klartext"),
         QStringLiteral("select MAILPASSWORT from VERWALTER where NR = 1"), "klartext"},
        {"a value under the database account's earlier key", QStringLiteral("update EMAIL_KONTEN set PASS = :P where ID = 902"),
         MailKennwort::schuetzen(QStringLiteral("alt"), QStringLiteral("masterkey")),
         QStringLiteral("select PASS from EMAIL_KONTEN where ID = 902"), "alt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        db.execute(f.sql, {{QStringLiteral("P"), f.wert}});
        db.commitRetaining();
        // Asks for more than none and not for a fixed number, as a value that has to be repaired
        // may take more than one derivation.
        EXPECT_GT(start(), 0u) << "opened";
        const QString v = value(f.tabelle).toString();
        bool ok = false;
        EXPECT_TRUE(MailKennwort::istGeschuetzt(v));
        EXPECT_EQ(MailKennwort::lesen(v, &ok), QString::fromLatin1(f.klar));
        EXPECT_TRUE(ok);
        EXPECT_EQ(start(), 0u) << "known after";
    }

    // Another secret (the network settings give the workstation the server PC's):
    // no mark is known under it, every value is opened again and none is lost.
    const QString schluessel = MailKennwort::installationsSchluessel();
    // Taken down before the secret is changed. A value that does not open under the other secret
    // has to stay stored as it is; emptying or rewriting it would lose the password for the
    // workstations that still have the right secret.
    const QString werte = value(gespeichert).toString() + value(konten).toString();
    MailKennwort::installationsSchluesselSetzen(QStringLiteral("ein anderes Geheimnis"));
    EXPECT_GE(start(), 3u);
    EXPECT_EQ(value(gespeichert).toString() + value(konten).toString(), werte);
    // Puts the first secret back, which leaves the setting as the test found it and makes the last
    // check possible: marks made under it must have survived the starts under the other one.
    MailKennwort::installationsSchluesselSetzen(schluessel);
    EXPECT_EQ(start(), 0u) << "the marks under the first secret still hold";
}

// The shipped template charts of accounts, lost on a catalogue a full check
// found complete, are written again by their data step.
TEST_F(SchemaCheckSkip, LostTemplateChartsAreWrittenAgainOnAKnownCatalogue)
{
    checkedOnce();
    const QString muster = QStringLiteral("select count(*) from MUSTERKR where MKRNR between 1 and 11");
    const QString konten = QStringLiteral("select count(*) from STAMMKTO where ONR between 1 and 11");
    // The counts are measured and not written down as numbers, so the delivered charts may grow
    // without a change here.
    const int musterVorher = value(muster).toInt();
    const int kontenVorher = value(konten).toInt();
    // With no charts at the beginning the comparison below would be 0 against 0 and prove nothing.
    ASSERT_GT(musterVorher, 0);
    db.execute(QStringLiteral("delete from STAMMKTO where ONR between 1 and 11"));
    db.execute(QStringLiteral("delete from MUSTERKR where MKRNR between 1 and 11"));
    db.commitRetaining();

    dm.UpgradeSchema();
    // Had the full check run, the charts could have come back on that way. False shows that the
    // data step restored them by itself.
    EXPECT_FALSE(dm.SchemaSchritteGeprueft);
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_EQ(value(muster).toInt(), musterVorher);
    EXPECT_EQ(value(konten).toInt(), kontenVorher);
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

TEST_F(SchemaCheckSkip, AChangedCatalogueIsCheckedInFullAndRestored)
{
    checkedOnce();
    // An older body of the same length: only its text differs.
    QString aelter = schema::ddlText(QStringLiteral("objects/CRM_GET_UEBERBLICK_DET2.sql"));
    ASSERT_TRUE(aelter.contains(QStringLiteral(" < :DT_BIS")));
    // One character takes the place of one other, so the body keeps its length. A fingerprint of
    // the catalogue built on names and lengths would miss the change; this case demands that the
    // text itself goes into it.
    aelter.replace(QStringLiteral(" < :DT_BIS"), QStringLiteral(" > :DT_BIS"));
    // ddl damages the catalogue and wieder asks whether the damage is undone. Inside the struct
    // the name ddl is the statement of the case, not the list recorded by the fixture.
    struct Fall {
        const char* was;
        QString ddl;
        std::function<bool()> wieder;
    };
    const Fall faelle[] = {
        {"a dropped column", QStringLiteral("ALTER TABLE MITARBEITER DROP QUICKTEXT;"),
         [this] { return dm.FieldExists(QStringLiteral("MITARBEITER"), QStringLiteral("QUICKTEXT")); }},
        {"a dropped procedure", QStringLiteral("DROP PROCEDURE SEV_ABRECHNUNG;"),
         [this] { return dm.ProcedureExists(QStringLiteral("SEV_ABRECHNUNG")); }},
        {"an older procedure body", aelter,
         [this] { return schema::objectIsCurrent(db, QStringLiteral("CRM_GET_UEBERBLICK_DET2")); }},
        {"a dropped index", QStringLiteral("DROP INDEX IDX_BUCHUNG_BANKNRSOLL;"),
         [this] { return db.indexExists(QStringLiteral("IDX_BUCHUNG_BANKNRSOLL")); }},
        {"a dropped trigger", QStringLiteral("DROP TRIGGER OBJEKTE_AI;"),
         [this] { return db.triggerExists(QStringLiteral("OBJEKTE_AI")); }},
        {"a column left unfinished",
         QStringLiteral("COMMENT ON COLUMN OBJEKTE.SEPA_CI IS '%1';").arg(schema::kUnfertigMarke),
         [this] { return !schema::Catalogue(db).unfinished(QStringLiteral("OBJEKTE"), QStringLiteral("SEPA_CI")); }},
    };
    // Each case ends with the catalogue known again. The full check in the next round is thus owed
    // to the damage of that round and not to a remainder of the one before.
    for (const Fall& f : faelle) {
        run(f.ddl);
        db.commitRetaining();
        // Makes certain that the damage took place; otherwise the same question would be true
        // below without any repair.
        ASSERT_FALSE(f.wieder()) << f.was;
        dm.UpgradeSchema();
        EXPECT_TRUE(dm.SchemaSchritteGeprueft) << f.was;
        EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << f.was << ": " << dm.SchemaUpgradeFehler.toStdString();
        EXPECT_TRUE(f.wieder()) << f.was;
        // A repaired catalogue is trusted once a full check found nothing to do
        // (at once when it is the one remembered before).
        dm.UpgradeSchema();
        // The first extra call may still have to check in full, finding nothing to do and
        // remembering the catalogue. This second one has to skip, whichever way the first went.
        dm.UpgradeSchema();
        EXPECT_FALSE(dm.SchemaSchritteGeprueft) << f.was;
    }
}

// A set-up that waits for the last other workstation to leave is not complete:
// the next start asks again instead of trusting the catalogue.
TEST_F(SchemaCheckSkip, AWaitingCrmSetUpIsNotTakenForComplete)
{
    run(kOhneCrm);
    db.commitRetaining();
    {
        // A second connection to the same file plays the other workstation. While it is open the
        // CRM set-up is put off, so the tables are expected to be missing below.
        Database andere;
        andere.open(path);
        dm.UpgradeSchema();
        EXPECT_TRUE(dm.SchemaSchritteGeprueft);
        EXPECT_FALSE(dm.TableExists(QStringLiteral("VORGANG")));
        dm.UpgradeSchema();
        // The second start is the point of the test: if the first had remembered the catalogue as
        // complete, this one would skip the steps, and the CRM would not come even after the other
        // connection had closed.
        EXPECT_TRUE(dm.SchemaSchritteGeprueft);
        EXPECT_FALSE(dm.TableExists(QStringLiteral("VORGANG")));
        andere.close();
    }
    // The other connection is gone, and the same call now makes the tables and the procedures.
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_TRUE(dm.TableExists(QStringLiteral("VORGANG")));
    EXPECT_TRUE(dm.ProcedureExists(QStringLiteral("CRM_GET_UEBERBLICK")));
}


// The state of a cleanly closed database file lets the next start skip the
// validation of every page only while nothing touched the file in between: a
// write (even of the same bytes, with the times set back), a copy put in its
// place, a cut, or another file under the path each count as changed.
TEST_F(SchemaCheckSkip, AClosedFileCountsAsUnchangedOnlyUntilAnythingTouchesIt)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("firma.fdb"));
    const QByteArray inhalt(64 * 1024, 'x');
    const auto anlegen = [&] {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    };
    const auto zeitZurueck = [&](const QDateTime& zeit) {
        // Qt sets a file time through an open file, hence the opening. Nothing is written, so
        // content and size stay as they are.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
    };
    // danach is what happens to the file after it was remembered, unveraendert the answer expected
    // then. "nothing" is the one case with true; without it a function that always answers no
    // would pass.
    struct Fall {
        const char* was;
        std::function<void()> danach;
        bool unveraendert;
    };
    const Fall faelle[] = {
        {"nothing", [] {}, true},
        {"the same bytes written again, modification time set back",
         [&] {
             const QDateTime vorher = QFileInfo(datei).lastModified();
             QFile f(datei);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(8192);
             f.write(inhalt.left(4096));
             // Closed before the time is set back, because bytes still in the buffer would be
             // written on closing and move the modification time again. Content, size and
             // modification time are then those of before, so the change has to be recognised by
             // something else.
             f.close();
             zeitZurueck(vorher);
         },
         false},
        {"cut to half",
         [&] { ASSERT_TRUE(QFile::resize(datei, inhalt.size() / 2)); }, false},
        {"a copy of the same size and time put in its place",
         [&] {
             const QDateTime vorher = QFileInfo(datei).lastModified();
             const QString kopie = dir.filePath(QStringLiteral("kopie.fdb"));
             QFile::remove(kopie);
             // The copy has the same bytes, and it gets the same name and time. What differs is
             // that it is another file, and that alone has to count as changed.
             ASSERT_TRUE(QFile::copy(datei, kopie));
             ASSERT_TRUE(QFile::remove(datei));
             ASSERT_TRUE(QFile::rename(kopie, datei));
             zeitZurueck(vorher);
         },
         false},
        {"removed", [&] { ASSERT_TRUE(QFile::remove(datei)); }, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        anlegen();
        // From the second round on, the same path was remembered in the round before, and the new
        // file has the same content. It must still count as unknown, so the path by itself is not
        // enough.
        EXPECT_FALSE(schema::closedFileUnchanged(datei)) << "nothing remembered for this file yet";
        schema::rememberClosedFile(datei);
        f.danach();
        // The last case asks about a file that no longer exists; the answer has to be a plain no,
        // which sends the next start through the validation.
        EXPECT_EQ(schema::closedFileUnchanged(datei), f.unveraendert);
        QFile::remove(datei);
    }
    // Only the file closed last is remembered.
    anlegen();
    schema::rememberClosedFile(datei);
    const QString andere = dir.filePath(QStringLiteral("andere.fdb"));
    ASSERT_TRUE(QFile::copy(datei, andere));
    // Remembering the second file replaces the first. Nobody has touched datei since it was
    // remembered, and still the last line expects no for it, at the price of one validation too
    // many and not one too few.
    schema::rememberClosedFile(andere);
    EXPECT_TRUE(schema::closedFileUnchanged(andere));
    EXPECT_FALSE(schema::closedFileUnchanged(datei));
}
