#pragma once
#include "core/Hooks.h"

#include <QList>
#include <QString>

namespace domv {

class Database;

// Deleting a whole house: its rows in every table go with the OBJEKTE row (the
// schema's delete rule); the owner persons that own only in this house go on
// request. One unit of work: a failure leaves the house whole.
namespace HausLoeschen {

extern const QString kMsgKeinHaus;
QString hinweis(int onr);      // "Alle Wohnungen, Konten, Buchungen und Nachweise für Haus … werden gelöscht. …"
QString frage(int onr);        // "Haus … wirklich löschen?"
extern const QString kFrageEigentuemer;
QString geloescht(const QString& hausText); // "Haus … wurde gelöscht."

// The owner persons of the house's owner rows that own in no other house (neither
// as first nor as second person, nor as a house's owner person).
QList<int> nurHierEigentuemer(Database& db, int onr);
// Deletes the house (and, with eigentuemerLoeschen, its owner persons of no
// other house: the house's owner rows point to -1 first; a person still used
// elsewhere stays) in one unit of work. A collective posting with a row in the
// house goes as a whole, its rows in other houses too, so that no house keeps a
// part of a collective that no longer adds up.
void loeschen(Database& db, int onr, bool eigentuemerLoeschen);

// The deletion of the house's collective postings in the caller's unit of work
// (accounting installs its deletion routine, which also reopens what they paid).
Hook<void(Database& db, int onr)>& sammelbuchungenLoeschen();

}
}
