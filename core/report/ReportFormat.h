#pragma once
#include <QString>
#include <QVariant>

namespace domv::report {

// A field value as a report prints it: numbers by the program's one number mask
// (formatFloat of core/DisplayFormat), dates and timestamps by "dd.mm.yyyy"-like
// masks (default "dd.MM.yyyy"), everything else as text.
QString formatValue(const QVariant& value, const QString& mask);

}
