// tama.png: every shot on 25×25 cells. The player's shots are warm yellow-white and cyan;
// the husks' shots are hot magenta-pink with a white core and a dark rim, so they read over
// sky, sea and cloud alike. Enemy shots collide only in their middle 7×7, which the bright
// core marks.
#include <cmath>

#include "tools/forge/pictures/stage/StageDraw.h"

namespace forge::stage {
namespace {

constexpr double kMid = 12.5;  // centre of a cell
constexpr Rgb kShotRim = Hex(0x2E0620);
constexpr Rgb kPinkLight = Hex(0xFFA6DC);
constexpr Rgb kPinkDeep = Hex(0xC0187E);

void PinkBody(cairo_t* cr, double cx, double cy, double r) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.25, cy - r * 0.25, 0, cx, cy, r);
  AddStop(p, 0, kWhite);
  AddStop(p, 0.3, kPinkLight);
  AddStop(p, 0.7, kEnemyPink);
  AddStop(p, 1, kPinkDeep);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// ---------------------------------------------------------------- player

void PlayerBolt(cairo_t* cr, int frame) {
  const double stretch = frame == 0 ? 0 : 1.5;
  Glow(cr, 12.5 - stretch, 11.5, 11 + stretch, kDusk, 0.35);
  Ellipse(cr, 13.5 - stretch * 0.5, 11.5, 9.5 + stretch * 0.5, 3.4);
  SetColour(cr, Hex(0xFFB347), 0.75);
  cairo_fill(cr);
  Ellipse(cr, 14.5, 11.5, 8, 2.4);
  SetColour(cr, kShotYellow);
  cairo_fill(cr);
  Ellipse(cr, 16.5, 11.5, 5.5, 1.3);
  SetColour(cr, kWhite);
  cairo_fill(cr);
  Glow(cr, 20, 11.5, 3.5 + stretch, kWhite, 0.9, 0.3);
}

// The beam's cell is stretched sideways to the screen's edge, so every column is the same:
// only the vertical profile matters (a white-hot core on rows 10–15, cyan glow around it).
void BeamProfile(cairo_t* cr) {
  struct Row {
    Rgb colour;
    double alpha;
  };
  const Row rows[25] = {
      {kCyan, 0.0},  {kCyan, 0.03},         {kCyan, 0.06},         {kCyan, 0.10},         {kCyan, 0.15},
      {kCyan, 0.22}, {kCyan, 0.32},         {kCyan, 0.48},         {kCyan, 0.7},          {Hex(0x7FE8FF), 0.9},
      {kBeamCore, 1}, {Hex(0xF4FFFF), 1},   {kWhite, 1},           {kWhite, 1},           {Hex(0xF4FFFF), 1},
      {kBeamCore, 1}, {Hex(0x7FE8FF), 0.9}, {kCyan, 0.7},          {kCyan, 0.48},         {kCyan, 0.32},
      {kCyan, 0.22}, {kCyan, 0.15},         {kCyan, 0.10},         {kCyan, 0.06},         {kCyan, 0.03},
  };
  for (int y = 0; y < 25; ++y) {
    cairo_rectangle(cr, 0, y, 25, 1);
    SetColour(cr, rows[y].colour, rows[y].alpha);
    cairo_fill(cr);
  }
}

void Missile(cairo_t* cr) {
  Plume(cr, 5.5, kMid, 5, 2.2);
  // Fins.
  Polygon(cr, {{6, kMid - 1.5}, {4.5, kMid - 5}, {8.5, kMid - 5}, {10.5, kMid - 1.5}});
  Polygon(cr, {{6, kMid + 1.5}, {4.5, kMid + 5}, {8.5, kMid + 5}, {10.5, kMid + 1.5}});
  SetColour(cr, kCyan);
  cairo_fill_preserve(cr);
  Outline(cr, 0.9);
  // Body and nose.
  cairo_move_to(cr, 5.5, kMid - 2.3);
  cairo_line_to(cr, 18.5, kMid - 2.3);
  cairo_curve_to(cr, 21.5, kMid - 2.3, 23.5, kMid - 1, 23.8, kMid);
  cairo_curve_to(cr, 23.5, kMid + 1, 21.5, kMid + 2.3, 18.5, kMid + 2.3);
  cairo_line_to(cr, 5.5, kMid + 2.3);
  cairo_close_path(cr);
  FillVertical(cr, kMid - 2.3, kMid + 2.3, kWhite, Hex(0x8A97AB));
  Outline(cr, 0.9);
  cairo_rectangle(cr, 18.3, kMid - 2.2, 1.2, 4.4);
  SetColour(cr, kDusk);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- husks

void Orb(cairo_t* cr, int frame) {
  const double pulse = 0.5 + 0.5 * std::cos(kPi * frame / 2);
  Glow(cr, kMid, kMid, 10.5 + 1.5 * pulse, kEnemyPink, 0.4 + 0.15 * pulse);
  cairo_arc(cr, kMid, kMid, 6.6, 0, 2 * kPi);
  SetColour(cr, kShotRim);
  cairo_fill(cr);
  cairo_arc(cr, kMid, kMid, 5.5, 0, 2 * kPi);
  PinkBody(cr, kMid, kMid, 5.5);
  cairo_arc(cr, kMid, kMid, 2.3 + 0.3 * pulse, 0, 2 * kPi);
  SetColour(cr, kWhite);
  cairo_fill(cr);
  // A glint running round the rim.
  const double a = Deg(90.0 * frame - 135);
  Glow(cr, kMid + 3.9 * std::cos(a), kMid + 3.9 * std::sin(a), 2.0, kWhite, 0.9, 0.2);
}

void StarShot(cairo_t* cr, int frame) {
  Glow(cr, kMid, kMid, 11.5, kEnemyPink, 0.45);
  cairo_save(cr);
  cairo_translate(cr, kMid, kMid);
  cairo_rotate(cr, Deg(22.5 * frame));
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    const double r = i % 2 == 0 ? 9.3 : 4.6;
    const double a = Deg(45.0 * i);
    if (i == 0) cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
    else cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
  SetColour(cr, kShotRim);
  StrokeRound(cr, 2.2, true);
  PinkBody(cr, 0, 0, 8);
  cairo_restore(cr);
  cairo_arc(cr, kMid, kMid, 2.8, 0, 2 * kPi);
  SetColour(cr, kWhite);
  cairo_fill(cr);
}

void RingShot(cairo_t* cr, int frame) {
  Glow(cr, kMid, kMid, 11.5, kEnemyPink, 0.45);
  cairo_arc(cr, kMid, kMid, 8.0, 0, 2 * kPi);
  SetColour(cr, kShotRim);
  cairo_fill(cr);
  cairo_arc(cr, kMid, kMid, 7.0, 0, 2 * kPi);
  PinkBody(cr, kMid, kMid, 7.0);
  // Three dark notches turning a quarter of their spacing per frame.
  for (int i = 0; i < 3; ++i) {
    const double a = Deg(120.0 * i + 30.0 * frame);
    cairo_new_sub_path(cr);
    cairo_arc(cr, kMid, kMid, 6.2, a - 0.28, a + 0.28);
  }
  SetColour(cr, kShotRim);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  cairo_arc(cr, kMid, kMid, 3.6, 0, 2 * kPi);
  SetColour(cr, kShotRim, 0.8);
  cairo_fill(cr);
  cairo_arc(cr, kMid, kMid, 2.7, 0, 2 * kPi);
  SetColour(cr, kWhite);
  cairo_fill(cr);
}

// The boss's fast shot: a needle flying left, bright head forward.
void Needle(cairo_t* cr) {
  const double hx = 11.0;
  Glow(cr, hx + 2, kMid, 10, kEnemyPink, 0.4);
  auto shape = [&](double r, double tail) {
    cairo_new_path(cr);
    cairo_arc(cr, hx, kMid, r, Deg(90), Deg(270));
    cairo_curve_to(cr, hx + 4, kMid - r, tail - 3, kMid - 0.8, tail, kMid);
    cairo_curve_to(cr, tail - 3, kMid + 0.8, hx + 4, kMid + r, hx, kMid + r);
    cairo_close_path(cr);
  };
  shape(4.6, 24.5);
  SetColour(cr, kShotRim);
  cairo_fill(cr);
  shape(3.6, 23);
  PinkBody(cr, hx, kMid, 7);
  shape(1.9, 18);
  SetColour(cr, kWhite);
  cairo_fill(cr);
}

}  // namespace

void ForgeShots(PictureSink& sink) {
  Canvas canvas(100, 225, true);
  cairo_t* cr = canvas.cr();
  for (int f = 0; f < 2; ++f) InCell(cr, 25.0 * f, 0, 25, 25, [&] { PlayerBolt(cr, f); });
  InCell(cr, 0, 25, 25, 25, [&] { BeamProfile(cr); });
  for (int f = 0; f < 4; ++f) {
    InCell(cr, 25.0 * f, 50, 25, 25, [&] { Orb(cr, f); });
    InCell(cr, 25.0 * f, 75, 25, 25, [&] { StarShot(cr, f); });
    InCell(cr, 25.0 * f, 100, 25, 25, [&] { RingShot(cr, f); });
  }
  InCell(cr, 0, 175, 25, 25, [&] { Missile(cr); });
  InCell(cr, 0, 200, 25, 25, [&] { Needle(cr); });
  Emit(sink, "tama.png", canvas);
}

}  // namespace forge::stage
