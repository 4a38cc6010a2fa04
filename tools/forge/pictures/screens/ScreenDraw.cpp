/*
 * Builds picture parts from cairo paths, gradients and strokes: skies, clouds, outlined text,
 * stroked lettering, an aircraft and panels. Colours go in as 0xRRGGBB through SetHex and AddStop,
 * and larger routines are composed of smaller ones, as DuskSeascape is of VerticalGradient, Stars,
 * Glow and CloudBank. Path builders such as ChamferRect and LetteringPath leave their path for the
 * caller to fill or stroke. Small painters such as Glow and Stars leave the context's source
 * changed, while the larger ones wrap their work in save and restore. Random scatter draws from an
 * Rng passed by reference, so the order of calls is part of the result. A finished canvas leaves
 * through Emit.
 */
#include "tools/forge/pictures/screens/ScreenDraw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace forge::screens {

void SetHex(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

void AddStop(cairo_pattern_t* pattern, double offset, uint32_t rgb, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                    (rgb & 0xFF) / 255.0, alpha);
}

// Interpolates red, green and blue separately and rounds to nearest; t outside 0..1 is clamped.
// Halfway from 0x000000 to 0xFFFFFF each channel is 127.5, which rounds to 128 and gives 0x808080.
// Bits above the low 24 are dropped.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  auto channel = [&](int shift) {
    double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    return static_cast<uint32_t>(std::lround(ca + (cb - ca) * std::clamp(t, 0.0, 1.0))) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

// Only the four corner arcs are given; cairo joins each arc to the previous point with a straight
// line, which makes the sides. The new sub-path stops the first arc from being joined to an older
// current point. Keep r at or below half the shorter side, or the arcs overlap.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Starts its own sub-path and only adds to the path. c is the length cut from both sides of a
// corner, so w and h should be at least 2 * c; c = 0 gives a plain rectangle.
void ChamferRect(cairo_t* cr, double x, double y, double w, double h, double c) {
  cairo_move_to(cr, x + c, y);
  cairo_line_to(cr, x + w - c, y);
  cairo_line_to(cr, x + w, y + c);
  cairo_line_to(cr, x + w, y + h - c);
  cairo_line_to(cr, x + w - c, y + h);
  cairo_line_to(cr, x + c, y + h);
  cairo_line_to(cr, x, y + h - c);
  cairo_line_to(cr, x, y + c);
  cairo_close_path(cr);
}

// Corners lie on a circle of radius r. With rotation 0 the first one points right and the top and
// bottom edges are level; with y growing downwards, a positive rotation turns clockwise.
void Hexagon(cairo_t* cr, double cx, double cy, double r, double rotation) {
  for (int i = 0; i < 6; ++i) {
    double a = rotation + i * kPi / 3;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// Paints the whole clip, not just y0 to y1: a cairo gradient continues its end colours past its
// ends. Callers that want a band must clip first.
void VerticalGradient(cairo_t* cr, double y0, double y1, std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  for (const Stop& s : stops) AddStop(p, s.offset, s.rgb, s.alpha);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

void Glow(cairo_t* cr, double cx, double cy, double r, uint32_t rgb, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  AddStop(p, 0, rgb, alpha);
  // This stop sits below the straight line from alpha to 0, which would be 0.65 of alpha here, so
  // the light drops quickly near the centre and leaves a wide faint skirt.
  AddStop(p, 0.35, rgb, alpha * 0.45);
  AddStop(p, 1, rgb, 0);
  cairo_set_source(cr, p);
  // The arc would be joined by a line to a leftover current point, so Glow expects an empty path.
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Stars(cairo_t* cr, Rng& rng, double w, double maxY, int count, double alpha) {
  for (int i = 0; i < count; ++i) {
    double x = rng.Range(0, w), y = rng.Range(0, maxY);
    double fade = 1.0 - y / maxY;  // fewer and dimmer towards the horizon
    // This one draw sets brightness, tint, size and cross together, so a bright star is also a
    // large one. b = 0.5 gives a bluish dot of radius 0.55, b = 0.97 a warm one of radius 1.2 with
    // a cross. Each star takes exactly three draws, in the order x, y, b.
    double b = rng.Uniform();
    double a = alpha * fade * (0.3 + 0.7 * b);
    SetHex(cr, b > 0.8 ? 0xFFF4E0 : 0xD8E4FF, a);
    double r = b > 0.93 ? 1.2 : (b > 0.6 ? 0.8 : 0.55);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    if (b > 0.96) {
      SetHex(cr, 0xFFFFFF, a * 0.5);
      cairo_set_line_width(cr, 0.6);
      cairo_move_to(cr, x - 3.5, y);
      cairo_line_to(cr, x + 3.5, y);
      cairo_move_to(cr, x, y - 3.5);
      cairo_line_to(cr, x, y + 3.5);
      cairo_stroke(cr);
    }
  }
}

void CloudBank(cairo_t* cr, Rng& rng, double x0, double x1, double y, double height, int puffs, uint32_t rgb,
               double alpha) {
  for (int i = 0; i < puffs; ++i) {
    double cx = rng.Range(x0, x1), cy = y + rng.Range(-0.5, 0.5) * height;
    double rx = rng.Range(0.8, 2.2) * height, ry = rng.Range(0.35, 0.6) * height;
    // The puff is drawn as a unit circle under a scale, so the radial fade becomes an ellipse
    // along with the outline. Save and restore inside the loop keep the scales from multiplying
    // from puff to puff. height must be above zero, as a zero scale puts the cairo context in an
    // error state.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    AddStop(p, 0, rgb, alpha);
    AddStop(p, 0.6, rgb, alpha * 0.5);
    AddStop(p, 1, rgb, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
}

namespace {

// The caller owns the returned layout and must release it with g_object_unref. The font
// description can be freed here because the layout keeps its own copy. Spacing is converted to
// pango units, PANGO_SCALE to a pixel, and applies between the lines of a text with line breaks.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const std::string& font, double lineSpacing) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string(font.c_str());
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  if (lineSpacing > 0) pango_layout_set_spacing(layout, static_cast<int>(lineSpacing * PANGO_SCALE));
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}

}  // namespace

// Measures the logical box, that is the advance of the text and not its ink, so outline and shadow
// are not counted. DrawText aligns by the same box, so the two agree.
double TextWidth(cairo_t* cr, const std::string& text, const std::string& font) {
  PangoLayout* layout = MakeLayout(cr, text, font, 0);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return logical.width / static_cast<double>(PANGO_SCALE);
}

double DrawText(cairo_t* cr, const std::string& text, const std::string& font, double x, double y, Align align,
                const TextLook& look, double lineSpacing) {
  PangoLayout* layout = MakeLayout(cr, text, font, lineSpacing);
  // Pango's alignment places shorter lines within the block, while left below places the block
  // itself around x. Both are needed for text of several lines. A centred block 200 wide at x =
  // 320 starts at 220.
  pango_layout_set_alignment(layout, align == Align::kCentre  ? PANGO_ALIGN_CENTER
                                     : align == Align::kRight ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_LEFT);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double w = logical.width / static_cast<double>(PANGO_SCALE);
  const double h = logical.height / static_cast<double>(PANGO_SCALE);
  double left = align == Align::kCentre ? x - w / 2 : align == Align::kRight ? x - w : x;
  // The logical box may not begin at the layout's own origin, so its offset is taken out to put
  // the box's left edge exactly at left.
  left -= logical.x / static_cast<double>(PANGO_SCALE);
  cairo_save(cr);
  // The shadow must come before the text, which covers it. It is outlined too, so that it has the
  // same heavy shape as the letters above it, and is drawn at 0.7 of the outline's alpha.
  if (look.shadowOffset > 0) {
    cairo_move_to(cr, left + look.shadowOffset, y + look.shadowOffset);
    pango_cairo_layout_path(cr, layout);
    SetHex(cr, look.outline, look.outlineAlpha * 0.7);
    if (look.outlineWidth > 0) {
      StrokeRound(cr, look.outlineWidth, true);
    }
    cairo_fill(cr);
  }
  // The shadow's fill used up its path, so the glyphs are laid down again, this time without the
  // offset.
  cairo_move_to(cr, left, y);
  pango_cairo_layout_path(cr, layout);
  // Stroking before filling lets the fill cover the inner half of the stroke, so a width of 4
  // shows about 2 pixels outside the glyph and does not thin the letter.
  if (look.outlineWidth > 0) {
    SetHex(cr, look.outline, look.outlineAlpha);
    StrokeRound(cr, look.outlineWidth, true);
  }
  SetHex(cr, look.fill, look.fillAlpha);
  cairo_fill(cr);
  cairo_restore(cr);
  g_object_unref(layout);
  // The logical height, without outline or shadow.
  return h;
}

// ---- The stencil lettering ----------------------------------------------------------------

namespace {

// Coordinates run from y = 0 at the cap line to 6 at the baseline. width measures between stroke
// centres, not edges, which is why 'I' and '.' have width 0 and get their visible thickness from
// the stroke alone.
struct Glyph {
  char c;
  double width;          // in units of a sixth of the cap height
  const char* strokes;   // polylines "x,y x,y|x,y ..."; a trailing 'z' closes one
};

// LetteringPath reads these strings without checking them: each point is a number, one comma and a
// number with no blanks inside, and '|' lifts the pen. 'T' is a bar from 0,0 to 4,0, then a
// separate stem from 2,0 to 2,6.
const Glyph kGlyphs[] = {
    {'A', 4, "0,6 0,1.5 1.5,0 2.5,0 4,1.5 4,6|0,3.6 4,3.6"},
    {'B', 4, "0,6 0,0 3,0 4,1 4,2 3,3 0,3|3,3 4,4 4,5 3,6 0,6"},
    {'C', 4, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"},
    {'D', 4, "0,0 2.6,0 4,1.4 4,4.6 2.6,6 0,6z"},
    {'E', 3.8, "3.8,0 0,0 0,6 3.8,6|0,3 2.9,3"},
    {'F', 3.8, "3.8,0 0,0 0,6|0,3 2.9,3"},
    {'G', 4, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.2 2.2,3.2"},
    {'H', 4, "0,0 0,6|4,0 4,6|0,3 4,3"},
    {'I', 0, "0,0 0,6"},
    {'J', 3.4, "3.4,0 3.4,5 2.4,6 1,6 0,5"},
    {'K', 4, "0,0 0,6|4,0 1.3,3 4,6|0,3 1.3,3"},
    {'L', 3.6, "0,0 0,6 3.6,6"},
    {'M', 4.6, "0,6 0,0 2.3,3.4 4.6,0 4.6,6"},
    {'N', 4, "0,6 0,0 4,6 4,0"},
    {'O', 4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1z"},
    {'P', 4, "0,6 0,0 3,0 4,1 4,2.6 3,3.6 0,3.6"},
    {'Q', 4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1z|2.6,4.6 4,6"},
    {'R', 4, "0,6 0,0 3,0 4,1 4,2.6 3,3.6 0,3.6|2.2,3.6 4,6"},
    {'S', 4, "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"},
    {'T', 4, "0,0 4,0|2,0 2,6"},
    {'U', 4, "0,0 0,5 1,6 3,6 4,5 4,0"},
    {'V', 4, "0,0 2,6 4,0"},
    {'W', 4.8, "0,0 1,6 2.4,2.4 3.8,6 4.8,0"},
    {'X', 4, "0,0 4,6|4,0 0,6"},
    {'Y', 4, "0,0 2,3 4,0|2,3 2,6"},
    {'Z', 4, "0,0 4,0 0,6 4,6"},
    {'0', 4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1z"},
    {'1', 2, "0.4,1.2 2,0 2,6"},
    {'2', 4, "0,1 1,0 3,0 4,1 4,2.4 0,6 4,6"},
    {'3', 4, "0,1 1,0 3,0 4,1 4,2 3,3 4,4 4,5 3,6 1,6 0,5|1.4,3 3,3"},
    {'4', 4, "3,6 3,0 0,4 4,4"},
    {'5', 4, "4,0 0,0 0,2.8 3,2.8 4,3.8 4,5 3,6 0,6"},
    {'6', 4, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.8 3,2.8 0,2.8"},
    {'7', 4, "0,0 4,0 1.6,6"},
    {'8', 4, "1,0 3,0 4,1 4,2 3,3 1,3 0,2 0,1z|1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"},
    {'9', 4, "0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1 0,2.2 1,3.2 4,3.2"},
    {'.', 0, "0,5.7 0,6"},
    {'-', 2.4, "0,3 2.4,3"},
    {' ', 2.0, ""},
};

// Gives nullptr for characters not in the table, lower case included. LetteringWidth and
// LetteringPath both skip these without any advance, which keeps measure and drawing in step; a
// space has an entry of its own and does advance.
const Glyph* FindGlyph(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

}  // namespace

// Adds the glyph widths and one gap of stroke plus tracking between neighbours. "IT" at capHeight
// 60 and tracking 6 has unit 10 and stroke 12: 0 + 40 + 18 = 58.
double LetteringWidth(const std::string& text, double capHeight, double tracking) {
  const double unit = capHeight / 6.0, stroke = capHeight * 0.2;
  double w = 0;
  int n = 0;
  for (char c : text) {
    const Glyph* g = FindGlyph(c);
    if (!g) continue;
    w += g->width * unit;
    ++n;
  }
  // Without the test, text with no known glyph would give a negative width of one gap.
  return n ? w + (n - 1) * (stroke + tracking) : 0;
}

void LetteringPath(cairo_t* cr, const std::string& text, double x, double y, double capHeight, double tracking,
                   double slant) {
  // The advance takes the stroke as 0.2 of capHeight whatever weight is drawn. LetteringWidth uses
  // the same figure, and the two must change together or centring drifts.
  const double unit = capHeight / 6.0, stroke = capHeight * 0.2;
  double pen = x;
  for (char c : text) {
    const Glyph* g = FindGlyph(c);
    if (!g) continue;
    const char* s = g->strokes;
    bool first = true;
    while (*s) {
      // The next point after a bar starts a new polyline, so no line joins it to the last one.
      if (*s == '|') {
        first = true;
        ++s;
        continue;
      }
      // Closing gives the start point a proper join in place of two end caps. strtod stops at the
      // letter, so 'z' may follow a number directly.
      if (*s == 'z') {
        cairo_close_path(cr);
        ++s;
        continue;
      }
      if (*s == ' ') {
        ++s;
        continue;
      }
      char* end = nullptr;
      double gx = std::strtod(s, &end);
      s = end + 1;  // skip ','
      double gy = std::strtod(s, &end);
      s = end;
      // The slant shifts a point right by its height above the baseline: nothing at y = 6 and
      // capHeight * slant at y = 0, which is 6.72 pixels for 48 and 0.14.
      double px = pen + gx * unit + (6.0 - gy) * unit * slant, py = y + gy * unit;
      if (first)
        cairo_move_to(cr, px, py);
      else
        cairo_line_to(cr, px, py);
      first = false;
    }
    pen += g->width * unit + stroke + tracking;
  }
}

// Strokes one path again and again, from the widest line to the narrowest: glow, outline, then the
// letter itself. Each pass covers the middle of the one before and leaves only its rim visible, so
// the order cannot change. All passes but the last preserve the path.
void DrawLettering(cairo_t* cr, const std::string& text, double x, double y, double capHeight, double tracking,
                   const LetteringLook& look, double slant) {
  const double stroke = capHeight * look.weight;
  cairo_save(cr);
  // Drops any path left by the caller, which the strokes below would otherwise draw as part of the
  // letters.
  cairo_new_path(cr);
  LetteringPath(cr, text, x, y, capHeight, tracking, slant);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  // A limit of 2 cuts off joins sharper than 60 degrees. Right-angled corners such as those of 'E'
  // stay pointed, while the narrow ones of 'N' are bevelled and do not grow spikes.
  cairo_set_miter_limit(cr, 2.0);
  // Square caps reach half a stroke past each end, so open ends line up with the outer edge of the
  // horizontal strokes.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  if (look.glowAlpha > 0) {
    // Three overlapping strokes build a stepped fade, densest next to the letter. For a stroke of
    // 9.12 and a glowWidth of 14 the widths are about 23.1, 18.5 and 13.8.
    for (int i = 3; i >= 1; --i) {
      SetHex(cr, look.glow, look.glowAlpha / 3.0);
      cairo_set_line_width(cr, stroke + look.glowWidth * i / 3.0);
      cairo_stroke_preserve(cr);
    }
  }
  if (look.outlineWidth > 0) {
    SetHex(cr, look.outline);
    // A stroke grows on both sides of its centre line, so doubling makes outlineWidth the rim seen
    // on each side.
    cairo_set_line_width(cr, stroke + 2 * look.outlineWidth);
    cairo_stroke_preserve(cr);
  }
  // The pattern is used in the caller's coordinates, so a gradient must be built where the letters
  // will stand.
  if (look.fill)
    cairo_set_source(cr, look.fill);
  else
    SetHex(cr, look.fillRgb);
  cairo_set_line_width(cr, stroke);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawLetteringCentred(cairo_t* cr, const std::string& text, double cx, double y, double capHeight,
                          double tracking, const LetteringLook& look, double slant) {
  // The letters are laid out as if drawn with the default weight; only the stroke changes.
  double w = LetteringWidth(text, capHeight, tracking);
  // The slant moves the top right by slant * capHeight and the baseline not at all, so half of
  // that is taken back to centre the word by eye. "KESTRAN" at 48, tracking 6 and slant 0.14 is
  // 316 wide; centred on 320 it starts at 320 - 158 - 3.36 = 158.64.
  DrawLettering(cr, text, cx - w / 2 - slant * capHeight / 2, y, capHeight, tracking, look, slant);
}

// ---- The Kestrel ----------------------------------------------------------------------------

namespace {

// Takes a flat list of x, y pairs and needs at least one pair, as the first is read without a
// check. A leftover single number at the end is ignored.
void Poly(cairo_t* cr, std::initializer_list<double> xy) {
  const double* p = xy.begin();
  cairo_move_to(cr, p[0], p[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
  cairo_close_path(cr);
}

void Outline(cairo_t* cr, double width) {
  SetHex(cr, kOutline);
  StrokeRound(cr, width);
}

// Fuselage outline in unit coordinates: nozzle at x = -0.5, nose tip at +0.5.
void FuselagePath(cairo_t* cr) {
  cairo_move_to(cr, 0.5, 0.0);
  cairo_curve_to(cr, 0.42, -0.03, 0.32, -0.05, 0.24, -0.058);
  cairo_line_to(cr, -0.02, -0.075);
  cairo_line_to(cr, -0.36, -0.078);
  cairo_line_to(cr, -0.47, -0.055);
  cairo_line_to(cr, -0.50, -0.05);
  cairo_line_to(cr, -0.50, 0.045);
  cairo_line_to(cr, -0.44, 0.055);
  cairo_line_to(cr, -0.10, 0.068);
  cairo_curve_to(cr, 0.10, 0.065, 0.30, 0.045, 0.5, 0.0);
  cairo_close_path(cr);
}

}  // namespace

// Draws back to front: flame, far wing and fin, fuselage, then the near parts, each hiding the
// roots of those before it. Coordinates are shares of length, with the nose at x = 0.5 and up as
// negative y, so parts keep their proportions at any size. length must be above zero.
void DrawKestrel(cairo_t* cr, double cx, double cy, double length, double angle, double thrust, uint32_t light,
                 double lightAmount) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, length, length);
  const double px = 1.0 / length;  // one device pixel in these units
  // Line widths are scaled along with the drawing, so px turns a pixel width back into unit
  // coordinates. The outline is length / 150 pixels held between 1.1 and 1.8: 1.1 at length 150,
  // 1.4 at 210, and 1.8 from 270 up.
  const double edge = std::max(1.1, std::min(1.8, length / 150.0)) * px;
  // The tint weakens from top to belly, which makes the light seem to come from above. lightAmount
  // 0 leaves the base colours as they are.
  const uint32_t hullTop = Mix(0xFFFFFF, light, lightAmount * 0.6);
  const uint32_t hullMid = Mix(kHullWhite, light, lightAmount * 0.35);
  const uint32_t hullLow = Mix(0x8E9BB0, light, lightAmount * 0.15);

  // Thruster flame behind everything.
  if (thrust > 0) {
    // The gradient ends where the flame's tip does, at x = -0.82 for full thrust, so the flame
    // fades out exactly at its point. Both ends depend on thrust and must stay equal.
    cairo_pattern_t* flame = cairo_pattern_create_linear(-0.5, 0, -0.5 - 0.32 * thrust, 0);
    AddStop(flame, 0, 0xFFF6D8, 0.95);
    AddStop(flame, 0.25, 0xFFB050, 0.85);
    AddStop(flame, 0.7, kDuskOrange, 0.35);
    AddStop(flame, 1, kDuskOrange, 0);
    cairo_set_source(cr, flame);
    cairo_move_to(cr, -0.49, -0.036);
    cairo_curve_to(cr, -0.6, -0.03, -0.7 * thrust - 0.1, -0.01, -0.5 - 0.32 * thrust, 0);
    cairo_curve_to(cr, -0.7 * thrust - 0.1, 0.01, -0.6, 0.03, -0.49, 0.034);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(flame);
    Glow(cr, -0.51, 0, 0.09 * (0.5 + thrust), kDuskOrange, 0.55);
  }

  // The far wing and far tail plane, in shade, peeking out above the fuselage.
  Poly(cr, {0.05, -0.06, -0.2, -0.07, -0.3, -0.13, -0.22, -0.13});
  SetHex(cr, Mix(0x6F7C92, light, lightAmount * 0.1));
  // Preserving the path lets Outline stroke the same shape; a plain fill would leave it nothing to
  // draw. The other outlined parts follow the same pattern.
  cairo_fill_preserve(cr);
  Outline(cr, edge);
  // The canted second fin.
  Poly(cr, {-0.27, -0.07, -0.38, -0.22, -0.43, -0.22, -0.41, -0.07});
  SetHex(cr, 0x7D8AA0);
  cairo_fill_preserve(cr);
  Outline(cr, edge);

  // Fuselage with a soft vertical gradient, lit from the top.
  FuselagePath(cr);
  cairo_pattern_t* hull = cairo_pattern_create_linear(0, -0.08, 0, 0.07);
  AddStop(hull, 0, hullTop);
  AddStop(hull, 0.45, hullMid);
  AddStop(hull, 1, hullLow);
  cairo_set_source(cr, hull);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(hull);
  Outline(cr, edge);

  // Intake under the canopy and the engine nozzle.
  Poly(cr, {0.12, 0.012, -0.06, 0.012, -0.1, 0.05, 0.06, 0.048});
  SetHex(cr, 0x2A3242);
  cairo_fill_preserve(cr);
  Outline(cr, edge * 0.8);
  Poly(cr, {-0.44, -0.05, -0.5, -0.045, -0.5, 0.04, -0.44, 0.048});
  SetHex(cr, 0x4A5262);
  cairo_fill_preserve(cr);
  Outline(cr, edge * 0.8);

  // Main fin.
  Poly(cr, {-0.25, -0.074, -0.41, -0.27, -0.48, -0.27, -0.46, -0.056});
  cairo_pattern_t* fin = cairo_pattern_create_linear(-0.4, -0.27, -0.38, -0.07);
  AddStop(fin, 0, hullTop);
  AddStop(fin, 1, hullMid);
  cairo_set_source(cr, fin);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fin);
  Outline(cr, edge);
  // Fin flash: cyan band with the unit's number.
  Poly(cr, {-0.36, -0.2, -0.44, -0.2, -0.455, -0.17, -0.335, -0.17});
  SetHex(cr, kCanopyCyan);
  cairo_fill(cr);

  // Near wing, swept, seen slightly from above so it hangs below the fuselage.
  Poly(cr, {0.14, 0.03, -0.30, 0.04, -0.37, 0.19, -0.24, 0.19});
  cairo_pattern_t* wing = cairo_pattern_create_linear(0, 0.03, 0, 0.19);
  AddStop(wing, 0, hullMid);
  AddStop(wing, 1, Mix(0xC9D3E0, light, lightAmount * 0.3));
  cairo_set_source(cr, wing);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(wing);
  Outline(cr, edge);
  // Wingtip stripe and a pylon with a missile.
  Poly(cr, {-0.245, 0.172, -0.36, 0.172, -0.37, 0.19, -0.24, 0.19});
  SetHex(cr, kCanopyCyan);
  cairo_fill(cr);
  Poly(cr, {-0.02, 0.105, -0.2, 0.105, -0.21, 0.125, -0.03, 0.125});
  SetHex(cr, 0xB8C2D2);
  cairo_fill_preserve(cr);
  Outline(cr, edge * 0.7);
  Poly(cr, {-0.2, 0.105, -0.23, 0.095, -0.23, 0.135, -0.21, 0.125});
  SetHex(cr, kHuskRed);
  cairo_fill(cr);

  // Near tail plane.
  Poly(cr, {-0.36, 0.035, -0.49, 0.1, -0.53, 0.1, -0.47, 0.03});
  SetHex(cr, hullMid);
  cairo_fill_preserve(cr);
  Outline(cr, edge);
  // Canard.
  Poly(cr, {0.25, 0.0, 0.17, 0.0, 0.12, 0.05, 0.16, 0.05});
  SetHex(cr, hullMid);
  cairo_fill_preserve(cr);
  Outline(cr, edge * 0.8);

  // Cyan trim line along the fuselage.
  cairo_move_to(cr, 0.36, -0.024);
  cairo_line_to(cr, -0.44, -0.03);
  // Given in unit coordinates, so the trim thickens with the craft: 4.8 pixels at length 400. The
  // panel lines below use px and stay at 0.8 of a pixel.
  cairo_set_line_width(cr, 0.012);
  SetHex(cr, kCanopyCyan);
  cairo_stroke(cr);
  // Panel lines.
  cairo_set_line_width(cr, px * 0.8);
  SetHex(cr, 0x6A7890, 0.7);
  for (double x : {0.3, 0.06, -0.16, -0.34}) {
    cairo_move_to(cr, x, -0.07);
    cairo_line_to(cr, x - 0.01, 0.0);
    cairo_stroke(cr);
  }

  // Canopy: cyan glass with a white glint.
  cairo_move_to(cr, 0.30, -0.052);
  cairo_curve_to(cr, 0.24, -0.125, 0.10, -0.128, 0.02, -0.074);
  // Closing draws the straight lower edge of the glass, from the rear end of the curve back to the
  // front.
  cairo_close_path(cr);
  cairo_pattern_t* glass = cairo_pattern_create_linear(0.1, -0.13, 0.16, -0.055);
  AddStop(glass, 0, 0xC8F4FF);
  AddStop(glass, 0.35, kCanopyCyan);
  AddStop(glass, 1, 0x1A6E9A);
  cairo_set_source(cr, glass);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(glass);
  Outline(cr, edge);
  cairo_move_to(cr, 0.22, -0.092);
  cairo_curve_to(cr, 0.18, -0.112, 0.12, -0.114, 0.08, -0.1);
  SetHex(cr, 0xFFFFFF, 0.85);
  cairo_set_line_width(cr, 0.008);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Only adds to the path; the caller fills or strokes it. Restoring the context undoes the
// transform but not the path, because cairo does not keep the path in the saved state and its
// points were transformed as they were added. size is half the length, since the outline runs from
// y = -1 to 1.
void KestrelTopPath(cairo_t* cr, double cx, double cy, double size, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, size, size);
  // One half from nose to tail, mirrored for the other.
  const double half[][2] = {{0, -1.0},   {0.07, -0.78}, {0.1, -0.5},  {0.28, -0.36}, {0.28, -0.3}, {0.11, -0.3},
                            {0.12, -0.1}, {0.78, 0.42},  {0.78, 0.52}, {0.16, 0.5},   {0.16, 0.6},  {0.4, 0.86},
                            {0.4, 0.95}, {0.1, 0.92},   {0.07, 1.0}};
  const int n = sizeof(half) / sizeof(half[0]);
  cairo_move_to(cr, half[0][0], half[0][1]);
  for (int i = 1; i < n; ++i) cairo_line_to(cr, half[i][0], half[i][1]);
  // Walks back from tail to nose with x negated. It stops at index 1 because the nose lies on the
  // axis and is already the starting point, so 15 entries give 29 corners.
  for (int i = n - 1; i >= 1; --i) cairo_line_to(cr, -half[i][0], half[i][1]);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Panel(cairo_t* cr, double x, double y, double w, double h, double chamfer, double fillAlpha) {
  cairo_save(cr);
  // With whole-number x and y, the half pixel centres the 1 pixel border on a row of pixels. On
  // the pixel edge it would smear over two rows at half strength.
  ChamferRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, chamfer);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  AddStop(p, 0, 0x1A2748, fillAlpha);
  AddStop(p, 0.25, kPanelNavy, fillAlpha);
  AddStop(p, 1, 0x0A1024, fillAlpha);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetHex(cr, kBorderCyan, 0.9);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // An inner hairline gives the edge some depth.
  ChamferRect(cr, x + 3.5, y + 3.5, w - 7, h - 7, std::max(0.0, chamfer - 1.5));
  // The line width of 1 still holds from the border. The chamfer is kept from going below zero,
  // which would push the inner corners outside their rectangle.
  SetHex(cr, kBorderCyan, 0.18);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Emit(PictureSink& sink, const std::string& name, const Canvas& canvas, bool scrambled) {
  sink.Add(name, canvas.ToPicture(), scrambled);
}

}  // namespace forge::screens

namespace forge::screens {

// Paints the sky above the horizon and then the sea below it, each inside its own clip so that the
// sun, clouds and gradients cannot cross the line. One generator serves both halves, so changing
// the number of stars or puffs also moves the glints. The same arguments give the same picture.
void DuskSeascape(cairo_t* cr, double w, double h, double horizon, double sunX, uint32_t seed) {
  Rng rng(seed);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, horizon);
  cairo_clip(cr);
  VerticalGradient(cr, 0, horizon,
                   {{0, 0x0B1330}, {0.35, 0x22285A}, {0.62, 0x5B3A6E}, {0.82, 0xC0555A}, {0.94, 0xFF8A2A},
                    {1, 0xFFC070}});
  Stars(cr, rng, w, horizon * 0.45, static_cast<int>(w * 0.18), 0.9);
  Glow(cr, sunX, horizon, horizon * 0.9, 0xFF9A40, 0.45);
  Glow(cr, sunX, horizon, horizon * 0.25, 0xFFE0A0, 0.9);
  // With y downwards, the arc from pi to 2 * pi is the upper half of the disc. Its centre lies 2
  // pixels below the horizon, where the clip cuts it, so the flat side stays hidden.
  cairo_arc(cr, sunX, horizon + 2, horizon * 0.06, kPi, 2 * kPi);  // the sun, half set
  SetHex(cr, 0xFFF2D0);
  cairo_fill(cr);
  // Long clouds lit from below by the sun.
  for (int band = 0; band < 5; ++band) {
    double y = horizon * (0.45 + 0.11 * band);
    uint32_t body = Mix(0x3A2E5E, 0x8A4A6A, band / 4.0);
    // Bands lie from 0.45 to 0.89 of the way down and get thicker and warmer as they near the sun.
    // The range runs a tenth past both sides so that the bank does not thin out at the picture's
    // edges.
    CloudBank(cr, rng, -w * 0.1, w * 1.1, y, horizon * 0.035 + band * 1.5, static_cast<int>(w / 28), body, 0.55);
    // A thinner, brighter bank drawn slightly lower puts the light on the underside of the clouds.
    // It has to come after the dark body to be seen.
    CloudBank(cr, rng, -w * 0.1, w * 1.1, y + horizon * 0.018, horizon * 0.02 + band, static_cast<int>(w / 40),
              Mix(0xFF9A5A, 0xFFC080, band / 4.0), 0.28);
  }
  cairo_restore(cr);

  // The sea.
  cairo_save(cr);
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  cairo_clip(cr);
  VerticalGradient(cr, horizon, h, {{0, 0x5A4460}, {0.08, 0x2B3560}, {0.4, 0x15204A}, {1, 0x070C20}});
  // Sun path on the water, then glints that thin out with distance.
  cairo_pattern_t* path = cairo_pattern_create_linear(sunX - w * 0.2, 0, sunX + w * 0.2, 0);
  AddStop(path, 0, 0xFF8A2A, 0);
  AddStop(path, 0.5, 0xFF9A40, 0.14);
  AddStop(path, 1, 0xFF8A2A, 0);
  cairo_set_source(cr, path);
  cairo_move_to(cr, sunX - 8, horizon);
  cairo_line_to(cr, sunX + 8, horizon);
  cairo_line_to(cr, sunX + w * 0.12, h);
  cairo_line_to(cr, sunX - w * 0.12, h);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(path);
  // One glint for each 90 square pixels of sea keeps the density equal at any size: 640 by 180
  // gives 1280.
  const int glints = static_cast<int>(w * (h - horizon) / 90);
  for (int i = 0; i < glints; ++i) {
    double depth = rng.Uniform();  // 0 at the horizon, 1 at the bottom
    double y = horizon + 1 + depth * depth * (h - horizon);
    double spread = 0.02 + 0.12 * depth;
    double x = rng.Range(0, w);
    // A bell curve around the sun's column that widens with depth. For w = 640 and depth 0.5 its
    // width is 52.2 pixels, and a glint that far off has nearSun of about 0.37. The value drives
    // both the warm tint and the opacity below.
    double nearSun = std::exp(-std::pow((x - sunX) / (w * spread + 1), 2));
    double len = (2 + 18 * depth) * rng.Range(0.5, 1.5);
    uint32_t c = Mix(0x5A7FB5, 0xFFB060, nearSun);
    SetHex(cr, c, (0.15 + 0.6 * nearSun) * rng.Range(0.4, 1.0));
    cairo_set_line_width(cr, 0.6 + depth * 1.2);
    cairo_move_to(cr, x - len / 2, y);
    cairo_line_to(cr, x + len / 2, y);
    cairo_stroke(cr);
  }
  // Haze along the horizon line.
  cairo_pattern_t* haze = cairo_pattern_create_linear(0, horizon - 6, 0, horizon + 10);
  AddStop(haze, 0, 0xFFB070, 0);
  // The band is 16 pixels high, so 0.4 puts the peak 6.4 down, almost on the horizon. Both end
  // stops are fully transparent, which is why painting the whole clip does not tint the rest of
  // the sea.
  AddStop(haze, 0.4, 0xFFB070, 0.35);
  AddStop(haze, 1, 0xFFB070, 0);
  cairo_set_source(cr, haze);
  cairo_paint(cr);
  cairo_pattern_destroy(haze);
  cairo_restore(cr);
}

void Contrail(cairo_t* cr, double x0, double y0, double x1, double y1, double width, double alpha) {
  cairo_save(cr);
  const double len = std::hypot(x1 - x0, y1 - y0);
  // Moves the origin to the craft's end at (x1, y1) and turns the x axis back towards (x0, y0), so
  // the ribbon can be drawn as if level. From here x = 0 is the bright new end and x = len the
  // faded old one.
  cairo_translate(cr, x1, y1);
  cairo_rotate(cr, std::atan2(y0 - y1, x0 - x1));
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, len, 0);
  AddStop(p, 0, 0xFFFFFF, alpha);
  AddStop(p, 0.3, 0xFFE6D0, alpha * 0.6);
  AddStop(p, 1, 0xFFD0B0, 0);
  cairo_set_source(cr, p);
  // The half-width grows from 0.25 to 1.2 of width, so a width of 10 gives a ribbon 5 pixels wide
  // at the craft and 24 at the far end, where the gradient has reached zero.
  cairo_move_to(cr, 0, -width * 0.25);
  cairo_curve_to(cr, len * 0.3, -width * 0.6, len * 0.7, -width, len, -width * 1.2);
  cairo_line_to(cr, len, width * 1.2);
  cairo_curve_to(cr, len * 0.7, width, len * 0.3, width * 0.6, 0, width * 0.25);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace forge::screens
