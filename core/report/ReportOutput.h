#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace domv {
class Database;
}

namespace domv::report {

class ReportDocument;

// Which commands the preview offers, by the switches of the global state and the
// output channel.
struct PreviewCommands {
    bool exportFile = true;
    bool print = true;
    bool email = true;
    bool fax = true;
    bool recipients = true;
};
PreviewCommands previewCommands(bool keinSenden, bool nurVorschau, int berichtAusgabe);

// The export formats of the preview's save dialog, in their order; the third is preselected.
QStringList exportFilters();
constexpr int kPreselectedExportFilter = 2;

enum class ExportResult { Written, OwnFormat, NoFilter, Failed };
// Writes the document by the file's extension: none or exactly "QRP" gives the
// engine's own page format; otherwise the filter with exactly that extension
// ("pdf", "xlsx", "html", "rtf"); an extension without a filter writes nothing.
ExportResult exportDocument(const ReportDocument& doc, const QString& path, QString* error = nullptr);

// A file name without the characters Windows refuses ("unbenannt" when nothing is left).
QString validFileName(const QString& name);
// A part of a file name of a single document: without blanks, points, control
// characters and the characters file names may not hold.
QString cleanFileNamePart(const QString& text);
// The path itself when no file has it, else the first free one with "_2", "_3", ...
// before ".pdf": two documents of one person in one minute keep both files.
QString freeFilePath(const QString& path);
// The PDF that is sent by e-mail or fax: the layout's name without the first
// " (Stil 1)" and " (Stil 2)", as a valid file name in the evidence folder.
QString sendPdfPath(const QString& layoutName, const QString& nachweisPfad);

// An evidence record (table NACHWEIS) for a document or event the program filed.
// Links of 0 or below stay empty (a record without house belongs to all houses).
struct EvidenceRecord {
    QString betreff;
    QString bemerkung;
    QString dokument;  // full path of the file; empty: no document
    int objekt = 0;    // house ONR
    int knr = 0;       // tenant (1xxxxx) or owner (2xxxxx) account of a unit
    int eig = 0;       // owner person EIGADR.EIGNR
    int lief = 0;      // contact LIEFERAN.KNR
    int gnr = 0;       // equipment item LIEGEN.NR
    int archivTreeNr = 0; // archive folder, never a main group
    QString kategorie;
    QString bearbeiter;
    QDate datum;       // default today
    QTime zeit;        // default now
    // Published at once on the owners' and residents' portal: 1 residents, 2 owners.
    int beweig = 0;
    QString portalKategorie;
    QString portalDokument; // the name the portal shows; empty: the file's name
};
// The short German weekday of a date as WOTAG holds it ("Mo" ... "So").
QString weekdayShort(const QDate& date);
// The portal id of an account in a house: BEWOHNER.ID up to 199999, else
// EIGENTUEMER.ID; -1 without such a row.
int bewEigId(Database& db, int onr, int knr);
// The unit number of a tenant or owner account ((KNR - 100000) div 100 below 200000,
// (KNR - 200000) div 100 from there); 0 for other numbers.
int unitOfAccount(int knr);
// Appends the record with a number from NACHWEIS_NR_GEN, open ("N"), and returns the
// number. Alone it is its own unit of work; inside a caller's unit (a send loop
// that commits once after the loop) it joins it and undoes only itself on failure.
int fileEvidence(Database& mainDb, const EvidenceRecord& record);

// A document path as shown: a file lying directly in the evidence folder is
// "[Nachweispfad]\" and its name (folders compared without regard to case or
// separator), any other path unchanged.
QString displayDocumentPath(const QString& dokument, const QString& nachweisPfad);

}
