#include "crm/CrmVorlagen.h"
#include "crm/tests/CrmFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv {
namespace {

// A template "Auszug" in house 1 with a task, a call and an appointment, the
// companies 7 and 8, category 2 and a second staff member in IDM2.
class CrmVorlagenTest : public test::CrmFixture {
protected:
    QTemporaryDir nachweis;
    QString pfad;
    const QDateTime vorlageStart{QDate(2020, 3, 2), QTime(10, 0)};
    const QDateTime jetzt{QDate(2026, 5, 10), QTime(14, 7)};
    const QDateTime beginn{QDate(2026, 5, 10), QTime(14, 30)};

    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        haus(1);
        haus(2);
        pfad = nachweis.path() + u'/';
    }
    void vorlage(int id, const QString& betreff, int anzDoc = 0)
    {
        db().execute(QStringLiteral("insert into VORGANG (ID, ONR, STATUS, STARTDATUM, ENDDATUM, ENDET, PRIORITAET, BETREFF, NOTIZ, ISVORLAGE, "
                                    "IDM1, IDM2, IDF1, IDF2, KATEGORIE_ID, ANZ_DOC, ERINNERUNG) "
                                    "values (:ID, 1, 2, :S, :S, 'J', 1, :B, 'Schlüssel zählen', 1, 99, 98, 7, 8, 2, :D, :E)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("S"), vorlageStart}, {QStringLiteral("B"), betreff},
                      {QStringLiteral("D"), anzDoc}, {QStringLiteral("E"), vorlageStart.addSecs(-3600)}});
    }
    QVariant wert(const QString& sql, const SqlParams& p = {}) { return db().scalar(sql, p); }
};

TEST_F(CrmVorlagenTest, ANewCaseTakesTheTemplatesColumnsAndMovedActivities)
{
    vorlage(500, QStringLiteral("Auszug"));
    db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, ENDET, IDM1, IDM2, VORGANG_ID, "
                                "ISVORLAGE, ERINNERUNG) values (900, 1, 4, 0, 'Abnahme', :A, :E, 'J', 99, 98, 500, 1, :R)"),
                 {{QStringLiteral("A"), vorlageStart.addDays(1)}, {QStringLiteral("E"), vorlageStart.addDays(3).addSecs(2 * 3600)},
                  {QStringLiteral("R"), vorlageStart.addDays(3)}});
    db().execute(QStringLiteral("insert into ANRUF (ID, ONR, STATUS, PRIORITAET, BETREFF, DATUM, IDM1, VORGANG_ID, ISVORLAGE) "
                                "values (901, 1, 0, 0, 'Termin vereinbaren', :D, 99, 500, 1)"),
                 {{QStringLiteral("D"), vorlageStart}});
    db().execute(QStringLiteral("insert into TERMINE_CRM (NR, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, VORGANG_ID, ISVORLAGE) "
                                "values (902, 1, 0, 0, 'Übergabe', :A, :A, 99, 500, 1)"),
                 {{QStringLiteral("A"), vorlageStart.addDays(7)}});

    const int neu = CrmVorlagen::VorgangAusVorlage(db(), 500, beginn, jetzt, ich, pfad);
    ASSERT_GT(neu, 0);
    const SqlParams id{{QStringLiteral("ID"), neu}};
    Query q(db(), QStringLiteral("select STATUS, ISVORLAGE, ONR, IDM1, IDM2, IDF1, IDF2, BETREFF, NOTIZ, KATEGORIE_ID, PRIORITAET, STARTDATUM, "
                                 "ENDDATUM, ENDET, ERFASST_ID, ERINNERUNG from VORGANG where ID = :ID"));
    q.bind(id);
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("STATUS")).toInt(), 0);
    EXPECT_EQ(q.value(QStringLiteral("ISVORLAGE")).toInt(), 0);
    EXPECT_EQ(q.value(QStringLiteral("ONR")).toInt(), 0);
    EXPECT_EQ(q.value(QStringLiteral("IDM1")).toInt(), ich);
    EXPECT_EQ(q.value(QStringLiteral("IDM2")).toInt(), 98);
    EXPECT_EQ(q.value(QStringLiteral("IDF1")).toInt(), 7);
    EXPECT_EQ(q.value(QStringLiteral("IDF2")).toInt(), 8);
    EXPECT_EQ(q.value(QStringLiteral("BETREFF")).toString(), QStringLiteral("Auszug"));
    EXPECT_EQ(q.value(QStringLiteral("NOTIZ")).toString(), QStringLiteral("Schlüssel zählen"));
    EXPECT_EQ(q.value(QStringLiteral("KATEGORIE_ID")).toInt(), 2);
    EXPECT_EQ(q.value(QStringLiteral("PRIORITAET")).toInt(), 1);
    EXPECT_EQ(q.value(QStringLiteral("STARTDATUM")).toDateTime(), beginn);
    EXPECT_EQ(q.value(QStringLiteral("ENDDATUM")).toDateTime(), beginn.addDays(1));
    EXPECT_EQ(q.value(QStringLiteral("ENDET")).toString(), QStringLiteral("N"));
    EXPECT_EQ(q.value(QStringLiteral("ERFASST_ID")).toInt(), ich);
    EXPECT_EQ(q.value(QStringLiteral("ERINNERUNG")).toDateTime(), beginn.addSecs(-3600));
    q.close();

    // the template's start falls on today 00:00: 3 days and 2 hours stay 3 days and 2 hours
    const QDateTime heute(jetzt.date(), QTime(0, 0));
    Query a(db(), QStringLiteral("select BETREFF, BEGINNT_AM, ENDET_AM, STATUS, IDM1, IDM2, ISVORLAGE, ERINNERUNG, ERFASST_ID from AUFGABE where VORGANG_ID = :ID"));
    a.bind(id);
    a.exec();
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.value(QStringLiteral("BETREFF")).toString(), QStringLiteral("Abnahme"));
    EXPECT_EQ(a.value(QStringLiteral("BEGINNT_AM")).toDateTime(), heute.addDays(1));
    EXPECT_EQ(a.value(QStringLiteral("ENDET_AM")).toDateTime(), heute.addDays(3).addSecs(2 * 3600));
    EXPECT_EQ(a.value(QStringLiteral("ERINNERUNG")).toDateTime(), heute.addDays(3));
    EXPECT_EQ(a.value(QStringLiteral("STATUS")).toInt(), 0);
    EXPECT_EQ(a.value(QStringLiteral("IDM1")).toInt(), ich);
    EXPECT_EQ(a.value(QStringLiteral("IDM2")).toInt(), 98);
    EXPECT_EQ(a.value(QStringLiteral("ISVORLAGE")).toInt(), 0);
    EXPECT_FALSE(a.next());
    a.close();
    EXPECT_EQ(wert(QStringLiteral("select DATUM from ANRUF where VORGANG_ID = :ID"), id).toDateTime(), heute);
    EXPECT_EQ(wert(QStringLiteral("select BEGINNT_AM from TERMINE_CRM where VORGANG_ID = :ID"), id).toDateTime(), heute.addDays(7));
    // the template keeps its own
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFGABE where VORGANG_ID = 500 and ISVORLAGE = 1")).toInt(), 1);
    EXPECT_EQ(CrmVorlagen::VorgangAusVorlage(db(), 4711, beginn, jetzt, ich, pfad), -1);
}

TEST_F(CrmVorlagenTest, DocumentsListAndDelete)
{
    vorlage(500, QStringLiteral("Auszug"), 2);
    vorlage(501, QStringLiteral("Begehung"));
    const QString ordner = pfad + QStringLiteral("Dokumente_Vorgaenge/00000500");
    ASSERT_TRUE(QDir().mkpath(ordner));
    for (const char* n : {"Protokoll.pdf", "Checkliste.txt"}) {
        QFile f(ordner + u'/' + QString::fromLatin1(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const int mit = CrmVorlagen::VorgangAusVorlage(db(), 500, beginn, jetzt, ich, pfad);
    EXPECT_EQ(QDir(pfad + QStringLiteral("Dokumente_Vorgaenge/%1").arg(mit, 8, 10, QLatin1Char('0'))).entryList(QDir::Files).size(), 2);
    const int ohne = CrmVorlagen::VorgangAusVorlage(db(), 501, beginn, jetzt, ich, pfad);
    EXPECT_FALSE(QDir(pfad + QStringLiteral("Dokumente_Vorgaenge/%1").arg(ohne, 8, 10, QLatin1Char('0'))).exists());

    struct Fall {
        CrmVorlagen::Filter f;
        QStringList betreffe;
    };
    db().execute(QStringLiteral("update VORGANG set KATEGORIE_ID = 0, ONR = 2, NOTIZ = 'O''Brien' where ID = 501"));
    const Fall faelle[] = {{{}, {QStringLiteral("Auszug"), QStringLiteral("Begehung")}},
                           {{QStringLiteral("aus"), -1, -1}, {QStringLiteral("Auszug")}},
                           {{QStringLiteral("O'Brien"), -1, -1}, {QStringLiteral("Begehung")}},
                           {{{}, 2, -1}, {QStringLiteral("Auszug")}},
                           {{{}, -1, 2}, {QStringLiteral("Begehung")}}};
    for (const Fall& c : faelle) {
        const CrmVorlagen::Abfrage a = CrmVorlagen::ListenAbfrage(c.f);
        Query q(db(), a.sql);
        q.bind(a.params);
        q.exec();
        QStringList l;
        while (q.next())
            l << q.value(QStringLiteral("BETREFF")).toString();
        EXPECT_EQ(l, c.betreffe) << c.f.suche.toStdString();
    }

    EXPECT_EQ(CrmVorlagen::LoeschFrage(QStringLiteral("Auszug"), 2), QStringLiteral("Vorlage \"Auszug\" (inkl. zugeordneter Dokumente) wirklich löschen?"));
    EXPECT_EQ(CrmVorlagen::LoeschFrage(QStringLiteral("Begehung"), 0), QStringLiteral("Vorlage \"Begehung\" wirklich löschen?"));
    db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, ENDET, VORGANG_ID, ISVORLAGE) "
                                "values (900, 1, 0, 0, 'Abnahme', :A, :A, 'J', 500, 1)"),
                 {{QStringLiteral("A"), vorlageStart}});
    CrmVorlagen::Loeschen(db(), 500, pfad);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from VORGANG where ID = 500")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFGABE where VORGANG_ID = 500")).toInt(), 0);
    EXPECT_FALSE(QDir(ordner).exists());
    // a case is never deleted as a template
    CrmVorlagen::Loeschen(db(), mit, pfad);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from VORGANG where ID = :ID"), {{QStringLiteral("ID"), mit}}).toInt(), 1);
}

}
}
