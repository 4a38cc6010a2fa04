#include "platform/replay/FrameHash.h"

#include "platform/virtual/VirtualPlatform.h"

namespace platform::replay {
namespace {

// Four lanes, each a chain of xor-then-multiply over a quarter of the pixels: independent
// chains keep the processor's multipliers busy side by side.
uint64_t LaneHash(const Picture& picture) {
  constexpr uint64_t kPrime = 1099511628211ull;  // FNV's, odd: each step is a bijection
  uint64_t lanes[4] = {1469598103934665603ull, 0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull, 0x94d049bb133111ebull};
  const int width = picture.Width();
  for (int y = 0; y < picture.Height(); ++y) {
    const uint32_t* row = picture.Row(y);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
      for (int lane = 0; lane < 4; ++lane) lanes[lane] = (lanes[lane] ^ (row[x + lane] & 0x00FFFFFFu)) * kPrime;
    }
    for (; x < width; ++x) lanes[0] = (lanes[0] ^ (row[x] & 0x00FFFFFFu)) * kPrime;
  }
  uint64_t h = static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(picture.Height());
  for (uint64_t lane : lanes) {
    h ^= lane;
    // A full mix after each lane, so that every bit of the result depends on every lane.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
  }
  return h;
}

}  // namespace

uint64_t FrameHash(const Picture& picture, int format) {
  return format >= 2 ? LaneHash(picture) : VirtualWindow::Hash(picture);
}

}  // namespace platform::replay
