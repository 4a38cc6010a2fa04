#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/blend/BlendKernels.h"
#include "platform/blend/BlendPixman.h"
#include "platform/system/Random.h"

namespace {

using platform::Picture;
using platform::Rect;
using platform::blendkernels::Isa;

int Between(int lo, int hi) { return lo + platform::Rand() % (hi - lo + 1); }
uint32_t Word() { return static_cast<uint32_t>(platform::Rand()) << 17 ^ static_cast<uint32_t>(platform::Rand()) << 2 ^
                         static_cast<uint32_t>(platform::Rand()); }

// Random pixels with runs of clear ones (as around a sprite). Premultiplied pictures keep
// colours within alpha unless `garbage`, which lets sums overflow and shows the saturation.
Picture RandomPicture(int width, int height, int depth, bool alpha, bool garbage) {
  Picture p;
  p.Create(width, height, depth, alpha);
  for (int i = 0; i < width * height; ++i) {
    uint32_t word = Word();
    if (alpha && !garbage) {
      const uint32_t a = word >> 24;
      word = a << 24;
      for (int shift = 0; shift < 24; shift += 8) word |= (static_cast<uint32_t>(platform::Rand()) % (a + 1)) << shift;
    }
    p.Data()[i] = word;
  }
  for (int run = 0; run < width * height / 16; ++run) {
    const int at = Between(0, width * height - 1), len = Between(1, 12);
    std::fill(p.Data() + at, p.Data() + std::min(width * height, at + len), 0u);
  }
  return p;
}

// Draws with pixman and with the kernels of `isa` and compares every byte of the targets.
void ExpectSameAsPixman(Isa isa, const Picture& source, const Picture& before, const Rect& s, const Rect& d,
                        int opacity, const std::string& what) {
  Picture want = before, got = before;
  ASSERT_TRUE(platform::BlendWithPixman(source, want, s, d, opacity));
  ASSERT_TRUE(platform::blendkernels::BlendUsing(isa, source, got, s, d, opacity));
  for (int y = 0; y < before.Height(); ++y)
    for (int x = 0; x < before.Width(); ++x)
      ASSERT_EQ(got.At(x, y), want.At(x, y))
          << what << ": " << source.Width() << "x" << source.Height() << " depth " << source.Depth() << " alpha "
          << source.HasAlpha() << " opacity " << opacity << " rect " << s.left << "," << s.top << "," << s.right
          << "," << s.bottom << " -> " << d.left << "," << d.top << "," << d.right << "," << d.bottom << " into "
          << before.Depth() << (before.HasAlpha() ? " with alpha" : "") << " at " << x << "," << y;
}

class BlendKernels : public testing::TestWithParam<Isa> {};

// Every instruction set's kernels draw the very bytes pixman's OVER through a solid mask
// draws (alpha bytes included), for both source kinds, scaled or not, clipped on any side,
// with source rectangles hanging out of the picture and at every kind of opacity; so frames
// are identical whichever set the machine runs.
TEST_P(BlendKernels, DrawExactlyWhatPixmanDraws) {
  const Isa isa = GetParam();
  if (isa == Isa::kAvx2 && !platform::blendkernels::CpuHasAvx2()) GTEST_SKIP() << "no AVX2 on this machine";
  platform::ResetRand(7);
  for (int round = 0; round < 400; ++round) {
    const int kind = Between(0, 3);  // 24-bit, 32-bit without alpha, premultiplied, premultiplied garbage
    const bool alpha = kind >= 2;
    const bool wide = Between(0, 9) == 0;  // rows longer than one column map
    const int sw = wide ? Between(300, 900) : Between(1, 40), sh = Between(1, 40);
    const Picture source = RandomPicture(sw, sh, kind == 0 ? 24 : 32, alpha, kind == 3);
    const int tw = wide ? Between(1030, 1300) : Between(1, 48), th = Between(1, 48);
    const bool targetAlpha = Between(0, 2) == 0;
    const Picture before = RandomPicture(tw, th, targetAlpha ? 32 : 24, targetAlpha, true);

    Rect s{Between(-4, sw - 1), Between(-4, sh - 1), 0, 0};
    s.right = s.left + Between(1, sw + 4);
    s.bottom = s.top + Between(1, sh + 4);
    Rect d{Between(-8, tw - 1), Between(-8, th - 1), 0, 0};
    const bool scaled = Between(0, 1) == 0;
    d.right = d.left + (scaled ? Between(1, wide ? 1400 : 60) : s.Width());
    d.bottom = d.top + (scaled ? Between(1, 60) : s.Height());
    // 254 twice: every full-strength draw in the game arrives at it, and kernels may treat it apart.
    const int opacities[] = {1, 128, 254, 254, 255, Between(0, 255), Between(2, 253)};
    ExpectSameAsPixman(isa, source, before, s, d, opacities[Between(0, 6)], "round " + std::to_string(round));
    if (HasFatalFailure()) return;
  }

  // The last cell of a sheet shrunk by up to half: the reads of a scaled row end at the
  // picture's very last pixel.
  const Picture before = RandomPicture(40, 6, 24, false, true);
  for (int sw = 8; sw <= 40; ++sw) {
    const Picture sheet = RandomPicture(sw, 3, 32, true, false);
    for (int cw = 8; cw <= sw; cw += 3)
      for (int dw = (cw + 1) / 2; dw < cw; ++dw) {
        ExpectSameAsPixman(isa, sheet, before, Rect{sw - cw, 1, sw, 3}, Rect{1, 1, 1 + dw, 5}, 254, "corner");
        if (HasFatalFailure()) return;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, BlendKernels, testing::Values(Isa::kScalar, Isa::kSse2, Isa::kAvx2),
                         [](const testing::TestParamInfo<Isa>& info) {
                           return std::string(info.param == Isa::kScalar ? "Scalar"
                                              : info.param == Isa::kSse2 ? "Sse2"
                                                                         : "Avx2");
                         });

}  // namespace
