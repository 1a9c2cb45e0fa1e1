#pragma once
#include "core/ListEntry.h"

#include <QStringList>

namespace domv {

class Database;

// The choices of the evidence list that its editor shares: houses, units of a
// house, owner persons, contacts and staff names, each entry its number and text
// ("<alle>" is put first by the windows, number -1).
namespace Nachweisauswahl {

// The units of a house as the editor and the list show them ("KNRSTR KBEZ"): a
// rental-only house its tenant accounts, an owners' association only its owner
// accounts, both kinds all; `hausArt` gets the house's kind (0, 1, 2; 2 for -1).
EntryList einheiten(Database& db, int onr, int* hausArt = nullptr);
// The contacts: of all houses for -1; otherwise those of the house or of no house
// that are not sub-contacts, then those linked to the house (each once).
// "Name, Branche Ort, Tel. Tel2".
EntryList kontakte(Database& db, int onr);
// The owner persons: "Name Vorname, Straße, Tel. Tel1".
EntryList eigentuemer(Database& db);

// The number of the entry at `index` of a list that has "<alle>" first (-1 for it
// and for positions outside the list), and back (0 when the number is not listed).
int nummer(const EntryList& liste, int index);
int index(const EntryList& liste, int nummer);
// The text of the entry of `nummer`; empty when not listed.
QString text(const EntryList& liste, int nummer);

}

}
