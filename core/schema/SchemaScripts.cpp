#include "core/schema/SchemaScripts.h"
#include "core/db/Database.h"

#include <QFile>
#include <QRegularExpression>

static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace domv::schema {

namespace {

DdlObserver& observer()
{
    static DdlObserver o;
    return o;
}

bool isDdlStatement(const QString& sql)
{
    static const QRegularExpression re(
        QStringLiteral("^(CREATE|ALTER|RECREATE|DROP|DECLARE|COMMENT|GRANT|REVOKE|SET\\s+GENERATOR)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Drops "--" lines and "/* */" blocks in front of a statement.
QString stripLeadingComments(QString s)
{
    for (;;) {
        s = s.trimmed();
        if (s.startsWith(QStringLiteral("--"))) {
            const qsizetype nl = s.indexOf(u'\n');
            s = nl < 0 ? QString() : s.mid(nl + 1);
        } else if (s.startsWith(QStringLiteral("/*"))) {
            const qsizetype end = s.indexOf(QStringLiteral("*/"));
            s = end < 0 ? QString() : s.mid(end + 2);
        } else {
            return s;
        }
    }
}

}

QString ddlText(const QString& fileName)
{
    static const bool init = (initSchemaResources(), true);
    (void)init;
    QFile f(QStringLiteral(":/schema/ddl/") + fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QStringList baselineFiles()
{
    static const char* const order[] = {"domains", "core", "masterdata", "accounting", "receivables", "payments",
                                        "reserves", "settlements", "heatingcosts", "specialproperty", "reports",
                                        "correspondence", "crm", "procedures", "seed_core"};
    QStringList out;
    for (const char* name : order) {
        const QString file = QString::fromLatin1(name) + QStringLiteral(".sql");
        if (!ddlText(file).isEmpty())
            out << file;
    }
    return out;
}

void setDdlObserver(DdlObserver o)
{
    observer() = std::move(o);
}

void executeDdl(Database& db, const QString& sql)
{
    executeDdlNoCommit(db, sql);
    db.commitRetaining();
}

void executeDdlNoCommit(Database& db, const QString& sql)
{
    if (observer())
        observer()(sql);
    db.execute(sql);
}


void runScript(Database& db, const QString& script, bool commitEachDdl)
{
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    // Whole-line comments go first: in front of a terminator directive they would
    // hide it from the splitter.
    QStringList lines = script.split(u'\n');
    lines.removeIf([](const QString& l) { return l.trimmed().startsWith(QStringLiteral("--")); });
    for (const QString& raw : Database::splitScript(lines.join(u'\n'))) {
        const QString stmt = stripLeadingComments(raw);
        if (stmt.isEmpty())
            continue;
        if (commit.match(stmt).hasMatch()) {
            db.commitRetaining();
            continue;
        }
        try {
            if (isDdlStatement(stmt)) {
                if (commitEachDdl)
                    executeDdl(db, stmt);
                else
                    executeDdlNoCommit(db, stmt);
            } else {
                db.execute(stmt);
            }
        } catch (const DbError& e) {
            throw DbError(e.message() + QStringLiteral("\r\r") + stmt.left(300), e.codes(), e.sqlState());
        }
    }
}

void createBaseline(Database& db)
{
    for (const QString& file : baselineFiles()) {
        try {
            // The tables of all files are made in one transaction; only the rows of
            // the seed need them committed first.
            if (file.startsWith(QStringLiteral("seed")))
                db.commitRetaining();
            runScript(db, ddlText(file), false);
        } catch (const DbError& e) {
            db.rollbackRetaining();
            throw DbError(file + QStringLiteral(": ") + e.message(), e.codes(), e.sqlState());
        }
    }
    db.commitRetaining();
}

void upgradeReportDatabase(Database& db)
{
    if (!db.tableExists(QStringLiteral("QRREPORT"))) {
        runScript(db, ddlText(QStringLiteral("report_db.sql")));
    } else if (!db.generatorExists(QStringLiteral("QRREPORT_NR_GEN"))) {
        executeDdl(db, QStringLiteral("CREATE GENERATOR QRREPORT_NR_GEN"));
        executeDdl(db, QStringLiteral("SET GENERATOR QRREPORT_NR_GEN TO 1000"));
    }
    db.commitRetaining();
}

}
