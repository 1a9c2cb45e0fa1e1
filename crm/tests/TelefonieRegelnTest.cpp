#include "crm/TelefonieRegeln.h"

#include "core/IniFile.h"
#include "core/TVarsRoutines.h"
#include "crm/tests/CrmFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace domv {
namespace {

using TR = TelefonieRegeln;

class TelefonieAnrufer : public test::CrmFixture {
protected:
    int muellerId = 0, schmidt = 0, bau = 0;

    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        haus(1);
        einheit(1, 1, QStringLiteral("EG links"), QStringLiteral("Müller"));
        einheit(1, 2, QStringLiteral("EG rechts"), QStringLiteral("Weber"));
        db().execute(QStringLiteral("update BEWOHNER set BVNAME = 'Hans', BTEL = '08912345' where ONR = 1 and KNR = 100100"));
        muellerId = db().scalar(QStringLiteral("select ID from BEWOHNER where ONR = 1 and KNR = 100100")).toInt();
        const int weberId = db().scalar(QStringLiteral("select ID from BEWOHNER where ONR = 1 and KNR = 100200")).toInt();
        schmidt = eigentuemer(QStringLiteral("Schmidt"), QStringLiteral("Olga"));
        bau = kontakt(QStringLiteral("Bau GmbH"));
        // The owner is stored before the tenant who shares her number: her row comes first.
        TVars::SavePhoneNumbers(schmidt, QStringLiteral("EID"), QStringLiteral("0711 5555"), {}, {}, db());
        TVars::SavePhoneNumbers(muellerId, QStringLiteral("BID"), QStringLiteral("08912345"), {}, {}, db());
        TVars::SavePhoneNumbers(weberId, QStringLiteral("BID"), {}, QStringLiteral("0711-5555"), {}, db());
        TVars::SavePhoneNumbers(bau, QStringLiteral("LIEFID"), {}, {}, QStringLiteral("030 777"), db());
        // One row naming both a tenant and an owner: the tenant column wins.
        db().execute(QStringLiteral("insert into TAPITEL (BID, EID, TEL1) values (:B, :E, 4242)"),
                     {{QStringLiteral("B"), muellerId}, {QStringLiteral("E"), schmidt}});
    }
};

TEST_F(TelefonieAnrufer, RecognisesTheCallerByTheReducedNumber)
{
    struct Fall {
        const char* nummer;
        TR::Seite seite;
        const char* name;
        const char* kategorie;
    } faelle[] = {
        {"08912345", TR::Seite::Bewohner, "Müller, Hans", "Bewohner"},
        {"089 123-45", TR::Seite::Bewohner, "Müller, Hans", "Bewohner"},
        // the same number with the country code is another number
        {"+49 89 12345", TR::Seite::KeineNummer, "Unbekannter Anrufer", "Unbekannt"},
        {"0711 5555", TR::Seite::Eigentuemer, "Schmidt, Olga", "Eigentümer"},
        {"4242", TR::Seite::Bewohner, "Müller, Hans", "Bewohner"},
        {"030777", TR::Seite::Kontakt, "Bau GmbH", "Kontakt/Lieferant"},
        {"99999", TR::Seite::KeineNummer, "Unbekannter Anrufer", "Unbekannt"},
        {"anonym", TR::Seite::Keine, "Unbekannter Anrufer", "Unbekannt"},
        {"", TR::Seite::Keine, "Unbekannter Anrufer", "Unbekannt"},
        {"0", TR::Seite::Keine, "Unbekannter Anrufer", "Unbekannt"},
        // a number trying to change the statement is only a number without digits
        {"1 or 1=1", TR::Seite::KeineNummer, "Unbekannter Anrufer", "Unbekannt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nummer);
        const TR::Anrufer a = TR::AnruferSuchen(db(), QString::fromUtf8(f.nummer));
        EXPECT_EQ(a.seite, f.seite);
        EXPECT_EQ(a.name, QString::fromUtf8(f.name));
        EXPECT_EQ(a.kategorie, QString::fromUtf8(f.kategorie));
    }
}

TEST_F(TelefonieAnrufer, AnsweringKeepsACommittedNoteWithTheTenantsLinks)
{
    const TR::Anrufer a = TR::AnruferSuchen(db(), QStringLiteral("08912345"));
    const QDateTime jetzt(QDate(2026, 5, 10), QTime(9, 15));
    const int id = TR::AnrufHinzufuegen(db(), crm.get(), a, 0, QStringLiteral("08912345"), ich, jetzt);
    db().rollbackRetaining(); // a later failure elsewhere does not take the note with it
    Query q(db(), QStringLiteral("select TYP, TEL, NAME, ONR, BKNR, EKNR, KKNR, BETREFF, STATUS, IDM1, DATUM, OBJ_INFO "
                                 "from ANRUF where ID = :ID"));
    q.bind(QStringLiteral("ID"), id);
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("08912345"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Müller Hans"));
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toInt(), 100100);
    EXPECT_TRUE(q.value(5).isNull());
    EXPECT_TRUE(q.value(6).isNull());
    EXPECT_EQ(q.value(7).toString(), QStringLiteral(" "));
    EXPECT_EQ(q.value(8).toInt(), 0);
    EXPECT_EQ(q.value(9).toInt(), ich);
    EXPECT_EQ(q.value(10).toDateTime(), jetzt);
    EXPECT_FALSE(q.value(11).toString().isEmpty());
    q.close();

    // The note typed while talking; an emptied subject is kept as one blank.
    for (const auto& [betreff, gespeichert] : {std::pair{QStringLiteral("Heizung kalt"), QStringLiteral("Heizung kalt")},
                                              std::pair{QString(), QStringLiteral(" ")}}) {
        TR::AnrufSpeichern(db(), id, betreff, QStringLiteral("ruft morgen wieder an"), true, 1);
        db().rollbackRetaining();
        EXPECT_EQ(db().scalar(QStringLiteral("select BETREFF from ANRUF where ID = :ID"), {{QStringLiteral("ID"), id}}).toString(),
                  gespeichert);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("select STATUS from ANRUF where ID = :ID"), {{QStringLiteral("ID"), id}}).toInt(), 4);

    // An owner's call links the owner person, without a house.
    const int o = TR::AnrufHinzufuegen(db(), crm.get(), TR::AnruferSuchen(db(), QStringLiteral("07115555")), 0,
                                      QStringLiteral("07115555"), ich, jetzt);
    EXPECT_EQ(db().scalar(QStringLiteral("select EKNR from ANRUF where ID = :ID"), {{QStringLiteral("ID"), o}}).toInt(), schmidt);
    EXPECT_TRUE(db().scalar(QStringLiteral("select ONR from ANRUF where ID = :ID"), {{QStringLiteral("ID"), o}}).isNull());
}

TEST(TelefonieAnrufzustand, OnlyCallsEndingUnansweredAreMissed)
{
    TR::Anrufer mueller;
    mueller.seite = TR::Seite::Bewohner;
    mueller.name = QStringLiteral("Müller, Hans");
    mueller.kategorie = QStringLiteral("Bewohner");
    const TR::Anrufer unbekannt;
    const QDateTime jetzt(QDate(2026, 5, 10), QTime(11, 0));

    enum Ereignis { Angeboten, NummerUnlesbar, Verbunden, Getrennt };
    struct Fall {
        const char* was;
        std::vector<Ereignis> ereignisse;
        std::optional<TR::VerpassterAnruf> verpasst;
    } faelle[] = {
        {"rings and ends", {Angeboten, Getrennt}, TR::VerpassterAnruf{"08912345", "Müller, Hans", jetzt, "Bewohner"}},
        {"answered at the telephone", {Angeboten, Verbunden, Getrennt}, std::nullopt},
        {"number becomes unreadable", {Angeboten, NummerUnlesbar, Getrennt},
         TR::VerpassterAnruf{"+49 89", "Unbekannter Anrufer", jetzt, "Unbekannt"}},
        {"connected, then the number anew", {Angeboten, Verbunden, NummerUnlesbar, Getrennt},
         TR::VerpassterAnruf{"+49 89", "Unbekannter Anrufer", jetzt, "Unbekannt"}},
        {"ends twice", {Angeboten, Getrennt, Getrennt}, TR::VerpassterAnruf{"08912345", "Müller, Hans", jetzt, "Bewohner"}},
        {"ends without an offer", {Getrennt}, std::nullopt},
        {"connected without an offer", {Verbunden, Angeboten, Getrennt},
         TR::VerpassterAnruf{"08912345", "Müller, Hans", jetzt, "Bewohner"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TR::Anrufzustand z;
        std::optional<TR::VerpassterAnruf> erstes;
        int getrennt = 0;
        for (Ereignis e : f.ereignisse) {
            switch (e) {
            case Angeboten: z.angeboten(QStringLiteral("08912345"), mueller); break;
            case NummerUnlesbar: z.nummerBekannt(QStringLiteral("+49 89"), unbekannt); break;
            case Verbunden: z.verbunden(); break;
            case Getrennt: {
                auto v = z.getrennt(jetzt);
                if (getrennt++ == 0)
                    erstes = v;
                else
                    EXPECT_FALSE(v.has_value()); // one missed call per call
                break;
            }
            }
        }
        EXPECT_EQ(erstes, f.verpasst);
        EXPECT_FALSE(z.aktiv());
    }
}

TEST(TelefonieVerpasste, TheTwentyNewestSurviveTheRestart)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("DOMV.INI")));
    QList<TR::VerpassterAnruf> anrufe;
    for (int i = 1; i <= 25; ++i)
        anrufe.append({QStringLiteral("0711%1").arg(i), QStringLiteral("Anrufer %1").arg(i),
                       QDateTime(QDate(2026, 5, 10), QTime(8, i)), QStringLiteral("Bewohner")});
    TR::VerpassteSchreiben(ini, anrufe);
    EXPECT_EQ(ini.readString(QStringLiteral("TAPITEL1"), QStringLiteral("NAME")), QStringLiteral("Anrufer 25"));
    EXPECT_EQ(ini.readString(QStringLiteral("TAPITEL20"), QStringLiteral("NAME")), QStringLiteral("Anrufer 6"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("TAPITEL21")));

    const QList<TR::VerpassterAnruf> gelesen = TR::VerpassteLesen(IniFile(ini.fileName()));
    EXPECT_EQ(gelesen, anrufe.mid(5));

    // Fewer calls at the next exit leave no stale sections behind; a section
    // without number or name is skipped, and the placeholder "0" is never dialled.
    TR::VerpassteSchreiben(ini, anrufe.mid(0, 3));
    ini.writeString(QStringLiteral("TAPITEL2"), QStringLiteral("TELNR"), QStringLiteral("0"));
    ini.writeString(QStringLiteral("TAPITEL3"), QStringLiteral("NAME"), QString());
    const QList<TR::VerpassterAnruf> rest = TR::VerpassteLesen(ini);
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest.at(0), anrufe.at(2));
    EXPECT_TRUE(TR::Zurueckrufbar(rest.at(0)));
    EXPECT_FALSE(TR::Zurueckrufbar({QStringLiteral("0"), QStringLiteral("X"), {}, {}}));
    EXPECT_FALSE(TR::Zurueckrufbar({QString(), QStringLiteral("X"), {}, {}}));
}

TEST(TelefonieAnrufliste, DirectionText)
{
    const QDateTime d(QDate(2026, 5, 10), QTime(7, 5));
    EXPECT_EQ(TR::RichtungsText(d, 0), QStringLiteral("07:05 - Eingehender Anruf"));
    EXPECT_EQ(TR::RichtungsText(d, 1), QStringLiteral("07:05 - Ausgehender Anruf"));
    EXPECT_EQ(TR::RichtungsText(d, 7), QStringLiteral("07:05 - Ausgehender Anruf"));
}

}
}
