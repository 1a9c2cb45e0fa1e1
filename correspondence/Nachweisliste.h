#pragma once
#include "core/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace domv {

class Dataset;
class TDM_2;

// The rules of the evidence list without widgets: the list's statement for its
// filters, the deletes with their portal questions, the record copy for
// resubmission, the preview's choices and the export.
namespace Nachweisliste {

// The list's main assignment.
enum class Zuordnung { ObjektEinheit = 0, Eigentuemer = 1, Kontakt = 2 };

// What the list shows. Numbers of -1 mean "<alle>" (none chosen).
struct Filter {
    QDate von; // invalid: from the beginning
    QDate bis; // invalid: without end
    // The caller's presets: -1 when the owner or contact assignment is not active.
    int eigVorgabe = -1;
    int kontaktVorgabe = -1;
    Zuordnung zuordnung = Zuordnung::ObjektEinheit;
    int eigNr = -1;
    int kontaktNr = -1;
    int onr = -1;
    int knr = -1;
    // The user sees the houses of every administrator; else those of verwNr.
    bool alleVerwalter = true;
    int verwNr = 0;
    QString bearbeiter; // empty: every staff member
    int ordnerNr = 0;   // archive folder; 0: "<alle>"
    QString suche;      // empty: no search
    int gnr = -1;       // equipment item; -1: none
    bool nurMitDokument = false;
    bool nurFreigabe = false;
};

// The condition after "select * from NACHWEIS": constant text, every value a bound
// parameter (search text, staff name, house and administrator included).
struct Abfrage {
    QString bedingung;
    SqlParams params;
};
Abfrage abfrage(const Filter& f);

// "\"Datum von\" ist größer als \"Datum bis\". ..." when from lies after to; else empty.
QString datumFehler(const QDate& von, const QDate& bis);

// Puts the shared evidence dataset on NACHWEIS with the filter's condition and
// opens it; positioned on record `nr` when it is listed.
void oeffnen(TDM_2& dm2, const Filter& f, int nr = -1);

// ---- Deletes ------------------------------------------------------------------

// The current record of `ds`: asks; a record whose document is on the portal asks
// the portal question and is marked for the upload program (PORTALSTATUS 4, SYNC 1)
// instead of being deleted. One unit of work. True when something changed.
bool eintragLoeschen(Database& db, Dataset& ds);
// Every listed record: asks; with records on the portal the portal question, whose
// No deletes nothing; Yes marks those (PORTALSTATUS 4, SYNC 1) and deletes the
// others. One unit of work.
bool alleLoeschen(Database& db, Dataset& ds);
// Withdraws the publication of the records `nummern` that are published (BEWEIG
// > 0): on the portal SYNC 1 and PORTALSTATUS 3, otherwise the portal columns
// emptied. One unit of work; the number of records changed.
int nurPortalLoeschen(Database& db, const QList<int>& nummern);

// ---- Resubmission ------------------------------------------------------------

// The next copy name: "Mahnung" gives "Mahnung(1)", "Brief.doc" "Brief(1).doc",
// "Brief(1).doc" "Brief(2).doc"; an empty text "(1)".
QString naechsterKopiename(const QString& text);
// The copy's file beside `pfad`: the next copy name of its file name, raised
// further while a file of that name exists.
QString freierKopiepfad(const QString& pfad);
// Copies record `nr` for resubmission: today, now, the next copy name of its
// subject, its links, remark and folder, not published, no equipment link;
// `dokument` the copy's document when given (else the record's). Returns the new
// number; its own unit of work.
int satzKopieren(Database& db, int nr, const QDateTime& jetzt, const QString* dokument = nullptr);
// The copy with a copy of its document: the file is copied first (never over an
// existing one); the record copy is written only when that succeeded, and the
// file removed again when the record cannot be written. 0 and a message when the
// copy fails.
int satzMitDokumentKopieren(Database& db, int nr, const QDateTime& jetzt);

// ---- Preview and documents -----------------------------------------------------

// Endings shown in the word-processor control (.TXM, .DOC, .DOCX, .RTF, .TXT).
bool aufTextSeite(const QString& pfad);
// The stored zoom: below 10 or above 400 gives 100.
int zoomAusEinstellung(int gespeichert);
// What "Starten" and "Bearbeiten" refuse: no document, a missing file, or a
// program, script or desktop launcher; empty when the file may be opened.
QString oeffnenFehler(const QString& pfad);
// Whether opening the file would run code: its mode, its ending or a "#!" start.
bool startetProgramm(const QString& pfad);

// ---- Export ---------------------------------------------------------------------

// The visible fields of the list in their order (the export's columns).
QStringList sichtbareFelder(const Dataset& ds);
// "NACHWEISE.CSV" in `ordner` through the list export (message included).
bool exportieren(const Dataset& ds, const QString& ordner);

inline const QString kMsgLeer = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
inline const QString kMsgVerschoben =
    QStringLiteral("Das Dokument wurde verschoben oder entfernt. Wählen Sie ein neues Dokument aus.");
inline const QString kMsgKeinDokument = QStringLiteral("Kein Dokument zugeordnet. Bearbeiten nicht möglich.");
inline const QString kMsgProgramm = QStringLiteral(
    "Das Dokument ist ein Programm, ein Skript oder eine Verknüpfung und wird aus Sicherheitsgründen nicht gestartet.");
inline const QString kMsgImPortal = QStringLiteral(
    "Das zugeordnete Dokument dieses Nachweises muss im Internetportal aktualisiert werden. Bitte starten Sie die "
    "Portalanwendung und die Datenübertragung. Danach kann der Nachweis wieder bearbeitet werden.");

}

}
