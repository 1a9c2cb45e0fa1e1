#pragma once
#include "core/Messages.h"

namespace domv {

// The message routines and standard message texts that every subsystem reaches
// as TVars::Name. TVars derives from this class.
class TVarsMessages {
public:
};

}
