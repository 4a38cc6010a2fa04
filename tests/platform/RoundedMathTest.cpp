// The correctly rounded sine, cosine and power the Windows build moves everything with, held
// against Linux's C library: they differ only where the library's result is the farther of
// the two doubles around the true value (checked in long double, with 11 bits to spare; where
// even those leave the two equally near, either will do).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/system/RoundedMath.h"

namespace {

// True when `ours` equals `theirs`, or lies no farther than it from the true value `exact`.
bool SameOrNearer(double ours, double theirs, long double exact) {
  if (ours == theirs) return true;
  return std::fabs(static_cast<long double>(ours) - exact) <= std::fabs(static_cast<long double>(theirs) - exact);
}

}  // namespace

TEST(RoundedMath, AgreesWithTheCLibraryOrIsNearer) {
#ifdef _WIN32
  GTEST_SKIP() << "the reference is Linux's C library and its long double functions";
#endif
  constexpr double kRadiansPerDegree = 0.017453292519943295;
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> wide(-100000.0, 100000.0);
  int differ = 0;
  for (int i = -36000; i <= 36000 + 100000; ++i) {
    const double x = i <= 36000 ? i * kRadiansPerDegree : wide(random);
    const double s = platform::rounded::Sin(x), c = platform::rounded::Cos(x);
    ASSERT_TRUE(SameOrNearer(s, std::sin(x), sinl(x))) << "sin(" << x << ")";
    ASSERT_TRUE(SameOrNearer(c, std::cos(x), cosl(x))) << "cos(" << x << ")";
    differ += (s != std::sin(x)) + (c != std::cos(x));
  }
  for (int n = -4096; n <= 4096; ++n) {
    for (double base : {0.88, 1.5, -2.25}) {
      const double p = platform::rounded::Pow(base, n);
      ASSERT_TRUE(SameOrNearer(p, std::pow(base, n), powl(base, n))) << base << "^" << n;
    }
  }
  // Near-ties are rare: a few in a thousand at most.
  EXPECT_LT(differ, 2 * 136001 / 200);
}

TEST(RoundedMath, SignsAndEdges) {
  EXPECT_TRUE(std::signbit(platform::rounded::Sin(-0.0)));
  EXPECT_EQ(platform::rounded::Cos(0.0), 1.0);
  EXPECT_EQ(platform::rounded::Sin(1e-300), 1e-300);
  EXPECT_TRUE(std::isnan(platform::rounded::Sin(INFINITY)));
  EXPECT_EQ(platform::rounded::Pow(0.88, 0), 1.0);
  EXPECT_EQ(platform::rounded::Pow(2.0, -3), 0.125);
  EXPECT_EQ(platform::rounded::Pow(-3.0, 3), -27.0);
  EXPECT_EQ(platform::rounded::Pow(0.0, 2), 0.0);
}
