/*
 * Sweeps the whole input range, all 256 byte values and all 640 columns, and checks properties of
 * the results instead of a table of expected bytes.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/formats/PictureScramble.h"
#include "game/formats/ByteScramble.h"

TEST(ByteScramble, IsABijectionAndItsOwnInverseUndoesIt) {
  std::set<int> images;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int b = 0; b < 256; ++b) {
    uint8_t s = bytescramble::ScrambleByte(static_cast<uint8_t>(b));
    images.insert(s);
    EXPECT_EQ(bytescramble::UnscrambleByte(s), b);
  }
  EXPECT_EQ(images.size(), 256u);
  int unchanged = 0;
  for (int b = 0; b < 256; ++b) unchanged += bytescramble::ScrambleByte(static_cast<uint8_t>(b)) == b;
  EXPECT_LT(unchanged, 8) << "a transform that leaves most bytes alone hides nothing";
}

TEST(PictureScramble, MasksDifferByDepthAndColumnAndFitIn24Bits) {
  int sameAcrossDepths = 0;
  for (int x = 0; x < 640; ++x) {
    uint32_t m24 = picturescramble::ColumnMask(x, 24);
    uint32_t m32 = picturescramble::ColumnMask(x, 32);
    EXPECT_EQ(m24 & 0xFF000000u, 0u);
    EXPECT_EQ(m32 & 0xFF000000u, 0u);
    sameAcrossDepths += m24 == m32;
  }
  EXPECT_EQ(sameAcrossDepths, 0);
  EXPECT_NE(picturescramble::ColumnMask(0, 24), picturescramble::ColumnMask(1, 24));
}
