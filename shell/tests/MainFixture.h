#pragma once
#include "core/CommandRegistry.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/testing/DataModulesFixture.h"
#include "core/testing/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace domv::test {

// The database that every test copies (kept under its earlier name).
inline QString shellBaseline() { return templateDatabase(); }

// Global state and data modules on a fresh copy of the schema template,
// administrators 1 and 2 with 1 chosen; commands run on its database.
class MainFixture : public DataModulesFixture {
protected:
    void SetUp() override
    {
        DataModulesFixture::SetUp();
        if (HasFatalFailure())
            return;
        CommandRegistry::instance().setDatabase(&dm->mainDatabase);
        verwalter(1, QStringLiteral("Hausverwaltung Sommer"));
        verwalter(2, QStringLiteral("Andere Verwaltung"));
        Vars->AktVerwNr = 1;
        Vars->Geldsymbol = QStringLiteral("€");
        AnwendungsStil = 16;
        KlassischeMenues = false;
        AktObjektArt = 0;
    }
    void TearDown() override
    {
        CommandRegistry::instance().setDatabase(nullptr);
        DataModulesFixture::TearDown();
        KlassischeMenues = false;
    }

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
    // The main window's houses: 2 "Rosenhof" rental, 4 "Am Markt" an owners'
    // association, 7 "Parkblick" both.
    void dreiHaeuser()
    {
        haus(2, QStringLiteral("Rosenhof"), 0);
        haus(4, QStringLiteral("Am Markt"), 1);
        haus(7, QStringLiteral("Parkblick"), 2);
    }
    // Their units: two tenants in house 2 (owner Berger), two owners in house 4 and
    // the shop in house 7.
    void wohnungenDerDreiHaeuser()
    {
        wohnung(2, 1, QStringLiteral("EG links"), QStringLiteral("Müller"), QStringLiteral("Berger"));
        wohnung(2, 2, QStringLiteral("EG rechts"), QStringLiteral("Schmidt"), QStringLiteral("Berger"));
        wohnung(4, 1, QStringLiteral("1. OG"), {}, QStringLiteral("Hofmann"));
        wohnung(4, 5, QStringLiteral("DG"), {}, QStringLiteral("Wagner"));
        wohnung(7, 3, QStringLiteral("Laden"), QStringLiteral("Bäckerei Korn"), QStringLiteral("Lehmann"));
    }
};

// The main window's three houses in place from the start.
class DreiHaeuserTest : public MainFixture {
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        if (!HasFatalFailure())
            dreiHaeuser();
    }
};

}
