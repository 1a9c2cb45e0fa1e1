#pragma once
#include "core/CommandRegistry.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/schema/Catalogue.h"
#include "core/schema/InstalledObjects.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace domv::test {

// A database with the baseline schema, created once per test binary and copied
// for every test.
inline QString shellBaseline()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path() + QStringLiteral("/baseline.fdb");
        Database::create(p);
        Database db;
        db.open(p);
        schema::createBaseline(db);
        {
            schema::Catalogue catalogue(db);
            schema::installMissingObjects(db, catalogue);
        }
        db.commit();
        db.close();
        return p;
    }();
    return path;
}

// Global state and data modules on a fresh copy of the baseline, administrator 1.
class MainFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<TMain_DM> dm;
    std::unique_ptr<TDM_2> dm2;
    std::unique_ptr<TU2_DM> u2;
    std::unique_ptr<TVars> vars;

    void SetUp() override
    {
        const QString path = dir.path() + QStringLiteral("/test.fdb");
        ASSERT_TRUE(QFile::copy(shellBaseline(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        vars = std::make_unique<TVars>();
        Vars = vars.get();
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        dm->mainDatabase.open(path);
        CommandRegistry::instance().setDatabase(&dm->mainDatabase);
        db().execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Hausverwaltung Sommer') matching (NR)"));
        db().execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (2, 'Andere Verwaltung') matching (NR)"));
        dm2 = std::make_unique<TDM_2>(dm->mainDatabase);
        DM_2 = dm2.get();
        u2 = std::make_unique<TU2_DM>(dm->mainDatabase);
        U2_DM = u2.get();
        Vars->AktVerwNr = 1;
        Vars->Geldsymbol = QStringLiteral("€");
        AnwendungsStil = 16;
        KlassischeMenues = false;
        AktObjektArt = 0;
    }
    void TearDown() override
    {
        CommandRegistry::instance().setDatabase(nullptr);
        U2_DM = nullptr;
        DM_2 = nullptr;
        u2.reset();
        dm2.reset();
        dm.reset();
        Main_DM = nullptr;
        Vars = nullptr;
        KlassischeMenues = false;
    }
    Database& db() { return dm->mainDatabase; }

    void haus(int onr, const QString& obez, int bsonst = 0, int verwnr = 1, const QString& strasse = {})
    {
        QStringList ga, zero;
        for (int i = 1; i <= 99; ++i) {
            ga << QStringLiteral("GA%1").arg(i);
            zero << QStringLiteral("0");
        }
        db().execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, OPLZORT, BSONST, VERWNR, BKVON, BKBIS, HEIZEXTERN, %1) "
                                    "values (:ONR, :OBEZ, :STR, :ORT, :BS, :V, :VON, :BIS, 'N', %2)")
                         .arg(ga.join(u','), zero.join(u',')),
                     {{QStringLiteral("ONR"), onr},
                      {QStringLiteral("OBEZ"), obez},
                      {QStringLiteral("STR"), strasse.isEmpty() ? QStringLiteral("Lindenstraße %1").arg(onr) : strasse},
                      {QStringLiteral("ORT"), QStringLiteral("80331 München")},
                      {QStringLiteral("BS"), bsonst},
                      {QStringLiteral("V"), verwnr},
                      {QStringLiteral("VON"), QDate(2010, 1, 1)},
                      {QStringLiteral("BIS"), QDate(2010, 12, 31)}});
    }
    // A unit with its tenant (account 100000 + enr*100) and owner holding.
    void wohnung(int onr, int enr, const QString& ebez, const QString& mieter = {}, const QString& eigentuemer = {})
    {
        const int bknr = 100000 + enr * 100;
        const int eknr = 200000 + enr * 100;
        const int eignr = onr * 1000 + enr;
        db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, BKNR, EKNR) values (:O, :E, :B, :BK, :EK)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("E"), enr}, {QStringLiteral("B"), ebez},
                      {QStringLiteral("BK"), bknr}, {QStringLiteral("EK"), eknr}});
        if (!mieter.isEmpty())
            db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME) values (:O, :K, :E, :N) matching (ONR, KNR)"),
                         {{QStringLiteral("O"), onr}, {QStringLiteral("K"), bknr}, {QStringLiteral("E"), enr}, {QStringLiteral("N"), mieter}});
        if (!eigentuemer.isEmpty()) {
            db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (:G, :N)"),
                         {{QStringLiteral("G"), eignr}, {QStringLiteral("N"), eigentuemer}});
            db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, EIGNR) values (:O, :K, :G) matching (ONR, KNR)"),
                         {{QStringLiteral("O"), onr}, {QStringLiteral("K"), eknr}, {QStringLiteral("G"), eignr}});
        }
    }
};

}
