#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace domv {

class Database;

// The value date of a booking outside a house's settlement period.
namespace Wertstellung {

// The settlement period of the house: "dd.mm.yyyy bis dd.mm.yyyy" (empty when unknown).
QString abrechnungszeitraum(Database& db, int onr);
// The entered value date; none when the text is not a date.
std::optional<QDate> datumLesen(const QString& text);
inline const QString kMsgDatumUngueltig = QStringLiteral("Bitte geben Sie ein gültiges Datum ein.");

}
}
