#include "platform/system/RoundedMath.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform::rounded {
namespace {

// A double-double: the value hi + lo, with |lo| at most half an ulp of hi. The error-free
// transformations below rely on plain IEEE double arithmetic in round-to-nearest, with no
// fused multiply-add contraction (C++20 without GNU extensions, as this project builds).
struct DD {
  double hi = 0.0, lo = 0.0;
};

DD TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

DD QuickTwoSum(double a, double b) {  // |a| >= |b|
  const double s = a + b;
  return {s, b - (s - a)};
}

DD TwoProduct(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double p = a * b;
  const double ta = kSplitter * a, tb = kSplitter * b;
  const double ah = ta - (ta - a), al = a - ah;
  const double bh = tb - (tb - b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD Add(DD a, DD b) {
  DD s = TwoSum(a.hi, b.hi);
  const DD t = TwoSum(a.lo, b.lo);
  s.lo += t.hi;
  s = QuickTwoSum(s.hi, s.lo);
  s.lo += t.lo;
  return QuickTwoSum(s.hi, s.lo);
}

DD Negate(DD a) { return {-a.hi, -a.lo}; }

DD Multiply(DD a, DD b) {
  DD p = TwoProduct(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return QuickTwoSum(p.hi, p.lo);
}

DD Divide(DD a, double b) {
  const double q1 = a.hi / b;
  const DD p = TwoProduct(q1, b);
  DD s = TwoSum(a.hi, -p.hi);
  s.lo -= p.lo;
  s.lo += a.lo;
  const double q2 = (s.hi + s.lo) / b;
  return QuickTwoSum(q1, q2);
}

DD Divide(DD a, DD b) {
  // One Newton step on the quotient of the high parts.
  const double q1 = a.hi / b.hi;
  const DD r = Add(a, Negate(Multiply(b, {q1, 0.0})));
  const double q2 = r.hi / b.hi;
  const DD r2 = Add(r, Negate(Multiply(b, {q2, 0.0})));
  const double q3 = r2.hi / b.hi;
  return Add(QuickTwoSum(q1, q2), {q3, 0.0});
}

// The double with these bits (std::bit_cast, which the web edition's C++ library lacks).
double FromBits(uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// π/2 in four parts: the first three have 33 significant bits, so their products with a
// quadrant count below 2^20 are exact doubles.
const double kHalfPi1 = FromBits(uint64_t{0x3FF921FB54400000});
const double kHalfPi2 = FromBits(uint64_t{0x3DD0B4611A600000});
const double kHalfPi3 = FromBits(uint64_t{0x3BA3198A2E000000});
const double kHalfPi4 = FromBits(uint64_t{0x397B839A252049C1});
constexpr double kTwoOverPi = 0.63661977236758134308;
constexpr double kLargest = 524288.0;  // 2^19

constexpr int kTerms = 16;  // enough for |r| up to about 0.8 to 2^-110

// The Taylor coefficients (-1)^k / (2k+1)! and (-1)^k / (2k)!, in double-double.
struct Coefficients {
  std::array<DD, kTerms> sine, cosine;
  Coefficients() {
    DD factorial_inverse{1.0, 0.0};  // 1/n!
    for (int n = 0; n < 2 * kTerms; ++n) {
      if (n > 0) factorial_inverse = Divide(factorial_inverse, static_cast<double>(n));
      const DD term = (n / 2) % 2 == 0 ? factorial_inverse : Negate(factorial_inverse);
      if (n % 2 == 0) cosine[n / 2] = term;
      else sine[n / 2] = term;
    }
  }
};

const Coefficients& Taylor() {
  static const Coefficients coefficients;
  return coefficients;
}

DD Series(const std::array<DD, kTerms>& c, DD r2) {
  DD sum = c[kTerms - 1];
  for (int k = kTerms - 2; k >= 0; --k) sum = Add(Multiply(sum, r2), c[k]);
  return sum;
}

DD SinOfReduced(DD r) { return Multiply(r, Series(Taylor().sine, Multiply(r, r))); }
DD CosOfReduced(DD r) { return Series(Taylor().cosine, Multiply(r, r)); }

// x = n·π/2 + r with |r| about π/4 or less, r to about 2^-104 of itself.
DD Reduce(double x, int& quadrant) {
  const double n = std::nearbyint(x * kTwoOverPi);
  DD r{x - n * kHalfPi1, 0.0};  // exact: both are close
  r = Add(r, Negate(TwoProduct(n, kHalfPi2)));
  r = Add(r, Negate(TwoProduct(n, kHalfPi3)));
  r = Add(r, Negate(TwoProduct(n, kHalfPi4)));
  quadrant = static_cast<int>(static_cast<int64_t>(n) & 3);
  return r;
}

double Round(DD value) { return value.hi + value.lo; }

}  // namespace

double Sin(double x) {
  if (!(std::fabs(x) < kLargest)) return std::sin(x);
  if (x == 0.0) return x;  // keeps the sign of zero
  int quadrant = 0;
  const DD r = Reduce(x, quadrant);
  switch (quadrant) {
    case 0: return Round(SinOfReduced(r));
    case 1: return Round(CosOfReduced(r));
    case 2: return Round(Negate(SinOfReduced(r)));
    default: return Round(Negate(CosOfReduced(r)));
  }
}

double Cos(double x) {
  if (!(std::fabs(x) < kLargest)) return std::cos(x);
  int quadrant = 0;
  const DD r = Reduce(x, quadrant);
  switch (quadrant) {
    case 0: return Round(CosOfReduced(r));
    case 1: return Round(Negate(SinOfReduced(r)));
    case 2: return Round(Negate(CosOfReduced(r)));
    default: return Round(SinOfReduced(r));
  }
}

double Pow(double base, double exponent) {
  if (!std::isfinite(base) || base == 0.0 || exponent != std::nearbyint(exponent) ||
      !(std::fabs(exponent) <= 1048576.0))
    return std::pow(base, exponent);
  uint64_t n = static_cast<uint64_t>(std::fabs(exponent));
  DD result{1.0, 0.0}, square{base, 0.0};
  while (n > 0) {
    if (n & 1) result = Multiply(result, square);
    n >>= 1;
    if (n > 0) square = Multiply(square, square);
  }
  if (exponent < 0) result = Divide(DD{1.0, 0.0}, result);
  const double rounded = Round(result);
  // Out of the normal range the double-double steps lose their precision: leave it to the
  // C library, which handles overflow and subnormals.
  if (!std::isnormal(rounded)) return std::pow(base, exponent);
  return rounded;
}

}  // namespace platform::rounded
