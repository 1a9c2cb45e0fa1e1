#pragma once

class QWidget;

namespace domv {

// The shell's own windows and commands, registered at start: the help viewer as
// the program's help handler, the help page "THilfeForm" of the tab "Hilfe", the
// information window, the keyword list, the PDF manuals, the links to the
// maker's web site and the remote-support entry.
void registerShell(QWidget* hauptfenster);
// Removes the help handler and the viewer again (tests).
void unregisterShell();

}
