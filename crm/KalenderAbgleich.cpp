#include "crm/KalenderAbgleich.h"

#include "core/db/Database.h"
#include "crm/CrmErinnerungen.h"
#include "crm/CrmVars.h"
#include "crm/KalenderBibliothek.h"
#include "crm/Tcrm_DM.h"
#include "crm/TerminKalenderRegeln.h"

#include <QHash>
#include <QSet>
#include <QTimeZone>
#include <QUuid>


namespace domv {

const QString KalenderAbgleich::kMsgFertig = QStringLiteral("Termine wurden synchronisiert.");
const QString KalenderAbgleich::kMsgFehler =
    QStringLiteral("Termine konnten nicht synchronisiert werden. Folgender Fehler ist aufgetreten:\r\r");

KalenderAbgleich::KalenderAbgleich(Tcrm_DM& dm, DavKlient& kalender)
    : m_dm(dm)
    , m_kalender(kalender)
    , m_speicher(dm)
{
}

int KalenderAbgleich::vorlaufMinuten(int index)
{
    if (index < 0 || index >= CrmErinnerungen::kAnzahlIntervalle)
        return 0;
    const QDateTime null(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return int(null.secsTo(CrmErinnerungen::nachIntervall(index, null)) / 60);
}

int KalenderAbgleich::vorlaufIndex(int minuten)
{
    for (int i = 0; i < CrmErinnerungen::kAnzahlIntervalle; ++i)
        if (vorlaufMinuten(i) == minuten)
            return i;
    return 0;
}

QString KalenderAbgleich::serieNormal(const QString& serie)
{
    return kalenderBibliothek().serieNormal(serie);
}

std::optional<KalenderAbgleich::Ereignis> KalenderAbgleich::lesen(const QByteArray& ical)
{
    return kalenderBibliothek().ereignisLesen(ical);
}

KalenderAbgleich::Ereignis KalenderAbgleich::ausTermin(const TerminEreignis& t)
{
    Ereignis r;
    r.uid = t.wert(QStringLiteral("SYNCID")).toString().trimmed();
    r.beginn = t.wert(QStringLiteral("BEGINNT_AM")).toDateTime();
    r.ende = t.wert(QStringLiteral("ENDET_AM")).toDateTime();
    r.betreff = t.wert(QStringLiteral("BETREFF")).toString();
    r.notiz = t.wert(QStringLiteral("NOTIZ")).toString();
    r.ort = t.wert(QStringLiteral("ORT")).toString();
    r.anzeigenAls = t.zahl(QStringLiteral("STATE"), 2);
    if (r.anzeigenAls < 0 || r.anzeigenAls > 3)
        r.anzeigenAls = 2;
    const QString serie = t.wert(QStringLiteral("RECURRENCEINFO")).toString();
    if (TerminKalenderRegeln::istSerie(serie))
        r.serie = serieNormal(serie);
    if (!t.wert(QStringLiteral("ERINNERUNG")).isNull())
        r.erinnerungMinuten = vorlaufMinuten(t.zahl(QStringLiteral("ERINNERUNG_IN"), 0));
    return r;
}

bool KalenderAbgleich::gleich(const Ereignis& a, const Ereignis& b, bool mitErinnerung)
{
    return a.beginn == b.beginn && a.ende == b.ende && a.betreff == b.betreff && a.notiz == b.notiz && a.ort == b.ort
           && a.anzeigenAls == b.anzeigenAls && a.serie == b.serie
           && (!mitErinnerung || a.erinnerungMinuten == b.erinnerungMinuten);
}

QByteArray KalenderAbgleich::schreiben(const Ereignis& e, const QByteArray& bisher, const QDateTime& jetzt)
{
    return kalenderBibliothek().ereignisSchreiben(e, bisher, jetzt);
}

QList<TerminEreignis> KalenderAbgleich::termine()
{
    QList<TerminEreignis> r;
    Query q(m_dm.database(), QStringLiteral("select * from TERMINE_CRM where ISVORLAGE = 0 order by NR"));
    q.exec();
    while (q.next()) {
        TerminEreignis e;
        for (int i = 0; i < q.columnCount(); ++i)
            e.setWert(q.columnName(i), q.value(i));
        r << e;
    }
    return r;
}

void KalenderAbgleich::nachKalender(QList<DavKlient::Eintrag>& eintraege, Ergebnis& r, const std::function<void()>& zwischendurch)
{
    // Each event serves one appointment per run.
    QHash<QString, qsizetype> nachUid;
    QList<std::optional<Ereignis>> gelesen;
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        gelesen << lesen(eintraege[i].daten);
        if (gelesen.last() && !gelesen.last()->uid.isEmpty())
            nachUid.insert(gelesen.last()->uid.toLower(), i);
    }
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (TerminEreignis& t : termine()) {
        const Ereignis e = ausTermin(t);
        const auto it = e.uid.isEmpty() ? nachUid.end() : nachUid.find(e.uid.toLower());
        if (it != nachUid.end()) {
            const qsizetype i = it.value();
            nachUid.erase(it);
            Ereignis mitUid = e;
            mitUid.uid = gelesen[i]->uid;
            if (!gleich(mitUid, *gelesen[i], true)) {
                eintraege[i].etag = m_kalender.ersetzen(eintraege[i], schreiben(mitUid, eintraege[i].daten, jetzt), "text/calendar");
                ++r.geschrieben;
            }
        } else {
            Ereignis neu = e;
            neu.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
            m_kalender.anlegen(neu.uid + QStringLiteral(".ics"), schreiben(neu, {}, jetzt), "text/calendar");
            TerminEreignis aenderung;
            aenderung.setWert(QStringLiteral("NR"), t.nr());
            aenderung.setWert(QStringLiteral("SYNCID"), neu.uid);
            m_speicher.speichern(aenderung);
            ++r.geschrieben;
            ++r.neuImKalender;
        }
        if (zwischendurch)
            zwischendurch();
    }
}

void KalenderAbgleich::ausKalender(const QList<DavKlient::Eintrag>& eintraege, Ergebnis& r, const std::function<void()>& zwischendurch)
{
    QHash<QString, TerminEreignis> nachSyncId;
    for (const TerminEreignis& t : termine()) {
        const QString id = t.wert(QStringLiteral("SYNCID")).toString().trimmed();
        if (!id.isEmpty() && !nachSyncId.contains(id))
            nachSyncId.insert(id, t);
    }
    struct Import {
        Tcrm_DM& dm;
        explicit Import(Tcrm_DM& d) : dm(d) { dm.OutlookImportAktiv = true; }
        ~Import() { dm.OutlookImportAktiv = false; }
    } import(m_dm);
    for (const DavKlient::Eintrag& eintrag : eintraege) {
        const std::optional<Ereignis> e = lesen(eintrag.daten);
        // An event without UID cannot be found again; a rule the CRM cannot hold stays in the calendar.
        if (!e || e->uid.isEmpty() || !e->beginn.isValid() || !e->serieLesbar)
            continue;
        const auto it = nachSyncId.find(e->uid);
        TerminEreignis w;
        if (it != nachSyncId.end()) {
            const TerminEreignis alt = it.value();
            nachSyncId.erase(it);
            if (gleich(ausTermin(alt), *e, false)) {
                if (zwischendurch)
                    zwischendurch();
                continue;
            }
            w.setWert(QStringLiteral("NR"), alt.nr());
        } else {
            w = TerminSpeicher::neu();
            w.setWert(QStringLiteral("SYNCID"), e->uid);
            w.setWert(QStringLiteral("STATUS"), 0);
            w.setWert(QStringLiteral("ISVORLAGE"), 0);
            w.setWert(QStringLiteral("PRIORITAET"), 0);
            w.setWert(QStringLiteral("ERFASST"), QDateTime::currentDateTime());
            w.setWert(QStringLiteral("ERFASST_ID"), crmVars().AktMitarbeiterID);
            if (e->erinnerungMinuten >= 0) {
                const int index = vorlaufIndex(e->erinnerungMinuten);
                w.setWert(QStringLiteral("ERINNERUNG_IN"), index);
                w.setWert(QStringLiteral("ERINNERUNG"), e->beginn.addSecs(-60 * qint64(e->erinnerungMinuten)));
            }
            ++r.neuImCrm;
        }
        w.setWert(QStringLiteral("BEGINNT_AM"), e->beginn);
        w.setWert(QStringLiteral("ENDET_AM"), e->ende);
        w.setWert(QStringLiteral("BETREFF"), e->betreff);
        w.setWert(QStringLiteral("NOTIZ"), e->notiz.isEmpty() ? QVariant() : QVariant(e->notiz));
        w.setWert(QStringLiteral("ORT"), e->ort.isEmpty() ? QVariant() : QVariant(e->ort));
        w.setWert(QStringLiteral("STATE"), e->anzeigenAls);
        w.setWert(QStringLiteral("RECURRENCEINFO"), e->serie.isEmpty() ? QVariant() : QVariant(e->serie));
        w.setWert(QStringLiteral("EVENTTYPE"), e->serie.isEmpty() ? 0 : 1);
        m_speicher.speichern(w);
        ++r.uebernommen;
        if (zwischendurch)
            zwischendurch();
    }
}

KalenderAbgleich::Ergebnis KalenderAbgleich::synchronisieren(int richtung, const std::function<void()>& zwischendurch)
{
    Ergebnis r;
    // The calendar is read first: a refused log-in or a server out of reach changes nothing.
    QList<DavKlient::Eintrag> eintraege = m_kalender.kalenderEintraege("VEVENT");
    if (richtung & NachKalender) {
        nachKalender(eintraege, r, zwischendurch);
        if (richtung & AusKalender)
            eintraege = m_kalender.kalenderEintraege("VEVENT");
    }
    if (richtung & AusKalender)
        ausKalender(eintraege, r, zwischendurch);
    return r;
}

int KalenderAbgleich::aufgabenExportieren(int mitarbeiterId, const QDate& heute)
{
    KalenderBibliothek& ical = kalenderBibliothek();
    // What the calendar holds already: subject and start day of each task.
    QSet<QString> vorhanden;
    for (const DavKlient::Eintrag& e : m_kalender.kalenderEintraege("VTODO"))
        for (const auto& [betreff, tag] : ical.aufgabenLesen(e.daten))
            vorhanden.insert(betreff.trimmed() + u'|' + tag.toString(Qt::ISODate));
    QString sql = QStringLiteral("select BETREFF, NOTIZ, OBJ_INFO, BEGINNT_AM, ENDET_AM, KATEGORIE_ID, ERINNERUNG, STATUS, "
                                 "PRIORITAET from AUFGABE where STATUS < 4 and ISVORLAGE = 0 and BEGINNT_AM >= :VON and (");
    for (int i = 1; i <= 12; ++i)
        sql += QStringLiteral("%1IDM%2 = :M").arg(i > 1 ? QStringLiteral(" or ") : QString()).arg(i);
    Query q(m_dm.database(), sql + QStringLiteral(") order by BEGINNT_AM"));
    q.bind(QStringLiteral("VON"), QDateTime(heute.addDays(-365), QTime(0, 0)));
    q.bind(QStringLiteral("M"), mitarbeiterId);
    q.exec();
    int anzahl = 0;
    const QDateTime jetzt = QDateTime::currentDateTime();
    while (q.next()) {
        KalenderAufgabe a;
        a.betreff = q.value(0).toString().trimmed();
        a.beginn = q.value(3).toDateTime();
        if (vorhanden.contains(a.betreff + u'|' + a.beginn.date().toString(Qt::ISODate)))
            continue;
        const QString objekt = q.value(2).toString();
        const QString notiz = q.value(1).toString();
        a.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        a.beschreibung = objekt.isEmpty() ? notiz : QStringLiteral("Gehört zu Objekt: ") + objekt + QStringLiteral("\n\r\n\r") + notiz;
        a.faellig = q.value(4).toDateTime();
        a.kategorie = crmVars().KategorieBezeichnung(q.value(5).toInt());
        a.erinnerung = q.value(6).toDateTime();
        a.inArbeit = q.value(7).toInt() != 0;
        a.wichtig = q.value(8).toInt() == 1;
        m_kalender.anlegen(a.uid + QStringLiteral(".ics"), ical.aufgabeSchreiben(a, jetzt), "text/calendar");
        vorhanden.insert(a.betreff + u'|' + a.beginn.date().toString(Qt::ISODate));
        ++anzahl;
    }
    return anzahl;
}
}
