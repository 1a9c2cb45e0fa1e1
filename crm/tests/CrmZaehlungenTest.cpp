#include "crm/tests/CrmFixture.h"

#include <gtest/gtest.h>
#include <map>

namespace domv {
namespace {

// The overview's counts on a small firm: today 10 May, the bounds are the
// threshold dates plus one day (red 7 May → 8 May, yellow 10 → 11, green 13 → 14).
class CrmZaehlungen : public test::CrmFixture {
protected:
    const QDate rot{2026, 5, 8}, gelb{2026, 5, 11}, gruen{2026, 5, 14};

    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        for (int id : {3, 5})
            db().execute(QStringLiteral("update or insert into MITARBEITER (ID, NAME, VORNAME, ZUGRIFF) values (:I, :N, 'V', 2) matching (ID)"),
                         {{QStringLiteral("I"), id}, {QStringLiteral("N"), QStringLiteral("Staff%1").arg(id)}});
        haus(1);
        haus(2);
    }
    static QDateTime am(int tag, int stunde = 0) { return QDateTime(QDate(2026, 5, tag), QTime(stunde, 0)); }
    void aufgabe(const QVariant& onr, const QDateTime& beginn, const QVariantList& idm, int vorlage = 0, int status = 0)
    {
        SqlParams p = {{QStringLiteral("O"), onr}, {QStringLiteral("T"), beginn}, {QStringLiteral("V"), vorlage}, {QStringLiteral("S"), status}};
        QString cols, vals;
        for (int i = 0; i < idm.size(); ++i) {
            cols += QStringLiteral(", IDM%1").arg(i + 1);
            vals += QStringLiteral(", :M%1").arg(i + 1);
            p.insert(QStringLiteral("M%1").arg(i + 1), idm[i]);
        }
        db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, ISVORLAGE%1) "
                                    "values (gen_id(AUFGABE_ID_GEN, 1), :O, :S, 0, 'A', :T, :T, :V%2)")
                         .arg(cols, vals),
                     p);
    }
    void termin(const QVariant& onr, const QDateTime& beginn, const QVariant& idm1)
    {
        db().execute(QStringLiteral("insert into TERMINE_CRM (NR, ONR, STATUS, BETREFF, BEGINNT_AM, ENDET_AM, IDM1) "
                                    "values (gen_id(TERMINE_CRM_ID_GEN, 1), :O, 0, 'T', :T, :T, :M)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("T"), beginn}, {QStringLiteral("M"), idm1}});
    }
    struct Zeile {
        QVariant rot, gelb, gruen, vorgaenge;
        int issum = 0;
    };
    // The rows of the overview by ID (-1 for the total row).
    std::map<int, Zeile> ueberblick(const char* typ)
    {
        Query q(db(), QStringLiteral("select ID, ANZ_ROT, ANZ_GELB, ANZ_GRUEN, ANZ_VORGAENGE, ISSUM, NAME1 "
                                     "from CRM_GET_UEBERBLICK(:T, :GR, :GE, :R, :A) order by ISSUM desc"));
        q.bind({{QStringLiteral("T"), QString::fromLatin1(typ)}, {QStringLiteral("GR"), gruen}, {QStringLiteral("GE"), gelb},
                {QStringLiteral("R"), rot}, {QStringLiteral("A"), ich}});
        q.exec();
        std::map<int, Zeile> out;
        while (q.next()) {
            const int id = q.isNull(0) ? -1 : q.value(0).toInt();
            out[id] = {q.value(1), q.value(2), q.value(3), q.value(4), q.value(5).toInt()};
            if (id == -1)
                EXPECT_EQ(q.value(6).toString(), QStringLiteral("gesamt"));
        }
        return out;
    }
};

TEST_F(CrmZaehlungen, NoItemsGiveTheTotalRowAlone)
{
    for (const char* typ : {"O", "M", "F"}) {
        const auto z = ueberblick(typ);
        ASSERT_EQ(z.size(), 1u) << typ;
        const Zeile& g = z.at(-1);
        EXPECT_EQ(g.issum, 2);
        EXPECT_TRUE(g.rot.isNull() && g.gelb.isNull() && g.gruen.isNull() && g.vorgaenge.isNull()) << typ;
    }
}

TEST_F(CrmZaehlungen, ATaskOfTwoStaffCountsForEachAndOnceForItsHouse)
{
    aufgabe(1, am(9, 10), {3, 5});
    const auto m = ueberblick("M");
    ASSERT_EQ(m.count(3), 1u);
    ASSERT_EQ(m.count(5), 1u);
    EXPECT_EQ(m.at(3).gelb.toInt(), 1);
    EXPECT_EQ(m.at(5).gelb.toInt(), 1);
    // zero counts are NULL
    EXPECT_TRUE(m.at(3).rot.isNull());
    EXPECT_TRUE(m.at(3).gruen.isNull());
    EXPECT_EQ(m.at(-1).gelb.toInt(), 2);

    const auto o = ueberblick("O");
    ASSERT_EQ(o.count(1), 1u);
    EXPECT_EQ(o.at(1).gelb.toInt(), 1);
    EXPECT_EQ(o.at(-1).gelb.toInt(), 1);
    EXPECT_EQ(o.count(2), 0u);
}

TEST_F(CrmZaehlungen, AnAppointmentWithoutHouseCountsInTheTotalOnly)
{
    termin(QVariant(), am(12, 9), ich);
    termin(2, am(12, 9), ich);
    const auto o = ueberblick("O");
    EXPECT_EQ(o.count(2), 1u);
    EXPECT_EQ(o.size(), 2u); // house 2 and the total
    EXPECT_EQ(o.at(-1).gruen.toInt(), 2);
    EXPECT_EQ(o.at(2).gruen.toInt(), 1);
    // the logged-in staff member's row comes right after the total
    const auto m = ueberblick("M");
    EXPECT_EQ(m.at(ich).issum, 1);
    EXPECT_EQ(m.at(ich).gruen.toInt(), 2);
}

TEST_F(CrmZaehlungen, TheEmptyCaseAndTemplatesNeverCount)
{
    db().execute(QStringLiteral("update VORGANG set IDM1 = 3, STARTDATUM = :T where ID = -1"), {{QStringLiteral("T"), am(9)}});
    const int vorlage = vorgang(1, QStringLiteral("Vorlage"), am(9));
    db().execute(QStringLiteral("update VORGANG set ISVORLAGE = 1, IDM1 = 3 where ID = :I"), {{QStringLiteral("I"), vorlage}});
    aufgabe(1, am(9), {3}, 1);
    aufgabe(1, am(9), {3}, 0, 4); // done
    for (const char* typ : {"O", "M"}) {
        const auto z = ueberblick(typ);
        EXPECT_EQ(z.size(), 1u) << typ;
    }
    // a real case counts among the cases
    const int fall = vorgang(1, QStringLiteral("Fall"), am(9));
    db().execute(QStringLiteral("update VORGANG set IDM1 = 3 where ID = :I"), {{QStringLiteral("I"), fall}});
    EXPECT_EQ(ueberblick("O").at(1).vorgaenge.toInt(), 1);
    EXPECT_EQ(ueberblick("M").at(3).vorgaenge.toInt(), 1);
}

TEST_F(CrmZaehlungen, AnItemAtMidnightOfTheRedBoundCountsOnce)
{
    aufgabe(1, QDateTime(rot, QTime(0, 0)), {3});
    aufgabe(1, QDateTime(gelb, QTime(0, 0)), {5});
    const auto m = ueberblick("M");
    EXPECT_TRUE(m.at(3).rot.isNull());
    EXPECT_EQ(m.at(3).gelb.toInt(), 1);
    EXPECT_TRUE(m.at(5).gelb.isNull());
    EXPECT_EQ(m.at(5).gruen.toInt(), 1);
    EXPECT_EQ(m.at(-1).rot.toInt() + m.at(-1).gelb.toInt() + m.at(-1).gruen.toInt(), 2);
    // the house counts agree
    const auto o = ueberblick("O");
    EXPECT_EQ(o.at(1).gelb.toInt(), 1);
    EXPECT_EQ(o.at(1).gruen.toInt(), 1);
}

}
}
