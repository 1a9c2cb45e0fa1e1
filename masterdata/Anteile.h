#pragma once
#include "core/TVars.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace domv {

class Database;

// The allocation shares of one tenant or owner account (ANTEILE.S1..S99) as the
// unit dialog shows and takes them, and the house totals they move (OBJEKTE.GA<n>).
namespace Anteile {

using Schluesseltabelle = std::array<TUmlageschluessel, 100>;

// Person-count keys: 2, 48, 49 (tenants) and 51, 98, 99 (owners).
bool istPersonenSchluessel(int nr);

// The keys that get a row in a side's grid, in key order: keys of the side (1 to
// 49 for tenants, 50 to 99 for owners) that are in use; meter keys (kind 4) in
// the meter grid, every other key in the share grid except a person-count key of
// kind 2.
QList<int> zeilen(const Schluesseltabelle& schluessel, bool bewohner, bool zaehlerRaster);

// "12,5000" with at least seven characters, padded to eleven ("     0,0000").
QString zahlText(double v);
// A typed share: decimal comma, no grouping; nothing when it is not a number.
std::optional<double> zahlLesen(const QString& text);
QString nrText(int nr);         // "01"
QString artText(int art);       // "Ant.", "xTage", "Festb"
QString zaehlerListe(int maske); // "Z1+Z3"

// The message for a text that is not a number.
QString keineZahl(const QString& text);

// The account's share in key nr (0 when it has none or no row).
double anteil(Database& db, int onr, int knr, int nr);
// The house total of key nr as stored.
double hausSumme(Database& db, int onr, int nr);

// Stores the account's share in key nr and moves the house total by the
// difference to the old share, in the database and in Vars->Schluessel when the
// house is the current one; the value of a former tenant or owner in a
// proportional key (kind 1) moves no total. A missing share row is created.
// Returns the new total.
double setzen(Database& db, int onr, int knr, int nr, double wert);

// The account's share in a meter key: the sum over the key's meters of end minus
// start, a meter read below its start (not read yet) adding nothing.
double zaehlerAnteil(Database& db, int onr, int knr, int maske);

}
}
