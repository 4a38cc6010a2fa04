/*
 * Owns a cairo surface with its drawing context and copies the finished pixels into a game
 * picture. Drawing goes through the context; ToPicture can then be called without ending the
 * canvas.
 */
#include "tools/forge/pictures/Canvas.h"

#include <cstring>

namespace forge {

Canvas::Canvas(int width, int height, bool alpha)
    : width_(width),
      height_(height),
      alpha_(alpha),
      surface_(cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

platform::Picture Canvas::ToPicture() const {
  // Cairo may hold back drawing; the flush must come before the pixel data is read.
  cairo_surface_flush(surface_);
  platform::Picture picture;
  picture.Create(width_, height_, alpha_ ? 32 : 24, alpha_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    // Copies row by row because cairo's stride may be wider than width * 4.
    std::memcpy(picture.Row(y), data + static_cast<size_t>(y) * stride, static_cast<size_t>(width_) * 4);
    // Cairo leaves the top byte of RGB24 pixels undefined, so it is cleared.
    if (!alpha_) {
      uint32_t* row = picture.Row(y);
      for (int x = 0; x < width_; ++x) row[x] &= 0x00FFFFFFu;
    }
  }
  return picture;
}

void StrokeRound(cairo_t* cr, double width, bool keepPath) {
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (keepPath) cairo_stroke_preserve(cr);
  else cairo_stroke(cr);
}

}  // namespace forge
