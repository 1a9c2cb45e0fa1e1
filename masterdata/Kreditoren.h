#pragma once
#include <QString>

namespace domv {

class Database;

// Creditor numbers of suppliers (LIEFERAN.LIEFKNR, 70000 to 79999): the
// proposal for a new supplier, the check of a typed number, the bookings that
// fix a number.
namespace Kreditoren {

constexpr int kVon = 70000;
constexpr int kBis = 79999;

inline const QString kMsgBereich =
    QStringLiteral("Bitte geben Sie eine Konto-Nr. im Kreditoren-Kontenbereich 70000 bis 79999 ein.");
inline const QString kMsgKeineFrei =
    QStringLiteral("Im Kreditoren-Kontenbereich 70000 bis 79999 ist keine Konto-Nr. mehr frei.");
QString vergebenText(int nr);

// The highest creditor number raised to the next multiple of ten above it
// (70000 for the first supplier); a number that is an account of any house or
// another supplier's is passed by in steps of ten. Beyond 79999 the lowest free
// number of the range; 0 when none is free.
int vorschlag(Database& db);
// Whether a number is free: no account of any house and no supplier uses it.
bool frei(Database& db, int nr);

enum class Pruefung { Ok, Bereich, Vergeben };
// A typed number: outside the range (0 for an empty field) is refused; the
// accepted number passes; any other must be free.
Pruefung pruefen(Database& db, int nr, int akzeptiert);

// A booking has the number as its debit or credit account.
bool hatBuchungen(Database& db, int liefknr);

}
}
