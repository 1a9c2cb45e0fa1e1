#include "core/TelefonieHooks.h"

namespace domv::TelefonieHooks {

Starten& telefonieStarten()
{
    static Starten hook("telefonieStarten");
    return hook;
}

Beenden& telefonieBeenden()
{
    static Beenden hook("telefonieBeenden");
    return hook;
}

}
