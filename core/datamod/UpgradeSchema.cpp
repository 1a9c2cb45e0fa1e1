#include "core/datamod/TMain_DM.h"

namespace domv {

void TMain_DM::UpgradeSchema()
{
    // The schema is created and upgraded by the schema subsystem; nothing yet.
}

}
