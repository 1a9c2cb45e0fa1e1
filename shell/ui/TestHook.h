#pragma once
#include <QString>

class QWidget;

namespace domv {

// Drives a real program run from a script, for the end-to-end tests. Active only
// when DOMVIRA_TEST_SCRIPT names a file; DOMVIRA_TEST_LOG names the file that
// receives what happened (one line per event). Script lines, consumed in order:
//   msg: ok|yes|no|cancel|abort          answer of the next message
//   <dialog objectName>: <action>; ...   run when that dialog is shown
//   Main: <action>; ...                  run when the opening sequence has finished
//   Gezeigt: ende                        as the first line: the program ends as soon as
//                                        the main window is first shown, before the
//                                        opening sequence (the start-up benchmark)
// Actions: "set <child>=<text>" (line edit), "check <child>" / "uncheck <child>"
// (radio or check box), "click <child>" (button), "trigger <action>", "invoke
// <slot>" (e.g. the Shift+F9 dump OffeneKomponentenProtokollieren), "close";
// on the main window "run <command ID>" and "tab <ribbon tab index>"; "grab
// <file>" saves a picture of the window ("grab <window> <file>": of another
// visible top-level window), "closewin <window>" closes one; "log <child>"
// writes "WERT <child>=<state>" (check state, combo index, date, timer running; "log tab":
// the ribbon's active tab).
// Messages are never shown while the hook is active: each is logged as
// "MSG <text>" (a task dialog: "MSG <instruction>|<text>"; carriage returns as "|")
// and answered from the script, else with
// the default answer. A dialog that the script does not name is logged as
// "UNERWARTET <name>" and rejected.
namespace TestHook {
void installieren();
bool aktiv();
void log(const QString& zeile);
// The main window finished its opening sequence.
void hauptfensterBereit(QWidget* main);
// The main window is shown for the first time; true when the script ends the
// program here (the opening sequence is then not started).
bool hauptfensterGezeigt(QWidget* main);
}

}
