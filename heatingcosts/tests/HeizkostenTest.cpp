#include "heatingcosts/Heizkosten.h"
#include "heatingcosts/HeizkostenHaus.h"
#include "heatingcosts/Heizkostenanlage.h"

#include "core/IniFile.h"
#include "core/db/DbError.h"
#include "core/report/ReportStore.h"
#include "core/testing/TestSupport.h"
#include "masterdata/tests/Stammdatendruck.h"
#include "settlements/tests/SettlementsFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

using Haeuser::Versorgung;

// ---- Rules without the database ---------------------------------------------------

TEST(HeizkostenRegeln, KeyRowsCarryNumberNameUnitAndSide)
{
    std::array<TUmlageschluessel, 100> s{};
    s[1].Bezeichnung = QStringLiteral("Wohnfläche");
    s[1].Einheit = QStringLiteral("m²");
    s[12].Bezeichnung = QStringLiteral("Personen");
    s[12].Einheit = QStringLiteral("Pers");
    s[50].Bezeichnung = QStringLiteral("MEA");
    s[50].Einheit = QStringLiteral("Anteil");
    const QStringList mieter = Heizkosten::schluesselZeilen(s, true);
    ASSERT_EQ(mieter.size(), 49);
    EXPECT_EQ(mieter[0], QStringLiteral(" 1 - Wohnfläche (m²) Bew."));
    EXPECT_EQ(mieter[11], QStringLiteral("12 - Personen (Pers) Bew."));
    const QStringList eigentuemer = Heizkosten::schluesselZeilen(s, false);
    ASSERT_EQ(eigentuemer.size(), 50);
    EXPECT_EQ(eigentuemer[0], QStringLiteral("50 - MEA (Anteil) Eig."));
    EXPECT_EQ(Heizkosten::schluesselIndex(7, true), 6);
    EXPECT_EQ(Heizkosten::schluesselIndex(57, false), 7);
    EXPECT_EQ(Heizkosten::schluesselNr(6, true), 7);
    EXPECT_EQ(Heizkosten::schluesselNr(7, false), 57);
}

TEST(HeizkostenRegeln, ExternalRowsGiveTheirUnit)
{
    EXPECT_EQ(Heizkosten::externeEinheit(QStringLiteral("Öl laut Uhr")), QStringLiteral("Liter"));
    EXPECT_EQ(Heizkosten::externeEinheit(QStringLiteral("Fernwärme in MWh")), QStringLiteral("MWh"));
    EXPECT_EQ(Heizkosten::externeEinheit(QStringLiteral("Holz (lufttrocken) in kg")), QStringLiteral("kg"));
    EXPECT_EQ(Heizkosten::externeEinheit(QStringLiteral("Erdwärme")), QStringLiteral("Liter"));
}

TEST(HeizkostenRegeln, ArrowsMoveOnePointBetweenThePair)
{
    struct Fall {
        double wert, partner;
        bool hoch;
        double neuWert, neuPartner;
    };
    const Fall faelle[] = {
        {60, 30, true, 61, 29},   // the difference from 100 stays
        {60, 30, false, 59, 31},
        {100, 0, true, 100, 0},   // above 99 nothing moves up
        {0, 100, false, 0, 100},  // below 1 nothing moves down
        {99, 1, true, 100, 0},
        {50, 0, true, 51, -1},    // an empty partner goes to -1
        {30.7, 69.3, true, 31, 68},
    };
    for (const Fall& f : faelle) {
        const Heizkosten::Prozentpaar p = Heizkosten::pfeil(f.wert, f.partner, f.hoch);
        EXPECT_EQ(p.wert, f.neuWert) << f.wert << "/" << f.partner;
        EXPECT_EQ(p.partner, f.neuPartner) << f.wert << "/" << f.partner;
    }
    EXPECT_TRUE(Heizkosten::prozentGueltig(0));
    EXPECT_TRUE(Heizkosten::prozentGueltig(100));
    EXPECT_FALSE(Heizkosten::prozentGueltig(100.01));
    EXPECT_FALSE(Heizkosten::prozentGueltig(-1));
}

TEST(HeizkostenRegeln, FuelsUnitsAndHeatingValues)
{
    EXPECT_EQ(Heizkosten::brennstoffListe().size(), 11);
    EXPECT_EQ(Heizkosten::brennstoffListe()[10], QStringLiteral("Erdwärme"));
    EXPECT_EQ(Heizkosten::heizwertVorgabe(0), 10.0);
    EXPECT_EQ(Heizkosten::heizwertVorgabe(5), 4.9);
    EXPECT_EQ(Heizkosten::heizwertVorgabe(9), 4.0);
    EXPECT_FALSE(Heizkosten::heizwertVorgabe(Heizkosten::kErdwaerme).has_value());
    EXPECT_EQ(Haeuser::heizwerte()[3].text, QStringLiteral("Erdgas H 10,5 kWh/m³"));

    EXPECT_EQ(Heizkosten::einheiten(Versorgung::MitTank),
              (QStringList{QStringLiteral("Liter"), QStringLiteral("cbm"), QStringLiteral("kg"), QStringLiteral("MWh")}));
    EXPECT_EQ(Heizkosten::einheiten(Versorgung::OhneTank).size(), 5);
    EXPECT_EQ(Heizkosten::einheiten(Versorgung::Fernwaerme).size(), 5);

    EXPECT_TRUE(Heizkosten::einheitZuruecksetzen(Versorgung::MitTank, QStringLiteral("kWh"), 0));
    EXPECT_TRUE(Heizkosten::einheitZuruecksetzen(Versorgung::MitTank, QStringLiteral("mwh"), 2));
    EXPECT_FALSE(Heizkosten::einheitZuruecksetzen(Versorgung::MitTank, QStringLiteral("kWh"), Heizkosten::kErdwaerme));
    EXPECT_FALSE(Heizkosten::einheitZuruecksetzen(Versorgung::OhneTank, QStringLiteral("kWh"), 0));
    EXPECT_FALSE(Heizkosten::einheitZuruecksetzen(Versorgung::MitTank, QStringLiteral("Liter"), 0));

    EXPECT_FALSE(Heizkosten::heizwertSichtbar(Versorgung::Fernwaerme, QStringLiteral("Liter")));
    EXPECT_FALSE(Heizkosten::heizwertSichtbar(Versorgung::OhneTank, QStringLiteral("KWH")));
    EXPECT_TRUE(Heizkosten::heizwertSichtbar(Versorgung::OhneTank, QStringLiteral("cbm")));
    EXPECT_TRUE(Heizkosten::heizwertSichtbar(Versorgung::MitTank, QStringLiteral("Liter")));
    EXPECT_EQ(Heizkosten::mwstText(19), QStringLiteral("19,00"));
    EXPECT_EQ(Heizkosten::mwstText(7), QStringLiteral("7,00"));
}

// ---- Loading and saving on a small house ----------------------------------------------

class HeizkostenHausTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(iniOrdner.isValid());
        ini = std::make_unique<IniFile>(iniOrdner.filePath(QStringLiteral("DOMV.INI")));
    }
    // A house whose heating columns are all empty.
    void leeresHaus(int onr, int bsonst)
    {
        haus(onr, bsonst);
        db().execute(QStringLiteral("update OBJEKTE set HKVON='2012-01-01', HKBIS='2012-12-31', HEIZEXTERN=null where ONR=:ONR"),
                     {{QStringLiteral("ONR"), onr}});
        db().commitRetaining();
    }
    void setzen(int onr, const QString& zuweisung)
    {
        db().execute(QStringLiteral("update OBJEKTE set %1 where ONR=:ONR").arg(zuweisung), {{QStringLiteral("ONR"), onr}});
        db().commitRetaining();
    }
    QVariant spalte(int onr, const QString& s)
    {
        return wert(QStringLiteral("select %1 from OBJEKTE where ONR=:ONR").arg(s), {{QStringLiteral("ONR"), onr}});
    }
    void sachkonto(int onr, int knr, const QString& bheiz)
    {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, BHEIZ, KKSTNR, IHEIZK, KUSCHLNR1, KUSCHLNR2, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (:ONR, :KNR, :KS, 'Heizöl', 1, :B, 1, 2, 1, 7, 0, 0, 0)"),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("KS"), TVars::KNRToStr(knr)},
                      {QStringLiteral("B"), bheiz}});
        db().commitRetaining();
    }
    QVariant kontoWert(int onr, int knr, const QString& s)
    {
        return wert(QStringLiteral("select %1 from KONTEN where ONR=:ONR and KNR=:KNR").arg(s),
                    {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}});
    }
    QTemporaryDir iniOrdner;
    std::unique_ptr<IniFile> ini;
};

TEST_F(HeizkostenHausTest, AnEmptyHouseOpensWithTheDefaultsOfItsSide)
{
    struct Fall {
        int bsonst;
        bool bewohnerseite;
        std::array<int, 5> schluessel;
    };
    const Fall faelle[] = {
        {0, true, {1, 7, 1, 5, 6}},
        {1, false, {50, 56, 50, 57, 55}},
        {2, true, {1, 7, 1, 5, 6}},
    };
    int onr = 10;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bsonst);
        leeresHaus(++onr, f.bsonst);
        HeizkostenHaus h(db(), dm->ObjekteIBDataset);
        const HeizkostenHaus::Stand s = h.laden(onr, *ini);
        EXPECT_EQ(s.bewohnerseite, f.bewohnerseite);
        Dataset& o = dm->ObjekteIBDataset;
        EXPECT_TRUE(o.isEditing());
        EXPECT_EQ(o.value(QStringLiteral("HEIZBRENNKPROZ")).toDouble(), 82);
        EXPECT_EQ(o.value(QStringLiteral("WWFEST")).toDouble(), 18);
        EXPECT_EQ(o.value(QStringLiteral("ENVBR_KENNWERT_REF")).toDouble(), 185);
        const char* spalten[5] = {"BUSCHL1", "BUSCHL2", "WUSCHL1", "WUSCHL2", "KWUSCHL"};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(o.value(QString::fromLatin1(spalten[i])).toInt(), f.schluessel[size_t(i)]) << spalten[i];
            EXPECT_EQ(s.schluesselIndizes[size_t(i)], Heizkosten::schluesselIndex(f.schluessel[size_t(i)], f.bewohnerseite));
        }
        EXPECT_FALSE(s.extern_);
        EXPECT_EQ(s.versorgung, Versorgung::OhneTank);
        EXPECT_EQ(s.methode, u'J'); // §9: the percentage split is for houses without hot-water meters
        EXPECT_EQ(s.mwst, QStringLiteral("19,00"));
        EXPECT_FALSE(s.mal111);
        EXPECT_EQ(s.zeitraum, QStringLiteral("2. Gesamtheizkosten (01.01.2012 bis 31.12.2012)"));
        o.cancel();
        o.close();
    }
}

TEST_F(HeizkostenHausTest, StoredValuesStayAndTheFuelCodeSelectsItsRow)
{
    leeresHaus(20, 0);
    setzen(20, QStringLiteral("HEIZBRENNKPROZ=70, WWFEST=30, BUSCHL1=2, BUSCHL2=3, WUSCHL1=4, WUSCHL2=8, KWUSCHL=9, "
                              "ENVBR_KENNWERT_REF=150, HEIZEXTERN='J', FERNWAERME='J', HEIZPARA9='E', "
                              "HEIZANFMENGE=200, HEIZANFBETRAG=150"));
    struct Fall {
        QString code;
        int index;
    };
    const Fall faelle[] = {{QStringLiteral("0"), 0}, {QStringLiteral("null"), 0}, {QStringLiteral("19"), 2},
                           {QStringLiteral("45"), 9}, {QStringLiteral("143"), 40}, {QStringLiteral("999"), -1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code.toStdString());
        setzen(20, QStringLiteral("EXTHEIZART=") + f.code);
        HeizkostenHaus h(db(), dm->ObjekteIBDataset);
        const HeizkostenHaus::Stand s = h.laden(20, *ini);
        EXPECT_EQ(s.externIndex, f.index);
        EXPECT_TRUE(s.extern_);
        EXPECT_EQ(s.versorgung, Versorgung::Fernwaerme);
        EXPECT_EQ(s.methode, u'E');
        Dataset& o = dm->ObjekteIBDataset;
        EXPECT_EQ(o.value(QStringLiteral("HEIZBRENNKPROZ")).toDouble(), 70);
        EXPECT_EQ(o.value(QStringLiteral("ENVBR_KENNWERT_REF")).toDouble(), 150);
        EXPECT_EQ(o.value(QStringLiteral("HEIZANFPREISEINH")).toDouble(), 0.75);
        EXPECT_EQ(s.schluesselIndizes, (std::array<int, 5>{1, 2, 3, 7, 8}));
        o.cancel();
        o.close();
    }
}

TEST_F(HeizkostenHausTest, ExternalSettlementStoresTheCodeAndTheUnitOfItsRow)
{
    leeresHaus(30, 0);
    struct Fall {
        QString text;
        int code;
        QString einheit;
    };
    const Fall faelle[] = {{QStringLiteral("Öl laut Uhr"), 19, QStringLiteral("Liter")},
                           {QStringLiteral("Fernwärme in MWh"), 45, QStringLiteral("MWh")},
                           {QStringLiteral("Leichtes Erdgas in m³"), 33, QStringLiteral("m³")}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        HeizkostenHaus h(db(), dm->ObjekteIBDataset);
        h.laden(30, *ini);
        HeizkostenHaus::Eingaben e;
        e.extern_ = true;
        for (int i = 0; i < Haeuser::externeBrennstoffe().size(); ++i)
            if (Haeuser::externeBrennstoffe()[i].text == f.text)
                e.externIndex = i;
        e.einheit = QStringLiteral("cbm"); // the internal unit does not count
        h.speichern(e);
        EXPECT_FALSE(dm->ObjekteIBDataset.isOpen());
        EXPECT_EQ(spalte(30, QStringLiteral("EXTHEIZART")).toInt(), f.code);
        EXPECT_EQ(spalte(30, QStringLiteral("HEIZEINH")).toString(), f.einheit);
        EXPECT_EQ(spalte(30, QStringLiteral("HEIZEXTERN")).toString(), QStringLiteral("J"));
    }
}

TEST_F(HeizkostenHausTest, InternalSettlementLeavesExactlyOneFuelCostAccount)
{
    leeresHaus(40, 0);
    sachkonto(40, 41000, QStringLiteral("N"));
    sachkonto(40, 42000, QStringLiteral("J"));
    sachkonto(40, 43000, QStringLiteral("J"));
    leeresHaus(41, 0);
    sachkonto(41, 44000, QStringLiteral("J")); // another house keeps its mark
    HeizkostenHaus h(db(), dm->ObjekteIBDataset);
    h.laden(40, *ini);
    HeizkostenHaus::Eingaben e;
    e.versorgung = Versorgung::MitTank;
    e.brennstoffIndex = 5;
    e.methode = u'N';
    e.schluesselIndizes = {1, 6, 0, 4, 5};
    e.einheit = QStringLiteral("kg");
    e.brennKostKto = 41000;
    h.speichern(e);

    EXPECT_EQ(wert(QStringLiteral("select count(*) from KONTEN where ONR=40 and BHEIZ='J'")).toInt(), 1);
    EXPECT_EQ(kontoWert(40, 41000, QStringLiteral("BHEIZ")).toString(), QStringLiteral("J"));
    EXPECT_EQ(kontoWert(40, 41000, QStringLiteral("KKSTNR")).toInt(), 3);
    EXPECT_EQ(kontoWert(40, 41000, QStringLiteral("IHEIZK")).toInt(), 0);
    EXPECT_EQ(kontoWert(40, 41000, QStringLiteral("KUSCHLNR1")).toInt(), -1);
    EXPECT_EQ(kontoWert(40, 41000, QStringLiteral("KUSCHLNR2")).toInt(), -1);
    EXPECT_EQ(kontoWert(40, 42000, QStringLiteral("BHEIZ")).toString(), QStringLiteral("N"));
    EXPECT_EQ(kontoWert(40, 43000, QStringLiteral("BHEIZ")).toString(), QStringLiteral("N"));
    EXPECT_EQ(kontoWert(41, 44000, QStringLiteral("BHEIZ")).toString(), QStringLiteral("J"));

    EXPECT_EQ(spalte(40, QStringLiteral("HEIZEXTERN")).toString(), QStringLiteral("N"));
    EXPECT_EQ(spalte(40, QStringLiteral("FERNWAERME")).toString(), QStringLiteral("N"));
    EXPECT_EQ(spalte(40, QStringLiteral("BRENNSTOFFART")).toInt(), 5);
    EXPECT_EQ(spalte(40, QStringLiteral("HEIZEINH")).toString(), QStringLiteral("kg"));
    EXPECT_EQ(spalte(40, QStringLiteral("BRENNKOSTKTO")).toInt(), 41000);
    EXPECT_EQ(spalte(40, QStringLiteral("HEIZPARA9")).toString(), QStringLiteral("N"));
    EXPECT_EQ(spalte(40, QStringLiteral("BUSCHL1")).toInt(), 2);
    EXPECT_EQ(spalte(40, QStringLiteral("BUSCHL2")).toInt(), 7);
    EXPECT_EQ(spalte(40, QStringLiteral("KWUSCHL")).toInt(), 6);
    EXPECT_EQ(spalte(40, QStringLiteral("EXTHEIZART")).toInt(), 0); // no external row chosen
}

TEST_F(HeizkostenHausTest, AFailedSaveKeepsTheEntriesAndTheMarks)
{
    leeresHaus(50, 0);
    sachkonto(50, 41000, QStringLiteral("N"));
    sachkonto(50, 42000, QStringLiteral("J"));
    HeizkostenHaus h(db(), dm->ObjekteIBDataset);
    h.laden(50, *ini);
    schreibenVerweigern(QStringLiteral("OBJEKTE"));
    HeizkostenHaus::Eingaben e;
    e.brennKostKto = 41000;
    e.einheit = QStringLiteral("Liter");
    e.methode = u'J';
    EXPECT_THROW(h.speichern(e), DbError);
    EXPECT_TRUE(dm->ObjekteIBDataset.isEditing());
    EXPECT_EQ(dm->ObjekteIBDataset.value(QStringLiteral("BRENNKOSTKTO")).toInt(), 41000);
    EXPECT_EQ(kontoWert(50, 42000, QStringLiteral("BHEIZ")).toString(), QStringLiteral("J"));
    EXPECT_EQ(kontoWert(50, 41000, QStringLiteral("BHEIZ")).toString(), QStringLiteral("N"));
}

TEST_F(HeizkostenHausTest, SupplyWithoutTankClearsTheOpeningStock)
{
    leeresHaus(60, 0);
    setzen(60, QStringLiteral("HEIZANFMENGE=1000, HEIZANFBETRAG=800, FERNWAERME='N'"));
    HeizkostenHaus h(db(), dm->ObjekteIBDataset);
    h.laden(60, *ini);
    Dataset& o = dm->ObjekteIBDataset;
    h.versorgungSetzen(Versorgung::MitTank);
    EXPECT_EQ(o.value(QStringLiteral("HEIZANFMENGE")).toDouble(), 1000);
    for (Versorgung v : {Versorgung::Fernwaerme, Versorgung::OhneTank}) {
        h.versorgungSetzen(v);
        for (const char* f : {"HEIZANFMENGE", "HEIZANFBETRAG", "HEIZANFPREISEINH"})
            EXPECT_TRUE(o.isNull(QString::fromLatin1(f))) << f;
    }
    o.cancel();
    o.close();
}

TEST_F(HeizkostenHausTest, TheSettingsOfTheHouseGoToItsKeys)
{
    leeresHaus(70, 0);
    HeizkostenHaus h(db(), dm->ObjekteIBDataset);
    h.laden(70, *ini);
    h.einstellungenSpeichern(*ini, QStringLiteral("7,00"), true);
    EXPECT_EQ(ini->readString(QStringLiteral("INTHK"), QStringLiteral("70")), QStringLiteral("7,00"));
    EXPECT_TRUE(ini->readBool(QStringLiteral("INTHK111"), QStringLiteral("70")));
    const HeizkostenHaus::Stand s = h.laden(70, *ini);
    EXPECT_EQ(s.mwst, QStringLiteral("7,00"));
    EXPECT_TRUE(s.mal111);
    dm->ObjekteIBDataset.cancel();
}


// ---- The cost kinds and the annexes ------------------------------------------------------

class HeizkostenKostenartenTest : public HeizkostenHausTest {
protected:
    static constexpr int kHaus = 50;
    void SetUp() override
    {
        HeizkostenHausTest::SetUp();
        if (HasFatalFailure())
            return;
        leeresHaus(kHaus, 0);
        setzen(kHaus, QStringLiteral("FERNWAERME='N', HEIZEINH='Liter', BRENNKOSTKTO=41000, HEIZBRENNK=1520, HEIZANFMENGE=1000, "
                                     "HEIZANFBETRAG=500, HEIZANFPREISEINH=0.5, HEIZRESTMENGE=1800, HEIZVERBRMENGE=2700"));
        konto(18000, 20, QStringLiteral("Girokonto"), -1);
        konto(41000, 1, QStringLiteral("Heizöl"), 0, QStringLiteral("J"));
        konto(42000, 1, QStringLiteral("Wartung Heizung"), 1);
        konto(42100, 1, QStringLiteral("Betriebsstrom"), 1);
        konto(43000, 1, QStringLiteral("Heizkörpermessung"), 2);
        konto(44000, 1, QStringLiteral("Warmwasserzähler"), 3);
        konto(45000, 1, QStringLiteral("Wasser und Abwasser"), 4);
        // The fuel account keeps its own line even when it still carries a kind.
        konto(46000, 1, QStringLiteral("Alter Brennstoff"), 1, QStringLiteral("J"));
        buchung(42000, 119.00, 19, QStringLiteral("2012-03-01"), QStringLiteral("2012-03-01"));
        buchung(42000, 238.00, 19, QStringLiteral("2012-12-20"), QStringLiteral("2013-01-05")); // value date after the period
        buchung(42100, 50.00, 0, QStringLiteral("2011-12-28"), QStringLiteral("2012-01-02"));  // value date inside
        buchung(43000, 107.00, 7, QStringLiteral("2012-05-01"), QStringLiteral("2012-05-01"));
        buchung(44000, 59.50, 19, QStringLiteral("2012-06-01"), QStringLiteral("2012-06-01"));
        buchung(45000, 321.00, 7, QStringLiteral("2012-07-01"), QStringLiteral("2012-07-01"));
        buchung(46000, 999.00, 0, QStringLiteral("2012-07-01"), QStringLiteral("2012-07-01"));
        db().commitRetaining();
    }
    void konto(int knr, int klasse, const QString& bez, int iheizk, const QString& bheiz = QStringLiteral("N"))
    {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, BHEIZ, IHEIZK, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (:ONR, :KNR, :KS, :BEZ, :KL, :B, :IH, 0, 0, 0)"),
                     {{QStringLiteral("ONR"), kHaus}, {QStringLiteral("KNR"), knr}, {QStringLiteral("KS"), TVars::KNRToStr(knr)},
                      {QStringLiteral("BEZ"), bez}, {QStringLiteral("KL"), klasse}, {QStringLiteral("B"), bheiz},
                      {QStringLiteral("IH"), iheizk < 0 ? QVariant() : QVariant(iheizk)}});
    }
    void buchung(int knr, double betrag, double mwst, const QString& datum, const QString& wdatum)
    {
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, BETRAG, MWST, "
                                    "DATUM, WDATUM, TEXT) values (next value for BUCHUNG_BNR_GEN, :ONR, :ONR, :KNR, 18000, 1, 20, "
                                    ":B, :M, :D, :W, 'Rechnung')"),
                     {{QStringLiteral("ONR"), kHaus}, {QStringLiteral("KNR"), knr}, {QStringLiteral("B"), betrag},
                      {QStringLiteral("M"), mwst}, {QStringLiteral("D"), datum}, {QStringLiteral("W"), wdatum}});
    }
};

TEST_F(HeizkostenKostenartenTest, TheCostKindsAreSummedByValueDateAndCommitted)
{
    HeizkostenHaus h(db(), dm->ObjekteIBDataset);
    h.laden(kHaus, *ini);
    const HeizkostenHaus::Kostensummen k = h.kostenkontenLaden();
    EXPECT_DOUBLE_EQ(k.heiznebenkosten, 169.00);
    EXPECT_DOUBLE_EQ(k.heizZusatzkosten, 107.00);
    EXPECT_DOUBLE_EQ(k.wwZusatzkosten, 59.50);
    EXPECT_DOUBLE_EQ(k.kaltwasserkosten, 321.00);
    EXPECT_DOUBLE_EQ(k.nettoBetrag, 100.00 + 50.00 + 100.00 + 50.00);
    EXPECT_DOUBLE_EQ(k.kaltwasserNetto, 300.00);
    EXPECT_TRUE(dm->ObjekteIBDataset.isEditing());
    // Committed: another attachment reads them.
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(spalte(kHaus, QStringLiteral("HEIZNEBENK")).toDouble(), 169.00);
    EXPECT_DOUBLE_EQ(spalte(kHaus, QStringLiteral("HEIZZUSATZK")).toDouble(), 107.00);
    EXPECT_DOUBLE_EQ(spalte(kHaus, QStringLiteral("WWZUSATZK")).toDouble(), 59.50);
    EXPECT_DOUBLE_EQ(spalte(kHaus, QStringLiteral("GESKWKOSTEN")).toDouble(), 321.00);
    EXPECT_DOUBLE_EQ(kontoWert(kHaus, 42000, QStringLiteral("KWERTBRUTTO")).toDouble(), 119.00);
    EXPECT_DOUBLE_EQ(kontoWert(kHaus, 45000, QStringLiteral("KWERTBRUTTO")).toDouble(), 321.00);
    EXPECT_TRUE(kontoWert(kHaus, 46000, QStringLiteral("KWERTBRUTTO")).isNull());
    dm->ObjekteIBDataset.cancel();
}

TEST_F(HeizkostenKostenartenTest, TheAnnexLinesAreTheFuelAndOneLinePerAccount)
{
    HeizkostenHaus h(db(), dm->ObjekteIBDataset);
    h.laden(kHaus, *ini);
    const report::ReportRows heiz = h.anlagenzeilen(true, true);
    struct Zeile {
        int art, knr;
        double betrag;
        QVariant netto;
    };
    const Zeile erwartet[] = {{0, 41000, 1520.00, QVariant()}, {1, 42000, 119.00, 100.00}, {1, 42100, 50.00, 50.00},
                              {2, 43000, 107.00, 100.00}, {3, 44000, 59.50, 50.00}};
    ASSERT_EQ(heiz.rowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heiz.value(i, QStringLiteral("IHEIZK")).toInt(), erwartet[i].art);
        EXPECT_EQ(heiz.value(i, QStringLiteral("KNR")).toInt(), erwartet[i].knr);
        EXPECT_DOUBLE_EQ(heiz.value(i, QStringLiteral("BETRAG")).toDouble(), erwartet[i].betrag);
        EXPECT_EQ(heiz.value(i, QStringLiteral("NETTO")).isNull(), erwartet[i].netto.isNull());
        if (!erwartet[i].netto.isNull()) {
            EXPECT_NEAR(heiz.value(i, QStringLiteral("NETTO")).toDouble(), erwartet[i].netto.toDouble(), 0.005);
        }
        EXPECT_EQ(heiz.value(i, QStringLiteral("MITTANK")).toString(), QStringLiteral("J"));
    }
    EXPECT_DOUBLE_EQ(heiz.value(0, QStringLiteral("ANFMENGE")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(heiz.value(0, QStringLiteral("RESTMENGE")).toDouble(), 1800);
    EXPECT_EQ(heiz.value(0, QStringLiteral("EINHEIT")).toString().trimmed(), QStringLiteral("Liter"));
    EXPECT_TRUE(heiz.value(1, QStringLiteral("ANFMENGE")).isNull());

    const report::ReportRows kalt = h.anlagenzeilen(false, false);
    ASSERT_EQ(kalt.rowCount(), 1);
    EXPECT_EQ(kalt.value(0, QStringLiteral("KNR")).toInt(), 45000);
    EXPECT_DOUBLE_EQ(kalt.value(0, QStringLiteral("BETRAG")).toDouble(), 321.00);
    EXPECT_EQ(kalt.value(0, QStringLiteral("MITTANK")).toString(), QStringLiteral("N"));
    dm->ObjekteIBDataset.cancel();
}

QString pdfText(const report::ReportDocument& doc, const QString& name)
{
    return dokumentText(doc, name + QStringLiteral(".pdf"));
}

QByteArray ausgeliefert(const QString& name)
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == Heizkostenanlage::kBerichtTyp && s.entry.name == name)
            return s.text;
    return {};
}

TEST_F(HeizkostenKostenartenTest, TheHeatingAnnexShowsTheStockUnderTheFuelLineAndTheVatOnlyWhenAsked)
{
    HeizkostenHaus h(db(), dm->ObjekteIBDataset);
    h.laden(kHaus, *ini);
    auto zeilen = std::make_shared<report::ReportRows>(h.anlagenzeilen(true, true));
    dm->ObjekteIBDataset.cancel();
    const QByteArray layout = ausgeliefert(QStringLiteral("Anlage zur Heizkostenabrechnung"));
    ASSERT_FALSE(layout.isEmpty());
    report::ReportTexts texte;
    texte.BerichtTitel = QStringLiteral("Anlage zur Heizkostenabrechnung");
    texte.BerichtHaus = QStringLiteral("050 -> Lindenhof");
    texte.BerichtZeitraum = QStringLiteral("01.01.2012 bis 31.12.2012");
    for (const bool mwst : {false, true}) {
        SCOPED_TRACE(mwst);
        Heizkostenanlage::Werte w;
        w.mwstAusweisen = mwst;
        w.netto = 1577.31;
        w.ustProzent = 16.53;
        w.geldsymbol = QStringLiteral("EUR");
        const QString text = pdfText(report::prepareReport(layout, Heizkostenanlage::binder(zeilen, w), texte, {}),
                                     mwst ? QStringLiteral("THeizGesK_mitUst") : QStringLiteral("THeizGesK"));
        ASSERT_FALSE(text.isEmpty());
        // The stock lines once, under the fuel line and before the first other account.
        EXPECT_EQ(text.count(QStringLiteral("Verbrauch: 2.700,00 Liter")), 1) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("Anfangsbestand: 1.000,00 Liter")), 1);
        const auto fuel = text.indexOf(QStringLiteral("Heizöl"));
        const auto stock = text.indexOf(QStringLiteral("Verbrauch:"));
        const auto wartung = text.indexOf(QStringLiteral("Wartung Heizung"));
        EXPECT_LT(fuel, stock);
        EXPECT_LT(stock, wartung);
        EXPECT_TRUE(text.contains(QStringLiteral("1.520,00")));
        EXPECT_TRUE(text.contains(QStringLiteral("1.855,50"))) << "the total of the annex";
        EXPECT_TRUE(text.contains(QStringLiteral("Warmwasserzähler")));
        EXPECT_FALSE(text.contains(QStringLiteral("Wasser und Abwasser")));
        EXPECT_EQ(text.contains(QStringLiteral("Nettobetrag:")), mwst);
        EXPECT_EQ(text.contains(QStringLiteral("1.577,31 EUR")), mwst);
        EXPECT_EQ(text.contains(QStringLiteral("16,53 %")), mwst);
    }

    // Fuel without tank: no stock lines, the consumption stays.
    zeilen = std::make_shared<report::ReportRows>(h.anlagenzeilen(true, false));
    const QString ohneTank = pdfText(report::prepareReport(layout, Heizkostenanlage::binder(zeilen, {}), texte, {}),
                                     QStringLiteral("THeizGesK_ohneTank"));
    EXPECT_FALSE(ohneTank.contains(QStringLiteral("Anfangsbestand")));
    EXPECT_TRUE(ohneTank.contains(QStringLiteral("Verbrauch: 2.700,00 Liter")));
}

TEST_F(HeizkostenKostenartenTest, TheColdWaterAnnexListsTheWaterAccounts)
{
    HeizkostenHaus h(db(), dm->ObjekteIBDataset);
    h.laden(kHaus, *ini);
    auto zeilen = std::make_shared<report::ReportRows>(h.anlagenzeilen(false, true));
    dm->ObjekteIBDataset.cancel();
    const QByteArray layout = ausgeliefert(QStringLiteral("Anlage zur Kaltwasserabrechnung"));
    ASSERT_FALSE(layout.isEmpty());
    const QString text =
        pdfText(report::prepareReport(layout, Heizkostenanlage::binder(zeilen, {}), {}, {}), QStringLiteral("THeizGesK_Kaltwasser"));
    EXPECT_TRUE(text.contains(QStringLiteral("Wasser und Abwasser"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("321,00")));
    EXPECT_FALSE(text.contains(QStringLiteral("Heizöl")));
}

}
}
