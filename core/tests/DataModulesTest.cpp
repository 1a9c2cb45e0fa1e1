#include "core/datamod/TDM_3.h"
#include "core/datamod/TU1_DM.h"
#include "core/tests/GlobalStateFixture.h"

using namespace domv;

namespace {

using domv::test::GlobalStateTest;

class DataModulesTest : public GlobalStateTest {
protected:
    void house(int onr, int bsonst)
    {
        QStringList ga, zero;
        for (int i = 1; i <= 99; ++i) {
            ga << QStringLiteral("GA%1").arg(i);
            zero << QStringLiteral("0");
        }
        db().execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR, %1) values (:ONR, :OBEZ, :BS, 1, %2)")
                         .arg(ga.join(u','), zero.join(u',')),
                     {{"ONR", onr}, {"OBEZ", QStringLiteral("Haus %1").arg(onr)}, {"BS", bsonst}});
    }
};

// Every declared statement is valid against the baseline schema; only objects
// that later subsystems add (their tables and procedures, named here) may still
// be missing, so that a misspelt table or procedure fails.
TEST_F(DataModulesTest, EveryDatasetOpensOrWaitsForItsObjects)
{
    // The table and procedures of accounting, receivables, payments, settlements,
    // reports and special-property management that the data modules already call.
    const QStringList spaeter = {
        QStringLiteral("SBUCHUNG"),
        QStringLiteral("UEBERBANK"),
    };
    // A name that now exists is no longer waited for and leaves the list.
    for (const QString& name : spaeter)
        EXPECT_FALSE(db().tableExists(name) || db().procedureExists(name)) << name.toStdString() << " exists now";
    TU1_DM u1(db());
    TDM_3 dm3(db());
    QStringList faults, waiting;
    int opened = 0;
    auto tryAll = [&](const QList<Dataset*>& list) {
        for (Dataset* ds : list) {
            if (ds->selectSql().isEmpty() || !ds->database().isConnected())
                continue; // spare components and the report database
            try {
                ds->open();
                ds->close();
                ++opened;
            } catch (const DbError& e) {
                const QString m = e.message();
                // The server names the missing object on the line after its kind.
                const QStringList lines = m.split(u'\n');
                QString missing;
                for (int i = 0; i + 1 < lines.size(); ++i)
                    if (lines[i].endsWith(QStringLiteral("Table unknown")) || lines[i].endsWith(QStringLiteral("Procedure unknown")))
                        missing = lines[i + 1].mid(1).trimmed();
                if (spaeter.contains(missing))
                    waiting << ds->name() + QStringLiteral(" (") + missing + u')';
                else
                    faults << ds->name() + QStringLiteral(": ") + m;
                db().rollbackRetaining();
            }
        }
    };
    tryAll(dm->Datasets());
    tryAll(dm2->Datasets());
    tryAll(u1.Datasets());
    tryAll(u2->Datasets());
    tryAll(dm3.Datasets());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GT(opened, 60);
    std::printf("waiting for their tables or procedures: %s\n", qPrintable(waiting.join(QStringLiteral(", "))));
}

TEST_F(DataModulesTest, UnitListTextsOfTheMainWindow)
{
    house(1, 0);
    house(2, 2);
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, BKNR) values (1, 3, 'EG', 100300)"));
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, BKNR, EKNR) values (2, 1, 'OG', 100100, 200100)"));
    db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ID, ENR, BNAME, BTEL, BHANDY) values (2, 100100, 77, 1, 'Mieter', '0711', '0170') matching (ONR, KNR)"));
    db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR) values (2, 200100) matching (ONR, KNR)"));

    Dataset& w = u2->WhgListMainFormIBQuery;
    w.setParam(QStringLiteral("ionr"), 1);
    w.setParam(QStringLiteral("ienr"), -1);
    w.open();
    ASSERT_EQ(w.recordCount(), 1);
    EXPECT_EQ(w.text(QStringLiteral("BEZEICHNUNG")), "003  EG");
    EXPECT_EQ(w.text(QStringLiteral("NAME")), " Unbelegt");

    w.setParam(QStringLiteral("ionr"), 2);
    w.open();
    ASSERT_EQ(w.recordCount(), 1);
    EXPECT_EQ(w.text(QStringLiteral("NAME")), " Mieter / Unbelegt");
    EXPECT_EQ(w.text(QStringLiteral("TELBEW")), "0711 o. 0170");

    Dataset& h = u2->HausListMainFormIBQuery;
    h.setParam(QStringLiteral("iverw"), 1);
    h.open();
    ASSERT_EQ(h.recordCount(), 2);
    EXPECT_EQ(h.text(0, QStringLiteral("BEZEICHNUNG")), "001  Haus 1");

    QList<bool> shown;
    u2->AktObjektAnzeigen = [&](bool house) { shown << house; };
    Dataset& e = u2->EinhIBQuery;
    e.setParam(QStringLiteral("ONR"), 2);
    e.open();
    EXPECT_EQ(shown, QList<bool>{false}); // the main window shows the current unit again
    ASSERT_EQ(e.recordCount(), 1);
    EXPECT_EQ(e.text(QStringLiteral("BNAME")), "Mieter");
    EXPECT_EQ(e.text(QStringLiteral("BTEL")), "0711; 0170");

    EXPECT_EQ(u2->GetBewEigID(2, 100100), 77);
    EXPECT_EQ(u2->GetBewEigID(2, 100199), -1);
}

TEST_F(DataModulesTest, IndexRentListShowsTheAccountInDisplayForm)
{
    house(1, 0);
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ID, ENR, BNAME, BVNAME, IM_MONAT, IM_JAHR, IM_ISINDEXMIETE) "
                                "values (1, 100100, 5, 1, 'Mieter', 'Anna', 3, 2024, 'J')"));
    Dataset& ds = u2->IBDataSetBewIndexmiete;
    ds.setParam(QStringLiteral("ONR"), 1);
    ds.setParam(QStringLiteral("TD"), QDate(2024, 5, 1));
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.text(QStringLiteral("KNR")), "B.001.00");
    EXPECT_EQ(ds.text(QStringLiteral("NAME")), "Mieter Anna");
    EXPECT_EQ(ds.text(QStringLiteral("ZULETZT_MMJJ")), "03/2024");
}

TEST_F(DataModulesTest, FeeTextsAndBudgetPlanRefusesNewRows)
{
    house(1, 1);
    vars->Geldsymbol = QStringLiteral("EUR");
    Dataset& v = u2->VerwVergIBDataSet;
    v.setParam(QStringLiteral("ONR"), 1);
    v.open();
    v.append();
    v.setValue(QStringLiteral("BERECHNUNG"), 2);
    v.setValue(QStringLiteral("PROZMIETE"), 5.0);
    v.setValue(QStringLiteral("SOLLSTELLEN"), 0);
    EXPECT_EQ(v.text(QStringLiteral("BERECHNUNG")), "5,00  % der Soll-Miete");
    EXPECT_EQ(v.text(QStringLiteral("SOLLSTELLEN")), "monatlich");
    v.setValue(QStringLiteral("BERECHNUNG"), 1);
    v.setValue(QStringLiteral("FESTBETRAG"), 1250.0);
    EXPECT_EQ(v.text(QStringLiteral("BERECHNUNG")), "Festbetrag 1.250,00 EUR");
    v.setValue(QStringLiteral("SOLLSTELLEN"), 5);
    EXPECT_EQ(v.text(QStringLiteral("SOLLSTELLEN")), "keine Sollstellung (!)");
    v.cancel();

    test::MessageRecorder rec;
    Dataset& b = dm->BWIPLIBDataSet;
    b.setParam(QStringLiteral("iOnr"), 1);
    b.open();
    const int before = b.recordCount();
    b.append();
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_TRUE(rec.messages[0].text.startsWith(QStringLiteral("An dieser Stelle können keine Datensätze eingefügt werden.")));
    b.setValue(QStringLiteral("ONR"), 1);
    b.setValue(QStringLiteral("KNR"), 41000);
    b.post();
    EXPECT_EQ(b.recordCount(), before);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from KONTEN where KNR=41000")).toInt(), 0);
}

}

namespace {

TEST_F(DataModulesTest, ReportLayoutsOfOneTypeAndNewLayoutNumbers)
{
    test::TempDatabase rep;
    schema::upgradeReportDatabase(rep.db());
    rep.db().execute(QStringLiteral("delete from QRREPORT")); // the shipped layouts
    for (int nr : {12, 7, 9})
        rep.db().execute(QStringLiteral("insert into QRREPORT (NR, TYP, NAME) values (:NR, 'TKontoAuszugDlg', :N)"),
                         {{"NR", nr}, {"N", QStringLiteral("Layout %1").arg(nr)}});
    rep.db().execute(QStringLiteral("insert into QRREPORT (NR, TYP, NAME) values (5, 'TAndererDlg', 'x')"));
    rep.db().commitRetaining();
    dm->reportDatabase.open(rep.path());

    Dataset& r = dm->ReportIBDataSet;
    r.setParam(QStringLiteral("STYP"), QStringLiteral("TKontoAuszugDlg"));
    r.open();
    ASSERT_EQ(r.recordCount(), 3);
    EXPECT_EQ(r.value(0, QStringLiteral("NR")).toInt(), 7);
    EXPECT_EQ(r.value(2, QStringLiteral("NR")).toInt(), 12);

    // A copied layout gets a number of its own and is written to the report database.
    const int nr = dm->ExecScalar();
    EXPECT_GT(nr, 1000);
    EXPECT_EQ(dm->ExecScalar(), nr + 1);
    r.append();
    r.setValue(QStringLiteral("NR"), nr);
    r.setValue(QStringLiteral("TYP"), QStringLiteral("TKontoAuszugDlg"));
    r.setValue(QStringLiteral("NAME"), QStringLiteral("Kopie"));
    r.post();
    dm->reportDatabase.commitRetaining();
    EXPECT_EQ(rep.db().scalar(QStringLiteral("select NAME from QRREPORT where NR=:NR"), {{"NR", nr}}).toString(), "Kopie");
    r.close();
    dm->reportDatabase.close();
}

}
