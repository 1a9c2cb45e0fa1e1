#pragma once
#include <QString>
#include <QVariant>

namespace domv::report {

// Formats a number by a display mask in the German way ("." groups thousands,
// "," before the decimals): "#,##0.00 €" gives "1.234,50 €". Text before and
// after the digits is kept as it stands; a second section after ";" is used for
// negative numbers (without a minus sign).
QString formatNumber(double value, const QString& mask);

// Decimals a mask shows ("#,##0.00 €": 2).
int maskDecimals(const QString& mask);

// Numbers by formatNumber, dates and timestamps by "dd.mm.yyyy"-like masks
// (default "dd.MM.yyyy"), everything else as text.
QString formatValue(const QVariant& value, const QString& mask);

}
