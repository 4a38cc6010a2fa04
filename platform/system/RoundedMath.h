#pragma once

namespace platform::rounded {

// Sine, cosine and power computed in double-double arithmetic (about 104 bits) and rounded
// once, so the result is the double nearest to the true value: the same on any machine with
// IEEE doubles, whatever its C library. Linux's C library agrees but for rare arguments whose
// true value lies within a few hundredths of an ulp of halfway between two doubles (its error
// bound is 0.55 ulp); kestran-mathtable lists those the game can meet.
// Sin and Cos take |x| below 2^19 (beyond, the C library's own are used); Pow takes whole
// exponents up to 2^20 in size with a finite, non-zero base (other cases: the C library's).
double Sin(double x);
double Cos(double x);
double Pow(double base, double exponent);

}  // namespace platform::rounded
