#pragma once
class QWidget;

// The widget side of TVarsMessages (look, form geometry, grids, entry helpers) is
// defined in TVarsMessages_Look.cpp; this header adds the look's free routines.
namespace domv {

// Makes style nr (0..20) the current application style: the form colour of every
// window that took the program's look, the odd-row colour of the grids.
void applyApplicationStyle(int nr);

// Moves the focus to the next control of the window that holds `from`.
void FocusNextControl(QWidget* from);

}
