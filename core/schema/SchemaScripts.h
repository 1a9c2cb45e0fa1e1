#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace domv {

class Database;

namespace schema {

// Text of one embedded DDL file ("core.sql"); empty when it is not embedded.
QString ddlText(const QString& fileName);

// The files of the main database's baseline in the order they run; files of
// subsystems that do not exist yet are left out.
QStringList baselineFiles();

// Runs a script statement by statement; every DDL statement is committed
// (retaining) as it runs so that later statements see its objects. Comments in
// front of a statement are dropped (they would hide the statement's kind).
void runScript(Database& db, const QString& script, bool commitEachDdl = true);

// Creates the complete schema and the seed rows on a new, empty main database:
// the DDL in one transaction, the seed rows in a second.
void createBaseline(Database& db);
// The seed rows alone, for a database whose baseline DDL was committed without them.
void insertSeedRows(Database& db);

// What a script statement makes, so that a step cut off halfway can be completed.
struct ScriptObject {
    enum Kind { Table, Columns, Generator, Domain, Index, Constraint, Procedure, Trigger, Exception, GeneratorValue, Other };
    Kind kind = Other;
    QString table;     // Columns, Constraint: the table
    QStringList names; // the object's name; Columns: the column names
};
ScriptObject scriptObject(const QString& statement);
// The statements of a script, comments in front of them dropped.
QStringList scriptStatements(const QString& script);
class Catalogue;
// The statements of a script that make something the database lacks: an ALTER
// TABLE ... ADD of several columns keeps only the missing ones; generator values
// go with their generator; other statements (rows, blocks) run only when
// anything else of the script runs.
QStringList missingStatements(Catalogue& catalogue, const QString& script);
// Runs the missing statements of a script without a commit (the step commits).
void runMissingStatements(Database& db, Catalogue& catalogue, const QString& script);

// Ends a step's transaction: the numbered point for the crash tests, then the commit.
void commitStep(Database& db, const char* point);

// Creates or completes the report database (QRREPORT and its generator).
void upgradeReportDatabase(Database& db);

// The default terms of special-property contracts (row ONR = 0), when missing.
void insertSevDefaultTerms(Database& db);

// Observer of every DDL statement that the schema code issues (tests count them).
using DdlObserver = std::function<void(const QString& sql)>;
void setDdlObserver(DdlObserver observer);
// Runs one DDL statement through the observer.
void executeDdl(Database& db, const QString& sql);
void executeDdlNoCommit(Database& db, const QString& sql);

}
}
