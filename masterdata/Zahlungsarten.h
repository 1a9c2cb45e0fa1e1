#pragma once
#include <QList>
#include <QString>

namespace domv {

class Database;

// The payment kinds of a house (VORAUSZ) as the house dialog lists and deletes
// them: eight at most per side, tenants' kinds on the accounts 60000 to 60070,
// owners' on 60100 to 60170.
namespace Zahlungsarten {

constexpr int kMaxArten = 8;
constexpr int kHoechstesBewohnerKonto = 60080;

// Position 1 to 8 of a kind by its account (60000 and 60100 are position 1).
int position(int knr);

enum class Loeschen { Leer, ErsteReserviert, NichtLetzte, Erlaubt };
// The checks before the question: an empty list, the reserved first position,
// a kind that is not the last of the list.
Loeschen loeschenPruefen(int anzahl, int zeile, int knr);
// Bookings of the house on the accounts from knr up to bis.
int buchungenAb(Database& db, int onr, int knr, int bis = kHoechstesBewohnerKonto);
// Deletes the kind nr with the graduated amounts of its position on the tenant
// accounts of the house; one unit of work, committed.
void loeschen(Database& db, int nr, int onr, int zpos);

// A priority that occurs twice.
bool prioritaetDoppelt(const QList<int>& prioritaeten);

QString loeschenFrage(const QString& bez);
// Caption of a percentage box of the fee details.
QString vzBoxText(const QString& bez, int knr);

inline const QString kMsgMax = QStringLiteral("Es können max. 8 verschiedene Zahlungsarten definiert werden!");
inline const QString kMsgLeer = QStringLiteral("Die Liste ist leer oder es ist kein Eintrag ausgewählt.");
inline const QString kMsgErste = QStringLiteral("Der erste Eintrag ist für Miete/Hausgeld reserviert und kann nicht gelöscht werden.");
inline const QString kMsgNichtLetzte = QStringLiteral(
    "Bitte löschen Sie zuerst die letzte VZ in der Liste. (Es kann immer nur die zuletzt eingegebene VZ gelöscht werden.)");
inline const QString kMsgGebucht = QStringLiteral(
    "Für diese oder nachfolgende Zahlungsarten wurden bereits Buchungen/Sollstellungen eingegeben. Die Zahlungsart kann "
    "deshalb nicht gelöscht werden.");
inline const QString kPrioritaetTitel = QStringLiteral("Plausibilitätsprüfung");
inline const QString kPrioritaetAnweisung = QStringLiteral("Sie haben Zahlungen mit der selben Priorität eingegeben.");
inline const QString kPrioritaetText = QStringLiteral(
    "Bitte ändern Sie die doppelt eingegebene Priorität, damit die Priorität bei Unterzahlungen richtig berücksichtigt "
    "werden kann.");

}
}
