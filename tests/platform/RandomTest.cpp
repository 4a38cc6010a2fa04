/*
 * Checks the shared generator's opening values and its range of 0 to 32767, resetting it first
 * because its state carries over from call to call.
 */
#include <gtest/gtest.h>

#include "platform/system/Random.h"

TEST(Random, RepeatsTheClassicRuntimeSequenceFromProgramStart) {
  platform::ResetRand();
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(platform::Rand(), value);
  platform::ResetRand();
  EXPECT_EQ(platform::Rand(), 41);
}

TEST(Random, StaysInRange) {
  platform::ResetRand(12345);
  for (int i = 0; i < 100000; ++i) {
    int r = platform::Rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
  platform::ResetRand();
}
