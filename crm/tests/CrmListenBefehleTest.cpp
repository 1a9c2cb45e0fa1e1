#include "crm/CrmErinnerungen.h"
#include "crm/CrmListenBefehle.h"
#include "crm/TcrmErinnerung.h"
#include "crm/tests/CrmFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace domv {
namespace {

const QDateTime kJetzt(QDate(2026, 5, 10), QTime(12, 34, 56));

class CrmListenBefehleTest : public test::CrmFixture {
protected:
    void SetUp() override
    {
        test::CrmFixture::SetUp();
        crm->EnsureDefaults();
        haus(1);
    }
    int aufgabe(const QString& betreff, const QVariant& erinnerung = {}, int status = 0, int vorlage = 0, const QVariant& idm1 = {},
                const QVariant& idm4 = {}, int anzDoc = 0)
    {
        const int id = int(db().genId(QStringLiteral("AUFGABE_ID_GEN")));
        db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, ERINNERUNG, "
                                    "ISVORLAGE, IDM1, IDM4, ANZ_DOC, KATEGORIE_ID, NOTIZ) "
                                    "values (:ID, 1, :S, 0, :B, :T, :T, :E, :V, :M1, :M4, :D, 3, 'Notiz')"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("S"), status}, {QStringLiteral("B"), betreff},
                      {QStringLiteral("T"), QDateTime(QDate(2026, 4, 1), QTime(8, 15))}, {QStringLiteral("E"), erinnerung},
                      {QStringLiteral("V"), vorlage}, {QStringLiteral("M1"), idm1}, {QStringLiteral("M4"), idm4},
                      {QStringLiteral("D"), anzDoc}});
        return id;
    }
    int termin(const QString& betreff, const QVariant& erinnerung = {}, int vorlage = 0)
    {
        const int nr = int(db().genId(QStringLiteral("TERMINE_CRM_ID_GEN")));
        db().execute(QStringLiteral("insert into TERMINE_CRM (NR, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, ERINNERUNG, "
                                    "ISVORLAGE, IDM1) values (:N, 1, 0, 0, :B, :T, :T, :E, :V, :M)"),
                     {{QStringLiteral("N"), nr}, {QStringLiteral("B"), betreff}, {QStringLiteral("T"), QDateTime(QDate(2026, 4, 1), QTime(8, 15))},
                      {QStringLiteral("E"), erinnerung}, {QStringLiteral("V"), vorlage}, {QStringLiteral("M"), ich}});
        return nr;
    }
    QVariant spalte(const char* tabelle, const char* schluessel, int id, const char* feld)
    {
        return db().scalar(QStringLiteral("select %1 from %2 where %3 = :ID").arg(QLatin1String(feld), QLatin1String(tabelle), QLatin1String(schluessel)),
                           {{QStringLiteral("ID"), id}});
    }
};

TEST_F(CrmListenBefehleTest, DeleteQuestionNamesDocumentsOfTasksAndCasesOnly)
{
    EXPECT_EQ(CrmListenBefehle::loeschFrage(CrmVars::Aufgabe, 3, QStringLiteral("Wasserschaden")),
              QStringLiteral("Aufgabe (inkl. 3 zugeordnete Dokumente) \"Wasserschaden\" wirklich löschen?"));
    EXPECT_EQ(CrmListenBefehle::loeschFrage(CrmVars::Vorgang, 1, QStringLiteral("X")),
              QStringLiteral("Vorgang (inkl. 1 zugeordnete Dokumente) \"X\" wirklich löschen?"));
    EXPECT_EQ(CrmListenBefehle::loeschFrage(CrmVars::Aufgabe, 0, QStringLiteral("X")), QStringLiteral("Aufgabe \"X\" wirklich löschen?"));
    EXPECT_EQ(CrmListenBefehle::loeschFrage(CrmVars::Termin, 5, QStringLiteral("X")), QStringLiteral("Termin \"X\" wirklich löschen?"));
    EXPECT_EQ(CrmListenBefehle::loeschFrage(CrmVars::Anruf, 0, QStringLiteral("X")), QStringLiteral("Anruf \"X\" wirklich löschen?"));
    EXPECT_EQ(CrmListenBefehle::dokumentOrdner(QStringLiteral("/n/"), CrmVars::Vorgang, 17), QStringLiteral("/n/Dokumente_Vorgaenge/00000017/"));
    EXPECT_EQ(CrmListenBefehle::dokumentOrdner(QStringLiteral("/n"), CrmVars::Aufgabe, 5), QStringLiteral("/n/Dokumente_Aufgaben/00000005/"));
}

TEST_F(CrmListenBefehleTest, DoneToggleReopensWithStateZeroAndMissingRowCountsAsDone)
{
    const int a = aufgabe(QStringLiteral("A"), {}, 2);
    EXPECT_EQ(CrmListenBefehle::erledigtUmschalten(db(), CrmVars::Aufgabe, a), 4);
    EXPECT_EQ(spalte("AUFGABE", "ID", a, "STATUS").toInt(), 4);
    EXPECT_EQ(CrmListenBefehle::erledigtUmschalten(db(), CrmVars::Aufgabe, a), 0);
    EXPECT_EQ(spalte("AUFGABE", "ID", a, "STATUS").toInt(), 0);
    EXPECT_EQ(CrmListenBefehle::erledigtUmschalten(db(), CrmVars::Aufgabe, 999999), 0);

    EXPECT_TRUE(CrmListenBefehle::prioritaetSetzen(db(), CrmVars::Aufgabe, a, 1));
    EXPECT_EQ(spalte("AUFGABE", "ID", a, "PRIORITAET").toInt(), 1);
    EXPECT_TRUE(CrmListenBefehle::kategorieSetzen(db(), CrmVars::Aufgabe, a, 7));
    EXPECT_EQ(spalte("AUFGABE", "ID", a, "KATEGORIE_ID").toInt(), 7);
    // A kind without a table (mail) changes nothing.
    EXPECT_FALSE(CrmListenBefehle::prioritaetSetzen(db(), CrmVars::EMail, a, 0));
    EXPECT_TRUE(CrmListenBefehle::loeschen(db(), CrmVars::Aufgabe, a));
    EXPECT_TRUE(spalte("AUFGABE", "ID", a, "ID").isNull());
}

TEST_F(CrmListenBefehleTest, CopyStartsTodayAtTheFullHourAndKeepsTheRest)
{
    const int a = aufgabe(QStringLiteral("Wiedervorlage"), {}, 4, 1, ich, {}, 3);
    const int k = CrmListenBefehle::kopieren(db(), CrmVars::Aufgabe, a, kJetzt);
    ASSERT_GT(k, a);
    EXPECT_EQ(spalte("AUFGABE", "ID", k, "BEGINNT_AM").toDateTime(), QDateTime(kJetzt.date(), QTime(12, 0)));
    EXPECT_EQ(spalte("AUFGABE", "ID", k, "ENDET_AM").toDateTime(), QDateTime(kJetzt.date(), QTime(13, 0)));
    EXPECT_EQ(spalte("AUFGABE", "ID", k, "ANZ_DOC").toInt(), 0);
    EXPECT_EQ(spalte("AUFGABE", "ID", k, "STATUS").toInt(), 0);
    EXPECT_EQ(spalte("AUFGABE", "ID", k, "ISVORLAGE").toInt(), 1); // a template's copy is how a template is used
    EXPECT_EQ(spalte("AUFGABE", "ID", k, "BETREFF").toString(), QStringLiteral("Wiedervorlage"));
    EXPECT_EQ(spalte("AUFGABE", "ID", k, "NOTIZ").toString(), QStringLiteral("Notiz"));
    EXPECT_EQ(spalte("AUFGABE", "ID", k, "IDM1").toInt(), ich);

    const int t = termin(QStringLiteral("T"), {}, 1);
    const int tk = CrmListenBefehle::kopieren(db(), CrmVars::Termin, t, kJetzt);
    ASSERT_GT(tk, t);
    EXPECT_EQ(spalte("TERMINE_CRM", "NR", tk, "ISVORLAGE").toInt(), 0);
    EXPECT_EQ(spalte("TERMINE_CRM", "NR", tk, "BEGINNT_AM").toDateTime(), QDateTime(kJetzt.date(), QTime(12, 0)));

    const int v = vorgang(1, QStringLiteral("Fall"));
    const int vk = CrmListenBefehle::kopieren(db(), CrmVars::Vorgang, v, kJetzt);
    ASSERT_GT(vk, v);
    EXPECT_EQ(spalte("VORGANG", "ID", vk, "ENDDATUM").toDateTime(), QDateTime(kJetzt.date(), QTime(13, 0)));

    EXPECT_EQ(CrmListenBefehle::kopieren(db(), CrmVars::Aufgabe, 999999, kJetzt), -1);
    EXPECT_EQ(CrmListenBefehle::kopieren(db(), CrmVars::Anruf, a, kJetzt), -1);
}

TEST_F(CrmListenBefehleTest, SnoozeAndDismissWriteTheRowOrNothing)
{
    const int a = aufgabe(QStringLiteral("A"), kJetzt.addDays(-1));
    struct Fall {
        int k;
        QDateTime erwartet;
    } faelle[] = {{0, kJetzt.addSecs(300)}, {2, kJetzt.addSecs(900)}, {4, kJetzt.addSecs(3600)}, {15, kJetzt.addSecs(12 * 3600)},
                  {16, kJetzt.addDays(1)}, {21, kJetzt.addDays(6)},  {22, kJetzt.addDays(7)},    {23, kJetzt.addDays(14)}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.k);
        EXPECT_TRUE(CrmListenBefehle::erneutErinnern(db(), CrmVars::Aufgabe, a, f.k, kJetzt));
        EXPECT_EQ(spalte("AUFGABE", "ID", a, "ERINNERUNG").toDateTime(), f.erwartet);
        EXPECT_EQ(spalte("AUFGABE", "ID", a, "ERINNERUNG_IN").toInt(), f.k);
    }
    EXPECT_EQ(CrmErinnerungen::intervallTexte().size(), 24);
    EXPECT_EQ(CrmErinnerungen::intervallTexte()[4], QStringLiteral("1 Sunde"));
    EXPECT_EQ(CrmErinnerungen::intervallTexte()[23], QStringLiteral("2 Wochen"));

    const int t = termin(QStringLiteral("T"), kJetzt);
    EXPECT_TRUE(CrmListenBefehle::erinnerungSchliessen(db(), CrmVars::Termin, t));
    EXPECT_TRUE(spalte("TERMINE_CRM", "NR", t, "ERINNERUNG").isNull());
    // Deleted meanwhile by someone else: no row changes.
    EXPECT_FALSE(CrmListenBefehle::erinnerungSchliessen(db(), CrmVars::Aufgabe, 999999));
    EXPECT_FALSE(CrmListenBefehle::erneutErinnern(db(), CrmVars::Aufgabe, 999999, 4, kJetzt));
}

TEST(CrmErinnerungenText, StatusTextsByDistance)
{
    const QDateTime jetzt(QDate(2026, 5, 10), QTime(12, 0));
    struct Fall {
        qint64 sekunden; // DATUM relative to now
        const char* text;
    } faelle[] = {{0, "jetzt fällig"},
                  {-60, "jetzt fällig"},
                  {-90 * 60, "seit 1 Stunden, 30 Minuten fällig"},
                  {-5 * 60, "seit 5 Minuten fällig"},
                  {3 * 86400, "in 3 Tagen fällig"},
                  {2 * 365 * 86400 + 3600, "in 2 Jahren fällig"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(CrmErinnerungen::statusText(jetzt.addSecs(f.sekunden), jetzt), QString::fromUtf8(f.text)) << f.sekunden;
    EXPECT_EQ(CrmErinnerungen::statusText({}, jetzt), QString());
    EXPECT_EQ(CrmErinnerungen::fensterTitel(1), QStringLiteral("1 Erinnerung"));
    EXPECT_EQ(CrmErinnerungen::fensterTitel(2), QStringLiteral("2 Erinnerungen"));
}

TEST_F(CrmListenBefehleTest, WorkerBesideTheConnectionListsTheDueRemindersOfTheMember)
{
    const QDateTime frueher = QDateTime::currentDateTime().addSecs(-3600);
    const int faellig = aufgabe(QStringLiteral("fällig"), frueher, 0, 0, ich);
    aufgabe(QStringLiteral("später"), QDateTime::currentDateTime().addDays(1), 0, 0, ich);
    aufgabe(QStringLiteral("erledigt"), frueher, 4, 0, ich);
    const int vorlage = aufgabe(QStringLiteral("Vorlage"), frueher, 0, 1, ich);
    aufgabe(QStringLiteral("fremd"), frueher, 0, 0, QVariant());
    const int zweimal = aufgabe(QStringLiteral("zweimal"), frueher, 0, 0, ich, ich);
    const int t = termin(QStringLiteral("Termin"), frueher);
    db().execute(QStringLiteral("update VORGANG set ERINNERUNG = :E, IDM1 = :M where ID = -1"),
                 {{QStringLiteral("E"), frueher}, {QStringLiteral("M"), ich}});
    db().commitRetaining(); // the worker's own transaction sees committed rows only

    bool fertig = false;
    CrmErinnerungListe zeilen;
    QObject empfaenger;
    TcrmErinnerung::starten(db(), ich, &empfaenger, [&](const CrmErinnerungListe& z) {
        EXPECT_EQ(QThread::currentThread(), empfaenger.thread());
        zeilen = z;
        fertig = true;
    });
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig && uhr.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(fertig);
    QList<int> ids;
    for (const CrmErinnerungZeile& z : zeilen)
        ids << z.ID * 100 + z.TYP;
    std::sort(ids.begin(), ids.end());
    QList<int> erwartet{faellig * 100 + 1, vorlage * 100 + 1, zweimal * 100 + 1, t * 100 + 16};
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(ids, erwartet);
    for (const CrmErinnerungZeile& z : zeilen)
        if (z.TYP == CrmVars::Aufgabe && z.ID == faellig) {
            EXPECT_EQ(z.BETREFF, QStringLiteral("fällig"));
            EXPECT_EQ(z.DATUM, QDateTime(QDate(2026, 4, 1), QTime(8, 15)));
            EXPECT_EQ(z.ONR, 1);
        }
}

}
}
