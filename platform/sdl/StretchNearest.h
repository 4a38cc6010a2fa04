#pragma once
#include <cstdint>

namespace platform {

// A block of 32-bit pixels in memory: `pitch` pixels from the start of one row to the next.
template <typename Pixel>
struct PixelBlock {
  Pixel* pixels;
  int width;
  int height;
  int pitch;
};
using SourcePixels = PixelBlock<const uint32_t>;
using TargetPixels = PixelBlock<uint32_t>;

// Copies `source` into all of `target`, scaling with nearest sampling: each target pixel
// takes the source pixel under its centre, as a GPU samples a texture drawn over the same
// area, so both ways of showing a frame show the same pixels. `setBits` is or-ed into every
// pixel written (an opaque alpha byte, where the target keeps one).
void StretchNearest(const SourcePixels& source, const TargetPixels& target, uint32_t setBits);

// The source index under the centre of target index `i` of `targetSize`, across `sourceSize`.
inline int NearestSource(int i, int targetSize, int sourceSize) {
  return static_cast<int>((2 * static_cast<int64_t>(i) + 1) * sourceSize / (2 * static_cast<int64_t>(targetSize)));
}

}  // namespace platform
