// The story's message window and its blinking page mark. The game writes the speaker's
// name and the text over the window, so those places stay dark and plain.
#include "tools/forge/pictures/screens/ScreenDraw.h"
#include "tools/forge/pictures/screens/ScreenFamilies.h"

namespace forge::screens {
namespace {

// Corner brackets around a box, as on a targeting display.
void Brackets(cairo_t* cr, double x, double y, double w, double h, double arm) {
  const double pts[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  for (int i = 0; i < 4; ++i) {
    double sx = i == 0 || i == 3 ? 1 : -1, sy = i < 2 ? 1 : -1;
    cairo_move_to(cr, pts[i][0] + sx * arm, pts[i][1]);
    cairo_line_to(cr, pts[i][0], pts[i][1]);
    cairo_line_to(cr, pts[i][0], pts[i][1] + sy * arm);
  }
  cairo_stroke(cr);
}

void ForgeMessage(PictureSink& sink) {
  Canvas canvas(640, 190, true);
  cairo_t* cr = canvas.cr();
  Panel(cr, 8, 4, 624, 182, 12, 0.84);

  // Name plate (37,11)-(132,39): a darker slot with a gold underline.
  ChamferRect(cr, 37.5, 11.5, 94, 27, 5);
  SetHex(cr, 0x060A18, 0.92);
  cairo_fill_preserve(cr);
  SetHex(cr, kBorderCyan, 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_pattern_t* gold = cairo_pattern_create_linear(37, 0, 160, 0);
  AddStop(gold, 0, kGold, 1);
  AddStop(gold, 1, kGold, 0);
  cairo_set_source(cr, gold);
  cairo_rectangle(cr, 37, 42, 123, 1.5);
  cairo_fill(cr);
  cairo_pattern_destroy(gold);

  // Frame of the small portrait, 120x120 at (28,51).
  cairo_rectangle(cr, 27, 50, 122, 122);
  SetHex(cr, 0x060A18, 0.9);
  cairo_fill(cr);
  SetHex(cr, kBorderCyan, 0.9);
  cairo_set_line_width(cr, 1.5);
  Brackets(cr, 24.5, 47.5, 127, 127, 12);

  // Text area (163,58)-(601,157): a faint inset so the text sits in a field of its own.
  ChamferRect(cr, 156.5, 52.5, 452, 112, 6);
  SetHex(cr, 0x050916, 0.45);
  cairo_fill_preserve(cr);
  SetHex(cr, kBorderCyan, 0.16);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  // Quiet decoration outside the writing places: a channel label and tick marks.
  LetteringLook label;
  label.fillRgb = 0x5A7FB5;
  DrawLettering(cr, "COMM CH-07", 522, 172, 7, 1.5, label);
  SetHex(cr, kBorderCyan, 0.45);
  for (int i = 0; i < 12; ++i) {
    cairo_rectangle(cr, 170 + i * 8, 30, 4, 2);
    cairo_fill(cr);
  }
  SetHex(cr, kGold, 0.85);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 604 + i * 7, 173, 4, 4);
    cairo_fill(cr);
  }
  Emit(sink, "message.png", canvas);
}

void ForgeNextMark(PictureSink& sink) {
  Canvas canvas(16, 16, true);
  cairo_t* cr = canvas.cr();
  Glow(cr, 8, 8, 8, kGold, 0.35);
  cairo_move_to(cr, 2.5, 4.5);
  cairo_line_to(cr, 13.5, 4.5);
  cairo_line_to(cr, 8, 12.5);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, 12);
  AddStop(p, 0, 0xFFF2B0);
  AddStop(p, 1, 0xFFA820);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetHex(cr, kOutline);
  StrokeRound(cr, 1.2);
  Emit(sink, "next.png", canvas);
}

}  // namespace

void ForgeMessageWindow(PictureSink& sink) {
  ForgeMessage(sink);
  ForgeNextMark(sink);
}

}  // namespace forge::screens
