// The stage's backdrop, a dusk sea off the western coast with the harbour in the distance,
// and the sortie picture shown before the stage. The backdrop is kept dark and soft so the
// white Kestrel and the pink husk shots stay the brightest things on screen.
//
// The two scrolling panels are cut from one seamless loop. The loop repeats every 1278
// columns and the panels are 640 wide, so they overlap by one column at each joint: the last
// column of one panel is exactly the first column of the next, and the pair repeats forever.
#include <cmath>
#include <cstring>
#include <vector>

#include "tools/forge/pictures/stage/StageDraw.h"

namespace forge::stage {
namespace {

constexpr int kPanelW = 640, kPanelH = 480;
constexpr int kLoop = 2 * kPanelW - 2;  // 1278
constexpr double kHorizon = 300;

struct SceneStyle {
  uint32_t seed;
  double horizon;
  int cloudBanks;
  int streaks;
  bool harbour;
  double sunX;
};

// A wave of integer harmonics over the loop, so the shape repeats exactly every `period`.
double LoopWave(double x, double period, std::initializer_list<std::pair<int, double>> harmonics, double phase) {
  double v = 0;
  for (const auto& [k, amp] : harmonics) v += amp * std::sin(2 * kPi * k * x / period + phase * k);
  return v;
}

void SkyGradient(cairo_t* cr, double width, double horizon) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizon);
  AddStop(p, 0, Hex(0x060B20));
  AddStop(p, 0.35, Hex(0x111C40));
  AddStop(p, 0.7, Hex(0x263861));
  AddStop(p, 0.88, Hex(0x4A4A62));
  AddStop(p, 0.96, Hex(0x7A5A4C));
  AddStop(p, 1, Hex(0x9A6A48));
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, width, horizon);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void SeaGradient(cairo_t* cr, double width, double height, double horizon) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, horizon, 0, height);
  AddStop(p, 0, Hex(0x3A3E52));
  AddStop(p, 0.08, Hex(0x222E4A));
  AddStop(p, 0.45, Hex(0x111B38));
  AddStop(p, 1, Hex(0x070C22));
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, horizon, width, height - horizon);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A band of fog lying on the horizon.
void FogBand(cairo_t* cr, double width, double horizon, double strength) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, horizon - 50, 0, horizon + 30);
  AddStop(p, 0, kFog, 0);
  AddStop(p, 0.55, kFog, 0.22 * strength);
  AddStop(p, 0.7, kFog, 0.26 * strength);
  AddStop(p, 1, kFog, 0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, horizon - 50, width, 80);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A soft elliptical lump (a glow squashed vertically).
void Lump(cairo_t* cr, double x, double y, double rx, double ry, Rgb colour, double alpha, double hardness) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx / ry, 1);
  Glow(cr, 0, 0, ry, colour, alpha, hardness);
  cairo_restore(cr);
}

// A cloud bank: a flat, wide base with heaped lumps on top. The low sun warms the underside;
// the tops catch a little cool light from the sky.
void CloudBank(cairo_t* cr, Rng& rng, double cx, double cy, double spread, double warmth) {
  struct Piece {
    double x, y, rx, ry;
  };
  std::vector<Piece> base, heap;
  const int baseCount = 6 + rng.Below(4), heapCount = 6 + rng.Below(5);
  for (int i = 0; i < baseCount; ++i) {
    const double u = rng.Uniform(-1, 1);
    base.push_back({cx + u * spread, cy + rng.Uniform(-2, 2), rng.Uniform(30, 60) * (1.1 - 0.4 * std::fabs(u)),
                    rng.Uniform(8, 12)});
  }
  for (int i = 0; i < heapCount; ++i) {
    const double u = rng.Uniform(-0.7, 0.7);
    const double r = rng.Uniform(12, 22) * (1 - 0.4 * std::fabs(u));
    heap.push_back({cx + u * spread, cy - 4 - (1 - std::fabs(u)) * rng.Uniform(6, 22), r * 1.35, r});
  }
  const Rgb under = Mix(Hex(0x5E4E5C), Hex(0xB07A52), warmth);
  const Rgb body = Hex(0x212B49);
  for (const Piece& p : base) Lump(cr, p.x + 2, p.y + 4, p.rx * 1.04, p.ry * 1.1, under, 0.45, 0.45);
  for (const Piece& p : heap) Lump(cr, p.x, p.y, p.rx, p.ry, body, 0.75, 0.5);
  for (const Piece& p : base) Lump(cr, p.x, p.y, p.rx, p.ry, body, 0.82, 0.5);
  for (const Piece& p : heap) Lump(cr, p.x - p.rx * 0.25, p.y - p.ry * 0.45, p.rx * 0.55, p.ry * 0.45, Hex(0x3A4872), 0.35, 0.3);
}

// Everything that is placed along the loop; called at three offsets so pieces crossing the
// ends wrap round.
void LoopScenery(cairo_t* cr, const SceneStyle& s) {
  Rng rng(s.seed);
  const double horizon = s.horizon;
  // Low sun behind the haze.
  Glow(cr, s.sunX, horizon - 6, 300, Hex(0xD07A3A), 0.28);
  Glow(cr, s.sunX, horizon - 6, 90, Hex(0xFFA860), 0.35);
  Glow(cr, s.sunX, horizon - 8, 15, Hex(0xF0C090), 0.6, 0.6);

  // High streaks.
  for (int i = 0; i < s.streaks; ++i) {
    const double x = rng.Uniform(0, kLoop), y = rng.Uniform(25, horizon * 0.5);
    const double rx = rng.Uniform(70, 190), ry = rng.Uniform(2.5, 6);
    Ellipse(cr, x, y + ry * 0.6, rx * 0.9, ry * 0.7);
    SetColour(cr, Hex(0x6A5A66), 0.18 + 0.3 * y / horizon);
    cairo_fill(cr);
    Ellipse(cr, x, y, rx, ry);
    SetColour(cr, Hex(0x1E2A4C), 0.55);
    cairo_fill(cr);
  }
  // Long low stratus over the horizon, lit from below.
  for (int i = 0; i < 7; ++i) {
    const double x = rng.Uniform(0, kLoop), y = horizon - rng.Uniform(22, 60);
    Lump(cr, x, y, rng.Uniform(120, 240), rng.Uniform(4, 8), Hex(0x8A6A5A), 0.22, 0.3);
  }
  // Cloud banks in the middle distance.
  for (int i = 0; i < s.cloudBanks; ++i) {
    const double x = (i + rng.Uniform(0.1, 0.9)) * kLoop / s.cloudBanks;
    const double y = rng.Uniform(horizon * 0.42, horizon * 0.78);
    const double near = 1 - std::fabs(std::remainder(x - s.sunX, kLoop)) / (kLoop / 2.0);
    CloudBank(cr, rng, x, y, rng.Uniform(60, 120), near);
  }

  // Far coast: a low ridge along the whole loop.
  cairo_move_to(cr, 0, horizon + 1);
  for (int x = 0; x <= kLoop; x += 3) {
    const double h = 9 + LoopWave(x, kLoop, {{3, 5}, {7, 3}, {13, 1.6}, {29, 0.8}}, 1.3);
    cairo_line_to(cr, x, horizon - std::max(2.0, h));
  }
  cairo_line_to(cr, kLoop, horizon + 1);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x323A56), 0.85);
  cairo_fill(cr);

  if (s.harbour) {
    // The headland and the harbour town, nearer and darker.
    const double left = 760, right = 1180;
    cairo_move_to(cr, left - 60, horizon + 1);
    for (double x = left - 60; x <= right + 40; x += 2) {
      const double t = (x - (left - 60)) / (right + 100 - left);
      const double h = 18 * std::sin(kPi * t) + 6 * std::sin(9 * t) + (x > 1100 && x < 1150 ? 10 : 0);
      cairo_line_to(cr, x, horizon - std::max(1.0, h));
    }
    cairo_line_to(cr, right + 40, horizon + 1);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x1A2038));
    cairo_fill(cr);
    // Warehouses and sheds.
    for (double x = left; x < right - 40; x += rng.Uniform(10, 22)) {
      const double w = rng.Uniform(8, 18), h = rng.Uniform(5, 16);
      cairo_rectangle(cr, x, horizon - 10 - h, w, h + 10);
    }
    SetColour(cr, Hex(0x161B30));
    cairo_fill(cr);
    // Gantry cranes.
    cairo_set_line_width(cr, 1.2);
    for (double x : {820.0, 868.0, 930.0}) {
      cairo_move_to(cr, x, horizon - 4);
      cairo_line_to(cr, x, horizon - 40);
      cairo_move_to(cr, x + 12, horizon - 4);
      cairo_line_to(cr, x + 12, horizon - 40);
      cairo_move_to(cr, x - 18, horizon - 40);
      cairo_line_to(cr, x + 34, horizon - 40);
      cairo_move_to(cr, x - 18, horizon - 40);
      cairo_line_to(cr, x + 6, horizon - 50);
      cairo_line_to(cr, x + 34, horizon - 40);
    }
    SetColour(cr, Hex(0x161B30));
    cairo_stroke(cr);
    // Breakwater and the lighthouse at its tip.
    cairo_rectangle(cr, right - 10, horizon - 2, 90, 3);
    cairo_fill(cr);
    Polygon(cr, {{right + 68, horizon - 2}, {right + 70, horizon - 24}, {right + 74, horizon - 24}, {right + 76, horizon - 2}});
    cairo_fill(cr);
    Glow(cr, right + 72, horizon - 26, 22, Hex(0xFFD090), 0.45);
    Glow(cr, right + 72, horizon - 26, 4, Hex(0xFFF0C0), 1, 0.5);
    // Town lights and their reflections.
    for (int i = 0; i < 46; ++i) {
      const double x = rng.Uniform(left, right), y = horizon - rng.Uniform(3, 22);
      const double on = rng.Uniform(0.4, 1);
      cairo_rectangle(cr, std::round(x), std::round(y), 1, 1);
      SetColour(cr, Mix(kAmber, Hex(0xFFE8C0), rng.Uniform(0, 1)), on);
      cairo_fill(cr);
      if (i % 3 == 0) {
        cairo_rectangle(cr, std::round(x) - 1, horizon + 3 + rng.Uniform(0, 6), 3, 1);
        SetColour(cr, kAmber, 0.25 * on);
        cairo_fill(cr);
      }
    }
  }

  // The sun's track on the water.
  for (int i = 0; i < 70; ++i) {
    const double depth = rng.Uniform(0, 1);
    const double y = horizon + 3 + depth * depth * (kPanelH - horizon - 3);
    const double half = 8 + 70 * depth;
    const double x = s.sunX + rng.Uniform(-half, half);
    const double len = 3 + 22 * depth * rng.Uniform(0.4, 1);
    cairo_rectangle(cr, x - len / 2, std::round(y), len, 1 + std::round(depth * 1.5));
    SetColour(cr, Hex(0xE08A48), 0.45 * (1 - depth * 0.7));
    cairo_fill(cr);
  }
  // Waves: crests catching the sky, longer and thicker nearer the viewer.
  for (int i = 0; i < 1100; ++i) {
    const double depth = std::pow(rng.Uniform(0, 1), 1.6);
    const double y = horizon + 4 + depth * (kPanelH - horizon - 4);
    const double x = rng.Uniform(0, kLoop);
    const double len = 4 + 46 * depth * rng.Uniform(0.3, 1);
    const double thick = 0.8 + 1.6 * depth;
    Ellipse(cr, x, y + thick, len * 0.55, thick * 0.8);
    SetColour(cr, Hex(0x050918), 0.35);
    cairo_fill(cr);
    Ellipse(cr, x, y, len * 0.5, thick * 0.5);
    SetColour(cr, Mix(Hex(0x5C6E94), Hex(0x34466E), depth), 0.16 + 0.25 * (1 - depth));
    cairo_fill(cr);
  }
  // Drifting fog over the water.
  for (int i = 0; i < 9; ++i) {
    const double x = rng.Uniform(0, kLoop), y = rng.Uniform(horizon + 10, kPanelH - 20);
    Ellipse(cr, x, y, rng.Uniform(120, 260), rng.Uniform(8, 18));
    SetColour(cr, kFog, 0.05);
    cairo_fill(cr);
  }
}

// Paints one seamless loop 1280 wide (columns 1278 and 1279 repeat 0 and 1).
void PaintLoop(Canvas& canvas, const SceneStyle& style) {
  cairo_t* cr = canvas.cr();
  const double w = canvas.width();
  SkyGradient(cr, w, style.horizon);
  SeaGradient(cr, w, kPanelH, style.horizon);
  for (int offset : {-kLoop, 0, kLoop}) {
    cairo_save(cr);
    cairo_translate(cr, offset, 0);
    LoopScenery(cr, style);
    cairo_restore(cr);
  }
  FogBand(cr, w, style.horizon, 1.0);
  cairo_move_to(cr, 0, style.horizon + 0.5);
  cairo_line_to(cr, w, style.horizon + 0.5);
  SetColour(cr, Hex(0xB08060), 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Make the repeat exact whatever the rasteriser did at the far end.
  cairo_surface_flush(canvas.surface());
  unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = kLoop; x < canvas.width(); ++x)
      std::memcpy(data + y * stride + x * 4, data + y * stride + (x - kLoop) * 4, 4);
  cairo_surface_mark_dirty(canvas.surface());
}

void EmitSlice(PictureSink& sink, const std::string& name, const Canvas& loop, int left) {
  Canvas panel(kPanelW, kPanelH, false);
  cairo_set_source_surface(panel.cr(), loop.surface(), -left, 0);
  cairo_paint(panel.cr());
  Emit(sink, name, panel);
}

void ForgeSeaPanels(PictureSink& sink) {
  Canvas loop(kLoop + 2, kPanelH, false);
  PaintLoop(loop, {0x5EA1u, kHorizon, 9, 26, true, 430});
  EmitSlice(sink, "stage1_2.png", loop, 0);
  EmitSlice(sink, "stage1_3.png", loop, kPanelW - 1);

  // A calmer, clearer sky of the same evening.
  Canvas calm(kLoop + 2, kPanelH, false);
  PaintLoop(calm, {0xCA1Au, 320, 4, 12, false, 300});
  EmitSlice(sink, "stage1_1.png", calm, 0);
}

// ---------------------------------------------------------------- sortie

void Runway(cairo_t* cr, double horizon) {
  // Vanishing point on the horizon at the right; the strip runs towards the lower left.
  const double vx = 600, vy = horizon;
  Polygon(cr, {{vx - 6, vy}, {vx + 2, vy}, {360, 480}, {-140, 480}});
  FillVertical(cr, vy, 480, Hex(0x1C2236), Hex(0x2A3044));
  cairo_new_path(cr);
  // Centre-line dashes shrinking into the distance.
  for (int i = 0; i < 14; ++i) {
    const double t0 = std::pow(i / 14.0, 1.8), t1 = std::pow((i + 0.45) / 14.0, 1.8);
    auto at = [&](double t, double side) {
      const double y = vy + t * (480 - vy);
      const double cx = vx - 2 + t * (110 - (vx - 2));
      return std::pair<double, double>{cx + side * (1 + 5 * t), y};
    };
    const auto a = at(t0, -1), b = at(t0, 1), c = at(t1, 1), d = at(t1, -1);
    Polygon(cr, {a, b, c, d});
  }
  SetColour(cr, Hex(0xC8CED8), 0.55);
  cairo_fill(cr);
  // Edge lights.
  for (int i = 0; i < 18; ++i) {
    const double t = std::pow(i / 18.0, 1.7);
    const double y = vy + t * (480 - vy);
    for (int side = 0; side < 2; ++side) {
      const double x = side == 0 ? vx - 6 + t * (-140 - (vx - 6)) : vx + 2 + t * (360 - (vx + 2));
      Glow(cr, x, y, 2 + 9 * t, side == 0 ? kAmber : kCyan, 0.8, 0.3);
    }
  }
}

void ForgeSortie(PictureSink& sink) {
  Canvas canvas(kPanelW, kPanelH, false);
  cairo_t* cr = canvas.cr();
  const double horizon = 330;
  SkyGradient(cr, kPanelW, horizon);
  SeaGradient(cr, kPanelW, kPanelH, horizon);
  {
    Rng rng(0x5A11u);
    Glow(cr, 120, horizon - 8, 320, Hex(0xD07A3A), 0.35);
    Glow(cr, 120, horizon - 8, 20, Hex(0xFFD8A0), 0.8, 0.6);
    for (int i = 0; i < 6; ++i) CloudBank(cr, rng, 60 + 110.0 * i, rng.Uniform(170, 250), rng.Uniform(50, 90), 1 - i / 6.0);
  }
  FogBand(cr, kPanelW, horizon, 1.2);
  // The base: hangars and the tower along the horizon, then the runway.
  Polygon(cr, {{380, horizon}, {380, horizon - 14}, {420, horizon - 20}, {460, horizon - 14}, {460, horizon}});
  Polygon(cr, {{470, horizon}, {470, horizon - 10}, {520, horizon - 16}, {570, horizon - 10}, {570, horizon}});
  cairo_rectangle(cr, 596, horizon - 44, 8, 44);
  cairo_rectangle(cr, 590, horizon - 52, 20, 9);
  cairo_rectangle(cr, 300, horizon - 4, 340, 5);
  SetColour(cr, Hex(0x141A2E));
  cairo_fill(cr);
  cairo_rectangle(cr, 592, horizon - 50, 16, 3);
  SetColour(cr, kCyan, 0.8);
  cairo_fill(cr);
  Runway(cr, horizon + 2);

  // Speed streaks along the climb.
  {
    Rng rng(0x57EEu);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 26; ++i) {
      const double x = rng.Uniform(-40, 600), y = rng.Uniform(60, 420), len = rng.Uniform(40, 140);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x - len * std::cos(Deg(18)), y + len * std::sin(Deg(18)));
      SetColour(cr, kWhite, rng.Uniform(0.06, 0.18));
      cairo_set_line_width(cr, rng.Uniform(1, 2.5));
      cairo_stroke(cr);
    }
  }
  // The Kestrel climbing away from the runway, afterburner lit.
  cairo_save(cr);
  cairo_translate(cr, 330, 250);
  cairo_rotate(cr, Deg(-18));
  cairo_scale(cr, 5.0, 5.0);
  cairo_translate(cr, -36, -26);
  Glow(cr, -10, 26, 26, kDusk, 0.35);
  Plume(cr, 4.5, 26, 24, 3.6, kDusk, Hex(0xFFF4D0));
  DrawKestrel(cr, 1.0);
  cairo_restore(cr);

  // Titles.
  TextStyle sortie;
  sortie.font = "DejaVu Sans Bold Oblique 50";
  sortie.letterSpacing = 8;
  sortie.outline = 10;
  sortie.outlineColour = kCyan;
  sortie.outlineAlpha = 0.25;
  Text(cr, "SORTIE", 36, 26, Align::kLeft, sortie);
  sortie.outline = 4;
  sortie.outlineColour = Hex(0x0A1A3A);
  sortie.outlineAlpha = 1;
  Text(cr, "SORTIE", 36, 26, Align::kLeft, sortie);
  TextStyle kanji;
  kanji.font = "IPAGothic 54";
  kanji.fill = kGold;
  kanji.outline = 5;
  kanji.outlineColour = Hex(0x2A1606);
  Text(cr, "出撃", 604, 22, Align::kRight, kanji);
  cairo_move_to(cr, 36, 104.5);
  cairo_line_to(cr, 604, 104.5);
  SetColour(cr, kGold, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  TextStyle call;
  call.font = "DejaVu Sans Bold 10";
  call.fill = kPanelLine;
  call.letterSpacing = 3;
  Text(cr, "KS-7 KESTREL  ・  KESTRAN AIR BASE", 38, 110, Align::kLeft, call);

  // Stage banner near the bottom.
  Polygon(cr, {{0, 398}, {640, 398}, {640, 452}, {0, 452}});
  SetColour(cr, kPanel, 0.8);
  cairo_fill(cr);
  for (double y : {398.5, 451.5}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 640, y);
  }
  SetColour(cr, kPanelLine, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  TextStyle stage;
  stage.font = "IPAGothic 26";
  stage.outline = 3;
  stage.letterSpacing = 2;
  Text(cr, "STAGE 1  灰色の空", 320, 408, Align::kCenter, stage);
  Hexagon(cr, 612, 425, 12);
  SetColour(cr, kPanelLine, 0.9);
  cairo_stroke(cr);
  Hexagon(cr, 612, 425, 6);
  SetColour(cr, kGold);
  cairo_fill(cr);
  Emit(sink, "sally.png", canvas);
}

}  // namespace

void ForgeBackgrounds(PictureSink& sink) {
  ForgeSeaPanels(sink);
  ForgeSortie(sink);
}

}  // namespace forge::stage
