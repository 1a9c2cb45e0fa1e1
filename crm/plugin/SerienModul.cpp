// The calendar's repeat rules with libical (inside libdomv_kalender).
#include "crm/plugin/Ical.h"
#include "crm/plugin/KalenderModul.h"

#include <QStringList>
#include <QTimeZone>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace domv::kalendermodul {

namespace {

QDateTime vonIcal(const icaltimetype& t)
{
    if (icaltime_is_null_time(t))
        return {};
    const QDate d(t.year, t.month, t.day);
    const QTime z = t.is_date ? QTime(0, 0) : QTime(t.hour, t.minute, t.second);
    if (icaltime_is_utc(t))
        return QDateTime(d, z, QTimeZone::utc()).toLocalTime();
    return QDateTime(d, z);
}

bool leer(const short* by)
{
    return by[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

// A stored rule as libical reads it.
struct Regel {
    icalrecurrencetype rec;
    QList<QDateTime> ausnahmen;
    QList<QDate> ausnahmeTage; // EXDATE values without a time leave out the whole day

    // By the shown date and time, so that a wall-clock time (held as UTC) and a
    // local time of the same moment on the calendar both match.
    bool ausgenommen(const QDateTime& v) const
    {
        if (ausnahmeTage.contains(v.date()))
            return true;
        return std::any_of(ausnahmen.cbegin(), ausnahmen.cend(),
                           [&v](const QDateTime& a) { return a.date() == v.date() && a.time() == v.time(); });
    }
};

// One RRULE line (DAILY to YEARLY: the patterns a calendar offers) and any EXDATE
// lines; anything else in the text makes it no rule.
bool regelLesen(const QString& text, Regel& r)
{
    Ical::vorbereiten();
    bool gefunden = false;
    const QStringList zeilen = QString(text).replace(u'\r', u'\n').split(u'\n', Qt::SkipEmptyParts);
    for (const QString& roh : zeilen) {
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty())
            continue;
        if (zeile.startsWith(QLatin1String("RRULE:"), Qt::CaseInsensitive)) {
            if (gefunden)
                return false;
            const QByteArray regel = zeile.mid(6).toUtf8();
            icalerror_clear_errno();
            r.rec = icalrecurrencetype_from_string(regel.constData());
            if (r.rec.rscale) {
                icalmemory_free_buffer(r.rec.rscale);
                r.rec.rscale = nullptr;
                return false; // other calendar systems are not offered
            }
            if (r.rec.freq < ICAL_DAILY_RECURRENCE || r.rec.freq > ICAL_YEARLY_RECURRENCE)
                return false;
            if (icaltime_is_utc(r.rec.until)) {
                // A UTC end against local appointment times: compare in local time.
                const QDateTime bis = vonIcal(r.rec.until);
                r.rec.until = Ical::felder(bis);
            }
            gefunden = true;
        } else if (zeile.startsWith(QLatin1String("EXDATE"), Qt::CaseInsensitive)
                   && (zeile.size() > 6 && (zeile.at(6) == u':' || zeile.at(6) == u';'))) {
            const int doppelpunkt = zeile.indexOf(u':');
            if (doppelpunkt < 0)
                return false;
            for (const QString& w : zeile.mid(doppelpunkt + 1).split(u',')) {
                const QByteArray wert = w.trimmed().toLatin1();
                const icaltimetype t = icaltime_from_string(wert.constData());
                if (icaltime_is_null_time(t))
                    return false;
                if (t.is_date)
                    r.ausnahmeTage << QDate(t.year, t.month, t.day);
                else
                    r.ausnahmen << vonIcal(t);
            }
        } else {
            return false;
        }
    }
    return gefunden;
}

using Iterator = std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)>;

// libical weekdays count from Sunday = 1; ours from Monday = 1.
int unserTag(int icalTag)
{
    return icalTag == ICAL_SUNDAY_WEEKDAY ? 7 : icalTag - 1;
}

int icalTag(int tag)
{
    return tag == 7 ? ICAL_SUNDAY_WEEKDAY : tag + 1;
}

}

bool istSerie(const QString& text)
{
    Regel r;
    return regelLesen(text, r);
}

bool serieLesen(const QString& text, TerminSerie& serie)
{
    Regel r;
    if (!regelLesen(text, r))
        return false;
    const icalrecurrencetype& rec = r.rec;
    if (!leer(rec.by_second) || !leer(rec.by_minute) || !leer(rec.by_hour) || !leer(rec.by_year_day)
        || !leer(rec.by_week_no) || !leer(rec.by_set_pos))
        return false;
    TerminSerie s;
    s.frequenz = rec.freq == ICAL_DAILY_RECURRENCE    ? TerminSerie::Taeglich
        : rec.freq == ICAL_WEEKLY_RECURRENCE          ? TerminSerie::Woechentlich
        : rec.freq == ICAL_MONTHLY_RECURRENCE         ? TerminSerie::Monatlich
                                                      : TerminSerie::Jaehrlich;
    s.intervall = rec.interval;
    s.anzahl = rec.count;
    if (!icaltime_is_null_time(rec.until))
        s.bis = vonIcal(rec.until);
    for (int i = 0; i < ICAL_BY_DAY_SIZE && rec.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        s.tage << TerminSerie::Wochentag{unserTag(icalrecurrencetype_day_day_of_week(rec.by_day[i])),
                                         icalrecurrencetype_day_position(rec.by_day[i])};
    for (int i = 0; i < ICAL_BY_MONTHDAY_SIZE && rec.by_month_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        s.monatsTage << rec.by_month_day[i];
    for (int i = 0; i < ICAL_BY_MONTH_SIZE && rec.by_month[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        if (icalrecurrencetype_month_is_leap(rec.by_month[i]))
            return false;
        s.monate << icalrecurrencetype_month_month(rec.by_month[i]);
    }
    s.wochenbeginn = rec.week_start == ICAL_NO_WEEKDAY ? 1 : unserTag(rec.week_start);
    s.ausnahmen = r.ausnahmen;
    for (const QDate& d : r.ausnahmeTage)
        s.ausnahmen << QDateTime(d, QTime(0, 0));
    serie = s;
    return true;
}

QString serieSchreiben(const TerminSerie& s)
{
    Ical::vorbereiten();
    icalrecurrencetype rec;
    icalrecurrencetype_clear(&rec);
    static const icalrecurrencetype_frequency kFrequenz[] = {ICAL_DAILY_RECURRENCE, ICAL_WEEKLY_RECURRENCE,
                                                             ICAL_MONTHLY_RECURRENCE, ICAL_YEARLY_RECURRENCE};
    rec.freq = kFrequenz[s.frequenz];
    rec.interval = short(std::max(1, s.intervall));
    if (s.anzahl > 0)
        rec.count = s.anzahl;
    else if (s.bis.isValid())
        rec.until = Ical::felder(s.bis);
    rec.week_start = icalrecurrencetype_weekday(icalTag(s.wochenbeginn));
    int i = 0;
    for (const auto& w : s.tage) {
        if (i >= ICAL_BY_DAY_SIZE - 1)
            break;
        // libical's encoding: (|position| * 8 + weekday), signed like the position.
        const int wert = std::abs(w.nummer) * 8 + icalTag(w.tag);
        rec.by_day[i++] = short(w.nummer < 0 ? -wert : wert);
    }
    rec.by_day[i] = ICAL_RECURRENCE_ARRAY_MAX;
    i = 0;
    for (int t : s.monatsTage)
        if (i < ICAL_BY_MONTHDAY_SIZE - 1)
            rec.by_month_day[i++] = short(t);
    rec.by_month_day[i] = ICAL_RECURRENCE_ARRAY_MAX;
    i = 0;
    for (int m : s.monate)
        if (i < ICAL_BY_MONTH_SIZE - 1)
            rec.by_month[i++] = short(m);
    rec.by_month[i] = ICAL_RECURRENCE_ARRAY_MAX;
    QString r = QStringLiteral("RRULE:") + Ical::text(icalrecurrencetype_as_string_r(&rec));
    for (const QDateTime& a : s.ausnahmen)
        r += QStringLiteral("\nEXDATE:") + Ical::text(icaltime_as_ical_string_r(Ical::felder(a)));
    return r;
}

QString ausnahmeHinzufuegen(const QString& text, const QDateTime& vorkommen)
{
    Regel r;
    if (!regelLesen(text, r) || r.ausgenommen(vorkommen))
        return text;
    // The rule's own text stays as it is; one more line leaves the occurrence out.
    QString neu = text;
    while (neu.endsWith(u'\n') || neu.endsWith(u'\r'))
        neu.chop(1);
    return neu + QStringLiteral("\nEXDATE:") + Ical::text(icaltime_as_ical_string_r(Ical::felder(vorkommen)));
}

std::optional<QList<QDateTime>> vorkommen(const QDateTime& beginn, qint64 dauerSek, const QString& serie,
                                          const QDate& von, const QDate& bis)
{
    // The days and occurrences are compared as wall-clock times, as the calendar
    // draws them (no time-zone lookup for each); only the occurrences handed back
    // are local times again.
    using Ansicht = TerminAnsichtDaten;
    const TerminFenster fenster(von, bis, dauerSek);
    const qint64 dauer = fenster.dauer;
    Regel regel;
    if (!regelLesen(serie, regel))
        return std::nullopt;
    // None for a rule that can never occur (30 February).
    Iterator it(icalrecur_iterator_new(regel.rec, Ical::felder(beginn)), icalrecur_iterator_free);
    if (!it)
        return std::nullopt;
    // Without a count the series can start where the shown days begin; with one,
    // the occurrences before still count.
    const QDateTime ab = fenster.anfang.addSecs(-dauer);
    if (regel.rec.count == 0 && ab > Ansicht::wandzeit(beginn))
        icalrecur_iterator_set_start(it.get(), Ical::felder(ab));
    // An occurrence that starts this many days before the shown days ends before
    // them too (with a day to spare for a change of summer time): it is passed
    // over by its date alone (a series with a count runs through all its earlier
    // occurrences).
    const QDate vorher = von.addDays(-(dauer / 86400) - 2);
    QList<QDateTime> r;
    for (;;) {
        const icaltimetype t = icalrecur_iterator_next(it.get());
        if (icaltime_is_null_time(t))
            break;
        if (!icaltime_is_utc(t) && QDate(t.year, t.month, t.day) < vorher)
            continue;
        const QDateTime v = icaltime_is_utc(t)
            ? Ansicht::wandzeit(vonIcal(t))
            : Ansicht::wandzeit(QDate(t.year, t.month, t.day), t.is_date ? QTime(0, 0) : QTime(t.hour, t.minute, t.second));
        if (!v.isValid() || v >= fenster.ende)
            break;
        if (!regel.ausgenommen(v) && fenster.sichtbar(v))
            r << Ansicht::ortszeit(v);
    }
    return r;
}

bool serieGueltig(const TerminSerie& serie, const QDateTime& beginn)
{
    if (serie.anzahl == 0 && serie.bis.isValid() && serie.bis < beginn)
        return false;
    Regel regel;
    if (!regelLesen(serieSchreiben(serie), regel))
        return false;
    Iterator it(icalrecur_iterator_new(regel.rec, Ical::felder(beginn)), icalrecur_iterator_free);
    if (!it)
        return false;
    // A yearly 29 February comes within eight years; nothing later counts.
    const QDate grenze = beginn.date().addYears(8);
    for (;;) {
        const icaltimetype t = icalrecur_iterator_next(it.get());
        if (icaltime_is_null_time(t))
            return false;
        const QDate tag(t.year, t.month, t.day);
        if (!tag.isValid() || tag > grenze)
            return false;
        if (vonIcal(t) >= beginn)
            return true;
    }
}

}
