// The weapon shop's frames and marks. The game writes the list, prices and equipped names
// over them, so the writing places are plain and dark.
#include "tools/forge/pictures/screens/ScreenDraw.h"
#include "tools/forge/pictures/screens/ScreenFamilies.h"

namespace forge::screens {
namespace {

// The list frame is drawn at (30,30): rows of text at x 36..329, y 65 + 20i; the marks at
// x 345..365. In the picture's own coordinates that is x 6..299 and 315..335, y 35 + 20i.
void ForgeListFrame(PictureSink& sink) {
  Canvas canvas(350, 250, true);
  cairo_t* cr = canvas.cr();
  Panel(cr, 0, 0, 350, 250, 10, 0.9);
  // Heading band.
  cairo_rectangle(cr, 4, 4, 342, 26);
  cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 350, 0);
  AddStop(band, 0, 0x1E3C70, 0.9);
  AddStop(band, 1, 0x1E3C70, 0.1);
  cairo_set_source(cr, band);
  cairo_fill(cr);
  cairo_pattern_destroy(band);
  SetHex(cr, kGold);
  cairo_rectangle(cr, 10, 10, 4, 15);
  cairo_fill(cr);
  LetteringLook title;
  title.fillRgb = kGold;
  title.outlineWidth = 1;
  DrawLettering(cr, "WEAPON", 21, 11, 12, 2.5, title);
  TextLook jp;
  jp.fill = 0xE8EEF5;
  DrawText(cr, "武器一覧", "IPAGothic 13", 21 + LetteringWidth("WEAPON", 12, 2.5) + 12, 9, Align::kLeft, jp);
  TextLook small;
  small.fill = 0x8FA0BC;
  DrawText(cr, "価格", "IPAGothic 10", 297, 14, Align::kRight, small);
  DrawText(cr, "装備", "IPAGothic 10", 325, 14, Align::kCentre, small);
  SetHex(cr, kBorderCyan, 0.6);
  cairo_rectangle(cr, 4, 31, 342, 1);
  cairo_fill(cr);

  // Faint stripes on alternate rows, a gap before the sortie row, the marks column.
  for (int i = 0; i < 10; ++i) {
    if (i % 2 == 0) {
      cairo_rectangle(cr, 5, 35 + 20 * i, 340, 20);
      SetHex(cr, 0x5A7FB5, 0.08);
      cairo_fill(cr);
    }
  }
  SetHex(cr, kBorderCyan, 0.35);
  cairo_rectangle(cr, 6, 214, 338, 1);
  cairo_fill(cr);
  for (int i = 0; i < 9; ++i) {
    cairo_rectangle(cr, 314.5, 34.5 + 20 * i, 21, 21);
    SetHex(cr, 0x050916, 0.8);
    cairo_fill_preserve(cr);
    SetHex(cr, 0x2B4C7E, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  SetHex(cr, kBorderCyan, 0.25);
  cairo_rectangle(cr, 306, 34, 1, 180);
  cairo_fill(cr);
  Emit(sink, "buki_frame.png", canvas);
}

// One equipped-weapon box; the name is centred over it by the game.
void ForgeEquipBox(PictureSink& sink) {
  Canvas canvas(200, 36, true);
  cairo_t* cr = canvas.cr();
  Panel(cr, 0, 0, 200, 36, 6, 0.88);
  // The left tab.
  cairo_move_to(cr, 1, 6);
  cairo_line_to(cr, 7, 1);
  cairo_line_to(cr, 11, 1);
  cairo_line_to(cr, 11, 35);
  cairo_line_to(cr, 7, 35);
  cairo_line_to(cr, 1, 30);
  cairo_close_path(cr);
  cairo_pattern_t* tab = cairo_pattern_create_linear(0, 0, 0, 36);
  AddStop(tab, 0, 0x8FE6FF);
  AddStop(tab, 1, 0x1E8FD0);
  cairo_set_source(cr, tab);
  cairo_fill(cr);
  cairo_pattern_destroy(tab);
  SetHex(cr, kGold, 0.8);
  cairo_rectangle(cr, 170, 31, 22, 1.5);
  cairo_fill(cr);
  Emit(sink, "buki_frame2.png", canvas);
}

void Diamond(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx, cy - r);
  cairo_line_to(cr, cx + r, cy);
  cairo_line_to(cr, cx, cy + r);
  cairo_line_to(cr, cx - r, cy);
  cairo_close_path(cr);
}

// Top half: owned (a hollow cyan diamond); bottom half: equipped (a filled gold diamond).
void ForgeMarks(PictureSink& sink) {
  Canvas canvas(20, 40, true);
  cairo_t* cr = canvas.cr();
  Diamond(cr, 10, 10, 6.5);
  SetHex(cr, kOutline, 0.9);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  SetHex(cr, kBorderCyan);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Glow(cr, 10, 30, 10, kGold, 0.4);
  Diamond(cr, 10, 30, 7);
  cairo_pattern_t* p = cairo_pattern_create_linear(4, 24, 16, 36);
  AddStop(p, 0, 0xFFF4C0);
  AddStop(p, 0.5, kGold);
  AddStop(p, 1, 0xC07A10);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetHex(cr, kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Emit(sink, "buki_btn.png", canvas);
}

}  // namespace

void ForgeShop(PictureSink& sink) {
  ForgeListFrame(sink);
  ForgeEquipBox(sink);
  ForgeMarks(sink);
}

}  // namespace forge::screens
