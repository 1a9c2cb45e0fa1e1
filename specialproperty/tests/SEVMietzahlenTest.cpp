// The figures of the monthly items: rent received and debited, the tenant of
// the month, house-money due months, balances and the unit's area.
#include "core/datamod/TMain_DM.h"
#include "specialproperty/SEVMietzahlen.h"
#include "specialproperty/tests/SEVFixture.h"

namespace domv::test {

class SEVMietzahlenTest : public SEVTest {
protected:
    void SetUp() override
    {
        SEVTest::SetUp();
        nordhausMitWhg1();
        einheit(1, 2, QStringLiteral("Whg 2"));
        zahlen = std::make_unique<SEVMietzahlen>(db(), *Main_DM);
        zahlen->Sollstellungsdatum = QDate(2024, 3, 5);
        zahlen->JahrMonat = 202403;
    }
    // A rent payment of a tenant: booked on `datum`, for `wdatum`, paying kind account `knrop`.
    int zahlung(const QDate& datum, const QDate& wdatum, double betrag, int knrop = 60000, int khaben = 100100, int artop = 1)
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, TEXT, KNROP, ARTOP) "
                                    "values (:B, 1, 1, 1800, :KH, :D, :W, :BT, 'Miete', :OP, :ART)"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("KH"), khaben}, {QStringLiteral("D"), datum},
                      {QStringLiteral("W"), wdatum}, {QStringLiteral("BT"), betrag}, {QStringLiteral("OP"), knrop},
                      {QStringLiteral("ART"), artop}});
        return bnr;
    }
    void teil(int bnr, int nr, int knr, double betrag)
    {
        db().execute(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG, ARTOP) values (:NR, :B, :K, :BT, 0)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("B"), bnr}, {QStringLiteral("K"), knr}, {QStringLiteral("BT"), betrag}});
    }
    void soll(const QDate& datum, double betrag, int khaben, int ksoll = 100100)
    {
        buchung(1, ksoll, 1, khaben, betrag, datum, QStringLiteral("Miete Soll"));
    }
    double ist(int monat, int maske = 1, int sevknr = 300100, bool gutschriften = true)
    {
        const QDate von(2024, monat, 1);
        return zahlen->IstMieteMonat(1, 1, maske, von, QDate(2024, monat, von.daysInMonth()), sevknr, gutschriften);
    }
    std::unique_ptr<SEVMietzahlen> zahlen;
};

TEST_F(SEVMietzahlenTest, TheValueDateDecidesTheMonthOfAPayment)
{
    struct Fall {
        const char* was;
        QDate gebucht, wertstellung;
        int monat;
        double erwartet;
    };
    const Fall faelle[] = {
        {"booked in February for March, seen in February", QDate(2024, 2, 28), QDate(2024, 3, 1), 2, 0.0},
        {"booked in February for March, seen in March", QDate(2024, 2, 28), QDate(2024, 3, 1), 3, 400.0},
        {"booked in March for April, seen in March", QDate(2024, 3, 20), QDate(2024, 4, 2), 3, 0.0},
        {"booked in March for April, seen in April", QDate(2024, 3, 20), QDate(2024, 4, 2), 4, 400.0},
        {"booked and due in March", QDate(2024, 3, 3), QDate(2024, 3, 3), 3, 400.0},
    };
    vertrag(1, 1, 7);
    for (const Fall& f : faelle) {
        db().execute(QStringLiteral("delete from BUCHUNG"));
        zahlung(f.gebucht, f.wertstellung, 400);
        EXPECT_DOUBLE_EQ(ist(f.monat), f.erwartet) << f.was;
    }
    db().execute(QStringLiteral("delete from BUCHUNG"));
    zahlung(QDate(2024, 3, 3), QDate(2024, 3, 3), 400, 60000, 100200);
    EXPECT_DOUBLE_EQ(ist(3), 0.0) << "another unit's tenant";
    zahlung(QDate(2024, 3, 3), QDate(2024, 3, 3), 70, 60000, 100101);
    EXPECT_DOUBLE_EQ(ist(3), 70.0) << "a former tenant of the unit";
}

TEST_F(SEVMietzahlenTest, ALatePaymentForTheFormerContractIsCreditedToIt)
{
    // The unit's old contract ran to 29.02.2024, the new one from 01.03.2024.
    db().execute(QStringLiteral("insert into SEVERTRAG (ONR, SEVKNR, EIGKNR, EIGNR, DATUMVON, DATUMBIS, BELEGNR, SEVBANKNR) "
                                "values (1, 300101, 200100, 7, '2020-01-01', '2024-02-29', 11, 1)"));
    vertrag(1, 1, 7, QDate(2024, 3, 1));
    zahlung(QDate(2024, 3, 2), QDate(2024, 2, 28), 450);

    EXPECT_DOUBLE_EQ(ist(3), 0.0);
    Query q(db(), QStringLiteral("select KNR, BETRAG, TEXT, DATUM, BUCHDATUM, STATUS, BELEGNR, JAHRMONAT, SEVBANKNR, SEVKNR from SEVMIETEN"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 60);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 450.0);
    EXPECT_EQ(q.value(2).toString(), (QStringLiteral("Mietgutschrift für Monat 02.24 ") + TU1_DM::SEVKontoBezeichnung(db(), 300101, 1)).left(70));
    EXPECT_EQ(q.value(3).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(q.value(4).toDate(), QDate(2024, 3, 5));
    EXPECT_TRUE(q.value(5).isNull());
    EXPECT_EQ(q.value(6).toInt(), 12);
    EXPECT_EQ(q.value(7).toInt(), 202403);
    EXPECT_EQ(q.value(8).toInt(), 1);
    EXPECT_EQ(q.value(9).toInt(), 300101);
    EXPECT_FALSE(q.next());
    q.close();
    EXPECT_EQ(value(QStringLiteral("select BELEGNR from SEVERTRAG where SEVKNR=300101")).toInt(), 12);

    // The fee's base asks without writing credits.
    EXPECT_DOUBLE_EQ(ist(3, 1, 300100, false), 0.0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN")), 1);
    // For the old contract itself the payment counts.
    EXPECT_DOUBLE_EQ(ist(3, 1, 300101), 450.0);
}

TEST_F(SEVMietzahlenTest, ALatePaymentWithoutAContractOfItsDateCountsNowhere)
{
    vertrag(1, 1, 7, QDate(2024, 3, 1));
    zahlung(QDate(2024, 3, 2), QDate(2024, 2, 28), 450);
    EXPECT_DOUBLE_EQ(ist(3), 0.0);
    EXPECT_EQ(zahlen->MietgutschriftFremdvertrag(1, 1, QDate(2024, 2, 28), 450, 300100, true), -1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN")), 0);
}

TEST_F(SEVMietzahlenTest, MasksChooseThePaymentKinds)
{
    vertrag(1, 1, 7);
    const int geteilt = zahlung(QDate(2024, 3, 4), QDate(2024, 3, 4), 250, 0, 100100, 0);
    teil(geteilt, 1, 60000, 200);
    teil(geteilt, 2, 60020, 50);
    // Paid in February for March, split as well.
    const int vorher = zahlung(QDate(2024, 2, 27), QDate(2024, 3, 1), 30, 0, 100100, 0);
    teil(vorher, 3, 60000, 30);
    soll(QDate(2024, 3, 1), 400, 60000);
    soll(QDate(2024, 3, 1), 50, 60020);
    soll(QDate(2024, 3, 1), 20, 60010);

    struct Fall {
        int maske;
        double ist, soll;
    };
    for (const Fall& f : {Fall{1, 230, 400}, Fall{5, 280, 450}, Fall{7, 280, 470}, Fall{0, 0, 0}, Fall{2, 0, 20}}) {
        EXPECT_DOUBLE_EQ(ist(3, f.maske), f.ist) << f.maske;
        EXPECT_DOUBLE_EQ(zahlen->SollMieteMonat(1, 1, f.maske, QDate(2024, 3, 1), QDate(2024, 3, 31)), f.soll) << f.maske;
    }
}

TEST_F(SEVMietzahlenTest, HouseMoneyFallsDueByIntervalAndPosition)
{
    struct Fall {
        int code, position;
        QList<int> monate;
    };
    const Fall faelle[] = {
        {1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {2, 3, {3, 6, 9, 12}},
        {2, 2, {2, 5, 8, 11}},
        {3, 1, {1, 7}},
        {4, 12, {12}},
        {5, 2, {2, 4, 6, 8, 10, 12}},
        {0, 1, {}},
        {6, 1, {}},
    };
    for (const Fall& f : faelle) {
        QList<int> faellig;
        for (int m = 1; m <= 12; ++m)
            if (SEVMietzahlen::HausgeldFaellig(f.code, f.position, m))
                faellig << m;
        EXPECT_EQ(faellig, f.monate) << f.code << '/' << f.position;
    }
}

TEST_F(SEVMietzahlenTest, TheHouseMoneyScheduleIsTheOwnersAdvancePaymentOfTheHouse)
{
    // A new house brings its payment kinds; the owners' house money is the one of class 15.
    db().execute(QStringLiteral("update VORAUSZ set SOLL=5, MONAT=2 where ONR=1 and KKLASSE<>15"));
    db().execute(QStringLiteral("update VORAUSZ set SOLL=2, MONAT=3 where ONR=1 and KKLASSE=15"));
    ASSERT_GT(anzahl(QStringLiteral("select count(*) from VORAUSZ where ONR=1 and KKLASSE=15")), 0);
    const SEVMietzahlen::Termin t = zahlen->HausgeldTermin(1);
    EXPECT_EQ(t.code, 2);
    EXPECT_EQ(t.position, 3);
    db().execute(QStringLiteral("delete from VORAUSZ where ONR=1 and KKLASSE=15"));
    EXPECT_EQ(zahlen->HausgeldTermin(1).code, 0) << "no house money kind: never due";
}

TEST_F(SEVMietzahlenTest, TheTenantOfTheMonthIsTheOneWhoseTenancyOverlapsIt)
{
    // The current tenant moves in on 01.04.2024; the former one left on 15.03.2024.
    db().execute(QStringLiteral("update BEWOHNER set VBEGINN='2024-04-01', BEWSTATUS=0 where ONR=1 and KNR=100100"));
    db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, ID, VBEGINN, VENDE, BEWSTATUS) values "
                                "(1, 100101, 1, gen_id(BEW_EIG_ID_GEN, 1), '2019-05-01', '2024-03-15', 0) matching (ONR, KNR)"));
    auto monat = [&](int m) {
        const QDate von(2024, m, 1);
        return zahlen->BewohnerImMonat(1, 1, von, QDate(2024, m, von.daysInMonth()));
    };
    SEVMietzahlen::Bewohner b = monat(3);
    EXPECT_TRUE(b.gefunden);
    EXPECT_EQ(b.knr, 100101);
    EXPECT_TRUE(b.vermietet);
    b = monat(4);
    EXPECT_EQ(b.knr, 100100);
    EXPECT_TRUE(b.vermietet);

    db().execute(QStringLiteral("update BEWOHNER set BEWSTATUS=1 where ONR=1 and KNR=100101"));
    b = monat(3);
    EXPECT_EQ(b.knr, 100101);
    EXPECT_FALSE(b.vermietet) << "a tenancy of another status leaves the unit vacant";
    b = zahlen->BewohnerImMonat(1, 1, QDate(2018, 1, 1), QDate(2018, 1, 31));
    EXPECT_FALSE(b.gefunden);
    EXPECT_FALSE(b.vermietet);

    struct Fall {
        QVariant beginn, ende;
        bool erwartet;
    };
    const QDate von(2024, 3, 1), bis(2024, 3, 31);
    for (const Fall& f : {Fall{QDate(2024, 3, 31), QVariant(), true}, Fall{QDate(2024, 4, 1), QVariant(), false},
                          Fall{QDate(2020, 1, 1), QDate(2024, 3, 1), true}, Fall{QDate(2020, 1, 1), QDate(2024, 2, 29), false},
                          Fall{QVariant(), QVariant(), true}})
        EXPECT_EQ(SEVMietzahlen::Ueberschneidung(f.beginn, f.ende, von, bis), f.erwartet) << f.beginn.toString().toStdString();
}

TEST_F(SEVMietzahlenTest, TheAreaIsTheShareOfTheKeyAfterTheStoredPosition)
{
    db().execute(QStringLiteral("update ANTEILE set S1=50, S2=71.5, S99=3 where ONR=1 and KNR=100100"));
    struct Fall {
        int uschlqm;
        double qm;
    };
    for (const Fall& f : {Fall{0, 50}, Fall{1, 71.5}, Fall{98, 3}, Fall{99, 0}, Fall{-1, 0}})
        EXPECT_DOUBLE_EQ(zahlen->WohnungQM(1, 1, f.uschlqm), f.qm) << f.uschlqm;
    EXPECT_DOUBLE_EQ(zahlen->WohnungQM(1, 7, 0), 0.0) << "a unit without a share row";
}

TEST_F(SEVMietzahlenTest, BalancesOfASubLedger)
{
    const int s = vertrag(1, 1, 7);
    EXPECT_DOUBLE_EQ(zahlen->VertragSaldo(1, s), 0.0);
    EXPECT_DOUBLE_EQ(zahlen->SonderruecklageSaldo(1, s), 0.0);
    posten(1, s, 60, 500, {}, 10);
    posten(1, s, 64, 30);
    posten(1, s, 50, 40);
    posten(1, s, 51, 100, {}, 2);
    posten(1, s, 52, 20, {}, 10);
    posten(1, s, 52, -5, {}, 10);
    posten(1, s, 61, 999, {}, 10);
    EXPECT_DOUBLE_EQ(zahlen->VertragSaldo(1, s), 375.0);
    EXPECT_DOUBLE_EQ(zahlen->SonderruecklageSaldo(1, s), 15.0);
}

}
