#pragma once
#include "masterdata/Anteile.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

class Database;

// The shares overview of a house before a settlement: the shares of every
// account in one key, or the readings of one meter, side by side, restricted to
// the accounts taking part in the settlement period.
namespace Abrechnungsanteile {

inline const QString kKeineAnteile = QStringLiteral("Keine Anteile angegeben.");

// The key and meter entries of the two combos (tenants, owners). Share mode:
// every key in use that is no meter key and no person-count key, 1-49 for the
// tenants, 50-99 for the owners. Meter mode: each meter of a meter key in use
// once, in both combos. An empty combo gets kKeineAnteile.
struct Auswahl {
    QStringList bewohner, eigentuemer;
};
Auswahl comboEintraege(const Anteile::Schluesseltabelle& schluessel, bool zaehlerModus, const QStringList& zaehlerNamen,
                       const QStringList& zaehlerEinheiten);
// The key or meter number of an entry (its first two characters); 0 for none.
int nummer(const QString& eintrag);

// The meter names and units of the house (ZAEHLNAM1..16, ZAEHLEINH1..16).
void zaehlerNamen(Database& db, int onr, QStringList& namen, QStringList& einheiten);

// The accounts of a side that take part: from the settlement pages (seite 1 or
// 2) in share mode the current person of a unit always and a former one when
// his period overlaps the settlement period, in meter mode every person only
// when overlapping; from the budget-plan page (3) current persons when
// overlapping, former ones never.
QList<int> konten(Database& db, int onr, bool bewohner, bool zaehlerModus, int seite, const QDate& von, const QDate& bis);

struct Zeile {
    int onr = 0;
    int knr = 0;
    int enr = 0;
    QString knrstr;
    QString bezeichnung;
    double wert = 0;   // share, end reading or consumption
    double anfang = 0; // start reading
};
// The rows of key or meter k for the listed accounts in account order; a
// proportional key (kind 1) lists the current persons only.
QList<Zeile> zeilen(Database& db, int onr, const QList<int>& konten, int k, bool zaehlerModus, const Anteile::Schluesseltabelle& schluessel);

enum class Spalte { Anteil, Anfangsstand, Endstand };
// Stores one edited value: ANTEILE.S<k> (moving the house total), or
// WZAEHLER.ZANF<k> / ZENDE<k>. k is checked to be 1-99 resp. 1-16.
void wertSpeichern(Database& db, int onr, int knr, int k, Spalte spalte, double wert);

}
}
