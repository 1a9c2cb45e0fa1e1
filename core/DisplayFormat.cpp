#include "core/DisplayFormat.h"
#include "core/Money.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace domv {

namespace {

bool isPlaceholder(QChar c)
{
    return c == u'#' || c == u'0';
}

bool isMaskChar(QChar c)
{
    return isPlaceholder(c) || c == u',' || c == u'.';
}

struct Mask {
    bool hasNumber = false;
    QString prefix;
    QString suffix;
    bool grouping = false;
    int minInt = 0;  // "0" in the integer part
    int minFrac = 0; // decimals up to the last "0"
    int maxFrac = 0; // all decimal placeholders
};

Mask parseSection(const QString& section)
{
    Mask m;
    int first = 0;
    while (first < section.size() && !isPlaceholder(section[first]))
        ++first;
    if (first == section.size()) {
        m.prefix = section;
        return m;
    }
    int start = first;
    while (start > 0 && (section[start - 1] == u',' || section[start - 1] == u'.'))
        --start;
    int end = first;
    while (end < section.size() && isMaskChar(section[end]))
        ++end;
    m.hasNumber = true;
    m.prefix = section.left(start);
    m.suffix = section.mid(end);
    const QString number = section.mid(start, end - start);
    const int dot = int(number.indexOf(u'.'));
    const QString intPart = dot < 0 ? number : number.left(dot);
    const QString fracPart = dot < 0 ? QString() : number.mid(dot + 1);
    m.grouping = intPart.contains(u',');
    m.minInt = int(intPart.count(u'0'));
    for (const QChar c : fracPart) {
        if (c == u'0') {
            ++m.maxFrac;
            m.minFrac = m.maxFrac;
        } else if (c == u'#') {
            ++m.maxFrac;
        }
    }
    return m;
}

QString formatSection(const QString& section, double value)
{
    const Mask m = parseSection(section);
    if (!m.hasNumber)
        return section;

    const double rounded = Money::RoundTo(m.maxFrac, std::fabs(value));
    const bool negative = value < 0 && rounded != 0.0;

    const QString digits = QString::number(rounded, 'f', m.maxFrac);
    QString intDigits = digits;
    QString fracDigits;
    if (m.maxFrac > 0) {
        const int p = int(digits.indexOf(u'.'));
        intDigits = digits.left(p);
        fracDigits = digits.mid(p + 1);
        while (fracDigits.size() > m.minFrac && fracDigits.endsWith(u'0'))
            fracDigits.chop(1);
    }
    if (intDigits == QLatin1String("0"))
        intDigits.clear();
    while (intDigits.size() < m.minInt)
        intDigits.prepend(u'0');
    if (m.grouping && intDigits.size() > 3) {
        QString grouped;
        const int n = int(intDigits.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += u'.';
            grouped += intDigits[i];
        }
        intDigits = grouped;
    }
    QString number = intDigits;
    if (!fracDigits.isEmpty())
        number += u',' + fracDigits;
    if (number.isEmpty())
        return {};
    if (negative)
        number.prepend(u'-');
    return m.prefix + number + m.suffix;
}

} // namespace

QString formatFloat(const QString& format, double value)
{
    const int semi = int(format.indexOf(u';'));
    if (semi < 0)
        return formatSection(format, value);
    const QString negative = format.mid(semi + 1).section(u';', 0, 0);
    if (value < 0 && !negative.isEmpty())
        return formatSection(negative, -value);
    return formatSection(format.left(semi), value);
}

int maskDecimals(const QString& format)
{
    return parseSection(format.section(u';', 0, 0)).maxFrac;
}

QString formatValue(const QString& format, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (format.isEmpty())
        return value.toString();
    const int type = value.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        // The format's own letters: "mm" is the month, "nn" the minutes.
        QString qt = format;
        qt.replace(QLatin1String("nn"), QLatin1String("__MIN__"));
        qt.replace(QLatin1String("mm"), QLatin1String("MM"));
        qt.replace(QLatin1String("__MIN__"), QLatin1String("mm"));
        if (type == QMetaType::QDate)
            return value.toDate().toString(qt);
        return value.toDateTime().toString(qt);
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    return formatFloat(format, d);
}

}
