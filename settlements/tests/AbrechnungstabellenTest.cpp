#include "settlements/Abrechnungslauf.h"
#include "settlements/Abrechnungstabellen.h"
#include "settlements/tests/SettlementsFixture.h"

#include "accounting/Kontensalden.h"
#include "core/db/UnitOfWork.h"

namespace domv::test {
namespace {

class AbrechnungstabellenTest : public SettlementsTest {};

TEST_F(AbrechnungstabellenTest, TheVatColumnsHaveTheirRowAndTheInvoiceNumberIsAText)
{
    EXPECT_EQ(wert(QStringLiteral("select count(*) from USTSAETZE where NR = 1")).toInt(), 1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select SATZ6 from USTSAETZE where NR = 1")).toDouble(), -1.0);
    haus(1, 1);
    db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, RECHNR) values (1, 200100, :R)"), {{QStringLiteral("R"), QStringLiteral("WEG-2012-000017")}});
    EXPECT_EQ(wert(QStringLiteral("select RECHNR from NKMASTER where ONR=1")).toString(), QStringLiteral("WEG-2012-000017"));
}

TEST_F(AbrechnungstabellenTest, AnOlderDatabaseGetsTheTextColumnAndTheVatRow)
{
    haus(1, 1);
    db().executeScript(QStringLiteral("ALTER TABLE NKMASTER DROP RECHNR;\nALTER TABLE NKMASTER ADD RECHNR INTEGER;\n"));
    db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, RECHNR) values (1, 200100, 17)"));
    db().execute(QStringLiteral("delete from USTSAETZE"));
    db().commitRetaining();
    ASSERT_FALSE(dm->FieldTypeIs(QStringLiteral("NKMASTER"), QStringLiteral("RECHNR"), 37));

    dm->UpgradeSchema();
    EXPECT_TRUE(dm->SchemaUpgradeFehler.isEmpty()) << dm->SchemaUpgradeFehler.toStdString();
    EXPECT_TRUE(dm->FieldTypeIs(QStringLiteral("NKMASTER"), QStringLiteral("RECHNR"), 37));
    EXPECT_EQ(dm->FieldLength(QStringLiteral("NKMASTER"), QStringLiteral("RECHNR")), 30);
    EXPECT_EQ(wert(QStringLiteral("select RECHNR from NKMASTER where ONR=1")).toString(), QStringLiteral("17"));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from USTSAETZE where NR = 1 and SATZ1 = -1")).toInt(), 1);
    // a second start finds nothing to do
    const quint64 writes = db().writeCount();
    dm->UpgradeSchema();
    EXPECT_EQ(db().writeCount(), writes);
}

TEST_F(AbrechnungstabellenTest, ARunClearsItsHouseAndKeepsTheOpenResultsOfItsPeriod)
{
    haus(1, 2);
    haus(2, 0);
    for (int onr : {1, 2}) {
        const SqlParams h{{QStringLiteral("ONR"), onr}};
        db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR) values (:ONR, 100100)"), h);
        db().execute(QStringLiteral("insert into NKDETAIL (NR, ONR, KNR) values (next value for NKDETAIL_NR_GEN, :ONR, 100100)"), h);
        db().execute(QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR) values (1, :ONR, 100100)"), h);
        for (const auto& [knr, von, bis] : {std::tuple{100100, "2012-01-01", "2012-12-31"}, std::tuple{100200, "2011-01-01", "2011-12-31"},
                                            std::tuple{100300, "2012-01-01", "2012-06-30"}}) {
            SqlParams p = h;
            p.insert(QStringLiteral("KNR"), knr);
            p.insert(QStringLiteral("VON"), QDate::fromString(QLatin1String(von), Qt::ISODate));
            p.insert(QStringLiteral("BIS"), QDate::fromString(QLatin1String(bis), Qt::ISODate));
            db().execute(QStringLiteral("insert into NKGUTNA (ONR, KNR, ABRVON, ABRBIS, GESERG) values (:ONR, :KNR, :VON, :BIS, 10)"), p);
            db().execute(QStringLiteral("insert into NKANPASS (ONR, KNR, ART, ABRVON, ABRBIS, BETRAG) values (:ONR, :KNR, 1, :VON, :BIS, 10)"), p);
        }
    }
    Abrechnungstabellen t(db());
    {
        UnitOfWork uow(db());
        t.vorDemLaufLeeren(1, QDate(2012, 1, 1), QDate(2012, 12, 31), 1);
        uow.commit();
    }
    auto anzahl = [&](const char* tabelle, int onr) {
        return wert(QStringLiteral("select count(*) from %1 where ONR=:ONR").arg(QLatin1String(tabelle)), {{QStringLiteral("ONR"), onr}}).toInt();
    };
    for (const char* tabelle : {"NKMASTER", "NKDETAIL", "ABRANTEILE"}) {
        EXPECT_EQ(anzahl(tabelle, 1), 0) << tabelle;
        EXPECT_EQ(anzahl(tabelle, 2), 1) << tabelle;
    }
    // Rows of the same period stay for the run to overwrite; one that shares a day with it too.
    EXPECT_EQ(wert(QStringLiteral("select list(KNR, ',') from (select KNR from NKGUTNA where ONR=1 order by KNR)")).toString(),
              QStringLiteral("100100,100300"));
    EXPECT_EQ(anzahl("NKGUTNA", 2), 3);
    EXPECT_EQ(anzahl("NKANPASS", 1), 2);
    // A budget plan leaves the credits and arrears alone.
    t.vorDemLaufLeeren(2, QDate(2013, 1, 1), QDate(2013, 12, 31), 4);
    EXPECT_EQ(anzahl("NKGUTNA", 2), 3);
    EXPECT_EQ(anzahl("NKANPASS", 2), 0);
}

TEST_F(AbrechnungstabellenTest, TextsAreCutToTheirColumnsAndTheListsShowTheirTexts)
{
    haus(1, 2);
    const QString lang = QStringLiteral("Eigentümergemeinschaft Lindenhof am Stadtpark, Aufgang B");
    Abrechnungstabellen t(db());
    db().execute(QStringLiteral("insert into NKANPASS (ONR, KNR, ART, NAME, WOHNUNG, STATUS, BETRAG) values (1, 200100, 18, :N, :W, 'N', 125.5)"),
                 {{QStringLiteral("N"), Abrechnungstabellen::kuerzen(lang, Abrechnungstabellen::kBreiteAnpassName)},
                  {QStringLiteral("W"), Abrechnungstabellen::kuerzen(lang, Abrechnungstabellen::kBreiteWohnung)}});
    db().execute(QStringLiteral("insert into NKANPASS (ONR, KNR, ART, STATUS, BETRAG) values (1, 100100, 1, 'J', 40)"));
    db().execute(QStringLiteral("insert into NKANPASS (ONR, KNR, ART, STATUS, BETRAG) values (1, 200100, 110, 'N', 12)"));
    db().execute(QStringLiteral("insert into NKDETAIL (NR, ONR, KNR, KNAME, KBBEZ) values (1, 1, 100100, :K, :B)"),
                 {{QStringLiteral("K"), Abrechnungstabellen::kuerzen(lang, Abrechnungstabellen::kBreiteKName)},
                  {QStringLiteral("B"), Abrechnungstabellen::kuerzen(lang, Abrechnungstabellen::kBreiteKBBez)}});
    db().execute(QStringLiteral("insert into NKGUTNA (ONR, KNR, KBEZ, GESERG) values (1, 100100, :B, 5)"),
                 {{QStringLiteral("B"), Abrechnungstabellen::kuerzen(lang, Abrechnungstabellen::kBreiteGutnaKBez)}});
    EXPECT_EQ(wert(QStringLiteral("select char_length(NAME) from NKANPASS where KNR=200100 and ART=18")).toInt(), 30);
    EXPECT_EQ(wert(QStringLiteral("select char_length(KNAME) from NKDETAIL")).toInt(), 29);

    Dataset& ds = t.NKAnpassIBDataSet;
    ds.setParam(QStringLiteral("IONR"), 1);
    ds.open();
    ASSERT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.text(0, QStringLiteral("ART")), QStringLiteral("Betriebsk.-VZ"));
    EXPECT_EQ(ds.text(0, QStringLiteral("STATUS")), QStringLiteral("Ja"));
    EXPECT_EQ(ds.text(1, QStringLiteral("ART")), QStringLiteral("Hausgeld"));
    EXPECT_EQ(ds.text(1, QStringLiteral("STATUS")), QStringLiteral("Nein"));
    EXPECT_EQ(ds.text(2, QStringLiteral("ART")), QStringLiteral("Rücklagen"));
    EXPECT_EQ(ds.text(1, QStringLiteral("BETRAG")), QStringLiteral("125,50 €"));
    ds.close();
    t.NKDetailIBDataSet.setParam(QStringLiteral("IONR"), 1);
    t.NKDetailIBDataSet.open();
    EXPECT_EQ(t.NKDetailIBDataSet.recordCount(), 1);
    t.NKDetailIBDataSet.close();
}

TEST_F(AbrechnungstabellenTest, TheRunKeepsItsVatColumnsAndHandsThemToTheBalances)
{
    Abrechnungslauf lauf;
    lauf.ustSaetzeLaden(db());
    EXPECT_EQ(lauf.AbrUstSaetze, (std::array<double, 7>{0, -1, -1, -1, -1, -1, -1}));
    lauf.AbrUstSaetze = {0, 19, 7, 16, -1, -1, -1};
    lauf.ustSaetzeSpeichern(db());
    db().rollbackRetaining(); // stored as its own unit of work
    Abrechnungslauf naechster;
    naechster.ustSaetzeLaden(db());
    EXPECT_EQ(naechster.AbrUstSaetze, lauf.AbrUstSaetze);
    Kontensalden salden(db());
    naechster.ustSaetzeUebergeben(salden);
    EXPECT_EQ(salden.AbrUstSaetze, lauf.AbrUstSaetze);

    naechster.VZGesamt = 100;
    naechster.SummeRLSoll = 5;
    naechster.vorauszahlungenZuruecksetzen();
    EXPECT_EQ(naechster.VZGesamt, 0.0);
    EXPECT_EQ(naechster.SummeRLSoll, 0.0);

    AbrKontext& k = naechster.kontext;
    k.periodeSetzen(QDate(2012, 1, 1), QDate(2012, 12, 31));
    EXPECT_EQ(k.PeriodenTage, 366);
    k.Anteile[49] = 916;
    k.SumBrutto = 12;
    k.HausgGes = 1000;
    k.personZuruecksetzen();
    EXPECT_EQ(k.Anteile[49], 0.0L);
    EXPECT_EQ(k.SumBrutto, 0.0);
    EXPECT_EQ(k.HausgGes, 1000.0) << "a pass total stays for the next person";
    k.passZuruecksetzen(false);
    EXPECT_EQ(k.HausgGes, 0.0);
    EXPECT_FALSE(k.Seite);

    AbrUstTabelle& t = naechster.ustAufteilung;
    AbrUstTabelle::Zeile z;
    z.knr = 40100;
    z.satz[1] = 19;
    z.netto[1] = 84.03;
    t.setzen(z);
    z.netto[1] = 90;
    t.setzen(z);
    EXPECT_EQ(t.anzahl(), 1);
    ASSERT_TRUE(t.zeile(40100));
    EXPECT_EQ(t.zeile(40100)->netto[1], 90.0);
    EXPECT_EQ(t.zeile(40100)->satz[2], -1.0);
    EXPECT_FALSE(t.zeile(40200));
}

}
}
