#include "core/schema/SchemaScripts.h"
#include "core/FaultPoint.h"
#include "core/db/Database.h"
#include "core/schema/Catalogue.h"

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
                                        "correspondence", "crm", "procedures", "seed_core", "seed_accounting", "seed_festkonten"};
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
    Catalogue::invalidateAll(db);
    db.execute(sql);
}

void commitStep(Database& db, const char* point)
{
    FaultPoint::reached(point);
    db.commitRetaining();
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
    // All tables of all files in one transaction: a database is either without
    // them or has them all. The seed rows need them committed first.
    for (const QString& file : baselineFiles()) {
        if (file.startsWith(QStringLiteral("seed")))
            continue;
        try {
            runScript(db, ddlText(file), false);
        } catch (const DbError& e) {
            db.rollbackRetaining();
            Catalogue::invalidateAll(db);
            throw DbError(file + QStringLiteral(": ") + e.message(), e.codes(), e.sqlState());
        }
    }
    commitStep(db, "Grundschema");
    insertSeedRows(db);
}

void insertSeedRows(Database& db)
{
    for (const QString& file : baselineFiles()) {
        if (!file.startsWith(QStringLiteral("seed")))
            continue;
        try {
            runScript(db, ddlText(file), false);
        } catch (const DbError& e) {
            db.rollbackRetaining();
            Catalogue::invalidateAll(db);
            throw DbError(file + QStringLiteral(": ") + e.message(), e.codes(), e.sqlState());
        }
    }
    commitStep(db, "Grundschema Startzeilen");
}

namespace {
const QString kName = QStringLiteral("\"?([A-Za-z0-9_$]+)\"?");

QRegularExpression statementPattern(const QString& pattern)
{
    return QRegularExpression(QStringLiteral("^") + QString(pattern).replace(QStringLiteral("NAME"), kName),
                              QRegularExpression::CaseInsensitiveOption);
}

// "ALTER TABLE T ADD A INTEGER, ADD B NUMERIC(15,2)": the column definitions.
QStringList addClauses(const QString& statement, qsizetype from)
{
    static const QRegularExpression sep(QStringLiteral(",\\s*ADD\\s+"), QRegularExpression::CaseInsensitiveOption);
    return statement.mid(from).split(sep);
}
}

ScriptObject scriptObject(const QString& statement)
{
    const QString s = stripLeadingComments(statement);
    ScriptObject o;
    struct Rule {
        ScriptObject::Kind kind;
        QRegularExpression re;
        int group;
    };
    static const std::vector<Rule> rules = {
        {ScriptObject::Table, statementPattern(QStringLiteral("(RE)?CREATE\\s+TABLE\\s+NAME")), 2},
        {ScriptObject::Generator, statementPattern(QStringLiteral("(CREATE|DECLARE)\\s+(GENERATOR|SEQUENCE)\\s+NAME")), 3},
        {ScriptObject::Domain, statementPattern(QStringLiteral("CREATE\\s+DOMAIN\\s+NAME")), 1},
        {ScriptObject::Index,
         statementPattern(QStringLiteral("CREATE\\s+(UNIQUE\\s+)?((ASC|ASCENDING|DESC|DESCENDING)\\s+)?INDEX\\s+NAME")), 4},
        {ScriptObject::Procedure, statementPattern(QStringLiteral("(CREATE(\\s+OR\\s+ALTER)?|RECREATE)\\s+PROCEDURE\\s+NAME")), 3},
        {ScriptObject::Trigger, statementPattern(QStringLiteral("(CREATE(\\s+OR\\s+ALTER)?|RECREATE)\\s+TRIGGER\\s+NAME")), 3},
        {ScriptObject::Exception, statementPattern(QStringLiteral("(CREATE(\\s+OR\\s+ALTER)?|RECREATE)\\s+EXCEPTION\\s+NAME")), 3},
        {ScriptObject::GeneratorValue, statementPattern(QStringLiteral("SET\\s+GENERATOR\\s+NAME")), 1},
        {ScriptObject::GeneratorValue, statementPattern(QStringLiteral("ALTER\\s+SEQUENCE\\s+NAME")), 1},
    };
    for (const Rule& r : rules) {
        const auto m = r.re.match(s);
        if (m.hasMatch()) {
            o.kind = r.kind;
            o.names << m.captured(r.group).toUpper();
            return o;
        }
    }
    static const QRegularExpression constraint =
        statementPattern(QStringLiteral("ALTER\\s+TABLE\\s+NAME\\s+ADD\\s+CONSTRAINT\\s+NAME"));
    if (const auto m = constraint.match(s); m.hasMatch()) {
        o.kind = ScriptObject::Constraint;
        o.table = m.captured(1).toUpper();
        o.names << m.captured(2).toUpper();
        return o;
    }
    static const QRegularExpression columns = statementPattern(QStringLiteral("ALTER\\s+TABLE\\s+NAME\\s+ADD\\s+"));
    if (const auto m = columns.match(s); m.hasMatch()) {
        o.kind = ScriptObject::Columns;
        o.table = m.captured(1).toUpper();
        static const QRegularExpression first(QStringLiteral("^\"?([A-Za-z0-9_$]+)\"?"));
        for (const QString& c : addClauses(s, m.capturedEnd()))
            o.names << first.match(c.trimmed()).captured(1).toUpper();
        return o;
    }
    return o;
}

QStringList scriptStatements(const QString& script)
{
    QStringList lines = script.split(u'\n');
    lines.removeIf([](const QString& l) { return l.trimmed().startsWith(QStringLiteral("--")); });
    QStringList out;
    for (const QString& raw : Database::splitScript(lines.join(u'\n'))) {
        const QString stmt = stripLeadingComments(raw);
        if (!stmt.isEmpty())
            out << stmt;
    }
    return out;
}

namespace {
// The statements of a script with what each makes; the few scripts of the
// upgrade are parsed once per run of the program.
const std::vector<std::pair<QString, ScriptObject>>& parsedScript(const QString& script)
{
    static QHash<QString, std::vector<std::pair<QString, ScriptObject>>> cache;
    auto it = cache.constFind(script);
    if (it == cache.constEnd()) {
        std::vector<std::pair<QString, ScriptObject>> parsed;
        for (const QString& stmt : scriptStatements(script))
            parsed.emplace_back(stmt, scriptObject(stmt));
        it = cache.insert(script, std::move(parsed));
    }
    return *it;
}
}

QStringList missingStatements(Catalogue& catalogue, const QString& script)
{
    QStringList out;
    QSet<QString> newGenerators;
    QSet<QString> newTables;
    bool anyObject = false;
    QList<std::pair<qsizetype, QString>> pendingOthers;
    for (const auto& [stmt, o] : parsedScript(script)) {
        const QString name = o.names.value(0);
        bool missing = false;
        switch (o.kind) {
        case ScriptObject::Table:
            missing = !catalogue.table(name);
            if (missing)
                newTables.insert(name);
            break;
        case ScriptObject::Generator:
            missing = !catalogue.generator(name);
            if (missing)
                newGenerators.insert(name);
            break;
        case ScriptObject::Domain:
            missing = !catalogue.domain(name);
            break;
        case ScriptObject::Index:
            missing = !catalogue.index(name);
            break;
        case ScriptObject::Constraint:
            missing = !catalogue.constraint(name);
            break;
        case ScriptObject::Procedure:
            missing = !catalogue.procedure(name);
            break;
        case ScriptObject::Trigger:
            missing = !catalogue.trigger(name);
            break;
        case ScriptObject::Exception:
            missing = !catalogue.exception(name);
            break;
        case ScriptObject::GeneratorValue:
            if (newGenerators.contains(name))
                out << stmt;
            continue;
        case ScriptObject::Columns: {
            if (newTables.contains(o.table)) {
                out << stmt;
                anyObject = true;
                continue;
            }
            static const QRegularExpression head =
                statementPattern(QStringLiteral("ALTER\\s+TABLE\\s+NAME\\s+ADD\\s+"));
            const auto m = head.match(stmt);
            const QStringList clauses = addClauses(stmt, m.capturedEnd());
            QStringList keep;
            for (qsizetype i = 0; i < clauses.size() && i < o.names.size(); ++i)
                if (!catalogue.column(o.table, o.names[i]))
                    keep << QStringLiteral("ADD ") + clauses[i].trimmed();
            if (!keep.isEmpty()) {
                out << QStringLiteral("ALTER TABLE %1 %2").arg(o.table, keep.join(QStringLiteral(", ")));
                anyObject = true;
            }
            continue;
        }
        case ScriptObject::Other:
            pendingOthers.append({out.size(), stmt});
            continue;
        }
        if (missing) {
            out << stmt;
            anyObject = true;
        }
    }
    if (anyObject)
        for (auto it = pendingOthers.crbegin(); it != pendingOthers.crend(); ++it)
            out.insert(it->first, it->second);
    return out;
}

void runMissingStatements(Database& db, Catalogue& catalogue, const QString& script)
{
    for (const QString& stmt : missingStatements(catalogue, script)) {
        try {
            if (isDdlStatement(stmt))
                executeDdlNoCommit(db, stmt);
            else
                db.execute(stmt);
        } catch (const DbError& e) {
            throw DbError(e.message() + QStringLiteral("\r\r") + stmt.left(300), e.codes(), e.sqlState());
        }
    }
}

namespace {
const QString kSevAbrVor = QStringLiteral(
    "im Rahmen der Verwaltung Ihres Sondereigentums werden für den oben genannten Abrechnungszeitraum die nachstehend "
    "aufgeführten Beträge abgerechnet.");
const QString kSevAbrNach =
    QStringLiteral("Die Überweisung von Guthaben erfolgt zu den vertraglich festgelegten Bedingungen.");

}

void insertSevDefaultTerms(Database& db)
{
    if (db.scalar(QStringLiteral("select count(*) from SEVERTRAG_STD where ONR = 0")).toInt() > 0)
        return;
    db.execute(
        QStringLiteral("insert into SEVERTRAG_STD (ONR, SEVKNR, MIETBERECHNUNG, MIETGARANTIEART, MIETVZARTEN, "
                       "MIETEQM, USCHLQM, VERWPROZDERMETE, VERWVZARTEN, VERWPROZART, VERWPROZMINBETRAG, "
                       "VERWPROZMAXBETRAG, VERWPROZMIETELS, VERWPROZARTLS, VERWPROZMINLS, VERWPROZMAXLS, VERWMWSTSATZ, "
                       "HGSOLL, HGMONAT, HGAKTION, SRLART, SRLPROZ, SRLPROZMAXBETRAG, BELEGNR, ABRTEXTVOR, ABRTEXTNACH) "
                       "values (0, 0, 0, 0, 1, 15, 0, 4.25, 1, 0, 30, 60, 2, 0, 10, 30, 2, 0, 0, 0, 0, 5, 50, 0, "
                       ":ABRVOR, :ABRNACH)"),
        {{QStringLiteral("ABRVOR"), kSevAbrVor}, {QStringLiteral("ABRNACH"), kSevAbrNach}});
}

void upgradeReportDatabase(Database& db)
{
    // One transaction: a report database has its table and generator or neither.
    Catalogue catalogue(db);
    const QStringList missing = missingStatements(catalogue, ddlText(QStringLiteral("report_db.sql")));
    if (missing.isEmpty())
        return;
    try {
        for (const QString& stmt : missing)
            executeDdlNoCommit(db, stmt);
    } catch (const DbError&) {
        db.rollbackRetaining();
        Catalogue::invalidateAll(db);
        throw;
    }
    commitStep(db, "Berichtsdatenbank Tabelle");
}

}
