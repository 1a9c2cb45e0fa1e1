#pragma once
#include <QString>

namespace domv {

class Database;

// The administrations (VERWALTER): creating and deleting them and the
// houses-display setting.
namespace Verwaltungen {

// The server's code of a violated foreign key (a row still referred to).
constexpr long kFremdschluesselVerletzt = 335544466;

// A new row with the next number of VERWALTER_NR_GEN and ALLEOBJEKTEZEIGEN 0,
// written at once (its staff assignments refer to its number); its number.
int neu(Database& db);

enum class LoeschPruefung { Erlaubt, NichtAngemeldet, Einzige };
// Only the logged-in administration may be deleted, and never the last one.
LoeschPruefung loeschenPruefen(Database& db, int nr, int aktVerwNr);
// Deletes the row (its staff assignments go with it) and commits; false, with
// the unit of work rolled back, when a house is still assigned to it.
bool loeschen(Database& db, int nr);

// "Name Firma" of an administration.
QString nameFirma(Database& db, int nr);

inline const QString kMsgEinzige = QStringLiteral(
    "Verwaltung kann nicht gelöscht werden. In Domvira muss mindestens eine Verwaltung angelegt sein.");
inline const QString kMsgZugeordnet = QStringLiteral(
    "Verwaltung kann nicht gelöscht werden, da sie mindestens noch einem Haus zugeordnet ist (siehe "
    "Haus-Daten-Register Verwalter).");
inline const QString kMsgGeloescht = QStringLiteral(
    "Die aktuell angemeldete Verwaltung wurde gelöscht. Domvira wird beendet. Starten Sie neu, und melden Sie sich mit "
    "einer anderen Veraltung an.");
inline const QString kMsgNeu = QStringLiteral(
    "Hinweis: Sie können für eine bestehende Verwaltung einen neuen Mitarbeiter eingeben (Bearbeiten-Schalter). "
    "Möchten Sie wirklich eine neue Verwaltung anlegen?");
QString nichtAngemeldetText(const QString& aktuell, const QString& gewaehlt);
QString loeschenFrage(const QString& nameFirma);

// Captions of the houses-display setting.
inline const QString kAlleObjekte = QStringLiteral("Alle Objekte anzeigen");
inline const QString kNurEigene = QStringLiteral(
    "Nur Objekte anzeigen, die diesem Verwalter zugeordnet sind (in Haus-Daten-Verwalter)");

}
}
