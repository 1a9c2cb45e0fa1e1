/*
 * Runs the SQL files of the baseline schema on a temporary database and checks the columns,
 * generators, key triggers and the removal of split bookings that they bring. SetUp prepares the
 * schema before each test of the fixture: domains and core first, then the subsystem files in
 * their fixed order, unless the database already has it. The last test needs no database and
 * checks how Database::splitScript cuts a script into statements.
 */
#include "core/db/Database.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace domv;
using domv::test::TempDatabase;

namespace {

// The subsystem files in the order the schema creation runs them.
const char* const kSubsystemFiles[] = {
    "masterdata", "accounting", "receivables", "payments", "reserves", "settlements",
    "heatingcosts", "specialproperty", "reports", "correspondence", "crm",
};

QString ddlDir()
{
    // The directory is found from the path of this source file, so the tests need the source tree
    // in place when they run.
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../schema/ddl"));
}

// An unreadable file gives an empty text. SetUp passes over that for domains and core but fails on
// it for a subsystem file.
QString readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

class BaselineTablesTest : public ::testing::Test {
protected:
    TempDatabase tmp;
    Database& db = tmp.db();

    void SetUp() override
    {
        // This one table stands for the whole schema; running the CREATE statements again on
        // existing objects would fail.
        if (db.tableExists(QStringLiteral("BUCHUNG")))
            return; // the fixture already holds the baseline schema
        const QDir dir(ddlDir());
        // The domains come first because a table can use only domains that already exist.
        for (const char* base : {"domains", "core"}) {
            const QString script = readFile(dir.filePath(QString::fromLatin1(base) + ".sql"));
            if (!script.isEmpty())
                db.executeScript(script);
        }
        // The subsystem files need only these two domains of domains.sql.
        if (!db.domainExists(QStringLiteral("T_YESNO")))
            db.executeScript(QStringLiteral(
                "CREATE DOMAIN T_YESNO AS CHAR(1) CHECK (VALUE IS NULL OR VALUE IN ('N', 'J'));"));
        // Like T_YESNO, created only when absent, since domains.sql may have brought it along and
        // a second CREATE DOMAIN would raise an error.
        if (!db.domainExists(QStringLiteral("T_EMAIL")))
            db.executeScript(QStringLiteral("CREATE DOMAIN T_EMAIL AS VARCHAR(80);"));
        for (const char* base : kSubsystemFiles) {
            const QString path = dir.filePath(QString::fromLatin1(base) + ".sql");
            const QString script = readFile(path);
            // A fatal failure in SetUp leaves it at once, and gtest then skips the test body, so
            // one bad file doesn't cause a string of later failures.
            ASSERT_FALSE(script.isEmpty()) << path.toStdString();
            if (!script.contains(u';')) // a file of comments only holds no statement
                continue;
            // Caught here to add the path of the failing file to the error text.
            try {
                db.executeScript(script);
            } catch (const std::exception& e) {
                FAIL() << path.toStdString() << ": " << e.what();
            }
        }
        db.commitRetaining();
    }
};

TEST_F(BaselineTablesTest, EveryFileRunsAndCreatesItsTables)
{
    const struct { const char* table; const char* column; } cases[] = {
        {"OBJEKTE", "GA99"},          {"BEWOHNER", "IM_INFO"},      {"EIGADR", "SEPA_MAN_ART"},
        {"KONTEN", "SEVKNR"},         {"STAMMKTO", "DATEVKNR"},     {"BUCHUNG", "SEVJAHRMONAT"},
        {"STAFFELVZ", "DATUM10"},     {"AUFTRAG", "EMPFIBAN"},      {"BAUSZUG940", "KUNDEKONTO"},
        {"RUECKPOS", "ENDSTAND_SOLL"}, {"NKMASTER", "IS_SOLLABR"},  {"ANTEILE", "S99"},
        {"VERBRANALYSEGES", "EUR_WW"}, {"SEVERTRAG", "GARANTIEGEBER_NR"}, {"SEVERTRAG_STD", "SALDOAUS"},
        {"NACHWEIS", "PC_NAME"},      {"TERMINE", "PORTALDOKUMENT"}, {"VORGANG", "IDM12"},
        {"EMAIL_KONTEN", "SIGNATUR"}, {"TAPITEL", "TEL3"},
    };
    // EXPECT lets the loop go on, so one run reports each missing column and not just the first.
    for (const auto& c : cases)
        EXPECT_TRUE(db.columnExists(QString::fromLatin1(c.table), QString::fromLatin1(c.column)))
            << c.table << "." << c.column;
    EXPECT_TRUE(db.generatorExists(QStringLiteral("DOMV_GEN")));
    EXPECT_TRUE(db.generatorExists(QStringLiteral("VERBRANALYSEWHG_ID")));
}

TEST_F(BaselineTablesTest, KeyTriggersFillAnEmptyKeyOnly)
{
    // The first row brings no ID and must get one from the trigger; the second brings 500 and must
    // keep it. The counts 2 and 1 prove both.
    db.execute(QStringLiteral("INSERT INTO SET_B (ORDNUNGSBEGRIFF, ONR) VALUES ('1234567890123', 1)"));
    db.execute(QStringLiteral("INSERT INTO SET_B (ID, ORDNUNGSBEGRIFF, ONR) VALUES (500, '1234567890124', 1)"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SET_B WHERE ID IS NOT NULL")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SET_B WHERE ID = 500")).toInt(), 1);

    // The same for tables whose key column may have another name: TID, ID and NR.
    db.execute(QStringLiteral("INSERT INTO TAPITEL (TEL1) VALUES (4930123456)"));
    db.execute(QStringLiteral("INSERT INTO BGHUMSTELL (ONR, JAHR, STATUS) VALUES (1, '2024', 0)"));
    db.execute(QStringLiteral("INSERT INTO VORAUSZ (ONR, BEZ, KKLASSE) VALUES (1, 'Miete', 10)"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TAPITEL WHERE TID IS NOT NULL")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BGHUMSTELL WHERE ID IS NOT NULL")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VORAUSZ WHERE NR IS NOT NULL")).toInt(), 1);
}

TEST_F(BaselineTablesTest, DeletingASplitHeadRemovesItsParts)
{
    db.execute(QStringLiteral("INSERT INTO SPLITBUCH (BNR, BETRAG, OPBETRAG) VALUES (10, 300, 300)"));
    // Both parts carry SPLITNR 10, and their 150 each add up to the 300 of the head. One part has
    // the head's own number and the other has 11, so a removal that went by BNR would leave a row
    // behind.
    for (int bnr : {10, 11}) {
        db.execute(QStringLiteral("INSERT INTO BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, SPLITNR, OPNR) "
                                  "VALUES (:BNR, 1, 1, 100100, 60000, 150, 10, 10)"),
                   {{QStringLiteral("BNR"), bnr}});
    }
    // Just the head is deleted by the test; the parts have to be removed by the database itself.
    db.execute(QStringLiteral("DELETE FROM SPLITBUCH WHERE BNR = 10"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNG")).toInt(), 0);
}

TEST(ScriptSplitTest, CommentsBeforeAStatementAndAtTheEndAreNoStatements)
{
    // A semicolon inside a comment must not end a statement. SET TERM makes ^ the end mark for the
    // block and then restores the semicolon; these lines are instructions to the splitter and
    // don't appear among the parts.
    const QStringList parts = Database::splitScript(QStringLiteral(
        "-- header; with a semicolon\nCREATE SEQUENCE A_GEN;\n"
        "/* block */ -- line\nSET TERM ^ ;\nEXECUTE BLOCK AS BEGIN END^\nSET TERM ; ^\n"
        "-- trailing note"));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0], QStringLiteral("CREATE SEQUENCE A_GEN"));
    EXPECT_EQ(parts[1], QStringLiteral("EXECUTE BLOCK AS BEGIN END"));
}

} // namespace
