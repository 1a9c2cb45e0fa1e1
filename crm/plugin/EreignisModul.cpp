// The calendar's iCalendar objects with libical (inside libdomv_kalender): the
// events of the synchronisation and the exported tasks.
#include "crm/plugin/Ical.h"
#include "crm/plugin/KalenderModul.h"

#include <QTimeZone>

#include <algorithm>
#include <memory>

namespace domv::kalendermodul {

namespace {

constexpr int kBetreffLaenge = 255;
constexpr int kOrtLaenge = 60;
const char* const kBusyStatus = "X-MICROSOFT-CDO-BUSYSTATUS";
const char* const kProdId = "-//Domvira//Termine//DE";

struct KomponenteFrei {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Komponente = std::unique_ptr<icalcomponent, KomponenteFrei>;

// The system's zone as libical knows it; null when the PC runs on UTC or libical
// does not know the zone (times are then written in UTC).
icaltimezone* systemZone()
{
    static icaltimezone* zone = [] {
        const QTimeZone z = QTimeZone::systemTimeZone();
        if (!z.hasDaylightTime() && z.offsetFromUtc(QDateTime::currentDateTimeUtc()) == 0)
            return static_cast<icaltimezone*>(nullptr);
        return icaltimezone_get_builtin_timezone(QTimeZone::systemTimeZoneId().constData());
    }();
    return zone;
}

// An appointment's local time as the calendar gets it: a day, a time of the
// system's zone, or UTC.
icaltimetype alsIcal(const QDateTime& lokal, bool tag)
{
    if (tag) {
        icaltimetype t = icaltime_null_date();
        t.year = lokal.date().year();
        t.month = lokal.date().month();
        t.day = lokal.date().day();
        return t;
    }
    if (icaltimezone* z = systemZone()) {
        icaltimetype t = Ical::felder(lokal);
        t.zone = z;
        return t;
    }
    icaltimetype t = Ical::felder(lokal.toUTC());
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

icalproperty* mitZone(icalproperty* p, const icaltimetype& t)
{
    if (!t.is_date && t.zone && t.zone != icaltimezone_get_utc_timezone())
        icalproperty_add_parameter(p, icalparameter_new_tzid(icaltimezone_get_tzid(const_cast<icaltimezone*>(t.zone))));
    return p;
}

QDateTime lokal(const icaltimetype& t)
{
    if (icaltime_is_null_time(t))
        return {};
    if (t.is_date)
        return QDateTime(QDate(t.year, t.month, t.day), QTime(0, 0));
    if (t.zone) {
        const time_t s = icaltime_as_timet_with_zone(t, t.zone);
        return QDateTime::fromSecsSinceEpoch(qint64(s)).toLocalTime();
    }
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

QString lokalText(const QDateTime& d, bool tag)
{
    return tag ? d.toString(QStringLiteral("yyyyMMdd")) : d.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
}

// The first event without RECURRENCE-ID.
icalcomponent* hauptEreignis(icalcomponent* cal)
{
    for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
        if (!icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
            return e;
    return nullptr;
}

void entfernen(icalcomponent* c, icalproperty_kind art)
{
    while (icalproperty* p = icalcomponent_get_first_property(c, art)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

icalproperty* busyStatus(icalcomponent* e)
{
    for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(e, ICAL_X_PROPERTY))
        if (qstrcmp(icalproperty_get_x_name(p), kBusyStatus) == 0)
            return p;
    return nullptr;
}

Komponente parsen(const QByteArray& ical)
{
    Ical::vorbereiten();
    return Komponente(icalparser_parse_string(ical.constData()));
}

QString kurz(const QString& s, int laenge)
{
    return s.left(laenge);
}

} // namespace

QString serieNormal(const QString& serie)
{
    Ical::vorbereiten();
    QString regel;
    QList<QDateTime> ausnahmen;
    QList<QDate> tage;
    const QStringList zeilen = QString(serie).replace(u'\r', u'\n').split(u'\n', Qt::SkipEmptyParts);
    for (const QString& roh : zeilen) {
        const QString z = roh.trimmed();
        if (z.startsWith(QLatin1String("RRULE:"), Qt::CaseInsensitive)) {
            icalrecurrencetype rec = icalrecurrencetype_from_string(z.mid(6).toUtf8().constData());
            if (rec.freq == ICAL_NO_RECURRENCE)
                return serie.trimmed();
            if (!icaltime_is_null_time(rec.until) && !rec.until.is_date) {
                // The end as a local time, as the CRM keeps it.
                const QDateTime bis = lokal(rec.until);
                rec.until = Ical::felder(bis);
            }
            regel = QStringLiteral("RRULE:") + Ical::text(icalrecurrencetype_as_string_r(&rec));
            if (rec.rscale)
                icalmemory_free_buffer(rec.rscale);
        } else if (z.startsWith(QLatin1String("EXDATE"), Qt::CaseInsensitive)) {
            for (const QString& w : z.mid(z.indexOf(u':') + 1).split(u',', Qt::SkipEmptyParts)) {
                const icaltimetype t = icaltime_from_string(w.trimmed().toLatin1().constData());
                if (t.is_date)
                    tage << QDate(t.year, t.month, t.day);
                else if (!icaltime_is_null_time(t))
                    ausnahmen << lokal(t);
            }
        } else {
            return serie.trimmed();
        }
    }
    if (regel.isEmpty())
        return serie.trimmed();
    std::sort(ausnahmen.begin(), ausnahmen.end());
    std::sort(tage.begin(), tage.end());
    for (const QDate& d : tage)
        regel += QStringLiteral("\nEXDATE;VALUE=DATE:") + d.toString(QStringLiteral("yyyyMMdd"));
    for (const QDateTime& d : ausnahmen)
        regel += QStringLiteral("\nEXDATE:") + lokalText(d, false);
    return regel;
}

std::optional<KalenderEreignis> ereignisLesen(const QByteArray& ical)
{
    Komponente cal = parsen(ical);
    if (!cal)
        return std::nullopt;
    icalcomponent* e = icalcomponent_isa(cal.get()) == ICAL_VEVENT_COMPONENT ? cal.get() : hauptEreignis(cal.get());
    if (!e)
        return std::nullopt;
    KalenderEreignis r;
    r.uid = QString::fromUtf8(icalcomponent_get_uid(e)).trimmed();
    const icaltimetype b = icalcomponent_get_dtstart(e);
    icaltimetype en = icalcomponent_get_dtend(e);
    r.beginn = lokal(b);
    r.ende = lokal(en);
    if (!r.ende.isValid())
        r.ende = b.is_date ? r.beginn.addDays(1) : r.beginn;
    r.betreff = kurz(QString::fromUtf8(icalcomponent_get_summary(e)), kBetreffLaenge);
    if (r.betreff.isEmpty())
        r.betreff = QStringLiteral("Kein Betreff"); // as the appointment rules store it
    r.notiz = QString::fromUtf8(icalcomponent_get_description(e));
    r.ort = kurz(QString::fromUtf8(icalcomponent_get_location(e)), kOrtLaenge);
    if (icalproperty* p = busyStatus(e)) {
        const QByteArray s = QByteArray(icalproperty_get_x(p)).trimmed().toUpper();
        r.anzeigenAls = s == "FREE" ? 0 : s == "TENTATIVE" ? 1 : s == "OOF" ? 3 : 2;
    } else if (icalproperty* t = icalcomponent_get_first_property(e, ICAL_TRANSP_PROPERTY);
               t && icalproperty_get_transp(t) == ICAL_TRANSP_TRANSPARENT) {
        r.anzeigenAls = 0;
    } else if (icalcomponent_get_status(e) == ICAL_STATUS_TENTATIVE) {
        r.anzeigenAls = 1;
    }
    // The series: its rule and the occurrences left out, in local times.
    if (icalproperty* rr = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY)) {
        icalrecurrencetype rec = icalproperty_get_rrule(rr);
        QString s = QStringLiteral("RRULE:") + Ical::text(icalrecurrencetype_as_string_r(&rec));
        for (icalproperty* x = icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); x;
             x = icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype t = icalproperty_get_datetime_with_component(x, e);
            s += t.is_date ? QStringLiteral("\nEXDATE;VALUE=DATE:") + lokalText(lokal(t), true)
                           : QStringLiteral("\nEXDATE:") + lokalText(lokal(t), false);
        }
        r.serie = serieNormal(s);
        r.serieLesbar = icalcomponent_get_next_property(e, ICAL_RRULE_PROPERTY) == nullptr
                        && !icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY) && istSerie(r.serie);
    }
    // The first reminder, in minutes before the start.
    for (icalcomponent* a = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(e, ICAL_VALARM_COMPONENT)) {
        icalproperty* tp = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        if (!tp)
            continue;
        const icaltriggertype tr = icalproperty_get_trigger(tp);
        if (!icaltime_is_null_time(tr.time)) {
            r.erinnerungMinuten = int(lokal(tr.time).secsTo(r.beginn) / 60);
        } else {
            icalparameter* bezug = icalproperty_get_first_parameter(tp, ICAL_RELATED_PARAMETER);
            const int sek = icaldurationtype_as_int(tr.duration);
            const QDateTime bezugszeit = bezug && icalparameter_get_related(bezug) == ICAL_RELATED_END ? r.ende : r.beginn;
            r.erinnerungMinuten = int(bezugszeit.addSecs(sek).secsTo(r.beginn) / 60);
        }
        break;
    }
    return r;
}

QByteArray ereignisSchreiben(const KalenderEreignis& e, const QByteArray& bisher, const QDateTime& jetzt)
{
    Komponente cal = bisher.isEmpty() ? nullptr : parsen(bisher);
    if (cal && icalcomponent_isa(cal.get()) != ICAL_VCALENDAR_COMPONENT)
        cal.reset();
    if (!cal) {
        cal.reset(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(cal.get(), icalproperty_new_prodid(kProdId));
    }
    icalcomponent* ev = hauptEreignis(cal.get());
    // Changed single occurrences are the calendar's own: the series is written anew.
    for (icalcomponent* c = icalcomponent_get_first_component(cal.get(), ICAL_VEVENT_COMPONENT); c;) {
        icalcomponent* naechste = icalcomponent_get_next_component(cal.get(), ICAL_VEVENT_COMPONENT);
        if (c != ev) {
            icalcomponent_remove_component(cal.get(), c);
            icalcomponent_free(c);
        }
        c = naechste;
    }
    int folge = 0;
    if (!ev) {
        ev = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_component(cal.get(), ev);
        icalcomponent_set_uid(ev, e.uid.toUtf8().constData());
        icalcomponent_add_property(ev, icalproperty_new_created(alsIcal(jetzt.toUTC(), false)));
    } else if (icalproperty* s = icalcomponent_get_first_property(ev, ICAL_SEQUENCE_PROPERTY)) {
        folge = icalproperty_get_sequence(s) + 1;
    }
    for (icalproperty_kind k : {ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY, ICAL_DURATION_PROPERTY, ICAL_SUMMARY_PROPERTY,
                                ICAL_DESCRIPTION_PROPERTY, ICAL_LOCATION_PROPERTY, ICAL_TRANSP_PROPERTY, ICAL_RRULE_PROPERTY,
                                ICAL_EXDATE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_DTSTAMP_PROPERTY,
                                ICAL_LASTMODIFIED_PROPERTY, ICAL_SEQUENCE_PROPERTY})
        entfernen(ev, k);
    while (icalproperty* p = busyStatus(ev)) {
        icalcomponent_remove_property(ev, p);
        icalproperty_free(p);
    }
    while (icalcomponent* a = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT)) {
        icalcomponent_remove_component(ev, a);
        icalcomponent_free(a);
    }

    const bool tag = e.beginn.time() == QTime(0, 0) && e.ende.time() == QTime(0, 0) && e.ende.date() > e.beginn.date();
    icaltimetype stamp = Ical::felder(jetzt.toUTC());
    stamp.zone = icaltimezone_get_utc_timezone();
    icalcomponent_add_property(ev, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(ev, icalproperty_new_lastmodified(stamp));
    icalcomponent_add_property(ev, icalproperty_new_sequence(folge));
    const icaltimetype b = alsIcal(e.beginn, tag);
    icalcomponent_add_property(ev, mitZone(icalproperty_new_dtstart(b), b));
    const icaltimetype en = alsIcal(e.ende, tag);
    icalcomponent_add_property(ev, mitZone(icalproperty_new_dtend(en), en));
    icalcomponent_add_property(ev, icalproperty_new_summary(e.betreff.toUtf8().constData()));
    if (!e.notiz.isEmpty())
        icalcomponent_add_property(ev, icalproperty_new_description(e.notiz.toUtf8().constData()));
    if (!e.ort.isEmpty())
        icalcomponent_add_property(ev, icalproperty_new_location(e.ort.toUtf8().constData()));
    icalcomponent_add_property(ev, icalproperty_new_transp(e.anzeigenAls == 0 ? ICAL_TRANSP_TRANSPARENT : ICAL_TRANSP_OPAQUE));
    static const char* const status[] = {"FREE", "TENTATIVE", "BUSY", "OOF"};
    icalproperty* bs = icalproperty_new_x(status[std::clamp(e.anzeigenAls, 0, 3)]);
    icalproperty_set_x_name(bs, kBusyStatus);
    icalcomponent_add_property(ev, bs);

    if (!e.serie.isEmpty()) {
        for (const QString& roh : e.serie.split(u'\n', Qt::SkipEmptyParts)) {
            const QString z = roh.trimmed();
            if (z.startsWith(QLatin1String("RRULE:"), Qt::CaseInsensitive)) {
                icalrecurrencetype rec = icalrecurrencetype_from_string(z.mid(6).toUtf8().constData());
                if (!icaltime_is_null_time(rec.until)) {
                    // The end as RFC 5545 wants it beside the start: a day, or UTC.
                    const QDateTime bis = lokal(rec.until);
                    if (tag) {
                        rec.until = alsIcal(bis, true);
                    } else {
                        rec.until = Ical::felder(bis.toUTC());
                        rec.until.zone = icaltimezone_get_utc_timezone();
                    }
                }
                icalcomponent_add_property(ev, icalproperty_new_rrule(rec));
                if (rec.rscale)
                    icalmemory_free_buffer(rec.rscale);
            } else if (z.startsWith(QLatin1String("EXDATE"), Qt::CaseInsensitive)) {
                for (const QString& w : z.mid(z.indexOf(u':') + 1).split(u',', Qt::SkipEmptyParts)) {
                    const icaltimetype t = icaltime_from_string(w.trimmed().toLatin1().constData());
                    if (icaltime_is_null_time(t))
                        continue;
                    const icaltimetype x = alsIcal(lokal(t), tag || t.is_date);
                    icalproperty* p = icalproperty_new_exdate(x);
                    if (x.is_date)
                        icalproperty_add_parameter(p, icalparameter_new_value(ICAL_VALUE_DATE));
                    icalcomponent_add_property(ev, mitZone(p, x));
                }
            }
        }
    }
    if (e.erinnerungMinuten >= 0) {
        icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(e.betreff.toUtf8().constData()));
        icaltriggertype tr;
        tr.time = icaltime_null_time();
        tr.duration = icaldurationtype_from_int(-60 * e.erinnerungMinuten);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(tr));
        icalcomponent_add_component(ev, alarm);
    }
    if (icaltimezone* z = systemZone(); z && !tag) {
        bool vorhanden = false;
        const QByteArray tzid = icaltimezone_get_tzid(z);
        for (icalcomponent* c = icalcomponent_get_first_component(cal.get(), ICAL_VTIMEZONE_COMPONENT); c;
             c = icalcomponent_get_next_component(cal.get(), ICAL_VTIMEZONE_COMPONENT))
            if (icalproperty* id = icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY); id && tzid == icalproperty_get_tzid(id))
                vorhanden = true;
        if (!vorhanden)
            icalcomponent_add_component(cal.get(), icalcomponent_new_clone(icaltimezone_get_component(z)));
    }
    char* t = icalcomponent_as_ical_string_r(cal.get());
    const QByteArray r(t);
    icalmemory_free_buffer(t);
    return r;
}

QList<std::pair<QString, QDate>> aufgabenLesen(const QByteArray& ical)
{
    QList<std::pair<QString, QDate>> r;
    Komponente cal = parsen(ical);
    if (!cal)
        return r;
    for (icalcomponent* t = icalcomponent_get_first_component(cal.get(), ICAL_VTODO_COMPONENT); t;
         t = icalcomponent_get_next_component(cal.get(), ICAL_VTODO_COMPONENT))
        r.append({QString::fromUtf8(icalcomponent_get_summary(t)), lokal(icalcomponent_get_dtstart(t)).date()});
    return r;
}

QByteArray aufgabeSchreiben(const KalenderAufgabe& a, const QDateTime& jetzt)
{
    Ical::vorbereiten();
    icaltimetype stamp = Ical::felder(jetzt.toUTC());
    stamp.zone = icaltimezone_get_utc_timezone();
    Komponente cal(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid(kProdId));
    icalcomponent* t = icalcomponent_new(ICAL_VTODO_COMPONENT);
    icalcomponent_add_component(cal.get(), t);
    icalcomponent_set_uid(t, a.uid.toUtf8().constData());
    icalcomponent_add_property(t, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(t, icalproperty_new_summary(a.betreff.toUtf8().constData()));
    if (!a.beschreibung.isEmpty())
        icalcomponent_add_property(t, icalproperty_new_description(a.beschreibung.toUtf8().constData()));
    if (a.beginn.isValid()) {
        const icaltimetype b = alsIcal(a.beginn, false);
        icalcomponent_add_property(t, mitZone(icalproperty_new_dtstart(b), b));
    }
    if (a.faellig.isValid()) {
        const icaltimetype f = alsIcal(a.faellig, false);
        icalcomponent_add_property(t, mitZone(icalproperty_new_due(f), f));
    }
    if (!a.kategorie.isEmpty())
        icalcomponent_add_property(t, icalproperty_new_categories(a.kategorie.toUtf8().constData()));
    icalcomponent_add_property(t, icalproperty_new_status(a.inArbeit ? ICAL_STATUS_INPROCESS : ICAL_STATUS_NEEDSACTION));
    // Outlook's importance high is iCalendar's priority 1, normal 5.
    icalcomponent_add_property(t, icalproperty_new_priority(a.wichtig ? 1 : 5));
    if (a.erinnerung.isValid()) {
        icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(a.betreff.toUtf8().constData()));
        icaltriggertype tr;
        tr.duration = icaldurationtype_null_duration();
        tr.time = Ical::felder(a.erinnerung.toUTC());
        tr.time.zone = icaltimezone_get_utc_timezone();
        icalcomponent_add_property(alarm, icalproperty_new_trigger(tr));
        icalcomponent_add_component(t, alarm);
    }
    if (icaltimezone* z = systemZone())
        icalcomponent_add_component(cal.get(), icalcomponent_new_clone(icaltimezone_get_component(z)));
    char* s = icalcomponent_as_ical_string_r(cal.get());
    const QByteArray daten(s);
    icalmemory_free_buffer(s);
    return daten;
}

}
