#include "core/datamod/UpgradeHooks.h"

namespace domv::UpgradeHooks {

TermineUebernehmen& termineUebernehmen()
{
    static TermineUebernehmen hook("termineUebernehmen");
    return hook;
}

VorlagenAnlegen& dokumentvorlagenAnlegen()
{
    static VorlagenAnlegen hook("dokumentvorlagenAnlegen");
    return hook;
}

}
