#include "core/report/ReportFormat.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace domv::report {

namespace {

bool isDigitChar(QChar c)
{
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

QString germanDateMask(QString mask)
{
    // The program's masks are written in lower case ("dd.mm.yyyy"); Qt wants MM for months.
    mask.replace(QLatin1String("mm"), QLatin1String("MM"));
    mask.replace(QLatin1String("hh:MM"), QLatin1String("hh:mm"));
    mask.replace(QLatin1String("nn"), QLatin1String("mm"));
    return mask;
}

} // namespace

QString formatNumber(double value, const QString& maskIn)
{
    QString mask = maskIn;
    bool negSection = false;
    const int semi = mask.indexOf(u';');
    if (semi >= 0) {
        if (value < 0) {
            mask = mask.mid(semi + 1);
            value = -value;
            negSection = true;
        } else {
            mask = mask.left(semi);
        }
    }
    if (mask.isEmpty())
        mask = QStringLiteral("0.##");

    int start = -1, end = -1;
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'#' || mask[i] == u'0') {
            if (start < 0)
                start = i;
            end = i;
        } else if (start >= 0 && !isDigitChar(mask[i])) {
            break;
        } else if (start >= 0) {
            end = i;
        }
    }
    if (start < 0)
        return mask;
    const QString prefix = mask.left(start);
    const QString suffix = mask.mid(end + 1);
    const QString num = mask.mid(start, end - start + 1);

    const bool grouping = num.contains(u',');
    const int dot = num.indexOf(u'.');
    int minDec = 0, maxDec = 0;
    QString intPart = num;
    if (dot >= 0) {
        const QString dec = num.mid(dot + 1);
        intPart = num.left(dot);
        for (QChar c : dec) {
            if (c == u'0') {
                ++minDec;
                ++maxDec;
            } else if (c == u'#') {
                ++maxDec;
            }
        }
    }
    const int minInt = int(intPart.count(u'0'));

    // Round half away from zero at the shown decimals, as money is rounded; the
    // small relative lift puts 2.675 (stored as 2.67499…) on the side it is written.
    const double scale = std::pow(10.0, maxDec);
    const double rounded = std::round(std::fabs(value) * scale * (1.0 + 1e-14)) / scale;
    const bool negative = value < 0 && rounded != 0.0;
    QString digits = QString::number(rounded, 'f', maxDec);
    QString ip = digits, dp;
    if (maxDec > 0) {
        const int p = digits.indexOf(u'.');
        ip = digits.left(p);
        dp = digits.mid(p + 1);
        while (dp.size() > minDec && dp.endsWith(u'0'))
            dp.chop(1);
    }
    if (ip == QLatin1String("0") && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(u'0');
    if (grouping) {
        QString g;
        int n = 0;
        for (int i = int(ip.size()) - 1; i >= 0; --i) {
            g.prepend(ip[i]);
            if (++n % 3 == 0 && i > 0)
                g.prepend(u'.');
        }
        ip = g;
    }
    QString out = ip;
    if (!dp.isEmpty())
        out += u',' + dp;
    if (out.isEmpty())
        out = QStringLiteral("0");
    if (negative && !negSection)
        out.prepend(u'-');
    return prefix + out + suffix;
}

int maskDecimals(const QString& mask)
{
    const QString section = mask.section(u';', 0, 0);
    int digitsEnd = -1;
    for (int i = 0; i < section.size(); ++i)
        if (section[i] == u'#' || section[i] == u'0')
            digitsEnd = i;
    const int dot = section.indexOf(u'.');
    if (dot < 0 || dot > digitsEnd)
        return 0;
    int n = 0;
    for (int i = dot + 1; i <= digitsEnd; ++i)
        if (section[i] == u'#' || section[i] == u'0')
            ++n;
    return n;
}

QString formatValue(const QVariant& value, const QString& mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        if (mask.isEmpty())
            return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
                ? formatNumber(value.toDouble(), QStringLiteral("0.##########"))
                : QString::number(value.toLongLong());
        return formatNumber(value.toDouble(), mask);
    case QMetaType::QDate:
        return value.toDate().toString(mask.isEmpty() ? QStringLiteral("dd.MM.yyyy") : germanDateMask(mask));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(mask.isEmpty() ? QStringLiteral("dd.MM.yyyy hh:mm")
                                                          : germanDateMask(mask));
    default:
        return value.toString();
    }
}

}
