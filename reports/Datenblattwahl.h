#pragma once
#include <QString>
#include <array>

namespace domv {

// The data sheets of the house (kind 1, "THStammDlg") and of a unit (kind 2,
// "TEStammDlg"): up to four rows, each with the layouts of its report type
// (prefix and the row's digit).
namespace Datenblattwahl {

// The rows a kind offers; a unit by the house's management kind (0 rental, 1
// owners' association, 2 both).
std::array<bool, 4> zeilen(int art, int verwaltungsart);
QString zeilenText(int art, int zeile); // zeile 0-3
QString typ(const QString& praefix, int zeile);
// The row whose layout the row menus act on: the last checked (visible) one; -1 for none.
int bezugsZeile(const std::array<bool, 4>& angehakt);
// Layouts shipped with the program are only copied.
inline bool geschuetzt(int nr) { return nr <= 999; }
QString geschuetztText();

}

}
