#pragma once
#include "core/HauptfensterDienste.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

namespace domv {

class Dataset;
class TxDokument;

// The word processor's template library without widgets: which templates the
// list shows, the recent-templates list, the names the save-as dialog accepts,
// the formats files are read in, and the writes of a template. Templates are the
// rows of DOKUMENTVORLAGEN read through TU2_DM.DokumentVorlagenIBDataSet.
namespace Vorlagenbibliothek {

// The tree's two fixed entries around the folders.
inline constexpr int kAlle = 1;
inline constexpr int kZuletzt = 2;
// The range of "<alle>" and of a search: folders above it list only under themselves.
inline constexpr int kHoechsterOrdner = 100000;
inline constexpr int kZuletztMax = 10;
inline const QString kSuchePrompt = QStringLiteral("Suche starten... (Hier klicken oder F4)");

// What the list shows: the selected node (kAlle, kZuletzt or a folder) with its
// name, and the search edit's text (the prompt counts as none).
struct Listenauswahl {
    int knoten = kAlle;
    QString knotenName;
    QString suche;
    QList<int> zuletztNummern; // the recent list's numbers, most recent first
};
// Rebuilds the dataset's statement (the search text and the numbers are bound
// values, never statement text), newest DATUMZEIT first, and opens it. Returns
// the group box caption ("Ordner <alle>" or "Ordner " + name).
QString listeLaden(Dataset& ds, const Listenauswahl& auswahl);

// The six-digit key of a template number in the recent list.
QString schluessel(int nr);
// Makes the template the most recent entry: a listed one moves to the top, else
// the tenth entry drops out.
void zuletztVerwenden(QList<ZuletztDokument>& liste, int nr, const QString& name);
bool zuletztEntfernen(QList<ZuletztDokument>& liste, int nr);
bool zuletztUmbenennen(QList<ZuletztDokument>& liste, int nr, const QString& name);
QList<int> zuletztNummern(const QList<ZuletztDokument>& liste);
// The same through the main window's service (nothing happens without it).
void zuletztVerwenden(int nr, const QString& name);
QList<ZuletztDokument> zuletzt();

// The format code a file is read and written in by its ending (any case):
// ".RTF" 5, ".DOC" 9, ".TXT" 1, ".DOCX" 13, ".TXM" 3; 0 for any other.
int dateiFormat(const QString& pfad);
// The name without its file ending (from the ending's dot on).
QString ohneEndung(const QString& name);
// The save-as dialog's refusal of a name; empty when it may be stored.
QString nameFehler(const QString& name);

// The preview zoom: a stored value outside 40..400 gives 100; the buttons step
// by 10 between 10 and 500.
int zoomAusEinstellung(int gespeichert);
int zoomKleiner(int zoom);
int zoomGroesser(int zoom);

// A link of a document opens only as a web address: "www.x" gets "http://",
// http and https stay; anything else (a file, "file:", another scheme) gives an
// invalid address.
QUrl linkZiel(const QString& ziel);

// Writes the document into the current row's DATEI with DATUMZEIT `zeit` and
// commits; a failure leaves the database as it was (the exception passes on).
void speichern(Dataset& ds, const TxDokument& doc, const QDateTime& zeit = QDateTime::currentDateTime());
// Appends a template (NR from DOKUMENTVORLAGEN_GEN) holding `doc` in one unit of
// work and makes it the dataset's current row; returns its number.
int neueVorlage(Dataset& ds, const QString& bezeichnung, const QString& zusatz, int ordner, const TxDokument& doc,
                const QDateTime& zeit = QDateTime::currentDateTime());

}

}
