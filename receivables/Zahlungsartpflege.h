#pragma once
#include <QString>

namespace domv {

class Database;

// The rules of the payment-kind editor "Zahlung": months of an interval, the
// income account of a new kind and the count of equal priorities on a side.
namespace Zahlungsartpflege {

// Entries of the month list for interval code soll (1 monthly: one, hidden).
int monatsAnzahl(int soll);
// Income account of a new kind when the side has `anzahl` kinds.
int neuesKonto(bool bewohner, int anzahl);
// Kinds of the house's side with priority `prior`.
int gleichePrioritaet(Database& db, int onr, int prior, bool bewohner);

inline const QString kMsgBezeichnung = QStringLiteral("Bitte eine Bezeichnung eingeben.");
inline const QString kMsgGebucht = QStringLiteral(
    "Für diese Zahlungsart wurden bereits Buchungen/Sollstellungen eingegeben. Die Zahlungsart kann deshalb nicht mehr "
    "geändert werden.\rBezeichnung, Sollstellung und Priorität können geändert werden.");
inline const QString kMsgEigentuemer = QStringLiteral(
    "Für die Zahlungsart Hausgeld oder Rücklagen kann die Bezeichnung, der Zeitraum der Sollstellung und die Priorität "
    "geändert werden.");

}
}
