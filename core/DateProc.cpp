#include "core/DateProc.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace domv::DateProc {

namespace {

struct Parsed {
    int day = 0;
    int month = 0;
    int year = 0;      // full year
    int century = 0;   // added to a two-digit year, 0 for a four-digit one
    bool shortYear = false;
};

Parsed parse(const QString& text)
{
    Parsed p;
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() < 3)
        return p;
    p.day = parts[0].trimmed().toInt();
    p.month = parts[1].trimmed().toInt();
    const QString y = parts[2].trimmed();
    p.year = y.toInt();
    if (y.size() <= 2) {
        p.shortYear = true;
        p.century = Jahrhundert(p.year);
        p.year += p.century;
    }
    return p;
}

QString yearText(const Parsed& like, int year)
{
    if (like.shortYear)
        return QStringLiteral("%1").arg(year - like.century, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

QString format(const Parsed& like, int day, int month, int year)
{
    return QStringLiteral("%1.%2.%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(yearText(like, year));
}

qint64 jdnOf(const Parsed& p) { return DatumZuJulianischerTag(p.day, p.month, p.year); }

// Year arithmetic of far dates stays inside int instead of overflowing.
int clampedYear(qint64 year)
{
    return int(std::clamp<qint64>(year, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

} // namespace

qint64 DatumZuJulianischerTag(int day, int month, int year)
{
    qint64 d = day, m = month, y = year;
    qint64 Y = y < 0 ? y + 4717 : y + 4716;
    if (m < 3) {
        m += 12;
        Y -= 1;
        y -= 1;
    }
    const qint64 j = (m + 1) * 153 / 5 + (Y * 1461) / 4 + d - 1524;
    const qint64 g = j + 2 - y / 100 + y / 400 - y / 4000;
    return g >= 2299161 ? g : j;
}

void JulianischerTagZuDatum(qint64 jdn, int& day, int& month, int& year)
{
    qint64 n = jdn;
    if (n > 2299160) {
        const qint64 a = n - 1721120;
        const qint64 c = a % 1460969;
        const qint64 r = c % 146097;
        n += (a / 1460969) * 31 + (c / 146097) * 3 + (r == 146096 ? 3 : r / 36524) - 2;
    }
    const qint64 Y = (n * 20 + 28038) / 7305;
    const qint64 D = n - (Y * 1461) / 4 + 1524;
    const qint64 M = D * 10000 / 306001;
    day = int(D - M * 306001 / 10000);
    month = int(M < 14 ? M - 1 : M - 13);
    year = int(Y - 4716 + (month < 3 ? 1 : 0));
    if (year <= 0)
        --year;
}

QString IncDatumStr(const QString& date, int days)
{
    if (days == 0)
        return date;
    const Parsed p = parse(date);
    int d, m, y;
    JulianischerTagZuDatum(jdnOf(p) + days, d, m, y);
    return format(p, d, m, y);
}

QString IncMonatStr(const QString& date, int months)
{
    Parsed p = parse(date);
    int n = months % 12;
    int y = clampedYear(qint64(p.year) + months / 12), m = p.month;
    if (n > 0) {
        m += n;
        if (m > 12) {
            ++y;
            m -= 12;
        }
    } else if (n < 0) {
        m += n;
        if (m <= 0) {
            --y;
            m += 12;
        }
    }
    const int last = TageImMonatStr(format(Parsed{}, 1, m, y));
    return format(p, qMin(p.day, last), m, y);
}

QString IncJahrStr(const QString& date, int years)
{
    const Parsed p = parse(date);
    return format(p, p.day, p.month, clampedYear(qint64(p.year) + years));
}

qint64 TageZwischenStr(const QString& a, const QString& b)
{
    return jdnOf(parse(a)) - jdnOf(parse(b));
}

int TageImMonatStr(const QString& date)
{
    static const int days[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const Parsed p = parse(date);
    if (p.month < 1 || p.month > 12)
        return 0;
    return days[p.month - 1] + (p.month == 2 && IstSchaltjahrStr(date) ? 1 : 0);
}

bool IstSchaltjahrStr(const QString& date)
{
    const Parsed p = parse(date);
    if (p.year >= 1995 && p.year <= 2000)
        return p.year == 1996 || p.year == 2000;
    // The 365th day of a leap year is 30 December; this follows the calendar of
    // the day numbers, so both always agree.
    int d, m, y;
    JulianischerTagZuDatum(DatumZuJulianischerTag(1, 1, p.year) + 364, d, m, y);
    return d == 30 && m == 12;
}

bool IstSchaltjahr(int year)
{
    return IstSchaltjahrStr(QStringLiteral("01.01.%1").arg(year, 4, 10, QLatin1Char('0')));
}

bool IstSchaltjahrZahl(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int MonateImZeitraum(const QString& later, const QString& earlier)
{
    const Parsed l = parse(later), e = parse(earlier);
    // Far or garbled years must not overflow: counted wide, then held in range.
    const qint64 n = 12 * (qint64(l.year) - e.year) + qint64(l.month) - e.month + 1;
    return int(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int TagImJahrStr(const QString& date)
{
    const Parsed p = parse(date);
    return int(jdnOf(p) - DatumZuJulianischerTag(1, 1, p.year)) + 1;
}

void DatumZerlegen(const QString& date, int& day, int& month, int& year)
{
    day = date.mid(0, 2).toInt();
    month = date.mid(3, 2).toInt();
    year = date.mid(6, 4).toInt();
}

QString DatumZusammensetzen(int day, int month, int year)
{
    return format(Parsed{}, day, month, year);
}

int Jahrhundert(int yy)
{
    return yy > 39 ? 1900 : 2000;
}

int TagAusDatumStr(const QString& date) { return parse(date).day; }
int MonatAusDatumStr(const QString& date) { return parse(date).month; }
int JahrAusDatumStr(const QString& date) { return parse(date).year; }

QString JahrTextAusDatumStr(const QString& date)
{
    return QStringLiteral("%1").arg(parse(date).year, 4, 10, QLatin1Char('0'));
}

QString DateToStr(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate StrToDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD);
    const int m = parts[1].toInt(&okM);
    int y = parts[2].toInt(&okY);
    if (!okD || !okM || !okY || parts[0].size() > 2 || parts[1].size() > 2
        || (parts[2].size() != 2 && parts[2].size() != 4))
        return {};
    if (parts[2].size() == 2)
        y += Jahrhundert(y);
    return QDate(y, m, d);
}

}
