// effect.png: explosions, sparks, exhaust and the bomb flash on 160×160 cells. Most cells are
// shown shrunk (to 80, 40 or even 20 pixels, by picking every n-th pixel), so the shapes are
// broad and soft: a fine detail would flicker in and out when sampled.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/forge/pictures/stage/StageDraw.h"

namespace forge::stage {
namespace {

constexpr double kC = 80;  // centre of a cell

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double EaseOut(double t) { return 1 - (1 - t) * (1 - t); }

// Fire colour by heat: 1 white-yellow, 0.5 orange, 0 deep red.
Rgb Heat(double h) {
  h = Clamp01(h);
  if (h > 0.6) return Mix(Hex(0xFFB040), Hex(0xFFF6D0), (h - 0.6) / 0.4);
  if (h > 0.25) return Mix(Hex(0xD8401A), Hex(0xFFB040), (h - 0.25) / 0.35);
  return Mix(Hex(0x501410), Hex(0xD8401A), h / 0.25);
}

struct Particle {
  double angle, distance, size, speed;
};

// Particles spread evenly round the circle with some jitter, so no side stays empty.
std::vector<Particle> Scatter(uint32_t seed, int count) {
  Rng rng(seed);
  std::vector<Particle> out;
  for (int i = 0; i < count; ++i) {
    const double angle = 2 * kPi * (i + rng.Uniform(-0.35, 0.35)) / count;
    out.push_back({angle, rng.Uniform(0.15, 1.0), rng.Uniform(0.55, 1.0), rng.Uniform(0.6, 1.0)});
  }
  return out;
}

// Fireball, smoke and debris, growing and fading over ten frames.
void Explosion(cairo_t* cr, int frame) {
  const double t = frame / 10.0;
  static const std::vector<Particle> fire = Scatter(11, 14), smoke = Scatter(23, 11), debris = Scatter(37, 12);
  // Smoke behind everything, rising a little.
  for (const Particle& p : smoke) {
    const double a = 0.6 * std::sin(kPi * Clamp01((t - 0.1) / 0.9));
    const double reach = (10 + 46 * EaseOut(t)) * p.distance;
    const double x = kC + std::cos(p.angle) * reach, y = kC + std::sin(p.angle) * reach - 12 * t;
    Glow(cr, x, y, p.size * (20 + 30 * t), Mix(Hex(0x5A5258), Hex(0x2E2C34), t), a, 0.45);
  }
  // Debris streaks flying out.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const Particle& p : debris) {
    const double r1 = 8 + 66 * EaseOut(t) * p.speed, r0 = r1 - (14 - 8 * t);
    const double dx = std::cos(p.angle), dy = std::sin(p.angle);
    cairo_move_to(cr, kC + dx * r0, kC + dy * r0 + 10 * t * t);
    cairo_line_to(cr, kC + dx * r1, kC + dy * r1 + 10 * t * t);
    SetColour(cr, Heat(1.0 - t * 1.3), Clamp01(1.2 - t));
    cairo_set_line_width(cr, 4.0 - 1.5 * t);
    cairo_stroke(cr);
  }
  // Fireball puffs, hot at first, cooling to red as they spread.
  for (const Particle& p : fire) {
    const double reach = (10 + 34 * EaseOut(t)) * p.distance;
    const double x = kC + std::cos(p.angle) * reach, y = kC + std::sin(p.angle) * reach - 6 * t;
    const double heat = 1.1 - 1.2 * t - 0.35 * p.distance;
    const double alpha = std::pow(1 - t, 1.1);
    Glow(cr, x, y, p.size * (24 + 22 * t), Heat(heat), alpha, 0.5);
  }
  Glow(cr, kC, kC - 4 * t, 30 + 10 * t, Heat(1.2 - 1.3 * t), 0.9 * (1 - t), 0.45);
  if (frame < 4) Glow(cr, kC, kC, 36 + 14 * frame, Hex(0xFFF8E0), 1.0 - frame / 4.0, 0.4);
  // The first instants: a starburst over the fireball.
  if (frame < 3) {
    for (int i = 0; i < 8; ++i) {
      cairo_save(cr);
      cairo_translate(cr, kC, kC);
      cairo_rotate(cr, Deg(45.0 * i + 20.0 * frame + (i % 2) * 12));
      const double len = (i % 2 ? 46 : 62) + 8 * frame;
      Polygon(cr, {{0, -7}, {len, 0}, {0, 7}});
      SetColour(cr, Hex(0xFFF4D0), 0.9 - 0.25 * frame);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
}

// A hit spark: a star of hot rays that flies apart and goes out.
void HitSpark(cairo_t* cr, int frame) {
  const double t = frame / 10.0;
  static const std::vector<Particle> rays = Scatter(53, 7);
  Glow(cr, kC, kC, 20 + 50 * std::sqrt(t), Hex(0xFFD070), 0.6 * (1 - t));
  for (const Particle& p : rays) {
    const double tip = std::min(76.0, 24 + 54 * std::sqrt(t) * p.speed);
    const double base = 60 * t * t;
    const double w = (14 * (1 - t) + 5) * p.size;
    cairo_save(cr);
    cairo_translate(cr, kC, kC);
    cairo_rotate(cr, p.angle);
    Polygon(cr, {{base, -w / 2}, {tip, 0}, {base, w / 2}});
    SetColour(cr, Heat(1.1 - t), Clamp01(1.25 - t));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  if (frame < 6) Glow(cr, kC, kC, 34 * (1 - t) + 8, kWhite, 1.0 - frame / 6.0, 0.45);
}

// Exhaust and trail puff: a soft, bright round shown at 20×20.
void Puff(cairo_t* cr) {
  cairo_pattern_t* p = cairo_pattern_create_radial(kC, kC, 0, kC, kC, 78);
  AddStop(p, 0, Hex(0xFFF6D8), 0.95);
  AddStop(p, 0.3, Hex(0xFFD890), 0.9);
  AddStop(p, 0.62, kDusk, 0.55);
  AddStop(p, 1, kDusk, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// Small four-point flash shown at 20×20.
void Flash(cairo_t* cr) {
  Glow(cr, kC, kC, 78, Hex(0xFFE8A0), 0.7);
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, kC, kC);
    cairo_rotate(cr, Deg(90.0 * i + 45.0));
    Polygon(cr, {{0, -12}, {76, 0}, {0, 12}});
    SetColour(cr, Hex(0xFFF6D8), 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  Glow(cr, kC, kC, 40, kWhite, 1, 0.5);
}

// The big blast: a white-hot shock ring racing out, a fireball behind it, sparks beyond.
void Shockwave(cairo_t* cr, int frame) {
  const double t = frame / 10.0;
  static const std::vector<Particle> sparks = Scatter(71, 16);
  const double radius = 10 + 64 * EaseOut(t);
  const double width = 16 * (1 - t) + 3;
  Glow(cr, kC, kC, 26 + 30 * t, Heat(1 - 1.2 * t), 0.9 * (1 - t), 0.3);
  // Ring: outer glow, then the hot band.
  cairo_set_line_width(cr, width * 2.2);
  cairo_arc(cr, kC, kC, radius, 0, 2 * kPi);
  SetColour(cr, kDusk, 0.35 * (1 - t));
  cairo_stroke(cr);
  cairo_set_line_width(cr, width);
  cairo_arc(cr, kC, kC, radius, 0, 2 * kPi);
  SetColour(cr, Heat(1.2 - t), 0.95 * (1 - t * t));
  cairo_stroke(cr);
  cairo_set_line_width(cr, std::max(1.5, width * 0.35));
  cairo_arc(cr, kC, kC, radius - width * 0.15, 0, 2 * kPi);
  SetColour(cr, kWhite, 0.9 * (1 - t));
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const Particle& p : sparks) {
    const double r = std::min(76.0, radius * (0.9 + 0.25 * p.speed));
    cairo_arc(cr, kC + std::cos(p.angle) * r, kC + std::sin(p.angle) * r, 2.4 * p.size + 1, 0, 2 * kPi);
    SetColour(cr, Heat(1.1 - t), Clamp01(1.1 - t));
    cairo_fill(cr);
  }
}

// The bomb: first a bright disc, then a soft glow that is blown up to most of the screen,
// so it fades to nothing well inside the cell's corners.
void BombDisc(cairo_t* cr) {
  cairo_pattern_t* p = cairo_pattern_create_radial(kC, kC, 0, kC, kC, 78);
  AddStop(p, 0, kWhite, 1);
  AddStop(p, 0.55, kBeamCore, 0.95);
  AddStop(p, 0.82, kCyan, 0.7);
  AddStop(p, 1, kCyan, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

void BombGlow(cairo_t* cr) {
  cairo_pattern_t* p = cairo_pattern_create_radial(kC, kC, 0, kC, kC, 79);
  AddStop(p, 0, kWhite, 1);
  AddStop(p, 0.3, kBeamCore, 0.85);
  AddStop(p, 0.6, kCyan, 0.45);
  AddStop(p, 0.85, kCyan, 0.12);
  AddStop(p, 1, kCyan, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// A second sheet of sparks in the players' and the husks' colours (kept for variety).
void ForgeSparkSheet(PictureSink& sink) {
  Canvas canvas(160, 160, true);
  cairo_t* cr = canvas.cr();
  const Rgb colours[4] = {kShotYellow, kCyan, kEnemyPink, kAmber};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      InCell(cr, 40.0 * col, 40.0 * row, 40, 40, [&] {
        const double t = col / 3.0;
        Glow(cr, 20, 20, 10 + 8 * t, colours[row], 0.7 * (1 - 0.6 * t));
        for (int i = 0; i < 4; ++i) {
          cairo_save(cr);
          cairo_translate(cr, 20, 20);
          cairo_rotate(cr, Deg(90.0 * i + 22.5 * col));
          Polygon(cr, {{4 * t, -2.5}, {8 + 10 * t, 0}, {4 * t, 2.5}});
          SetColour(cr, Mix(colours[row], kWhite, 0.6), 1 - 0.5 * t);
          cairo_fill(cr);
          cairo_restore(cr);
        }
        Glow(cr, 20, 20, 5, kWhite, 1 - 0.7 * t, 0.4);
      });
  Emit(sink, "effect2.png", canvas);
}

}  // namespace

void ForgeEffects(PictureSink& sink) {
  Canvas canvas(1600, 960, true);
  cairo_t* cr = canvas.cr();
  for (int f = 0; f < 10; ++f) {
    InCell(cr, 160.0 * f, 0, 160, 160, [&] { Explosion(cr, f); });
    InCell(cr, 160.0 * f, 160, 160, 160, [&] { HitSpark(cr, f); });
    InCell(cr, 160.0 * f, 640, 160, 160, [&] { Shockwave(cr, f); });
  }
  InCell(cr, 0, 320, 160, 160, [&] { Puff(cr); });
  InCell(cr, 0, 480, 160, 160, [&] { Flash(cr); });
  InCell(cr, 0, 800, 160, 160, [&] { BombDisc(cr); });
  InCell(cr, 160, 800, 160, 160, [&] { BombGlow(cr); });
  Emit(sink, "effect.png", canvas);
  ForgeSparkSheet(sink);
}

}  // namespace forge::stage
