#include "heatingcosts/Exportsaetze.h"
#include "heatingcosts/Schrittfehler.h"

#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "heatingcosts/tests/AustauschFixture.h"

#include <gtest/gtest.h>

namespace domv::test {
namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// The characters at positions von-bis (1-based, both included).
QString at(const QString& zeile, int von, int bis)
{
    return zeile.mid(von - 1, bis - von + 1);
}

// One house with its A record, its fuel stock, cost items and occupant periods as the
// collection leaves them in the work tables.
class ExportsaetzeTest : public AustauschMitMietshausTest {
protected:
    void SetUp() override
    {
        AustauschMitMietshausTest::SetUp();
        if (HasFatalFailure())
            return;
        db().execute(s("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, OSTRASSE, OPLZORT) "
                       "values ('1234567890005', 1234, 1, 5, 'Hausweg 1', '12345 Hausort')"));
        db().execute(s("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, OSTRASSE, OPLZORT) "
                       "values ('1234567890006', 1234, 1, 6, 'Hausweg 1', '12345 Hausort')"));
        bestand(1, 11);
        db().commitRetaining();
    }
    void bestand(int onr, int brennstoff)
    {
        db().execute(s("delete from SET_B where ONR=:ONR"), {{s("ONR"), onr}});
        db().execute(s("insert into SET_B (ORDNUNGSBEGRIFF, ONR, ABRVON, ABRBIS, RUECKGABEWAEHRUNG, BRENNSTOFFART, "
                       "ANFANGSDATUM, ANFANGSBESTAND, ANFANGSBETRAG, ENDDATUM, ENDBESTAND, ENDBETRAG) values ('123456789', "
                       ":ONR, '2011-01-01', '2011-12-31', '€', :B, '2011-01-01', 1000, 500, '2011-12-31', 1800, 1080)"),
                     {{s("ONR"), onr}, {s("B"), brennstoff}});
    }
    void kosten(int schluessel, const QString& art, double betrag, QVariant mwst, QVariant menge = {}, int hdArt = 0,
                double hdBetrag = 0, const QString& kennzeichen = s(" "))
    {
        db().execute(s("insert into HK_KOSTEN (ID, ONR, KOSTENSCHLUESSEL, KOSTENART, KENNZEICHEN, RECHNUNGSDATUM, BETRAG, "
                       "WAEHRUNG, MENGE, MWST, IHEIZEXT, KONTOSTR, HDART, HDBETRAG) values (next value for HK_KOSTEN_ID_GEN, "
                       "1, :KS, :ART, :KZ, '2011-05-02', :B, '€', :M, :MW, 10, '40000', :HA, :HB)"),
                     {{s("KS"), schluessel}, {s("ART"), art}, {s("KZ"), kennzeichen}, {s("B"), betrag}, {s("M"), menge},
                      {s("MW"), mwst}, {s("HA"), hdArt}, {s("HB"), hdBetrag}});
    }
    void wohn(int enr, const QString& von, const QString& bis, const QString& nutzer, const QString& name,
              const QString& vname, double qm, const QString& mwst = s("N"), QVariant domviraId = {})
    {
        db().execute(s("insert into HK_WOHN (ONR, ENR, WOHNVON, WOHNBIS, DOMVIRA_ID, ABRFIRMA_ID, NUTZERNR, NAME, VNAME, QM, "
                       "QMWARMW, MWSTAUSW) values (1, :E, :V, :B, :D, :N, '001005', :NA, :VN, :QM, :QW, :MW)"),
                     {{s("E"), enr}, {s("V"), von}, {s("B"), bis}, {s("D"), domviraId}, {s("N"), nutzer}, {s("NA"), name},
                      {s("VN"), vname}, {s("QM"), qm}, {s("QW"), qm / 2}, {s("MW"), mwst}});
    }
    Exportsaetze erstellt(bool neu)
    {
        db().commitRetaining();
        Vars->DveximNeuStd = neu;
        Exportsaetze e(db());
        EXPECT_TRUE(e.erstellen({1})) << e.fehler().toStdString();
        return e;
    }
};

TEST_F(ExportsaetzeTest, FuelStockRecordsInBothEditions)
{
    auto e = erstellt(false);
    ASSERT_EQ(e.bk().size(), 2);
    const QString b1 = e.bk()[0], b2 = e.bk()[1];
    EXPECT_EQ(b1.size(), 128);
    EXPECT_EQ(at(b1, 1, 8), s("B0001234"));
    EXPECT_EQ(at(b1, 9, 19), s("123456789€€"));
    EXPECT_EQ(at(b1, 24, 37), s("01011131121111"));
    EXPECT_EQ(at(b1, 41, 66), s("00000000001011100001000000"));
    EXPECT_EQ(at(b1, 67, 75), s("000050000"));
    EXPECT_EQ(at(b1, 85, 110), s("31121100001800000000108000"));
    EXPECT_EQ(at(b1, 127, 128), s("B1"));
    EXPECT_EQ(b2.size(), 128);
    EXPECT_EQ(at(b2, 49, 88), QString(40, u'0'));
    EXPECT_EQ(at(b2, 113, 113), s("0"));
    EXPECT_EQ(at(b2, 127, 128), s("B2"));

    struct Fall {
        int code;
        bool neu;
        int von, bis;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {123, false, 36, 37, "24"},  {124, false, 36, 38, "124"}, {11, true, 47, 49, "111"},
        {205, true, 47, 49, "205"}, {33, false, 36, 40, "33   "}, {44, true, 50, 60, "           "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        bestand(1, f.code);
        auto g = erstellt(f.neu);
        ASSERT_FALSE(g.bk().isEmpty());
        const QString b = g.bk()[0];
        EXPECT_EQ(b.size(), f.neu ? 1024 : 128);
        EXPECT_EQ(at(b, f.von, f.bis), s(f.erwartet));
        if (!f.neu)
            EXPECT_EQ(at(b, 127, 128), s("B1"));
    }
    // A three-digit code moves the stock fields by one.
    bestand(1, 124);
    EXPECT_EQ(at(erstellt(false).bk()[0], 86, 91), s("311211"));
    // 3.02: the Liegenschafts-Nr with "0000", "EUR", the stock with ten-digit amounts.
    bestand(1, 11);
    const QString b302 = erstellt(true).bk()[0];
    EXPECT_EQ(at(b302, 1, 34), s("B03.020000001234  1234567890000EUR"));
    EXPECT_EQ(at(b302, 61, 87), s("010111000010000000000050000"));
    EXPECT_EQ(at(b302, 170, 170), s("1"));
    EXPECT_EQ(at(b302, 1024, 1024), s("B"));
}

TEST_F(ExportsaetzeTest, CostItemFields)
{
    kosten(19, s("Heizöl Rechnung"), 600, 95.80, 1000.0);
    kosten(29, s("Wartung"), -119.00, -19.00, {}, 1, 0.99);
    kosten(49, s("Kaltwasser"), 40, {}, {}, 3, 25.00, s("K"));
    auto e = erstellt(false);
    ASSERT_EQ(e.bk().size(), 2 + 3);
    const QString k19 = e.bk()[2], k29 = e.bk()[3];
    EXPECT_EQ(k29.size(), 128);
    EXPECT_EQ(at(k29, 1, 18), s("K0001234123456789€"));
    EXPECT_EQ(at(k29, 24, 49), s("Wartung                29 "));
    EXPECT_EQ(at(k29, 67, 85), s("000011900000001900A"));
    EXPECT_EQ(at(k19, 56, 66), s("00001000000"));
    EXPECT_EQ(at(k19, 85, 85), s(" "));

    auto n = erstellt(true);
    const QString n19 = n.bk()[1], n29 = n.bk()[2], n49 = n.bk()[3];
    EXPECT_EQ(n29.size(), 1024);
    EXPECT_EQ(at(n19, 32, 60), s("201Lieferung / Rechnung     E"));
    EXPECT_EQ(at(n29, 32, 60), s("228Wartung                  E"));
    EXPECT_EQ(at(n49, 32, 60), s("240Kaltwasser Betrag        K"));
    EXPECT_EQ(at(n29, 78, 97), s("-000011900-000010000"));
    EXPECT_EQ(at(n29, 98, 110), s("11          1"));
    EXPECT_EQ(at(n49, 98, 109), s("120000002500"));
    EXPECT_EQ(at(n29, 67, 77), QString(11, u' '));
    EXPECT_EQ(at(n19, 67, 77), s("00001000000"));
    EXPECT_EQ(at(n29, 1024, 1024), s("K"));
}

TEST_F(ExportsaetzeTest, OccupantAndClosingRecords)
{
    // The share row leads to the tenant's own address, even where another person's row
    // carries the share's number as its ID.
    db().execute(s("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 5, 'EG')"));
    db().execute(s("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 6, 'OG')"));
    db().execute(s("update BEWOHNER set BSTR='Mieterweg 5', BPLZORT='54321 Mietort', BNWG='J' where ONR=1 and KNR=100500"));
    db().execute(s("update ANTEILE set ID=4711 where ONR=1 and KNR=100500"));
    db().execute(s("update BEWOHNER set ID=4711, BSTR='Falsche Straße' where ONR=1 and KNR=100600"));
    wohn(5, s("2011-01-01"), s("2011-06-30"), s("001005.00"), s("Leerstand"), QString(), 0, s("N"), 4711);
    wohn(5, s("2011-07-01"), s("2011-12-31"), s("001005.01"), s("Mustermann-Lüdensch"), s("Maximiliane Sophie"), 72.5,
         s("J"));
    wohn(6, s("2011-01-01"), s("2011-12-31"), s("001006.00"), s("Leerstand EG"), QString(), 60);
    auto e = erstellt(false);
    ASSERT_EQ(e.ml().size(), 3 * 3 + 1);
    const QString m1 = e.ml()[0], m2 = e.ml()[1], m3 = e.ml()[2];
    EXPECT_EQ(at(m1, 1, 53), s("M00012341234567890005001005.00           010111300611"));
    EXPECT_EQ(at(m1, 82, 82), s("0"));
    EXPECT_EQ(at(m1, 127, 128), s("M1"));
    EXPECT_EQ(at(m2, 1, 81), s("Leerstand                  54321Mietort               Mieterweg 5                "));
    EXPECT_EQ(at(m2, 127, 128), s("M2"));
    EXPECT_EQ(at(m3, 1, 12), s("000000000000"));
    EXPECT_EQ(at(m3, 91, 91), s("0"));
    EXPECT_EQ(at(m3, 127, 128), s("M3"));
    // Without an address of its own the occupant gets the house's; the VAT mark.
    EXPECT_EQ(at(e.ml()[4], 28, 54), s("12345Hausort               "));
    EXPECT_EQ(at(e.ml()[5], 1, 12), s("007250003625"));
    EXPECT_EQ(at(e.ml()[5], 91, 91), s("1"));
    const QString l = e.ml()[9];
    EXPECT_EQ(l.size(), 128);
    EXPECT_EQ(at(l, 1, 29), s("L0001234123456789010111311211"));
    EXPECT_EQ(at(l, 60, 61), s("20"));

    auto n = erstellt(true);
    ASSERT_EQ(n.ml().size(), 4);
    const QString leer = n.ml()[0], lang = n.ml()[1], eg = n.ml()[2];
    EXPECT_EQ(leer.size(), 2048);
    EXPECT_EQ(at(leer, 1, 52), s("M03.020000001234  1234567890005001005.00           1"));
    EXPECT_EQ(at(leer, 193, 275).trimmed(), s("Mieterweg 5                           54321     Mietort"));
    EXPECT_EQ(at(leer, 499, 512), s("01011130061100"));
    EXPECT_EQ(at(leer, 513, 522), QString(10, u' '));
    EXPECT_EQ(at(leer, 1167, 1168), s("11"));
    EXPECT_EQ(at(leer, 2048, 2048), s("M"));
    EXPECT_EQ(at(lang, 53, 122), s("Mustermann-Lüdensch                Maximiliane Sophie                 "));
    EXPECT_EQ(at(lang, 511, 522), s("100000007250"));
    EXPECT_EQ(at(lang, 543, 552), s("0000003625"));
    EXPECT_EQ(at(eg, 1167, 1167), s("0"));
    EXPECT_EQ(at(n.ml()[3], 1, 32), s("L03.020000001234  12345678900005"));
    EXPECT_EQ(at(n.ml()[3], 116, 150), s("010111311211               0   0EUR"));

    // Nobody with VAT shown: "3"; in an owners' association a "J" gives "2".
    db().execute(s("update HK_WOHN set MWSTAUSW='N'"));
    EXPECT_EQ(at(erstellt(true).ml()[3], 32, 32), s("3"));
    db().execute(s("update HK_WOHN set MWSTAUSW='J' where ENR=6"));
    db().execute(s("update OBJEKTE set BSONST=1 where ONR=1"));
    EXPECT_EQ(at(erstellt(true).ml()[2], 511, 511), s("2"));

    // An occupant period without a name is no vacancy.
    db().execute(s("update HK_WOHN set NAME='' where ENR=6"));
    EXPECT_EQ(at(erstellt(true).ml()[2], 1167, 1167), s("0"));
}

TEST_F(ExportsaetzeTest, AHouseWithoutStockGivesNoRecordAndAnOversizedValueStopsTheRun)
{
    db().execute(s("delete from SET_B"));
    wohn(5, s("2011-01-01"), s("2011-12-31"), s("001005.00"), s("Keller"), QString(), 50);
    kosten(29, s("Wartung"), 10, {});
    auto e = erstellt(false);
    EXPECT_TRUE(e.bk().isEmpty());
    EXPECT_TRUE(e.ml().isEmpty());

    bestand(1, 11);
    db().execute(s("update HK_WOHN set QM=12345.67"));
    db().commitRetaining();
    Vars->DveximNeuStd = false;
    Exportsaetze f(db());
    EXPECT_FALSE(f.erstellen({1}));
    EXPECT_TRUE(f.fehler().startsWith(s("Der Datensatz für Objekt 001, Wohneinheit 5 kann nicht erstellt werden")))
        << f.fehler().toStdString();
    EXPECT_TRUE(f.fehler().contains(s("m² Heizung")));
}

TEST_F(ExportsaetzeTest, AFailingWriterNamesItsStep)
{
    wohn(5, s("2011-01-01"), s("2011-12-31"), s("001005.00"), s("Keller"), QString(), 50);
    kosten(29, s("Wartung"), 10, {});
    db().commitRetaining();
    // The server no longer knows a column the writer reads (the occupants' first, since the costs come before them).
    struct Fall {
        const char* ddl;
        const char* nummer;
        const char* aktion;
    } faelle[] = {{"alter table HK_WOHN drop QMWARMW", "0011", "M-Satz"}, {"alter table HK_KOSTEN drop HDBETRAG", "0013", "K-Satz"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.aktion);
        db().execute(s(f.ddl));
        db().commitRetaining();
        Exportsaetze e(db());
        try {
            e.erstellen({1});
            ADD_FAILURE() << "no failure";
        } catch (const Schrittfehler& fehler) {
            EXPECT_EQ(fehler.nummer, s(f.nummer));
            EXPECT_EQ(fehler.aktion, s(f.aktion));
        }
    }
}

}
}
