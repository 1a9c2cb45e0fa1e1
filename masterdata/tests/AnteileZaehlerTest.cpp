// Shares of a unit, meter readings and the turn of the year: which keys get a
// row, typed shares and the house totals, checks and shares of the meters, the
// entry mode, carry-forward, clearing at move-out, snapshots and the new fiscal year.
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/Anteile.h"
#include "masterdata/Einheiten.h"
#include "masterdata/NeuesWirtschaftsjahr.h"
#include "masterdata/Zaehlerstaende.h"
#include "masterdata/tests/HausFixture.h"

namespace domv {
namespace {

namespace Z = Zaehlerstaende;
namespace NW = NeuesWirtschaftsjahr;

class AnteileZaehler : public test::HausBasis {
protected:
    static constexpr int kMieter = 100100, kEigentuemer = 200100, kMieter2 = 100200, kFrueher = 100101;
    void SetUp() override
    {
        HausBasis::SetUp();
        haus(1, 2);
        haus(2, 0);
        Einheiten::anlegen(db(), 1, 1);
        Einheiten::anlegen(db(), 1, 2);
        Einheiten::anlegen(db(), 2, 1);
        Vars->AktONR = 1;
    }
    void zaehler(int knr, int n, double anf, double ende, int onr = 1)
    {
        db().execute(QStringLiteral("update or insert into WZAEHLER (ONR, KNR, ZANF%1, ZENDE%1) values (:O, :K, :A, :E) matching (ONR, KNR)").arg(n),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("A"), anf}, {QStringLiteral("E"), ende}});
    }
    QPair<double, double> stand(int knr, int n, int onr = 1)
    {
        Query q(db(), QStringLiteral("select ZANF%1, ZENDE%1 from WZAEHLER where ONR=:O and KNR=:K").arg(n));
        q.bind({{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}});
        q.exec();
        EXPECT_TRUE(q.next());
        return {q.value(0).toDouble(), q.value(1).toDouble()};
    }
    double ga(int nr, int onr = 1) { return Anteile::hausSumme(db(), onr, nr); }
    void personenEnde(int knr, const QDate& ende)
    {
        db().execute(knr < 200000 ? QStringLiteral("update BEWOHNER set VENDE=:D where ONR=1 and KNR=:K")
                                  : QStringLiteral("update EIGENTUEMER set EZENDE=:D where ONR=1 and KNR=:K"),
                     {{QStringLiteral("D"), ende}, {QStringLiteral("K"), knr}});
    }
    void frueherer()
    {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, :K, 'Alt', 0, 0, 0)"),
                     {{QStringLiteral("K"), kFrueher}});
        zaehler(kFrueher, 1, 100, 130);
    }
};

TEST_F(AnteileZaehler, OnlyKeysInUseGetARowAndPersonCountKeysNone)
{
    Anteile::Schluesseltabelle t{};
    auto key = [&](int nr, int art, bool verwendet = true) {
        t[size_t(nr)].Nr = nr;
        t[size_t(nr)].Art = art;
        t[size_t(nr)].Verwendet = verwendet;
    };
    key(1, 1);
    key(2, 2);
    key(3, 1, false); // no account uses it
    key(5, 4);
    key(48, 2);
    key(49, 2);
    key(51, 2);
    key(60, 4);
    key(98, 3);
    key(99, 1);
    EXPECT_EQ(Anteile::zeilen(t, true, false), (QList<int>{1}));
    EXPECT_EQ(Anteile::zeilen(t, true, true), (QList<int>{5}));
    EXPECT_EQ(Anteile::zeilen(t, false, false), (QList<int>{98, 99}));
    EXPECT_EQ(Anteile::zeilen(t, false, true), (QList<int>{60}));
    key(2, 1); // an area key 2 is no person count
    EXPECT_EQ(Anteile::zeilen(t, true, false), (QList<int>{1, 2}));
}

TEST_F(AnteileZaehler, TypedSharesAndTheirDisplay)
{
    const struct {
        const char* text;
        std::optional<double> wert;
    } faelle[] = {{"12,5", 12.5}, {" 7 ", 7.0}, {"-3,25", -3.25}, {",5", 0.5}, {"0", 0.0},
                  {"12.5", std::nullopt}, {"1.000,5", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt}, {"1,2,3", std::nullopt}};
    for (const auto& f : faelle)
        EXPECT_EQ(Anteile::zahlLesen(QString::fromUtf8(f.text)), f.wert) << f.text;
    EXPECT_EQ(Anteile::zahlText(0), QStringLiteral("     0,0000"));
    EXPECT_EQ(Anteile::zahlText(12.5), QStringLiteral("    12,5000"));
    EXPECT_EQ(Anteile::zahlText(123456.78), QStringLiteral("123456,7800"));
    EXPECT_EQ(Anteile::nrText(2), QStringLiteral("02"));
    EXPECT_EQ(Anteile::zaehlerListe(5), QStringLiteral("Z1+Z3"));
    EXPECT_EQ(Anteile::keineZahl(QStringLiteral("12.5")),
              QStringLiteral("12.5 ist keine gültige Zahl. Bitte Zahl in der Form \"123,45\" eingeben."));
}

TEST_F(AnteileZaehler, AShareMovesTheHouseTotalByItsDifference)
{
    db().execute(QStringLiteral("update ANTEILE set S5=10 where ONR=1 and KNR=:K"), {{QStringLiteral("K"), kMieter}});
    db().execute(QStringLiteral("update OBJEKTE set GA5=100 where ONR=1"));
    EXPECT_DOUBLE_EQ(Anteile::setzen(db(), 1, kMieter, 5, 12.5), 102.5);
    EXPECT_DOUBLE_EQ(Vars->Schluessel[5].Gesamt, 102.5);
    // Another workstation's entry in between stays counted.
    db().execute(QStringLiteral("update OBJEKTE set GA5=GA5+7 where ONR=1"));
    EXPECT_DOUBLE_EQ(Anteile::setzen(db(), 1, kMieter, 5, 2.5), 99.5);
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, kMieter, 5), 2.5);
    EXPECT_DOUBLE_EQ(ga(5, 2), 0.0);
    // An account without a share row gets one.
    db().execute(QStringLiteral("delete from ANTEILE where ONR=1 and KNR=:K"), {{QStringLiteral("K"), kMieter2}});
    EXPECT_DOUBLE_EQ(Anteile::setzen(db(), 1, kMieter2, 5, 1), 100.5);
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, kMieter2, 5), 1.0);
}

TEST_F(AnteileZaehler, ChecksAndConsumptionOfAMeter)
{
    const struct {
        bool anfEnde;
        double anf, ende;
        Z::Pruefung ergebnis;
    } faelle[] = {{true, 100, 120.5, Z::Pruefung::Ok}, {true, 500, 0, Z::Pruefung::Ok}, {true, 100, 100, Z::Pruefung::Ok},
                  {true, 100, 99, Z::Pruefung::EndeKleiner}, {false, 0, 0, Z::Pruefung::Ok}, {false, 0, -0.5, Z::Pruefung::VerbrauchNegativ},
                  {false, 500, 20, Z::Pruefung::Ok}};
    for (const auto& f : faelle)
        EXPECT_EQ(Z::pruefen(f.anfEnde, f.anf, f.ende), f.ergebnis) << f.anf << " " << f.ende;
    EXPECT_EQ(Z::verbrauchText(100, 120.5), QStringLiteral("20,50"));
    EXPECT_EQ(Z::verbrauchText(500, 0), QString());
    EXPECT_EQ(Z::verbrauchText(0, 1234.5), QStringLiteral("1.234,50"));
}

TEST_F(AnteileZaehler, MeterKeysSumThePositiveDifferencesOfTheirMeters)
{
    Anteile::Schluesseltabelle t{};
    t[5].ZSumme = 1 | 4; // meters 1 and 3
    t[6].ZSumme = 4;     // meter 3
    t[7].ZSumme = 2;     // meter 2
    db().execute(QStringLiteral("update OBJEKTE set GA5=10, GA6=0, GA7=0 where ONR=1"));
    Z::Werte w = Z::lesen(db(), 1, kMieter);
    w.anf[3] = 100;
    w.ende[3] = 120.5;
    w.anf[1] = 500; // not read yet
    w.ende[1] = 0;
    Z::anteileBerechnen(db(), w, {5, 6, 7}, t);
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, kMieter, 5), 20.5);
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, kMieter, 6), 20.5);
    EXPECT_DOUBLE_EQ(Anteile::anteil(db(), 1, kMieter, 7), 0.0);
    EXPECT_DOUBLE_EQ(ga(5), 30.5);
    EXPECT_DOUBLE_EQ(ga(6), 20.5);
}

TEST_F(AnteileZaehler, AMissingMeterRowIsMadeAndARowIsWrittenBack)
{
    db().execute(QStringLiteral("delete from WZAEHLER where ONR=1 and KNR=:K"), {{QStringLiteral("K"), kMieter}});
    Z::Werte w = Z::lesen(db(), 1, kMieter);
    EXPECT_DOUBLE_EQ(w.umrech[16], 1.0);
    w.ende[16] = 3.5;
    w.dende[16] = QDate(2011, 12, 31);
    Z::schreiben(db(), w);
    EXPECT_EQ(stand(kMieter, 16), (QPair<double, double>{0, 3.5}));
    EXPECT_EQ(value(QStringLiteral("select ZDENDE16 from WZAEHLER where ONR=1 and KNR=100100")).toDate(), QDate(2011, 12, 31));
}

TEST_F(AnteileZaehler, ReadingDatesFollowThePeriodOfEachMeter)
{
    db().execute(QStringLiteral("update OBJEKTE set BKVON='2011-01-01', BKBIS='2011-12-31', HKVON='2011-07-01', HKBIS='2012-06-30', "
                                "ZAEHLBK1='J', ZAEHLBK2='N' where ONR=1"));
    db().execute(QStringLiteral("update BEWOHNER set VBEGINN='2011-03-15', VENDE=null where ONR=1 and KNR=100100"));
    Z::Werte w = Z::lesen(db(), 1, kMieter);
    Z::ablesedatenSetzen(w, Z::perioden(db(), 1, kMieter));
    EXPECT_EQ(w.danf[1], QDate(2011, 3, 15)); // moved in after BKVON
    EXPECT_EQ(w.dende[1], QDate(2011, 12, 31));
    EXPECT_EQ(w.danf[2], QDate(2011, 7, 1));
    EXPECT_EQ(w.dende[2], QDate(2012, 6, 30));
}

TEST_F(AnteileZaehler, ConsumptionEntryRewritesEveryRowOfTheHouse)
{
    zaehler(kMieter, 1, 500, 0);
    zaehler(kMieter2, 1, 100, 130);
    zaehler(kEigentuemer, 2, 10, 12);
    zaehler(100100, 1, 7, 9, 2); // another house
    Z::aufVerbrauchUmstellen(db(), 1);
    EXPECT_EQ(stand(kMieter, 1), (QPair<double, double>{0, 0}));
    EXPECT_EQ(stand(kMieter2, 1), (QPair<double, double>{0, 30}));
    EXPECT_EQ(stand(kEigentuemer, 2), (QPair<double, double>{0, 2}));
    EXPECT_EQ(stand(100100, 1, 2), (QPair<double, double>{7, 9}));
}

TEST_F(AnteileZaehler, CarryForward)
{
    frueherer();
    const struct {
        bool anfEnde;
        double anf, ende, neuAnf, neuEnde;
    } faelle[] = {{true, 100, 0, 100, 0}, {true, 100, 130, 130, 0}, {true, 100, 100, 100, 100}, {false, 0, 25, 0, 0}};
    for (const auto& f : faelle) {
        zaehler(kMieter, 4, f.anf, f.ende);
        zaehler(kEigentuemer, 4, f.anf, f.ende);
        Z::ZaehlerstaendeVortragen(db(), 1, f.anfEnde);
        EXPECT_EQ(stand(kMieter, 4), (QPair<double, double>{f.neuAnf, f.neuEnde})) << f.anf << "/" << f.ende;
        EXPECT_EQ(stand(kEigentuemer, 4), (QPair<double, double>{f.neuAnf, f.neuEnde})) << f.anf << "/" << f.ende;
    }
    EXPECT_EQ(stand(kFrueher, 1), (QPair<double, double>{100, 130}));
}

TEST_F(AnteileZaehler, ReadingsOfPartiesWhoLeftBeforeTheCutOffAreCleared)
{
    const QDate stichtag(2012, 1, 1);
    for (int knr : {kMieter, kMieter2, kEigentuemer})
        for (int n = 1; n <= 16; ++n)
            zaehler(knr, n, n, n + 10);
    personenEnde(kMieter, stichtag.addDays(-1));
    personenEnde(kMieter2, stichtag);
    personenEnde(kEigentuemer, stichtag.addDays(-1));
    Z::MeterAtMoveOut(db(), 1, stichtag);
    EXPECT_EQ(stand(kEigentuemer, 16), (QPair<double, double>{0, 0}));
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(stand(kMieter, n), (QPair<double, double>{0, 0}));
        EXPECT_EQ(stand(kMieter2, n), (QPair<double, double>{double(n), double(n + 10)}));
    }
}

TEST_F(AnteileZaehler, SnapshotsKeepEachSidesHalfAndRepeatUnderOneName)
{
    db().execute(QStringLiteral("update ANTEILE set S1=11, S60=66, H1=1.5, ZF4=4 where ONR=1"));
    zaehler(kMieter, 3, 100, 130);
    Z::AnteileZaehlerstaendeSichern(db(), 1, QStringLiteral("Jahr 2011"));
    Z::AnteileZaehlerstaendeSichern(db(), 1, QStringLiteral("Jahr 2011"));
    const int anteile = count(QStringLiteral("select count(*) from ANTEILE where ONR=1"));
    const int zaehlerZeilen = count(QStringLiteral("select count(*) from WZAEHLER where ONR=1"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from ANTBACK where ONR=1 and BEZ='Jahr 2011'")), 2 * anteile);
    EXPECT_EQ(count(QStringLiteral("select count(*) from WZAEHLBA where ONR=1 and BEZ='Jahr 2011'")), 2 * zaehlerZeilen);
    const int idMieter = value(QStringLiteral("select ID from ANTEILE where ONR=1 and KNR=100100")).toInt();
    const int idEig = value(QStringLiteral("select ID from ANTEILE where ONR=1 and KNR=200100")).toInt();
    EXPECT_EQ(count(QStringLiteral("select count(*) from ANTBACK where ONR=1 and ID=:I and S1=11 and S60 is null and H1=1.5 and ZF4=4"),
                    {{QStringLiteral("I"), idMieter}}),
              2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ANTBACK where ONR=1 and ID=:I and S1 is null and S60=66"), {{QStringLiteral("I"), idEig}}),
              2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from WZAEHLBA where ONR=1 and KNR=100100 and ZANF3=100 and ZENDE3=130")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ANTBACK where ONR=2")), 0);
}

// Loading a snapshot: rows are found by ID, a column the snapshot left empty
// becomes 0, rows added after the save keep their values, readings come back.
TEST_F(AnteileZaehler, ALoadedSnapshotRestoresTheSavedRowsOnly)
{
    db().execute(QStringLiteral("update ANTEILE set S1=11, H1=1.5, ZF4=4 where ONR=1 and KNR < 200000"));
    db().execute(QStringLiteral("update ANTEILE set S60=66 where ONR=1 and KNR >= 200000"));
    zaehler(kMieter, 3, 100, 130);
    db().execute(QStringLiteral("update WZAEHLER set ZDANF3='2013-01-01', ZUMRECH3=2 where ONR=1 and KNR=100100"));
    const QString bez = Z::sicherungsName(1, QStringLiteral("Jahr 2013"));
    Z::AnteileZaehlerstaendeSichern(db(), 1, bez);

    // The new year: other shares and readings, and a unit added after the save.
    db().execute(QStringLiteral("update ANTEILE set S1=99, S55=5, H1=9, ZF4=8, S60=77 where ONR=1"));
    zaehler(kMieter, 3, 1, 2);
    db().execute(QStringLiteral("update WZAEHLER set ZDANF3=null, ZUMRECH3=1 where ONR=1 and KNR=100100"));
    Einheiten::anlegen(db(), 1, 3);
    db().execute(QStringLiteral("update ANTEILE set S1=42, S55=5 where ONR=1 and KNR=100300"));
    zaehler(100300, 3, 7, 8);

    Z::AnteileZaehlerstaendeLaden(db(), 1, bez);
    const struct {
        int knr;
        const char* spalte;
        double wert;
    } faelle[] = {{kMieter, "S1", 11},  {kMieter, "S55", 0},      {kMieter, "S60", 0}, {kMieter, "H1", 1.5}, {kMieter, "ZF4", 4},
                  {kEigentuemer, "S60", 66}, {kEigentuemer, "S1", 0}, {100300, "S1", 42}, {100300, "S55", 5}};
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(value(QStringLiteral("select %1 from ANTEILE where ONR=1 and KNR=:K").arg(QLatin1String(f.spalte)),
                               {{QStringLiteral("K"), f.knr}})
                             .toDouble(),
                         f.wert)
            << f.knr << " " << f.spalte;
    EXPECT_EQ(stand(kMieter, 3), (QPair<double, double>{100, 130}));
    EXPECT_EQ(value(QStringLiteral("select ZDANF3 from WZAEHLER where ONR=1 and KNR=100100")).toDate(), QDate(2013, 1, 1));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select ZUMRECH3 from WZAEHLER where ONR=1 and KNR=100100")).toDouble(), 2.0);
    EXPECT_EQ(stand(100300, 3), (QPair<double, double>{7, 8})) << "a meter row not in the snapshot keeps its readings";
}

// Names carry the house: two houses keep their "Jahr 2010" apart, a name of 25
// characters is stored, found and deleted whole, and a snapshot without share
// rows is not offered.
TEST_F(AnteileZaehler, SnapshotNamesKeepHousesApartAndStayWhole)
{
    EXPECT_EQ(Z::sicherungsName(12, QStringLiteral("Jahr 2013")), QStringLiteral("12 - Jahr 2013"));
    const QString lang = QStringLiteral("Wirtschaftsjahr 2013/2014");
    ASSERT_EQ(lang.size(), Z::kSicherungNameLaenge);
    for (int onr : {1, 2})
        Z::AnteileZaehlerstaendeSichern(db(), onr, Z::sicherungsName(onr, QStringLiteral("Jahr 2010")));
    Z::AnteileZaehlerstaendeSichern(db(), 1, Z::sicherungsName(1, lang));
    db().execute(QStringLiteral("insert into WZAEHLBA (BEZ, ONR, KNR, ID) values ('1 - Nur Zähler', 1, 100100, 1)"));
    EXPECT_EQ(Z::sicherungen(db(), 1), (QStringList{QStringLiteral("1 - Jahr 2010"), QStringLiteral("1 - Wirtschaftsjahr 2013/2014")}));
    EXPECT_EQ(Z::sicherungen(db(), 2), (QStringList{QStringLiteral("2 - Jahr 2010")}));
    EXPECT_TRUE(Z::sicherungVorhanden(db(), 1, QStringLiteral("1 - Wirtschaftsjahr 2013/2014")));
    EXPECT_FALSE(Z::sicherungVorhanden(db(), 1, QStringLiteral("2 - Jahr 2010")));

    Z::sicherungLoeschen(db(), 1, QStringLiteral("1 - Wirtschaftsjahr 2013/2014"));
    for (const char* t : {"ANTBACK", "WZAEHLBA"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where BEZ starting with '1 - Wirtschaftsjahr'").arg(QLatin1String(t))), 0) << t;
    Z::sicherungLoeschen(db(), 1, QStringLiteral("1 - Jahr 2010"));
    EXPECT_TRUE(Z::sicherungen(db(), 1).isEmpty());
    EXPECT_EQ(Z::sicherungen(db(), 2), (QStringList{QStringLiteral("2 - Jahr 2010")})) << "the other house's snapshot stays";
}

// A name saved again at the turn of the year: the new copy replaces the old one
// in the same unit of work, so that loading brings back what was saved last
// for every row, whatever other houses wrote in between.
TEST_F(AnteileZaehler, ANameSavedAgainLoadsTheLastSaveForEveryRow)
{
    for (int enr = 3; enr <= 10; ++enr)
        Einheiten::anlegen(db(), 1, enr);
    for (int enr = 2; enr <= 6; ++enr)
        Einheiten::anlegen(db(), 2, enr);
    QList<int> konten;
    {
        Query q(db(), QStringLiteral("select KNR from ANTEILE where ONR=1 order by KNR"));
        q.exec();
        while (q.next())
            konten << q.value(0).toInt();
    }
    ASSERT_GE(konten.size(), 20);
    auto werte = [this](int onr, double wert) {
        db().execute(QStringLiteral("update ANTEILE set S1 = :W + mod(KNR, 1000), S60 = :W + mod(KNR, 1000) where ONR = :O"),
                     {{QStringLiteral("W"), wert}, {QStringLiteral("O"), onr}});
        db().execute(QStringLiteral("update WZAEHLER set ZANF1 = :W, ZENDE1 = :W + 1 where ONR = :O"),
                     {{QStringLiteral("W"), wert}, {QStringLiteral("O"), onr}});
    };
    NW::Eingabe e;
    e.onr = 1;
    e.bkVon = QDate(2012, 1, 1);
    e.bkBis = QDate(2012, 12, 31);
    e.hkVon = e.bkVon;
    e.hkBis = e.bkBis;
    e.nullen = e.vortragen = false;
    e.name = QStringLiteral("X");
    auto speichern = [&](bool ueberschreiben) {
        e.ueberschreiben = ueberschreiben;
        UnitOfWork uow(db());
        NW::ausfuehren(db(), e);
        uow.commit();
    };
    // Other houses' snapshots before and between the two saves; one deleted
    // leaves room that the next rows may take.
    auto andere = [&](int jahr) {
        werte(2, jahr);
        Z::AnteileZaehlerstaendeSichern(db(), 2, Z::sicherungsName(2, QStringLiteral("Jahr %1").arg(jahr)));
        db().commitRetaining();
    };
    andere(2008);
    andere(2009);
    werte(1, 11);
    speichern(false);
    for (int jahr : {2008, 2009})
        Z::sicherungLoeschen(db(), 2, Z::sicherungsName(2, QStringLiteral("Jahr %1").arg(jahr)));
    db().commitRetaining();
    andere(2010);
    werte(1, 22);
    ASSERT_TRUE(Z::sicherungVorhanden(db(), 1, NW::sicherungsName(e)));
    speichern(true);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ANTBACK where ONR=1 and BEZ='X'")), konten.size()) << "one copy only";

    werte(1, 99);
    Z::AnteileZaehlerstaendeLaden(db(), 1, QStringLiteral("X"));
    for (int knr : konten) {
        const double erwartet = 22 + knr % 1000;
        const char* spalte = knr < 200000 ? "S1" : "S60";
        EXPECT_DOUBLE_EQ(value(QStringLiteral("select %1 from ANTEILE where ONR=1 and KNR=:K").arg(QLatin1String(spalte)), {{QStringLiteral("K"), knr}})
                             .toDouble(),
                         erwartet)
            << knr;
        EXPECT_EQ(stand(knr, 1), (QPair<double, double>{22, 23})) << knr;
    }
}

TEST_F(AnteileZaehler, FactorForAllOtherAccountsOfTheHouse)
{
    const struct {
        const char* text;
        std::optional<double> wert;
    } faelle[] = {{"1,5", 1.5}, {"0", std::nullopt}, {"-1", std::nullopt}, {"abc", std::nullopt}};
    for (const auto& f : faelle)
        EXPECT_EQ(Z::faktorLesen(QString::fromUtf8(f.text)), f.wert) << f.text;
    Z::faktorFuerAlle(db(), 1, kMieter, 3, 1.5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from WZAEHLER where ONR=1 and ZUMRECH3=1.5")),
              count(QStringLiteral("select count(*) from WZAEHLER where ONR=1")) - 1);
    EXPECT_NE(value(QStringLiteral("select ZUMRECH3 from WZAEHLER where ONR=1 and KNR=100100")).toDouble(), 1.5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from WZAEHLER where ONR=2 and ZUMRECH3=1.5")), 0);
}

TEST_F(AnteileZaehler, NewFiscalYearPrefillsAndChecks)
{
    EXPECT_EQ(NW::vorbelegung(QDate(2011, 1, 1)), QStringLiteral("01.01.2012"));
    EXPECT_EQ(NW::vorbelegung(QDate(2011, 12, 31)), QStringLiteral("31.12.2012"));
    EXPECT_EQ(NW::vorbelegung(QDate(2012, 2, 29)), QStringLiteral("29.02.2013"));
    EXPECT_FALSE(QDate::fromString(NW::vorbelegung(QDate(2012, 2, 29)), QStringLiteral("dd.MM.yyyy")).isValid());
    EXPECT_EQ(NW::vorbelegung(QDate()), QString());
    EXPECT_EQ(NW::speichername(QDate(2011, 1, 1)), QStringLiteral("Jahr 2011"));

    NW::Eingabe e;
    e.bkVon = QDate(2012, 1, 1);
    e.bkBis = QDate(2012, 12, 31);
    e.hkVon = QDate(2012, 1, 1);
    e.hkBis = QDate(2012, 12, 31);
    e.name = QStringLiteral("Jahr 2011");
    EXPECT_EQ(NW::pruefen(e).feld, NW::Feld::Keins);
    const struct {
        std::function<void(NW::Eingabe&)> aendern;
        NW::Feld feld;
        QString text;
    } faelle[] = {{[](NW::Eingabe& x) { x.bkVon = {}; }, NW::Feld::BkVon, NW::kMsgDatum},
                  {[](NW::Eingabe& x) { x.bkBis = {}; }, NW::Feld::BkBis, NW::kMsgDatum},
                  {[](NW::Eingabe& x) { x.bkBis = QDate(2011, 12, 31); }, NW::Feld::BkVon, NW::kMsgZeitraum},
                  {[](NW::Eingabe& x) { x.hkVon = {}; }, NW::Feld::HkVon, NW::kMsgDatum},
                  {[](NW::Eingabe& x) { x.hkBis = {}; }, NW::Feld::HkBis, NW::kMsgDatum},
                  {[](NW::Eingabe& x) { x.hkBis = QDate(2011, 1, 1); }, NW::Feld::HkVon, NW::kMsgZeitraum},
                  {[](NW::Eingabe& x) { x.name = QStringLiteral(" "); }, NW::Feld::Name, NW::kMsgText},
                  {[](NW::Eingabe& x) { x.name.clear(), x.sichern = false; }, NW::Feld::Keins, QString()},
                  {[](NW::Eingabe& x) { x.hkVon = {}, x.art = 1; }, NW::Feld::Keins, QString()}};
    for (const auto& f : faelle) {
        NW::Eingabe x = e;
        f.aendern(x);
        const NW::Fehler fehler = NW::pruefen(x);
        EXPECT_EQ(fehler.feld, f.feld);
        EXPECT_EQ(fehler.text, f.text);
    }
    NW::Eingabe weg = e;
    weg.art = 1;
    weg.hkVon = QDate(2000, 1, 1);
    NW::heizperiodeAngleichen(weg);
    EXPECT_EQ(weg.hkVon, e.bkVon);
    EXPECT_EQ(weg.hkBis, e.bkBis);
    EXPECT_EQ(NW::stichtag(e), e.bkVon);
}

TEST_F(AnteileZaehler, NewFiscalYearStepsAreOneUnitOfWork)
{
    db().execute(QStringLiteral("update OBJEKTE set BKVON='2011-01-01', BKBIS='2011-12-31', HKVON='2011-01-01', HKBIS='2011-12-31' where ONR=1"));
    zaehler(kMieter, 1, 100, 130);
    personenEnde(kMieter2, QDate(2011, 6, 30));
    zaehler(kMieter2, 1, 5, 8);
    db().commitRetaining();
    AktObjektArt = 2;
    NW::Eingabe e;
    e.onr = 1;
    e.art = 1;
    e.bkVon = QDate(2012, 1, 1);
    e.bkBis = QDate(2012, 12, 31);
    e.hkVon = QDate(1999, 1, 1);
    e.name = QStringLiteral("Jahr 2011");
    {
        // A failure after all steps (here: the unit left without commit) leaves everything as it was.
        UnitOfWork uow(db());
        EXPECT_TRUE(NW::ausfuehren(db(), e));
        dm->RepairKeys();
    }
    EXPECT_EQ(value(QStringLiteral("select BKVON from OBJEKTE where ONR=1")).toDate(), QDate(2011, 1, 1));
    EXPECT_EQ(count(QStringLiteral("select count(*) from ANTBACK")), 0);
    EXPECT_EQ(stand(kMieter, 1), (QPair<double, double>{100, 130}));
    EXPECT_EQ(stand(kMieter2, 1), (QPair<double, double>{5, 8}));
    {
        UnitOfWork uow(db());
        NW::ausfuehren(db(), e);
        uow.commit();
    }
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select HKVON from OBJEKTE where ONR=1")).toDate(), QDate(2012, 1, 1)); // owners' association
    EXPECT_EQ(stand(kMieter, 1), (QPair<double, double>{130, 0}));
    EXPECT_EQ(stand(kMieter2, 1), (QPair<double, double>{0, 0}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from WZAEHLBA where KNR=100100 and ZANF1=100 and ZENDE1=130")), 1);

    // All options off: only the periods.
    NW::Eingabe nur = e;
    nur.sichern = nur.nullen = nur.vortragen = false;
    nur.bkVon = QDate(2013, 1, 1);
    nur.bkBis = QDate(2013, 12, 31);
    EXPECT_FALSE(NW::ausfuehren(db(), nur));
    EXPECT_EQ(value(QStringLiteral("select BKBIS from OBJEKTE where ONR=1")).toDate(), QDate(2013, 12, 31));
    EXPECT_EQ(count(QStringLiteral("select count(*) from ANTBACK")), count(QStringLiteral("select count(*) from ANTEILE where ONR=1")));
    EXPECT_EQ(stand(kMieter, 1), (QPair<double, double>{130, 0}));
}

}
}
