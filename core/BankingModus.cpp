#include "core/BankingModus.h"

namespace domv {

BankingModus& bankingModus()
{
    static BankingModus m;
    return m;
}

}
