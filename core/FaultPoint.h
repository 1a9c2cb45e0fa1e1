#pragma once

namespace domv::FaultPoint {

// A numbered point of the database creation, the schema upgrade and the payment
// runs at which the tests end the process the hard way, as kill -9 or a power
// cut would, to show that the next start completes what was cut off. Inactive unless
// DOMVIRA_TEST_ABBRUCH holds a number n: the n-th point reached kills the process.
// DOMVIRA_TEST_ABBRUCH_PROTOKOLL names a file that receives every point reached,
// one name per line, so that a test learns how many there are.
void reached(const char* name);

}
