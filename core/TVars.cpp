#include "core/TVars.h"
#include "core/AppPaths.h"

namespace domv {

TVars* Vars = nullptr;

TVars::TVars()
    : BasisPfad(AppPaths::programFolder())
    , DatenPfad(AppPaths::datenPfad())
{
}

}
