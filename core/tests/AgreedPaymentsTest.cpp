// The agreed payment valid at a date: the graduated steps of a tenant's or owner's payment kinds.
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/tests/GlobalStateFixture.h"

namespace domv {
namespace {

using Stufen = std::array<TMain_DM::VZStufe, 10>;

Stufen stufen(std::initializer_list<std::pair<QDate, double>> paare)
{
    Stufen s{};
    size_t i = 0;
    for (const auto& [d, b] : paare)
        s[i++] = {d, b};
    return s;
}

TEST(AgreedPayments, TheLatestStepOnOrBeforeTheDateWithTheOneBeforeIt)
{
    const QDate jan(2010, 1, 1), jul(2010, 7, 1);
    struct Fall {
        Stufen s;
        QDate am;
        double faktor, betrag, vorher;
        QDate ab;
    };
    const Fall faelle[] = {
        {stufen({{jan, 500}, {jul, 520}}), QDate(2010, 6, 30), 1, 500, 0, jan},
        {stufen({{jan, 500}, {jul, 520}}), jul, 1, 520, 500, jul},
        {stufen({{jan, 500}, {jul, 520}}), QDate(2009, 12, 31), 1, 0, 0, {}},
        {stufen({{jan, 500}, {jul, 520}}), jul, 15.0 / 30.0, 260, 500, jul},
        // Stored out of order: still the latest applicable step.
        {stufen({{jul, 520}, {jan, 500}, {QDate(2011, 1, 1), 540}}), QDate(2010, 12, 31), 1, 520, 500, jul},
        // Two steps on the same day: the first pair counts (the second is taken as the one before).
        {stufen({{jan, 500}, {jan, 510}}), jul, 1, 500, 510, jan},
        // Cents are rounded half up after the factor.
        {stufen({{jan, 100.01}}), jul, 0.5, 50.01, 0, jan},
        {Stufen{}, jul, 1, 0, 0, {}},
    };
    for (const Fall& f : faelle) {
        double betrag = -1, vorher = -1;
        QDate ab(1900, 1, 1);
        TMain_DM::VZGueltig(f.s, f.am, f.faktor, betrag, ab, vorher);
        EXPECT_DOUBLE_EQ(betrag, f.betrag) << f.am.toString(Qt::ISODate).toStdString();
        EXPECT_DOUBLE_EQ(vorher, f.vorher) << f.am.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(ab, f.ab);
    }
}

class AgreedPaymentsDb : public test::GlobalStateTest {
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        QString cols, vals;
        for (int i = 1; i <= 99; ++i) {
            cols += QStringLiteral(", GA%1").arg(i);
            vals += QStringLiteral(", 0");
        }
        db().execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST%1) values (1, 'Haus', 2%2)").arg(cols, vals));
        for (int knr : {100100, 200100})
            db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, :K, 'P', 0, 0, 0)"),
                         {{QStringLiteral("K"), knr}});
    }
    void stufe(int knr, int zpos, const QDate& d1, double b1, const QDate& d2 = {}, double b2 = 0)
    {
        db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2) values (1, :K, :Z, :D1, :B1, :D2, :B2)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("Z"), zpos}, {QStringLiteral("D1"), d1}, {QStringLiteral("B1"), b1},
                      {QStringLiteral("D2"), d2.isValid() ? QVariant(d2) : QVariant()}, {QStringLiteral("B2"), b2}});
    }
};

TEST_F(AgreedPaymentsDb, OnlyTheFlaggedSlotsOfTheAccountsSideCount)
{
    const QDate heute = QDate::currentDate();
    stufe(100100, 1, heute.addYears(-1), 500, heute.addDays(1), 550); // the newest step lies ahead
    stufe(100100, 3, heute.addMonths(-1), 120);
    stufe(100100, 2, heute.addDays(10), 30);                          // nothing applies yet
    stufe(100100, 9, heute.addYears(-1), 999);                        // outside the slots
    stufe(200100, 1, heute.addYears(-1), 250);
    vars->LoadVZArten(1, db());

    TMain_DM::VZArray b{};
    TMain_DM::VZDatumArray d{};
    VZAltBetraege.fill(7);
    EXPECT_DOUBLE_EQ(dm->GetVZAmounts(1, 100100, b, d, heute), 620);
    EXPECT_DOUBLE_EQ(b[1], 500);
    EXPECT_DOUBLE_EQ(b[2], 0);
    EXPECT_DOUBLE_EQ(b[3], 120);
    EXPECT_EQ(d[1], heute.addYears(-1));
    EXPECT_FALSE(d[2].isValid());
    EXPECT_DOUBLE_EQ(VZAltBetraege[1], 0);
    // The owner's slots are read for an owner account.
    EXPECT_DOUBLE_EQ(dm->GetVZAmounts(1, 200100, b, d, heute), 250);
    EXPECT_DOUBLE_EQ(dm->GetVZAmounts(1, 100100, b, d, heute.addDays(1)), 670);
    EXPECT_DOUBLE_EQ(VZAltBetraege[1], 500);

    // A slot the caller narrowed away gives 0 although it has steps.
    vars->VZMieter.Belegt[3] = 0;
    EXPECT_DOUBLE_EQ(dm->GetVZAmounts(1, 100100, b, d, heute), 500);
    EXPECT_DOUBLE_EQ(b[3], 0);
}

// A row is read by the columns' positions where they stand in the table's order,
// and by their names where a database keeps them otherwise.
TEST_F(AgreedPaymentsDb, AStepRowReadsAlikeInTheTablesOrderAndInAnother)
{
    const QDate jan(2010, 1, 1), jul(2010, 7, 1);
    stufe(100100, 1, jan, 500, jul, 520);
    QString verschraenkt = QStringLiteral("select ZPOS");
    for (int i = 10; i >= 1; --i)
        verschraenkt += QStringLiteral(", BETRAG%1, DATUM%1").arg(i);
    for (const QString& sql : {QStringLiteral("select * from STAFFELVZ"), verschraenkt + QStringLiteral(" from STAFFELVZ")}) {
        Query q(db(), sql);
        q.exec();
        ASSERT_TRUE(q.next()) << sql.toStdString();
        const TMain_DM::VZZeile z = TMain_DM::VZZeileLesen(q);
        EXPECT_EQ(z.position, 1);
        EXPECT_EQ(z.stufen[0].datum, jan);
        EXPECT_DOUBLE_EQ(z.stufen[0].betrag, 500);
        EXPECT_EQ(z.stufen[1].datum, jul);
        EXPECT_DOUBLE_EQ(z.stufen[1].betrag, 520);
        EXPECT_FALSE(z.stufen[2].datum.isValid());
        EXPECT_DOUBLE_EQ(z.stufen[9].betrag, 0);
    }
}

TEST(AgreedPayments, AStepGoesToTheSameDayElseAFreePairElseTheEarliest)
{
    const QDate d(2010, 1, 1);
    std::array<QDate, 10> voll;
    for (int i = 0; i < 10; ++i)
        voll[size_t(i)] = d.addMonths(i);
    std::array<QDate, 10> teil{};
    teil[0] = d;
    teil[2] = d.addMonths(2);
    voll[6] = d.addYears(-1); // the earliest, not the first
    EXPECT_EQ(TMain_DM::StaffelPaarWaehlen(teil, d.addMonths(2)), 2);
    EXPECT_EQ(TMain_DM::StaffelPaarWaehlen(teil, d.addMonths(5)), 1);
    EXPECT_EQ(TMain_DM::StaffelPaarWaehlen(voll, d.addMonths(3)), 3);
    EXPECT_EQ(TMain_DM::StaffelPaarWaehlen(voll, d.addYears(5)), 6);
}

TEST_F(AgreedPaymentsDb, StepsAreStoredAndTheCurrentValuesOfAllPersonsRefreshed)
{
    const QDate jan(2010, 1, 1), jul(2010, 7, 1);
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR) values (1, 100100)"));
    db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR) values (1, 200100)"));
    dm->SaveStaffelVZ(1, 100100, 500, jan, 1);   // new row
    dm->SaveStaffelVZ(1, 100100, 520.004, jul, 1); // free pair, two decimals
    dm->SaveStaffelVZ(1, 100100, 510, jan, 1);   // same day overwritten
    dm->SaveStaffelVZ(1, 200100, 250, jan, 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from STAFFELVZ where ONR=1 and KNR=100100")).toInt(), 1);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select BETRAG1 from STAFFELVZ where KNR=100100")).toDouble(), 510);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select BETRAG2 from STAFFELVZ where KNR=100100")).toDouble(), 520);

    dm->UpdateCurrentVZ(1, QDate(2010, 8, 1));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select Z1 from BEWOHNER where KNR=100100")).toDouble(), 520);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select ZA1 from BEWOHNER where KNR=100100")).toDouble(), 510);
    EXPECT_EQ(db().scalar(QStringLiteral("select ZDATUM1 from BEWOHNER where KNR=100100")).toDate(), jul);
    EXPECT_TRUE(db().scalar(QStringLiteral("select ZDATUM2 from BEWOHNER where KNR=100100")).isNull());
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select Z1 from EIGENTUEMER where KNR=200100")).toDouble(), 250);
}

}
}
