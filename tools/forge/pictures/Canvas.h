#pragma once
#include <cairo.h>

#include <functional>
#include <string>

#include "platform/picture/Picture.h"

namespace forge {

// A cairo drawing surface that becomes a game picture. Cairo's ARGB32 is premultiplied
// 0xAARRGGBB, exactly how the game stores pictures with alpha, so the pixels move over
// unchanged; opaque canvases become 24-bit pictures.
class Canvas {
 public:
  Canvas(int width, int height, bool alpha);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  platform::Picture ToPicture() const;

 private:
  int width_;
  int height_;
  bool alpha_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Strokes the current path `width` wide with round joins; `keepPath` keeps it for a fill
// drawn over the stroke (outlined lettering and shapes).
void StrokeRound(cairo_t* cr, double width, bool keepPath = false);

// Receives each finished picture. `scrambled` pictures go to pict/ through the data tool;
// plain ones (the launcher's banner, the icons) are shipped as they are. `name` is a file
// name, possibly with a folder ("icons/kestran-48.png").
class PictureSink {
 public:
  virtual ~PictureSink() = default;
  virtual void Add(const std::string& name, const platform::Picture& picture, bool scrambled = true) = 0;
};

// The two families of pictures, drawn in one look.
void ForgeStagePictures(const std::string& assetsDir, PictureSink& sink);   // craft, shots, effects, HUD, stage
void ForgeScreenPictures(const std::string& assetsDir, PictureSink& sink);  // logo, title, story, shop, icons

}  // namespace forge
