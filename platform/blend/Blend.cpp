#include <algorithm>
#include <cstdint>

#include "platform/blend/BlendAxis.h"
#include "platform/blend/BlendKernels.h"
#include "platform/picture/Picture.h"

namespace platform {
namespace blendkernels {
namespace {

using Axis = BlendAxis;

// Source indices of successive destination offsets from `first` on, stepped without a
// division per pixel: the numerator (2i + 1) * srcLen grows by 2 * srcLen each step.
class Sampler {
 public:
  Sampler(const Axis& axis, int64_t first) {
    if (!axis.Scaled()) {  // one to one: no divisions for the many small unscaled draws
      den_ = 1, stepQ_ = 1, stepR_ = 0, q_ = axis.srcStart + first, r_ = 0;
      return;
    }
    den_ = 2 * axis.dstLen;
    stepQ_ = 2 * axis.srcLen / den_;
    stepR_ = 2 * axis.srcLen % den_;
    const int64_t num = (2 * first + 1) * axis.srcLen;
    q_ = axis.srcStart + num / den_;
    r_ = num % den_;
  }

  int64_t Next() {
    const int64_t index = q_;
    q_ += stepQ_;
    r_ += stepR_;
    if (r_ >= den_) {
      r_ -= den_;
      ++q_;
    }
    return index;
  }

 private:
  int64_t den_, stepQ_, stepR_, q_, r_;
};

void MapColumns(const Axis& ax, int64_t first, int count, int32_t* columns) {
  Sampler sampler(ax, first);
  for (int i = 0; i < count; ++i) columns[i] = static_cast<int32_t>(sampler.Next());
}

// A plain copy: the one case where pixman copies the whole word, alpha byte included.
void CopyBlock(const Block& block) {
  for (int r = 0; r < block.height; ++r) {
    const uint32_t* src = block.srcRows[r];
    uint32_t* dst = block.dst + r * block.dstStride;
    for (int i = 0; i < block.width; ++i) dst[i] = block.columns ? src[block.columns[i]] : src[i];
  }
}

BlockKernels KernelsOf(Isa isa) {
  switch (isa) {
    case Isa::kAvx2: return CpuHasAvx2() ? Avx2Kernels() : Sse2Kernels();
    case Isa::kSse2: return Sse2Kernels();
    case Isa::kScalar: break;
  }
  return ScalarKernels();
}

}  // namespace

// The blend rule is OVER through a constant mask of the opacity:
//   dst = src*k + dst*(1 - a*k), colours as stored, a = 1 for pictures without alpha.
bool BlendUsing(Isa isa, const Picture& source, Picture& target, const Rect& s, const Rect& d, int opacity) {
  if (source.IsNull() || target.IsNull()) return false;
  if (d.Width() <= 0 || d.Height() <= 0 || s.Width() <= 0 || s.Height() <= 0) return true;
  opacity = std::clamp(opacity, 0, 255);
  if (opacity == 0) return true;

  const Axis ax{s.left, s.Width(), d.left, d.Width()};
  const Axis ay{s.top, s.Height(), d.top, d.Height()};
  int64_t x0, x1, y0, y1;
  ax.Clip(target.Width(), source.Width(), x0, x1);
  ay.Clip(target.Height(), source.Height(), y0, y1);
  if (x0 >= x1 || y0 >= y1) return true;

  const BlockKernels kernels = KernelsOf(isa);
  BlockKernel kernel = source.HasAlpha() ? kernels.alpha : kernels.opaque;
  // Fully opaque without alpha on either side is a copy of the source words (alpha byte
  // included, as pixman's copy leaves it); a target with alpha gets the blend's 0xFF.
  if (!source.HasAlpha() && !target.HasAlpha() && opacity == 255) kernel = CopyBlock;

  // The kernels take blocks of up to kRows rows, each row with its source row found once
  // here, and scaled rows sampled through a column map of up to kColumns pixels: a sprite
  // is one block with one map.
  constexpr int kRows = 256, kColumns = 1024;
  const uint32_t* srcRows[kRows];
  int32_t columns[kColumns];
  const bool scaled = ax.Scaled();
  const int width = static_cast<int>(x1 - x0);
  const int columnChunk = scaled ? kColumns : width;
  const int sx = static_cast<int>(ax.SourceIndex(x0));
  const uint32_t* const sourceEnd = source.Data() + static_cast<size_t>(source.Width()) * source.Height();
  uint32_t* const dstCorner = target.Row(static_cast<int>(d.top + y0)) + (d.left + x0);
  for (int done = 0; done < width; done += columnChunk) {
    const int count = std::min(columnChunk, width - done);
    if (scaled) MapColumns(ax, x0 + done, count, columns);
    Sampler rows(ay, y0);
    for (int64_t y = y0; y < y1; y += kRows) {
      const int height = static_cast<int>(std::min<int64_t>(kRows, y1 - y));
      // Unscaled rows start at their first pixel; scaled ones at the row's start, as the
      // column map holds source columns. Rows drawn one to one simply follow each other.
      const int column = scaled ? 0 : sx + done;
      if (ay.Scaled()) {
        for (int r = 0; r < height; ++r) srcRows[r] = source.Row(static_cast<int>(rows.Next())) + column;
      } else {
        const uint32_t* first = source.Row(static_cast<int>(ay.srcStart + y)) + column;
        for (int r = 0; r < height; ++r) srcRows[r] = first + static_cast<ptrdiff_t>(r) * source.Width();
      }
      kernel(Block{srcRows, sourceEnd, scaled ? columns : nullptr, dstCorner + (y - y0) * target.Width() + done,
                   target.Width(), count, height, static_cast<uint32_t>(opacity)});
    }
  }
  return true;
}
}  // namespace blendkernels

bool Blend(const Picture& source, Picture& target, const Rect& s, const Rect& d, int opacity) {
  return blendkernels::BlendUsing(blendkernels::BestIsa(), source, target, s, d, opacity);
}

}  // namespace platform
