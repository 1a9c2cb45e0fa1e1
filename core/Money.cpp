#include "core/Money.h"

#include <cmath>

namespace domv::Money {

double RoundHalfUp(double x)
{
    const long double v = x;
    const long double whole = std::trunc(v);
    return double(whole + std::trunc((v - whole) * 2));
}

double RoundTo(int decimals, double x)
{
    const long double scale = std::pow(10.0L, decimals);
    const long double v = static_cast<long double>(x) * scale;
    const long double whole = std::trunc(v);
    const long double rounded = whole + std::trunc((v - whole) * 2);
    return double(rounded / scale);
}

}
