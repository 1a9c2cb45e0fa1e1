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

double CentRunden(double x)
{
    const long double v = static_cast<long double>(x) * 100.0L;
    const long double unten = std::floor(v);
    const long double rest = v - unten;
    long double ganz = unten;
    if (rest > 0.5L || (rest == 0.5L && std::fmod(unten, 2.0L) != 0))
        ganz = unten + 1;
    return double(ganz / 100.0L);
}

}
