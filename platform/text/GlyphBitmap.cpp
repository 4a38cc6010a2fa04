/*
 * Unpacks a FreeType bitmap of 1, 2, 4 or 8 bits per pixel into unpadded bytes, top row first,
 * whichever way the source rows run.
 */
#include "platform/text/GlyphBitmap.h"

#include <cstddef>

namespace platform {

bool CoverageOf(const FT_Bitmap& bitmap, std::vector<uint8_t>& coverage) {
  coverage.clear();
  const int width = static_cast<int>(bitmap.width), rows = static_cast<int>(bitmap.rows);
  if (width == 0 || rows == 0 || !bitmap.buffer) return false;
  int bitsPerPixel = 0;
  switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO: bitsPerPixel = 1; break;
    case FT_PIXEL_MODE_GRAY2: bitsPerPixel = 2; break;
    case FT_PIXEL_MODE_GRAY4: bitsPerPixel = 4; break;
    case FT_PIXEL_MODE_GRAY: bitsPerPixel = 8; break;
    default: return false;
  }
  // The largest value a pixel can hold (1, 3, 15 or 255), used both as mask and as divisor: a
  // 2-bit value of 2 becomes 2 * 255 / 3 = 170.
  const int levels = (1 << bitsPerPixel) - 1;
  // An upward flow starts its buffer with the bottom row.
  const unsigned char* top = bitmap.pitch < 0 ? bitmap.buffer - bitmap.pitch * (rows - 1) : bitmap.buffer;
  coverage.resize(static_cast<size_t>(width) * rows);
  for (int y = 0; y < rows; ++y) {
    const unsigned char* row = top + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    uint8_t* out = &coverage[static_cast<size_t>(y) * width];
    if (bitsPerPixel == 8) {
      for (int x = 0; x < width; ++x) out[x] = row[x];
      continue;
    }
    // Pixels are packed from the most significant bits of each byte.
    for (int x = 0; x < width; ++x) {
      const int bit = x * bitsPerPixel;
      // At 2 bits per pixel, x = 5 is bit 10: byte 1, shifted right by 8 - 2 - 2 = 4. The depths
      // divide 8, so no pixel spans two bytes.
      const int value = (row[bit / 8] >> (8 - bitsPerPixel - bit % 8)) & levels;
      out[x] = static_cast<uint8_t>(value * 255 / levels);
    }
  }
  return true;
}

}  // namespace platform
