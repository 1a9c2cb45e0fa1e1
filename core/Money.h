#pragma once

namespace domv {

// The one rounding rule of money. Every amount that is stored or printed as the
// result of a computation passes through Round2; display formats and the report
// engine round through RoundTo, so that a printed amount is the booked one.
namespace Money {

// Integer part of x plus integer part of twice its fraction: halves round away
// from zero (2.5 gives 3, -2.5 gives -3, -2.4 gives -2).
double RoundHalfUp(double x);

// RoundHalfUp(x * 10^decimals) / 10^decimals in extended precision on the value
// as stored in base 2, without decimal correction: 2.675 is stored below the
// half and gives 2.67; 0.125 is stored exactly and gives 0.13.
double RoundTo(int decimals, double x);

inline double Round2(double x) { return RoundTo(2, x); }

// Rounds an amount up to a multiple of schritt (new advances of a settlement):
// a quotient with a fraction goes to the next multiple above, so a negative
// amount goes towards 0; schritt 0 leaves the amount unchanged. Noise of the
// binary representation (a fraction below 1e-9 of a step) is no fraction.
double RoundUpTo(double schritt, double betrag);

// Cents with ties to even, on the value as stored like RoundTo: x * 100 in
// extended precision, rounded to the nearest integer, a tie to the even one
// (0.125 gives 0.12, 0.375 gives 0.38, -0.125 gives -0.12), divided by 100.
// Only for the parts of an account's heating costs, each rounded before they
// are summed into its total; every other amount goes through Round2.
double CentRunden(double x);

}
}
