/*
 * Draws both picture families into memory, then lays them out on a labelled contact sheet and
 * saves it as one PNG. CollectSink gathers the pictures first because the sheet's height depends
 * on how many there are; SurfaceOf then lends each one to cairo for painting.
 */
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/forge/Forge.h"
#include "tools/forge/pictures/Canvas.h"

namespace {

struct Entry {
  std::string name;
  platform::Picture picture;
};

class CollectSink final : public forge::PictureSink {
 public:
  // Arrival order is kept and becomes the order on the sheet. The scrambled flag has no effect
  // here.
  void Add(const std::string& name, const platform::Picture& picture, bool) override {
    entries.push_back({name, picture});
  }
  std::vector<Entry> entries;
};

// Wraps the picture's own pixels without copying, so the surface must be destroyed before the
// picture goes away. The const_cast is there for cairo's signature; the sheet uses the surface
// just as a source.
cairo_surface_t* SurfaceOf(const platform::Picture& p) {
  cairo_format_t format = p.HasAlpha() ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
  return cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(p.Data())), format, p.Width(), p.Height(),
      p.Width() * 4);
}

}  // namespace

// Lays every picture out on one sheet (scaled down to fit a cell when large), on a
// checkerboard so transparency shows, each with its name and size.
int ForgeSheet(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestran-forge sheet ASSETS_DIR OUT.png\n");
    return 2;
  }
  CollectSink sink;
  forge::ForgeStagePictures(argv[0], sink);
  forge::ForgeScreenPictures(argv[0], sink);
  const int cell = 320, label = 22, columns = 6;
  // Rounds up, so 13 pictures need (13 + 5) / 6 = 3 rows.
  const int rows = (static_cast<int>(sink.entries.size()) + columns - 1) / columns;
  // At least one row keeps the canvas from having zero height when there are no pictures.
  forge::Canvas sheet(columns * cell, std::max(rows, 1) * (cell + label), false);
  cairo_t* cr = sheet.cr();
  cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
  cairo_paint(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("IPAGothic 11");
  pango_layout_set_font_description(layout, font);
  for (size_t i = 0; i < sink.entries.size(); ++i) {
    const Entry& e = sink.entries[i];
    const double x0 = static_cast<double>(i % columns) * cell, y0 = static_cast<double>(i / columns) * (cell + label);
    for (int cy = 0; cy < cell; cy += 16)
      for (int cx = 0; cx < cell; cx += 16) {
        // Neighbouring 16-pixel squares differ by one in this sum, so odd and even alternate both
        // ways.
        double shade = ((cx + cy) / 16) % 2 ? 0.55 : 0.45;
        cairo_set_source_rgb(cr, shade, shade, shade);
        cairo_rectangle(cr, x0 + cx, y0 + cy, 16, 16);
        cairo_fill(cr);
      }
    // The tighter side decides, and 1.0 caps it so small pictures are not enlarged: 640x480 gives
    // min(0.5, 0.67) = 0.5.
    const double scale = std::min(1.0, std::min(static_cast<double>(cell) / e.picture.Width(),
                                                static_cast<double>(cell) / e.picture.Height()));
    cairo_surface_t* s = SurfaceOf(e.picture);
    // Save and restore confine the shift and scale to this picture; otherwise they would pile up
    // from cell to cell and distort the labels.
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
    std::string text = e.name + "  " + std::to_string(e.picture.Width()) + "x" + std::to_string(e.picture.Height()) +
                       (e.picture.HasAlpha() ? " a" : "");
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The label goes in the 22-pixel strip under the cell, clear of the picture.
    cairo_move_to(cr, x0 + 4, y0 + cell + 2);
    pango_cairo_show_layout(cr, layout);
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  platform::Picture picture = sheet.ToPicture();
  if (!platform::SavePng(argv[1], picture)) {
    std::fprintf(stderr, "kestran-forge: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("kestran-forge: sheet of %zu pictures\n", sink.entries.size());
  return 0;
}
