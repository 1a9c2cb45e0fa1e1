#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

class Database;

// The three files of the 2011 building and housing census that the statistical
// offices' reporting program reads: the stock list of the houses, the survey data
// of houses and units, and the owner list. The window lets the user correct the
// address parts per house; these rules work on its rows only.
namespace Zensus {

enum Modus { Bestandsliste = 1, Erhebungsdaten = 2, Eigentuemerliste = 3 };

struct Hausnummer {
    QString nr, zusatz, nrBis, zusatzBis;
};
// The house-number parts of a text beginning at its first digit (blanks are dropped).
Hausnummer hausnummerTeilen(const QString& text);

struct Adresse {
    QString plz, ort;
    QString strasse;
    QString rest; // from the first digit on, as it stands
};
// "80331 München": postcode before the first blank, place after it; without a blank all is the place.
Adresse plzOrtTeilen(const QString& plzOrt);
// "Am Markt 5": the street before the first digit, the rest from it; without a digit all is the street.
Adresse strasseTeilen(const QString& strasse);

// One house of the window, with the values the user may change there.
struct Hauszeile {
    int onr = 0;
    QString plz, ort, strasse;
    Hausnummer hnr;
    int art = 0;           // management kind BSONST
    QString flaeche;       // area key cell ("07 - Wohnfläche (m²)")
    QString personen;      // occupants key cell
    int einheiten = 0;     // number of units
};
// Every house with at least one unit, of all administrators, by number.
QList<Hauszeile> haeuserLaden(Database& db);

// The choice list of a key column for a house: art 1 the area keys, 2 the
// occupants keys, each "07 - " + name + " (" + unit + ")".
QStringList schluesselAuswahl(Database& db, int onr, int art);
// The key number a cell names when it is one of the house's choice list (1..99); else 0.
int schluesselNr(Database& db, int onr, int art, const QString& zelle);

// The field rule of the stock list and the survey data.
void CSVFeldAnhaengen(QString& zeile, const QString& wert, int maxLaenge);
void CSVZahlAnhaengen(QString& zeile, const QString& wert);

QString dateiName(int modus);
QString titel(int modus);

// The messages of the checks; empty when the export may run. The keys are
// checked on the rows to be written (survey data only).
inline constexpr const char* kIdFehlt = "Bitte geben Sie Ihre 10-stellige Berichtspflichtigen-ID ein!";
inline constexpr const char* kSchluesselFehlt =
    "Bitte überprüfen Sie bei den ausgewählten Objekten, ob ein Umlageschlüssel für die Wohnfläche und die Personenzahl angegeben ist!";
bool idGueltig(const QString& id);
bool schluesselVollstaendig(Database& db, const QList<Hauszeile>& zeilen);

// The lines of the files (without line ends); rows in the order they are written.
QStringList bestandsliste(const QString& id, const QList<Hauszeile>& zeilen);
QStringList erhebungsdaten(Database& db, const QString& id, const QList<Hauszeile>& zeilen);
QStringList eigentuemerliste(Database& db, const QString& id, const QList<Hauszeile>& zeilen);

// Writes the lines as Windows-1252 text with CR LF into folder + file name of the
// mode; an old file stays as it was when the new one cannot be written. False
// with the German message in *fehler.
bool schreiben(int modus, const QString& ordner, const QStringList& zeilen, QString* fehler);
// The message after a written file.
QString erfolgsText(int modus, const QString& ordner);

}
}
