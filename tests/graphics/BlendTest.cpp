#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "game/graphics/Pictures.h"
#include "platform/system/Random.h"

namespace {

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// A picture of pseudo-random pixels; with alpha, colours are premultiplied (never above alpha).
Picture Noise(int width, int height, int depth, bool alpha) {
  Picture p;
  p.Create(width, height, depth, alpha);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t a = alpha ? platform::Rand() % 256 : 0;
      uint32_t word = a << 24;
      for (int shift = 0; shift < 24; shift += 8)
        word |= (alpha ? platform::Rand() % (a + 1) : platform::Rand() % 256) << shift;
      p.At(x, y) = word;
    }
  return p;
}

// Each pixel's value names its column and row, so a copy shows which source pixel it took.
Picture Numbered(int width, int height) {
  Picture p;
  p.Create(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.At(x, y) = static_cast<uint32_t>(x << 12 | y);
  return p;
}

struct RuleCase {
  int depth;
  bool alpha;
  int opacity;
};

class BlendRule : public testing::TestWithParam<RuleCase> {};

// src*k + dst*(1 - a*k) per colour channel: at most one step from the rule's value rounded
// to a whole channel level (the blend rounds a*k to a level before it scales the target).
TEST_P(BlendRule, MatchesTheFormulaWithinOne) {
  const RuleCase c = GetParam();
  const Picture src = Noise(37, 23, c.depth, c.alpha);
  const Picture before = Noise(37, 23, 24, false);
  Picture dst = before;
  ASSERT_TRUE(platform::Blend(src, dst, Rect{0, 0, 37, 23}, Rect{0, 0, 37, 23}, c.opacity));
  const double k = c.opacity / 255.0;
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) {
      const double a = c.alpha ? Channel(src.At(x, y), 24) / 255.0 : 1.0;
      for (int shift = 0; shift < 24; shift += 8) {
        const double want = Channel(src.At(x, y), shift) * k + Channel(before.At(x, y), shift) * (1 - a * k);
        ASSERT_LE(std::abs(static_cast<double>(Channel(dst.At(x, y), shift)) - std::floor(want + 0.5)), 1.0)
            << "pixel " << x << "," << y << " channel " << shift / 8;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendRule,
                         testing::Values(RuleCase{24, false, 1}, RuleCase{24, false, 128}, RuleCase{24, false, 254},
                                         RuleCase{24, false, 255}, RuleCase{32, false, 77},
                                         RuleCase{32, true, 1}, RuleCase{32, true, 128}, RuleCase{32, true, 254},
                                         RuleCase{32, true, 255}),
                         [](const testing::TestParamInfo<RuleCase>& info) {
                           const RuleCase& c = info.param;
                           return std::string(c.alpha ? "Alpha" : "Opaque") + std::to_string(c.depth) + "At" +
                                  std::to_string(c.opacity);
                         });

// "Full" opacity is drawn at 254, so about 0.4 % of the background stays visible.
TEST(DrawPicture, FullOpacityLetsABitOfTheBackgroundThrough) {
  for (bool alpha : {false, true}) {
    Picture white;
    white.Create(8, 8, alpha ? 32 : 24, alpha);
    for (int i = 0; i < 64; ++i) white.Data()[i] = 0xFFFFFFFFu;
    Picture target;
    target.Create(8, 8, 24);
    ASSERT_TRUE(DrawPicture(white, target, Rect{0, 0, 8, 8}, Rect{0, 0, 8, 8}, 255));
    EXPECT_EQ(target.At(3, 3) & 0xFFFFFF, 0xFEFEFEu) << "alpha " << alpha;
  }
}

TEST(DrawPicture, OpacityZeroLeavesTheTargetAlone) {
  const Picture src = Noise(16, 16, 32, true);
  const Picture before = Noise(16, 16, 32, false);
  Picture dst = before;
  EXPECT_TRUE(DrawPicture(src, dst, Rect{0, 0, 16, 16}, Rect{0, 0, 16, 16}, 0));
  EXPECT_TRUE(std::equal(dst.Data(), dst.Data() + 256, before.Data()));
}

TEST(DrawPicture, EmptyTargetBecomesA32BitPictureOfTheSourceSize) {
  const Picture src = Noise(30, 20, 24, false);
  Picture target;
  ASSERT_TRUE(DrawPicture(src, target, Rect{0, 0, 30, 20}, Rect{0, 0, 30, 20}, 255));
  EXPECT_EQ(target.Width(), 30);
  EXPECT_EQ(target.Height(), 20);
  EXPECT_EQ(target.Depth(), 32);
  EXPECT_FALSE(target.HasAlpha());

  Picture empty, untouched;
  EXPECT_FALSE(DrawPicture(empty, untouched, Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1}, 128));
  EXPECT_TRUE(untouched.IsNull());
}

// Nearest sampling: destination pixel i takes source pixel floor((i + 1/2) * sw / dw), exactly,
// over long runs too, and never a pixel outside the source rectangle (the neighbouring
// cells of a sprite sheet are marked and must not appear).
TEST(Blend, ScaledCopiesTakeThePixelUnderEachCentre) {
  struct Case {
    int sw, sh, dw, dh;
  };
  for (Case c : {Case{25, 25, 15, 30}, Case{15, 30, 25, 25}, Case{640, 1, 1000, 1}, Case{2, 480, 3, 960},
                 Case{640, 3, 3, 7}, Case{7, 2, 640, 5}, Case{1000, 1, 640, 1}, Case{300, 4, 600, 4}}) {
    Picture sheet = Numbered(c.sw + 2, c.sh + 2);
    for (int y = 0; y < sheet.Height(); ++y)
      for (int x = 0; x < sheet.Width(); ++x)
        if (x == 0 || y == 0 || x > c.sw || y > c.sh) sheet.At(x, y) = 0xFFFFFF;
    Picture dst;
    dst.Create(c.dw, c.dh, 24);
    ASSERT_TRUE(platform::Blend(sheet, dst, Rect{1, 1, 1 + c.sw, 1 + c.sh}, Rect{0, 0, c.dw, c.dh}, 255));
    for (int y = 0; y < c.dh; ++y)
      for (int x = 0; x < c.dw; ++x) {
        const int sx = 1 + (2 * x + 1) * c.sw / (2 * c.dw), sy = 1 + (2 * y + 1) * c.sh / (2 * c.dh);
        ASSERT_EQ(dst.At(x, y) & 0xFFFFFF, sheet.At(sx, sy))
            << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " at " << x << "," << y;
      }
  }
}

// A stretched draw into a rectangle hanging over every edge of the target: what lands
// inside is the same as in an unclipped draw, and the picture's memory is not overrun.
TEST(Blend, ScaledDrawIsClippedToTheTarget) {
  const Picture src = Numbered(6, 5);
  Picture whole;
  whole.Create(20, 16, 24);
  ASSERT_TRUE(platform::Blend(src, whole, Rect{0, 0, 6, 5}, Rect{0, 0, 20, 16}, 255));
  for (Rect d : {Rect{-7, -3, 13, 13}, Rect{5, 4, 25, 20}, Rect{-40, -40, -20, -24}}) {
    Picture dst;
    dst.Create(9, 8, 24);
    platform::Fill(dst, 0x123456);
    ASSERT_TRUE(platform::Blend(src, dst, Rect{0, 0, 6, 5}, d, 255));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 9; ++x) {
        const bool inside = x >= d.left && x < d.right && y >= d.top && y < d.bottom;
        ASSERT_EQ(dst.At(x, y) & 0xFFFFFF, inside ? whole.At(x - d.left, y - d.top) : 0x563412u)
            << "rect " << d.left << "," << d.top << " pixel " << x << "," << y;
      }
  }
}

// Parts of a source rectangle that lie outside the source picture draw nothing, scaled or not.
TEST(Blend, SourceRectangleOutsideThePictureIsNotRead) {
  const Picture src = Numbered(4, 4);
  struct Case {
    Rect s, d;
  };
  for (Case c : {Case{{-2, -1, 6, 5}, {0, 0, 8, 6}}, Case{{-2, -2, 6, 6}, {0, 0, 16, 16}},
                 Case{{2, 2, 10, 10}, {1, 1, 5, 5}}, Case{{10, 10, 14, 14}, {0, 0, 4, 4}}}) {
    Picture dst;
    dst.Create(16, 16, 24);
    platform::Fill(dst, 0xFFFFFF);
    ASSERT_TRUE(platform::Blend(src, dst, c.s, c.d, 255));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        uint32_t want = 0xFFFFFF;
        if (x >= c.d.left && x < c.d.right && y >= c.d.top && y < c.d.bottom) {
          const int i = x - c.d.left, j = y - c.d.top;
          const int sx = c.s.left + (2 * i + 1) * c.s.Width() / (2 * c.d.Width());
          const int sy = c.s.top + (2 * j + 1) * c.s.Height() / (2 * c.d.Height());
          if (sx >= 0 && sx < 4 && sy >= 0 && sy < 4) want = src.At(sx, sy);
        }
        ASSERT_EQ(dst.At(x, y) & 0xFFFFFF, want) << "pixel " << x << "," << y;
      }
  }
}

TEST(Blend, EmptyOrInvertedRectanglesDrawNothing) {
  const Picture src = Noise(8, 8, 24, false);
  for (auto [s, d] : {std::pair{Rect{0, 0, 8, 8}, Rect{4, 4, 4, 8}}, std::pair{Rect{0, 0, 8, 8}, Rect{6, 6, 2, 2}},
                      std::pair{Rect{3, 0, 3, 8}, Rect{0, 0, 8, 8}}, std::pair{Rect{0, 8, 8, 0}, Rect{0, 0, 8, 8}}}) {
    Picture dst;
    dst.Create(8, 8, 24);
    EXPECT_TRUE(platform::Blend(src, dst, s, d, 200));
    EXPECT_TRUE(std::all_of(dst.Data(), dst.Data() + 64, [](uint32_t p) { return p == 0; }));
  }
}

}  // namespace
