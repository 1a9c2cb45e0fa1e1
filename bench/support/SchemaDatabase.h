#pragma once
#include <QString>
#include <functional>

namespace domv {
class Database;
}

namespace domv::bench {

// A database of this run's temporary folder (forced writes off), created through the program's own
// schema (the baseline, then the upgrade the program runs at start), filled by
// fill and committed. Built on the first call for a name; later calls return the
// same file.
QString schemaDatabase(const QString& name, const std::function<void(Database&)>& fill = {});

// The same kept in the benchmarks' cache folder of the build between runs, built
// with forced writes off when missing (a fixture of a million rows takes minutes
// instead of half an hour). Its name carries the schema files' state and stand,
// which a fill raises whenever the rows it writes change, so either change builds
// it anew; older files of the name are removed. Callers may read it; a benchmark
// that writes copies it first.
QString cachedSchemaDatabase(const QString& name, int stand, const std::function<void(Database&)>& fill);

// The 99 payment-kind columns a new OBJEKTE row must fill: ",GA1,…,GA99" and ",0,…,0".
struct GaSpalten {
    QString namen, nullen;
};
GaSpalten objekteGaSpalten();

}
