/*
 * Makes test pictures and reads draws back from pixels. MakeCellSheet hides a cell's column and
 * row in its colour, and ReadDrawn undoes that after a draw, using blue to recover the opacity.
 */
#include "tests/stage/StageTestSupport.h"

#include <cmath>
#include <filesystem>

Picture MakeCellSheet(int width, int height, int cell) {
  Picture sheet;
  sheet.Create(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Distinct for indices 0 to 12 (20 × 12 + 15 = 255); from 13 on the value wraps.
      const uint32_t r = static_cast<uint32_t>(20 * (x / cell) + 15) & 0xFF;
      const uint32_t g = static_cast<uint32_t>(20 * (y / cell) + 15) & 0xFF;
      sheet.At(x, y) = (r << 16) | (g << 8) | 0xFFu;
    }
  return sheet;
}

DrawnCell ReadDrawn(const Picture& target) {
  DrawnCell d;
  int left = target.Width(), top = target.Height(), right = -1, bottom = -1;
  uint32_t sample = 0;
  for (int y = 0; y < target.Height(); ++y)
    for (int x = 0; x < target.Width(); ++x) {
      const uint32_t p = target.At(x, y) & 0x00FFFFFFu;
      if (!p) continue;
      if (!d.any) sample = p;
      d.any = true;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  if (!d.any) return d;
  // Right and bottom lie one past the last drawn pixel.
  d.box = Rect{left, top, right, bottom};
  d.alpha = static_cast<int>(sample & 0xFF);
  if (d.alpha > 0) {
    // Blue was 255, so this undoes the fading: column 3 (red 75) at alpha 127 leaves 37, scaled to
    // about 74.3, which rounds back to 3.
    const double scale = 255.0 / d.alpha;
    d.column = static_cast<int>(std::lround((((sample >> 16) & 0xFF) * scale - 15) / 20));
    d.row = static_cast<int>(std::lround((((sample >> 8) & 0xFF) * scale - 15) / 20));
  }
  return d;
}

bool WriteGamePicture(const std::string& path, Picture picture) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  UnscramblePicture(picture);  // the scrambling is its own inverse
  return platform::SavePng(path, picture);
}
