#pragma once
#include <QStringList>

namespace domv {
class Database;
namespace test {
// Creates the named tables and sequences of the baseline DDL files (and the
// yes/no domain they use) in a test database, so that a test builds only what
// it reads.
void createBaselineObjects(Database& db, const QStringList& tables, const QStringList& sequences = {});
}
}
