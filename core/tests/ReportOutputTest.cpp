#include "core/db/Database.h"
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
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("Mo"));
    // A filed document is still to be dealt with.
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("N"));
    EXPECT_GT(fileEvidence(db.db(), r), nr);
}
