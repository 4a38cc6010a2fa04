/*
 * Blends a row pixel by pixel; a null columns table pairs source and target one to one, and the
 * version without alpha forces the top byte to 255.
 */
#include "platform/BlendKernels.h"

namespace platform::blendkernels {
namespace {

template <bool kAlpha>
void Row(const uint32_t* src, const int32_t* columns, uint32_t* dst, int count, uint32_t m) {
  const uint32_t opaque = kAlpha ? 0 : 0xFF000000u;
  for (int i = 0; i < count; ++i) dst[i] = OverPixel((columns ? src[columns[i]] : src[i]) | opaque, dst[i], m);
}

}  // namespace

RowKernels ScalarKernels() { return {Row<false>, Row<true>}; }

}  // namespace platform::blendkernels
