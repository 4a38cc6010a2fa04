// The craft: the player's Kestrel (five tilt cells), the husk fighters, drone, dart,
// gunship and the carrier that closes the stage. Everything is vector drawn in the cell's own
// pixel coordinates; light comes from the top left.
#include <cmath>

#include "tools/forge/pictures/stage/StageDraw.h"

namespace forge::stage {
namespace {

constexpr Rgb kHullShade = Hex(0x7C8AA0);
// The lit and shaded ends of the ramp in HuskFill, with kGunmetal between them. kHuskDeep is also
// the flat colour of the carrier's core socket, so changing it shifts both.
constexpr Rgb kHuskLit = Hex(0x7A8294);
constexpr Rgb kHuskDeep = Hex(0x16181E);

// Diagonal light-to-shade fill of the current path for husk armour (kept for an outline).
void HuskFill(cairo_t* cr, double x0, double y0, double x1, double y1, double light = 1.0) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStop(p, 0, Mix(kGunmetal, kHuskLit, light));
  AddStop(p, 0.45, kGunmetal);
  AddStop(p, 1, kHuskDeep);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern once it is the source, so dropping ours
  // here frees it when the source is next replaced.
  cairo_pattern_destroy(p);
}

// A thin light edge just inside the top-left of the current path (kept for an outline), so
// the dark husks separate from a dark sky.
void RimLight(cairo_t* cr, double shift = 1.3, double alpha = 0.55) {
  // The copy has to be taken before cairo_clip, which consumes the current path. It is appended
  // once under the shifted transform for the light and once more after the restore, unshifted, for
  // the caller.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_translate(cr, shift, shift);
  cairo_append_path(cr, path);
  SetColour(cr, Hex(0xAEB8CC), alpha);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
  // cairo_restore brings back the clip and the transform but not the path, so the path is rebuilt
  // here by hand.
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

// A crimson husk eye: halo, iris and a white-hot pupil; `pulse` 0–1 brightens it.
void HuskEye(cairo_t* cr, double cx, double cy, double r, double pulse) {
  Glow(cr, cx, cy, r * (2.0 + 0.8 * pulse), kCrimson, 0.35 + 0.35 * pulse);
  // The inner circle is moved up and left by 0.3 r, about 0.42 r along the diagonal. That keeps it
  // inside the outer circle, so the gradient covers the whole disc and the bright spot faces the
  // light.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r);
  AddStop(p, 0, Mix(Hex(0xFF9A7A), kWhite, 0.3 * pulse));
  AddStop(p, 0.45, Mix(kCrimson, Hex(0xFF5A4A), pulse));
  AddStop(p, 1, Hex(0x5A0E12));
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Outline(cr, 0.9);
  Glow(cr, cx - r * 0.15, cy - r * 0.1, r * 0.55, Hex(0xFFE0D0), 0.6 + 0.4 * pulse, 0.3);
}

void AmberLight(cairo_t* cr, double cx, double cy, double r, double on) {
  Glow(cr, cx, cy, r * 2.6, kAmber, 0.25 + 0.45 * on);
  SetColour(cr, Mix(Hex(0x6A4A10), Mix(kAmber, kWhite, 0.35), on));
  // cairo_arc draws a line from the current point if there is one, so no unfinished path may be
  // left over at this point.
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- the Kestrel

void KestrelFuselagePath(cairo_t* cr) {
  cairo_move_to(cr, 67.5, 24.6);
  cairo_curve_to(cr, 62, 22.4, 56, 20.4, 48, 19.5);
  cairo_line_to(cr, 28, 18.6);
  cairo_curve_to(cr, 22, 18.6, 14, 19.2, 8, 20.6);
  cairo_line_to(cr, 5.5, 22);
  cairo_line_to(cr, 5.5, 29.6);
  cairo_line_to(cr, 9, 31.2);
  cairo_curve_to(cr, 20, 31.8, 34, 31.8, 44, 30.2);
  cairo_curve_to(cr, 54, 28.9, 62, 26.6, 67.5, 24.6);
  cairo_close_path(cr);
}

}  // namespace

// Paints back to front in cell coordinates, nose to the right, so the order of the parts decides
// what hides what. `flame` from 0 to 1 sets both the plume length and the heat in the nozzle. The
// round line cap and the line widths stay set on the context, so callers wrap the call in a saved
// state, as ForgeShip does with InCell.
void DrawKestrel(cairo_t* cr, double flame) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Afterburner behind the nozzle.
  Plume(cr, 4.5, 26, 5.5 + 6.0 * flame, 3.2, kDusk, Hex(0xFFF0C0));

  // Fin.
  Polygon(cr, {{13.5, 20.6}, {6.8, 9.2}, {10.8, 9.2}, {23.5, 19.6}});
  FillVertical(cr, 9, 21, kWhite, Hex(0xA9B6C8));
  Outline(cr);
  Polygon(cr, {{7.3, 10.0}, {10.6, 10.0}, {12.2, 11.6}, {8.3, 11.6}});
  SetColour(cr, kCyan);
  cairo_fill(cr);

  // Ventral stabiliser, behind the hull.
  Polygon(cr, {{15.5, 30.5}, {8.5, 36.5}, {5.8, 36.5}, {7.2, 30.0}});
  FillVertical(cr, 30, 37, Hex(0xC3CDDA), Hex(0x7F8CA0));
  Outline(cr);

  // Fuselage: white on top, shaded underneath.
  KestrelFuselagePath(cr);
  {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 18.5, 0, 32);
    AddStop(p, 0, kWhite);
    AddStop(p, 0.45, kHullWhite);
    AddStop(p, 1, kHullShade);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
  }
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Panel line and the cyan cheat line along the flank.
  cairo_move_to(cr, 63, 25.0);
  cairo_curve_to(cr, 50, 25.6, 30, 26.0, 6, 26.2);
  SetColour(cr, kCyan);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  cairo_move_to(cr, 50, 20);
  cairo_line_to(cr, 50, 29.5);
  cairo_move_to(cr, 20, 19.3);
  cairo_line_to(cr, 20, 31.5);
  SetColour(cr, Hex(0x6E7A8E), 0.6);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  // Intake under the canopy.
  Polygon(cr, {{43, 27.6}, {32, 27.9}, {30.5, 31.0}, {41, 30.6}});
  SetColour(cr, Hex(0x26303F));
  cairo_fill(cr);
  cairo_restore(cr);
  Outline(cr);

  // Gun under the nose.
  cairo_rectangle(cr, 54, 26.4, 8.5, 1.4);
  SetColour(cr, Hex(0x3A4250));
  cairo_fill(cr);

  // Canopy.
  cairo_move_to(cr, 48.5, 19.7);
  cairo_curve_to(cr, 45.5, 14.6, 37, 13.2, 30.5, 15.4);
  cairo_curve_to(cr, 28.5, 16.2, 27.2, 17.6, 26.3, 19.0);
  cairo_close_path(cr);
  {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 13.5, 0, 19.5);
    AddStop(p, 0, Hex(0xB5F6FF));
    AddStop(p, 0.5, kCyan);
    AddStop(p, 1, Hex(0x17709E));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
  }
  Outline(cr, 1.0);
  cairo_move_to(cr, 32.5, 16.0);
  cairo_curve_to(cr, 36, 14.9, 40, 15.0, 43, 16.2);
  SetColour(cr, kWhite, 0.85);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);

  // Near wing, swept back below the hull.
  Polygon(cr, {{45.5, 27.2}, {28, 40.6}, {21, 41.2}, {19.4, 39.6}, {24.5, 30.2}});
  {
    cairo_pattern_t* p = cairo_pattern_create_linear(30, 27, 24, 41);
    AddStop(p, 0, Hex(0xF2F6FA));
    AddStop(p, 1, Hex(0x8795AB));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
  }
  Outline(cr);
  Polygon(cr, {{27.9, 39.0}, {26.6, 40.6}, {21.2, 41.0}, {20.6, 39.7}, {22.4, 39.2}});
  SetColour(cr, kCyan);
  cairo_fill(cr);
  cairo_move_to(cr, 42, 29.2);
  cairo_line_to(cr, 26.5, 38.8);
  SetColour(cr, Hex(0x6E7A8E), 0.7);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);

  // Nozzle ring with a hot inside.
  RoundedRect(cr, 3.2, 21.9, 4.6, 8.4, 1.2);
  FillVertical(cr, 22, 30, Hex(0x6A7484), Hex(0x2A303A));
  Outline(cr, 1.0);
  Ellipse(cr, 3.8, 26.1, 1.1, 2.8);
  // The 0.6 keeps some dusk colour even at full burn: flame 1 goes 60% of the way to the pale
  // tone, flame 0.25 only 15%.
  SetColour(cr, Mix(kDusk, Hex(0xFFE0A0), flame * 0.6));
  cairo_fill(cr);

  // Nose glint.
  cairo_move_to(cr, 64.5, 23.2);
  cairo_curve_to(cr, 60, 21.6, 55, 20.6, 50, 20.2);
  SetColour(cr, kWhite, 0.9);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

namespace {

void ForgeShip(PictureSink& sink) {
  // Five cells of 70 by 50 stacked downwards, with row i starting at y 50 * i. The canvas height,
  // the table and the loop count must change together.
  Canvas canvas(70, 250, true);
  struct Cell {
    double tilt, flame;
  };
  // Level, climbing (first, steady), diving (first, steady): nose up is a negative turn.
  const Cell cells[5] = {{0, 0.55}, {-6, 0.85}, {-11, 1.0}, {6, 0.35}, {11, 0.25}};
  for (int i = 0; i < 5; ++i) {
    InCell(canvas.cr(), 0, 50.0 * i, 70, 50, [&] {
      cairo_t* cr = canvas.cr();
      // Move the pivot to the origin, turn, then move back, so the craft tilts about (34, 25),
      // close to the middle of its cell, instead of swinging round the cell's corner.
      cairo_translate(cr, 34, 25);
      cairo_rotate(cr, Deg(cells[i].tilt));
      cairo_translate(cr, -34, -25);
      DrawKestrel(cr, cells[i].flame);
    });
  }
  Emit(sink, "acture_shou.png", canvas);
}

// ---------------------------------------------------------------- husk fighter (enemy1)

void DrawHuskFighter(cairo_t* cr, int frame) {
  const double phase = frame / 5.0;
  const double pulse = 0.5 + 0.5 * std::cos(2 * kPi * phase);
  // Three-bladed spinner behind the shell: a third of a turn over the five frames loops.
  cairo_save(cr);
  cairo_translate(cr, 33, 25);
  cairo_rotate(cr, Deg(24.0 * frame));
  for (int b = 0; b < 3; ++b) {
    // Each blade gets its own saved state, otherwise the 120 degree turns would add up from blade
    // to blade. The gradient is set inside the turned frame, so its shading goes round with the
    // blade.
    cairo_save(cr);
    cairo_rotate(cr, Deg(120.0 * b));
    Polygon(cr, {{0, -2.2}, {13, -3.2}, {15.5, 0}, {13, 2.6}, {0, 2.2}});
    HuskFill(cr, 0, -3, 0, 3, 0.6);
    Outline(cr, 1.0);
    AmberLight(cr, 13.2, 0, 1.1, 0.6);
    cairo_restore(cr);
  }
  cairo_restore(cr);

  // Fins top and bottom, swept back.
  Polygon(cr, {{25, 13}, {39, 3.5}, {42, 5}, {35, 15}});
  HuskFill(cr, 25, 3, 42, 15);
  Outline(cr);
  // The lower fin mirrors the upper one about y 25, for example 3.5 against 46.5. Its gradient
  // still runs downwards and its `light` is lower, so the mirrored shape keeps the same light from
  // above. The mandibles below work the same way.
  Polygon(cr, {{25, 37}, {39, 46.5}, {42, 45}, {35, 35}});
  HuskFill(cr, 25, 35, 42, 47, 0.4);
  Outline(cr);

  // Mandibles reaching forward (left).
  cairo_move_to(cr, 23, 14.5);
  cairo_curve_to(cr, 15, 9.5, 8, 11, 3.5, 18.5);
  cairo_curve_to(cr, 9, 16.5, 14, 17, 20, 20.5);
  cairo_close_path(cr);
  HuskFill(cr, 4, 10, 20, 20);
  Outline(cr);
  cairo_move_to(cr, 23, 35.5);
  cairo_curve_to(cr, 15, 40.5, 8, 39, 3.5, 31.5);
  cairo_curve_to(cr, 9, 33.5, 14, 33, 20, 29.5);
  cairo_close_path(cr);
  HuskFill(cr, 4, 30, 20, 40, 0.4);
  Outline(cr);
  AmberLight(cr, 5.2, 17.6, 1.0, pulse);
  AmberLight(cr, 5.2, 32.4, 1.0, pulse);

  // The shell.
  Ellipse(cr, 27.5, 25, 8.5, 15);
  HuskFill(cr, 19, 10, 36, 40);
  RimLight(cr);
  Outline(cr, 1.3);
  cairo_save(cr);
  // The shell's ellipse again, this time as a clip. The seams run from x 18 to 37 while the shell
  // spans only 19 to 36, so the clip trims them exactly at its edge.
  Ellipse(cr, 27.5, 25, 8.5, 15);
  cairo_clip(cr);
  for (double y : {15.5, 34.5}) {
    cairo_move_to(cr, 18, y);
    // The test on y bends both seams towards the middle: the control points of the upper one sit
    // at 18.5 and those of the lower one at 31.5, which makes the shell look rounded.
    cairo_curve_to(cr, 24, y + (y < 25 ? 3 : -3), 31, y + (y < 25 ? 3 : -3), 37, y);
  }
  SetColour(cr, kInk, 0.8);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_move_to(cr, 21.5, 13);
  cairo_curve_to(cr, 20, 18, 20, 22, 21, 25);
  SetColour(cr, Hex(0x9AA2B4), 0.6);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);

  HuskEye(cr, 25.5, 25, 4.2, pulse);
}

void ForgeHuskFighter(PictureSink& sink) {
  Canvas canvas(250, 50, true);
  for (int f = 0; f < 5; ++f) InCell(canvas.cr(), 50.0 * f, 0, 50, 50, [&] { DrawHuskFighter(canvas.cr(), f); });
  Emit(sink, "enemy1.png", canvas);
}

// ---------------------------------------------------------------- gunship (enemy2)

void ForgeGunship(PictureSink& sink) {
  // A single still picture, so the coordinates are those of the canvas itself and the pulse values
  // are fixed.
  Canvas canvas(100, 100, true);
  cairo_t* cr = canvas.cr();
  // Engines first, behind the hull.
  Plume(cr, 96, 50, -4, 6, kCrimson, Hex(0xFFB0A0));
  for (double y : {43.0, 57.0}) {
    RoundedRect(cr, 86, y - 5, 11, 10, 2);
    HuskFill(cr, 86, y - 5, 97, y + 5, 0.5);
    Outline(cr);
    Ellipse(cr, 96.5, y, 1.4, 3.4);
    SetColour(cr, Hex(0xFF7A50));
    cairo_fill(cr);
  }
  // Rear fins.
  Polygon(cr, {{74, 32}, {89, 15}, {94, 16.5}, {88, 36}});
  HuskFill(cr, 74, 15, 94, 36);
  Outline(cr);
  Polygon(cr, {{74, 68}, {89, 85}, {94, 83.5}, {88, 64}});
  HuskFill(cr, 74, 64, 94, 85, 0.3);
  Outline(cr);
  // Underslung pod.
  Ellipse(cr, 58, 73, 17, 5.5);
  HuskFill(cr, 41, 67, 75, 79, 0.3);
  Outline(cr);

  // Hull.
  cairo_move_to(cr, 10, 52);
  cairo_curve_to(cr, 12, 40, 25, 31, 44, 29.5);
  cairo_line_to(cr, 76, 29.5);
  cairo_curve_to(cr, 87, 31, 92, 40, 92, 50);
  cairo_curve_to(cr, 92, 60, 87, 68, 76, 70.5);
  cairo_line_to(cr, 44, 71.5);
  cairo_curve_to(cr, 26, 71.5, 13, 63, 10, 52);
  cairo_close_path(cr);
  HuskFill(cr, 20, 28, 70, 75);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Overlapping armour segments, lit on their front edges.
  for (double x : {30.0, 46.0, 62.0, 78.0}) {
    cairo_move_to(cr, x, 26);
    cairo_curve_to(cr, x - 6, 40, x - 6, 60, x, 76);
    SetColour(cr, kInk, 0.85);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 1.5, 30);
    cairo_curve_to(cr, x - 3.5, 40, x - 4, 48, x - 3.2, 54);
    SetColour(cr, Hex(0x9AA2B4), 0.45);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, 8, 58);
  cairo_line_to(cr, 95, 58);
  SetColour(cr, kInk, 0.5);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // A dark veil over the lower flank. The rectangle is wider and deeper than needed because the
  // clip cuts it to the hull.
  cairo_rectangle(cr, 0, 58, 100, 20);
  SetColour(cr, kInk, 0.25);
  cairo_fill(cr);
  cairo_restore(cr);
  RimLight(cr, 1.6);
  Outline(cr, 1.4);

  // Dorsal spine.
  Polygon(cr, {{56, 30}, {66, 17}, {70, 18}, {68, 30}});
  HuskFill(cr, 56, 17, 70, 30);
  Outline(cr);

  // Vents along the flank and the core eye.
  for (int i = 0; i < 3; ++i) {
    RoundedRect(cr, 68 + 6.0 * i, 45, 3.2, 9, 1.2);
    SetColour(cr, Hex(0x4A0A10));
    cairo_fill_preserve(cr);
    // The saved state is needed per vent: clips intersect, and the slots at x 68, 74 and 80 do not
    // touch, so without the restore the second vent's clip would be empty and its glow lost.
    cairo_save(cr);
    cairo_clip(cr);
    // The glow is wider than the 3.2 pixel slot and sits below its middle, 51 against 49.5, so the
    // slot is filled with heat that is strongest low down.
    Glow(cr, 69.6 + 6.0 * i, 51, 5, kCrimson, 0.9);
    cairo_restore(cr);
  }
  HuskEye(cr, 52, 52, 6.5, 0.7);
  AmberLight(cr, 24, 48, 1.5, 1);
  AmberLight(cr, 70, 36, 1.3, 1);
  AmberLight(cr, 40, 64, 1.3, 0.6);

  // Turret with its barrel towards the muzzle.
  cairo_rectangle(cr, 29, 35.5, 12, 3.6);
  FillVertical(cr, 35.5, 39, Hex(0x7A8192), Hex(0x2A2E37));
  Outline(cr, 1.0);
  cairo_rectangle(cr, 27.5, 34.8, 3, 5);
  SetColour(cr, kGunmetalDark);
  cairo_fill_preserve(cr);
  Outline(cr, 1.0);
  // The dome is painted after the barrel and covers its inner end from x 37 to 41, so no joint
  // shows.
  cairo_move_to(cr, 37, 39);
  cairo_curve_to(cr, 37, 31, 51, 31, 51, 39);
  cairo_close_path(cr);
  HuskFill(cr, 37, 31, 51, 40, 1.0);
  Outline(cr, 1.1);
  Glow(cr, 28, 37.2, 4, kCrimson, 0.7);
  Emit(sink, "enemy2.png", canvas);
}

// ---------------------------------------------------------------- drone (enemy3)

void ForgeDrone(PictureSink& sink) {
  Canvas canvas(50, 50, true);
  cairo_t* cr = canvas.cr();
  // Tail vanes and the engine, behind the lens.
  Polygon(cr, {{34, 27}, {42, 17}, {45, 18}, {42, 27}});
  HuskFill(cr, 34, 17, 45, 27);
  Outline(cr);
  Polygon(cr, {{34, 35}, {42, 43}, {45, 42}, {42, 34}});
  HuskFill(cr, 34, 34, 45, 43, 0.3);
  Outline(cr);
  RoundedRect(cr, 39, 23, 7, 8, 1.5);
  HuskFill(cr, 39, 23, 46, 31, 0.5);
  Outline(cr);
  Ellipse(cr, 45.5, 27, 1.2, 2.8);
  SetColour(cr, Hex(0xFF7A50));
  cairo_fill(cr);

  // Lens-shaped body with a dome.
  Ellipse(cr, 26, 31, 16.5, 6.5);
  HuskFill(cr, 10, 24, 40, 38);
  RimLight(cr);
  Outline(cr, 1.3);
  // Both control points sit at y 21, but such a curve rises only three quarters of the way to
  // them, so the crown lies near y 23.1. The amber lamp at y 23.5 further down rests on it and has
  // to move if the dome does.
  cairo_move_to(cr, 18, 29.5);
  cairo_curve_to(cr, 18, 21, 36, 21, 36, 29.5);
  cairo_close_path(cr);
  HuskFill(cr, 18, 21, 36, 30, 1.0);
  Outline(cr, 1.1);
  cairo_move_to(cr, 11, 32);
  cairo_curve_to(cr, 18, 35.5, 34, 35.5, 41, 32);
  SetColour(cr, kInk, 0.7);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Visor across the front.
  cairo_move_to(cr, 10.5, 30.5);
  cairo_curve_to(cr, 13, 28, 19, 27.5, 22, 28.3);
  cairo_line_to(cr, 22, 31.5);
  cairo_curve_to(cr, 18, 31.8, 13, 32, 10.5, 30.5);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x5A0E12));
  cairo_fill_preserve(cr);
  // The strong glow is held inside the visor by the clip. After the restore a second, weaker one
  // is drawn unclipped so that some red spills on to the body.
  cairo_save(cr);
  cairo_clip(cr);
  Glow(cr, 15, 29.8, 7, Hex(0xFF5040), 1.0);
  cairo_restore(cr);
  Glow(cr, 14, 30, 7, kCrimson, 0.35);
  AmberLight(cr, 27, 23.5, 1.2, 1);
  AmberLight(cr, 37, 31, 0.9, 0.5);
  Emit(sink, "enemy3.png", canvas);
}

// ---------------------------------------------------------------- dart (enemy4)

void DrawDart(cairo_t* cr, double tilt) {
  cairo_translate(cr, 26, 28);
  cairo_rotate(cr, Deg(tilt));
  cairo_translate(cr, -26, -28);
  Plume(cr, 48.5, 27, -3.5, 2.6, kCrimson, Hex(0xFFB0A0));
  // Far wing peeking above, then the dorsal fin.
  Polygon(cr, {{31, 23}, {43, 12.5}, {46.5, 13}, {43, 23.5}});
  HuskFill(cr, 31, 12, 46, 24);
  Outline(cr);
  // Hull, a long blade with a pointed nose.
  Polygon(cr, {{3.5, 29}, {15, 24}, {36, 22.2}, {47.5, 23.8}, {47.5, 30.6}, {36, 33.2}, {15, 33.4}});
  HuskFill(cr, 4, 22, 40, 34);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_move_to(cr, 4, 29.6);
  cairo_line_to(cr, 48, 28.6);
  SetColour(cr, kInk, 0.6);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, 16, 24.8);
  cairo_line_to(cr, 36, 23.2);
  SetColour(cr, Hex(0xA0A8B8), 0.55);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
  RimLight(cr, 1.1);
  Outline(cr, 1.2);
  // Near wing below.
  Polygon(cr, {{21, 32}, {37.5, 42.5}, {43.5, 42.5}, {39, 31.5}});
  HuskFill(cr, 21, 31, 43, 43, 0.5);
  Outline(cr);
  cairo_move_to(cr, 38, 42.3);
  cairo_line_to(cr, 43, 42.3);
  SetColour(cr, kAmber);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Eye slit.
  Polygon(cr, {{9, 28.2}, {13, 26.2}, {21, 25.8}, {20, 28.2}});
  SetColour(cr, kCrimson);
  cairo_fill(cr);
  Glow(cr, 14, 27.3, 6, kCrimson, 0.55);
  Glow(cr, 13, 27.2, 2.2, Hex(0xFFD0C0), 0.95, 0.3);
  // The tail cap covers x 45.5 to 49 and so hides both the hull's square end at 47.5 and the start
  // of the plume at 48.5. Its height, 23.8 to 30.6, matches that end of the hull exactly.
  RoundedRect(cr, 45.5, 23.8, 3.5, 6.8, 1);
  SetColour(cr, kGunmetalDark);
  cairo_fill_preserve(cr);
  Outline(cr, 1.0);
}

void ForgeDarts(PictureSink& sink) {
  Canvas canvas(550, 50, true);
  // Columns 0–250: level, then climbing harder step by step (nose up); 300 level again;
  // 350–500: diving steps (nose down). For a craft facing left, nose up is a clockwise turn.
  const double tilts[11] = {0, 5.5, 11, 16.5, 22, 27, 0, -7, -13.5, -20, -26.5};
  for (int c = 0; c < 11; ++c)
    InCell(canvas.cr(), 50.0 * c, 0, 50, 50, [&] { DrawDart(canvas.cr(), tilts[c]); });
  Emit(sink, "enemy4.png", canvas);
}

// ---------------------------------------------------------------- carrier (boss1)

void DrawCarrier(cairo_t* cr, int frame) {
  const double phase = frame / 30.0;
  const double beat = 0.5 + 0.5 * std::cos(2 * kPi * phase);       // slow core pulse
  // Five cycles in 30 frames, so the flicker repeats every 6 frames while the core beats once,
  // brightest at frame 0 and dimmest at frame 15.
  const double flicker = 0.5 + 0.5 * std::sin(2 * kPi * phase * 5);  // engine flicker
  const double cx = 78, cy = 66;

  // Engines at the back, flickering.
  for (int i = 0; i < 3; ++i) {
    const double y = 48 + 18.0 * i;
    // The offset of 2.1 radians, about a third of a cycle, keeps the three flames from stretching
    // together: at frame 0 they are about 6.3, 7.3 and 5.2 long. The colours share one `flicker`
    // and do change together.
    const double len = 5 + 2.5 * (0.5 + 0.5 * std::sin(2 * kPi * phase * 5 + i * 2.1));
    Plume(cr, 143, y, -len, 4.5, kCrimson, Mix(Hex(0xFF9070), kWhite, 0.5 * flicker));
    RoundedRect(cr, 128, y - 6, 15, 12, 2.5);
    HuskFill(cr, 128, y - 6, 143, y + 6, 0.4);
    Outline(cr);
    Ellipse(cr, 142.5, y, 1.6, 4);
    SetColour(cr, Mix(Hex(0xFF6040), Hex(0xFFD0A0), flicker));
    cairo_fill(cr);
  }
  // Dorsal spines and a ventral keel.
  for (int i = 0; i < 3; ++i) {
    const double x = 58 + 22.0 * i;
    Polygon(cr, {{x, 22 - i}, {x + 10, 3.0 + 2 * i}, {x + 14, 4.0 + 2 * i}, {x + 15, 24 - i}});
    HuskFill(cr, x, 3, x + 15, 24);
    Outline(cr);
  }
  Polygon(cr, {{66, 120}, {80, 146}, {98, 146}, {112, 118}});
  HuskFill(cr, 66, 118, 112, 146, 0.2);
  Outline(cr);

  // Jaws at the prow: the muzzle sits between them.
  Polygon(cr, {{34, 60}, {3, 68.5}, {4, 73}, {34, 72}});
  HuskFill(cr, 3, 60, 34, 73);
  Outline(cr);
  Polygon(cr, {{34, 82}, {4, 82}, {3, 87}, {34, 95}});
  HuskFill(cr, 3, 82, 34, 95, 0.3);
  Outline(cr);
  // The gap between the jaws runs from y 73 to 82 at the tips, so 77.5 is its middle. This is
  // painted before the carapace, which then covers the jaw roots and the part of the glow that
  // reaches behind the prow.
  Glow(cr, 20, 77.5, 14 + 3 * beat, kCrimson, 0.55 + 0.3 * beat);
  Glow(cr, 18, 77.5, 5, Hex(0xFFD0C0), 0.8, 0.3);

  // The carapace.
  cairo_move_to(cr, 22, 78);
  cairo_curve_to(cr, 22, 42, 52, 17, 96, 17);
  cairo_curve_to(cr, 124, 17, 136, 40, 136, 66);
  cairo_curve_to(cr, 136, 96, 122, 123, 96, 125);
  cairo_curve_to(cr, 56, 127, 26, 112, 22, 78);
  cairo_close_path(cr);
  HuskFill(cr, 40, 17, 120, 125);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Armour bands, each lit along its upper edge.
  for (int i = 0; i < 5; ++i) {
    const double x = 40 + 20.0 * i;
    cairo_move_to(cr, x, 10);
    cairo_curve_to(cr, x - 12, 40, x - 12, 92, x, 130);
    SetColour(cr, kInk, 0.85);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 2, 14);
    cairo_curve_to(cr, x - 7, 38, x - 9, 54, x - 8.5, 66);
    SetColour(cr, Hex(0x9AA2B4), 0.35);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
  }
  // The belly shade goes on before the hangar lights so that it does not dim them.
  cairo_rectangle(cr, 0, 96, 150, 40);
  SetColour(cr, kInk, 0.3);
  cairo_fill(cr);
  // Hangar lights along the belly, chasing from front to back.
  for (int k = 0; k < 6; ++k) {
    // Lamp k is brightest when the phase equals k / 6, that is at frame 5 * k: the front lamp at
    // frame 0, the last at frame 25, and then the front one again at 30.
    const double on = 0.5 + 0.5 * std::cos(2 * kPi * (phase - k / 6.0));
    RoundedRect(cr, 44 + 12.0 * k, 108 + 0.8 * k, 7, 3.2, 1);
    SetColour(cr, Mix(Hex(0x4A3208), kAmber, on));
    cairo_fill(cr);
    Glow(cr, 47.5 + 12.0 * k, 109.6 + 0.8 * k, 6, kAmber, 0.35 * on);
  }
  cairo_restore(cr);
  RimLight(cr, 2.0, 0.5);
  Outline(cr, 1.6);

  // Core socket and its rotating petals: a sixth of a turn over 30 frames loops exactly.
  cairo_arc(cr, cx, cy, 25, 0, 2 * kPi);
  SetColour(cr, kHuskDeep);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2);
  // Painted between the socket and the petals, so the red shows through the gaps. A petal is 48
  // degrees wide at its outer edge and the spacing is 60, which leaves 12 degrees open.
  Glow(cr, cx, cy, 26 + 6 * beat, kCrimson, 0.45 + 0.25 * beat);
  for (int p = 0; p < 6; ++p) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The loop only closes because the six petals are identical: after 30 frames each one stands
    // where its neighbour started. Giving one petal its own look would break that.
    cairo_rotate(cr, Deg(60.0 * p + 2.0 * frame));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 23.5, Deg(-24), Deg(24));
    // The inner edge has to run backwards to close the ring segment. Plain cairo_arc would raise
    // the end angle by a full turn and sweep 320 degrees the long way round.
    cairo_arc_negative(cr, 0, 0, 15.5, Deg(20), Deg(-20));
    cairo_close_path(cr);
    HuskFill(cr, -20, -20, 20, 20, 0.8);
    Outline(cr, 1.0);
    AmberLight(cr, 21, 0, 1.3, 0.5 + 0.5 * beat);
    cairo_restore(cr);
  }
  // The iris radius of 12.5 leaves a dark ring before the petals, which begin at 15.5. Coming
  // after them, the eye's halo also washes over the petals.
  HuskEye(cr, cx, cy, 12.5, beat);
  // Slit pupil.
  Ellipse(cr, cx - 1, cy, 2.2, 7.5);
  SetColour(cr, Hex(0x2A0508), 0.8);
  cairo_fill(cr);

  // Side ports that glow with the pulse.
  for (double y : {40.0, 98.0}) {
    RoundedRect(cr, 40, y - 3, 12, 6, 2);
    SetColour(cr, Hex(0x4A0A10));
    cairo_fill(cr);
    Glow(cr, 46, y, 8, kCrimson, 0.4 + 0.4 * beat);
  }
  // These two lamps blink in turn: at frame 0 the upper is at its dimmest and the lower at full,
  // and at frame 15 it is the reverse.
  AmberLight(cr, 112, 36, 1.6, 1 - beat);
  AmberLight(cr, 114, 98, 1.6, beat);
}

void ForgeCarrier(PictureSink& sink) {
  // Thirty cells of 150 pixels in one row. The frame count is also built into DrawCarrier, in the
  // phase divisor and the 2 degrees per frame of the petals, so it cannot be changed here alone.
  Canvas canvas(4500, 150, true);
  for (int f = 0; f < 30; ++f) InCell(canvas.cr(), 150.0 * f, 0, 150, 150, [&] { DrawCarrier(canvas.cr(), f); });
  Emit(sink, "boss1.png", canvas);
}

}  // namespace

// Each call draws on a canvas of its own and hands one finished picture to the sink, so the calls
// share nothing but the sink and their order matters only for the order of the pictures.
void ForgeCraft(PictureSink& sink) {
  ForgeShip(sink);
  ForgeHuskFighter(sink);
  ForgeGunship(sink);
  ForgeDrone(sink);
  ForgeDarts(sink);
  ForgeCarrier(sink);
}

}  // namespace forge::stage
