/*
 * Files evidence records through fileEvidence into a fresh template database and reads the
 * NACHWEIS rows back by the number it returned. The tests cover the values filled in on filing,
 * the marks for the portal, and how filing behaves inside a caller's UnitOfWork and on its own.
 * The last test needs no database and checks how a document path is shown relative to the evidence
 * folder.
 */
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportOutput.h"
#include "core/testing/TestDatabase.h"

#include <gtest/gtest.h>

using namespace domv;
using namespace domv::report;

TEST(ReportEvidence, FilesRecordInNachweis)
{
    test::TemplateDatabase db;
    EvidenceRecord r;
    r.betreff = QStringLiteral("Überweisungsliste");
    r.dokument = QStringLiteral("/daten/nachweise/Überweisungsliste.pdf");
    r.objekt = 7;
    r.knr = 100001;
    r.datum = QDate(2026, 12, 14);
    // The returned number is the key of the new row, and the select below finds the row by it.
    const int nr = fileEvidence(db.db(), r);
    Query q(db.db(), QStringLiteral("select BETREFF, DOKUMENT, OBJEKT, KNR, DATUM, WOTAG, ERLEDIGT from NACHWEIS where NR = :NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), r.betreff);
    EXPECT_EQ(q.value(1).toString(), r.dokument);
    EXPECT_EQ(q.value(2).toInt(), 7);
    EXPECT_EQ(q.value(3).toInt(), 100001);
    EXPECT_EQ(q.value(4).toDate(), r.datum);
    // The weekday is not part of the record; it follows from the date, and 14.12.2026 is a Monday.
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("Mo"));
    // A filed document is still to be dealt with.
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("N"));
    // Filing the same record twice is not treated as a duplicate: it gives a second row with a
    // higher number.
    EXPECT_GT(fileEvidence(db.db(), r), nr);
}

// What every new record carries: the generator's number, the weekday, open ("N"),
// the full path and the links it was given; empty links stay empty.
TEST(ReportEvidence, NewRecordStartsOpenWithItsLinks)
{
    test::TemplateDatabase db;
    // An increment of 0 reads the generator without drawing a number, so the new record must get
    // exactly the next one.
    const qint64 vorher = db.db().genId(QStringLiteral("NACHWEIS_NR_GEN"), 0);
    EvidenceRecord r;
    r.betreff = QStringLiteral("Mahnung 3/2011.");
    r.bemerkung = QStringLiteral("zweite Stufe");
    r.dokument = QStringLiteral("/daten/nachweise/Mahnung 32011.PDF");
    r.objekt = 7;
    r.eig = 12;
    r.lief = 300004;
    r.gnr = 5;
    r.archivTreeNr = 10002;
    r.bearbeiter = QStringLiteral("Berger");
    r.datum = QDate(2011, 8, 3);
    const int nr = fileEvidence(db.db(), r);
    EXPECT_EQ(nr, vorher + 1);
    Query q(db.db(), QStringLiteral("select WOTAG, ERLEDIGT, DOKUMENT, OBJEKT, KNR, EIG, LIEF, GNR, ARCHIV_TREE_NR, "
                                    "BEMERKUNG, BEARBEITER, BEWEIG, PORTALSTATUS, SYNC, ZEIT from NACHWEIS where NR = :NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Mi");
    EXPECT_EQ(q.value(1).toString(), "N");
    EXPECT_EQ(q.value(2).toString(), r.dokument);
    EXPECT_EQ(q.value(3).toInt(), 7);
    // No account was set in the record, so the column must be null and not 0.
    EXPECT_TRUE(q.value(4).isNull());
    EXPECT_EQ(q.value(5).toInt(), 12);
    EXPECT_EQ(q.value(6).toInt(), 300004);
    EXPECT_EQ(q.value(7).toInt(), 5);
    EXPECT_EQ(q.value(8).toInt(), 10002);
    EXPECT_EQ(q.value(9).toString(), "zweite Stufe");
    EXPECT_EQ(q.value(10).toString(), "Berger");
    // Without a publication setting the three portal columns stay null; the test below shows them
    // filled.
    EXPECT_TRUE(q.value(11).isNull());
    EXPECT_TRUE(q.value(12).isNull());
    EXPECT_TRUE(q.value(13).isNull());
    // The time was not given in the record either, yet the row must carry one.
    EXPECT_FALSE(q.value(14).isNull());
}

// A record published at once is marked for the upload program with the account's
// portal id and unit.
TEST(ReportEvidence, PublishedRecordIsMarkedForThePortal)
{
    test::TemplateDatabase db;
    // The insert into OBJEKTE has to name GA1 to GA99 with a value for each, so the column list
    // and the list of zeros are built side by side and must stay equally long.
    QStringList ga, null;
    for (int i = 1; i <= 99; ++i) {
        ga << QStringLiteral("GA%1").arg(i);
        null << QStringLiteral("0");
    }
    db.db().execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR, %1) values (7, 'Meierhof', 2, 1, %2)")
                        .arg(ga.join(u','), null.join(u',')));
    // These two rows are where the derived values come from: the unit with EKNR 200300 gives ENR
    // 3, and the owner row of the same account gives the portal id 4711. The record itself holds
    // neither.
    db.db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, BKNR, EKNR) values (7, 3, 'OG', 100300, 200300)"));
    // The matching clause makes this work whether or not a row for the house and account is
    // already there.
    db.db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ID) values (7, 200300, 4711) matching (ONR, KNR)"));
    EvidenceRecord r;
    r.betreff = QStringLiteral("Rücklagenentwicklung");
    r.dokument = QStringLiteral("/daten/nachweise/Ruecklage 200300.PDF");
    r.objekt = 7;
    r.knr = 200300;
    r.beweig = 2;
    r.portalKategorie = QStringLiteral("Rücklagenentwicklung");
    const int nr = fileEvidence(db.db(), r);
    Query q(db.db(), QStringLiteral("select BEWEIG, PORTALKATEGORIE, PORTALDOKUMENT, PORTALSTATUS, SYNC, BEWEIG_ID, ENR, "
                                    "ERLEDIGT from NACHWEIS where NR = :NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toString(), "Rücklagenentwicklung");
    // The portal column takes the bare file name, without the folder that r.dokument carries.
    EXPECT_EQ(q.value(2).toString(), "Ruecklage 200300.PDF");
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toInt(), 4711);
    EXPECT_EQ(q.value(6).toInt(), 3);
    EXPECT_EQ(q.value(7).toString(), "N");
}

// Inside a send loop's unit of work the records wait for its one commit and go
// with its rollback.
TEST(ReportEvidence, JoinsTheCallersUnitOfWork)
{
    test::TemplateDatabase db;
    // Counts over the same connection, so it would also see rows that are not committed yet. The
    // rollback is therefore really tested by the count after the block.
    auto anzahl = [&] { return db.db().scalar(QStringLiteral("select count(*) from NACHWEIS")).toInt(); };
    const int vorher = anzahl();
    EvidenceRecord r;
    r.betreff = QStringLiteral("Brief");
    {
        UnitOfWork schleife(db.db());
        fileEvidence(db.db(), r);
        fileEvidence(db.db(), r);
        // Two filings later the caller's unit is still the one open unit: they neither closed it
        // nor left one of their own open.
        EXPECT_EQ(db.db().openUnitsOfWork(), 1);
    } // no commit: the loop failed
    EXPECT_EQ(anzahl(), vorher);
    {
        UnitOfWork schleife(db.db());
        fileEvidence(db.db(), r);
        fileEvidence(db.db(), r);
        schleife.commit();
    }
    // Measured from the first count, since the two records of the failed loop are gone: two rows
    // more, not four.
    EXPECT_EQ(anzahl(), vorher + 2);
}

// A record that cannot be written takes nothing else with it: inside a run's unit
// the records before and after it stay for the run's commit, alone it leaves no row;
// each record carries its own number, and the numbers follow on.
TEST(ReportEvidence, AFailedRecordTakesNothingElseWithIt)
{
    test::TemplateDatabase db;
    Database& d = db.db();
    // The trigger makes the database itself refuse a record with the subject 'kaputt', so the
    // failure comes in the middle of the insert. SET TERM switches the terminator to ^, because
    // the semicolons inside the trigger body would otherwise end the statement too early.
    d.executeScript(QStringLiteral("CREATE EXCEPTION NACHWEIS_KAPUTT 'kaputt';\n"
                                   "SET TERM ^ ;\n"
                                   "CREATE TRIGGER NACHWEIS_TEST FOR NACHWEIS BEFORE INSERT AS BEGIN\n"
                                   "  IF (NEW.BETREFF = 'kaputt') THEN EXCEPTION NACHWEIS_KAPUTT;\n"
                                   "END^\n"
                                   "SET TERM ; ^\n"));
    // Joins the subjects in the order of their numbers, so one comparison checks which records are
    // there and in what order.
    auto betreffe = [&] {
        return d.scalar(QStringLiteral("select list(BETREFF, ',') from (select BETREFF from NACHWEIS order by NR)")).toString();
    };
    auto satz = [](const char* betreff) {
        EvidenceRecord r;
        r.betreff = QString::fromLatin1(betreff);
        return r;
    };
    const qint64 vorher = d.genId(QStringLiteral("NACHWEIS_NR_GEN"), 0);
    std::vector<int> nummern;
    {
        UnitOfWork lauf(d);
        nummern.push_back(fileEvidence(d, satz("A")));
        // The error reaches the caller, who catches it and carries on with the run; the unit must
        // still be open and usable for B.
        EXPECT_THROW(fileEvidence(d, satz("kaputt")), DbError);
        EXPECT_EQ(d.openUnitsOfWork(), 1);
        nummern.push_back(fileEvidence(d, satz("B")));
        lauf.commit();
    }
    EXPECT_EQ(betreffe(), QStringLiteral("A,B"));
    // The same failure with no unit around it: the count of open units must be back at 0, or C
    // would join a leftover unit and be lost in the rollback below.
    EXPECT_THROW(fileEvidence(d, satz("kaputt")), DbError);
    EXPECT_EQ(d.openUnitsOfWork(), 0);
    nummern.push_back(fileEvidence(d, satz("C")));
    d.rollbackRetaining(); // C was its own unit and is committed already
    EXPECT_EQ(betreffe(), QStringLiteral("A,B,C"));
    // Stops here if a number is missing, since the next lines index the vector.
    ASSERT_EQ(nummern.size(), 3u);
    // The numbers need only rise; whether the refused record used one up is left open.
    EXPECT_GT(nummern[0], vorher);
    EXPECT_LT(nummern[0], nummern[1]);
    EXPECT_LT(nummern[1], nummern[2]);
    Query q(d, QStringLiteral("select NR from NACHWEIS order by NR"));
    q.exec();
    // Walks rows and returned numbers in step, which ties each returned number to the row stored
    // under it.
    for (int nr : nummern) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), nr);
    }
}

TEST(ReportEvidence, DocumentInTheEvidenceFolderShowsThePlaceholder)
{
    // The folder matches regardless of case and needs its closing separator, so "nachweise2" is
    // not taken for "nachweise". A file in a subfolder such as 2011 keeps its full path, as does
    // any document when no folder is set. The placeholder is followed by a backslash even where
    // the path uses slashes.
    struct Fall {
        const char* dokument;
        const char* pfad;
        const char* angezeigt;
    } faelle[] = {
        {"/home/u/Domvira/nachweise/Brief.pdf", "/home/u/Domvira/nachweise/", "[Nachweispfad]\\Brief.pdf"},
        {"/home/u/domvira/NACHWEISE/Brief.pdf", "/home/u/Domvira/nachweise/", "[Nachweispfad]\\Brief.pdf"},
        {"C:\\Daten\\Nachweise\\Brief.doc", "c:\\daten\\nachweise\\", "[Nachweispfad]\\Brief.doc"},
        {"/home/u/Domvira/nachweise/2011/Brief.pdf", "/home/u/Domvira/nachweise/", "/home/u/Domvira/nachweise/2011/Brief.pdf"},
        {"/home/u/Domvira/nachweise2/Brief.pdf", "/home/u/Domvira/nachweise/", "/home/u/Domvira/nachweise2/Brief.pdf"},
        {"/tmp/Brief.pdf", "", "/tmp/Brief.pdf"},
        {"", "/home/u/Domvira/nachweise/", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(displayDocumentPath(QString::fromUtf8(f.dokument), QString::fromUtf8(f.pfad)), QString::fromUtf8(f.angezeigt))
            << f.dokument;
}
