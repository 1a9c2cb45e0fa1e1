#include "crm/TerminKalenderRegeln.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>

namespace domv {

namespace {

const char* const kTage[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

int tagNummer(const QString& kuerzel)
{
    for (int i = 0; i < 7; ++i)
        if (kuerzel == QLatin1String(kTage[i]))
            return i + 1;
    return 0;
}

QDateTime zeitLesen(const QString& s)
{
    QString t = s.trimmed();
    const bool utc = t.endsWith(u'Z');
    if (utc)
        t.chop(1);
    QDateTime dt;
    if (t.size() == 8) {
        dt = QDateTime(QDate::fromString(t, QStringLiteral("yyyyMMdd")), QTime(0, 0));
    } else {
        dt = QDateTime::fromString(t, QStringLiteral("yyyyMMdd'T'HHmmss"));
    }
    if (utc && dt.isValid()) {
        dt.setTimeZone(QTimeZone::utc());
        dt = dt.toLocalTime();
    }
    return dt;
}

QString zeitSchreiben(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
}

bool zahlenLesen(const QString& wert, QList<int>& ziel, int min, int max)
{
    for (const QString& teil : wert.split(u',')) {
        bool ok = false;
        const int n = teil.toInt(&ok);
        if (!ok || n < min || n > max || n == 0)
            return false;
        ziel << n;
    }
    return true;
}

// The nth (or every, n == 0) weekday of a month.
QList<QDate> wochentageImMonat(int jahr, int monat, const TerminSerie::Wochentag& w)
{
    QList<QDate> alle;
    const QDate erster(jahr, monat, 1);
    for (QDate d = erster; d.month() == monat; d = d.addDays(1))
        if (d.dayOfWeek() == w.tag)
            alle << d;
    if (w.nummer == 0)
        return alle;
    const int i = w.nummer > 0 ? w.nummer - 1 : int(alle.size()) + w.nummer;
    if (i < 0 || i >= alle.size())
        return {};
    return {alle.at(i)};
}

QList<QDate> tageImMonat(const TerminSerie& s, int jahr, int monat, const QDate& start)
{
    QList<QDate> r;
    const int laenge = QDate(jahr, monat, 1).daysInMonth();
    if (!s.tage.isEmpty()) {
        for (const auto& w : s.tage)
            r << wochentageImMonat(jahr, monat, w);
        if (!s.monatsTage.isEmpty()) {
            QList<QDate> gefiltert;
            for (const QDate& d : r)
                for (int m : s.monatsTage)
                    if (d.day() == (m > 0 ? m : laenge + m + 1))
                        gefiltert << d;
            r = gefiltert;
        }
    } else if (!s.monatsTage.isEmpty()) {
        for (int m : s.monatsTage) {
            const int tag = m > 0 ? m : laenge + m + 1;
            if (tag >= 1 && tag <= laenge)
                r << QDate(jahr, monat, tag);
        }
    } else if (start.day() <= laenge) {
        r << QDate(jahr, monat, start.day());
    }
    return r;
}

// The candidate days of the k-th period of a rule.
QList<QDate> periode(const TerminSerie& s, const QDate& start, qint64 k)
{
    QList<QDate> r;
    switch (s.frequenz) {
    case TerminSerie::Taeglich: {
        const QDate d = start.addDays(k * s.intervall);
        bool passt = s.monate.isEmpty() || s.monate.contains(d.month());
        if (passt && !s.tage.isEmpty())
            passt = std::any_of(s.tage.cbegin(), s.tage.cend(),
                                [&](const auto& w) { return w.tag == d.dayOfWeek(); });
        if (passt && !s.monatsTage.isEmpty())
            passt = s.monatsTage.contains(d.day()) || s.monatsTage.contains(d.day() - d.daysInMonth() - 1);
        if (passt)
            r << d;
        break;
    }
    case TerminSerie::Woechentlich: {
        const QDate montag = start.addDays(1 - start.dayOfWeek()).addDays(7 * k * s.intervall);
        if (s.tage.isEmpty())
            r << montag.addDays(start.dayOfWeek() - 1);
        else
            for (const auto& w : s.tage)
                r << montag.addDays(w.tag - 1);
        if (!s.monate.isEmpty())
            r.removeIf([&](const QDate& d) { return !s.monate.contains(d.month()); });
        break;
    }
    case TerminSerie::Monatlich: {
        const QDate m = QDate(start.year(), start.month(), 1).addMonths(int(k * s.intervall));
        if (s.monate.isEmpty() || s.monate.contains(m.month()))
            r = tageImMonat(s, m.year(), m.month(), start);
        break;
    }
    case TerminSerie::Jaehrlich: {
        const int jahr = start.year() + int(k * s.intervall);
        const QList<int> monate = s.monate.isEmpty() ? QList<int>{start.month()} : s.monate;
        for (int monat : monate)
            r << tageImMonat(s, jahr, monat, start);
        break;
    }
    }
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

}

bool TerminKalenderRegeln::serieLesen(const QString& text, TerminSerie& serie)
{
    TerminSerie s;
    bool regelGefunden = false;
    const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (QString zeile : zeilen) {
        zeile = zeile.trimmed();
        if (zeile.startsWith(QLatin1String("EXDATE"), Qt::CaseInsensitive)) {
            const int doppelpunkt = zeile.indexOf(u':');
            if (doppelpunkt < 0)
                return false;
            for (const QString& w : zeile.mid(doppelpunkt + 1).split(u',')) {
                const QDateTime dt = zeitLesen(w);
                if (!dt.isValid())
                    return false;
                s.ausnahmen << dt;
            }
            continue;
        }
        if (zeile.startsWith(QLatin1String("RRULE:"), Qt::CaseInsensitive))
            zeile = zeile.mid(6);
        if (regelGefunden || !zeile.contains(QLatin1String("FREQ=")))
            return false;
        regelGefunden = true;
        bool frequenz = false;
        for (const QString& teil : zeile.split(u';', Qt::SkipEmptyParts)) {
            const int gleich = teil.indexOf(u'=');
            if (gleich < 0)
                return false;
            const QString name = teil.left(gleich).toUpper();
            const QString wert = teil.mid(gleich + 1).toUpper();
            bool ok = true;
            if (name == QLatin1String("FREQ")) {
                frequenz = true;
                if (wert == QLatin1String("DAILY"))
                    s.frequenz = TerminSerie::Taeglich;
                else if (wert == QLatin1String("WEEKLY"))
                    s.frequenz = TerminSerie::Woechentlich;
                else if (wert == QLatin1String("MONTHLY"))
                    s.frequenz = TerminSerie::Monatlich;
                else if (wert == QLatin1String("YEARLY"))
                    s.frequenz = TerminSerie::Jaehrlich;
                else
                    return false;
            } else if (name == QLatin1String("INTERVAL")) {
                s.intervall = wert.toInt(&ok);
                ok = ok && s.intervall >= 1;
            } else if (name == QLatin1String("COUNT")) {
                s.anzahl = wert.toInt(&ok);
                ok = ok && s.anzahl >= 1;
            } else if (name == QLatin1String("UNTIL")) {
                s.bis = zeitLesen(wert);
                ok = s.bis.isValid();
            } else if (name == QLatin1String("BYDAY")) {
                for (const QString& t : wert.split(u',')) {
                    TerminSerie::Wochentag w;
                    w.tag = tagNummer(t.right(2));
                    const QString zahl = t.left(t.size() - 2);
                    if (!zahl.isEmpty())
                        w.nummer = zahl.toInt(&ok);
                    if (!ok || w.tag == 0 || w.nummer < -5 || w.nummer > 5)
                        return false;
                    s.tage << w;
                }
            } else if (name == QLatin1String("BYMONTHDAY")) {
                ok = zahlenLesen(wert, s.monatsTage, -31, 31);
            } else if (name == QLatin1String("BYMONTH")) {
                ok = zahlenLesen(wert, s.monate, 1, 12);
            } else if (name != QLatin1String("WKST")) {
                return false; // a part this calendar cannot expand
            }
            if (!ok)
                return false;
        }
        if (!frequenz)
            return false;
    }
    if (!regelGefunden)
        return false;
    serie = s;
    return true;
}

QString TerminKalenderRegeln::serieSchreiben(const TerminSerie& s)
{
    static const char* const kFrequenz[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    QString r = QStringLiteral("RRULE:FREQ=") + QLatin1String(kFrequenz[s.frequenz]);
    if (s.intervall > 1)
        r += QStringLiteral(";INTERVAL=%1").arg(s.intervall);
    if (s.anzahl > 0)
        r += QStringLiteral(";COUNT=%1").arg(s.anzahl);
    else if (s.bis.isValid())
        r += QStringLiteral(";UNTIL=") + zeitSchreiben(s.bis);
    if (!s.tage.isEmpty()) {
        QStringList t;
        for (const auto& w : s.tage)
            t << (w.nummer ? QString::number(w.nummer) : QString()) + QLatin1String(kTage[w.tag - 1]);
        r += QStringLiteral(";BYDAY=") + t.join(u',');
    }
    const auto liste = [](const QList<int>& l) {
        QStringList t;
        for (int n : l)
            t << QString::number(n);
        return t.join(u',');
    };
    if (!s.monatsTage.isEmpty())
        r += QStringLiteral(";BYMONTHDAY=") + liste(s.monatsTage);
    if (!s.monate.isEmpty())
        r += QStringLiteral(";BYMONTH=") + liste(s.monate);
    for (const QDateTime& a : s.ausnahmen)
        r += QStringLiteral("\nEXDATE:") + zeitSchreiben(a);
    return r;
}

QString TerminKalenderRegeln::ausnahmeHinzufuegen(const QString& text, const QDateTime& vorkommen)
{
    TerminSerie s;
    if (!serieLesen(text, s))
        return text;
    if (!s.ausnahmen.contains(vorkommen))
        s.ausnahmen << vorkommen;
    return serieSchreiben(s);
}

QList<QDateTime> TerminKalenderRegeln::vorkommen(const QDateTime& beginn, qint64 dauerSek, const QString& serie,
                                                 const QDate& von, const QDate& bis)
{
    const QDateTime fensterVon(von, QTime(0, 0));
    const QDateTime fensterBis(bis.addDays(1), QTime(0, 0));
    const auto sichtbar = [&](const QDateTime& s) {
        const QDateTime e = s.addSecs(std::max<qint64>(dauerSek, 0));
        return s < fensterBis && (e > fensterVon || s >= fensterVon);
    };
    TerminSerie s;
    if (serie.trimmed().isEmpty() || !serieLesen(serie, s)) {
        if (sichtbar(beginn))
            return {beginn};
        return {};
    }
    QList<QDateTime> r;
    const QDate start = beginn.date();
    int gezaehlt = 0;
    for (qint64 k = 0;; ++k) {
        const QList<QDate> tage = periode(s, start, k);
        bool ende = false;
        for (const QDate& d : tage) {
            if (d < start)
                continue;
            const QDateTime v(d, beginn.time());
            if ((s.bis.isValid() && v > s.bis) || v >= fensterBis) {
                ende = true;
                break;
            }
            ++gezaehlt; // deleted occurrences still count towards COUNT
            if (!s.ausnahmen.contains(v) && sichtbar(v))
                r << v;
            if (s.anzahl > 0 && gezaehlt >= s.anzahl) {
                ende = true;
                break;
            }
        }
        if (ende)
            break;
        // A period that starts after the shown days ends the search even when nothing matched.
        const QDate naechste = s.frequenz == TerminSerie::Taeglich ? start.addDays((k + 1) * s.intervall)
            : s.frequenz == TerminSerie::Woechentlich
            ? start.addDays(1 - start.dayOfWeek()).addDays(7 * (k + 1) * s.intervall)
            : s.frequenz == TerminSerie::Monatlich
            ? QDate(start.year(), start.month(), 1).addMonths(int((k + 1) * s.intervall))
            : QDate(start.year() + int((k + 1) * s.intervall), 1, 1);
        if (QDateTime(naechste, QTime(0, 0)) >= fensterBis || (s.bis.isValid() && naechste > s.bis.date()))
            break;
    }
    return r;
}

void TerminKalenderRegeln::zeitraum(Seite seite, const QDate& datum, QDate& von, QDate& bis)
{
    switch (seite) {
    case Tag:
        von = bis = datum;
        return;
    case Woche:
        von = datum.addDays(1 - datum.dayOfWeek());
        bis = von.addDays(6);
        return;
    case Monat: {
        // Whole weeks around the month, as the month sheet draws them.
        const QDate erster(datum.year(), datum.month(), 1);
        const QDate letzter(datum.year(), datum.month(), erster.daysInMonth());
        von = erster.addDays(1 - erster.dayOfWeek());
        bis = letzter.addDays(7 - letzter.dayOfWeek());
        return;
    }
    case Jahr:
        von = QDate(datum.year(), 1, 1);
        bis = QDate(datum.year(), 12, 31);
        return;
    case Planung:
        von = datum;
        bis = datum.addDays(13);
        return;
    }
}

int TerminKalenderRegeln::navigatorSeite(int aktiveSeite, int anzahlTage)
{
    if (aktiveSeite == Planung)
        return -1;
    if (anzahlTage == 1)
        return aktiveSeite == Tag ? -1 : Tag;
    if (anzahlTage > 1)
        return Monat;
    return -1;
}

void TerminKalenderRegeln::seitenlisteZeitraum(const QDate& heute, QDateTime& von, QDateTime& bis)
{
    von = QDateTime(heute.addDays(-14), QTime(0, 0));
    bis = QDateTime(heute.addDays(2), QTime(0, 0));
}

bool TerminKalenderRegeln::konflikt(const KalenderTermin& a, const KalenderTermin& b)
{
    if (a.anzeigenAls == 0 || b.anzeigenAls == 0)
        return false;
    return a.beginn < b.ende && b.beginn < a.ende;
}

QList<int> TerminKalenderRegeln::konflikte(const KalenderTermin& neu, const QList<KalenderTermin>& andere)
{
    QList<int> r;
    if (neu.anzeigenAls == 0 || !(neu.beginn < neu.ende))
        return r;
    const qint64 dauerNeu = neu.beginn.secsTo(neu.ende);
    const QList<QDateTime> neuVorkommen = vorkommen(neu.beginn, dauerNeu, neu.serie, neu.beginn.date(),
                                                    neu.serie.isEmpty() ? neu.ende.date() : neu.beginn.date().addYears(1));
    for (const KalenderTermin& t : andere) {
        if (t.nr == neu.nr && neu.nr != 0)
            continue;
        const qint64 dauer = t.beginn.secsTo(t.ende);
        bool gefunden = false;
        for (const QDateTime& nv : neuVorkommen) {
            KalenderTermin a = neu;
            a.beginn = nv;
            a.ende = nv.addSecs(dauerNeu);
            for (const QDateTime& v : vorkommen(t.beginn, dauer, t.serie, a.beginn.date(), a.ende.date())) {
                KalenderTermin b = t;
                b.beginn = v;
                b.ende = v.addSecs(dauer);
                if (konflikt(a, b)) {
                    gefunden = true;
                    break;
                }
            }
            if (gefunden)
                break;
        }
        if (gefunden)
            r << t.nr;
    }
    return r;
}

}
