#include <pixman.h>

#include <algorithm>
#include <cstdint>

#include "platform/blend/BlendAxis.h"
#include "platform/blend/BlendPixman.h"

namespace platform {
namespace {

// The shared axis mapping, with what pixman's fixed-point walk needs on top.
struct Axis : BlendAxis {

  // pixman steps through the source in 16.16 fixed point, adding the rounded scale per
  // pixel, so long scaled runs drift. Each composite covers at most this many pixels of
  // the axis, which keeps the drift under a quarter of the finest gap between a sample and
  // a pixel edge: the fixed-point walk then picks exactly the pixel SourceIndex names.
  int64_t ExactRun() const {
    if ((srcLen << 16) % dstLen == 0) return INT64_MAX;  // the step is exact: no drift
    return std::max<int64_t>(1, 32768 / dstLen - 2);
  }

  pixman_fixed_t Step() const { return static_cast<pixman_fixed_t>(((srcLen << 16) + dstLen / 2) / dstLen); }

  // Translation such that pixman's first sample of a run starting at offset i0 lands at
  // SourceIndex's exact position plus a quarter of the finest gap (so a centre that falls
  // exactly on a pixel edge takes the pixel to its right, like the floor above). pixman
  // maps the run's first centre (1/2) through the matrix and then steps back by one unit
  // of 1/65536 before truncating; both are undone here.
  pixman_fixed_t Offset(int64_t i0) const {
    int64_t num = ((4 * i0 + 2) * srcLen + 1) << 16;
    int64_t den = 4 * dstLen;
    int64_t target = (srcStart << 16) + (num + den / 2) / den + 1;
    int64_t step = Step();
    return static_cast<pixman_fixed_t>(target - (step + 1) / 2);
  }
};

pixman_format_code_t FormatOf(const Picture& picture) {
  return picture.HasAlpha() ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
}

// pixman images of the pictures drawn recently. A pixman image only records where the
// pixels are and how they are laid out, so an entry whose address, size and format all
// match describes exactly the same pixels, whichever Picture holds them now. Sprites are
// drawn hundreds of times a frame from a few sheets into one back buffer; keeping their
// images saves making and freeing three pixman images per draw.
class ImageCache {
 public:
  ~ImageCache() {
    for (Entry& e : entries_)
      if (e.image) pixman_image_unref(e.image);
  }

  pixman_image_t* Get(const Picture& picture) {
    const pixman_format_code_t format = FormatOf(picture);
    uint32_t* bits = const_cast<uint32_t*>(picture.Data());  // pixman wants non-const; sources are only read
    for (Entry& e : entries_)
      if (e.image && e.bits == bits && e.width == picture.Width() && e.height == picture.Height() &&
          e.format == format) {
        e.lastUse = ++clock_;
        return e.image;
      }
    Entry* slot = &entries_[0];
    for (Entry& e : entries_)
      if (e.lastUse < slot->lastUse) slot = &e;
    pixman_image_t* image = pixman_image_create_bits(format, picture.Width(), picture.Height(), bits,
                                                     picture.Width() * 4);
    if (!image) return nullptr;
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    if (slot->image) pixman_image_unref(slot->image);
    *slot = Entry{image, bits, picture.Width(), picture.Height(), format, ++clock_};
    return image;
  }

 private:
  struct Entry {
    pixman_image_t* image = nullptr;
    uint32_t* bits = nullptr;
    int width = 0, height = 0;
    pixman_format_code_t format = PIXMAN_a8r8g8b8;
    uint64_t lastUse = 0;
  };
  Entry entries_[8];
  uint64_t clock_ = 0;
};

pixman_image_t* Wrap(const Picture& picture) {
  thread_local ImageCache cache;
  return cache.Get(picture);
}

// The solid masks, one per opacity, made when first needed.
pixman_image_t* Opacity(int opacity) {
  struct Masks {
    pixman_image_t* level[256] = {};
    ~Masks() {
      for (pixman_image_t* image : level)
        if (image) pixman_image_unref(image);
    }
  };
  thread_local Masks masks;
  pixman_image_t*& mask = masks.level[opacity];
  if (!mask) {
    const pixman_color_t colour{0, 0, 0, static_cast<uint16_t>(opacity * 257)};
    mask = pixman_image_create_solid_fill(&colour);
  }
  return mask;
}

}  // namespace

// OVER with a solid mask of the opacity is the blend rule itself:
//   dst = src*k + dst*(1 - a*k), colours as stored, a = 1 for pictures without alpha
// (x8r8g8b8 reads the alpha byte as opaque).
bool BlendWithPixman(const Picture& source, Picture& target, const Rect& s, const Rect& d, int opacity) {
  if (source.IsNull() || target.IsNull()) return false;
  if (d.Width() <= 0 || d.Height() <= 0 || s.Width() <= 0 || s.Height() <= 0) return true;
  opacity = std::clamp(opacity, 0, 255);
  if (opacity == 0) return true;

  const Axis ax{{s.left, s.Width(), d.left, d.Width()}};
  const Axis ay{{s.top, s.Height(), d.top, d.Height()}};
  int64_t x0, x1, y0, y1;
  ax.Clip(target.Width(), source.Width(), x0, x1);
  ay.Clip(target.Height(), source.Height(), y0, y1);
  if (x0 >= x1 || y0 >= y1) return true;

  pixman_image_t* src = Wrap(source);
  pixman_image_t* dst = Wrap(target);
  pixman_image_t* mask = Opacity(opacity);
  if (!src || !dst || !mask) return false;

  if (!ax.Scaled() && !ay.Scaled()) {
    pixman_image_set_transform(src, nullptr);
    pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, static_cast<int32_t>(ax.SourceIndex(x0)),
                             static_cast<int32_t>(ay.SourceIndex(y0)), 0, 0, static_cast<int32_t>(d.left + x0),
                             static_cast<int32_t>(d.top + y0), static_cast<int32_t>(x1 - x0),
                             static_cast<int32_t>(y1 - y0));
  } else {
    const int64_t runX = ax.ExactRun(), runY = ay.ExactRun();
    for (int64_t ty = y0; ty < y1; ty += std::min(runY, y1 - ty)) {
      const int64_t th = std::min(runY, y1 - ty);
      for (int64_t tx = x0; tx < x1; tx += std::min(runX, x1 - tx)) {
        const int64_t tw = std::min(runX, x1 - tx);
        // Each run is composited from its own origin: source coordinates (0, 0) are the
        // run's first destination pixel.
        pixman_transform_t transform{};
        transform.matrix[0][0] = ax.Step();
        transform.matrix[0][2] = ax.Offset(tx);
        transform.matrix[1][1] = ay.Step();
        transform.matrix[1][2] = ay.Offset(ty);
        transform.matrix[2][2] = pixman_fixed_1;
        pixman_image_set_transform(src, &transform);
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, static_cast<int32_t>(d.left + tx),
                                 static_cast<int32_t>(d.top + ty), static_cast<int32_t>(tw),
                                 static_cast<int32_t>(th));
      }
    }
  }
  return true;
}

}  // namespace platform
