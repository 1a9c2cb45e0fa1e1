#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/testing/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

using namespace domv;
using domv::test::TempDatabase;

namespace {

// The tables the global state reads, as far as these tests need them.
const char* kFixtureSchema = R"(
CREATE TABLE STATUS (
  NR INTEGER NOT NULL PRIMARY KEY,
  IAKTOBJ SMALLINT, IAKTEINH SMALLINT, SOLLTAG SMALLINT,
  MAHNTAGE1 SMALLINT, MAHNTAGE2 SMALLINT, MAHNTAGE3 SMALLINT,
  MAHNGEB1 NUMERIC(18,2), MAHNGEB2 NUMERIC(18,2), MAHNGEB3 NUMERIC(18,2), MAHNENAB NUMERIC(18,2),
  MAHNZIEL_TAGE SMALLINT, CHATPORT INTEGER, SEPA_FORMAT CHAR(1), ISTBUCHHALTUNG SMALLINT,
  ABRNACHKOMMASTELLEN SMALLINT, BANFENDE CHAR(1), GELDSYMBOL VARCHAR(7), WARGELDSYMBOL VARCHAR(7),
  DMKONV DOUBLE PRECISION, EUROKONV DOUBLE PRECISION, BDMVOREIN CHAR(1), LAND SMALLINT, LASTBACKUP DATE,
  MWSTSATZ1 NUMERIC(18,4), MWSTSATZ2 NUMERIC(18,4), MWSTSATZ3 NUMERIC(18,4), MWSTSATZ4 NUMERIC(18,4),
  MWSTSATZ5 NUMERIC(18,4), MWSTSATZ6 NUMERIC(18,4), MWSTSATZ7 NUMERIC(18,4), MWSTSATZ8 NUMERIC(18,4),
  ANREDE BLOB SUB_TYPE 1, BANREDE BLOB SUB_TYPE 1, TITEL BLOB SUB_TYPE 1, OART BLOB SUB_TYPE 1,
  EART BLOB SUB_TYPE 1, KATEGOR BLOB SUB_TYPE 1, ABUTEXTE BLOB SUB_TYPE 1, EBUTEXTE BLOB SUB_TYPE 1,
  UBUTEXTE BLOB SUB_TYPE 1, HD_TAETIGKEIT BLOB SUB_TYPE 1, HD_DIENSTLEISTUNG BLOB SUB_TYPE 1,
  HD_EINLTEXT BLOB SUB_TYPE 1, HD_ABSCHLTEXT BLOB SUB_TYPE 1, TERMBEAR BLOB SUB_TYPE 1, CPSONST1 VARCHAR(10)
);
CREATE TABLE VERWALTER (NR INTEGER NOT NULL PRIMARY KEY, VERWNAME VARCHAR(40), IAKTOBJ SMALLINT, IAKTEINH SMALLINT);
CREATE TABLE MUSTERKR (MKRNR INTEGER NOT NULL PRIMARY KEY, LAND SMALLINT);
CREATE TABLE OBJEKTE (ONR INTEGER NOT NULL PRIMARY KEY, BSONST SMALLINT, HEIZEXTERN CHAR(1),
  BUSCHL1 SMALLINT, BUSCHL2 SMALLINT, WUSCHL1 SMALLINT, WUSCHL2 SMALLINT, KWUSCHL SMALLINT);
CREATE TABLE VORAUSZ (NR INTEGER NOT NULL PRIMARY KEY, ONR INTEGER, KNR INTEGER, KKLASSE SMALLINT, BEZ VARCHAR(30),
  PRIOR SMALLINT, SOLL SMALLINT, MONAT SMALLINT, MWSTSATZ SMALLINT, MWSTSATZ_P NUMERIC(18,4), MWSTSATZ_G NUMERIC(18,4));
CREATE TABLE BUSCHLU (LFDNR INTEGER NOT NULL PRIMARY KEY, ONR INTEGER, MKRNR INTEGER, NR SMALLINT, BEZ VARCHAR(30),
  EINHEIT VARCHAR(10), ART SMALLINT, WEG CHAR(1), ZAEHLER CHAR(1), ZSUMME INTEGER);
CREATE TABLE EUSCHLU (LFDNR INTEGER NOT NULL PRIMARY KEY, ONR INTEGER, MKRNR INTEGER, NR SMALLINT, BEZ VARCHAR(30),
  EINHEIT VARCHAR(10), ART SMALLINT, WEG CHAR(1), ZAEHLER CHAR(1), ZSUMME INTEGER);
CREATE TABLE KONTEN (ONR INTEGER NOT NULL, KNR INTEGER NOT NULL, KUSCHLNR1 SMALLINT, KUSCHLNR2 SMALLINT, KKSTNR SMALLINT,
  PRIMARY KEY (ONR, KNR));
CREATE TABLE BEWOHNER (ONR INTEGER NOT NULL, KNR INTEGER NOT NULL, ENR INTEGER, BNAME VARCHAR(40), BVNAME VARCHAR(40),
  VBEGINN DATE, VENDE DATE, Z1 NUMERIC(18,2), PRIMARY KEY (ONR, KNR));
CREATE GENERATOR BEW_EIG_ID_GEN;
)";

class GlobalStateTest : public ::testing::Test {
protected:
    TempDatabase tmp;
    std::unique_ptr<TMain_DM> dm;
    std::unique_ptr<TDM_2> dm2;
    std::unique_ptr<TVars> vars;

    void SetUp() override
    {
        tmp.db().executeScript(QString::fromLatin1(kFixtureSchema));
        tmp.db().execute(QStringLiteral("insert into STATUS (NR) values (1)"));
        tmp.db().execute(QStringLiteral("insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter')"));
        tmp.db().commit();
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        dm->IBDatabase1.open(tmp.path());
        dm2 = std::make_unique<TDM_2>(dm->IBDatabase1);
        DM_2 = dm2.get();
        vars = std::make_unique<TVars>();
        Vars = vars.get();
    }
    void TearDown() override
    {
        Vars = nullptr;
        DM_2 = nullptr;
        Main_DM = nullptr;
    }
    Database& db() { return dm->IBDatabase1; }
    void status(const QString& assignments) { db().execute(QStringLiteral("update STATUS set ") + assignments + QStringLiteral(" where NR=1")); }
};

TEST_F(GlobalStateTest, CreationBuildsVocabulariesAndTexts)
{
    EXPECT_EQ(ZeitraumListe.size(), 9);
    EXPECT_EQ(ZeitraumListe[8], "Gesamter Zeitraum");
    EXPECT_EQ(vars->KKlassenTexteMiete.size(), 11);
    EXPECT_EQ(vars->KKlassenTexteWEG.size(), 9);
    EXPECT_EQ(vars->KKlassenTexteGemischt.size(), 13);
    EXPECT_TRUE(vars->DatenPfad.endsWith(QStringLiteral("daten/")));
    EXPECT_TRUE(vars->DatenPfad.startsWith(vars->BasisPfad));
    EXPECT_TRUE(vars->MsgBuchungGesperrt.endsWith(QStringLiteral("... ")));
    EXPECT_EQ(vars->MsgDatensatzGesperrt, kMsgDatensatzGesperrt);
}

TEST_F(GlobalStateTest, LoadStatusMapsDefaultsAndEdgeCases)
{
    struct Case {
        const char* set;
        std::function<void(const TVars&)> check;
    } cases[] = {
        {"CHATPORT=0", [](const TVars& v) { EXPECT_EQ(v.ChatPort, 4524); }},
        {"CHATPORT=NULL", [](const TVars& v) { EXPECT_EQ(v.ChatPort, 4524); }},
        {"CHATPORT=5000", [](const TVars& v) { EXPECT_EQ(v.ChatPort, 5000); }},
        {"ISTBUCHHALTUNG=NULL", [](const TVars& v) { EXPECT_EQ(v.IstBuchhaltung, 255); }},
        {"ISTBUCHHALTUNG=0", [](const TVars& v) { EXPECT_EQ(v.IstBuchhaltung, 0); }},
        {"LAND=0", [](const TVars&) { EXPECT_EQ(Land, 1); }},
        {"LAND=7", [](const TVars&) { EXPECT_EQ(Land, 1); }},
        {"GELDSYMBOL='', LAND=3", [](const TVars& v) { EXPECT_EQ(v.Geldsymbol, "sFr"); EXPECT_EQ(Land, 3); }},
        {"GELDSYMBOL='', LAND=2", [](const TVars& v) { EXPECT_EQ(v.Geldsymbol, "EUR"); }},
        {"GELDSYMBOL=NULL, LAND=1", [](const TVars& v) { EXPECT_EQ(v.Geldsymbol, "EUR"); }},
        {"GELDSYMBOL='Fr.', LAND=3", [](const TVars& v) { EXPECT_EQ(v.Geldsymbol, "Fr."); }},
        {"SEPA_FORMAT='J'", [](const TVars&) {
             EXPECT_TRUE(SEPAFormat);
             EXPECT_EQ(BankFeldBeschriftung, "BIC oder IBAN für SEPA-ZV");
         }},
        {"SEPA_FORMAT=NULL", [](const TVars&) {
             EXPECT_FALSE(SEPAFormat);
             EXPECT_EQ(BankFeldBeschriftung, "BLZ oder Konto-Nr. für DTAUS");
         }},
        {"LASTBACKUP=NULL", [](const TVars& v) { EXPECT_EQ(v.LastBackup, QDate::currentDate()); }},
        {"LASTBACKUP='2011-03-04'", [](const TVars& v) { EXPECT_EQ(v.LastBackup, QDate(2011, 3, 4)); }},
        {"MWSTSATZ1=0.19, MWSTSATZ8=0.07, MAHNGEB2=5.5, MAHNZIEL_TAGE=14, BANFENDE='J'", [](const TVars& v) {
             EXPECT_DOUBLE_EQ(v.MwStSatz[1], 0.19);
             EXPECT_DOUBLE_EQ(v.MwStSatz[8], 0.07);
             EXPECT_DOUBLE_EQ(v.MahnGeb2, 5.5);
             EXPECT_EQ(v.MahnzielTage, 14);
             EXPECT_TRUE(v.BAnfEnde);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        status(QString::fromUtf8(c.set));
        vars->LoadStatus();
        c.check(*vars);
    }
    EXPECT_EQ(dm2->MusterIBDataSet.param(QStringLiteral("ILAND")).toInt(), Land);
}

TEST_F(GlobalStateTest, LoadStatusFillsSortedListsAndDefaultTexts)
{
    db().execute(QStringLiteral("update STATUS set ANREDE=:A, BANREDE=:A, HD_TAETIGKEIT=:B where NR=1"),
                 {{"A", QStringLiteral("Herr\r\nFrau\r\nHerr\r\nÄrztin\r\n")}, {"B", QStringLiteral("Reinigung\nGartenpflege")}});
    vars->LoadStatus();
    EXPECT_EQ(vars->AnredeListe, (QStringList{"Ärztin", "Frau", "Herr"}));
    EXPECT_EQ(vars->BAnredeListe, (QStringList{"Ärztin", "Frau", "Herr", "Herr"}));
    EXPECT_EQ(vars->HDTaetigkeiten, (QStringList{"Gartenpflege", "Reinigung"}));
    EXPECT_TRUE(vars->TitelListe.isEmpty());

    // A new database gets the wording of the household-services certificate,
    // written with the next commit of the shared transaction.
    db().commitRetaining();
    Database other;
    other.open(tmp.path());
    EXPECT_TRUE(other.scalar(QStringLiteral("select HD_EINLTEXT from STATUS")).toString().startsWith(QStringLiteral("Hiermit wird bescheinigt")));
    EXPECT_TRUE(other.scalar(QStringLiteral("select HD_ABSCHLTEXT from STATUS")).toString().startsWith(QStringLiteral("Hinweis der Finanzverwaltung")));
}

TEST_F(GlobalStateTest, SaveStatusThenLoadStatusRoundTrips)
{
    vars->LoadStatus();
    vars->AktONR = 7;
    vars->AktENR = 3;
    vars->AktVerwNr = 1;
    vars->BAnfEnde = true;
    vars->ChatPort = 4711;
    Land = 2;
    vars->DMKonv = 1.95583;
    vars->LastBackup = QDate(2012, 5, 6);
    SEPAFormat = true;
    vars->HDTaetigkeiten = QStringList{"Hausmeister", "Winterdienst"};
    vars->HDDienstleistungen = QStringList{"Handwerker"};
    ASSERT_TRUE(vars->SaveStatus(false));
    EXPECT_FALSE(vars->HDTaetigkeiten.isEmpty());

    // A full commit: a second attachment sees the row at once.
    Database other;
    other.open(tmp.path());
    Query q(other, QStringLiteral("select * from STATUS where NR=1"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("BANFENDE").toString(), "J");
    EXPECT_EQ(q.value("BDMVOREIN").toString(), "J");
    EXPECT_DOUBLE_EQ(q.value("EUROKONV").toDouble(), 1.0);
    EXPECT_EQ(q.value("SEPA_FORMAT").toString(), "J");
    EXPECT_EQ(other.scalar(QStringLiteral("select IAKTOBJ from VERWALTER where NR=1")).toInt(), 7);
    EXPECT_EQ(other.scalar(QStringLiteral("select IAKTEINH from VERWALTER where NR=1")).toInt(), 3);

    TVars fresh;
    Vars = &fresh;
    Land = 1;
    SEPAFormat = false;
    fresh.LoadStatus();
    EXPECT_TRUE(fresh.BAnfEnde);
    EXPECT_EQ(fresh.ChatPort, 4711);
    EXPECT_EQ(Land, 2);
    EXPECT_DOUBLE_EQ(fresh.DMKonv, 1.95583);
    EXPECT_EQ(fresh.LastBackup, QDate(2012, 5, 6));
    EXPECT_TRUE(SEPAFormat);
    EXPECT_EQ(fresh.HDTaetigkeiten, (QStringList{"Hausmeister", "Winterdienst"}));
    EXPECT_EQ(fresh.HDDienstleistungen, (QStringList{"Handwerker"}));
    // Closing frees the lists.
    EXPECT_TRUE(fresh.SaveStatus(true));
    EXPECT_TRUE(fresh.HDTaetigkeiten.isEmpty());
    EXPECT_TRUE(fresh.KKlassenTexteMiete.isEmpty());
    Vars = vars.get();
}

TEST_F(GlobalStateTest, SaveStatusOnADisconnectedDatabaseWritesNothing)
{
    dm->IBDatabase1.close();
    EXPECT_TRUE(vars->SaveStatus(true));
}

TEST_F(GlobalStateTest, StatusMemoRoutines)
{
    vars->SaveStatusMemo({"Meier", "Schulze"}, QStringLiteral("TERMBEAR"));
    QStringList back;
    vars->LoadStatusMemo(back, QStringLiteral("TERMBEAR"));
    EXPECT_EQ(back, (QStringList{"Meier", "Schulze"}));
}

TEST_F(GlobalStateTest, GenIdGivesConsecutiveKeysAndMoneyFormat)
{
    const int a = dm->GenID(QStringLiteral("BEW_EIG_ID_GEN"), 1);
    const int b = dm->GenID(QStringLiteral("BEW_EIG_ID_GEN"), 1);
    EXPECT_EQ(b, a + 1);
    vars->Geldsymbol = QStringLiteral("€");
    EXPECT_EQ(TMain_DM::FormatMoney(1234.56), "1.234,56 €");
    dm->SetDisplayFormats();
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, Z1) values (1, 100100, 1, 1234.5)"));
    dm->BewohnerIBDataSet.setParam(QStringLiteral("IONR"), 1);
    dm->BewohnerIBDataSet.setParam(QStringLiteral("IKNR"), 100100);
    dm->BewohnerIBDataSet.open();
    EXPECT_EQ(dm->BewohnerIBDataSet.text(QStringLiteral("Z1")), "1.234,50 €");
}

TEST_F(GlobalStateTest, UserOptionsRoundTripThroughTheIniFile)
{
    QTemporaryDir dir;
    IniFile ini(dir.path() + QStringLiteral("/DOMV.INI"));
    vars->LoadUserOptions(ini);
    EXPECT_EQ(AnwendungsStil, 16);
    EXPECT_EQ(vars->BackupTage, 3);
    EXPECT_EQ(vars->SuchMonate, 3);
    EXPECT_TRUE(vars->BuchWarnDatum);
    EXPECT_TRUE(vars->BuchAnsichtEinHaus);
    EXPECT_EQ(vars->DatumVon, QDate::currentDate());

    AnwendungsStil = 4;
    vars->SuchMonate = 24;
    vars->TapiAktiv = true;
    vars->TAPITreiber = 2;
    vars->DatumVon = QDate(2010, 1, 1);
    vars->SaveUserOptions(ini);
    TVars other;
    AnwendungsStil = 0;
    other.LoadUserOptions(ini);
    EXPECT_EQ(AnwendungsStil, 4);
    EXPECT_EQ(other.SuchMonate, 24);
    EXPECT_TRUE(other.TapiAktiv);
    EXPECT_EQ(other.TAPITreiber, 2);
    EXPECT_EQ(other.DatumVon, QDate(2010, 1, 1));
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("ZuletztDatumVon")), "01.01.2010");
}

}
