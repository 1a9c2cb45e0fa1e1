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

double RoundUpTo(double schritt, double betrag)
{
    if (schritt == 0.0)
        return betrag;
    const long double q = static_cast<long double>(betrag) / schritt;
    const long double ganz = std::trunc(q);
    const long double rest = q - ganz;
    // A quotient a hair above a whole number (85.0000000001 / 5) is that number.
    if (std::fabs(rest) < 1e-9L)
        return double(schritt * ganz);
    return double(schritt * (rest > 0 ? ganz + 1 : ganz));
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
