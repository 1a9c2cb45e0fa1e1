#pragma once

class QWidget;

namespace domv {

// Plugs every subsystem into the program, in the order of building: the
// commands of core, then each subsystem's registration routine (commands,
// windows, pages, hooks), last the settings dialog, which reads the user's
// options. The program entry calls it once the global state, the data modules
// and the report chooser exist; the hook test calls exactly this. Each
// subsystem is noted in the hook registry as registered.
//
// A new subsystem folder adds one line here (its registration routine in
// <name>/ui/), in the table's order.
void ProgrammRegistrierung(QWidget* hauptfenster);

}
