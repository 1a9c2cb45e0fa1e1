#include "core/report/ReportFormat.h"
#include "core/DisplayFormat.h"
#include "core/TVarsRoutines.h"

#include <QDate>
#include <QDateTime>

namespace domv::report {

namespace {

QString germanDateMask(const QString& mask)
{
    // The program's masks are written in lower case ("dd.mm.yyyy"); Qt wants MM
    // for months. A report prints many dates with the same mask: the last one is kept.
    thread_local QString lastMask, lastQtMask;
    if (mask == lastMask && !lastQtMask.isEmpty())
        return lastQtMask;
    QString m = mask;
    m.replace(QLatin1String("mm"), QLatin1String("MM"));
    m.replace(QLatin1String("hh:MM"), QLatin1String("hh:mm"));
    m.replace(QLatin1String("nn"), QLatin1String("mm"));
    lastMask = mask;
    lastQtMask = m;
    return m;
}

} // namespace

bool istZahlwert(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

QString formatValue(const QVariant& value, const QString& mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (mask == kKontoMaske) {
        bool zahl = false;
        const qlonglong knr = value.toLongLong(&zahl);
        return zahl ? TVarsRoutines::KNRToStr(int(knr)) : value.toString();
    }
    if (istZahlwert(value)) {
        if (mask.isEmpty())
            return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
                ? formatFloat(QStringLiteral("0.##########"), value.toDouble())
                : QString::number(value.toLongLong());
        return formatFloat(mask, value.toDouble());
    }
    switch (value.typeId()) {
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
