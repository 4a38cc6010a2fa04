#include "game/formats/PictureScramble.h"

namespace picturescramble {

uint32_t ColumnMask(int column, int depth) {
  // A small integer hash of the column, seeded differently per depth.
  uint32_t h = static_cast<uint32_t>(column) * 0x9E3779B1u + (depth == 32 ? 0x7F4A7C15u : 0x2545F491u);
  h ^= h >> 15;
  h *= 0x85EBCA77u;
  h ^= h >> 13;
  h *= 0xC2B2AE3Du;
  h ^= h >> 16;
  return h & 0xFFFFFFu;
}

}  // namespace picturescramble

void UnscramblePicture(platform::Picture& picture) {
  if (picture.IsNull()) return;
  for (int y = 0; y < picture.Height(); ++y) {
    uint32_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) row[x] ^= picturescramble::ColumnMask(x, picture.Depth());
  }
}
