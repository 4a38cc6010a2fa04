#pragma once
// Shared drawing vocabulary of the screen, story, shop and launcher pictures: the palette,
// a fixed-seed random source, outlined Japanese text, the angular KESTRAN lettering, the
// Kestrel itself and the interface panel look. Everything here only adds to a cairo context.
#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "tools/forge/pictures/Canvas.h"

namespace forge::screens {

// The shared palette (0xRRGGBB).
enum : uint32_t {
  kNightNavy = 0x0B1330,
  kSteelDark = 0x2B4C7E,
  kSteelLight = 0x5A7FB5,
  kDuskOrange = 0xFF8A2A,
  kFogGrey = 0x8C96A8,
  kHullWhite = 0xE8EEF5,
  kCanopyCyan = 0x37D6FF,
  kPanelNavy = 0x101830,
  kBorderCyan = 0x5FD3FF,
  kGold = 0xFFC94A,
  kOutline = 0x0A0A14,
  kHuskMetal = 0x3A3F4B,
  kHuskDark = 0x23262E,
  kHuskRed = 0xD93A3A,
};

constexpr double kPi = 3.14159265358979323846;

// Small xorshift generator: every picture seeds its own, so the output never changes.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double Uniform() { return (Next() >> 8) / 16777216.0; }  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint32_t state_;
};

void SetHex(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
void AddStop(cairo_pattern_t* pattern, double offset, uint32_t rgb, double alpha = 1.0);
// Mixes two colours: t = 0 gives a, t = 1 gives b.
uint32_t Mix(uint32_t a, uint32_t b, double t);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A rectangle with its corners cut at 45 degrees, the interface's "machined" shape.
void ChamferRect(cairo_t* cr, double x, double y, double w, double h, double c);
void Hexagon(cairo_t* cr, double cx, double cy, double r, double rotation);

// Fills the current clip with a vertical gradient; stops are (offset, colour) pairs.
struct Stop {
  double offset;
  uint32_t rgb;
  double alpha = 1.0;
};
void VerticalGradient(cairo_t* cr, double y0, double y1, std::initializer_list<Stop> stops);
// A soft round light: colour at the centre fading to nothing at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, uint32_t rgb, double alpha);
// Scattered stars above maxY; brighter ones get a tiny cross.
void Stars(cairo_t* cr, Rng& rng, double w, double maxY, int count, double alpha);
// Soft horizontal cloud or fog bands made of many translucent ellipses.
void CloudBank(cairo_t* cr, Rng& rng, double x0, double x1, double y, double height, int puffs, uint32_t rgb,
               double alpha);

// Text through pango. The font is a pango description such as "IPAGothic 20".
enum class Align { kLeft, kCentre, kRight };
struct TextLook {
  uint32_t fill = 0xFFFFFF;
  double fillAlpha = 1.0;
  uint32_t outline = kOutline;
  double outlineWidth = 0.0;  // total stroke width around the glyphs; 0 for none
  double outlineAlpha = 1.0;
  double shadowOffset = 0.0;  // a dark copy drawn down-right first
};
// Draws one or more lines with its top at y; x is the left, centre or right edge by align.
// Returns the height of the drawn block.
double DrawText(cairo_t* cr, const std::string& text, const std::string& font, double x, double y, Align align,
                const TextLook& look, double lineSpacing = 0.0);
double TextWidth(cairo_t* cr, const std::string& text, const std::string& font);

// The angular stencil lettering of KESTRAN's logo and interface (capitals, digits, '.', '-',
// ' '). capHeight is the letter height in pixels; the stroke is a fifth of it unless weight
// says otherwise. Width excludes the outer half-stroke.
double LetteringWidth(const std::string& text, double capHeight, double tracking);
// Adds the letters' centre lines to the path, top-left of the first letter's box at (x, y).
void LetteringPath(cairo_t* cr, const std::string& text, double x, double y, double capHeight, double tracking,
                   double slant = 0.0);
struct LetteringLook {
  cairo_pattern_t* fill = nullptr;  // borrowed; nullptr means fillRgb
  uint32_t fillRgb = 0xFFFFFF;
  double weight = 0.2;              // stroke width as a share of capHeight
  uint32_t outline = kOutline;
  double outlineWidth = 0.0;        // extra width around the stroke, 0 for none
  uint32_t glow = 0;
  double glowAlpha = 0.0;
  double glowWidth = 0.0;
};
void DrawLettering(cairo_t* cr, const std::string& text, double x, double y, double capHeight, double tracking,
                   const LetteringLook& look, double slant = 0.0);
// As DrawLettering, with x the centre of the word.
void DrawLetteringCentred(cairo_t* cr, const std::string& text, double cx, double y, double capHeight,
                          double tracking, const LetteringLook& look, double slant = 0.0);

// The KS-7 "Kestrel" in side view, nose to the right, centred at (cx, cy), `length` pixels
// from nozzle to nose, turned by `angle` radians (negative climbs). `thrust` 0..1 sets the
// flame; `light` tints the lit side (dawn orange, dusk, neutral white).
void DrawKestrel(cairo_t* cr, double cx, double cy, double length, double angle, double thrust,
                 uint32_t light = 0xFFFFFF, double lightAmount = 0.0);
// The Kestrel seen from above as one closed path (for silhouettes and icons), nose up.
void KestrelTopPath(cairo_t* cr, double cx, double cy, double size, double angle);

// A dusk sky over the sea: gradient sky, low sun at (sunX, horizon), lit clouds, and a sea
// with glints that gather under the sun. Used by the title, the banner and the runway.
void DuskSeascape(cairo_t* cr, double w, double h, double horizon, double sunX, uint32_t seed);
// A vapour trail behind a craft: a soft tapering ribbon from (x0, y0) to (x1, y1).
void Contrail(cairo_t* cr, double x0, double y0, double x1, double y1, double width, double alpha);

// The interface panel: dark translucent navy with a thin cyan line, as the game's windows.
void Panel(cairo_t* cr, double x, double y, double w, double h, double chamfer, double fillAlpha = 0.82);

// Hands a finished canvas to the sink.
void Emit(PictureSink& sink, const std::string& name, const Canvas& canvas, bool scrambled = true);

}  // namespace forge::screens
