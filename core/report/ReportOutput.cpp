#include "core/report/ReportOutput.h"

#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QDateTime>
#include <QSysInfo>
#include <QTime>
#include <optional>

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

QString cleanFileNamePart(const QString& text)
{
    QString ohneBlanks = text;
    ohneBlanks.remove(u' ');
    return validFileName(ohneBlanks);
}

QString freeFilePath(const QString& path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QString basis = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path.left(path.size() - 4) : path;
    const QString endung = path.mid(basis.size());
    for (int i = 2;; ++i) {
        const QString p = basis + u'_' + QString::number(i) + endung;
        if (!QFileInfo::exists(p))
            return p;
    }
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

QString weekdayShort(const QDate& date)
{
    static const char* days[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    return date.isValid() ? QString::fromLatin1(days[date.dayOfWeek() - 1]) : QString();
}

int bewEigId(Database& db, int onr, int knr)
{
    const QString sql = knr > 199999 ? QStringLiteral("select ID from eigentuemer where ONR=:ONR and KNR=:KNR")
                                     : QStringLiteral("select ID from bewohner where ONR=:ONR and KNR=:KNR");
    Query& q = db.prepared(sql);
    q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}});
    q.exec();
    const QVariant id = q.next() ? q.value(0) : QVariant();
    q.close();
    return id.isValid() && !id.isNull() ? id.toInt() : -1;
}

int unitOfAccount(int knr)
{
    if (knr > 100000 && knr < 200000)
        return (knr - 100000) / 100;
    if (knr >= 200000 && knr < 300000)
        return (knr - 200000) / 100;
    return 0;
}

int fileEvidence(Database& db, const EvidenceRecord& r)
{
    auto link = [](int v) { return v > 0 ? QVariant(v) : QVariant(); };
    auto text = [](const QString& v, int width) { return v.isEmpty() ? QVariant() : QVariant(v.left(width)); };
    // The record is one insert that draws its own number, and a failed statement
    // leaves nothing behind: inside a caller's unit (a run filing one record per
    // recipient) it needs no savepoint of its own; alone it is its own unit of work.
    std::optional<UnitOfWork> eigeneEinheit;
    if (db.openUnitsOfWork() == 0)
        eigeneEinheit.emplace(db);
    const QDate datum = r.datum.isValid() ? r.datum : QDate::currentDate();
    const QTime zeit = r.zeit.isValid() ? r.zeit : QTime::currentTime();
    const QFileInfo datei(r.dokument);
    const bool hatDatei = !r.dokument.isEmpty() && datei.exists();
    // The portal's columns of a record for a tenant or owner portal.
    QVariant beweig, pkat, pdok, pstatus, sync, beweigId, enr, pcName;
    if (r.beweig == 1 || r.beweig == 2) {
        beweig = r.beweig;
        pkat = text(r.portalKategorie, 30);
        pdok = text(r.portalDokument.isEmpty() ? datei.fileName() : r.portalDokument, 255);
        pstatus = 1;
        sync = 1;
        if (r.objekt > 0 && r.knr > 0) {
            const int id = bewEigId(db, r.objekt, r.knr);
            beweigId = id > 0 ? QVariant(id) : QVariant();
        }
        enr = link(unitOfAccount(r.knr));
        pcName = text(QSysInfo::machineHostName().trimmed(), 60);
    }
    // Kept prepared with the connection: a send or filing run appends one row per recipient.
    Query& insert = db.prepared(QStringLiteral("insert into NACHWEIS (NR, DATUM, ZEIT, WOTAG, BETREFF, KATEGORIE, ERLEDIGT, OBJEKT, KNR, "
                              "EIG, LIEF, GNR, BEARBEITER, BEMERKUNG, GEAENDERT, GEAENDERTVON, DOKUMENT, ARCHIV_TREE_NR, "
                              "BEWEIG, PORTALKATEGORIE, PORTALDOKUMENT, PORTALSTATUS, SYNC, BEWEIG_ID, ENR, PC_NAME) "
                              "values (gen_id(NACHWEIS_NR_GEN, 1), :DATUM, :ZEIT, :WOTAG, :BETREFF, :KATEGORIE, 'N', :OBJEKT, :KNR, :EIG, :LIEF, "
                              ":GNR, :BEARBEITER, :BEMERKUNG, :GEAENDERT, :BEARBEITER, :DOKUMENT, :ARCHIV, :BEWEIG, :PKAT, "
                              ":PDOK, :PSTATUS, :SYNC, :BEWEIG_ID, :ENR, :PC_NAME) returning NR"));
    // bound one by one in the statement's order: a run binds them per recipient
    insert.bind(QStringLiteral("DATUM"), datum);
    insert.bind(QStringLiteral("ZEIT"), QTime(zeit.hour(), zeit.minute(), zeit.second()));
    insert.bind(QStringLiteral("WOTAG"), weekdayShort(datum));
    insert.bind(QStringLiteral("BETREFF"), text(r.betreff, 80));
    insert.bind(QStringLiteral("KATEGORIE"), text(r.kategorie, 25));
    insert.bind(QStringLiteral("OBJEKT"), link(r.objekt));
    insert.bind(QStringLiteral("KNR"), link(r.knr));
    insert.bind(QStringLiteral("EIG"), link(r.eig));
    insert.bind(QStringLiteral("LIEF"), link(r.lief));
    insert.bind(QStringLiteral("GNR"), link(r.gnr));
    insert.bind(QStringLiteral("BEARBEITER"), text(r.bearbeiter, 25));
    insert.bind(QStringLiteral("BEMERKUNG"), text(r.bemerkung, r.bemerkung.size()));
    insert.bind(QStringLiteral("GEAENDERT"), hatDatei ? QVariant(datei.lastModified().date()) : QVariant());
    insert.bind(QStringLiteral("DOKUMENT"), text(r.dokument, 255));
    insert.bind(QStringLiteral("ARCHIV"), link(r.archivTreeNr));
    insert.bind(QStringLiteral("BEWEIG"), beweig);
    insert.bind(QStringLiteral("PKAT"), pkat);
    insert.bind(QStringLiteral("PDOK"), pdok);
    insert.bind(QStringLiteral("PSTATUS"), pstatus);
    insert.bind(QStringLiteral("SYNC"), sync);
    insert.bind(QStringLiteral("BEWEIG_ID"), beweigId);
    insert.bind(QStringLiteral("ENR"), enr);
    insert.bind(QStringLiteral("PC_NAME"), pcName);
    insert.exec();
    const int nr = insert.value(0).toInt();
    if (eigeneEinheit)
        eigeneEinheit->commit();
    return nr;
}

QString displayDocumentPath(const QString& dokument, const QString& nachweisPfad)
{
    if (dokument.isEmpty() || nachweisPfad.isEmpty())
        return dokument;
    auto normal = [](QString s) {
        s.replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (s.endsWith(QLatin1Char('/')))
            s.chop(1);
        return s;
    };
    const QString pfad = normal(dokument);
    const int schnitt = pfad.lastIndexOf(QLatin1Char('/'));
    if (schnitt < 0)
        return dokument;
    if (pfad.left(schnitt).compare(normal(nachweisPfad), Qt::CaseInsensitive) != 0)
        return dokument;
    return QStringLiteral("[Nachweispfad]\\") + pfad.mid(schnitt + 1);
}

}
