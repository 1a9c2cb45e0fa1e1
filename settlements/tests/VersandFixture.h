#pragma once
#include "core/IniFile.h"
#include "core/report/ReportStore.h"
#include "core/schema/SchemaScripts.h"
#include "settlements/tests/Berichtsdatenbank.h"
#include "settlements/tests/SettlementsFixture.h"

#include <QTemporaryDir>

namespace domv::test {

// Where a distribution puts its results: the shipped layouts in a report database of
// the test's own and an evidence folder of its own.
class VersandablageTest : public SettlementsTest {
protected:
    QTemporaryDir ablage;
    QString nachweisPfadVorher;

    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        berichtsdatenbankOeffnen(dm->reportDatabase, dir.path());
        nachweisPfadVorher = NachweisPfad;
        NachweisPfad = ablage.path();
    }
    void TearDown() override
    {
        NachweisPfad = nachweisPfadVorher;
        SettlementsTest::TearDown();
    }
};

// A run's results ready to be distributed (no archive or print choices kept from
// before): house 1 and the results of four owners of an owners' association run
// (kind 3), two of them with an e-mail address and one with a fax number.
class VersandTest : public VersandablageTest {
protected:
    void SetUp() override
    {
        VersandablageTest::SetUp();
        if (HasFatalFailure())
            return;
        IniFile ini(TVars::DomvIniFileName());
        ini.eraseSection(QStringLiteral("Archiv"));
        ini.eraseSection(QStringLiteral("Berichtvorein"));
        haus(1, 1);
        aktuellesHaus(1);
        Vars->AbrAuswArt = 3;
        ergebnis(200100, "E.001.00", "Meier, Anna", "a@b.de", "");
        ergebnis(200200, "E.002.00", "Weber, Jan", "w@x.de", "");
        ergebnis(200300, "E.003.00", "Lang, Udo", "", "089 1234");
        ergebnis(200400, "E.004.00", "Berg, Ida", "", "");
        db().commitRetaining();
    }
    // One owner's result row of the run (NKMASTER) in house 1.
    void ergebnis(int knr, const char* knrStr, const char* name, const char* email, const char* fax)
    {
        db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, ALT, KNRSTR, KBEZ, NAME, STRASSE, PLZ_ORT, EMAIL, FAX, IHRABRVON, "
                                    "IHRABRBIS, ABRVON, ABRBIS) values (1, :KNR, 'N', :KS, :NAME, :NAME, 'Lindenweg 1', '80331 München', "
                                    ":EMAIL, :FAX, '2013-01-01', '2013-12-31', '2013-01-01', '2013-12-31')"),
                     {{QStringLiteral("KNR"), knr},
                      {QStringLiteral("KS"), QString::fromUtf8(knrStr)},
                      {QStringLiteral("NAME"), QString::fromUtf8(name)},
                      {QStringLiteral("EMAIL"), QString::fromUtf8(email)},
                      {QStringLiteral("FAX"), QString::fromUtf8(fax)}});
    }
};

}
