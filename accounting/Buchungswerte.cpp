#include "accounting/Buchungswerte.h"

namespace domv {

Buchungswerte& buchungswerte()
{
    static Buchungswerte werte;
    return werte;
}

}
