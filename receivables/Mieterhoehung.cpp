#include "receivables/Mieterhoehung.h"

#include "core/Money.h"

#include <cmath>

namespace domv {

const QString Mieterhoehung::kMsgZeitraum = QStringLiteral("Endzeitraum kleiner als Anfangszeitraum. Bitte berichtigen.");

namespace {
// To the nearest whole number, a half upwards; the small allowance keeps amounts
// in cents that base 2 stores a hair below the half (0.15 × 10) on the half.
double ganzzahlig(double x)
{
    return std::floor(x + 0.5 + 1e-9);
}
}

double Mieterhoehung::runden(double x, int rundung)
{
    if (rundung == NichtRunden)
        return Money::Round2(x);
    if (rundung == Zehntel)
        return ganzzahlig(x * 10.0) / 10.0;
    double n = ganzzahlig(x);
    const double schritt = rundung == Volle5 ? 5.0 : rundung == Volle10 ? 10.0 : 0.0;
    if (schritt > 0 && std::fmod(n, schritt) != 0.0)
        n = (std::floor(n / schritt) + 1.0) * schritt;
    return n;
}

double Mieterhoehung::neuerBetrag(int regel, double alt, double anteil, double betrag, double prozent, int rundung)
{
    switch (regel) {
    case ProSchluesselDazu:
        return runden(alt + anteil * betrag, rundung);
    case ProSchluessel:
        return runden(anteil * betrag, rundung);
    case Prozent:
        return runden(alt + alt * prozent / 100.0, rundung);
    case Festbetrag:
        return alt + betrag;
    default:
        return betrag;
    }
}

int Mieterhoehung::monate(int vonMonat, int vonJahr, int bisMonat, int bisJahr)
{
    const int n = (bisJahr * 12 + bisMonat) - (vonJahr * 12 + vonMonat) + 1;
    return n < 1 ? -1 : n;
}

double Mieterhoehung::nachzahlung(double neu, double alt, int monate)
{
    return Money::Round2((neu - alt) * monate);
}

}
