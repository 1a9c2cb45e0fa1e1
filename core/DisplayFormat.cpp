#include "core/DisplayFormat.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace domv {

namespace {
bool isNumberChar(QChar c)
{
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}
}

QString formatFloat(const QString& format, double value)
{
    // Locate the number part: the first run of pattern characters.
    int start = 0;
    while (start < format.size() && !isNumberChar(format[start]))
        ++start;
    int end = start;
    while (end < format.size() && isNumberChar(format[end]))
        ++end;
    const QString prefix = format.left(start);
    const QString suffix = format.mid(end);
    const QString pattern = format.mid(start, end - start);
    if (pattern.isEmpty())
        return format;

    const int dot = pattern.indexOf(u'.');
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    const bool grouping = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    int minFrac = 0, maxFrac = 0;
    for (QChar c : fracPart) {
        if (c == u'0') {
            ++maxFrac;
            minFrac = maxFrac;
        } else if (c == u'#') {
            ++maxFrac;
        }
    }

    const double scale = std::pow(10.0, maxFrac);
    // The small bias absorbs binary representation errors of values like 2.675.
    double rounded = std::round(std::fabs(value) * scale * (1.0 + 1e-15)) / scale;
    const bool negative = value < 0 && rounded != 0.0;

    QString digits = QString::number(rounded, 'f', maxFrac);
    QString intDigits = digits;
    QString fracDigits;
    if (maxFrac > 0) {
        const int p = int(digits.indexOf(u'.'));
        intDigits = digits.left(p);
        fracDigits = digits.mid(p + 1);
        while (fracDigits.size() > minFrac && fracDigits.endsWith(u'0'))
            fracDigits.chop(1);
    }
    if (intDigits == QLatin1String("0"))
        intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(u'0');
    if (grouping && intDigits.size() > 3) {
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
    if (negative && !number.isEmpty())
        number.prepend(u'-');
    return prefix + number + suffix;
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
