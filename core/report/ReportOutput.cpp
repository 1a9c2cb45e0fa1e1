#include "core/report/ReportOutput.h"

#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

namespace domv::report {

PreviewCommands previewCommands(bool keinSenden, bool nurVorschau, int berichtAusgabe)
{
    PreviewCommands c;
    if (keinSenden) {
        c.email = c.fax = c.recipients = false;
    } else if (nurVorschau) {
        c.print = c.email = c.fax = c.recipients = false;
    } else if (berichtAusgabe == 18) {
        c.exportFile = c.print = c.fax = false;
    } else if (berichtAusgabe == 44) {
        c.exportFile = c.print = c.email = false;
    }
    return c;
}

QStringList exportFilters()
{
    return {QStringLiteral("Vorschaudatei (*.QRP)"), QStringLiteral("Excel-Datei (*.xlsx)"),
            QStringLiteral("PDF-Datei (*.pdf)"), QStringLiteral("HTML-Datei (*.html)"),
            QStringLiteral("RTF-Datei (*.rtf)")};
}

ExportResult exportDocument(const ReportDocument& doc, const QString& path, QString* error)
{
    const QString ext = QFileInfo(path).suffix();
    bool ok = false;
    if (ext.isEmpty() || ext == QLatin1String("QRP")) {
        ok = doc.writeOwnFormat(path, error);
        return ok ? ExportResult::OwnFormat : ExportResult::Failed;
    }
    if (ext == QLatin1String("pdf"))
        ok = doc.writePdf(path, error);
    else if (ext == QLatin1String("xlsx"))
        ok = doc.writeXlsx(path, error);
    else if (ext == QLatin1String("html"))
        ok = doc.writeHtml(path, error);
    else if (ext == QLatin1String("rtf"))
        ok = doc.writeRtf(path, error);
    else
        return ExportResult::NoFilter;
    return ok ? ExportResult::Written : ExportResult::Failed;
}

QString validFileName(const QString& name)
{
    static const QString bad = QStringLiteral("\\/.:*?\"<>|");
    QString out;
    for (QChar c : name)
        if (c.unicode() >= 32 && !bad.contains(c))
            out += c;
    return out.isEmpty() ? QStringLiteral("unbenannt") : out;
}

QString sendPdfPath(const QString& layoutName, const QString& nachweisPfad)
{
    QString name = layoutName;
    for (const QString& style : {QStringLiteral(" (Stil 1)"), QStringLiteral(" (Stil 2)")}) {
        const int i = name.indexOf(style);
        if (i >= 0)
            name.remove(i, style.size());
    }
    return QDir(nachweisPfad).filePath(validFileName(name) + QStringLiteral(".pdf"));
}

int fileEvidence(Database& db, const EvidenceRecord& r)
{
    UnitOfWork uow(db);
    const int nr = int(db.genId(QStringLiteral("NACHWEIS_NR_GEN")));
    const QDate datum = r.datum.isValid() ? r.datum : QDate::currentDate();
    static const char* days[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    db.execute(QStringLiteral("insert into NACHWEIS (NR, DATUM, ZEIT, WOTAG, BETREFF, KATEGORIE, ERLEDIGT, OBJEKT, "
                              "KNR, BEARBEITER, DOKUMENT, GEAENDERT, GEAENDERTVON) values (:NR, :DATUM, :ZEIT, "
                              ":WOTAG, :BETREFF, :KATEGORIE, 'N', :OBJEKT, :KNR, :BEARBEITER, :DOKUMENT, :DATUM, "
                              ":BEARBEITER)"),
               {{QStringLiteral("NR"), nr},
                {QStringLiteral("DATUM"), datum},
                {QStringLiteral("ZEIT"), QTime::currentTime()},
                {QStringLiteral("WOTAG"), QString::fromLatin1(days[datum.dayOfWeek() - 1])},
                {QStringLiteral("BETREFF"), r.betreff.left(80)},
                {QStringLiteral("KATEGORIE"), r.kategorie.left(25)},
                {QStringLiteral("OBJEKT"), r.objekt},
                {QStringLiteral("KNR"), r.knr},
                {QStringLiteral("BEARBEITER"), r.bearbeiter.left(25)},
                {QStringLiteral("DOKUMENT"), r.dokument.left(255)}});
    uow.commit();
    return nr;
}

}
