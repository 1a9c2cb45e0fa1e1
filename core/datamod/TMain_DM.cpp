#include "core/datamod/TMain_DM.h"

namespace domv {

TMain_DM* Main_DM = nullptr;

TMain_DM::TMain_DM() = default;
TMain_DM::~TMain_DM() = default;

}
