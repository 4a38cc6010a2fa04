// The stage's interface pictures: the meter panel (empty and full), the score digits, the boss
// bar, the continue menu rows and the result panel. Dark translucent panels, thin cyan lines,
// gold highlights, white text.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tools/forge/pictures/stage/StageDraw.h"

namespace forge::stage {
namespace {

// ---------------------------------------------------------------- meter panel

// The HUD lays the panel out in bands: bombs y 0–14 (bar rows 5–10), laser y 14–36 (bar rows
// 14–20), hull y 36–H (bar from x 29); the bars end 4 px before the right edge and the pilot's
// face covers (4, 25)–(25, 46).
constexpr int kMeterW = 180, kMeterH = 50;
// With the panel 180 wide this is x 176. Every bar, slot and scale below is placed by counting
// back from here, so moving it shifts them all together.
constexpr int kBarEnd = kMeterW - 4;
// Widths in pixels, measured leftwards from kBarEnd: three bomb cells take x 74–176, the laser x
// 78–176 and the hull x 105–176. The slots, the ticks and the filled bars all use these values,
// which keeps the empty and the full picture in register.
constexpr int kBombCell = 34, kLaserLength = 98, kHullLength = 71;
constexpr double kHullTop = 39.5, kHullBottom = 46.5;

// Draws the whole panel with empty slots. ForgeMeters calls it for both pictures, so whatever
// changes here appears in the empty panel and, outside the cleared bar strips, in the full one
// too.
void MeterPanel(cairo_t* cr) {
  const double w = kMeterW, h = kMeterH;
  // Chamfered panel.
  Polygon(cr, {{0.5, 0.5}, {w - 0.5, 0.5}, {w - 0.5, h - 8.5}, {w - 8.5, h - 0.5}, {0.5, h - 0.5}});
  SetColour(cr, kPanel, 0.85);
  cairo_fill_preserve(cr);
  SetColour(cr, kPanelLine, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // HEXALITH crystal above the face.
  Hexagon(cr, 14.5, 12.5, 8);
  SetColour(cr, kPanelLine, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Hexagon(cr, 14.5, 12.5, 4.5);
  SetColour(cr, kGold);
  cairo_fill(cr);
  // Face window.
  cairo_rectangle(cr, 3.5, 24.5, 22, 22);
  // The window's edges lie on half pixels, so its one-pixel frame falls just outside the area the
  // face covers, (4, 25)–(25, 46), and stays visible round it.
  SetColour(cr, Hex(0x050814));
  cairo_fill_preserve(cr);
  SetColour(cr, kPanelLine, 0.8);
  cairo_stroke(cr);

  TextStyle label;
  label.font = "DejaVu Sans Condensed Bold 6.5";
  label.fill = kGold;
  label.letterSpacing = 0.6;
  Text(cr, "BOMB", 30, 1.5, Align::kLeft, label);
  Text(cr, "LASER", 30, 13.5, Align::kLeft, label);
  Text(cr, "HULL", 30, 37.5, Align::kLeft, label);

  // Empty slots: dark grooves with a faint frame.
  auto slot = [&](double x0, double y0, double x1, double y1) {
    // Half a pixel is added on each side so that the frame runs round the bar instead of over it.
    // For the laser rows 14–20 the line is centred on 13.5 and 20.5, and the filled bar later fits
    // inside it.
    cairo_rectangle(cr, x0 - 0.5, y0 - 0.5, x1 - x0 + 1, y1 - y0 + 1);
    SetColour(cr, Hex(0x03050E));
    cairo_fill_preserve(cr);
    SetColour(cr, kPanelLine, 0.45);
    cairo_stroke(cr);
  };
  // Each cell loses 2 px at both ends, which leaves 4 px between bombs: the slots are x 76–106,
  // 110–140 and 144–174. ForgeMeters repeats this sum for the filled bombs, so change both
  // together.
  for (int b = 0; b < 3; ++b) slot(kBarEnd - kBombCell * (3 - b) + 2, 5, kBarEnd - kBombCell * (2 - b) - 2, 10);
  slot(kBarEnd - kLaserLength, 14, kBarEnd, 20);
  slot(kBarEnd - kHullLength, kHullTop, kBarEnd, kHullBottom);
  // Scale ticks under the laser and the hull.
  for (int i = 0; i <= 10; ++i) {
    // Ten steps of 9.8 px do not land on whole pixels, so x is rounded and then moved to a pixel
    // centre to keep each tick one sharp column: i = 1 gives 87.8, then 88, then 88.5. Ticks 0, 5
    // and 10 are longer.
    const double x = kBarEnd - kLaserLength + kLaserLength * i / 10.0;
    cairo_move_to(cr, std::round(x) + 0.5, 21.5);
    cairo_line_to(cr, std::round(x) + 0.5, i % 5 == 0 ? 25 : 23.5);
  }
  for (int i = 0; i <= 4; ++i) {
    // Quarter marks, 17.75 px apart and rounded in the same way. They join the laser ticks in one
    // path, and the single stroke below draws both scales.
    const double x = kBarEnd - kHullLength + kHullLength * i / 4.0;
    cairo_move_to(cr, std::round(x) + 0.5, kHullBottom + 1);
    cairo_line_to(cr, std::round(x) + 0.5, kHullBottom + 2.5);
  }
  SetColour(cr, kPanelLine, 0.5);
  cairo_stroke(cr);
  TextStyle small;
  small.font = "DejaVu Sans Condensed Bold 5.5";
  small.fill = kPanelLine;
  small.fillAlpha = 0.8;
  Text(cr, "ENERGY", 30, 24, Align::kLeft, small);
}

// A bar with a light top edge, in the rows y0..y1.
void Bar(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb light, Rgb mid, Rgb dark) {
  // The gradient runs from y0 to y1 in the caller's coordinates, so the light edge stays at the
  // top whatever the bar's height. The fill uses up the path, so the caller must not have an
  // unfinished path of its own pending.
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(p, 0, light);
  AddStop(p, 0.4, mid);
  AddStop(p, 1, dark);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to a pattern that is set as source, so this releases only
  // the one taken at creation.
  cairo_pattern_destroy(p);
}

void ForgeMeters(PictureSink& sink) {
  Canvas empty(kMeterW, kMeterH, true);
  MeterPanel(empty.cr());
  Emit(sink, "meter_no.png", empty);

  // The full panel is drawn over the empty one, but only inside the bar rectangles; there it
  // holds nothing but the bars, so the panel underneath is not darkened twice.
  Canvas full(kMeterW, kMeterH, true);
  cairo_t* cr = full.cr();
  MeterPanel(cr);
  cairo_save(cr);
  // The clear operator erases whatever the fill covers, whatever the source colour. The save and
  // restore round it matter: if it stayed in force, the bars drawn next would erase as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  // The strips are wider than the bars themselves, so the parts of the labels and the hull ticks
  // that lie inside them go too; they show through from the empty panel beneath. Whole-pixel edges
  // keep the cut free of half-transparent borders.
  cairo_rectangle(cr, 0, 5, kBarEnd, 5);
  cairo_rectangle(cr, 0, 14, kBarEnd, 6);
  cairo_rectangle(cr, 29, 36, kBarEnd - 29, kMeterH - 36);
  cairo_fill(cr);
  cairo_restore(cr);
  for (int b = 0; b < 3; ++b) {
    // The same sum as for the empty slots, so the middle bomb again fills x 110–140.
    const double x0 = kBarEnd - kBombCell * (3 - b) + 2, x1 = kBarEnd - kBombCell * (2 - b) - 2;
    Bar(cr, x0, 5, x1, 10, Hex(0xFFF4C0), kGold, Hex(0xB87A10));
  }
  Bar(cr, kBarEnd - kLaserLength, 14, kBarEnd, 20, Hex(0xF0FFFF), kCyan, Hex(0x1780B0));
  // Thin dividers every 7 px split the 98 px laser bar into 14 equal segments. Thirteen lines are
  // enough, at x 85 to 169, because the bar's ends close the first and last segment.
  for (int i = 1; i < 14; ++i) {
    cairo_rectangle(cr, kBarEnd - kLaserLength + 7 * i, 14, 1, 6);
  }
  SetColour(cr, Hex(0x0A3A5A), 0.45);
  cairo_fill(cr);
  // The hull's limits lie on half pixels, so the bar is widened by half a pixel each way to fill
  // whole rows, y 39–47, without blurred edges.
  Bar(cr, kBarEnd - kHullLength, kHullTop - 0.5, kBarEnd, kHullBottom + 0.5, Hex(0xC8FFD0), Hex(0x3ADB6E),
      Hex(0x16804A));
  Emit(sink, "meter.png", full);
}

// ---------------------------------------------------------------- score digits

// The HUD shrinks each 25×50 digit to 15×30 by picking columns and rows, so each digit is
// drawn at the size it is seen and then spread over the pixels that the shrink will pick.
void ForgeDigits(PictureSink& sink) {
  constexpr int kSmallW = 15, kSmallH = 30, kW = 25, kH = 50;
  Canvas digits(10 * kW, kH, true);
  // Cairo requires a flush before the pixels are touched directly, and the matching mark_dirty
  // after the last write.
  cairo_surface_flush(digits.surface());
  unsigned char* out = cairo_image_surface_get_data(digits.surface());
  const int outStride = cairo_image_surface_get_stride(digits.surface());
  // Which small pixel each big column/row carries.
  auto owners = [](int small, int big) {
    // Minus one marks the big pixels that no small pixel lands on. The first loop puts small pixel
    // i at i * big / small, rounded down, and the second fills each gap from its left neighbour.
    // For 15 to 25 the map starts 0, 1, 1, 2, 2, 3, 4, 4, 5. It needs small to be no larger than
    // big, or entries would overwrite each other.
    std::vector<int> map(big, -1);
    for (int i = 0; i < small; ++i) map[i * big / small] = i;
    // Starting at 1 is sound because small pixel 0 always lands on index 0, so there is always a
    // filled neighbour to copy.
    for (int s = 1; s < big; ++s)
      if (map[s] < 0) map[s] = map[s - 1];
    return map;
  };
  const auto ownerX = owners(kSmallW, kW), ownerY = owners(kSmallH, kH);
  for (int d = 0; d < 10; ++d) {
    Canvas small(kSmallW, kSmallH, true);
    cairo_t* cr = small.cr();
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // The font size hardly matters for the result, since the glyph's outline is scaled to the cell
    // from its measured ink box.
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Bold 40");
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    const std::string text = std::to_string(d);
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle ink;
    // The ink box is measured, not the logical one, so that the font's line spacing and side
    // bearings do not shift or shrink the digit. Pango reports it in units of 1/PANGO_SCALE.
    pango_layout_get_extents(layout, &ink, nullptr);
    const double iw = ink.width / static_cast<double>(PANGO_SCALE), ih = ink.height / static_cast<double>(PANGO_SCALE);
    const double ix = ink.x / static_cast<double>(PANGO_SCALE), iy = ink.y / static_cast<double>(PANGO_SCALE);
    // Tall digits filling the cell, every one the same height; narrow ones stay narrow.
    const double sy = 24.0 / ih, sx = std::min(10.5 / iw, sy * 0.8);
    // Subtracting the scaled ink offset puts the middle of the ink at x 7.5 and its top at y 3, so
    // the digit spans y 3–27.
    cairo_translate(cr, 7.5 - sx * (ix + iw / 2), 3 - sy * iy);
    cairo_scale(cr, sx, sy);
    pango_cairo_layout_path(cr, layout);
    // The path already holds its final shape, so resetting the matrix leaves it alone. It lets the
    // line widths and the gradient below be given in plain pixels, where the uneven scale would
    // have made strokes thicker one way than the other.
    cairo_identity_matrix(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Drawn from widest to narrowest: the dark stroke reaches 2.1 px beyond the outline, the cyan
    // one 1.1 px, and the fill covers the inner halves of both. At full size the dark rim spans
    // about x 0.15–14.85 and y 0.9–29.1, so it just fits the 15×30 canvas; wider strokes would be
    // cut off.
    SetColour(cr, kInk, 0.9);
    cairo_set_line_width(cr, 4.2);
    cairo_stroke_preserve(cr);
    SetColour(cr, kCyan);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 3, 0, 27);
    AddStop(p, 0, kWhite);
    AddStop(p, 0.6, kWhite);
    AddStop(p, 1, Hex(0xC8F2FF));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    g_object_unref(layout);
    cairo_surface_flush(small.surface());
    const unsigned char* in = cairo_image_surface_get_data(small.surface());
    const int inStride = cairo_image_surface_get_stride(small.surface());
    // Whole four-byte pixels are copied without blending, which works because both canvases are
    // created with the same setting. Each surface needs its own stride, as cairo may pad rows. For
    // digit 3, x = 4 writes column 79 from small column 2.
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        std::memcpy(out + y * outStride + (d * kW + x) * 4, in + ownerY[y] * inStride + ownerX[x] * 4, 4);
  }
  // Tells cairo that the pixels were changed behind its back, so that later use of the surface
  // sees them.
  cairo_surface_mark_dirty(digits.surface());
  Emit(sink, "score.png", digits);
}

// ---------------------------------------------------------------- boss bar

void BossRow(cairo_t* cr, bool full) {
  const double w = 480, h = 13;
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 2);
  if (full) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    AddStop(p, 0, Hex(0xB01216));
    AddStop(p, 0.55, Hex(0xE0401C));
    AddStop(p, 1, Hex(0xFF9A2A));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_rectangle(cr, 0, 1, w, 3);
    SetColour(cr, Hex(0xFFE0A0), 0.22);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 9, w, 4);
    SetColour(cr, kInk, 0.25);
    cairo_fill(cr);
    // The segment lines start at x 60, clear of the tag that ends at 44, and run every 24 px to x
    // 468. They are collected in one path and filled together.
    for (int x = 60; x < w; x += 24) {
      cairo_rectangle(cr, x, 1, 1, h - 2);
    }
    SetColour(cr, kInk, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
  } else {
    SetColour(cr, Hex(0x140C14), 0.92);
    cairo_fill_preserve(cr);
  }
  SetColour(cr, full ? Hex(0xFFC070) : Hex(0x5A2430), 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The tag at the left.
  Polygon(cr, {{1, 1}, {44, 1}, {38, h - 1}, {1, h - 1}});
  // The tag is painted after the bar, so it covers the bar's left end in both rows, with a slanted
  // right edge from x 44 at the top to x 38 at the bottom.
  SetColour(cr, full ? Hex(0x2A0608) : Hex(0x0A0608), 0.9);
  cairo_fill(cr);
  TextStyle tag;
  tag.font = "DejaVu Sans Condensed Bold 7";
  tag.fill = full ? kAmber : Hex(0x7A3038);
  tag.letterSpacing = 1.2;
  Text(cr, "BOSS", 6, 0.5, Align::kLeft, tag);
}

// One sheet with two 13 px rows, the full bar above the empty one. BossRow works in its cell's own
// coordinates, so its height and the cell height here must stay equal.
void ForgeBossMeter(PictureSink& sink) {
  Canvas canvas(480, 26, true);
  InCell(canvas.cr(), 0, 0, 480, 13, [&] { BossRow(canvas.cr(), true); });
  InCell(canvas.cr(), 0, 13, 480, 13, [&] { BossRow(canvas.cr(), false); });
  Emit(sink, "enemy_meter.png", canvas);
}

// ---------------------------------------------------------------- continue menu

void MenuRow(cairo_t* cr, const char* title, const char* subtitle, bool selected) {
  // The size of one row; ForgeMenu's cells and its 250×100 canvas rely on it. The title and
  // subtitle are centred 8 px right of the middle, at x 133, which leaves room for the cursor at x
  // 18–30.
  const double w = 250, h = 50;
  Polygon(cr, {{10.5, 3.5}, {w - 0.5, 3.5}, {w - 10.5, h - 3.5}, {0.5, h - 3.5}});
  if (selected) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 3, 0, h - 3);
    AddStop(p, 0, Hex(0x24407A), 0.92);
    AddStop(p, 0.5, kPanel, 0.92);
    AddStop(p, 1, Hex(0x0A1024), 0.92);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, kGold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Cyan shine along the top edge and a gold cursor.
    cairo_move_to(cr, 14, 6);
    cairo_line_to(cr, w - 6, 6);
    SetColour(cr, kPanelLine, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Polygon(cr, {{18, 17}, {30, 25}, {18, 33}});
    SetColour(cr, kGold);
    // The path is kept for the Outline call that follows.
    cairo_fill_preserve(cr);
    Outline(cr, 1);
  } else {
    SetColour(cr, kPanel, 0.75);
    cairo_fill_preserve(cr);
    SetColour(cr, kPanelLine, 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  TextStyle big;
  big.font = "DejaVu Sans Bold 17";
  big.letterSpacing = 3;
  big.fill = selected ? kWhite : Hex(0xB4BED0);
  big.outline = selected ? 3 : 2;
  big.outlineColour = selected ? Hex(0x0A2A50) : kInk;
  if (selected) {
    // A soft cyan glow behind the words.
    TextStyle glow = big;
    // The glow is a copy of the title's style, so its letters fall exactly where the title's do.
    // Only a wide, faint outline is drawn, and it must come before the sharp title to lie behind
    // it.
    glow.fillAlpha = 0;
    glow.outline = 7;
    glow.outlineColour = kCyan;
    glow.outlineAlpha = 0.25;
    Text(cr, title, w / 2 + 8, 4, Align::kCenter, glow);
  }
  Text(cr, title, w / 2 + 8, 4, Align::kCenter, big);
  TextStyle sub;
  sub.font = "IPAGothic 9";
  sub.fill = selected ? kGold : kFog;
  sub.outline = 2;
  sub.letterSpacing = 2;
  Text(cr, subtitle, w / 2 + 8, 30, Align::kCenter, sub);
}

// Both menu pictures have the same layout: the unselected row on top and the selected one 50 px
// below.
void ForgeMenu(PictureSink& sink, const char* name, const char* title, const char* subtitle) {
  Canvas canvas(250, 100, true);
  InCell(canvas.cr(), 0, 0, 250, 50, [&] { MenuRow(canvas.cr(), title, subtitle, false); });
  InCell(canvas.cr(), 0, 50, 250, 50, [&] { MenuRow(canvas.cr(), title, subtitle, true); });
  Emit(sink, name, canvas);
}

// ---------------------------------------------------------------- result panel

// The game writes the numbers right-aligned into x 100–334 of these rows (white text), so
// those stretches stay dark; the labels sit to their left.
struct PanelLine {
  // The row's limits in panel pixels. The field's box, the label and the rank's medal are all
  // placed from these two values.
  double top, bottom;
  const char* label;
};
// The rows are unevenly spaced, with tops 34, 31, 36 and 33 px apart, and the third is 22 px high
// instead of 20, so they are listed one by one and not computed from a fixed step.
constexpr PanelLine kRanks[5] = {{50, 70, "1ST"}, {84, 104, "2ND"}, {115, 137, "3RD"}, {151, 171, "4TH"}, {184, 204, "5TH"}};
constexpr PanelLine kTally[3] = {{253, 268, "SCORE"}, {270, 285, "POINT"}, {287, 302, "TOTAL"}};

void ForgeResultPanel(PictureSink& sink) {
  const double w = 350, h = 326;
  Canvas canvas(350, 326, true);
  cairo_t* cr = canvas.cr();
  Polygon(cr, {{12.5, 0.5}, {w - 0.5, 0.5}, {w - 0.5, h - 12.5}, {w - 12.5, h - 0.5}, {0.5, h - 0.5}, {0.5, 12.5}});
  {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(p, 0, Hex(0x18254A), 0.9);
    AddStop(p, 0.2, kPanel, 0.88);
    AddStop(p, 1, Hex(0x080C1C), 0.9);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
  }
  SetColour(cr, kPanelLine);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Polygon(cr, {{15.5, 4.5}, {w - 4.5, 4.5}, {w - 4.5, h - 15.5}, {w - 15.5, h - 4.5}, {4.5, h - 4.5}, {4.5, 15.5}});
  SetColour(cr, kPanelLine, 0.25);
  cairo_stroke(cr);
  // Gold corner marks.
  cairo_set_line_width(cr, 2);
  SetColour(cr, kGold);
  // The two marks trace the cut corners at top left and bottom right. The second is the first
  // turned half round the panel's centre, each point (x, y) becoming (w - x, h - y), so edit them
  // as a pair.
  cairo_move_to(cr, 1, 26);
  cairo_line_to(cr, 1, 12.5);
  cairo_line_to(cr, 12.5, 1);
  cairo_line_to(cr, 40, 1);
  cairo_move_to(cr, w - 1, h - 26);
  cairo_line_to(cr, w - 1, h - 12.5);
  cairo_line_to(cr, w - 12.5, h - 1);
  cairo_line_to(cr, w - 40, h - 1);
  cairo_stroke(cr);

  // Heading.
  TextStyle heading;
  heading.font = "DejaVu Sans Bold 19";
  heading.fill = kGold;
  heading.outline = 3;
  heading.letterSpacing = 5;
  Text(cr, "RESULT", 22, 9, Align::kLeft, heading);
  TextStyle headingJp;
  headingJp.font = "IPAGothic 10";
  headingJp.fill = kPanelLine;
  headingJp.letterSpacing = 2;
  Text(cr, "戦果報告 ・ STAGE 1", w - 16, 18, Align::kRight, headingJp);
  cairo_move_to(cr, 16, 42.5);
  cairo_line_to(cr, w - 16, 42.5);
  SetColour(cr, kGold, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  auto field = [&](const PanelLine& line, double pad) {
    // The box spans x 96.5–338.5, a few pixels beyond the numbers' 100–334 on both sides. The pad
    // is chosen per table: the tally rows are only 2 px apart, so 0.5 leaves 1 px between boxes,
    // whereas the ranks' 2 would make them overlap.
    RoundedRect(cr, 96.5, line.top - pad - 0.5, 242, line.bottom - line.top + 2 * pad, 2);
    SetColour(cr, Hex(0x03060F), 0.75);
    cairo_fill_preserve(cr);
    SetColour(cr, kPanelLine, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  };
  const Rgb medal[5] = {kGold, Hex(0xD8E0EA), Hex(0xE0996A), kSteelLight, kSteelLight};
  for (int i = 0; i < 5; ++i) {
    const PanelLine& line = kRanks[i];
    field(line, 2);
    // The medal and both texts are placed from the row's middle, y 60 for the first rank, so they
    // follow the table if a row moves.
    Hexagon(cr, 24, (line.top + line.bottom) / 2, 7);
    SetColour(cr, medal[i], 0.9);
    cairo_fill(cr);
    TextStyle num;
    num.font = "DejaVu Sans Bold 8";
    num.fill = kPanel;
    Text(cr, std::to_string(i + 1), 24, (line.top + line.bottom) / 2 - 6.5, Align::kCenter, num);
    TextStyle label;
    label.font = "DejaVu Sans Bold 12";
    label.fill = i == 0 ? kGold : kWhite;
    label.outline = 2.5;
    label.letterSpacing = 1.5;
    Text(cr, line.label, 88, (line.top + line.bottom) / 2 - 9.5, Align::kRight, label);
  }

  // This flight's tally.
  cairo_move_to(cr, 16, 226.5);
  cairo_line_to(cr, w - 16, 226.5);
  SetColour(cr, kGold, 0.7);
  cairo_stroke(cr);
  TextStyle sub;
  sub.font = "DejaVu Sans Bold 8";
  sub.fill = kPanelLine;
  sub.letterSpacing = 3;
  Text(cr, "THIS FLIGHT", 22, 232, Align::kLeft, sub);
  TextStyle subJp = sub;
  subJp.font = "IPAGothic 9";
  subJp.letterSpacing = 1;
  Text(cr, "得点 → ポイント", w - 16, 231, Align::kRight, subJp);
  for (const PanelLine& line : kTally) {
    field(line, 0.5);
    TextStyle label;
    label.font = "DejaVu Sans Bold 10";
    // The first letter picks out TOTAL as the gold row; another tally label beginning with T would
    // turn gold as well.
    label.fill = line.label[0] == 'T' ? kGold : kWhite;
    label.outline = 2.5;
    label.letterSpacing = 1.5;
    Text(cr, line.label, 88, (line.top + line.bottom) / 2 - 8, Align::kRight, label);
  }
  Emit(sink, "score_frame.png", canvas);
}

}  // namespace

// Each step draws on canvases of its own and shares only the sink, so the order decides nothing
// but the order in which the pictures are emitted.
void ForgeHud(PictureSink& sink) {
  ForgeMeters(sink);
  ForgeDigits(sink);
  ForgeBossMeter(sink);
  ForgeMenu(sink, "continue.png", "CONTINUE", "コンティニュー");
  ForgeMenu(sink, "gameover.png", "GIVE UP", "あきらめる");
  ForgeResultPanel(sink);
}

}  // namespace forge::stage
