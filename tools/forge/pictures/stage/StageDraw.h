#pragma once
// Shared drawing vocabulary of the stage pictures: the palette, a fixed-seed random source,
// path shapes, soft glows, outlined text and the hand-over to the picture sink.
#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "tools/forge/pictures/Canvas.h"

namespace forge::stage {

struct Rgb {
  double r, g, b;
};

constexpr Rgb Hex(uint32_t v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb c, double k);

// The game's colours.
inline constexpr Rgb kNavy = Hex(0x0B1330);
inline constexpr Rgb kSteel = Hex(0x2B4C7E);
inline constexpr Rgb kSteelLight = Hex(0x5A7FB5);
inline constexpr Rgb kDusk = Hex(0xFF8A2A);
inline constexpr Rgb kFog = Hex(0x8C96A8);
inline constexpr Rgb kHullWhite = Hex(0xE8EEF5);
inline constexpr Rgb kCyan = Hex(0x37D6FF);
inline constexpr Rgb kGunmetal = Hex(0x3A3F4B);
inline constexpr Rgb kGunmetalDark = Hex(0x23262E);
inline constexpr Rgb kCrimson = Hex(0xD93A3A);
inline constexpr Rgb kAmber = Hex(0xFFB020);
inline constexpr Rgb kShotYellow = Hex(0xFFF2A0);
inline constexpr Rgb kBeamCore = Hex(0xE0FFFF);
inline constexpr Rgb kEnemyPink = Hex(0xFF3BB0);
inline constexpr Rgb kPanel = Hex(0x101830);
inline constexpr Rgb kPanelLine = Hex(0x5FD3FF);
inline constexpr Rgb kGold = Hex(0xFFC94A);
inline constexpr Rgb kInk = Hex(0x0A0A14);
inline constexpr Rgb kWhite = {1, 1, 1};

// Small xorshift generator: every picture seeds its own, so the output never changes.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)
  int Below(int n);                     // 0 .. n-1

 private:
  uint32_t state_;
};

constexpr double kPi = 3.14159265358979323846;
constexpr double Deg(double d) { return d * kPi / 180.0; }

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

// Paths (they only build the path; the caller fills or strokes).
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Hexagon(cairo_t* cr, double cx, double cy, double r);

// Fills the current path with a vertical gradient top → bottom, keeping the path.
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// Strokes the current path with the craft outline and clears it.
void Outline(cairo_t* cr, double width = 1.2, Rgb colour = kInk);

// A soft round glow: colour at full `alpha` in the centre, fading to nothing at `radius`.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha = 1.0, double hardness = 0.0);

// A thruster plume from (x, cy) towards -x (towards +x with a negative length).
void Plume(cairo_t* cr, double x, double cy, double length, double halfHeight, Rgb outer = kDusk,
           Rgb inner = Hex(0xFFF0C0));

enum class Align { kLeft, kCenter, kRight };
struct TextStyle {
  const char* font = "DejaVu Sans Bold 12";
  Rgb fill = kWhite;
  double fillAlpha = 1.0;
  double outline = 0.0;  // stroke width around the glyphs, 0 for none
  Rgb outlineColour = kInk;
  double outlineAlpha = 1.0;
  double letterSpacing = 0.0;  // points
};
// Draws UTF-8 text with pango; (x, y) is the top of the line box at the given alignment.
// Returns the ink width.
double Text(cairo_t* cr, const std::string& text, double x, double y, Align align, const TextStyle& style);
// The logical size of a text in a font, for layout.
std::pair<double, double> TextSize(cairo_t* cr, const std::string& text, const TextStyle& style);

// Clips to a cell of a sheet and moves the origin to its corner for `draw`.
template <typename F>
void InCell(cairo_t* cr, double x, double y, double w, double h, F&& draw) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  draw();
  cairo_restore(cr);
}

void Emit(PictureSink& sink, const std::string& name, const Canvas& canvas);

// The families of stage pictures.
void ForgeCraft(PictureSink& sink);        // the Kestrel, the husks, the carrier
void ForgeShots(PictureSink& sink);        // tama.png
void ForgeEffects(PictureSink& sink);      // effect.png, effect2.png
void ForgeHud(PictureSink& sink);          // meters, digits, result panel, menu rows
void ForgeBackgrounds(PictureSink& sink);  // the sea panels and the sortie picture

// The Kestrel in its 70×50 cell, facing right, level; `flame` 0–1 sets the thruster length.
// Used by the ship sheet and, scaled up, by the sortie picture.
void DrawKestrel(cairo_t* cr, double flame);

}  // namespace forge::stage
