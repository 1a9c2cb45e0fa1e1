// The settlement computation of a whole house: every person's cost shares,
// advances, result and new advances against figures computed here on their own.
#include "core/HauptfensterDienste.h"
#include "core/Money.h"
#include "settlements/Abrechnungsauswahl.h"
#include "settlements/Kostendetail.h"
#include "settlements/tests/Abrechnungshaus.h"

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace domv::test {
namespace {

// Whole cents of an amount, halves away from zero.
long long cent(long double x) { return std::llround(x * 100); }

class AbrechnungsberechnungTest : public AbrechnungshausTest {
protected:
    // The key totals of the house, counted here from the fixture itself.
    long double flaecheGesamt() const
    {
        long double s = 0;
        for (const Person& p : personen)
            if (p.knr % 100 == 0)
                s += p.flaeche;
        return s;
    }
    static int tage(const QDate& von, const QDate& bis) { return int(von.daysTo(bis)) + 1; }
    long double personenTage(const Person& p) const
    {
        long double s = 0;
        for (int i = 0; i < p.personen.size(); ++i) {
            const QDate ab = std::max(p.personen[i].first, p.von);
            const QDate bis = i + 1 < p.personen.size() ? p.personen[i + 1].first.addDays(-1) : p.bis;
            if (bis >= ab)
                s += p.personen[i].second * tage(ab, bis);
        }
        return s;
    }
    long double wasser(const Person& p) const { return (p.wasserEnde - p.wasserAnf) * p.wasserFaktor; }
    long double waerme(const Person& p) const { return p.waermeEnde - p.waermeAnf; }
    long double summe(long double (AbrechnungsberechnungTest::*f)(const Person&) const) const
    {
        long double s = 0;
        for (const Person& p : personen)
            s += (this->*f)(p);
        return s;
    }
    long double tageAnteil(const Person& p) const { return tage(p.von, p.bis); }

    // The person's share of one key part of an account, in cents.
    long long anteil(const Person& p, int key, long long teilCent)
    {
        long double s = 0, t = 0;
        switch (key) {
        case kFlaeche:
            s = p.flaeche * tage(p.von, p.bis) / 365.0L;
            t = flaecheGesamt();
            break;
        case kPersonen:
            s = personenTage(p);
            t = summe(&AbrechnungsberechnungTest::personenTage);
            break;
        case kTage:
            s = tage(p.von, p.bis);
            t = summe(&AbrechnungsberechnungTest::tageAnteil);
            break;
        case kWasser:
            s = wasser(p);
            t = summe(&AbrechnungsberechnungTest::wasser);
            break;
        case kWaerme:
            s = waerme(p);
            t = summe(&AbrechnungsberechnungTest::waerme);
            break;
        }
        return t == 0 ? 0 : cent(teilCent / 100.0L * s / t);
    }
    // The amount of an account to allocate: income negative, the posting marked
    // not to be allocated and the one of 2014 left out.
    long long betragCent(const Kostenkonto& k) { return k.klasse == 19 ? -cent(k.betrag) : cent(k.betrag); }

    struct Erwartet {
        long long bkAnt = 0, hkAnt = 0, bkVZ = 0, hkVZ = 0;
        std::map<int, long long> konto; // per cost account
    };
    Erwartet erwartet(const Person& p)
    {
        Erwartet e;
        for (const Kostenkonto& k : kostenkonten) {
            const long long gesamt = betragCent(k);
            long long a = 0;
            if (k.proz1 > 0)
                a += anteil(p, k.key1, cent(gesamt / 100.0L * k.proz1 / 10000));
            if (k.proz2 > 0)
                a += anteil(p, k.key2, cent(gesamt / 100.0L * k.proz2 / 10000));
            (k.kkst == 1 ? e.bkAnt : e.hkAnt) += a;
            e.konto[k.knr] = a;
        }
        for (int m = 1; m <= 12; ++m) {
            const QDate am(2013, m, 1);
            if (p.leerstand || am < p.von || am > p.bis || p.fehlendeMonate.contains(m))
                continue;
            e.bkVZ += cent(p.bkMonat);
            e.hkVZ += cent(p.hkMonat);
        }
        return e;
    }
    // The house becomes an owners' association with tenants, settled jointly (kind 3).
    void gemeinsamVorbereiten()
    {
        Abrechnungstabellen(db()).vorDemLaufLeeren(kHaus, kVon, kBis, 3);
        db().execute(QStringLiteral("update OBJEKTE set BSONST=2 where ONR=1"));
        aktuellesHaus(kHaus);
        db().execute(QStringLiteral("update KONTEN set KABRECHNEN=1, IHRABRVON=:V, IHRABRBIS=:B where ONR=1 and KNR>=200000"),
                     {{QStringLiteral("V"), kVon}, {QStringLiteral("B"), kBis}});
        db().execute(QStringLiteral("update KONTEN set KABRECHNEN=1 where ONR=1 and KABRECHNEN=2"));
        Vars->AbrAuswArt = 3;
        laufVorbereiten();
        parameter.PersonenArt = 9;
        parameter.HGBVZAddieren = true;
        parameter.EGuth = {QStringLiteral("Guthaben")};
        parameter.ENachz = {QStringLiteral("Nachzahlung")};
    }
    long long spalteCent(int knr, const char* spalte) { return cent(ergebnis(knr, QLatin1String(spalte)).toDouble()); }
};

TEST_F(AbrechnungsberechnungTest, EveryPersonsSharesAdvancesAndResultToTheCent)
{
    abrechnungshausAnlegen();
    laufVorbereiten();
    // The main window's status panel, as the shell installs it.
    QStringList status;
    hauptfensterDienste().statusTextSetzen = [&status](const QString& t) { status << t; };
    const bool gelaufen = berechnung->AbrechnungDurchfuehren(parameter);
    hauptfensterDienste().statusTextSetzen = {};
    ASSERT_TRUE(gelaufen);
    // The vacancy account of the fixture has no meter row: named, settled with consumption 0.
    ASSERT_EQ(berechnung->hinweise().size(), 1) << berechnung->hinweise().join(u'|').toStdString();
    EXPECT_TRUE(berechnung->hinweise()[0].startsWith(QStringLiteral("Ohne Zählerzeile: B.005.01 Leerstand"))) << berechnung->hinweise()[0].toStdString();

    ASSERT_EQ(wert(QStringLiteral("select count(*) from NKMASTER where ONR=1")).toInt(), personen.size());
    std::set<int> mitErgebnis;
    for (const Person& p : personen) {
        SCOPED_TRACE(p.name.toStdString());
        const Erwartet e = erwartet(p);
        for (const auto& [knr, a] : e.konto)
            EXPECT_EQ(cent(wert(QStringLiteral("select sum(KANTEIL) from NKDETAIL where ONR=1 and KNR=:P and KANRS=:K"),
                                {{QStringLiteral("P"), p.knr}, {QStringLiteral("K"), QString::number(knr)}})
                               .toDouble()),
                      a)
                << knr;
        EXPECT_EQ(spalteCent(p.knr, "BKANT"), e.bkAnt);
        EXPECT_EQ(spalteCent(p.knr, "HKANT"), e.hkAnt);
        EXPECT_EQ(spalteCent(p.knr, "BKVZ"), e.bkVZ);
        EXPECT_EQ(spalteCent(p.knr, "HKVZ"), e.hkVZ);
        const long long geserg = (e.bkVZ - e.bkAnt) + (e.hkVZ - e.hkAnt);
        EXPECT_EQ(spalteCent(p.knr, "GESERG"), geserg);
        EXPECT_EQ(spalteCent(p.knr, "BKNEUVZ"), cent(e.bkAnt / 100.0L / tage(p.von, p.bis) * 365 / 12));
        EXPECT_EQ(ergebnis(p.knr, QStringLiteral("ALT")).toString(), p.knr % 100 ? QStringLiteral("J") : QStringLiteral("N"));
        EXPECT_EQ(ergebnis(p.knr, QStringLiteral("IHRABRTAGE")).toInt(), tage(p.von, p.bis));
        if (geserg != 0)
            mitErgebnis.insert(p.knr);
        // the letter's closing lines follow the result
        EXPECT_EQ(ergebnis(p.knr, QStringLiteral("ABSCHL_ZEILE1")).toString(), geserg >= 0 ? parameter.BGuth[0] : parameter.BNachz[0]);
    }
    EXPECT_EQ(ergebnis(100200, QStringLiteral("BRIEF_ANREDE")).toString(), QStringLiteral("Sehr geehrte Frau Berg,"));
    EXPECT_EQ(ergebnis(100200, QStringLiteral("ORT_DATUM")).toString(), QStringLiteral("München, den 01.02.2014"));

    // Per cost account the persons' shares add up to the account, within half a cent per row.
    for (const Kostenkonto& k : kostenkonten) {
        SCOPED_TRACE(k.name.toStdString());
        const double summe = wert(QStringLiteral("select sum(KANTEIL) from NKDETAIL where ONR=1 and KANRS=:K"), {{QStringLiteral("K"), QString::number(k.knr)}})
                                 .toDouble();
        const int zeilen = wert(QStringLiteral("select count(*) from NKDETAIL where ONR=1 and KANRS=:K"), {{QStringLiteral("K"), QString::number(k.knr)}}).toInt();
        EXPECT_GT(zeilen, 0);
        EXPECT_LE(std::fabs(summe - betragCent(k) / 100.0), 0.005 * zeilen + 1e-9);
    }
    // The postings not to be allocated count in the total with them, not in the allocation.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select OPBETRAG from KONTEN where ONR=1 and KNR=4030")).toDouble(), 1500.00);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KGESAMTMITNUML from KONTEN where ONR=1 and KNR=4030")).toDouble(), 1700.00);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select OPBETRAG from KONTEN where ONR=1 and KNR=4040")).toDouble(), 876.54);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KGESAMTMITNUML from KONTEN where ONR=1 and KNR=4070")).toDouble(), 120.00);

    // Credits and arrears: exactly the persons with a result.
    std::set<int> gutna;
    Query q(db(), QStringLiteral("select KNR, GESERG, KOSTEN, VZ, STATUS from NKGUTNA where ONR=1"));
    q.exec();
    while (q.next()) {
        const int knr = q.value(0).toInt();
        gutna.insert(knr);
        EXPECT_EQ(cent(q.value(1).toDouble()), spalteCent(knr, "GESERG")) << knr;
        // A tenant's costs and advances: service charges and heating together.
        EXPECT_EQ(cent(q.value(2).toDouble()), spalteCent(knr, "BKANT") + spalteCent(knr, "HKANT")) << knr;
        EXPECT_EQ(cent(q.value(3).toDouble()), spalteCent(knr, "BKVZ") + spalteCent(knr, "HKVZ")) << knr;
        EXPECT_GT(spalteCent(knr, "HKVZ") + spalteCent(knr, "HKANT"), 0) << knr;
        EXPECT_EQ(q.value(4).toInt(), -1) << "paid advances";
    }
    EXPECT_EQ(gutna, mitErgebnis);
    // New advances: only the current persons, service charges and heating.
    std::set<int> anpass;
    Query a(db(), QStringLiteral("select KNR, ART, BETRAG, ABRVON, STATUS from NKANPASS where ONR=1"));
    a.exec();
    int zeilen = 0;
    while (a.next()) {
        ++zeilen;
        const int knr = a.value(0).toInt();
        anpass.insert(knr);
        EXPECT_EQ(cent(a.value(2).toDouble()), spalteCent(knr, a.value(1).toInt() == 1 ? "BKNEUVZ" : "HKNEUVZ"));
        EXPECT_EQ(a.value(3).toDate(), kVon);
        EXPECT_EQ(a.value(4).toString(), QStringLiteral("N"));
    }
    EXPECT_EQ(anpass, (std::set<int>{100100, 100200, 100300, 100400, 100500}));
    EXPECT_EQ(zeilen, 10);

    // Progress: the person being settled, and the panel hidden at the end.
    ASSERT_FALSE(status.isEmpty());
    const QString berg = QStringLiteral("Abrechnung wird erstellt: ") + TVars::KNRToStr(100200) + QStringLiteral(" Berg");
    EXPECT_TRUE(status.contains(berg)) << status.join(u'|').left(400).toStdString();
    EXPECT_EQ(status.last(), QString());
}

// The rent of the letter and the unit of the new advances come from the house's
// rows read once for the run: each person gets his own.
TEST_F(AbrechnungsberechnungTest, RentAndUnitOfEachPersonFromTheHousesRows)
{
    abrechnungshausAnlegen();
    db().execute(QStringLiteral("delete from VORAUSZ where ONR=1"));
    db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, KNR) values (1, 1, 'Kaltmiete', 10, 1, 60010)"));
    db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, KNR) values (2, 1, 'Garage', 10, 1, 60020)"));
    const std::tuple<int, int, double> stufen[] = {{100100, 1, 500}, {100100, 2, 50}, {100200, 1, 600}};
    for (const auto& [knr, pos, betrag] : stufen)
        db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) values (1, :K, :P, '2013-01-01', :B)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("P"), pos}, {QStringLiteral("B"), betrag}});
    Vars->LoadVZArten(kHaus, db());
    laufVorbereiten();
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));

    EXPECT_DOUBLE_EQ(ergebnis(100100, QStringLiteral("MIETE")).toDouble(), 550.0);
    const QString zwei = ergebnis(100100, QStringLiteral("MIETTEXT")).toString();
    EXPECT_TRUE(zwei.startsWith(QStringLiteral("Kaltmiete 500,00")) && zwei.contains(QStringLiteral("Garage 50,00"))) << zwei.toStdString();
    EXPECT_DOUBLE_EQ(ergebnis(100200, QStringLiteral("MIETE")).toDouble(), 600.0);
    EXPECT_EQ(ergebnis(100200, QStringLiteral("MIETTEXT")).toString().trimmed(), QStringLiteral("Kaltmiete")) << "one amount: only its name";
    EXPECT_DOUBLE_EQ(ergebnis(100400, QStringLiteral("MIETE")).toDouble(), 0.0);
    for (int e = 1; e <= 5; ++e)
        EXPECT_EQ(wert(QStringLiteral("select max(WOHNUNG) from NKANPASS where ONR=1 and KNR=:K"), {{QStringLiteral("K"), 100000 + e * 100}}).toString(),
                  QStringLiteral("Wohnung %1 Whg %1").arg(e));
}

TEST_F(AbrechnungsberechnungTest, RoundedToWholeEurosEveryNewAdvanceIsAWholeNumberNotBelow)
{
    abrechnungshausAnlegen();
    laufVorbereiten();
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    std::map<int, double> ungerundet;
    for (const Person& p : personen)
        ungerundet[p.knr] = ergebnis(p.knr, QStringLiteral("BKANT")).toDouble() / tage(p.von, p.bis) * 365 / 12;

    Abrechnungstabellen(db()).vorDemLaufLeeren(kHaus, kVon, kBis, 1);
    Personenanteile(db(), *Vars).RecalcPersonShares(2, 7, kVon, kBis);
    parameter.Runden = 1;
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    for (const Person& p : personen) {
        SCOPED_TRACE(p.name.toStdString());
        const double neu = ergebnis(p.knr, QStringLiteral("BKNEUVZ")).toDouble();
        EXPECT_EQ(neu, std::floor(neu));
        EXPECT_GE(neu, ungerundet[p.knr] - 1e-9);
        EXPECT_LT(neu, ungerundet[p.knr] + 1);
    }
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NKANPASS where ONR=1 and BETRAG <> cast(BETRAG as integer)")).toInt(), 0);
}

// A second run of the same computation takes the shares as they are then, not
// as the first run read them.
TEST_F(AbrechnungsberechnungTest, ASecondRunTakesTheSharesAsTheyAreThen)
{
    abrechnungshausAnlegen();
    laufVorbereiten();
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    const long long vorher = spalteCent(100200, "BKANT");
    const long long andere = spalteCent(100300, "BKANT");
    ASSERT_GT(vorher, 0);
    QStringList nullen;
    for (int n = 1; n <= 49; ++n)
        nullen << QStringLiteral("S%1 = 0").arg(n);
    db().execute(QStringLiteral("update ABRANTEILE set ") + nullen.join(QStringLiteral(", ")) + QStringLiteral(" where ONR=1 and KNR=100200"));
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    EXPECT_LT(spalteCent(100200, "BKANT"), vorher);
    EXPECT_EQ(spalteCent(100300, "BKANT"), andere) << "the key totals stay as summed before the run";
}

TEST_F(AbrechnungsberechnungTest, OnlyHeatingTakesOnlyTheHeatingAccounts)
{
    abrechnungshausAnlegen();
    laufVorbereiten();
    parameter.KostenArt = 2;
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NKDETAIL where ONR=1 and KKST <> 2")).toInt(), 0);
    EXPECT_GT(wert(QStringLiteral("select count(*) from NKDETAIL where ONR=1 and KKST = 2")).toInt(), 0);
    for (const Person& p : personen) {
        EXPECT_DOUBLE_EQ(ergebnis(p.knr, QStringLiteral("BKGES")).toDouble(), 0);
        EXPECT_DOUBLE_EQ(ergebnis(p.knr, QStringLiteral("BKANT")).toDouble(), 0);
        EXPECT_TRUE(ergebnis(p.knr, QStringLiteral("BKNEUVZ")).isNull());
    }
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NKANPASS where ONR=1 and ART=1")).toInt(), 0);
}

TEST_F(AbrechnungsberechnungTest, AFailingRunLeavesTheWorkTablesAsItFoundThem)
{
    abrechnungshausAnlegen();
    laufVorbereiten();
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    db().commitRetaining();
    const int vorher = wert(QStringLiteral("select count(*) from NKDETAIL where ONR=1")).toInt();
    const double bkAnt = ergebnis(100400, QStringLiteral("BKANT")).toDouble();
    // The server refuses the result row of the fourth unit's tenant.
    db().executeScript(QStringLiteral("CREATE EXCEPTION ERGEBNIS_GESPERRT 'Ergebniszeile gesperrt';\n"
                                      "SET TERM ^ ;\n"
                                      "CREATE TRIGGER NKMASTER_GESPERRT FOR NKMASTER BEFORE INSERT OR UPDATE AS BEGIN "
                                      "IF (NEW.KNR = 100400) THEN EXCEPTION ERGEBNIS_GESPERRT; END^\n"
                                      "SET TERM ; ^\n"));
    db().execute(QStringLiteral("delete from NKDETAIL where ONR=1"));
    db().execute(QStringLiteral("delete from NKMASTER where ONR=1"));
    db().commitRetaining();
    parameter.Runden = 10;
    try {
        berechnung->AbrechnungDurchfuehren(parameter);
        FAIL() << "the error must reach the caller";
    } catch (const std::exception& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("Ergebniszeile gesperrt")), -1) << e.what();
    }
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NKDETAIL where ONR=1")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NKMASTER where ONR=1")).toInt(), 0);
    EXPECT_GT(vorher, 0);
    EXPECT_NE(bkAnt, 0);
    // The advances of the previous run stay as they were (rounded to nothing).
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NKANPASS where ONR=1 and mod(BETRAG, 10) = 0 and BETRAG <> 0")).toInt(), 0);
}


// An owners' association with tenants settled together (kind 3): each owner's
// result takes the costs of his unit's tenants. Every posting counts there, also
// the one not to be allocated to tenants (200.00 on the per-day key: 40.00 a unit).
TEST_F(AbrechnungsberechnungTest, AJointSettlementAddsTheTenantsCostsToTheirOwner)
{
    abrechnungshausAnlegen();
    laufVorbereiten();
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    std::map<int, double> mieterKosten; // per unit, from the tenants' settlement
    for (const Person& p : personen)
        mieterKosten[p.enr] += ergebnis(p.knr, QStringLiteral("BKANT")).toDouble() + ergebnis(p.knr, QStringLiteral("HKANT")).toDouble();

    gemeinsamVorbereiten();
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));

    EXPECT_EQ(wert(QStringLiteral("select count(*) from NKMASTER where ONR=1 and KNR<200000")).toInt(), 0) << "no tenant results of their own";
    for (int e = 1; e <= 5; ++e) {
        SCOPED_TRACE(e);
        const int knr = 200000 + 100 * e;
        EXPECT_NEAR(ergebnis(knr, QStringLiteral("HAUSGANT")).toDouble(), mieterKosten[e] + 40.00, 0.005 * 2 * kostenkonten.size());
        long long vz = 0;
        for (const Person& p : personen)
            if (p.enr == e)
                vz += erwartet(p).bkVZ + erwartet(p).hkVZ;
        EXPECT_EQ(spalteCent(knr, "HAUSGVZ"), vz) << "the tenants' advances";
        EXPECT_EQ(spalteCent(knr, "HAUSGERG"), spalteCent(knr, "HAUSGVZ") - spalteCent(knr, "HAUSGANT"));
        EXPECT_EQ(spalteCent(knr, "GESERG"), spalteCent(knr, "HAUSGERG"));
        EXPECT_EQ(ergebnis(knr, QStringLiteral("ABSCHL_ZEILE1")).toString(),
                  ergebnis(knr, QStringLiteral("GESERG")).toDouble() >= 0 ? QStringLiteral("Guthaben") : QStringLiteral("Nachzahlung"));
        EXPECT_EQ(cent(wert(QStringLiteral("select GESERG from NKGUTNA where ONR=1 and KNR=:K"), {{QStringLiteral("K"), knr}}).toDouble()),
                  spalteCent(knr, "GESERG"));
    }
    // The detail rows of the tenants carry their owner.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NKDETAIL where ONR=1 and KNR<200000")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select first 1 KBBEZ from NKDETAIL where ONR=1 and KNR=200200")).toString(), QStringLiteral("Berg Anna"));
}

// The six VAT columns of an owners' settlement take the rates of the period's
// postings on the cost accounts, highest first; a seventh is named, not dropped silently.
TEST_F(AbrechnungsberechnungTest, ASeventhVatRateOfThePeriodIsNamedInAMessage)
{
    abrechnungshausAnlegen();
    for (double satz : {5.0, 7.0, 10.0, 16.0, 19.0, 20.0}) {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT, NICHTUMLEGEN, MWST) "
                                    "values (:BNR, 1, 4050, 1, 1800, '2013-09-01', '2013-09-01', 10, 0, 'Rechnung', 'N', :M)"),
                     {{QStringLiteral("BNR"), bnr}, {QStringLiteral("M"), satz}});
    }
    // A rate of a posting outside the period does not count.
    const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT, NICHTUMLEGEN, MWST) "
                                "values (:BNR, 1, 4050, 1, 1800, '2014-02-01', '2014-02-01', 10, 0, 'Rechnung', 'N', 25)"),
                 {{QStringLiteral("BNR"), bnr}});
    gemeinsamVorbereiten();
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    const double erwartet[] = {20, 19, 16, 10, 7, 5};
    for (int i = 1; i <= 6; ++i)
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select SATZ%1 from USTSAETZE where NR=1").arg(i)).toDouble(), erwartet[i - 1]) << i;
    const QStringList& h = berechnung->hinweise();
    ASSERT_EQ(h.size(), 4) << h.join(u'|').toStdString();
    EXPECT_NE(h[0].indexOf(QStringLiteral("0,00 %")), -1) << h[0].toStdString();
    // The fixed amounts at 0 % find no column left either, and say so.
    EXPECT_NE(h[1].indexOf(QStringLiteral("4020")), -1) << h[1].toStdString();
    EXPECT_NE(h[2].indexOf(QStringLiteral("4080")), -1) << h[2].toStdString();
    EXPECT_TRUE(h[3].startsWith(QStringLiteral("Ohne Zählerzeile: B.005.01"))) << h[3].toStdString();
}

// Owners and tenants settled separately (kind 2): the owners' pass distributes the
// owners' accounts, the tenants' pass the tenants' ones with every posting of the
// period (the house is no rental house, so nothing is held back from the tenants).
TEST_F(AbrechnungsberechnungTest, OwnersAndTenantsSettledSeparately)
{
    abrechnungshausAnlegen();
    db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KBRUTTOWJ, "
                                "OPBETRAG, RFREI1) values (1, 5000, '5000', 'Verwaltergebühr', 'N', 1, 1, 50, 10000, 0, 0, 0) matching (ONR, KNR)"));
    db().execute(QStringLiteral("update EUSCHLU set ART=1 where ONR=1 and NR=50"));
    for (int e = 1; e <= 5; ++e)
        db().execute(QStringLiteral("update ANTEILE set S50=:S where ONR=1 and KNR=:K"), {{QStringLiteral("S"), 100 * e}, {QStringLiteral("K"), 200000 + 100 * e}});
    buchung(5000, 1800, 1500.00, QDate(2013, 2, 1));
    db().execute(QStringLiteral("update OBJEKTE set BSONST=2 where ONR=1"));
    aktuellesHaus(kHaus);
    db().execute(QStringLiteral("update KONTEN set KABRECHNEN=1, IHRABRVON=:V, IHRABRBIS=:B where ONR=1 and KNR>=200000"),
                 {{QStringLiteral("V"), kVon}, {QStringLiteral("B"), kBis}});
    Vars->AbrAuswArt = 2;
    laufVorbereiten();
    parameter.PersonenArt = 9;
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));

    double hausgeld = 0, mieter = 0;
    for (int e = 1; e <= 5; ++e) {
        const double ant = ergebnis(200000 + 100 * e, QStringLiteral("HAUSGANT")).toDouble();
        EXPECT_NEAR(ant, 1500.00 * 100 * e / 1500, 0.005) << e;
        EXPECT_DOUBLE_EQ(ergebnis(200000 + 100 * e, QStringLiteral("HAUSGERG")).toDouble(), -ant) << "no house money paid";
        hausgeld += ant;
    }
    EXPECT_NEAR(hausgeld, 1500.00, 0.005 * 5);
    double mieterKosten = 0;
    for (const Kostenkonto& k : kostenkonten)
        mieterKosten += betragCent(k) / 100.0;
    for (const Person& p : personen)
        mieter += ergebnis(p.knr, QStringLiteral("BKANT")).toDouble() + ergebnis(p.knr, QStringLiteral("HKANT")).toDouble();
    EXPECT_NEAR(mieter, mieterKosten + 200.00, 0.005 * 2 * 7 * kostenkonten.size());
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NKMASTER where ONR=1")).toInt(), 5 + personen.size());
    // Owners' and tenants' credits and arrears both wait for receivables.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NKGUTNA where ONR=1 and KNR>=200000")).toInt(), 5);
}

// Costs a key with total 0 leaves to nobody and a person without meter row are
// named at the end of the run; the figures stay exactly those of the house without them.
TEST_F(AbrechnungsberechnungTest, CostsOfAKeyWithTotalZeroAndAPersonWithoutMeterRowAreNamed)
{
    abrechnungshausAnlegen();
    // Cold water on meter 3, whose readings were never entered, and a lift on a
    // per-day key that no unit carries.
    db().execute(QStringLiteral("update BUSCHLU set BEZ='Kaltwasser', EINHEIT='m³', ART=4, ZSUMME=4, ZAEHLER='J' where ONR=1 and NR=6"));
    db().execute(QStringLiteral("update BUSCHLU set BEZ='Aufzug', EINHEIT='Tage', ART=2, ZSUMME=0, ZAEHLER='N' where ONR=1 and NR=7"));
    db().execute(QStringLiteral("update ANTEILE set S7=0 where ONR=1"));
    for (const auto& [knr, name, key] : {std::tuple{4100, "Kaltwasser", 6}, std::tuple{4110, "Aufzug", 7}})
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KUSCHLNR2, "
                                    "KUSCHLPROZ2, KBRUTTOWJ, OPBETRAG, MAW, RFREI1, FESTBPROZ) values (1, :K, :KS, :N, 'J', 1, 1, :S, 10000, 0, 0, "
                                    "0, 0, 0, 0, 0) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("KS"), QString::number(knr)}, {QStringLiteral("N"), QString::fromUtf8(name)},
                      {QStringLiteral("S"), key}});
    buchung(4100, 1800, 1600.00, QDate(2013, 4, 1));
    db().execute(QStringLiteral("update KONTEN set OPBETRAG=1600, MAW=1600 where ONR=1 and KNR=4100"));
    buchung(4110, 1800, 212.40, QDate(2013, 4, 1));
    db().commitRetaining();
    laufVorbereiten();
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));

    const QStringList& h = berechnung->hinweise();
    ASSERT_EQ(h.size(), 3) << h.join(u'|').toStdString();
    EXPECT_EQ(h[0], QStringLiteral("Nicht verteilt: 1.600,00 € des Kontos 4100 Kaltwasser über den Schlüssel 6 \"Kaltwasser\", dessen Summe 0 ist. "
                                   "Dieser Betrag ist in keiner Abrechnung enthalten."));
    EXPECT_EQ(h[1], QStringLiteral("Nicht verteilt: 212,40 € des Kontos 4110 Aufzug über den Schlüssel 7 \"Aufzug\", dessen Summe 0 ist. "
                                   "Dieser Betrag ist in keiner Abrechnung enthalten."));
    EXPECT_EQ(h[2], QStringLiteral("Ohne Zählerzeile: B.005.01 Leerstand nimmt am Zählerschlüssel 4 \"Wasser\", 5 \"Wärme\", 6 \"Kaltwasser\" teil, "
                                   "hat aber keine Zählerstände; er wird mit Verbrauch 0 abgerechnet."));
    // Nothing of the figures changes: each person's result is that of the house without the two accounts.
    for (const Person& p : personen) {
        SCOPED_TRACE(p.name.toStdString());
        const Erwartet e = erwartet(p);
        EXPECT_EQ(spalteCent(p.knr, "GESERG"), (e.bkVZ - e.bkAnt) + (e.hkVZ - e.hkAnt));
        EXPECT_EQ(cent(wert(QStringLiteral("select coalesce(sum(KANTEIL), 0) from NKDETAIL where ONR=1 and KNR=:P and (KANRS='4100' or KANRS='4110')"),
                            {{QStringLiteral("P"), p.knr}})
                           .toDouble()),
                  0);
    }
}

// A vacancy account the settlement creates for a gap between two tenants carries
// the unit's per-day share, so the other tenants pay what they paid before the gap.
TEST_F(AbrechnungsberechnungTest, AVacancyAccountOfAGapBearsTheVacantDaysPerDayCosts)
{
    abrechnungshausAnlegen();
    laufVorbereiten();
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    const int tageKonten[] = {4030, 4090}; // Hausmeister and Wartung Heizung: per day only
    auto anteil = [this](int knr, int konto) {
        return cent(wert(QStringLiteral("select coalesce(sum(KANTEIL), 0) from NKDETAIL where ONR=1 and KNR=:P and KANRS=:K"),
                         {{QStringLiteral("P"), knr}, {QStringLiteral("K"), QString::number(konto)}})
                        .toDouble());
    };
    const QList<int> andere{100100, 100200, 100400, 100500, 100501, 100301};
    std::map<std::pair<int, int>, long long> vorher;
    for (int knr : andere)
        for (int konto : tageKonten)
            vorher[{knr, konto}] = anteil(knr, konto);

    const long long dornVorher = anteil(100300, 4030);

    // Dorn moves in on 01.08. instead of 01.06.; the gap gets its vacancy account,
    // which takes the unit's per-day share but none of its persons (key 2).
    db().execute(QStringLiteral("update ANTEILE set S3=1.5, S2=3 where ONR=1 and KNR in (100300, 100301)"));
    db().execute(QStringLiteral("update BEWOHNER set VBEGINN='2013-08-01' where ONR=1 and KNR=100300"));
    db().execute(QStringLiteral("update KONTEN set IHRABRVON='2013-08-01' where ONR=1 and KNR=100300"));
    db().commitRetaining();
    EXPECT_EQ(CreateVacancyAccounts(db(), 1, 100301, QDate(2013, 6, 1), QDate(2013, 7, 31)), QStringLiteral("B.003.02"));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select S3 from ANTEILE where ONR=1 and KNR=100302")).toDouble(), 1.5) << "the unit's per-day share";
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select S2 from ANTEILE where ONR=1 and KNR=100302")).toDouble(), 0.0) << "no persons";
    db().execute(QStringLiteral("update KONTEN set KABRECHNEN=1, IHRABRVON='2013-06-01', IHRABRBIS='2013-07-31' where ONR=1 and KNR=100302"));
    // The comparison with the first run takes the fixture's share again.
    db().execute(QStringLiteral("update ANTEILE set S3=1 where ONR=1 and KNR in (100300, 100301, 100302)"));
    Abrechnungstabellen(db()).vorDemLaufLeeren(kHaus, kVon, kBis, 1);
    db().execute(QStringLiteral("update KONTEN set KABRECHNEN=1 where ONR=1 and KABRECHNEN=2")); // as the dialog marks the period
    laufVorbereiten();
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    for (int knr : andere)
        for (int konto : tageKonten)
            EXPECT_EQ(anteil(knr, konto), vorher[std::make_pair(knr, konto)]) << knr << " " << konto;
    // The vacancy and Dorn together bear what Dorn bore over the same days before (each row rounded).
    EXPECT_GT(anteil(100302, 4030), 0);
    EXPECT_LE(std::llabs(anteil(100302, 4030) + anteil(100300, 4030) - dornVorher), 1);
}

TEST(SchluesselAnteilig, AnAccountWhoseFirstKeyCarriesNothingFollowsItsSecond)
{
    TVars vars;
    vars.Schluessel[1].Art = 1;
    vars.Schluessel[3].Art = 2;
    vars.Schluessel[6].Art = 3;
    vars.Schluessel[10].Art = 4;
    struct Fall {
        int nr1, proz1, nr2, proz2;
        bool anteilig;
    };
    const Fall faelle[] = {
        {1, 10000, 0, 0, true},     {3, 10000, 0, 0, true},   {6, 10000, 0, 0, false}, {1, 6000, 10, 4000, false},
        {10, 6000, 1, 4000, false}, {1, 6000, 3, 4000, true}, {1, 0, 10, 10000, false}, {6, 0, 1, 10000, true},
        {1, 0, 6, 0, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Kostendetail::SchluesselAnteilig(vars, f.nr1, f.proz1, f.nr2, f.proz2), f.anteilig)
            << f.nr1 << "/" << f.proz1 << " " << f.nr2 << "/" << f.proz2;
}
}
}
