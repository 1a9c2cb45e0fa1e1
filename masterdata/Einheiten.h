#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

class Database;

// The units (WOHNUNG) of a house as the main window's unit commands and the unit
// dialog's navigation handle them. A unit's current tenant account is 100000 +
// unit x 100, its current owner account 200000 + unit x 100; former tenants and
// owners have the numbers up to + 99. The database adds a new unit's tenant and
// owner rows with their accounts, and deleting the unit row takes everything that
// hangs on it (rules WOHNUNG_BI, WOHNUNG_AD, KONTEN_AD).
namespace Einheiten {

inline int bewohnerKonto(int enr) { return 100000 + enr * 100; }
inline int eigentuemerKonto(int enr) { return 200000 + enr * 100; }
// 997 to 999 are the sample houses; their units are not counted.
bool musterhaus(int onr);

// The number proposed for a new unit: one more than the highest of the house, 1 for none.
int vorschlag(Database& db, int onr);
// Appends the unit row (ART "Wohnung", BKNR and EKNR of the number); the rows and
// accounts of its tenant and owner come with it.
void anlegen(Database& db, int onr, int enr);
// Postings of the house that belong to a collective booking (LBNR set) and touch a
// tenant account of the unit, or, when there are none, an owner account of it.
int sammler(Database& db, int onr, int enr);
// Deletes the unit row in the caller's unit of work.
void loeschen(Database& db, int onr, int enr);
// The unit numbers of the house, ascending.
QList<int> nummern(Database& db, int onr);
// The unit before enr, else the first after it; -1 when the house has no other unit.
int nachbar(Database& db, int onr, int enr);
// The units of all houses except the sample houses.
int anzahlOhneMusterhaeuser(Database& db);
// The captions of the units' twelve free fields, shared by all units of the house
// (OBJEKTE.WFREI1 to WFREI12); a caption beyond the twelfth is ignored.
void freifelderSchreiben(Database& db, int onr, const QStringList& namen);

// A move through the navigation list (unit numbers, or account numbers of former
// parties): from the entry `nummer` by `schritt` (-1 or +1). A number not in the
// list counts as position -1.
struct Ziel {
    enum Art { Eintrag, ErsterDatensatz, LetzterDatensatz };
    Art art = Eintrag;
    int eintrag = 0;
};
Ziel blaettern(const QList<int>& liste, int nummer, int schritt);

inline const QString kMsgKeinHaus = QStringLiteral("Noch kein Haus angelegt.");
inline const QString kMsgKeineWohnung = QStringLiteral("Noch keine Wohnung angelegt.");
inline const QString kMsgErster = QStringLiteral("Erster Datensatz wird angezeigt.");
inline const QString kMsgLetzter = QStringLiteral("Letzter Datensatz wird angezeigt.");
inline const QString kMsgSammler = QStringLiteral(
    "Wichtiger Hinweis: Für diese Wohnung sind bereits Sammler vorhanden. Wohnung kann nicht gelöscht werden!\r"
    "Sie müssen die Buchungen und Sammler manuell im Kontoauszug - Kontenklasse Debitoren löschen.");
inline const QString kMsgLoeschenHinweis = QStringLiteral(
    "Alle Buchungen und Nachweise für diese Wohnung werden gelöscht. Die Bankkonten werden aktualisiert.");
QString loeschenFrage(int enr);

}
}
