#pragma once
#include <QList>
#include <QStringList>

namespace domv {

class Database;

// The numbers still free for a new house (1 to 996, over the houses of all
// administrators) or a new unit of a house (1 to 999).
namespace FreieNummern {

constexpr int kHoechsteHausNr = 996; // 997 to 999 are the sample houses
constexpr int kHoechsteWohnungsNr = 999;

// The numbers in use: the houses (without the template row 0) or the units of house onr.
QList<int> belegt(Database& db, bool haus, int onr);
// The candidates 1 to hoechste that are not in use, ascending, as three digits ("007").
QStringList frei(const QList<int>& belegt, int hoechste);

}
}
