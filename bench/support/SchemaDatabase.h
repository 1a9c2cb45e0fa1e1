#pragma once
#include <QString>
#include <functional>

namespace domv {
class Database;
}

namespace domv::bench {

// A database of this run's temporary folder, created through the program's own
// schema (the baseline, then the upgrade the program runs at start), filled by
// fill and committed. Built on the first call for a name; later calls return the
// same file.
QString schemaDatabase(const QString& name, const std::function<void(Database&)>& fill = {});

// The 99 payment-kind columns a new OBJEKTE row must fill: ",GA1,…,GA99" and ",0,…,0".
struct GaSpalten {
    QString namen, nullen;
};
GaSpalten objekteGaSpalten();

}
