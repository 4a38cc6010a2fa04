// The Windows build moves everything by the very numbers the Linux build does: its sines,
// cosines and powers over the game's whole range hash the same as Linux's C library's,
// whose fingerprint kestran-mathtable wrote at build time.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "platform/system/Math.h"

namespace {
#include <LinuxMath.inc>
}  // namespace

TEST(WindowsMath, SinesCosinesAndPowersAreLinuxsToTheLastBit) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  auto mix = [&hash](double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001b3ULL;
  };
  for (int degrees = -kLinuxDegrees; degrees <= kLinuxDegrees; ++degrees) {
    mix(platform::Sin(degrees * kLinuxRadiansPerDegree));
    mix(platform::Cos(degrees * kLinuxRadiansPerDegree));
  }
  for (int n = -kLinuxWeightExponents; n <= kLinuxWeightExponents; ++n) mix(platform::Pow(kLinuxWeightBase, n));
  EXPECT_EQ(hash, kLinuxResultsHash);
}
