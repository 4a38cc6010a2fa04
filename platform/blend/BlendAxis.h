#pragma once
#include <algorithm>
#include <cstdint>

namespace platform {

// One axis of a draw. Destination offset i (counted from the destination rectangle's
// edge) samples the source pixel under its mapped centre:
//   srcStart + floor((i + 1/2) * srcLen / dstLen).
struct BlendAxis {
  int64_t srcStart, srcLen, dstStart, dstLen;

  int64_t SourceIndex(int64_t i) const {
    return srcLen == dstLen ? srcStart + i : srcStart + ((2 * i + 1) * srcLen) / (2 * dstLen);
  }

  // The first offset in [0, dstLen] whose source index reaches `index` (indices never
  // decrease along the axis).
  int64_t FirstReaching(int64_t index) const {
    int64_t lo = 0, hi = dstLen;
    while (lo < hi) {
      int64_t mid = lo + (hi - lo) / 2;
      if (SourceIndex(mid) >= index) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  }

  // Offsets [first, last) that land inside the target and sample inside the source
  // picture; everything else is left untouched, so nothing is read outside memory.
  void Clip(int targetLen, int sourcePictureLen, int64_t& first, int64_t& last) const {
    first = std::max<int64_t>(0, -dstStart);
    last = std::min<int64_t>(dstLen, targetLen - dstStart);
    // Samples stay within [srcStart, srcStart + srcLen); search only when that sticks out.
    if (srcStart < 0) first = std::max(first, FirstReaching(0));
    if (srcStart + srcLen > sourcePictureLen) last = std::min(last, FirstReaching(sourcePictureLen));
  }

  bool Scaled() const { return srcLen != dstLen; }
};

}  // namespace platform
