#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace domv {

class Database;

// Dated person counts of a tenant or owner account (PERSONEN) for the three
// person-count keys of its side: position 1 key 2 or 51, 2 key 48 or 98, 3 key 49 or 99.
namespace Personen {

inline const QString kMsgUnvollstaendig = QStringLiteral("Bitte Daten vollständig eingeben.");
inline const QString kMsgNegativ = QStringLiteral("Bitte Eine Personenzahl größer/gleich Null eingeben.");
inline const QString kMsgDoppelt = QStringLiteral("Es sind Einträge mit dem selben Datum vorhanden.  Bitte ändern Sie das Datum.");
inline const QString kMsgKeinEintrag = QStringLiteral("Kein Eintrag ausgewählt.");

struct Eintrag {
    int lfnr = 0;
    double anz = 0;
    QDate ab;
};
QList<Eintrag> liste(Database& db, int onr, int knr, int ptnr);

// The date a new entry starts from: today when the position has entries, else
// the start of the tenancy or holding.
QDate vorschlag(Database& db, int onr, int knr, int ptnr, const QDate& heute = QDate::currentDate());

// The check of a typed count and date; the message, or nothing when they pass.
std::optional<QString> pruefen(const QString& anzahl, const QDate& ab);

// The first position (1 to 3) with two entries on one date, 0 when there is none.
int doppeltesDatum(Database& db, int onr, int knr);

int neu(Database& db, int onr, int knr, int ptnr, double anz, const QDate& ab);
void aendern(Database& db, int lfnr, double anz, const QDate& ab);
void loeschen(Database& db, int lfnr);

}
}
