#include "core/Messages.h"
#include "core/db/Dataset.h"
#include "core/testing/TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace domv;
using domv::test::TempDatabase;

namespace {

class DatasetTest : public ::testing::Test {
protected:
    TempDatabase tmp;
    Database& db = tmp.db();
    void SetUp() override
    {
        db.executeScript(QStringLiteral(R"(
            CREATE TABLE VORAUSZ (
              ONR INTEGER NOT NULL,
              NR INTEGER NOT NULL,
              BEZ VARCHAR(30),
              SOLL SMALLINT,
              KZ CHAR(1) DEFAULT 'N',
              BETRAG NUMERIC(18,2),
              PRIMARY KEY (ONR, NR)
            );
        )"));
        db.execute(QStringLiteral("insert into VORAUSZ (ONR, NR, BEZ, SOLL, BETRAG) values (1, 1, 'Miete', 1, 500)"));
        db.execute(QStringLiteral("insert into VORAUSZ (ONR, NR, BEZ, SOLL, BETRAG) values (1, 2, 'Betriebskosten', 2, 120.5)"));
        db.execute(QStringLiteral("insert into VORAUSZ (ONR, NR, BEZ, SOLL, BETRAG) values (2, 1, 'Andere', 1, 1)"));
        db.commitRetaining();
    }
    // The primary key comes from the catalogue when none is declared.
    const QString sql = QStringLiteral("select * from VORAUSZ where ONR=:IONR order by NR");
    const QString table = QStringLiteral("VORAUSZ");
};

TEST_F(DatasetTest, EditPostIsSeenByAnotherAttachmentAfterCommit)
{
    Dataset ds(db, QStringLiteral("VorauszIBDataSet"), QStringLiteral("select * from VORAUSZ where ONR=:IONR order by NR"),
               QStringLiteral("VORAUSZ"));
    ds.setParam(QStringLiteral("IONR"), 1);
    ds.open();
    ASSERT_EQ(ds.recordCount(), 2);
    ASSERT_TRUE(ds.locate(QStringLiteral("NR"), 2));
    ds.edit();
    ds.setValue(QStringLiteral("BEZ"), QStringLiteral("Heizkosten"));
    ds.setValue(QStringLiteral("BETRAG"), 99.99);
    ds.post();
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(ds.value(QStringLiteral("BEZ")).toString(), "Heizkosten");

    Database other;
    other.open(tmp.path());
    // Not yet committed: the other attachment still reads the old row.
    EXPECT_EQ(other.scalar(QStringLiteral("select BEZ from VORAUSZ where ONR=1 and NR=2")).toString(), "Betriebskosten");
    db.commitRetaining();
    other.commitRetaining(); // a fresh snapshot of read committed data
    EXPECT_EQ(other.scalar(QStringLiteral("select BEZ from VORAUSZ where ONR=1 and NR=2")).toString(), "Heizkosten");
    EXPECT_DOUBLE_EQ(other.scalar(QStringLiteral("select BETRAG from VORAUSZ where ONR=1 and NR=2")).toDouble(), 99.99);
    // Only the edited row changed; the other house's row is untouched.
    EXPECT_EQ(other.scalar(QStringLiteral("select BEZ from VORAUSZ where ONR=2 and NR=1")).toString(), "Andere");

    // Reopen with a new parameter.
    ds.setParam(QStringLiteral("ionr"), 2);
    ds.refresh();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("BEZ")).toString(), "Andere");
}

TEST_F(DatasetTest, LockConflictKeepsTheEditBuffer)
{
    Database other;
    other.open(tmp.path());
    other.execute(QStringLiteral("update VORAUSZ set BEZ='Fremd' where ONR=1 and NR=1")); // not committed

    Dataset ds(db, QStringLiteral("VorauszIBDataSet"), sql, table);
    ds.setParam(QStringLiteral("IONR"), 1);
    ds.open();
    ds.edit();
    ds.setValue(QStringLiteral("BEZ"), QStringLiteral("Meine Änderung"));
    try {
        ds.post();
        FAIL() << "post must fail while another attachment holds the row";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
    }
    EXPECT_EQ(ds.state(), Dataset::State::Edit);
    EXPECT_EQ(ds.value(QStringLiteral("BEZ")).toString(), "Meine Änderung");

    {
        test::MessageRecorder rec;
        EXPECT_FALSE(ds.postOrReport());
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0].text, kMsgDatensatzGesperrt);
        EXPECT_EQ(ds.state(), Dataset::State::Edit);
        EXPECT_EQ(ds.value(QStringLiteral("BEZ")).toString(), "Meine Änderung");
    }

    // Once the other user is done the kept edit can be saved.
    other.rollbackRetaining();
    EXPECT_TRUE(ds.postOrReport());
    db.commitRetaining();
    EXPECT_EQ(db.scalar(QStringLiteral("select BEZ from VORAUSZ where ONR=1 and NR=1")).toString(), "Meine Änderung");
}

TEST_F(DatasetTest, AppendCancelAndDelete)
{
    Dataset ds(db, QStringLiteral("VorauszIBDataSet"), sql, table);
    ds.setParam(QStringLiteral("IONR"), 1);
    ds.open();
    int inserted = 0;
    QObject::connect(&ds, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });

    ds.append();
    EXPECT_EQ(ds.recordCount(), 3);
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 2);

    ds.append();
    ds.setValue(QStringLiteral("ONR"), 1);
    ds.setValue(QStringLiteral("NR"), 3);
    ds.setValue(QStringLiteral("BEZ"), QStringLiteral("Neu"));
    ds.post();
    // Read back after the insert: the column's default was filled by the database.
    EXPECT_EQ(ds.value(QStringLiteral("KZ")).toString(), "N");
    EXPECT_EQ(inserted, 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VORAUSZ where ONR=1")).toInt(), 3);

    ASSERT_TRUE(ds.locate(QStringLiteral("NR"), 1));
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VORAUSZ where ONR=1 and NR=1")).toInt(), 0);

    // A refused insert (the budget-plan grids) leaves nothing behind.
    ds.beforePost = [](Dataset& d) {
        if (d.state() == Dataset::State::Insert)
            d.cancel();
    };
    ds.append();
    ds.setValue(QStringLiteral("ONR"), 1);
    ds.setValue(QStringLiteral("NR"), 9);
    ds.post();
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VORAUSZ where NR=9")).toInt(), 0);
}

TEST_F(DatasetTest, ModelShowsDisplayTextsAndKeepsCodes)
{
    Dataset ds(db, QStringLiteral("VorauszIBDataSet"), sql, table);
    ds.setParam(QStringLiteral("IONR"), 1);
    ds.setDisplayFormat(QStringLiteral("BETRAG"), QStringLiteral("#,##0.00 €"));
    ds.setTextHandler(QStringLiteral("SOLL"), [](Dataset&, int, const QVariant& v) {
        return v.toInt() == 1 ? QStringLiteral("monatlich") : QString();
    });
    ds.addCalculatedField(QStringLiteral("TITEL"));
    ds.onCalcFields = [](Dataset& d) {
        d.setValue(QStringLiteral("TITEL"), d.value(QStringLiteral("NR")).toString() + u' ' + d.value(QStringLiteral("BEZ")).toString());
    };
    ds.open();
    const int soll = ds.fieldIndex(QStringLiteral("SOLL"));
    const int betrag = ds.fieldIndex(QStringLiteral("BETRAG"));
    EXPECT_EQ(ds.data(ds.index(0, soll)).toString(), "monatlich");
    EXPECT_EQ(ds.data(ds.index(0, soll), Qt::EditRole).toInt(), 1);
    EXPECT_EQ(ds.data(ds.index(0, betrag)).toString(), "500,00 €");
    EXPECT_EQ(ds.text(1, QStringLiteral("TITEL")), "2 Betriebskosten");
    // Figures stand right-aligned, texts left-aligned.
    EXPECT_EQ(ds.data(ds.index(0, betrag), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(ds.data(ds.index(0, ds.fieldIndex(QStringLiteral("NR"))), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(ds.data(ds.index(0, ds.fieldIndex(QStringLiteral("TITEL"))), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(ds.columnCount(), 7);

    // Editing through the model writes the edit buffer; the post writes the row.
    ASSERT_TRUE(ds.setData(ds.index(1, betrag), 7.5));
    ds.post();
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select BETRAG from VORAUSZ where ONR=1 and NR=2")).toDouble(), 7.5);
}

TEST_F(DatasetTest, ReadOnlyQueryAndMemoryTable)
{
    Dataset q(db, QStringLiteral("Q"), QStringLiteral("select count(*) as ANZ from VORAUSZ"));
    q.open();
    EXPECT_EQ(q.value(QStringLiteral("ANZ")).toInt(), 3);
    EXPECT_THROW(q.edit(), DbError);

    Dataset mem(db, QStringLiteral("dxMemDataVZ"));
    mem.defineFields({QStringLiteral("ID"), QStringLiteral("BEZEICHNUNG")});
    mem.open();
    mem.append();
    mem.setValue(QStringLiteral("ID"), 4);
    mem.post();
    EXPECT_EQ(mem.recordCount(), 1);
    EXPECT_EQ(mem.value(QStringLiteral("ID")).toInt(), 4);
}

TEST_F(DatasetTest, RefreshKeepsTheRecordAndReportsMoves)
{
    Dataset ds(db, QStringLiteral("VorauszIBDataSet"), sql, table);
    ds.setParam(QStringLiteral("IONR"), 1);
    QList<int> moves;
    QObject::connect(&ds, &Dataset::currentChanged, [&](int row) { moves << row; });
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("NR"), 2));
    // Another user inserts a record before the current one.
    Database other;
    other.open(tmp.path());
    other.execute(QStringLiteral("insert into VORAUSZ (ONR, NR, BEZ) values (1, 0, 'Davor')"));
    other.commit();
    ds.refresh();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.value(QStringLiteral("NR")).toInt(), 2); // still on the same record, now the third
    EXPECT_EQ(ds.currentRow(), 2);
    EXPECT_EQ(moves.first(), 0);
    EXPECT_EQ(moves.last(), 2);

    // Insert places the new record before the current one; moving away posts it.
    ds.insert();
    EXPECT_EQ(ds.currentRow(), 2);
    ds.setValue(QStringLiteral("ONR"), 1);
    ds.setValue(QStringLiteral("NR"), 7);
    ds.first();
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(db.scalar(QStringLiteral("select BEZ from VORAUSZ where ONR=1 and NR=7")), QVariant());
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VORAUSZ where ONR=1 and NR=7")).toInt(), 1);
    EXPECT_EQ(ds.value(3, QStringLiteral("NR")).toInt(), 2);
}

}

TEST_F(DatasetTest, MovesWhileTheDisplayIsSuspendedAreReportedOnceAtItsEnd)
{
    Dataset ds(db, QStringLiteral("VorauszIBDataSet"), sql, table);
    ds.setParam(QStringLiteral("IONR"), 1);
    ds.open();
    QList<int> moves;
    int geaendert = 0;
    QObject::connect(&ds, &Dataset::currentChanged, [&](int row) { moves << row; });
    QObject::connect(&ds, &QAbstractItemModel::dataChanged, [&] { ++geaendert; });

    // Nested: only the outer end reports, with the record the cursor ended on;
    // the rows' changes still reach the model's views.
    ds.anzeigeAussetzen();
    ds.anzeigeAussetzen();
    ds.last();
    ds.werteSchreiben({{QStringLiteral("BEZ"), QStringLiteral("Neu")}});
    ds.first();
    ds.anzeigeFortsetzen();
    EXPECT_TRUE(ds.anzeigeAusgesetzt());
    EXPECT_TRUE(moves.isEmpty());
    EXPECT_EQ(geaendert, 1);
    ds.anzeigeFortsetzen();
    EXPECT_FALSE(ds.anzeigeAusgesetzt());
    EXPECT_EQ(moves, QList<int>{0});

    // Nothing moved: nothing to report; an end without a start changes nothing.
    ds.anzeigeAussetzen();
    ds.anzeigeFortsetzen();
    ds.anzeigeFortsetzen();
    EXPECT_EQ(moves, QList<int>{0});
    ds.next();
    EXPECT_EQ(moves, (QList<int>{0, 1}));
}

TEST_F(DatasetTest, RowsReadInPagesArriveInTheBackgroundInOrder)
{
    for (int nr = 3; nr <= 40; ++nr)
        db.execute(QStringLiteral("insert into VORAUSZ (ONR, NR, BEZ, BETRAG) values (1, :NR, 'Zeile', :NR)"),
                   {{QStringLiteral("NR"), nr}});
    Dataset ds(db, QStringLiteral("AktBuchIBQuery"), sql);
    ds.setParam(QStringLiteral("IONR"), 1);
    ds.setFetchInPages(5);
    int inserted = 0, finished = 0;
    QObject::connect(&ds, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        inserted += last - first + 1;
    });
    QObject::connect(&ds, &Dataset::fetchFinished, [&] { ++finished; });

    ds.open();
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_TRUE(ds.isFetching());
    EXPECT_TRUE(ds.canFetchMore({}));
    for (int i = 0; i < 100 && ds.isFetching(); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(ds.isFetching());
    EXPECT_EQ(ds.recordCount(), 40);
    EXPECT_EQ(inserted, 35);
    EXPECT_EQ(finished, 1);
    for (int r = 0; r < 40; ++r)
        ASSERT_EQ(ds.value(r, QStringLiteral("NR")).toInt(), r + 1);

    // Asking for a row further down, the end or the whole list reads what it needs at once.
    ds.open();
    EXPECT_TRUE(ds.locate(QStringLiteral("NR"), 23));
    EXPECT_EQ(ds.currentRow(), 22);
    EXPECT_TRUE(ds.isFetching());
    EXPECT_FALSE(ds.locate(QStringLiteral("NR"), 99));
    EXPECT_EQ(ds.recordCount(), 40);
    ds.open();
    ds.last();
    EXPECT_EQ(ds.value(QStringLiteral("NR")).toInt(), 40);
    ds.open();
    int seen = 1;
    while (ds.next())
        ++seen;
    EXPECT_EQ(seen, 40);

    // Closing stops the reading; a dataset without pages reads everything at once.
    ds.open();
    ds.close();
    EXPECT_FALSE(ds.isFetching());
    QCoreApplication::processEvents();
    EXPECT_EQ(ds.recordCount(), 0);
    ds.setFetchInPages(0);
    ds.open();
    EXPECT_EQ(ds.recordCount(), 40);
    EXPECT_FALSE(ds.isFetching());
}

TEST_F(DatasetTest, RowsKeptFromAQueryStayAsTheyWereRead)
{
    Query q(db, QStringLiteral("select NR, BEZ from VORAUSZ where ONR = 1 order by NR"));
    q.exec();
    ASSERT_TRUE(q.next());
    const QVariantList first = q.row();
    ASSERT_TRUE(q.next());
    QVariantList second = q.takeRow();
    EXPECT_FALSE(q.next());
    EXPECT_EQ(first, (QVariantList{1, QStringLiteral("Miete")}));
    EXPECT_EQ(second, (QVariantList{2, QStringLiteral("Betriebskosten")}));
}

namespace {

TEST_F(DatasetTest, LocateOnSeveralFieldsFindsTheRowWhereAllMatch)
{
    // A list of several tables: the same number under two kinds.
    Dataset ds(db, QStringLiteral("ListeIBQuery"),
               QStringLiteral("select NR as ID, ONR as TYP, BEZ from VORAUSZ order by ONR desc, NR"));
    ds.open();
    ASSERT_EQ(ds.recordCount(), 3);
    ASSERT_TRUE(ds.locate(QStringLiteral("ID;TYP"), QVariantList{1, 1}));
    EXPECT_EQ(ds.value(QStringLiteral("BEZ")).toString(), "Miete");
    ASSERT_TRUE(ds.locate(QStringLiteral("ID;TYP"), QVariantList{1, 2}));
    EXPECT_EQ(ds.value(QStringLiteral("BEZ")).toString(), "Andere");
    // names are case-insensitive and may carry blanks; values compare as text too
    ASSERT_TRUE(ds.locate(QStringLiteral("id; typ"), QVariantList{QStringLiteral("2"), 1}));
    EXPECT_EQ(ds.value(QStringLiteral("BEZ")).toString(), "Betriebskosten");
    // no row matches every field: the current row stays
    EXPECT_FALSE(ds.locate(QStringLiteral("ID;TYP"), QVariantList{2, 2}));
    EXPECT_EQ(ds.value(QStringLiteral("BEZ")).toString(), "Betriebskosten");
    EXPECT_THROW(ds.locate(QStringLiteral("ID;TYP"), QVariantList{1}), std::invalid_argument);
}

}

// Posting keeps its statements prepared with the connection; each record must
// still be written and read back with its own values, whichever columns it
// fills, after a refused write, a hard commit and a reconnect.
TEST_F(DatasetTest, RepeatedPostsWriteAndReadBackEachRecordsOwnValues)
{
    Dataset ds(db, QStringLiteral("VorauszIBDataSet"), sql, table);
    ds.setParam(QStringLiteral("IONR"), 3);
    ds.open();

    struct Fall {
        const char* schritt; // what happens to the connection before the insert
        int nr;
        QVariant bez, kz, betrag;
        const char* kzGelesen; // KZ read back (the default when left empty)
    };
    const Fall faelle[] = {
        {"", 1, QStringLiteral("Erste"), QStringLiteral("J"), 10.5, "J"},
        {"", 2, QStringLiteral("Zweite"), QVariant(), 20.25, "N"},
        {"", 3, QVariant(), QStringLiteral("X"), QVariant(), "X"},
        {"doppelt", 4, QStringLiteral("Vierte"), QVariant(), 40.0, "N"},
        {"commit", 5, QStringLiteral("Fünfte"), QStringLiteral("J"), 50.0, "J"},
        {"neu verbinden", 6, QStringLiteral("Sechste"), QVariant(), 60.0, "N"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nr);
        const QString schritt = QString::fromUtf8(f.schritt);
        if (schritt == u"doppelt") {
            // The same columns as the next record, but a key that exists: refused, nothing kept.
            ds.append();
            ds.setValue(QStringLiteral("ONR"), 3);
            ds.setValue(QStringLiteral("NR"), 1);
            ds.setValue(QStringLiteral("BEZ"), QStringLiteral("Doppelt"));
            ds.setValue(QStringLiteral("BETRAG"), 1.0);
            EXPECT_THROW(ds.post(), DbError);
            ds.cancel();
        } else if (schritt == u"commit") {
            db.commit();
        } else if (schritt == u"neu verbinden") {
            db.close();
            db.open(tmp.path());
        }
        ds.append();
        ds.setValue(QStringLiteral("ONR"), 3);
        ds.setValue(QStringLiteral("NR"), f.nr);
        ds.setValue(QStringLiteral("BEZ"), f.bez);
        ds.setValue(QStringLiteral("KZ"), f.kz);
        ds.setValue(QStringLiteral("BETRAG"), f.betrag);
        ds.post();
        EXPECT_EQ(ds.value(QStringLiteral("BEZ")), f.bez.isValid() ? f.bez : QVariant());
        EXPECT_EQ(ds.value(QStringLiteral("KZ")).toString(), QString::fromUtf8(f.kzGelesen));
        const QVariant gespeichert
            = db.scalar(QStringLiteral("select BEZ from VORAUSZ where ONR=3 and NR=:NR"), {{QStringLiteral("NR"), f.nr}});
        EXPECT_EQ(gespeichert.isNull(), f.bez.isNull());
        if (!f.bez.isNull())
            EXPECT_EQ(gespeichert.toString(), f.bez.toString());
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VORAUSZ where ONR=3")).toInt(), 6);
    EXPECT_EQ(db.scalar(QStringLiteral("select BEZ from VORAUSZ where ONR=3 and NR=1")).toString(), "Erste");

    // Updates through the same statements: each record keeps its own values.
    for (int nr = 1; nr <= 6; ++nr) {
        ASSERT_TRUE(ds.locate(QStringLiteral("NR"), nr));
        ds.edit();
        ds.setValue(QStringLiteral("BETRAG"), nr * 100.0);
        ds.post();
        EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("BETRAG")).toDouble(), nr * 100.0);
    }
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select sum(BETRAG) from VORAUSZ where ONR=3")).toDouble(), 2100.0);
}

// A select that fails part way while its rows are read in pages: the rows read
// so far stay, but the dataset says that they are not the whole list, until it
// is opened again.
TEST_F(DatasetTest, AReadThatBreaksOffIsMarkedAsIncomplete)
{
    for (int nr = 3; nr <= 40; ++nr)
        db.execute(QStringLiteral("insert into VORAUSZ (ONR, NR, BEZ, BETRAG) values (1, :NR, 'Zeile', :NR)"),
                   {{QStringLiteral("NR"), nr}});
    db.commitRetaining();
    Dataset ds(db, QStringLiteral("AktBuchIBQuery"),
               QStringLiteral("select NR, 1 / (cast(:BIS as integer) - NR) as Q from VORAUSZ where ONR = 1 order by NR"));
    ds.setParam(QStringLiteral("BIS"), 30);
    ds.setFetchInPages(5);
    int finished = 0;
    QObject::connect(&ds, &Dataset::fetchFinished, [&] { ++finished; });
    for (const bool imHintergrund : {true, false}) {
        SCOPED_TRACE(imHintergrund);
        finished = 0;
        ds.open();
        EXPECT_EQ(ds.recordCount(), 5);
        EXPECT_FALSE(ds.fetchFailed());
        if (imHintergrund) {
            for (int i = 0; i < 100 && ds.isFetching(); ++i)
                QCoreApplication::processEvents();
        } else {
            ds.fetchAll();
        }
        EXPECT_FALSE(ds.isFetching());
        EXPECT_TRUE(ds.fetchFailed());
        EXPECT_EQ(finished, 1);
        EXPECT_LT(ds.recordCount(), 30);
        EXPECT_GE(ds.recordCount(), 5);
    }
    ds.close();
    EXPECT_FALSE(ds.fetchFailed());
    ds.setParam(QStringLiteral("BIS"), 100);
    ds.open();
    ds.fetchAll();
    EXPECT_FALSE(ds.fetchFailed());
    EXPECT_EQ(ds.recordCount(), 40);
}

// After an insert the record holds the row as stored, whatever the table does
// to it: defaults, before-insert triggers, computed columns, an after-insert
// trigger that changes the row itself.
TEST_F(DatasetTest, AnInsertedRecordHoldsTheRowAsStored)
{
    db.executeScript(QStringLiteral(R"(
        CREATE TABLE MIT_VORHER (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(20), KZ CHAR(1) DEFAULT 'N', ZAHL INTEGER);
        CREATE TABLE MIT_NACHHER (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(20), ZAHL INTEGER);
        CREATE TABLE MIT_BERECHNET (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(20), ZAHL INTEGER,
                                    DOPPELT COMPUTED BY (ZAHL * 2));
        CREATE TABLE NUR_PROTOKOLL (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(20), ZAHL INTEGER);
        CREATE TABLE PROTOKOLL (ID INTEGER);
        SET TERM ^ ;
        CREATE TRIGGER MIT_VORHER_BI FOR MIT_VORHER ACTIVE BEFORE INSERT AS
        BEGIN NEW.BEZ = UPPER(NEW.BEZ); NEW.ZAHL = COALESCE(NEW.ZAHL, 0) + 1; END^
        CREATE TRIGGER MIT_NACHHER_AI FOR MIT_NACHHER ACTIVE AFTER INSERT OR UPDATE AS
        BEGIN IF (NEW.ZAHL < 100) THEN UPDATE MIT_NACHHER SET ZAHL = ZAHL + 100 WHERE ID = NEW.ID; END^
        CREATE TRIGGER NUR_PROTOKOLL_AI FOR NUR_PROTOKOLL ACTIVE AFTER INSERT AS
        BEGIN INSERT INTO PROTOKOLL (ID) VALUES (NEW.ID); END^
        SET TERM ; ^
    )"));
    for (const char* tabelle : {"MIT_VORHER", "MIT_NACHHER", "MIT_BERECHNET", "NUR_PROTOKOLL"}) {
        const QString t = QString::fromLatin1(tabelle);
        SCOPED_TRACE(tabelle);
        Dataset ds(db, t + QStringLiteral("DataSet"), QStringLiteral("select * from %1 where ID < 0").arg(t), t);
        ds.open();
        for (int id = 1; id <= 3; ++id) {
            ds.append();
            ds.setValue(QStringLiteral("ID"), id);
            ds.setValue(QStringLiteral("BEZ"), QStringLiteral("Zeile %1").arg(id));
            if (id != 2)
                ds.setValue(QStringLiteral("ZAHL"), id * 10);
            ds.post();
            Query q(db, QStringLiteral("select * from %1 where ID = :ID").arg(t));
            q.bind(QStringLiteral("ID"), id);
            q.exec();
            ASSERT_TRUE(q.next());
            for (int c = 0; c < q.columnCount(); ++c)
                EXPECT_EQ(ds.value(q.columnName(c)), q.value(c)) << q.columnName(c).toStdString() << " " << id;
        }
        EXPECT_EQ(ds.recordCount(), 3);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from PROTOKOLL")).toInt(), 3);
}

// A run of posts (Dataset::Stapel) writes each record without its read-back and
// then reads the stored rows of the run at once: every record holds what a post
// alone gives it (defaults, before- and after-insert triggers, computed columns),
// keys far apart included; a row of the table that is no record of the run stays
// out, and a run that is not read leaves the records as written.
TEST_F(DatasetTest, ARunOfPostsReadsItsStoredRowsAtOnce)
{
    db.executeScript(QStringLiteral(R"(
        CREATE TABLE STAPEL (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(20), KZ CHAR(1) DEFAULT 'N', ZAHL INTEGER,
                             DOPPELT COMPUTED BY (ZAHL * 2));
        SET TERM ^ ;
        CREATE TRIGGER STAPEL_BI FOR STAPEL ACTIVE BEFORE INSERT AS
        BEGIN NEW.BEZ = UPPER(NEW.BEZ); NEW.ZAHL = COALESCE(NEW.ZAHL, 0) + 1; END^
        CREATE TRIGGER STAPEL_AI FOR STAPEL ACTIVE AFTER INSERT AS
        BEGIN IF (NEW.ZAHL < 100) THEN UPDATE STAPEL SET ZAHL = ZAHL + 100 WHERE ID = NEW.ID; END^
        SET TERM ; ^
    )"));
    const int ids[] = {1, 2, 3, 50000, 50001};
    Dataset ds(db, QStringLiteral("StapelDataSet"), QStringLiteral("select * from STAPEL where ID < 0"), QStringLiteral("STAPEL"));
    ds.open();
    {
        Dataset::Stapel stapel(ds);
        for (const int id : ids) {
            ds.append();
            ds.setValue(QStringLiteral("ID"), id);
            ds.setValue(QStringLiteral("BEZ"), QStringLiteral("Zeile %1").arg(id));
            if (id != 2)
                ds.setValue(QStringLiteral("ZAHL"), 10);
            ds.post();
        }
        // a row of another run between the keys
        db.execute(QStringLiteral("insert into STAPEL (ID, BEZ) values (4, 'fremd')"));
        stapel.lesen();
    }
    ASSERT_EQ(ds.recordCount(), 5);
    for (int r = 0; r < ds.recordCount(); ++r) {
        Query q(db, QStringLiteral("select * from STAPEL where ID = :ID"));
        q.bind(QStringLiteral("ID"), ids[r]);
        q.exec();
        ASSERT_TRUE(q.next());
        for (int c = 0; c < q.columnCount(); ++c)
            EXPECT_EQ(ds.value(r, q.columnName(c)), q.value(c)) << q.columnName(c).toStdString() << " " << ids[r];
    }
    EXPECT_EQ(ds.value(1, QStringLiteral("ZAHL")).toInt(), 101);
    EXPECT_EQ(ds.value(1, QStringLiteral("KZ")).toString(), QStringLiteral("N"));

    // Not read: the records keep what was written.
    {
        Dataset::Stapel stapel(ds);
        ds.append();
        ds.setValue(QStringLiteral("ID"), 7);
        ds.setValue(QStringLiteral("BEZ"), QStringLiteral("klein"));
        ds.post();
    }
    EXPECT_EQ(ds.value(5, QStringLiteral("BEZ")).toString(), QStringLiteral("klein"));
    // Outside a run every post reads its row back again.
    ds.append();
    ds.setValue(QStringLiteral("ID"), 8);
    ds.setValue(QStringLiteral("BEZ"), QStringLiteral("einzeln"));
    ds.post();
    EXPECT_EQ(ds.value(6, QStringLiteral("BEZ")).toString(), QStringLiteral("EINZELN"));
}

// Datasets of one select text take over statements others left prepared: two
// open at once, each reading its rows in pages, never read from one statement,
// and a statement left before a change of the schema still runs after it.
TEST_F(DatasetTest, DatasetsOfOneSelectReadTheirOwnRowsWhileOpenTogether)
{
    for (int nr = 3; nr <= 40; ++nr)
        for (int onr : {1, 2})
            db.execute(QStringLiteral("insert into VORAUSZ (ONR, NR, BEZ, BETRAG) values (:ONR, :NR, 'Zeile', :NR)"),
                       {{QStringLiteral("ONR"), onr}, {QStringLiteral("NR"), nr}});
    db.commitRetaining();
    const auto nummern = [](Dataset& ds) {
        ds.fetchAll();
        QList<int> n;
        for (int r = 0; r < ds.recordCount(); ++r)
            n << ds.value(r, QStringLiteral("ONR")).toInt() * 100 + ds.value(r, QStringLiteral("NR")).toInt();
        return n;
    };
    const auto erwartet = [](int onr) {
        QList<int> n;
        for (int nr = 1; nr <= 40; ++nr)
            if (onr == 1 || nr != 2)
                n << onr * 100 + nr;
        return n;
    };
    Dataset a(db, QStringLiteral("A"), sql), b(db, QStringLiteral("B"), sql);
    a.setFetchInPages(5);
    b.setFetchInPages(5);
    a.setParam(QStringLiteral("IONR"), 1);
    b.setParam(QStringLiteral("IONR"), 2);
    for (int runde = 0; runde < 3; ++runde) {
        SCOPED_TRACE(runde);
        a.open();
        b.open();
        ASSERT_TRUE(a.isFetching());
        ASSERT_TRUE(b.isFetching());
        EXPECT_EQ(nummern(b), erwartet(2));
        EXPECT_EQ(nummern(a), erwartet(1));
        // One closed while still reading: the next one of the text starts afresh.
        a.open();
        a.close();
        b.open();
        EXPECT_EQ(nummern(b), erwartet(2));
        if (runde == 1)
            db.execute(QStringLiteral("CREATE TABLE NEUE_TABELLE (ID INTEGER)"));
    }
}

// Values written straight from the row (Dataset::werteSchreiben): the row holds
// what the table stored (padding, rounding, before- and after-update triggers,
// computed columns), the list hears of the change as after a post, and the
// dataset stays browsing; only changed columns are written, and a record gone
// meanwhile is refused with the row left as it was.
TEST_F(DatasetTest, ValuesWrittenFromTheRowShowWhatWasStored)
{
    db.executeScript(QStringLiteral(R"(
        CREATE TABLE SCHLICHT (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(20), KZ CHAR(3), BETRAG NUMERIC(18,2), ZAHL INTEGER);
        CREATE TABLE VORHER (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(20), KZ CHAR(3), BETRAG NUMERIC(18,2), ZAHL INTEGER);
        CREATE TABLE NACHHER (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(20), KZ CHAR(3), BETRAG NUMERIC(18,2), ZAHL INTEGER);
        CREATE TABLE BERECHNET (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(20), KZ CHAR(3), BETRAG NUMERIC(18,2), ZAHL INTEGER,
                                DOPPELT COMPUTED BY (BETRAG * 2));
        SET TERM ^ ;
        CREATE TRIGGER VORHER_BU FOR VORHER ACTIVE BEFORE UPDATE AS
        BEGIN NEW.BEZ = UPPER(NEW.BEZ); NEW.ZAHL = COALESCE(OLD.ZAHL, 0) + 1; END^
        CREATE TRIGGER NACHHER_AU FOR NACHHER ACTIVE AFTER INSERT OR UPDATE AS
        BEGIN IF (NEW.ZAHL < 100) THEN UPDATE NACHHER SET ZAHL = ZAHL + 100 WHERE ID = NEW.ID; END^
        SET TERM ; ^
    )"));
    for (const char* tabelle : {"SCHLICHT", "VORHER", "NACHHER", "BERECHNET"}) {
        const QString t = QString::fromLatin1(tabelle);
        SCOPED_TRACE(tabelle);
        for (int id = 1; id <= 2; ++id)
            db.execute(QStringLiteral("insert into %1 (ID, BEZ, ZAHL) values (:ID, 'alt', 1)").arg(t), {{QStringLiteral("ID"), id}});
        Dataset ds(db, t + QStringLiteral("DataSet"), QStringLiteral("select * from %1 order by ID").arg(t), t);
        ds.open();
        int geaendert = 0, aktuell = 0;
        QObject::connect(&ds, &QAbstractItemModel::dataChanged, [&](const QModelIndex& von, const QModelIndex& bis) {
            EXPECT_EQ(von.row(), 1);
            EXPECT_EQ(bis.row(), 1);
            EXPECT_EQ(bis.column(), ds.columnCount() - 1);
            ++geaendert;
        });
        QObject::connect(&ds, &Dataset::currentChanged, [&](int row) {
            EXPECT_EQ(row, 1);
            ++aktuell;
        });
        ds.setCurrentRow(1);
        aktuell = 0;
        // another workstation changes a column this write leaves alone
        db.execute(QStringLiteral("update %1 set ZAHL = 7 where ID = 2").arg(t));
        const quint64 schreibenVorher = db.writeCount();
        for (int runde = 0; runde < 2; ++runde) {
            EXPECT_TRUE(ds.werteSchreiben({{QStringLiteral("BEZ"), QStringLiteral("neu %1").arg(runde)},
                                           {QStringLiteral("KZ"), QStringLiteral("J")},
                                           {QStringLiteral("BETRAG"), 12.345 + runde}}));
            EXPECT_EQ(ds.state(), Dataset::State::Browse);
            Query q(db, QStringLiteral("select * from %1 where ID = 2").arg(t));
            q.exec();
            ASSERT_TRUE(q.next());
            for (int c = 0; c < q.columnCount(); ++c) {
                // ZAHL is not written: the plain table's row keeps it as read, and it is not overwritten
                if (q.columnName(c) == u"ZAHL" && t == u"SCHLICHT")
                    EXPECT_EQ(q.value(c).toInt(), 7);
                else
                    EXPECT_EQ(ds.value(1, q.columnName(c)), q.value(c)) << q.columnName(c).toStdString() << " " << runde;
            }
        }
        EXPECT_EQ(geaendert, 2);
        EXPECT_EQ(aktuell, 2);
        EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("BETRAG")).toDouble(), 13.35);
        EXPECT_EQ(ds.value(0, QStringLiteral("BEZ")).toString(), QStringLiteral("alt"));
        // The same values again write nothing.
        const quint64 schreibenDanach = db.writeCount();
        EXPECT_GT(schreibenDanach, schreibenVorher);
        EXPECT_FALSE(ds.werteSchreiben({{QStringLiteral("KZ"), ds.value(QStringLiteral("KZ"))}, {QStringLiteral("BETRAG"), 13.35}}));
        EXPECT_EQ(db.writeCount(), schreibenDanach);

        db.execute(QStringLiteral("delete from %1 where ID = 2").arg(t));
        const QVariant bez = ds.value(QStringLiteral("BEZ"));
        EXPECT_THROW(ds.werteSchreiben({{QStringLiteral("BEZ"), QStringLiteral("weg")}}), DbError);
        EXPECT_EQ(ds.value(QStringLiteral("BEZ")), bez);
        EXPECT_EQ(ds.state(), Dataset::State::Browse);
    }
}

// A key column written from the row finds its record by the value read, and a
// column given twice keeps the last value: given back as it was, nothing is written.
TEST_F(DatasetTest, ValuesWrittenFromTheRowFindTheRecordByTheKeyAsRead)
{
    db.executeScript(QStringLiteral("CREATE TABLE SCHLUESSEL (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(20));"));
    db.execute(QStringLiteral("insert into SCHLUESSEL (ID, BEZ) values (1, 'eins')"));
    db.execute(QStringLiteral("insert into SCHLUESSEL (ID, BEZ) values (2, 'zwei')"));
    Dataset ds(db, QStringLiteral("SchluesselDataSet"), QStringLiteral("select * from SCHLUESSEL order by ID"), QStringLiteral("SCHLUESSEL"));
    const auto zeilen = [&] {
        QStringList out;
        Query q(db, QStringLiteral("select ID, BEZ from SCHLUESSEL order by ID"));
        q.exec();
        while (q.next())
            out << q.value(0).toString() + u' ' + q.value(1).toString().trimmed();
        return out.join(u'|');
    };
    ds.open();
    ds.setCurrentRow(0);
    ds.werteSchreiben({{QStringLiteral("BEZ"), QStringLiteral("fuenf")}, {QStringLiteral("ID"), 5}});
    EXPECT_EQ(zeilen(), QStringLiteral("2 zwei|5 fuenf"));
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 5);

    const quint64 vorher = db.writeCount();
    EXPECT_FALSE(ds.werteSchreiben({{QStringLiteral("BEZ"), QStringLiteral("anders")}, {QStringLiteral("BEZ"), QStringLiteral("fuenf")}}));
    EXPECT_EQ(db.writeCount(), vorher);
    // Through the edit buffer (a dataset with a post handler) the answer is the same.
    ds.beforePost = [](Dataset&) {};
    EXPECT_FALSE(ds.werteSchreiben({{QStringLiteral("BEZ"), QStringLiteral("fuenf")}}));
    EXPECT_EQ(db.writeCount(), vorher);
    EXPECT_TRUE(ds.werteSchreiben({{QStringLiteral("BEZ"), QStringLiteral("sieben")}}));
    ds.beforePost = nullptr;
    ds.werteSchreiben({{QStringLiteral("BEZ"), QStringLiteral("anders")}, {QStringLiteral("BEZ"), QStringLiteral("sechs")}});
    EXPECT_EQ(zeilen(), QStringLiteral("2 zwei|5 sechs"));
    EXPECT_EQ(ds.value(QStringLiteral("BEZ")).toString(), QStringLiteral("sechs"));
}
