#pragma once
#include <QList>
#include <QString>
#include <array>
#include <stdexcept>

namespace domv {

// Invalid tab percentages of a tab list box.
class EOrderException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TabPercentArray = std::array<int, 10>; // 0: no tab stop

// Parses up to ten values separated by "," (or, when no comma is left, a blank);
// throws EOrderException when a value lies outside 0..200 or is not greater
// than the one before.
TabPercentArray parseTabPercentages(const QString& text);
// The values joined by ", ": the first always, the others up to the first 0.
QString tabPercentagesText(const TabPercentArray& values);
// Tab stops in dialog units for a list of the given width and horizontal
// dialog base unit: width * p / baseUnit / 25, integer divisions.
QList<int> tabStopsDialogUnits(const TabPercentArray& values, int width, int baseUnitX);

}
