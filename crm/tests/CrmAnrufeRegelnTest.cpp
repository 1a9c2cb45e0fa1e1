#include "crm/CrmAnrufeRegeln.h"
#include "crm/tests/CrmFixture.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

TEST(CrmAnrufeZeitraum, CaptionsAndBoundsOfEachChoice)
{
    const QDate heute(2011, 5, 10);
    using R = CrmAnrufeRegeln;
    struct Fall {
        int auswahl;
        QDate von, bis;
        const char* caption;
        QDate erster, letzter;
    } faelle[] = {
        {R::Kalender, QDate(2011, 5, 9), QDate(2011, 5, 9), "Anrufe am: 09.05.2011", QDate(2011, 5, 9), QDate(2011, 5, 9)},
        {R::Kalender, heute, heute, "Anrufe: Heute", heute, heute},
        {R::Kalender, QDate(2011, 5, 2), QDate(2011, 5, 8), "Anrufe im Zeitraum: 02.05.2011 bis 08.05.2011", QDate(2011, 5, 2), QDate(2011, 5, 8)},
        {R::Monat, {}, {}, "Anrufe im Zeitraum: 01.02.2011 bis 28.02.2011", QDate(2011, 2, 1), QDate(2011, 2, 28)},
        {R::Jahr, {}, {}, "Anrufe im Zeitraum: 01.01.2011 bis 31.12.2011", QDate(2011, 1, 1), QDate(2011, 12, 31)},
        {R::Letzte7, {}, {}, "Anrufe im Zeitraum: 03.05.2011 bis 10.05.2011", QDate(2011, 5, 3), heute},
        {R::Letzte30, {}, {}, "Anrufe im Zeitraum: 10.04.2011 bis 10.05.2011", QDate(2011, 4, 10), heute},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.caption);
        const R::Zeitraum z = R::ZeitraumBerechnen(f.auswahl, f.von, f.bis, 2, 2011, heute);
        EXPECT_TRUE(z.aktiv);
        EXPECT_EQ(z.caption, QString::fromUtf8(f.caption));
        EXPECT_EQ(z.von, QDateTime(f.erster, QTime(0, 0)));
        // a call at 23:59:30 of the last day is inside, one at 00:00:00 of the next day not
        EXPECT_LE(QDateTime(f.letzter, QTime(23, 59, 30)).secsTo(z.bis), 29);
        EXPECT_GE(QDateTime(f.letzter, QTime(23, 59, 30)), z.von);
        EXPECT_LT(z.bis, QDateTime(f.letzter.addDays(1), QTime(0, 0)));
    }
    const R::Zeitraum alle = R::ZeitraumBerechnen(R::Alle, {}, {}, 1, 2011, heute);
    EXPECT_FALSE(alle.aktiv);
    EXPECT_EQ(alle.caption, QStringLiteral("Anrufe:"));
}

class CrmAnrufInAufgabe : public test::CrmFixture {
protected:
    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        haus(1);
    }
    int anruf(const QString& betreff, const QVariant& name, const QVariant& erinnerung)
    {
        const int id = int(db().genId(QStringLiteral("ANRUF_ID_GEN")));
        db().execute(QStringLiteral("insert into ANRUF (ID, ONR, STATUS, PRIORITAET, BETREFF, NAME, DATUM, IDM1, IDM3, VORGANG_ID, "
                                    "ISVORLAGE, ERINNERUNG, KATEGORIE_ID, NOTIZ) values (:ID, 1, 4, 1, :B, :N, :D, :M, :M, -1, 0, :E, 3, 'Notiz')"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("B"), betreff}, {QStringLiteral("N"), name},
                      {QStringLiteral("D"), QDateTime(QDate(2011, 5, 9), QTime(14, 30))}, {QStringLiteral("M"), ich},
                      {QStringLiteral("E"), erinnerung}});
        return id;
    }
    QVariant spalte(const char* tabelle, int id, const char* feld)
    {
        return db().scalar(QStringLiteral("select %1 from %2 where ID = :ID").arg(QLatin1String(feld), QLatin1String(tabelle)),
                           {{QStringLiteral("ID"), id}});
    }
};

TEST_F(CrmAnrufInAufgabe, TheTaskTakesTheCallsValuesAndTheCallStays)
{
    const int a = anruf(QStringLiteral("Rückruf"), QStringLiteral("Meier"), QVariant());
    const int t = CrmAnrufeRegeln::AufgabeAusAnruf(db(), a, ich);
    ASSERT_GT(t, 0);
    EXPECT_EQ(spalte("AUFGABE", t, "BETREFF").toString(), QStringLiteral("Rückruf (Anruf Meier)"));
    EXPECT_EQ(spalte("AUFGABE", t, "BEGINNT_AM").toDateTime(), QDateTime(QDate(2011, 5, 9), QTime(14, 30)));
    EXPECT_EQ(spalte("AUFGABE", t, "ENDET_AM").toDateTime(), QDateTime(QDate(2011, 5, 9), QTime(14, 30)));
    EXPECT_EQ(spalte("AUFGABE", t, "STATUS").toInt(), 4);
    EXPECT_EQ(spalte("AUFGABE", t, "PRIORITAET").toInt(), 1);
    EXPECT_EQ(spalte("AUFGABE", t, "KATEGORIE_ID").toInt(), 3);
    EXPECT_EQ(spalte("AUFGABE", t, "IDM3").toInt(), ich);
    EXPECT_EQ(spalte("AUFGABE", t, "NOTIZ").toString(), QStringLiteral("Notiz"));
    EXPECT_EQ(spalte("AUFGABE", t, "ENDET").toString(), QStringLiteral("N"));
    EXPECT_TRUE(spalte("AUFGABE", t, "ERINNERUNG").isNull()); // no reminder on the call, none on the task
    EXPECT_EQ(spalte("ANRUF", a, "BETREFF").toString(), QStringLiteral("Rückruf"));

    const int ohneName = anruf(QStringLiteral("Zählerstand"), QVariant(), QDateTime(QDate(2011, 5, 9), QTime(16, 0)));
    const int t2 = CrmAnrufeRegeln::AufgabeAusAnruf(db(), ohneName, ich);
    EXPECT_EQ(spalte("AUFGABE", t2, "BETREFF").toString(), QStringLiteral("Zählerstand"));
    EXPECT_EQ(spalte("AUFGABE", t2, "ERINNERUNG").toDateTime(), QDateTime(QDate(2011, 5, 9), QTime(16, 0)));
    EXPECT_EQ(CrmAnrufeRegeln::AufgabeAusAnruf(db(), 999999, ich), -1);
}

TEST_F(CrmAnrufInAufgabe, TheListStatementByItsFilters)
{
    const auto neu = [&](const QString& betreff, int typ, int status, int vorlage, const QVariant& idm2, const QDateTime& datum) {
        const int id = int(db().genId(QStringLiteral("ANRUF_ID_GEN")));
        db().execute(QStringLiteral("insert into ANRUF (ID, ONR, TYP, STATUS, PRIORITAET, BETREFF, DATUM, IDM2, VORGANG_ID, ISVORLAGE) "
                                    "values (:ID, 1, :T, :S, 0, :B, :D, :M, -1, :V)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("T"), typ}, {QStringLiteral("S"), status}, {QStringLiteral("B"), betreff},
                      {QStringLiteral("D"), datum}, {QStringLiteral("M"), idm2}, {QStringLiteral("V"), vorlage}});
        return id;
    };
    const QDate tag(2011, 5, 8);
    const int ein = neu(QStringLiteral("Heizung"), 0, 0, 0, ich, QDateTime(tag, QTime(9, 0)));
    const int aus = neu(QStringLiteral("Rückruf O'Brien"), 1, 4, 0, ich, QDateTime(tag, QTime(23, 59, 30)));
    const int fremd = neu(QStringLiteral("fremd"), 0, 0, 0, QVariant(), QDateTime(tag, QTime(10, 0)));
    neu(QStringLiteral("Vorlage"), 0, 0, 1, ich, QDateTime(tag, QTime(11, 0)));
    const int spaeter = neu(QStringLiteral("später"), 0, 0, 0, ich, QDateTime(tag.addDays(1), QTime(0, 0)));
    const auto ids = [&](const CrmAnrufeRegeln::Filter& f) {
        const CrmAnrufeRegeln::Abfrage a = CrmAnrufeRegeln::ListenAbfrage(f);
        return test::abfrageIds(db(), a);
    };
    CrmAnrufeRegeln::Filter f;
    f.mitarbeiterId = ich;
    f.zeitraum = CrmAnrufeRegeln::ZeitraumBerechnen(CrmAnrufeRegeln::Kalender, QDate(2011, 5, 2), tag, 1, 2011, QDate(2011, 5, 10));
    f.status = 2;
    EXPECT_EQ(ids(f), (QList<int>{aus, ein})); // latest first; the next day's call and the template are out
    f.status = 0;
    EXPECT_EQ(ids(f), QList<int>{ein});
    f.status = 2;
    f.richtung = 2;
    EXPECT_EQ(ids(f), QList<int>{aus});
    f.richtung = 0;
    f.suche = QStringLiteral("o'brien");
    EXPECT_EQ(ids(f), QList<int>{aus});
    f.suche.clear();
    f.nurEigene = false;
    f.zeitraum = {};
    QList<int> alle = ids(f);
    std::sort(alle.begin(), alle.end());
    EXPECT_EQ(alle, (QList<int>{ein, aus, fremd, spaeter}));
}

}
}
