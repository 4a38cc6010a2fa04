#include "platform/system/Math.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>

#include "platform/system/RoundedMath.h"

namespace platform {
namespace {

// Made at build time by the Linux build's kestran-mathtable: where Linux's C library does
// not round to nearest, its results, in increasing order of the argument's bits.
#include <LinuxMath.inc>

template <size_t N>
double Agreed(const LinuxResult (&table)[N], double x, double rounded) {
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const auto found = std::lower_bound(std::begin(table), std::end(table) - 1, bits,
                                      [](const LinuxResult& r, uint64_t b) { return r.argument < b; });
  return found->argument == bits ? std::bit_cast<double>(found->result) : rounded;
}

}  // namespace

double Sin(double radians) { return Agreed(kLinuxSin, radians, rounded::Sin(radians)); }
double Cos(double radians) { return Agreed(kLinuxCos, radians, rounded::Cos(radians)); }

double Pow(double base, double exponent) {
  for (const LinuxPower* p = kLinuxPow; p->base != 0; ++p)
    if (p->base == std::bit_cast<uint64_t>(base) && p->exponent == exponent) return std::bit_cast<double>(p->result);
  return rounded::Pow(base, exponent);
}

}  // namespace platform
