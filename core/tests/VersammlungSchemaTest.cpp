// The owners' meeting tables of an older database: ballot rows get 32-bit
// references, and a meeting's rows go with it.
#include "core/tests/SchemaFixture.h"

namespace domv::test {
namespace {

using VersammlungSchema = SchemaFixture;

TEST_F(VersammlungSchema, AnOlderDatabaseGetsWideBallotReferencesAndCascadingKeysWithoutLeftovers)
{
    run(QStringLiteral(R"(
        ALTER TABLE VERERG DROP CONSTRAINT FK_VERERG_VEREIG;
        ALTER TABLE VERERG DROP CONSTRAINT FK_VERERG_VERTHEMEN;
        ALTER TABLE VEREIG DROP CONSTRAINT FK_VEREIG_VERSAMMLUNG;
        ALTER TABLE VERTHEMEN DROP CONSTRAINT FK_VERTHEMEN_VERSAMMLUNG;
    )"));
    db.commitRetaining();
    // the ballot table as it shipped: 16-bit references
    run(QStringLiteral(R"(
        DROP PROCEDURE VERSAMMLUNG_ERG;
        DROP TABLE VERERG;
        CREATE TABLE VERERG (ID INTEGER NOT NULL, VERNR SMALLINT, ONR INTEGER NOT NULL, THEMAID SMALLINT NOT NULL,
          EIGID SMALLINT NOT NULL, NAME VARCHAR(120), SJA T_YESNO, SNEIN T_YESNO, SENTHALTUNG T_YESNO, SNOTAVA T_YESNO,
          CONSTRAINT PK_VERERG PRIMARY KEY (ID));
        CREATE INDEX IDX_VERERG_THEMAID ON VERERG (THEMAID);
    )"));
    db.commitRetaining();
    run(QStringLiteral("SET TERM ^ ;\nCREATE TRIGGER AI_VERERG_ID FOR VERERG ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                       "IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR VERERG_ID_GEN; END^\nSET TERM ; ^\n"));
    db.commitRetaining();
    insertHouse(1, 1);
    // meeting 1 with one item, one participant and their ballot; rows a deleted
    // meeting 2 left behind
    run(QStringLiteral(R"(
        INSERT INTO VERSAMMLUNG (ONR, VERNR) VALUES (1, 1);
        INSERT INTO VERTHEMEN (ID, ONR, VERNR, HTP, UTP, KURZBEZ) VALUES (10, 1, 1, 1, 0, 'Dach');
        INSERT INTO VEREIG (NR, ONR, VERNR, EIGNR) VALUES (20, 1, 1, 5);
        INSERT INTO VERERG (ONR, VERNR, THEMAID, EIGID, SJA) VALUES (1, 1, 10, 20, 'J');
        INSERT INTO VERTHEMEN (ID, ONR, VERNR, HTP, UTP, KURZBEZ) VALUES (11, 1, 2, 1, 0, 'Alt');
        INSERT INTO VEREIG (NR, ONR, VERNR, EIGNR) VALUES (21, 1, 2, 5);
        INSERT INTO VERERG (ONR, VERNR, THEMAID, EIGID, SJA) VALUES (1, 2, 11, 21, 'J');
        INSERT INTO VERERG (ONR, VERNR, THEMAID, EIGID, SJA) VALUES (1, 1, 99, 20, 'J');
    )"));
    db.commitRetaining();

    dm.UpgradeSchema();
    ASSERT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    EXPECT_TRUE(dm.FieldTypeIs(QStringLiteral("VERERG"), QStringLiteral("THEMAID"), 8));
    EXPECT_TRUE(dm.FieldTypeIs(QStringLiteral("VERERG"), QStringLiteral("EIGID"), 8));
    EXPECT_EQ(value(QStringLiteral("select list(ID) from VERTHEMEN")).toString(), QStringLiteral("10"));
    EXPECT_EQ(value(QStringLiteral("select list(NR) from VEREIG")).toString(), QStringLiteral("20"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from VERERG")).toInt(), 1);
    EXPECT_TRUE(db.procedureExists(QStringLiteral("VERSAMMLUNG_ERG")));

    // an identity beyond 16 bits fits
    db.execute(QStringLiteral("insert into VERTHEMEN (ID, ONR, VERNR, HTP, UTP) values (70000, 1, 1, 2, 0)"));
    db.execute(QStringLiteral("insert into VERERG (ONR, VERNR, THEMAID, EIGID) values (1, 1, 70000, 20)"));
    db.commitRetaining();
    db.execute(QStringLiteral("delete from VERSAMMLUNG where ONR = 1 and VERNR = 1"));
    for (const char* t : {"VERTHEMEN", "VEREIG", "VERERG"})
        EXPECT_EQ(value(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t))).toInt(), 0) << t;
    db.rollbackRetaining();

    ddl.clear();
    dm.UpgradeSchema();
    EXPECT_TRUE(ddl.isEmpty()) << ddl.join(QStringLiteral("\n")).toStdString();
}

}
}
