#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/picture/Picture.h"

// The blend rule on runs of pixels, one set of kernels per instruction set. Every set
// computes exactly the same bytes, so a frame does not depend on the machine it was drawn on.
namespace platform::blendkernels {

// x * y / 255 rounded to nearest, as integers; exact for x, y in [0, 255].
inline uint32_t MulDiv255(uint32_t x, uint32_t y) {
  const uint32_t t = x * y + 0x80;
  return (t + (t >> 8)) >> 8;
}

// One pixel of OVER through a constant mask m (the opacity), all four bytes alike:
//   s' = s*m, a' = alpha(s)*m, d = min(255, s' + d*(255 - a')), each product rounded.
// A picture without alpha enters with its alpha byte read as 0xFF.
inline uint32_t OverPixel(uint32_t s, uint32_t d, uint32_t m) {
  const uint32_t rest = 255 - MulDiv255(s >> 24, m);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t c = MulDiv255((s >> shift) & 0xFF, m) + MulDiv255((d >> shift) & 0xFF, rest);
    out |= (c > 255 ? 255 : c) << shift;
  }
  return out;
}

// Rows to blend over the target with opacity m in [1, 255]. Destination row r (of height)
// starts at dst + r * dstStride and takes its width pixels from srcRows[r]: pixel i from
// srcRows[r][i], or from srcRows[r][columns[i]] when a column map is given (scaled rows).
struct Block {
  const uint32_t* const* srcRows;
  const uint32_t* srcEnd;  // the end of the source picture's pixels: nothing at or past it is read
  const int32_t* columns;
  uint32_t* dst;
  ptrdiff_t dstStride;
  int width, height;
  uint32_t m;
};

// Opaque reads the source's alpha byte as 0xFF; Alpha takes premultiplied colours with
// their alpha.
using BlockKernel = void (*)(const Block& block);

struct BlockKernels {
  BlockKernel opaque;
  BlockKernel alpha;
};

enum class Isa { kScalar, kSse2, kAvx2 };

BlockKernels ScalarKernels();
BlockKernels Sse2Kernels();
BlockKernels Avx2Kernels();  // only to be called when CpuHasAvx2()

bool CpuHasAvx2();
// The widest set this machine runs; AVX2 can be ruled out with KESTRAN_NO_AVX2=1 (read once).
Isa BestIsa();

// Blend drawn with one instruction set's kernels (Blend uses BestIsa()).
bool BlendUsing(Isa isa, const Picture& source, Picture& target, const Rect& sourceRect, const Rect& destRect,
                int opacity);

}  // namespace platform::blendkernels
