/*
 * Scales a block of 32-bit pixels row by row, with NearestSource choosing both rows and columns.
 * Work is saved where sizes match or rows repeat; an empty source or target leaves everything
 * untouched.
 */
#include "platform/sdl/StretchNearest.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace platform {
namespace {

void CopyRow(const uint32_t* from, uint32_t* to, int count, uint32_t setBits) {
  if (setBits == 0) {
    std::memcpy(to, from, static_cast<size_t>(count) * 4);
  } else {
    for (int x = 0; x < count; ++x) to[x] = from[x] | setBits;
  }
}

}  // namespace

void StretchNearest(const SourcePixels& source, const TargetPixels& target, uint32_t setBits) {
  if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) return;
  const bool sameWidth = source.width == target.width;
  std::vector<int> columns;
  if (!sameWidth) {
    columns.resize(target.width);
    // Worked out once for all rows: stretching 2 columns to 4 gives 0, 0, 1, 1.
    for (int x = 0; x < target.width; ++x) columns[x] = NearestSource(x, target.width, source.width);
  }
  // No source row has index -1, so the first target row is always built and lastRow is set before
  // it is read.
  int lastSourceRow = -1;
  const uint32_t* lastRow = nullptr;
  for (int y = 0; y < target.height; ++y) {
    const int sy = NearestSource(y, target.height, source.height);
    uint32_t* to = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch;
    if (sy == lastSourceRow) {
      // Stretched rows repeat: the row just made is copied again.
      std::memcpy(to, lastRow, static_cast<size_t>(target.width) * 4);
      continue;
    }
    const uint32_t* from = source.pixels + static_cast<ptrdiff_t>(sy) * source.pitch;
    if (sameWidth) {
      CopyRow(from, to, target.width, setBits);
    } else {
      for (int x = 0; x < target.width; ++x) to[x] = from[columns[x]] | setBits;
    }
    lastSourceRow = sy;
    // Points at the finished target row, so a repeat already includes the scaling and setBits.
    lastRow = to;
  }
}

}  // namespace platform
