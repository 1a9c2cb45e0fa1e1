#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace domv;
using domv::test::TempDatabase;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    TempDatabase tmp;
    Database& db = tmp.db();
    void SetUp() override
    {
        db.executeScript(QStringLiteral(R"(
            CREATE TABLE T (
              ID INTEGER NOT NULL PRIMARY KEY,
              NAME VARCHAR(40),
              CODE CHAR(1),
              BETRAG NUMERIC(15,2),
              D DOUBLE PRECISION,
              DATUM DATE,
              ZEIT TIMESTAMP,
              BIG BIGINT,
              MEMO BLOB SUB_TYPE 1,
              BIN BLOB SUB_TYPE 0
            );
            CREATE GENERATOR T_ID_GEN;
            SET TERM ^ ;
            CREATE PROCEDURE DOPPELT (X INTEGER) RETURNS (Y INTEGER) AS
            BEGIN
              Y = :X * 2; -- a ";" inside the body
              SUSPEND;
            END^
            SET TERM ; ^
        )"));
    }
};

TEST_F(DatabaseTest, ValuesRoundTripWithTheirTypes)
{
    const QDate date(2011, 1, 31);
    const QDateTime stamp(QDate(2011, 2, 28), QTime(13, 45, 12, 500));
    const QString umlauts = QStringLiteral("Müller € Straße – „Ä“");
    const QByteArray bin("\x00\x01\xff", 3);
    db.execute(QStringLiteral("INSERT INTO T (ID, NAME, CODE, BETRAG, D, DATUM, ZEIT, BIG, MEMO, BIN) "
                              "VALUES (:ID, :NAME, :CODE, :BETRAG, :D, :DATUM, :ZEIT, :BIG, :MEMO, :BIN)"),
               {{"ID", 1}, {"name", umlauts}, {"CODE", "J"}, {"BETRAG", 1234.565}, {"D", 0.1}, {"DATUM", date},
                {"ZEIT", stamp}, {"BIG", Q_INT64_C(9000000000)}, {"MEMO", QString(70000, u'x') + umlauts}, {"BIN", bin}});
    Query q(db, QStringLiteral("SELECT * FROM T"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("ID").toInt(), 1);
    EXPECT_EQ(q.value("NAME").toString(), umlauts);
    EXPECT_EQ(q.value("CODE").toString(), "J");
    EXPECT_DOUBLE_EQ(q.value("BETRAG").toDouble(), 1234.57); // the server rounds to the column's scale
    EXPECT_DOUBLE_EQ(q.value("D").toDouble(), 0.1);
    EXPECT_EQ(q.value("DATUM").toDate(), date);
    EXPECT_EQ(q.value("ZEIT").toDateTime(), stamp);
    EXPECT_EQ(q.value("BIG").toLongLong(), Q_INT64_C(9000000000));
    EXPECT_EQ(q.value("MEMO").toString(), QString(70000, u'x') + umlauts);
    EXPECT_EQ(q.value("BIN").toByteArray(), bin);
    EXPECT_FALSE(q.next());
}

TEST_F(DatabaseTest, LiteralsInStatementTextKeepTheirUmlauts)
{
    db.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, 'Köln – Süd')"));
    EXPECT_EQ(db.scalar("SELECT NAME FROM T WHERE NAME = :N", {{"N", QStringLiteral("Köln – Süd")}}).toString(),
              QStringLiteral("Köln – Süd"));
}

TEST(DatabaseLifetime, QueryOutlivingItsDatabaseFailsCleanly)
{
    auto tmp = std::make_unique<TempDatabase>();
    Query q(tmp->db(), "SELECT 1 FROM RDB$DATABASE");
    q.exec();
    tmp.reset();
    EXPECT_THROW(q.exec(), DbError);
}

TEST_F(DatabaseTest, NullsAndRepeatedParametersAndReuse)
{
    Query ins(db, QStringLiteral("INSERT INTO T (ID, NAME, BETRAG, DATUM) VALUES (:ID, :NAME, :B, :DATUM)"));
    for (int i = 1; i <= 3; ++i) {
        ins.bind("ID", i);
        ins.bind("NAME", i == 2 ? QVariant() : QVariant(QStringLiteral("n%1").arg(i)));
        ins.bind("B", i == 3 ? QVariant() : QVariant(i * 1.5));
        ins.bind("DATUM", i == 1 ? QVariant(QDate()) : QVariant()); // an invalid date is no date
        ins.exec();
        EXPECT_EQ(ins.rowsAffected(), 1);
    }
    // ":N" twice, and a colon inside a string literal that is not a parameter
    Query sel(db, QStringLiteral("SELECT COUNT(*) FROM T WHERE (ID = :N OR ID = :N + 1) AND ':X' = ':X'"));
    EXPECT_EQ(sel.parameterNames(), QStringList{"N"});
    sel.bind("n", 2);
    sel.exec();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.value(0).toInt(), 2);
    // by its number, looked up once: both places of ":N" take the value
    const int n = sel.parameterIndex("n");
    ASSERT_EQ(n, 0);
    sel.bindAt(n, 3);
    sel.exec();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.value(0).toInt(), 1);
    EXPECT_EQ(sel.parameterIndex("NOPE"), -1);
    EXPECT_THROW(sel.bindAt(-1, 1), DbError);
    EXPECT_THROW(sel.bindAt(1, 1), DbError);
    Query q(db, QStringLiteral("SELECT NAME, BETRAG, DATUM FROM T WHERE ID = :ID"));
    q.bind("ID", 2);
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.isNull(0));
    EXPECT_FALSE(q.isNull(1));
    EXPECT_TRUE(q.isNull(2));
    EXPECT_THROW(q.bind("NOPE", 1), DbError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T WHERE DATUM IS NULL").toInt(), 3);
}

TEST_F(DatabaseTest, TextTooLongForItsColumnFailsCleanly)
{
    try {
        db.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, :NAME)"), {{"NAME", QString(41, u'a')}});
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("truncation") || e.message().contains("overflow")) << e.message().toStdString();
    }
    db.rollbackRetaining();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T").toInt(), 0);
}

TEST_F(DatabaseTest, ProceduresGeneratorsAndCatalogue)
{
    EXPECT_EQ(db.scalar("SELECT Y FROM DOPPELT(:X)", {{"X", 21}}).toInt(), 42);
    EXPECT_EQ(db.scalar("EXECUTE PROCEDURE DOPPELT 4").toInt(), 8);
    const qint64 a = db.genId("T_ID_GEN");
    EXPECT_EQ(db.genId("t_id_gen"), a + 1);
    EXPECT_THROW(db.genId("T_ID_GEN; DROP TABLE T"), DbError);
    EXPECT_TRUE(db.tableExists("t"));
    EXPECT_TRUE(db.columnExists("T", "betrag"));
    EXPECT_FALSE(db.columnExists("T", "NOPE"));
    EXPECT_TRUE(db.procedureExists("DOPPELT"));
    EXPECT_TRUE(db.generatorExists("T_ID_GEN"));
    EXPECT_FALSE(db.tableExists("NOPE"));
}

TEST_F(DatabaseTest, UnitOfWorkCommitsOrRollsBackAndKeepsTheTransaction)
{
    {
        UnitOfWork uow(db);
        db.execute("INSERT INTO T (ID) VALUES (1)");
        EXPECT_EQ(db.openUnitsOfWork(), 1);
        uow.commit();
        EXPECT_EQ(db.openUnitsOfWork(), 0);
    }
    try {
        UnitOfWork uow(db);
        db.execute("INSERT INTO T (ID) VALUES (2)");
        db.execute("INSERT INTO T (ID) VALUES (1)"); // duplicate key
        uow.commit();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.isLockConflict());
    }
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(db.scalar("SELECT LIST(ID) FROM T").toString(), "1");
}

// An inner unit belongs to the outer one: its commit does not save the outer's
// work on its own, and its rollback takes back only its own rows.
TEST_F(DatabaseTest, AUnitInsideAnotherIsPartOfIt)
{
    {
        UnitOfWork aussen(db);
        db.execute("INSERT INTO T (ID) VALUES (1)");
        {
            UnitOfWork innen(db);
            db.execute("INSERT INTO T (ID) VALUES (2)");
            innen.commit();
        }
        // the outer unit fails after the inner one committed
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T").toInt(), 0);
    EXPECT_EQ(db.openUnitsOfWork(), 0);
    {
        UnitOfWork aussen(db);
        db.execute("INSERT INTO T (ID) VALUES (3)");
        try {
            UnitOfWork innen(db);
            db.execute("INSERT INTO T (ID) VALUES (4)");
            db.execute("INSERT INTO T (ID) VALUES (3)"); // duplicate key
            innen.commit();
        } catch (const DbError&) {
        }
        aussen.commit();
    }
    EXPECT_EQ(db.scalar("SELECT LIST(ID) FROM T").toString(), "3");
    EXPECT_EQ(db.openUnitsOfWork(), 0);
}

// Units opened one after another at the same depth each undo or keep only their own
// rows, however often the savepoint of that depth has served before.
TEST_F(DatabaseTest, UnitsAtOneDepthEachKeepOrUndoTheirOwnRows)
{
    {
        UnitOfWork aussen(db);
        for (int id = 1; id <= 6; ++id) {
            UnitOfWork innen(db);
            db.execute("INSERT INTO T (ID) VALUES (:ID)", {{"ID", id}});
            if (id % 3 != 0)
                innen.commit();
        }
        aussen.commit();
    }
    EXPECT_EQ(db.scalar("SELECT LIST(ID, ',') FROM (SELECT ID FROM T ORDER BY ID)").toString(), "1,2,4,5");
    EXPECT_EQ(db.openUnitsOfWork(), 0);
}

// Keys are drawn through a statement kept with the connection. Whatever happened on
// the connection between two draws, the next key follows the last one handed out:
// keys drawn in a unit that was rolled back are not handed out again.
TEST_F(DatabaseTest, GeneratorKeysFollowOnWhateverCameBetweenTwoDraws)
{
    const QString gen = QStringLiteral("T_ID_GEN");
    struct Fall {
        const char* was;
        std::function<int()> dazwischen; // returns the keys it drew itself
    };
    const std::vector<Fall> faelle = {
        {"nothing", [] { return 0; }},
        {"a key drawn in an inner unit that was rolled back",
         [&] {
             UnitOfWork aussen(db);
             {
                 UnitOfWork innen(db);
                 db.genId(gen);
                 db.execute("INSERT INTO T (ID) VALUES (1)");
             }
             aussen.commit();
             return 1;
         }},
        {"a key drawn in an outer unit that was rolled back",
         [&] {
             UnitOfWork aussen(db);
             db.genId(gen);
             return 1;
         }},
        {"a failed statement", [&] {
             EXPECT_THROW(db.execute("INSERT INTO T (ID) VALUES (NULL)"), DbError);
             return 0;
         }},
        {"a hard commit", [&] {
             db.commit();
             return 0;
         }},
        {"a reconnect", [&] {
             const QString pfad = tmp.path();
             db.close();
             db.open(pfad);
             return 0;
         }},
        {"steps of 5, 0 and -2", [&] {
             const qint64 vorher = db.genId(gen, 0);
             EXPECT_EQ(db.genId(gen, 5), vorher + 5);
             EXPECT_EQ(db.genId(gen, 0), vorher + 5);
             EXPECT_EQ(db.genId(gen, -2), vorher + 3);
             return 3;
         }},
    };
    qint64 letzter = db.genId(gen);
    for (const Fall& f : faelle) {
        const int gezogen = f.dazwischen();
        const qint64 neu = db.genId(QStringLiteral("t_id_gen"));
        EXPECT_EQ(neu, letzter + gezogen + 1) << "after " << f.was;
        letzter = neu;
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T").toInt(), 0);
    EXPECT_EQ(db.openUnitsOfWork(), 0);
    // a second generator has its own statement
    db.executeScript("CREATE GENERATOR U_ID_GEN;");
    EXPECT_EQ(db.genId("U_ID_GEN"), 1);
    EXPECT_EQ(db.genId(gen), letzter + 1);
}

// A generator dropped and made anew under the same name (an upgrade replacing it)
// is the one drawn from afterwards; a name that is no identifier never reaches SQL.
TEST_F(DatabaseTest, ARecreatedGeneratorIsDrawnFromAndBadNamesAreRefused)
{
    db.genId("T_ID_GEN", 100);
    db.executeScript("DROP GENERATOR T_ID_GEN; CREATE GENERATOR T_ID_GEN;");
    EXPECT_EQ(db.genId("T_ID_GEN"), 1);
    db.executeScript("DROP GENERATOR T_ID_GEN;");
    EXPECT_THROW(db.genId("T_ID_GEN"), DbError);
    db.executeScript("CREATE GENERATOR T_ID_GEN; ALTER SEQUENCE T_ID_GEN RESTART WITH 41;");
    EXPECT_EQ(db.genId("T_ID_GEN"), 42);
    for (const char* name : {"T_ID_GEN, 1) FROM RDB$DATABASE --", "T_ID_GEN; DROP TABLE T", "\"T_ID_GEN\"", "", "1GEN"})
        EXPECT_THROW(db.genId(QString::fromLatin1(name)), DbError) << name;
    EXPECT_TRUE(db.tableExists("T"));
    EXPECT_EQ(db.genId("T_ID_GEN"), 43);
}

// The texts a connection prepared while it recorded are prepared on another
// thread at the next start; a Query of the same text runs that statement instead
// of preparing one, and what no Query takes is freed.
TEST_F(DatabaseTest, StatementsPreparedAheadAreTakenByTheirTextAndTheRestFreed)
{
    db.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, 'eins')"));
    db.commit();
    // Statements of this attachment, read in a transaction of their own (the
    // monitoring tables are a snapshot per transaction); the count's own counts too.
    auto statements = [&] {
        const int n = db.scalar(QStringLiteral("select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = CURRENT_CONNECTION")).toInt();
        db.commit();
        return n;
    };
    auto name = [&] {
        Query q(db, QStringLiteral("SELECT NAME FROM T WHERE ID = :ID"));
        q.bind(QStringLiteral("ID"), 1);
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    };

    db.aufzeichnen(true);
    name();
    name();
    db.scalar(QStringLiteral("SELECT COUNT(*) FROM T"));
    db.aufzeichnen(false);
    db.scalar(QStringLiteral("SELECT MAX(ID) FROM T"));
    const QList<QByteArray> texte = db.aufgezeichnet();
    ASSERT_EQ(texte, (QList<QByteArray>{"SELECT NAME FROM T WHERE ID = ?", "SELECT COUNT(*) FROM T"}));

    const int vorher = statements();
    std::unique_ptr<Database::Vorbereitung> v = db.vorbereitung(texte + QList<QByteArray>{"SELECT NICHTDA FROM T"});
    std::atomic<bool> genug = false;
    std::thread([&] { v->laufen(genug); }).join();
    db.vorbereitetUebernehmen(*v);
    v.reset();
    EXPECT_EQ(statements(), vorher + 2);
    // What the connection holds prepared already is not prepared a second time.
    std::unique_ptr<Database::Vorbereitung> noch = db.vorbereitung(texte);
    std::thread([&] { noch->laufen(genug); }).join();
    EXPECT_EQ(statements(), vorher + 2);
    db.vorbereitetUebernehmen(*noch);
    noch.reset();
    EXPECT_EQ(name(), "eins"); // took its statement and freed it at its end
    EXPECT_EQ(statements(), vorher + 1);
    db.vorbereiteteFreigeben();
    EXPECT_EQ(statements(), vorher);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);

    // Told that it is enough before it starts, it prepares nothing.
    v = db.vorbereitung(texte);
    genug = true;
    std::thread([&] { v->laufen(genug); }).join();
    db.vorbereitetUebernehmen(*v);
    EXPECT_EQ(statements(), vorher);
}

TEST_F(DatabaseTest, ACountBesideTheConnectionsThreadGivesItsNumberOrNothing)
{
    for (int id = 1; id <= 3; ++id)
        db.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (:ID, 'x')"), {{QStringLiteral("ID"), id}});
    db.commit();
    const auto zaehlen = [&](const QByteArray& sql) {
        std::promise<std::optional<qint64>> ergebnis;
        std::future<void> f = db.nebenherZaehlen(sql, [&](std::optional<qint64> n) { ergebnis.set_value(n); });
        // The connection's own thread goes on with the connection meanwhile.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE ID > 1")).toInt(), 2);
        f.wait();
        return ergebnis.get_future().get();
    };
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM T"), 3);
    EXPECT_EQ(zaehlen("SELECT CAST(COUNT(*) AS SMALLINT) FROM T WHERE ID < 3"), 2);
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM NICHTDA"), std::nullopt);
    EXPECT_EQ(zaehlen("SELECT NAME FROM T"), std::nullopt);      // not a number
    EXPECT_EQ(zaehlen("SELECT BIG FROM T WHERE ID = 1"), std::nullopt); // NULL
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 3);
}

// A worker beside the connection's thread reads on its attachment with a
// transaction of its own: no second attachment, committed rows only, the
// connection's own work goes on, and once the connection is closed the worker's
// calls fail with an error instead of reaching a freed attachment.
TEST_F(DatabaseTest, AWorkerSharesTheAttachmentWithATransactionOfItsOwn)
{
    const auto anhaenge = [](Database& d) { return d.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS")).toInt(); };
    const int vorher = anhaenge(db);
    db.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, 'fest')"));
    db.commitRetaining();
    db.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (2, 'offen')"));
    Database neben;
    neben.mitbenutzen(db);
    std::async(std::launch::async, [&] {
        EXPECT_EQ(neben.scalar(QStringLiteral("SELECT LIST(NAME) FROM T")).toString(), QStringLiteral("fest"));
        EXPECT_EQ(anhaenge(neben), vorher);
    }).get();
    db.commitRetaining();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 2);
    neben.close();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 2); // still attached

    neben.mitbenutzen(db);
    db.close();
    EXPECT_THROW(neben.scalar(QStringLiteral("SELECT COUNT(*) FROM T")), DbError);
    neben.close();
}

TEST(ScriptSplitting, TerminatorsQuotesAndComments)
{
    const QStringList parts = Database::splitScript(QStringLiteral(
        "INSERT INTO A VALUES ('x;y'); -- note; here\n"
        "/* block; */ SELECT 1 FROM RDB$DATABASE;\n"
        "SET TERM ^ ;\nCREATE TRIGGER X FOR A BEFORE INSERT AS BEGIN NEW.B = 1; END^\nSET TERM ; ^\n"
        "COMMIT;"));
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], "INSERT INTO A VALUES ('x;y')");
    EXPECT_TRUE(parts[1].endsWith("SELECT 1 FROM RDB$DATABASE"));
    EXPECT_TRUE(parts[2].startsWith("CREATE TRIGGER X")) << parts[2].toStdString();
    EXPECT_TRUE(parts[2].endsWith("END"));
    EXPECT_EQ(parts[3], "COMMIT");
}

TEST(NamedParameters, OnlyOutsideQuotesAndNotInDdl)
{
    const NamedSql n = translateNamedParameters("SELECT ':A', \":B\" FROM X WHERE A = :A1 AND B=:b_2 -- :C\n");
    EXPECT_EQ(n.names, (std::vector<QString>{"A1", "B_2"}));
    EXPECT_EQ(n.sql, "SELECT ':A', \":B\" FROM X WHERE A = ? AND B=? -- :C\n");
    const QString ddl = "CREATE PROCEDURE P RETURNS (Y INT) AS BEGIN Y = :Y; END";
    EXPECT_EQ(translateNamedParameters(ddl).sql, ddl);
}

// Definitions keep their ":name" (variables of a body); other statements' names become parameters.
TEST(NamedParameters, DefinitionsAreKnownByTheirFirstWords)
{
    const struct {
        const char* sql;
        bool definition;
    } faelle[] = {
        {" \n\tcreate trigger T for X as begin new.A = :A; end", true},
        {"Recreate view V as select :A from X", true},
        {"ALTER PROCEDURE P as begin :A = 1; end", true},
        {"drop(:A)", true},
        {"DECLARE EXTERNAL FUNCTION F :A", true},
        {"COMMENT ON TABLE X IS ':A' :A", true},
        {"GRANT SELECT ON X TO :A", true},
        {"revoke all on X from :A", true},
        {"EXECUTE\t BLOCK (A INT = :A) AS BEGIN END", true},
        {"set  generator G to :A", true},
        {"SET STATISTICS INDEX :A", true},
        {"CREATED :A", false},
        {"DROP_X :A", false},
        {"CREATE2 :A", false},
        {"select * from CREATE_LOG where A = :A", false},
        {"EXECUTE PROCEDURE P(:A)", false},
        {"EXECUTE(BLOCK) :A", false},
        {"EXECUTEBLOCK :A", false},
        {"EXECUTE BLOCKS :A", false},
        {"SETGENERATOR :A", false},
        {"SET TRANSACTION :A", false},
        {"update X set A = :A", false},
    };
    for (const auto& f : faelle) {
        const NamedSql n = translateNamedParameters(QString::fromUtf8(f.sql));
        EXPECT_EQ(n.sql == QString::fromUtf8(f.sql), f.definition) << f.sql;
        EXPECT_EQ(n.names.empty(), f.definition) << f.sql;
    }
}

struct BadOpen {
    const char* what;
    std::function<QString(const QString& dir)> path;
};

TEST(DatabaseOpen, BadPathsGiveClearErrors)
{
    QTemporaryDir dir;
    QFile junk(dir.path() + "/junk.fdb");
    junk.open(QIODevice::WriteOnly);
    junk.write(QByteArray(20000, 'x'));
    junk.close();
    const std::vector<BadOpen> cases = {
        {"empty path", [](const QString&) { return QString(); }},
        {"missing file", [](const QString& d) { return d + "/missing.fdb"; }},
        {"not a database", [](const QString& d) { return d + "/junk.fdb"; }},
        {"unreachable server", [](const QString&) { return QStringLiteral("127.0.0.1/1:/nowhere/x.fdb"); }},
    };
    for (const BadOpen& c : cases) {
        Database db;
        try {
            db.open(c.path(dir.path()));
            ADD_FAILURE() << c.what << ": opened";
        } catch (const DbError& e) {
            EXPECT_FALSE(e.message().isEmpty()) << c.what;
            EXPECT_FALSE(db.isConnected()) << c.what;
        }
    }
}

TEST(DatabaseCreate, UnwritableFolderFailsWithoutFile)
{
    QTemporaryDir dir;
    QString folder = dir.path() + "/ro";
    if (geteuid() == 0) {
        // root writes into read-only folders; a folder that is really a file blocks it too
        QFile blocker(folder);
        blocker.open(QIODevice::WriteOnly);
    } else {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    EXPECT_THROW(Database::create(folder + "/x.fdb"), DbError);
    EXPECT_FALSE(QFile::exists(folder + "/x.fdb"));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}
