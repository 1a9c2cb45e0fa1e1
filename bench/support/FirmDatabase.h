#pragma once
#include <QDate>
#include <QString>

namespace domv::bench {

// The size of a property-administration firm's database: houses with their units,
// a tenant and an owner account per unit, one bank account per house, and
// bookings spread evenly over the years up to the last day.
struct FirmSize {
    int houses = 100;
    int unitsPerHouse = 50;
    int bookings = 200000;
    int years = 10;
    QDate lastDay = QDate::currentDate();
};

// Facts of a built database that benchmarks check their results against.
struct FirmFacts {
    int houses = 0;
    int bookings = 0;
    int collectives = 0; // SLEVBUCH rows
    QDate firstDay, lastDay;
};

// Builds the database at path (which must not exist) through the program's own
// schema: the baseline, the installed procedures and triggers, then the rows in
// one transaction through prepared statements.
FirmFacts buildFirmDatabase(const QString& path, const FirmSize& size);

// A database of that size kept in the benchmarks' cache folder (the build
// folder), built when missing. The file's name carries the size, the last day and
// a hash of the schema scripts, so a changed schema builds a new one; older
// files of the same size are removed. Callers may read it; a benchmark that
// writes copies it first.
QString firmDatabase(const FirmSize& size, FirmFacts* facts = nullptr);

// The firm of 500 houses of 20 units with 1,000,000 bookings on which the runs
// over the whole database (balance update, year-end closing) are measured.
FirmSize wholeDatabaseRunSize();

// The folder of cached databases.
QString benchCacheFolder();

// Points the embedded engine and the program's folders at a temporary home, as
// the program does at start (call once before the first database call).
void prepareBenchEnvironment();

}
