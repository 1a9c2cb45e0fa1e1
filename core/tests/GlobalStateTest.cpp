#include "core/IniFile.h"
#include "core/tests/GlobalStateFixture.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <functional>

using namespace domv;

namespace {

using domv::test::GlobalStateTest;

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
        vars->LoadStatus(db());
        c.check(*vars);
    }
    // The chart-of-accounts templates follow the country of the settings row.
    dm2->MusterIBDataSet.open();
    EXPECT_EQ(dm2->MusterIBDataSet.param(QStringLiteral("ILAND")).toInt(), Land);
    dm2->MusterIBDataSet.close();
}

TEST_F(GlobalStateTest, LoadStatusFillsSortedListsAndDefaultTexts)
{
    db().execute(QStringLiteral("update STATUS set ANREDE=:A, BANREDE=:A, HD_TAETIGKEIT=:B where NR=1"),
                 {{"A", QStringLiteral("Herr\r\nFrau\r\nHerr\r\nÄrztin\r\n")}, {"B", QStringLiteral("Reinigung\nGartenpflege")}});
    status(QStringLiteral("HD_EINLTEXT=NULL, HD_ABSCHLTEXT=NULL"));
    vars->LoadStatus(db());
    EXPECT_EQ(vars->AnredeListe, (QStringList{"Ärztin", "Frau", "Herr"}));
    EXPECT_EQ(vars->BAnredeListe, (QStringList{"Ärztin", "Frau", "Herr", "Herr"}));
    EXPECT_EQ(vars->HDTaetigkeiten, (QStringList{"Gartenpflege", "Reinigung"}));
    EXPECT_EQ(vars->TitelListe, (QStringList{"Dipl.-Ing.", "Dr.", "Prof."})); // lines separated by CR

    // A new database gets the wording of the household-services certificate,
    // written with the next commit of the shared transaction.
    db().commitRetaining();
    Database other;
    other.open(path);
    EXPECT_TRUE(other.scalar(QStringLiteral("select HD_EINLTEXT from STATUS")).toString().startsWith(QStringLiteral("Hiermit wird bescheinigt")));
    EXPECT_TRUE(other.scalar(QStringLiteral("select HD_ABSCHLTEXT from STATUS")).toString().startsWith(QStringLiteral("Hinweis der Finanzverwaltung")));
}

TEST_F(GlobalStateTest, LoadStatusUnscramblesThePortalIdentifier)
{
    const QString stored = TVars::ScrambleText(QStringLiteral("M-12345"), TVars::PortalKennungSeed, false);
    ASSERT_NE(stored, QStringLiteral("M-12345"));
    db().execute(QStringLiteral("update STATUS set CPSONST1=:K where NR=1"), {{"K", stored}});
    vars->LoadStatus(db());
    EXPECT_EQ(PortalKennung, QStringLiteral("M-12345"));

    status(QStringLiteral("CPSONST1=NULL"));
    vars->LoadStatus(db());
    EXPECT_TRUE(PortalKennung.isEmpty());
}

TEST_F(GlobalStateTest, SaveStatusThenLoadStatusRoundTrips)
{
    vars->LoadStatus(db());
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
    ASSERT_TRUE(vars->SaveStatus(false, db()));
    EXPECT_FALSE(vars->HDTaetigkeiten.isEmpty());

    // A full commit: a second attachment sees the row at once.
    Database other;
    other.open(path);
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
    fresh.LoadStatus(db());
    EXPECT_TRUE(fresh.BAnfEnde);
    EXPECT_EQ(fresh.ChatPort, 4711);
    EXPECT_EQ(Land, 2);
    EXPECT_DOUBLE_EQ(fresh.DMKonv, 1.95583);
    EXPECT_EQ(fresh.LastBackup, QDate(2012, 5, 6));
    EXPECT_TRUE(SEPAFormat);
    EXPECT_EQ(fresh.HDTaetigkeiten, (QStringList{"Hausmeister", "Winterdienst"}));
    EXPECT_EQ(fresh.HDDienstleistungen, (QStringList{"Handwerker"}));
    // Closing frees the lists. A row that stands as it is is not written again.
    const auto fassung = [&] {
        const QVariant v = db().scalar(QStringLiteral("select RDB$RECORD_VERSION from STATUS where NR=1"));
        db().commit();
        return v;
    };
    const QVariant vorher = fassung();
    EXPECT_TRUE(fresh.SaveStatus(true, db()));
    EXPECT_EQ(fassung(), vorher);
    EXPECT_TRUE(fresh.HDTaetigkeiten.isEmpty());
    EXPECT_TRUE(fresh.KKlassenTexteMiete.isEmpty());
    // A changed value is written and committed at the close as before.
    fresh.ChatPort = 4712;
    EXPECT_TRUE(fresh.SaveStatus(true, db()));
    EXPECT_EQ(other.scalar(QStringLiteral("select CHATPORT from STATUS where NR=1")).toInt(), 4712);
    Vars = vars.get();
}

// The settings row has a few hundred columns; the engine holds a description of
// each selected column for as long as a statement stays prepared. The start's
// read keeps nothing of the row, and a close that finds the row unchanged
// prepares no select of the whole row (no read-back).
TEST_F(GlobalStateTest, TheSettingsRowKeepsNoWideStatementPrepared)
{
    const qint64 ich = db().scalar(QStringLiteral("select current_connection from rdb$database")).toLongLong();
    Database other;
    other.open(path);
    const auto gehalten = [&](const char* muster) {
        other.commit(); // a fresh look at the monitoring tables
        return other
            .scalar(QStringLiteral("select count(*) from mon$statements where mon$attachment_id = :A "
                                   "and upper(mon$sql_text) similar to :M"),
                    {{QStringLiteral("A"), ich}, {QStringLiteral("M"), QString::fromLatin1(muster)}})
            .toInt();
    };
    vars->LoadStatus(db());
    EXPECT_EQ(gehalten("%FROM +\"?STATUS\"?%"), 0);
    EXPECT_TRUE(vars->SaveStatus(false, db()));
    EXPECT_TRUE(vars->SaveStatus(true, db()));
    EXPECT_EQ(gehalten("SELECT +\\* +FROM +\"?STATUS\"?%"), 0);
    EXPECT_EQ(gehalten("%FROM +\"?STATUS\"?%"), 1) << "the close's narrow select is kept";
}

TEST_F(GlobalStateTest, SaveStatusOnADisconnectedDatabaseWritesNothing)
{
    dm->mainDatabase.close();
    EXPECT_TRUE(vars->SaveStatus(true, db()));
}

TEST_F(GlobalStateTest, SaveStatusErrorAbandonsTheEdit)
{
    vars->LoadStatus(db());
    db().commitRetaining();
    Database other;
    other.open(path);
    other.execute(QStringLiteral("update STATUS set CHATPORT=1 where NR=1")); // held, not committed
    try {
        vars->SaveStatus(false, db());
        FAIL() << "the row is held by another attachment";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict());
    }
    other.rollbackRetaining();
    db().rollbackRetaining();
    EXPECT_TRUE(vars->SaveStatus(false, db()));
}

TEST_F(GlobalStateTest, StatusMemoRoutines)
{
    vars->SaveStatusMemo({"Meier", "Schulze"}, QStringLiteral("TERMBEAR"), db());
    QStringList back;
    vars->LoadStatusMemo(back, QStringLiteral("TERMBEAR"), db());
    EXPECT_EQ(back, (QStringList{"Meier", "Schulze"}));
}

// The sort takes plain words without the collator; its order must still be the
// collator's, for words of every kind and for any mix of them.
TEST(SortierteListe, GivesTheGermanCollationsOrder)
{
    QStringList woerter = {"Herr", "herr", "Frau", "Ärztin", "Arzt", "Azubi", "Dr.", "Dr", "Dipl.-Ing.", "Dipl. Ing",
                           "Dipl/Ing", "Wohn- und Geschäftshaus", "Wohnung", "Garage 10", "Garage 2", "Garage", "Strasse",
                           "Straße", "A&B", "A, B", "A-B", "A_B", "Café", "Cafe", "Haus", "Hausmeister", "Haus-", "Haus ",
                           QStringLiteral("Ha\u0308user"), "Hauser", "", " ", "1. OG", "10. OG", "EG links", "EG-links"};
    // A fixed mix over plain and other characters, so that the two ways of
    // comparing meet in one sort.
    const QString zeichen = QStringLiteral(" -./09aAzZmMäÄöß,&_'é\u0308");
    quint32 x = 20261229;
    for (int i = 0; i < 600; ++i) {
        QString w;
        x = x * 1664525u + 1013904223u;
        for (int n = int(x >> 29); n >= 0; --n) {
            x = x * 1664525u + 1013904223u;
            w += zeichen[int((x >> 16) % quint32(zeichen.size()))];
        }
        woerter << w;
    }
    QCollator coll{QLocale(QLocale::German, QLocale::Germany)};
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    for (const bool mitDoppelten : {true, false}) {
        SCOPED_TRACE(mitDoppelten);
        QStringList erwartet = woerter;
        std::stable_sort(erwartet.begin(), erwartet.end(), [&](const QString& a, const QString& b) { return coll.compare(a, b) < 0; });
        if (!mitDoppelten)
            erwartet.erase(std::unique(erwartet.begin(), erwartet.end(),
                                       [&](const QString& a, const QString& b) { return coll.compare(a, b) == 0; }),
                           erwartet.end());
        EXPECT_EQ(TVars::SortierteListe(woerter, mitDoppelten).join(u'|').toStdString(), erwartet.join(u'|').toStdString());
    }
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

namespace {

class PaymentKindsTest : public GlobalStateTest {
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        int nr = 0;
        auto vz = [&](int onr, int knr, int klasse, const QString& bez) {
            db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, KNR, KKLASSE, BEZ, PRIOR, SOLL, MONAT, MWSTSATZ, MWSTSATZ_P, MWSTSATZ_G) "
                                        "values (:NR, :ONR, :KNR, :KK, :BEZ, 2, 1, 3, 1, 19, 7)"),
                         {{"NR", ++nr}, {"ONR", onr}, {"KNR", knr}, {"KK", klasse}, {"BEZ", bez}});
        };
        QStringList ga, zero;
        for (int i = 1; i <= 99; ++i) {
            ga << QStringLiteral("GA%1").arg(i);
            zero << QStringLiteral("0");
        }
        auto house = [&](int onr, int bsonst, const char* heizExtern, QList<int> keys) {
            db().execute(QStringLiteral("insert into OBJEKTE (ONR, BSONST, HEIZEXTERN, BUSCHL1, BUSCHL2, WUSCHL1, WUSCHL2, KWUSCHL, %1) "
                                        "values (:ONR, :BS, :HE, :K1, :K2, :K3, :K4, :K5, %2)")
                             .arg(ga.join(u','), zero.join(u',')),
                         {{"ONR", onr}, {"BS", bsonst}, {"HE", QString::fromLatin1(heizExtern)}, {"K1", keys[0]},
                          {"K2", keys[1]}, {"K3", keys[2]}, {"K4", keys[3]}, {"K5", keys[4]}});
        };
        house(1, 2, "N", {0, 5, 6, 120, 7});
        house(2, 0, "J", {8, 0, 0, 0, 0});
        house(3, 1, "N", {0, 0, 0, 0, 0});
        // A new house brings standard payment kinds; these tests set their own.
        db().execute(QStringLiteral("delete from VORAUSZ"));
        // Tenant side of house 1: nine kinds in the order of NR.
        for (int i = 1; i <= 9; ++i)
            vz(1, 60000 + i, 10, QStringLiteral("Mieterart %1").arg(i));
        vz(1, 60130, 110, QStringLiteral("Rücklage"));
        vz(1, 60100, 15, QStringLiteral("Hausgeld"));
        vz(1, 60300, 15, QStringLiteral("ohne Platz"));
        vz(2, 60100, 15, QStringLiteral("Hausgeld"));
        vz(2, 60001, 10, QStringLiteral("Miete"));
        vz(3, 60001, 10, QStringLiteral("Miete"));
        vz(3, 60110, 17, QStringLiteral("Verwaltergebühr"));
    }
};

TEST_F(PaymentKindsTest, SlotsOfBothSides)
{
    vars->LoadVZArten(1, db());
    const TVorauszArten& m = vars->VZMieter;
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(m.Belegt[slot], 1);
        EXPECT_EQ(m.Konto[slot], 60000 + slot);
    }
    EXPECT_EQ(m.Bezeichnung[8], "Mieterart 8"); // the ninth row is left out
    EXPECT_EQ(m.Prioritaet[1], 2);
    EXPECT_EQ(m.Monat[1], 3);
    EXPECT_DOUBLE_EQ(m.MwStSatzP[1], 19.0);
    EXPECT_DOUBLE_EQ(m.MwStSatzG[1], 7.0);

    const TVorauszArten& e = vars->VZEigentuemer;
    EXPECT_EQ(e.Konto[1], 60100);
    EXPECT_EQ(e.Bezeichnung[1], "Hausgeld");
    EXPECT_EQ(e.Belegt[2], 0);
    EXPECT_EQ(e.Belegt[3], 0);
    EXPECT_EQ(e.Konto[4], 60130);
    EXPECT_EQ(e.Klasse[4], 110);
    for (int slot = 5; slot <= 8; ++slot)
        EXPECT_EQ(e.Belegt[slot], 0) << slot; // 60300 gives no slot

    vars->CopyVZArrays(200000);
    EXPECT_EQ(vars->VZAktiv.Konto[4], 60130);
    vars->CopyVZArrays(199999);
    EXPECT_EQ(vars->VZAktiv.Konto[4], 60004);

    // Split text: a person split line shows the working slot's name, a ledger
    // account its number and name; no match leaves the text alone.
    SplitKonten = {0, 100100, 40000, 0, 0, 0, 0, 0, 0};
    db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, 40000, 'Hausmeister', 0, 0, 0)"));
    QString text = QStringLiteral("alt");
    vars->VZClassText(1, 60001, text, db());
    EXPECT_EQ(text, "Mieterart 1");
    vars->VZClassText(1, 40000, text, db());
    EXPECT_EQ(text, "40000 Hausmeister");
    text = QStringLiteral("alt");
    vars->VZClassText(1, 60002, text, db());
    EXPECT_EQ(text, "alt");
    SplitKonten = {};

    // A rental-only house has no owner side, an owners' association no tenant side;
    // reloading clears what the previous house left.
    vars->LoadVZArten(2, db());
    EXPECT_EQ(vars->VZMieter.Konto[1], 60001);
    EXPECT_EQ(vars->VZMieter.Belegt[2], 0);
    EXPECT_EQ(vars->VZEigentuemer.Belegt[1], 0);
    vars->LoadVZArten(3, db());
    EXPECT_EQ(vars->VZMieter.Belegt[1], 0);
    EXPECT_EQ(vars->VZEigentuemer.Konto[2], 60110);
}

TEST_F(PaymentKindsTest, AllocationKeysAndTheirUse)
{
    int lfd = 0;
    auto key = [&](const char* table, int onr, int mkrnr, int nr, const QString& bez, const QString& einheit) {
        db().execute(QStringLiteral("insert into %1 (LFDNR, ONR, MKRNR, NR, BEZ, EINHEIT, ART, WEG, ZAEHLER, ZSUMME) "
                                    "values (:L, :O, :M, :NR, :BEZ, :E, 4, 'J', 'N', 100)").arg(QLatin1String(table)),
                     {{"L", ++lfd}, {"O", onr}, {"M", mkrnr}, {"NR", nr}, {"BEZ", bez}, {"E", einheit}});
    };
    for (int nr = 49; nr >= 1; --nr)
        key("BUSCHLU", 1, 0, nr, QStringLiteral("Schlüssel %1").arg(nr), QStringLiteral("qm"));
    key("BUSCHLU", 1, 0, 50, QStringLiteral("Zu viel"), QString()); // beyond the 49 tenant records
    key("EUSCHLU", 1, 0, 50, QStringLiteral("Miteigentumsant"), QStringLiteral("Tsd."));
    key("EUSCHLU", 1, 0, 51, QStringLiteral("Einheiten"), QStringLiteral("Stk"));
    key("BUSCHLU", 0, 5, 1, QStringLiteral("Vorlage"), QStringLiteral("qm"));

    vars->Schluessel[10].Gesamt = 42.0;
    vars->LoadUmlageschluessel(1, false, db());
    EXPECT_EQ(vars->Schluessel[1].Nr, 1);
    EXPECT_EQ(vars->Schluessel[49].Nr, 49);
    EXPECT_EQ(vars->Schluessel[10].Bezeichnung, "Schlüssel 10");
    EXPECT_EQ(vars->Schluessel[10].Art, 4);
    EXPECT_TRUE(vars->Schluessel[10].WEG);
    EXPECT_FALSE(vars->Schluessel[10].Zaehler);
    EXPECT_EQ(vars->Schluessel[10].ZSumme, 100);
    EXPECT_DOUBLE_EQ(vars->Schluessel[10].Gesamt, 42.0); // not touched
    EXPECT_EQ(vars->Schluessel[50].Bezeichnung, "Miteigentumsant");
    EXPECT_EQ(vars->Schluessel[50].Einheit, "Tsd.");
    EXPECT_EQ(vars->Schluessel[51].Nr, 51);
    // Only two owner-side rows: the remaining records are empty, not copies of the last.
    EXPECT_EQ(vars->Schluessel[52].Nr, 0);
    EXPECT_TRUE(vars->Schluessel[99].Bezeichnung.isEmpty());

    vars->LoadUmlageschluessel(5, true, db());
    EXPECT_EQ(vars->Schluessel[1].Bezeichnung, "Vorlage");
    EXPECT_EQ(vars->Schluessel[2].Nr, 0);

    auto konto = [&](int knr, int k1, int k2, int kst) {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KUSCHLNR1, KUSCHLNR2, KKSTNR, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (1, :KNR, :K1, :K2, :KST, 0, 0, 0)"),
                     {{"KNR", knr}, {"K1", k1}, {"K2", k2}, {"KST", kst}});
    };
    konto(40000, 3, 0, 2);
    konto(40100, 4, 9, 1);
    konto(40200, 11, 0, 3);  // not a cost account
    konto(100100, 12, 0, 1); // a person
    vars->Schluessel[30].Verwendet = true;
    vars->LoadHeizKeys(1, db());
    auto used = [&] {
        QList<int> out;
        for (int i = 1; i <= 99; ++i)
            if (vars->Schluessel[i].Verwendet)
                out << i;
        return out;
    };
    // Accounts mark 3, 4, 9; the house's own heating keys 5, 6, 7 (0 and 120 mark nothing).
    EXPECT_EQ(used(), (QList<int>{3, 4, 5, 6, 7, 9}));
    EXPECT_EQ(vars->Schluessel[3].KostenArt, 2);
    EXPECT_EQ(vars->Schluessel[9].KostenArt, 1);

    vars->LoadHeizKeys(2, db()); // heating settled externally: the house's keys are not marked
    EXPECT_TRUE(used().isEmpty());

    db().execute(QStringLiteral("update or insert into EIGADR (EIGNR) values (1) matching (EIGNR)"));
    db().execute(QStringLiteral("insert into SEVERTRAG (ONR, SEVKNR, EIGNR, USCHLQM, MIETGARANTIEART) values (2, 300100, 1, 20, 1)"));
    db().execute(QStringLiteral("insert into SEVERTRAG (ONR, SEVKNR, EIGNR, USCHLQM, MIETGARANTIEART) values (2, 300200, 1, 21, 0)"));
    vars->LoadHeizKeys(2, db());
    EXPECT_EQ(used(), (QList<int>{21}));
}

TEST_F(PaymentKindsTest, DisplayTextsOfThePaymentKinds)
{
    Dataset& t = dm->VorauszIBDataSet;
    t.setParam(QStringLiteral("IONR"), 1);
    t.open();
    EXPECT_EQ(t.text(QStringLiteral("KKLASSE")), "Miete");
    EXPECT_EQ(t.text(QStringLiteral("SOLL")), "monatlich");
    t.append();
    dm->BewohnerSeite = true;
    EXPECT_EQ(t.text(QStringLiteral("SOLL")), "monatlich");
    EXPECT_EQ(t.value(QStringLiteral("SOLL")).toInt(), 1); // the empty code was filled
    EXPECT_EQ(t.text(QStringLiteral("KKLASSE")), "Miete");
    EXPECT_EQ(t.value(QStringLiteral("KKLASSE")).toInt(), 10);
    t.cancel();

    Dataset& e = dm->EVorauszIBDataSet;
    e.setParam(QStringLiteral("iONR"), 1);
    e.open();
    ASSERT_TRUE(e.locate(QStringLiteral("KNR"), 60130));
    EXPECT_EQ(e.text(QStringLiteral("KKLASSE")), "Rücklagen");
    e.edit();
    e.setValue(QStringLiteral("KKLASSE"), 16);
    e.setValue(QStringLiteral("SOLL"), QVariant());
    EXPECT_EQ(e.text(QStringLiteral("KKLASSE")), "");
    EXPECT_EQ(e.text(QStringLiteral("SOLL")), ""); // the owner side keeps an empty code
    EXPECT_TRUE(e.isNull(QStringLiteral("SOLL")));
    e.cancel();
    ASSERT_TRUE(e.locate(QStringLiteral("KNR"), 60100));
    EXPECT_EQ(e.text(QStringLiteral("KKLASSE")), "Hausgeld");
}

TEST_F(PaymentKindsTest, FormerTenantsOnly)
{
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, BNAME, BVNAME) values (1, 100100, 1, 'Jetzt', 'Anna')"));
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, BNAME, BVNAME) values (1, 100101, 1, 'Frueher', 'Bert')"));
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, BNAME, BVNAME) values (2, 100102, 1, 'Anderes', 'Haus')"));
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 1, 'EG links')"));
    Dataset& a = dm->AltPIBQuery;
    a.setParam(QStringLiteral("IONR"), 1);
    a.open();
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_EQ(a.value(QStringLiteral("KNR")).toInt(), 100101);
    EXPECT_EQ(a.text(QStringLiteral("Name")), "Frueher Bert");
    EXPECT_EQ(a.text(QStringLiteral("EBEZ")), "EG links");
    EXPECT_EQ(a.text(QStringLiteral("KNR")), ""); // no account row
}

}
