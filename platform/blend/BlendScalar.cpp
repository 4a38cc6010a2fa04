/*
 * Blends a block one pixel at a time through OverPixel, offering one kernel for sources without
 * alpha and one for sources with it.
 */
#include "platform/blend/BlendKernels.h"

namespace platform::blendkernels {
namespace {

template <bool kAlpha>
void Rows(const Block& block) {
  // A source without alpha may hold 0 in its top byte.
  const uint32_t opaque = kAlpha ? 0 : 0xFF000000u;
  for (int r = 0; r < block.height; ++r) {
    const uint32_t* src = block.srcRows[r];
    uint32_t* dst = block.dst + r * block.dstStride;
    for (int i = 0; i < block.width; ++i)
      dst[i] = OverPixel((block.columns ? src[block.columns[i]] : src[i]) | opaque, dst[i], block.m);
  }
}

}  // namespace

BlockKernels ScalarKernels() { return {Rows<false>, Rows<true>}; }

}  // namespace platform::blendkernels
