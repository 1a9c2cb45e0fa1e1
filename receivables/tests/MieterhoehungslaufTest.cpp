#include "accounting/Buchungsroutinen.h"
#include "receivables/Mieterhoehung.h"
#include "receivables/Mieterhoehungslauf.h"
#include "receivables/tests/SollstellungslaufFixture.h"

namespace domv::test {
namespace {

using L = Mieterhoehungslauf;

// House 2 of both kinds with three units; the first tenant has a graduated-rent
// contract. Rent (slot 1) 500.00, 487.30 and 600.00 from 2012; house money 300.00.
class MieterhoehungslaufTest : public SollstellungslaufTest {
protected:
    const QDate heute{2013, 4, 10};
    std::unique_ptr<Buchungsroutinen> routinen;
    std::unique_ptr<L> erh;

    void SetUp() override
    {
        SollstellungslaufTest::SetUp();
        sollhaus(2);
        for (int e = 1; e <= 3; ++e)
            einheit(2, e, QStringLiteral("Whg %1").arg(e));
        mieterDaten(2, 100100, {{QStringLiteral("BNAME"), QStringLiteral("Maier")}, {QStringLiteral("STAFFEL"), QStringLiteral("J")}});
        mieterDaten(2, 100200, {{QStringLiteral("BNAME"), QStringLiteral("Huber")}, {QStringLiteral("BVNAME"), QStringLiteral("Jörg")}});
        mieterDaten(2, 100300, {{QStringLiteral("BNAME"), QStringLiteral("Schulz")}});
        eigentuemerPerson(2, 200100, 901, QStringLiteral("Ernst"));
        const double mieten[] = {500.0, 487.3, 600.0};
        for (int e = 1; e <= 3; ++e) {
            staffel(2, 100000 + e * 100, 1, {{QDate(2012, 1, 1), mieten[e - 1]}});
            staffel(2, 100000 + e * 100, 3, {{QDate(2012, 1, 1), 100.0}});
            staffel(2, 200000 + e * 100, 1, {{QDate(2012, 1, 1), 300.0}});
            staffel(2, 200000 + e * 100, 2, {{QDate(2012, 1, 1), 50.0}});
        }
        db().commitRetaining();
        Vars->LoadVZArten(2, db());
        routinen = std::make_unique<Buchungsroutinen>(db(), *Vars);
        erh = std::make_unique<L>(*dm, *Vars);
    }
    void TearDown() override
    {
        erh.reset();
        routinen.reset();
        SollstellungslaufTest::TearDown();
    }
    QVariant spalte(const QString& tabelle, int knr, const QString& s)
    {
        return value(QStringLiteral("select %1 from %2 where ONR=2 and KNR=:K").arg(s, tabelle), {{QStringLiteral("K"), knr}});
    }
};

TEST_F(MieterhoehungslaufTest, ListsOfCurrentTenantsAndOwnersWithTheAmountValidToday)
{
    ASSERT_FALSE(erh->positionen(false).isEmpty());
    EXPECT_EQ(erh->positionen(false)[0].slot, 1);
    QList<int> knr;
    for (const L::Zeile& z : erh->liste(2, false, 1, heute))
        knr << z.knr;
    EXPECT_EQ(knr, (QList<int>{100200, 100300})) << "position 1 leaves out graduated-rent contracts";
    const QList<L::Zeile> alle = erh->liste(2, false, 3, heute);
    ASSERT_EQ(alle.size(), 3) << "other positions list every current tenant";
    EXPECT_EQ(alle[1].name, QStringLiteral("Huber Jörg"));
    EXPECT_EQ(alle[1].ebez, QStringLiteral("Whg 2"));
    EXPECT_DOUBLE_EQ(alle[1].betragAlt, 100.0);

    const QList<L::Position> eig = erh->positionen(true);
    ASSERT_GE(eig.size(), 2);
    const QList<L::Zeile> e = erh->liste(2, true, 1, heute);
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0].name, QStringLiteral("Ernst Eva"));
    EXPECT_DOUBLE_EQ(e[0].betragAlt, 300.0);
}

TEST_F(MieterhoehungslaufTest, TenantsGetTheNewStepTheirColumnsAndTheBackPayment)
{
    QList<L::Zeile> zeilen = erh->liste(2, false, 1, heute);
    L::Vorgabe v;
    v.slot = 1;
    v.regel = Mieterhoehung::Prozent;
    v.prozent = 3;
    v.rundung = Mieterhoehung::Volle5;
    v.ab = QDate(2013, 5, 1);
    v.rueckwirkend = true;
    v.monate = Mieterhoehung::monate(1, 13, 3, 13);
    v.mindestDiff = 5;
    v.text = L::nachzahlungsText(QStringLiteral("Nachzahlung aus Erhöhung"), 1, 13, 3, 13);
    EXPECT_EQ(v.text, QStringLiteral("Nachzahlung aus Erhöhung 01/13 - 03/13"));
    db().execute(QStringLiteral("update BEWOHNER set DRUCKWAS=1 where ONR=2 and KNR=100100"));
    const L::Ergebnis e = erh->ausfuehren(*routinen, 2, zeilen, v, heute);
    EXPECT_EQ(e.erhoeht, 2);
    EXPECT_EQ(e.nachzahlungen, 2);

    // 487.30 + 3 % = 501.92 → 502 → 505; 600 + 3 % = 618 → 620.
    EXPECT_DOUBLE_EQ(zeilen[0].betragNeu, 505.0);
    EXPECT_EQ(zeilen[0].datum, QDate(2013, 5, 1));
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("BEWOHNER"), 100200, QStringLiteral("Z1")).toDouble(), 505.0);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("BEWOHNER"), 100200, QStringLiteral("ZA1")).toDouble(), 487.3);
    EXPECT_EQ(spalte(QStringLiteral("BEWOHNER"), 100200, QStringLiteral("ZDATUM1")).toDate(), QDate(2013, 5, 1));
    EXPECT_EQ(spalte(QStringLiteral("BEWOHNER"), 100200, QStringLiteral("DRUCKWAS")).toInt(), 1);
    EXPECT_EQ(spalte(QStringLiteral("BEWOHNER"), 100100, QStringLiteral("DRUCKWAS")).toInt(), 0) << "only the changed rows are marked";
    TMain_DM::VZArray b;
    TMain_DM::VZDatumArray d;
    dm->GetVZAmounts(2, 100300, b, d, QDate(2013, 5, 1));
    EXPECT_DOUBLE_EQ(b[1], 620.0);
    dm->GetVZAmounts(2, 100300, b, d, QDate(2013, 4, 30));
    EXPECT_DOUBLE_EQ(b[1], 600.0);

    // (505 − 487.30) × 3 = 53.10 and (620 − 600) × 3 = 60.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select sum(BETRAG) from BUCHUNG where KSOLL=100200 and TEXT=:T"),
                           {{QStringLiteral("T"), v.text}}).toDouble(),
                     53.1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select sum(BETRAG) from BUCHUNG where KSOLL=100300")).toDouble(), 60.0);
}

TEST_F(MieterhoehungslaufTest, ADifferenceBelowTheMinimumIsNotPostedButTheStepIsStored)
{
    QList<L::Zeile> zeilen = erh->liste(2, false, 3, heute);
    zeilen = {zeilen[1]};
    L::Vorgabe v;
    v.slot = 3;
    v.regel = Mieterhoehung::Festbetrag;
    v.betrag = 4.5;
    v.ab = QDate(2013, 5, 1);
    v.rueckwirkend = true;
    v.monate = 1;
    v.mindestDiff = 5;
    v.text = QStringLiteral("Nachzahlung");
    const L::Ergebnis e = erh->ausfuehren(*routinen, 2, zeilen, v, heute);
    EXPECT_EQ(e.nachzahlungen, 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 0);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("BEWOHNER"), 100200, QStringLiteral("Z3")).toDouble(), 104.5);
}

TEST_F(MieterhoehungslaufTest, OwnersKeepEverySlotBesideTheRaisedOne)
{
    QList<L::Zeile> zeilen = erh->liste(2, true, 1, heute);
    L::Vorgabe v;
    v.eigentuemer = true;
    v.slot = 1;
    v.regel = Mieterhoehung::NeuerBetrag;
    v.betrag = 330;
    v.ab = QDate(2013, 5, 1);
    erh->ausfuehren(*routinen, 2, zeilen, v, heute);
    for (int k : {200100, 200200, 200300}) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(spalte(QStringLiteral("EIGENTUEMER"), k, QStringLiteral("Z1")).toDouble(), 330.0);
        EXPECT_DOUBLE_EQ(spalte(QStringLiteral("EIGENTUEMER"), k, QStringLiteral("ZA1")).toDouble(), 300.0);
        for (int i = 2; i <= 8; ++i)
            EXPECT_EQ(spalte(QStringLiteral("EIGENTUEMER"), k, QStringLiteral("Z%1").arg(i)).toDouble(),
                      spalte(QStringLiteral("EIGENTUEMER"), k, QStringLiteral("ZA%1").arg(i)).toDouble())
                << i;
        EXPECT_DOUBLE_EQ(spalte(QStringLiteral("EIGENTUEMER"), k, QStringLiteral("Z2")).toDouble(), 50.0);
    }
}

TEST_F(MieterhoehungslaufTest, AFailingLineUndoesTheWholeRun)
{
    QList<L::Zeile> zeilen = erh->liste(2, false, 3, heute);
    db().execute(QStringLiteral("create exception E_TEST_ERH 'abgelehnt'"));
    db().commitRetaining();
    db().execute(QStringLiteral("create trigger T_TEST_ERH for STAFFELVZ before update as begin "
                                "if (new.KNR = 100300) then exception E_TEST_ERH; end"));
    db().commitRetaining();
    db().execute(QStringLiteral("update BEWOHNER set DRUCKWAS=1 where ONR=2"));
    db().commitRetaining();
    L::Vorgabe v;
    v.slot = 3;
    v.regel = Mieterhoehung::Festbetrag;
    v.betrag = 10;
    v.ab = QDate(2013, 5, 1);
    EXPECT_THROW(erh->ausfuehren(*routinen, 2, zeilen, v, heute), DbError);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("BEWOHNER"), 100200, QStringLiteral("coalesce(Z3, 0)")).toDouble(), 0.0)
        << "the lines before the failing one are undone too";
    EXPECT_EQ(value(QStringLiteral("select count(*) from BEWOHNER where ONR=2 and DRUCKWAS=1")).toInt(), 3)
        << "the reset of the marks is undone with it";
}

}
}
