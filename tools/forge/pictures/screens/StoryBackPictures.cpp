// Story backgrounds (640x480, opaque) and the chapter cards with their backdrop. The
// message window covers the lower part of the screen during dialogue and a portrait the
// middle, so each scene keeps its telling details high and to the sides.
#include <cmath>
#include <string>

#include "tools/forge/pictures/screens/ScreenDraw.h"
#include "tools/forge/pictures/screens/ScreenFamilies.h"

namespace forge::screens {
namespace {

// The rectangle joins whatever path is already open, and the fill then consumes the lot, so call
// this only between finished shapes. It also leaves rgb as the context's current colour.
void FillRect(cairo_t* cr, double x, double y, double w, double h, uint32_t rgb, double a = 1.0) {
  cairo_rectangle(cr, x, y, w, h);
  SetHex(cr, rgb, a);
  cairo_fill(cr);
}

// Sets its own width and colour but inherits the line cap and dash from the context. The briefing
// room uses that to draw a dashed route, so a caller that changes either must put it back.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, uint32_t rgb, double a = 1.0) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width);
  SetHex(cr, rgb, a);
  cairo_stroke(cr);
}

// A cone of lamp light falling from (x, y) down to the floor at floorY.
void LightCone(cairo_t* cr, double x, double y, double spread, double floorY, uint32_t rgb, double a) {
  // Both gradient ends share x 0, so the light changes only with height, from a at the lamp to
  // nothing at floorY. The cone starts 12 pixels wide and ends 2 * spread wide.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, floorY);
  AddStop(p, 0, rgb, a);
  AddStop(p, 1, rgb, 0);
  cairo_set_source(cr, p);
  cairo_move_to(cr, x - 6, y);
  cairo_line_to(cr, x + 6, y);
  cairo_line_to(cr, x + spread, floorY);
  cairo_line_to(cr, x - spread, floorY);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The context holds its own reference to a pattern set as its source, so this gives up only the
  // local one. Each gradient created by hand needs such a call.
  cairo_pattern_destroy(p);
}

// A gentle vignette that pulls the eye to the centre and darkens the corners.
void Vignette(cairo_t* cr, double strength) {
  // Nothing darkens within 180 pixels of (320, 220). The outer circle reaches beyond the canvas,
  // so a corner gets a little under four fifths of strength: with 0.55 the top left corner ends
  // near 0.43.
  cairo_pattern_t* p = cairo_pattern_create_radial(320, 220, 180, 320, 240, 460);
  AddStop(p, 0, 0x000000, 0);
  AddStop(p, 1, 0x000008, strength);
  cairo_set_source(cr, p);
  // Paint covers the whole current clip, so scenes call this after restoring their clips and after
  // their last shape; anything drawn later would stay undarkened.
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// ---- back1: the hangar at dawn ------------------------------------------------------------

void ForgeHangar(PictureSink& sink) {
  Canvas canvas(640, 480, false);
  cairo_t* cr = canvas.cr();
  // The generator is local to the scene and its draws are taken in drawing order. Adding or
  // removing one draw changes the random shapes after it in this scene but leaves the other scenes
  // alone.
  Rng rng(0xB1u);
  const double doorL = 110, doorR = 530, doorT = 70, floorY = 262;
  // Walls and ceiling.
  VerticalGradient(cr, 0, floorY, {{0, 0x0C1222}, {1, 0x1A2438}});
  for (int i = 0; i < 17; ++i) {  // wall ribs
    double x = i * 40.0;
    FillRect(cr, x, 0, 5, floorY, 0x0A0F1C, 0.8);
    FillRect(cr, x + 5, 0, 1, floorY, 0x3A4E70, 0.35);
  }
  // Dawn through the open door.
  cairo_save(cr);
  // Everything up to the matching restore is confined to the 420 by 192 doorway, so the sun's glow
  // and the clouds cannot spill over the walls.
  cairo_rectangle(cr, doorL, doorT, doorR - doorL, floorY - doorT);
  cairo_clip(cr);
  VerticalGradient(cr, doorT, floorY - 28,
                   {{0, 0x3A5C8E}, {0.45, 0x8FA6C8}, {0.75, 0xF4B48A}, {0.95, 0xFF9A48}, {1, 0xFFC27A}});
  // The sun sits on the horizon at floorY - 28, which is y 234. The hills are filled afterwards
  // and cover its lower part.
  Glow(cr, 430, floorY - 28, 140, 0xFFD090, 0.75);
  Glow(cr, 430, floorY - 28, 30, 0xFFF6E0, 1.0);
  CloudBank(cr, rng, doorL, doorR, 150, 10, 16, 0xF6C8B0, 0.45);
  CloudBank(cr, rng, doorL, doorR, 190, 8, 14, 0xFFB890, 0.4);
  // Distant hills and the apron outside.
  cairo_move_to(cr, doorL, floorY - 28);
  // Two sine waves of different length keep the ridge from looking regular; it stays between y 213
  // and 243. The 20-pixel steps land exactly on doorR, so the outline meets the right jamb before
  // it closes along the floor.
  for (double x = doorL; x <= doorR; x += 20) cairo_line_to(cr, x, floorY - 34 - 10 * std::sin(x * 0.021) - 5 * std::sin(x * 0.07));
  cairo_line_to(cr, doorR, floorY);
  cairo_line_to(cr, doorL, floorY);
  cairo_close_path(cr);
  SetHex(cr, 0x4A4A64);
  cairo_fill(cr);
  // The first stop is the hills' own colour at zero alpha, so the apron grows out of them without
  // a visible seam.
  VerticalGradient(cr, floorY - 28, floorY, {{0, 0x4A4A64, 0}, {0.4, 0x7A7280, 0.8}, {1, 0x9A8A88}});
  cairo_restore(cr);
  // Door frame and the rolled-up shutter.
  FillRect(cr, doorL - 14, doorT - 22, doorR - doorL + 28, 22, 0x232E44);
  // The slats fall at y 50, 54, 58, 62 and 66, inside the lintel that runs from 48 to 70.
  for (int i = 0; i < 5; ++i) FillRect(cr, doorL - 14, doorT - 20 + i * 4, doorR - doorL + 28, 1, 0x3E5070, 0.8);
  FillRect(cr, doorL - 14, doorT, 14, floorY - doorT, 0x1E2838);
  FillRect(cr, doorR, doorT, 14, floorY - doorT, 0x1E2838);
  // The right jamb's stripes sit 9 pixels lower than the left's, so the two sides alternate. The
  // last right-hand stripe runs from 259 to 268, and the floor painted later hides the part below
  // 262.
  for (double y = doorT; y < floorY; y += 18) {  // hazard stripes on the jambs
    FillRect(cr, doorL - 12, y, 10, 9, 0xD8A020, 0.85);
    FillRect(cr, doorR + 2, y + 9, 10, 9, 0xD8A020, 0.85);
  }
  // Roof trusses.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  Line(cr, 0, 34, 640, 34, 6, 0x070B16);
  Line(cr, 0, 8, 640, 8, 4, 0x070B16);
  // Each turn adds one V, 42 pixels wide, between the two beams; sixteen of them cover 672 pixels
  // and so pass the right edge.
  for (int i = 0; i < 16; ++i) {
    double x = i * 42.0;
    Line(cr, x, 8, x + 21, 34, 2, 0x0A0F1C);
    Line(cr, x + 21, 34, x + 42, 8, 2, 0x0A0F1C);
  }
  // Floor: polished concrete with the dawn on it, perspective seams and markings.
  cairo_save(cr);
  cairo_rectangle(cr, 0, floorY, 640, 480 - floorY);
  cairo_clip(cr);
  VerticalGradient(cr, floorY, 480, {{0, 0x3C4456}, {1, 0x161B28}});
  // The patch of light starts as wide as the door and spreads 260 pixels further on each side by
  // the bottom. That runs from -150 to 790, and the floor clip trims it.
  cairo_move_to(cr, doorL, floorY);
  cairo_line_to(cr, doorR, floorY);
  cairo_line_to(cr, doorR + 260, 480);
  cairo_line_to(cr, doorL - 260, 480);
  cairo_close_path(cr);
  cairo_pattern_t* spill = cairo_pattern_create_linear(0, floorY, 0, 480);
  AddStop(spill, 0, 0xFFB070, 0.35);
  AddStop(spill, 1, 0xFFB070, 0.0);
  cairo_set_source(cr, spill);
  cairo_fill(cr);
  cairo_pattern_destroy(spill);
  // Seams are 40 pixels apart at the wall and 150 at the bottom edge, so they all point back to
  // one vanishing point near y 183, behind the door.
  for (int i = -8; i <= 8; ++i)
    Line(cr, 320 + i * 40, floorY, 320 + i * 150, 480, 1, 0x0A0E18, 0.5);
  // Squaring t crowds the cross seams towards the wall: t 0.1 gives y 264, while t 0.82 gives y
  // 409.
  for (double t = 0.1; t < 1; t += 0.18) {
    double y = floorY + (480 - floorY) * t * t;
    Line(cr, 0, y, 640, y, 1, 0x0A0E18, 0.4);
  }
  // Yellow parking line under the craft.
  cairo_move_to(cr, 180, 300);
  cairo_line_to(cr, 460, 300);
  cairo_line_to(cr, 520, 340);
  cairo_line_to(cr, 120, 340);
  cairo_close_path(cr);
  SetHex(cr, 0xE0B020, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Hanging lamps.
  for (double x : {60.0, 580.0}) {
    Line(cr, x, 34, x, 58, 1.5, 0x05080F);
    // The cone goes down before the shade, because it begins at y 64 and the shade, which reaches
    // y 66, has to cover its top.
    LightCone(cr, x, 64, 70, floorY + 60, 0xFFE8B0, 0.12);
    cairo_move_to(cr, x - 14, 66);
    cairo_line_to(cr, x - 6, 56);
    cairo_line_to(cr, x + 6, 56);
    cairo_line_to(cr, x + 14, 66);
    cairo_close_path(cr);
    SetHex(cr, 0x2A3448);
    cairo_fill(cr);
    Glow(cr, x, 67, 18, 0xFFF0C0, 0.8);
  }
  // Tool trolley and a ladder at the sides, in silhouette against the door light.
  FillRect(cr, 30, 230, 60, 40, 0xA02828);
  FillRect(cr, 30, 230, 60, 4, 0xD04A3A);
  for (int i = 0; i < 3; ++i) FillRect(cr, 36, 240 + i * 10, 48, 1.5, 0x501010);
  FillRect(cr, 34, 270, 4, 10, 0x101010);
  FillRect(cr, 82, 270, 4, 10, 0x101010);
  Line(cr, 560, 170, 590, 300, 4, 0x8C96A8);
  Line(cr, 590, 170, 620, 300, 4, 0x8C96A8);
  for (int i = 0; i < 6; ++i) Line(cr, 563 + i * 5.5, 185 + i * 22, 593 + i * 5.5, 185 + i * 22, 3, 0x8C96A8);

  // The Kestrel on its gear, lit by the dawn from the door.
  for (double x : {225.0, 300.0, 435.0}) {
    Line(cr, x, 232, x, 292, 5, 0x3A4252);
    cairo_arc(cr, x, 292, 10, 0, 2 * kPi);
    SetHex(cr, 0x14161C);
    cairo_fill(cr);
    cairo_arc(cr, x, 292, 4, 0, 2 * kPi);
    SetHex(cr, 0x6A7080);
    cairo_fill(cr);
  }
  cairo_save(cr);  // its shadow on the floor
  // The ellipse is a unit circle stretched to radii of 210 and 14 about (330, 304).
  cairo_translate(cr, 330, 304);
  cairo_scale(cr, 210, 14);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // The path is not part of the saved state, so it survives this restore with its stretched shape.
  // The fill below then runs in ordinary coordinates.
  cairo_restore(cr);
  SetHex(cr, 0x05070C, 0.55);
  cairo_fill(cr);
  // Comes after the gear legs and the shadow, so the craft overlaps them instead of being crossed
  // by them.
  DrawKestrel(cr, 330, 208, 380, 0, 0, 0xFFB070, 0.45);
  Vignette(cr, 0.55);
  Emit(sink, "back1.png", canvas);
}

// ---- back2: the briefing room -------------------------------------------------------------

void ForgeBriefing(PictureSink& sink) {
  Canvas canvas(640, 480, false);
  cairo_t* cr = canvas.cr();
  Rng rng(0xB2u);
  VerticalGradient(cr, 0, 480, {{0, 0x0A0F1E}, {0.5, 0x121A30}, {1, 0x080C18}});
  // Side walls in perspective.
  const double vx = 320;
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 90, 30);
  cairo_line_to(cr, 90, 300);
  cairo_line_to(cr, 0, 400);
  cairo_close_path(cr);
  SetHex(cr, 0x141C32);
  cairo_fill(cr);
  cairo_move_to(cr, 640, 0);
  cairo_line_to(cr, 550, 30);
  cairo_line_to(cr, 550, 300);
  cairo_line_to(cr, 640, 400);
  cairo_close_path(cr);
  SetHex(cr, 0x141C32);
  cairo_fill(cr);
  // Ceiling light strips converging to the back.
  for (int i = -2; i <= 2; ++i) {
    // Strips are 170 pixels apart at the top edge and 40 at y 28, narrowing from 16 pixels to 4.
    // The outermost two start off the canvas, at x -20 and 660.
    double x0 = vx + i * 170, x1 = vx + i * 40;
    cairo_move_to(cr, x0 - 8, 0);
    cairo_line_to(cr, x0 + 8, 0);
    cairo_line_to(cr, x1 + 2, 28);
    cairo_line_to(cr, x1 - 2, 28);
    cairo_close_path(cr);
    SetHex(cr, 0xCDE6FF, 0.55);
    cairo_fill(cr);
  }
  // Back wall with the big tactical display.
  FillRect(cr, 90, 30, 460, 270, 0x101830);
  // The display's origin and size, covering x 118 to 522 and y 44 to 240. The map's contents are
  // placed relative to sx and sy, so the whole map moves with these values.
  const double sx = 118, sy = 44, sw = 404, sh = 196;
  Glow(cr, 320, 150, 330, 0x37D6FF, 0.14);
  FillRect(cr, sx - 6, sy - 6, sw + 12, sh + 12, 0x05080F);
  cairo_save(cr);
  // The clip holds until the scanlines are done. It is needed because the coastline runs 10 pixels
  // past the bottom and the largest interception arc passes both the top and the bottom of the
  // display.
  cairo_rectangle(cr, sx, sy, sw, sh);
  cairo_clip(cr);
  VerticalGradient(cr, sy, sy + sh, {{0, 0x072040}, {1, 0x0A2E52}});
  // Grid.
  for (double x = sx; x < sx + sw; x += 26) Line(cr, x, sy, x, sy + sh, 0.6, 0x37D6FF, 0.18);
  for (double y = sy; y < sy + sh; y += 26) Line(cr, sx, y, sx + sw, y, 0.6, 0x37D6FF, 0.18);
  // Coastline: land to the east (right), the fogbound sea to the west.
  cairo_move_to(cr, sx + sw, sy);
  // The shore is a random walk that moves up to 10 pixels sideways for each 8 pixels down.
  double cxp = sx + 230;
  for (double y = sy; y <= sy + sh + 10; y += 8) {
    // Between 100 and 130 pixels down, four steps get an extra 6 pixels to the west, 24 in total.
    // This tends to push the land outwards at the height of the base, which sits 112 down.
    cxp += rng.Range(-10, 10) + (y > sy + 100 && y < sy + 130 ? -6 : 0);
    cairo_line_to(cr, cxp, y);
  }
  cairo_line_to(cr, sx + sw, sy + sh + 10);
  cairo_close_path(cr);
  SetHex(cr, 0x1E6E8A, 0.55);
  // The path is kept so that the same coastline can be stroked in a brighter colour over its fill.
  cairo_fill_preserve(cr);
  SetHex(cr, 0x7FEAFF, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Fog front and husk contacts in the west.
  Rng fog(0xF0Bu);
  // The fog has its own generator, so retuning it does not move the coastline or the contacts.
  CloudBank(cr, fog, sx - 20, sx + 120, sy + 100, 40, 25, 0x8C96A8, 0.25);
  // The count must agree with the ×7 in the warning text drawn further down. The contacts keep to
  // x 148 to 268, in the western part of the display.
  for (int i = 0; i < 7; ++i) {
    double hx = sx + rng.Range(30, 150), hy = sy + rng.Range(30, 170);
    cairo_move_to(cr, hx, hy - 5);
    cairo_line_to(cr, hx + 5, hy + 4);
    cairo_line_to(cr, hx - 5, hy + 4);
    cairo_close_path(cr);
    SetHex(cr, 0xFF4A4A);
    cairo_fill(cr);
    Glow(cr, hx, hy, 10, 0xD93A3A, 0.5);
  }
  // The base and its interception arcs.
  const double bx = sx + 290, by = sy + 112;
  for (double r : {40.0, 80.0, 120.0}) {
    // Angles grow clockwise on screen and pi points left, so this span of 0.9 pi opens towards the
    // west, where the contacts are. Stroking inside the loop keeps the arcs from being joined to
    // each other.
    cairo_arc(cr, bx, by, r, kPi * 0.55, kPi * 1.45);
    SetHex(cr, 0xFFC94A, 0.55);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  Hexagon(cr, bx, by, 6, 0);
  SetHex(cr, 0xFFC94A);
  cairo_fill(cr);
  const double dash[] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  Line(cr, bx, by, sx + 120, sy + 80, 1.2, 0xFFC94A, 0.9);
  // Clears the dashes at once, since Line would otherwise draw the scanlines below as broken
  // strokes.
  cairo_set_dash(cr, nullptr, 0, 0);
  TextLook label;
  label.fill = 0xFFE9A0;
  label.outlineWidth = 2;
  DrawText(cr, "ケストラン基地", "IPAGothic 11", bx + 10, by - 6, Align::kLeft, label);
  TextLook warn;
  warn.fill = 0xFF8080;
  warn.outlineWidth = 2;
  DrawText(cr, "殻機 反応 ×7", "IPAGothic 11", sx + 10, sy + 8, Align::kLeft, warn);
  LetteringLook head;
  head.fillRgb = 0x8FE6FF;
  DrawLettering(cr, "SECTOR W-3  FOG FRONT", sx + 240, sy + sh - 16, 7, 1.5, head);
  // Scanlines.
  for (double y = sy; y < sy + sh; y += 3) Line(cr, sx, y + 0.5, sx + sw, y + 0.5, 1, 0x000000, 0.12);
  cairo_restore(cr);
  // Side monitors on the back wall.
  for (double x : {96.0, 528.0}) {
    FillRect(cr, x, 70, 16, 120, 0x05080F);
    // Rows 0, 3 and 6 are gold and the other five cyan.
    for (int i = 0; i < 8; ++i) FillRect(cr, x + 3, 76 + i * 14, 10, 6, i % 3 ? 0x37D6FF : 0xFFC94A, 0.5);
  }
  // Floor and the rows of tables in perspective.
  cairo_move_to(cr, 90, 300);
  cairo_line_to(cr, 550, 300);
  cairo_line_to(cr, 640, 400);
  cairo_line_to(cr, 640, 480);
  cairo_line_to(cr, 0, 480);
  cairo_line_to(cr, 0, 400);
  cairo_close_path(cr);
  cairo_pattern_t* floor = cairo_pattern_create_linear(0, 300, 0, 480);
  AddStop(floor, 0, 0x1C2640);
  AddStop(floor, 1, 0x0A0E1A);
  cairo_set_source(cr, floor);
  cairo_fill(cr);
  cairo_pattern_destroy(floor);
  // Rows run from far to near, so a nearer table covers what stands behind it. The squared term
  // widens the gaps: the table edges fall at y 262, 320, 390 and 472, leaving mostly chairs
  // visible in the last row.
  for (int row = 0; row < 4; ++row) {
    double t = row / 3.0;
    double y = 262 + row * 52 + row * row * 6, half = 150 + row * 70, depth = 12 + row * 6;
    for (int side = -1; side <= 1; side += 2) {
      // One formula serves both sides of the aisle. On the left the outer end is the smaller x, so
      // the two ends are sorted before use: row 0 spans 170 to 290 on the left and 350 to 470 on
      // the right.
      double inner = vx + side * (30 + row * 12), outer = vx + side * half;
      double l = std::min(inner, outer), r = std::max(inner, outer);
      // Chairs behind the table.
      for (double cx = l + 18; cx < r - 10; cx += 34 + row * 10) {
        // Chairs grow with the row, from 18 by 24 pixels to 30 by 42, and end 2 pixels above the
        // table's back edge.
        RoundedRect(cr, cx - 9 - row * 2, y - 26 - row * 6, 18 + row * 4, 24 + row * 6, 4);
        SetHex(cr, 0x060810);
        cairo_fill(cr);
      }
      cairo_move_to(cr, l, y);
      cairo_line_to(cr, r, y);
      cairo_line_to(cr, r + side * 6, y + depth);
      cairo_line_to(cr, l + side * 6, y + depth);
      cairo_close_path(cr);
      SetHex(cr, Mix(0x2A3A5C, 0x3A4E74, t));
      cairo_fill(cr);
      Line(cr, l, y + 0.5, r, y + 0.5, 1.5, 0x7FC8FF, 0.45);  // the display's light on the edge
      FillRect(cr, l, y + depth, r - l, 8 + row * 4, 0x0A0F1C);
    }
  }
  Vignette(cr, 0.6);
  Emit(sink, "back2.png", canvas);
}

// ---- back3: the harbour city at night, smoke on the horizon -------------------------------

void ForgeHarbour(PictureSink& sink) {
  Canvas canvas(640, 480, false);
  cairo_t* cr = canvas.cr();
  Rng rng(0xB3u);
  const double waterY = 300;
  // The sky stops at waterY; the water is painted separately once the city is standing.
  VerticalGradient(cr, 0, waterY, {{0, 0x050A1C}, {0.55, 0x14183A}, {0.85, 0x3A2640}, {1, 0x5A3038}});
  Stars(cr, rng, 640, 150, 110, 0.8);
  // The moon, veiled.
  Glow(cr, 520, 60, 60, 0xCFD8F0, 0.25);
  cairo_arc(cr, 520, 60, 14, 0, 2 * kPi);
  SetHex(cr, 0xE6ECFA);
  cairo_fill(cr);
  // Smoke from the burning coast to the west: columns rising from a glow on the horizon
  // and leaning away on the wind.
  Glow(cr, 120, 262, 230, 0xFF6A20, 0.55);
  Glow(cr, 90, 266, 80, 0xFFB050, 0.8);
  // The three columns start 70 pixels apart. Each is a stack of twelve cloud banks that climb from
  // y 262 to 47.
  for (int column = 0; column < 3; ++column) {
    const double baseX = 50 + column * 70;
    for (int i = 0; i < 12; ++i) {
      double t = i / 11.0;
      // The drift grows with the square of t while the height grows evenly, so a column leaves the
      // ground upright and then bends. The first goes from x 50 at the base to x 270 at the top.
      double cx = baseX + t * t * 220, cy = 262 - t * 215;
      CloudBank(cr, rng, cx - 20 - t * 30, cx + 20 + t * 30, cy, 16 + t * 26, 8,
                Mix(0x6A4438, 0x22222E, std::min(1.0, t * 1.6)), 0.6 - t * 0.35);
    }
  }
  // Far skyline.
  for (double x = 0; x < 640;) {
    // The loop header has no step: the building's own width advances x, and since it is at least
    // 14 the loop ends. The blocks reach down to y 300, level with the water's edge.
    double w = rng.Range(14, 34), h = rng.Range(20, 60);
    FillRect(cr, x, 268 - h, w, h + 32, 0x1A1C34);
    x += w;
  }
  // Near city with windows and roof lights.
  for (double x = -10; x < 650;) {
    double w = rng.Range(26, 58), h = rng.Range(40, 130);
    // A block is judged by its left edge alone, so one that starts just before 250 keeps its full
    // height.
    if (x > 250 && x < 330) h *= 0.5;  // a gap where the harbour opens
    const double top = waterY - h;
    cairo_rectangle(cr, x, top, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
    AddStop(p, 0, 0x161A2E);
    AddStop(p, 1, 0x0C0F1E);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // About three in ten windows are lit. Unlit windows use up one random draw and lit ones three,
    // so changing the window spacing also alters the buildings that follow.
    for (double wy = top + 6; wy < waterY - 6; wy += 9)
      for (double wx = x + 4; wx < x + w - 5; wx += 7)
        if (rng.Uniform() < 0.3) FillRect(cr, wx, wy, 3, 4, rng.Uniform() < 0.8 ? 0xFFD27A : 0xBFE8FF, rng.Range(0.5, 1));
    if (rng.Uniform() < 0.4) Glow(cr, x + w / 2, top - 2, 5, 0xFF3A3A, 0.9);
    // A gap of up to 8 pixels after each block lets the far skyline show through.
    x += w + rng.Range(0, 8);
  }
  // Harbour cranes.
  for (double cx : {360.0, 430.0}) {
    Line(cr, cx, waterY, cx, 150, 4, 0x0A0C18);
    Line(cr, cx - 40, 160, cx + 70, 160, 4, 0x0A0C18);
    Line(cr, cx, 140, cx - 40, 160, 1.5, 0x0A0C18);
    Line(cr, cx, 140, cx + 70, 160, 1.5, 0x0A0C18);
    Line(cr, cx + 55, 160, cx + 55, 215, 1, 0x0A0C18);
    Glow(cr, cx, 140, 6, 0xFF3A3A, 1);
  }
  // Quay and water with the city's lights drawn out into streaks.
  FillRect(cr, 0, waterY - 4, 640, 6, 0x0A0C16);
  cairo_save(cr);
  // Keeps the streaks and the reflected fire below the quay; the glow at the end of this block is
  // centred only 10 pixels under waterY and would otherwise light the buildings.
  cairo_rectangle(cr, 0, waterY + 2, 640, 480 - waterY);
  cairo_clip(cr);
  VerticalGradient(cr, waterY, 480, {{0, 0x12162E}, {1, 0x04060E}});
  for (int i = 0; i < 900; ++i) {
    double x = rng.Range(0, 640), d = rng.Uniform();
    // Squaring d gathers the streaks near the quay: a d of 0.5 lands at y 346.5, only a quarter of
    // the way down the range. The same d also dims them as they come nearer.
    double y = waterY + 4 + d * d * 170;
    // Left of x 240, under the burning coast, nine streaks in ten are warm; elsewhere just over
    // half are.
    double warm = x < 240 ? 0.9 : 0.55;
    SetHex(cr, rng.Uniform() < warm ? 0xFFB860 : 0x9FC8FF, rng.Range(0.1, 0.5) * (1 - d * 0.8));
    cairo_rectangle(cr, x, y, rng.Range(2, 10), 1);
    cairo_fill(cr);
  }
  Glow(cr, 100, waterY + 10, 140, 0xFF6A20, 0.18);
  cairo_restore(cr);
  // A moored patrol boat in silhouette.
  cairo_move_to(cr, 470, 318);
  cairo_line_to(cr, 600, 318);
  cairo_line_to(cr, 586, 332);
  cairo_line_to(cr, 478, 332);
  cairo_close_path(cr);
  SetHex(cr, 0x06070E);
  cairo_fill(cr);
  FillRect(cr, 520, 300, 40, 18, 0x06070E);
  FillRect(cr, 526, 305, 6, 4, 0xFFD27A, 0.9);
  Line(cr, 545, 300, 545, 276, 1.5, 0x06070E);
  Glow(cr, 545, 276, 4, 0x5AFF7A, 0.9);
  Vignette(cr, 0.5);
  Emit(sink, "back3.png", canvas);
}

// ---- back4: 親父's weapon shop --------------------------------------------------------------

void Rifle(cairo_t* cr, double x, double y, double len, uint32_t metal, uint32_t wood) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The rifle is laid out as 100 units long with its origin at the butt end of the stock. A len of
  // 190 therefore scales everything, thickness included, by 1.9.
  cairo_scale(cr, len / 100.0, len / 100.0);
  cairo_move_to(cr, 0, 0);  // stock
  cairo_line_to(cr, 24, -4);
  cairo_line_to(cr, 24, 4);
  cairo_line_to(cr, 2, 10);
  cairo_close_path(cr);
  SetHex(cr, wood);
  cairo_fill(cr);
  cairo_rectangle(cr, 24, -5, 40, 9);  // receiver
  // This colour stays in force for the barrel, magazine and sight, which set none of their own.
  SetHex(cr, metal);
  cairo_fill(cr);
  cairo_rectangle(cr, 64, -2, 36, 3);  // barrel
  cairo_fill(cr);
  cairo_rectangle(cr, 44, 4, 6, 12);  // magazine
  cairo_fill(cr);
  cairo_rectangle(cr, 36, -9, 16, 4);  // sight
  cairo_fill(cr);
  cairo_restore(cr);
}

void Missile(cairo_t* cr, double x, double y, double len) {
  // Here x is the tail, y the centre line and len the distance to the nose. The body's half height
  // is 7 percent of the length, so a 190-pixel missile is about 27 pixels thick.
  const double r = len * 0.07;
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x + len * 0.82, y - r);
  cairo_curve_to(cr, x + len * 0.95, y - r, x + len, y - r * 0.3, x + len, y);
  cairo_curve_to(cr, x + len, y + r * 0.3, x + len * 0.95, y + r, x + len * 0.82, y + r);
  cairo_line_to(cr, x, y + r);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y - r, 0, y + r);
  AddStop(p, 0, 0xE8E4D8);
  AddStop(p, 1, 0x8A8478);
  cairo_set_source(cr, p);
  // Keeps the body path for the outline; a plain fill would leave the stroke below with nothing to
  // draw.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetHex(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  FillRect(cr, x + len * 0.7, y - r, len * 0.04, 2 * r, 0xD93A3A);
  // The factor s mirrors one fin to the top and the bottom. The tips reach 2.2 times the body's
  // half height and stick out 4 percent of the length behind x, so leave room to the left of the
  // tail.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, x, y + s * r);
    cairo_line_to(cr, x - len * 0.04, y + s * r * 2.2);
    cairo_line_to(cr, x + len * 0.12, y + s * r);
    cairo_close_path(cr);
    SetHex(cr, 0x5A5A58);
    cairo_fill(cr);
  }
}

void ForgeShopInterior(PictureSink& sink) {
  Canvas canvas(640, 480, false);
  cairo_t* cr = canvas.cr();
  Rng rng(0xB4u);
  // Plank wall, warm and worn.
  for (double x = 0; x < 640; x += 32) {
    // One random shade per plank feeds all three stops, so the planks differ from each other while
    // sharing the same darkening at the top and bottom.
    uint32_t c = Mix(0x4A2E1C, 0x6A4228, rng.Uniform());
    cairo_rectangle(cr, x, 0, 32, 340);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 340);
    AddStop(p, 0, Mix(c, 0x000000, 0.5));
    AddStop(p, 0.5, c);
    AddStop(p, 1, Mix(c, 0x000000, 0.3));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    FillRect(cr, x, 0, 1.5, 340, 0x1E120A, 0.9);
    for (int k = 0; k < 4; ++k) {  // grain
      // Grain keeps 4 pixels from either joint and drifts by at most 2, so no line crosses into
      // the next plank.
      double gx = x + rng.Range(4, 28);
      Line(cr, gx, rng.Range(0, 300), gx + rng.Range(-2, 2), rng.Range(40, 340), 0.6, 0x2A180E, 0.5);
    }
    FillRect(cr, x + 14, 24, 3, 3, 0x1A1008);  // nails
    FillRect(cr, x + 14, 300, 3, 3, 0x1A1008);
  }
  // Warm lamp light from above.
  Glow(cr, 360, 40, 380, 0xFFB060, 0.35);
  // The weapon wall: a pegboard of rifles at the upper right.
  FillRect(cr, 392, 36, 228, 150, 0x2A1C12);
  // With its edge on the half pixel, the 3-pixel frame covers whole pixels, 391 to 394 on the
  // left, and stays sharp.
  cairo_rectangle(cr, 392.5, 36.5, 227, 149);
  SetHex(cr, 0x120A06);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (double y = 44; y < 184; y += 10)
    for (double x = 400; x < 616; x += 10) FillRect(cr, x, y, 2, 2, 0x120A06, 0.8);
  Rifle(cr, 410, 62, 190, 0x2A2E36, 0x7A4A24);
  Rifle(cr, 410, 98, 170, 0x3A3E48, 0x5A3418);
  Rifle(cr, 420, 134, 150, 0x22262E, 0x8A5A2C);
  Rifle(cr, 410, 166, 180, 0x40444C, 0x6A3E1E);
  // Price tags.
  for (int i = 0; i < 4; ++i) {
    // Tags hang at y 68, 102, 136 and 170 to go with the rifles at 62, 98, 134 and 166. The two
    // sets are not linked in code, so move them together.
    double ty = 68 + i * 34;
    FillRect(cr, 586, ty, 22, 12, 0xF0E6C8);
    Line(cr, 589, ty + 6, 605, ty + 6, 1, 0x8A2A1A);
  }
  // A poster: the Kestrel and "弾薬あります".
  cairo_save(cr);
  // From here to the restore, coordinates are measured from the poster's own corner and tilt with
  // it, about 2.3 degrees anticlockwise.
  cairo_translate(cr, 60, 40);
  cairo_rotate(cr, -0.04);
  FillRect(cr, 0, 0, 120, 150, 0xE8DCC0);
  FillRect(cr, 6, 6, 108, 80, 0x2B4C7E);
  SetHex(cr, 0xE8EEF5);
  KestrelTopPath(cr, 60, 46, 32, 0.6);
  cairo_fill(cr);
  TextLook poster;
  poster.fill = 0x8A1A10;
  DrawText(cr, "弾薬あります", "IPAGothic 13", 60, 96, Align::kCentre, poster);
  poster.fill = 0x3A2A1A;
  DrawText(cr, "殻機の部品 買取", "IPAGothic 9", 60, 122, Align::kCentre, poster);
  cairo_restore(cr);
  // Shelf with ammunition boxes between poster and pegboard.
  FillRect(cr, 210, 150, 170, 8, 0x2A180C);
  for (int i = 0; i < 5; ++i) {
    // Heights alternate between 18 and 26, and each box is measured upwards from y 150, so it
    // stands on the shelf.
    double bx = 216 + i * 32, bh = 18 + (i % 2) * 8;
    FillRect(cr, bx, 150 - bh, 28, bh, i % 2 ? 0x4A5A3A : 0x5A4A2A);
    FillRect(cr, bx + 4, 150 - bh + 4, 20, 5, 0xE0C060, 0.8);
  }
  // The hanging lamp.
  Line(cr, 300, 0, 300, 40, 1.5, 0x100804);
  cairo_move_to(cr, 278, 58);
  cairo_line_to(cr, 290, 40);
  cairo_line_to(cr, 310, 40);
  cairo_line_to(cr, 322, 58);
  cairo_close_path(cr);
  SetHex(cr, 0x2A4A3A);
  cairo_fill(cr);
  Glow(cr, 300, 60, 26, 0xFFF0C0, 0.95);
  // Missiles racked along the floor at the right.
  FillRect(cr, 400, 222, 230, 6, 0x1E120A);
  FillRect(cr, 400, 262, 230, 6, 0x1E120A);
  Missile(cr, 420, 212, 190);
  Missile(cr, 440, 252, 170);
  // Wooden crates on the left.
  for (int i = 0; i < 3; ++i) {
    // The first two crates stand at y 280 and end at 330, exactly where the counter begins. The
    // third is raised by one crate height, to x 106 and y 230.
    double cx = 20 + i * 58 - (i == 2 ? 30 : 0), cy = i == 2 ? 230 : 280;
    FillRect(cr, cx, cy, 56, 50, 0x7A5A30);
    cairo_rectangle(cr, cx + 1.5, cy + 1.5, 53, 47);
    SetHex(cr, 0x3A2A14);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Line(cr, cx + 3, cy + 3, cx + 53, cy + 47, 3, 0x3A2A14);
    TextLook stencil;
    stencil.fill = 0x2A1A0A;
    DrawText(cr, "KS-7", "IPAGothic 10", cx + 28, cy + 18, Align::kCentre, stencil);
  }
  // The counter along the bottom.
  cairo_rectangle(cr, 0, 330, 640, 150);
  cairo_pattern_t* counter = cairo_pattern_create_linear(0, 330, 0, 480);
  AddStop(counter, 0, 0x8A5A30);
  // The lightest wood is confined to the first 8 percent, 12 pixels, which reads as the counter's
  // rounded edge.
  AddStop(counter, 0.08, 0x6A4020);
  AddStop(counter, 1, 0x2A180A);
  cairo_set_source(cr, counter);
  cairo_fill(cr);
  FillRect(cr, 0, 330, 640, 3, 0xC08A50);
  Vignette(cr, 0.5);
  Emit(sink, "back4.png", canvas);
}

// ---- back5: the runway at dusk --------------------------------------------------------------

void ForgeRunway(PictureSink& sink) {
  Canvas canvas(640, 480, false);
  cairo_t* cr = canvas.cr();
  const double horizon = 236;
  // This lays down the sky and sea and takes the seed directly, as the scene has no generator of
  // its own. It has to come first because the land then covers the lower part.
  DuskSeascape(cr, 640, 480, horizon, 420, 0xB5u);
  // Land from the sea's edge on: dark grass, the runway in perspective.
  const double landY = horizon + 14;
  cairo_save(cr);
  cairo_rectangle(cr, 0, landY, 640, 480 - landY);
  cairo_clip(cr);
  VerticalGradient(cr, landY, 480, {{0, 0x2A2230}, {0.3, 0x141624}, {1, 0x06080E}});
  const double vx = 330;
  // The runway widens from 28 pixels at y 250 to 840 at the bottom edge, and the edge lights below
  // repeat these numbers.
  cairo_move_to(cr, vx - 14, landY);
  cairo_line_to(cr, vx + 14, landY);
  cairo_line_to(cr, vx + 420, 480);
  cairo_line_to(cr, vx - 420, 480);
  cairo_close_path(cr);
  cairo_pattern_t* tarmac = cairo_pattern_create_linear(0, landY, 0, 480);
  AddStop(tarmac, 0, 0x6A5060);
  AddStop(tarmac, 0.2, 0x383444);
  AddStop(tarmac, 1, 0x1A1A24);
  cairo_set_source(cr, tarmac);
  cairo_fill(cr);
  cairo_pattern_destroy(tarmac);
  // Centre line dashes and edge lights, closer together towards the horizon.
  for (int i = 0; i < 14; ++i) {
    // The power crowds the dashes towards the horizon, and the half step leaves a gap after each
    // one. Dash 7 runs from about y 300 to 308, and the last from about 445 to 462.
    double t0 = std::pow(i / 14.0, 2.2), t1 = std::pow((i + 0.5) / 14.0, 2.2);
    double y0 = landY + (480 - landY) * t0, y1 = landY + (480 - landY) * t1;
    double w0 = 0.5 + 5 * t0, w1 = 0.5 + 5 * t1;
    cairo_move_to(cr, vx - w0, y0);
    cairo_line_to(cr, vx + w0, y0);
    cairo_line_to(cr, vx + w1, y1);
    cairo_line_to(cr, vx - w1, y1);
    cairo_close_path(cr);
    SetHex(cr, 0xE8E0D8, 0.7);
    cairo_fill(cr);
  }
  for (int i = 0; i < 22; ++i) {
    double t = std::pow(i / 22.0, 2.0);
    double y = landY + (480 - landY) * t;
    // This is the tarmac's half width at the same height, 14 at the top and 420 at the bottom. If
    // the runway's shape changes, change this too or the lights will leave its edge.
    double off = 14 + 406 * t;
    double r = 0.8 + 3.5 * t;
    for (int side = -1; side <= 1; side += 2) {
      // Lights stand a little outside the tarmac, further out as they come nearer. For i 11, t is
      // 0.25, which puts the pair at y 307.5, 122 pixels to either side of the centre line.
      Glow(cr, vx + side * (off + 4 + 10 * t), y, r * 4, 0xFFB050, 0.5);
      cairo_arc(cr, vx + side * (off + 4 + 10 * t), y, r, 0, 2 * kPi);
      SetHex(cr, 0xFFF0C0);
      cairo_fill(cr);
    }
  }
  // The clip ends here because the tower and hangars rise above the land's edge at y 250.
  cairo_restore(cr);
  // Control tower and hangars in silhouette, windows lit.
  FillRect(cr, 540, 120, 22, 140, 0x0C0C18);
  cairo_move_to(cr, 526, 120);
  cairo_line_to(cr, 576, 120);
  cairo_line_to(cr, 570, 96);
  cairo_line_to(cr, 532, 96);
  cairo_close_path(cr);
  SetHex(cr, 0x0C0C18);
  cairo_fill(cr);
  FillRect(cr, 534, 102, 34, 12, 0x7FE0FF, 0.75);
  Line(cr, 551, 96, 551, 74, 1.5, 0x0C0C18);
  Glow(cr, 551, 74, 6, 0xFF3A3A, 1);
  for (int i = 0; i < 3; ++i) {
    double hx = 20 + i * 80;
    cairo_move_to(cr, hx, 262);
    cairo_curve_to(cr, hx, 226, hx + 74, 226, hx + 74, 262);
    cairo_close_path(cr);
    SetHex(cr, 0x0E0E1A);
    cairo_fill(cr);
    FillRect(cr, hx + 24, 250, 26, 12, 0xFFC070, 0.35);
  }
  // Windsock.
  Line(cr, 600, 262, 600, 214, 1.5, 0x0C0C18);
  cairo_move_to(cr, 600, 214);
  cairo_line_to(cr, 626, 218);
  cairo_line_to(cr, 626, 222);
  cairo_line_to(cr, 600, 226);
  cairo_close_path(cr);
  SetHex(cr, 0xFF6A2A);
  cairo_fill(cr);
  Vignette(cr, 0.45);
  Emit(sink, "back5.png", canvas);
}

// ---- back6: above the clouds, from the cockpit ----------------------------------------------

void ForgeAboveClouds(PictureSink& sink) {
  Canvas canvas(640, 480, false);
  cairo_t* cr = canvas.cr();
  Rng rng(0xB6u);
  VerticalGradient(cr, 0, 300, {{0, 0x0E2A66}, {0.5, 0x2E64B0}, {0.85, 0x8EB8E8}, {1, 0xD8E8FA}});
  Glow(cr, 150, 70, 220, 0xFFF6E0, 0.55);
  Glow(cr, 150, 70, 26, 0xFFFFFF, 1);
  // Sea of clouds: rows of puffs, lit on top and blue in the shade.
  FillRect(cr, 0, 260, 640, 220, 0xB8CCE6);
  for (int row = 0; row < 7; ++row) {
    // Spacing and height both grow with the row: row 0 lies at y 250 with height 10, row 3 at y
    // 340 with height 37. Far rows come first, so near ones overlap them.
    double y = 250 + row * row * 6 + row * 12, h = 10 + row * 9;
    // The blue bank goes under the white one and 0.3 of its height lower, so it shows as shade
    // along the underside.
    CloudBank(cr, rng, -50, 690, y + h * 0.3, h, 40, 0x7A94C0, 0.5);
    CloudBank(cr, rng, -50, 690, y, h, 40, 0xFFFFFF, 0.65);
  }
  // Canopy frame: the bow across the top and the side frames.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 640, 0);
  cairo_line_to(cr, 640, 40);
  cairo_curve_to(cr, 480, 14, 160, 14, 0, 40);
  cairo_close_path(cr);
  SetHex(cr, 0x14181F);
  cairo_fill(cr);
  for (int side = -1; side <= 1; side += 2) {
    // Here edge is the window's side and in the direction towards the centre, which lets one set
    // of numbers draw both frames. The inner edge leans from 46 pixels in at the top to 118 at the
    // bottom.
    double edge = side < 0 ? 0 : 640, in = side < 0 ? 1 : -1;
    cairo_move_to(cr, edge, 30);
    cairo_line_to(cr, edge + in * 46, 26);
    cairo_line_to(cr, edge + in * 118, 480);
    cairo_line_to(cr, edge, 480);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(edge, 0, edge + in * 110, 0);
    AddStop(p, 0, 0x0A0C12);
    AddStop(p, 0.8, 0x1E2430);
    AddStop(p, 1, 0x3A4458);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int k = 0; k < 6; ++k) {  // rivets
      double t = (k + 0.5) / 6;
      // The rivets follow the frame's slant, from about 36 pixels in at y 75 to 94 at y 425.
      cairo_arc(cr, edge + in * (30 + 70 * t), 40 + 420 * t, 1.6, 0, 2 * kPi);
      SetHex(cr, 0x5A6478);
      cairo_fill(cr);
    }
  }
  // Glare streaks on the glass.
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 430 + i * 30, 40);
    cairo_line_to(cr, 450 + i * 30, 40);
    cairo_line_to(cr, 330 + i * 30, 300);
    cairo_line_to(cr, 318 + i * 30, 300);
    cairo_close_path(cr);
    SetHex(cr, 0xFFFFFF, 0.06);
    cairo_fill(cr);
  }
  // The head-up display in cyan: heading tape, pitch ladder, flight path marker.
  cairo_save(cr);
  SetHex(cr, 0x7CFFB0, 0.85);
  cairo_set_line_width(cr, 1.2);
  cairo_rectangle(cr, 220, 62, 200, 210);
  SetHex(cr, 0x37D6FF, 0.05);
  cairo_fill(cr);
  SetHex(cr, 0x8FF0FF, 0.85);
  // The ticks, pointer, ladder and horizon line collect in one path that is stroked once, so the
  // translucent colour stays even where lines meet. Odd ticks are 6 pixels long and even ones 10;
  // a negative odd i also gives a nonzero remainder.
  for (int i = -4; i <= 4; ++i) {
    double x = 320 + i * 20;
    cairo_move_to(cr, x, 78);
    cairo_line_to(cr, x, i % 2 ? 84 : 88);
  }
  cairo_move_to(cr, 314, 94);
  cairo_line_to(cr, 320, 89);
  cairo_line_to(cr, 326, 94);
  for (int i = -2; i <= 2; ++i) {
    // The middle rung is left out because the longer horizon line at y 170 takes its place. The
    // others fall at y 94, 132, 208 and 246.
    if (i == 0) continue;
    double y = 170 + i * 38;
    cairo_move_to(cr, 262, y);
    cairo_line_to(cr, 300, y);
    cairo_move_to(cr, 340, y);
    cairo_line_to(cr, 378, y);
  }
  cairo_move_to(cr, 232, 170);
  cairo_line_to(cr, 300, 170);
  cairo_move_to(cr, 340, 170);
  cairo_line_to(cr, 408, 170);
  cairo_stroke(cr);
  // The stroke above emptied the path, so the circle begins without a line leading to it. The
  // wings and the upright start on its rim, 7 pixels from the centre.
  cairo_arc(cr, 320, 176, 7, 0, 2 * kPi);
  cairo_move_to(cr, 306, 176);
  cairo_line_to(cr, 313, 176);
  cairo_move_to(cr, 327, 176);
  cairo_line_to(cr, 334, 176);
  cairo_move_to(cr, 320, 169);
  cairo_line_to(cr, 320, 164);
  cairo_stroke(cr);
  LetteringLook hud;
  hud.fillRgb = 0x8FF0FF;
  hud.weight = 0.16;
  DrawLettering(cr, "270", 311, 66, 7, 1.5, hud);
  DrawLettering(cr, "SPD 480", 232, 226, 7, 1.5, hud);
  DrawLettering(cr, "ALT 21000", 346, 226, 7, 1.5, hud);
  cairo_restore(cr);
  // Top of the instrument panel.
  cairo_move_to(cr, 0, 480);
  cairo_line_to(cr, 0, 340);
  cairo_curve_to(cr, 200, 306, 440, 306, 640, 340);
  cairo_line_to(cr, 640, 480);
  cairo_close_path(cr);
  SetHex(cr, 0x11141C);
  cairo_fill(cr);
  cairo_move_to(cr, 0, 340);
  // Must repeat the panel's top curve exactly, or the highlight will part from the edge it
  // follows.
  cairo_curve_to(cr, 200, 306, 440, 306, 640, 340);
  SetHex(cr, 0x4A5468);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    // The screens start at x 170, 280 and 390 and are 80 wide, which centres the group on x 320.
    double mx = 170 + i * 110;
    RoundedRect(cr, mx, 336, 80, 56, 4);
    SetHex(cr, 0x061018);
    cairo_fill(cr);
    cairo_rectangle(cr, mx + 6, 342, 68, 44);
    SetHex(cr, i == 1 ? 0x37D6FF : 0x7CFFB0, 0.2);
    cairo_fill(cr);
  }
  Emit(sink, "back6.png", canvas);
}

// ---- Chapter cards ----------------------------------------------------------------------

void ForgeTitleBack(PictureSink& sink) {
  Canvas canvas(640, 480, false);
  cairo_t* cr = canvas.cr();
  Rng rng(0xC0u);
  VerticalGradient(cr, 0, 480, {{0, 0x03060F}, {0.45, 0x0E1838}, {0.5, 0x16244C}, {0.55, 0x0E1838}, {1, 0x03060F}});
  Stars(cr, rng, 640, 200, 60, 0.5);
  cairo_set_line_width(cr, 1);
  SetHex(cr, 0x5FD3FF, 0.04);
  // Odd rows shift by half the 40-pixel column step to make a honeycomb. Seventeen columns reach x
  // 640 and fourteen rows y 455, enough to cover the canvas.
  for (int row = 0; row < 14; ++row)
    for (int col = 0; col < 17; ++col) {
      Hexagon(cr, col * 40.0 + (row % 2 ? 20 : 0), row * 35.0, 22, -kPi / 2);
      cairo_stroke(cr);
    }
  // A calm band of light behind where the card sits.
  cairo_pattern_t* band = cairo_pattern_create_linear(0, 160, 0, 320);
  AddStop(band, 0, 0x37D6FF, 0);
  AddStop(band, 0.5, 0x37D6FF, 0.08);
  AddStop(band, 1, 0x37D6FF, 0);
  cairo_set_source(cr, band);
  // Painting the full canvas is harmless outside the band: both end stops have zero alpha, and the
  // gradient extends them above y 160 and below y 320.
  cairo_paint(cr);
  cairo_pattern_destroy(band);
  Rng fog(0xC1u);
  CloudBank(cr, fog, -40, 680, 380, 26, 40, 0x8C96A8, 0.08);
  Vignette(cr, 0.6);
  Emit(sink, "title_back.png", canvas);
}

// The number goes into both the episode line and the file name, so it must be unique per card or
// two cards will be emitted under one name.
void ForgeTitleCard(PictureSink& sink, int number, const std::string& text) {
  Canvas canvas(520, 140, true);
  cairo_t* cr = canvas.cr();
  // A translucent band that fades at both ends.
  cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 520, 0);
  AddStop(band, 0, 0x0A1230, 0);
  // The backing keeps full strength only from x 104 to 416, so a long title would run out onto the
  // fading ends.
  AddStop(band, 0.2, 0x0A1230, 0.75);
  AddStop(band, 0.8, 0x0A1230, 0.75);
  AddStop(band, 1, 0x0A1230, 0);
  cairo_set_source(cr, band);
  cairo_rectangle(cr, 0, 30, 520, 84);
  cairo_fill(cr);
  cairo_pattern_destroy(band);
  for (double y : {30.5, 113.5}) {
    cairo_pattern_t* line = cairo_pattern_create_linear(0, 0, 520, 0);
    AddStop(line, 0, kBorderCyan, 0);
    AddStop(line, 0.5, kBorderCyan, 0.9);
    AddStop(line, 1, kBorderCyan, 0);
    cairo_set_source(cr, line);
    // The two hairlines cover rows 30 and 113, the first and last rows of the band.
    cairo_rectangle(cr, 0, y - 0.5, 520, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(line);
  }
  LetteringLook small;
  small.fillRgb = kGold;
  small.outlineWidth = 1;
  DrawLetteringCentred(cr, "KESTRAN", 260, 8, 12, 7, small);
  const std::string episode = "EPISODE " + std::to_string(number);
  LetteringLook ep;
  ep.fillRgb = 0x8FA8CC;
  DrawLetteringCentred(cr, episode, 260, 120, 8, 3, ep);
  TextLook look;
  look.fill = 0xFFFFFF;
  look.outlineWidth = 4;
  look.outline = 0x050818;
  look.shadowOffset = 2;
  cairo_save(cr);
  // The glow goes down before the title so that it lies behind the letters.
  Glow(cr, 260, 72, 170, 0x37D6FF, 0.12);
  cairo_restore(cr);
  DrawText(cr, text, "IPAGothic 32", 260, 53, Align::kCentre, look);
  Emit(sink, "title_card" + std::to_string(number) + ".png", canvas);
}

}  // namespace

// Each scene owns its canvas, so the order here affects only the order in which pictures reach the
// sink.
void ForgeStoryBackgrounds(PictureSink& sink) {
  ForgeHangar(sink);
  ForgeBriefing(sink);
  ForgeHarbour(sink);
  ForgeShopInterior(sink);
  ForgeRunway(sink);
  ForgeAboveClouds(sink);
  ForgeTitleBack(sink);
  const char* cards[] = {"第一話「灰色の空」", "第二話「凛の格納庫」", "第三話「親父の店」",
                         "第四話「砂嵐の向こう」", "第五話「静かな夜」", "第六話「還るべき場所」"};
  // Cards are numbered from 1, so the first title becomes title_card1.png. The bound is written
  // out separately from the array; a new title needs both changed.
  for (int i = 0; i < 6; ++i) ForgeTitleCard(sink, i + 1, cards[i]);
}

}  // namespace forge::screens
