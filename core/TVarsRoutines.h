#pragma once

namespace domv {

// The shared routines that every subsystem reaches as TVars::Name (dates and
// periods, account numbers, amounts and rounding, bank identifiers, transfer
// orders). TVars derives from this class.
class TVarsRoutines {
public:
};

}
