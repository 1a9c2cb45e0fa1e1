// The reserve settlement of house 5 for 2013: the figures of position 1
// (allocation 30000, withdrawal 30100, liability 840, advance kind 110) and of its
// stock account 501, which owners take part, and the reserve check with its rest
// supply.
#include "core/TVars.h"
#include "core/report/ReportLayout.h"
#include "reserves/IstVorauszahlungen.h"
#include "reserves/Ruecklagenabrechnung.h"
#include "reserves/Ruecklagenbeteiligung.h"
#include "reserves/Ruecklagendruck.h"
#include "reserves/Ruecklagenpruefung.h"
#include "reserves/Zinsbuchungen.h"
#include "reserves/tests/ReservesFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace domv::test {
namespace {

const QDate kVon(2013, 1, 1);
const QDate kBis(2013, 12, 31);

class RuecklagenabrechnungTest : public ReservesTest {
protected:
    std::unique_ptr<Ruecklagenabrechnung> abr;

    void SetUp() override
    {
        ReservesTest::SetUp();
        db().execute(QStringLiteral("update OBJEKTE set BKVON = '2013-01-01', BKBIS = '2013-12-31' where ONR = 5"));
        bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
        db().commitRetaining();
        abr = std::make_unique<Ruecklagenabrechnung>(db());
        abr->setZeitraum(kHaus, kVon, kBis);
    }
    void TearDown() override
    {
        abr.reset();
        ReservesTest::TearDown();
    }
    // A posting of house 5 with its own value date and payment kind (null: none).
    int buchen(int soll, int haben, double betrag, const QDate& datum, const QDate& wdatum, const QVariant& artop = {})
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, ARTOP, TEXT) "
                                    "values (:B, 5, :OH, :KS, :KH, :D, :W, :BT, :A, 'Buchung')"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("OH"), haben == 98000 ? 0 : 5}, {QStringLiteral("KS"), soll},
                      {QStringLiteral("KH"), haben}, {QStringLiteral("D"), datum}, {QStringLiteral("W"), wdatum},
                      {QStringLiteral("BT"), betrag}, {QStringLiteral("A"), artop}});
        return bnr;
    }
    void teil(int bnr, int artop, double betrag)
    {
        db().execute(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG, ARTOP, OPNR) values (:NR, :B, 501, :BT, :A, 5)"),
                     {{QStringLiteral("NR"), db().genId(QStringLiteral("BUCHZAHL_NR_GEN"))}, {QStringLiteral("B"), bnr},
                      {QStringLiteral("BT"), betrag}, {QStringLiteral("A"), artop}});
    }
    double pos(const char* feld) { return value(QStringLiteral("select %1 from RUECKPOS where NR = :N").arg(QLatin1String(feld)), {{QStringLiteral("N"), pos1}}).toDouble(); }
    double bkt(const char* feld) { return value(QStringLiteral("select %1 from RUECKBKT where KNR = 501").arg(QLatin1String(feld))).toDouble(); }
};

TEST_F(RuecklagenabrechnungTest, APositionWithoutPostingsKeepsItsOpeningStock)
{
    buchen(30000, 840, 1000, QDate(2012, 6, 30), QDate(2012, 6, 30));
    db().commitRetaining();
    ASSERT_TRUE(abr->PositionLaden(pos1));
    for (const char* f : {"ZUF", "ENTN", "ZUFNACHZ", "POS1", "POS2", "POS3", "POS4", "POS5", "POS6"})
        EXPECT_EQ(pos(f), 0.0) << f;
    EXPECT_EQ(pos("ANFSTAND"), 1000.0);
    EXPECT_EQ(pos("ENDSTAND"), 1000.0);
    EXPECT_EQ(value(QStringLiteral("select DTVON || '|' || DTBIS from RUECKPOS where NR = :N"), {{QStringLiteral("N"), pos1}}).toString(),
              QStringLiteral("2013-01-01|2013-12-31"));
    EXPECT_EQ(pos("USCHL"), 50.0) << "the allocation account has no key preset";
    EXPECT_EQ(abr->vorauszahlungsSlot(), 1);
    EXPECT_EQ(abr->zufuehrungsText(), QStringLiteral("lt. Kontoauszug (W-Datum) 30000 Zuführung Rücklagen"));
    EXPECT_FALSE(abr->PositionLaden(9999));
}

TEST_F(RuecklagenabrechnungTest, FiguresOfThePositionAndItsStockAccount)
{
    db().execute(QStringLiteral("update KONTEN set KUSCHLNR1 = 3 where ONR = 5 and KNR = 30000"));
    buchen(30000, 840, 1000, QDate(2012, 6, 30), QDate(2012, 6, 30));
    // Booked in January, valued in December: opening stock, shown apart, not added again.
    buchen(30000, 840, 500, QDate(2013, 1, 15), QDate(2012, 12, 20));
    buchen(30000, 840, 4800, QDate(2013, 3, 31), QDate(2013, 3, 31));
    buchen(840, 30000, 300, QDate(2013, 4, 2), QDate(2013, 4, 2));
    buchen(840, 30100, 1200, QDate(2013, 5, 1), QDate(2013, 5, 1));
    buchen(30100, 840, 200, QDate(2013, 5, 3), QDate(2013, 5, 3));
    buchen(4000, 840, 99, QDate(2013, 5, 3), QDate(2013, 5, 3)); // neither allocation nor withdrawal
    // Interest: three items as the posting dialog writes them ...
    Zinsbuchungen zinsen(db());
    Zinsbuchung z;
    z.Datum = z.WDatum = QDate(2013, 12, 31);
    z.Text = QStringLiteral("Zinsen 2013");
    z.Posten = {100, -25, -1.37, 0, 0, 0};
    zinsen.speichern(kHaus, 501, 840, z);
    // ... and a posting split over two other payment kinds: both count as item 1.
    const int bnr = buchen(501, 840, 15, QDate(2013, 6, 30), QDate(2013, 6, 30), 0);
    teil(bnr, 9, 10);
    teil(bnr, 7, 5);
    // The stock account: opening balance, a deposit before the period, a deposit and a withdrawal in it.
    buchen(501, 98000, 50, QDate(2013, 1, 1), QDate(2013, 1, 1));
    buchen(501, 1800, 700, QDate(2012, 5, 1), QDate(2012, 5, 1));
    buchen(501, 1800, 2000, QDate(2013, 2, 1), QDate(2013, 2, 1));
    buchen(1800, 501, 300, QDate(2013, 8, 1), QDate(2013, 8, 1));
    db().commitRetaining();

    ASSERT_TRUE(abr->PositionLaden(pos1));
    EXPECT_EQ(pos("USCHL"), 3.0);
    EXPECT_EQ(pos("ANFSTAND"), 1500.0);
    EXPECT_EQ(pos("ZUFNACHZ"), 500.0);
    EXPECT_EQ(pos("ZUF"), 4500.0);
    EXPECT_EQ(pos("ENTN"), -1000.0);
    EXPECT_DOUBLE_EQ(pos("POS1"), 115.0);
    EXPECT_DOUBLE_EQ(pos("POS2"), -25.0);
    EXPECT_DOUBLE_EQ(pos("POS3"), -1.37);
    // Items 1 to 4 are ticked: 1500 + 4500 - 1000 + 88.63.
    EXPECT_DOUBLE_EQ(pos("ENDSTAND"), 5088.63);

    EXPECT_EQ(bkt("ANFSTAND"), 750.0);
    EXPECT_EQ(bkt("ZUF"), 2000.0);
    EXPECT_EQ(bkt("ENTN"), -300.0);
    EXPECT_DOUBLE_EQ(bkt("POS1"), 115.0);
    EXPECT_DOUBLE_EQ(bkt("ENDSTAND"), 750 + 2000 - 300 + 88.63);

    // Unticking item 1 lowers the closing stock at once; the item itself stays.
    abr->HakenSetzen(1, false);
    EXPECT_DOUBLE_EQ(abr->position().value(QStringLiteral("ENDSTAND")).toDouble(), 4973.63);
    abr->Speichern();
    EXPECT_DOUBLE_EQ(pos("ENDSTAND"), 4973.63);
    EXPECT_DOUBLE_EQ(pos("POS1"), 115.0);
    EXPECT_EQ(value(QStringLiteral("select POS1CHECK from RUECKPOS where NR = :N"), {{QStringLiteral("N"), pos1}}).toString(), QStringLiteral("N"));

    // An emptied item name is stored as five blanks, a long one cut to 30 characters.
    abr->PosNameSetzen(5, QString());
    EXPECT_EQ(value(QStringLiteral("select POS5NAME from RUECKPOS where NR = :N"), {{QStringLiteral("N"), pos1}}).toString(), QStringLiteral("     "));
    abr->PosNameSetzen(6, QStringLiteral("Kontoführungsgebühren der Sparkasse"));
    EXPECT_EQ(value(QStringLiteral("select POS6NAME from RUECKPOS where NR = :N"), {{QStringLiteral("N"), pos1}}).toString().size(), 30);
    EXPECT_TRUE(abr->position().isEditing()) << "the loaded row stays in edit state";
}

// A posting of the allocation booked in the period counts from an earlier
// settlement only when it is valued before the period's first day.
TEST_F(RuecklagenabrechnungTest, AnAllocationValuedOnThePeriodsFirstDayIsOfThePeriod)
{
    const struct {
        QDate wdatum;
        double zuf, zufNachz;
    } faelle[] = {{kVon, 100, 0}, {kVon.addDays(-1), 0, 100}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wdatum.toString(Qt::ISODate).toStdString());
        db().execute(QStringLiteral("delete from BUCHUNG where ONRSOLL = 5"));
        buchen(30000, 840, 100, QDate(2013, 1, 15), f.wdatum);
        db().commitRetaining();
        ASSERT_TRUE(abr->PositionLaden(pos1));
        EXPECT_EQ(pos("ZUF"), f.zuf);
        EXPECT_EQ(pos("ZUFNACHZ"), f.zufNachz);
    }
}

// Interest item 6 is kept as the other five: written as its part, read back, in the position.
TEST_F(RuecklagenabrechnungTest, TheSixthInterestItemIsSavedLoadedAndCounted)
{
    Zinsbuchungen zinsen(db());
    Zinsbuchung z;
    z.Datum = z.WDatum = QDate(2013, 12, 31);
    z.Text = QStringLiteral("Zinsen 2013");
    z.Posten = {10, 0, 0, 0, 0, 5};
    zinsen.speichern(kHaus, 501, 840, z);
    EXPECT_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), z.BNR}}).toDouble(), 15.0);
    const Zinsbuchung geladen = zinsen.laden(z.BNR);
    EXPECT_EQ(geladen.Posten, (std::array<double, 6>{10, 0, 0, 0, 0, 5}));
    ASSERT_TRUE(abr->PositionLaden(pos1));
    EXPECT_DOUBLE_EQ(pos("POS6"), 5.0);
    EXPECT_DOUBLE_EQ(bkt("POS6"), 5.0);
}

// Owners of house 5 in 2013 (key 50, house total 400): unit 1 changed hands on
// 30.06. (Acker 200101 sold, Berg 200100 bought), unit 2 Cramer without dates,
// unit 3 Dorn with no share.
class BeteiligungTest : public RuecklagenabrechnungTest {
protected:
    std::unique_ptr<Ruecklagenbeteiligung> bet;

    void eigentuemer(int knr, int enr, const QString& name, const QVariant& beginn, const QVariant& ende, double anteil)
    {
        // The unit may have brought its owner account already.
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KABRECHNEN, KBEW, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (5, :K, :S, :N, 70, 7, 'N', 0, 0, 0) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("S"), TVars::KNRToStr(knr)}, {QStringLiteral("N"), name}});
        db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, EZBEGINN, EZENDE) values (5, :K, :E, :B, :EN) "
                                    "matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("E"), enr}, {QStringLiteral("B"), beginn}, {QStringLiteral("EN"), ende}});
        db().execute(QStringLiteral("update ANTEILE set S50 = :A where ONR = 5 and KNR = :K"), {{QStringLiteral("A"), anteil}, {QStringLiteral("K"), knr}});
    }
    void SetUp() override
    {
        RuecklagenabrechnungTest::SetUp();
        for (int enr = 1; enr <= 3; ++enr)
            db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (5, :E, :B)"),
                         {{QStringLiteral("E"), enr}, {QStringLiteral("B"), QStringLiteral("Wohnung %1").arg(enr)}});
        eigentuemer(200100, 1, QStringLiteral("Berg"), QDate(2013, 7, 1), {}, 100);
        eigentuemer(200101, 1, QStringLiteral("Acker"), QDate(2005, 3, 1), QDate(2013, 6, 30), 100);
        eigentuemer(200200, 2, QStringLiteral("Cramer"), {}, {}, 200);
        eigentuemer(200300, 3, QStringLiteral("Dorn"), QDate(2010, 1, 1), {}, 0);
        db().execute(QStringLiteral("update OBJEKTE set GA50 = 400 where ONR = 5"));
        db().commitRetaining();
        bet = std::make_unique<Ruecklagenbeteiligung>(db());
    }
    void TearDown() override
    {
        bet.reset();
        RuecklagenabrechnungTest::TearDown();
    }
    QString marke(int knr)
    {
        return value(QStringLiteral("select KABRECHNEN || '|' || coalesce(cast(IHRABRVON as varchar(10)), '') || '|' || coalesce(cast(IHRABRBIS as varchar(10)), '') from KONTEN "
                                    "where ONR = 5 and KNR = :K"),
                     {{QStringLiteral("K"), knr}})
            .toString();
    }
    QList<int> liste(RLDruckart art, int land, bool einzelnNull = false, QList<int> gewaehlt = {})
    {
        Ruecklagenbeteiligung::Auswahl a;
        a.onr = kHaus;
        a.art = art;
        a.land = land;
        a.einzelnNull = einzelnNull;
        a.gewaehlt = gewaehlt;
        bet->oeffnen(a);
        return konten();
    }
    QList<int> konten()
    {
        QList<int> out;
        for (int r = 0; r < bet->ListenIBQuery.recordCount(); ++r)
            out << bet->ListenIBQuery.value(r, QStringLiteral("KNR")).toInt();
        return out;
    }
};

TEST_F(BeteiligungTest, ParticipationByThePeriodOfOwnership)
{
    bet->markieren(kHaus, kVon, kBis, RLDruckart::Abrechnung);
    EXPECT_EQ(marke(200101), QStringLiteral("2|2013-01-01|2013-06-30"));
    EXPECT_EQ(marke(200100), QStringLiteral("2|2013-07-01|2013-12-31"));
    EXPECT_EQ(marke(200200), QStringLiteral("1|2013-01-01|2013-12-31")) << "a holding without dates takes the whole period";
    EXPECT_EQ(marke(200300), QStringLiteral("1|2013-01-01|2013-12-31"));
    EXPECT_EQ(value(QStringLiteral("select KABRECHNEN from KONTEN where ONR = 5 and KNR = 840")).toInt(), 0);
    EXPECT_EQ(liste(RLDruckart::Abrechnung, 1), (QList<int>{200100, 200101, 200200, 200300}));
    Dataset& l = bet->ListenIBQuery;
    ASSERT_TRUE(l.locate(QStringLiteral("KNR"), 200200));
    EXPECT_EQ(l.value(QStringLiteral("ANTEIL")).toDouble(), 200.0);
    EXPECT_EQ(l.value(QStringLiteral("GesAnteil")).toDouble(), 400.0);
    EXPECT_EQ(l.value(QStringLiteral("EBEZ")).toString(), QStringLiteral("Wohnung 2"));
    EXPECT_EQ(l.value(QStringLiteral("OBEZ")).toString(), QStringLiteral("Lindenhof"));
    EXPECT_EQ(l.value(QStringLiteral("KABRECHNEN")).toInt(), 1);
    // With "only a share above zero" Dorn is left out of the list (and so out of the check).
    EXPECT_EQ(liste(RLDruckart::Abrechnung, 1, true), (QList<int>{200100, 200101, 200200}));

    // The certificate: only the owner of 31.12., dates unclipped, the unit's count not applied.
    bet->markieren(kHaus, kVon, kBis, RLDruckart::Bescheinigung);
    EXPECT_EQ(marke(200101), QStringLiteral("0|2013-01-01|2013-06-30"))
        << "only KABRECHNEN is reset for a holding that does not take part";
    EXPECT_EQ(marke(200100), QStringLiteral("1|2013-07-01|9999-12-31"));
    EXPECT_EQ(marke(200200), QStringLiteral("1|1900-01-01|9999-12-31"));
    EXPECT_EQ(liste(RLDruckart::Bescheinigung, 1), (QList<int>{200100, 200200, 200300}));
    // An ownership ending on the period's last day takes part, one ending the day before not.
    for (const auto& [ende, teil] : {std::pair{kBis, "1|"}, std::pair{kBis.addDays(-1), "0|"}}) {
        db().execute(QStringLiteral("update EIGENTUEMER set EZENDE = :E where ONR = 5 and KNR = 200300"), {{QStringLiteral("E"), ende}});
        bet->markieren(kHaus, kVon, kBis, RLDruckart::Bescheinigung);
        EXPECT_TRUE(marke(200300).startsWith(QString::fromLatin1(teil))) << marke(200300).toStdString();
    }
    db().execute(QStringLiteral("update EIGENTUEMER set EZENDE = null where ONR = 5 and KNR = 200300"));

    // Single statements: the check runs over all taking-part owners, printing over the chosen ones.
    bet->markieren(kHaus, kVon, kBis, RLDruckart::Einzeln);
    EXPECT_EQ(liste(RLDruckart::Einzeln, 1, false, {200200, 200101}), (QList<int>{200100, 200101, 200200, 200300}));
    bet->gewaehlteOeffnen();
    EXPECT_EQ(konten(), (QList<int>{200101, 200200}));
    EXPECT_FALSE(bet->ListenIBQuery.hasField(QStringLiteral("KABRECHNEN")));
}

TEST_F(BeteiligungTest, OutsideGermanyTheCurrentOwnersAndNoMarks)
{
    for (int land : {2, 3}) {
        EXPECT_EQ(liste(RLDruckart::Abrechnung, land), (QList<int>{200100, 200200, 200300})) << "former owners are never listed";
        EXPECT_EQ(liste(RLDruckart::Bescheinigung, land, true), (QList<int>{200100, 200200}));
        EXPECT_EQ(liste(RLDruckart::Einzeln, land, false, {200101}), (QList<int>{200101}));
        EXPECT_FALSE(bet->ListenIBQuery.hasField(QStringLiteral("KABRECHNEN")));
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from KONTEN where ONR = 5 and KABRECHNEN = 7")).toInt(), 4) << "no marks written";
}

// The check over two owners of whole units (2,400.00 due each) and the owners of unit 1.
class PruefungTest : public BeteiligungTest {
protected:
    std::unique_ptr<Ruecklagenpruefung> pr;
    QList<IstVorauszahlungen::Pruefung> gezeigt;
    bool antwort = true;

    void SetUp() override
    {
        BeteiligungTest::SetUp();
        pr = std::make_unique<Ruecklagenpruefung>(db(), *Vars);
        pr->pruefDialog = [this](const IstVorauszahlungen::Pruefung& p) {
            gezeigt << p;
            return antwort;
        };
        Land = 1;
    }
    void TearDown() override
    {
        pr.reset();
        BeteiligungTest::TearDown();
    }
    bool pruefen()
    {
        gezeigt.clear();
        EXPECT_TRUE(abr->PositionLaden(pos1));
        bet->markieren(kHaus, kVon, kBis, RLDruckart::Abrechnung);
        liste(RLDruckart::Abrechnung, 1, true);
        return pr->pruefen(*abr, bet->ListenIBQuery);
    }
    // Unit 3 has no share and stays out; the former owner of unit 1 owes nothing.
    void faellig(double berg = 0)
    {
        if (berg != 0)
            sollstellung(200100, 110, berg);
        sollstellung(200200, 110, 2400);
    }
    int restzufuehrungen() { return anzahl(QStringLiteral("BUCHUNG where TEXT = 'Restzuführung'")); }
    double restzufuehrung() { return value(QStringLiteral("select BETRAG from BUCHUNG where TEXT = 'Restzuführung'")).toDouble(); }
    QVariant mem(int knr, const char* feld)
    {
        for (int r = 0; r < pr->dxMemDataRL.recordCount(); ++r)
            if (pr->dxMemDataRL.value(r, QStringLiteral("KNR")).toInt() == knr)
                return pr->dxMemDataRL.value(r, QString::fromLatin1(feld));
        return {};
    }
    QString eigentuemer(int knr)
    {
        return value(QStringLiteral("select IST_RL_POS || '|' || SOLL_RL_POS from EIGENTUEMER where ONR = 5 and KNR = :K"),
                     {{QStringLiteral("K"), knr}})
            .toString();
    }
    void zugefuehrt(double betrag) { buchung(kHaus, 30000, kHaus, 840, betrag, QDate(2013, 3, 31), QStringLiteral("Zuführung")); }
};

TEST_F(PruefungTest, AllPaidAndAllocatedNeedsNoDialog)
{
    faellig(2400);
    zahlung(200100, 110, 2400);
    zahlung(200200, 110, 2400);
    zugefuehrt(4800);
    db().commitRetaining();
    EXPECT_TRUE(pruefen());
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_EQ(restzufuehrungen(), 0);
    EXPECT_EQ(pos("ZUF_SOLL"), 4800.0);
    EXPECT_EQ(pos("ENDSTAND_SOLL"), 4800.0);
    EXPECT_EQ(pr->dxMemDataRL.recordCount(), 3);
    EXPECT_EQ(mem(200200, "RLIST").toDouble(), 2400.0);
    EXPECT_EQ(mem(200200, "TAGE").toInt(), 365);
    EXPECT_EQ(mem(200100, "IHRABRTAGE").toInt(), 184);
    EXPECT_EQ(mem(200100, "EZBEGINN").toDate(), QDate(2013, 7, 1));
    EXPECT_EQ(mem(200100, "EZENDE").toDate(), kBis);
    EXPECT_EQ(eigentuemer(200200), QStringLiteral("2400.00|2400.00"));
}

TEST_F(PruefungTest, AShortfallIsBookedAsRestSupplyOnceAndCorrectedLater)
{
    // Berg paid 100.00 too little, Cramer 100.00 too much: the overpayment covers nothing.
    faellig(2400);
    zahlung(200100, 110, 2300);
    zahlung(200200, 110, 2500);
    zugefuehrt(4800);
    db().commitRetaining();
    EXPECT_TRUE(pruefen());
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt.first().kontoText, QStringLiteral("30000"));
    EXPECT_DOUBLE_EQ(gezeigt.first().soll, 4800);
    EXPECT_DOUBLE_EQ(gezeigt.first().gebucht, 4800);
    EXPECT_DOUBLE_EQ(gezeigt.first().bezahlt, 4700);
    EXPECT_DOUBLE_EQ(pr->ergebnis().fehlbetrag, 100);
    EXPECT_EQ(restzufuehrungen(), 1);
    EXPECT_DOUBLE_EQ(restzufuehrung(), -100);
    EXPECT_EQ(pos("ZUF"), 4700.0);
    EXPECT_EQ(pos("ENDSTAND"), 4700.0);
    EXPECT_EQ(mem(200100, "SUMDIFF").toDouble(), 100.0);

    // A second run finds nothing.
    EXPECT_TRUE(pruefen());
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_EQ(restzufuehrungen(), 1);

    // Berg pays half the rest: the same posting is corrected, ZUF and ENDSTAND move with it.
    zahlung(200100, 110, 50, QDate(2013, 12, 15));
    db().commitRetaining();
    EXPECT_TRUE(pruefen());
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_DOUBLE_EQ(gezeigt.first().differenz(), 50);
    EXPECT_EQ(restzufuehrungen(), 1);
    EXPECT_DOUBLE_EQ(restzufuehrung(), -50);
    EXPECT_EQ(pos("ZUF"), 4750.0);
    EXPECT_EQ(pos("ENDSTAND"), 4750.0);

    // Cancelled: nothing is booked and printing stops.
    zahlung(200200, 110, 1, QDate(2013, 12, 16));
    zugefuehrt(1);
    db().commitRetaining();
    antwort = false;
    EXPECT_FALSE(pruefen());
    EXPECT_EQ(gezeigt.size(), 1);
    EXPECT_DOUBLE_EQ(restzufuehrung(), -50);
}

TEST_F(PruefungTest, SmallDifferencesKeyTotalZeroAndTheUnitsSums)
{
    // Within 0.009 no difference counts.
    IstVorauszahlungen::Pruefung p;
    p.bezahlt = 4800.004;
    p.gebucht = 4800;
    EXPECT_FALSE(p.weichtAb());
    p.bezahlt = 4800.01;
    EXPECT_TRUE(p.weichtAb());

    // Unit 1 changed hands: Acker owed and paid 1,200.00, Berg owed 1,200.00 and paid 1,000.00.
    sollstellung(200101, 110, 1200, QDate(2013, 1, 1));
    sollstellung(200100, 110, 1200, QDate(2013, 7, 1));
    sollstellung(200200, 110, 2400);
    zahlung(200101, 110, 1200, QDate(2013, 3, 1));
    zahlung(200100, 110, 1000, QDate(2013, 8, 1));
    zahlung(200200, 110, 2400);
    zugefuehrt(4600);
    db().execute(QStringLiteral("update OBJEKTE set GA50 = 0 where ONR = 5"));
    db().commitRetaining();
    EXPECT_TRUE(pruefen());
    EXPECT_TRUE(gezeigt.isEmpty());
    for (int knr : {200100, 200101}) {
        EXPECT_EQ(mem(knr, "SUMDIFF").toDouble(), 200.0) << knr;
        EXPECT_EQ(mem(knr, "SUMSOLL").toDouble(), 2400.0) << knr;
        EXPECT_EQ(mem(knr, "SUMIST").toDouble(), 2200.0) << knr;
    }
    EXPECT_EQ(mem(200200, "SUMSOLL").toDouble(), 2400.0);
    // A key total of 0: the owners' due figure is 0, the check's due advances stay.
    EXPECT_EQ(mem(200100, "RLSOLL").toDouble(), 1200.0);
    EXPECT_EQ(eigentuemer(200100), QStringLiteral("1000.00|0.00"));
}

TEST_F(PruefungTest, AfterTheReserveCheckTheHouseMoneySettlementBooksNoFurtherRestSupply)
{
    faellig(2400);
    zahlung(200100, 110, 2300);
    zahlung(200200, 110, 2500);
    zugefuehrt(4500);
    db().commitRetaining();
    EXPECT_TRUE(pruefen());
    EXPECT_DOUBLE_EQ(restzufuehrung(), 200);

    Vars->AbrAuswArt = 3;
    IstVorauszahlungen vz(db(), *Vars);
    bool gefragt = false;
    vz.pruefDialog = [&](const IstVorauszahlungen::Pruefung&) { return gefragt = true; };
    vz.oeffnen();
    EXPECT_TRUE(vz.LoadIstVorauszahlungen(true, kVon, kBis));
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(restzufuehrungen(), 1);

    // And the other way round: the settlement's rest supply leaves nothing to this check.
    zahlung(200100, 110, 100, QDate(2013, 12, 15));
    db().commitRetaining();
    EXPECT_TRUE(vz.LoadIstVorauszahlungen(true, kVon, kBis)) << "the check books the difference and the run goes on";
    EXPECT_TRUE(gefragt);
    EXPECT_DOUBLE_EQ(restzufuehrung(), 300);
    EXPECT_TRUE(pruefen());
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_EQ(pos("ZUF"), 4800.0);
}

// The certificate's expressions and the report types by print mode and country.
TEST(Ruecklagendruck, ExpressionsAndReportTypes)
{
    using A = std::array<bool, 6>;
    EXPECT_EQ(Ruecklagendruck::expr1(A{true, false, true, false, false, false}), QStringLiteral("(RueckPosIBDataSet.POS1 + RueckPosIBDataSet.POS3)"));
    EXPECT_EQ(Ruecklagendruck::expr1(A{false, true, false, false, true, false}), QStringLiteral("( RueckPosIBDataSet.POS2 + RueckPosIBDataSet.POS5)"));
    EXPECT_EQ(Ruecklagendruck::expr2(A{true, false, false, false, false, false}),
              QStringLiteral("(STRTONUM(FORMATNUMERIC('0.00', RueckPosIBDataSet.POS1 * (ListenIBQuery.ANTEIL / ListenIBQuery.GesAnteil))))"));
    EXPECT_TRUE(Ruecklagendruck::expr1(A{}).isEmpty());
    const struct {
        RLDruckart art;
        int land;
        const char* typ;
    } faelle[] = {{RLDruckart::Abrechnung, 1, "TRueckLBGHNEUDlg"},   {RLDruckart::Abrechnung, 2, "TRueckLDlg"},
                  {RLDruckart::Einzeln, 1, "TEinzRueckLBGHNEUDlg"},  {RLDruckart::Einzeln, 3, "TEinzRueckLDlg"},
                  {RLDruckart::Bescheinigung, 1, "TEinzRueckLBeschDlg"}, {RLDruckart::Bescheinigung, 2, "TEinzRueckLBeschDlg"}};
    for (const auto& f : faelle)
        EXPECT_EQ(Ruecklagendruck::berichtTyp(f.art, f.land), QString::fromLatin1(f.typ)) << f.typ;
    const Ruecklagendruck::Texte t = Ruecklagendruck::texte(RLDruckart::Abrechnung, QStringLiteral("Rücklagen"), QStringLiteral("005 Lindenhof"),
                                                           kVon, kBis, QDate(2014, 2, 15));
    EXPECT_EQ(t.erg1, QStringLiteral("Rücklagen 005 Lindenhof"));
    EXPECT_EQ(t.erg2, QStringLiteral("Abrechnung per 15.02.2014"));
    EXPECT_EQ(t.zeitraum, QStringLiteral("Abrechnungszeitraum 01.01.2013 bis 31.12.2013"));
    EXPECT_EQ(t.titel, QStringLiteral("Rücklagen 005 Lindenhof"));
}

// Components of allocations and withdrawals print only with amounts of a whole unit or more.
TEST(Ruecklagendruck, AllocationAndWithdrawalComponentsLeaveAnEmptyPosition)
{
    const struct {
        double zufSoll, zuf, entn;
        bool zuf1, ent1;
    } faelle[] = {{0, 0, 0, false, false}, {0.49, -0.4, -0.49, false, false}, {0, 0.5, 0, true, false}, {100, 0, -3, true, true}};
    for (const auto& f : faelle) {
        report::ReportLayout l;
        report::ReportBand b;
        for (const char* n : {"ZUF1", "ZUF5", "ENT1", "ENT5", "ANDERE"}) {
            report::ReportElement e;
            e.name = QString::fromLatin1(n);
            b.elements.push_back(e);
        }
        l.bands.push_back(b);
        Ruecklagendruck::layoutAnpassen(l, f.zufSoll, f.zuf, f.entn);
        EXPECT_EQ(l.element(QStringLiteral("ZUF1"))->visible, f.zuf1) << f.zuf;
        EXPECT_EQ(l.element(QStringLiteral("ZUF5"))->visible, f.zuf1) << f.zuf;
        EXPECT_EQ(l.element(QStringLiteral("ENT5"))->visible, f.ent1) << f.entn;
        EXPECT_TRUE(l.element(QStringLiteral("ANDERE"))->visible);
    }
}

// The file names of single statements filed as evidence.
TEST(Ruecklagendruck, EvidenceFileNames)
{
    const QDateTime jetzt(QDate(2024, 5, 17), QTime(14, 32));
    QTemporaryDir dir;
    EXPECT_EQ(Ruecklagendruck::einzelnachweisDatei(dir.path(), QStringLiteral("E.001.00"), QStringLiteral("Meier, Anna"), jetzt),
              dir.filePath(QStringLiteral("Einzel-Rücklagenabrechnung_E00100_Meier,Anna__erstellt_am_24-05-17_1432.pdf")));
    EXPECT_EQ(Ruecklagendruck::DateinameBereinigen(QStringLiteral("Haus A/B: Müller")), QStringLiteral("HausABMüller"));
    EXPECT_EQ(Ruecklagendruck::einzelnachweisBetreff(QStringLiteral("E.002.00"), QStringLiteral("Haus A/B: Müller")),
              QStringLiteral("Einzel-Rücklagenabrechnung E.002.00 Haus A/B: Müller"));
    // A second statement in the same minute gets a file of its own.
    const QString erster = Ruecklagendruck::einzelnachweisDatei(dir.path(), QStringLiteral("E.001.00"), QStringLiteral("Meier, Anna"), jetzt);
    QFile f(erster);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(Ruecklagendruck::einzelnachweisDatei(dir.path(), QStringLiteral("E.001.00"), QStringLiteral("Meier, Anna"), jetzt)
                    .endsWith(QStringLiteral("_1432_2.pdf")));
}

}
}
