// The appointments against a real CalDAV calendar (radicale on loopback, TLS).
#include "core/DavBibliothek.h"
#include "core/testing/RadicaleTestServer.h"
#include "core/testing/TestSoftphone.h"
#include "crm/CrmVars.h"
#include "crm/KalenderAbgleich.h"
#include "crm/TerminSpeicher.h"
#include "crm/tests/CrmFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace domv {
namespace {

using KA = KalenderAbgleich;

TEST(KalenderAbgleich, AnAppointmentReadsBackAsItWasWritten)
{
    const QDateTime neun(QDate(2026, 5, 12), QTime(9, 0));
    struct Fall {
        const char* name;
        KA::Ereignis e;
    } faelle[] = {
        {"timed with a reminder", {{}, neun, neun.addSecs(5400), QStringLiteral("Übergabe Wohnung 3"),
                                   QStringLiteral("Schlüssel\nZähler ablesen"), QStringLiteral("Hauptstr. 1"), {}, 2, 120}},
        {"whole days", {{}, QDateTime(QDate(2026, 5, 14), QTime(0, 0)), QDateTime(QDate(2026, 5, 16), QTime(0, 0)),
                        QStringLiteral("Urlaub"), {}, {}, {}, 3, -1}},
        {"weekly series with an end and a day left out",
         {{}, neun, neun.addSecs(3600), QStringLiteral("Sprechstunde"), {}, {}, {}, 1, 15}},
        {"free, daily for ten days", {{}, neun, neun.addSecs(600), QStringLiteral("Rundgang"), {}, {}, {}, 0, -1}},
    };
    faelle[2].e.serie = QStringLiteral("RRULE:FREQ=WEEKLY;UNTIL=20260630T090000;BYDAY=TU\nEXDATE:20260519T090000");
    faelle[3].e.serie = QStringLiteral("RRULE:FREQ=DAILY;COUNT=10");
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.e.uid = QStringLiteral("uid-") + QString::fromLatin1(f.name).left(5);
        f.e.serie = KA::serieNormal(f.e.serie);
        const QByteArray ical = KA::schreiben(f.e, {}, neun);
        const std::optional<KA::Ereignis> r = KA::lesen(ical);
        ASSERT_TRUE(r) << ical.toStdString();
        EXPECT_TRUE(KA::gleich(*r, f.e, true)) << ical.toStdString();
        EXPECT_EQ(r->uid, f.e.uid);
        EXPECT_TRUE(r->serieLesbar);
        // Written over itself the object stays one event.
        EXPECT_EQ(KA::schreiben(*r, ical, neun).count("BEGIN:VEVENT"), 1);
    }
    EXPECT_TRUE(KA::schreiben(faelle[1].e, {}, neun).contains("DTSTART;VALUE=DATE:20260514"));
    // Times in the PC's zone (a series keeps its hour across summer time), else in UTC.
    const QByteArray zeit = KA::schreiben(faelle[2].e, {}, neun);
    if (QTimeZone::systemTimeZone().hasDaylightTime())
        EXPECT_TRUE(zeit.contains("DTSTART;TZID=") && zeit.contains("BEGIN:VTIMEZONE")) << zeit.toStdString();
    else
        EXPECT_TRUE(zeit.contains("DTSTART:20260512T") && zeit.contains("Z\r\nDTEND:")) << zeit.toStdString();
    // A reminder lead time of the editor keeps its choice; any other gives the first.
    EXPECT_EQ(KA::vorlaufMinuten(5), 120);
    EXPECT_EQ(KA::vorlaufMinuten(23), 20160);
    EXPECT_EQ(KA::vorlaufIndex(120), 5);
    EXPECT_EQ(KA::vorlaufIndex(45), 0);
    // Another calendar's event: UTC times, no busy status, a rule the CRM cannot hold.
    const std::optional<KA::Ereignis> fremd = KA::lesen("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x1\r\n"
                                                        "DTSTART:20260512T070000Z\r\nDURATION:PT30M\r\nTRANSP:TRANSPARENT\r\n"
                                                        "RRULE:FREQ=HOURLY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    ASSERT_TRUE(fremd);
    EXPECT_EQ(fremd->beginn, QDateTime(QDate(2026, 5, 12), QTime(7, 0), QTimeZone::utc()).toLocalTime());
    EXPECT_EQ(fremd->beginn.secsTo(fremd->ende), 1800);
    EXPECT_EQ(fremd->anzeigenAls, 0);
    EXPECT_EQ(fremd->betreff, QStringLiteral("Kein Betreff"));
    EXPECT_FALSE(fremd->serieLesbar);
}

class Kalender : public test::CrmFixture {
protected:
    test::RadicaleTestServer server;
    std::unique_ptr<DavKlient> klient;

    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        crmVars().AktMitarbeiterID = ich;
        ASSERT_TRUE(server.starten()) << server.fehler().toStdString();
        davBibliothek().setZertifikatsdatei(server.zertifikat());
        klient = std::make_unique<DavKlient>(server.kalender(), QStringLiteral("benutzer"), QStringLiteral("geheim"));
    }
    void TearDown() override
    {
        davBibliothek().setZertifikatsdatei({});
        CrmFixture::TearDown();
    }
    int termin(const QString& betreff, const QDateTime& beginn, int minuten, const QString& serie = {}, int erinnerungIn = -1)
    {
        TerminEreignis e = TerminSpeicher::neu();
        e.setWert(QStringLiteral("BETREFF"), betreff);
        e.setWert(QStringLiteral("BEGINNT_AM"), beginn);
        e.setWert(QStringLiteral("ENDET_AM"), beginn.addSecs(60 * minuten));
        e.setWert(QStringLiteral("STATE"), 2);
        e.setWert(QStringLiteral("IDM1"), ich);
        if (!serie.isEmpty()) {
            e.setWert(QStringLiteral("RECURRENCEINFO"), serie);
            e.setWert(QStringLiteral("EVENTTYPE"), 1);
        }
        if (erinnerungIn >= 0) {
            e.setWert(QStringLiteral("ERINNERUNG_IN"), erinnerungIn);
            e.setWert(QStringLiteral("ERINNERUNG"), beginn.addSecs(-60 * KA::vorlaufMinuten(erinnerungIn)));
        }
        return TerminSpeicher(*crm).speichern(e);
    }
    QVariant spalte(int nr, const char* name)
    {
        return db().scalar(QStringLiteral("select %1 from TERMINE_CRM where NR = :N").arg(QLatin1String(name)),
                           {{QStringLiteral("N"), nr}});
    }
    QList<KA::Ereignis> ereignisse()
    {
        QList<KA::Ereignis> r;
        for (const DavKlient::Eintrag& e : klient->kalenderEintraege("VEVENT"))
            if (const auto x = KA::lesen(e.daten))
                r << *x;
        return r;
    }
    DavKlient::Eintrag eintrag(const QString& uid)
    {
        for (const DavKlient::Eintrag& e : klient->kalenderEintraege("VEVENT"))
            if (const auto x = KA::lesen(e.daten); x && x->uid == uid)
                return e;
        return {};
    }
    HttpAntwort roh(const QByteArray& methode, const QUrl& url, const QByteArray& inhalt = {}, const QByteArray& etag = {})
    {
        HttpAnfrage a;
        a.methode = methode;
        a.url = url;
        a.inhalt = inhalt;
        a.benutzer = QStringLiteral("benutzer");
        a.kennwort = QStringLiteral("geheim");
        a.kopf = {{"Content-Type", "text/calendar"}};
        if (!etag.isEmpty())
            a.kopf.append({"If-Match", etag});
        return davBibliothek().anfrage(a);
    }
};

TEST_F(Kalender, AppointmentsGoToTheCalendarAndTheCalendarsChangesComeBack)
{
    const QDateTime dienstag(QDate(2026, 5, 12), QTime(10, 0));
    const QString regel = QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=6;BYDAY=TU\nEXDATE:20260519T100000");
    const int einzeln = termin(QStringLiteral("Begehung Hof"), dienstag, 60, {}, 5);
    const int serie = termin(QStringLiteral("Sprechstunde"), dienstag.addSecs(3600 * 4), 30, regel);

    // Towards the calendar: two events, the links kept in SYNCID.
    KA abgleich(*crm, *klient);
    KA::Ergebnis r = abgleich.synchronisieren(KA::NachKalender);
    EXPECT_EQ(r.geschrieben, 2);
    EXPECT_EQ(r.neuImKalender, 2);
    const QString uidEinzeln = spalte(einzeln, "SYNCID").toString();
    const QString uidSerie = spalte(serie, "SYNCID").toString();
    ASSERT_FALSE(uidEinzeln.isEmpty());
    ASSERT_NE(uidEinzeln, uidSerie);
    QList<KA::Ereignis> im = ereignisse();
    ASSERT_EQ(im.size(), 2);
    const KA::Ereignis s = eintrag(uidSerie).daten.isEmpty() ? KA::Ereignis() : *KA::lesen(eintrag(uidSerie).daten);
    EXPECT_EQ(s.serie, KA::serieNormal(regel));
    EXPECT_EQ(s.beginn, dienstag.addSecs(3600 * 4));
    EXPECT_EQ(KA::lesen(eintrag(uidEinzeln).daten)->erinnerungMinuten, 120); // "2 Stunden"
    // A second run finds them by their UID and writes nothing again.
    r = abgleich.synchronisieren(KA::Beide);
    EXPECT_EQ(r.geschrieben, 0);
    EXPECT_EQ(r.uebernommen, 0);
    EXPECT_EQ(ereignisse().size(), 2);

    // In the calendar: the single appointment moved and renamed, the series
    // deleted, a new event with a reminder of 45 minutes.
    DavKlient::Eintrag e = eintrag(uidEinzeln);
    KA::Ereignis geaendert = *KA::lesen(e.daten);
    geaendert.betreff = QStringLiteral("Begehung Hof und Keller");
    geaendert.beginn = geaendert.beginn.addSecs(1800);
    geaendert.ende = geaendert.ende.addSecs(1800);
    ASSERT_EQ(roh("PUT", e.adresse, KA::schreiben(geaendert, e.daten, dienstag), e.etag).status / 100, 2);
    const DavKlient::Eintrag weg = eintrag(uidSerie);
    ASSERT_EQ(roh("DELETE", weg.adresse, {}, weg.etag).status / 100, 2);
    KA::Ereignis neu{QStringLiteral("vom-telefon-1"), dienstag.addDays(2), dienstag.addDays(2).addSecs(1800),
                     QStringLiteral("Eigentümerversammlung vorbereiten"), {}, QStringLiteral("Büro"), {}, 1, 45};
    QUrl url = server.kalender();
    url.setPath(url.path() + QStringLiteral("vom-telefon-1.ics"));
    ASSERT_EQ(roh("PUT", url, KA::schreiben(neu, {}, dienstag)).status / 100, 2);

    // From the calendar: the change comes in, the new event is a new appointment of
    // mine; the appointment deleted there stays.
    r = abgleich.synchronisieren(KA::AusKalender);
    EXPECT_EQ(r.uebernommen, 2);
    EXPECT_EQ(r.neuImCrm, 1);
    EXPECT_EQ(spalte(einzeln, "BETREFF").toString(), QStringLiteral("Begehung Hof und Keller"));
    EXPECT_EQ(spalte(einzeln, "BEGINNT_AM").toDateTime(), dienstag.addSecs(1800));
    EXPECT_EQ(spalte(einzeln, "ERINNERUNG_IN").toInt(), 5); // not taken from the calendar
    const int neuNr = db().scalar(QStringLiteral("select NR from TERMINE_CRM where SYNCID = 'vom-telefon-1'")).toInt();
    ASSERT_GT(neuNr, 0);
    EXPECT_EQ(spalte(neuNr, "IDM1").toInt(), ich);
    EXPECT_EQ(spalte(neuNr, "ORT").toString(), QStringLiteral("Büro"));
    EXPECT_EQ(spalte(neuNr, "STATE").toInt(), 1);
    EXPECT_EQ(spalte(neuNr, "ERINNERUNG_IN").toInt(), 0);
    EXPECT_EQ(spalte(neuNr, "ERINNERUNG").toDateTime(), dienstag.addDays(2).addSecs(-45 * 60));
    EXPECT_EQ(spalte(serie, "RECURRENCEINFO").toString(), regel);

    // Both ways: the series deleted in the calendar comes back there with its rule.
    r = abgleich.synchronisieren(KA::Beide);
    EXPECT_EQ(r.neuImKalender, 1);
    EXPECT_EQ(r.uebernommen, 0);
    const QString wieder = spalte(serie, "SYNCID").toString();
    EXPECT_NE(wieder, uidSerie);
    ASSERT_FALSE(eintrag(wieder).daten.isEmpty());
    EXPECT_EQ(KA::lesen(eintrag(wieder).daten)->serie, KA::serieNormal(regel));
    EXPECT_EQ(ereignisse().size(), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from TERMINE_CRM")).toInt(), 3);

    // The open own tasks as the calendar's tasks, once.
    db().execute(QStringLiteral("insert into AUFGABE (ID, STATUS, PRIORITAET, BETREFF, ISVORLAGE, BEGINNT_AM, ENDET_AM, "
                                "OBJ_INFO, NOTIZ, IDM2) values (:I, 0, 1, 'Rauchmelder prüfen', 0, :B, :E, '001 Hauptstr.', 'alle', :M)"),
                 {{QStringLiteral("I"), int(db().genId(QStringLiteral("AUFGABE_ID_GEN")))},
                  {QStringLiteral("B"), QDateTime::currentDateTime().addDays(-3)},
                  {QStringLiteral("E"), QDateTime::currentDateTime().addDays(3)},
                  {QStringLiteral("M"), ich}});
    db().commitRetaining();
    EXPECT_EQ(abgleich.aufgabenExportieren(ich, QDate::currentDate()), 1);
    EXPECT_EQ(abgleich.aufgabenExportieren(ich, QDate::currentDate()), 0);
    const QList<DavKlient::Eintrag> aufgaben = klient->kalenderEintraege("VTODO");
    ASSERT_EQ(aufgaben.size(), 1);
    EXPECT_TRUE(aufgaben.first().daten.contains("SUMMARY:Rauchmelder prüfen")) << aufgaben.first().daten.toStdString();
    EXPECT_TRUE(aufgaben.first().daten.contains("Gehört zu Objekt: 001 Hauptstr.")) << aufgaben.first().daten.toStdString();
}

TEST_F(Kalender, AWrongPasswordOrAServerOutOfReachChangesNothing)
{
    const int nr = termin(QStringLiteral("Begehung"), QDateTime(QDate(2026, 5, 12), QTime(10, 0)), 60);
    QUrl weg = server.kalender();
    weg.setPort(test::freierPort());
    const struct {
        QUrl url;
        QString kennwort;
        const char* meldung;
    } faelle[] = {
        {server.kalender(), QStringLiteral("falsch"), "Der Server hat die Anmeldung abgelehnt: Benutzername oder Kennwort sind falsch."},
        {weg, QStringLiteral("geheim"), "Der Server 127.0.0.1 ist nicht erreichbar: "},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        DavKlient k(f.url, QStringLiteral("benutzer"), f.kennwort);
        KA abgleich(*crm, k);
        try {
            abgleich.synchronisieren(KA::Beide);
            ADD_FAILURE() << "no error";
        } catch (const DavFehler& e) {
            EXPECT_TRUE(e.text().startsWith(QString::fromUtf8(f.meldung))) << e.text().toStdString();
        }
        EXPECT_TRUE(spalte(nr, "SYNCID").isNull());
        EXPECT_TRUE(ereignisse().isEmpty());
    }
    // A password never goes out in the clear to another PC.
    try {
        DavKlient k(QUrl(QStringLiteral("http://kalender.example.de/benutzer/termine/")), QStringLiteral("b"), QStringLiteral("g"));
        ADD_FAILURE() << "accepted";
    } catch (const DavFehler& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("https://"))) << e.text().toStdString();
    }
}

}
}
