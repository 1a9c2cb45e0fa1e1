#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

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
// The PDF that is sent by e-mail or fax: the layout's name without the first
// " (Stil 1)" and " (Stil 2)", as a valid file name in the evidence folder.
QString sendPdfPath(const QString& layoutName, const QString& nachweisPfad);

// An evidence record (table NACHWEIS) for a document the program filed.
struct EvidenceRecord {
    QString betreff;
    QString dokument; // full path of the file
    int objekt = 0;   // house
    int knr = 0;
    QString kategorie;
    QString bearbeiter;
    QDate datum;      // default today
};
// Appends the record, not yet done (ERLEDIGT N), with a number from NACHWEIS_NR_GEN
// and returns the number.
int fileEvidence(Database& mainDb, const EvidenceRecord& record);

}
