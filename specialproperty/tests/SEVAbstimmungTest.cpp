// The reconciliation of guaranteed rents: the period of the page, each
// contract's guaranteed rent against its sub-ledger, the guarantor's items.
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "specialproperty/SEVAbstimmung.h"
#include "specialproperty/SEVDaten.h"
#include "specialproperty/tests/SEVFixture.h"

namespace domv::test {

class SEVAbstimmungTest : public SEVTest {
protected:
    void SetUp() override
    {
        SEVTest::SetUp();
        sevHaus(1, QStringLiteral("Mietshaus Nord"), 2);
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
    }
    // A contract of the minimum-rent guarantee, 10,00 per m², the area from key column S1.
    int garantievertrag(int enr, double qm, const QDate& von = {}, const QDate& bis = {}, int art = 2)
    {
        einheit(1, enr, QStringLiteral("Whg %1").arg(enr));
        const int sevknr = vertrag(1, enr, 7, von, bis);
        db().execute(QStringLiteral("update SEVERTRAG set MIETGARANTIEART=:A, MIETEQM=10, USCHLQM=0, BELEGNR=40 where SEVKNR=:S"),
                     {{QStringLiteral("A"), art}, {QStringLiteral("S"), sevknr}});
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S1) values (1, :K, :QM) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), 100000 + enr * 100}, {QStringLiteral("QM"), qm}});
        return sevknr;
    }
    void item(int sevknr, int knr, double betrag, const QDate& datum, int status = 10)
    {
        const int bnr = posten(1, sevknr, knr, betrag, {}, status);
        db().execute(QStringLiteral("update SEVMIETEN set DATUM=:D where BNR=:B"), {{QStringLiteral("D"), datum}, {QStringLiteral("B"), bnr}});
    }
    SEVAbstimmung rechner() { return SEVAbstimmung(db(), *Main_DM); }
};

TEST_F(SEVAbstimmungTest, PeriodOfThePage)
{
    struct Fall {
        int mv, jv, mb, jb;
        QDate von, bis;
        QString fehler;
    };
    const Fall faelle[] = {
        {1, 2024, 2, 2024, {2024, 1, 1}, {2024, 2, 29}, {}},
        {1, 2023, 2, 2023, {2023, 1, 1}, {2023, 2, 28}, {}},
        {3, 1999, 12, 2000, {1999, 3, 1}, {2000, 12, 31}, {}},
        {4, 2024, 4, 2024, {2024, 4, 1}, {2024, 4, 30}, {}},
        {6, 2024, 1, 2024, {}, {}, SEVAbstimmung::kMsgVonNachBis},
        {1, 2025, 12, 2024, {}, {}, SEVAbstimmung::kMsgVonNachBis},
        {13, 2024, 1, 2025, {}, {}, SEVAbstimmung::kMsgUngueltig},
    };
    for (const Fall& f : faelle) {
        QDate von(2000, 1, 1), bis(2000, 1, 1);
        QString fehler;
        const bool ok = SEVAbstimmung::zeitraum(f.mv, f.jv, f.mb, f.jb, von, bis, fehler);
        EXPECT_EQ(ok, f.fehler.isEmpty()) << f.mv << "." << f.jv;
        EXPECT_EQ(fehler, f.fehler);
        if (ok) {
            EXPECT_EQ(von, f.von);
            EXPECT_EQ(bis, f.bis);
        } else {
            EXPECT_EQ(von, QDate(2000, 1, 1)) << "unchanged";
        }
    }
}

TEST_F(SEVAbstimmungTest, BalanceOfTheGuarantor)
{
    struct Fall {
        const char* was;
        double gm, gutschrift, zuschuss, geber, saldo;
    };
    const Fall faelle[] = {
        {"credits short of the guarantee: the guarantor owes the rest", 3000, 2800, 0, 0, 200},
        {"a posted subsidy of -100 leaves 100 open", 3000, 3000, -100, 0, 100},
        {"paid in part: the rest", 3000, 2800, 0, 150, 50},
        {"credits and subsidies cover it: the payment goes back", 3000, 2900, 100, 200, -200},
        {"paid more than the shortfall: nothing", 3000, 2900, 0, 300, 0},
        {"exactly covered, nothing paid: nothing", 3000, 3000, 0, 0, 0},
        {"no area: every payment goes back", 0, 0, 0, 80, -80},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(SEVAbstimmung::saldo(f.gm, f.gutschrift, f.zuschuss, f.geber), f.saldo) << f.was;
}

TEST_F(SEVAbstimmungTest, RowsOfTheReconciliation)
{
    const int voll = garantievertrag(1, 50);
    const int ab20 = garantievertrag(2, 50, QDate(2024, 3, 20));
    const int ohneQm = garantievertrag(3, 0, {}, QDate(2024, 4, 10));
    for (int m = 1; m <= 6; ++m)
        item(voll, 60, 500, QDate(2024, m, 1), m == 3 ? 0 : 10); // credits count whatever their status
    item(voll, 62, -100, QDate(2024, 2, 1));
    item(voll, 63, 999, QDate(2024, 2, 1), 0);   // open guarantor item: not counted
    item(voll, 60, 500, QDate(2024, 7, 1));      // after the period
    item(ohneQm, 63, 80, QDate(2024, 2, 1));

    SEVAbstimmung r = rechner();
    r.periodeVon = QDate(2024, 1, 1);
    r.periodeBis = QDate(2024, 6, 30);
    const SEVAbstimmung::Werte w = r.berechnen(1, 1, voll, SEVRegeln::eigentuemerKonto(1), SEVRegeln::offenerBeginn(),
                                               SEVRegeln::offenesEnde(), 0, 10);
    EXPECT_EQ(w.zeitraum, QStringLiteral("01.24 - 06.24"));
    EXPECT_EQ(w.monate, 6) << "an open end runs to the end of the period";
    EXPECT_DOUBLE_EQ(w.qm, 50);
    EXPECT_DOUBLE_EQ(w.rechnerischGM, 3000);
    EXPECT_DOUBLE_EQ(w.mietgutschrift, 3000);
    EXPECT_DOUBLE_EQ(w.mietueberschuss, -100);
    EXPECT_DOUBLE_EQ(w.mietgarantiegeber, 0);
    EXPECT_DOUBLE_EQ(w.saldo, 100);

    const SEVAbstimmung::Werte spaet = r.berechnen(0, 1, ab20, SEVRegeln::eigentuemerKonto(2), QDate(2024, 3, 20),
                                                   SEVRegeln::offenesEnde(), 0, 10);
    EXPECT_EQ(spaet.zeitraum, QStringLiteral("03.2024 - 06.2024")) << "list 0 shows four-digit years";
    EXPECT_EQ(spaet.monate, 4) << "the month of the 20th counts fully";
    EXPECT_DOUBLE_EQ(spaet.auszahlen, 2000);

    const SEVAbstimmung::Werte leer = r.berechnen(1, 1, ohneQm, SEVRegeln::eigentuemerKonto(3), SEVRegeln::offenerBeginn(),
                                                  QDate(2024, 4, 10), 0, 10);
    EXPECT_EQ(leer.monate, 4);
    EXPECT_DOUBLE_EQ(leer.rechnerischGM, 0) << "area 0";
    EXPECT_DOUBLE_EQ(leer.saldo, -80);

    r.periodeVon = QDate(1999, 1, 1);
    r.periodeBis = QDate(2000, 12, 31);
    EXPECT_EQ(r.berechnen(0, 1, voll, SEVRegeln::eigentuemerKonto(1), SEVRegeln::offenerBeginn(), SEVRegeln::offenesEnde(), 0, 10).monate, 24);
}

TEST_F(SEVAbstimmungTest, ListOfAGuaranteeKindOverThePeriod)
{
    const int mindest = garantievertrag(1, 50);
    garantievertrag(2, 50, {}, {}, 1);
    garantievertrag(3, 50, {}, QDate(2023, 12, 31)); // ended before the period
    SEVDaten daten(db());
    SEVAbstimmung r = rechner();
    r.periodeVon = QDate(2024, 1, 1);
    r.periodeBis = QDate(2024, 6, 30);
    Dataset& ds = daten.AbstimmMindestmietgarantieIBQuery;
    r.listeEinrichten(ds, SEVAbstimmung::Mindestmietgarantie);
    ds.setParam(QStringLiteral("ONRVON"), 1);
    ds.setParam(QStringLiteral("ONRBIS"), 999);
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("SEVKNR")).toInt(), mindest);
    EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("SALDO")).toDouble(), 3000);
    EXPECT_EQ(ds.text(QStringLiteral("SALDO")), QStringLiteral("3.000,00 EUR"));
    EXPECT_EQ(ds.text(QStringLiteral("ZEITRAUM")), QStringLiteral("01.24 - 06.24"));
}

class SEVGarantiegeberTest : public SEVAbstimmungTest {
protected:
    QList<SEVAbstimmung::Kandidat> kandidaten;
    void SetUp() override
    {
        SEVAbstimmungTest::SetUp();
        bank(9, 1, 1300, 0, QStringLiteral("SEV"));
        const double salden[] = {4.99, 5.00, 5.01, -5.01};
        for (int i = 0; i < 4; ++i) {
            const int sevknr = garantievertrag(i + 1, 50);
            kandidaten << SEVAbstimmung::Kandidat{1, sevknr, 9, QStringLiteral("E.00%1.00 Müller Hans, Whg %1").arg(i + 1), salden[i]};
        }
        db().commitRetaining();
    }
    SEVAbstimmung::Lauf lauf()
    {
        SEVAbstimmung r = rechner();
        return r.sollstellen(kandidaten, 5.00, QDate(2024, 7, 5), 1, 2024, 6, 2024);
    }
};

TEST_F(SEVGarantiegeberTest, OnlyAmountsAboveTheThresholdBecomeItems)
{
    const SEVAbstimmung::Lauf l = lauf();
    EXPECT_EQ(l.erzeugt, 2);
    Query q(db(), QStringLiteral("select SEVKNR, BETRAG, TEXT, STATUS, BELEGNR, DATUM, SEVBANKNR from SEVMIETEN where KNR=63 order by SEVKNR"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), kandidaten[2].sevknr);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 5.01) << "claim";
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Differenz Mindestmietgarantie 01.24-06.24 S.003.00 Müller Hans, Whg 3"));
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toInt(), 41) << "the contract's voucher + 1";
    EXPECT_EQ(q.value(5).toDate(), QDate(2024, 7, 5));
    EXPECT_EQ(q.value(6).toInt(), 9);
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), -5.01) << "refund";
    EXPECT_FALSE(q.next());
    q.close();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where BELEGNR=41")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where BELEGNR=40")), 2);

    const SEVAbstimmung::Lauf zweiter = lauf();
    EXPECT_EQ(zweiter.erzeugt, 0) << "the open items of the same months are not made again";
    EXPECT_EQ(zweiter.vorhanden, (QStringList{kandidaten[2].vertragsText, kandidaten[3].vertragsText}));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=63")), 2);

    db().execute(QStringLiteral("update SEVMIETEN set STATUS=10 where KNR=63"));
    EXPECT_EQ(lauf().erzeugt, 2) << "posted items are the guarantor's payments: the reconciliation counts them itself";
}

TEST_F(SEVGarantiegeberTest, AFailedRunLeavesNothing)
{
    kandidaten[3].saldo = 1e18; // beyond the amount column: fails after the third contract's item
    try {
        lauf();
        ADD_FAILURE() << "the run should fail";
    } catch (const std::exception& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("FOREIGN KEY"))) << e.what();
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=63")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where BELEGNR<>40")), 0);
}

}
