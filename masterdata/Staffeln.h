#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace domv {

class Database;

// The graduated steps of one payment kind of one account (a STAFFELVZ row with up
// to ten date and amount pairs) as the steps editor loads, checks and stores them.
namespace Staffeln {

constexpr int kMaxStufen = 10;

// One row of the editor; an empty date or amount is a field the user left empty.
struct Stufe {
    QDate datum;
    std::optional<double> betrag;
    bool leer() const { return !datum.isValid() && !betrag; }
    bool vollstaendig() const { return datum.isValid() && betrag.has_value(); }
};

// The pairs of the row whose date and amount are both set, in their order.
QList<Stufe> laden(Database& db, int onr, int knr, int zpos);
// Drops the empty rows; the first message of a row with only one of its two
// fields, or of a date given twice; nothing when the rows can be stored.
std::optional<QString> pruefen(QList<Stufe>& stufen);
// Rewrites the ten pairs with the rows ascending by date (rows past the tenth are
// not stored), appending the row when it is missing; no rows delete it. The
// caller checked them and commits.
void speichern(Database& db, int onr, int knr, int zpos, QList<Stufe> stufen);

inline const QString kMsgDatumBetrag = QStringLiteral("Bitte Datum und Betrag eingeben.");
inline const QString kMsgDoppelt = QStringLiteral(
    "Das selbe Datum wurde für zwei Staffeln eingeben. Bitte ein doppelt eingegebenes Datum ändern.");

}
}
