#pragma once
// What the presentation tests share: a frame whose every pixel differs from its neighbours
// (so a pixel taken one off shows), what a window showed, and an environment variable set
// for the length of a test.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture/Picture.h"

inline platform::Picture PatternFrame(int width, int height) {
  platform::Picture frame;
  frame.Create(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      frame.At(x, y) = (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u) & 0xFFFFFF;
  return frame;
}

// A window's pixels as 0x00RRGGBB rows, and where its game area lies.
struct Shown {
  std::vector<uint32_t> pixels;
  int width = 0;
  SDL_Rect area{};
};

inline size_t CountDifferences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
  return count;
}

// Pixels of the game area that are not the frame's pixel under their centre.
inline size_t CountDifferencesFromFrame(const Shown& shown, const platform::Picture& frame) {
  size_t count = 0;
  for (int y = 0; y < shown.area.h; ++y) {
    const int sy = static_cast<int>(std::floor((y + 0.5) * frame.Height() / shown.area.h));
    for (int x = 0; x < shown.area.w; ++x) {
      const int sx = static_cast<int>(std::floor((x + 0.5) * frame.Width() / shown.area.w));
      const size_t at = static_cast<size_t>(shown.area.y + y) * shown.width + shown.area.x + x;
      count += at >= shown.pixels.size() || (shown.pixels[at] & 0xFFFFFF) != (frame.At(sx, sy) & 0xFFFFFF);
    }
  }
  return count;
}

// Sets an environment variable (or removes it, for null) until the end of the scope, where
// it gets its first value back.
class ScopedVariable {
 public:
  explicit ScopedVariable(std::string name) : name_(std::move(name)) {
    if (const char* value = std::getenv(name_.c_str())) old_ = value;
  }
  ~ScopedVariable() { Set(old_ ? old_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

  void Set(const char* value) {
    if (value) {
      setenv(name_.c_str(), value, 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};
