#pragma once
#include "heatingcosts/DWSatzLeser.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace domv {

class Database;

// The take-over of the billing company's results (SET_D heating, SET_W water) into the
// allocation shares: each occupant's amount goes into the share column S<k> of a
// fixed-amount key k of the house, chosen per house and kept in UMLAGE, and the house
// total GA<k> follows. Column names are formed only from key numbers checked to 1-99;
// every value is a bound parameter.
namespace Ergebnisuebernahme {

using Art = DWSatzLeser::Art;

// The keys of a house that receive the results (UMLAGE).
struct Umlage {
    int heiz = 0;
    QString heizBez;
    int wasser = 0;
    QString wasserBez;
};
Umlage lesen(Database& db, int onr);
// Stores the changed keys in the house's UMLAGE row (nothing when neither changed).
void speichern(Database& db, int onr, const Umlage& u, bool heizGeaendert, bool wasserGeaendert);

// The fixed-amount keys offered for a house, "12 - Heizkosten": owner-side keys for an
// owners' association (BSONST 1), tenant-side keys otherwise.
QStringList festbetragSchluessel(Database& db, int onr, int bsonst);
QString keinFestbetragText(bool eigentuemer);

// The statement of the houses with results waiting (one row per house of SET_A that has
// rows in the table and an UMLAGE row), for the take-over dialog's grid.
QString haeuserSql(Art art);
// False when one of those houses has no key (null or 0).
bool alleMitSchluessel(Database& db, Art art);

// A result that was not written into a share row.
struct Ausgelassen {
    int onr = 0;
    int enr = 0;
    QString name;
    double betrag = 0;
    QString waehrung;
    bool dm = false; // left out as a Deutsche-Mark amount; otherwise its share row is missing
};
struct Ergebnis {
    int ohneSchluessel = -1; // the house whose key is missing: nothing was written
    QList<Ausgelassen> ausgelassen;
    bool ok() const { return ohneSchluessel < 0; }
};
// SetDSatz / SetWSatz as one unit of work: per house every share row's S<k> is reset to
// 0, the results found are written, GA<k> becomes the sum of what was written. A house
// without key stops the run with nothing changed. Throws on database errors (rolled back).
using Schritt = std::function<void(int position, int maximum)>;
Ergebnis uebernehmen(Database& db, Art art, const Schritt& schritt = {});

// "Für das Objekt : 1 ist kein Heizkosten-Umlageschlüssel angegeben." + the second line.
QString ohneSchluesselText(Art art, int onr);
// The list of results left out, for the message after the take-over (empty when none).
QString ausgelassenText(const QList<Ausgelassen>& liste);

inline const QString kMsgErfolg = QStringLiteral("Daten erfolgreich nach DOMVIRA übergeben.");
inline const QString kMsgNichtAlle =
    QStringLiteral("Nicht alle Objekte besitzen einen Umlageschlüssel. Bearbeiten Sie zuerst alle Objekte");

}
}
