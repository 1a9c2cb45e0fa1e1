#include "crm/CrmListenAbfragen.h"
#include "crm/tests/CrmFixture.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

class CrmAufgabenListe : public test::CrmFixture {
protected:
    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        haus(1);
        haus(2);
    }
    int aufgabe(const QString& betreff, int onr, int status, const QDateTime& beginn, const QDateTime& ende, int kat = 0)
    {
        const int id = int(db().genId(QStringLiteral("AUFGABE_ID_GEN")));
        db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, VORGANG_ID, "
                                    "ISVORLAGE, KATEGORIE_ID) values (:ID, :O, :S, 0, :B, :T, :E, :M, -1, 0, :K)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("O"), onr}, {QStringLiteral("S"), status}, {QStringLiteral("B"), betreff},
                      {QStringLiteral("T"), beginn}, {QStringLiteral("E"), ende}, {QStringLiteral("M"), ich}, {QStringLiteral("K"), kat}});
        return id;
    }
    QList<int> ids(const CrmListenAbfragen::Filter& f)
    {
        const CrmListenAbfragen::Abfrage a = CrmListenAbfragen::ListenAbfrage(f);
        QList<int> r = test::abfrageIds(db(), a);
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(CrmAufgabenListe, TheStatementByItsFilters)
{
    const QDate heute(2011, 5, 10);
    const auto am = [](int tag, int monat = 5) { return QDateTime(QDate(2011, monat, tag), QTime(9, 0)); };
    const int offen = aufgabe(QStringLiteral("Heizung"), 1, 0, am(9), am(12), 2);
    const int erledigt = aufgabe(QStringLiteral("Dach O'Brien"), 2, 4, am(2), am(3));
    const int spaet = aufgabe(QStringLiteral("später"), 1, 0, am(20), am(20));       // after today + 3 days
    const int maerz = aufgabe(QStringLiteral("März"), 1, 0, am(20), am(15, 3));      // due in March, starts in May
    CrmListenAbfragen::Filter f;
    f.heute = heute;
    f.mitarbeiterId = ich;
    f.laufend = 0; // both boxes cleared: running and done
    EXPECT_EQ(ids(f), (QList<int>{offen, erledigt}));
    f.laufend = 1;
    EXPECT_EQ(ids(f), QList<int>{offen});
    f.laufend = 2;
    EXPECT_EQ(ids(f), QList<int>{erledigt});
    f.laufend = 3;
    f.onr = 2;
    EXPECT_EQ(ids(f), QList<int>{erledigt});
    f.onr = -1;
    f.kategorieAktiv = true;
    f.kategorieId = 2;
    EXPECT_EQ(ids(f), QList<int>{offen});
    f.kategorieId = -1; // the first entry: every category
    EXPECT_EQ(ids(f), (QList<int>{offen, erledigt}));
    f.kategorieAktiv = false;
    f.zeitraumAktiv = true;
    f.zeitraum = CrmListenAbfragen::Monat;
    f.monat = 3;
    f.jahr = 2011;
    EXPECT_EQ(ids(f), QList<int>{maerz}); // due in that month, whatever its start
    f.zeitraum = CrmListenAbfragen::Letzte20;
    EXPECT_EQ(ids(f), (QList<int>{offen, erledigt, spaet, maerz}));
    f.zeitraumAktiv = false;
    f.suche = QStringLiteral("o'brien");
    EXPECT_EQ(ids(f), QList<int>{erledigt});
    f.suche.clear();
    for (int i = 0; i < 25; ++i)
        aufgabe(QStringLiteral("Serie"), 1, 0, am(1), am(1));
    f.zeitraum = CrmListenAbfragen::Letzte20;
    EXPECT_EQ(ids(f).size(), 20);
    // someone else's staff filter lists none of these
    f.mitarbeiterId = ich + 1000;
    EXPECT_TRUE(ids(f).isEmpty());
}

TEST_F(CrmAufgabenListe, CasesStatementAndTheDeleteQuestionsOfThePages)
{
    const QDate heute(2011, 5, 10);
    const int dach = vorgang(1, QStringLiteral("Dach undicht"), QDateTime(QDate(2011, 5, 9), QTime(9, 0)));
    const int spaet = vorgang(2, QStringLiteral("Fassade"), QDateTime(QDate(2011, 6, 1), QTime(9, 0)));
    db().execute(QStringLiteral("update VORGANG set IDM1 = :M where ID in (:A, :B, -1)"),
                 {{QStringLiteral("M"), ich}, {QStringLiteral("A"), dach}, {QStringLiteral("B"), spaet}});
    const auto faelle = [&](const CrmListenAbfragen::Filter& f) {
        const CrmListenAbfragen::Abfrage a = CrmListenAbfragen::ListenAbfrage(f, 32);
        QList<int> r = test::abfrageIds(db(), a);
        std::sort(r.begin(), r.end());
        return r;
    };
    CrmListenAbfragen::Filter f;
    f.heute = heute;
    f.mitarbeiterId = ich;
    f.laufend = 3;
    EXPECT_EQ(faelle(f), QList<int>{dach}); // the case -1 never; the later one beyond the look-ahead
    f.zeitraumAktiv = true;
    f.zeitraum = CrmListenAbfragen::Letzte20; // no date condition
    EXPECT_EQ(faelle(f), (QList<int>{dach, spaet}));
    f.onr = 2;
    EXPECT_EQ(faelle(f), QList<int>{spaet});
    f.onr = -1;
    f.suche = QStringLiteral("o'brien");
    EXPECT_TRUE(faelle(f).isEmpty());

    EXPECT_EQ(CrmListenAbfragen::LoeschFrage(1, 5, QStringLiteral("Heizung"), 0), QStringLiteral("Aufgabe \"Heizung\"  wirklich löschen?"));
    EXPECT_EQ(CrmListenAbfragen::LoeschFrage(1, 5, QStringLiteral("Heizung"), 3),
              QStringLiteral("Aufgabe \"Heizung\" inkl. 3 zugeordnete Dokumente wirklich löschen?"));
    EXPECT_EQ(CrmListenAbfragen::LoeschFrage(32, 17, QStringLiteral("Dach undicht"), 0),
              QStringLiteral("Vorgang \"00017 Dach undicht\"  wirklich löschen?"));
}

}
}
