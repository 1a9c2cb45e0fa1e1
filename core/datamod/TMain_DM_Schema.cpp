#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportStore.h"
#include "core/schema/Catalogue.h"
#include "core/schema/InstalledObjects.h"
#include "core/schema/SchemaScripts.h"
#include "core/schema/Schemastand.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcSchema)

namespace domv {

using schema::Catalogue;

namespace {
const QString kMsgSevFehler = QStringLiteral(
    "Die Datenbank für die Sondereigentumsverwaltung konnte nicht aktualisiert werden. Bitte kontaktieren Sie den "
    "technischen Support.");
QString readTextFile(const QString& path, bool* ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    if (!*ok)
        return {};
    const QByteArray data = f.readAll();
    // Service files come as WIN1252 text unless they are valid UTF-8.
    QString s = QString::fromUtf8(data);
    if (s.contains(QChar::ReplacementCharacter))
        s = QString::fromLatin1(data);
    return s;
}
}

bool TMain_DM::TableExists(const QString& table)
{
    if (table.startsWith(QStringLiteral("RDB$")))
        return false; // never a system table
    Catalogue* c = schema::activeCatalogue(mainDatabase);
    return c ? c->table(table) : mainDatabase.tableExists(table);
}

bool TMain_DM::ProcedureExists(const QString& procedure)
{
    Catalogue* c = schema::activeCatalogue(mainDatabase);
    return c ? c->procedure(procedure) : mainDatabase.procedureExists(procedure);
}

bool TMain_DM::FieldExists(const QString& table, const QString& field)
{
    Catalogue* c = schema::activeCatalogue(mainDatabase);
    return c ? c->column(table, field) : mainDatabase.columnExists(table, field);
}

bool TMain_DM::FieldTypeIs(const QString& table, const QString& field, int typeCode)
{
    const QVariant v = mainDatabase.scalar(
        QStringLiteral("select fs.rdb$field_type from rdb$relation_fields f left join rdb$fields fs on fs.rdb$field_name "
                       "= f.rdb$field_source where f.rdb$relation_name = :TBLNAME and f.rdb$field_name = :FLDNAME"),
        {{QStringLiteral("TBLNAME"), table}, {QStringLiteral("FLDNAME"), field}});
    return (v.isValid() && !v.isNull() ? v.toInt() : 0) == typeCode;
}

int TMain_DM::FieldLength(const QString& table, const QString& field)
{
    const QVariant v = mainDatabase.scalar(
        QStringLiteral("select fs.rdb$field_length from rdb$relation_fields f left join rdb$fields fs on "
                       "fs.rdb$field_name = f.rdb$field_source where f.rdb$relation_name = :TBLNAME and "
                       "f.rdb$field_name = :FLDNAME"),
        {{QStringLiteral("TBLNAME"), table}, {QStringLiteral("FLDNAME"), field}});
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

bool TMain_DM::CreateSEVTables(bool silent)
{
    // What is missing of the tables, generator and procedures in one transaction,
    // then the default terms: a creation cut off halfway is completed next time.
    std::optional<schema::ActiveCatalogue> own;
    if (!schema::activeCatalogue(mainDatabase))
        own.emplace(mainDatabase);
    Catalogue& c = *schema::activeCatalogue(mainDatabase);
    try {
        const QString script = schema::ddlText(QStringLiteral("upgrade/sev_tables.sql"));
        bool made = false;
        if (!schema::missingStatements(c, script).isEmpty()) {
            schema::runMissingStatements(mainDatabase, c, script);
            made = true;
        }
        for (const char* p : {"SEV_SOLLSTELLUNGEN", "SEV_ABRECHNUNG"}) {
            if (!c.procedure(QString::fromLatin1(p))) {
                schema::installObject(mainDatabase, QString::fromLatin1(p), true, false);
                made = true;
            }
        }
        if (made)
            schema::commitStep(mainDatabase, "Sondereigentum Tabellen");
        if (mainDatabase.scalar(QStringLiteral("select count(*) from SEVERTRAG_STD where ONR = 0")).toInt() == 0) {
            schema::insertSevDefaultTerms(mainDatabase);
            schema::commitStep(mainDatabase, "Sondereigentum Vorgaben");
        }
        return true;
    } catch (const DbError& e) {
        mainDatabase.rollbackRetaining();
        Catalogue::invalidateAll(mainDatabase);
        qCWarning(lcSchema) << "special-property tables:" << e.message();
        if (!silent)
            MsgDlg(kMsgSevFehler + QStringLiteral("\r\r") + e.message(), MsgKind::Error, MsgButton::OK);
        return false;
    }
}

void TMain_DM::DeleteNullKeyRows()
{
    Query q(mainDatabase,
            QStringLiteral("select rc.rdb$relation_name, i.rdb$field_name, i.rdb$field_position from "
                           "rdb$relation_constraints rc, rdb$index_segments i where (i.rdb$index_name = rc.rdb$index_name) "
                           "and (rc.rdb$constraint_type = 'PRIMARY KEY') order by rc.rdb$relation_name, "
                           "rc.rdb$constraint_name, i.rdb$field_position"));
    q.exec();
    std::vector<std::pair<QString, QString>> keys;
    while (q.next())
        keys.emplace_back(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    q.close();
    // The names come from the catalogue; quoted, they cannot be anything but names.
    auto quoted = [](QString n) { return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    UnitOfWork uow(mainDatabase);
    for (const auto& [table, column] : keys)
        mainDatabase.execute(QStringLiteral("delete from %1 where %2 is null").arg(quoted(table), quoted(column)));
    uow.commit();
}

namespace {

// Whether the report database lacks a shipped layout or holds an older one than
// the program's (the rule by which they are installed): one read of numbers and
// dates, where installing compares layout by layout at every start. The answer
// follows from the shipped layouts and those numbers and dates alone: a pair
// this workstation found complete is not read again (core/schema/Schemastand).
bool shippedLayoutsPending(Database& db)
{
    QHash<int, QDate> stored;
    QCryptographicHash schluessel(QCryptographicHash::Sha1);
    const QString stand = schema::shippedLayoutsHash();
    schluessel.addData(stand.toLatin1());
    Query q(db, QStringLiteral("select NR, DATUM from QRREPORT where NR < :ERSTE order by NR"));
    q.bind(QStringLiteral("ERSTE"), report::ReportStore::kFirstUserNr);
    q.exec();
    while (q.next()) {
        const int nr = q.value(0).toInt();
        const QDate datum = q.value(1).toDate();
        stored.insert(nr, datum);
        schluessel.addData(QStringLiteral(";%1=%2").arg(nr).arg(datum.isValid() ? datum.toString(Qt::ISODate) : QStringLiteral("-")).toLatin1());
    }
    q.close();
    const QString key = stand.isEmpty() ? QString() : QString::fromLatin1(schluessel.result().toHex());
    if (schema::shippedLayoutsKnown(key))
        return false;
    for (const report::ReportStore::ShippedLayout& s : report::ReportStore::shippedLayouts()) {
        const auto it = stored.constFind(s.entry.nr);
        if (it == stored.constEnd() || !it->isValid() || (s.entry.datum.isValid() && s.entry.datum > *it))
            return true;
    }
    schema::rememberShippedLayouts(key);
    return false;
}

}

bool berichteSchemaAktualisieren(Database& db)
{
    schema::upgradeReportDatabase(db);
    // The shipped layouts of this program version, where the database holds none or older ones.
    return shippedLayoutsPending(db);
}

void TMain_DM::UpgradeReportSchema()
{
    if (!reportDatabase.isConnected())
        return;
    if (berichteSchemaAktualisieren(reportDatabase))
        report::ReportStore(reportDatabase).installShipped();
}

void TMain_DM::UpdateReportsFromService()
{
    const QString folder = AppPaths::skriptePfad();

    // Service scripts: each listed script runs once per database, in list order.
    const QString listFile = folder + QStringLiteral("serviceneu.lst");
    bool ok = false;
    const QString list = readTextFile(listFile, &ok);
    if (ok && mainDatabase.isConnected()) {
        QStringList applied = mainDatabase.scalar(QStringLiteral("select SERVICENEU from STATUS where NR = 1"))
                                  .toString()
                                  .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
        QString report = QStringLiteral(
            "Folgende Listen wurden aktualisiert (aufgrund neuer Service-Datei oder Datenwiederherstellung):\r");
        QStringList failures;
        bool changed = false;
        for (const QString& line : list.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
            const QString name = line.trimmed();
            if (name.isEmpty() || applied.contains(name, Qt::CaseInsensitive))
                continue;
            const QString file = folder + name + QStringLiteral(".sql");
            if (!QFileInfo::exists(file))
                continue;
            if (name.compare(QStringLiteral("CRM_GET_UEBERBLICK_DET"), Qt::CaseInsensitive) == 0
                && !TableExists(QStringLiteral("VORGANG")))
                continue;
            bool read = false;
            const QString script = readTextFile(file, &read);
            try {
                UnitOfWork uow(mainDatabase);
                schema::runScript(mainDatabase, script);
                uow.commit();
            } catch (const DbError& e) {
                // Not recorded: the script runs again at the next update.
                qCWarning(lcSchema) << "service script" << name << "failed:" << e.message();
                failures << name + QStringLiteral(": ") + e.message();
                continue;
            }
            applied << name;
            report += u'\r' + name;
            changed = true;
        }
        if (changed) {
            // one name per line, as the memo columns of the settings row hold their lists
            UnitOfWork uow(mainDatabase);
            mainDatabase.execute(QStringLiteral("update STATUS set SERVICENEU = :S where NR = 1"),
                                 {{QStringLiteral("S"), applied.join(QStringLiteral("\r\n"))}});
            uow.commit();
            MsgDlg(report, MsgKind::Information, MsgButton::OK);
        }
        if (!failures.isEmpty())
            MsgDlg(QStringLiteral("Folgende Listen konnten nicht aktualisiert werden:\r\r") + failures.join(u'\r'),
                   MsgKind::Warning, MsgButton::OK);
    }

    // Shipped report layouts: new numbers are added, older layouts replaced by newer files.
    const QString iniFile = folder + QStringLiteral("QRREPORT.INI");
    if (!QFileInfo::exists(iniFile) || !berichte().isConnected())
        return;
    const IniFile ini(iniFile);
    QString report = QStringLiteral(
        "Folgende Berichte wurden aktualisiert (aufgrund neuer Service-Datei oder Datenwiederherstellung):\r\r");
    bool changed = false;
    Database& rdb = reportDatabase;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.qr2"), QStringLiteral("*.QR2")},
                                                           QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // One unit of work per layout: a failure keeps the layouts loaded before it.
    for (const QFileInfo& fi : files) {
        bool isNumber = false;
        const int nr = fi.completeBaseName().toInt(&isNumber);
        if (!isNumber)
            continue; // not a shipped layout
        QFile f(fi.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString layout = QString::fromLatin1(f.readAll());
        const QDate fileDate = fi.lastModified().date();
        UnitOfWork uow(rdb);
        Query q(rdb, QStringLiteral("select NAME, DATUM from QRREPORT where NR = :INR"));
        q.bind(QStringLiteral("INR"), nr);
        q.exec();
        if (!q.next()) {
            q.close();
            const QString name = ini.readString(fi.fileName(), QStringLiteral("Name"));
            const QString typ = ini.readString(fi.fileName(), QStringLiteral("Typ"));
            try {
                if (!typ.isEmpty())
                    rdb.execute(QStringLiteral("insert into QRREPORT (NR, TYP, NAME, REPORT, DATUM) values (:NR, "
                                               ":TYP, :NAME, :REPORT, :DATUM)"),
                                {{QStringLiteral("NR"), nr},
                                 {QStringLiteral("TYP"), typ},
                                 {QStringLiteral("NAME"), name},
                                 {QStringLiteral("REPORT"), layout},
                                 {QStringLiteral("DATUM"), fileDate}});
            } catch (const DbError& e) {
                qCWarning(lcSchema) << "report layout" << nr << "not added:" << e.message();
                continue;
            }
            report += name + QStringLiteral("  ");
            changed = true;
        } else {
            const QString name = q.value(0).toString();
            const QDate stored = q.value(1).toDate();
            q.close();
            if (!stored.isValid() || fileDate > stored) {
                rdb.execute(QStringLiteral("update QRREPORT set DATUM = :DATUM, REPORT = :REPORT where NR = :NR"),
                            {{QStringLiteral("NR"), nr},
                             {QStringLiteral("REPORT"), layout},
                             {QStringLiteral("DATUM"), fileDate}});
                report += name + QStringLiteral("  ");
                changed = true;
            }
        }
        uow.commit();
    }
    if (changed)
        MsgDlg(report, MsgKind::Information, MsgButton::OK);
}

}
