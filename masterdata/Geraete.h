#pragma once
#include "core/ListEntry.h"
#include "core/db/Database.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace domv {

class Dataset;

// Equipment of a house or unit (LIEGEN with its technical data TECHDATA, its
// photos LFOTOS and documents LDOKUMENTE): the rules of the equipment list and
// editor. Photos and documents are referenced by path only; the files are never
// copied, moved or deleted.
namespace Geraete {

// "<alle>": all houses, all units, all categories.
extern const QString kAlle;
extern const QStringList kKategorien;  // "Medizintechnik", "Haustechnik", ...
extern const QStringList kGeraetestatus; // "Aktiv", "Inaktiv", "Ausgemustert"
extern const QStringList kBesitzstatus;  // "Eigentum", "Leasing", ...

extern const QString kMsgObjektFehlt;       // saving without a house
extern const QString kMsgBaujahrUngueltig;  // a build year the date conversion rejects
extern const QString kMsgBaujahrNachKauf;   // the build year lies after the purchase
extern const QString kMsgKeinBild;          // "&Originalgrösse" without a picture shown
extern const QString kMsgKeinDokument;      // "&Vorschau" without a document

// An entry of a house or unit box: the number padded with zeros to three digits,
// a blank and the text.
QString eintrag(int nr, const QString& text);
// The number of a box entry: -1 for "<alle>" or an empty text, otherwise the
// integer in its first three characters.
int nrAusComboText(const QString& text);

// The units of a house as box entries ("001 EG links"), ascending.
EntryList einheiten(Database& db, int onr);

// The rows of the list: house (-1 all; then the unit is not looked at), unit
// (-1 all), category (empty or "<alle>": all) and a search text found in the
// upper-cased name. The select's pieces are fixed texts; every value is a parameter.
struct Filter {
    int onr = -1;
    int enr = -1;
    QString kategorie;
    QString suche;
};
QString listenSelect(const Filter& f);
SqlParams listenParameter(const Filter& f);

// The build year typed (up to four digits): 1 January of that year. A one- or
// two-digit year is taken as the nearest year of this or the last century not
// more than 50 years ahead. nullopt with ok false for a text that is no year;
// nullopt with ok true for an empty text (or 0).
std::optional<QDate> baujahr(const QString& text, bool* ok);
// Whether the build-year message is due: only when a purchase date is set and
// lies before the build year.
bool baujahrNachKauf(const QDate& baujahr, const QDate& kaufdatum);

// The account the appointments and evidence of a device are filed under: for a
// unit (neither -1 nor 0) the owner account 200000 + unit × 100 unless the house
// is a rental house (kind 0), then the tenant account 100000 + unit × 100; else -1.
int terminKonto(int enr, int objektArt);

// The contact roles of a device, their columns and the contact category each looks for.
struct Rolle {
    const char* spalte;
    const char* kategorie;
    const char* titel;
};
extern const Rolle kRollen[5]; // Hersteller, Kundendienst, Lieferant, Beauftragter, Verantwortlicher
enum { Hersteller, Kundendienst, Lieferant, Beauftragter, Verantwortlicher };

// "Name Vorname" of a contact; a single blank when there is none with that number.
QString kontaktName(Database& db, const QVariant& knr);
// The category the contact list opens on (DOMV.INI [Kontakte] Kategorie): the
// position of the category in the list plus one, 0 (all) when it is missing.
int kategorieIndex(const QStringList& kategorien, const QString& kategorie);

// The values of a new device on the row just appended: its number, category
// "<alle>", status "Aktiv", ownership "Eigentum"; house and unit stay empty.
void neueWerte(Dataset& liegen, int nr);
// The values of a new technical-data row: its key, the device, "Frei" for every caption.
void neueTechdaten(Dataset& techdata, int id, int nr);
extern const QString kFrei;

// The size a picture is shown at in a frame: its own size when it fits,
// otherwise scaled down into the frame keeping its proportions.
QSize anzeigeGroesse(const QSize& bild, const QSize& rahmen);

}
}
