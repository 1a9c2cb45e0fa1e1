#include "accounting/tests/AccountingFixture.h"
#include "core/db/DbError.h"
#include "reports/Listendaten.h"

using namespace domv;
using namespace domv::test;

class ListendatenTest : public AccountingTest {};

// Every list dataset opens on the schema, or waits for a procedure that a later
// list brings; a name that exists now leaves the waiting list.
TEST_F(ListendatenTest, EveryListDatasetOpensOrWaitsForItsProcedure)
{
    const QStringList spaeter = {QStringLiteral("UEBERBANK")};
    for (const QString& name : spaeter)
        EXPECT_FALSE(db().tableExists(name) || db().procedureExists(name)) << name.toStdString() << " exists now";
    Listendaten d(db());
    QStringList faults;
    int opened = 0;
    for (Dataset* ds : d.Datasets()) {
        if (ds->selectSql().isEmpty())
            continue; // the memory tables
        try {
            ds->open();
            ds->close();
            ++opened;
        } catch (const DbError& e) {
            bool wartet = false;
            for (const QString& name : spaeter)
                wartet = wartet || e.message().contains(name);
            if (!wartet)
                faults << ds->name() + QStringLiteral(": ") + e.message();
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GE(opened, 8);
    EXPECT_EQ(d.dataset(QStringLiteral("kauszugibquery")), &d.KAuszugIBQuery);
    EXPECT_EQ(d.dataset(QStringLiteral("ListenIBQuery")), &d.ListenIBQuery);
    EXPECT_EQ(d.dataset(QStringLiteral("fehlt")), nullptr);
    EXPECT_EQ(d.Datasets().size(), 24);
}
