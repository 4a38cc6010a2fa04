// The maker's logo, the title screen with its four menu highlights, and the loading screen.
#include <cmath>

#include "tools/forge/pictures/screens/ScreenDraw.h"
#include "tools/forge/pictures/screens/ScreenFamilies.h"

namespace forge::screens {
namespace {

// ---- HEXALITH -------------------------------------------------------------------------------

// The crystal mark: a faceted hexagon inside a thin ring, lit from the top left.
void DrawCrystalMark(cairo_t* cr, double cx, double cy, double r) {
  // The glow is laid down first so that the ring and facets cover its middle.
  Glow(cr, cx, cy, r * 2.2, 0x37D6FF, 0.18);
  cairo_set_line_width(cr, r * 0.035);
  Hexagon(cr, cx, cy, r * 1.16, -kPi / 2);
  SetHex(cr, 0x9FB8D8, 0.8);
  cairo_stroke(cr);
  // Six facets from the rim to an inner table.
  const double inner = r * 0.42;
  for (int i = 0; i < 6; ++i) {
    // With y pointing down, -kPi / 2 is straight up and the facets follow clockwise, 60 degrees
    // apart.
    double a0 = -kPi / 2 + i * kPi / 3, a1 = a0 + kPi / 3;
    double mid = (a0 + a1) / 2;
    // Brightness from how much the facet faces the top-left light.
    double facing = std::cos(mid - (-3 * kPi / 4));
    // Turns the cosine into a weight from 0 to 1. The facet centred at -120 degrees is 15 degrees
    // off the light and gets 0.98; the one opposite gets 0.02.
    uint32_t c = Mix(0x1B3E78, 0xBFF2FF, 0.5 + 0.5 * facing);
    // Four corners, two on the rim and two on the inner hexagon, so neighbouring facets share an
    // edge without a gap.
    cairo_move_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
    cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
    cairo_line_to(cr, cx + inner * std::cos(a1), cy + inner * std::sin(a1));
    cairo_line_to(cr, cx + inner * std::cos(a0), cy + inner * std::sin(a0));
    cairo_close_path(cr);
    // Runs from the middle of the rim side to the centre, using the darker mix at the rim to
    // suggest a bevel.
    cairo_pattern_t* p = cairo_pattern_create_linear(cx + r * std::cos(mid), cy + r * std::sin(mid), cx, cy);
    AddStop(p, 0, Mix(c, 0x0B1330, 0.25));
    AddStop(p, 1, c);
    cairo_set_source(cr, p);
    // Keeps the facet's path so the pale edge can be stroked along it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetHex(cr, 0xE8F8FF, 0.55);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  // Drawn after the facets so that it covers their inner edges. Its outline uses the line width of
  // 1.0 set in the loop.
  Hexagon(cr, cx, cy, inner, -kPi / 2);
  cairo_pattern_t* table = cairo_pattern_create_linear(cx - inner, cy - inner, cx + inner, cy + inner);
  AddStop(table, 0, 0xFFFFFF);
  AddStop(table, 0.5, 0x8FE6FF);
  AddStop(table, 1, 0x2A74B8);
  cairo_set_source(cr, table);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(table);
  SetHex(cr, 0xFFFFFF, 0.8);
  cairo_stroke(cr);
  // A glint on the upper-left facet.
  double gx = cx - r * 0.5, gy = cy - r * 0.55;
  Glow(cr, gx, gy, r * 0.3, 0xFFFFFF, 0.7);
  SetHex(cr, 0xFFFFFF, 0.9);
  cairo_set_line_width(cr, 1.2);
  // Two separate strokes in one path, a level and an upright one, make the cross in a single call.
  cairo_move_to(cr, gx - r * 0.22, gy);
  cairo_line_to(cr, gx + r * 0.22, gy);
  cairo_move_to(cr, gx, gy - r * 0.22);
  cairo_line_to(cr, gx, gy + r * 0.22);
  cairo_stroke(cr);
}

// Builds the maker's screen from back to front: radial backdrop, lattice, crystal, name, rule and
// the small Japanese line. The lattice must come before the crystal and lettering so they cover
// it.
void ForgeHexalith(PictureSink& sink) {
  Canvas canvas(640, 480, false);
  cairo_t* cr = canvas.cr();
  cairo_pattern_t* bg = cairo_pattern_create_radial(320, 220, 20, 320, 240, 420);
  AddStop(bg, 0, 0x16204A);
  AddStop(bg, 1, 0x02040C);
  cairo_set_source(cr, bg);
  cairo_paint(cr);
  cairo_pattern_destroy(bg);
  // Faint hexagonal lattice in the background.
  cairo_set_line_width(cr, 1.0);
  SetHex(cr, 0x5FD3FF, 0.05);
  // Rows and columns start at -1 and run past the far edges, so the pattern has no gap at the
  // border.
  for (int row = -1; row < 14; ++row)
    for (int col = -1; col < 16; ++col) {
      // Odd rows shift by half a column to interlock. Row -1 shifts as well, since -1 % 2 is -1
      // and counts as true.
      double hx = col * 45.0 + (row % 2 ? 22.5 : 0), hy = row * 39.0;
      Hexagon(cr, hx, hy, 25, -kPi / 2);
      cairo_stroke(cr);
    }
  DrawCrystalMark(cr, 320, 188, 70);

  cairo_pattern_t* metal = cairo_pattern_create_linear(0, 290, 0, 330);
  AddStop(metal, 0, 0xFFFFFF);
  AddStop(metal, 0.5, 0xC8D6EA);
  // This stop lies 0.8 pixels below the one before it (0.02 of 40), which gives the metal a sharp
  // dark line instead of a soft blend.
  AddStop(metal, 0.52, 0x8FA4C4);
  AddStop(metal, 1, 0xDDE8F6);
  LetteringLook look;
  look.fill = metal;
  look.weight = 0.16;
  look.glow = 0x37D6FF;
  look.glowAlpha = 0.15;
  look.glowWidth = 10;
  DrawLetteringCentred(cr, "HEXALITH", 320, 290, 40, 14, look);
  // Released only now because look.fill pointed to it during the drawing.
  cairo_pattern_destroy(metal);

  cairo_pattern_t* line = cairo_pattern_create_linear(170, 0, 470, 0);
  // Zero opacity at both ends lets the rule fade out; the gradient spans the same 170 to 470 as
  // the rectangle.
  AddStop(line, 0, 0x5FD3FF, 0);
  AddStop(line, 0.5, 0x5FD3FF, 0.9);
  AddStop(line, 1, 0x5FD3FF, 0);
  cairo_set_source(cr, line);
  cairo_rectangle(cr, 170, 348, 300, 1);
  cairo_fill(cr);
  cairo_pattern_destroy(line);
  TextLook small;
  small.fill = 0x9FB8D8;
  DrawText(cr, "ヘ キ サ リ ス", "IPAGothic 13", 320, 358, Align::kCentre, small);
  Emit(sink, "hexalith.png", canvas);
}

// ---- Title and its menu -----------------------------------------------------------------

struct MenuItem {
  const char* name;
  const char* english;
  const char* japanese;
  // These place the item in title coordinates, and x also sets the width through MenuWidth.
  int x, y;  // top-left of the highlight
};
// Each name is the file of the selected look. The positions serve both the title and the
// highlights, so moving an item here moves both.
const MenuItem kMenu[] = {{"start.png", "START", "はじめから", 254, 257},
                          {"load.png", "LOAD", "つづきから", 267, 302},
                          {"option.png", "OPTION", "せってい", 242, 346},
                          {"exit.png", "EXIT", "おわる", 274, 391}};
constexpr int kMenuCentre = 320;
constexpr int kMenuHeight = 36;

// Items are centred on kMenuCentre, so the width is twice the distance from x to it: START at 254
// gives 132, EXIT at 274 gives 92. An x of 320 or more would leave no width.
int MenuWidth(const MenuItem& item) { return 2 * (kMenuCentre - item.x); }

// One menu item in title coordinates. The plain look is part of the title; the selected
// look is the highlight drawn over it, with exactly the same letters in the same place.
void DrawMenuItem(cairo_t* cr, const MenuItem& item, bool selected) {
  // The drawing stays in title coordinates for both looks; ForgeTitle shifts the canvas for the
  // highlights instead.
  const double x = item.x, y = item.y, w = MenuWidth(item), h = kMenuHeight;
  if (selected) {
    // Glow bar: opaque enough in the middle to hide the plain text's edges.
    cairo_pattern_t* bar = cairo_pattern_create_linear(x, 0, x + w, 0);
    // The bar's ends are fully transparent, so the highlight blends into the title without a
    // visible edge.
    AddStop(bar, 0, 0x0B2A5A, 0);
    AddStop(bar, 0.18, 0x0E3A78, 0.88);
    AddStop(bar, 0.5, 0x1A5AA8, 0.95);
    AddStop(bar, 0.82, 0x0E3A78, 0.88);
    AddStop(bar, 1, 0x0B2A5A, 0);
    cairo_set_source(cr, bar);
    cairo_rectangle(cr, x, y + 2, w, h - 4);
    cairo_fill(cr);
    cairo_pattern_destroy(bar);
    // Taking 0.5 off again below puts the gold lines on whole pixel rows: for START at y = 257
    // these are rows 259 and 290.
    for (double ly : {y + 2.5, y + h - 2.5}) {
      cairo_pattern_t* edge = cairo_pattern_create_linear(x, 0, x + w, 0);
      AddStop(edge, 0, kGold, 0);
      AddStop(edge, 0.5, kGold, 1);
      AddStop(edge, 1, kGold, 0);
      cairo_set_source(cr, edge);
      cairo_rectangle(cr, x, ly - 0.5, w, 1);
      cairo_fill(cr);
      cairo_pattern_destroy(edge);
    }
    // Pointers at both ends.
    SetHex(cr, kGold);
    for (int side = -1; side <= 1; side += 2) {
      // The tips lie 8 pixels in from each end and the backs 7 pixels further in, so both
      // triangles point outward.
      double tip = side < 0 ? x + 8 : x + w - 8, back = tip - side * 7;
      cairo_move_to(cr, back, y + h / 2 - 5);
      cairo_line_to(cr, tip, y + h / 2);
      cairo_line_to(cr, back, y + h / 2 + 5);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  }
  LetteringLook look;
  // Stays null for the plain look, which uses the flat fillRgb; the null check below relies on
  // that.
  cairo_pattern_t* fill = nullptr;
  if (selected) {
    fill = cairo_pattern_create_linear(0, y + 5, 0, y + 20);
    AddStop(fill, 0, 0xFFFFFF);
    AddStop(fill, 1, 0xFFE08A);
    look.fill = fill;
    look.glow = 0xFFD060;
    look.glowAlpha = 0.35;
    look.glowWidth = 6;
  } else {
    look.fillRgb = 0xB8C6DC;
  }
  look.outlineWidth = 1.5;
  // Position, size, tracking and outline are shared by both looks, which is what makes the letters
  // coincide. A change to these for one look alone would let the plain text show beside the
  // highlight.
  DrawLetteringCentred(cr, item.english, x + w / 2, y + 5, 15, 3, look);
  if (fill) cairo_pattern_destroy(fill);
  TextLook jp;
  jp.fill = selected ? 0xFFE9B0 : 0x8FA0BC;
  jp.outlineWidth = 2.5;
  DrawText(cr, item.japanese, "IPAGothic 10", x + w / 2, y + 22.5, Align::kCentre, jp);
}

// Everything hangs from top and cap: the letters span 38 to 104, the subtitle starts at 132 and
// the Japanese line at 149. A change to either moves the whole group.
void DrawTitleLogo(cairo_t* cr) {
  const double cap = 66, tracking = 8, slant = 0.14, top = 38;
  cairo_pattern_t* metal = cairo_pattern_create_linear(0, top, 0, top + cap);
  AddStop(metal, 0, 0xFFFFFF);
  AddStop(metal, 0.45, 0xD8E4F4);
  AddStop(metal, 0.5, 0x7F96BC);
  AddStop(metal, 0.75, 0xB4C8E4);
  AddStop(metal, 1, 0xF0F6FF);
  LetteringLook look;
  look.fill = metal;
  look.weight = 0.19;
  look.outlineWidth = 3;
  look.glow = 0x37D6FF;
  look.glowAlpha = 0.35;
  look.glowWidth = 18;
  DrawLetteringCentred(cr, "KESTRAN", 320, top, cap, tracking, look, slant);
  cairo_pattern_destroy(metal);
  // Speed lines cut through the lower letters.
  cairo_set_line_width(cr, 1.2);
  for (int i = 0; i < 3; ++i) {
    // The lines are 4 pixels apart and get shorter and fainter: the first runs from 90 to 560 at
    // 0.9, the third from 130 to 500 at 0.4.
    double ly = top + cap + 12 + i * 4;
    // The gradient uses the line's own end points, so the fade reaches zero exactly where the line
    // stops.
    cairo_pattern_t* p = cairo_pattern_create_linear(90 + i * 20, 0, 560 - i * 30, 0);
    AddStop(p, 0, kDuskOrange, 0);
    AddStop(p, 0.6, kDuskOrange, 0.9 - i * 0.25);
    AddStop(p, 1, kGold, 0);
    cairo_set_source(cr, p);
    cairo_move_to(cr, 90 + i * 20, ly);
    cairo_line_to(cr, 560 - i * 30, ly);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
  }
  LetteringLook sub;
  sub.fillRgb = kGold;
  sub.weight = 0.18;
  sub.outlineWidth = 1.5;
  DrawLetteringCentred(cr, "THE LAST INTERCEPTOR", 320, top + cap + 28, 11, 4, sub);
  TextLook jp;
  jp.fill = 0xE8EEF5;
  jp.outlineWidth = 3;
  DrawText(cr, "迎撃機ケストレル最後の空", "IPAGothic 12", 320, top + cap + 45, Align::kCentre, jp);
}

// Draws the whole title with the plain menu in it, emits it, then makes one small transparent
// picture per item with the selected look. Both passes read kMenu, so the highlights fit over the
// title.
void ForgeTitle(PictureSink& sink) {
  Canvas canvas(640, 480, false);
  cairo_t* cr = canvas.cr();
  const double horizon = 236;
  DuskSeascape(cr, 640, 480, horizon, 150, 0x7171E5u);
  // Western fog bank with the husks' red eyes in it: the threat on the horizon.
  Rng rng(0xF06u);
  cairo_save(cr);
  CloudBank(cr, rng, -40, 200, horizon - 4, 14, 30, 0x8C96A8, 0.35);
  for (int i = 0; i < 5; ++i) {
    // Places the eyes near the left edge, 2 to 9 pixels above the horizon. The seed is written
    // into the code, so a rebuild does not reseed the scene.
    double ex = rng.Range(10, 120), ey = horizon - rng.Range(2, 9);
    Glow(cr, ex, ey, 4, kHuskRed, 0.8);
  }
  cairo_restore(cr);

  Contrail(cr, 250, 262, 420, 200, 5, 0.55);
  DrawKestrel(cr, 470, 186, 210, -0.2, 0.9, 0xFF9A50, 0.55);

  // A soft darkening behind the menu keeps the words readable over the glints.
  cairo_save(cr);
  cairo_translate(cr, 320, 342);
  // Scaling turns the unit circle and its round gradient into an ellipse covering 170 to 470
  // across and 237 to 447 down, enough for the menu's rows from 257 to 427.
  cairo_scale(cr, 150, 105);
  cairo_pattern_t* shade = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  AddStop(shade, 0, 0x050818, 0.55);
  AddStop(shade, 0.7, 0x050818, 0.35);
  AddStop(shade, 1, 0x050818, 0);
  cairo_set_source(cr, shade);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  // Must come before the logo and menu, which use title coordinates.
  cairo_restore(cr);

  DrawTitleLogo(cr);
  // The plain items are drawn after the shade so that it darkens the scene and not the words.
  for (const MenuItem& item : kMenu) DrawMenuItem(cr, item, false);
  LetteringLook credit;
  credit.fillRgb = 0x8C96A8;
  credit.weight = 0.2;
  DrawLetteringCentred(cr, "2024 HEXALITH", 320, 458, 8, 2, credit);
  Emit(sink, "title.png", canvas);

  for (const MenuItem& item : kMenu) {
    // Needs alpha, because the bar's faded ends must let the title show through.
    Canvas hl(MenuWidth(item), kMenuHeight, true);
    // Moves the item's top-left corner to the canvas origin, so START's (254, 257) lands on (0, 0)
    // and DrawMenuItem can run unchanged.
    cairo_translate(hl.cr(), -item.x, -item.y);
    DrawMenuItem(hl.cr(), item, true);
    Emit(sink, item.name, hl);
  }
}

// ---- Loading screen -------------------------------------------------------------------------

void ForgeLoading(PictureSink& sink) {
  {
    // Ten sockets at a pitch of 30 start at 4; the last covers 274 to 302, leaving the same 4
    // pixels on the right.
    Canvas frame(306, 30, false);
    cairo_t* cr = frame.cr();
    SetHex(cr, 0x000000);
    cairo_paint(cr);
    Panel(cr, 0, 0, 306, 30, 4, 1.0);
    for (int i = 0; i < 10; ++i) {  // empty sockets the cells drop into
      // With its one-pixel stroke the 27x21 rectangle covers 28x22 pixels, the size of the cell
      // picture below. The two must change together.
      cairo_rectangle(cr, 4 + 30 * i + 0.5, 4.5, 27, 21);
      SetHex(cr, 0x050A18);
      cairo_fill_preserve(cr);
      SetHex(cr, 0x2B4C7E, 0.8);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    Emit(sink, "progressbar.png", frame);
  }
  {
    // Opaque and exactly one socket in size, so a cell hides the empty socket beneath it.
    Canvas cell(28, 22, false);
    cairo_t* cr = cell.cr();
    VerticalGradient(cr, 0, 22, {{0, 0xE0FFFF}, {0.3, 0x5FE0FF}, {0.75, 0x1E8FD0}, {1, 0x0E4A88}});
    SetHex(cr, 0xFFFFFF, 0.8);
    cairo_rectangle(cr, 0, 0, 28, 1);
    cairo_fill(cr);
    // Diagonal sheen like the glass of an instrument.
    cairo_move_to(cr, 4, 0);
    cairo_line_to(cr, 12, 0);
    cairo_line_to(cr, 4, 22);
    // This corner lies outside the canvas; cairo clips it, and the slanted band runs out at the
    // left edge.
    cairo_line_to(cr, -4, 22);
    cairo_close_path(cr);
    SetHex(cr, 0xFFFFFF, 0.22);
    cairo_fill(cr);
    cairo_rectangle(cr, 0.5, 0.5, 27, 21);
    SetHex(cr, 0x0A2A50, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Emit(sink, "progressbar_parts.png", cell);
  }
  {
    Canvas label(290, 28, false);
    cairo_t* cr = label.cr();
    SetHex(cr, 0x000000);
    cairo_paint(cr);
    TextLook jp;
    jp.fill = 0x9FB8D8;
    // The label is laid out from the right: the Japanese text ends at 286, so its width is
    // measured first to find where the English part has to end.
    const double jpWidth = TextWidth(cr, "ロード中", "IPAGothic 12");
    DrawText(cr, "ロード中", "IPAGothic 12", 286, 7, Align::kRight, jp);
    const double cap = 13, tracking = 2.5;
    const double w = LetteringWidth("NOW LOADING...", cap, tracking);
    // Leaves a gap of 12 pixels between the two texts.
    const double x = 286 - jpWidth - 12 - w;
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 7, 0, 7 + cap);
    AddStop(fill, 0, 0xFFFFFF);
    AddStop(fill, 1, 0x8FE6FF);
    LetteringLook look;
    look.fill = fill;
    look.glow = 0x37D6FF;
    look.glowAlpha = 0.3;
    look.glowWidth = 5;
    DrawLettering(cr, "NOW LOADING...", x, 7.5, cap, tracking, look);
    cairo_pattern_destroy(fill);
    // The small crystal sits left of the English text. Its ring reaches 8 * 1.16 = 9.3 pixels from
    // the centre, so about 6.7 remain before the letters.
    DrawCrystalMark(cr, x - 16, 14, 8);
    Emit(sink, "loading.png", label);
  }
}

}  // namespace

// The three calls share nothing but the sink, so their order affects just the order in which
// pictures arrive there.
void ForgeLogoTitleLoading(PictureSink& sink) {
  ForgeHexalith(sink);
  ForgeTitle(sink);
  ForgeLoading(sink);
}

}  // namespace forge::screens
