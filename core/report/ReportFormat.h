#pragma once
#include <QString>
#include <QVariant>

namespace domv::report {

// A field value as a report prints it: numbers by the program's one number mask
// (formatFloat of core/DisplayFormat), dates and timestamps by "dd.mm.yyyy"-like
// masks (default "dd.MM.yyyy"), everything else as text. The mask "Konto" prints
// an account number in its display form (100500 as "B.005.00").
QString formatValue(const QVariant& value, const QString& mask);
// A value of one of the number types a query or an expression gives (not bool).
bool istZahlwert(const QVariant& value);
inline const QString kKontoMaske = QStringLiteral("Konto");

}
