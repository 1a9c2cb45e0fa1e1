#include "core/db/Dataset.h"
#include "core/report/ReportData.h"
#include "crm/CrmAuswertungen.h"
#include "crm/tests/CrmFixture.h"

#include <QColor>
#include <gtest/gtest.h>

namespace domv {
namespace {

using namespace CrmAuswertungen;

QList<KategorieWahl> wahl(std::initializer_list<int> ids, std::initializer_list<int> frei)
{
    QList<KategorieWahl> l;
    for (int id : ids)
        l.append({id, !std::count(frei.begin(), frei.end(), id)});
    return l;
}

TEST(CrmAuswertungenRegeln, TheCategoryConditionUsesTheIdsOfTheTickedEntries)
{
    // IDs with gaps: the list holds only named categories.
    const std::initializer_list<int> ids = {0, 2, 5, 7, 9, 11};
    struct Fall {
        QList<KategorieWahl> liste;
        QString sql;
        SqlParams werte;
    } faelle[] = {
        {wahl(ids, {}), QString(), {}},
        {wahl(ids, {5}), QStringLiteral(" and coalesce(K, 0) not in (:KAT0)"), {{QStringLiteral("KAT0"), 5}}},
        {wahl(ids, {5, 9}), QStringLiteral(" and coalesce(K, 0) not in (:KAT0, :KAT1)"), {{QStringLiteral("KAT0"), 5}, {QStringLiteral("KAT1"), 9}}},
        // Two of six ticked: fewer than half, so the ticked ones are listed.
        {wahl(ids, {0, 2, 5, 7}), QStringLiteral(" and coalesce(K, 0) in (:KAT0, :KAT1)"), {{QStringLiteral("KAT0"), 9}, {QStringLiteral("KAT1"), 11}}},
        // Three of six: not fewer than half, the three others excluded.
        {wahl(ids, {0, 2, 5}), QStringLiteral(" and coalesce(K, 0) not in (:KAT0, :KAT1, :KAT2)"),
         {{QStringLiteral("KAT0"), 0}, {QStringLiteral("KAT1"), 2}, {QStringLiteral("KAT2"), 5}}},
    };
    for (const Fall& f : faelle) {
        const Bedingung b = kategorieBedingung(f.liste, QStringLiteral("K"));
        EXPECT_EQ(b.sql, f.sql);
        EXPECT_EQ(b.werte, f.werte) << f.sql.toStdString();
    }
}

TEST(CrmAuswertungenRegeln, HeaderTextsAndBarLabel)
{
    ListenWahl w;
    EXPECT_EQ(aktivitaetenText(w), QStringLiteral("Aktivitäten: Aufgaben, Vorgänge, Termine, Anrufe"));
    w.aufgaben = w.anrufe = false;
    EXPECT_EQ(aktivitaetenText(w), QStringLiteral("Aktivitäten: Vorgänge, Termine"));
    EXPECT_EQ(statusText(0), QStringLiteral("Status: Alle"));
    EXPECT_EQ(statusText(1), QStringLiteral("Status: Unerledigt"));
    EXPECT_EQ(statusText(2), QStringLiteral("Status: Erledigt"));
    EXPECT_EQ(zeitraumText(true, QStringLiteral("Gesamter Zeitraum"), {}, {}), QStringLiteral("Zeitraum: Gesamter Zeitraum"));
    EXPECT_EQ(zeitraumText(false, QStringLiteral("Vorjahr"), QStringLiteral("01.01.2025"), QStringLiteral("31.12.2025")),
              QStringLiteral("Zeitraum von 01.01.2025 bis 31.12.2025"));
    AufwandZeile z;
    z.onr = 7;
    z.objinfo = QStringLiteral("Lindenhof");
    z.we = 4;
    z.vorgaenge = 1;
    z.termine = 4;
    EXPECT_EQ(balkenText(z), QStringLiteral("007 - Lindenhof: 1,250"));
    z.we = 0;
    EXPECT_EQ(balkenText(z), QStringLiteral("007 - Lindenhof: 0,000"));
}

// Two houses: 1 with two units and a case, 2 without units.
class CrmAuswertungen : public test::CrmFixture {
protected:
    int fall = 0;
    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        haus(1, 0, 1, QStringLiteral("Lindenhof"));
        haus(2, 0, 1, QStringLiteral("Leerbau"));
        einheit(1, 1, QStringLiteral("EG"));
        einheit(1, 2, QStringLiteral("OG"));
        db().execute(QStringLiteral("update KATEGORIE_CRM set BEZEICHNUNG = 'Schaden' where ID = 5"));
        db().execute(QStringLiteral("update KATEGORIE_CRM set BEZEICHNUNG = 'Wartung' where ID = 2"));
        fall = vorgang(1, QStringLiteral("Heizung"), QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
        db().execute(QStringLiteral("update VORGANG set KATEGORIE_ID = 2, IDM1 = :M where ID = :ID"),
                     {{QStringLiteral("ID"), fall}, {QStringLiteral("M"), ich}});
        // A task of the case, entered for house 2: it counts for house 1.
        aufgabe(1001, 2, fall, QDateTime(QDate(2025, 3, 12), QTime(10, 0)), 5, 0);
        // A task of house 2 without case.
        aufgabe(1002, 2, -1, QDateTime(QDate(2025, 3, 14), QTime(10, 0)), 0, 4);
        // An appointment of house 1 and a call of house 1 on the last day, in the afternoon.
        db().execute(QStringLiteral("insert into TERMINE_CRM (NR, ONR, VORGANG_ID, STATUS, BETREFF, BEGINNT_AM, ENDET_AM, KATEGORIE_ID) "
                                    "values (2001, 1, -1, 0, 'Begehung', :T, :T, 5)"),
                     {{QStringLiteral("T"), QDateTime(QDate(2025, 3, 20), QTime(8, 0))}});
        db().execute(QStringLiteral("insert into ANRUF (ID, ONR, VORGANG_ID, STATUS, BETREFF, DATUM, KATEGORIE_ID) "
                                    "values (3001, 1, null, 0, 'Rückfrage', :T, null)"),
                     {{QStringLiteral("T"), QDateTime(QDate(2025, 3, 31), QTime(15, 0))}});
        db().commitRetaining();
        listen();
    }
    void aufgabe(int id, int onr, int vorgangId, const QDateTime& t, int kategorie, int status)
    {
        db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, VORGANG_ID, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, KATEGORIE_ID, IDM2) "
                                    "values (:ID, :O, :V, :S, 0, :B, :T, :T, :K, :M)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("O"), onr}, {QStringLiteral("V"), vorgangId}, {QStringLiteral("S"), status},
                      {QStringLiteral("B"), QStringLiteral("Aufgabe %1").arg(id)}, {QStringLiteral("T"), t}, {QStringLiteral("K"), kategorie},
                      {QStringLiteral("M"), ich}});
    }
    QList<KategorieWahl> alle() const
    {
        QList<KategorieWahl> l;
        for (const CrmVars::Kategorie& k : crmVars().CRMKategorien)
            l.append({k.ID, true});
        return l;
    }
    static QStringList betreffe(const report::ReportRows& r)
    {
        QStringList l;
        for (int i = 0; i < r.rowCount(); ++i)
            l << r.value(i, QStringLiteral("BETREFF")).toString();
        return l;
    }
};

TEST_F(CrmAuswertungen, EffortCountsThroughTheCaseHouseAndGivesZeroPerUnitWithoutUnits)
{
    Zeitraum maerz{QDate(2025, 3, 1), QDate(2025, 3, 31)};
    QList<AufwandZeile> z = aufwand(db(), {2, 1}, maerz, alle());
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0].onr, 1); // sorted by house
    EXPECT_EQ(z[0].objinfo, QStringLiteral("Lindenhof"));
    EXPECT_EQ(z[0].we, 2);
    EXPECT_EQ(z[0].vorgaenge, 1);
    EXPECT_EQ(z[0].aufgaben, 1);
    EXPECT_EQ(z[0].termine, 1);
    EXPECT_EQ(z[0].anrufe, 1) << "the call on the last day of the period counts";
    EXPECT_DOUBLE_EQ(z[0].proWe(), 2.0);
    EXPECT_EQ(z[1].onr, 2);
    EXPECT_EQ(z[1].we, 0);
    EXPECT_EQ(z[1].aufgaben, 1);
    EXPECT_DOUBLE_EQ(z[1].proWe(), 0.0);

    // Category 5 left out: the case's task and the appointment go.
    QList<KategorieWahl> ohneSchaden = alle();
    for (KategorieWahl& k : ohneSchaden)
        k.markiert = k.id != 5;
    z = aufwand(db(), {1, 2}, {}, ohneSchaden);
    EXPECT_EQ(z[0].aufgaben, 0);
    EXPECT_EQ(z[0].termine, 0);
    EXPECT_EQ(z[0].anrufe, 1) << "a call without category is one of \"Keine\"";
    EXPECT_EQ(z[1].aufgaben, 1);

    // The memory table and the report rows (by activities per unit).
    aufwandFuellen(crm->dxMemDataAufwand, aufwand(db(), {1, 2}, {}, alle()));
    Dataset& m = crm->dxMemDataAufwand;
    ASSERT_EQ(m.rowCount(), 2);
    m.first();
    EXPECT_EQ(m.value(QStringLiteral("ONR")).toInt(), 1);
    EXPECT_DOUBLE_EQ(m.value(QStringLiteral("ANZ_PRO_WE")).toDouble(), 2.0);
    const auto bericht = aufwandBericht(aufwand(db(), {1, 2}, {}, alle()));
    EXPECT_EQ(bericht->value(0, QStringLiteral("ONR")).toInt(), 2);
    EXPECT_EQ(bericht->value(1, QStringLiteral("ONR")).toInt(), 1);

    // The chart carries the colours of its series.
    const QImage bild = aufwandDiagramm(aufwand(db(), {1, 2}, {}, alle()));
    int farbig = 0;
    for (int y = 0; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2)
            if (QColor(bild.pixel(x, y)) == QColor(101, 126, 229))
                ++farbig;
    EXPECT_GT(farbig, 100);
}

TEST_F(CrmAuswertungen, ActivityListFiltersAndKeepsItsKeyColumnFirst)
{
    ListenWahl w;
    w.kategorien = alle();
    auto r = aktivitaeten(db(), w);
    EXPECT_EQ(betreffe(*r), (QStringList{QStringLiteral("Heizung"), QStringLiteral("Aufgabe 1001"), QStringLiteral("Aufgabe 1002"),
                                         QStringLiteral("Begehung"), QStringLiteral("Rückfrage")}));
    EXPECT_EQ(r->fieldNames().value(0), QStringLiteral("ID"));
    EXPECT_EQ(r->value(3, QStringLiteral("TYP_TEXT")).toString(), QStringLiteral("Termin"));
    EXPECT_EQ(r->value(0, QStringLiteral("KATEGORIE")).toString(), QStringLiteral("Wartung"));
    EXPECT_EQ(r->value(0, QStringLiteral("OBJEKT")).toString(), QStringLiteral("001"));

    // Only "Termine": the key column keeps its name and holds the appointment's NR.
    w.aufgaben = w.vorgaenge = w.anrufe = false;
    r = aktivitaeten(db(), w);
    EXPECT_EQ(r->fieldNames().value(0), QStringLiteral("ID"));
    ASSERT_EQ(r->rowCount(), 1);
    EXPECT_EQ(r->value(0, QStringLiteral("ID")).toInt(), 2001);

    // Status, staff, house, category and period.
    w = ListenWahl();
    w.kategorien = alle();
    w.status = 2;
    EXPECT_EQ(betreffe(*aktivitaeten(db(), w)), QStringList{QStringLiteral("Aufgabe 1002")});
    w.status = 1;
    w.mitarbeiter = ich;
    EXPECT_EQ(betreffe(*aktivitaeten(db(), w)), (QStringList{QStringLiteral("Heizung"), QStringLiteral("Aufgabe 1001")}));
    w.mitarbeiter = -1;
    w.onr = 2;
    EXPECT_EQ(betreffe(*aktivitaeten(db(), w)), QStringList{QStringLiteral("Aufgabe 1001")});
    w.onr = 0;
    for (KategorieWahl& k : w.kategorien)
        k.markiert = k.id != 5;
    EXPECT_EQ(betreffe(*aktivitaeten(db(), w)), (QStringList{QStringLiteral("Heizung"), QStringLiteral("Rückfrage")}));
    w.kategorien = alle();
    w.zeitraum = {QDate(2025, 3, 14), QDate(2025, 3, 31)};
    EXPECT_EQ(betreffe(*aktivitaeten(db(), w)), (QStringList{QStringLiteral("Begehung"), QStringLiteral("Rückfrage")}));
}

}
}
