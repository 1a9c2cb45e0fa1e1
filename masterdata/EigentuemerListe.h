#pragma once
#include "core/db/Database.h"

#include <QString>
#include <QStringList>

namespace domv {

class Dataset;

// The owner list: which owner persons it shows for its filters, whether one may
// be deleted and the delete itself, and the columns of its export and printout.
namespace EigentuemerListe {

// The selection box.
enum Auswahl { Alle = 0, Objekt = 1, OhneObjekt = 2 };
// The box of current and former holdings (owners' associations only).
enum Zeitraum { Aktuelle = 0, Fruehere = 1, AktUndFruehere = 2 };

struct Filter {
    int auswahl = Objekt;
    int onr = 0;
    int objektArt = 0; // management kind of the house: 0 rental, 1 owners' association, 2 both
    int zeitraum = Aktuelle;
    QString suche;     // empty: no search
};

// The select of the shared owner dataset, built from fixed pieces; its last line
// is the order (the grid's sort replaces it). The values are parameter().
QString select(const Filter& f);
SqlParams parameter(const Filter& f);
// The one-row form the dataset is reset to when the list closes.
inline const QString kSelectEinzeln = QStringLiteral("select * from EIGADR where EIGNR = :IEIGNR");

// Why an owner person cannot be deleted: the first holding naming it, or a house
// naming it as landlord; empty when it may go.
QString loeschSperre(Database& db, int eignr);
inline const QString kMsgNochZugeordnet = QStringLiteral(
    "Eigentümer kann nicht gelöscht werden, da er mindestens noch einem Haus oder einer Wohnung zugeordnet ist.");
QString loeschFrage(const QString& name);
// Empties the advisory-board seats that name the owner and deletes the row, in
// one unit of work; a refusal of the database undoes both and rethrows.
void loeschen(Database& db, int eignr);

// Fields of "EIGENTUEMER.CSV" in their order, with their headers.
QStringList csvFelder();
QStringList csvUeberschriften();
inline const QString kCsvDatei = QStringLiteral("EIGENTUEMER.CSV");
// Sets the export headers as the dataset's captions.
void csvUeberschriftenSetzen(Dataset& ds);

}
}
