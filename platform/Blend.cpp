/*
 * Stretches a source rectangle over a target rectangle by picking single pixels, weighting colours
 * by alpha and opacity. Clipping limits only the loops: source positions are still measured from
 * the unclipped corner, so a partly hidden picture keeps its scale and offset.
 */
#include <algorithm>

#include "platform/Picture.h"

namespace platform {

// Straightforward per-pixel blend; a faster path replaces it where it matters.
bool Blend(const Picture& source, Picture& target, const Rect& s, const Rect& d, int opacity) {
  if (source.IsNull() || target.IsNull()) return false;
  const int dw = d.Width(), dh = d.Height(), sw = s.Width(), sh = s.Height();
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return true;
  opacity = std::clamp(opacity, 0, 255);
  const int x0 = std::max(d.left, 0), x1 = std::min(d.right, target.Width());
  const int y0 = std::max(d.top, 0), y1 = std::min(d.bottom, target.Height());
  const bool alpha = source.HasAlpha();
  for (int y = y0; y < y1; ++y) {
    int sy = s.top + static_cast<int>((static_cast<long long>(y - d.top) * sh) / dh);
    // Target pixels that map outside the source stay as they were.
    if (sy < 0 || sy >= source.Height()) continue;
    uint32_t* out = target.Row(y);
    const uint32_t* in = source.Row(sy);
    for (int x = x0; x < x1; ++x) {
      int sx = s.left + static_cast<int>((static_cast<long long>(x - d.left) * sw) / dw);
      if (sx < 0 || sx >= source.Width()) continue;
      uint32_t sp = in[sx], dp = out[x];
      int a = alpha ? static_cast<int>(sp >> 24) : 255;
      int keep = 255 * 255 - a * opacity;  // destination weight, scaled by 255*255
      uint32_t result = dp & 0xFF000000u;
      for (int shift = 0; shift <= 16; shift += 8) {
        int sc = static_cast<int>((sp >> shift) & 0xFF), dc = static_cast<int>((dp >> shift) & 0xFF);
        // The source colour is not multiplied by its alpha, so it must already be premultiplied.
        // With sc 128, alpha 128, opacity 255 and dc 100, keep is 32385 and the rounded result is
        // 178.
        int c = (sc * opacity * 255 + dc * keep + 255 * 255 / 2) / (255 * 255);
        result |= static_cast<uint32_t>(std::min(c, 255)) << shift;
      }
      out[x] = result;
    }
  }
  return true;
}

}  // namespace platform
