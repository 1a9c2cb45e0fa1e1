#include "crm/CrmSeitenliste.h"
#include "crm/CrmVars.h"
#include "crm/tests/CrmFixture.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

TEST(CrmSeitenliste, TheRangeReachesTheComingSundayAndBackSevenHundredTwentyDays)
{
    struct Fall {
        QDate heute, bis;
    };
    const Fall faelle[] = {
        {QDate(2026, 5, 11), QDate(2026, 5, 17)}, // Monday: that week's Sunday
        {QDate(2026, 5, 16), QDate(2026, 5, 17)}, // Saturday: tomorrow
        {QDate(2026, 5, 17), QDate(2026, 5, 24)}, // Sunday: a week later
    };
    for (const Fall& f : faelle) {
        const auto [von, bis] = CrmSeitenliste::Zeitraum(f.heute);
        EXPECT_EQ(bis, QDateTime(f.bis, QTime(0, 0))) << f.heute.toString().toStdString();
        EXPECT_EQ(von, QDateTime(f.heute.addDays(-720), QTime(0, 0)));
    }
}

class Seitenliste : public test::CrmFixture {
protected:
    QDate heute{2026, 5, 11};
    int kollege = 0;

    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        haus(1);
        kollege = staff(QStringLiteral("Kollege"), {1});
    }
    void aufgabe(const QString& betreff, const QDateTime& faellig, const QVariant& idm1, int status = 0, int vorlage = 0)
    {
        db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, VORGANG_ID, ISVORLAGE) "
                                    "values (gen_id(AUFGABE_ID_GEN, 1), 1, :S, 0, :B, :T, :T, :M, -1, :V)"),
                     {{QStringLiteral("B"), betreff}, {QStringLiteral("T"), faellig}, {QStringLiteral("M"), idm1},
                      {QStringLiteral("S"), status}, {QStringLiteral("V"), vorlage}});
    }
    QStringList liste(int mitarbeiter)
    {
        CrmSeitenliste s(db());
        crmVars().SeitenlisteNeuLaden = true;
        s.RefreshTerminListe(mitarbeiter, heute);
        EXPECT_FALSE(crmVars().SeitenlisteNeuLaden);
        QStringList betreffe;
        for (int r = 0; r < s.IBQuerySchedulerListe.recordCount(); ++r)
            betreffe << s.IBQuerySchedulerListe.value(r, QStringLiteral("BETREFF")).toString();
        return betreffe;
    }
};

TEST_F(Seitenliste, OpenItemsOfTheRangeByStaffWithoutTemplatesOrThePlaceholder)
{
    const QDateTime grenze(heute.addDays(-720), QTime(0, 0));
    aufgabe(QStringLiteral("genau 720 Tage"), grenze, ich);
    aufgabe(QStringLiteral("721 Tage"), grenze.addDays(-1), ich);
    aufgabe(QStringLiteral("Sonntag"), QDateTime(QDate(2026, 5, 17), QTime(0, 0)), ich);
    aufgabe(QStringLiteral("Sonntag abends"), QDateTime(QDate(2026, 5, 17), QTime(18, 0)), ich);
    aufgabe(QStringLiteral("erledigt"), QDateTime(heute, QTime(9, 0)), ich, 4);
    aufgabe(QStringLiteral("Vorlage"), QDateTime(heute, QTime(9, 0)), ich, 0, 1);
    aufgabe(QStringLiteral("ohne Mitarbeiter"), QDateTime(heute, QTime(10, 0)), QVariant());
    aufgabe(QStringLiteral("des Kollegen"), QDateTime(heute, QTime(11, 0)), kollege);
    db().execute(QStringLiteral("insert into ANRUF (ID, TYP, DATUM, BETREFF, ONR, VORGANG_ID, STATUS, PRIORITAET, IDM2, ISVORLAGE) "
                                "values (gen_id(ANRUF_ID_GEN, 1), 1, :T, 'Anruf', 1, -1, 0, 0, :M, 0)"),
                 {{QStringLiteral("T"), QDateTime(heute, QTime(8, 0))}, {QStringLiteral("M"), ich}});
    const int v = vorgang(1, QStringLiteral("Fall"), QDateTime(heute, QTime(7, 0)));
    db().execute(QStringLiteral("update VORGANG set IDM1 = :M where ID = :ID"), {{QStringLiteral("M"), ich}, {QStringLiteral("ID"), v}});
    // the placeholder case, open and due today
    db().execute(QStringLiteral("update VORGANG set STATUS = 0, ENDDATUM = :T where ID = -1"),
                 {{QStringLiteral("T"), QDateTime(heute, QTime(12, 0))}});

    EXPECT_EQ(liste(ich), (QStringList{QStringLiteral("Sonntag"), QStringLiteral("Anruf"), QStringLiteral("Fall"),
                                       QStringLiteral("genau 720 Tage")}));
    const QStringList alle = liste(-1);
    EXPECT_EQ(alle.size(), 6) << alle.join(u'|').toStdString();
    for (const char* b : {"ohne Mitarbeiter", "des Kollegen", "Anruf", "Fall", "Sonntag", "genau 720 Tage"})
        EXPECT_TRUE(alle.contains(QString::fromUtf8(b))) << b;
    EXPECT_EQ(liste(kollege), QStringList{QStringLiteral("des Kollegen")});
}

TEST_F(Seitenliste, TheStaffChoiceBelowTheList)
{
    listen();
    EXPECT_EQ(CrmSeitenliste::MitarbeiterDerAuswahl(0, QStringLiteral("Meine"), ich), ich);
    EXPECT_EQ(CrmSeitenliste::MitarbeiterDerAuswahl(1, QStringLiteral("[alle]"), ich), -1);
    const int pos = crmVars().MitarbeiterIDs.indexOf(QString::number(kollege));
    ASSERT_GE(pos, 0);
    EXPECT_EQ(CrmSeitenliste::MitarbeiterDerAuswahl(2, crmVars().MitarbeiterNamen[pos], ich), kollege);
    EXPECT_EQ(CrmSeitenliste::MitarbeiterDerAuswahl(3, QStringLiteral("Unbekannt"), ich), -1);
}

}
}
