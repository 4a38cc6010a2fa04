#include "platform/picture/Picture.h"

namespace platform {

bool Picture::Create(int width, int height, int depth, bool hasAlpha) {
  if (width <= 0 || height <= 0 || (depth != 24 && depth != 32)) return false;
  if (static_cast<long long>(width) * height > (1LL << 28)) return false;
  width_ = width;
  height_ = height;
  depth_ = depth;
  hasAlpha_ = depth == 32 && hasAlpha;
  pixels_.assign(static_cast<size_t>(width) * height, 0u);
  return true;
}

void Picture::Destroy() {
  width_ = height_ = depth_ = 0;
  hasAlpha_ = false;
  pixels_.clear();
  pixels_.shrink_to_fit();
}

bool Fill(Picture& picture, uint32_t colourBgr) {
  if (picture.IsNull()) return false;
  // 0x00BBGGRR to 0xAARRGGBB; the alpha byte of a filled 32-bit working picture stays 0,
  // as nothing reads it (created pictures carry no alpha flag).
  uint32_t r = colourBgr & 0xFF, g = (colourBgr >> 8) & 0xFF, b = (colourBgr >> 16) & 0xFF;
  uint32_t word = (r << 16) | (g << 8) | b;
  uint32_t* p = picture.Data();
  for (size_t i = 0, n = static_cast<size_t>(picture.Width()) * picture.Height(); i < n; ++i) p[i] = word;
  return true;
}

}  // namespace platform
