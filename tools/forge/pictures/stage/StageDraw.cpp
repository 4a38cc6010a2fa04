/*
 * Cairo and pango helpers from which the stage pictures are painted. Shape functions only append
 * to the context's current path, and a fill or stroke then paints it, so a colour set between the
 * two steps decides the result. Glow and Plume build and paint their own shapes, leaving no path
 * behind once they have painted. Text and TextSize share one layout builder, so measured and drawn
 * text agree.
 */
#include "tools/forge/pictures/stage/StageDraw.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace forge::stage {

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }

// Each xorshift step maps a non-zero state to a non-zero one. Zero would repeat forever, which is
// why the constructor replaces a zero seed.
uint32_t Rng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}
// Uses the top 24 bits, so Uniform(0, 1) reaches at most 1 - 1/16777216.
double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() >> 8) / static_cast<double>(1u << 24); }
// For n <= 0 the state does not advance, so later draws are unaffected.
int Rng::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
}

// Builds a unit circle under a scaled matrix. The matrix is restored before the caller strokes, so
// the line width stays even; the path itself survives cairo_restore. Neither radius may be 0, as
// cairo rejects a scale of 0.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Without this, cairo would draw a line from the current point to the start of the arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

// Only the corners are drawn; cairo joins successive arcs with straight lines, which become the
// sides. Keep r within half the shorter side, or the arcs overlap.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void Hexagon(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 6; ++i) {
    // The 30 degree offset puts corners at top and bottom: r = 10 gives a height of 20 and a width
    // of about 17.3.
    double a = Deg(60.0 * i + 30.0);
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(p, 0, top, alpha);
  AddStop(p, 1, bottom, alpha);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, double width, Rgb colour) {
  SetColour(cr, colour);
  StrokeRound(cr, width);
}

// With alpha 0.9 and hardness 0.3, the glow holds 0.9 out to 0.3 of the radius, drops to 0.27 at
// 0.65 and reaches 0 at the edge. Call it with no path pending, because the fill would take that
// in too.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha, double hardness) {
  if (radius <= 0 || alpha <= 0) return;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  AddStop(p, 0, colour, alpha);
  if (hardness > 0) AddStop(p, hardness, colour, alpha);
  AddStop(p, hardness + (1 - hardness) * 0.5, colour, alpha * 0.3);
  AddStop(p, 1, colour, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Plume(cairo_t* cr, double x, double cy, double length, double halfHeight, Rgb outer, Rgb inner) {
  cairo_save(cr);
  cairo_translate(cr, x, cy);
  // A negative length flips the plume, but the radius must stay positive, hence fabs. Length 5 and
  // half-height 2.2 give a radius of 6.7.
  Glow(cr, -length * 0.35, 0, std::fabs(length) * 0.9 + halfHeight, outer, 0.35);
  cairo_move_to(cr, 0, -halfHeight);
  cairo_curve_to(cr, -length * 0.4, -halfHeight, -length * 0.8, -halfHeight * 0.4, -length, 0);
  cairo_curve_to(cr, -length * 0.8, halfHeight * 0.4, -length * 0.4, halfHeight, 0, halfHeight);
  cairo_close_path(cr);
  SetColour(cr, outer, 0.9);
  cairo_fill(cr);
  cairo_move_to(cr, 0, -halfHeight * 0.55);
  cairo_curve_to(cr, -length * 0.3, -halfHeight * 0.5, -length * 0.5, -halfHeight * 0.2, -length * 0.62, 0);
  cairo_curve_to(cr, -length * 0.5, halfHeight * 0.2, -length * 0.3, halfHeight * 0.5, 0, halfHeight * 0.55);
  cairo_close_path(cr);
  SetColour(cr, inner);
  cairo_fill(cr);
  cairo_restore(cr);
}


namespace {

// The caller owns the returned layout and must g_object_unref it. The layout keeps its own copy of
// the font and its own reference to the attributes, so both are released here.
PangoLayout* LayoutFor(cairo_t* cr, const std::string& text, const TextStyle& style) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string(style.font);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  if (style.letterSpacing != 0) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * PANGO_SCALE)));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}

}  // namespace

std::pair<double, double> TextSize(cairo_t* cr, const std::string& text, const TextStyle& style) {
  PangoLayout* layout = LayoutFor(cr, text, style);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return {logical.width / static_cast<double>(PANGO_SCALE), logical.height / static_cast<double>(PANGO_SCALE)};
}

double Text(cairo_t* cr, const std::string& text, double x, double y, Align align, const TextStyle& style) {
  PangoLayout* layout = LayoutFor(cr, text, style);
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  const double width = logical.width / static_cast<double>(PANGO_SCALE);
  double left = x;
  // With x = 100 and a logical width of 40, centring starts at 80 and right alignment at 60.
  if (align == Align::kCenter) left = x - width / 2;
  if (align == Align::kRight) left = x - width;
  cairo_save(cr);
  cairo_move_to(cr, left, y);
  pango_cairo_layout_path(cr, layout);
  // The stroke goes first so that the fill covers its inner half: an outline of 3 shows about 1.5
  // outside the glyphs.
  if (style.outline > 0) {
    SetColour(cr, style.outlineColour, style.outlineAlpha);
    StrokeRound(cr, style.outline, true);
  }
  SetColour(cr, style.fill, style.fillAlpha);
  cairo_fill(cr);
  cairo_restore(cr);
  g_object_unref(layout);
  return ink.width / static_cast<double>(PANGO_SCALE);
}

void Emit(PictureSink& sink, const std::string& name, const Canvas& canvas) { sink.Add(name, canvas.ToPicture(), true); }

}  // namespace forge::stage
