// The launcher's banner and the program icons. These ship as plain PNG files beside the
// programs, not scrambled, since the desktop and the launcher read them directly.
#include <algorithm>
#include <string>

#include "tools/forge/pictures/screens/ScreenDraw.h"
#include "tools/forge/pictures/screens/ScreenFamilies.h"

namespace forge::screens {
namespace {

// Paints back to front: seascape, contrail and craft, then the veil, the lettering and the frame.
// Later steps cover earlier ones, so the order matters.
void ForgeBanner(PictureSink& sink) {
  Canvas canvas(200, 250, false);
  cairo_t* cr = canvas.cr();
  DuskSeascape(cr, 200, 250, 178, 52, 0xBA77u);
  Contrail(cr, 20, 210, 92, 148, 3.5, 0.6);
  DrawKestrel(cr, 118, 126, 140, -0.42, 0.9, 0xFF9A50, 0.55);
  // The logo over a dark veil at the top.
  cairo_pattern_t* veil = cairo_pattern_create_linear(0, 0, 0, 80);
  AddStop(veil, 0, 0x050818, 0.8);
  AddStop(veil, 1, 0x050818, 0);
  cairo_set_source(cr, veil);
  cairo_rectangle(cr, 0, 0, 200, 80);
  cairo_fill(cr);
  // The context holds its own reference to the source pattern, so dropping this one here is fine.
  cairo_pattern_destroy(veil);
  cairo_pattern_t* metal = cairo_pattern_create_linear(0, 16, 0, 42);
  AddStop(metal, 0, 0xFFFFFF);
  AddStop(metal, 0.5, 0x9FB4D4);
  AddStop(metal, 1, 0xF0F6FF);
  LetteringLook logo;
  // The look holds a bare pointer, so metal may be destroyed only after the lettering is drawn.
  logo.fill = metal;
  logo.weight = 0.2;
  logo.outlineWidth = 1.5;
  logo.glow = kCanopyCyan;
  logo.glowAlpha = 0.35;
  logo.glowWidth = 8;
  DrawLetteringCentred(cr, "KESTRAN", 100, 16, 26, 3, logo, 0.14);
  cairo_pattern_destroy(metal);
  LetteringLook sub;
  sub.fillRgb = kGold;
  sub.outlineWidth = 1;
  DrawLetteringCentred(cr, "THE LAST INTERCEPTOR", 100, 50, 6, 2, sub);
  LetteringLook maker;
  maker.fillRgb = 0xB8C6DC;
  maker.outlineWidth = 1;
  DrawLetteringCentred(cr, "HEXALITH", 100, 234, 7, 3, maker);
  // A one-pixel line centred on half coordinates fills whole pixels along the edge instead of
  // blurring over two.
  cairo_rectangle(cr, 0.5, 0.5, 199, 249);
  SetHex(cr, kBorderCyan, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Emit(sink, "banner.png", canvas, false);
}

// The Kestrel seen from above on a navy roundel; the launcher's icon adds a play mark.
void ForgeIcon(PictureSink& sink, int size, bool launcher) {
  Canvas canvas(size, size, true);
  cairo_t* cr = canvas.cr();
  // Sizes follow from the icon's side: at 48 the centre is 24 and the disc radius 22.56.
  const double s = size, c = s / 2, r = s * 0.47;
  // At least one pixel: 16 / 22 would give a ring of 0.73.
  const double ring = std::max(1.0, s / 22.0);
  cairo_arc(cr, c, c, r, 0, 2 * kPi);
  // The inner circle sits up and left of the centre, which puts the highlight there.
  cairo_pattern_t* disc = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.3, r * 0.1, c, c, r);
  AddStop(disc, 0, 0x3A64A0);
  AddStop(disc, 0.6, 0x1A2C5C);
  AddStop(disc, 1, kNightNavy);
  cairo_set_source(cr, disc);
  cairo_fill(cr);
  cairo_pattern_destroy(disc);
  // Half the ring's width is taken off so that the stroke's outer edge falls on the disc's edge.
  // The arc is made anew because the fill used up the path.
  cairo_arc(cr, c, c, r - ring / 2, 0, 2 * kPi);
  SetHex(cr, kBorderCyan);
  cairo_set_line_width(cr, ring);
  cairo_stroke(cr);
  if (size >= 48) {  // an outer dark rim keeps the disc apart from light desktops
    // This stroke runs from r to r + 0.6 * ring; at 48 that ends at about 23.9, just inside the 24
    // available.
    cairo_arc(cr, c, c, r + ring * 0.3, 0, 2 * kPi);
    SetHex(cr, kOutline, 0.9);
    cairo_set_line_width(cr, ring * 0.6);
    cairo_stroke(cr);
  }
  // The smallest icon gets a relatively larger craft, 5.76 instead of 5.28 at 16 pixels.
  const double craft = s * (size <= 16 ? 0.36 : 0.33);
  const double angle = kPi / 4;
  if (size >= 32) {
    // Thruster glow behind the tail (the tail points down-left).
    Glow(cr, c - craft * 0.72, c + craft * 0.72, craft * 0.45, kDuskOrange, 0.9);
  }
  KestrelTopPath(cr, c, c, craft, angle);
  cairo_pattern_t* hull = cairo_pattern_create_linear(c - craft, c - craft, c + craft, c + craft);
  AddStop(hull, 0, 0xFFFFFF);
  AddStop(hull, 1, 0xAEBBD0);
  cairo_set_source(cr, hull);
  // The path is kept for the outline below, or dropped in the other branch.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(hull);
  if (size >= 32) {
    SetHex(cr, kOutline);
    StrokeRound(cr, std::max(1.0, s / 64.0));
    // Cyan canopy near the nose.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, angle);
    cairo_scale(cr, craft, craft);
    // Cairo fixes path points with the transform in force when they are added. The unit circle
    // thus becomes a narrow ellipse 0.52 craft lengths ahead of the centre, and stays so after
    // both restores, when it is filled.
    cairo_save(cr);
    cairo_translate(cr, 0, -0.52);
    cairo_scale(cr, 0.06, 0.16);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_restore(cr);
    SetHex(cr, kCanopyCyan);
    cairo_fill(cr);
  } else {
    // Clears the hull path left by the preserving fill, so it cannot join a later shape.
    cairo_new_path(cr);
  }
  if (launcher) {
    // The mark's box sits in the lower right with a 2 percent margin: at 48 it is 17.28 wide and
    // starts at 29.76.
    const double t = s * 0.36, x = s - t - s * 0.02, y = s - t - s * 0.02;
    cairo_move_to(cr, x + t * 0.2, y);
    cairo_line_to(cr, x + t, y + t / 2);
    cairo_line_to(cr, x + t * 0.2, y + t);
    cairo_close_path(cr);
    SetHex(cr, kOutline);
    // The outline goes first with the path kept; the fill then covers its inner half.
    StrokeRound(cr, std::max(1.5, s / 20.0), true);
    cairo_pattern_t* play = cairo_pattern_create_linear(0, y, 0, y + t);
    AddStop(play, 0, 0xFFE08A);
    AddStop(play, 1, kDuskOrange);
    cairo_set_source(cr, play);
    cairo_fill(cr);
    cairo_pattern_destroy(play);
  }
  // Gives names such as icons/kestran-48.png and icons/kestran-launcher-48.png.
  const std::string name = std::string("icons/kestran-") + (launcher ? "launcher-" : "") + std::to_string(size) + ".png";
  Emit(sink, name, canvas, false);
}

}  // namespace

void ForgeIconsAndBanner(PictureSink& sink) {
  ForgeBanner(sink);
  // Sizes from 32 up get the glow, outline and canopy; 16 stays a plain silhouette on its disc.
  for (int size : {16, 32, 48, 256}) ForgeIcon(sink, size, false);
  for (int size : {48, 256}) ForgeIcon(sink, size, true);
}

}  // namespace forge::screens
