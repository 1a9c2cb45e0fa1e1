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

// Creates the complete schema and the seed rows on a new, empty main database.
void createBaseline(Database& db);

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
