#include "heatingcosts/Exportdaten.h"
#include "heatingcosts/Schrittfehler.h"
#include "core/db/DbError.h"

#include "core/Messages.h"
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

// A house of the export with its fuel, its period 2011 and its accounts.
class ExportdatenTest : public AelteresAustauschTest {
protected:
    void exportHaus(int onr, int bsonst, QVariant brennstoff = 11)
    {
        haus(onr, bsonst, s("Lindenhof"));
        db().execute(s("update OBJEKTE set HKVON='2011-01-01', HKBIS='2011-12-31', BKVON='2011-01-01', BKBIS='2011-12-31', "
                       "EXTHEIZART=:B where ONR=:ONR"),
                     {{s("ONR"), onr}, {s("B"), brennstoff}});
        db().commitRetaining();
    }
    void konto(int onr, int knr, QVariant knrstr, const QString& bez, int iheizext)
    {
        db().execute(s("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, IHEIZEXT, KBRUTTOWJ, OPBETRAG, RFREI1) "
                       "values (:ONR, :KNR, :KS, :BEZ, 1, :IH, 0, 0, 0) matching (ONR, KNR)"),
                     {{s("ONR"), onr}, {s("KNR"), knr}, {s("KS"), knrstr}, {s("BEZ"), bez},
                      {s("IH"), iheizext ? QVariant(iheizext) : QVariant()}});
    }
    void konten(int onr)
    {
        konto(onr, 18000, s("18000"), s("Bank"), 0);
        konto(onr, 40000, s("40000"), s("Heizöl"), 10);
        konto(onr, 41000, s("41000"), s("Wartung Heizung"), 20);
        konto(onr, 42000, s("42000"), s("Warmwasser Zusatz"), 30);
        konto(onr, 43000, s("43000"), s("Kaltwasser Zusatz"), 40);
        konto(onr, 44000, s("44000"), s("Heizung Zusatz"), 50);
    }
    int buchung(int onr, int soll, int haben, double betrag, const QString& wdatum, QVariant menge = {}, QVariant mwst = {},
                int artSoll = 1, int artHaben = 20)
    {
        const int bnr = int(db().genId(s("BUCHUNG_BNR_GEN")));
        db().execute(s("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, BETRAG, MWST, DATUM, "
                       "WDATUM, BRENNSTMENGE, TEXT) values (:BNR, :ONR, :ONR, :S, :H, :AS, :AH, :B, :M, :W, :W, :Q, 'Rechnung')"),
                     {{s("BNR"), bnr}, {s("ONR"), onr}, {s("S"), soll}, {s("H"), haben}, {s("AS"), artSoll}, {s("AH"), artHaben},
                      {s("B"), betrag}, {s("M"), mwst}, {s("W"), QDate::fromString(wdatum, Qt::ISODate)}, {s("Q"), menge}});
        return bnr;
    }
    void hdTeil(int bnr, int art, double betrag)
    {
        db().execute(s("insert into HDBUCH (NR, BNR, BETRAG, ART, BETRAG_GES, BETRAG_MATERIAL) "
                       "values ((select coalesce(max(NR), 0) + 1 from HDBUCH), :BNR, :B, :A, :B, 0)"),
                     {{s("BNR"), bnr}, {s("B"), betrag}, {s("A"), art}});
    }
    struct Zeile {
        int kategorie;
        int schluessel;
        QString kennzeichen;
        double betrag;
        QVariant menge;
        QVariant mwst;
        int hdArt;
        double hdBetrag;
    };
    std::vector<Zeile> kosten(int onr)
    {
        Query q(db(), s("select IHEIZEXT, KOSTENSCHLUESSEL, KENNZEICHEN, BETRAG, MENGE, MWST, HDART, HDBETRAG from HK_KOSTEN "
                        "where ONR = :ONR order by ID"));
        q.bind(s("ONR"), onr);
        q.exec();
        std::vector<Zeile> out;
        while (q.next())
            out.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toDouble(), q.value(4),
                           q.value(5), q.value(6).toInt(), q.value(7).toDouble()});
        return out;
    }
    Exportdaten gewaehlt(int onr)
    {
        Exportdaten d(db());
        EXPECT_EQ(d.GetSelectedObject(QStringLiteral("%1 -> Lindenhof").arg(onr, 3, 10, QChar(u'0'))),
                  Exportdaten::Auswahl::Ok);
        return d;
    }
};

TEST_F(ExportdatenTest, ThePeriodFollowsTheHouseKindAndItsSetDates)
{
    struct Fall {
        const char* name;
        int bsonst;
        QVariant hkvon, hkbis, bkvon, bkbis;
        QDate von, bis; // invalid: no usable period
    };
    const QVariant leer;
    const Fall faelle[] = {
        {"heating period", 0, QDate(2011, 1, 1), QDate(2011, 12, 31), QDate(2012, 1, 1), QDate(2012, 12, 31), {2011, 1, 1}, {2011, 12, 31}},
        {"1900 means not set", 0, QDate(1900, 1, 1), QDate(1900, 12, 31), QDate(2012, 1, 1), QDate(2012, 12, 31), {2012, 1, 1}, {2012, 12, 31}},
        {"heating period missing", 2, leer, leer, QDate(2012, 4, 1), QDate(2013, 3, 31), {2012, 4, 1}, {2013, 3, 31}},
        {"kind 1 ignores the heating period", 1, QDate(2011, 1, 1), QDate(2011, 12, 31), QDate(2012, 1, 1), QDate(2012, 12, 31), {2012, 1, 1}, {2012, 12, 31}},
        {"kind 1 without service-charge period", 1, QDate(2011, 1, 1), QDate(2011, 12, 31), leer, leer, {}, {}},
        {"neither period", 0, leer, leer, leer, leer, {}, {}},
        {"half a heating period", 0, QDate(2011, 1, 1), QDate(1900, 12, 31), QDate(2012, 1, 1), QDate(2012, 12, 31), {}, {}},
    };
    int onr = 1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exportHaus(onr, f.bsonst);
        db().execute(s("update OBJEKTE set HKVON=:HV, HKBIS=:HB, BKVON=:BV, BKBIS=:BB where ONR=:ONR"),
                     {{s("HV"), f.hkvon}, {s("HB"), f.hkbis}, {s("BV"), f.bkvon}, {s("BB"), f.bkbis}, {s("ONR"), onr}});
        Exportdaten d(db());
        const auto a = d.GetSelectedObject(QStringLiteral("%1 -> Lindenhof  x   y").arg(onr, 3, 10, QChar(u'0')));
        if (f.von.isValid()) {
            EXPECT_EQ(a, Exportdaten::Auswahl::Ok);
            EXPECT_EQ(d.haus().von, f.von);
            EXPECT_EQ(d.haus().bis, f.bis);
        } else {
            EXPECT_EQ(a, Exportdaten::Auswahl::KeinZeitraum);
        }
        EXPECT_EQ(d.haus().art, QString::number(f.bsonst));
        EXPECT_EQ(d.haus().brennstoff, 11);
        ++onr;
    }

    // Without fuel: the four-line message, the house is not taken.
    exportHaus(20, 0, QVariant());
    MessageRecorder rec;
    Exportdaten d(db());
    EXPECT_EQ(d.GetSelectedObject(s("020 -> Lindenhof")), Exportdaten::Auswahl::KeineBrennstoffart);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].text.split(u'\r').size(), 4);
    EXPECT_TRUE(rec.messages[0].text.startsWith(s("Für das entsprechende Objekt wurde noch keine Brennstoffart gewählt.")));

    // A period entered in the dialog goes into the heating period, for kind 1 into the service-charge period.
    Exportdaten e(db());
    ASSERT_EQ(e.GetSelectedObject(s("006 -> Lindenhof")), Exportdaten::Auswahl::KeinZeitraum);
    e.zeitraumUebernehmen(QDate(2011, 1, 1), QDate(2011, 12, 31));
    EXPECT_EQ(e.GetSelectedObject(s("006 -> Lindenhof")), Exportdaten::Auswahl::Ok);
    ASSERT_EQ(e.GetSelectedObject(s("005 -> Lindenhof")), Exportdaten::Auswahl::KeinZeitraum);
    e.zeitraumUebernehmen(QDate(2010, 7, 1), QDate(2011, 6, 30));
    EXPECT_EQ(wert(s("select BKBIS from OBJEKTE where ONR=5")).toDate(), QDate(2011, 6, 30));
    EXPECT_EQ(wert(s("select HKBIS from OBJEKTE where ONR=5")).toDate(), QDate(2011, 12, 31));
}

TEST_F(ExportdatenTest, CostItemsOfAStockFuelAndTheAdditionalCosts)
{
    exportHaus(1, 0, 11);
    konten(1);
    buchung(1, 40000, 18000, 600.00, s("2011-01-01"), 1000.0, 19.0);     // first day
    buchung(1, 40000, 18000, 300.00, s("2011-12-31"), 500.0, 19.0);      // last day
    buchung(1, 40000, 18000, 250.00, s("2011-06-01"), 0.0, 19.0);        // an advance: no quantity
    buchung(1, 40000, 18000, 99.00, s("2012-01-01"), 100.0, 19.0);       // after the period
    buchung(1, 40000, 18000, 120.00, s("2011-08-01"), 200.0, 19.0, 24, 1); // a reversal
    buchung(1, 18000, 40000, 77.00, s("2011-05-01"), 50.0, 19.0);        // the fuel account on the credit side
    buchung(1, 41000, 18000, 119.00, s("2011-03-01"), {}, 19.0);
    buchung(1, 42000, 18000, 10.00, s("2011-03-02"));
    buchung(1, 43000, 18000, 20.00, s("2011-03-03"));
    buchung(1, 44000, 18000, 30.00, s("2011-03-04"));
    db().commitRetaining();

    Exportdaten d = gewaehlt(1);
    ASSERT_TRUE(d.GetKosten());
    const auto z = kosten(1);
    ASSERT_EQ(z.size(), 7u);
    // Fuel rows by value date: the first day, the reversal, the last day.
    EXPECT_DOUBLE_EQ(z[0].betrag, 600.00);
    EXPECT_DOUBLE_EQ(z[0].menge.toDouble(), 1000.0);
    EXPECT_EQ(z[0].schluessel, 19);
    EXPECT_TRUE(z[0].kennzeichen.trimmed().isEmpty());
    EXPECT_DOUBLE_EQ(z[1].betrag, -120.00);
    EXPECT_DOUBLE_EQ(z[1].menge.toDouble(), -200.0);
    EXPECT_DOUBLE_EQ(z[2].betrag, 300.00);
    // 119,00 at 19 % contain 19,00; the other categories carry their mark and key, no quantity.
    EXPECT_EQ(z[3].kategorie, 20);
    EXPECT_EQ(z[3].schluessel, 29);
    EXPECT_DOUBLE_EQ(z[3].mwst.toDouble(), 19.00);
    EXPECT_TRUE(z[3].menge.isNull());
    EXPECT_EQ((std::tuple{z[4].kategorie, z[4].schluessel, z[4].kennzeichen}), (std::tuple{30, 39, s("W")}));
    EXPECT_TRUE(z[4].mwst.isNull());
    EXPECT_EQ((std::tuple{z[5].kategorie, z[5].schluessel, z[5].kennzeichen}), (std::tuple{40, 49, s("K")}));
    EXPECT_EQ((std::tuple{z[6].kategorie, z[6].schluessel, z[6].kennzeichen}), (std::tuple{50, 29, s("H")}));
    EXPECT_EQ(wert(s("select max(WAEHRUNG) from HK_KOSTEN")).toString().trimmed(), s("€"));
    EXPECT_EQ(wert(s("select max(KOSTENART) from HK_KOSTEN where IHEIZEXT=10")).toString(), s("Heizöl"));

    // Collected again: the house's rows are rebuilt, not added.
    ASSERT_TRUE(d.GetKosten());
    EXPECT_EQ(kosten(1).size(), 7u);
}

TEST_F(ExportdatenTest, GasIsOneTotalsRowIn21AndHouseholdPartsCountOnceIn302)
{
    exportHaus(1, 0, 33);
    konten(1);
    buchung(1, 40000, 18000, 400.00, s("2011-02-01"), 1000.0, 19.0);
    buchung(1, 18000, 40000, 100.00, s("2011-09-01"), 200.0, 7.0, 24, 1);
    const int hd = buchung(1, 41000, 18000, 500.00, s("2011-04-01"), {}, 19.0);
    hdTeil(hd, 2, 80.00);
    hdTeil(hd, 1, 120.00);
    db().commitRetaining();

    Exportdaten d = gewaehlt(1);
    ASSERT_TRUE(d.GetKosten());
    auto z = kosten(1);
    ASSERT_EQ(z.size(), 2u);
    // 2.1: one fuel row with the totals, the VAT rate of the last posting.
    EXPECT_EQ(z[0].kategorie, 10);
    EXPECT_DOUBLE_EQ(z[0].betrag, 300.00);
    EXPECT_DOUBLE_EQ(z[0].menge.toDouble(), 800.0);
    EXPECT_NEAR(z[0].mwst.toDouble(), 19.63, 0.001);
    EXPECT_EQ(z[1].hdArt, 0);
    EXPECT_DOUBLE_EQ(z[1].betrag, 500.00);

    // 3.02: a row per posting; the household parts each get a row, the amount counts once.
    Vars->DveximNeuStd = true;
    ASSERT_TRUE(d.GetKosten());
    z = kosten(1);
    ASSERT_EQ(z.size(), 4u);
    EXPECT_DOUBLE_EQ(z[0].betrag, 400.00);
    EXPECT_DOUBLE_EQ(z[1].betrag, -100.00);
    EXPECT_DOUBLE_EQ(z[1].menge.toDouble(), -200.0);
    EXPECT_DOUBLE_EQ(z[2].betrag + z[3].betrag, 500.00);
    EXPECT_EQ((std::pair{z[2].hdArt, z[2].hdBetrag}), (std::pair{1, 120.00}));
    EXPECT_EQ((std::pair{z[3].hdArt, z[3].hdBetrag}), (std::pair{2, 80.00}));
    EXPECT_DOUBLE_EQ(z[3].mwst.toDouble(), 0.0);

    // 2.1 without any fuel posting in the period: no fuel row.
    Vars->DveximNeuStd = false;
    db().execute(s("update OBJEKTE set HKVON='2013-01-01', HKBIS='2013-12-31' where ONR=1"));
    Exportdaten spaeter = gewaehlt(1);
    ASSERT_TRUE(spaeter.GetKosten());
    EXPECT_TRUE(kosten(1).empty());
}

// Only class 24 on the debit against class 1 on the credit side is a reversal: a
// cost re-booked onto the fuel account from another cost account is a cost.
TEST_F(ExportdatenTest, ACostReBookedOntoTheFuelAccountIsNoReversal)
{
    exportHaus(1, 0, 33);
    konten(1);
    konto(1, 45000, s("45000"), s("Instandhaltung"), 0);
    Vars->DveximNeuStd = true;
    const struct {
        int soll, haben, artSoll, artHaben;
        double betrag;
    } faelle[] = {{40000, 45000, 1, 1, 50.00}, {18000, 40000, 24, 1, -50.00}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.artSoll);
        db().execute(s("delete from BUCHUNG where ONRSOLL=1"));
        buchung(1, f.soll, f.haben, 50.00, s("2011-10-01"), {}, 19.0, f.artSoll, f.artHaben);
        db().commitRetaining();
        Exportdaten d = gewaehlt(1);
        ASSERT_TRUE(d.GetKosten());
        const auto z = kosten(1);
        ASSERT_EQ(z.size(), 1u);
        EXPECT_EQ(z[0].kategorie, 10);
        EXPECT_DOUBLE_EQ(z[0].betrag, f.betrag);
    }
}

TEST_F(ExportdatenTest, AnAccountWithoutNumberTextKeepsTheOldRows)
{
    exportHaus(1, 0, 11);
    konten(1);
    buchung(1, 41000, 18000, 50.00, s("2011-03-01"));
    db().commitRetaining();
    Exportdaten d = gewaehlt(1);
    ASSERT_TRUE(d.GetKosten());
    ASSERT_EQ(kosten(1).size(), 1u);

    konto(1, 45000, QVariant(), s("Ohne Nummer"), 30);
    buchung(1, 42000, 18000, 10.00, s("2011-02-01"));
    buchung(1, 45000, 18000, 20.00, s("2011-05-01"));
    db().commitRetaining();
    MessageRecorder rec;
    EXPECT_FALSE(d.GetKosten());
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_TRUE(rec.messages[0].text.startsWith(
        s("Dem Objekt wurde kein Konto für die externe Heizkostenabrechnung zugeordnet.")));
    const auto z = kosten(1);
    ASSERT_EQ(z.size(), 1u);
    EXPECT_DOUBLE_EQ(z[0].betrag, 50.00);
}

TEST_F(ExportdatenTest, TheFuelStockIsOneRowPerHouse)
{
    exportHaus(1, 0, 11);
    db().execute(s("insert into SET_A (ORDNUNGSBEGRIFF, ONR, ENR) values ('1234567890001', 1, 1)"));
    db().commitRetaining();
    Exportdaten d = gewaehlt(1);
    d.SetObjectData();
    EXPECT_EQ(d.haus().liegenschaftsNr, s("123456789"));
    EXPECT_EQ(d.haus().brennstoffName, s("Öl in Liter"));
    EXPECT_EQ(d.haus().einheit, s("Liter"));

    Exportdaten::Bestand b;
    b.anfangMenge = 1000;
    b.anfangBetrag = 500;
    b.anfangDatum = QDate(2011, 1, 1);
    b.endDatum = QDate(2011, 12, 31);
    MessageRecorder rec;
    EXPECT_FALSE(d.SetBSatz(b));
    EXPECT_TRUE(rec.contains(s("Bitte geben Sie mindestens einen Endbestand Datum an.")));
    EXPECT_EQ(wert(s("select count(*) from SET_B")).toInt(), 0);

    b.endMenge = 1800;
    ASSERT_TRUE(d.SetBSatz(b));
    b.endBetrag = 1080;
    ASSERT_TRUE(d.SetBSatz(b));
    EXPECT_EQ(wert(s("select count(*) from SET_B where ONR=1")).toInt(), 1);
    EXPECT_EQ(wert(s("select ABRBIS from SET_B")).toDate(), QDate(2011, 12, 31));
    EXPECT_EQ(wert(s("select ORDNUNGSBEGRIFF from SET_B")).toString(), s("123456789"));
    EXPECT_EQ(wert(s("select RUECKGABEWAEHRUNG from SET_B")).toString(), s("€"));
    EXPECT_DOUBLE_EQ(wert(s("select ENDBETRAG from SET_B")).toDouble(), 1080.0);
    const auto g = d.gespeicherterBestand();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->endMenge, 1800.0);

    // A fuel without stock needs no end quantity and stores none.
    exportHaus(2, 0, 44);
    Exportdaten gas = gewaehlt(2);
    ASSERT_TRUE(gas.SetBSatz(b));
    EXPECT_TRUE(wert(s("select ENDBESTAND from SET_B where ONR=2")).isNull());
    EXPECT_FALSE(Brennstoffe::finde(122));
    EXPECT_TRUE(Brennstoffe::ohneBestand(122));
    EXPECT_FALSE(Brennstoffe::ohneBestand(123));
}

// Units with their occupants; the heating area in key 1, the hot-water area in key 2.
class ExportWohnzeitenTest : public ExportdatenTest {
protected:
    void einheit(int onr, int enr, bool aSatz = true)
    {
        db().execute(s("insert into WOHNUNG (ONR, ENR, EBEZ) values (:ONR, :ENR, :B)"),
                     {{s("ONR"), onr}, {s("ENR"), enr}, {s("B"), QStringLiteral("Wohnung %1").arg(enr)}});
        if (aSatz)
            db().execute(s("insert into SET_A (ORDNUNGSBEGRIFF, ONR, ENR) values (:O, :ONR, :ENR)"),
                         {{s("O"), QStringLiteral("%1%2").arg(onr, 9, 10, QChar(u'0')).arg(enr, 4, 10, QChar(u'0'))},
                          {s("ONR"), onr}, {s("ENR"), enr}});
    }
    // The n-th tenant of a unit (0 the current one, made with the unit).
    void mieter(int onr, int enr, int n, const QString& name, QVariant beginn, QVariant ende, double qm = 50)
    {
        const int knr = 100000 + enr * 100 + n;
        if (n > 0)
            db().execute(s("insert into BEWOHNER (ONR, KNR, ENR, ID) values (:ONR, :KNR, :ENR, next value for BEW_EIG_ID_GEN)"),
                         {{s("ONR"), onr}, {s("KNR"), knr}, {s("ENR"), enr}});
        db().execute(s("update BEWOHNER set BNAME=:N, BVNAME='Anna', VBEGINN=:B, VENDE=:E, BMWSTAUSW='N' where ONR=:ONR and KNR=:KNR"),
                     {{s("N"), name}, {s("B"), beginn}, {s("E"), ende}, {s("ONR"), onr}, {s("KNR"), knr}});
        db().execute(s("update ANTEILE set S1=:Q, S2=:W where ONR=:ONR and KNR=:KNR"),
                     {{s("Q"), qm}, {s("W"), qm / 2}, {s("ONR"), onr}, {s("KNR"), knr}});
    }
    struct Wohn {
        int enr;
        QDate von, bis;
        QString nutzer, name;
        double qm;
    };
    std::vector<Wohn> wohn(int onr)
    {
        Query q(db(), s("select ENR, WOHNVON, WOHNBIS, ABRFIRMA_ID, NAME, QM from HK_WOHN where ONR=:ONR order by ENR, WOHNVON"));
        q.bind(s("ONR"), onr);
        q.exec();
        std::vector<Wohn> out;
        while (q.next())
            out.push_back({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toDate(), q.value(3).toString(),
                           q.value(4).toString(), q.value(5).toDouble()});
        return out;
    }
    bool einheiten(int onr)
    {
        Exportdaten d = gewaehlt(onr);
        return d.GetEinheiten({1, s("Wohnfläche"), 2, s("Warmwasser")});
    }
    const QDate d(int y, int m, int t) const { return QDate(y, m, t); }
};

TEST_F(ExportWohnzeitenTest, OccupantsChainOverThePeriodAndGetTheirUserNumbers)
{
    exportHaus(1, 0);
    einheit(1, 5);
    mieter(1, 5, 0, s("Keller"), d(2005, 1, 1), d(2013, 6, 30), 72.5);
    einheit(1, 6);
    mieter(1, 6, 1, s("Alt"), d(2009, 1, 1), d(2011, 6, 30));
    mieter(1, 6, 0, s("Neu"), d(2011, 7, 1), QVariant());
    // Ends on the period's first day, starts on its last: neither is collected.
    einheit(1, 7);
    mieter(1, 7, 0, s("Ganz"), QVariant(), QVariant());
    mieter(1, 7, 1, s("Bis Neujahr"), d(2008, 1, 1), d(2011, 1, 1));
    mieter(1, 7, 2, s("Ab Silvester"), d(2011, 12, 31), QVariant());
    // Without A record the unit is not collected.
    einheit(1, 8, false);
    mieter(1, 8, 0, s("Ohne A-Satz"), QVariant(), QVariant());
    // Eleven periods in one unit.
    einheit(1, 9);
    QDate von(2011, 1, 1);
    for (int k = 0; k < 11; ++k) {
        const QDate bis = k == 10 ? QDate(2011, 12, 31) : von.addDays(29);
        mieter(1, 9, k + 1, QStringLiteral("Mieter %1").arg(k), von, bis);
        von = bis.addDays(1);
    }
    mieter(1, 9, 0, s("Später"), d(2012, 1, 1), QVariant());
    db().commitRetaining();

    MessageRecorder rec;
    ASSERT_TRUE(einheiten(1)) << rec.texts().join(u'\n').toStdString();
    const auto w = wohn(1);
    ASSERT_EQ(w.size(), 1u + 2u + 1u + 11u);
    EXPECT_EQ(w[0].nutzer, s("001005.00"));
    EXPECT_EQ(w[0].von, d(2011, 1, 1));
    EXPECT_EQ(w[0].bis, d(2011, 12, 31));
    EXPECT_DOUBLE_EQ(w[0].qm, 72.5);
    EXPECT_EQ(w[1].nutzer, s("001006.00"));
    EXPECT_EQ(w[1].bis, d(2011, 6, 30));
    EXPECT_EQ(w[2].nutzer, s("001006.01"));
    EXPECT_EQ(w[2].name, s("Neu"));
    EXPECT_EQ(w[3].name, s("Ganz"));
    EXPECT_EQ(w[3].nutzer, s("001007.00"));
    EXPECT_EQ(w[4].nutzer, s("001009.00"));
    EXPECT_EQ(w[13].nutzer, s("001009.09"));
    EXPECT_EQ(w[14].nutzer, s("001009.10"));
    EXPECT_EQ(wert(s("select NUTZERNR from HK_WOHN where ONR=1 and ENR=5")).toString(), s("001005"));
    EXPECT_EQ(wert(s("select EBEZ from HK_WOHN where ONR=1 and ENR=5")).toString(), s("Wohnung 5"));
    EXPECT_EQ(wert(s("select DOMVIRA_ID from HK_WOHN where ONR=1 and ENR=5")).toString(),
              wert(s("select ID from ANTEILE where ONR=1 and KNR=100500")).toString());
}

TEST_F(ExportWohnzeitenTest, AGapNamesTheUnitAndLeavesTheRowsAsTheyWere)
{
    struct Fall {
        const char* name;
        QVariant b1, e1, b2, e2; // b2 invalid: one tenant
    };
    const QVariant leer;
    const Fall faelle[] = {
        {"one day between two tenants", QDate(2009, 1, 1), QDate(2011, 6, 29), QDate(2011, 7, 1), leer},
        {"a late start without predecessor", QDate(2011, 2, 1), leer, leer, leer},
        {"an early end without successor", QDate(2009, 1, 1), QDate(2011, 11, 30), leer, leer},
        {"two tenants for the whole period", leer, leer, QDate(2010, 1, 1), leer},
        {"two periods of the same dates", QDate(2011, 3, 1), QDate(2011, 5, 31), QDate(2011, 3, 1), QDate(2011, 5, 31)},
    };
    int onr = 1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exportHaus(onr, 2);
        einheit(onr, 4);
        einheit(onr, 5);
        mieter(onr, 4, 0, s("Ganz"), leer, leer);
        if (f.b2.isValid()) {
            mieter(onr, 5, 1, s("Erster"), f.b1, f.e1);
            mieter(onr, 5, 0, s("Zweiter"), f.b2, f.e2);
        } else {
            mieter(onr, 5, 0, s("Einziger"), f.b1, f.e1);
        }
        db().execute(s("insert into HK_WOHN (ONR, ENR, WOHNVON, WOHNBIS, NAME) values (:ONR, 1, '2010-01-01', '2010-12-31', 'Vorher')"),
                     {{s("ONR"), onr}});
        db().commitRetaining();
        MessageRecorder rec;
        EXPECT_FALSE(einheiten(onr));
        EXPECT_EQ(rec.texts(), QStringList{s("Es können keine Abrechnungdaten erstellt werden, da Leerstände in der "
                                             "Wohneinheit 5 vorhanden sind.")});
        EXPECT_EQ(rec.messages[0].helpContext, 16);
        const auto w = wohn(onr);
        ASSERT_EQ(w.size(), 1u);
        EXPECT_EQ(w[0].name, s("Vorher"));
        ++onr;
    }
}

TEST_F(ExportWohnzeitenTest, TheHouseKindChoosesTenantsOrOwners)
{
    exportHaus(1, 1);
    einheit(1, 1);
    mieter(1, 1, 0, s("Mieterin"), QVariant(), QVariant());
    db().execute(s("insert into EIGADR (EIGNR, ENAME, EVNAME) values (77, 'Eigner', 'Paul')"));
    db().execute(s("update EIGENTUEMER set EIGNR=77, EMWSTAUSW='J' where ONR=1 and ENR=1"));
    db().execute(s("update ANTEILE set S1=80 where ONR=1 and KNR=200100"));
    exportHaus(2, 2);
    einheit(2, 1);
    mieter(2, 1, 0, s("Mieterin"), QVariant(), QVariant());
    exportHaus(3, 0);
    db().commitRetaining();

    ASSERT_TRUE(einheiten(1));
    ASSERT_EQ(wohn(1).size(), 1u);
    EXPECT_EQ(wohn(1)[0].name, s("Eigner"));
    EXPECT_DOUBLE_EQ(wohn(1)[0].qm, 80);
    EXPECT_EQ(wert(s("select MWSTAUSW from HK_WOHN where ONR=1")).toString(), s("J"));
    ASSERT_TRUE(einheiten(2));
    EXPECT_EQ(wohn(2)[0].name, s("Mieterin"));

    MessageRecorder rec;
    EXPECT_FALSE(einheiten(3));
    EXPECT_EQ(rec.texts(), QStringList{s("Es können keine Abrechnungdaten erstellt werden, da keine Wohneinheit für "
                                         "Objekt 003 gefunden werden konnten.")});

    // A failed read of the owners names its step and leaves the house's rows; the tenants' is the server's own error.
    db().execute(s("alter table SET_A drop ENR"));
    db().commitRetaining();
    try {
        einheiten(1);
        ADD_FAILURE() << "no failure";
    } catch (const Schrittfehler& e) {
        EXPECT_EQ(e.nummer, s("0022"));
        EXPECT_EQ(e.aktion, s("Get_WohnEig"));
    }
    EXPECT_EQ(wohn(1).size(), 1u);
    EXPECT_THROW(einheiten(2), DbError);
}

TEST_F(ExportWohnzeitenTest, TheM2KeysAreKeptInTheHousesAllocationRow)
{
    exportHaus(1, 0);
    const QStringList liste = Exportdaten::schluesselListe(db(), 1, s("0"));
    ASSERT_FALSE(liste.isEmpty());
    EXPECT_TRUE(liste[0].startsWith(s("1 - ")));
    // No UMLAGE row yet: it is made.
    Exportdaten::qmSchluesselSpeichern(db(), 1, {1, s("Wohnfläche"), 2, s("Personen")}, true, true);
    auto k = Exportdaten::qmSchluesselLesen(db(), 1);
    EXPECT_EQ((std::tuple{k.heiz, k.heizBez, k.warmw, k.warmwBez}), (std::tuple{1, s("Wohnfläche"), 2, s("Personen")}));
    // Only what changed is written.
    Exportdaten::qmSchluesselSpeichern(db(), 1, {3, s("Andere"), 9, s("Nicht")}, true, false);
    k = Exportdaten::qmSchluesselLesen(db(), 1);
    EXPECT_EQ((std::tuple{k.heiz, k.warmw}), (std::tuple{3, 2}));
    EXPECT_TRUE(Exportdaten::schluesselListe(db(), 1, s("1"))[0].startsWith(s("50 - ")));
}

}
}
