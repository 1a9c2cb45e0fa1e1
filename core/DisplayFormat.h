#pragma once
#include <QString>
#include <QVariant>

namespace domv {

// Number patterns of the display formats ("#,##0.00 €", "#.##%", "000", "#.##"),
// written with the German separators: "," groups as "." and "." is the decimal comma.
// Digits: "0" always shown, "#" only when significant; text before and after the
// number part is copied as it stands. Values are rounded half away from zero.
QString formatFloat(const QString& format, double value);

// A display format applied to a field value: numbers through formatFloat, dates
// and timestamps through a date pattern in the format's own letters ("dd.mm.yy";
// "mm" is the month, "nn" the minutes). NULL shows as an empty text.
QString formatValue(const QString& format, const QVariant& value);

}
