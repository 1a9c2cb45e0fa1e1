#pragma once
#include <QtGlobal>

namespace domv::FaultPoint {

// A numbered point of the database creation, the schema upgrade, the payment runs
// and the restore at which the tests end the process the hard way, as kill -9 or a
// power cut would, to show that the next start completes what was cut off or leaves
// the old state. Inactive unless DOMVIRA_TEST_ABBRUCH holds a number n: the n-th
// point reached kills the process. DOMVIRA_TEST_ABBRUCH_PROTOKOLL names a file that
// receives every point reached, one name per line, so that a test learns how many
// there are.
void reached(const char* name);
// The same while a child process works for this one (gbak): a power cut ends it
// too, so it is killed first.
void reached(const char* name, qint64 kindProzess);
// Whether any point can end the process or is recorded.
bool active();

}
