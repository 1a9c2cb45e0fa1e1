#pragma once
#include "core/CommandRegistry.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/testing/DataModulesFixture.h"
#include "core/testing/TestSupport.h"

#include <QDate>
#include <QStringList>

namespace domv::test {

// The data modules on the test's own database, administrator 1 chosen; houses
// get the 99 keys of the shipped template chart as a new house does.
class SettlementsTest : public DataModulesFixture {
protected:
    void SetUp() override
    {
        DataModulesFixture::SetUp();
        if (HasFatalFailure())
            return;
        CommandRegistry::instance().setDatabase(&dm->mainDatabase);
        verwalter(1, QStringLiteral("Hausverwaltung Sommer"));
        Vars->AktVerwNr = 1;
        Vars->Geldsymbol = QStringLiteral("€");
        AktObjektArt = 0;
    }
    void TearDown() override
    {
        CommandRegistry::instance().setDatabase(nullptr);
        AktObjektArt = 0;
        DataModulesFixture::TearDown();
    }

    // A house of the management kind bsonst (0 rental, 1 owners' association, 2 both)
    // with meters 1 to 3 named and its 99 allocation keys.
    void haus(int onr, int bsonst, const QString& obez = QStringLiteral("Lindenhof"))
    {
        QStringList ga, zero;
        for (int i = 1; i <= 99; ++i) {
            ga << QStringLiteral("GA%1").arg(i);
            zero << QStringLiteral("0");
        }
        db().execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, OPLZORT, BSONST, VERWNR, BKVON, BKBIS, HEIZEXTERN, "
                                    "ZAEHLNAM1, ZAEHLEINH1, ZAEHLNAM2, ZAEHLEINH2, ZAEHLNAM3, ZAEHLEINH3, %1) "
                                    "values (:ONR, :OBEZ, 'Lindenstraße 1', '80331 München', :BS, 1, '2012-01-01', '2012-12-31', 'N', "
                                    "'Kaltwasser', 'm³', 'Warmwasser', 'm³', 'Strom', 'kWh', %2)")
                         .arg(ga.join(u','), zero.join(u',')),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("OBEZ"), obez}, {QStringLiteral("BS"), bsonst}});
        Vars->LoadUmlageschluessel(1, true, db());
        dm2->CreateStandardUschlu(onr, false);
        db().commitRetaining();
    }
    void aktuellesHaus(int onr)
    {
        Vars->AktONR = onr;
        AktObjektArt = TVars::GetObjektArt(onr, db());
    }
    // A person account taking part in a run (mark), with its settlement period.
    void konto(int onr, int knr, int mark = 1, QDate von = QDate(2012, 1, 1), QDate bis = QDate(2012, 12, 31))
    {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KABRECHNEN, IHRABRVON, IHRABRBIS, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (:ONR, :KNR, :KS, 'Person', :KBEW, :M, :VON, :BIS, 0, 0, 0)"),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("KS"), TVars::KNRToStr(knr)},
                      {QStringLiteral("KBEW"), knr < 200000 ? QStringLiteral("J") : QStringLiteral("N")}, {QStringLiteral("M"), mark},
                      {QStringLiteral("VON"), von}, {QStringLiteral("BIS"), bis}});
    }
    void zaehler(int onr, int knr, int m, double anf, double ende, double faktor = 1)
    {
        const SqlParams k{{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}};
        if (!db().scalar(QStringLiteral("select 1 from WZAEHLER where ONR=:ONR and KNR=:KNR"), k).isValid())
            db().execute(QStringLiteral("insert into WZAEHLER (ONR, KNR) values (:ONR, :KNR)"), k);
        SqlParams p = k;
        p.insert(QStringLiteral("A"), anf);
        p.insert(QStringLiteral("E"), ende);
        p.insert(QStringLiteral("F"), faktor);
        db().execute(QStringLiteral("update WZAEHLER set ZANF%1=:A, ZENDE%1=:E, ZUMRECH%1=:F where ONR=:ONR and KNR=:KNR").arg(m), p);
    }
    QVariant wert(const QString& sql, const SqlParams& p = {}) { return db().scalar(sql, p); }
    // A column of key nr of a house (BUSCHLU for 1..49, EUSCHLU for 50..99).
    QVariant schluessel(int onr, int nr, const QString& spalte)
    {
        return wert(QStringLiteral("select %1 from %2 where ONR=:ONR and NR=:NR").arg(spalte, nr <= 49 ? QStringLiteral("BUSCHLU") : QStringLiteral("EUSCHLU")),
                    {{QStringLiteral("ONR"), onr}, {QStringLiteral("NR"), nr}});
    }
    double ga(int onr, int n) { return wert(QStringLiteral("select GA%1 from OBJEKTE where ONR=:ONR").arg(n), {{QStringLiteral("ONR"), onr}}).toDouble(); }
    // Makes every write of the table fail from now on, as a server refusing the row would.
    void schreibenVerweigern(const QString& tabelle)
    {
        db().commitRetaining();
        db().executeScript(QStringLiteral("CREATE EXCEPTION SCHLUESSEL_GESPERRT 'Schlüssel gesperrt';\n"
                                          "SET TERM ^ ;\n"
                                          "CREATE TRIGGER %1_GESPERRT FOR %1 BEFORE UPDATE AS BEGIN EXCEPTION SCHLUESSEL_GESPERRT; END^\n"
                                          "SET TERM ; ^\n")
                               .arg(tabelle));
    }
};

// House 1 of the management kind art (as haus) as the current house.
template <int art>
class AktuellesHausTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, art);
        aktuellesHaus(1);
    }
};

// The current rental house settled for its tenants, amounts to two decimals.
class Bewohnerabrechnungshaus : public AktuellesHausTest<0> {
protected:
    void SetUp() override
    {
        AktuellesHausTest<0>::SetUp();
        if (HasFatalFailure())
            return;
        Vars->AbrNachkommastellen = 2;
        Vars->AbrAuswArt = 1;
    }
};

}
